// The rope of back 41 without a renderer: the segment parameter, joint angles and texture repeats as tables; a pull
// past a roller and one through it; the straightening that cannot place a point; letting go (the reel-in and the
// rollers spinning back); a grip mid-rope; the skip path settling to the winning slot list; and seeded random pulls
// that must keep the rope sound.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "support/RopeBoard.h"
#include "minigames/Level_e8B41_mg.h"
#include "minigames/RollerRope.h"

namespace
{

using qorgame::Vec3f;
using ropeboard::RopeBoard;

float RopeTestDist(const Vec3f& a, const Vec3f& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The rope stays sound: finite points on y 0, the reel and guide fixed where they are, no two neighbours on one
// roller within 3, no two neighbours on one place.
void ExpectSoundRope(const CRope& rope, const char* where)
{
    const std::vector<CRope::PointPtr>& points = rope.GetPoints();
    ASSERT_GE(points.size(), 2u) << where;
    EXPECT_TRUE(points[0]->m_isFixed && points[1]->m_isFixed) << where;
    EXPECT_EQ(points[0]->m_position.x, CRope::kReel.x) << where;
    EXPECT_EQ(points[1]->m_position.x, CRope::kGuide.x) << where;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const CRopePoint& p = *points[i];
        ASSERT_TRUE(std::isfinite(p.m_position.x) && std::isfinite(p.m_position.z)) << where << " point " << i;
        ASSERT_TRUE(std::isfinite(p.m_texRepeat) && std::isfinite(p.m_texOffset)) << where << " point " << i;
        EXPECT_EQ(p.m_position.y, 0.0f) << where;
        if (i == 0)
        {
            continue;
        }
        const CRopePoint& q = *points[i - 1];
        EXPECT_GT(RopeTestDist(p.m_position, q.m_position), 0.0f) << where << " point " << i;
        if (p.m_slot != nullptr && p.m_slot == q.m_slot)
        {
            EXPECT_GT(RopeTestDist(p.m_position, q.m_position), 3.0f) << where << " point " << i;
        }
    }
}

TEST(RopeRules, SegmentParamJointAnglesAndTextureRepeats)
{
    struct SParam
    {
        Vec3f a, b, p;
        float t;
    };
    const SParam params[] = {
        {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}, 0.0f},
        {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, 1.0f},
        {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}, 0.5f},
        {{0, 0, 0}, {10, 0, 0}, {-5, 0, 0}, -0.5f},
        {{0, 0, 0}, {0, 0, 20}, {0, 0, 30}, 1.5f},
        {{0, 0, 0}, {10, 0, 10}, {5, 0, 5}, 0.5f},
        // The larger ratio wins; a zero denominator counts 0.
        {{0, 0, 0}, {10, 0, 1}, {2, 0, 0.9f}, 0.9f},
        {{0, 0, 0}, {0, 0, 0}, {3, 0, 3}, 0.0f},
    };
    for (const SParam& c : params)
    {
        EXPECT_NEAR(CRope::SegmentParam(c.a, c.b, c.p), c.t, 1e-6f) << c.p.x << " " << c.p.z;
    }

    struct SJoint
    {
        Vec3f a, b, p;
        float angle;
        bool sharp;
    };
    const SJoint joints[] = {
        {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, 0.0f, false},
        {{0, 0, 0}, {10, 0, 0}, {20, 0, -10}, 0.785398f, true},
        {{0, 0, 0}, {10, 0, 0}, {20, 0, 10}, -0.785398f, true},
        {{0, 0, 0}, {10, 0, 0}, {20, 0, -9.5f}, 0.759763f, false},
        {{0, 0, 0}, {10, 0, 0}, {10, 0, -10}, 1.570796f, true},
    };
    for (const SJoint& c : joints)
    {
        const float angle = CRope::JointAngle(c.a, c.b, c.p);
        EXPECT_NEAR(angle, c.angle, 1e-4f) << c.p.z;
        EXPECT_EQ(std::fabs(angle) > CRope::kSharpAngle, c.sharp) << c.p.z;
    }

    // A rope bent once by 30 degrees without rollers: the repeats are the lengths over 49 and the offsets run from
    // the end, each the fraction of the repeats after it; the mitred joint moves the corners by 24 tan(angle / 2).
    RopeBoard board;
    board.rope.Reset();
    std::array<Vec3f, 17> path{};
    path.fill(Vec3f(555.0f, 0.0f, 42.0f - 98.0f));
    path[16] = Vec3f(555.0f - 12.25f, 0.0f, 42.0f - 98.0f - 24.5f * std::sqrt(3.0f) / 2.0f);
    board.rope.AppendPoints(path);
    board.rope.Solve(0.0f, 0.0f);
    const std::vector<CRope::PointPtr>& points = board.rope.GetPoints();
    ASSERT_EQ(points.size(), 4u) << "the sixteen loose points on one place merge into one";
    struct SRepeat
    {
        size_t point;
        float repeat;
        float offset;
    };
    const SRepeat repeats[] = {{3, 0.5f, 0.0f}, {2, 2.0f, 0.5f}, {1, 235.0f / 49.0f, 0.5f}};
    for (const SRepeat& c : repeats)
    {
        EXPECT_NEAR(points[c.point]->m_texRepeat, c.repeat, 1e-5f) << c.point;
        EXPECT_NEAR(points[c.point]->m_texOffset, c.offset, 1e-5f) << c.point;
    }
    EXPECT_FALSE(points[3]->m_isDirty);
    EXPECT_FALSE(points[2]->m_isDirty);
    EXPECT_NEAR(board.rope.GetLength(), 235.0f + 98.0f + 24.5f, 1e-3f);
    const float angle = CRope::JointAngle(points[1]->m_position, points[2]->m_position, points[3]->m_position);
    EXPECT_NEAR(std::fabs(angle), 0.5235988f, 1e-4f);
    const float y = 24.0f * std::tan(angle / 2.0f);
    EXPECT_FALSE(points[3]->m_isSharp);
    EXPECT_NEAR(points[3]->m_corners[CRopePoint::kFarLeft].z, 24.5f - y, 1e-3f);
    EXPECT_NEAR(points[3]->m_corners[CRopePoint::kFarRight].z, 24.5f + y, 1e-3f);
    EXPECT_NEAR(points[2]->m_corners[CRopePoint::kNearLeft].z, y, 1e-5f);
    EXPECT_NEAR(points[2]->m_corners[CRopePoint::kNearRight].z, -y, 1e-5f);
    // A turn past 0.78 rad is sharp: no mitre, a corner piece instead.
    RopeBoard sharp;
    sharp.rope.Reset();
    path[16] = Vec3f(555.0f - 24.5f, 0.0f, 42.0f - 98.0f);
    sharp.rope.AppendPoints(path);
    sharp.rope.Solve(0.0f, 0.0f);
    ASSERT_EQ(sharp.rope.GetPoints().size(), 4u);
    EXPECT_TRUE(sharp.rope.GetPoints()[3]->m_isSharp);
    EXPECT_FLOAT_EQ(sharp.rope.GetPoints()[3]->m_corners[CRopePoint::kFarLeft].z, 24.5f);
    // The strip's vertex order: near right, far right, far left, far left, near left, near right.
    const std::array<Vec3f, 6> strip = CRopePoint::StripPositions(points[3]->m_corners);
    const int corners[] = {CRopePoint::kNearRight, CRopePoint::kFarRight, CRopePoint::kFarLeft,
                           CRopePoint::kFarLeft,   CRopePoint::kNearLeft, CRopePoint::kNearRight};
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(strip[i].z, points[3]->m_corners[static_cast<size_t>(corners[i])].z) << i;
        EXPECT_EQ(strip[i].x, points[3]->m_corners[static_cast<size_t>(corners[i])].x) << i;
    }
}

