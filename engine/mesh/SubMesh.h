#pragma once
// One part of a model: its material, its vertex buffers (bound in order as streams 0, 1, ... when drawn), its
// counts, and where its vertex data lie in the model file so that unloaded data can be read again. Models of the
// second model type also carry one 32-bit value per vertex, kept and copied but not interpreted by the engine.
// The fields are public: the mesh reader and the mesh manager fill them, the render system's mesh drawing and
// scene code read them. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "mesh/Material.h"
#include "render/VertexBuffer.h"

namespace qorcore
{

// Clone flag: the clone's vertex buffers are copies of their own instead of shares of the source's.
constexpr uint32_t SUBMESH_CLONE_BUFFERS = 0x100;

// Where one vertex stream lies in a model file: the file offset of its 32-bit count (a triangle count, to be
// multiplied by 3, when bCountIsFaces is set) and of its data.
struct SMeshStreamInFile
{
    bool bCountIsFaces = false;
    uint32_t iOffsetCount = 0;
    uint32_t iOffsetData = 0;
};

class CSubMesh
{
public:
    CSubMesh() = default;
    // The copy shares the source's vertex buffers and textures and has its own copy of the per-vertex values.
    CSubMesh(const CSubMesh& other);
    // As the copy; assigning a sub-mesh to itself changes nothing.
    CSubMesh& operator=(const CSubMesh& other);
    virtual ~CSubMesh();

    // Takes the source's counts, stream locations and a clone of its material (Material Clone with the flags);
    // with SUBMESH_CLONE_BUFFERS the vertex buffers are copies with their own data, else shares. A clone carries no
    // per-vertex values.
    void Clone(const CSubMesh& source, uint32_t flags);
    // Gives back the material's textures and the vertex buffers and forgets the stream locations and the
    // per-vertex values; the counts, colours and IDs stay.
    bool Release();
    // Bytes per vertex of the first buffer; 0 without vertices, without a buffer or when the buffer has no
    // manager.
    uint32_t GetStride() const;
    // Appends a handle sharing the buffer.
    void PushVertexBuffer(const CVertexBuffer& buffer);

    std::vector<SMeshStreamInFile> m_listStreamInFile;
    CMaterial m_Material;
    int32_t m_iCountVertex = 0;
    // Triangles drawn from the sub-mesh, as a triangle list from vertex 0.
    int32_t m_iCountPrimitive = 0;
    std::vector<CVertexBuffer> m_listVertexBuffer;
    // One value per vertex (second model type only); empty when there are none.
    std::vector<uint32_t> m_pVertexValues;
    // Where those values lie in the model file; null when they were not read from one.
    std::unique_ptr<SMeshStreamInFile> m_pVertexValuesInFile;
};

} // namespace qorcore
