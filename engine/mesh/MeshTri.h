#pragma once
// A handle on a set of triangles (pick areas, rectangles drawn as outlines). A triangle set is a point set with an
// index list.

#include "mesh/MeshPoint.h"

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
    bool Release(int32_t remove) override;
    ~CMeshTri() override;
};

} // namespace qorcore
