#pragma once
// One part of a model: its material, its vertex buffers (bound in order as streams 0, 1, ... when drawn) and its
// counts. The fields are public: the mesh manager fills them and the render system's mesh drawing reads them.

#include <cstdint>
#include <vector>

#include "mesh/Material.h"
#include "render/VertexBuffer.h"

namespace qorcore
{

class CSubMesh
{
public:
    CSubMesh() = default;
    // A sub-mesh lives in one record; copies that share its buffers are not made here.
    CSubMesh(const CSubMesh&) = delete;
    CSubMesh& operator=(const CSubMesh&) = delete;
    virtual ~CSubMesh();

    // Gives back the material's textures and the vertex buffers; the counts and the colours stay.
    bool Release();

    CMaterial m_Material;
    int32_t m_iCountVertex = 0;
    // Triangles drawn from the sub-mesh, as a triangle list from vertex 0.
    int32_t m_iCountPrimitive = 0;
    std::vector<CVertexBuffer> m_listVertexBuffer;
};

} // namespace qorcore
