// The turning jug of back 26's hidden-object region 2 played headless through the wing's door in slot 42 and the
// location's niche (tests/support/DemoSceneFixture.h), the horseshoe's first two pieces taken in the location: the
// first entry's half turn, a drag that turns the jug, a
// piece found by a click only while it faces the player, the hint that turns the next piece round, the search-only
// hint query that changes nothing; the last piece hands out the collection item, marks the door and closes the
// region; a save and resume keeps the found pieces and the door's mark.
// Nothing may log an error.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "objects/StaticObject3D.h"
#include "scenes/Level_e8B26_hog_reg_2.h"
#include "support/DemoClassTest.h"
#include "support/wing/TurningJugMoves.h"

namespace
{

const wchar_t* const kJugZone = L"b26hog_reg2_zone";

class TurningJugSceneTest : public qortest::DemoClassTest<CLevel_e8B26_hog_reg_2>
{
protected:
    CLevel_e8B26_hog_reg_2* Jug() { return Level(); }
    // The row's way in (the door, the horseshoe's pieces 1 and 2 taken in the location, where they lie in plain
    // sight, the niche's zone), with the pieces checked taken.
    void OpenWithPiecesTaken()
    {
        // The first collection item of all opens the tutorial's pop-up, which the fixture's shell does not register.
        OpenClass([] { qorgame::GetCurrentPlayer().Difficulty.Tutor = false; });
        ASSERT_FALSE(HasFatalFailure());
        for (const wchar_t* piece : turningjug::kLocationPieces)
        {
            const int32_t record = RecordIndex(Row().location, std::wstring(L"hk_") + piece);
            ASSERT_GE(record, 0);
            EXPECT_EQ(Scene(Row().location)->m_arObjects[static_cast<size_t>(record)].m_iState, 3) << "taken";
        }
        ASSERT_NE(Jug(), nullptr);
        ASSERT_TRUE(Jug()->HasVase());
    }
    qorgame::Vec3f PieceUp(int32_t piece)
    {
        qorgame::CStaticObject3D* model = Jug()->GetVase().pieceModels[static_cast<size_t>(piece)];
        EXPECT_NE(model, nullptr);
        return model != nullptr ? model->GetUp3D() : qorgame::Vec3f{0.0f, 0.0f, 0.0f};
    }
    bool PieceActive(int32_t piece)
    {
        CBaseLevel* region = Scene(SceneFile());
        const int32_t index =
            region->FindTriangleIndex(CLevel_e8B26_hog_reg_2::kPieceTriangles[static_cast<size_t>(piece)], true);
        return index >= 0 && region->m_arObjects[static_cast<size_t>(index)].m_bActive != 0;
    }
    static int32_t Found(int32_t piece) { return turningjug::Found(piece); }
    Point PiecePoint(int32_t piece) { return turningjug::PiecePoint(*this, piece); }
};

} // namespace

