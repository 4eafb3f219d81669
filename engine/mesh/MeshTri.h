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
    bool Release(int32_t remove) override;
    ~CMeshTri() override;
};

} // namespace qorcore
