// The sound system over the recording audio layer: reference-counted init and release, the missing-device
// path, the slot choice, freeze and volume freeze, type volumes, and buffered channels that report stopped once
// their voice has played everything.

#include "SoundTestSupport.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "sound/Sound.h"
#include "sound/SoundChannelWinClassic.h"
#include "support/WaitFor.h"

using namespace qorsound;
using soundtest::Fixture;
using soundtest::LogCapture;

namespace
{
class SoundSystemTest : public soundtest::SoundTest
{
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        shortSound = WriteOgg("short.ogg", Fixture(1, 8000, 800));
    }

    std::unique_ptr<CSound> Bound(CBaseSoundSystem* system, const std::wstring& name, bool stream = false, int type = 0)
    {
        auto sound = std::make_unique<CSound>(type);
        EXPECT_TRUE(system->LoadSound(name.c_str(), sound.get(), false, stream, stream));
        return sound;
    }

    // The slot that holds the sound, or -1.
    int SlotOf(CBaseSoundSystem* system, CSound* sound)
    {
        for (int i = 0; i < system->GetNumSources(); ++i)
        {
            if (system->GetSourceInfo(i).pSound == sound)
            {
                return i;
            }
        }
        return -1;
    }

    std::wstring shortSound;
};
} // namespace

TEST_F(SoundSystemTest, InitAndReleaseAreCounted)
{
    CSoundSystemWinClassic* system = CGlobalSoundSystemGetInstance2();
    EXPECT_EQ(system, CGlobalSoundSystemGetInstance());
    CBaseInitParamSoundSystem params;
    params.SetMaxIndexVolume(0);
    ASSERT_TRUE(system->Init(&params));
    EXPECT_TRUE(IsSoundWorkLoopRunning());
    EXPECT_EQ(16, system->GetNumSources());
    // Fewer than two volume types still makes two.
    EXPECT_EQ(2, system->GetCountTypeVolumes());
    ASSERT_TRUE(system->Init(&params));
    EXPECT_EQ(2, system->GetReferenceCount());

    {
        LogCapture log;
        EXPECT_TRUE(system->Release());
        EXPECT_TRUE(system->Release());
        EXPECT_NE(std::string::npos, log.Text().find("ref = 0"));
    }
    // The count is down to 0, but only the next call releases.
    EXPECT_TRUE(system->IsInitialised());
    EXPECT_TRUE(IsSoundWorkLoopRunning());
    EXPECT_TRUE(system->Release());
    EXPECT_FALSE(system->IsInitialised());
    EXPECT_FALSE(IsSoundWorkLoopRunning());
    EXPECT_EQ(0, system->GetNumSources());
    EXPECT_EQ(0, audio.enginesAlive);

    LogCapture log;
    EXPECT_FALSE(system->Init(nullptr));
    EXPECT_NE(std::string::npos, log.Text().find("CBaseSoundSystem::Init. null ptr init parameter."));
}

TEST_F(SoundSystemTest, WithoutAnOutputDeviceNothingPlays)
{
    struct Case
    {
        const char* failing;
        const char* log;
    };
    const Case cases[] = {
        {"CreateEngine", "CSoundSystemWinClassic::InitPlatformPr. Create sound engine for test init sound card."},
        {"CreateMasteringVoice", "InitPlatformPr. \xD0\xA1reate mastering voice for test init sound card."},
    };
    for (const Case& c : cases)
    {
        audio.journal->failing = {c.failing};
        CSoundSystemWinClassic* system = CGlobalSoundSystemGetInstance2();
        CBaseInitParamSoundSystem params;
        LogCapture log;
        EXPECT_FALSE(system->Init(&params));
        std::string text = log.Text();
        EXPECT_NE(std::string::npos, text.find(c.log)) << text;
        EXPECT_NE(std::string::npos, text.find("CBaseSoundSystem::Init. InitPlatformPr.")) << text;
        EXPECT_TRUE(system->IsErrorInitSystem());
        EXPECT_FALSE(IsSoundWorkLoopRunning());

        CSound sound;
        EXPECT_FALSE(system->LoadSound(shortSound.c_str(), &sound, false, false, false));
        EXPECT_EQ(SOURCE_NOT_INIT, sound.IsState());
        EXPECT_TRUE(sound.Play(0.0f));
        EXPECT_EQ(SOURCE_NOT_INIT, sound.IsState());
        GlobalSoundSystemDestroy();
    }
}

