// The geometry object in screen pixels and 2D design units: positions, directions, pivots and matrices round-trip
// through the render system's conversions on a design area whose pixel factors differ across and down, the 2D temp
// matrix of widgets, and the bounding box and rectangle in their modes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ObjectsTestSupport.h"

using namespace qorgame;
using objtest::Consistent;
using objtest::CTestGeometry;
using objtest::MatNear;
using objtest::Rows;
using objtest::Step;
using objtest::VecNear;

namespace
{

class Geometry2D : public objtest::RenderSystemTest
{
};

TEST_F(Geometry2D, PositionsRoundTripInEveryKind)
{
    const struct Case
    {
        const char* what;
        int32_t kind;
        Vec3f given;
        Vec3f in3D;
    } cases[] = {
        // 2D design units: the area's centre is the origin, y runs down, the third value is the height.
        {"design centre", 1, {400, 300, 0}, {0, 0, 0}},
        {"design corner", 1, {0, 0, 5}, {-400, 5, 300}},
        {"design point", 1, {500, 100, -2}, {100, -2, 200}},
        // Screen pixels: the orthographic area is centred on the display, 1.5 pixels a unit across, 1.2 down.
        {"screen centre", 0, {750, 450, 0}, {0, 0, 0}},
        {"screen corner", 0, {0, 0, 2}, {-500, 2, 375}},
        {"screen point", 0, {900, 90, 1}, {100, 1, 300}},
        {"3D units", 2, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        CTestGeometry o;
        o.SetPosition(c.given, c.kind);
        EXPECT_TRUE(VecNear(o.GetPosition3D(), c.in3D, 1e-3f)) << c.what;
        EXPECT_TRUE(VecNear(o.GetPosition(c.kind), c.given, 1e-3f)) << c.what;
        EXPECT_TRUE(VecNear(MatrixRow(o.GetTempMatrix3D(), 3), c.in3D, 1e-3f)) << c.what;

        // One coordinate at a time reaches the same place.
        CTestGeometry parts;
        parts.SetPositionX(c.given.x, c.kind);
        parts.SetPositionY(c.given.y, c.kind);
        parts.SetPositionZ(c.given.z, c.kind);
        EXPECT_TRUE(VecNear(parts.GetPosition3D(), c.in3D, 1e-3f)) << c.what << " by parts";

        // The anchor offset converts as a point too.
        CTestGeometry anchored;
        anchored.SetNewOpornPoint(c.given, c.kind, false);
        EXPECT_TRUE(VecNear(anchored.GetOpornPoint3D(), c.in3D, 1e-3f)) << c.what << " anchor";
        EXPECT_TRUE(VecNear(anchored.GetOpornPoint(c.kind), c.given, 1e-3f)) << c.what << " anchor";
    }

    // The height alone; x and z stay.
    CTestGeometry o;
    o.SetPosition3D(Vec3f(1, 2, 3));
    o.SetPositionZ(5, kCoordUnits2D);
    EXPECT_TRUE(VecNear(o.GetPosition3D(), Vec3f(1, 5, 3)));
    // A 2D vector is added as a point, origin shift included.
    o.AddPosition(Vec3f(0, 0, 0), kCoordUnits2D);
    EXPECT_TRUE(VecNear(o.GetPosition3D(), Vec3f(1 - 400, 5, 3 + 300)));
    // The same place in pixels, through the other kind.
    CTestGeometry centre;
    centre.SetPosition(Vec3f(400, 300, 0), kCoordUnits2D);
    EXPECT_TRUE(VecNear(centre.GetPosition(kCoordScreen), Vec3f(750, 450, 0), 1e-3f));
    // The world pivot is placed where the point converts to.
    CTestGeometry pivoted;
    pivoted.SetWorldOpornPoint(Vec3f(500, 100, 0), kCoordUnits2D);
    EXPECT_TRUE(VecNear(pivoted.GetPosition3D(), Vec3f(100, 0, 200)));
    EXPECT_TRUE(VecNear(pivoted.GetLocalOpornPoint3D(), Vec3f(100, 0, 200)));
}

TEST_F(Geometry2D, DirectionsAndLocalPivotsConvertWithoutOriginShift)
{
    CTestGeometry o;
    o.SetDirection(Vec3f(0, 1, 0), kCoordUnits2D);
    EXPECT_TRUE(VecNear(o.GetDirection3D(), Vec3f(0, 0, 1)));
    EXPECT_TRUE(VecNear(o.GetDirection(kCoordUnits2D), Vec3f(0, 1, 0)));
    o.SetDirection(Vec3f(1, 0, 0), kCoordScreen);
    EXPECT_TRUE(VecNear(o.GetDirection3D(), Vec3f(1, 0, 0)));
    EXPECT_TRUE(VecNear(o.GetDirection(kCoordScreen), Vec3f(1, 0, 0)));

    const struct Case
    {
        const char* what;
        int32_t kind;
        Vec3f given;
        Vec3f in3D;
    } pivots[] = {
        {"design units", 1, {10, 20, 3}, {10, 3, -20}},
        {"pixels", 0, {15, 24, 3}, {10, 3, -20}},
        {"3D units", 2, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : pivots)
    {
        CTestGeometry p;
        p.SetScale(2, 2, 2);
        p.SetPosition3D(Vec3f(7, 0, 0));
        p.SetLocalOpornPoint(c.given, c.kind);
        EXPECT_TRUE(VecNear(p.GetLocalOpornPoint3D(), c.in3D)) << c.what;
        EXPECT_TRUE(VecNear(p.GetLocalOpornPoint(c.kind), c.given)) << c.what;
    }
    // In 2D kinds the position becomes the image of the model origin, not of the new pivot.
    CTestGeometry p;
    p.SetScale(2, 2, 2);
    p.SetPosition3D(Vec3f(7, 0, 0));
    p.SetLocalOpornPoint(Vec3f(10, 20, 3), kCoordUnits2D);
    EXPECT_TRUE(VecNear(p.GetPosition3D(), Vec3f(7, 0, 0)));
    CTestGeometry q;
    q.SetScale(2, 2, 2);
    q.SetPosition3D(Vec3f(7, 0, 0));
    q.SetLocalOpornPoint3D(Vec3f(10, 3, -20));
    EXPECT_TRUE(VecNear(q.GetPosition3D(), Vec3f(27, 6, -40)));
}

TEST_F(Geometry2D, MatricesRoundTripThroughTheir2DForms)
{
    // The identity's 2D form in design units moves the origin to the area's centre; its 3D form is the identity.
    CTestGeometry fresh;
    Mat4f identity;
    identity.Identity();
    const Mat4f identity2D = Rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {400, 300, 0});
    EXPECT_TRUE(MatNear(fresh.GetWorldMatrix(kCoordUnits2D), identity2D));
    fresh.SetWorldMatrix(identity2D, kCoordUnits2D);
    EXPECT_TRUE(MatNear(fresh.GetWorldMatrix3D(), identity));

    for (int32_t kind : {kCoordScreen, kCoordUnits2D})
    {
        CTestGeometry source;
        source.SetDirection3D(Vec3f(1, 0, 1));
        source.RotateAxisZ(0.4f);
        source.SetPosition3D(Vec3f(30, 4, -60));
        const Mat4f location2D = source.GetLocationMatrix(kind);

        CTestGeometry target;
        target.SetScale(5, 5, 5);
        target.SetLocationMatrix(location2D, kind);
        EXPECT_TRUE(MatNear(target.GetLocationMatrix3D(), source.GetLocationMatrix3D(), 1e-3f)) << "kind " << kind;
        EXPECT_TRUE(VecNear(target.GetScale(), Vec3f(1, 1, 1))) << "kind " << kind;

        CTestGeometry oriented;
        oriented.SetPosition3D(Vec3f(1, 1, 1));
        oriented.SetOrientationMatrix(source.GetOrientationMatrix(kind), kind);
        EXPECT_TRUE(MatNear(oriented.GetOrientationMatrix3D(), source.GetOrientationMatrix3D(), 1e-4f)) << kind;
        EXPECT_TRUE(VecNear(oriented.GetPosition3D(), Vec3f(1, 1, 1))) << kind;
        EXPECT_TRUE(VecNear(MatrixRow(source.GetOrientationMatrix(kind), 3), Vec3f())) << kind;

        CTestGeometry moved;
        moved.SetTranslateMatrix(source.GetTranslateMatrix(kind), kind);
        EXPECT_TRUE(VecNear(moved.GetPosition3D(), Vec3f(30, 4, -60), 1e-3f)) << "kind " << kind;
        // The translate form is the identity with the 2D point of the translation.
        Mat4f translate = identity;
        const Vec3f point = source.GetPosition(kind);
        translate.m[3][0] = point.x, translate.m[3][1] = point.y, translate.m[3][2] = point.z;
        EXPECT_TRUE(MatNear(source.GetTranslateMatrix(kind), translate, 1e-3f)) << "kind " << kind;
        Mat4f out;
        source.GetTempMatrix(out, kind);
        EXPECT_TRUE(MatNear(out, source.GetTempMatrix(kind))) << "kind " << kind;

        // In design units the drawn matrix in 2D maps a 2D model point where the 3D matrix draws it (in pixels
        // only the translation is converted, the basis stays in units).
        if (kind != kCoordUnits2D)
        {
            continue;
        }
        const Vec3f model3D(2, 1, 3);
        const Vec3f drawn2D = qorgame::TransformPoint(Vec3f(2, -3, 1), source.GetTempMatrix(kind));
        const Vec3f drawn3D = qorgame::TransformPoint(model3D, source.GetTempMatrix3D());
        EXPECT_TRUE(VecNear(
            drawn2D, Vec3f(rs->Convert3DToX2D(drawn3D.x, kind), rs->Convert3DToY2D(drawn3D.z, kind), drawn3D.y), 1e-3f))
            << "kind " << kind;
    }
}

TEST_F(Geometry2D, WidgetsKeepATempMatrixInScreenPixels)
{
    CTestGeometry widget(true);
    widget.SetPosition(Vec3f(100, 50, 7), kCoordScreen);
    widget.Rotate2D(0.5f);
    const Mat4f temp2D = widget.Temp2D();
    Mat4f expected = widget.GetTempMatrix(kCoordScreen);
    expected.m[3][2] = 0.0f;
    EXPECT_TRUE(MatNear(temp2D, expected));
    EXPECT_TRUE(VecNear(MatrixRow(temp2D, 3), Vec3f(100, 50, 0), 1e-3f));
    // A copy keeps the flag and its 2D matrix; a plain object keeps the 3D matrix there.
    CTestGeometry copy(widget);
    EXPECT_TRUE(MatNear(copy.Temp2D(), temp2D));
    CTestGeometry plain;
    plain.SetPosition(Vec3f(100, 50, 7), kCoordScreen);
    EXPECT_TRUE(MatNear(plain.Temp2D(), plain.GetTempMatrix3D()));
}

TEST_F(Geometry2D, BoxesAndRectanglesInTheirModes)
{
    qormath::AABBox3<float> box;
    box.vMin = Vec3f(-10, -1, -5);
    box.vMax = Vec3f(10, 1, 5);
    Mat4f world;
    world.Identity();
    world.m[3][0] = 100.0f;

    // Placed at the origin, pivot (2, 0, 1), a parent moving by 100 in x.
    CTestGeometry o;
    o.box = box;
    o.SetLocalOpornPoint3D(Vec3f(2, 0, 1));
    o.SetPosition3D(Vec3f());
    o.SetWorldMatrix3D(world);
    const struct
    {
        int32_t mode;
        Vec3f min, max;
    } boxes[] = {
        {kBoxLocal, {-12, -1, -6}, {8, 1, 4}},
        {kBoxPlaced, {-12, -1, -6}, {8, 1, 4}},
        {kBoxDrawn, {88, -1, -6}, {108, 1, 4}},
        {7, {88, -1, -6}, {108, 1, 4}},
    };
    for (const auto& b : boxes)
    {
        const qormath::AABBox3<float> got = o.GetAABBox(b.mode);
        EXPECT_TRUE(VecNear(got.vMin, b.min)) << "mode " << b.mode;
        EXPECT_TRUE(VecNear(got.vMax, b.max)) << "mode " << b.mode;
    }
    EXPECT_TRUE(VecNear(o.GetAABBoxPos3D(), Vec3f(98, 0, -1)));

    // The plain object: drawn box X -10..10 and Z -5..5 at the origin.
    CTestGeometry plain;
    plain.box = box;
    // A turned object: its corners cross.
    CTestGeometry turned;
    turned.box = box;
    turned.SetDirection3D(Vec3f(0, 0, -1));
    const struct Case
    {
        const char* what;
        CTestGeometry* object;
        int32_t kind, mode;
        float left, top, right, bottom, width, height, factor1, factor2;
    } rects[] = {
        {"design units, drawn", &plain, 1, 1, 390, 295, 410, 305, 20, 10, 1, 1},
        {"pixels, drawn", &plain, 0, 1, 735, 444, 765, 456, 30, 12, 1, 1},
        {"3D units, drawn", &plain, 2, 1, -10, 5, 10, -5, 20, 10, 1, 1},
        {"design units, about the pivot", &o, 1, 0, -12, -4, 8, 6, 20, 10, 1, 1},
        {"pixels, about the pivot", &o, 0, 0, -18, -4.8f, 12, 7.2f, 30, 12, 1.2f, 1.5f},
        {"design units, placed", &o, 1, 2, 388, 296, 408, 306, 20, 10, 1, 1},
        {"other kinds give the initial rectangle", &plain, 3, 1, 0, 0, 0, 0, 0, 0, 1, 1},
        {"crossed corners keep a positive size", &turned, 2, 1, 10, -5, -10, 5, 20, 10, 1, 1},
    };
    for (const Case& c : rects)
    {
        const qormath::Rect2<float> r = c.object->GetRect(c.kind, c.mode);
        const float got[] = {r.left, r.top, r.right, r.bottom, r.width, r.height, r.factor1, r.factor2, r.depth};
        const float want[] = {c.left, c.top, c.right, c.bottom, c.width, c.height, c.factor1, c.factor2, 0};
        for (size_t i = 0; i < std::size(got); ++i)
        {
            EXPECT_NEAR(got[i], want[i], 1e-3f) << c.what << ", value " << i;
        }
    }
}

TEST_F(Geometry2D, KindedSettersKeepTheCompositionAndReachDerivedClasses)
{
    const Mat4f turned2D = Rows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {500, 250, 3});
    const struct
    {
        const char* what;
        Step step;
    } setters[] = {
        {"SetPosition", [](CTestGeometry& o) { o.SetPosition(Vec3f(10, 20, 1), kCoordUnits2D); }},
        {"SetPositionX", [](CTestGeometry& o) { o.SetPositionX(10, kCoordScreen); }},
        {"SetPositionY", [](CTestGeometry& o) { o.SetPositionY(20, kCoordUnits2D); }},
        {"SetPositionZ", [](CTestGeometry& o) { o.SetPositionZ(3, kCoordScreen); }},
        {"AddPosition", [](CTestGeometry& o) { o.AddPosition(Vec3f(1, 2, 3), kCoordUnits2D); }},
        {"SetDirection", [](CTestGeometry& o) { o.SetDirection(Vec3f(1, 0, 1), kCoordScreen); }},
        {"SetNewOpornPoint", [](CTestGeometry& o) { o.SetNewOpornPoint(Vec3f(5, 5, 0), kCoordUnits2D, true); }},
        {"SetLocalOpornPoint", [](CTestGeometry& o) { o.SetLocalOpornPoint(Vec3f(5, 5, 0), kCoordScreen); }},
        {"SetWorldOpornPoint", [](CTestGeometry& o) { o.SetWorldOpornPoint(Vec3f(5, 5, 0), kCoordUnits2D); }},
        {"SetWorldMatrix", [turned2D](CTestGeometry& o) { o.SetWorldMatrix(turned2D, kCoordUnits2D); }},
        {"SetLocationMatrix", [turned2D](CTestGeometry& o) { o.SetLocationMatrix(turned2D, kCoordScreen); }},
        {"SetOrientationMatrix", [turned2D](CTestGeometry& o) { o.SetOrientationMatrix(turned2D, kCoordUnits2D); }},
        {"SetTranslateMatrix", [turned2D](CTestGeometry& o) { o.SetTranslateMatrix(turned2D, kCoordScreen); }},
    };
    // Each setter alone, and all of them in a row on one scaled, pivoted object.
    CTestGeometry chain;
    chain.SetScale(2, 3, 4);
    chain.SetLocalOpornPoint3D(Vec3f(1, 2, 3));
    for (const auto& s : setters)
    {
        CTestGeometry o;
        o.tempUpdates = 0;
        s.step(o);
        EXPECT_GE(o.tempUpdates, 1) << s.what;
        EXPECT_TRUE(Consistent(o)) << s.what;
        s.step(chain);
        EXPECT_TRUE(Consistent(chain)) << s.what << " in the chain";
    }
}

} // namespace
