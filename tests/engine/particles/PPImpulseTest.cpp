#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Random.h"
#include "engine/particles/ParticlesTestSupport.h"
#include "mesh/MeshPoint.h"
#include "particles/BaseParamInitEmiter.h"
#include "particles/MeshPointList.h"
#include "particles/PPImpulse.h"
#include "particles/ParticleMatrices.h"

using namespace parttest;
using qorgame::CPPDeltaPos;
using qorgame::CPPImpulse;

namespace
{

template <typename G> G ReadImpulse(const std::string& attributes, const std::string& children = "")
{
    SXml xml("<Impulse " + attributes + ">" + children + "</Impulse>");
    G generator;
    generator.Load(xml.root);
    return generator;
}

// A point set that answers from a list of its own, and copies fewer points than it counts when told to.
class CListedPoints : public qorcore::CMeshPoint
{
public:
    std::vector<PPVec3> points;
    uint32_t shortBy = 0;
    bool transformAsked = false;

    uint32_t GetCountPoints() override { return static_cast<uint32_t>(points.size()); }
    uint32_t GetListPoints(qormath::Vec3<float>* out, uint32_t count, bool transform) override
    {
        transformAsked = transform;
        uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(points.size()));
        n = n > shortBy ? n - shortBy : 0;
        std::copy(points.begin(), points.begin() + n, out);
        return n;
    }
};

} // namespace

TEST(PPImpulse, ResultTable)
{
    qorcore::SeedRand(2);
    struct Case
    {
        const char* attributes;
        const char* children;
        PPVec3 expected;
    };
    const Case cases[] = {
        // A constant direction is used as written: (0, 2, 0) x 3, not (0, 1, 0) x 3.
        {"x='0' y='2' z='0' mi='3'", "", {0, 6, 0}},
        {"x='1' y='1' z='0'", "", {0, 0, 0}},
        // A direction that varies is normalised first: any point between (0, 0, 2) and (0, 0, 4) gives (0, 0, 3).
        {"mi='3'", "<Beg z='2'/><End z='4'/>", {0, 0, 3}},
        // The turn about y: (1, 0, 0) by a quarter turn is (0, 0, 1); y is kept.
        {"x='1' y='5' mi='1' ami='1.57079632679'", "", {0, 5, 1}},
        {"x='2' mi='1' ab='3.14159265359'", "", {-2, 0, 0}},
    };
    for (const Case& c : cases)
    {
        auto impulse = ReadImpulse<CPPImpulse>(c.attributes, c.children);
        impulse.AddSlot();
        impulse.Calculate(0);
        EXPECT_TRUE(VecNear(impulse.Get(0), c.expected, 1e-4f)) << c.attributes << c.children;
    }
}

TEST(PPImpulse, SlotsAndBadSlots)
{
    auto constant = ReadImpulse<CPPImpulse>("x='0' y='2' z='0' mi='3'");
    auto varying = ReadImpulse<CPPImpulse>("x='0' y='0' z='1' mi='1' dt='1'");
    EXPECT_TRUE(VecNear(varying.Get(0), {0, 0, 0})) << "no results yet";
    for (int i = 0; i < 3; ++i)
    {
        constant.AddSlot();
        varying.AddSlot();
    }
    constant.Calculate(2);
    // Nothing varies: one shared result that every slot reads.
    EXPECT_TRUE(VecNear(constant.Get(0), {0, 6, 0}));
    EXPECT_TRUE(VecNear(constant.Get(9), {0, 6, 0}));
    // The magnitude ramps per slot; the direction stays as written.
    varying.Calculate(1);
    varying.Calculate(1);
    EXPECT_TRUE(VecNear(varying.Get(1), {0, 0, 2}));
    EXPECT_TRUE(VecNear(varying.Get(0), {0, 0, 0}));
    EXPECT_TRUE(VecNear(varying.Get(3), {0, 0, 0}));
    varying.RestartSlot(1);
    varying.Calculate(1);
    EXPECT_TRUE(VecNear(varying.Get(1), {0, 0, 3})) << "dt without dtzero does not restart";
    varying.ZeroSlot(1);
    varying.Calculate(1);
    EXPECT_TRUE(VecNear(varying.Get(1), {0, 0, 1}));
}

TEST(PPImpulse, OffsetDirectionFromImpulse)
{
    auto impulse = ReadImpulse<CPPImpulse>("x='0' y='2' z='0' mi='3'");
    auto offset = ReadImpulse<CPPDeltaPos>("mi='2'", "<DirFromImpulse/>");
    EXPECT_TRUE(offset.IsDirFromImpulse());
    impulse.AddSlot();
    offset.AddSlot();
    impulse.Calculate(0);
    // Without a link the offset uses its own direction (here none: zero).
    offset.Calculate(0);
    EXPECT_TRUE(VecNear(offset.Get(0), {0, 0, 0}));
    offset.SetImpulse(&impulse);
    offset.Calculate(0);
    EXPECT_TRUE(VecNear(offset.Get(0), {0, 2, 0}));

    // Its own direction is never normalised, even when it varies.
    auto own = ReadImpulse<CPPDeltaPos>("mi='1'", "<Beg z='2'/><End z='4'/>");
    own.AddSlot();
    for (int i = 0; i < 20; ++i)
    {
        own.Calculate(0);
        EXPECT_GE(own.Get(0).z, 2.0f);
        EXPECT_LE(own.Get(0).z, 4.0f);
    }
    // A copy keeps the flag but not the link into another entry.
    CPPDeltaPos copy = offset;
    EXPECT_TRUE(copy.IsDirFromImpulse());
    EXPECT_EQ(copy.GetImpulse(), nullptr);
    offset.Clear();
    EXPECT_FALSE(offset.IsDirFromImpulse());
}