TEST_F(SoundSystemTest, SlotChoiceByPriority)
{
    CSoundSystemWinClassic* system = StartSystem();
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, int>> others; // slots whose priority differs from 5
        int priority;
        int expectedSlot; // -1: no channel
    };
    const Case cases[] = {
        // Equal or more important sounds keep their channels.
        {"all 5, new 5", {}, 5, -1},
        {"all 5, new 105 counts as 5", {}, 105, -1},
        // The least important slot goes, the first one on ties.
        {"all 5, new 3", {}, 3, 0},
        {"largest number wins", {{3, 30}, {9, 40}}, 10, 9},
        {"first of equals", {{3, 40}, {9, 40}}, 10, 3},
        // A slot of 100 or more counts 100 less.
        {"150 counts as 50", {{4, 150}, {6, 60}}, 10, 6},
        {"150 beats 45", {{4, 150}, {6, 45}}, 10, 4},
        {"110 is not less important than 20", {{4, 110}}, 20, -1},
    };
    for (const Case& c : cases)
    {
        std::vector<std::unique_ptr<CSound>> playing;
        for (int i = 0; i < 16; ++i)
        {
            int priority = 5;
            for (const auto& other : c.others)
            {
                if (other.first == i)
                {
                    priority = other.second;
                }
            }
            playing.push_back(Bound(system, shortSound));
            ASSERT_TRUE(playing.back()->PlayLoop(priority, 0.0f));
            ASSERT_EQ(i, SlotOf(system, playing.back().get())) << c.what;
        }
        std::unique_ptr<CSound> newcomer = Bound(system, shortSound);
        LogCapture log;
        bool played = newcomer->Play(c.priority, 0.0f);
        std::string text = log.Text();
        EXPECT_EQ(c.expectedSlot >= 0, played) << c.what;
        EXPECT_EQ(c.expectedSlot, SlotOf(system, newcomer.get())) << c.what;
        if (c.expectedSlot < 0)
        {
            EXPECT_NE(std::string::npos, text.find("1 No find channel for Sound = ")) << c.what;
        }
        else
        {
            // The sound that lost its channel is not told; it has no slot now.
            EXPECT_NE(std::string::npos, text.find("No find free channel.")) << c.what;
            EXPECT_EQ(SOURCE_STOP, playing[static_cast<size_t>(c.expectedSlot)]->IsState()) << c.what;
        }
    }

    // With reports switched off, starvation is silent.
    system->SetEnabledErrorFindFreeChanel(false);
    EXPECT_FALSE(system->GetEnabledErrorFindFreeChanel());
    std::vector<std::unique_ptr<CSound>> full;
    for (int i = 0; i < 16; ++i)
    {
        full.push_back(Bound(system, shortSound));
        ASSERT_TRUE(full.back()->PlayLoop(5, 0.0f));
    }
    std::unique_ptr<CSound> quiet = Bound(system, shortSound);
    LogCapture log;
    EXPECT_FALSE(quiet->Play(99, 0.0f));
    EXPECT_EQ(std::string::npos, log.Text().find("No find"));
}

TEST_F(SoundSystemTest, OwnStoppedAndFreeSlotsComeBeforeStealing)
{
    CSoundSystemWinClassic* system = StartSystem();
    std::unique_ptr<CSound> a = Bound(system, shortSound);
    std::unique_ptr<CSound> b = Bound(system, shortSound);
    std::unique_ptr<CSound> c = Bound(system, shortSound);
    ASSERT_TRUE(a->PlayLoop(10, 0.0f));
    ASSERT_TRUE(b->PlayLoop(10, 0.0f));
    ASSERT_EQ(1, SlotOf(system, b.get()));

    // A stopped sound keeps its slot and gets it back.
    b->Stop(0.0f);
    EXPECT_EQ(SOURCE_STOP, b->IsState());
    ASSERT_TRUE(b->Play(10, 0.0f));
    EXPECT_EQ(1, SlotOf(system, b.get()));
    EXPECT_EQ(SOURCE_PLAY, b->IsState());

    // Another sound reuses a stopped slot before a free one.
    b->Stop(0.0f);
    ASSERT_TRUE(c->Play(10, 0.0f));
    EXPECT_EQ(1, SlotOf(system, c.get()));
    EXPECT_EQ(-1, SlotOf(system, b.get()));

    // A released sound frees its slot.
    a->Release();
    SSoundSource slot = system->GetSourceInfo(0);
    EXPECT_TRUE(slot.bFree);
    EXPECT_EQ(1000, slot.iPrioritet);
    EXPECT_EQ(SOURCE_NOT_INIT, a->IsState());
}

