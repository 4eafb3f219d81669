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
    // The manager's handle requests; false without a manager. Without MESH_LOAD_VERTEX nothing happens (true).
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    // The manager's DeleteMesh; without a manager the handle only forgets its record.
    bool Release(int32_t remove) override;
    // The points (0, the zero vector, nothing written without a manager); with `transform` a point is multiplied
    // by the record's transform.
    virtual uint32_t GetCountPoints();
    virtual qormath::Vec3<float> GetPoint(uint32_t index, bool transform);
    virtual void SetPoint(uint32_t index, const qormath::Vec3<float>& point);
    virtual uint32_t GetListPoints(qormath::Vec3<float>* points, uint32_t count, bool transform);
    ~CMeshPoint() override;
};

} // namespace qorcore
