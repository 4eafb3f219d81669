// Entering the game and the steps of a game part: the slot's part, resuming by step name, the extras' cut-scene
// replay, the list loads, an episode beginning fresh or continued, and the end of a part with its achievements.

#include "LogicFlowFixture.h"

#include <algorithm>
#include <filesystem>

#include "files/BaseGlobalFilesManager.h"
#include "resources/BaseResourcesManager.h"
#include "saves/BasePlayers.h"
#include "support/LogCapture.h"

namespace
{

using playtest::FlowStep;
using playtest::LogicFlowTest;

// Map steps begin nothing, so Play stops at the step it resumes. A new game never resumes at the unnamed step.
const char* const kPartOneSteps = R"(<Map NameStep="b1" GamePart="1"/><Map NameStep="a1" GamePart="0"/>
    <Map NameStep="a2" GamePart="0"/><Map NameStep="" GamePart="0"/>)";
const char* const kPartTwoSteps = R"(<Map NameStep="x" GamePart="0"/><Map NameStep="b1" GamePart="1"/>)";
const char* const kPartThreeSteps = R"(<Map NameStep="e1" GamePart="2"/>)";

TEST_F(LogicFlowTest, SlotsPlayTheirPartFromItsFirstStep)
{
    WriteLists(1, kPartOneSteps);
    WriteLists(2, kPartTwoSteps);
    WriteLists(3, kPartThreeSteps);
    struct Case
    {
        int32_t slot;
        bool plays;
        int32_t part;
        const wchar_t* step;
    };
    const Case cases[] = {
        {0, true, 1, L"a1"}, {1, true, 2, L"b1"}, {2, true, 3, L"e1"}, {3, true, 1, L"a1"},
        {4, true, 2, L"b1"}, {5, false, 0, L""},  {-1, false, 0, L""},
    };
    for (const Case& c : cases)
    {
        Player().Clear();
        Player().CurrentEpisode = c.slot;
        journal.clear();
        qortest::LogCapture log;
        EXPECT_EQ(logic.Play(), c.plays) << c.slot;
        const std::string text = log.Text();
        if (!c.plays)
        {
            const std::string message = "CLogic::Play. No find game part for active episod - " + std::to_string(c.slot);
            EXPECT_NE(text.find(message), std::string::npos) << c.slot << text;
            EXPECT_FALSE(logic.m_bGameRunning) << c.slot;
            continue;
        }
        EXPECT_EQ(logic.m_GamePart, c.part) << c.slot;
        ASSERT_GE(logic.m_CurrentStep, 0) << c.slot;
        EXPECT_EQ(logic.m_Steps[logic.m_CurrentStep].NameStep, c.step) << c.slot;
        EXPECT_EQ(Slot().StepName, c.step) << c.slot;
        EXPECT_TRUE(logic.m_bGameRunning) << c.slot;
        // Fading in from a dark screen.
        EXPECT_EQ(logic.m_FadeMode, -1) << c.slot;
        EXPECT_EQ(logic.m_Fade, 1.0f) << c.slot;
        EXPECT_EQ(game.dark.opacities.back(), 1.0f) << c.slot;
        EXPECT_EQ(game.darkVisible, 1.0f) << c.slot;
        // The map comes anew with every Play of the first two parts; the extras have none.
        const std::wstring map =
            L"Load map dataepisode_08_0" + std::to_wstring(c.part) + L"\\data\\interface\\map\\map.xml";
        EXPECT_EQ(std::count(journal.begin(), journal.end(), map), c.part == 3 ? 0 : 1) << c.slot;
    }
}

