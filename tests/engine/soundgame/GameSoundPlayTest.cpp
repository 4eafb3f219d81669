// Play by name: the per-frame pending set (sixteen starts a frame by priority, one request per sound, the
// freeze), lookups that flush a pending start, placeholders, missing names reported once, volumes by name; and
// the ambient and managed groups on top of it.

#include "GameSoundTestSupport.h"

#include <cmath>

#include "sound/GManagerAmbientSound.h"
#include "sound/GManagerSound.h"
#include "sound/Sound.h"

using namespace qorgame;
using qorsound::SOURCE_NONE;
using qorsound::SOURCE_PAUSE;
using qorsound::SOURCE_PLAY;
using qorsound::SOURCE_STOP;
using qorsound::SOURCE_STOPPING;
using soundtest::LogCapture;

namespace
{
class GameSoundPlayTest : public gamesoundtest::GameSoundTest
{
protected:
    void SetUp() override
    {
        GameSoundTest::SetUp();
        WriteSound("s.ogg");
        std::string body = "<Sounds>\n";
        for (int i = 0; i < 20; ++i)
        {
            body +=
                "<Sound Name=\"n" + std::to_string(i) + "\" File=\"s.wav\" Prioritet=\"" + std::to_string(i) + "\"/>\n";
        }
        body += "<Sound Name=\"quiet\" File=\"s.ogg\" Volume=\"0.8\"/>\n"
                "<Sound Name=\"hole\" File=\"as_empty.ogg\"/>\n"
                "<Sound Name=\"lost\" File=\"nowhere.ogg\"/>\n"
                "</Sounds>\n";
        WriteList("sounds.xml", body);
        sounds = StartGameSound();
        ASSERT_TRUE(sounds->Load(L"sounds.xml", false, nullptr));
    }

    std::wstring N(int i) { return L"n" + std::to_wstring(i); }

    // Nothing in the engine makes a timed one-shot entry; the test reaches the entries to make one.
    class CAmbientGroup : public CGManagerAmbientSound
    {
    public:
        SAmbientSound& Entry(size_t index) { return m_sounds.at(index); }
    };

    CGameSoundSystem* sounds = nullptr;
};
} // namespace

TEST_F(GameSoundPlayTest, TwentyRequestsStartSixteenByPriority)
{
    // Requested least important first.
    for (int i = 19; i >= 0; --i)
    {
        ASSERT_TRUE(sounds->PlayP(N(i), i, 0.0f, false)) << i;
    }
    EXPECT_EQ(20u, sounds->GetCountPending());
    ASSERT_TRUE(sounds->Update());
    EXPECT_EQ(0u, sounds->GetCountPending());
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(i < 16 ? SOURCE_PLAY : SOURCE_STOP, sounds->IsState(N(i))) << i;
    }
    // The most important took the first channel.
    EXPECT_EQ(0, qorsound::CGlobalSoundSystemGetInstance()->GetSourceInfo(0).iPrioritet);
}

TEST_F(GameSoundPlayTest, OneRequestPerSoundAndLookupsThatStartIt)
{
    EXPECT_TRUE(sounds->Play(L"n1", 0.0f, false));
    EXPECT_FALSE(sounds->Play(L"n1", 0.0f, false));
    EXPECT_FALSE(sounds->PlayLoop(L"n1", 0.0f, true));
    EXPECT_EQ(1u, sounds->GetCountPending());
    // A state query starts the pending request first.
    EXPECT_EQ(SOURCE_PLAY, sounds->IsState(L"n1"));
    EXPECT_EQ(0u, sounds->GetCountPending());
    EXPECT_FALSE(sounds->IsLoop(L"n1"));

    ASSERT_TRUE(sounds->PlayLoop(L"n2", 0.0f, false));
    EXPECT_TRUE(sounds->IsLoop(L"n2"));
    EXPECT_TRUE(sounds->Pause(L"n2"));
    EXPECT_EQ(SOURCE_PAUSE, sounds->IsState(L"n2"));
    EXPECT_FALSE(sounds->UnPause(L"n1"));
    EXPECT_TRUE(sounds->UnPause(L"n2"));
    EXPECT_EQ(SOURCE_PLAY, sounds->IsState(L"n2"));
    sounds->Stop(L"n2", 1.0f);
    EXPECT_EQ(SOURCE_STOPPING, sounds->IsState(L"n2"));

    // Stop drops a pending request.
    ASSERT_TRUE(sounds->Play(L"n3", 0.0f, false));
    sounds->Stop(L"n3", 0.0f);
    EXPECT_EQ(0u, sounds->GetCountPending());
    sounds->Update();
    EXPECT_EQ(SOURCE_STOP, sounds->IsState(L"n3"));
    EXPECT_GE(sounds->GetTimeSoundPlay(L"n1"), 0.0f);
}

