// The object toggles of back 8's hidden-object region 1 drawn on Mesa as the game draws them, inside the whole
// program: the empty cupboard at the start, and solved with the jug, the hat and the broom shown in their
// compartments under the cupboard's boards, each written as a PNG and probed.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/TextConvert.h"
#include "scenes/Level_e8B8_hog_reg_1.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/WidgetScreenPoint.h"
#include "support/wing/ObjectTogglesMoves.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

const wchar_t* const kTogglesGlLocation = L"e8back_8_hog.xml";
// The objects' colours at the probed points, and the cupboard's boards.
constexpr uint32_t kJugGlaze = 0xB8784A;
constexpr uint32_t kHatFelt = 0x303848;
constexpr uint32_t kBroomStraw = 0xD8B860;
constexpr uint32_t kBoard = 0x5A3E28;

class ObjectTogglesGlTest : public qortest::DemoClassTest<CLevel_e8B8_hog_reg_1, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B8_hog_reg_1* Toggles() { return Level(); }
    Point At(float x, float z) { return ScenePoint(SceneFile(), {x, 0.0f, z}); }
    // A click on the object's triangle and its fade, as the wing's solve clicks it.
    void Toggle(size_t item) { objecttoggles::ClickObject(*this, item); }
};

} // namespace

TEST_F(ObjectTogglesGlTest, TheEmptyCupboardAndTheJugHatAndBroomShownUnderItsBoards)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
    // The piece in place and the puzzle active, as the headless run leaves them before its last toggles.
    SetValue(L"find", L"chast_kartini_pushed_h8", 1);
    SetValue(L"find", L"active_minigame_h8r1", 1);
    OpenDoor(kTogglesGlLocation);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(OpenRegion(kTogglesGlLocation, L"b8hog_reg1_zone"), SceneFile());
    ASSERT_NE(Toggles(), nullptr);
    MoveTo(At(420.0f, 240.0f));
    Frames(2);
    const qortest::SAppFrame start = Picture("object-toggles-start.png");
    EXPECT_FALSE(Near(Probe(start, At(270.0f, -31.0f)), ProbeRgb(kJugGlaze), 30)) << "no jug at the start";
    EXPECT_FALSE(Near(Probe(start, At(-90.0f, -143.0f)), ProbeRgb(kHatFelt), 30)) << "no hat at the start";
    EXPECT_TRUE(Near(Probe(start, At(0.0f, -20.0f)), ProbeRgb(kBoard), 30)) << "the cupboard's middle post";

    Toggle(7);
    Toggle(9);
    Toggle(11);
    ASSERT_TRUE(Toggles()->Toggles().solved);
    MoveTo(At(420.0f, 240.0f));
    Frames(1);
    const qortest::SAppFrame solved = Picture("object-toggles-solved.png");
    EXPECT_TRUE(Near(Probe(solved, At(270.0f, -31.0f)), ProbeRgb(kJugGlaze), 30)) << "the jug";
    EXPECT_TRUE(Near(Probe(solved, At(-90.0f, -143.0f)), ProbeRgb(kHatFelt), 30)) << "the hat";
    EXPECT_TRUE(Near(Probe(solved, At(270.0f, -175.0f)), ProbeRgb(kBroomStraw), 30)) << "the broom";
    EXPECT_TRUE(Near(Probe(solved, At(0.0f, -20.0f)), ProbeRgb(kBoard), 30)) << "the post lies over the objects";
    ExpectNoErrors();
}

// After the picture's piece is fitted into its gap nothing of its use stays at the pointer, in an 800 x 600 window in
// German and English and in a 1280 x 800 one: the gear that marks a zone where the held item can be used shows while
// the piece is held over the gap, and once the piece is in place it shows neither in the region, nor in the location
// under it, nor in the wing (it stayed at the pointer, a gold square beside it, wherever the player went). At each
// place the frame round the gear's spot beside the pointer is compared with the same spot while the pointer rests
// elsewhere; the frames are written as PNG files.
struct SFittedWindow
{
    int32_t desktopWidth, desktopHeight; // the desktop; the window takes 0.8 of it
    const char* name;                    // the window it gives
    const wchar_t* language;
};