TEST_F(LogicFlowTest, ASavedGameResumesAtItsStepAndAnUnknownStepStartsAgain)
{
    WriteLists(1, kPartOneSteps);
    // The panel outlives the games: every game sets it up afresh, a resumed one from its saved inventory.
    logic.m_pGamePanel = std::make_shared<CRecordingLogicGamePanel>(L"panel", &journal);
    const auto panelResets = [&] { return std::count(journal.begin(), journal.end(), L"ResetForNewGame panel"); };
    Slot().StepName = L"a2";
    Slot().EpisodeName = L"kept";
    ASSERT_TRUE(logic.Play());
    EXPECT_EQ(logic.m_CurrentStep, 2);
    EXPECT_EQ(Slot().EpisodeName, L"kept");
    EXPECT_EQ(panelResets(), 1) << "a resumed game rebuilds its panel";
    // Once the part's lists are loaded (the map comes after them): the strip finds its items there.
    const auto at = [&](const std::wstring& entry)
    { return std::find(journal.begin(), journal.end(), entry) - journal.begin(); };
    EXPECT_GT(at(L"ResetForNewGame panel"), at(L"Load map dataepisode_08_01\\data\\interface\\map\\map.xml"));

    // The name is looked up exactly; an unknown one resets the slot and starts the part again.
    Slot().StepName = L"A2";
    Slot().BackSaves[L"a.xml"] = qorgame::SBackSaveInfo();
    qortest::LogCapture log;
    ASSERT_TRUE(logic.Play());
    const std::string text = log.Text();
    EXPECT_NE(text.find("CLogic::Play. No find steps logic Name = A2"), std::string::npos) << text;
    EXPECT_EQ(logic.m_CurrentStep, 1);
    EXPECT_EQ(Slot().StepName, L"a1");
    EXPECT_TRUE(Slot().EpisodeName.empty());
    EXPECT_TRUE(Slot().BackSaves.empty());
    EXPECT_EQ(panelResets(), 2) << "a game started again empties the panel";

    // A part without a step of its own fails.
    WriteLists(2, "<Map NameStep=\"x\" GamePart=\"0\"/>");
    Player().CurrentEpisode = 1;
    qortest::LogCapture none;
    EXPECT_FALSE(logic.Play());
    EXPECT_NE(none.Text().find("CLogic::Play. No find first steps logic for active episod - 1"), std::string::npos);
}

TEST_F(LogicFlowTest, TheExtrasReplayACutSceneByItsName)
{
    WriteLists(3, kPartThreeSteps);
    WritePart(3, "text\\roliki\\roliki.xml",
              R"(<Roliki><Rolik Name="a_b" File="dataepisode_08_03\data\roliki\a_b.xml"/></Roliki>)");
    WritePart(3, "roliki\\a_b.xml", "<Rolik/>");
    Player().CurrentEpisode = 2;
    struct Case
    {
        const wchar_t* item;
        bool plays;
        // The steps played: the one made for a cut-scene, else the extras' own list.
        const wchar_t* value;
        size_t steps;
    };
    const Case cases[] = {
        {L"rolik_a_b", true, L"a_b", 1},
        // Only "rolik" exactly names a cut-scene.
        {L"Rolik_a_b", true, L"", 1},
        {L"mg_b6", true, L"", 1},
        {L"rolik", false, L"", 0},
    };
    for (const Case& c : cases)
    {
        Player().TempEpisodeName = c.item;
        qortest::LogCapture log;
        EXPECT_EQ(logic.Play(), c.plays) << c.item;
        const std::string text = log.Text();
        if (!c.plays)
        {
            EXPECT_NE(text.find("CLogic::Play. empty rolik name!!!"), std::string::npos) << text;
            continue;
        }
        ASSERT_EQ(logic.m_Steps.size(), c.steps) << c.item;
        const SLogicStep& step = logic.m_Steps.front();
        if (c.value[0] != L'\0')
        {
            EXPECT_EQ(step.Kind, 2);
            EXPECT_EQ(step.GamePart, 2);
            EXPECT_EQ(step.NameStep, L"Step_001");
            EXPECT_EQ(step.Value, c.value);
            // The cut-scene runs.
            EXPECT_EQ(logic.m_StepState, 1) << text;
            ASSERT_TRUE(logic.m_pRolik);
            EXPECT_EQ(std::wstring(logic.m_pRolik->GetName()), L"a_b");
        }
        else
        {
            EXPECT_EQ(step.NameStep, L"e1") << c.item;
        }
    }
}

TEST_F(LogicFlowTest, TheExtrasReplayAMiniGameFromItsOwnEpisode)
{
    WriteLists(3, R"(<Level NameStep="e1" NameState="InitEpisod" Value="ep1" GamePart="2"/>
        <Level NameStep="e2" NameState="CalculateEpisod" Value="ep1" GamePart="2"/>)");
    Player().CurrentEpisode = 2;
    Player().TempEpisodeName = L"b6_mg";
    ASSERT_TRUE(logic.Play());
    EXPECT_EQ(logic.m_StepState, 3);
    // The episode opens the replayed item, whose data the main game's part holds.
    EXPECT_EQ(Count(L"RunAction a_open_E3_b6_mg"), 1u);
    EXPECT_EQ(logic.m_LoadedParts, (std::list<int32_t>{3, 1}));
    EXPECT_EQ(logic.m_GamePart, 3);
}

