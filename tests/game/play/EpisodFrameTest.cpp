// The episode's frame update as timelines per state, its end check and its drawing order, over recording scenes,
// windows and cut-scenes; the end of an episode writes a real save into a temporary save root.

#include "EpisodFrameFixture.h"

#include <filesystem>

#include "files/BaseGlobalFilesManager.h"
#include "input/DeviceBackLightWinClassic.h"
#include "play/LogicRecords.h"
#include "resources/BaseResourcesManager.h"
#include "saves/BasePlayers.h"
#include "support/TempDir.h"

namespace
{

namespace fs = std::filesystem;
using playtest::CFrameRolik;
using playtest::EpisodFrameTest;
using Journal = std::vector<std::wstring>;
using qortest::CRecordingFrameLevel;

// The time since the device's last input, read through the keeper's own member.
struct BackLightPeek : qorcore::CBaseDeviceBackLight
{
    using qorcore::CBaseDeviceBackLight::m_fTimeFromLastInput;
};
float& TimeSinceInput()
{
    return qorcore::CGlobalDeviceBackLightGetInstance2()->*(&BackLightPeek::m_fTimeFromLastInput);
}

// Only the lines of the journal that begin with one of the prefixes.
Journal Only(const Journal& journal, std::initializer_list<const wchar_t*> prefixes)
{
    Journal kept;
    for (const std::wstring& line : journal)
    {
        for (const wchar_t* prefix : prefixes)
        {
            if (line.rfind(prefix, 0) == 0)
            {
                kept.push_back(line);
                break;
            }
        }
    }
    return kept;
}

// A player manager over a temporary save root, installed while it lives.
class SaveRoot
{
public:
    SaveRoot()
    {
        const std::string root = dir / "user";
        fs::create_directories(root);
        qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(std::wstring(root.begin(), root.end()).c_str());
        players.LoadPlayers();
        qorgame::SetPlayersManager(&players);
    }
    ~SaveRoot()
    {
        qorgame::SetPlayersManager(nullptr);
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
    }
    std::string SavePath(const std::string& name) const { return dir / ("user/save/" + name); }
    // The profile as the file holds it.
    bool ReadBack(const std::wstring& name, qorgame::SInfoPlayer& out)
    {
        return players.LoadPlayerFile(out,
                                      players.GetSaveFolder() + L"\\" + qorgame::CBasePlayers::PlayerFileName(name));
    }