TEST_F(SoundSystemTest, BufferedSoundsReportStoppedOncePlayedOut)
{
    CSoundSystemWinClassic* system = StartSystem();
    std::unique_ptr<CSound> once = Bound(system, shortSound);
    std::unique_ptr<CSound> looped = Bound(system, shortSound);
    ASSERT_TRUE(once->Play(10, 0.0f));
    ASSERT_TRUE(looped->PlayLoop(10, 0.0f));
    EXPECT_EQ(1u, system->GetCountSoundBuffers());
    EXPECT_EQ(SOURCE_PLAY, once->IsState());
    EXPECT_GT(once->GetTimePlay(), -1.0f);

    audio.PlayAll(1);
    EXPECT_EQ(SOURCE_STOP, once->IsState());
    EXPECT_EQ(SOURCE_PLAY, looped->IsState());

    // Its slot is taken before a free one.
    std::unique_ptr<CSound> next = Bound(system, shortSound);
    ASSERT_TRUE(next->Play(50, 0.0f));
    EXPECT_EQ(0, SlotOf(system, next.get()));
}

TEST_F(SoundSystemTest, FreezeSparesPriority100AndUp)
{
    CSoundSystemWinClassic* system = StartSystem();
    std::unique_ptr<CSound> normal = Bound(system, shortSound);
    std::unique_ptr<CSound> kept = Bound(system, shortSound);
    std::unique_ptr<CSound> paused = Bound(system, shortSound);
    std::unique_ptr<CSound> waiting = Bound(system, shortSound);
    ASSERT_TRUE(normal->PlayLoop(99, 0.0f));
    ASSERT_TRUE(kept->PlayLoop(100, 0.0f));
    ASSERT_TRUE(paused->PlayLoop(50, 0.0f));
    ASSERT_TRUE(paused->Pause(true));
    waiting->SetLoop(true);

    system->Frozen();
    EXPECT_TRUE(system->IsFrozen());
    EXPECT_EQ(SOURCE_PAUSE, normal->IsState());
    EXPECT_EQ(SOURCE_PLAY, kept->IsState());
    EXPECT_TRUE(system->GetSourceInfo(0).bFrozen);
    EXPECT_FALSE(system->GetSourceInfo(2).bFrozen);

    // Below 100, nothing starts or changes while frozen; 100 and up works.
    EXPECT_TRUE(waiting->Play(99, 0.0f));
    EXPECT_EQ(SOURCE_STOP, waiting->IsState());
    normal->SetVolume(0.3f);
    EXPECT_FLOAT_EQ(1.0f, normal->GetVolume());
    normal->SetLoop(false);
    EXPECT_TRUE(normal->IsLoop());
    normal->SetPrioritet(10);
    EXPECT_EQ(99, normal->GetPrioritet());
    normal->SetPrioritet(150);
    EXPECT_EQ(150, system->GetSourceInfo(0).iPrioritet);
    kept->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(0.5f, kept->GetVolume());
    EXPECT_TRUE(waiting->Play(120, 0.0f));
    EXPECT_EQ(SOURCE_PLAY, waiting->IsState());
    // Type volumes wait for the end of the freeze.
    system->SetVolume(0, 0.2f);
    EXPECT_FLOAT_EQ(1.0f, system->GetTypeVolume(0));

    system->UnFrozen();
    EXPECT_FALSE(system->IsFrozen());
    EXPECT_EQ(SOURCE_PLAY, normal->IsState());
    EXPECT_FALSE(system->GetSourceInfo(0).bFrozen);
    // Paused by its owner before the freeze: still paused, and resumed only by its owner.
    EXPECT_EQ(SOURCE_PAUSE, paused->IsState());
    ASSERT_TRUE(paused->Pause(false));
    EXPECT_EQ(SOURCE_PLAY, paused->IsState());

    // Pausing during a freeze: the end of the freeze leaves it paused.
    system->Frozen();
    paused->Pause(true);
    system->UnFrozen();
    EXPECT_EQ(SOURCE_PAUSE, paused->IsState());

    system->FrozenVolume();
    EXPECT_TRUE(system->IsFrozenVolume());
    EXPECT_FLOAT_EQ(0.0f, system->GetMasterVolume());
    system->UnFrozenVolume();
    EXPECT_FLOAT_EQ(1.0f, system->GetMasterVolume());

    system->StopAllSounds();
    EXPECT_EQ(SOURCE_STOP, kept->IsState());
    EXPECT_EQ(SOURCE_STOP, paused->IsState());
}