TEST_F(LogicFlowTest, ListLoadsStopAtTheFirstFailure)
{
    struct Case
    {
        // The file removed, or the creator left out.
        const char* file;
        void (*leaveOut)(SLogicCreators&);
        const char* message;
    };
    const Case cases[] = {
        {"text\\roliki\\roliki.xml", nullptr, "CLogic::Play. load roliki !!!"},
        {"logic\\predmets.xml", nullptr, "CLogic::Play. load predmets !!!"},
        {"logic\\hog_predmets.xml", nullptr, "CLogic::Play. load hog_predmets !!!"},
        {"text\\help_message\\help_message_chain.xml", nullptr, "CLogic::Play. load help message chain !!!"},
        {nullptr, [](SLogicCreators& made) { made.dnevnik = nullptr; }, "CLogic::Play. Load Dnevnik menu"},
        {"level\\Levels.xml", nullptr, "CLogic::Play. load levels !!!"},
        {"logic\\logic.xml", nullptr, "CLogic::Play. load logic!!!"},
        {"logic\\steps.xml", nullptr, "CLogic::Play. load steps!!!"},
        {nullptr, [](SLogicCreators& made) { made.map = nullptr; }, "CLogic::Play. Load Map menu"},
    };
    const SLogicCreators installed = GetLogicCreators();
    for (const Case& c : cases)
    {
        WriteLists(1, kPartOneSteps);
        if (c.file != nullptr)
        {
            std::filesystem::remove(Disk(std::string("dataepisode_08_01\\data\\") + c.file));
        }
        SLogicCreators creatorsOfRow = installed;
        if (c.leaveOut != nullptr)
        {
            c.leaveOut(creatorsOfRow);
        }
        SetLogicCreators(creatorsOfRow);
        logic.m_GamePart = 0;
        logic.m_pMap.reset();
        journal.clear();
        qortest::LogCapture log;
        EXPECT_FALSE(logic.Play()) << c.message;
        const std::string text = log.Text();
        SetLogicCreators(installed);
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        // Nothing after the failing list was loaded: the map comes last, the diary after the item lists.
        EXPECT_FALSE(logic.m_pMap) << c.message;
        const bool diaryLoaded = std::count(journal.begin(), journal.end(),
                                            L"Load diary dataepisode_08_01\\data\\interface\\dnevnik\\dnevnik.xml");
        EXPECT_EQ(diaryLoaded, std::string(c.message).find("load levels") != std::string::npos ||
                                   std::string(c.message).find("load logic") != std::string::npos ||
                                   std::string(c.message).find("Map") != std::string::npos)
            << c.message;
        EXPECT_FALSE(logic.m_bGameRunning);
    }
}

TEST_F(LogicFlowTest, AnInitStepHandsOverToItsEpisodeStepInTheSameCall)
{
    WriteLists(1, R"(<Level NameStep="s1" NameState="InitEpisod" Value="ep1"/>
        <Level NameStep="s2" NameState="CalculateEpisod" Value="ep1"/>)");
    Player().Time = 50.0f;
    Player().QuickPlay = false;
    Player().TipFlags[13] = true;
    ASSERT_TRUE(logic.Play());
    EXPECT_EQ(logic.m_CurrentStep, 1);
    EXPECT_EQ(logic.m_StepState, 3);
    EXPECT_EQ(Slot().StepName, L"s2");
    EXPECT_EQ(Slot().EpisodeName, L"ep1");
    EXPECT_EQ(Slot().LogicInfo.episode, L"ep1");
    // A main-game episode starts its statistics afresh.
    EXPECT_EQ(Player().Time, 0.0f);
    EXPECT_TRUE(Player().QuickPlay);
    EXPECT_FALSE(Player().TipFlags[13]);
    // One episode: prepared by the first step, started by the second.
    EXPECT_EQ(Count(L"Init"), 1u);
    EXPECT_EQ(Count(L"Restore"), 0u);
    EXPECT_EQ(Count(L"Start"), 1u);
    ASSERT_TRUE(logic.m_pEpisod);

    // Resumed at the episode step, the episode continues from the slot.
    journal.clear();
    ASSERT_TRUE(logic.Play());
    EXPECT_EQ(logic.m_CurrentStep, 1);
    EXPECT_EQ(Count(L"Init"), 0u);
    EXPECT_EQ(Count(L"Restore"), 1u);
    EXPECT_EQ(Count(L"Start"), 1u);
}

