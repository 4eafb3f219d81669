// The episode object: its values after construction, Init, Restore and Start over recording scenes and windows, the
// re-initialisations, and no scene left linked to a deleted episode.

#include "EpisodTestFixture.h"

#include <algorithm>

#include "scene/BaseLevel.h"
#include "support/LogCapture.h"
#include "support/RecordingSoundGroups.h"

namespace
{

using playtest::EpisodTest;
using Journal = std::vector<std::wstring>;

TEST(EpisodObject, ConstructionValues)
{
    CBaseEpisod episode;
    struct Case
    {
        const char* member;
        double value;
        double expected;
    };
    const Case cases[] = {
        {"iState", static_cast<double>(episode.iState), 0},
        {"iNextState", static_cast<double>(episode.iNextState), 0},
        {"iAfterState", static_cast<double>(episode.iAfterState), 0},
        {"iVisitedCount", static_cast<double>(episode.iVisitedCount), 0},
        {"bHogMode", episode.bHogMode ? 1.0 : 0.0, 0},
        {"fBlackAlpha", episode.fBlackAlpha, 0},
        {"iBlackDirection", static_cast<double>(episode.iBlackDirection), 0},
        {"fBlackSpeed", episode.fBlackSpeed, 1},
        {"bChanged", episode.bChanged ? 1.0 : 0.0, 1},
        {"fMusicVolume", episode.fMusicVolume, 1},
        {"fMusicTargetVolume", episode.fMusicTargetVolume, 1},
        {"fMusicFadeTime", episode.fMusicFadeTime, 1},
        {"fMusicFadeElapsed", episode.fMusicFadeElapsed, 1},
        {"bTransitionSound", episode.bTransitionSound ? 1.0 : 0.0, 0},
        {"bRegionDone", episode.bRegionDone ? 1.0 : 0.0, 0},
        {"iWindowAfterClose", static_cast<double>(episode.iWindowAfterClose), 0},
        // Pointers, owned or not, and the cut-scene: none set; no sound manager before Init or Restore.
        {"pointers set",
         static_cast<double>((episode.pOpenLevel != nullptr) + (episode.pTempRolik != nullptr) +
                             (episode.pPanelModel != nullptr) + (episode.pGlobalAmbientSounds != nullptr) +
                             (episode.pAmbientSounds != nullptr) + (episode.pSoundGroup != nullptr) +
                             (episode.pPausedLevel != nullptr)),
         0},
        // Every list and name empty.
        {"entries held",
         static_cast<double>(episode.vPtrActiveLevels.size() + episode.vVisitedNames.size() +
                             episode.vPtrEpisodeLevels.size() + episode.strReturnLevel.size() +
                             episode.strEpisodName.size() + episode.vDelayedActions.size() +
                             episode.vMusicTracks.size() + episode.vRunningActions.size() + episode.vDelKusok.size() +
                             episode.vLoopSounds.size()),
         0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.value, c.expected) << c.member;
    }
}

TEST_F(EpisodTest, InitJoinsTheCountedScenesInListOrderAndRunsTheInitAction)
{
    auto* upper = AddLevel(L"ROOM.xml");
    AddLevel(L"hall.xml");
    auto* lower = AddLevel(L"room.XML");
    AddCounter(L"Room.xml");
    Slot().LogicInfo.episode = L"ep1";
    Slot().LogicInfo.episodeEnd = 1;
    // What a previous run left behind is reset.
    episode->iState = 5;
    episode->iNextState = 7;
    episode->iWindowAfterClose = 12;
    episode->vPtrActiveLevels = {lower};
    episode->vMusicTracks = {L"m"};
    episode->fMusicVolume = 0.25f;
    episode->bHogMode = true;

    ASSERT_TRUE(episode->Init());
    EXPECT_EQ(episode->vPtrEpisodeLevels, (std::vector<CBaseLevel*>{upper, lower}));
    EXPECT_EQ(upper->m_pEpisode, episode.get());
    EXPECT_EQ(lower->m_pEpisode, episode.get());
    EXPECT_EQ(journal, (Journal{L"StopMusic 1 0", L"Clear 0 panel", L"ROOM.xml OpenBack", L"room.XML OpenBack",
                                L"RunAction a_init 0"}));
    EXPECT_EQ(episode->strEpisodName, L"ep1");
    EXPECT_EQ(episode->iState, 0);
    EXPECT_EQ(episode->iNextState, 0);
    EXPECT_EQ(episode->iWindowAfterClose, 0);
    EXPECT_TRUE(episode->vPtrActiveLevels.empty());
    EXPECT_TRUE(episode->vMusicTracks.empty());
    EXPECT_EQ(episode->fMusicVolume, 1.0f);
    EXPECT_FALSE(episode->bHogMode);

    // The three managers exist from now on and are made anew by every Init.
    EXPECT_TRUE(episode->pSoundGroup && episode->pAmbientSounds && episode->pGlobalAmbientSounds);
    Journal sounds;
    episode->pSoundGroup = std::make_unique<qortest::CRecordingManagedSounds>(L"old", &sounds);
    episode->pAmbientSounds = std::make_unique<qortest::CRecordingAmbientSounds>(L"old", &sounds);
    episode->pGlobalAmbientSounds = std::make_unique<qortest::CRecordingAmbientSounds>(L"old", &sounds);
    ASSERT_TRUE(episode->Init());
    EXPECT_EQ(dynamic_cast<qortest::CRecordingManagedSounds*>(episode->pSoundGroup.get()), nullptr);
    EXPECT_EQ(dynamic_cast<qortest::CRecordingAmbientSounds*>(episode->pAmbientSounds.get()), nullptr);
    EXPECT_EQ(dynamic_cast<qortest::CRecordingAmbientSounds*>(episode->pGlobalAmbientSounds.get()), nullptr);
}

TEST_F(EpisodTest, ASceneThatRefusesEmptiesTheListAndNoSceneKeepsTheDeletedEpisode)
{
    AddLevel(L"a");
    auto* refusing = AddLevel(L"b");
    AddLevel(L"c");
    refusing->attaches = false;
    for (const wchar_t* name : {L"a", L"b", L"c"})
    {
        AddCounter(name);
    }
    Slot().LogicInfo.episodeEnd = 1;

    EXPECT_FALSE(episode->Init());
    EXPECT_TRUE(episode->vPtrEpisodeLevels.empty());
    EXPECT_EQ(journal, (Journal{L"StopMusic 1 0", L"Clear 0 panel", L"a OpenBack", L"b OpenBack"}));

    // The scenes that joined before the refusal still point at the episode; deleting it leaves none dangling.
    episode.reset();
    for (CBaseLevel* level : g_arLevels)
    {
        EXPECT_EQ(level->m_pEpisode, nullptr) << level->GetName();
    }
}

TEST_F(EpisodTest, InitAnswersFalseBeforeTheInitActionWhenNothingIsLeft)
{
    AddLevel(L"a");
    AddCounter(L"a");
    struct Case
    {
        int32_t episodeEnd;
        bool noLevelPending;
        bool expected;
    };
    for (const Case c : {Case{0, true, false}, Case{-1, true, false}, Case{1, true, true}, Case{0, false, true}})
    {
        journal.clear();
        Slot().LogicInfo.episodeEnd = c.episodeEnd;
        episode->noLevelPending = c.noLevelPending;
        EXPECT_EQ(episode->Init(), c.expected) << c.episodeEnd << " " << c.noLevelPending;
        // The scenes joined either way.
        EXPECT_EQ(episode->vPtrEpisodeLevels.size(), 1u);
        EXPECT_EQ(journal.back() == L"RunAction a_init 0", c.expected) << c.episodeEnd << " " << c.noLevelPending;
    }
}

TEST_F(EpisodTest, RestoreRequestsTheSavedScene)
{
    auto* room = AddLevel(L"Room");
    AddCounter(L"room");
    Slot().LogicInfo.episodeEnd = 1;
    Slot().LogicInfo.currentBack = L"ROOM";
    Slot().LogicInfo.hogFlag = true;
    episode->vPtrActiveLevels = {room};
    episode->fMusicVolume = 0.5f;

    ASSERT_TRUE(episode->Restore());
    EXPECT_EQ(journal, (Journal{L"SetEpisod panel", L"Room OpenBackKeepSounds", L"ClearHeldItem 0 panel",
                                L"Room RunActionPr a_global_ambient 0"}));
    EXPECT_EQ(panel->episode, episode.get());
    // The stack was emptied first, so the scene is entered without a close.
    EXPECT_EQ(episode->iNextState, 2);
    EXPECT_EQ(episode->iAfterState, 2);
    EXPECT_EQ(episode->pOpenLevel, room);
    EXPECT_TRUE(episode->bHogMode);
    // The music is left as it was.
    EXPECT_EQ(episode->fMusicVolume, 0.5f);
    EXPECT_TRUE(episode->pSoundGroup && episode->pAmbientSounds && episode->pGlobalAmbientSounds);

    // A saved scene that no longer exists asks for the episode's end; no saved scene asks for nothing.
    Slot().LogicInfo.currentBack = L"gone";
    ASSERT_TRUE(episode->Restore());
    EXPECT_EQ(episode->iNextState, 0);
    EXPECT_EQ(episode->pOpenLevel, nullptr);

    journal.clear();
    Slot().LogicInfo.currentBack.clear();
    episode->iNextState = 4;
    ASSERT_TRUE(episode->Restore());
    EXPECT_EQ(episode->iNextState, 0);
    EXPECT_EQ(episode->pOpenLevel, nullptr);
    EXPECT_EQ(journal, (Journal{L"SetEpisod panel", L"Room OpenBackKeepSounds"}));
}

// A saved current scene that none of the game part's scenes bears (a scene of another part, an older data set's)
// continues at the start scene a fresh run opens: the first Open on a Level in "a_init", then in "a_episod_start",
// blocks before plain actions, through Runs on the episode's own groups; a scene's action, a global region's hop and
// a loop are passed over. The values stay as saved, the slot names the start scene, and one warning names both.
TEST_F(EpisodTest, ASavedSceneTheGamePartLacksContinuesAtTheStartScene)
{
    using qorgame::SLogicAction;
    const auto open = [](const wchar_t* scene, const wchar_t* word = L"")
    {
        SLogicAction action;
        action.verb = qorgame::LOGIC_VERB_OPEN;
        action.type = 12;
        action.par1 = scene;
        action.par2 = word;
        return action;
    };
    const auto run = [](const wchar_t* group, const wchar_t* scene = L"")
    {
        SLogicAction action;
        action.verb = qorgame::LOGIC_VERB_RUN;
        action.type = 13;
        action.par1 = group;
        action.par2 = scene;
        return action;
    };
    const auto group = [](std::vector<SLogicAction> actions, std::vector<SLogicAction> blockActions = {})
    {
        qorgame::SLogicActionGroup made;
        made.actions = std::move(actions);
        if (!blockActions.empty())
        {
            qorgame::SLogicIf block;
            block.actions = std::move(blockActions);
            made.ifs.push_back(block);
        }
        return made;
    };
    struct SCase
    {
        const char* what;
        std::vector<std::pair<std::wstring, qorgame::SLogicActionGroup>> groups;
        const wchar_t* start; // null: no start scene
        bool hog;
    };
    const SCase cases[] = {
        {"through a run into a block",
         {{L"a_episod_start", group({run(L"a_map"), run(L"a_first")})},
          {L"a_map", group({})},
          {L"a_first", group({open(L"garden")}, {open(L"hall")})}},
         L"Hall",
         false},
        {"the preparation's first",
         {{L"a_init", group({open(L"Garden", L"hog")})}, {L"a_episod_start", group({open(L"hall")})}},
         L"Garden",
         true},
        {"a scene's action and a global hop passed over",
         {{L"a_episod_start", group({run(L"a_first", L"garden"), open(L"garden", L"global"), open(L"hall")})},
          {L"a_first", group({open(L"garden")})}},
         L"Hall",
         false},
        {"a loop names none", {{L"a_episod_start", group({run(L"a_episod_start")})}}, nullptr, false},
        {"a scene the part lacks", {{L"a_episod_start", group({open(L"cellar")})}}, nullptr, false},
    };
    auto* hall = AddLevel(L"Hall");
    auto* garden = AddLevel(L"Garden");
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Slot().LogicInfo = qorgame::SLogicInfo();
        Slot().LogicInfo.episodeEnd = 1;
        Slot().LogicInfo.currentBack = L"e8back_gone.xml";
        Slot().LogicInfo.hogFlag = !c.hog;
        Slot().LogicInfo.SetValue(L"region", L"shelf", 3);
        for (const auto& [name, made] : c.groups)
        {
            Slot().LogicInfo.tables.actions[name] = made;
        }
        qortest::LogCapture log;
        ASSERT_TRUE(episode->Restore());
        const std::string text = log.Text();
        EXPECT_EQ(Slot().LogicInfo.GetValue(L"region", L"shelf"), 3);
        if (c.start == nullptr)
        {
            EXPECT_EQ(episode->iNextState, 0);
            EXPECT_EQ(episode->pOpenLevel, nullptr);
            EXPECT_NE(text.find("Saved scene e8back_gone.xml is none of the game part's scenes, and the episode names "
                                "no start scene"),
                      std::string::npos)
                << text;
            continue;
        }
        CBaseLevel* expected = std::wstring(c.start) == L"Hall" ? static_cast<CBaseLevel*>(hall) : garden;
        EXPECT_EQ(episode->pOpenLevel, expected);
        EXPECT_EQ(episode->iNextState, 2);
        EXPECT_EQ(episode->iAfterState, 2);
        EXPECT_EQ(episode->bHogMode, c.hog);
        EXPECT_EQ(Slot().LogicInfo.currentBack, c.start);
        EXPECT_EQ(Slot().LogicInfo.hogFlag, c.hog);
        const std::string line = "Saved scene e8back_gone.xml is none of the game part's scenes, continued at the "
                                 "start scene " +
                                 std::string(c.start, c.start + wcslen(c.start));
        EXPECT_NE(text.find(line), std::string::npos) << text;
        EXPECT_EQ(qortest::ErrorLines(text), "");
    }
}