TEST_F(GameSoundPlayTest, PlaceholdersMissingNamesAndMissingFiles)
{
    LogCapture log;
    EXPECT_FALSE(sounds->Play(L"hole", 0.0f, false));
    EXPECT_EQ(SOURCE_STOP, sounds->IsState(L"hole"));
    // A file that is not there is tried once, silently.
    EXPECT_FALSE(sounds->Play(L"lost", 0.0f, false));
    EXPECT_FALSE(sounds->Play(L"lost", 0.0f, false));
    EXPECT_EQ(SOURCE_NONE, sounds->IsState(L"lost"));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(sounds->Play(L"unknown", 0.0f, false));
        EXPECT_EQ(SOURCE_NONE, sounds->IsState(L"unknown"));
    }
    const std::string text = log.Text();
    const std::string line = "Play sound. No find sound unknown";
    const size_t first = text.find(line);
    ASSERT_NE(std::string::npos, first) << text;
    EXPECT_EQ(std::string::npos, text.find("No find sound unknown", first + line.size())) << text;
    EXPECT_EQ(std::string::npos, text.find("lost")) << text;
}

TEST_F(GameSoundPlayTest, FrozenPrioritiesAndVolumesByName)
{
    sounds->Frozen();
    ASSERT_TRUE(sounds->PlayP(L"n1", 120, 0.0f, false));
    ASSERT_TRUE(sounds->PlayP(L"n2", 20, 0.0f, false));
    sounds->Update();
    EXPECT_EQ(SOURCE_PLAY, sounds->IsState(L"n1"));
    // Still pending: not started by the frame.
    EXPECT_EQ(1u, sounds->GetCountPending());
    sounds->Update();
    EXPECT_EQ(1u, sounds->GetCountPending());
    sounds->UnFrozen();
    sounds->Update();
    EXPECT_EQ(0u, sounds->GetCountPending());
    EXPECT_EQ(SOURCE_PLAY, sounds->IsState(L"n2"));

    // Own volume 0.8 and a factor of 0.5 play at 0.4 (type and master volumes 1).
    sounds->SetVolume(L"quiet", 0.5f);
    ASSERT_TRUE(sounds->Play(L"quiet", 0.0f, false));
    sounds->Update();
    EXPECT_FLOAT_EQ(0.4f, NewestVoice()->volume);
    sounds->SetVolume(0, 0.5f);
    EXPECT_FLOAT_EQ(0.2f, NewestVoice()->volume);

    // A factor that is not a finite number is a missing one (1.0), logged.
    LogCapture log;
    sounds->SetVolume(L"quiet", std::nanf(""));
    EXPECT_FLOAT_EQ(0.4f, NewestVoice()->volume);
    EXPECT_NE(std::string::npos,
              log.Text().find("CGameSoundSystem::SetVolume. Volume of sound quiet is not a finite number"))
        << log.Text();
}

TEST_F(GameSoundPlayTest, WithoutAWorkingSystemNothingPlays)
{
    qorsound::GlobalSoundSystemDestroy();
    EXPECT_FALSE(sounds->Play(L"n1", 0.0f, false));
    EXPECT_EQ(SOURCE_NONE, sounds->IsState(L"n1"));
    EXPECT_FALSE(sounds->Pause(L"n1"));
    EXPECT_FLOAT_EQ(0.0f, sounds->GetTimeSoundPlay(L"n1"));
}