TEST_F(LogicFlowTest, EpisodeStepFailuresEachHaveTheirMessage)
{
    WriteLists(1, R"(<Level NameStep="s1" NameState="InitEpisod" Value="ep1"/>
        <Level NameStep="s2" NameState="CalculateEpisod" Value="ep1"/>)");
    struct Case
    {
        const wchar_t* resumeAt;
        bool makes;
        bool init;
        bool restore;
        bool start;
        const char* message;
    };
    const Case cases[] = {
        {L"s1", false, true, true, true, "Logic::OnBeginStep. New memory episod Name = ep1"},
        {L"s1", true, false, true, true, "CLogic::InitEpisod. Init Episod ep1"},
        {L"s2", true, true, false, true, "Logic::OnBeginStep. Load episod Name = ep1"},
        {L"s2", true, true, true, false, "Logic::OnBeginStep. Start episod ep1"},
    };
    for (const Case& c : cases)
    {
        Slot().StepName = c.resumeAt;
        makesEpisodes = c.makes;
        initAnswer = c.init;
        restoreAnswer = c.restore;
        startAnswer = c.start;
        qortest::LogCapture log;
        // Play itself fails: its first step did not begin and no fade-out runs.
        EXPECT_FALSE(logic.Play()) << c.message;
        const std::string text = log.Text();
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        EXPECT_FALSE(logic.m_bGameRunning);
    }

    // A step that fails after the first one began fades back to the menus, and Play still answers true.
    Slot().StepName = L"s1";
    makesEpisodes = true;
    initAnswer = true;
    startAnswer = false;
    EXPECT_TRUE(logic.Play());
    EXPECT_EQ(logic.m_FadeMode, 1);
    EXPECT_EQ(logic.m_Fade, 0.0f);
}

TEST_F(LogicFlowTest, AnEpisodeInitSavesTheSettingsAndTheProfileItBegins)
{
    SEpisodInfo& fresh = AddEpisode(L"ep1", {L"a.xml"});
    fresh.Logic.SetValue(L"find", L"gem", 1);
    std::filesystem::create_directories(dir / "user");
    qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(dir.Wide("user").c_str());
    qorgame::CBasePlayers players;
    qorgame::SetPlayersManager(&players);
    Player().Name = L"Ann";
    Slot().Predmets.resize(2);
    game.settingsChanged = true;
    logic.m_pEpisod = std::make_unique<qortest::CRecordingFlowEpisod>(&journal);

    ASSERT_TRUE(logic.InitEpisod(L"ep1"));
    qorgame::SetPlayersManager(nullptr);
    EXPECT_EQ(game.configSaves, 1);
    EXPECT_FALSE(game.settingsChanged);
    // The profile on disk already begins the episode: its name, its fresh logic and no items from before.
    qorgame::SInfoPlayer saved;
    ASSERT_TRUE(
        players.LoadPlayerFile(saved, players.GetSaveFolder() + L"\\" + qorgame::CBasePlayers::PlayerFileName(L"Ann")));
    EXPECT_EQ(saved.GetCurrentEpisode().EpisodeName, L"ep1");
    EXPECT_EQ(saved.GetCurrentEpisode().LogicInfo.GetValue(L"find", L"gem"), 1);
    EXPECT_TRUE(saved.GetCurrentEpisode().Predmets.empty());
    qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
}

