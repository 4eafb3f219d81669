#pragma once
// A region of random points over a set of triangles, uniform over the area: a triangle is drawn with a weight
// equal to its share of the total area, then a point inside it. A reference area throttles small regions: when the
// region is smaller than the reference, only every (reference / area)-th request yields a point, so a small emitter
// gives fewer particles. Random values come from the engine's 15-bit generator (qorcore::Rand), three a point.
// Main thread only.

#include <vector>

#include "objects/GeometryMath.h"

namespace qorcore
{
class CMeshTri;
}

namespace qorgame
{

class CGeometryRegion3D
{
public:
    CGeometryRegion3D();
    CGeometryRegion3D(const CGeometryRegion3D& other) = default;
    CGeometryRegion3D& operator=(const CGeometryRegion3D& other) = default;
    virtual ~CGeometryRegion3D();

    // True while the region holds no triangle.
    virtual bool Empty();
    // The mesh's triangles (model space): false, and the region unchanged, for an empty mesh or one without
    // triangles. Resets the throttle.
    virtual bool CreateRegion(qorcore::CMeshTri& mesh);
    // A random point of the region: true with the point; (0, 0, 0) and true for an empty region; false (no point
    // this time) while the throttle holds the request back.
    virtual bool GenPoint(Vec3f& out);
    // The reference area: 0, or a region at least that large, is never throttled. Resets the throttle's count.
    virtual void SetEtalonPloshad(float area);
    // Drops the triangles (their memory is kept); the throttle and the total area stay.
    virtual void Release();

    float GetPloshad() const { return m_fPloshad; }
    const std::vector<float>& GetWeights() const { return m_vecWeights; }

protected:
    // A triangle kept as its first corner and the two edges from it.
    struct STriangle
    {
        Vec3f p0;
        Vec3f e1;
        Vec3f e2;
    };

    // The region over corners given three a triangle (count triangles): false, and the region unchanged, for
    // none. Resets the throttle.
    bool CreateRegionFromCorners(const Vec3f* corners, size_t count);

    std::vector<STriangle> m_vecTriangles;
    // Cumulative shares of the total area, the last exactly 1.
    std::vector<float> m_vecWeights;
    float m_fEtalonRatio = 0.0f;
    float m_fCounter = 0.0f;
    float m_fPloshad = 0.0f;
};

} // namespace qorgame
