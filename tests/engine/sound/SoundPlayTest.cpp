// Sounds playing over the recording audio layer: streams that loop without a gap and never rewrite a queued
// block, streams that end, fades in 200 ms steps on a hand-driven clock, and one sound played end to end
// through OpenAL's null output.

#include "SoundTestSupport.h"

#include <chrono>
#include <thread>

#include "sound/Sound.h"
#include "sound/SoundBufferWinClassic.h"
#include "sound/SoundChannelWinClassic.h"
#include "support/WaitFor.h"

using namespace qorsound;
using soundtest::Fixture;
using soundtest::LogCapture;

namespace
{
class SoundPlayTest : public soundtest::SoundTest
{
protected:
    std::unique_ptr<CSound> Bound(CBaseSoundSystem* system, const std::wstring& name, bool stream)
    {
        auto sound = std::make_unique<CSound>(0);
        EXPECT_TRUE(system->LoadSound(name.c_str(), sound.get(), false, stream, stream));
        return sound;
    }

    std::vector<uint8_t> Decoded(const std::string& name)
    {
        CSoundBufferWinClassic buffer;
        EXPECT_TRUE(buffer.Load(FullPath(name).c_str()));
        qorplatform::SAudioBuffer info;
        buffer.GetBufferInfo(info);
        return std::vector<uint8_t>(info.audioData, info.audioData + info.audioBytes);
    }

    CSoundChannelWinClassic* ChannelOf(CBaseSoundSystem* system, int slot)
    {
        return dynamic_cast<CSoundChannelWinClassic*>(system->GetSourceInfo(slot).pChannel);
    }

