// The episode's sounds over recording sound managers, a recording sound system and recording scenes: the manager
// forwarders, the stop and pause families, the music with its fades and repeat, and the looped sounds.

#include "EpisodTestFixture.h"

#include <functional>

#include "support/RecordingSoundGroups.h"

namespace
{

using Journal = std::vector<std::wstring>;
using qortest::CRecordingStateLevel;

class EpisodSoundsTest : public playtest::EpisodTest
{
protected:
    void SetUp() override
    {
        EpisodTest::SetUp();
        sounds = std::make_unique<qortest::CRecordingStatesEpisod>(&journal);
        sounds->pSoundGroup = std::make_unique<qortest::CRecordingManagedSounds>(L"group", &journal);
        sounds->pAmbientSounds = std::make_unique<qortest::CRecordingAmbientSounds>(L"ambient", &journal);
        sounds->pGlobalAmbientSounds = std::make_unique<qortest::CRecordingAmbientSounds>(L"global", &journal);
        SetLogicGameSoundSystem(&system);
    }
    void TearDown() override
    {
        sounds.reset();
        SetLogicGameSoundSystem(nullptr);
        EpisodTest::TearDown();
    }
    CRecordingStateLevel* AddScene(const wchar_t* name, int32_t type = 0)
    {
        auto* level = new CRecordingStateLevel(name, &journal);
        level->SetRegionType(type);
        g_arLevels.push_back(level);
        return level;
    }
    // The episode's looped sound of that name.
    const CBaseEpisod::SLoopSound& Loop(const std::wstring& name)
    {
        for (const CBaseEpisod::SLoopSound& loop : sounds->vLoopSounds)
        {
            if (loop.name == name)
            {
                return loop;
            }
        }
        static const CBaseEpisod::SLoopSound none;
        ADD_FAILURE() << "no looped sound";
        return none;
    }

