// The game's states frame by frame, the frame update's order and the frame's drawing.

#include <gtest/gtest.h>

#include <cmath>

#include "ShellFixture.h"
#include "app/EngineGlobals.h"
#include "app/LoadProgress.h"
#include "core/Random.h"
#include "input/InputMouseWinClassic.h"
#include "objects/StaticObject3D.h"
#include "render/RenderSystemWinClassic.h"
#include "scene/BaseRolik.h"
#include "support/LogCapture.h"

using shelltest::Narrow;
using shelltest::ShellTest;

namespace
{

// The state after each frame, one character a frame.
std::string ShellTimeline(CGame& game, int frames)
{
    std::string timeline;
    for (int i = 0; i < frames; ++i)
    {
        game.Update(0.02f);
        timeline += static_cast<char>('0' + game.GetState());
    }
    return timeline;
}

class CShellStatesRenderSystem : public qorcore::CRenderSystemWinClassic
{
public:
    explicit CShellStatesRenderSystem(std::vector<std::wstring>* journal) : m_journal(journal) {}
    void SetGlobalZEnable(bool value, bool push) override
    {
        m_journal->push_back(std::wstring(L"Z ") + (value ? L"1 " : L"0 ") + (push ? L"push" : L"nopush"));
    }

private:
    std::vector<std::wstring>* m_journal;
};

class CShellStatesRolik : public CBaseRolik
{
public:
    explicit CShellStatesRolik(std::vector<std::wstring>* journal) : m_journal(journal) {}
    bool Render() override
    {
        m_journal->push_back(L"Rolik Render");
        return true;
    }

private:
    std::vector<std::wstring>* m_journal;
};

class CShellStatesEpisod : public CBaseEpisod
{
public:
    explicit CShellStatesEpisod(std::vector<std::wstring>* journal) : m_journal(journal) {}
    void Render() override { m_journal->push_back(L"Episod Render"); }

private:
    std::vector<std::wstring>* m_journal;
};

class CShellStatesOverlay : public qorgame::CStaticObject3D
{
public:
    explicit CShellStatesOverlay(std::vector<std::wstring>* journal) : m_journal(journal) {}
    bool Render() override
    {
        m_journal->push_back(L"Overlay Render");
        return true;
    }

private:
    std::vector<std::wstring>* m_journal;
};

class CShellStatesLoading : public CBaseLoadProgress
{
public:
    bool Step() override
    {
        ++steps;
        return true;
    }
    int GetState() override { return complete; }

    int steps = 0;
    int complete = 0;
};

class CShellStatesCursor : public qorgame::CMouseCursor
{
public:
    void SetPosition3D(const qormath::Vec3<float>& position, bool) override { placed = position; }
    qormath::Vec3<float> placed;
};

} // namespace

TEST_F(ShellTest, StateTimelines)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> queued;
        const char* timeline;
    };
    const Case cases[] = {
        {"loading, after loading, main menu", {1, 2}, "144"},
        {"two states queued in one frame enter in two frames", {1, 4}, "144"},
        {"start without logic comes back to the main menu", {6}, "644"},
        {"back to the menu passes through 8", {8}, "844"},
        {"a state without an entry step is stored", {7}, "777"},
    };
    for (const Case& row : cases)
    {
        game = std::make_unique<CGame>();
        for (int32_t state : row.queued)
        {
            game->PushState(state);
        }
        qortest::LogCapture log;
        EXPECT_EQ(ShellTimeline(*game, 3), row.timeline) << row.name;
    }
}

TEST_F(ShellTest, EnteringTheMainMenuWithoutItsWindowLogsAndWaits)
{
    qortest::LogCapture log;
    game->PushState(2);
    EXPECT_EQ(ShellTimeline(*game, 2), "44");
    const std::string text = log.Text();
    EXPECT_NE(text.find("CGame::OpenWindow. Not register window - MainMenuWindow"), std::string::npos) << text;
}

TEST_F(ShellTest, MainMenuWithExtrasReopensTheExtrasInReplayParts)
{
    Register(L"MainMenuWindow");
    Register(L"ExtrasExtWindow");
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    player.CurrentEpisode = 3;
    player.TempEpisodeName = L"rolik_a";
    game->PushState(9);
    EXPECT_EQ(ShellTimeline(*game, 1), "4");
    EXPECT_TRUE(CGame::IsWindowOpen(L"ExtrasExtWindow"));
    EXPECT_TRUE(game->IsInOrderList(L"MainMenuWindow"));
    EXPECT_TRUE(player.TempEpisodeName.empty());
    const std::vector<std::wstring> lines = TakeLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), L"ExtrasExtWindow Show 1"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), L"MainMenuWindow SetState 5"), lines.end());

    // In the main game the extras stay closed.
    game = std::make_unique<CGame>();
    Register(L"MainMenuWindow");
    Register(L"ExtrasExtWindow");
    player.CurrentEpisode = 0;
    game->PushState(9);
    ShellTimeline(*game, 1);
    EXPECT_FALSE(game->IsInOrderList(L"ExtrasExtWindow"));
}