TEST(ParticleMatrices, RotationAndLookDirection)
{
    const auto r = qormath::MatRotationY(0.5f);
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    const float expected[4][4] = {{c, 0, s, 0}, {0, 1, 0, 0}, {-s, 0, c, 0}, {0, 0, 0, 1}};
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            EXPECT_NEAR(r.m[i][j], expected[i][j], 1e-6f) << i << "," << j;
        }
    }

    // Direction (0, 0, 2) with up hint (0, 1, 0): right (1, 0, 0), up (0, 1, 0), forward (0, 0, 1).
    const auto m = qormath::MatLookDir({1, 2, 3}, {0, 0, 2}, {0, 1, 0});
    const float look[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}};
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            EXPECT_NEAR(m.m[i][j], look[i][j], 1e-6f) << i << "," << j;
        }
    }
    // A tilted up hint: up is made perpendicular to the direction.
    const auto t = qormath::MatLookDir({0, 0, 0}, {0, 0, 1}, {0, 1, 1});
    EXPECT_NEAR(t.m[1][1], 1.0f, 1e-6f);
    EXPECT_NEAR(t.m[1][2], 0.0f, 1e-6f);
    // A direction along the up hint leaves right and up zero, never NaN.
    const auto z = qormath::MatLookDir({0, 0, 0}, {0, 1, 0}, {0, 1, 0});
    EXPECT_EQ(z.m[0][0], 0.0f);
    EXPECT_EQ(z.m[1][1], 0.0f);
    EXPECT_EQ(z.m[2][1], 1.0f);
}

TEST(BaseParamInitEmiter, DefaultsAndClear)
{
    qorgame::CBaseParamInitEmiter block;
    EXPECT_EQ(block.m_EmiterClassName, L"TBaseEmiter");
    EXPECT_EQ(block.m_Spare, -1);
    EXPECT_EQ(block.m_Color, 0xFFFFFFFFu);
    EXPECT_EQ(block.m_RenderCount, 1);
    EXPECT_TRUE(VecNear(block.m_Direction, {0, 0, 1}));
    EXPECT_TRUE(VecNear(block.m_Up, {0, 1, 0}));
    EXPECT_EQ(block.m_Factor1, 1.0f);
    EXPECT_EQ(block.m_Factor3, 0.0f);

    block.AddPoint({1, 2, 3});
    block.AddPoint2({4, 5, 6});
    block.m_StateName = L"pm_fv_part1";
    block.m_TextureFile = L"e_part_01.tga";
    block.m_QuadRect[2] = 16.0f;
    block.m_RectSize[0] = 32.0f;
    block.m_Factor3 = 0.5f;
    block.m_MaxCount = 5;
    block.m_Infinity = true;
    block.m_Color = 0x80FF0000u;
    block.m_PictureCount = 8;
    block.m_Position = {1, 100, 2};
    block.Clear();
    EXPECT_TRUE(block.m_Points.empty());
    EXPECT_TRUE(block.m_Points2.empty());
    EXPECT_TRUE(block.m_StateName.empty());
    EXPECT_TRUE(block.m_EmiterClassName.empty());
    EXPECT_EQ(block.m_MaxCount, 0);
    EXPECT_FALSE(block.m_Infinity);
    EXPECT_EQ(block.m_Color, 0xFFFFFFFFu);
    EXPECT_EQ(block.m_PictureCount, 0);
    EXPECT_TRUE(VecNear(block.m_Position, {0, 0, 0}));
    // Kept by Clear: the texture file, the quad rectangle, its size and the factors.
    EXPECT_EQ(block.m_TextureFile, L"e_part_01.tga");
    EXPECT_EQ(block.m_QuadRect[2], 16.0f);
    EXPECT_EQ(block.m_RectSize[0], 32.0f);
    EXPECT_EQ(block.m_Factor3, 0.5f);
}

TEST(MeshPointList, KeepsWhatTheCopyReturned)
{
    CListedPoints set;
    EXPECT_TRUE(qorgame::GetMeshPointList(set).empty());
    set.points = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    const auto all = qorgame::GetMeshPointList(set);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(VecNear(all[2], {7, 8, 9}));
    EXPECT_FALSE(set.transformAsked);
    set.shortBy = 2;
    const auto cut = qorgame::GetMeshPointList(set);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_TRUE(VecNear(cut[0], {1, 2, 3}));
    qorcore::CMeshPoint empty;
    EXPECT_TRUE(qorgame::GetMeshPointList(empty).empty()) << "a handle without a manager has no points";
}
