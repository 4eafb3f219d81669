// Back 8's hidden-object location and the object toggles of its region 1, played headless through the wing's door in
// slot 43 (tests/support/DemoSceneFixture.h): the picture's missing piece taken in the location and fitted from the
// panel's strip, which lets the objects react; the jug and the hat, then the broom while the puzzle is not yet active
// (the text action's tip makes it active), the broom again; the win once, the done value, the collection item, the
// door marked, kept by a save and resume; the panel's reload and skip, the reload refused once skipped, the way
// back. Nothing may log an error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/Level_e8B8_hog_reg_1.h"
#include "support/DemoClassTest.h"
#include "support/wing/ObjectTogglesMoves.h"

namespace
{

const wchar_t* const kTogglesLocation = L"e8back_8_hog.xml";
const wchar_t* const kPicturePiece = L"e8h8chastkartini";
constexpr size_t kCupboardJug = 7;
constexpr size_t kCupboardHat = 9;

class ObjectTogglesSceneTest : public qortest::DemoClassTest<CLevel_e8B8_hog_reg_1>
{
protected:
    CLevel_e8B8_hog_reg_1* Toggles() { return Level(); }
    // The location entered through the wing, the picture's piece taken, the region opened: the wing's row's way.
    void OpenToggles()
    {
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        // The first collection item of all opens the tutorial's pop-up, which the fixture's shell does not register.
        qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
        ASSERT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(kPicturePiece), 1) << "in the inventory";
        ASSERT_EQ(Top(), SceneFile());
        ASSERT_NE(Toggles(), nullptr);
        ASSERT_EQ(Toggles()->Toggles().items.size(), 12u);
    }
    void FitPiece() { objecttoggles::FitPiece(*this); }
    void ClickObject(size_t item) { objecttoggles::ClickObject(*this, item); }
    std::vector<size_t> Shown()
    {
        std::vector<size_t> shown;
        for (size_t i = 0; i < Toggles()->Toggles().items.size(); ++i)
        {
            if (Toggles()->Toggles().items[i].shown)
            {
                shown.push_back(i);
            }
        }
        return shown;
    }
    int32_t Wins() { return ActionCount(SceneFile(), CLevel_e8B8_hog_reg_1::kWinAction); }
};

} // namespace

TEST_F(ObjectTogglesSceneTest, ThePieceThenJugHatAndBroomSolveTheCupboardOnce)
{
    OpenToggles();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(DoorMarked()) << "unmarked before the toggles are solved";

    // Locked until the piece is in place.
    ClickObject(kCupboardJug);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(Toggles()->Toggles().items[kCupboardJug].clickable);

    // The wing's scripted solve: the piece fitted, the jug and the hat, the broom twice.
    int32_t clicks = 0;
    Solve(
        [&](size_t i)
        {
            switch (i)
            {
                case 0:
                {
                    EXPECT_EQ(Value(L"find", L"chast_kartini_pushed_h8"), 1);
                    EXPECT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(kPicturePiece), 0)
                        << "fitted, it leaves the inventory";
                    EXPECT_TRUE(Toggles()->Toggles().items[kCupboardJug].clickable);
                    const int32_t fitted = RecordIndex(SceneFile(), L"s_e8b8chastkartini");
                    EXPECT_TRUE(Visible(SceneFile(), fitted)) << "the picture whole";
                    clicks = SoundCount(L"b8hog_reg1_klik_po_obektu");
                    break;
                }
                case 2:
                    // Two toggles while the puzzle is not active; the third click shows the tip and makes it active
                    // instead.
                    EXPECT_EQ(Shown(), (std::vector<size_t>{kCupboardJug, kCupboardHat}));
                    EXPECT_EQ(SoundCount(L"b8hog_reg1_klik_po_obektu"), clicks + 2);
                    EXPECT_EQ(Value(L"find", L"active_minigame_h8r1"), 0);
                    break;
                case 3:
                    EXPECT_EQ(Shown(), (std::vector<size_t>{kCupboardJug, kCupboardHat}))
                        << "the text action instead of a toggle";
                    EXPECT_TRUE(ActionRan(SceneFile(), CLevel_e8B8_hog_reg_1::kTextAction));
                    EXPECT_EQ(Value(L"find", L"active_minigame_h8r1"), 1);
                    EXPECT_FALSE(TipText().empty()) << "the tip shows";
                    EXPECT_EQ(Wins(), 0);
                    break;
                case 4:
                    // The broom again: the fade ends on the solution and the win runs once.
                    EXPECT_TRUE(Toggles()->Toggles().fading);
                    EXPECT_EQ(Wins(), 0) << "not before the fade has ended";
                    break;
                default:
                    break;
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Top(), SceneFile()) << "the region closes";
    EXPECT_TRUE(Done());
    EXPECT_EQ(Wins(), 1);
    EXPECT_EQ(DoneValue(), 1);
    EXPECT_EQ(Value(L"region", L"e8b8hog_reg1"), 3) << "the cupboard opens nothing more";
    EXPECT_EQ(qorgame::GetCurrentPlayer().CollectionItems, std::vector<std::wstring>{L"e8h8r1_kollekciya"});
    EXPECT_TRUE(DoorMarked());

    SaveAndResume();
    EXPECT_EQ(DoneValue(), 1);
    EXPECT_TRUE(DoorMarked()) << "the mark survives a save";
    EXPECT_EQ(qorgame::GetCurrentPlayer().CollectionItems, std::vector<std::wstring>{L"e8h8r1_kollekciya"});
    ExpectNoErrors();
}

TEST_F(ObjectTogglesSceneTest, ThePanelsReloadHidesTheObjectsAndItsSkipSolvesWithoutTheWin)
{
    OpenToggles();
    ASSERT_FALSE(HasFatalFailure());
    FitPiece();
    ASSERT_FALSE(HasFatalFailure());
    ClickObject(0);
    ClickObject(kCupboardJug);
    EXPECT_EQ(Shown(), (std::vector<size_t>{0, kCupboardJug}));

    Frames(CDemoSceneDriver::kClickGap);
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b8hog_reg1_reset"));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Toggles()->Toggles().items[kCupboardJug].alpha, 0.0f);

    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b8hog_reg1_skip"));
    ASSERT_TRUE(RunUntil(30, [&] { return Toggles()->Toggles().solved; }));
    for (size_t i = 0; i < Toggles()->Toggles().items.size(); ++i)
    {
        const SToggleItem& item = Toggles()->Toggles().items[i];
        EXPECT_EQ(item.alpha, item.target ? 1.0f : 0.0f) << i;
    }
    EXPECT_EQ(Wins(), 0);
    EXPECT_EQ(DoneValue(), 1);
    // A reload now would blank a cupboard that takes no clicks: it is refused.
    const int32_t resets = SoundCount(L"b8hog_reg1_reset");
    RunAction(SceneFile(), L"a_reload_minigame");
    EXPECT_EQ(SoundCount(L"b8hog_reg1_reset"), resets);
    EXPECT_EQ(Toggles()->Toggles().items[kCupboardJug].alpha, 1.0f);
    ASSERT_TRUE(RunUntil(80, [&] { return Top() != SceneFile(); })) << "the region closes";
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(qorgame::GetCurrentPlayer().CollectionItems, std::vector<std::wstring>{L"e8h8r1_kollekciya"});
    // The way back leads to the wing.
    Frames(CDemoSceneDriver::kClickGap);
    OpenDoor(qortest::demoscene::kWing, kTogglesLocation);
    ExpectNoErrors();
}