    std::unique_ptr<qortest::CRecordingStatesEpisod> sounds;
    qortest::CRecordingGameSounds system{&journal};
};

TEST_F(EpisodSoundsTest, ManagerForwardersAndFamilies)
{
    CRecordingStateLevel* room = AddScene(L"room");
    CRecordingStateLevel* attic = AddScene(L"attic", 1);
    sounds->vPtrActiveLevels = {room, attic};
    sounds->AddMusic(L"track");
    Slot().MusicIndex = 0;
    sounds->AddLoopSound(L"rain");
    sounds->AddLoopSound(L"wind");
    system.states[L"rain"] = 1;
    system.states[L"wind"] = 2;
    const struct
    {
        const char* what;
        std::function<void(CBaseEpisod&)> call;
        Journal expected;
    } cases[] = {
        {"AddSound",
         [](CBaseEpisod& e) { e.AddSound(L"bell", 0.5f, 0.25f, true); },
         {L"group AddSound bell 0.5 0.25 1"}},
        {"AddAmbientSound",
         [](CBaseEpisod& e) { e.AddAmbientSound(L"sea", 0.5f, 2.0f, true, 1.0f, 3.0f); },
         {L"ambient AddSound sea 0.5 2 1 1 3"}},
        {"AddGlobalAmbientSound",
         [](CBaseEpisod& e) { e.AddGlobalAmbientSound(L"sea", 1.0f, 0.0f, false, 0.0f, 1.0f); },
         {L"global AddSound sea 1 0 0 0 1"}},
        {"UpdateSounds", [](CBaseEpisod& e) { e.UpdateSounds(); }, {L"group UpdateSounds"}},
        {"UpdateAmbientSounds", [](CBaseEpisod& e) { e.UpdateAmbientSounds(0.5f); }, {L"ambient UpdateSounds 0.5"}},
        {"UpdateGlobalAmbientSounds",
         [](CBaseEpisod& e) { e.UpdateGlobalAmbientSounds(0.5f); },
         {L"global UpdateSounds 0.5"}},
        {"StartAmbientSounds", [](CBaseEpisod& e) { e.StartAmbientSounds(); }, {L"ambient StartSounds"}},
        {"StartGlobalAmbientSounds", [](CBaseEpisod& e) { e.StartGlobalAmbientSounds(); }, {L"global StartSounds"}},
        {"DelAmbientSound", [](CBaseEpisod& e) { e.DelAmbientSound(L"sea", 2.0f); }, {L"ambient DelSound sea 2"}},
        {"DelGlobalAmbientSound",
         [](CBaseEpisod& e) { e.DelGlobalAmbientSound(L"sea", 2.0f); },
         {L"global DelSound sea 2"}},
        {"PauseSounds", [](CBaseEpisod& e) { e.PauseSounds(); }, {L"group PauseSounds"}},
        {"UnPauseSounds", [](CBaseEpisod& e) { e.UnPauseSounds(); }, {L"group UnPauseSounds"}},
        {"StopSounds", [](CBaseEpisod& e) { e.StopSounds(0.5f); }, {L"group StopSounds 0.5"}},
        {"PauseAmbientSounds", [](CBaseEpisod& e) { e.PauseAmbientSounds(); }, {L"ambient PauseSounds"}},
        {"UnPauseAmbientSounds", [](CBaseEpisod& e) { e.UnPauseAmbientSounds(); }, {L"ambient UnPauseSounds"}},
        // Only the looped sounds that play stop (state 1 plays, 2 does not).
        {"StopAmbientSounds", [](CBaseEpisod& e) { e.StopAmbientSounds(); }, {L"ambient StopSounds 0", L"Stop rain 1"}},
        {"StopAmbientSoundsFade",
         [](CBaseEpisod& e) { e.StopAmbientSoundsFade(); },
         {L"ambient StopSounds 1", L"Stop rain 1"}},
        {"StopGlobalAmbientSounds",
         [](CBaseEpisod& e) { e.StopGlobalAmbientSounds(); },
         {L"global StopSounds 0", L"Stop track 1"}},
        {"StopGlobalAmbientSoundsFade",
         [](CBaseEpisod& e) { e.StopGlobalAmbientSoundsFade(); },
         {L"global StopSounds 1", L"Stop track 1"}},
        {"StopAllSounds",
         [](CBaseEpisod& e) { e.StopAllSounds(); },
         {L"attic FadeOutAmbientSounds", L"attic FadeOutSecondAmbientSounds", L"attic StopSounds",
          L"room FadeOutAmbientSounds", L"room FadeOutSecondAmbientSounds", L"room StopSounds", L"ambient StopSounds 1",
          L"global StopSounds 1", L"group StopSounds 0.5", L"Stop track 1", L"Stop rain 1"}},
        {"Pause",
         [](CBaseEpisod& e) { e.PauseForMenu(); },
         {L"attic PauseSounds", L"attic PauseVideos", L"attic StopSounds", L"room PauseSounds", L"room PauseVideos",
          L"room StopSounds", L"group PauseSounds"}},
        {"UnPause",
         [](CBaseEpisod& e) { e.UnPauseForMenu(); },
         {L"attic UnPauseSounds", L"attic UnPauseVideos", L"room UnPauseSounds", L"room UnPauseVideos",
          L"group UnPauseSounds"}},
    };
    for (const auto& c : cases)
    {
        journal.clear();
        system.states[L"rain"] = 1;
        c.call(*sounds);
        EXPECT_EQ(journal, c.expected) << c.what;
    }

    // Without managers nothing is forwarded.
    sounds->pSoundGroup.reset();
    sounds->pAmbientSounds.reset();
    sounds->pGlobalAmbientSounds.reset();
    journal.clear();
    sounds->AddSound(L"bell", 1.0f, 0.0f, false);
    sounds->StartAmbientSounds();
    sounds->DelGlobalAmbientSound(L"sea", 1.0f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EpisodSoundsTest, SceneSoundsUpdateOnlyWhilePlaying)
{
    CRecordingStateLevel* room = AddScene(L"room");
    CRecordingStateLevel* attic = AddScene(L"attic", 1);
    sounds->vPtrActiveLevels = {room, attic};
    for (int32_t state = 0; state <= 24; ++state)
    {
        journal.clear();
        sounds->iState = state;
        sounds->UpdateLevelSounds(0.5f);
        const Journal expected = state == 1 || state == 16
                                     ? Journal{L"global UpdateSounds 0.5", L"ambient UpdateSounds 0.5",
                                               L"attic UpdateSceneSounds", L"room UpdateSceneSounds"}
                                     : Journal{};
        EXPECT_EQ(journal, expected) << state;
    }
}

TEST_F(EpisodSoundsTest, PlayMusicStopsTheTrackAndStartsTheOneOfThatName)
{
    sounds->AddMusic(L"calm");
    sounds->AddMusic(L"storm");
    Slot().MusicIndex = 1;
    Slot().MusicTime = 5.0f;
    sounds->SetMusicVolume(0.2f, 4.0f);

    sounds->PlayMusic(L"Calm");
    EXPECT_EQ(journal, Journal{L"Stop storm 3"});
    EXPECT_EQ(Slot().MusicIndex, 1);
    EXPECT_EQ(Slot().MusicTime, 5.0f);

    journal.clear();
    sounds->PlayMusic(L"calm");
    EXPECT_EQ(journal, (Journal{L"Stop storm 3", L"SetVolume calm 1", L"Play calm 0 1"}));
    EXPECT_EQ(Slot().MusicIndex, 0);
    EXPECT_EQ(Slot().MusicTime, 210.0f);
    EXPECT_EQ(Slot().MusicVolume, 1.0f);
    EXPECT_EQ(sounds->fMusicVolume, 1.0f);
    EXPECT_EQ(sounds->fMusicTargetVolume, 1.0f);
    EXPECT_EQ(sounds->fMusicFadeTime, 1.0f);
    EXPECT_EQ(sounds->fMusicFadeElapsed, 1.0f);

    journal.clear();
    sounds->StopMusic(2.0f, true);
    EXPECT_EQ(journal, Journal{L"Stop calm 2"});
    EXPECT_EQ(Slot().MusicIndex, -1);
    journal.clear();
    sounds->StopMusic(2.0f, true);
    sounds->PlayMusic(L"none");
    EXPECT_TRUE(journal.empty());
}

TEST_F(EpisodSoundsTest, MusicVolumeFadesFromWhereTheLastFadeGot)
{
    sounds->AddMusic(L"calm");
    Slot().MusicIndex = 0;
    system.states[L"calm"] = 0;
    const struct
    {
        float volume;
        float time;
        float seconds;
        float heard;
    } steps[] = {
        // No time fades over one second.
        {0.5f, 0.0f, 0.5f, 0.75f},
        // A new target mid-fade starts from the 0.75 reached.
        {0.0f, 2.0f, 1.0f, 0.375f},
        {-1.0f, 0.0f, 5.0f, 0.0f},
        {1.0f, 0.005f, 0.25f, 0.25f},
    };
    for (const auto& step : steps)
    {
        if (step.volume >= 0.0f)
        {
            sounds->SetMusicVolume(step.volume, step.time);
            EXPECT_EQ(Slot().MusicVolume, step.volume);
        }
        sounds->UpdateMusic(step.seconds);
        EXPECT_FLOAT_EQ(system.volumes[L"calm"], step.heard) << step.volume;
    }
}

TEST_F(EpisodSoundsTest, StoppedMusicComesBackOnlyWhenAHintWaitsBeyondTheSceneBeingEntered)
{
    CRecordingStateLevel* room = AddScene(L"room");
    sounds->vPtrActiveLevels = {room};
    sounds->AddMusic(L"calm");
    Slot().MusicIndex = 0;
    const struct
    {
        const char* what;
        int32_t state;
        float timeLeft;
        bool hint;
        bool plays;
        float timeAfter;
    } cases[] = {
        {"entering after the wait", 2, 0.5f, true, true, 210.0f},
        {"staying in one scene", 1, 0.5f, true, false, -0.5f},
        {"nothing to find", 2, 0.5f, false, false, -0.5f},
        {"still waiting", 2, 5.0f, true, false, 4.0f},
    };
    for (const auto& c : cases)
    {
        journal.clear();
        system.states[L"calm"] = 4;
        sounds->iState = c.state;
        Slot().MusicTime = c.timeLeft;
        map->reachableHint = c.hint;
        sounds->UpdateMusic(1.0f);
        EXPECT_EQ(system.states[L"calm"] == 0, c.plays) << c.what;
        EXPECT_FLOAT_EQ(Slot().MusicTime, c.timeAfter) << c.what;
    }
}

TEST_F(EpisodSoundsTest, LoopedSoundTargets)
{
    CRecordingStateLevel* room = AddScene(L"room");
    CRecordingStateLevel* attic = AddScene(L"attic", 1);
    CRecordingStateLevel* hall = AddScene(L"hall", 0);
    CRecordingStateLevel* vault = AddScene(L"vault", 3);
    CRecordingStateLevel* box = AddScene(L"box", 1);
    auto rolik = std::make_shared<CBaseRolik>();
    const struct
    {
        const char* what;
        float base;
        float region;
        CBaseLevel* opening;
        float rolikFactor;
        float target;
    } cases[] = {
        {"the highest scene wins", 0.3f, 0.8f, nullptr, -2.0f, 0.8f},
        {"a region without the sound", 0.3f, -1.0f, nullptr, -2.0f, 0.3f},
        {"a plain scene about to open without it", 0.3f, 0.8f, hall, -2.0f, 0.0f},
        {"a global back scene about to open nearly without it", 0.3f, 0.8f, vault, -2.0f, 0.0f},
        {"a region about to open", 0.3f, 0.8f, box, -2.0f, 0.8f},
        {"a cut-scene at half", 0.3f, 0.8f, nullptr, 0.5f, 0.4f},
        {"a cut-scene silencing", 0.3f, 0.8f, nullptr, 0.0f, 0.0f},
        {"never below silence", 0.3f, 0.8f, nullptr, -1.0f, 0.0f},
    };
    sounds->vPtrActiveLevels = {room, attic};
    vault->SetNamedValue(L"rain", 0.005f);
    for (const auto& c : cases)
    {
        sounds->vLoopSounds.clear();
        sounds->AddLoopSound(L"rain");
        sounds->AddLoopSound(L"rain");
        ASSERT_EQ(sounds->vLoopSounds.size(), 1u);
        room->SetNamedValue(L"rain", c.base);
        attic->SetNamedValue(L"rain", c.region);
        sounds->pOpenLevel = c.opening;
        sounds->pTempRolik.reset();
        if (c.rolikFactor > -2.0f)
        {
            rolik->m_VolumeAmbienBack = c.rolikFactor;
            sounds->pTempRolik = rolik;
        }
        sounds->UpdateLoopSounds(0.0f);
        EXPECT_FLOAT_EQ(Loop(L"rain").targetVolume, c.target) << c.what;
    }
}

TEST_F(EpisodSoundsTest, LoopedSoundsFadeInOverASecondAndOutOverHalf)
{
    CRecordingStateLevel* room = AddScene(L"room");
    sounds->vPtrActiveLevels = {room};
    sounds->AddLoopSound(L"rain");
    sounds->SetLevelLoopSoundVolume(L"rain", 1.0f, L"ROOM");
    sounds->SetLevelLoopSoundVolume(L"rain", 1.0f, L"nowhere");
    const struct
    {
        float seconds;
        float volume;
        Journal calls;
    } fadeIn[] = {{0.5f, 0.5f, {L"SetVolume rain 0.5", L"PlayLoop rain 0 1"}},
                  {0.5f, 1.0f, {L"SetVolume rain 1"}},
                  {0.5f, 1.0f, {L"SetVolume rain 1"}}},
      fadeOut[] = {{0.25f, 0.5f, {L"SetVolume rain 0.5"}},
                   {0.2f, 0.1f, {L"SetVolume rain 0.1"}},
                   {0.05f, 0.0f, {L"Stop rain 0.1"}},
                   {0.5f, 0.0f, {}}};
    for (const auto& step : fadeIn)
    {
        journal.clear();
        sounds->UpdateLoopSounds(step.seconds);
        EXPECT_FLOAT_EQ(Loop(L"rain").volume, step.volume);
        EXPECT_EQ(journal, step.calls);
    }
    sounds->DelLevelLoopSound(L"rain", L"room");
    for (const auto& step : fadeOut)
    {
        journal.clear();
        sounds->UpdateLoopSounds(step.seconds);
        EXPECT_NEAR(Loop(L"rain").volume, step.volume, 1e-5f);
        EXPECT_EQ(journal, step.calls);
    }
}

} // namespace
