// The mini-game frame without scene data: the table against the level factory and the logic's replay lists, and
// over every installed class the action contract (a query in mode 1 changes nothing; any name in any case answers
// true), the tap-move fit of its row, the replay identifier recorded once, and achievements only with a game object.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/SceneLinkFakes.h"
#include "app/AppGlobals.h"
#include "core/TextCase.h"
#include "minigames/MiniGameCreators.h"
#include "minigames/MiniGameLevel.h"
#include "play/LevelFactory.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"

namespace
{

// The classes whose creators are installed, made by the level factory from their rows' scene files.
std::vector<std::unique_ptr<CMiniGameLevel>> MakeInstalledMiniGames()
{
    std::vector<std::unique_ptr<CMiniGameLevel>> games;
    for (const SMiniGameRow& row : kMiniGameRows)
    {
        std::unique_ptr<CBaseLevel> level(CreateLevelByName(std::wstring(row.sceneFile)));
        if (auto* game = dynamic_cast<CMiniGameLevel*>(level.get()))
        {
            level.release();
            games.emplace_back(game);
        }
    }
    return games;
}

// A stand-in class of the frame: its win runs the row's win action and records the replay id, its skip records it.
class CFrameTestMiniGame : public CMiniGameLevel
{
public:
    explicit CFrameTestMiniGame(const SMiniGameRow& row = MiniGameRowOf(L"CLevel_e8B24_mg"))
        : CMiniGameLevel(row, SMiniGameFit())
    {
    }
    bool Win()
    {
        const bool ran = RunWinAction();
        AddReplayId();
        return ran;
    }

    // The anchors the drawing below compares with; the numbers RenderAnchor received.
    void UseAnchors(EAnchorMatch match) { SetAnchors({L"Back", L"s_kolco3"}, match, true); }
    std::vector<size_t> anchorsDrawn;

protected:
    void OnSkip() override { AddReplayId(); }
    void RenderAnchor(const SBackObject& record, size_t anchor) override { anchorsDrawn.push_back(anchor); }
};

class MiniGameFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallMiniGameCreators();
        qorgame::GetCurrentPlayer().PlayedMiniGames.clear();
        m_fSavedFovX = FovX;
        m_fSavedFovY = FovY;
    }
    void TearDown() override
    {
        RemoveMiniGameCreators();
        qorgame::GetCurrentPlayer().PlayedMiniGames.clear();
        FovX = m_fSavedFovX;
        FovY = m_fSavedFovY;
    }

    float m_fSavedFovX = 0.0f;
    float m_fSavedFovY = 0.0f;
};

// Every row: the factory's class of its scene file, once, found by the lookup, with its names sharing the row's
// identifier, its replay id one the extras replay, and a creator installed that makes the class of this row.
TEST_F(MiniGameFrameTest, TableRowsAreTheFactoryRowsAndTheReplayLists)
{
    const std::vector<SLevelFactoryRow> factory = GetLevelFactoryRows();
    std::set<std::wstring> classes;
    for (const SMiniGameRow& row : kMiniGameRows)
    {
        const std::wstring file(row.sceneFile);
        auto found = std::find_if(factory.begin(), factory.end(),
                                  [&file](const SLevelFactoryRow& f)
                                  { return qorcore::FoldCase(f.fileName) == qorcore::FoldCase(file); });
        ASSERT_NE(found, factory.end()) << "no factory row for " << file;
        EXPECT_EQ(found->className, row.className) << file;
        EXPECT_TRUE(classes.insert(std::wstring(row.className)).second) << "twice: " << file;
        EXPECT_EQ(FindMiniGameRow(row.className), &row) << file;
        // The names share the row's identifier.
        EXPECT_NE(row.winAction.find(row.id), std::wstring_view::npos) << file;
        if (!row.gatingValue.empty())
        {
            EXPECT_EQ(row.gatingValue.substr(row.gatingValue.size() - row.id.size()), row.id) << file;
        }
        // Every replay id is one the extras replay from a part, but the one of back 10, which the part table lacks.
        if (!row.replayId.empty())
        {
            const bool listed = CLogic::GetRolikGamePart(std::wstring(row.replayId)) != -1;
            EXPECT_EQ(listed, row.replayId != L"e8b10_mg") << std::wstring(row.replayId);
        }
        std::unique_ptr<CBaseLevel> level(CreateLevelByName(file));
        auto* game = dynamic_cast<CMiniGameLevel*>(level.get());
        ASSERT_NE(game, nullptr) << "no creator for " << file;
        EXPECT_EQ(&game->GetRow(), &row) << file;
    }
    EXPECT_EQ(classes.size(), 34u);
    EXPECT_EQ(FindMiniGameRow(L"CLevel_e8B24_mg4"), nullptr);
}