TEST_F(TurningJugSceneTest, ADragAPieceClickAndTheHintFindTheThreePieces)
{
    OpenWithPiecesTaken();
    ASSERT_FALSE(HasFatalFailure());
    // The first entry turns the jug half round in two seconds: piece 0 goes to the back, piece 1 comes round.
    EXPECT_TRUE(Jug()->GetTurn().firstTurn);
    ASSERT_TRUE(RunUntil(60, [&] { return !Jug()->GetTurn().IsTurning(); }));
    EXPECT_LT(PieceUp(0).y, 0.0f);
    EXPECT_NEAR(PieceUp(1).y, 1.0f, 1e-3f);
    EXPECT_FALSE(PieceActive(0));
    EXPECT_TRUE(PieceActive(1));
    // The wing's scripted solve, checked move by move.
    qorgame::Vec3f before;
    int32_t grabs = 0;
    qorgame::Vec3f still;
    Solve(
        [&](size_t i)
        {
            switch (i)
            {
                case 0:
                    // A click on the piece facing the player found it.
                    EXPECT_EQ(Found(1), 1);
                    // The drag next, to the right.
                    before = PieceUp(0);
                    grabs = SoundCount(L"b26hog_reg2_vazu_berem");
                    break;
                case 1:
                {
                    // A drag to the right turns the jug by 0.01 rad a unit; the turned-away piece stays unclickable
                    // meanwhile.
                    EXPECT_EQ(SoundCount(L"b26hog_reg2_vazu_berem"), grabs + 1);
                    EXPECT_FALSE(Jug()->IsDragging()) << "the release ends the drag";
                    const float turned = std::atan2(before.x, before.y) - std::atan2(PieceUp(0).x, PieceUp(0).y);
                    EXPECT_NE(std::fabs(std::remainder(turned, 6.2831855f)), 0.0f) << "the drag turned the jug";
                    // The search-only query answers and changes nothing; the hint itself turns piece 0 to the front.
                    still = PieceUp(0);
                    EXPECT_EQ(Jug()->ProcessHint(static_cast<int32_t>(CLevel_e8B26_hog_reg_2::kHintSearchOnly)), 12);
                    EXPECT_FALSE(Jug()->GetTurn().IsTurning());
                    EXPECT_EQ(PieceUp(0).x, still.x);
                    break;
                }
                case 2:
                    EXPECT_NEAR(PieceUp(0).x, 0.0f, 1e-3f);
                    EXPECT_GT(PieceUp(0).y, 0.0f);
                    EXPECT_TRUE(PieceActive(0));
                    break;
                case 3:
                    EXPECT_EQ(Found(0), 1);
                    break;
                case 4:
                    // The last piece: the hint turns it round, a click finds it; the item, the door's mark, the region
                    // closed.
                    EXPECT_TRUE(PieceActive(2));
                    break;
                default:
                    break;
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    RunUntil(60, [&] { return Top() != SceneFile(); });
    EXPECT_EQ(Found(2), 1);
    EXPECT_EQ(Top(), Row().location) << "the region closed";
    EXPECT_EQ(qorgame::GetCurrentPlayer().CollectionItems, std::vector<std::wstring>{L"e8h26r2_kollekciya"});
    EXPECT_EQ(DoneValue(), 3) << "the niche opens nothing more";
    EXPECT_TRUE(DoorMarked());
    EXPECT_TRUE(Done());

    SaveAndResume();
    for (int32_t piece = 0; piece < CLevel_e8B26_hog_reg_2::kPieces; ++piece)
    {
        EXPECT_EQ(Found(piece), 1) << piece;
    }
    EXPECT_EQ(qorgame::GetCurrentPlayer().CollectionItems, std::vector<std::wstring>{L"e8h26r2_kollekciya"});
}

TEST_F(TurningJugSceneTest, ASaveWithTheRegionOpenKeepsTheFindTrianglesActiveFlagsOnTheFacingPieces)
{
    OpenWithPiecesTaken();
    ASSERT_FALSE(HasFatalFailure());
    // After the first entry's half turn the flags are the opposite of the file's layout: piece 0 turned away, pieces 1
    // and 2 come round.
    ASSERT_TRUE(RunUntil(60, [&] { return !Jug()->GetTurn().IsTurning(); }));
    EXPECT_EQ((std::vector<bool>{PieceActive(0), PieceActive(1), PieceActive(2)}),
              (std::vector<bool>{false, true, true}));

    // Saved with the region open; the turn is not saved, so the resumed jug stands as the file lays it out, and the
    // saved flags, restored with the region, must not leave a turned-away piece findable (or a facing one not) even
    // before its first frame.
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(OpenRegion(Row().location, kJugZone), SceneFile());
    ASSERT_NE(Jug(), nullptr);
    for (int32_t piece = 0; piece < CLevel_e8B26_hog_reg_2::kPieces; ++piece)
    {
        EXPECT_EQ(PieceActive(piece), PieceUp(piece).y > 0.0f) << piece;
    }
    EXPECT_TRUE(PieceActive(0)) << "the file's layout faces piece 0";
    Frames(4);
    Click(PiecePoint(0));
    RunUntil(20, [&] { return Found(0) == 1; });
    EXPECT_EQ(Found(0), 1);
    EXPECT_EQ(Found(1), 0);

    // With every piece found the base serves the hint, but the request still ends a running drag first; a mere
    // query leaves it running.
    for (int32_t piece = 1; piece < CLevel_e8B26_hog_reg_2::kPieces; ++piece)
    {
        SetValue(L"find", CLevel_e8B26_hog_reg_2::kFoundValues[static_cast<size_t>(piece)], 1);
    }
    Press(RecordPoint(SceneFile(), L"tm_e8h26r2_text1"));
    ASSERT_TRUE(Jug()->IsDragging());
    Jug()->ProcessHint(static_cast<int32_t>(CLevel_e8B26_hog_reg_2::kHintSearchOnly));
    EXPECT_TRUE(Jug()->IsDragging()) << "the query";
    Jug()->ProcessHint(0);
    EXPECT_FALSE(Jug()->IsDragging()) << "the hint";
    EXPECT_FALSE(Jug()->GetTurn().IsTurning()) << "no piece left to turn round";
    Release();
    ExpectNoErrors();
}
