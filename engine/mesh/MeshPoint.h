#pragma once
// A handle on a set of points.

#include "mesh/BaseMesh.h"

namespace qorcore
{

class CMeshPoint : public CBaseMesh
{
public:
    CMeshPoint() = default;
    // The manager's DeleteMesh; without a manager the handle only forgets its record.
    bool Release(int32_t remove) override;
    ~CMeshPoint() override;
};

} // namespace qorcore