TEST_F(MiniGameFrameTest, InstalledClassesAnswerEveryActionAndIgnoreQueries)
{
    std::vector<std::unique_ptr<CMiniGameLevel>> games = MakeInstalledMiniGames();
    ASSERT_FALSE(games.empty());
    for (std::unique_ptr<CMiniGameLevel>& game : games)
    {
        const std::wstring cls(game->GetRow().className);
        const std::wstring gating(game->GetRow().gatingValue);
        const std::vector<std::wstring> names = {L"a_back_start",
                                                 L"A_SKIP",
                                                 L"a_Reload_MiniGame",
                                                 std::wstring(game->GetRow().winAction),
                                                 L"start_final_anim_b1_mg",
                                                 L"a_nothing_known",
                                                 L""};
        // A query changes nothing: no log line, no logic value, no replay id.
        qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.SetValue(L"find", gating, 1);
        {
            qortest::LogCapture log;
            for (const std::wstring& name : names)
            {
                EXPECT_TRUE(game->OnAction(name, 1)) << cls << " " << name;
            }
            EXPECT_EQ(log.Text(), "") << cls;
        }
        EXPECT_TRUE(qorgame::GetCurrentPlayer().PlayedMiniGames.empty()) << cls;
        // A class without a gating value reads none.
        EXPECT_EQ(game->GetGatingValue(), gating.empty() ? 0 : 1) << cls;
        EXPECT_FALSE(game->IsWinLatched()) << cls;
        // Any name in any case, in any other mode, answers true; the skip is taken without regard to case.
        for (int32_t mode : {0, 8, 16})
        {
            EXPECT_TRUE(game->OnAction(L"A_Nothing_Known", mode)) << cls << " mode " << mode;
        }
        EXPECT_TRUE(game->OnAction(L"A_SKIP", 0)) << cls;
        const std::vector<std::wstring>& played = qorgame::GetCurrentPlayer().PlayedMiniGames;
        // The two games of back 6 record their replay ids on their last levels only, which no value chooses here.
        const bool lastLevelOnly = cls == L"CLevel_e8B6_mg2" || cls == L"CLevel_e8B6_mg";
        EXPECT_EQ(played.size(), game->GetRow().replayId.empty() || lastLevelOnly ? 0u : 1u) << cls;
        qorgame::GetCurrentPlayer().PlayedMiniGames.clear();
    }
}