TEST_F(EpisodTest, RestoreRefusesForLackOfWorkOnlyOutsideTheReplaySlots)
{
    AddLevel(L"a");
    AddCounter(L"a");
    episode->noLevelPending = true;
    struct Case
    {
        int32_t slot;
        int32_t episodeEnd;
        bool expected;
    };
    for (const Case c : {Case{0, 0, false}, Case{1, 0, false}, Case{3, 0, true}, Case{4, 0, true}, Case{0, 1, true}})
    {
        qorgame::GetCurrentPlayer().CurrentEpisode = c.slot;
        Slot().LogicInfo.backCounters[L"a"] = qorgame::SLogicBackCounter();
        Slot().LogicInfo.episodeEnd = c.episodeEnd;
        EXPECT_EQ(episode->Restore(), c.expected) << c.slot << " " << c.episodeEnd;
    }

    // A refusing scene empties the list here too.
    static_cast<qortest::CRecordingEpisodLevel*>(g_arLevels[0])->attaches = false;
    EXPECT_FALSE(episode->Restore());
    EXPECT_TRUE(episode->vPtrEpisodeLevels.empty());
}

TEST_F(EpisodTest, StartSetsTheEditionFlagsAndHandsOnToTheFirstState)
{
    struct Case
    {
        int32_t slot;
        bool completeCollection;
    };
    for (const Case c : {Case{0, false}, Case{3, true}, Case{4, true}})
    {
        journal.clear();
        qorgame::GetCurrentPlayer().CurrentEpisode = c.slot;
        episode->nextStateAnswer = c.slot != 4;
        EXPECT_EQ(episode->Start(), c.slot != 4);
        Journal expected = {
            L"SetEpisod panel",
            L"RunAction a_episod_start 0",
            L"DelSimpleObject find CEVersion",
            L"DelSimpleObject find CompleteCollection",
            L"DelSimpleObject find MagicMachineEnable",
            L"DelSimpleObject find CollectionEnable",
            L"DelSimpleObject find MorphingEnable",
        };
        if (c.completeCollection)
        {
            expected.push_back(L"AddSimpleObject find CompleteCollection");
        }
        for (const wchar_t* line :
             {L"AddSimpleObject find CEVersion", L"AddSimpleObject find MagicMachineEnable",
              L"AddSimpleObject find MorphingEnable", L"AddSimpleObject find CollectionEnable", L"NextState"})
        {
            expected.push_back(line);
        }
        EXPECT_EQ(journal, expected) << c.slot;
    }
}

