// The geometry object in 3D units: every setter keeps the seven matrices equal to the composition of position,
// anchor, pivot, basis, scale and parent; the basis rebuilds, rotations, pivots, saved position and life cycle.
// Nothing here converts units, so no render system is made.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "ObjectsTestSupport.h"

using namespace qorgame;
using objtest::Consistent;
using objtest::CTestGeometry;
using objtest::MatNear;
using objtest::Rows;
using objtest::VecNear;

namespace
{

const float kQuarter = static_cast<float>(M_PI / 2.0);

using objtest::Step;

TEST(GeometryObject, SetterSequencesKeepTheComposition)
{
    Mat4f world;
    world.Identity();
    world.m[0][0] = 2.0f;
    world.m[3][0] = 10.0f;
    world.m[3][2] = -5.0f;
    const struct Case
    {
        const char* what;
        std::vector<Step> steps;
        Vec3f position, anchor, pivot, scale, right, up, direction;
    } cases[] = {
        // Placement
        {"position",
         {[](CTestGeometry& o) { o.SetPosition3D(Vec3f(1, 2, 3)); }},
         {1, 2, 3},
         {},
         {},
         {1, 1, 1},
         {1, 0, 0},
         {0, 1, 0},
         {0, 0, 1}},
        {"component setters and additions",
         {[](CTestGeometry& o) { o.SetPositionX3D(4); }, [](CTestGeometry& o) { o.SetPositionY3D(5); },
          [](CTestGeometry& o) { o.SetPositionZ3D(6); }, [](CTestGeometry& o) { o.AddPositionX3D(1); },
          [](CTestGeometry& o) { o.AddPositionY3D(-1); }, [](CTestGeometry& o) { o.AddPositionZ3D(2); },
          [](CTestGeometry& o) { o.AddPosition3D(Vec3f(1, 1, 1)); }},
         {6, 5, 9},
         {},
         {},
         {1, 1, 1},
         {1, 0, 0},
         {0, 1, 0},
         {0, 0, 1}},
        {"anchor kept in place moves the position by Q - v",
         {[](CTestGeometry& o) { o.SetPosition3D(Vec3f(5, 0, 0)); },
          [](CTestGeometry& o) { o.SetNewOpornPoint3D(Vec3f(1, 1, 0), false); },
          [](CTestGeometry& o) { o.SetNewOpornPoint3D(Vec3f(2, 0, 3), true); }},
         {4, 1, -3},
         {2, 0, 3},
         {},
         {1, 1, 1},
         {1, 0, 0},
         {0, 1, 0},
         {0, 0, 1}},
        // Basis and scale
        {"direction along x, then scale and world",
         {[](CTestGeometry& o) { o.SetDirection3D(Vec3f(1, 0, 0)); }, [](CTestGeometry& o) { o.SetScale(1, 2, 3); },
          [](CTestGeometry& o) { o.SetPosition3D(Vec3f(0, 0, 4)); },
          [world](CTestGeometry& o) { o.SetWorldMatrix3D(world); }},
         {0, 0, 4},
         {},
         {},
         {1, 2, 3},
         {0, 0, -1},
         {0, 1, 0},
         {1, 0, 0}},
        {"direction parallel to up keeps right",
         {[](CTestGeometry& o) { o.SetDirection3D(Vec3f(0, 1, 0)); }},
         {},
         {},
         {},
         {1, 1, 1},
         {1, 0, 0},
         {0, 0, -1},
         {0, 1, 0}},
        {"up tilted keeps up",
         {[](CTestGeometry& o) { o.SetUp3D(Vec3f(0, 2, -2)); }},
         {},
         {},
         {},
         {1, 1, 1},
         {1, 0, 0},
         {0, 0.70710678f, -0.70710678f},
         {0, 0.70710678f, 0.70710678f}},
        {"orientation from direction and up",
         {[](CTestGeometry& o) { o.SetOrientation3D(Vec3f(0, 0, 1), Vec3f(1, 0, 0)); }},
         {},
         {},
         {},
         {1, 1, 1},
         {0, -1, 0},
         {1, 0, 0},
         {0, 0, 1}},
        {"scale setters",
         {[](CTestGeometry& o) { o.SetScaleX(2); }, [](CTestGeometry& o) { o.SetScaleY(3); },
          [](CTestGeometry& o) { o.SetScaleZ(4); }, [](CTestGeometry& o) { o.AddScale(Vec3f(1, 1, 1)); },
          [](CTestGeometry& o) { o.MultiplyScale(Vec3f(2, 0.5f, 1)); }, [](CTestGeometry& o) { o.RotateAxisZ(1.0f); }},
         {},
         {},
         {},
         {6, 2, 5},
         {0.5403023f, -0.8414710f, 0},
         {0.8414710f, 0.5403023f, 0},
         {0, 0, 1}},
        // Rotations
        {"world rotation by a quarter turn about z",
         {[](CTestGeometry& o) { o.SetPosition3D(Vec3f(1, 0, 0)); },
          [](CTestGeometry& o) { o.RotateWorldAxisZ(kQuarter); }},
         {0, -1, 0},
         {},
         {},
         {1, 1, 1},
         {0, -1, 0},
         {1, 0, 0},
         {0, 0, 1}},
        {"world rotations about y and x",
         {[](CTestGeometry& o) { o.SetPosition3D(Vec3f(0, 0, 2)); },
          [](CTestGeometry& o) { o.RotateWorldAxisY(kQuarter); },
          [](CTestGeometry& o) { o.RotateWorldAxisX(kQuarter); }},
         {-2, 0, 0},
         {},
         {},
         {1, 1, 1},
         {0, 1, 0},
         {0, 0, -1},
         {-1, 0, 0}},
        {"own-axis rotation about direction",
         {[](CTestGeometry& o) { o.Rotate2D(kQuarter); }},
         {},
         {},
         {},
         {1, 1, 1},
         {0, -1, 0},
         {1, 0, 0},
         {0, 0, 1}},
        {"own-axis rotations about up and right",
         {[](CTestGeometry& o) { o.RotateAxisY(kQuarter); }, [](CTestGeometry& o) { o.RotateAxisX(kQuarter); }},
         {},
         {},
         {},
         {1, 1, 1},
         {0, 0, 1},
         {1, 0, 0},
         {0, 1, 0}},
        {"rotation about a given axis",
         {[](CTestGeometry& o) { o.RotateAxis(Vec3f(0, 1, 0), kQuarter); }},
         {},
         {},
         {},
         {1, 1, 1},
         {0, 0, 1},
         {0, 1, 0},
         {-1, 0, 0}},
        {"an angle of 0 turns nothing",
         {[](CTestGeometry& o) { o.SetOrientation3D(Vec3f(0, 0, 1), Vec3f(1, 0, 0)); },
          [](CTestGeometry& o) { o.RotateAxisZ(0); }, [](CTestGeometry& o) { o.RotateWorldAxisY(0); }},
         {},
         {},
         {},
         {1, 1, 1},
         {0, -1, 0},
         {1, 0, 0},
         {0, 0, 1}},
        {"setting an angle of 0 still rebuilds",
         {[](CTestGeometry& o) { o.SetOrientation3D(Vec3f(0, 0, 1), Vec3f(1, 0, 0)); },
          [](CTestGeometry& o) { o.SetAngleAxisZ(0); }},
         {},
         {},
         {},
         {1, 1, 1},
         {1, 0, 0},
         {0, 1, 0},
         {0, 0, 1}},
        {"angle about x",
         {[](CTestGeometry& o) { o.SetAngleAxisX(kQuarter); }},
         {},
         {},
         {},
         {1, 1, 1},
         {1, 0, 0},
         {0, 0, -1},
         {0, 1, 0}},
        // Matrices
        {"location rows of lengths 2, 3 and 4",
         {[](CTestGeometry& o) {
             o.SetLocationMatrix3D(Rows({0, 2, 0}, {-3, 0, 0}, {0, 0, 4}, {7, 8, 9}));
         }},
         {7, 8, 9},
         {},
         {},
         {2, 3, 4},
         {0, 1, 0},
         {-1, 0, 0},
         {0, 0, 1}},
        {"orientation matrix keeps scale and position",
         {[](CTestGeometry& o) { o.SetScale(2, 2, 2); }, [](CTestGeometry& o) { o.SetPosition3D(Vec3f(1, 1, 1)); },
          [](CTestGeometry& o) {
              o.SetOrientationMatrix3D(Rows({0, 0, 5}, {0, 3, 0}, {-2, 0, 0}, {9, 9, 9}));
          }},
         {1, 1, 1},
         {},
         {},
         {2, 2, 2},
         {0, 0, 1},
         {0, 1, 0},
         {-1, 0, 0}},
        {"translate matrix takes row 3 only",
         {[](CTestGeometry& o) {
             o.SetTranslateMatrix3D(Rows({5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {3, 2, 1}));
         }},
         {3, 2, 1},
         {},
         {},
         {1, 1, 1},
         {1, 0, 0},
         {0, 1, 0},
         {0, 0, 1}},
        // Pivots
        {"local pivot then position and scale",
         {[](CTestGeometry& o) { o.SetLocalOpornPoint3D(Vec3f(1, 0, 0)); },
          [](CTestGeometry& o) { o.SetPosition3D(Vec3f()); }, [](CTestGeometry& o) { o.SetScale(2, 2, 2); }},
         {},
         {},
         {1, 0, 0},
         {2, 2, 2},
         {1, 0, 0},
         {0, 1, 0},
         {0, 0, 1}},
        {"world pivot",
         {[](CTestGeometry& o) { o.SetScale(2, 2, 2); }, [](CTestGeometry& o) { o.SetPosition3D(Vec3f(1, 0, 0)); },
          [](CTestGeometry& o) { o.SetWorldOpornPoint3D(Vec3f(5, 0, 0)); }},
         {5, 0, 0},
         {},
         {2, 0, 0},
         {2, 2, 2},
         {1, 0, 0},
         {0, 1, 0},
         {0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        CTestGeometry o;
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            c.steps[i](o);
            EXPECT_TRUE(Consistent(o)) << c.what << ", after step " << i;
        }
        EXPECT_TRUE(VecNear(o.GetPosition3D(), c.position)) << c.what << ": position";
        EXPECT_TRUE(VecNear(o.GetOpornPoint3D(), c.anchor)) << c.what << ": anchor";
        EXPECT_TRUE(VecNear(o.GetLocalOpornPoint3D(), c.pivot)) << c.what << ": pivot";
        EXPECT_TRUE(VecNear(o.GetScale(), c.scale)) << c.what << ": scale";
        EXPECT_TRUE(VecNear(o.GetRight3D(), c.right)) << c.what << ": right";
        EXPECT_TRUE(VecNear(o.GetUp3D(), c.up)) << c.what << ": up";
        EXPECT_TRUE(VecNear(o.GetDirection3D(), c.direction)) << c.what << ": direction";
    }
}

TEST(GeometryObject, NewObjectIsTheIdentity)
{
    CTestGeometry o;
    Mat4f identity;
    identity.Identity();
    for (const Mat4f& m : {o.GetWorldMatrix3D(), o.GetTempMatrix3D(), o.GetLocationMatrix3D(),
                           o.GetOrientationMatrix3D(), o.GetTranslateMatrix3D(), o.TempWorld(), o.Temp2D()})
    {
        EXPECT_TRUE(MatNear(m, identity));
    }
    EXPECT_TRUE(o.IsSavePos());
    EXPECT_FALSE(o.GetRender2D());
    o.SetPosition3D(Vec3f(1, 2, 3));
    EXPECT_TRUE(VecNear(o.GetSavePos(), Vec3f(1, 2, 3)));
    EXPECT_FLOAT_EQ(o.GetSavePosY(), 2.0f);
    // Row 3 of the drawn transform is the position.
    EXPECT_TRUE(VecNear(MatrixRow(o.GetTempMatrix3D(), 3), Vec3f(1, 2, 3)));
}

TEST(GeometryObject, PivotsMoveModelPointsAsDrawn)
{
    // L = (1, 0, 0), scale 2, P = 0: the pivot is drawn at the origin and the model turns about it.
    CTestGeometry o;
    o.SetLocalOpornPoint3D(Vec3f(1, 0, 0));
    o.SetPosition3D(Vec3f());
    o.SetScale(2, 2, 2);
    EXPECT_TRUE(VecNear(TransformPoint(Vec3f(1, 0, 0), o.GetTempMatrix3D()), Vec3f(0, 0, 0)));
    EXPECT_TRUE(VecNear(TransformPoint(Vec3f(2, 0, 0), o.GetTempMatrix3D()), Vec3f(2, 0, 0)));

    // Moving either pivot of a turned, scaled, placed object keeps every model point where it is drawn.
    const Vec3f model[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 2}};
    const struct
    {
        const char* what;
        Step move;
    } moves[] = {
        {"local pivot", [](CTestGeometry& g) { g.SetLocalOpornPoint3D(Vec3f(3, -1, 2)); }},
        {"world pivot", [](CTestGeometry& g) { g.SetWorldOpornPoint3D(Vec3f(-2, 4, 1)); }},
    };
    for (const auto& m : moves)
    {
        CTestGeometry g;
        g.SetDirection3D(Vec3f(1, 0, 1));
        g.SetScale(1, 2, 3);
        g.SetPosition3D(Vec3f(5, 6, 7));
        g.SetLocalOpornPoint3D(Vec3f(0.5f, 0, 0));
        std::vector<Vec3f> before;
        for (const Vec3f& x : model)
        {
            before.push_back(TransformPoint(x, g.GetTempMatrix3D()));
        }
        m.move(g);
        for (size_t i = 0; i < before.size(); ++i)
        {
            EXPECT_TRUE(VecNear(TransformPoint(model[i], g.GetTempMatrix3D()), before[i])) << m.what << " " << i;
        }
    }
    // The world pivot's model point is drawn at the given place, which becomes the position.
    CTestGeometry w;
    w.SetScale(2, 2, 2);
    w.SetWorldOpornPoint3D(Vec3f(4, 0, 0));
    EXPECT_TRUE(VecNear(w.GetPosition3D(), Vec3f(4, 0, 0)));
    EXPECT_TRUE(VecNear(TransformPoint(w.GetLocalOpornPoint3D(), w.GetTempMatrix3D()), Vec3f(4, 0, 0)));
}

TEST(GeometryObject, ZeroVectorsNeverBecomeNaN)
{
    const struct
    {
        const char* what;
        Step step;
        Vec3f scale;
    } cases[] = {
        {"zero direction", [](CTestGeometry& o) { o.SetDirection3D(Vec3f()); }, {1, 1, 1}},
        {"zero up", [](CTestGeometry& o) { o.SetUp3D(Vec3f()); }, {1, 1, 1}},
        {"direction parallel to up",
         [](CTestGeometry& o) { o.SetOrientation3D(Vec3f(0, 2, 0), Vec3f(0, 1, 0)); },
         {1, 1, 1}},
        {"zero row of a location matrix",
         [](CTestGeometry& o) {
             o.SetLocationMatrix3D(Rows({2, 0, 0}, {0, 0, 0}, {0, 0, 4}, {1, 1, 1}));
         },
         {2, 0, 4}},
        {"zero orientation matrix", [](CTestGeometry& o) { o.SetOrientationMatrix3D(Mat4f()); }, {1, 1, 1}},
        {"rotation about a zero axis", [](CTestGeometry& o) { o.RotateAxis(Vec3f(), 1.0f); }, {1, 1, 1}},
    };
    for (const auto& c : cases)
    {
        CTestGeometry o;
        c.step(o);
        EXPECT_TRUE(objtest::Finite(o.GetTempMatrix3D())) << c.what << ": " << objtest::Show(o.GetTempMatrix3D());
        EXPECT_TRUE(objtest::Finite(o.GetOrientationMatrix3D())) << c.what;
        EXPECT_TRUE(VecNear(o.GetScale(), c.scale)) << c.what;
        EXPECT_TRUE(std::isfinite(o.GetAngleAxisY())) << c.what;
        EXPECT_TRUE(Consistent(o)) << c.what;
    }
}

TEST(GeometryObject, AnglesAboutY)
{
    CTestGeometry o;
    o.SetAngleAxisY(0.3f);
    EXPECT_NEAR(o.GetAngleAxisY(), 0.3f, 1e-5f);
    EXPECT_TRUE(VecNear(o.GetDirection3D(), Vec3f(-std::sin(0.3f), 0, std::cos(0.3f))));
    EXPECT_FLOAT_EQ(o.GetAngleAxisZ(), 0.0f);
    EXPECT_FLOAT_EQ(o.GetAngleAxisX(), 0.0f);
    EXPECT_TRUE(Consistent(o));
}

TEST(GeometryObject, SavedPosition)
{
    CTestGeometry o;
    o.SetPosition3D(Vec3f(1, 2, 3));
    // A component save on an object without one stores the whole position.
    o.SavePosY();
    EXPECT_FALSE(o.IsSavePos());
    EXPECT_TRUE(VecNear(o.GetSavePos(), Vec3f(1, 2, 3)));
    o.SetPosition3D(Vec3f(7, 8, 9));
    o.SavePosX();
    EXPECT_TRUE(VecNear(o.GetSavePos(), Vec3f(7, 2, 3)));
    o.SetPosition3D(Vec3f());
    o.LoadPosY();
    EXPECT_TRUE(VecNear(o.GetPosition3D(), Vec3f(0, 2, 0)));
    o.LoadPosZ();
    o.LoadPosX();
    EXPECT_TRUE(VecNear(o.GetPosition3D(), Vec3f(7, 2, 3)));
    EXPECT_TRUE(Consistent(o));
    o.SetPosition3D(Vec3f(4, 4, 4));
    o.SavePos();
    o.SetPosition3D(Vec3f());
    o.LoadPos();
    EXPECT_TRUE(VecNear(o.GetPosition3D(), Vec3f(4, 4, 4)));
    EXPECT_FLOAT_EQ(o.GetSavePosZ(), 4.0f);

    CTestGeometry none;
    none.SetPosition3D(Vec3f(1, 1, 1));
    none.LoadPos();
    EXPECT_TRUE(VecNear(none.GetPosition3D(), Vec3f(1, 1, 1)));
    EXPECT_TRUE(none.IsSavePos());
}

TEST(GeometryObject, KindsOutsideTheThreeChangeNothing)
{
    CTestGeometry o;
    o.SetPosition3D(Vec3f(1, 2, 3));
    o.SetScale(2, 2, 2);
    const Mat4f before = o.GetTempMatrix3D();
    const Step setters[] = {
        [](CTestGeometry& g) { g.SetPosition(Vec3f(9, 9, 9), 5); },
        [](CTestGeometry& g) { g.SetPositionX(9, 5); },
        [](CTestGeometry& g) { g.SetPositionY(9, -1); },
        [](CTestGeometry& g) { g.SetPositionZ(9, 3); },
        [](CTestGeometry& g) { g.AddPosition(Vec3f(9, 9, 9), 5); },
        [](CTestGeometry& g) { g.SetDirection(Vec3f(1, 0, 0), 5); },
        [](CTestGeometry& g) { g.SetNewOpornPoint(Vec3f(9, 9, 9), 5, true); },
        [](CTestGeometry& g) { g.SetLocalOpornPoint(Vec3f(9, 9, 9), 5); },
        [](CTestGeometry& g) { g.SetWorldOpornPoint(Vec3f(9, 9, 9), 5); },
        [](CTestGeometry& g) {
            g.SetWorldMatrix(Rows({2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {1, 1, 1}), 5);
        },
        [](CTestGeometry& g) {
            g.SetLocationMatrix(Rows({2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {1, 1, 1}), 5);
        },
        [](CTestGeometry& g) {
            g.SetOrientationMatrix(Rows({0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {}), 5);
        },
        [](CTestGeometry& g) {
            g.SetTranslateMatrix(Rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 5, 5}), 5);
        },
    };
    for (size_t i = 0; i < std::size(setters); ++i)
    {
        setters[i](o);
        EXPECT_TRUE(MatNear(o.GetTempMatrix3D(), before)) << "setter " << i;
    }
    EXPECT_TRUE(VecNear(o.GetPosition(5), Vec3f()));
    EXPECT_TRUE(VecNear(o.GetDirection(5), Vec3f()));
    EXPECT_TRUE(VecNear(o.GetLocalOpornPoint(5), Vec3f()));
    EXPECT_TRUE(VecNear(o.GetOpornPoint(5), Vec3f()));
    const Mat4f zero;
    Mat4f out = Rows({7, 7, 7}, {7, 7, 7}, {7, 7, 7}, {7, 7, 7});
    const Mat4f sentinel = out;
    // Each matrix by value and into an output, with a kind.
    const struct
    {
        const char* name;
        std::function<Mat4f(CTestGeometry&, int32_t)> byValue;
        std::function<void(CTestGeometry&, Mat4f&, int32_t)> into;
        std::function<Mat4f(CTestGeometry&)> in3D;
    } getters[] = {
        {"world", [](CTestGeometry& g, int32_t k) { return g.GetWorldMatrix(k); },
         [](CTestGeometry& g, Mat4f& m, int32_t k) { g.GetWorldMatrix(m, k); },
         [](CTestGeometry& g) { return g.GetWorldMatrix3D(); }},
        {"temp", [](CTestGeometry& g, int32_t k) { return g.GetTempMatrix(k); },
         [](CTestGeometry& g, Mat4f& m, int32_t k) { g.GetTempMatrix(m, k); },
         [](CTestGeometry& g) { return g.GetTempMatrix3D(); }},
        {"location", [](CTestGeometry& g, int32_t k) { return g.GetLocationMatrix(k); },
         [](CTestGeometry& g, Mat4f& m, int32_t k) { g.GetLocationMatrix(m, k); },
         [](CTestGeometry& g) { return g.GetLocationMatrix3D(); }},
        {"orientation", [](CTestGeometry& g, int32_t k) { return g.GetOrientationMatrix(k); },
         [](CTestGeometry& g, Mat4f& m, int32_t k) { g.GetOrientationMatrix(m, k); },
         [](CTestGeometry& g) { return g.GetOrientationMatrix3D(); }},
        {"translate", [](CTestGeometry& g, int32_t k) { return g.GetTranslateMatrix(k); },
         [](CTestGeometry& g, Mat4f& m, int32_t k) { g.GetTranslateMatrix(m, k); },
         [](CTestGeometry& g) { return g.GetTranslateMatrix3D(); }},
    };
    for (const auto& g : getters)
    {
        EXPECT_TRUE(MatNear(g.byValue(o, 5), zero)) << g.name;
        g.into(o, out, 5);
        EXPECT_TRUE(MatNear(out, sentinel)) << g.name;
        // Kind 2 is the 3D form.
        EXPECT_TRUE(MatNear(g.byValue(o, kCoordUnits3D), g.in3D(o))) << g.name;
        g.into(o, out, kCoordUnits3D);
        EXPECT_TRUE(MatNear(out, g.in3D(o))) << g.name;
        out = sentinel;
    }
    EXPECT_TRUE(MatNear(o.GetTempMatrix(kCoordUnits3D), o.GetTempMatrix3D()));
    o.SetPosition(Vec3f(4, 5, 6), kCoordUnits3D);
    EXPECT_TRUE(VecNear(o.GetPosition(kCoordUnits3D), Vec3f(4, 5, 6)));
}

TEST(GeometryObject, ReleaseAndMeshTransformReset)
{
    Mat4f world;
    world.Identity();
    world.m[3][1] = 3.0f;
    const auto dirty = [&world](CTestGeometry& o)
    {
        o.SetPosition3D(Vec3f(1, 2, 3));
        o.SetNewOpornPoint3D(Vec3f(1, 0, 0), false);
        o.SetLocalOpornPoint3D(Vec3f(0, 1, 0));
        o.SetDirection3D(Vec3f(1, 0, 0));
        o.SetScale(2, 3, 4);
        o.SetWorldMatrix3D(world);
        o.SavePos();
    };
    Mat4f identity;
    identity.Identity();

    CTestGeometry released;
    dirty(released);
    EXPECT_TRUE(released.Release(0));
    EXPECT_TRUE(released.IsSavePos());
    EXPECT_TRUE(VecNear(released.GetPosition3D(), Vec3f()));
    EXPECT_TRUE(VecNear(released.GetScale(), Vec3f(1, 1, 1)));
    EXPECT_TRUE(MatNear(released.GetTempMatrix3D(), identity));
    EXPECT_TRUE(MatNear(released.GetWorldMatrix3D(), identity));
    EXPECT_TRUE(Consistent(released));

    CTestGeometry reset;
    dirty(reset);
    reset.LoadTransformForMesh();
    EXPECT_FALSE(reset.IsSavePos()) << "the saved position stays";
    EXPECT_TRUE(VecNear(reset.GetSavePos(), Vec3f(0, 3, 3)));
    EXPECT_TRUE(VecNear(reset.GetOpornPoint3D(), Vec3f()));
    EXPECT_TRUE(VecNear(reset.GetLocalOpornPoint3D(), Vec3f()));
    EXPECT_TRUE(VecNear(reset.GetDirection3D(), Vec3f(0, 0, 1)));
    EXPECT_TRUE(MatNear(reset.GetTempMatrix3D(), identity));
    EXPECT_TRUE(Consistent(reset));
}

TEST(GeometryObject, CopiesAndAssignmentTakeTheWholePlacement)
{
    CTestGeometry source;
    source.SetName(L"crate");
    source.SetPosition3D(Vec3f(1, 2, 3));
    source.SetNewOpornPoint3D(Vec3f(0, 1, 0), false);
    source.SetLocalOpornPoint3D(Vec3f(1, 0, 0));
    source.SetDirection3D(Vec3f(1, 0, 1));
    source.SetScale(2, 3, 4);
    source.SetWorldMatrix3D(Rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 0, 0}));
    source.SetRender2D(true);
    source.SavePos();

    CTestGeometry target;
    target.SetPosition3D(Vec3f(9, 9, 9));
    target.SavePos();
    target = source;
    CTestGeometry copy(source);
    for (CTestGeometry* o : {&target, &copy})
    {
        EXPECT_STREQ(o->GetName(), L"crate");
        EXPECT_TRUE(MatNear(o->GetTempMatrix3D(), source.GetTempMatrix3D()));
        EXPECT_TRUE(MatNear(o->GetLocationMatrix3D(), source.GetLocationMatrix3D()));
        EXPECT_TRUE(o->GetRender2D());
        EXPECT_TRUE(VecNear(o->GetSavePos(), Vec3f(2, 1, 3)));
        EXPECT_TRUE(Consistent(*o));
    }
    // The saved position is a copy of its own.
    source.SetPosition3D(Vec3f());
    source.SavePos();
    EXPECT_TRUE(VecNear(target.GetSavePos(), Vec3f(2, 1, 3)));
    // Self-assignment keeps everything.
    CTestGeometry& alias = target;
    target = alias;
    EXPECT_FALSE(target.IsSavePos());
    EXPECT_TRUE(Consistent(target));
}

TEST(GeometryObject, EverySetterReachesTheTempUpdateOfADerivedClass)
{
    const struct
    {
        const char* what;
        Step step;
    } setters[] = {
        {"SetPosition3D", [](CTestGeometry& o) { o.SetPosition3D(Vec3f(1, 0, 0)); }},
        {"SetPositionX3D", [](CTestGeometry& o) { o.SetPositionX3D(1); }},
        {"AddPosition3D", [](CTestGeometry& o) { o.AddPosition3D(Vec3f(1, 0, 0)); }},
        {"SetDirection3D", [](CTestGeometry& o) { o.SetDirection3D(Vec3f(1, 0, 0)); }},
        {"SetUp3D", [](CTestGeometry& o) { o.SetUp3D(Vec3f(0, 1, 1)); }},
        {"SetOrientation3D", [](CTestGeometry& o) { o.SetOrientation3D(Vec3f(1, 0, 0), Vec3f(0, 1, 0)); }},
        {"SetNewOpornPoint3D", [](CTestGeometry& o) { o.SetNewOpornPoint3D(Vec3f(1, 0, 0), false); }},
        {"SetLocalOpornPoint3D", [](CTestGeometry& o) { o.SetLocalOpornPoint3D(Vec3f(1, 0, 0)); }},
        {"SetWorldOpornPoint3D", [](CTestGeometry& o) { o.SetWorldOpornPoint3D(Vec3f(1, 0, 0)); }},
        {"SetScaleX", [](CTestGeometry& o) { o.SetScaleX(2); }},
        {"MultiplyScale", [](CTestGeometry& o) { o.MultiplyScale(Vec3f(2, 2, 2)); }},
        {"SetWorldMatrix3D",
         [](CTestGeometry& o) {
             o.SetWorldMatrix3D(Rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}));
         }},
        {"SetLocationMatrix3D",
         [](CTestGeometry& o) {
             o.SetLocationMatrix3D(Rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}));
         }},
        {"SetOrientationMatrix3D",
         [](CTestGeometry& o) {
             o.SetOrientationMatrix3D(Rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}));
         }},
        {"SetTranslateMatrix3D",
         [](CTestGeometry& o) {
             o.SetTranslateMatrix3D(Rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, 2, 2}));
         }},
        {"RotateAxisZ", [](CTestGeometry& o) { o.RotateAxisZ(0.5f); }},
        {"RotateWorldAxisY", [](CTestGeometry& o) { o.RotateWorldAxisY(0.5f); }},
        {"SetAngleAxisY", [](CTestGeometry& o) { o.SetAngleAxisY(0.5f); }},
        {"LoadPos", [](CTestGeometry& o) { o.SavePos(), o.LoadPos(); }},
        {"LoadTransformForMesh", [](CTestGeometry& o) { o.LoadTransformForMesh(); }},
    };
    for (const auto& s : setters)
    {
        CTestGeometry o;
        o.tempUpdates = 0;
        s.step(o);
        EXPECT_GE(o.tempUpdates, 1) << s.what;
    }
}

} // namespace
