// The wing's whole collection, by the scene actions that hand it out (the regions' wins and skips run them): every
// item of the first two kinds and the four hoards (the third to fifth kinds, the morphing objects) come once a
// profile, whichever of its scenes runs an action and however often, in the same game and in a game started over
// from the menus; so every count ends at its kind's total and never passes it. Nothing may log an error.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "saves/InfoPlayer.h"
#include "support/DemoSceneFixture.h"

namespace
{

struct SWingHandOut
{
    const wchar_t* scene;
    const wchar_t* action;
    // The counter it raises (0 the morphing objects, 1 to 5 the kinds) and by how much, the first time.
    size_t counter;
    int32_t amount;
};

// Two scenes of back 26 hand out the same item of the second kind: only the first counts.
const SWingHandOut kWingHandOuts[] = {
    {L"e8back_13_hog_reg_1.xml", L"a_collect_e8h13r1", 1, 1},
    {L"e8back_30_reg_8.xml", L"a_collect_e8b30_reg_8", 1, 1},
    {L"e8back_15_hog_reg_9.xml", L"a_collect_e8h15r9", 1, 1},
    {L"e8back_20_reg_9.xml", L"a_collect_e8b20r9", 1, 1},
    {L"e8back_24_reg_8.xml", L"a_collect_b24r8", 1, 1},
    {L"e8back_30_reg_7.xml", L"a_collect_e8b30_reg_7", 1, 1},
    {L"e8back_30_reg_6.xml", L"a_collect_e8b30_reg_6", 1, 1},
    {L"e8back_30_reg_9.xml", L"a_collect_e8b30_reg_9", 1, 1},
    {L"e8back_15_hog_reg_6.xml", L"a_collect_e8h15r6", 2, 1},
    {L"e8back_26_hog.xml", L"a_collect_e8h26r2", 2, 1},
    {L"e8back_26_hog_reg_2.xml", L"a_collect_e8h26r2", 2, 0},
    {L"e8back_11_reg_2.xml", L"a_collect_e8b11r2", 2, 1},
    {L"e8back_36_reg_2.xml", L"a_collect_e8b36r2", 2, 1},
    {L"e8back_36_reg_4.xml", L"a_collect_e8b36r4", 2, 1},
    {L"e8back_8_hog_reg_2.xml", L"a_collect_e8h8r2", 2, 1},
    {L"e8back_8_hog_reg_1.xml", L"a_collect_e8h8r1", 2, 1},
    {L"e8back_20_reg_9.xml", L"a_collection_kind3", 3, 7},
    {L"e8back_15_hog_reg_6.xml", L"a_collection_kind4", 4, 8},
    {L"e8back_13_hog_reg_1.xml", L"a_collection_kind5", 5, 12},
    {L"e8back_15_hog_reg_9.xml", L"a_collection_morphs", 0, 30},
};

// The totals of the morphing objects and of the first five kinds.
using WingCounts = std::array<int32_t, 6>;
constexpr WingCounts kWingTotals = {30, 8, 7, 7, 8, 12};

class WingCollectionTest : public qortest::DemoSceneTest
{
protected:
    static WingCounts Counts()
    {
        WingCounts counts{};
        for (size_t counter = 0; counter < counts.size(); ++counter)
        {
            counts[counter] = Collected(counter);
        }
        return counts;
    }
    // Every hand-out run once; `first`: the pass of a profile that has none of it yet, whose every row raises its
    // counter by its amount; otherwise no row raises anything.
    void HandOutAll(bool first, const char* when)
    {
        for (const SWingHandOut& row : kWingHandOuts)
        {
            WingCounts expected = Counts();
            if (first)
            {
                expected[row.counter] += row.amount;
            }
            RunAction(row.scene, row.action);
            EXPECT_EQ(Counts(), expected) << qorcore::WideToUtf8String(row.action) << " in "
                                          << qorcore::WideToUtf8String(row.scene) << ", " << when;
        }
    }
};

} // namespace

TEST_F(WingCollectionTest, EveryItemAndHoardComesOnceAProfileAndNoCountPassesItsTotal)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    // The first collection item's tutorial window belongs to the whole program's windows (the GL side).
    qorgame::GetCurrentPlayer().Difficulty.Tutor = false;

    HandOutAll(true, "the first time");
    EXPECT_EQ(Counts(), kWingTotals) << "the wing's whole collection";
    HandOutAll(false, "again in the same game");

    StartOver();
    ASSERT_FALSE(HasFatalFailure());
    HandOutAll(false, "again in a game started over");
    EXPECT_EQ(Counts(), kWingTotals);
    ExpectNoErrors();
}