TEST_F(SoundSystemTest, TypeVolumesApplyAtOnceAndTypesAreClamped)
{
    CSoundSystemWinClassic* system = StartSystem(5);
    std::unique_ptr<CSound> music = Bound(system, shortSound, false, 1);
    ASSERT_TRUE(music->PlayLoop(10, 0.0f));
    qorplatform::CAudioSourceVoiceNull* voice = NewestVoice();
    ASSERT_NE(nullptr, voice);
    music->SetVolume(0.8f);
    EXPECT_FLOAT_EQ(0.8f, voice->volume);

    system->SetVolume(1, 1.7f);
    EXPECT_FLOAT_EQ(1.0f, system->GetTypeVolume(1));
    system->SetVolume(1, 0.5f);
    EXPECT_FLOAT_EQ(0.4f, voice->volume);
    system->SetVolume(7, 0.5f);
    system->SetVolume(0, 0.25f);
    EXPECT_FLOAT_EQ(0.4f, voice->volume);

    // Type indices outside the table are clamped when the sound is bound.
    CSound high(9), low(-3);
    ASSERT_TRUE(system->LoadSound(shortSound.c_str(), &high, false, false, false));
    ASSERT_TRUE(system->LoadSound(shortSound.c_str(), &low, false, false, false));
    EXPECT_EQ(4, high.GetIndexVolume());
    EXPECT_EQ(0, low.GetIndexVolume());

    // A missing file and a null sound are refused.
    CSound missing;
    LogCapture log;
    EXPECT_FALSE(system->LoadSound(L"absent.ogg", &missing, false, false, false));
    EXPECT_FALSE(system->LoadSound(shortSound.c_str(), nullptr, false, false, false));
    std::string text = log.Text();
    EXPECT_NE(std::string::npos, text.find("No find sound file absent.ogg."));
    EXPECT_NE(std::string::npos, text.find("Null memory"));
    EXPECT_TRUE(system->IsSupportedFormat(L".OGG"));
    EXPECT_FALSE(system->IsSupportedFormat(L".wav"));
}

TEST_F(SoundSystemTest, VolumesAndFadeTimesThatAreNotFiniteAreMissing)
{
    CSoundSystemWinClassic* system = StartSystem(5);
    std::unique_ptr<CSound> sound = Bound(system, shortSound, false, 1);
    ASSERT_TRUE(sound->PlayLoop(10, 0.0f));
    qorplatform::CAudioSourceVoiceNull* voice = NewestVoice();
    ASSERT_NE(nullptr, voice);

    struct Case
    {
        const char* text;
        float value;
        float stored; // the type volume and the sound's own volume kept
        bool logged;
    };
    const Case cases[] = {
        // Numbers are clamped to 0..1.
        {"0.5", 0.5f, 0.5f, false},
        {"1.7", 1.7f, 1.0f, false},
        {"-0.2", -0.2f, 0.0f, false},
        // What is not a finite number is a missing value: the default 1.0, logged.
        {"nan", std::nanf(""), 1.0f, true},
        {"inf", HUGE_VALF, 1.0f, true},
        {"-inf", -HUGE_VALF, 1.0f, true},
    };
    for (const Case& c : cases)
    {
        system->SetVolume(1, 0.25f);
        sound->SetVolume(0.25f);
        LogCapture log;
        system->SetVolume(1, c.value);
        sound->SetVolume(c.value);
        const std::string text = log.Text();
        EXPECT_FLOAT_EQ(c.stored, system->GetTypeVolume(1)) << c.text;
        EXPECT_FLOAT_EQ(c.stored, sound->GetVolume()) << c.text;
        EXPECT_FLOAT_EQ(c.stored * c.stored, voice->volume) << c.text;
        EXPECT_EQ(c.logged, text.find("CBaseSoundSystem::SetVolume. Volume of type 1 is not a finite number; 1.0 is "
                                      "used.") != std::string::npos)
            << c.text << "\n"
            << text;
        EXPECT_EQ(c.logged,
                  text.find("CSound::SetVolume. Volume is not a finite number; 1.0 is used.") != std::string::npos)
            << c.text << "\n"
            << text;
    }

    // A fade time that is not finite is no fade: the sound starts at its volume and stops at once.
    for (float fade : {std::nanf(""), HUGE_VALF})
    {
        ASSERT_TRUE(sound->Stop(0.0f));
        LogCapture log;
        ASSERT_TRUE(sound->Play(10, fade));
        EXPECT_FALSE(sound->IsFadingIn()) << fade;
        EXPECT_FLOAT_EQ(1.0f, NewestVoice()->volume) << fade;
        ASSERT_TRUE(sound->Stop(fade));
        EXPECT_FALSE(sound->IsFadingOut()) << fade;
        EXPECT_EQ(SOURCE_STOP, sound->IsState()) << fade;
        const std::string text = log.Text();
        EXPECT_NE(std::string::npos, text.find("CSound::Play. Fade time is not a finite number")) << text;
        EXPECT_NE(std::string::npos, text.find("CSound::Stop. Fade time is not a finite number")) << text;
    }
}

