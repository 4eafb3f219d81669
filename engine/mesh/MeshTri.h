#pragma once
// A handle on a set of triangles (pick areas, rectangles drawn as outlines). A triangle set is a point set with an
// index list.

#include "mesh/MeshPoint.h"
#include "mesh/Triangle3.h"

namespace qorcore
{

class CMeshTri : public CMeshPoint
{
public:
    CMeshTri() = default;
    // The copy shares the source's record, holding what the source holds (an empty source gives an empty copy).
    CMeshTri(const CMeshTri& other);
    // As the copy, after giving up this handle's own record; assigning a handle to itself keeps it.
    CMeshTri& operator=(const CMeshTri& other);
    // Flags 0 share as the copy does; other flags give this handle a private copy of the source's record (the
    // manager's CloneMesh). False when the source has no manager or the copy fails.
    virtual bool Clone(CMeshTri& source, uint32_t flags);
    // Through the point-set interface: only a triangle set can be the source (false, and an empty handle, for a
    // plain point set).
    bool Clone(CMeshPoint& source, uint32_t flags) override;
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    bool Release(int32_t remove) override;
    // The triangles (0, all zero, nothing written without a manager); a triangle's corners are the points at its
    // indices, in order.
    virtual uint32_t GetCountTriangles();
    virtual qormath::Triangle3<float> GetTriangle(uint32_t index, bool transform);
    virtual uint32_t GetListTriangles(qormath::Triangle3<float>* triangles, uint32_t count, bool transform);
    virtual STriangleIndex GetTriangleIndexPoint(uint32_t index);
    virtual uint32_t GetListTrianglesIndexPoint(STriangleIndex* indices, uint32_t count);
    ~CMeshTri() override;
};

} // namespace qorcore