    // One pass of the sound thread after the voice played `buffers` of its queue.
    void Step(CBaseSoundSystem* system, uint32_t buffers)
    {
        audio.PlayAll(buffers);
        system->UpdateActiveSound();
    }
};

std::vector<uint8_t> Concatenated(const std::vector<std::vector<uint8_t>>& parts)
{
    std::vector<uint8_t> all;
    for (const auto& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}
} // namespace

TEST_F(SoundPlayTest, LoopingStreamsPlayWithoutGapsAndNeverRewriteQueuedBlocks)
{
    struct Case
    {
        const char* what;
        int channels;
        long rate;
        size_t frames;
    };
    const Case cases[] = {
        // Shorter than a block: every block holds the whole file.
        {"short", 1, 8000, 1000},
        // A block and a half: full and short blocks alternate.
        {"a block and a half", 2, 22050, kStreamBlockSize / 4 * 3 / 2},
    };
    for (const Case& c : cases)
    {
        WriteOgg("loop.ogg", Fixture(c.channels, c.rate, c.frames));
        const std::vector<uint8_t> pcm = Decoded("loop.ogg");
        CSoundSystemWinClassic* system = StartSystem();
        std::unique_ptr<CSound> sound = Bound(system, L"loop.ogg", true);
        ASSERT_TRUE(sound->PlayLoop(10, 0.0f)) << c.what;
        qorplatform::CAudioSourceVoiceNull* voice = NewestVoice();
        ASSERT_NE(nullptr, voice);
        for (int pass = 0; pass < 12; ++pass)
        {
            Step(system, 1);
            ASSERT_GE(voice->queue.size(), 1u) << c.what << " pass " << pass;
        }
        EXPECT_EQ(SOURCE_PLAY, sound->IsState()) << c.what;
        EXPECT_EQ(0, audio.rewrittenBuffers) << c.what;
        EXPECT_EQ(0, audio.overlappingSubmits) << c.what;

        const std::vector<uint8_t> played = Concatenated(voice->played);
        ASSERT_GT(played.size(), pcm.size() * 2) << c.what;
        for (size_t i = 0; i < played.size(); ++i)
        {
            ASSERT_EQ(pcm[i % pcm.size()], played[i]) << c.what << " byte " << i;
        }
        sound.reset();
        GlobalSoundSystemDestroy();
    }
}

TEST_F(SoundPlayTest, StreamsStopWhenTheirDataEnds)
{
    // Exactly one block: the read after it decodes nothing, so no block is flagged as the end.
    WriteOgg("one.ogg", Fixture(2, 22050, kStreamBlockSize / 4));
    CSoundSystemWinClassic* system = StartSystem();
    std::unique_ptr<CSound> sound = Bound(system, L"one.ogg", true);
    ASSERT_TRUE(sound->Play(10, 0.0f));
    qorplatform::CAudioSourceVoiceNull* voice = NewestVoice();
    ASSERT_EQ(1u, voice->queue.size());
    EXPECT_EQ(0u, voice->queue[0].flags);
    EXPECT_EQ(1u, system->GetCountSoundsForUpdate());

    // Still queued: the refill waits.
    system->UpdateActiveSound();
    EXPECT_EQ(SOURCE_PLAY, sound->IsState());
    // The play time is the voice's played samples over the rate.
    audio.PlayAll(1);
    EXPECT_NEAR(static_cast<double>(kStreamBlockSize / 4) / 22050.0, sound->GetTimePlay(), 1e-4);
    ASSERT_TRUE(sound->Pause(true));
    EXPECT_EQ(SOURCE_PAUSE, sound->IsState());
    EXPECT_GT(sound->GetTimePlay(), 2.9f);
    ASSERT_TRUE(sound->Pause(false));
    system->UpdateActiveSound();
    EXPECT_EQ(SOURCE_STOP, sound->IsState());
    EXPECT_FLOAT_EQ(0.0f, sound->GetTimePlay());
    CSoundChannelWinClassic* channel = ChannelOf(system, 0);
    EXPECT_FALSE(channel->GetStream()->HasBlocks());
    EXPECT_FALSE(channel->GetStream()->IsFileOpen());
    system->UpdateActiveSound();
    EXPECT_EQ(0u, system->GetCountSoundsForUpdate());

    // Played again, it starts from the beginning.
    ASSERT_TRUE(sound->Play(10, 0.0f));
    EXPECT_EQ(SOURCE_PLAY, sound->IsState());
    EXPECT_EQ(1u, NewestVoice()->queue.size());
}

TEST_F(SoundPlayTest, AStreamWhoseFileIsGoneDoesNotPlay)
{
    WriteOgg("gone.ogg", Fixture(1, 8000, 800));
    CSoundSystemWinClassic* system = StartSystem();
    std::unique_ptr<CSound> sound = Bound(system, L"gone.ogg", true);
    ASSERT_EQ(0, std::remove((dir / "gone.ogg").c_str()));
    LogCapture log;
    sound->Play(10, 0.0f);
    std::string text = log.Text();
    EXPECT_NE(std::string::npos, text.find("CSoundBufferStreamWinClassic::LoadOgg. Open file sound ")) << text;
    EXPECT_NE(std::string::npos, text.find("CSound::Play. Init sound chanel for file: ")) << text;
    CSoundChannelWinClassic* channel = ChannelOf(system, 0);
    EXPECT_TRUE(channel->IsStopped());
    EXPECT_FALSE(channel->GetStream()->HasBlocks());
    EXPECT_NE(SOURCE_PLAY, sound->IsState());
}

TEST_F(SoundPlayTest, FadesMoveIn200MsSteps)
{
    soundtest::ManualClock clock;
    WriteOgg("tone.ogg", Fixture(1, 8000, 800));
    CSoundSystemWinClassic* system = StartSystem();
    system->SetVolume(0, 0.5f);
    std::unique_ptr<CSound> sound = Bound(system, L"tone.ogg", false);
    sound->SetVolume(0.8f);

    // Fade in over 1 s: volume = master x type x own x elapsed / duration.
    ASSERT_TRUE(sound->PlayLoop(10, 1.0f));
    qorplatform::CAudioSourceVoiceNull* voice = NewestVoice();
    EXPECT_FLOAT_EQ(0.0f, voice->volume);
    const float fadeIn[] = {0.08f, 0.16f, 0.24f, 0.32f, 0.4f};
    for (float expected : fadeIn)
    {
        clock.Advance(200);
        system->UpdateActiveSound();
        EXPECT_NEAR(expected, voice->volume, 1e-5f);
    }
    EXPECT_FALSE(sound->IsFadingIn());
    EXPECT_EQ(0u, system->GetCountSoundsForUpdate());

    // A stop with a 2 s fade-out halfway through a fade-in goes on from half volume and is silent 1 s later.
    sound->Stop(0.0f);
    ASSERT_TRUE(sound->Play(10, 1.0f));
    voice = NewestVoice();
    clock.Advance(500);
    system->UpdateActiveSound();
    EXPECT_NEAR(0.2f, voice->volume, 1e-5f);
    ASSERT_TRUE(sound->Stop(2.0f));
    EXPECT_EQ(SOURCE_STOPPING, sound->IsState());
    const float fadeOut[] = {0.16f, 0.12f, 0.08f, 0.04f};
    for (float expected : fadeOut)
    {
        clock.Advance(200);
        system->UpdateActiveSound();
        EXPECT_NEAR(expected, voice->volume, 1e-5f);
    }
    clock.Advance(200);
    system->UpdateActiveSound();
    EXPECT_EQ(SOURCE_STOP, sound->IsState());
    EXPECT_EQ(0u, system->GetCountSoundsForUpdate());

    // Play on a playing sound changes only its priority; on a fading-out one it starts anew at full volume.
    ASSERT_TRUE(sound->PlayLoop(10, 0.0f));
    const size_t submits = audio.journal->Count("Submit");
    ASSERT_TRUE(sound->Play(30, 0.0f));
    EXPECT_EQ(submits, audio.journal->Count("Submit"));
    EXPECT_EQ(30, system->GetSourceInfo(0).iPrioritet);
    sound->Stop(1.0f);
    ASSERT_TRUE(sound->Play(30, 0.0f));
    EXPECT_FALSE(sound->IsFadingOut());
    EXPECT_EQ(SOURCE_PLAY, sound->IsState());
    EXPECT_NEAR(0.4f, NewestVoice()->volume, 1e-5f);

    // The master volume joins at the next volume computation; pausing stops the fade clock.
    system->FrozenVolume();
    sound->Stop(1.0f);
    clock.Advance(200);
    system->UpdateActiveSound();
    EXPECT_FLOAT_EQ(0.0f, NewestVoice()->volume);
    system->UnFrozenVolume();
    sound->Stop(0.0f);
    ASSERT_TRUE(sound->PlayLoop(10, 1.0f));
    clock.Advance(200);
    system->UpdateActiveSound();
    EXPECT_NEAR(0.08f, NewestVoice()->volume, 1e-5f);
    ASSERT_TRUE(sound->Pause(true));
    clock.Advance(5000);
    system->UpdateActiveSound();
    ASSERT_TRUE(sound->Pause(false));
    clock.Advance(200);
    system->UpdateActiveSound();
    EXPECT_NEAR(0.16f, NewestVoice()->volume, 1e-5f);
}

class SoundEndToEndTest : public soundtest::SoundTest
{
protected:
    SoundEndToEndTest() { bRecordingAudio = false; }
};

// Through OpenAL Soft's null output (ALSOFT_DRIVERS=null, set by CTest), which plays in real time.
TEST_F(SoundEndToEndTest, ShortSoundsPlayToTheirEnd)
{
    // A second long: a busy machine may stall the test a good part of it, and the sound must still be seen playing.
    WriteOgg("beep.ogg", Fixture(1, 22050, 22050));
    CSoundSystemWinClassic* system = CGlobalSoundSystemGetInstance2();
    CBaseInitParamSoundSystem params;
    ASSERT_TRUE(system->Init(&params)) << "no OpenAL output";
    ASSERT_FALSE(system->IsErrorInitSystem());

    CSound buffered, streamed;
    ASSERT_TRUE(system->LoadSound(L"beep.ogg", &buffered, false, false, false));
    ASSERT_TRUE(system->LoadSound(L"beep.ogg", &streamed, false, true, true));
    ASSERT_TRUE(buffered.Play(10, 0.0f));
    EXPECT_EQ(SOURCE_PLAY, buffered.IsState());
    ASSERT_TRUE(streamed.Play(10, 0.0f));
    EXPECT_EQ(SOURCE_PLAY, streamed.IsState());

    // The buffered sound ends when its voice has played everything; the stream when the sound thread finds its
    // data at an end.
    auto deadline = std::chrono::steady_clock::now() + qortest::kGenerousDeadline;
    float played = 0.0f;
    while ((buffered.IsState() != SOURCE_STOP || streamed.IsState() != SOURCE_STOP) &&
           std::chrono::steady_clock::now() < deadline)
    {
        played = std::max(played, buffered.GetTimePlay());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(SOURCE_STOP, buffered.IsState());
    EXPECT_EQ(SOURCE_STOP, streamed.IsState());
    EXPECT_GT(played, 0.0f);
    EXPECT_LE(played, 1.01f);
}

TEST_F(SoundPlayTest, EmptyAndDamagedLoopingStreamsNeverSpin)
{
    qorsoundwriter::SOggFixture noise = Fixture(2, 22050, kStreamBlockSize / 4 + 5000);
    noise.wave = qorsoundwriter::SOggFixture::EWave::Noise;
    noise.quality = 0.3f;
    std::string damaged = qorsoundwriter::EncodeOggVorbis(noise);
    for (size_t i = damaged.size() / 2; i < damaged.size(); i += 3)
    {
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    }
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"no samples at all", qorsoundwriter::EncodeOggVorbis(Fixture(1, 8000, 0))},
        {"the second half damaged", damaged},
        {"cut short", qorsoundwriter::EncodeOggVorbis(noise).substr(0, damaged.size() * 2 / 3)},
    };
    for (const Case& c : cases)
    {
        WriteBytes("bad.ogg", c.bytes);
        CSoundSystemWinClassic* system = StartSystem();
        std::unique_ptr<CSound> sound = Bound(system, L"bad.ogg", true);
        LogCapture log;
        sound->PlayLoop(10, 0.0f);
        // Every pass ends; a stream that gives data keeps looping, one that gives none stops.
        for (int pass = 0; pass < 8; ++pass)
        {
            Step(system, 1);
        }
        log.Text();
        const int state = sound->IsState();
        EXPECT_TRUE(state == SOURCE_PLAY || state == SOURCE_STOP) << c.what;
        EXPECT_EQ(0, audio.rewrittenBuffers) << c.what;
        sound.reset();
        GlobalSoundSystemDestroy();
    }
}