TEST_F(EpisodTest, StartMarksTheProfilesMorphsAndCollectionsAndResumesHelpMessages)
{
    qorgame::GetCurrentPlayer().MorphItems = {L"m1", L"m2"};
    qorgame::GetCurrentPlayer().CollectionItems = {L"c1"};
    Slot().HelpMessages = {L"first"};
    episode->vLoopSounds.push_back({L"loop"});
    episode->bChanged = false;
    g_fEpisodeBackLightTime = 5.0f;

    episode->Start();
    const qorgame::SLogicInfo& info = Slot().LogicInfo;
    EXPECT_EQ(info.GetValue(L"morph", L"m1"), 3);
    EXPECT_EQ(info.GetValue(L"morph", L"m2"), 3);
    EXPECT_EQ(info.GetValue(L"collection", L"c1"), 3);
    EXPECT_NE(std::find(journal.begin(), journal.end(), L"SetEpisod help"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), L"ResumeHelpMessages help"), journal.end());
    EXPECT_EQ(help->episode, episode.get());
    EXPECT_TRUE(episode->vLoopSounds.empty());
    EXPECT_TRUE(episode->bChanged);
    EXPECT_EQ(g_fEpisodeBackLightTime, 0.0f);

    // Without pending messages the window is left alone.
    journal.clear();
    Slot().HelpMessages.clear();
    episode->Start();
    EXPECT_EQ(std::find(journal.begin(), journal.end(), L"ResumeHelpMessages help"), journal.end());
}

