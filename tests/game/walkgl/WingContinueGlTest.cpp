// Where Continue puts a player who left the game for the main menu from behind a wing's door, on the whole program
// drawn by Mesa: the library behind back 11 (a location reached through another) and a mini-game (the numeral slots
// of back 2) each resume in the scene the player left, the one the episode's save names; back 11's ray figure region
// resumes over back 11, whose scene the save names (a region closes with the game that opened it).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/TextConvert.h"
#include "menus/MainMenu.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "window/VirtualKeys.h"
#include "support/DemoSceneGlFixture.h"
#include "support/WingDoors.h"

namespace
{

using qortest::SWingDoor;

class WingContinueGlTest : public qortest::DemoSceneGlTest, public ::testing::WithParamInterface<const wchar_t*>
{
protected:
    // No error in the run's log (leaving a mini-game unfinished warns, as it should).
    void TearDown() override
    {
        EXPECT_EQ(log->Text().find("ERROR"), std::string::npos) << log->Text();
        qortest::DemoSceneGlTest::TearDown();
    }
    // Passes until `done` holds (at most `limit`); whether it holds.
    template <class Done> bool Until(int limit, Done done)
    {
        program->RunUntil(limit, done);
        return done();
    }
};

const SWingDoor* Row(const std::wstring& className)
{
    const std::vector<SWingDoor>& rows = qortest::WingDoors();
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const SWingDoor& r) { return r.className == className; });
    return row != rows.end() ? &*row : nullptr;
}

} // namespace

TEST_P(WingContinueGlTest, ContinueResumesInTheSceneTheDoorOpened)
{
    const SWingDoor* row = Row(GetParam());
    ASSERT_NE(row, nullptr);
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    row->open(*this);
    ASSERT_FALSE(HasFatalFailure()) << "the door did not open";
    Frames(20);
    // The scene under the player, the door's own or, for a region, its location.
    const std::wstring left = Shown();
    EXPECT_EQ(Top(), row->scene);

    // Escape opens the pause menu; its exit leads to the main menu, which saves the game.
    KeyState(qorplatform::kVkEscape, true);
    Frames(1);
    KeyState(qorplatform::kVkEscape, false);
    ASSERT_TRUE(Until(40, [] { return CGame::IsWindowOpen(L"EscWindow"); })) << "the pause menu opens";
    Frames(20);
    program->ClickWidget(L"EscWindow", L"BExit");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Until(200, [] { return g_pGame->GetState() == G_MAIN_MENU; }));
    Frames(40);
    EXPECT_EQ(qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.currentBack, left) << "the save's scene";

    // Play, the main game (a difficulty chosen, as the play menu's way in has it): the game goes on where it was left.
    qorgame::GetCurrentPlayer().Difficulty.Level = 0;
    program->ClickWidget(qorgame::CMainMenu::kWindowName, L"B_play");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Until(60, [] { return CGame::IsWindowOpen(L"PlayWindow"); }));
    Frames(20);
    program->ClickWidget(L"PlayWindow", L"BGame");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Until(200, [] { return g_pGame->GetState() == G_GAME_PROCESS; }));
    RunUntil(300, [&] { return Shown() == left && Settled(left); });
    EXPECT_EQ(Shown(), left) << "resumed in " << qorcore::WideToUtf8String(Shown());
    Picture("wing-continue-" + qorcore::WideToUtf8String(row->scene) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Doors, WingContinueGlTest,
                         ::testing::Values(L"CLevel_e8B11_1", L"CLevel_e8B2_mg", L"CLevel_e8B11_reg_2"),
                         [](const ::testing::TestParamInfo<const wchar_t*>& info)
                         { return qorcore::WideToUtf8String(info.param).substr(7); });