TEST(RopeRules, APullPastARollerAddsNoPointAndOneThroughItWrapsInArcs)
{
    // A small roller in slot 4 at (346.58, 105.23), radius 60.
    RopeBoard board;
    board.Fill({4});
    board.rope.Reset();
    // Held straight below the roller: the line from the guide passes 70 below its centre.
    CRope::PointPtr end = board.rope.GrabAt(Vec3f(520.0f, 0.0f, 42.0f));
    ASSERT_TRUE(end);
    for (const float x : {480.0f, 420.0f, 360.0f, 300.0f, 200.0f, 100.0f})
    {
        end->m_position = Vec3f(x, 0.0f, 105.23f - 70.0f);
        board.rope.Relax(0.02f, 0.0f);
        EXPECT_EQ(board.rope.GetPoints().size(), 3u) << x;
    }
    // Pulled up through the roller from below: one contact, then arc points 15 apart around the roller.
    RopeBoard through;
    through.Fill({4});
    through.rope.Reset();
    end = through.rope.GrabAt(Vec3f(520.0f, 0.0f, 42.0f));
    end->m_position = Vec3f(300.0f, 0.0f, 20.0f);
    through.rope.Relax(0.02f, 0.0f);
    ASSERT_EQ(through.rope.GetPoints().size(), 3u) << "below the roller, no contact yet";
    end->m_position = Vec3f(300.0f, 0.0f, 200.0f);
    through.rope.Solve(0.0f, 0.0f);
    const std::vector<CRope::PointPtr>& points = through.rope.GetPoints();
    const SRopeSlot* slot = &through.slots[4];
    ASSERT_EQ(points.size(), 4u) << "one contact";
    EXPECT_EQ(points[2]->m_slot, slot);
    EXPECT_NEAR(RopeTestDist(points[2]->m_position, slot->m_position), 60.0f, 0.01f);
    end->m_position = Vec3f(250.0f, 0.0f, 60.0f);
    through.rope.Solve(0.0f, 0.0f);
    ASSERT_GE(points.size(), 5u) << "arc points after the contact";
    size_t onRoller = 0;
    for (size_t i = 2; i + 1 < points.size(); ++i)
    {
        ASSERT_EQ(points[i]->m_slot, slot) << i;
        EXPECT_NEAR(RopeTestDist(points[i]->m_position, slot->m_position), 60.0f, 0.01f) << i;
        ++onRoller;
        if (i > 2)
        {
            EXPECT_NEAR(RopeTestDist(points[i]->m_position, points[i - 1]->m_position), 15.0f, 0.1f) << i;
        }
    }
    EXPECT_GE(onRoller, 2u);
    ExpectSoundRope(through.rope, "wrapped");
}