TEST_F(GameSoundPlayTest, AmbientGroupKeepsEndlessLoops)
{
    CAmbientGroup ambient;
    ambient.AddSound(L"n1", 0.5f, 0.0f, false, 0.0f, 1.5f);
    ambient.AddSound(L"n1", 0.7f, 2.0f, true, 0.0f, 1.5f);
    ASSERT_EQ(1u, ambient.GetSounds().size());
    EXPECT_FLOAT_EQ(0.7f, ambient.GetSounds()[0].fVolume);
    EXPECT_FLOAT_EQ(2.0f, ambient.GetSounds()[0].fDelay);
    EXPECT_TRUE(ambient.GetSounds()[0].bLooped);
    EXPECT_EQ(1u, sounds->GetCountPending());
    sounds->Update();
    EXPECT_EQ(SOURCE_PLAY, sounds->IsState(L"n1"));
    EXPECT_TRUE(sounds->IsLoop(L"n1"));

    // A delay of 0 is stored as 0.1.
    ambient.AddSound(L"n2", 1.0f, 0.0f, false, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(0.1f, ambient.GetSounds()[1].fDelay);
    sounds->Update();

    // Stopping with fades fades each loop over its own time; the entries stay and start again.
    ambient.StopSounds(true);
    EXPECT_EQ(SOURCE_STOPPING, sounds->IsState(L"n1"));
    EXPECT_EQ(SOURCE_STOP, sounds->IsState(L"n2"));
    EXPECT_EQ(2u, ambient.GetSounds().size());
    ambient.StartSounds();
    sounds->Update();
    EXPECT_EQ(SOURCE_PLAY, sounds->IsState(L"n1"));
    ambient.PauseSounds();
    EXPECT_EQ(SOURCE_PAUSE, sounds->IsState(L"n2"));
    ambient.UnPauseSounds();
    EXPECT_EQ(SOURCE_PLAY, sounds->IsState(L"n2"));
    ambient.DelSound(L"n2", 0.0f);
    EXPECT_EQ(SOURCE_STOP, sounds->IsState(L"n2"));
    ASSERT_EQ(1u, ambient.GetSounds().size());

    // The timed one-shot branch, for an entry that is not looped: count down, play once, wait again.
    SAmbientSound& entry = ambient.Entry(0);
    entry.bLooped = false;
    entry.fDelay = 1.0f;
    // A random wait is a part of the delay drawn from the engine's generator.
    ambient.StartSounds();
    EXPECT_GE(entry.fCountdown, 0.0f);
    EXPECT_LE(entry.fCountdown, 1.0f);
    entry.bRandom = false;
    ambient.StartSounds();
    EXPECT_EQ(SOURCE_STOP, sounds->IsState(L"n1"));
    EXPECT_FLOAT_EQ(1.0f, entry.fCountdown);
    ambient.UpdateSounds(0.6f);
    sounds->Update();
    EXPECT_EQ(SOURCE_STOP, sounds->IsState(L"n1"));
    ambient.UpdateSounds(0.6f);
    EXPECT_FLOAT_EQ(0.0f, entry.fCountdown);
    sounds->Update();
    EXPECT_EQ(SOURCE_PLAY, sounds->IsState(L"n1"));
    EXPECT_FALSE(sounds->IsLoop(L"n1"));
    ambient.UpdateSounds(0.1f);
    EXPECT_FLOAT_EQ(0.0f, entry.fCountdown);
    sounds->Stop(L"n1", 0.0f);
    ambient.UpdateSounds(0.1f);
    EXPECT_FLOAT_EQ(1.0f, entry.fCountdown);

    ambient.Clear();
    EXPECT_TRUE(ambient.GetSounds().empty());

    // Volumes and times that are not finite numbers are missing ones, each logged.
    LogCapture log;
    ambient.AddSound(L"n3", std::nanf(""), HUGE_VALF, false, -HUGE_VALF, std::nanf(""));
    ASSERT_EQ(1u, ambient.GetSounds().size());
    const SAmbientSound& odd = ambient.GetSounds()[0];
    EXPECT_FLOAT_EQ(1.0f, odd.fVolume);
    EXPECT_FLOAT_EQ(0.1f, odd.fDelay);
    EXPECT_FLOAT_EQ(0.0f, odd.fFadeIn);
    EXPECT_FLOAT_EQ(0.0f, odd.fFadeOut);
    const std::string text = log.Text();
    for (const char* what : {"Volume", "Delay", "Fade-in", "Fade-out"})
    {
        EXPECT_NE(std::string::npos, text.find(std::string(what) + " of sound n3 is not a finite number")) << text;
    }
    ambient.Clear();
}

TEST_F(GameSoundPlayTest, ManagedGroupForgetsEndedSounds)
{
    CGManagerSound managed;
    managed.AddSound(L"n1", 1.0f, 0.0f, false);
    managed.AddSound(L"n2", 1.0f, 0.0f, false);
    sounds->Update();
    EXPECT_EQ(SOURCE_PLAY, sounds->IsState(L"n1"));
    // Still playing: not started again unless asked.
    managed.AddSound(L"n1", 1.0f, 0.0f, false);
    EXPECT_EQ(0u, sounds->GetCountPending());
    managed.AddSound(L"n1", 1.0f, 0.0f, true);
    EXPECT_EQ(1u, sounds->GetCountPending());
    sounds->Update();
    EXPECT_EQ(2u, managed.GetNames().size());

    sounds->Stop(L"n2", 0.0f);
    managed.UpdateSounds();
    ASSERT_EQ(1u, managed.GetNames().size());
    EXPECT_EQ(L"n1", managed.GetNames()[0]);
    managed.PauseSounds();
    EXPECT_EQ(SOURCE_PAUSE, sounds->IsState(L"n1"));
    managed.UnPauseSounds();
    EXPECT_EQ(SOURCE_PLAY, sounds->IsState(L"n1"));
    sounds->Stop(L"n1", 0.0f);
    managed.PauseSounds();
    EXPECT_TRUE(managed.GetNames().empty());

    managed.AddSound(L"n3", 1.0f, 0.0f, false);
    sounds->Update();
    managed.StopSounds(0.0f);
    EXPECT_TRUE(managed.GetNames().empty());
    EXPECT_EQ(SOURCE_STOP, sounds->IsState(L"n3"));
}
