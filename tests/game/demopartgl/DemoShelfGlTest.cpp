// The hall's shelf inside the whole program as the program wires it, started in this process on the demo data root
// and drawn on Mesa's software renderer: from the main menu into the game, past the intro clip, to the hall; the
// shelf clicked where the player sees it opens its zoom region in its frame over the dimmed hall, the panel lists
// the six objects, each one clicked where it is drawn is crossed out, the last one brings the notices and the first
// title-book page's congratulation, and once that is answered the region closes back to the hall. The key screens
// are written as PNG files in the test's working folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameWiring.h"
#include "gui/GUILabel.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/DemoGame.h"
#include "support/DemoProgram.h"
#include "support/LogCapture.h"

namespace
{
using qortest::CDemoProgram;
using qortest::Probe;
using qortest::ProbeRgb;
using qortest::SAppFrame;

const wchar_t* const kShelfGlHall = L"demo_hall.xml";
const wchar_t* const kShelfGlRegion = L"demo_shelf.xml";
// The hall's records of the shelf's picture and zone; the region's records of its six objects are 1 to 6.
constexpr int32_t kShelfGlPicture = 5;
constexpr int32_t kShelfGlZone = 6;
// The colours the probes expect: the shelf's wood in the hall, the region's background between its boards.
constexpr uint32_t kShelfGlWood = 0x6A4420;
constexpr uint32_t kShelfGlBack = 0x5A3A1B;

class DemoShelfGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::filesystem::path root = qortest::DataRootDir();
        ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
        InstallGameWiring();
        program = std::make_unique<CDemoProgram>(root);
    }
    void TearDown() override
    {
        program.reset();
        RemoveGameWiring();
    }
    // Started, taken past the start screen and the menu's intro, then into the main game up to the hall.
    void StartToHall()
    {
        program->StartToMenu();
        ASSERT_FALSE(HasFatalFailure());
        program->EnterGame();
        ASSERT_FALSE(HasFatalFailure());
        program->RunUntilClipDone(
            []
            {
                CLogic* logic = g_pCurrentLogic;
                return logic->m_StepState == 3 && logic->m_pEpisod && CDemoProgram::Top() == kShelfGlHall &&
                       logic->m_pEpisod->fBlackAlpha == 0.0f && logic->m_FadeMode == 0;
            },
            "the hall shown after the intro clip");
        ASSERT_EQ(CDemoProgram::Top(), kShelfGlHall);
    }

    std::unique_ptr<CDemoProgram> program;
};

} // namespace

TEST_F(DemoShelfGlTest, TheShelfsObjectsAreClickedWhereTheyAreDrawnAndCrossedOut)
{
    qortest::LogCapture log;
    StartToHall();
    ASSERT_FALSE(HasFatalFailure());
    const SAppFrame hall = program->Screen("demo-shelf-hall.png");
    EXPECT_TRUE(qortest::Near(Probe(hall, CDemoProgram::OnScreen(kShelfGlHall, kShelfGlPicture, false)),
                              ProbeRgb(kShelfGlWood), 16))
        << "the shelf on the hall's wall";

    // The shelf opens its region; the panel lists the six objects.
    program->Click(kShelfGlHall, kShelfGlZone, 1);
    program->RunUntil(60,
                      []
                      {
                          return CDemoProgram::Top() == kShelfGlRegion &&
                                 CDemoProgram::Scene(kShelfGlRegion)->m_nRegionState == 1;
                      });
    ASSERT_EQ(CDemoProgram::Top(), kShelfGlRegion);
    program->RunUntil(20, [] { return false; });
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->m_vecHogLines.size(), 6u);
    const wchar_t* const names[] = {L"Cup", L"Ring", L"Candle", L"Book", L"Apple", L"Coin"};
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(panel->m_vecHogLines[i].pLabel->GetText(), names[i]);
    }
    const SAppFrame region = program->Screen("demo-shelf-region.png");
    // Between the top two boards, left of the middle, where no object stands.
    EXPECT_TRUE(
        qortest::Near(Probe(region, CDemoProgram::OnScreen(kShelfGlRegion, 0, false)), ProbeRgb(kShelfGlBack), 24))
        << "the region's background in the middle of the screen";

    // Each object clicked where it is drawn leaves the shelf and its line is crossed out; the line keeps the found
    // colour, the lines still to find keep the other one.
    qorgame::CGUILabel foundLook;
    foundLook.SetColorText(panel->m_cHogLineColour);
    const uint32_t found = foundLook.GetColorText();
    for (int32_t piece = 1; piece <= 6; ++piece)
    {
        SCOPED_TRACE(piece);
        program->Click(kShelfGlRegion, piece, piece == 3 ? 8 : 20);
        EXPECT_FALSE(CDemoProgram::Scene(kShelfGlRegion)->m_arObjects[static_cast<size_t>(piece)].m_bVisible);
        EXPECT_EQ(panel->m_vecHogLines[static_cast<size_t>(piece - 1)].bDone, 1);
        EXPECT_EQ(panel->m_vecHogLines[static_cast<size_t>(piece - 1)].pLabel->GetColorText(), found);
        if (piece < 6)
        {
            EXPECT_NE(panel->m_vecHogLines[static_cast<size_t>(piece)].pLabel->GetColorText(), found);
        }
        if (piece == 3)
        {
            program->Screen("demo-shelf-crossing.png");
        }
    }
    program->Screen("demo-shelf-found.png");

    // The rewards.
    const qorgame::SEpisodeSaveInfo& slot = qorgame::GetCurrentPlayer().GetCurrentEpisode();
    EXPECT_EQ(slot.DnevnikPages, std::vector<std::wstring>({L"p001", L"p003"}));
    EXPECT_EQ(slot.BookPages, std::vector<std::wstring>{L"p002"});
    EXPECT_EQ(qorgame::GetCurrentPlayer().Achievements, std::vector<int32_t>{18});
    // The first page of the title book brings its congratulation (the profile's tutorial notices are on).
    program->RunUntil(60, [] { return g_pGame->IsModalWindowOpen(); });
    ASSERT_TRUE(g_pGame->IsModalWindowOpen());
    const SAppFrame congratulation = program->Screen("demo-shelf-congratulation.png");
    ASSERT_TRUE(program->harness.MovePointer(congratulation.PlaneColumn(0.0f), congratulation.PlaneRow(-56.0f)));
    ASSERT_TRUE(program->harness.Frame());
    program->ClickHere();
    program->RunUntil(60, [] { return !g_pGame->IsModalWindowOpen(); });
    EXPECT_FALSE(g_pGame->IsModalWindowOpen());
    // With nothing left to find, the region closes back to the hall by itself.
    program->RunUntil(100, [] { return CDemoProgram::Top() == kShelfGlHall; });
    EXPECT_EQ(CDemoProgram::Top(), kShelfGlHall);
    program->RunUntil(40, [] { return false; });
    program->Screen("demo-shelf-back.png");

    qortest::ExpectCleanLog(log.Text());
}