TEST(RopeRules, StraighteningKeepsAPointItCannotPlaceAndLettingGoReelsInWithTheRollersSpinningBack)
{
    // Prev, P and next on one line with P outside them: the shortened lengths do not meet, so P stays.
    {
        RopeBoard board;
        board.rope.Reset();
        std::array<Vec3f, 17> path{};
        for (size_t i = 0; i < 16; ++i)
        {
            path[i] = Vec3f(555.0f - 100.0f * static_cast<float>(i % 2 == 0 ? 1 : 3), 0.0f, 42.0f);
        }
        path[16] = Vec3f(555.0f - 200.0f, 0.0f, 42.0f);
        board.rope.AppendPoints(path);
        board.rope.Solve(CRope::kStep, 0.0f);
        ExpectSoundRope(board.rope, "on one line");
    }

    // Wound half around roller 4 and let go: the end runs back 50 a step until only the reel and guide are left,
    // and the roller turns back the way it turned while wound.
    RopeBoard board;
    board.Fill({4});
    board.rope.Reset();
    CRope::PointPtr end = board.rope.GrabAt(Vec3f(520.0f, 0.0f, 42.0f));
    end->m_position = Vec3f(300.0f, 0.0f, 20.0f);
    board.rope.Relax(0.02f, 0.0f);
    for (float z = 40.0f; z <= 260.0f; z += 20.0f)
    {
        end->m_position = Vec3f(300.0f - (z - 40.0f), 0.0f, z);
        board.rope.Relax(0.02f, 0.0f);
    }
    const float wound = board.rollers[4].m_body->GetAngleAxisY();
    EXPECT_NE(wound, 0.0f) << "the roller turned as the rope ran over it";
    const float length = board.rope.GetLength();
    end->m_isFixed = false;
    board.rope.Solve(CRope::kStep, 0.0f);
    EXPECT_NEAR(board.rope.GetLength(), length - 50.0f, 0.5f) << "50 units a step";
    int32_t steps = 1;
    while (board.rope.GetPoints().size() > 2 && steps < 1000)
    {
        board.rope.Solve(CRope::kStep, 0.0f);
        ++steps;
        ExpectSoundRope(board.rope, "reeling");
    }
    EXPECT_EQ(board.rope.GetPoints().size(), 2u);
    EXPECT_NEAR(static_cast<float>(steps), std::ceil((length - 235.0f) / 50.0f), 2.0f);
    EXPECT_NEAR(board.rope.GetLength(), 235.0f, 1e-3f);
    const float back = board.rollers[4].m_body->GetAngleAxisY();
    EXPECT_LT(std::fabs(back), std::fabs(wound)) << "the roller turned back";
}

