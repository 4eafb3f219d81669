#pragma once
// A handle on a set of points.

#include "mesh/BaseMesh.h"

namespace qorcore
{

class CMeshPoint : public CBaseMesh
{
public:
    CMeshPoint() = default;
    // The copy shares the source's record, holding what the source holds (an empty source gives an empty copy).
    CMeshPoint(const CMeshPoint& other);
    // As the copy, after giving up this handle's own record; assigning a handle to itself keeps it.
    CMeshPoint& operator=(const CMeshPoint& other);
    // Flags 0 share as the copy does; other flags give this handle a private copy of the source's record (the
    // manager's CloneMesh). False when the source has no manager or the copy fails.
    virtual bool Clone(CMeshPoint& source, uint32_t flags);
    // The manager's DeleteMesh; without a manager the handle only forgets its record.
    bool Release(int32_t remove) override;
    ~CMeshPoint() override;
};

} // namespace qorcore
