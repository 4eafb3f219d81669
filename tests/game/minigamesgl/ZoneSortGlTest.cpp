// The items sorted between the zones of back 32 drawn on Mesa as the game draws it, inside the whole program: the
// spread start, and after the sort the room of back 32 with its swapped objects and the solved board the sort's door
// shows again, each written as a PNG and probed.

#include <gtest/gtest.h>

#include "minigames/Level_e8B32_mg2.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"
#include "support/wing/ZoneSortMoves.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// An item's face (the clock), a middle-shelf item's gold ring, a shelf and the room's replacement object.
constexpr uint32_t kClockFace = 0x7A8A9A;
constexpr uint32_t kGoldRing = 0xE8C040;
constexpr uint32_t kShelfColour = 0x6E5A40;
constexpr uint32_t kSwappedObject = 0xE8C070;

class ZoneSortGlTest : public qortest::DemoClassTest<CLevel_e8B32_mg2, qortest::DemoSceneGlTest>
{
protected:
    // A point of the item's face in that zone, beside its letters.
    Point Face(int32_t item, int32_t zone)
    {
        qorgame::Vec3f at = Level()->GetItems()[static_cast<size_t>(item)].spots[static_cast<size_t>(zone)];
        at.z += 22.0f;
        return ScenePoint(SceneFile(), at);
    }
    Point Ring(int32_t item, int32_t zone)
    {
        qorgame::Vec3f at = Level()->GetItems()[static_cast<size_t>(item)].spots[static_cast<size_t>(zone)];
        at.x -= 30.0f;
        return ScenePoint(SceneFile(), at);
    }
};

} // namespace

TEST_F(ZoneSortGlTest, TheSpreadStartTheRoomsSwappedObjectsAndTheSolvedBoardArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B32_mg2* board = Level();
    ASSERT_NE(board, nullptr);
    MoveTo(ScenePoint(SceneFile(), {-220.0f, 0.0f, 330.0f}));
    Frames(4);
    const qortest::SAppFrame start = Picture("zonesort-start.png");
    // The clock (item 0) on the left shelf only; the candle (item 2, of the middle shelf) ringed gold on the right.
    EXPECT_TRUE(Near(Probe(start, Face(0, 0)), ProbeRgb(kClockFace), 30)) << "the clock on the left";
    EXPECT_TRUE(Near(Probe(start, Face(0, 1)), ProbeRgb(kShelfColour), 30)) << "no clock in the middle";
    EXPECT_TRUE(Near(Probe(start, Ring(2, 2)), ProbeRgb(kGoldRing), 30)) << "the candle's gold ring";

    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(board->GetBoard().IsSolved());
    WaitForScene(zonesort::kRoom);
    Frames(4);
    const qortest::SAppFrame room = Picture("zonesort-room.png");
    // The skull left off the left shelf: its place on the table holds the replacement.
    CBaseLevel* scene = Scene(zonesort::kRoom);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(Near(Probe(room, ScenePoint(zonesort::kRoom, {-250.0f, 0.0f, -38.0f})), ProbeRgb(kSwappedObject), 30))
        << "the skull's replacement";

    OpenDoor(SceneFile(), zonesort::kRoom);
    ASSERT_FALSE(HasFatalFailure());
    board = Level();
    ASSERT_TRUE(board->IsWon());
    Frames(4);
    const qortest::SAppFrame solved = Picture("zonesort-solved.png");
    EXPECT_TRUE(Near(Probe(solved, Face(0, 0)), ProbeRgb(kClockFace), 30)) << "the clock left on the left";
    EXPECT_TRUE(Near(Probe(solved, Face(2, 1)), ProbeRgb(kShelfColour), 30)) << "the middle shelf emptied";
    ExpectNoErrors();
}