TEST_F(LogicFlowTest, AContinuedEpisodeKeepsItsSavedStateOverFreshTables)
{
    SEpisodInfo& fresh = AddEpisode(L"ep1", {L"a.xml"});
    fresh.Logic.SetValue(L"find", L"gem", 1);
    fresh.Logic.tables.actions[L"a_go"].Name = L"a_go";
    fresh.Logic.tables.actions[L"a_go"].Ref = 1;
    fresh.Logic.tables.actions[L"a_go"].actions.resize(2);
    fresh.Logic.tables.backs[L"a.xml"].actions[L"a_in"].Ref = 4;
    fresh.Logic.tables.backs[L"a.xml"].regions[L"r"][L"a_reg"].Ref = 5;
    fresh.Logic.tables.regions[L"g"][L"a_glob"].Ref = 6;
    fresh.Logic.items.SetNeededCount(L"gem", 3);
    fresh.Logic.episodeEnd = 9;
    // The scene's counter as the episode starts it; the saved game has counted it down to 7.
    fresh.Logic.backCounters[L"a.xml"].End = 9;

    qorgame::SLogicInfo& saved = Slot().LogicInfo;
    saved.episode = L"ep1";
    saved.currentBack = L"a.xml";
    saved.hogFlag = true;
    saved.flag2 = true;
    saved.value = 2.5f;
    saved.episodeEnd = 1;
    saved.SetValue(L"find", L"cup", 3);
    saved.backCounters[L"a.xml"].End = 7;
    saved.regionCounters[L"g"].Beg = 1;
    saved.AddSadanie(L"push", qorgame::SLogicSadanie());
    // The save file keeps only the run counts: groups with their name and counter.
    saved.tables.actions[L"a_go"].Ref = 0;
    saved.tables.backs[L"a.xml"].actions[L"a_in"].Ref = 2;
    saved.tables.backs[L"a.xml"].regions[L"r"][L"a_reg"].Ref = 0;
    saved.tables.regions[L"g"][L"a_glob"].Ref = 3;
    saved.tables.actions[L"gone"].Ref = 8;
    const qorgame::SLogicInfo before = saved;

    logic.m_pEpisod = std::make_unique<qortest::CRecordingFlowEpisod>(&journal);
    ASSERT_TRUE(logic.CalculateEpisod(L"ep1"));
    const qorgame::SLogicInfo& merged = Slot().LogicInfo;
    EXPECT_EQ(Slot().EpisodeName, L"ep1");
    EXPECT_EQ(logic.m_CurrentEpisodeName, L"ep1");
    EXPECT_EQ(merged.currentBack, L"a.xml");
    EXPECT_TRUE(merged.hogFlag);
    EXPECT_TRUE(merged.flag2);
    EXPECT_EQ(merged.value, 2.5f);
    EXPECT_EQ(merged.episodeEnd, 1);
    EXPECT_EQ(merged.values, before.values);
    EXPECT_EQ(merged.backCounters, before.backCounters);
    EXPECT_EQ(merged.regionCounters, before.regionCounters);
    EXPECT_EQ(merged.tasks, before.tasks);
    // The actions are the episode's, with the saved counters; a group the episode no longer has is dropped.
    EXPECT_EQ(merged.tables.actions.at(L"a_go").actions.size(), 2u);
    EXPECT_EQ(merged.tables.actions.at(L"a_go").Ref, 0);
    EXPECT_EQ(merged.tables.actions.count(L"gone"), 0u);
    EXPECT_EQ(merged.tables.backs.at(L"a.xml").actions.at(L"a_in").Ref, 2);
    EXPECT_EQ(merged.tables.backs.at(L"a.xml").regions.at(L"r").at(L"a_reg").Ref, 0);
    EXPECT_EQ(merged.tables.regions.at(L"g").at(L"a_glob").Ref, 3);
    EXPECT_EQ(merged.items, fresh.Logic.items);
    EXPECT_EQ(Count(L"Restore"), 1u);

    // An unknown episode fails and leaves the slot without an episode name.
    EXPECT_FALSE(logic.CalculateEpisod(L"ep2"));
    EXPECT_TRUE(Slot().EpisodeName.empty());
    EXPECT_EQ(logic.m_CurrentEpisodeName, L"ep2");
}

class LogicPartEndTest : public LogicFlowTest
{
protected:
    // The last step of a main-game (0) or bonus-chapter (1) list ends; the achievements it granted.
    std::vector<int32_t> EndPart(int32_t part)
    {
        game.achievements.clear();
        logic.m_Steps = {FlowStep(0, part, L"last")};
        logic.m_CurrentStep = 0;
        EXPECT_TRUE(logic.NextStep());
        return game.achievements;
    }
};

