// The random-point region: area weights, points that stay inside their triangles and follow the weights, the
// throttle of regions smaller than the reference area, and the empty region.

#include <gtest/gtest.h>

#include <string>

#include "core/Random.h"
#include "objects/GeometryRegion3D.h"

using namespace qorgame;

namespace
{

class CTestRegion : public CGeometryRegion3D
{
public:
    using CGeometryRegion3D::CreateRegionFromCorners;
};

// Two triangles, areas 1 (in the plane y = 0) and 3 (in the plane y = 1), apart in x.
const Vec3f kTwoTriangles[6] = {
    {0, 0, 0}, {1, 0, 0}, {0, 0, 2}, {2, 1, 0}, {5, 1, 0}, {2, 1, 2},
};

// Which triangle of kTwoTriangles holds the point (its plane, then inside its right-angled outline): 0, 1 or -1.
int Holder(const Vec3f& p)
{
    const float eps = 1e-5f;
    for (int i = 0; i < 2; ++i)
    {
        const Vec3f& o = kTwoTriangles[i * 3];
        const float legX = kTwoTriangles[i * 3 + 1].x - o.x, legZ = kTwoTriangles[i * 3 + 2].z - o.z;
        const float s = (p.x - o.x) / legX, t = (p.z - o.z) / legZ;
        if (std::fabs(p.y - o.y) <= eps && s >= -eps && t >= -eps && s + t <= 1 + eps)
        {
            return i;
        }
    }
    return -1;
}

TEST(GeometryRegion, WeightsFollowTheAreas)
{
    CTestRegion region;
    EXPECT_TRUE(region.Empty());
    EXPECT_FALSE(region.CreateRegionFromCorners(kTwoTriangles, 0));
    EXPECT_TRUE(region.Empty());
    ASSERT_TRUE(region.CreateRegionFromCorners(kTwoTriangles, 2));
    EXPECT_FALSE(region.Empty());
    EXPECT_FLOAT_EQ(region.GetPloshad(), 4.0f);
    ASSERT_EQ(region.GetWeights().size(), 2u);
    EXPECT_FLOAT_EQ(region.GetWeights()[0], 0.25f);
    EXPECT_EQ(region.GetWeights()[1], 1.0f);

    // Three equal triangles: running shares, the last exactly 1.
    const Vec3f three[9] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0},
                            {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    ASSERT_TRUE(region.CreateRegionFromCorners(three, 3));
    EXPECT_FLOAT_EQ(region.GetWeights()[0], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(region.GetWeights()[1], 2.0f / 3.0f);
    EXPECT_EQ(region.GetWeights()[2], 1.0f);
}

TEST(GeometryRegion, EveryPointLiesInItsTriangleAndFollowsTheWeights)
{
    CTestRegion region;
    ASSERT_TRUE(region.CreateRegionFromCorners(kTwoTriangles, 2));
    qorcore::SeedRand(12345);
    const int draws = 4000;
    int inFirst = 0;
    for (int i = 0; i < draws; ++i)
    {
        Vec3f p(9, 9, 9);
        ASSERT_TRUE(region.GenPoint(p));
        const int holder = Holder(p);
        ASSERT_NE(holder, -1) << "draw " << i << ": (" << p.x << ", " << p.y << ", " << p.z << ")";
        inFirst += holder == 0;
    }
    // A quarter of the area, so about a quarter of the points.
    EXPECT_GT(inFirst, draws * 0.21);
    EXPECT_LT(inFirst, draws * 0.29);
}

TEST(GeometryRegion, ThrottleAndEmptyRegions)
{
    // One character a call: P a point, - held back.
    const struct Case
    {
        const char* what;
        float reference;
        const char* calls;
    } cases[] = {
        {"reference 5 over area 4: ratio 1.25", 5.0f, "-PPPP-PPPP-P"},
        {"reference 10 over area 4: ratio 2.5", 10.0f, "--P-P--P-P"},
        {"no reference", 0.0f, "PPPP"},
        {"a reference smaller than the region", 3.0f, "PPPP"},
    };
    for (const Case& c : cases)
    {
        CTestRegion region;
        ASSERT_TRUE(region.CreateRegionFromCorners(kTwoTriangles, 2));
        region.SetEtalonPloshad(c.reference);
        std::string calls;
        for (size_t i = 0; c.calls[i] != '\0'; ++i)
        {
            Vec3f p;
            calls += region.GenPoint(p) ? 'P' : '-';
        }
        EXPECT_EQ(calls, c.calls) << c.what;
    }

    CTestRegion region;
    Vec3f p(1, 2, 3);
    EXPECT_TRUE(region.GenPoint(p));
    EXPECT_EQ(p.x + p.y + p.z, 0.0f);
    ASSERT_TRUE(region.CreateRegionFromCorners(kTwoTriangles, 2));
    region.Release();
    EXPECT_TRUE(region.Empty());
    p = Vec3f(1, 2, 3);
    EXPECT_TRUE(region.GenPoint(p));
    EXPECT_EQ(p.x + p.y + p.z, 0.0f);
    // Released, the region still has its area: the throttle still holds small regions back.
    region.SetEtalonPloshad(8.0f);
    EXPECT_FALSE(region.GenPoint(p));
    EXPECT_TRUE(region.GenPoint(p));
}

} // namespace
