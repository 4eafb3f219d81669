// The press-or-drag record: a drag only past the threshold (equal is still a press), the height left out on the
// ground plane, a drag that stays one when the pointer comes back, and a new press that starts over.

#include <gtest/gtest.h>

#include <vector>

#include "scenes/PressGesture.h"
#include "support/MathNear.h"

using qortest::VecNear;
using EMeasure = SPressGesture::EMeasure;

TEST(PressGesture, FollowsThePointerFromThePressPoint)
{
    const qorgame::Vec3f press(100.0f, 7.0f, -50.0f);
    const struct Case
    {
        const char* what;
        EMeasure measure;
        std::vector<qorgame::Vec3f> moves; // followed in order, from `press`
        bool dragging;
        qorgame::Vec3f movement; // to the last move
    } cases[] = {
        {"not moved", EMeasure::Space, {{100, 7, -50}}, false, {0, 0, 0}},
        {"exactly the threshold is a press", EMeasure::Space, {{103, 7, -46}}, false, {3, 0, 4}},
        {"just past it is a drag", EMeasure::Space, {{103, 7, -45.9f}}, true, {3, 0, 4.1f}},
        {"height counts in space", EMeasure::Space, {{100, 13, -50}}, true, {0, 6, 0}},
        {"height is left out on the ground", EMeasure::Ground, {{100, 13, -50}}, false, {0, 0, 0}},
        {"on the ground past the threshold", EMeasure::Ground, {{94, 0, -50}}, true, {-6, 0, 0}},
        {"a drag stays one when the pointer comes back", EMeasure::Space, {{110, 7, -50}, {100, 7, -50}}, true,
         {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SPressGesture gesture{25.0f, c.measure};
        gesture.Press(press);
        for (const qorgame::Vec3f& at : c.moves)
        {
            gesture.Follow(at);
        }
        EXPECT_EQ(gesture.dragging, c.dragging);
        EXPECT_TRUE(VecNear(gesture.Movement(c.moves.back()), c.movement));
        // Beyond answers for the point alone, whatever came before.
        EXPECT_EQ(gesture.Beyond(c.moves.back()), qorgame::VectorLength(c.movement) > 5.0f);
    }
}

TEST(PressGesture, ANewPressStartsOver)
{
    SPressGesture gesture{25.0f};
    gesture.Press({0, 0, 0});
    ASSERT_TRUE(gesture.Follow({10, 0, 0}));
    gesture.Press({10, 0, 0});
    EXPECT_FALSE(gesture.dragging);
    EXPECT_FALSE(gesture.Follow({12, 0, 0})) << "measured from the new press point";
}