TEST_F(EpisodTest, StartTakesTheSavedMusicOnlyForAnExistingTrack)
{
    struct Case
    {
        int32_t index;
        bool taken;
    };
    for (const Case c : {Case{-1, false}, Case{0, true}, Case{1, true}, Case{2, false}})
    {
        episode->vMusicTracks = {L"m0", L"m1"};
        episode->fMusicVolume = episode->fMusicTargetVolume = 1.0f;
        episode->fMusicFadeTime = episode->fMusicFadeElapsed = 0.5f;
        Slot().MusicIndex = c.index;
        Slot().MusicVolume = 0.25f;
        Slot().MusicTime = 100.0f;
        episode->Start();
        EXPECT_EQ(episode->fMusicVolume, c.taken ? 0.25f : 1.0f) << c.index;
        EXPECT_EQ(episode->fMusicTargetVolume, c.taken ? 0.25f : 1.0f) << c.index;
        EXPECT_EQ(episode->fMusicFadeTime, c.taken ? 1.0f : 0.5f) << c.index;
        EXPECT_EQ(Slot().MusicTime, c.taken ? 3.0f : 100.0f) << c.index;
    }
}

TEST_F(EpisodTest, StartFillsTheMapsSceneTableByTheNameBeforeXml)
{
    auto* room = AddLevel(L"room.xml");
    auto* hall = AddLevel(L"hall");
    auto* twin = AddLevel(L"room.xml.old");
    auto* nested = AddLevel(L"a.xml.b.xml");
    episode->vPtrEpisodeLevels = {room, hall, twin, nested};
    map->scenes[L"stale"] = hall;

    episode->Start();
    const std::map<std::wstring, CBaseLevel*> expected = {{L"room", room}, {L"hall", hall}, {L"a", nested}};
    EXPECT_EQ(map->scenes, expected);
}

