#include "mesh/Mesh.h"

#include "mesh/BaseMeshManager.h"

namespace qorcore
{

void CMesh::SetAlphaAll(float alpha)
{
    m_fAlphaAll = alpha < 0.0f ? 0.0f : alpha;
}

float CMesh::GetAlphaAll()
{
    return m_fAlphaAll;
}

uint32_t CMesh::GetTypeSmooth(int32_t subMesh, bool useRender2D)
{
    if (!m_pMeshManager)
    {
        return 0;
    }
    if (useRender2D && m_iRender2D == 1)
    {
        return 0;
    }
    if (useRender2D && m_iRender2D == 0)
    {
        return 4;
    }
    return m_pMeshManager->GetTypeSmooth(*this, subMesh);
}

bool CMesh::GetTextureClamp(int32_t subMesh)
{
    return m_pMeshManager ? m_pMeshManager->GetTextureClamp(*this, subMesh) : false;
}

int32_t CMesh::GetCountRender()
{
    return m_iCountRender;
}

void CMesh::SetCountRender(int32_t count)
{
    if (count >= 1)
    {
        m_iCountRender = count;
    }
}

bool CMesh::Release(int32_t remove)
{
    m_iCountRender = 1;
    m_fAlphaAll = 1.0f;
    if (m_pMeshManager)
    {
        return m_pMeshManager->DeleteMesh(*this, remove);
    }
    ResetWithoutManager();
    m_bLoadTexture = false;
    return true;
}

CMesh::~CMesh()
{
    Release(0);
}

} // namespace qorcore
