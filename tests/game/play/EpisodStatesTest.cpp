// The episode's states and transitions over recording scenes, a recording cut-scene and the recording windows: the
// state changes, the black cover, the stack queries, the diary and map requests, the way back, the menu test, the
// flush before a save, the application pause, and the stop and release.

#include "EpisodTestFixture.h"

#include <algorithm>
#include <filesystem>

#include "app/EngineGlobals.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "gui/GUIForm.h"
#include "resources/BaseResourcesManager.h"
#include "saves/BasePlayers.h"
#include "support/EpisodFrameFakes.h"
#include "support/LogCapture.h"
#include "support/RecordingSoundGroups.h"
#include "support/RolikWindowFake.h"
#include "support/TempDir.h"

namespace
{

using Journal = std::vector<std::wstring>;
using qortest::CRecordingEpisodRolik;
using qortest::CRecordingStateLevel;

// The cut-scene window as the game's window registry holds it: a form that is the cut-scene window.
class CRolikWindowForm : public qorgame::CGUIForm, public CRecordingRolikWindow
{
};

class EpisodStatesTest : public playtest::EpisodTest
{
protected:
    void SetUp() override
    {
        EpisodTest::SetUp();
        current.logic->m_pDnevnik = diary = std::make_shared<CRecordingLogicDnevnik>(L"diary", &journal);
        // The panel as the shell makes it, with its scene side.
        current.logic->m_pGamePanel = panel = framePanel = std::make_shared<qortest::CRecordingFramePanel>(&journal);
        states = std::make_unique<qortest::CRecordingStatesEpisod>(&journal);
        states->pSoundGroup = std::make_unique<qortest::CRecordingManagedSounds>(L"group", &journal);
        states->pAmbientSounds = std::make_unique<qortest::CRecordingAmbientSounds>(L"ambient", &journal);
        states->pGlobalAmbientSounds = std::make_unique<qortest::CRecordingAmbientSounds>(L"global", &journal);
        states->strEpisodName = L"1";
        SetLogicGameSoundSystem(&sounds);
        SetLogicGameLink(&game);
        g_iMapOpenCount = 0;
    }
    void TearDown() override
    {
        states.reset();
        SetLogicGameLink(nullptr);
        SetLogicGameSoundSystem(nullptr);
        EpisodTest::TearDown();
    }

    CRecordingStateLevel* AddScene(const wchar_t* name, int32_t type = 0)
    {
        auto* level = new CRecordingStateLevel(name, &journal);
        level->SetRegionType(type);
        level->m_sXmlPath = std::wstring(L"levels\\") + name + L".xml";
        g_arLevels.push_back(level);
        return level;
    }
    CRecordingEpisodRolik* AddRolik(const wchar_t* name)
    {
        auto rolik = std::make_shared<CRecordingEpisodRolik>(name, &journal);
        current.logic->m_Roliki[name] = rolik;
        return rolik.get();
    }
    // The scenes go before the next case; the episode forgets them first.
    void DeleteScenes()
    {
        states->vPtrActiveLevels.clear();
        states->pOpenLevel = nullptr;
        for (CBaseLevel* level : g_arLevels)
        {
            delete level;
        }
        g_arLevels.clear();
    }
    // The state machine at `from`, asked for `to`.
    bool Change(int32_t from, int32_t to)
    {
        states->iState = from;
        states->iNextState = to;
        return states->NextState();
    }
    bool Logged(const std::wstring& line) const
    {
        return std::find(journal.begin(), journal.end(), line) != journal.end();
    }
    // The journal lines that start with one of the prefixes, in order.
    Journal Lines(std::initializer_list<const wchar_t*> prefixes) const
    {
        Journal out;
        for (const std::wstring& line : journal)
        {
            for (const wchar_t* prefix : prefixes)
            {
                if (line.rfind(prefix, 0) == 0)
                {
                    out.push_back(line);
                    break;
                }
            }
        }
        return out;
    }

