// The beetle of back 23 drawn on Mesa as the game draws it, inside the whole program: the start with the beetle at
// the left entry beside the platforms, the left program entered on the wheels, and the solved board with the beetle
// out of the right exit and the platforms slid away, each written as a PNG and probed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/Level_e8B23_mg.h"
#include "shell/Game.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/RecordingAnalytics.h"
#include "window/WindowTypes.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The beetle's shell and a platform's light cell in the pictures.
constexpr uint32_t kBeetleShell = 0x2060C0;
constexpr uint32_t kBeetleLightCell = 0xB8A27A;
// The red arrow an entered turn shows on its wheel.
constexpr uint32_t kTurnArrow = 0xE03020;

class BeetleGlTest : public qortest::DemoClassTest<CLevel_e8B23_mg, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B23_mg* Beetle() { return Level(); }
    // A point of the beetle's shell, beside its middle line and its spots.
    Point Shell()
    {
        qorgame::Vec3f at = Beetle()->BeetlePosition();
        at.x += 12.0f;
        at.z += 6.0f;
        return ScenePoint(SceneFile(), at);
    }
};

} // namespace

TEST_F(BeetleGlTest, StartProgramAndSolvedArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B23_mg* beetle = Beetle();
    ASSERT_NE(beetle, nullptr);
    Frames(4);
    const qortest::SAppFrame start = Picture("beetle-start.png");
    EXPECT_TRUE(Near(Probe(start, Shell()), ProbeRgb(kBeetleShell), 30)) << "the beetle at the left entry";
    const CLevel_e8B23_mg::SPlatform& left = beetle->GetPlatform(SBeetleBoard::kLeft);
    const Point cornerCell = ScenePoint(SceneFile(), left.CellPosition(0, 0));
    EXPECT_TRUE(Near(Probe(start, cornerCell), ProbeRgb(kBeetleLightCell), 30)) << "the left platform's cell (0, 0)";

    // The wing's scripted solve; after its first move the left program is on the wheels: the first wheel shows a
    // right arrow (its middle is the arrow's shaft).
    Solve(
        [&](size_t step)
        {
            if (step == 0)
            {
                MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -320.0f}));
                Frames(2);
                const qortest::SAppFrame program = Picture("beetle-program.png");
                EXPECT_TRUE(
                    Near(Probe(program, ScenePoint(SceneFile(), {-104.0f, 0.0f, -173.0f})), ProbeRgb(kTurnArrow), 30))
                    << "the first wheel's arrow";
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(beetle->IsWon());
    ASSERT_TRUE(RunUntil(60, [&] { return ActionRan(SceneFile(), L"a_fina_anim_b23mg"); }));
    Frames(1);
    const qortest::SAppFrame solved = Picture("beetle-solved.png");
    EXPECT_TRUE(Near(Probe(solved, Shell()), ProbeRgb(kBeetleShell), 30)) << "the beetle at the right exit";
    EXPECT_FALSE(Near(Probe(solved, cornerCell), ProbeRgb(kBeetleLightCell), 40)) << "the platforms slid away";
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}

// The player quits the program inside the beetle, in the whole program: the title bar's close answered with the exit
// question's Yes, or the session's end (the terminate signal reaches the game as that message). The program ends,
// and on the way the mini-game's record is closed where it was played, with the time played, and no warning of a
// mini-game left unfinished is written.
struct SBeetleQuit
{
    const char* name;
    bool asked; // the title bar's close, answered Yes; else the session's end
};

class BeetleQuitGlTest : public BeetleGlTest, public ::testing::WithParamInterface<SBeetleQuit>
{
};

TEST_P(BeetleQuitGlTest, QuittingInsideClosesTheMiniGamesRecord)
{
    constexpr float kPlayed = 4.5f;
    const std::string kRecord = "Name|e8back_23_mg.xml|Text|t_e8b23mg|Time|";
    qortest::CRecordingAnalytics analytics;
    OpenMiniGame();
    ASSERT_FALSE(HasFatalFailure());
    qortest::CloseTutorialMessage(*this);
    Advance(kPlayed);

    qorplatform::SWindowMessage quit;
    quit.code = GetParam().asked ? qorplatform::kMsgClose : qorplatform::kMsgEndSession;
    ASSERT_TRUE(program->harness.Post(quit));
    if (GetParam().asked)
    {
        program->RunUntil(40, [] { return CGame::IsWindowOpen(L"ExitWindow"); });
        ASSERT_TRUE(CGame::IsWindowOpen(L"ExitWindow")) << "no exit question";
        // The question flies in before its buttons take a click.
        program->RunUntil(20, [] { return false; });
        program->ClickWidget(L"ExitWindow", L"BYes");
        ASSERT_FALSE(HasFatalFailure());
    }
    // The loop's pass answers false once the program ends.
    bool ended = false;
    for (int pass = 0; pass < 200 && !ended; ++pass)
    {
        ended = !program->harness.Frame();
    }
    ASSERT_TRUE(ended) << "the program runs on";
    program->harness.Stop();

    const std::string text = log->Text();
    EXPECT_EQ(text.find("Started, but not finished minigame"), std::string::npos) << text;
    EXPECT_EQ(text.find("Finished MiniGame without name"), std::string::npos) << text;
    ASSERT_EQ(analytics.events.size(), 1u) << "the mini-game's record goes out once";
    const std::string& record = analytics.events.front();
    ASSERT_EQ(record.rfind(kRecord, 0), 0u) << record;
    const int seconds = std::stoi(record.substr(kRecord.size()));
    EXPECT_GE(seconds, static_cast<int>(kPlayed)) << record;
    EXPECT_LE(seconds, static_cast<int>(kPlayed) + 3) << record;
}

INSTANTIATE_TEST_SUITE_P(Ways, BeetleQuitGlTest,
                         ::testing::Values(SBeetleQuit{"CloseAndYes", true}, SBeetleQuit{"SessionEnd", false}),
                         [](const ::testing::TestParamInfo<SBeetleQuit>& info)
                         { return std::string(info.param.name); });