TEST_F(MiniGameFrameTest, TapMoveFitOfEveryInstalledClass)
{
    struct Case
    {
        const wchar_t* cls;
        float position;
        bool immediate;
        float threshold;
        float height;
    };
    const Case cases[] = {
        {L"CLevel_e8B1_mg", 0.85f, true, 740.0f, 740.0f},
        {L"CLevel_e8B1_mg2", 0.0f, false, 740.0f, 740.0f},
        {L"CLevel_e8B7_mg", 0.0f, true, 740.0f, 740.0f},
        {L"CLevel_e8B8_mg", 0.85f, true, 740.0f, 740.0f},
        {L"CLevel_e8B10_mg", 0.0f, false, 740.0f, 740.0f},
        {L"CLevel_e8B10_mg2", 0.0f, false, 740.0f, 740.0f},
        {L"CLevel_e8B19_mg", 0.85f, true, 740.0f, 790.0f},
        {L"CLevel_e8B22_mg", 0.0f, false, 740.0f, 790.0f},
        {L"CLevel_e8B21_mg", 0.0f, false, 740.0f, 740.0f},
        {L"CLevel_e8B23_mg", 0.0f, true, 740.0f, 740.0f},
        {L"CLevel_e8B27_mg", 0.0f, false, 740.0f, 740.0f},
        {L"CLevel_e8B28_mg", 0.0f, false, 740.0f, 740.0f},
        {L"CLevel_e8B5_mg", 0.0f, false, 740.0f, 740.0f},
        {L"CLevel_e8B24_mg", 0.0f, false, 740.0f, 740.0f},
        {L"CLevel_e8B25_mg", 0.0f, false, 740.0f, 790.0f},
        {L"CLevel_e8B4_mg", 0.0f, false, 740.0f, 740.0f},
        {L"CLevel_e8B6_mg2", 0.0f, false, 740.0f, 740.0f},
        {L"CLevel_e8B6_mg", 0.85f, true, 740.0f, 740.0f},
        {L"CLevel_e8B24_mg3", 0.0f, false, 740.0f, 740.0f},
        {L"CLevel_e8B41_mg", 0.0f, false, 740.0f, 740.0f},
        {L"CLevel_e8B29_mg", 0.0f, false, 740.0f, 740.0f},
        {L"CLevel_e8B9_mg", 0.0f, false, 740.0f, 790.0f},
        {L"CLevel_e8B32_mg", 0.0f, true, 740.0f, 740.0f},
        {L"CLevel_e8B32_mg2", 0.0f, true, 740.0f, 740.0f},
        {L"CLevel_e8B36_mg", 0.0f, true, 740.0f, 740.0f},
        {L"CLevel_e8B37_mg", 0.0f, true, 740.0f, 740.0f},
        {L"CLevel_e8B35_mg", 0.0f, false, 740.0f, 740.0f},
        {L"CLevel_e8B35_mg2", 0.85f, true, 740.0f, 790.0f},
        {L"CLevel_e8B38_mg", 0.0f, true, 780.0f, 780.0f},
        {L"CLevel_e8B40_mg", 0.0f, true, 740.0f, 740.0f},
        {L"CLevel_e8B13_mg", 0.0f, false, 740.0f, 740.0f},
        {L"CLevel_e8B2_mg", 0.0f, false, 740.0f, 790.0f},
        {L"CLevel_e8B17_mg", 0.85f, true, 740.0f, 740.0f},
        {L"CLevel_e8B20_mg", 0.0f, false, 740.0f, 740.0f},
    };
    CRecordingSceneLogic logic;
    std::vector<std::unique_ptr<CMiniGameLevel>> games = MakeInstalledMiniGames();
    ASSERT_EQ(games.size(), std::size(cases)) << "one row a class";
    for (const Case& c : cases)
    {
        auto it =
            std::find_if(games.begin(), games.end(), [&c](const auto& g) { return g->GetRow().className == c.cls; });
        ASSERT_NE(it, games.end()) << c.cls;
        CMiniGameLevel& game = **it;
        EXPECT_FLOAT_EQ(game.GetFit().position, c.position) << c.cls;
        EXPECT_EQ(game.GetFit().immediate, c.immediate) << c.cls;
        EXPECT_FLOAT_EQ(game.GetFit().threshold, c.threshold) << c.cls;
        EXPECT_FLOAT_EQ(game.GetFit().height, c.height) << c.cls;

        FovX = 1024.0f;
        FovY = 700.0f;
        // Tap-move off: nothing moves.
        logic.panel.tapMove = false;
        game.FitForTapMove();
        EXPECT_EQ(game.m_bScrollLock, 0) << c.cls;
        EXPECT_FLOAT_EQ(game.m_vScrollScale.x, 1.0f) << c.cls;
        // On, on a view lower than the threshold: locked, scrolled and fitted to the height.
        logic.panel.tapMove = true;
        game.FitForTapMove();
        EXPECT_EQ(game.m_bScrollLock, 1) << c.cls;
        EXPECT_FLOAT_EQ(game.m_fScrollPos, c.position) << c.cls;
        // The height fit that follows settles the scroll at once, whether the row animates it or not.
        EXPECT_EQ(game.m_bScrolling, 0) << c.cls;
        EXPECT_NEAR(game.m_vScrollScale.x, std::max(700.0f / c.height, FovX / MaxViewWidth), 1e-5f) << c.cls;
    }
    // On a view as high as 800 the scene keeps its scale.
    for (const Case& c : cases)
    {
        const SMiniGameRow* row = FindMiniGameRow(c.cls);
        ASSERT_NE(row, nullptr) << c.cls;
        std::unique_ptr<CBaseLevel> level(CreateLevelByName(std::wstring(row->sceneFile)));
        auto* game = dynamic_cast<CMiniGameLevel*>(level.get());
        ASSERT_NE(game, nullptr) << c.cls;
        FovY = 800.0f;
        game->FitForTapMove();
        EXPECT_EQ(game->m_bScrollLock, 1) << c.cls;
        EXPECT_FLOAT_EQ(game->m_fScrollPos, c.position) << c.cls;
        EXPECT_FLOAT_EQ(game->m_vScrollScale.x, 1.0f) << c.cls;
        // Without a height fit a row that animates its scroll is still moving.
        EXPECT_EQ(game->m_bScrolling, c.immediate ? 0 : 1) << c.cls;
    }
}

