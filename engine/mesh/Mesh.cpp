#include "mesh/Mesh.h"

#include "mesh/BaseMeshManager.h"

namespace qorcore
{

CMesh::CMesh(const CMesh& other) : CBaseMesh(), m_iCountRender(other.m_iCountRender), m_fAlphaAll(other.m_fAlphaAll)
{
    if (other.m_pMeshManager)
    {
        other.m_pMeshManager->CloneMesh(const_cast<CMesh&>(other), *this, 0);
    }
    m_iCountRender = other.m_iCountRender;
    m_fAlphaAll = other.m_fAlphaAll;
}

CMesh& CMesh::operator=(const CMesh& other)
{
    if (this == &other)
    {
        return *this;
    }
    if (other.m_pMeshManager)
    {
        other.m_pMeshManager->CloneMesh(const_cast<CMesh&>(other), *this, 0);
        m_iCountRender = other.m_iCountRender;
        m_fAlphaAll = other.m_fAlphaAll;
    }
    else
    {
        CMesh::Release(0);
    }
    return *this;
}

bool CMesh::Clone(CMesh& source, uint32_t flags)
{
    if (this == &source)
    {
        // Cloning a handle from itself: clone from a share of its own record.
        CMesh share(source);
        return Clone(share, flags);
    }
    CMesh::Release(0);
    const bool cloned = source.m_pMeshManager ? source.m_pMeshManager->CloneMesh(source, *this, flags) : false;
    m_iCountRender = source.m_iCountRender;
    m_fAlphaAll = source.m_fAlphaAll;
    return cloned;
}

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