    qortest::TempDir dir;
    qorgame::CBasePlayers players;
};

TEST_F(EpisodFrameTest, StateOneRunsAndClearsItsWaitingActions)
{
    auto* a = AddFrameLevel(L"a");
    struct Case
    {
        const char* what;
        bool cheat;
        int32_t skip;
        bool helpWaits;
        Journal journal;
    };
    const Case cases[] = {
        {"plain",
         false,
         0,
         false,
         {L"RunAction w1 0", L"RunAction w2 0", L"RunAction w3 0", L"a UpdateActive", L"ProcessDelKusok 0"}},
        {"help messages wait without the skip mode",
         false,
         0,
         true,
         {L"RunAction w1 0", L"RunAction w2 0", L"RunAction w3 0", L"a UpdateActive", L"ProcessDelKusok 0"}},
        {"skip mode 2 in cheat mode shows the waiting help message instead",
         true,
         2,
         true,
         {L"RunAction w1 0", L"RunAction w2 0", L"SetEpisod help", L"ShowNextMessage help", L"a UpdateActive",
          L"ProcessDelKusok 0"}},
        {"skip mode 2 in cheat mode without help messages",
         true,
         2,
         false,
         {L"RunAction w1 0", L"RunAction w2 0", L"RunAction w3 0", L"a UpdateActive", L"ProcessDelKusok 0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CAppConfig::GetInstance()->SetCheatOn(c.cheat, true);
        qorgame::DebugSkipMode = c.skip;
        Slot().WaitingAction1 = L"w1";
        Slot().WaitingAction2 = L"w2";
        Slot().WaitingAction3 = L"w3";
        Slot().HelpMessages = c.helpWaits ? std::vector<std::wstring>{L"m"} : std::vector<std::wstring>{};
        // Work is left, so the episode does not end.
        Slot().LogicInfo.episodeEnd = 1;
        Play(1, {a});
        frame->bChanged = true;
        Take();
        EXPECT_FALSE(frame->Update(0.1f, nullptr));
        EXPECT_EQ(Take(), c.journal);
        EXPECT_TRUE(Slot().WaitingAction1.empty() && Slot().WaitingAction2.empty() && Slot().WaitingAction3.empty());
        EXPECT_FALSE(frame->bChanged);
    }

    // A waiting cut-scene starts before anything runs; without a base scene nothing happens.
    Slot().WaitingAction1 = L"w1";
    frame->pTempRolik = std::make_shared<CFrameRolik>(L"intro", &journal);
    Take();
    frame->Update(0.1f, nullptr);
    EXPECT_EQ(Take(), (Journal{L"NextState"}));
    EXPECT_EQ(frame->iNextState, 4);
    frame->pTempRolik.reset();
    Play(1, {});
    frame->Update(0.1f, nullptr);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Slot().WaitingAction1, L"w1");
}

TEST_F(EpisodFrameTest, TheEndOfAnEpisodeSavesAndKeepsTheBookForTheReplays)
{
    SaveRoot saves;
    qortest::CRecordingFrameGame game(&journal);
    SetLogicGameLink(&game);
    auto* a = AddFrameLevel(L"a");
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    player.Name = L"Ada";
    current.logic->m_Steps.push_back({});
    current.logic->m_Steps.back().NameStep = L"step_7";
    current.logic->m_CurrentStep = 0;

    struct Case
    {
        const wchar_t* name;
        int32_t slot;
        int32_t from;
        int32_t to;
    };
    const Case cases[] = {{L"1", 0, 0, 3}, {L"2", 1, 3, 4}, {L"x", 0, -1, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slot);
        for (qorgame::SEpisodeSaveInfo& record : player.Episodes)
        {
            record = qorgame::SEpisodeSaveInfo();
        }
        fs::remove(saves.SavePath("ada.dat"));
        player.CurrentEpisode = c.slot;
        player.Episodes[0].BookPages = {L"p0"};
        player.Episodes[0].BookPage = 2;
        player.Episodes[0].SosedList = {{L"s0", L"", L"", 1}};
        player.Episodes[3].BookPages = {L"p3"};
        player.Episodes[3].BookPage = 5;
        game.settingsChanged = true;
        Play(1, {a});
        frame->strEpisodName = c.name;
        frame->noLevelPending = true;
        frame->iAfterState = 2;
        Take();
        frame->sounds.clear();

        frame->Update(0.1f, nullptr);
        const bool saved = c.from >= 0;
        Journal expected{L"a UpdateActive", L"ProcessDelKusok 0"};
        if (saved)
        {
            expected.push_back(L"SaveConfig game");
        }
        expected.insert(expected.end(), {L"RunAction end_episod 0", L"ClearHeldItem 0 panel", L"NextState"});
        EXPECT_EQ(Take(), expected);
        EXPECT_EQ(Only(frame->sounds, {L"Stop"}),
                  (Journal{L"StopAmbientSounds", L"StopGlobalAmbientSounds", L"StopSounds 0.5"}));
        EXPECT_EQ(frame->iNextState, 3);
        EXPECT_EQ(frame->iAfterState, 0);
        EXPECT_EQ(fs::exists(saves.SavePath("ada.dat")), saved);
        if (!saved)
        {
            EXPECT_EQ(player.Episodes[3].BookPages, (std::vector<std::wstring>{L"p3"}));
            EXPECT_EQ(player.Episodes[4].BookPages, std::vector<std::wstring>{});
            continue;
        }
        EXPECT_EQ(player.Episodes[c.slot].StepName, L"step_7");
        EXPECT_EQ(player.Episodes[c.to].BookPages, player.Episodes[c.from].BookPages);
        EXPECT_EQ(player.Episodes[c.to].BookPage, player.Episodes[c.from].BookPage);
        EXPECT_EQ(player.Episodes[c.to].SosedList, player.Episodes[c.from].SosedList);
        qorgame::SInfoPlayer stored;
        ASSERT_TRUE(saves.ReadBack(L"Ada", stored));
        EXPECT_EQ(stored.Episodes[c.slot].StepName, L"step_7");
        // The save stored the played record in place of the replay's record (0 as 3, 1 as 4).
        EXPECT_EQ(stored.Episodes[c.to].StepName, L"step_7");
        if (c.to == 3)
        {
            EXPECT_EQ(stored.Episodes[3].BookPages, (std::vector<std::wstring>{L"p0"}));
        }
    }
}

TEST_F(EpisodFrameTest, StateTwoRunsTheStartOnceAcrossItsUpdateAndDrawing)
{
    auto* a = AddFrameLevel(L"a");
    auto* near = AddFrameLevel(L"n");
    a->SetLinkedScenes({near});
    frame->applyStates = true;
    Play(2, {a});
    frame->blackFrames = 1;
    Slot().HelpMessages = {L"m"};
    Slot().WaitingAction3 = L"w3";

    frame->Update(0.1f, nullptr);
    frame->Render();
    EXPECT_EQ(Take(), (Journal{L"SetEpisod help", L"ShowNextMessage help", L"a UpdateWhileCovered",
                               L"a RenderWithPanel", L"RenderBlack", L"NextState"}));
    EXPECT_TRUE(Slot().WaitingAction3.empty());
    EXPECT_EQ(frame->iState, 2);

    // The cover has faded: the start runs, the reachable scenes are prepared, and the drawing enters state 1.
    Slot().HelpMessages.clear();
    a->m_bDrawBlackCover = false;
    frame->Update(0.1f, nullptr);
    frame->Render();
    EXPECT_EQ(Take(), (Journal{L"a UpdateWhileCovered", L"RunAction a_start_level 0", L"n StartBack 0",
                               L"a RenderWithPanel", L"NextState"}));
    EXPECT_EQ(frame->iState, 1);
    Slot().LogicInfo.episodeEnd = 1;
    frame->Update(0.1f, nullptr);
    EXPECT_EQ(Only(Take(), {L"RunAction"}), Journal{});

    // A close requested meanwhile is applied at once instead.
    Play(2, {a});
    frame->iNextState = 3;
    frame->Update(0.1f, nullptr);
    EXPECT_EQ(Only(Take(), {L"RunAction", L"NextState"}), (Journal{L"NextState"}));
    EXPECT_EQ(frame->iState, 3);
}

TEST_F(EpisodFrameTest, StateThreeSavesOnlyWhenAskedAndLeavesEveryScene)
{
    qortest::CRecordingFrameGame game(&journal);
    SetLogicGameLink(&game);
    auto* a = AddFrameLevel(L"a");
    auto* r = AddFrameLevel(L"r", 1);
    qorgame::GetCurrentPlayer().Name = L"Ada";
    struct Case
    {
        const char* what;
        bool requested;
        int32_t unsaved;
        bool saves;
    };
    const Case cases[] = {
        {"a save requested", true, 0, true},
        {"three unsaved changes", false, 3, true},
        {"two unsaved changes", false, 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        qorgame::SaveRequested = c.requested;
        qorgame::UnsavedChanges = c.unsaved;
        game.settingsChanged = true;
        Play(3, {a, r});
        frame->iAfterState = 2;
        frame->blackFrames = 1;
        frame->Update(0.1f, nullptr);
        EXPECT_EQ(Take(), (Journal{L"r UpdateInactive"})) << "the cover still runs";

        frame->Update(0.1f, nullptr);
        Journal expected{L"r UpdateInactive"};
        if (c.saves)
        {
            expected.push_back(L"SaveConfig game");
        }
        expected.insert(expected.end(), {L"r StopSounds", L"r CloseBack ep", L"r UnLoad 65537", L"a StopSounds",
                                         L"a CloseBack ep", L"a UnLoad 65537", L"NextState"});
        EXPECT_EQ(Take(), expected);
        EXPECT_EQ(qorgame::SaveRequested, c.requested && !c.saves);
        EXPECT_EQ(qorgame::UnsavedChanges, c.saves ? 0 : c.unsaved);
        EXPECT_TRUE(frame->vPtrActiveLevels.empty());
        EXPECT_EQ(frame->iNextState, 2);
        EXPECT_EQ(frame->iAfterState, 0);
    }
    // A waiting cut-scene comes before the state asked for.
    Play(3, {a});
    frame->iAfterState = 2;
    frame->pTempRolik = std::make_shared<CFrameRolik>(L"intro", &journal);
    frame->Update(0.1f, nullptr);
    EXPECT_EQ(frame->iNextState, 4);
}

TEST_F(EpisodFrameTest, TheEndOfACutSceneGoesOnInTheSavedScene)
{
    SaveRoot saves;
    qortest::CRecordingFrameGame game(&journal);
    SetLogicGameLink(&game);
    auto* a = AddFrameLevel(L"a.xml");
    qorgame::GetCurrentPlayer().Name = L"Ada";
    current.logic->m_Steps.push_back({});
    current.logic->m_Steps.back().NameStep = L"final";
    current.logic->m_CurrentStep = 0;
    const std::string marker = saves.SavePath("app_rate_game.info");

    struct Case
    {
        const char* what;
        const wchar_t* currentBack;
        bool last;
        bool rate;
        int32_t skip;
        int32_t nextState;
        bool completed;
        bool marker;
    };
    const Case cases[] = {
        {"a known scene is entered", L"A.XML", false, false, 0, 2, false, false},
        {"an unknown scene ends the episode", L"gone.xml", false, false, 0, 0, false, false},
        {"the last cut-scene completes the game", L"a.xml", true, true, 0, 2, true, false},
        {"a rate cut-scene leaves the marker", L"a.xml", false, true, 0, 2, false, true},
        {"not while skipping", L"a.xml", false, true, 5, 2, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove(marker);
        qorgame::GetCurrentPlayer().GameCompleted = false;
        qorgame::DebugSkipMode = c.skip;
        Slot().LogicInfo.currentBack = c.currentBack;
        Slot().TempRolikName = L"outro";
        Slot().StepName.clear();
        auto rolik = std::make_shared<CFrameRolik>(L"outro", &journal);
        rolik->last = c.last;
        rolik->rate = c.rate;
        Play(4, {});
        frame->pTempRolik = rolik;
        frame->iAfterState = 3;
        g_fEpisodeBackLightTime = 20.0f;

        frame->Update(0.1f, nullptr);
        EXPECT_EQ(Take(), (Journal{L"Update rolik"})) << "still playing";
        rolik->m_bEnded = true;
        rolik->m_bFadeDone = true;
        frame->Update(0.1f, nullptr);
        EXPECT_EQ(Only(Take(), {L"Update", L"UnLoad"}),
                  (Journal{L"Update rolik", L"UnLoad rolik 65537", L"UnLoad rolik 65537"}));
        EXPECT_EQ(frame->iNextState, c.nextState);
        EXPECT_EQ(frame->pOpenLevel, c.nextState == 2 ? a : nullptr);
        EXPECT_EQ(frame->pTempRolik, nullptr);
        EXPECT_EQ(Slot().WaitingAction1, L"a_end_rolik_outro");
        EXPECT_TRUE(Slot().TempRolikName.empty());
        EXPECT_EQ(g_fEpisodeBackLightTime, 0.0f);
        EXPECT_EQ(Only(frame->sounds, {L"Start"}), (Journal{L"StartAmbientSounds", L"StartGlobalAmbientSounds"}));
        frame->sounds.clear();
        EXPECT_EQ(qorgame::GetCurrentPlayer().GameCompleted, c.completed);
        EXPECT_EQ(Slot().StepName, c.completed ? L"final" : L"");
        EXPECT_EQ(fs::exists(saves.SavePath("ada.dat")), c.completed) << "the final cut-scene is a checkpoint";
        EXPECT_EQ(fs::exists(marker), c.marker);
        fs::remove(saves.SavePath("ada.dat"));
    }

    // After the unknown scene the next frame tells the logic the episode is over.
    frame->applyStates = true;
    Play(4, {});
    Slot().LogicInfo.currentBack = L"gone.xml";
    auto rolik = std::make_shared<CFrameRolik>(L"outro", &journal);
    rolik->m_bEnded = rolik->m_bFadeDone = true;
    frame->pTempRolik = rolik;
    EXPECT_FALSE(frame->Update(0.1f, nullptr));
    frame->Render();
    EXPECT_TRUE(frame->Update(0.1f, nullptr));
}

TEST_F(EpisodFrameTest, TheDiaryAndTheMapFollowTheWindowAskedForAfterClosing)
{
    auto* a = AddFrameLevel(L"a");
    auto* r = AddFrameLevel(L"r", 1);
    frameMap->SetEpisod(frame);
    struct Case
    {
        const char* what;
        int32_t state;
        std::vector<CBaseLevel*> active;
        int32_t windowAfter;
        std::function<void()> setUp;
        int32_t nextState;
        Journal journal;
    };
    const Case cases[] = {
        {"the diary opens", 7, {a}, 0, [&] { diary->fadeEnded = true; }, 8, {L"UpdateFade diary", L"Update panel"}},
        {"the diary asks to close",
         8,
         {a},
         0,
         [&] { diary->asksToClose = true; },
         9,
         {L"Update diary", L"NextState", L"Update panel"}},
        {"the diary closes into the map",
         9,
         {a},
         12,
         [&] { diary->fadeEnded = true; },
         1,
         {L"UpdateFade diary", L"OpenMap", L"Update panel"}},
        {"the diary closes over a region",
         9,
         {a, r},
         0,
         [&] { diary->fadeEnded = true; },
         16,
         {L"UpdateFade diary", L"UnPause", L"Update panel"}},
        {"the map opens", 12, {a}, 0, [&] { frameMap->openingDone = 1; }, 13, {L"UpdateOpening map", L"Update panel"}},
        {"the map asks to close",
         13,
         {a},
         0,
         [&] { frameMap->asksToClose = 1; },
         14,
         {L"Update map", L"NextState", L"Update panel"}},
        {"the map closes into the diary and runs its choice",
         14,
         {a},
         7,
         [&]
         {
             frameMap->closingDone = 2;
             frameMap->chosenAction = L"a_go";
         },
         1,
         {L"UpdateClosing map", L"RunAction a_go 0", L"ClearChosenAction map", L"OpenDiary", L"Update panel"}},
        {"a one-letter choice is not run",
         14,
         {a, r},
         0,
         [&]
         {
             frameMap->closingDone = 1;
             frameMap->chosenAction = L"x";
         },
         16,
         {L"UpdateClosing map", L"UnPause", L"Update panel"}},
        {"the map still closing",
         14,
         {a},
         7,
         [&] { frameMap->closingDone = 0; },
         14,
         {L"UpdateClosing map", L"Update panel"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        diary->fadeEnded = false;
        diary->asksToClose = false;
        Play(c.state, c.active);
        frame->iWindowAfterClose = c.windowAfter;
        c.setUp();
        Take();
        frame->Update(0.1f, nullptr);
        // The base scene's own ambient sounds run under every window.
        Journal expected{L"a UpdateSceneSounds"};
        expected.insert(expected.end(), c.journal.begin(), c.journal.end());
        EXPECT_EQ(Take(), expected);
        EXPECT_EQ(frame->iNextState, c.nextState);
    }
}

TEST_F(EpisodFrameTest, RegionsOpenPlayCloseAndAreReplaced)
{
    auto* a = AddFrameLevel(L"a");
    auto* big = AddFrameLevel(L"big", 5);
    auto* r = AddFrameLevel(L"r", 1);

    // Opening over a big region: the big region below keeps living; with two scenes only, no walk happens.
    r->openingSteps = 1;
    Play(15, {a, big, r});
    frame->Update(0.1f, nullptr);
    EXPECT_EQ(Take(), (Journal{L"a UpdateUnderlying", L"big UpdateUnderlying", L"r UpdateRegionOpening"}));
    EXPECT_EQ(frame->iNextState, 15);
    Play(15, {big, r});
    frame->Update(0.1f, nullptr);
    EXPECT_EQ(Take(), (Journal{L"big UpdateUnderlying", L"r UpdateRegionOpening"}));
    EXPECT_EQ(frame->iNextState, 16);

    // Playing: a region with nothing left and nowhere to go from it closes itself.
    r->activeResult = 3;
    frameMap->reachableActive = false;
    Play(16, {a, r});
    frame->Update(0.1f, nullptr);
    EXPECT_EQ(Take(), (Journal{L"a UpdateUnderlying", L"r UpdateActive", L"ProcessDelKusok 0",
                               L"ClearHintPointers panel", L"r StartRegionClosing 1", L"NextState"}));
    EXPECT_EQ(r->GetRegionState(), 4);
    EXPECT_EQ(frame->iNextState, 17);
    // While the map still leads somewhere the region stays.
    r->SetRegionState(1);
    frameMap->reachableActive = true;
    Play(16, {a, r});
    frame->Update(0.1f, nullptr);
    EXPECT_EQ(r->GetRegionState(), 1);
    EXPECT_EQ(frame->iNextState, 16);
    Take();
}

TEST_F(EpisodFrameTest, AClosedRegionLeavesTheStackAndTheHintSearchRunsAgain)
{
    auto* a = AddFrameLevel(L"a");
    auto* r1 = AddFrameLevel(L"r1", 1);
    auto* r2 = AddFrameLevel(L"r2", 1);
    struct Case
    {
        const char* what;
        std::vector<CBaseLevel*> active;
        bool regionDone;
        int32_t panelMode;
        int32_t found;
        int32_t nextState;
        int32_t state;
        float recharge0;
        float recharge1;
    };
    const Case cases[] = {
        {"back to the base scene", {a, r1}, false, 0, 0, 1, 17, 5, 5},
        {"one region left", {a, r2, r1}, false, 0, 0, 16, 17, 5, 5},
        {"region done, a hint in panel mode 0", {a, r1}, true, 0, 32, 1, 1, 0, 5},
        {"region done, a hint in panel mode 4", {a, r1}, true, 4, 32, 1, 1, 5, 0},
        {"region done, nothing found keeps the recharge", {a, r1}, true, 0, 0x1000000, 1, 1, 5, 5},
        {"region done over a region, a hint", {a, r2, r1}, true, 12, 2048, 16, 16, 0, 5},
        {"region done over a region, nothing: the state stays", {a, r2, r1}, true, 0, 0, 17, 17, 5, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        frame->applyStates = true;
        r1->SetRegionState(3);
        r2->SetRegionState(1);
        r1->closingSteps = 0;
        a->answers[L"ProcessHint"] = c.found;
        r2->answers[L"ProcessHint"] = c.found;
        framePanel->mode = c.panelMode;
        qorgame::GetCurrentPlayer().HintRecharge = {5.0f, 5.0f, 5.0f};
        Play(17, c.active);
        frame->iNextState = 17;
        frame->bRegionDone = c.regionDone;
        frame->Update(0.1f, nullptr);
        const Journal steps = Only(Take(), {L"r1 ", L"OnRegionClose", L"r2 RunActionPr", L"a RunActionPr",
                                            L"r2 PublishSceneName", L"a PublishSceneName"});
        CBaseLevel* top = c.active[c.active.size() - 2];
        const std::wstring name = top->GetName();
        EXPECT_EQ(steps,
                  (Journal{L"r1 UpdateRegionClosing", L"r1 CloseBack ep", L"r1 UnLoad 65537", L"OnRegionClose panel",
                           name + L" PublishSceneName", name + L" RunActionPr a_start_update 0"}));
        EXPECT_EQ(frame->vPtrActiveLevels.back(), top);
        EXPECT_EQ(frame->iNextState, c.nextState);
        EXPECT_EQ(frame->iState, c.state);
        EXPECT_EQ(qorgame::GetCurrentPlayer().HintRecharge[0], c.recharge0);
        EXPECT_EQ(qorgame::GetCurrentPlayer().HintRecharge[1], c.recharge1);
    }

    // A region still zooming out is only stepped; with none closing the top scene becomes current.
    r1->SetRegionState(3);
    r1->closingSteps = 1;
    frame->applyStates = false;
    Play(17, {a, r1});
    frame->Update(0.1f, nullptr);
    EXPECT_EQ(frame->vPtrActiveLevels.size(), 2u);
    r1->SetRegionState(1);
    frame->iWindowAfterClose = 12;
    Play(17, {a});
    Take();
    frame->Update(0.1f, nullptr);
    EXPECT_EQ(Only(Take(), {L"a PublishSceneName"}), (Journal{L"a PublishSceneName"}));
    EXPECT_EQ(frame->iNextState, 12);
    EXPECT_EQ(frame->iWindowAfterClose, 0);
}

TEST_F(EpisodFrameTest, AGlobalRegionIsReplaced)
{
    auto* a = AddFrameLevel(L"a");
    auto* g = AddFrameLevel(L"g", 2);
    g->closingSteps = 1;
    Play(18, {a, g});
    frame->Update(0.1f, nullptr);
    EXPECT_EQ(Take(), (Journal{L"a UpdateUnderlying", L"g StartRegionClosing 0", L"g UpdateRegionClosing"}));
    EXPECT_EQ(frame->iState, 18);

    frame->Update(0.1f, nullptr);
    EXPECT_EQ(Take(), (Journal{L"a UpdateUnderlying", L"g UpdateRegionClosing", L"g StopSounds", L"g CloseBack ep",
                               L"g UnLoad 65537", L"OnRegionClose panel", L"a PublishSceneName",
                               L"a RunActionPr a_start_update 0", L"NextState", L"a PublishSceneName"}));
    EXPECT_EQ(frame->iState, 1);
    EXPECT_EQ(frame->vPtrActiveLevels, (std::vector<CBaseLevel*>{a}));
}

TEST_F(EpisodFrameTest, TheBackLightStaysOnForTenSecondsAfterAStartOrACutScene)
{
    Play(0, {});
    const struct
    {
        float timer;
        bool lit;
    } cases[] = {{0.0f, true}, {9.8f, true}, {9.95f, false}, {30.0f, false}};
    for (const auto& c : cases)
    {
        g_fEpisodeBackLightTime = c.timer;
        TimeSinceInput() = 100.0f;
        EXPECT_TRUE(frame->Update(0.1f, nullptr));
        EXPECT_EQ(TimeSinceInput() == 0.0f, c.lit) << c.timer;
    }
}

TEST_F(EpisodFrameTest, TheEpisodeMayEndOnlyWithoutWorkLeft)
{
    auto* a = AddFrameLevel(L"Room.xml");
    auto* b = AddFrameLevel(L"hall.xml");
    frame->realPending = true;
    frame->vPtrEpisodeLevels = {a, b};
    struct Case
    {
        const char* what;
        int32_t slot;
        int32_t episodeEnd;
        std::vector<std::pair<const wchar_t*, int32_t>> counters;
        bool finishes;
    };
    const Case cases[] = {
        {"nothing left", 0, 0, {{L"Room.xml", 0}}, true},
        {"a scene without a counter counts as done", 0, 0, {}, true},
        {"a scene with work left", 0, 0, {{L"hall.xml", 1}}, false},
        {"a counter named in another letter case", 0, 0, {{L"ROOM.XML", 2}}, false},
        {"the part says the episode goes on", 0, 1, {}, false},
        {"replay slot 3", 3, 0, {}, false},
        {"replay slot 4", 4, 0, {}, false},
        {"slot 2", 2, 0, {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        qorgame::GetCurrentPlayer().CurrentEpisode = c.slot;
        Slot() = qorgame::SEpisodeSaveInfo();
        Slot().LogicInfo.episodeEnd = c.episodeEnd;
        for (const auto& [name, end] : c.counters)
        {
            Slot().LogicInfo.backCounters[name].End = end;
        }
        EXPECT_EQ(frame->CanFinishEpisode(), c.finishes);
    }
}

TEST_F(EpisodFrameTest, DrawingFollowsTheStateAndAppliesTheStateLast)
{
    auto* a = AddFrameLevel(L"a");
    auto* r = AddFrameLevel(L"r", 1);
    const Journal levels{L"a RenderCovered", L"a RenderOverlayCovered", L"r Render", L"r RenderOverlay",
                         L"RenderTop panel"};
    const Journal covered{L"a RenderCovered", L"a RenderOverlayCovered", L"r RenderCovered", L"r RenderOverlayCovered"};
    const Journal panelLayers{L"Render panel", L"RenderOverlayLayer panel", L"RenderTop panel"};
    struct Case
    {
        int32_t state;
        Journal journal;
    };
    const Case cases[] = {
        {1, DrawnFrame({levels})},
        {15, DrawnFrame({levels})},
        {18, DrawnFrame({levels})},
        {2, DrawnFrame({{L"a RenderWithPanel", L"RenderBlack"}})},
        {3, DrawnFrame({levels, {L"RenderBlack"}})},
        {4, DrawnFrame({{L"Render rolik", L"RenderBlack"}})},
        {7, DrawnFrame({covered, {L"Render diary"}, panelLayers})},
        {8, DrawnFrame({{L"Render diary"}, panelLayers})},
        {12, DrawnFrame({covered, {L"Render map"}, panelLayers})},
        {13, DrawnFrame({{L"Render map"}, panelLayers})},
        {5, DrawnFrame({})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        Play(c.state, {a, r});
        frame->pTempRolik = std::make_shared<CFrameRolik>(L"clip", &journal);
        Take();
        frame->Render();
        EXPECT_EQ(Take(), c.journal);
    }
}

TEST_F(EpisodFrameTest, AScriptedEpisodeRunsFromItsStartToItsEnd)
{
    SaveRoot saves;
    auto* room = AddFrameLevel(L"room.xml");
    AddCounter(L"room.xml");
    Slot().LogicInfo.backCounters[L"room.xml"].End = 1;
    Slot().LogicInfo.episode = L"1";
    qorgame::GetCurrentPlayer().Name = L"Ada";
    frame->applyStates = true;
    frame->realPending = true;
    // The logic files in small: the start opens the room, the first click lowers its counter.
    frame->onAction = [&](const std::wstring& name)
    {
        if (name == L"a_episod_start")
        {
            frame->OpenLevel(L"room.xml", L"", true);
        }
        if (name == L"a_solve")
        {
            Slot().LogicInfo.backCounters[L"room.xml"].End = 0;
        }
    };
    int frames = 0;
    room->onUpdateActive = [&]
    {
        if (++frames == 2)
        {
            Slot().WaitingAction1 = L"a_solve";
        }
    };

    ASSERT_TRUE(frame->Init());
    ASSERT_TRUE(frame->Start());
    EXPECT_EQ(frame->iState, 2);
    frame->blackFrames = 2;
    std::vector<int32_t> states;
    for (int i = 0; i < 12 && !frame->Update(0.1f, nullptr); ++i)
    {
        frame->Render();
        states.push_back(frame->iState);
        if (frame->iState == 3 && frame->blackFrames < 0)
        {
            // The close covers the screen before the scenes go.
            frame->blackFrames = 1;
        }
    }
    // Two frames of fading in, the room plays until its counter falls (the end is seen in the frame that lowers
    // it), then the close covers the screen and the episode ends.
    EXPECT_EQ(states, (std::vector<int32_t>{2, 2, 1, 1, 1, 3, 3, 0}));
    EXPECT_EQ(Only(journal, {L"RunAction", L"room.xml CloseBack", L"room.xml UnLoad"}),
              (Journal{L"RunAction a_init 0", L"RunAction a_episod_start 0", L"RunAction a_start_level 0",
                       L"RunAction a_solve 0", L"RunAction end_episod 0", L"room.xml CloseBack 1",
                       L"room.xml UnLoad 65537"}));
    EXPECT_TRUE(frame->vPtrActiveLevels.empty());
    EXPECT_TRUE(frame->Update(0.1f, nullptr));
    qorgame::SInfoPlayer stored;
    ASSERT_TRUE(saves.ReadBack(L"Ada", stored));
    EXPECT_EQ(stored.Episodes[0].LogicInfo.backCounters[L"room.xml"].End, 0);
}

} // namespace
