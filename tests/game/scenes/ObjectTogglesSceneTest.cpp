// Back 8's hidden-object location and the object toggles of its region 1, played headless through the wing's door in
// slot 43 (tests/support/DemoSceneFixture.h). Nothing may log an error.

#include <gtest/gtest.h>

#include "support/DemoSceneFixture.h"

namespace
{

const wchar_t* const kTogglesLocation = L"e8back_8_hog.xml";
const wchar_t* const kPicturePiece = L"e8h8chastkartini";

class ObjectTogglesSceneTest : public qortest::DemoSceneTest
{
};

} // namespace

TEST_F(ObjectTogglesSceneTest, TheDoorOpensTheLocationWhosePicturePieceGoesIntoTheInventory)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    const int32_t mark = RecordIndex(qortest::demoscene::kWing, L"wing_mark_b8hog1");
    ASSERT_GE(mark, 0);
    EXPECT_FALSE(Visible(qortest::demoscene::kWing, mark)) << "unmarked before the toggles are solved";
    OpenDoor(kTogglesLocation);
    ASSERT_FALSE(HasFatalFailure());
    Click(RecordPoint(kTogglesLocation, L"e8h8chastkartini_zone"));
    EXPECT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(kPicturePiece), 1) << "in the inventory";
    const int32_t piece = RecordIndex(kTogglesLocation, kPicturePiece);
    ASSERT_GE(piece, 0);
    EXPECT_FALSE(Visible(kTogglesLocation, piece)) << "taken from the floor";

    // The way back leads to the wing.
    OpenDoor(qortest::demoscene::kWing, kTogglesLocation);
    ExpectNoErrors();
}
