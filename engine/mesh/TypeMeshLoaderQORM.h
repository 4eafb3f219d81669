#pragma once
// The reader of model meshes (type codes 3194 and 11386, ".qorm"): triangle lists split into sub-meshes, each with
// its colours, render setting and at most one texture, made into vertex buffers through the render system. The
// second type code adds one 32-bit value per vertex. Counts, offsets, sub-mesh ranges and texture names are checked
// against the file before anything is made from them; a texture name that is absolute or climbs out with ".." is
// treated as a texture that does not load. Main thread only.

#include "mesh/BaseTypeMeshLoader.h"

namespace qorcore
{

class CTypeMeshLoaderQORM : public CBaseTypeMeshLoader
{
protected:
    const wchar_t* GetClassName() const override { return L"CTypeMeshLoaderQORM"; }
    bool IsOwnTypeCode(uint32_t typeCode) const override
    {
        return typeCode == MESH_TYPE_CODE_QORM || typeCode == MESH_TYPE_CODE_QORM_VALUES;
    }
    const wchar_t* GetOwnExtension() const override { return L".qorm"; }
    bool IsOwnRecord(const SBaseMeshManagedInfo* record) const override;
    bool LoadTempModel(CMeshDataSource& source, uint64_t modelData, SBaseMeshManagedInfo* record, uint32_t flags,
                       const wchar_t* operation) override;
    bool ReLoadModel(CMeshDataSource& source, SBaseMeshManagedInfo* record, uint32_t flags,
                     const wchar_t* operation) override;
    uint32_t GetTransformOffset() const override;
    uint32_t GetBoxOffset() const override;

private:
    // The variant of the file last read from (set from the file's own type code).
    bool m_bVertexValues = false;
};

} // namespace qorcore
