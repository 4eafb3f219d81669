// The triangle-set object over a loaded triangle set: picks along each axis under its placement with the first hit
// in mesh order, anchor points and the rectangle test, random points over the set's area, XML and debug drawing.

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <string>

#include "ObjectMeshSupport.h"
#include "core/Random.h"
#include "objects/TriangleObject3D.h"
#include "support/LogCapture.h"

using namespace qorgame;

namespace
{

using qormeshwriter::EMeshFormat;

class CTestTriangles : public CTriangleObject3D
{
public:
    const std::vector<float>& Weights() const { return m_Region.GetWeights(); }
};

class TriangleObject : public objtest::ObjectMeshTest
{
protected:
    void SetUp() override
    {
        ObjectMeshTest::SetUp();
        WriteMesh("m/tri.qort", EMeshFormat::Triangles,
                  {// Areas 1 and 3, side by side in the plane y = 0.
                   objtest::PointModel("pair", {{0, 0, 0}, {1, 0, 0}, {0, 0, 2}, {2, 0, 0}, {5, 0, 0}, {2, 0, 2}},
                                       {0, 1, 2, 3, 4, 5}),
                   // The same outline twice, at depth 1 and then 7.
                   objtest::PointModel("stack", {{0, 1, 0}, {4, 1, 0}, {0, 1, 4}, {0, 7, 0}, {4, 7, 0}, {0, 7, 4}},
                                       {0, 1, 2, 3, 4, 5}),
                   // A tilted triangle whose first corner is at depth 5.
                   objtest::PointModel("tilted", {{0, 5, 0}, {4, -2, 0}, {0, 9, 4}}, {0, 1, 2})});
    }
};

TEST_F(TriangleObject, PicksUnderThePlacement)
{
    CTestTriangles stack;
    ASSERT_TRUE(stack.LoadModel(L"m\\tri.qort", L"stack", 1));
    stack.SetPosition3D(Vec3f(10, 2, 0));
    CTestTriangles tilted;
    ASSERT_TRUE(tilted.LoadModel(L"m\\tri.qort", L"tilted", 1));
    CTestTriangles empty;
    const struct Case
    {
        const char* what;
        CTestTriangles& object;
        char axis;
        Vec3f point;
        bool hit;
        float h;
    } cases[] = {
        {"the first of two overlapping triangles, moved", stack, 'Y', {11, -40, 1}, true, 3},
        {"the model place misses once moved", stack, 'Y', {1, 0, 1}, false, 0},
        {"on the moved corner", stack, 'Y', {14, 0, 0}, true, 3},
        {"along X: the plane (y, z), the first corner's x", tilted, 'X', {99, 4, 1}, true, 0},
        {"along X: a triangle seen edge-on counts only its segment AB", stack, 'X', {0, 3, 1}, false, 0},
        {"along Z: the plane (x, y), the first corner's z", tilted, 'Z', {0.5f, 5, 0}, true, 0},
        {"tilted: the outline in X-Z and the first corner's y", tilted, 'Y', {1, 0, 1}, true, 5},
        {"nothing loaded", empty, 'Y', {0, 0, 0}, false, 0},
    };
    for (const Case& c : cases)
    {
        float h = -99.0f;
        bool hit = false;
        if (c.axis == 'X')
        {
            hit = c.object.PickOrthoPointX(c.point, h, 1);
            EXPECT_EQ(c.object.PickOrthoPointX(c.point, 1), c.hit) << c.what;
        }
        else if (c.axis == 'Z')
        {
            hit = c.object.PickOrthoPointZ(c.point, h, 1);
            EXPECT_EQ(c.object.PickOrthoPointZ(c.point, 1), c.hit) << c.what;
        }
        else
        {
            hit = c.object.PickOrthoPointY(c.point, h, 1);
            EXPECT_EQ(c.object.PickOrthoPointY(c.point, 1), c.hit) << c.what;
        }
        EXPECT_EQ(hit, c.hit) << c.what;
        EXPECT_FLOAT_EQ(h, c.hit ? c.h : -99.0f) << c.what;
    }
}

TEST_F(TriangleObject, AnchorPointsAndRectangles)
{
    CTestTriangles pair;
    ASSERT_TRUE(pair.LoadModel(L"m\\tri.qort", L"pair", 1));
    pair.SetPosition3D(Vec3f(10, 0, 0));
    // The drawn box runs from (10, 0, 0) to (15, 0, 2).
    const struct Case
    {
        const char* what;
        Vec3f actual;
        Vec3f expected;
    } cases[] = {
        {"top", pair.GetAABBoxPos3DTop(), {12.5f, 0, 2}},
        {"top left", pair.GetAABBoxPos3DTopLeft(), {10, 0, 2}},
        {"left", pair.GetAABBoxPos3DLeft(), {10, 0, 1}},
        {"bottom left", pair.GetAABBoxPos3DBotLeft(), {10, 0, 0}},
        {"bottom", pair.GetAABBoxPos3DBot(), {12.5f, 0, 0}},
        {"bottom right", pair.GetAABBoxPos3DBotRight(), {15, 0, 0}},
        {"right", pair.GetAABBoxPos3DRight(), {15, 0, 1}},
        {"top right", pair.GetAABBoxPos3DTopRight(), {15, 0, 2}},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(objtest::VecNear(c.actual, c.expected)) << c.what;
    }
    qormath::Rect2<float> touching;
    touching.left = 15, touching.right = 20, touching.top = 5, touching.bottom = 2;
    EXPECT_TRUE(pair.InRect(touching));
    touching.left = 15.01f;
    EXPECT_FALSE(pair.InRect(touching));

    // Mirrored on x: the first corner is now the larger x, and "left" follows it.
    pair.SetScale(-1, 1, 1);
    EXPECT_TRUE(objtest::VecNear(pair.GetAABBoxPos3DLeft(), Vec3f(10, 0, 1)));
    EXPECT_TRUE(objtest::VecNear(pair.GetAABBoxPos3DRight(), Vec3f(5, 0, 1)));
    qormath::Rect2<float> inside;
    inside.left = 6, inside.right = 7, inside.top = 1, inside.bottom = 0.5f;
    EXPECT_TRUE(pair.InRect(inside));
    EXPECT_TRUE(pair.PickOrthoPointY(Vec3f(9.5f, 0, 0.5f), 1));
}

TEST_F(TriangleObject, RandomPointsFollowTheArea)
{
    CTestTriangles pair;
    ASSERT_TRUE(pair.LoadModel(L"m\\tri.qort", L"pair", 1));
    pair.SetPosition3D(Vec3f(0, 0, 10));
    Vec3f p(5, 5, 5);
    EXPECT_TRUE(pair.GetPoint(p, 1));
    EXPECT_TRUE(objtest::VecNear(p, Vec3f(0, 0, 10))) << "no region yet: the origin, placed";
    ASSERT_TRUE(pair.CreateRegion());
    ASSERT_EQ(pair.Weights().size(), 2u);
    EXPECT_FLOAT_EQ(pair.Weights()[0], 0.25f);
    EXPECT_EQ(pair.Weights()[1], 1.0f);
    qorcore::SeedRand(7);
    int inFirst = 0;
    for (int i = 0; i < 2000; ++i)
    {
        ASSERT_TRUE(pair.GetPoint(p, 1));
        ASSERT_NEAR(p.y, 0.0f, 1e-6f);
        const float z = p.z - 10;
        const bool first = p.x >= 0 && z >= 0 && p.x + z / 2 <= 1 + 1e-5f;
        const bool second = p.x >= 2 && z >= 0 && (p.x - 2) / 3 + z / 2 <= 1 + 1e-5f;
        ASSERT_TRUE(first || second) << "draw " << i << ": " << objtest::Show(p);
        inFirst += first;
    }
    EXPECT_GT(inFirst, 400);
    EXPECT_LT(inFirst, 600);
    pair.ReleaseRegion();
    EXPECT_TRUE(pair.GetPoint(p, 0));
    EXPECT_TRUE(objtest::VecNear(p, Vec3f()));
}

TEST_F(TriangleObject, XmlAndDebugDrawing)
{
    TiXmlDocument doc;
    doc.Parse("<T filename='m\\tri.qort' namemodel='stack'/>");
    CTestTriangles object;
    ASSERT_TRUE(object.Load(doc.RootElement(), 1u));
    EXPECT_STREQ(object.GetMesh().GetNameModel(), L"stack");
    TiXmlDocument onlyName;
    onlyName.Parse("<T FileName='elsewhere.qort' NameModel='pair'/>");
    ASSERT_TRUE(object.Load(onlyName.RootElement(), std::wstring(L"m\\tri.qort"), 1u));
    EXPECT_STREQ(object.GetMesh().GetNameModel(), L"pair");
    {
        qortest::LogCapture log;
        EXPECT_FALSE(object.Load(nullptr, 1u));
        EXPECT_NE(log.Text().find("Null memory"), std::string::npos);
    }
    {
        qortest::LogCapture log;
        EXPECT_FALSE(object.LoadModel(L"m\\tri.qort", 9, 1));
        EXPECT_NE(log.Text().find("LoadModel. File : m\\tri.qort NumberModel = 9."), std::string::npos);
    }
    EXPECT_FALSE(object.PickOrthoPointY(Vec3f(0.5f, 0, 0.5f), 1));

    ASSERT_TRUE(object.LoadModel(L"m\\tri.qort", 0, 1));
    object.SetPosition3D(Vec3f(1, 2, 3));
    object.SetVisible(false);
    Recorder().Take();
    EXPECT_TRUE(object.Render());
    EXPECT_EQ(Recorder().Take(), "world 1 2 3; material; triangles 1");
    EXPECT_TRUE(object.RenderEx(false, true, false, true, true, true));
    EXPECT_EQ(Recorder().Take(), "world 1 2 3; triangles 0");
    EXPECT_EQ(object.Update(0.1f, nullptr), 0);
}

} // namespace
