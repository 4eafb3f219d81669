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
