// The orthographic pick: the exact edge test (inside, on edges and corners, in either winding), the touch test with
// the mouse's touch radius and the modes that choose it, the first hit in mesh order, the flattening along each
// axis and the object's matrix.

#include <gtest/gtest.h>

#include <vector>

#include "ScriptedMouse.h"
#include "objects/OrthoPick.h"

using namespace qorgame;

namespace
{

struct Tri
{
    Vec3f a, b, c;
};

Mat4f OrthoIdentity()
{
    Mat4f m;
    m.Identity();
    return m;
}

Mat4f MirrorXShiftedZ()
{
    Mat4f m = OrthoIdentity();
    m.m[0][0] = -1.0f;
    m.m[3][2] = 10.0f;
    return m;
}

// A right triangle in the X-Z plane at depth y, legs 4 along x and z from (x0, z0).
Tri Right(float x0, float z0, float y)
{
    return Tri{{x0, y, z0}, {x0 + 4, y, z0}, {x0, y, z0 + 4}};
}

TEST(OrthoPick, PickTable)
{
    const Tri flat = Right(0, 0, 1);
    const Tri reversed{flat.a, flat.c, flat.b};
    const Tri tilted{{0, 5, 0}, {4, -2, 0}, {0, 9, 4}};
    const struct Case
    {
        const char* what;
        std::vector<Tri> mesh;
        Vec3f point;
        EPickAxis axis;
        int32_t mode;
        float radius;
        bool touchActive;
        bool hit;
        float h;
        Mat4f matrix = OrthoIdentity();
    } cases[] = {
        // Exact test along Y; the point's own y never matters.
        {"inside", {flat}, {1, -50, 1}, EPA_Y, 1, 0, false, true, 1},
        {"inside, other winding", {reversed}, {1, 50, 1}, EPA_Y, 1, 0, false, true, 1},
        {"on edge AB", {flat}, {2, 0, 0}, EPA_Y, 1, 0, false, true, 1},
        {"on the slanted edge BC", {flat}, {2, 0, 2}, EPA_Y, 1, 0, false, true, 1},
        {"on edge CA, other winding", {reversed}, {0, 0, 3}, EPA_Y, 1, 0, false, true, 1},
        {"on corner B", {flat}, {4, 0, 0}, EPA_Y, 1, 0, false, true, 1},
        {"on corner A", {flat}, {0, 0, 0}, EPA_Y, 1, 0, false, true, 1},
        {"on the line of AB past B", {flat}, {5, 0, 0}, EPA_Y, 1, 0, false, false, 0},
        {"outside beyond BC", {flat}, {3, 0, 3}, EPA_Y, 1, 0, false, false, 0},
        {"outside left", {flat}, {-0.01f, 0, 1}, EPA_Y, 1, 0, false, false, 0},
        {"degenerate triangle: only AB counts",
         {{{0, 0, 0}, {4, 0, 0}, {2, 0, 0}}},
         {1, 0, 0},
         EPA_Y,
         1,
         0,
         false,
         true,
         0},
        {"no triangles", {}, {1, 0, 1}, EPA_Y, 1, 0, false, false, 0},
        // Several triangles: the first hit in mesh order gives h.
        {"overlap: the first in mesh order", {Right(0, 0, 1), Right(0, 0, 7)}, {1, 0, 1}, EPA_Y, 1, 0, false, true, 1},
        {"overlap, swapped order", {Right(0, 0, 7), Right(0, 0, 1)}, {1, 0, 1}, EPA_Y, 1, 0, false, true, 7},
        {"only the second is hit", {Right(10, 0, 1), Right(0, 0, 7)}, {1, 0, 1}, EPA_Y, 1, 0, false, true, 7},
        {"shared edge: the first of the two",
         {Right(0, 0, 2), {{4, 3, 0}, {4, 3, 4}, {0, 3, 4}}},
         {2, 0, 2},
         EPA_Y,
         1,
         0,
         false,
         true,
         2},
        {"tilted: the outline, and the first corner's y", {tilted}, {1, 0, 1}, EPA_Y, 1, 0, false, true, 5},
        // Along X the plane is (y, z); along Z it is (x, y).
        {"along X", {{{3, 0, 0}, {3, 4, 0}, {6, 0, 4}}}, {-9, 1, 1}, EPA_X, 1, 0, false, true, 3},
        {"along X, outside in (y, z)", {{{3, 0, 0}, {3, 4, 0}, {6, 0, 4}}}, {1, 3, 3}, EPA_X, 1, 0, false, false, 0},
        {"along Z uses x and y", {{{0, 0, 6}, {4, 0, 0}, {0, 4, 0}}}, {1, 1, 99}, EPA_Z, 1, 0, false, true, 6},
        {"along Z, outside in (x, y)", {{{0, 0, 6}, {4, 0, 0}, {0, 4, 0}}}, {3, 3, 0}, EPA_Z, 1, 0, false, false, 0},
        // The object's matrix carries the corners: mirrored on x and moved 10 along z.
        {"mirrored and moved: hit", {flat}, {-1, 0, 11}, EPA_Y, 1, 0, false, true, 1, MirrorXShiftedZ()},
        {"mirrored and moved: the model place misses",
         {flat},
         {1, 0, 1},
         EPA_Y,
         1,
         0,
         false,
         false,
         0,
         MirrorXShiftedZ()},
        // Touch: radius 0.1 around the flat triangle.
        {"touch: 0.05 outside edge AB", {flat}, {2, 0, -0.05f}, EPA_Y, 2, 0.1f, false, true, 1},
        {"touch: 0.15 outside edge AB", {flat}, {2, 0, -0.15f}, EPA_Y, 2, 0.1f, false, false, 0},
        {"touch: 0.05 outside the slanted edge", {flat}, {2.04f, 0, 2.04f}, EPA_Y, 2, 0.1f, false, true, 1},
        {"touch: near corner B, past the edge's end", {flat}, {4.07f, 0, -0.03f}, EPA_Y, 2, 0.1f, false, true, 1},
        {"touch: beyond corner B's radius", {flat}, {4.1f, 0, -0.1f}, EPA_Y, 2, 0.1f, false, false, 0},
        {"touch: inside", {flat}, {1, 0, 1}, EPA_Y, 2, 0.1f, false, true, 1},
        {"touch mode with radius 0 is exact", {flat}, {2, 0, -0.05f}, EPA_Y, 2, 0, false, false, 0},
        {"mode 1 on a touch device is exact", {flat}, {2, 0, -0.05f}, EPA_Y, 1, 0.1f, true, false, 0},
        {"mode 0 on a touch device touches", {flat}, {2, 0, -0.05f}, EPA_Y, 0, 0.1f, true, true, 1},
        {"mode 0 without touch is exact", {flat}, {2, 0, -0.05f}, EPA_Y, 0, 0.1f, false, false, 0},
        {"mode 3 is exact", {flat}, {2, 0, -0.05f}, EPA_Y, 3, 0.1f, true, false, 0},
    };
    objtest::CScriptedMouse mouse;
    for (const Case& c : cases)
    {
        mouse.radius = c.radius;
        mouse.touch = c.touchActive;
        float h = -1234.0f;
        const bool hit = PickOrtho(
            c.axis, c.point, c.mode, c.matrix, static_cast<uint32_t>(c.mesh.size()),
            [&](uint32_t i, Vec3f& a, Vec3f& b, Vec3f& cc)
            {
                a = c.mesh[i].a;
                b = c.mesh[i].b;
                cc = c.mesh[i].c;
            },
            &h);
        EXPECT_EQ(hit, c.hit) << c.what;
        EXPECT_EQ(h, c.hit ? c.h : -1234.0f) << c.what;
    }
}

} // namespace
