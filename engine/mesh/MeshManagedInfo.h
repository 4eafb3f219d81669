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

// Load flags, one word handed from scene code through objects and handles to the manager, the readers and the
// texture manager.
// Load the geometry: vertex buffers of a model, points and indices of a point or triangle set.
constexpr uint32_t MESH_LOAD_VERTEX = 0x1;
// Keep the file's diffuse and ambient colours (unless MESH_COLOR_WHITE); on a re-read, take them again.
constexpr uint32_t MESH_COLOR_FILE = 0x4;
// Red, green and blue of the diffuse and ambient colours become 1, their alphas stay.
constexpr uint32_t MESH_COLOR_WHITE = 0x10;
// On a re-read of a model of the second type, read its per-vertex values again.
constexpr uint32_t MESH_LOAD_VERTEX_VALUES = 0x40;
// When a record is copied, its vertex buffers are cloned instead of shared.
constexpr uint32_t MESH_CLONE_BUFFERS = 0x100;
// Separation before editing, and cloning by the object factory.
constexpr uint32_t MESH_SEPARATE_EDIT = 0x200;
// A record with any of these creation bits is private: never shared, dropped with its last handle.
constexpr uint32_t MESH_FLAGS_PRIVATE = 0x2ff00;
// Load the textures' pixel data at once (and count the handle's texture-load reference).
constexpr uint32_t MESH_LOAD_TEXTURE = 0x10000;
// Texture load flags of the texture manager.
constexpr uint32_t MESH_FLAGS_TEXTURE = 0xff0000;
// The bits that tell records of one model apart: the colour options and three texture options.
constexpr uint32_t MESH_FLAGS_SHARE_KEY = 0x1c0014;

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

    // Takes the source's description and data as a new record of its own: its creation flags become `flags`, it
    // has no handles yet, and it counts one vertex (texture) holder where the source had any. Nothing happens for a
    // null source or one of another kind.
    virtual void CopyInfo(const SBaseMeshManagedInfo* source, uint32_t flags);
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
    // File offset of the model's record, from which the reader reads it again.
    int32_t m_iOffsetInFile = 0;

protected:
    void CopyBaseInfo(const SBaseMeshManagedInfo& source, uint32_t flags);
};

struct SMeshManagedInfo : public SBaseMeshManagedInfo
{
    SMeshManagedInfo() { m_iType = MESH_TYPE_MODEL; }

    // Sub-meshes are cloned with the flags (their buffers copied with MESH_CLONE_BUFFERS, else shared).
    void CopyInfo(const SBaseMeshManagedInfo* source, uint32_t flags) override;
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

    // From a point or triangle set: the points are copied, the drawing buffer is not.
    void CopyInfo(const SBaseMeshManagedInfo* source, uint32_t flags) override;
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

    // From a triangle set only: points, triangle count and indices.
    void CopyInfo(const SBaseMeshManagedInfo* source, uint32_t flags) override;
    void ReleaseData() override;
    void UnloadVertexData() override;

    int32_t iCountTriangles = 0;
    std::vector<STriangleIndex> m_listTriangleIndex;
};

} // namespace qorcore