// The row's gating kind decides when the puzzle plays: the value read now, until solved, as it stood on the last
// start, or always.
TEST_F(MiniGameFrameTest, GatingFollowsTheRowsKind)
{
    struct Case
    {
        const wchar_t* cls;
        int32_t atStart;
        int32_t later;
        bool open;
    };
    const Case cases[] = {
        {L"CLevel_e8B24_mg", 0, 1, true},  {L"CLevel_e8B24_mg", 1, 0, false}, {L"CLevel_e8B24_mg", 1, 3, false},
        {L"CLevel_e8B37_mg", 3, 0, true},  {L"CLevel_e8B37_mg", 0, 2, true},  {L"CLevel_e8B37_mg", 0, 3, false},
        {L"CLevel_e8B17_mg", 1, 0, true},  {L"CLevel_e8B17_mg", 0, 1, false}, {L"CLevel_e8B17_mg", 3, 1, false},
        {L"CLevel_e8B20_mg", 0, 0, true},
    };
    for (const Case& c : cases)
    {
        CFrameTestMiniGame game(MiniGameRowOf(c.cls));
        const std::wstring value(game.GetRow().gatingValue);
        if (!value.empty())
        {
            CScenePuzzleLevel::SetLogicValue(L"find", value, c.atStart);
        }
        game.OnAction(L"A_Back_Start", 0);
        if (!value.empty())
        {
            CScenePuzzleLevel::SetLogicValue(L"find", value, c.later);
            // A query changes nothing, the on-start reading included.
            game.OnAction(L"a_back_start", 1);
        }
        EXPECT_EQ(game.IsPlayOpen(), c.open) << c.cls << " " << c.atStart << " " << c.later;
        if (!value.empty())
        {
            CScenePuzzleLevel::SetLogicValue(L"find", value, 0);
        }
    }
}