TEST(RopeRules, AGripMidRopeCutsTheTailAndTheSkipPathSettlesToTheWinningList)
{
    RopeBoard board;
    board.Fill({0, 1, 2, 3, 4, 5, 6, 7});
    board.rope.Reset();
    board.rope.AppendPoints(CLevel_e8B41_mg::kSkipPath);
    CRope::SlotList list;
    for (int32_t i = 0; i < 50; ++i)
    {
        list = board.rope.Solve(CRope::kStep, 150.0f);
        ExpectSoundRope(board.rope, "settling");
    }
    std::vector<int32_t> order;
    for (const SRopeSlot* slot : list)
    {
        order.push_back(slot != nullptr ? static_cast<int32_t>(slot - board.slots.data()) : -1);
    }
    EXPECT_EQ(order, (std::vector<int32_t>{4, 3, 2, 1, 0, 5, 6, 7, -1}));

    // Taken on the segment between the first two wrap points past the guide: the rest is cut off and the grip is
    // the new fixed end.
    const std::vector<CRope::PointPtr> before = board.rope.GetPoints();
    const Vec3f a = before[2]->m_position;
    const Vec3f b = before[3]->m_position;
    const Vec3f grip((a.x + b.x) / 2.0f, 0.0f, (a.z + b.z) / 2.0f);
    CRope::PointPtr held = board.rope.GrabAt(grip);
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->m_isFixed);
    EXPECT_EQ(board.rope.GetPoints().back(), held);
    EXPECT_LE(board.rope.GetPoints().size(), 5u);
    EXPECT_NEAR(held->m_position.x, grip.x, 1e-3f);
    // Far from the rope nothing is taken.
    EXPECT_FALSE(board.rope.GrabAt(Vec3f(-400.0f, 0.0f, -300.0f)));
}