TEST_F(ShellTest, ExitStateEndsTheFrameBeforeWindowsRun)
{
    Register(L"HudWindow");
    ASSERT_TRUE(game->OpenWindow(L"HudWindow", L""));
    TakeLines();
    game->PushState(5);
    qortest::LogCapture log;
    EXPECT_FALSE(game->Update(0.02f));
    EXPECT_NE(log.Text().find("G_EXIT_GAME"), std::string::npos);
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(ShellTest, GoToMainMenuOnlyFromTheMenuOrTheGame)
{
    for (int32_t state : {0, 1, 2, 4, 6, 7, 8})
    {
        game = std::make_unique<CGame>();
        game->m_state = state;
        const bool expected = state == 4 || state == 7;
        EXPECT_EQ(game->GoToMainMenu(), expected) << state;
        EXPECT_EQ(game->m_stateQueue.size(), expected ? 1u : 0u) << state;
    }
}

TEST_F(ShellTest, GameSpeedSlowsTheGameButNotThePlayTime)
{
    Register(L"HudWindow");
    ASSERT_TRUE(game->OpenWindow(L"HudWindow", L""));
    TakeLines();
    qorgame::GameSpeed = 0.0f;
    qorgame::GetCurrentPlayer().GlobalTime = 10.0f;
    EXPECT_TRUE(game->Update(0.5f));
    EXPECT_FLOAT_EQ(qorgame::GetCurrentPlayer().GlobalTime, 10.5f);
    EXPECT_EQ(TakeLines(), std::vector<std::wstring>{L"HudWindow Update 0"});
}

TEST_F(ShellTest, SimulatedClickLandsNearThePointAndPressesTheButton)
{
    CShellStatesCursor cursor;
    qorgame::CMouseCursor* savedCursor = g_pCurrentCursor;
    g_pCurrentCursor = &cursor;
    qorcore::SeedRand(7);
    g_bSimulatedClick = true;
    g_vSimulatedClickPoint = qormath::Vec3<float>(100.0f, 3.0f, -50.0f);
    EXPECT_TRUE(game->Update(0.02f));
    g_pCurrentCursor = savedCursor;
    EXPECT_FALSE(g_bSimulatedClick);
    EXPECT_LE(std::fabs(cursor.placed.x - 100.0f), 1.0f);
    EXPECT_LE(std::fabs(cursor.placed.y - 1000.0f), 1.0f);
    EXPECT_LE(std::fabs(cursor.placed.z + 50.0f), 1.0f);
    EXPECT_NE(cursor.placed.x, 100.0f) << "the generator moved the point";
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
    EXPECT_TRUE(mouse->IsButton(0, 1));
    EXPECT_TRUE(mouse->IsButton(0, 4));
    qorcore::GlobalMouseDestroy();
}

TEST_F(ShellTest, LoadingScreenIsSteppedUntilComplete)
{
    auto* loading = new CShellStatesLoading();
    g_pLoadProgress.reset(loading);
    game->PushState(1);
    game->ProcessStates();
    EXPECT_TRUE(game->Render());
    EXPECT_EQ(loading->steps, 1);
    EXPECT_TRUE(game->m_stateQueue.empty());
    loading->complete = 1;
    game->Render();
    EXPECT_EQ(game->m_stateQueue, std::list<int32_t>{2});
    // Entering 2 ends the loading screen.
    qortest::LogCapture log;
    game->Update(0.02f);
    EXPECT_FALSE(g_pLoadProgress);
    EXPECT_EQ(game->GetState(), 4);
}

TEST_F(ShellTest, FrameDrawsCutSceneWindowsThenOverlay)
{
    std::vector<std::wstring> draws;
    qorcore::SetGlobalRenderSystem(new CShellStatesRenderSystem(&draws));
    Register(L"AWindow");
    Register(L"BWindow");
    ASSERT_TRUE(game->OpenWindow(L"BWindow", L""));
    ASSERT_TRUE(game->OpenWindow(L"AWindow", L""));
    game->m_globalDark = std::make_shared<CShellStatesOverlay>(&draws);
    game->m_globalDarkVisible = 1.0f;

    // A cut-scene step: the logic has emptied its episode's name, and the clip is drawn all the same.
    g_pCurrentLogic = new CLogic();
    g_pCurrentLogic->m_Steps.resize(2);
    g_pCurrentLogic->m_CurrentStep = 1;
    g_pCurrentLogic->m_StepState = 1;
    g_pCurrentLogic->m_pRolik = std::make_shared<CShellStatesRolik>(&draws);
    game->PushState(7);
    game->ProcessStates();
    TakeLines();

    EXPECT_TRUE(game->Render());
    EXPECT_EQ(draws, (std::vector<std::wstring>{L"Z 0 nopush", L"Rolik Render", L"Z 0 nopush", L"Overlay Render"}));
    EXPECT_EQ(TakeLines(), (std::vector<std::wstring>{L"BWindow Render", L"AWindow Render"}));

    // An episode step draws the episode instead, without switching the depth test.
    draws.clear();
    TakeLines();
    g_pCurrentLogic->m_StepState = 3;
    g_pCurrentLogic->m_pEpisod = std::make_unique<CShellStatesEpisod>(&draws);
    game->Render();
    EXPECT_EQ(draws, (std::vector<std::wstring>{L"Episod Render", L"Overlay Render"}));

    // Before the first step, or past the last, nothing of the game is drawn.
    for (int32_t step : {-1, 2})
    {
        draws.clear();
        g_pCurrentLogic->m_CurrentStep = step;
        game->Render();
        EXPECT_EQ(draws, std::vector<std::wstring>{L"Overlay Render"}) << step;
    }
    g_pCurrentLogic->m_CurrentStep = 1;

    // At full black, or with the overlay hidden, neither draws.
    draws.clear();
    g_pCurrentLogic->m_FadeMode = 2;
    game->m_globalDarkVisible = 0.0f;
    game->Render();
    EXPECT_TRUE(draws.empty());
    qorcore::GlobalRenderSystemDestroy();
}
