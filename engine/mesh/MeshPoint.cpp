#include "mesh/MeshPoint.h"

#include "mesh/BaseMeshManager.h"

namespace qorcore
{

CMeshPoint::CMeshPoint(const CMeshPoint& other) : CBaseMesh()
{
    if (other.m_pMeshManager)
    {
        other.m_pMeshManager->CloneMesh(const_cast<CMeshPoint&>(other), *this, 0);
    }
}

CMeshPoint& CMeshPoint::operator=(const CMeshPoint& other)
{
    if (this == &other)
    {
        return *this;
    }
    if (other.m_pMeshManager)
    {
        other.m_pMeshManager->CloneMesh(const_cast<CMeshPoint&>(other), *this, 0);
    }
    else
    {
        CMeshPoint::Release(0);
    }
    return *this;
}

bool CMeshPoint::Clone(CMeshPoint& source, uint32_t flags)
{
    if (this == &source)
    {
        // Cloning a handle from itself: clone from a share of its own record.
        CMeshPoint share(source);
        return Clone(share, flags);
    }
    CMeshPoint::Release(0);
    return source.m_pMeshManager ? source.m_pMeshManager->CloneMesh(source, *this, flags) : false;
}

bool CMeshPoint::Load(uint32_t flags)
{
    return m_pMeshManager ? m_pMeshManager->LoadMesh(*this, flags) : false;
}

bool CMeshPoint::UnLoad(uint32_t flags)
{
    return m_pMeshManager ? m_pMeshManager->UnloadMesh(*this, flags) : false;
}

uint32_t CMeshPoint::GetCountPoints()
{
    return m_pMeshManager ? m_pMeshManager->GetCountPoints(*this) : 0;
}

qormath::Vec3<float> CMeshPoint::GetPoint(uint32_t index, bool transform)
{
    return m_pMeshManager ? m_pMeshManager->GetPoint(*this, index, transform) : qormath::Vec3<float>();
}

void CMeshPoint::SetPoint(uint32_t index, const qormath::Vec3<float>& point)
{
    if (m_pMeshManager)
    {
        m_pMeshManager->SetPoint(*this, index, point);
    }
}

uint32_t CMeshPoint::GetListPoints(qormath::Vec3<float>* points, uint32_t count, bool transform)
{
    return m_pMeshManager ? m_pMeshManager->GetListPoints(*this, points, count, transform) : 0;
}

bool CMeshPoint::Release(int32_t remove)
{
    if (m_pMeshManager)
    {
        return m_pMeshManager->DeleteMesh(*this, remove);
    }
    ResetWithoutManager();
    return true;
}

CMeshPoint::~CMeshPoint()
{
    Release(0);
}

} // namespace qorcore