class PieceFittedGlTest : public ObjectTogglesGlTest, public ::testing::WithParamInterface<SFittedWindow>
{
protected:
    // The gear's spot while the pointer rests at `at`, pictured as `place`, against the same spot with the pointer at
    // `away`: no gear shows, the panel's marker is off.
    void ExpectNoGearBeside(const std::string& place, Point at, Point away)
    {
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr);
        MoveTo(at);
        Frames(4);
        EXPECT_EQ(panel->m_bZoneMarker, 0) << "the gear's marker at the pointer in " << place;
        const qorgame::Vec3f gear = Sum(panel->m_vCursorPos, panel->m_vGearOffset);
        const Point spot = qortest::InterfacePlanePoint(gear.x, gear.z);
        const std::string name = std::string(GetParam().name) + "-" + qorcore::WideToUtf8String(GetParam().language);
        const qortest::SAppFrame beside = Picture("piece-fitted-" + place + "-" + name + ".png");
        MoveTo(away);
        Frames(4);
        const qortest::SAppFrame elsewhere = Picture("piece-fitted-" + place + "-away-" + name + ".png");
        EXPECT_TRUE(Near(Probe(beside, spot), Probe(elsewhere, spot), 12))
            << "something stays beside the pointer in " << place << " at " << spot.first << ", " << spot.second;
    }
    static qorgame::Vec3f Sum(const qorgame::Vec3f& a, const qorgame::Vec3f& b)
    {
        return qorgame::Vec3f(a.x + b.x, a.y + b.y, a.z + b.z);
    }
};

TEST_P(PieceFittedGlTest, NothingStaysAtThePointerOnceThePieceIsFitted)
{
    program->harness.SetDesktop(GetParam().desktopWidth, GetParam().desktopHeight);
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    TextsIn(GetParam().language);
    OpenClassFromWing();
    ASSERT_FALSE(HasFatalFailure());
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    // The wing's scripted move: the piece from the strip into the gap; over the gap the gear marks the use.
    objecttoggles::TakePiece(*this);
    ASSERT_FALSE(HasFatalFailure());
    const Point gap = RecordPoint(SceneFile(), L"e8h8chastkartini_place");
    MoveTo(gap);
    Frames(4);
    EXPECT_EQ(panel->m_bZoneMarker, 1) << "no gear over the gap with the piece in the hand";
    objecttoggles::PlacePiece(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Value(L"find", L"chast_kartini_pushed_h8"), 1) << "the piece is not in place";

    ExpectNoGearBeside("region", gap, At(-380.0f, -200.0f));
    CloseRegion();
    ASSERT_FALSE(HasFatalFailure());
    const std::wstring location = Shown();
    ExpectNoGearBeside("location", ScenePoint(location, {-170.0f, 0.0f, 85.0f}),
                       ScenePoint(location, {350.0f, 0.0f, -200.0f}));
    Leave();
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoGearBeside("wing", ScenePoint(qortest::demoscene::kWing, {-170.0f, 0.0f, -262.0f}),
                       ScenePoint(qortest::demoscene::kWing, {340.0f, 0.0f, -262.0f}));
    ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Windows, PieceFittedGlTest,
                         ::testing::Values(SFittedWindow{1000, 750, "800x600", L"de"},
                                           SFittedWindow{1000, 750, "800x600", L"en"},
                                           SFittedWindow{1600, 1000, "1280x800", L"de"}),
                         [](const ::testing::TestParamInfo<SFittedWindow>& info) {
                             return std::string("W") + info.param.name + "_" +
                                    qorcore::WideToUtf8String(info.param.language);
                         });
