#pragma once
// The jointed bodies of region 9 of back 30: the shortest move list, and the region played as a player plays it
// through either side of the scene fixture (the wing's door into the hub, region 9 opened as the chain opens it, its
// zone, and heads dragged where they are drawn). Shared by the wing's row of the region, the rules, headless and GL
// tests; the way into the hub is the chain's (Back30Chain.h).

#include <cstdint>
#include <functional>
#include <iterator>

#include "support/wing/Back30Chain.h"
#include "objects/GeometryMath.h"
#include "scenes/JointedBodiesBoard.h"
#include "scenes/Level_e8B30_reg_9.h"
#include "support/DemoSceneFixture.h"

namespace jointedbodies
{

// One head move: body, head segment, direction (0 -x, 1 +z, 2 +x, 3 -z).
struct SHeadMove
{
    int32_t body;
    int32_t head;
    int32_t direction;
};
// The shortest solution (32 head moves, found once by a search from both ends). It leaves bodies 1 and 2 on each
// other's solution cells, which the win allows.
inline constexpr SHeadMove kSolution[] = {
    {0, 3, 3}, {0, 3, 2}, {0, 3, 3}, {0, 3, 3}, {0, 3, 0}, {0, 3, 0}, {1, 0, 0}, {1, 5, 0},
    {2, 0, 3}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {1, 5, 0}, {1, 5, 3}, {1, 5, 3}, {2, 0, 3},
    {2, 0, 0}, {2, 5, 3}, {3, 4, 0}, {3, 0, 1}, {3, 0, 0}, {3, 0, 3}, {3, 0, 0}, {1, 5, 0},
    {0, 3, 0}, {1, 5, 3}, {0, 3, 1}, {1, 5, 3}, {0, 3, 2}, {1, 5, 0}, {1, 5, 3}, {1, 0, 2},
};
inline constexpr size_t kSolutionLength = std::size(kSolution);

// A unit step in the region's plane for a direction.
inline qorgame::Vec3f DirectionStep(int32_t direction, float length)
{
    switch (direction)
    {
    case 0:
        return qorgame::Vec3f(-length, 0.0f, 0.0f);
    case 1:
        return qorgame::Vec3f(0.0f, 0.0f, length);
    case 2:
        return qorgame::Vec3f(length, 0.0f, 0.0f);
    default:
        return qorgame::Vec3f(0.0f, 0.0f, -length);
    }
}

inline const wchar_t* const kHub = L"e8back_30.xml";
inline const wchar_t* const kRegion = L"e8back_30_reg_9.xml";
inline const wchar_t* const kZone = L"e8b30_reg_9_zone";
inline const wchar_t* const kLock = L"activate_mg_e8b30r9";
inline const wchar_t* const kOpenAction = L"a_open_region_e1b30_reg_9";
inline const wchar_t* const kMoveSound = L"b30_reg9_dvizhenie";

inline CLevel_e8B30_reg_9* Bodies()
{
    return dynamic_cast<CLevel_e8B30_reg_9*>(qortest::CDemoSceneDriver::Scene(kRegion));
}

// Region 9 opened as the chain opens it: region 6 reported solved the first time (its report's value), the hub
// follows it up at the next frame by opening region 9; then its zone clicked: the region on top.
inline void OpenRegion(qortest::CDemoSceneDriver& driver)
{
    ASSERT_EQ(driver.Top(), kHub);
    ASSERT_EQ(driver.Value(L"find", L"first_open_e8b30_reg_9"), 1) << "region 9 waits for the chain";
    driver.SetValue(L"find", L"after_complite_minigame_e8b30_reg_6", 1);
    driver.Frames(2);
    ASSERT_TRUE(driver.ActionRan(kHub, kOpenAction));
    ASSERT_EQ(driver.Value(L"find", L"first_open_e8b30_reg_9"), 3);
    ASSERT_EQ(driver.OpenRegion(kHub, kZone), kRegion);
    ASSERT_NE(Bodies(), nullptr) << "the factory made no jointed bodies";
}

// The screen pixel where the head is drawn (its place through the region's placement), moved by `offset` in the
// region's plane: a press there grabs it.
inline qortest::CDemoSceneDriver::Point HeadPoint(qortest::CDemoSceneDriver& driver, int32_t body, int32_t head,
                                                  const qorgame::Vec3f& offset = qorgame::Vec3f())
{
    qorgame::Vec3f at = Bodies()->SegmentPosition(body, head);
    at.x += offset.x;
    at.z += offset.z;
    return driver.ScenePoint(kRegion, at);
}

// A head grabbed, dragged 32 units the direction's way in one step (the move starts), let go during the move, and
// the move waited for; then the click gap.
inline void DragHead(qortest::CDemoSceneDriver& driver, const SHeadMove& move)
{
    driver.Press(HeadPoint(driver, move.body, move.head));
    driver.MoveTo(HeadPoint(driver, move.body, move.head, DirectionStep(move.direction, 32.0f)));
    driver.Release();
    driver.RunUntil(20, [] { return !Bodies()->IsMoving(); });
    driver.Frames(qortest::CDemoSceneDriver::kClickGap);
}

// The move list played by drags, `onStep` after each move with its number. The last move is watched as it goes: the
// board is covered as the move starts, but the win is told only at the end of the move (and once).
inline void PlayMoveList(qortest::CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    // Counted from this play's start: the region can be played again once its clock has run out.
    const int32_t before = driver.ActionCount(kRegion, CLevel_e8B30_reg_9::kWinAction);
    const auto wins = [&] { return driver.ActionCount(kRegion, CLevel_e8B30_reg_9::kWinAction) - before; };
    for (size_t i = 0; i + 1 < kSolutionLength; ++i)
    {
        DragHead(driver, kSolution[i]);
        ASSERT_FALSE(Bodies()->IsMoving()) << i;
        ASSERT_EQ(wins(), 0) << i;
        if (onStep)
        {
            onStep(i);
        }
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
    }
    const SHeadMove& last = kSolution[kSolutionLength - 1];
    driver.Press(HeadPoint(driver, last.body, last.head));
    driver.MoveTo(HeadPoint(driver, last.body, last.head, DirectionStep(last.direction, 32.0f)));
    ASSERT_TRUE(Bodies()->IsMoving());
    EXPECT_TRUE(Bodies()->Board().AllMarkedCovered()) << "the board is covered as the move starts";
    driver.Release();
    EXPECT_EQ(wins(), 0) << "but the win waits for the end of the move";
    driver.RunUntil(20, [] { return !Bodies()->IsMoving(); });
    EXPECT_TRUE(Bodies()->IsWon());
    EXPECT_EQ(wins(), 1);
    if (onStep)
    {
        onStep(kSolutionLength - 1);
    }
}

} // namespace jointedbodies