// A custom-drawn record reaches the class as the number of its anchor, its name compared as the class asked; any
// other record does not reach it.
TEST_F(MiniGameFrameTest, CustomDrawnRecordsReachTheClassByAnchor)
{
    struct Case
    {
        EAnchorMatch match;
        const wchar_t* name;
        int32_t anchor;
    };
    const Case cases[] = {
        {EAnchorMatch::Folded, L"back", 0},      {EAnchorMatch::Folded, L"S_KOLCO3", 1},
        {EAnchorMatch::Folded, L"s_kolco", -1},  {EAnchorMatch::Exact, L"Back", 0},
        {EAnchorMatch::Exact, L"back", -1},      {EAnchorMatch::Exact, L"s_kolco3", 1},
        {EAnchorMatch::Exact, L"s_Kolco3", -1},
    };
    for (const Case& c : cases)
    {
        CFrameTestMiniGame game;
        game.UseAnchors(c.match);
        SBackObject record;
        record.m_sNameModel = c.name;
        game.RenderEntry(record);
        const std::vector<size_t> expected =
            c.anchor < 0 ? std::vector<size_t>{} : std::vector<size_t>{static_cast<size_t>(c.anchor)};
        EXPECT_EQ(game.anchorsDrawn, expected) << std::wstring(c.name);
    }
    // A class without anchors draws nothing of its own.
    CFrameTestMiniGame plain;
    SBackObject record;
    record.m_sNameModel = L"back";
    plain.RenderEntry(record);
    EXPECT_TRUE(plain.anchorsDrawn.empty());
}

TEST_F(MiniGameFrameTest, WinRunsOncePerStartAndTheReplayIdStandsOnce)
{
    CFrameTestMiniGame game;
    const std::vector<std::wstring>& played = qorgame::GetCurrentPlayer().PlayedMiniGames;
    // A differently spelt entry is another entry: the comparison is exact.
    qorgame::GetCurrentPlayer().PlayedMiniGames.push_back(L"B24_MG");
    EXPECT_TRUE(game.Win());
    EXPECT_TRUE(game.IsWinLatched());
    game.OnAction(L"a_skip", 0);
    // A reload keeps the latch; a second win within the start runs nothing.
    game.OnAction(L"a_reload_minigame", 0);
    EXPECT_FALSE(game.Win());
    EXPECT_EQ(played, (std::vector<std::wstring>{L"B24_MG", L"b24_mg"}));
    // A new start clears it.
    game.OnAction(L"a_back_start", 0);
    EXPECT_FALSE(game.IsWinLatched());
    EXPECT_TRUE(game.Win());
    EXPECT_EQ(played.size(), 2u);
}

TEST_F(MiniGameFrameTest, AchievementsOnlyWithAGameObject)
{
    CFrameTestMiniGame game;
    // No logic at all, then a logic without its game object, then with one.
    game.AddAchievement(11);
    CRecordingSceneLogicWithWindows logic;
    logic.hasWindows = false;
    game.AddAchievement(12);
    EXPECT_TRUE(logic.journal.empty());
    logic.hasWindows = true;
    game.AddAchievement(13);
    EXPECT_EQ(logic.journal, (std::vector<std::wstring>{L"AddAchievement 13"}));
}

} // namespace

TEST(MiniGameTurnAngle, EqualStepsComeRoundToZeroAndOtherAnglesWrapBelowAFullTurn)
{
    for (const int32_t steps : {4, 6})
    {
        const float step = 6.28318531f / static_cast<float>(steps);
        float angle = 0.0f;
        for (int32_t k = 1; k <= steps; ++k)
        {
            angle = CMiniGameLevel::NextTurnAngle(angle, step);
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 6.2831f);
        }
        EXPECT_FLOAT_EQ(angle, 0.0f) << steps << " steps";
    }
    EXPECT_NEAR(CMiniGameLevel::NextTurnAngle(6.0f, 1.0f), 0.7168147f, 1e-5f);
    EXPECT_FLOAT_EQ(CMiniGameLevel::NextTurnAngle(1.0f, 0.5f), 1.5f);
}
