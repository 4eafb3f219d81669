// The video player on the main thread (device level 1, so no worker starts): clips from files and packs, names,
// the alpha checks, play, loop, fade, pause, freeze and their named sound, the frame copy and the volume table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/video/VideoTestSupport.h"
#include "engine/zip/ZipFixture.h"

namespace
{
using videotest::VideoTest;
using PlayerTest = VideoTest;

uint32_t Word(const std::vector<uint8_t>& image, int width, int x, int y)
{
    uint32_t word;
    std::memcpy(&word, image.data() + (static_cast<size_t>(y) * width + x) * 4, 4);
    return word;
}
} // namespace

TEST_F(PlayerTest, ClipsOpenFromFilesAndPacksWithSizeAndDuration)
{
    WriteClip("intro.ogv", 25, 25, 48, 32);
    qorclipwriter::STheoraFixture packed;
    packed.frames = 10;
    packed.fpsNumerator = 20;
    ASSERT_TRUE(qortest::WriteZip(dir / "videos.zip", {{"packed.ogv", qorclipwriter::EncodeOggTheora(packed), 0}}));
    ASSERT_TRUE(qorfile::CGlobalResourcesManagerGetInstance()->InsertResourcesPack(dir.Wide("videos.zip").c_str(), L"",
                                                                                   qorfile::RESOURCE_ALL, true));

    ASSERT_TRUE(player->createClip(L"intro.ogv", L"intro"));
    EXPECT_EQ(player->getWidth(L"intro"), 48);
    EXPECT_EQ(player->getHeight(L"intro"), 32);
    EXPECT_NEAR(player->getDuration(L"intro"), 1.0f, 1e-4);
    EXPECT_TRUE(player->isStopped(L"intro"));

    ASSERT_TRUE(player->createClip(L"packed.ogv", nullptr));
    EXPECT_EQ(player->getWidth(L"packed.ogv"), 32);
    EXPECT_NEAR(player->getDuration(L"packed.ogv"), 0.5f, 1e-4);
    // The pack's clip plays through to its end on the main thread.
    player->Play(L"packed.ogv");
    int shown = 0;
    std::vector<uint8_t> image(32 * 16 * 4);
    for (int i = 0; i < 40 && !player->isStopped(L"packed.ogv"); ++i)
    {
        Frame(0.05f);
        if (player->getBufferState(L"packed.ogv"))
        {
            player->copyBuffer(L"packed.ogv", image.data(), 32, 16, 4);
            ++shown;
        }
    }
    EXPECT_TRUE(player->isStopped(L"packed.ogv"));
    EXPECT_GE(shown, 8);
}

TEST_F(PlayerTest, NamesAreUniqueAndUnknownNamesDoNothing)
{
    WriteClip("a.ogv", 5, 25);
    WriteClip("b.ogv", 5, 25, 64, 16);
    EXPECT_TRUE(player->createClip(L"a.ogv", nullptr));
    EXPECT_FALSE(player->createClip(L"b.ogv", L"a.ogv"));
    EXPECT_EQ(player->getWidth(L"a.ogv"), 32); // the first clip stays
    EXPECT_FALSE(player->createClip(L"missing.ogv", L"m"));
    EXPECT_FALSE(player->createClip(L"keep", L"k")); // not a clip at all
    EXPECT_EQ(player->GetCountClips(), 1u);

    player->Play(L"nobody");
    EXPECT_TRUE(player->isStopped(L"nobody"));
    EXPECT_FALSE(player->isPaused(L"nobody"));
    EXPECT_EQ(player->GetVolume(L"nobody"), 0.0f);
    EXPECT_FALSE(player->decodeFirstFrame(L"nobody"));

    player->removeClip(L"a.ogv");
    EXPECT_EQ(player->GetCountClips(), 0u);
    EXPECT_EQ(player->GetKitManager()->getClipCount(), 0u);

    // Without Init there is no kit: createClip fails, an alpha clip is kept without kit clips and never plays.
    player->Release();
    EXPECT_FALSE(player->createClip(L"a.ogv", L"a"));
    EXPECT_TRUE(player->createAlphaClip(L"a.ogv", L"b.ogv", L"ab"));
    EXPECT_EQ(player->getWidth(L"ab"), 0);
    player->Play(L"ab");
    EXPECT_TRUE(player->isStopped(L"ab"));
}

