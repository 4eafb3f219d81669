#include "objects/OrthoPick.h"

#include <cmath>

#include "objects/ObjectInput.h"

namespace qorgame
{

namespace
{

// (p - s) x (e - s) in the plane: the value whose sign tells the side of the edge s-e the point lies on.
float EdgeValue(const SPickPoint& p, const SPickPoint& s, const SPickPoint& e)
{
    return (p.u - s.u) * (e.v - s.v) - (e.u - s.u) * (p.v - s.v);
}

// On the closed segment, given that the point lies on its line.
bool OnSegment(const SPickPoint& p, const SPickPoint& s, const SPickPoint& e)
{
    if ((p.u == s.u && p.v == s.v) || (p.u == e.u && p.v == e.v))
    {
        return true;
    }
    return (s.u - p.u) * (e.u - p.u) + (s.v - p.v) * (e.v - p.v) < 0.0f;
}

float Dot2(float au, float av, float bu, float bv)
{
    return au * bu + av * bv;
}

float DistanceSquared(const SPickPoint& p, const SPickPoint& q)
{
    return Dot2(p.u - q.u, p.v - q.v, p.u - q.u, p.v - q.v);
}

bool NearEdge(const SPickPoint& p, const SPickPoint& s, const SPickPoint& e, float radiusSquared)
{
    const float eu = e.u - s.u, ev = e.v - s.v;
    const float pu = p.u - s.u, pv = p.v - s.v;
    const float t = Dot2(pu, pv, eu, ev);
    const float length = Dot2(eu, ev, eu, ev);
    if (!(t > 0.0f))
    {
        return false;
    }
    const float along = t * t / length;
    return length > along && radiusSquared >= Dot2(pu, pv, pu, pv) - along;
}

} // namespace

SPickPoint PickPlanePoint(const Vec3f& p, EPickAxis axis)
{
    switch (axis)
    {
        case EPA_X:
            return SPickPoint{p.y, p.z};
        case EPA_Z:
            return SPickPoint{p.x, p.y};
        case EPA_Y:
        default:
            return SPickPoint{p.x, p.z};
    }
}

float PickAxisValue(const Vec3f& p, EPickAxis axis)
{
    switch (axis)
    {
        case EPA_X:
            return p.x;
        case EPA_Z:
            return p.z;
        case EPA_Y:
        default:
            return p.y;
    }
}

bool PickExactTest(const SPickPoint& p, const SPickPoint& a, const SPickPoint& b, const SPickPoint& c)
{
    const float ab = EdgeValue(p, a, b);
    const float bc = EdgeValue(p, b, c);
    const float ca = EdgeValue(p, c, a);
    if ((ab > 0.0f && bc > 0.0f && ca > 0.0f) || (ab < 0.0f && bc < 0.0f && ca < 0.0f))
    {
        return true;
    }
    if (ab == 0.0f)
    {
        return OnSegment(p, a, b);
    }
    if (bc == 0.0f)
    {
        return OnSegment(p, b, c);
    }
    if (ca == 0.0f)
    {
        return OnSegment(p, c, a);
    }
    return false;
}

bool PickTouchTest(const SPickPoint& p, const SPickPoint& a, const SPickPoint& b, const SPickPoint& c, float radius)
{
    const float radiusSquared = radius * radius;
    if (radiusSquared >= DistanceSquared(p, a) || radiusSquared >= DistanceSquared(p, b) ||
        radiusSquared >= DistanceSquared(p, c))
    {
        return true;
    }
    const float e1u = b.u - a.u, e1v = b.v - a.v;
    const float e2u = c.u - a.u, e2v = c.v - a.v;
    const float wu = p.u - a.u, wv = p.v - a.v;
    const float we1 = Dot2(wu, wv, e1u, e1v), we2 = Dot2(wu, wv, e2u, e2v);
    const float e1e1 = Dot2(e1u, e1v, e1u, e1v), e2e2 = Dot2(e2u, e2v, e2u, e2v), e1e2 = Dot2(e1u, e1v, e2u, e2v);
    const float u = we1 * e2e2 - we2 * e1e2;
    const float v = we2 * e1e1 - we1 * e1e2;
    const float d = e1e1 * e2e2 - e1e2 * e1e2;
    if (!std::signbit(u) && !std::signbit(v) && std::signbit(u + v - d))
    {
        return true;
    }
    return NearEdge(p, a, b, radiusSquared) || NearEdge(p, b, c, radiusSquared) || NearEdge(p, c, a, radiusSquared);
}

float PickTouchRadius(int32_t mode)
{
    if (mode != kPickModeFromMouse && mode != kPickModeTouch)
    {
        return 0.0f;
    }
    qorcore::CBaseInputMouse* mouse = GetObjectMouse();
    const bool touch = mode == kPickModeFromMouse ? mouse->IsActiveTouch() : mode == kPickModeTouch;
    if (!touch)
    {
        return 0.0f;
    }
    return mouse->GetRadiusTouchPick();
}

bool PickTriangle(EPickAxis axis, const Vec3f& point, const Vec3f& a, const Vec3f& b, const Vec3f& c,
                  const Mat4f& matrix, float radius, float& h)
{
    const Vec3f ta = TransformPoint(a, matrix);
    const Vec3f tb = TransformPoint(b, matrix);
    const Vec3f tc = TransformPoint(c, matrix);
    const SPickPoint p = PickPlanePoint(point, axis);
    const SPickPoint pa = PickPlanePoint(ta, axis);
    const SPickPoint pb = PickPlanePoint(tb, axis);
    const SPickPoint pc = PickPlanePoint(tc, axis);
    const bool hit = radius != 0.0f ? PickTouchTest(p, pa, pb, pc, radius) : PickExactTest(p, pa, pb, pc);
    if (hit)
    {
        h = PickAxisValue(ta, axis);
    }
    return hit;
}

} // namespace qorgame
