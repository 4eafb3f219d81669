#include "mesh/SubMesh.h"

namespace qorcore
{

CSubMesh::~CSubMesh()
{
    Release();
}

bool CSubMesh::Release()
{
    m_Material.m_listTexture.clear();
    m_listVertexBuffer.clear();
    return true;
}

} // namespace qorcore