TEST_F(PlayerTest, AlphaClipsAreCheckedAndReported)
{
    WriteClip("colour.ogv", 5, 25, 32, 16);
    WriteClip("same.ogv", 5, 25, 32, 16);
    WriteClip("taller.ogv", 5, 25, 32, 32);
    WriteClip("wider.ogv", 5, 25, 48, 16);
    WriteClip("both.ogv", 5, 25, 48, 32);
    struct Case
    {
        const wchar_t* colour;
        const wchar_t* alpha;
        bool ok;
        const char* message;
    };
    const Case cases[] = {
        {L"colour.ogv", L"same.ogv", true, nullptr},
        // missing files
        {L"none.ogv", L"same.ogv", false, "CLIP CREATION PROBLEMS (FILE NOT FOUND?)"},
        {L"colour.ogv", L"none.ogv", false, "ALPHA CLIP CREATION PROBLEMS (FILE NOT FOUND?)"},
        // sizes: the height is compared first
        {L"colour.ogv", L"taller.ogv", false, "ALPHA CLIP HEIGHT MISMATCH"},
        {L"colour.ogv", L"wider.ogv", false, "ALPHA CLIP WIDTH MISMATCH"},
        {L"colour.ogv", L"both.ogv", false, "ALPHA CLIP HEIGHT MISMATCH"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        const std::wstring name = L"clip" + std::to_wstring(n++);
        soundtest::LogCapture log;
        EXPECT_EQ(player->createAlphaClip(c.colour, c.alpha, name.c_str()), c.ok) << n;
        const std::string text = log.Text();
        if (c.message != nullptr)
        {
            EXPECT_NE(text.find(c.message), std::string::npos) << n << ": " << text;
        }
    }
    EXPECT_EQ(player->GetCountClips(), 1u);
    // Only the good pair's two kit clips are left.
    EXPECT_EQ(player->GetKitManager()->getClipCount(), 2u);
    EXPECT_EQ(player->getWidth(L"clip0"), 32);
}

TEST_F(PlayerTest, PlayPauseFreezeAndStopWithTheNamedSound)
{
    WriteClip("c.ogv", 20, 10);
    ASSERT_TRUE(player->createClip(L"c.ogv", L"c"));
    player->Play(L"c", L"music");
    Frame(0.0f);
    EXPECT_FALSE(player->isStopped(L"c"));
    EXPECT_EQ(sounds->IsState(L"music"), qorsound::SOURCE_PLAY);

    player->Pause(L"c");
    EXPECT_TRUE(player->isPaused(L"c"));
    EXPECT_EQ(sounds->IsState(L"music"), qorsound::SOURCE_PAUSE);
    const float before = player->GetTimeToDisplay(L"c");
    Frame(0.5f);
    EXPECT_EQ(player->GetTimeToDisplay(L"c"), before);
    player->UnPause(L"c");
    EXPECT_FALSE(player->isPaused(L"c"));
    EXPECT_EQ(sounds->IsState(L"music"), qorsound::SOURCE_PLAY);

    // Frozen: Update does nothing, the time stands.
    player->Frozen();
    Frame(0.3f);
    Frame(0.3f);
    EXPECT_LT(player->GetTimeToDisplay(L"c"), 0.2f);
    player->UnFrozen();
    for (int i = 0; i < 5; ++i)
    {
        Frame(0.1f);
    }
    EXPECT_GT(player->GetTimeToDisplay(L"c"), 0.2f);

    player->Stop(L"c");
    EXPECT_TRUE(player->isStopped(L"c"));
    EXPECT_EQ(player->GetTimeToDisplay(L"c"), 0.0f);
    EXPECT_EQ(sounds->IsState(L"music"), qorsound::SOURCE_STOPPING);
}

TEST_F(PlayerTest, ALoopingClipComesRoundAndRestartsItsSound)
{
    WriteClip("loop.ogv", 4, 10);
    ASSERT_TRUE(player->createClip(L"loop.ogv", L"loop"));
    player->PlayLoop(L"loop", L"music");
    int restarts = 0;
    std::vector<uint8_t> image(32 * 16 * 4);
    for (int i = 0; i < 40; ++i)
    {
        Frame(0.05f);
        restarts += player->getClipRestarted(L"loop") ? 1 : 0;
        if (player->getBufferState(L"loop"))
        {
            player->copyBuffer(L"loop", image.data(), 32, 16, 4);
        }
    }
    EXPECT_FALSE(player->isStopped(L"loop"));
    EXPECT_GE(restarts, 3);
    EXPECT_EQ(sounds->IsState(L"music"), qorsound::SOURCE_PLAY);
}

TEST_F(PlayerTest, StopWithAFadeNearTheEndShortensTheFade)
{
    WriteClip("c.ogv", 50, 10); // 5 seconds
    ASSERT_TRUE(player->createClip(L"c.ogv", L"c"));
    player->Play(L"c", L"music");
    qorvideo::CVideoClip* clip = player->searchMap(L"c");
    std::vector<uint8_t> image(32 * 16 * 4);
    // Three seconds in, copying frames as the scene object does.
    for (int i = 0; i < 30; ++i)
    {
        Frame(0.1f);
        if (player->getBufferState(L"c"))
        {
            player->copyBuffer(L"c", image.data(), 32, 16, 4);
        }
    }
    player->Stop(L"c", 3.0f);
    EXPECT_TRUE(clip->isFading());
    EXPECT_NEAR(clip->GetFadeTime(), 2.0f, 0.11f);
    // The sound layer got the whole fade.
    EXPECT_EQ(sounds->IsState(L"music"), qorsound::SOURCE_STOPPING);
    for (int i = 0; i < 19 && !player->isStopped(L"c"); ++i)
    {
        Frame(0.1f);
        player->copyBuffer(L"c", image.data(), 32, 16, 4);
    }
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_TRUE(player->isStopped(L"c"));
}

TEST_F(PlayerTest, ALoopingClipWaitsForAFullQueue)
{
    WriteClip("loop.ogv", 20, 10);
    ASSERT_TRUE(player->createClip(L"loop.ogv", L"loop"));
    player->PlayLoop(L"loop", 1.0f);
    qorvideo::CVideoClip* clip = player->searchMap(L"loop");
    // Nothing is decoded yet: neither the time nor the fade moves.
    clip->UpdateTimer(0.5f);
    EXPECT_EQ(clip->PeekClip()->getTime(), 0.0f);
    EXPECT_EQ(clip->GetFadeProgress(), 0.0f);
    // Five of six frames: still waiting.
    for (int i = 0; i < 5; ++i)
    {
        clip->decodeNextFrame();
    }
    clip->UpdateTimer(0.5f);
    EXPECT_EQ(clip->PeekClip()->getTime(), 0.0f);
    // A full queue: both move.
    clip->decodeNextFrame();
    clip->UpdateTimer(0.5f);
    EXPECT_FLOAT_EQ(clip->PeekClip()->getTime(), 0.5f);
    EXPECT_FLOAT_EQ(clip->GetFadeProgress(), 0.5f);
}

TEST_F(PlayerTest, CopyBufferMargins)
{
    // A 32x16 clip copied into a 40x20 image that holds a marker everywhere.
    WriteClip("colour.ogv", 3, 10, 32, 16, {{0, 0, 255}});
    WriteClip("alpha.ogv", 3, 10, 32, 16, {{128, 128, 128}});
    ASSERT_TRUE(player->createClip(L"colour.ogv", L"plain"));
    ASSERT_TRUE(player->createAlphaClip(L"colour.ogv", L"alpha.ogv", L"alpha"));
    for (const wchar_t* name : {L"plain", L"alpha"})
    {
        std::vector<uint8_t> image(40 * 20 * 4, 0x77);
        ASSERT_TRUE(player->decodeFirstFrame(name));
        EXPECT_TRUE(player->getBufferState(name));
        player->copyBuffer(name, image.data(), 40, 20, 4);
        EXPECT_FALSE(player->getBufferState(name));
        const bool alpha = std::wstring(name) == L"alpha";
        const uint32_t inside = Word(image, 40, 5, 5);
        EXPECT_NEAR(int(inside & 0xFF), 255, 4);              // blue
        EXPECT_NEAR(int((inside >> 16) & 0xFF), 0, 4);        // red
        EXPECT_NEAR(int(inside >> 24), alpha ? 128 : 255, 4); // opacity
        const uint32_t margin = alpha ? 0x77777777u : 0u;
        EXPECT_EQ(Word(image, 40, 35, 5), margin);
        EXPECT_EQ(Word(image, 40, 5, 18), margin);
        EXPECT_EQ(Word(image, 40, 39, 19), margin);
        // Each frame is copied once: the next copy without a new frame changes nothing.
        std::vector<uint8_t> again(40 * 20 * 4, 0x11);
        player->copyBuffer(name, again.data(), 40, 20, 4);
        EXPECT_EQ(Word(again, 40, 5, 5), 0x11111111u);
        EXPECT_TRUE(player->isStopped(name));
    }
}

TEST_F(PlayerTest, VolumeTableGrowsAndReachesOnlyItsIndex)
{
    WriteClip("c.ogv", 3, 10);
    ASSERT_TRUE(player->createClip(L"c.ogv", L"one"));
    ASSERT_TRUE(player->createClip(L"c.ogv", L"five"));
    player->SetIndexVolume(L"five", 5);
    EXPECT_EQ(player->GetVolumeTableSize(), 6u);
    player->SetVolume(3, 0.25f);
    player->SetVolume(5, 0.5f);
    EXPECT_EQ(player->GetIndexVolumeValue(4), 1.0f);
    EXPECT_FLOAT_EQ(player->searchMap(L"five")->GetVolumeIndex(), 0.5f);
    EXPECT_FLOAT_EQ(player->searchMap(L"one")->GetVolumeIndex(), 1.0f);
    player->SetVolume(L"five", 0.5f);
    EXPECT_FLOAT_EQ(player->GetVolume(L"five"), 0.5f);
    player->SetVolume(8, 0.3f);
    EXPECT_EQ(player->GetVolumeTableSize(), 9u);
    player->SetDefaultVolumeIndex(3);
    ASSERT_TRUE(player->createClip(L"c.ogv", L"three"));
    EXPECT_EQ(player->searchMap(L"three")->GetIndexVolume(), 3);
    EXPECT_FLOAT_EQ(player->searchMap(L"three")->GetVolumeIndex(), 0.25f);

    // A volume that is not a finite number (from data or the settings) is a missing one: 1.0.
    player->SetVolume(3, std::nanf(""));
    EXPECT_FLOAT_EQ(player->GetIndexVolumeValue(3), 1.0f);
    EXPECT_FLOAT_EQ(player->searchMap(L"three")->GetVolumeIndex(), 1.0f);
    player->SetVolume(L"five", -HUGE_VALF);
    EXPECT_FLOAT_EQ(player->GetVolume(L"five"), 1.0f);
}

TEST_F(PlayerTest, AFadeInRaisesTheGainAndAFadeOutStopsTheClip)
{
    WriteClip("c.ogv", 50, 10);
    ASSERT_TRUE(player->createClip(L"c.ogv", L"c"));
    player->SetVolume(L"c", 0.8f);
    player->Play(L"c", 1.0f);
    qorplatform::CTheoraClip* kit = player->searchMap(L"c")->PeekClip();
    EXPECT_EQ(kit->getAudioGain(), 0.0f);
    Frame(0.5f);
    EXPECT_NEAR(kit->getAudioGain(), 0.4f, 1e-4);
    Frame(0.6f);
    EXPECT_NEAR(kit->getAudioGain(), 0.8f, 1e-4);
    EXPECT_FALSE(player->searchMap(L"c")->isFading());
    // Out over 0.5 s: half way, then stopped.
    player->Stop(L"c", 0.5f);
    Frame(0.25f);
    EXPECT_NEAR(kit->getAudioGain(), 0.4f, 1e-4);
    EXPECT_FALSE(player->isStopped(L"c"));
    Frame(0.25f);
    EXPECT_TRUE(player->isStopped(L"c"));

    // A fade time that is not a finite number is no fade: full gain at once.
    player->Play(L"c", HUGE_VALF);
    EXPECT_FALSE(player->searchMap(L"c")->isFading());
    EXPECT_NEAR(kit->getAudioGain(), 0.8f, 1e-4);
}

TEST_F(PlayerTest, ALoopingSilentClipNobodyDrawsIsHeld)
{
    struct Case
    {
        const char* what;
        bool loop;
        const wchar_t* sound;
        float fade;
        bool drawn;
        bool held;
    };
    const Case cases[] = {
        {"looping, silent, drawn then not", true, L"", 0.0f, true, true},
        {"looping, silent, never reported", true, L"", 0.0f, false, false},
        {"looping with a sound", true, L"music", 0.0f, true, false},
        {"played once", false, L"", 0.0f, true, false},
        {"looping in a long fade-in", true, L"", 20.0f, true, false},
    };
    WriteClip("c.ogv", 40, 10); // 4 seconds
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::wstring name = L"c" + std::to_wstring(index++);
        ASSERT_TRUE(player->createClip(L"c.ogv", name.c_str()));
        qorvideo::CVideoClip* clip = player->searchMap(name);
        if (c.loop)
        {
            player->PlayLoop(name, c.fade, c.sound);
        }
        else
        {
            player->Play(name, c.fade, c.sound);
        }
        std::vector<uint8_t> image(32 * 16 * 4);
        // Frames as a scene runs them: the player, the owner's copy, the owner's draw.
        int copies = 0;
        const auto frame = [&](bool draw)
        {
            Frame(0.1f);
            if (player->getBufferState(name))
            {
                player->copyBuffer(name, image.data(), 32, 16, 4);
                ++copies;
            }
            if (draw)
            {
                player->MarkShown(name);
            }
        };
        for (int i = 0; i < 3; ++i)
        {
            frame(c.drawn);
        }
        // The first check after the last draw sees it; two more without one make the hold.
        for (int i = 0; i < 3; ++i)
        {
            frame(false);
        }
        EXPECT_EQ(clip->isHeld(), c.held);
        const float time = clip->PeekClip()->getTime();
        const qorplatform::STheoraFrame* newest = clip->PeekClip()->getFrameQueue().GetLastReadyFrame();
        const float newestTime = newest != nullptr ? newest->fTimeToDisplay : -1.0f;
        copies = 0;
        for (int i = 0; i < 5; ++i)
        {
            frame(false);
        }
        // It still answers as playing.
        EXPECT_FALSE(player->isStopped(name));
        EXPECT_FALSE(player->isPaused(name));
        newest = clip->PeekClip()->getFrameQueue().GetLastReadyFrame();
        const float newestAfter = newest != nullptr ? newest->fTimeToDisplay : -1.0f;
        if (c.held)
        {
            EXPECT_EQ(clip->PeekClip()->getTime(), time);
            EXPECT_EQ(newestAfter, newestTime);
            EXPECT_EQ(copies, 0);
        }
        else
        {
            EXPECT_GT(clip->PeekClip()->getTime(), time);
            EXPECT_GT(copies, 0);
        }
        // Drawn again: it plays on from where it stood.
        player->MarkShown(name);
        EXPECT_FALSE(clip->isHeld());
        copies = 0;
        const float before = clip->PeekClip()->getTime();
        for (int i = 0; i < 3; ++i)
        {
            frame(true);
        }
        EXPECT_FALSE(clip->isHeld());
        EXPECT_GT(clip->PeekClip()->getTime(), before);
        EXPECT_GT(copies, 0);
        player->Stop(name);
        EXPECT_FALSE(clip->isHeld());
    }
}
