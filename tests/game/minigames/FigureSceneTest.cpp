// The turning figures' scene without scene data (its pictures and zones absent, which it must survive): the hooks
// before the first start, skip turning the panel to the pattern with the shield closed and running no win action,
// and a new start setting every figure up again.

#include <gtest/gtest.h>

#include "minigames/Level_e8B8_mg.h"
#include "objects/MouseCursor.h"
#include "saves/InfoPlayer.h"
#include "support/LogCapture.h"
#include "support/SceneLinkFakes.h"

namespace
{

TEST(FigureSceneTest, SkipWithoutTheShieldAndANewStart)
{
    CRecordingSceneLogic logic;
    qorgame::CMouseCursor cursor;
    CLevel_e8B8_mg game;
    auto& values = qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
    values.SetValue(L"find", L"active_mg_e8b8mg", 1);
    values.SetValue(L"mouse", L"e8b8shit_open", 0);
    values.SetValue(L"mouse", L"e8b8shit_close", 0);

    // Before the first start the scene has no figures and its hooks do nothing.
    game.OnAction(L"a_reload_minigame", 0);
    game.UpdateScene(0.05f, &cursor);
    EXPECT_FALSE(game.HasFigures());
    EXPECT_FALSE(game.IsResetting());

    {
        qortest::LogCapture log;
        game.OnAction(L"a_back_start", 0);
    }
    ASSERT_TRUE(game.HasFigures());
    EXPECT_FALSE(CLevel_e8B8_mg::IsShieldOpen());
    game.OnAction(L"a_skip", 0);
    EXPECT_TRUE(game.IsSkipping());
    for (int32_t f = 0; f < 12; ++f)
    {
        game.UpdateScene(0.05f, &cursor);
    }
    EXPECT_TRUE(game.GetPanel().IsSolved()) << "skip turns the figures whatever the shield says";
    EXPECT_FALSE(game.GetPanel().AnyTurning());
    EXPECT_FALSE(game.IsWinLatched()) << "skip runs no win action";
    EXPECT_TRUE(game.IsSkipping()) << "skipping holds until the next start";
    EXPECT_TRUE(qorgame::GetCurrentPlayer().PlayedMiniGames.empty()) << "the figures have no replay id";

    {
        qortest::LogCapture log;
        game.OnAction(L"a_back_start", 0);
    }
    EXPECT_FALSE(game.IsSkipping());
    for (const SFigure& figure : game.GetPanel().figures)
    {
        EXPECT_FALSE(figure.isDown);
        EXPECT_FLOAT_EQ(figure.Alpha(), 0.0f);
    }
    // Nothing down: a reload starts no animation.
    values.SetValue(L"mouse", L"e8b8shit_open", 1);
    values.SetValue(L"mouse", L"e8b8shit_close", 3);
    EXPECT_TRUE(CLevel_e8B8_mg::IsShieldOpen());
    game.OnAction(L"a_reload_minigame", 0);
    EXPECT_FALSE(game.IsResetting());
}

} // namespace
