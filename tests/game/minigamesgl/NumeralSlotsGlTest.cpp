// The numeral slots of back 2 drawn on Mesa as the game draws them, inside the whole program: their door in the
// wing, the start with the three piles in the box and the tutorial's hint at the panel's back portal as the scene
// opens, and the board filled with the twelve numerals, each written as a PNG and probed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interface/HintMenu.h"
#include "minigames/Level_e8B2_mg.h"
#include "play/Logic.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/wing/NumeralSlotsMoves.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The letters' faces in their pictures: I cream, V pale blue, X salmon.
constexpr uint32_t kLetterI = 0xF0E0B0;
constexpr uint32_t kLetterV = 0xB0E0F0;
constexpr uint32_t kLetterX = 0xF0B8A0;
// The empty slot's floor.
constexpr uint32_t kSlotFloor = 0x6A5438;
// The hint box's plate, and the room it keeps above the panel's plate, in interface units.
constexpr uint32_t kHintBox = 0x182038;
constexpr float kBoxClearance = 12.0f;

class NumeralSlotsGlTest : public qortest::DemoClassTest<CLevel_e8B2_mg, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B2_mg* Numerals() { return Level(); }
    // A point on a letter's face beside its stroke, (dx, dz) from the middle of the place.
    Point OnPlace(int32_t slot, int32_t place, float dx, float dz)
    {
        qorgame::Vec3f at = Numerals()->PlacePosition(slot, place);
        at.x += dx;
        at.z += dz;
        return ScenePoint(SceneFile(), at);
    }
};

} // namespace

