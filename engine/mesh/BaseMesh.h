#pragma once
// The handle through which callers hold a mesh: a shared pointer to a record of the mesh manager that made it.
// Everything that touches mesh data goes through that manager; a handle without one answers with neutral values.

#include <cstdint>
#include <memory>

#include "core/QorMath.h"
#include "mesh/MeshManagedInfo.h"

namespace qorcore
{

class CBaseMeshManager;

class CBaseMesh
{
public:
    CBaseMesh() = default;
    CBaseMesh(const CBaseMesh&) = delete;
    CBaseMesh& operator=(const CBaseMesh&) = delete;

    // The record's box and transform; all zero (not the identity) without a manager.
    virtual qormath::AABBox3<float> GetBox();
    virtual qormath::Mat4<float> GetTransform();
    // The record's names; "" (or 0 characters) without a manager. The text lives as long as the record; the buffer
    // forms copy at most size - 1 characters and a terminator.
    virtual const wchar_t* GetFileName();
    virtual uint32_t GetFileName(wchar_t* buffer, uint32_t size);
    virtual const wchar_t* GetFullFileName();
    virtual uint32_t GetFullFileName(wchar_t* buffer, uint32_t size);
    virtual const wchar_t* GetNameModel();
    virtual uint32_t GetNameModel(wchar_t* buffer, uint32_t size);
    // The model's number in its file; 0 without a manager.
    virtual int32_t GetNumberModel();
    // True unless the handle has both a record and a manager.
    virtual bool IsEmpty();
    // The handle's own smoothing choice: 1 drawn in 2D, 0 in 3D, -1 the material's own; other values are clamped.
    virtual void SetRender2D(int32_t render2D);
    virtual int32_t GetRender2D();
    // The smoothing type to draw a material of the given type with: 0 in 2D, 4 in 3D, else the material's.
    virtual uint32_t GetTypeSmoothUseTempRender2D(uint32_t typeSmooth);
    // A handle kind loads or unloads its data through its manager; the base does nothing.
    virtual bool Load(uint32_t flags);
    virtual bool UnLoad(uint32_t flags);
    // Gives up the record; every handle kind does it through its manager.
    virtual bool Release(int32_t remove);
    // Drops the shared pointer only.
    virtual ~CBaseMesh() = default;

    const std::shared_ptr<SBaseMeshManagedInfo>& GetMeshInfo() const { return m_pMeshInfo; }
    CBaseMeshManager* GetMeshManager() const { return m_pMeshManager; }
    bool GetLoadVertex() const { return m_bLoadVertex; }

protected:
    friend class CBaseMeshManager;

    // Without a manager: forgets the record and the load marks.
    void ResetWithoutManager();

    std::shared_ptr<SBaseMeshManagedInfo> m_pMeshInfo;
    int32_t m_iRender2D = 0;
    bool m_bLoadVertex = false;
    CBaseMeshManager* m_pMeshManager = nullptr;
};

} // namespace qorcore
