#include "objects/GeometryRegion3D.h"

#include "core/Random.h"
#include "mesh/MeshTri.h"

namespace qorgame
{

CGeometryRegion3D::CGeometryRegion3D() = default;

CGeometryRegion3D::~CGeometryRegion3D() = default;

bool CGeometryRegion3D::Empty()
{
    return m_vecTriangles.empty();
}

bool CGeometryRegion3D::CreateRegion(qorcore::CMeshTri& mesh)
{
    if (mesh.IsEmpty() || mesh.GetCountTriangles() == 0)
    {
        return false;
    }
    std::vector<qormath::Triangle3<float>> triangles(mesh.GetCountTriangles());
    const uint32_t count = mesh.GetListTriangles(triangles.data(), static_cast<uint32_t>(triangles.size()), false);
    std::vector<Vec3f> corners;
    corners.reserve(count * 3);
    for (uint32_t i = 0; i < count; ++i)
    {
        corners.insert(corners.end(), {triangles[i].vA, triangles[i].vB, triangles[i].vC});
    }
    return CreateRegionFromCorners(corners.data(), count);
}

bool CGeometryRegion3D::CreateRegionFromCorners(const Vec3f* corners, size_t count)
{
    if (corners == nullptr || count == 0)
    {
        return false;
    }
    m_vecTriangles.clear();
    m_vecWeights.clear();
    m_vecTriangles.reserve(count);
    m_vecWeights.reserve(count);
    m_fPloshad = 0.0f;
    for (size_t i = 0; i < count; ++i)
    {
        const Vec3f& p0 = corners[i * 3];
        STriangle triangle{p0, Sub(corners[i * 3 + 1], p0), Sub(corners[i * 3 + 2], p0)};
        const float area = VectorLength(qormath::Cross(triangle.e2, triangle.e1)) * 0.5f;
        m_vecTriangles.push_back(triangle);
        m_vecWeights.push_back(area);
        m_fPloshad += area;
    }
    // Areas into cumulative shares; the last share is exactly 1 whatever the rounding.
    m_vecWeights[0] /= m_fPloshad;
    for (size_t i = 1; i + 1 < count; ++i)
    {
        m_vecWeights[i] = m_vecWeights[i] / m_fPloshad + m_vecWeights[i - 1];
        if (m_vecWeights[i] > 1.0f)
        {
            m_vecWeights[i] = 1.0f;
        }
    }
    m_vecWeights[count - 1] = 1.0f;
    m_fEtalonRatio = 0.0f;
    m_fCounter = 0.0f;
    return true;
}

void CGeometryRegion3D::SetEtalonPloshad(float area)
{
    m_fEtalonRatio = area == 0.0f ? 0.0f : area / m_fPloshad;
    if (m_fEtalonRatio < 1.0f)
    {
        m_fEtalonRatio = 0.0f;
    }
    m_fCounter = 0.0f;
}

bool CGeometryRegion3D::GenPoint(Vec3f& out)
{
    out = Vec3f();
    if (m_fEtalonRatio != 0.0f)
    {
        m_fCounter += 1.0f;
        if (m_fCounter < m_fEtalonRatio)
        {
            return false;
        }
        m_fCounter -= m_fEtalonRatio;
    }
    if (m_vecTriangles.empty())
    {
        return true;
    }
    const float r = static_cast<float>(qorcore::Rand()) / 32767.0f;
    float u = static_cast<float>(qorcore::Rand()) / 32767.0f;
    float v = static_cast<float>(qorcore::Rand()) / 32767.0f;
    if (u + v > 1.0f)
    {
        u = 1.0f - u;
        v = 1.0f - v;
    }
    const size_t last = m_vecTriangles.size() - 1;
    size_t index = last;
    for (size_t i = 0; i < last; ++i)
    {
        if (m_vecWeights[i] > r)
        {
            index = i;
            break;
        }
    }
    const STriangle& t = m_vecTriangles[index];
    out = Vec3f(t.p0.x + u * t.e1.x + v * t.e2.x, t.p0.y + u * t.e1.y + v * t.e2.y, t.p0.z + u * t.e1.z + v * t.e2.z);
    return true;
}

void CGeometryRegion3D::Release()
{
    m_vecTriangles.clear();
    m_vecWeights.clear();
}

} // namespace qorgame
