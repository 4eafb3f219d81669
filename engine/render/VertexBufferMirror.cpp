// The triangle lists whose second half repeats the first wound the other way: how they are recognised when their
// data is written, and how many of a draw's vertices paint what the whole draw paints.

#include "render/VertexBufferMirror.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "render/BaseVertexBufferManager.h"

namespace qorcore
{

// The vertex from which a triangle list's second half repeats its first half's triangles wound the other way (each
// corner's bytes equal, or a rotation of them; with a normal after the position, the normal may differ), else 0.
uint32_t MirroredFrom(const void* data, uint32_t length, uint32_t stride, uint32_t fvf)
{
    if (data == nullptr || stride == 0 || length % stride != 0)
    {
        return 0;
    }
    const uint32_t vertices = length / stride;
    if (vertices == 0 || vertices % 6 != 0)
    {
        return 0;
    }
    // A position of three floats and a normal after it: the normal's twelve bytes are not compared.
    constexpr uint32_t kPositionBits = 0x0E;
    constexpr uint32_t kPositionXYZ = 0x02;
    constexpr uint32_t kNormal = 0x10;
    const bool normal = (fvf & kPositionBits) == kPositionXYZ && (fvf & kNormal) != 0 && stride >= 24;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const auto same = [&](uint32_t a, uint32_t b)
    {
        const uint8_t* x = bytes + static_cast<size_t>(a) * stride;
        const uint8_t* y = bytes + static_cast<size_t>(b) * stride;
        if (!normal)
        {
            return std::memcmp(x, y, stride) == 0;
        }
        return std::memcmp(x, y, 12) == 0 && std::memcmp(x + 24, y + 24, stride - 24) == 0;
    };
    const uint32_t half = vertices / 2;
    for (uint32_t t = 0; t < half; t += 3)
    {
        const uint32_t m = half + t;
        // (a, b, c) the other way round is (c, b, a), (b, a, c) or (a, c, b).
        const bool mirrored = (same(m, t + 2) && same(m + 1, t + 1) && same(m + 2, t)) ||
                              (same(m, t + 1) && same(m + 1, t) && same(m + 2, t + 2)) ||
                              (same(m, t) && same(m + 1, t + 2) && same(m + 2, t + 1));
        if (!mirrored)
        {
            return 0;
        }
    }
    return half;
}

// Whether the first `half` vertices' triangles (three floats of position first: the fvf's position is x, y, z,
// with or without blend weights) lie in one plane with no two of them sharing an inner point, so that no view puts
// two of them over one pixel: a blend by each of them then meets each pixel once at most. Triangles that meet
// exactly along an edge or at a corner count as apart; degenerate ones cover no pixel and are left out. The pairs are
// compared all against all, so long lists are not looked at.
bool HalfApart(const void* data, uint32_t stride, uint32_t fvf, uint32_t half)
{
    constexpr uint32_t kPositionBits = 0x0E;
    constexpr uint32_t kPositionXYZRHW = 0x04;
    constexpr uint32_t kMaxTriangles = 256;
    const uint32_t position = fvf & kPositionBits;
    if (data == nullptr || position == 0 || position == kPositionXYZRHW || stride < 12 || half % 3 != 0 ||
        half / 3 > kMaxTriangles)
    {
        return false;
    }
    struct SPoint
    {
        double x, y, z;
    };
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::vector<SPoint> points(half);
    for (uint32_t i = 0; i < half; ++i)
    {
        float xyz[3];
        std::memcpy(xyz, bytes + static_cast<size_t>(i) * stride, sizeof(xyz));
        if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2]))
        {
            return false;
        }
        points[i] = {xyz[0], xyz[1], xyz[2]};
    }
    const auto sub = [](const SPoint& a, const SPoint& b) { return SPoint{a.x - b.x, a.y - b.y, a.z - b.z}; };
    const auto cross = [](const SPoint& a, const SPoint& b) {
        return SPoint{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const auto dot = [](const SPoint& a, const SPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    double extent = 0.0;
    for (const SPoint& p : points)
    {
        extent = std::max(
            {extent, std::fabs(p.x - points[0].x), std::fabs(p.y - points[0].y), std::fabs(p.z - points[0].z)});
    }
    // The plane of the largest triangle; every corner within a millionth of the extent of it.
    SPoint normal{0.0, 0.0, 0.0};
    double largest = 0.0;
    for (uint32_t t = 0; t < half; t += 3)
    {
        const SPoint n = cross(sub(points[t + 1], points[t]), sub(points[t + 2], points[t]));
        const double area = dot(n, n);
        if (area > largest)
        {
            largest = area;
            normal = n;
        }
    }
    if (extent == 0.0 || largest == 0.0)
    {
        return true;
    }
    const double length = std::sqrt(largest);
    const double tolerance = extent * 1e-6;
    for (const SPoint& p : points)
    {
        if (std::fabs(dot(sub(p, points[0]), normal)) / length > tolerance)
        {
            return false;
        }
    }
    // In the plane: the two coordinates across the normal's largest one.
    const double ax = std::fabs(normal.x);
    const double ay = std::fabs(normal.y);
    const double az = std::fabs(normal.z);
    const int drop = (ax >= ay && ax >= az) ? 0 : (ay >= az ? 1 : 2);
    struct SFlat
    {
        double u, v;
    };
    std::vector<SFlat> flat(half);
    for (uint32_t i = 0; i < half; ++i)
    {
        const SPoint& p = points[i];
        flat[i] = drop == 0 ? SFlat{p.y, p.z} : (drop == 1 ? SFlat{p.z, p.x} : SFlat{p.x, p.y});
    }
    const double areaTolerance = extent * extent * 1e-9;
    std::vector<uint32_t> kept;
    for (uint32_t t = 0; t < half; t += 3)
    {
        const SFlat& a = flat[t];
        const SFlat& b = flat[t + 1];
        const SFlat& c = flat[t + 2];
        const double area = (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
        if (std::fabs(area) > areaTolerance)
        {
            kept.push_back(t);
        }
    }
    // Two triangles share an inner point unless a line along one of their six edges separates them: exactly on
    // it (an edge or a corner shared with the same coordinates), or clearly apart. Nearly touching counts as meeting:
    // the rasteriser snaps corners to a sub-pixel grid, where two edges a hair apart or a hair across can both take
    // the pixels along their line.
    const double gap = extent * 1e-4;
    const auto separated = [&](uint32_t first, uint32_t second)
    {
        for (const uint32_t owner : {first, second})
        {
            for (uint32_t e = 0; e < 3; ++e)
            {
                const SFlat& p = flat[owner + e];
                const SFlat& q = flat[owner + (e + 1) % 3];
                const double nu = q.v - p.v;
                const double nv = p.u - q.u;
                const double norm = std::sqrt(nu * nu + nv * nv);
                double minA = std::numeric_limits<double>::max();
                double maxA = std::numeric_limits<double>::lowest();
                double minB = minA;
                double maxB = maxA;
                for (uint32_t k = 0; k < 3; ++k)
                {
                    const double a = flat[first + k].u * nu + flat[first + k].v * nv;
                    const double b = flat[second + k].u * nu + flat[second + k].v * nv;
                    minA = std::min(minA, a);
                    maxA = std::max(maxA, a);
                    minB = std::min(minB, b);
                    maxB = std::max(maxB, b);
                }
                const double apartAB = minB - maxA;
                const double apartBA = minA - maxB;
                if (apartAB == 0.0 || apartBA == 0.0 || apartAB > gap * norm || apartBA > gap * norm)
                {
                    return true;
                }
            }
        }
        return false;
    };
    for (size_t i = 0; i < kept.size(); ++i)
    {
        for (size_t j = i + 1; j < kept.size(); ++j)
        {
            if (!separated(kept[i], kept[j]))
            {
                return false;
            }
        }
    }
    return true;
}

uint32_t CBaseVertexBufferManager::UnmirroredVertices(uint32_t firstVertex, uint32_t vertices, bool* apart) const
{
    if (apart != nullptr)
    {
        *apart = false;
    }
    if (firstVertex != 0 || vertices == 0 || vertices % 2 != 0)
    {
        return vertices;
    }
    bool any = false;
    // Streams without a position do not place triangles; one that places them must find its half apart.
    constexpr uint32_t kPositionBits = 0x0E;
    bool placed = false;
    bool allApart = true;
    for (const SVertexStreamStage& stage : m_Stages)
    {
        const SVertexSubBufferManagedInfo* sub = stage.pSubBuffer.get();
        if (sub == nullptr)
        {
            continue;
        }
        if (stage.uiOffset != 0 || sub->uiMirroredFrom * 2 != vertices || sub->pBigBuffer == nullptr ||
            sub->pBigBuffer->uiSizeElement == 0 || sub->uiLength / sub->pBigBuffer->uiSizeElement != vertices)
        {
            return vertices;
        }
        any = true;
        if ((sub->pBigBuffer->uiFVF & kPositionBits) != 0)
        {
            placed = true;
            allApart = allApart && sub->bHalfApart;
        }
    }
    if (apart != nullptr)
    {
        *apart = any && placed && allApart;
    }
    return any ? vertices / 2 : vertices;
}

} // namespace qorcore
