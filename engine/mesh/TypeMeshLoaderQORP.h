#pragma once
// The readers of point sets (type code 3196, ".qorp": named lists of positions at which windows and scenes place
// things) and triangle sets (type code 3195, ".qort": points and triangles, the pick areas of scene objects). A
// triangle's indices are kept as 16-bit values; an index that is then not below the point count is refused, as is
// every count or offset that reaches outside the file. Main thread only.

#include "mesh/BaseTypeMeshLoader.h"

namespace qorcore
{

class CTypeMeshLoaderQORP : public CBaseTypeMeshLoader
{
protected:
    const wchar_t* GetClassName() const override { return L"CTypeMeshLoaderQORP"; }
    bool IsOwnTypeCode(uint32_t typeCode) const override { return typeCode == MESH_TYPE_CODE_QORP; }
    const wchar_t* GetOwnExtension() const override { return L".qorp"; }
    bool IsOwnRecord(const SBaseMeshManagedInfo* record) const override;
    bool LoadTempModel(CMeshDataSource& source, uint64_t modelData, SBaseMeshManagedInfo* record, uint32_t flags,
                       const wchar_t* operation) override;
    bool ReLoadModel(CMeshDataSource& source, SBaseMeshManagedInfo* record, uint32_t flags,
                     const wchar_t* operation) override;
    uint32_t GetTransformOffset() const override { return 62; }
    uint32_t GetBoxOffset() const override { return 138; }
};

class CTypeMeshLoaderQORT : public CBaseTypeMeshLoader
{
protected:
    const wchar_t* GetClassName() const override { return L"CTypeMeshLoaderQORT"; }
    bool IsOwnTypeCode(uint32_t typeCode) const override { return typeCode == MESH_TYPE_CODE_QORT; }
    const wchar_t* GetOwnExtension() const override { return L".qort"; }
    bool IsOwnRecord(const SBaseMeshManagedInfo* record) const override;
    bool LoadTempModel(CMeshDataSource& source, uint64_t modelData, SBaseMeshManagedInfo* record, uint32_t flags,
                       const wchar_t* operation) override;
    bool ReLoadModel(CMeshDataSource& source, SBaseMeshManagedInfo* record, uint32_t flags,
                     const wchar_t* operation) override;
    uint32_t GetTransformOffset() const override { return 70; }
    uint32_t GetBoxOffset() const override { return 146; }

private:
    // Reads the points and triangles of the model whose record starts at `rec`.
    bool ReadData(CMeshDataSource& source, uint64_t rec, SMeshTriManagedInfo& info, const wchar_t* operation);
};

} // namespace qorcore