TEST_F(NumeralSlotsGlTest, TheStartWithTheTutorialsHintAndTheFilledBoardArePictured)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    // The door in niche 32 (column 6, row 2) shows IV in a slot.
    const qortest::SAppFrame wing = Picture("numeral-slots-door.png");
    EXPECT_TRUE(
        Near(Probe(wing, ScenePoint(qortest::demoscene::kWing, {-20.0f, 0.0f, 118.0f})), ProbeRgb(0x4A3A2A), 30))
        << "the numeral slots' door";
    // The wing pictured before the row's door opens the class.
    Row().open(*this);
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B2_mg* numerals = Numerals();
    ASSERT_NE(numerals, nullptr);
    MoveTo(ScenePoint(SceneFile(), {135.0f, 0.0f, 300.0f}));
    // The tutorial's hint shows as the scene opens, before any click; the piles stand full.
    Frames(14);
    ASSERT_TRUE(numerals->IsHintShown());
    const qortest::SAppFrame start = Picture("numeral-slots-start.png");
    EXPECT_TRUE(Near(Probe(start, ScenePoint(SceneFile(), {-566.0f + 12.0f, 0.0f, 136.0f})), ProbeRgb(kLetterI), 30))
        << "the first I of its pile";
    EXPECT_TRUE(Near(Probe(start, ScenePoint(SceneFile(), {-566.0f + 12.0f, 0.0f, -4.0f})), ProbeRgb(kLetterV), 30))
        << "the first V of its pile";
    EXPECT_TRUE(Near(Probe(start, ScenePoint(SceneFile(), {-566.0f + 12.0f, 0.0f, -144.0f})), ProbeRgb(kLetterX), 30))
        << "the first X of its pile";
    EXPECT_TRUE(Near(Probe(start, OnPlace(8, 1, 12.0f, 0.0f)), ProbeRgb(kSlotFloor), 30)) << "slot 8 empty";
    // The tutorial's box stands clear above the panel's plate, whose top edge the caption runs under: no row of the
    // plate shows the box's colour.
    auto* hints = dynamic_cast<CHintMenu*>(g_pCurrentLogic->m_pHintMenu.get());
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(hints, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->m_pMiniGameBack, nullptr);
    const qormath::Rect2<float> box = hints->GetRect(qorgame::kCoordUnits3D, 1);
    // The plate is drawn at its design place raised by the panel's slide.
    const float plateTop = panel->m_pMiniGameBack->GetRectRender(qorgame::kCoordUnits3D, 1).top + panel->m_fSlideY;
    ASSERT_GT(box.top, box.bottom) << "a box is up";
    EXPECT_GT(box.bottom, plateTop + kBoxClearance) << "the box's lower edge over the plate's top edge";
    // Its words read on its plate: light on dark, inside the rim.
    EXPECT_GE(
        qortest::WordsOnPlateContrast(start, box.left + 6.0f, box.bottom + 6.0f, box.right - 6.0f, box.top - 6.0f), 4.5)
        << "the tutorial's words on its plate";
    EXPECT_TRUE(Near(Probe(start, start.PlaneColumn(box.left + 8.0f), start.PlaneRow(box.bottom + 8.0f)),
                     ProbeRgb(kHintBox), 30))
        << "the box's plate";
    int32_t boxPixels = 0;
    for (int row = std::max(0, start.PlaneRow(plateTop)); row < start.height; ++row)
    {
        for (int column = std::max(0, start.PlaneColumn(box.left));
             column < std::min(start.width, start.PlaneColumn(box.right)); ++column)
        {
            boxPixels += Near(Probe(start, column, row), ProbeRgb(kHintBox), 8) ? 1 : 0;
        }
    }
    EXPECT_EQ(boxPixels, 0) << "pixels of the box on the panel";
    ASSERT_TRUE(RunAction(SceneFile(), L"a_delete_hint_portal_back"));

    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(numerals->GetBoard().IsSolved());
    MoveTo(ScenePoint(SceneFile(), {135.0f, 0.0f, 300.0f}));
    Frame(kFrameSeconds);
    const qortest::SAppFrame solved = Picture("numeral-slots-solved.png");
    // VIII: place 4 (leftmost) a V, place 1 an I; XII: place 3 an X.
    EXPECT_TRUE(Near(Probe(solved, OnPlace(8, 4, 12.0f, 16.0f)), ProbeRgb(kLetterV), 30)) << "VIII's V";
    EXPECT_TRUE(Near(Probe(solved, OnPlace(8, 1, 12.0f, 16.0f)), ProbeRgb(kLetterI), 30)) << "VIII's last I";
    EXPECT_TRUE(Near(Probe(solved, OnPlace(12, 3, 12.0f, 16.0f)), ProbeRgb(kLetterX), 30)) << "XII's X";
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}

// A letter held up past the wall's top edge, over the black band of a screen taller than the picture, is cut at the
// edge: the band stays black, the part still on the wall shows.
TEST_F(NumeralSlotsGlTest, AHeldLetterKeepsOffTheBandAboveTheWall)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    Row().open(*this);
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B2_mg* numerals = Numerals();
    ASSERT_NE(numerals, nullptr);
    Frames(2);
    ASSERT_TRUE(RunAction(SceneFile(), L"a_delete_hint_portal_back"));
    Click(numeralslots::PilePoint(*this, 0));
    Frames(4);
    ASSERT_GE(numerals->GetSelected(), 0) << "an I in the hand";
    // The pointer 12 units above the wall's top edge: the letter's upper half over the band.
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, 396.0f}));
    Frames(4);
    const qortest::SAppFrame held = Picture("numeral-slots-held-at-the-top.png");
    ASSERT_GT(held.fovY, 768.0f + 40.0f) << "the screen shows no band above the picture";
    EXPECT_TRUE(Near(Probe(held, ScenePoint(SceneFile(), {-12.0f, 0.0f, 404.0f})), ProbeRgb(0x000000), 12))
        << "the letter drawn over the band (left of the pointer's picture)";
    EXPECT_TRUE(Near(Probe(held, ScenePoint(SceneFile(), {-12.0f, 0.0f, 376.0f})), ProbeRgb(kLetterI), 30))
        << "the letter's lower part on the wall";
    ExpectNoErrors();
}
