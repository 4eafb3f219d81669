#include "mesh/BaseMesh.h"

#include "mesh/BaseMeshManager.h"

namespace qorcore
{

qormath::AABBox3<float> CBaseMesh::GetBox()
{
    return m_pMeshManager ? m_pMeshManager->GetAABBox(*this) : qormath::AABBox3<float>();
}

qormath::Mat4<float> CBaseMesh::GetTransform()
{
    return m_pMeshManager ? m_pMeshManager->GetTransform(*this) : qormath::Mat4<float>();
}

const wchar_t* CBaseMesh::GetFileName()
{
    return m_pMeshManager ? m_pMeshManager->GetFileName(*this) : L"";
}

uint32_t CBaseMesh::GetFileName(wchar_t* buffer, uint32_t size)
{
    return m_pMeshManager ? m_pMeshManager->GetFileName(*this, buffer, size) : 0;
}

uint32_t CBaseMesh::GetFullFileName(wchar_t* buffer, uint32_t size)
{
    return m_pMeshManager ? m_pMeshManager->GetFullFileName(*this, buffer, size) : 0;
}

uint32_t CBaseMesh::GetNameModel(wchar_t* buffer, uint32_t size)
{
    return m_pMeshManager ? m_pMeshManager->GetNameModel(*this, buffer, size) : 0;
}

int32_t CBaseMesh::GetNumberModel()
{
    return m_pMeshManager ? m_pMeshManager->GetNumberModel(*this) : 0;
}

bool CBaseMesh::Load(uint32_t /*flags*/)
{
    return true;
}

bool CBaseMesh::UnLoad(uint32_t /*flags*/)
{
    return true;
}

const wchar_t* CBaseMesh::GetFullFileName()
{
    return m_pMeshManager ? m_pMeshManager->GetFullFileName(*this) : L"";
}

const wchar_t* CBaseMesh::GetNameModel()
{
    return m_pMeshManager ? m_pMeshManager->GetNameModel(*this) : L"";
}

bool CBaseMesh::IsEmpty()
{
    return m_pMeshManager ? m_pMeshManager->IsEmpty(*this) : true;
}

void CBaseMesh::SetRender2D(int32_t render2D)
{
    m_iRender2D = render2D < -1 ? -1 : (render2D > 1 ? 1 : render2D);
}

int32_t CBaseMesh::GetRender2D()
{
    return m_iRender2D;
}

uint32_t CBaseMesh::GetTypeSmoothUseTempRender2D(uint32_t typeSmooth)
{
    if (m_iRender2D == 1)
    {
        return 0;
    }
    if (m_iRender2D == 0)
    {
        return 4;
    }
    return typeSmooth;
}

bool CBaseMesh::Release(int32_t /*remove*/)
{
    return true;
}

void CBaseMesh::ResetWithoutManager()
{
    m_pMeshInfo.reset();
    m_iRender2D = 0;
    m_bLoadVertex = false;
    m_pMeshManager = nullptr;
}

} // namespace qorcore