TEST_F(EpisodTest, StartWithoutWindowsSkipsTheirSteps)
{
    current.logic->m_pGamePanel.reset();
    current.logic->m_pMap.reset();
    current.logic->m_pHelpMessageWindow.reset();
    Slot().HelpMessages = {L"first"};
    EXPECT_TRUE(episode->Start());
    EXPECT_EQ(journal.front(), L"RunAction a_episod_start 0");
    EXPECT_EQ(journal.back(), L"NextState");
}

TEST_F(EpisodTest, ReInitReachesTheBaseSceneOnly)
{
    auto* base = AddLevel(L"base");
    auto* top = AddLevel(L"top");
    EXPECT_TRUE(episode->ReInit());
    EXPECT_TRUE(episode->ReInitOnChangeActiveTouch());
    EXPECT_TRUE(journal.empty());

    episode->vPtrActiveLevels = {base, top};
    EXPECT_TRUE(episode->ReInit());
    EXPECT_TRUE(episode->ReInitChangeFov());
    EXPECT_TRUE(episode->ReInitOnChangeActiveTouch());
    EXPECT_EQ(journal, (Journal{L"base ReInit", L"base ReInit", L"base ReInitOnChangeActiveTouch"}));
}

TEST_F(EpisodTest, Accessors)
{
    auto* a = AddLevel(L"a");
    episode->vPtrEpisodeLevels = {a};
    std::vector<CBaseLevel*> levels = {nullptr, nullptr};
    episode->GetEpisodeLevels(levels);
    EXPECT_EQ(levels, (std::vector<CBaseLevel*>{a}));
    episode->iNextState = 3;
    EXPECT_TRUE(episode->IsClosing());
    episode->iNextState = 2;
    EXPECT_FALSE(episode->IsClosing());
    EXPECT_TRUE(episode->Reserved3());
    EXPECT_FALSE(episode->CanTakePiece(L"find", L"x", 1));
    episode->SetChanged(false);
    EXPECT_FALSE(episode->bChanged);
}

} // namespace