TEST_F(SoundSystemTest, BuffersAreSharedAndClonesCount)
{
    CSoundSystemWinClassic* system = StartSystem();
    std::wstring other = WriteOgg("other.ogg", Fixture(2, 11025, 500));
    std::unique_ptr<CSound> a = Bound(system, shortSound);
    std::unique_ptr<CSound> b = Bound(system, L"SHORT.ogg");
    std::unique_ptr<CSound> c = Bound(system, other);
    EXPECT_EQ(2u, system->GetCountSoundBuffers());
    EXPECT_EQ(2, system->GetSoundBuffer(0)->GetRefCount());
    CSound clone;
    ASSERT_TRUE(system->CloneSound(&clone, a.get()));
    EXPECT_EQ(3, system->GetSoundBuffer(0)->GetRefCount());
    EXPECT_EQ(a->GetFileName(), clone.GetFileName());

    std::unique_ptr<CSound> stream = Bound(system, other, true);
    CSound streamClone;
    ASSERT_TRUE(system->CloneSound(&streamClone, stream.get()));
    EXPECT_EQ(2, system->GetCountOpenStreams());
    stream.reset();
    EXPECT_EQ(1, system->GetCountOpenStreams());

    // The last reference frees the buffer's data; its id is reused.
    c.reset();
    EXPECT_TRUE(system->GetSoundBuffer(1)->IsEmpty());

    // A file that is not Ogg decodes nothing: each load is refused and leaves no buffer behind.
    WriteBytes("tune.mp3", qorsoundwriter::EncodeOggVorbis(Fixture(1, 8000, 800)));
    for (int i = 0; i < 3; ++i)
    {
        CSound odd;
        LogCapture log;
        EXPECT_FALSE(system->LoadSound(L"tune.mp3", &odd, false, false, false)) << i;
        EXPECT_FALSE(odd.IsInit()) << i;
        EXPECT_NE(std::string::npos, log.Text().find("CSoundSystemWinClassic::AddSoundBuffer. Nothing decoded from "
                                                     "file "))
            << log.Text();
    }
    EXPECT_EQ(2u, system->GetCountSoundBuffers());
    std::unique_ptr<CSound> d = Bound(system, other);
    EXPECT_EQ(2u, system->GetCountSoundBuffers());
    EXPECT_FALSE(system->GetSoundBuffer(1)->IsEmpty());
}

TEST_F(SoundSystemTest, TheSoundThreadAdvancesFadesByItself)
{
    soundtest::ManualClock clock;
    CSoundSystemWinClassic* system = CGlobalSoundSystemGetInstance2();
    CBaseInitParamSoundSystem params;
    ASSERT_TRUE(system->Init(&params));
    std::unique_ptr<CSound> sound = Bound(system, shortSound);
    ASSERT_TRUE(sound->PlayLoop(10, 0.5f));
    EXPECT_EQ(1u, system->GetCountSoundsForUpdate());
    clock.Advance(1000);
    // The fade ends at the thread's next pass, and the sound leaves its list.
    EXPECT_TRUE(qortest::WaitFor([&] { return system->GetCountSoundsForUpdate() == 0; }));
    EXPECT_FALSE(sound->IsFadingIn());
}