// A grip past the guide takes the rope within 20 units of a segment and cuts it there; farther off (and over 70 from
// its end) nothing is taken and the rope stays as it was.
TEST(RopeRules, AGripTakesTheRopeWithin20UnitsOfASegment)
{
    struct SGrip
    {
        float off;
        bool taken;
    };
    for (const SGrip& grip :
         {SGrip{0.0f, true}, SGrip{19.0f, true}, SGrip{-19.0f, true}, SGrip{21.0f, false}, SGrip{-21.0f, false}})
    {
        RopeBoard board;
        board.rope.Reset();
        CRope::PointPtr end = board.rope.GrabAt(Vec3f(520.0f, 0.0f, 42.0f));
        ASSERT_TRUE(end);
        end->m_position = Vec3f(100.0f, 0.0f, 42.0f);
        board.rope.Solve(0.0f, 0.0f);
        ASSERT_EQ(board.rope.GetPoints().size(), 3u);
        const Vec3f at(300.0f, 0.0f, 42.0f + grip.off);
        const CRope::PointPtr held = board.rope.GrabAt(at);
        EXPECT_EQ(held != nullptr, grip.taken) << grip.off;
        ASSERT_EQ(board.rope.GetPoints().size(), 3u) << grip.off;
        const Vec3f last = board.rope.GetPoints().back()->m_position;
        EXPECT_NEAR(last.x, grip.taken ? at.x : 100.0f, 1e-3f) << grip.off;
        EXPECT_NEAR(last.z, grip.taken ? at.z : 42.0f, 1e-3f) << grip.off;
    }
}

TEST(RopeRules, SeededRandomPullsKeepTheRopeSound)
{
    for (const uint32_t seed : {1u, 7u, 41u, 2024u})
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> x(-600.0f, 600.0f);
        std::uniform_real_distribution<float> z(-260.0f, 360.0f);
        std::uniform_real_distribution<float> step(-60.0f, 60.0f);
        RopeBoard board;
        board.Fill({0, 1, 2, 3, 4, 5, 6, 7});
        board.rope.Reset();
        CRope::PointPtr end = board.rope.GrabAt(Vec3f(520.0f, 0.0f, 42.0f));
        ASSERT_TRUE(end);
        Vec3f at = end->m_position;
        for (int32_t frame = 0; frame < 400; ++frame)
        {
            if (frame % 100 == 99)
            {
                // Let go for a while, then take the end again wherever it is.
                end->m_isFixed = false;
                board.rope.Relax(0.3f, 0.0f);
                ExpectSoundRope(board.rope, "let go");
                const Vec3f last = board.rope.GetPoints().back()->m_position;
                // A rope reeled in whole is taken a little left of its guide.
                end = board.rope.GrabAt(board.rope.GetPoints().size() > 2 ? last : Vec3f(last.x - 30.0f, 0.0f, last.z));
                ASSERT_TRUE(end) << seed;
                at = end->m_position;
                continue;
            }
            at = frame % 37 == 0 ? Vec3f(x(random), 0.0f, z(random))
                                 : Vec3f(at.x + step(random), 0.0f, at.z + step(random));
            end->m_position = at;
            board.rope.Relax(1.0f / 60.0f, frame % 2 == 0 ? 0.0f : 150.0f);
            ExpectSoundRope(board.rope, "pulled");
            if (HasFatalFailure())
            {
                FAIL() << "seed " << seed << " frame " << frame;
            }
        }
    }
}

// A roller's flight from or to a place that is no number (a damaged save, say) has no length to cover: the roller is
// set down at once instead of counting as flying for ever, while a plain flight still takes its time.
TEST(RopeRules, AFlightOfNoNumberSetsTheRollerDownAtOnce)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        qorgame::Vec3f from, to;
        bool flies;
    };
    const Case cases[] = {
        {"plain", {0.0f, 0.0f, 0.0f}, {300.0f, 0.0f, 0.0f}, true},
        {"from no number", {nan, 0.0f, 0.0f}, {300.0f, 0.0f, 0.0f}, false},
        {"to no number", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, nan}, false},
        {"to infinity", {0.0f, 0.0f, 0.0f}, {inf, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases)
    {
        ropeboard::RopeBoard board;
        SRopeRoller& roller = board.rollers[0];
        roller.PlaceBody(c.from);
        roller.FlyTo(c.to);
        EXPECT_EQ(roller.IsFlying(), c.flies) << c.name;
        EXPECT_TRUE(std::isfinite(roller.m_moveTime)) << c.name;
    }
}

} // namespace
