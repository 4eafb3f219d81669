#pragma once
// The records behind mesh handles. The mesh manager keeps one record per mesh and counts the handles that refer to
// it; handles hold it through a shared pointer. A model is made of sub-meshes; point sets and triangle sets keep
// their points, and a triangle set draws through a position buffer the manager builds on demand.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/QorMath.h"
#include "mesh/SubMesh.h"
#include "render/VertexBuffer.h"

namespace qorcore
{

// The kinds of record (m_iType).
constexpr int32_t MESH_TYPE_MODEL = 0;
constexpr int32_t MESH_TYPE_POINT = 1;
constexpr int32_t MESH_TYPE_TRIANGLE = 2;

// Load flags the manager reads.
constexpr uint32_t MESH_LOAD_VERTEX = 0x1;
constexpr uint32_t MESH_LOAD_TEXTURE = 0x10000;
// A record with any of these creation bits is private: never shared, dropped with its last handle.
constexpr uint32_t MESH_FLAGS_PRIVATE = 0x2ff00;

// Three point indices of one triangle.
struct STriangleIndex
{
    uint16_t wIndex[3] = {};
};

struct SBaseMeshManagedInfo
{
    SBaseMeshManagedInfo() { m_mTransform.Identity(); }
    SBaseMeshManagedInfo(const SBaseMeshManagedInfo&) = delete;
    SBaseMeshManagedInfo& operator=(const SBaseMeshManagedInfo&) = delete;
    virtual ~SBaseMeshManagedInfo() = default;

    // Frees all data.
    virtual void ReleaseData() {}
    // Frees the vertex data; the description of the mesh stays.
    virtual void UnloadVertexData() {}
    // Frees what was built only for drawing.
    virtual void ClearTempInfoForRender() {}

    int32_t m_iType = -1;
    std::wstring m_sFileName;
    std::wstring m_sFullFileName;
    std::wstring m_sNameModel;
    int32_t m_iNumberModel = 0;
    qormath::AABBox3<float> m_Box;
    qormath::Mat4<float> m_mTransform;
    // Non-zero: a private record.
    uint32_t m_dwFlagsCreate = 0;
    uint32_t m_dwFlagsLoad = 0;
    // Handles that refer to the record.
    int32_t iCountRef = 0;
    bool bChanged = false;
    // Handles that hold the vertex data loaded.
    int32_t iLoadVertex = 0;
};

struct SMeshManagedInfo : public SBaseMeshManagedInfo
{
    SMeshManagedInfo() { m_iType = MESH_TYPE_MODEL; }

    void ReleaseData() override;
    void UnloadVertexData() override;
    // Load or unload every texture of every sub-mesh material with the flags.
    virtual void LoadTextures(uint32_t flags);
    virtual void UnloadTextures(uint32_t flags);

    int32_t iCountVertex = 0;
    int32_t iCountFaces = 0;
    std::vector<std::shared_ptr<CSubMesh>> m_listSubMesh;
    // Handles that hold the textures loaded.
    int32_t iLoadTexture = 0;
};

struct SMeshPointManagedInfo : public SBaseMeshManagedInfo
{
    SMeshPointManagedInfo() { m_iType = MESH_TYPE_POINT; }

    void ReleaseData() override;
    void UnloadVertexData() override;
    void ClearTempInfoForRender() override;

    int32_t iCountPoints = 0;
    std::unique_ptr<qormath::Vec3<float>[]> m_pPoints;
    // The position buffer the set is drawn with, built on demand.
    std::unique_ptr<CVertexBuffer> m_pBufferForRender;
};

struct SMeshTriManagedInfo : public SMeshPointManagedInfo
{
    SMeshTriManagedInfo() { m_iType = MESH_TYPE_TRIANGLE; }

    void ReleaseData() override;
    void UnloadVertexData() override;

    int32_t iCountTriangles = 0;
    std::vector<STriangleIndex> m_listTriangleIndex;
};

} // namespace qorcore
