// The point-set object: points as stored and carried by the placement, past the end, lists, reloading that keeps
// the placement, failed loads and the XML forms.

#include <gtest/gtest.h>

#include <tinyxml.h>

#include "ObjectMeshSupport.h"
#include "objects/PointObject3D.h"
#include "support/LogCapture.h"

using namespace qorgame;

namespace
{

class PointObject : public objtest::ObjectMeshTest
{
protected:
    void SetUp() override
    {
        ObjectMeshTest::SetUp();
        WriteMesh("m/points.qorp", qormeshwriter::EMeshFormat::Points,
                  {objtest::PointModel("path", {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}}),
                   objtest::PointModel("short", {{9, 9, 9}, {8, 8, 8}})});
    }
};

TEST_F(PointObject, PointsStoredAndPlaced)
{
    CPointObject3D path;
    path.SetPosition3D(Vec3f(5, 6, 7));
    ASSERT_TRUE(path.LoadModel(L"m\\points.qorp", L"path", 1));
    // Loading keeps the placement.
    EXPECT_TRUE(objtest::VecNear(path.GetPosition3D(), Vec3f(5, 6, 7)));
    ASSERT_EQ(path.GetCountPoints(), 3u);
    EXPECT_TRUE(objtest::VecNear(path.GetPoint(1, false), Vec3f(0, 2, 0)));
    EXPECT_TRUE(objtest::VecNear(path.GetPoint(1, true), Vec3f(5, 8, 7)));
    EXPECT_TRUE(objtest::VecNear(path.GetPoint(3, false), Vec3f()));
    EXPECT_TRUE(objtest::VecNear(path.GetPoint(3, true), Vec3f(5, 6, 7)));

    Vec3f list[5];
    EXPECT_EQ(path.GetListPoints(list, 5, true), 3u);
    EXPECT_TRUE(objtest::VecNear(list[2], Vec3f(5, 6, 10)));
    EXPECT_EQ(path.GetListPoints(list, 2, false), 2u);
    EXPECT_TRUE(objtest::VecNear(list[0], Vec3f(1, 0, 0)));
    EXPECT_EQ(path.GetListPoints(nullptr, 5, true), 0u);

    path.SetPoint(0, Vec3f(4, 4, 4));
    EXPECT_TRUE(objtest::VecNear(path.GetPoint(0, false), Vec3f(4, 4, 4)));

    // A second model replaces the points and keeps the placement; a failed one leaves no points.
    path.SetScale(2, 2, 2);
    ASSERT_TRUE(path.LoadModel(L"m\\points.qorp", 1, 1));
    EXPECT_EQ(path.GetCountPoints(), 2u);
    EXPECT_TRUE(objtest::VecNear(path.GetScale(), Vec3f(2, 2, 2)));
    EXPECT_TRUE(objtest::VecNear(path.GetPoint(1, true), Vec3f(21, 22, 23)));
    qortest::LogCapture log;
    EXPECT_FALSE(path.LoadModel(L"m\\points.qorp", L"nope", 1));
    EXPECT_NE(log.Text().find("LoadModel. File : m\\points.qorp NameModel = nope."), std::string::npos);
    EXPECT_EQ(path.GetCountPoints(), 0u);
    EXPECT_TRUE(objtest::VecNear(path.GetPosition3D(), Vec3f(5, 6, 7)));
    EXPECT_TRUE(path.Render());
    EXPECT_EQ(path.Update(0.1f, nullptr), 0);
}

TEST_F(PointObject, XmlFormsAndCopies)
{
    TiXmlDocument doc;
    doc.Parse("<P Name='marks' FileName='m\\points.qorp' NameModel='short'/>");
    CPointObject3D marks;
    ASSERT_TRUE(marks.Load(doc.RootElement(), 1u));
    EXPECT_EQ(marks.GetCountPoints(), 2u);
    // The form with a file is the object base's: the common properties only, no points.
    CPointObject3D named;
    ASSERT_TRUE(named.Load(doc.RootElement(), std::wstring(L"m\\points.qorp"), 1u));
    EXPECT_STREQ(named.GetName(), L"marks");
    EXPECT_EQ(named.GetCountPoints(), 0u);
    {
        qortest::LogCapture log;
        EXPECT_FALSE(named.Load(nullptr, 1u));
        EXPECT_NE(log.Text().find("Null memory"), std::string::npos);
    }
    marks.SetPosition3D(Vec3f(1, 1, 1));
    CPointObject3D copy(marks);
    EXPECT_EQ(copy.GetCountPoints(), 2u);
    EXPECT_TRUE(objtest::VecNear(copy.GetPoint(0, true), Vec3f(10, 10, 10)));
    CPointObject3D assigned;
    assigned = marks;
    EXPECT_EQ(assigned.GetCountModels(), 1u);
    marks.Release(1);
    EXPECT_EQ(marks.GetCountPoints(), 0u);
    EXPECT_EQ(copy.GetCountPoints(), 2u);
}

} // namespace