    std::shared_ptr<CRecordingLogicDnevnik> diary;
    std::unique_ptr<qortest::CRecordingStatesEpisod> states;
    qortest::CRecordingGameSounds sounds{&journal};
    qortest::CRecordingFrameGame game{&journal};
    std::shared_ptr<qortest::CRecordingFramePanel> framePanel;
};

TEST_F(EpisodStatesTest, NothingChangesForTheSameStateOrWhileAGlobalRegionIsReplaced)
{
    const struct
    {
        int32_t state;
        int32_t next;
    } cases[] = {{0, 0}, {1, 1}, {16, 16}, {18, 2}, {18, 1}};
    for (const auto& c : cases)
    {
        journal.clear();
        EXPECT_FALSE(Change(c.state, c.next)) << c.state << " " << c.next;
        EXPECT_EQ(states->iState, c.state);
        EXPECT_EQ(states->iNextState, c.next);
        EXPECT_TRUE(journal.empty());
    }
}

TEST_F(EpisodStatesTest, EnteringASceneStartsItUnderTheCover)
{
    const struct
    {
        const char* what;
        bool hog;
        const wchar_t* returnName;
        Journal start;
    } cases[] = {
        {"plain",
         false,
         L"",
         {L"room Load 1", L"ResetItemLevels", L"room StartBack 1", L"StoreCurrentLocation levels\\room.xml map"}},
        {"hidden-object",
         true,
         L"",
         {L"room Load 1", L"ResetItemLevels", L"room StartBack 9", L"StoreCurrentLocation levels\\room.xml map"}},
        {"with a return name",
         false,
         L"hall",
         {L"room Load 1", L"ResetItemLevels", L"room BeginSceneWithReturn hall 1"}},
    };
    CRecordingStateLevel* old = AddScene(L"old");
    CRecordingStateLevel* room = AddScene(L"room");
    CRecordingStateLevel* cellar = AddScene(L"cellar");
    map->reachable = {cellar};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        journal.clear();
        states->vPtrActiveLevels = {old};
        states->pOpenLevel = room;
        states->bHogMode = c.hog;
        states->strReturnLevel = c.returnName;
        states->iVisitedCount = 3;
        states->pTempRolik = std::make_shared<CRecordingEpisodRolik>(L"stale", nullptr);

        EXPECT_TRUE(Change(3, 2));
        EXPECT_EQ(Lines({L"room Load", L"ResetItemLevels", L"room StartBack", L"room BeginScene", L"StoreCurrent"}),
                  c.start);
        EXPECT_EQ(states->iState, 2);
        EXPECT_EQ(states->vPtrActiveLevels, std::vector<CBaseLevel*>{room});
        EXPECT_EQ(states->pTempRolik, nullptr);
        EXPECT_EQ(states->iVisitedCount, 0);
        EXPECT_TRUE(states->strReturnLevel.empty());
        EXPECT_EQ(states->iBlackDirection, -1);
        EXPECT_EQ(states->fBlackAlpha, 1.0f);
        EXPECT_EQ(states->fBlackSpeed, 2.0f);
        EXPECT_TRUE(Logged(L"CollectReachableScenes room map"));
        EXPECT_EQ(room->GetLinkedScenes(), std::vector<CBaseLevel*>{cellar});
    }
}

TEST_F(EpisodStatesTest, EnteringWithoutASceneEndsTheEpisode)
{
    states->pOpenLevel = nullptr;
    EXPECT_TRUE(Change(0, 2));
    EXPECT_EQ(states->iState, 0);
    EXPECT_EQ(states->iNextState, 0);
    EXPECT_TRUE(states->vPtrActiveLevels.empty());
}

TEST_F(EpisodStatesTest, ASceneThatFailsToStartIsUnloadedAndEndsTheEpisode)
{
    CRecordingStateLevel* room = AddScene(L"room");
    room->starts = false;
    Slot().PendingPredmets = {{L"key", 1, 1, L""}};
    states->pOpenLevel = room;
    qortest::LogCapture log;
    EXPECT_TRUE(Change(0, 2));
    EXPECT_NE(log.Text().find("Start level room"), std::string::npos);
    EXPECT_TRUE(Logged(L"room UnLoad 65537"));
    EXPECT_EQ(states->iState, 0);
    EXPECT_EQ(states->iNextState, 2);
    EXPECT_EQ(states->iBlackDirection, 0);
    EXPECT_EQ(Slot().PendingPredmets.size(), 1u);
}

// A scene whose start asks for a cut-scene, as a start action can.
class CCutSceneAskingLevel : public CRecordingStateLevel
{
public:
    using CRecordingStateLevel::CRecordingStateLevel;
    bool StartBack(int32_t flags) override
    {
        if (episode != nullptr)
        {
            episode->iNextState = 4;
        }
        return CRecordingStateLevel::StartBack(flags);
    }
    CBaseEpisod* episode = nullptr;
};

