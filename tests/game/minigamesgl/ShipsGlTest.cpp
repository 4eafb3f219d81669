// The ships and harbours of back 5 drawn on Mesa as the game draws it, inside the whole program: the start with
// the green ship faded in after its item, and the four ships in their harbours after the kept drag list, each
// written as a PNG and probed.

#include <gtest/gtest.h>

#include "minigames/Level_e8B5_mg.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The hulls' colours in the pictures, in colour order, and the sea's.
constexpr uint32_t kShipsGlHulls[4] = {0xC83028, 0xE0B820, 0x30A040, 0x8040C0};

class ShipsGlTest : public qortest::DemoClassTest<CLevel_e8B5_mg, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B5_mg* Ships() { return Level(); }
    // A ship's hull low and left of its deck, clear of the bow's lantern and of the post a harbour has at its
    // tile's lower corner: the cell's left corner plus the offset the pictures are drawn at.
    Point Hull(int32_t x, int32_t y)
    {
        qorgame::Vec3f at = Ships()->CellPosition(x, y);
        at.x += 76.0f;
        at.z -= 4.0f;
        return ScenePoint(SceneFile(), at);
    }
};

} // namespace

TEST_F(ShipsGlTest, StartAndTheShipsInTheirHarboursArePicturedAsTheGameDrawsThem)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    // The green ship's item taken in the wing before its door opens.
    Click(RecordPoint(qortest::demoscene::kWing, L"e8b5chastmg_zone"));
    Row().open(*this);
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B5_mg* ships = Ships();
    ASSERT_NE(ships, nullptr);
    Frames(4);
    const qortest::SAppFrame hidden = Picture("ships-start-green-hidden.png");
    EXPECT_FALSE(Near(Probe(hidden, Hull(7, 3)), ProbeRgb(kShipsGlHulls[2]), 40)) << "no green ship before its item";
    RunAction(SceneFile(), L"del_push_e8b5chastmg");
    Frames(10);
    const qortest::SAppFrame start = Picture("ships-start.png");
    for (int32_t s = 0; s < 4; ++s)
    {
        const SShipsBoard::SCell cell = SShipsBoard::kShipStart[s];
        EXPECT_TRUE(Near(Probe(start, Hull(cell.x, cell.y)), ProbeRgb(kShipsGlHulls[s]), 30))
            << "ship " << s << ": " << ::testing::PrintToString(Probe(start, Hull(cell.x, cell.y)));
    }

    // The wing's scripted solve.
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ships->IsSolved());
    Frames(2);
    const qortest::SAppFrame solved = Picture("ships-solved.png");
    for (int32_t s = 0; s < 4; ++s)
    {
        const SShipsBoard::SCell harbour = SShipsBoard::kHarbours[s];
        EXPECT_TRUE(Near(Probe(solved, Hull(harbour.x, harbour.y)), ProbeRgb(kShipsGlHulls[s]), 30))
            << "ship " << s
            << " in its harbour: " << ::testing::PrintToString(Probe(solved, Hull(harbour.x, harbour.y)));
    }
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}
