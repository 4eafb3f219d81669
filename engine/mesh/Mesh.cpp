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

int32_t CMesh::GetCountVertex()
{
    return m_pMeshManager ? m_pMeshManager->GetCountVertex(*this) : 0;
}

int32_t CMesh::GetCountFaces()
{
    return m_pMeshManager ? m_pMeshManager->GetCountFaces(*this) : 0;
}

int32_t CMesh::GetCountSubMeshes()
{
    return m_pMeshManager ? m_pMeshManager->GetCountSubMeshes(*this) : 0;
}

bool CMesh::GetSubMesh(int32_t subMesh, CSubMesh& out)
{
    return m_pMeshManager ? m_pMeshManager->GetSubMesh(*this, subMesh, out) : false;
}

bool CMesh::SetSubMesh(int32_t subMesh, const CSubMesh& sub)
{
    return m_pMeshManager ? m_pMeshManager->SetSubMesh(*this, subMesh, sub) : false;
}

bool CMesh::AddSubMesh(const CSubMesh& sub)
{
    return m_pMeshManager ? m_pMeshManager->AddSubMesh(*this, sub) : false;
}

int32_t CMesh::GetRenderSettings(int32_t subMesh)
{
    return m_pMeshManager ? m_pMeshManager->GetRenderSettings(*this, subMesh) : -1;
}

bool CMesh::SetRenderSettings(int32_t subMesh, int32_t id)
{
    return m_pMeshManager ? m_pMeshManager->SetRenderSettings(*this, subMesh, id) : false;
}

bool CMesh::GetTexture(int32_t subMesh, int32_t index, CTexture& texture)
{
    return m_pMeshManager ? m_pMeshManager->GetTexture(*this, subMesh, index, texture) : false;
}

bool CMesh::SetTexture(int32_t subMesh, int32_t index, const CTexture& texture)
{
    return m_pMeshManager ? m_pMeshManager->SetTexture(*this, subMesh, index, texture) : false;
}

bool CMesh::PushTexture(int32_t subMesh, const CTexture& texture)
{
    return m_pMeshManager ? m_pMeshManager->PushTexture(*this, subMesh, texture) : false;
}

bool CMesh::PopTexture(int32_t subMesh)
{
    return m_pMeshManager ? m_pMeshManager->PopTexture(*this, subMesh) : false;
}

SColorMaterial CMesh::GetD3DMaterial(int32_t subMesh)
{
    return m_pMeshManager ? m_pMeshManager->GetD3DMaterial(*this, subMesh) : SColorMaterial();
}

bool CMesh::SetD3DMaterial(int32_t subMesh, const SColorMaterial& material)
{
    return m_pMeshManager ? m_pMeshManager->SetD3DMaterial(*this, subMesh, material) : false;
}

bool CMesh::SetAlphaMaterial(int32_t subMesh, float alpha)
{
    return m_pMeshManager ? m_pMeshManager->SetAlphaMaterial(*this, subMesh, alpha) : false;
}

bool CMesh::SetAlphaMaterialAll(float alpha)
{
    return m_pMeshManager ? m_pMeshManager->SetAlphaAll(*this, alpha) : false;
}

bool CMesh::SetTypeSmooth(int32_t subMesh, uint32_t type)
{
    return m_pMeshManager ? m_pMeshManager->SetTypeSmooth(*this, subMesh, type) : false;
}

bool CMesh::SetAllTypeSmooth(uint32_t type)
{
    return m_pMeshManager ? m_pMeshManager->SetAllTypeSmooth(*this, type) : false;
}

bool CMesh::SetTextureClamp(int32_t subMesh, bool clamp)
{
    return m_pMeshManager ? m_pMeshManager->SetTextureClamp(*this, subMesh, clamp) : false;
}

bool CMesh::SetAllTextureClamp(bool clamp)
{
    return m_pMeshManager ? m_pMeshManager->SetAllTextureClamp(*this, clamp) : false;
}

bool CMesh::Load(uint32_t flags)
{
    return m_pMeshManager ? m_pMeshManager->LoadMesh(*this, flags) : false;
}

bool CMesh::UnLoad(uint32_t flags)
{
    return m_pMeshManager ? m_pMeshManager->UnloadMesh(*this, flags) : false;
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