TEST_F(LogicPartEndTest, BothPartsWithoutHelpGrantTheirAchievementsInEitherOrder)
{
    using Flags = std::vector<int32_t>;
    const Flags all = {16, 5, 17, 3};
    // Either part may end first; the second grants.
    EXPECT_EQ(EndPart(0), Flags{});
    EXPECT_EQ(EndPart(1), all);
    Player().Clear();
    EXPECT_EQ(EndPart(1), Flags{});
    EXPECT_EQ(EndPart(0), all);

    // Help used in either part (the flag the part must find clear) keeps that achievement back, in both orders.
    struct Case
    {
        bool tip;
        size_t flag;
        int32_t kept;
    };
    const Case cases[] = {
        {true, 13, 16}, {true, 12, 16}, {true, 9, 5},  {true, 8, 5},
        {true, 0, 17},  {true, 1, 17},  {false, 0, 3}, {false, 2, 3},
    };
    for (const Case& c : cases)
    {
        for (const int32_t first : {0, 1})
        {
            Player().Clear();
            (c.tip ? Player().TipFlags[c.flag] : Player().StepFlags[c.flag]) = true;
            EndPart(first);
            Flags expected;
            for (int32_t id : all)
            {
                if (id != c.kept)
                {
                    expected.push_back(id);
                }
            }
            EXPECT_EQ(EndPart(1 - first), expected) << c.flag << " first " << first;
        }
    }
}

TEST_F(LogicPartEndTest, PartEndMarksAndTheQuickExpertAchievement)
{
    Slot().EpisodeName = L"ep1";
    Slot().CompletionCount = 2;
    EndPart(0);
    EXPECT_EQ(Player().FinishState1, 1);
    EXPECT_TRUE(Player().PartFinished);
    EXPECT_TRUE(Player().MenuFlag);
    EXPECT_EQ(Slot().CompletionCount, 3);
    EXPECT_TRUE(Slot().EpisodeName.empty());
    EXPECT_TRUE(Player().TipFlags[6]);
    EXPECT_FALSE(Player().TipFlags[7]);
    EXPECT_EQ(logic.m_FadeMode, 1);
    EXPECT_EQ(logic.m_Fade, 0.0f);
    EXPECT_EQ(game.dark.opacities.back(), 0.0f);
    EXPECT_EQ(game.darkVisible, 1.0f);
    Player().TipFlags[5] = true;
    EndPart(1);
    EXPECT_EQ(Player().FinishState2, 1);
    EXPECT_FALSE(Player().TipFlags[7]);

    qorgame::SDifficultyInfo expertLike;
    expertLike.Level = 3;
    expertLike.Tutor = expertLike.Map = expertLike.Sparkle = expertLike.Morph = expertLike.MorphHover = false;
    expertLike.Hint = expertLike.Skip = false;
    struct Case
    {
        int32_t level;
        bool expertLike;
        bool quick;
        int32_t part;
        bool grants;
    };
    const Case cases[] = {
        {2, false, true, 0, true},
        {3, true, true, 0, true},
        {3, false, true, 0, false},
        {0, false, true, 0, false},
        {2, false, false, 0, false},
        // Only the main game grants it.
        {2, false, true, 1, false},
    };
    for (const Case& c : cases)
    {
        Player().Clear();
        if (c.expertLike)
        {
            Player().Difficulty = expertLike;
        }
        Player().Difficulty.Level = c.level;
        Player().QuickPlay = c.quick;
        const std::vector<int32_t> granted = EndPart(c.part);
        EXPECT_EQ(std::count(granted.begin(), granted.end(), 15), c.grants ? 1 : 0) << c.level << c.quick;
    }

    // A main-game step followed by one of another part ends the main game as the last step does; the next step of
    // the same part begins instead.
    logic.m_Steps = {FlowStep(0, 0, L"m1"), FlowStep(0, 0, L"m2"), FlowStep(0, 1, L"b1")};
    logic.m_CurrentStep = 0;
    logic.m_FadeMode = 0;
    Player().Clear();
    EXPECT_TRUE(logic.NextStep());
    EXPECT_EQ(logic.m_CurrentStep, 1);
    EXPECT_EQ(logic.m_FadeMode, 0);
    EXPECT_TRUE(logic.NextStep());
    EXPECT_EQ(Player().FinishState1, 1);
    EXPECT_EQ(logic.m_FadeMode, 1);
    // Outside the list nothing ends.
    EXPECT_FALSE(logic.NextStep());
}

} // namespace
