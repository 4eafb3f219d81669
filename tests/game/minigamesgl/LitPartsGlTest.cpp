// The lit parts of back 19 drawn on Mesa as the game draws them, inside the whole program: the lens bar held over
// the plate, the plate with every part's empty socket once it is used, the scroll opened beside it with the pattern,
// and the pattern glowing after its parts were clicked, each written as a PNG and probed.

#include <gtest/gtest.h>

#include "minigames/Level_e8B19_mg.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/wing/LitPartsMoves.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The pictures' colours: the plate's inner field, a part's empty socket in it (an unlit part is not drawn at all, so
// the plate shows where the parts are) and a part's bright core.
constexpr uint32_t kPlateField = 0x2A2620;
constexpr uint32_t kSocket = 0x5A5040;
constexpr uint32_t kPartCore = 0xFFF4C0;
// A place outside the pattern on the opened scroll.
constexpr uint32_t kScrollDark = 0x6A5A44;

class LitPartsGlTest : public qortest::DemoClassTest<CLevel_e8B19_mg, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B19_mg* Parts() { return Level(); }
    Point PartPoint(int32_t part) { return ScenePoint(SceneFile(), Parts()->GetPart(part).m_vPos); }
};

} // namespace

TEST_F(LitPartsGlTest, TheDarkPartsAndTheGlowingPatternArePicturedAsTheGameDrawsThem)
{
    // The wing's way in: the item taken in the wing, then the door.
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Parts(), nullptr);
    // The lens bar from the panel's strip (which slides up while the pointer rests on it), held over the plate, then
    // used there.
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    litparts::TakeItem(*this);
    ASSERT_FALSE(panel->IsHandEmpty()) << "the lens bar in the hand";
    const Point plate = RecordPoint(SceneFile(), L"e8b19chastmg_e8b19_mg");
    MoveTo(plate);
    Frames(2);
    Picture("lit-parts-item-held.png");
    Click(plate);
    ASSERT_EQ(Value(L"find", L"push_e8b19chastmg_e8b19_mg"), 1) << "the lens bar used";
    Frames(4);
    // At the start every part is dark and its place shows its empty socket, none of them under the lens bar in its
    // place; between two places the plate's field.
    const qortest::SAppFrame start = Picture("lit-parts-start.png");
    for (int32_t part = 0; part < SLitPartsBoard::kParts; ++part)
    {
        EXPECT_TRUE(Near(Probe(start, PartPoint(part)), ProbeRgb(kSocket), 16)) << "part " << part + 1 << "'s socket";
    }
    EXPECT_TRUE(Near(Probe(start, ScenePoint(SceneFile(), {-180.0f, 0.0f, 160.0f})), ProbeRgb(kPlateField), 16))
        << "the plate's field between parts 1 and 2";

    // The scroll opened at its place shows the pattern: part 2's place lit, part 1's dark; a click there closes it.
    Click(RecordPoint(SceneFile(), L"e8b19svitok"));
    Frames(2);
    const qortest::SAppFrame scroll = Picture("lit-parts-scroll.png");
    EXPECT_TRUE(Near(Probe(scroll, ScenePoint(SceneFile(), {-571.0f, 0.0f, 156.0f})), ProbeRgb(kPartCore), 24))
        << "part 2 lit on the scroll";
    EXPECT_TRUE(Near(Probe(scroll, ScenePoint(SceneFile(), {-625.0f, 0.0f, 156.0f})), ProbeRgb(kScrollDark), 24))
        << "part 1 dark on the scroll";
    Click(RecordPoint(SceneFile(), L"e8b19svitok"));
    EXPECT_NE(Value(L"find", L"open_svitok_e8b19mg"), 1) << "closed";

    // The wing's scripted solve, the lens bar already used.
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Parts()->IsFinished()) << "the pattern did not win";
    const qortest::SAppFrame solved = Picture("lit-parts-solved.png");
    EXPECT_TRUE(Near(Probe(solved, PartPoint(1)), ProbeRgb(kPartCore), 24)) << "part 2 glows";
    EXPECT_TRUE(Near(Probe(solved, PartPoint(0)), ProbeRgb(kSocket), 16)) << "part 1 stays dark";
    ExpectNoErrors();
}