TEST_F(EpisodStatesTest, PendingItemsGoToTheInventoryOfTheSceneTheyWaitFor)
{
    AddRolik(L"intro");
    const std::vector<qorgame::SPendingPredmet> pending = {
        {L"key", 1, 2, L""}, {L"gem", 3, 4, L"cellar"}, {L"map", 5, 6, L"ROOM"}};
    const struct
    {
        const char* what;
        bool accepts;
        bool cutSceneMeanwhile;
        Journal items;
        size_t left;
    } cases[] = {
        {"accepted",
         true,
         false,
         {L"AddPredmet key 1 2", L"ShowAddedPredmet key predmet_menu", L"AddPredmet map 5 6",
          L"ShowAddedPredmet map predmet_menu"},
         1},
        {"refused", false, false, {L"AddPredmet key 1 2", L"AddPredmet map 5 6"}, 1},
        {"a cut-scene asked for meanwhile", true, true, {}, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        journal.clear();
        auto* room = new CCutSceneAskingLevel(L"room", &journal);
        // Only a scene whose start asks for a cut-scene changes the request.
        room->episode = c.cutSceneMeanwhile ? states.get() : nullptr;
        g_arLevels.push_back(room);
        Slot().PendingPredmets = pending;
        Slot().TempRolikName = L"intro";
        states->acceptsItems = c.accepts;
        states->pOpenLevel = room;
        states->pTempRolik.reset();

        EXPECT_TRUE(Change(0, 2));
        EXPECT_EQ(Lines({L"AddPredmet", L"ShowAddedPredmet"}), c.items);
        ASSERT_EQ(Slot().PendingPredmets.size(), c.left);
        EXPECT_EQ(Slot().PendingPredmets.front().Name, c.left == 1 ? L"gem" : L"key");
        // The waiting cut-scene is taken only when none was asked for meanwhile.
        EXPECT_EQ(states->pTempRolik != nullptr, !c.cutSceneMeanwhile);
        EXPECT_EQ(states->iState, 2);
        EXPECT_EQ(states->iBlackDirection, -1);
        DeleteScenes();
    }
}

TEST_F(EpisodStatesTest, LeavingStopsEveryScenesAmbientAndEndsOnlyPlainScenes)
{
    CRecordingStateLevel* room = AddScene(L"room", 0);
    CRecordingStateLevel* attic = AddScene(L"attic", 1);
    states->vPtrActiveLevels = {room, attic};
    EXPECT_TRUE(Change(1, 3));
    EXPECT_EQ(Lines({L"attic", L"room"}),
              (Journal{L"attic StopAmbientSounds", L"attic StopSecondAmbientSounds", L"room StopAmbientSounds",
                       L"room StopSecondAmbientSounds", L"room RunActionPr a_back_end 0"}));
    EXPECT_TRUE(Logged(L"Stop I_Kollektciya_open 0"));
    EXPECT_TRUE(Logged(L"SetSelectedLocation -1 map"));
    EXPECT_TRUE(Logged(L"FinishSlideItems panel"));
    EXPECT_EQ(states->iBlackDirection, 1);
    EXPECT_EQ(states->fBlackAlpha, 0.0f);
    EXPECT_EQ(states->iState, 3);
}

TEST_F(EpisodStatesTest, ACutSceneClosesTheScenesTopDownAndStartsInItsWindow)
{
    auto window = std::make_shared<CRolikWindowForm>();
    game.windows[L"RolikInterface"] = window;
    states->AddMusic(L"track");
    const struct
    {
        const char* what;
        bool playMusic;
        bool loaded;
        Journal sounds;
    } cases[] = {
        {"silencing",
         false,
         false,
         {L"attic StopAmbientSounds", L"attic StopSecondAmbientSounds", L"ambient StopSounds 0", L"global StopSounds 0",
          L"group StopSounds 0.5", L"Stop track 3"}},
        {"keeping the music",
         true,
         true,
         {L"attic StopAmbientSounds", L"ambient StopSounds 0", L"group StopSounds 0.5"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        journal.clear();
        g_arLevels.clear();
        CRecordingStateLevel* room = AddScene(L"room");
        CRecordingStateLevel* attic = AddScene(L"attic", 1);
        CRecordingEpisodRolik* rolik = AddRolik(L"intro");
        rolik->m_bLoad = c.loaded;
        states->vPtrActiveLevels = {room, attic};
        states->strReturnLevel = L"hall";
        Slot().MusicIndex = 0;
        sounds.states[L"track"] = 0;
        states->SetTempRolik(L"intro", false, c.playMusic);

        EXPECT_TRUE(Change(1, 4));
        EXPECT_EQ(Lines({L"attic CloseBack", L"attic UnLoad", L"room CloseBack", L"room UnLoad", L"rolik"}),
                  (Journal{L"attic CloseBack 1", L"attic UnLoad 65537", L"room CloseBack 1", L"room UnLoad 65537",
                           c.loaded ? L"rolik Load" : L"rolik LoadFromXML", L"rolik Start window"}));
        EXPECT_EQ(Lines({L"attic Stop", L"ambient", L"global", L"group", L"Stop track"}), c.sounds);
        EXPECT_TRUE(Logged(L"Hide help"));
        EXPECT_TRUE(states->strReturnLevel.empty());
        EXPECT_EQ(Slot().TempRolikName, L"intro");
        EXPECT_EQ(states->iBlackDirection, -1);
        EXPECT_EQ(states->iState, 4);
        states->pTempRolik.reset();
        DeleteScenes();
    }
}

TEST_F(EpisodStatesTest, ACutSceneStartSavesTheProfileAtItsCheckpoint)
{
    qortest::TempDir dir;
    qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(dir.Wide("user").c_str());
    std::filesystem::create_directories(dir / "user");
    const struct
    {
        bool settingsMarked;
        const wchar_t* profile;
        bool configWritten;
        bool profileWritten;
    } cases[] = {
        {false, L"", false, false}, {true, L"", true, false}, {false, L"Ann", false, true}, {true, L"Bea", true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.settingsMarked << " " << c.profileWritten);
        journal.clear();
        qorgame::CBasePlayers players;
        qorgame::SetPlayersManager(&players);
        qorgame::GetCurrentPlayer().Name = c.profile;
        game.settingsChanged = c.settingsMarked;
        AddRolik(L"intro");
        states->SetTempRolik(L"intro", false, false);

        EXPECT_TRUE(Change(1, 4));
        EXPECT_EQ(Logged(L"SaveConfig game"), c.configWritten);
        EXPECT_FALSE(game.settingsChanged);
        std::wstring file = qorgame::CBasePlayers::PlayerFileName(c.profile);
        EXPECT_EQ(std::filesystem::exists(dir / ("user/save/" + std::string(file.begin(), file.end()))),
                  c.profileWritten);
        qorgame::SetPlayersManager(nullptr);
        states->pTempRolik.reset();
    }
    qorfile::GlobalResourcesManagerDestroy();
    qorfile::GlobalFilesManagerDestroy();
    qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
}

TEST_F(EpisodStatesTest, ACutSceneThatDoesNotLoadCountsAsSkipped)
{
    CRecordingStateLevel* room = AddScene(L"room");
    const struct
    {
        const wchar_t* currentBack;
        int32_t next;
        CBaseLevel* open;
    } cases[] = {{L"Room", 2, room}, {L"nowhere", 0, nullptr}};
    for (const auto& c : cases)
    {
        journal.clear();
        CRecordingEpisodRolik* rolik = AddRolik(L"intro");
        rolik->loads = false;
        Slot().LogicInfo.currentBack = c.currentBack;
        states->SetTempRolik(L"intro", false, false);
        states->iAfterState = 2;
        {
            qortest::LogCapture log;
            EXPECT_TRUE(Change(1, 4));
            EXPECT_NE(log.Text().find("Load rolik intro"), std::string::npos);
        }
        EXPECT_EQ(states->pTempRolik, nullptr);
        EXPECT_EQ(Slot().WaitingAction1, L"a_end_rolik_intro");
        EXPECT_TRUE(Slot().TempRolikName.empty());
        EXPECT_EQ(states->pOpenLevel, c.open);
        EXPECT_EQ(states->iState, 4);
        EXPECT_EQ(states->iNextState, c.next);
        EXPECT_FALSE(Logged(L"rolik Start window") || Logged(L"rolik Start none"));
    }
    // The frame's state change then goes on as after the cut-scene's end.
    Slot().LogicInfo.currentBack = L"room";
    states->SetTempRolik(L"intro", false, false);
    Change(1, 4);
    EXPECT_EQ(states->iAfterState, 0);
    EXPECT_TRUE(states->NextState());
    EXPECT_EQ(states->iState, 2);
    EXPECT_EQ(states->vPtrActiveLevels, std::vector<CBaseLevel*>{room});
}

TEST_F(EpisodStatesTest, ACutSceneThatFailsToStartEndsTheEpisode)
{
    AddRolik(L"intro")->starts = false;
    states->SetTempRolik(L"intro", false, false);
    qortest::LogCapture log;
    EXPECT_TRUE(Change(1, 4));
    const std::string text = log.Text();
    EXPECT_NE(text.find("Start rolik intro"), std::string::npos);
    EXPECT_NE(text.find("CutSceneBug: NextState - Start rolik intro"), std::string::npos);
    EXPECT_TRUE(Logged(L"rolik Start none"));
    EXPECT_EQ(states->iState, 0);
}

TEST_F(EpisodStatesTest, WithoutACutSceneStateFourIsOnlyEntered)
{
    EXPECT_TRUE(Change(1, 4));
    EXPECT_EQ(states->iState, 4);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EpisodStatesTest, DiaryAndMapOpenWithThePageSetOfTheSlot)
{
    const struct
    {
        int32_t slot;
        Journal diaryLines;
        const wchar_t* mapOpen;
    } cases[] = {
        {0, {L"SetPageSet 0 diary", L"Open diary"}, L"Open 0 map"},
        {3, {L"SetPageSet 0 diary", L"Open diary"}, L"Open 0 map"},
        {1, {L"SetPageSet 1 diary", L"Open diary"}, L"Open 1 map"},
        {4, {L"SetPageSet 1 diary", L"Open diary"}, L"Open 1 map"},
        {2, {L"Open diary"}, L"Open -1 map"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.slot);
        qorgame::GetCurrentPlayer().CurrentEpisode = c.slot;
        journal.clear();
        EXPECT_TRUE(Change(1, 7));
        EXPECT_EQ(journal, c.diaryLines);
        EXPECT_EQ(states->iState, 7);

        journal.clear();
        g_iMapOpenCount = 4;
        EXPECT_TRUE(Change(1, 12));
        EXPECT_EQ(journal, (Journal{L"Play I_Perehod_na_kartu 0 0", L"SetHighlightTimes -1 map", L"SetEpisod map",
                                    L"UpdateLocations map", c.mapOpen}));
        EXPECT_EQ(g_iMapOpenCount, 5);
        EXPECT_EQ(map->episode, states.get());
        EXPECT_EQ(states->iState, 12);
    }
}

TEST_F(EpisodStatesTest, ARegionOpensOnTopOfTheStack)
{
    const struct
    {
        const char* what;
        int32_t type;
        Journal start;
        const wchar_t* returnLeft;
    } cases[] = {
        {"global region", 2, {L"drawer Load 1", L"drawer BeginSceneWithReturn room 1"}, L""},
        {"plain region",
         1,
         {L"drawer Load 1", L"drawer StartBack 1", L"StoreCurrentLocation levels\\drawer.xml map"},
         L"room"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        journal.clear();
        g_arLevels.clear();
        CRecordingStateLevel* room = AddScene(L"room");
        CRecordingStateLevel* drawer = AddScene(L"drawer", c.type);
        framePanel->CRecordingScenePanel::heldItem = L"key";
        states->vPtrActiveLevels = {room};
        states->pOpenLevel = drawer;
        states->strReturnLevel = L"room";

        EXPECT_TRUE(Change(1, 15));
        EXPECT_EQ(journal.front(), L"ReturnHandItem 1");
        EXPECT_EQ(Lines({L"drawer", L"StoreCurrent"}), c.start);
        EXPECT_TRUE(Logged(L"CollectReachableScenes drawer map"));
        EXPECT_EQ(states->vPtrActiveLevels, (std::vector<CBaseLevel*>{room, drawer}));
        EXPECT_EQ(states->strReturnLevel, c.returnLeft);
        EXPECT_EQ(states->iState, 15);
        EXPECT_EQ(states->iBlackDirection, 0);
        DeleteScenes();
    }
}

TEST_F(EpisodStatesTest, ARegionThatFailsToStartEndsTheEpisode)
{
    CRecordingStateLevel* room = AddScene(L"room");
    CRecordingStateLevel* drawer = AddScene(L"drawer", 1);
    drawer->starts = false;
    states->vPtrActiveLevels = {room};
    states->pOpenLevel = drawer;
    qortest::LogCapture log;
    EXPECT_TRUE(Change(16, 15));
    EXPECT_NE(log.Text().find("Start level drawer"), std::string::npos);
    EXPECT_TRUE(Logged(L"drawer UnLoad 65537"));
    EXPECT_EQ(states->iState, 0);
}

TEST_F(EpisodStatesTest, TheBlackCoverFadesAtItsSpeedAndStopsAtTheEnds)
{
    const struct
    {
        float seconds;
        bool running;
        float alpha;
        int32_t direction;
    } fadeIn[] = {{0.25f, true, 0.5f, 1}, {0.25f, false, 1.0f, 0}, {0.25f, false, 1.0f, 0}},
      fadeOut[] = {{0.3f, true, 0.4f, -1}, {0.3f, false, 0.0f, 0}, {1.0f, false, 0.0f, 0}};
    states->StartBlackIn(2.0f);
    for (const auto& step : fadeIn)
    {
        EXPECT_EQ(states->UpdateBlack(step.seconds), step.running);
        EXPECT_FLOAT_EQ(states->fBlackAlpha, step.alpha);
        EXPECT_EQ(states->iBlackDirection, step.direction);
    }
    states->StartBlack(2.0f);
    EXPECT_EQ(states->fBlackAlpha, 1.0f);
    for (const auto& step : fadeOut)
    {
        EXPECT_EQ(states->UpdateBlack(step.seconds), step.running);
        EXPECT_FLOAT_EQ(states->fBlackAlpha, step.alpha);
        EXPECT_EQ(states->iBlackDirection, step.direction);
    }
}

TEST_F(EpisodStatesTest, StackQueries)
{
    EXPECT_EQ(states->FindTopRegionLevel(), nullptr);
    EXPECT_EQ(states->GetTopLevel(), nullptr);
    EXPECT_FALSE(states->IsTopLevelRegion());

    CRecordingStateLevel* room = AddScene(L"Room");
    CRecordingStateLevel* attic = AddScene(L"attic", 1);
    CRecordingStateLevel* box = AddScene(L"box", 1);
    states->vPtrActiveLevels = {room, attic, box};
    attic->SetRegionState(0);
    box->SetRegionState(3);
    EXPECT_EQ(states->FindTopRegionLevel(), room);
    attic->SetRegionState(1);
    EXPECT_EQ(states->FindTopRegionLevel(), attic);

    EXPECT_TRUE(states->IsLevelActive(L"Room"));
    EXPECT_FALSE(states->IsLevelActive(L"room"));
    EXPECT_EQ(states->FindActiveLevel(L"ROOM"), room);
    EXPECT_EQ(states->GetActiveLevelIndex(L"BOX"), 2);
    EXPECT_EQ(states->GetActiveLevelIndex(L"cellar"), -1);
    EXPECT_EQ(states->GetActiveLevelsCount(), 3);

    for (int32_t type = 0; type <= 6; ++type)
    {
        box->SetRegionType(type);
        EXPECT_EQ(states->IsTopLevelRegion(), type == 1 || type == 4 || type == 5 || type == 6) << type;
        EXPECT_EQ(states->IsTopLevelGlobal(), type == 2) << type;
    }
}

TEST_F(EpisodStatesTest, LeavingAGlobalBackSceneReopensTheSceneItWasEnteredFrom)
{
    CRecordingStateLevel* hall = AddScene(L"hall");
    CRecordingStateLevel* vault = AddScene(L"vault", 3);
    states->vPtrActiveLevels = {vault};
    states->iState = 1;

    EXPECT_FALSE(states->CloseLevel());
    EXPECT_EQ(states->iNextState, 0);

    vault->returnTarget = L"hall";
    EXPECT_TRUE(states->CloseLevel());
    EXPECT_EQ(states->pOpenLevel, hall);
    EXPECT_EQ(states->iNextState, 3);
    EXPECT_EQ(Slot().LogicInfo.currentBack, L"hall");
    EXPECT_FALSE(Logged(L"vault StartRegionClosing"));

    // A plain base: the top region closes.
    CRecordingStateLevel* box = AddScene(L"box", 1);
    states->vPtrActiveLevels = {hall, box};
    EXPECT_TRUE(states->CloseLevel());
    EXPECT_TRUE(Logged(L"box StartRegionClosing"));
    EXPECT_EQ(states->iState, 17);
}

TEST_F(EpisodStatesTest, GoingToASceneRemembersWhereToComeBack)
{
    CRecordingStateLevel* hall = AddScene(L"hall");
    CRecordingStateLevel* box = AddScene(L"box", 2);
    AddScene(L"vault", 3);
    states->vPtrActiveLevels = {hall, box};
    states->iState = 16;
    EXPECT_TRUE(states->GoToLevel(L"vault"));
    EXPECT_EQ(states->strReturnLevel, L"hall");
    EXPECT_EQ(states->iNextState, 3);

    box->returnTarget = L"garden";
    EXPECT_TRUE(states->GoToLevel(L"vault"));
    EXPECT_EQ(states->strReturnLevel, L"garden");

    for (int32_t refused : {15, 17, 18})
    {
        states->iState = refused;
        states->strReturnLevel.clear();
        EXPECT_FALSE(states->GoToLevel(L"vault")) << refused;
        EXPECT_TRUE(states->strReturnLevel.empty());
    }
}

TEST_F(EpisodStatesTest, MenusOpenOnlyInQuietPlayStates)
{
    CRecordingStateLevel* room = AddScene(L"room");
    states->vPtrActiveLevels = {room};
    for (int32_t state = 0; state <= 24; ++state)
    {
        states->iState = state;
        const bool open =
            state == 1 || (state >= 7 && state <= 9) || (state >= 12 && state <= 14) || state == 16 || state >= 19;
        EXPECT_EQ(states->CanOpenMenu(), open) << state;
        // Play goes on in the scene state and in the cut-scene's return state alike.
        EXPECT_EQ(states->IsPlayState(), state == 1 || state == 16) << state;
    }
    states->iState = 1;
    const char* refusals[] = {"a delayed action", "a piece deletion", "a busy base scene", "the panel's lock"};
    for (int refusal = 0; refusal < 4; ++refusal)
    {
        states->vDelayedActions.resize(refusal == 0 ? 1 : 0);
        states->vDelKusok.resize(refusal == 1 ? 1 : 0);
        room->idle = refusal != 2;
        panel->allowsMenu = refusal != 3;
        EXPECT_FALSE(states->CanOpenMenu()) << refusals[refusal];
    }
    states->vDelayedActions.clear();
    states->vDelKusok.clear();
    room->idle = true;
    panel->allowsMenu = true;
    EXPECT_TRUE(states->CanOpenMenu());
}

TEST_F(EpisodStatesTest, FlushBeforeASaveNotifiesTheScenesTwiceInASceneState)
{
    CRecordingStateLevel* room = AddScene(L"room");
    CRecordingStateLevel* attic = AddScene(L"attic", 1);
    states->vPtrActiveLevels = {room, attic};
    states->iState = 16;
    states->FlushForSave();
    EXPECT_EQ(journal,
              (Journal{L"FinishSlideItems panel", L"FlushDelayedActions", L"attic CloseBack 1", L"room CloseBack 1",
                       L"FlushDelayedActions", L"attic CloseBack 1", L"room CloseBack 1"}));
    journal.clear();
    states->iState = 4;
    states->FlushForSave();
    EXPECT_EQ(journal, (Journal{L"FinishSlideItems panel", L"FlushDelayedActions"}));
}

TEST_F(EpisodStatesTest, DiaryAndMapRequests)
{
    CRecordingStateLevel* room = AddScene(L"room");
    states->vPtrActiveLevels = {room};
    for (int32_t state : {1, 16, 17})
    {
        states->iState = state;
        states->iWindowAfterClose = 7;
        states->OpenMap();
        EXPECT_EQ(states->iNextState, 12);
        EXPECT_EQ(states->iWindowAfterClose, state == 1 ? 0 : 12) << state;
    }
    EXPECT_TRUE(Logged(L"room PauseSounds"));
    EXPECT_TRUE(Logged(L"group PauseSounds"));

    states->iState = 1;
    states->iWindowAfterClose = 12;
    states->OpenDiary();
    EXPECT_EQ(states->iNextState, 7);
    EXPECT_EQ(states->iWindowAfterClose, 0);

    journal.clear();
    states->iState = 8;
    states->CloseDiary();
    EXPECT_EQ(journal, Journal{L"Close diary"});
    EXPECT_EQ(states->iState, 9);

    journal.clear();
    states->iState = 13;
    states->CloseMap();
    EXPECT_EQ(journal, Journal{L"Close map"});
    EXPECT_EQ(states->iState, 14);
}

TEST_F(EpisodStatesTest, OnlyAGlobalRegionOnTopClosesByItself)
{
    CRecordingStateLevel* room = AddScene(L"room");
    CRecordingStateLevel* box = AddScene(L"box", 1);
    states->vPtrActiveLevels = {room, box};
    states->iState = 16;
    states->CloseTopRegion();
    EXPECT_EQ(states->iState, 16);
    box->SetRegionType(2);
    for (int32_t state : {15, 17, 18})
    {
        states->iState = state;
        states->CloseTopRegion();
        EXPECT_EQ(states->iState, state);
    }
    EXPECT_FALSE(Logged(L"box StartRegionClosing"));
    states->iState = 16;
    states->CloseTopRegion();
    EXPECT_TRUE(Logged(L"box StartRegionClosing"));
    EXPECT_EQ(states->iState, 17);
}

TEST_F(EpisodStatesTest, ASceneThatAsksRestartsAfterThePause)
{
    CRecordingStateLevel* room = AddScene(L"room");
    CRecordingStateLevel* attic = AddScene(L"attic", 1);
    attic->restartsOnPause = true;
    states->vPtrActiveLevels = {room, attic};
    const struct
    {
        const char* what;
        int32_t panelMode;
        bool starts;
        bool restart;
        Journal resume;
        int32_t state;
    } cases[] = {
        {"restarted",
         0,
         true,
         true,
         {L"room Load 1", L"room StartBack 17", L"room UpdateActive 15", L"room OnUnPauseBack"},
         16},
        {"restart that fails", 0, false, true, {L"room Load 1", L"room StartBack 17", L"room UnLoad 65537"}, 0},
        {"not asked to restart", 0, true, false, {L"room OnUnPauseBack"}, 16},
        {"mini-game mode of the panel", 11, true, true, {L"room OnUnPauseBack"}, 16},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        journal.clear();
        framePanel->mode = c.panelMode;
        room->starts = c.starts;
        states->iState = 16;
        states->OnPause(false);
        EXPECT_EQ(journal, (Journal{L"attic OnPauseBack", L"room OnPauseBack"}));
        EXPECT_EQ(states->pPausedLevel, c.panelMode == 0 ? room : nullptr);

        journal.clear();
        qortest::LogCapture log;
        states->OnUnPause(c.restart);
        EXPECT_EQ(journal, c.resume);
        EXPECT_EQ(log.Text().find("Start level unpause room") != std::string::npos, !c.starts);
        EXPECT_EQ(states->pPausedLevel, nullptr);
        EXPECT_EQ(states->iState, c.state);
    }
    journal.clear();
    states->iState = 16;
    states->OnPause(true);
    EXPECT_EQ(journal.back(), L"room CloseBack 1");
}

TEST_F(EpisodStatesTest, StopUnloadsTheScenesAndSilencesTheEpisode)
{
    CRecordingStateLevel* room = AddScene(L"room");
    CRecordingStateLevel* attic = AddScene(L"attic", 1);
    states->vPtrActiveLevels = {room, attic};
    states->AddMusic(L"track");
    states->AddLoopSound(L"rain");
    Slot().MusicIndex = 0;
    sounds.states[L"rain"] = 1;
    states->iState = 16;
    states->Stop();
    EXPECT_EQ(journal, (Journal{L"attic StopSecondAmbientSounds", L"attic StopAmbientSounds",
                                L"attic StopSecondAmbientSounds", L"attic UnLoad 65537", L"room StopAmbientSounds",
                                L"room StopSecondAmbientSounds", L"room UnLoad 65537", L"group StopSounds 0",
                                L"ambient StopSounds 0", L"global StopSounds 0", L"Stop track 1", L"Stop rain 1"}));
    EXPECT_TRUE(states->vPtrActiveLevels.empty());

    journal.clear();
    CRecordingEpisodRolik* rolik = AddRolik(L"intro");
    states->SetTempRolik(L"intro", false, false);
    states->iState = 4;
    states->Stop();
    EXPECT_EQ(journal.front(), L"rolik UnLoad");
    EXPECT_EQ(states->pTempRolik, nullptr);
    EXPECT_EQ(rolik->GetName(), std::wstring(L"intro"));
}

TEST_F(EpisodStatesTest, ReleaseUnloadsWhatIsActiveAndDropsTheSoundManagers)
{
    CRecordingStateLevel* room = AddScene(L"room");
    states->vPtrActiveLevels = {room};
    states->iState = 3;
    states->Release();
    EXPECT_EQ(journal, (Journal{L"room UnLoad 65537", L"room StopAmbientSounds", L"room StopSecondAmbientSounds",
                                L"room StopSounds"}));
    EXPECT_FALSE(states->pSoundGroup);
    EXPECT_FALSE(states->pAmbientSounds);
    EXPECT_FALSE(states->pGlobalAmbientSounds);

    // Deleting an episode in a cut-scene unloads the cut-scene once and touches no scene.
    journal.clear();
    AddRolik(L"intro");
    auto episode = std::make_unique<qortest::CRecordingStatesEpisod>(&journal);
    episode->vPtrActiveLevels = {room};
    episode->SetTempRolik(L"intro", false, false);
    episode->iState = 4;
    episode.reset();
    EXPECT_EQ(journal, Journal{L"rolik UnLoad"});
}

TEST_F(EpisodStatesTest, AnUnloadableCutSceneDoesNotHoldTheEpisodeFrameAfterFrame)
{
    CRecordingStateLevel* room = AddScene(L"room");
    states->vPtrActiveLevels = {room};
    states->pOpenLevel = room;
    states->iState = states->iNextState = 1;
    Slot().LogicInfo.currentBack = L"room";
    AddRolik(L"intro")->loads = false;
    states->SetTempRolik(L"intro", false, false);
    Journal seen;
    for (int frame = 0; frame < 6 && states->iState != 2; ++frame)
    {
        states->Update(0.1f, nullptr);
        states->Render();
        seen.push_back(std::to_wstring(states->iState));
    }
    // The failed cut-scene and the return to the scene take the frame's own state changes, not a waiting clip.
    EXPECT_EQ(seen, Journal{L"2"});
    EXPECT_EQ(states->vPtrActiveLevels, std::vector<CBaseLevel*>{room});
}

} // namespace
