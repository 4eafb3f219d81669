#include "mesh/MeshTri.h"

#include "mesh/BaseMeshManager.h"

namespace qorcore
{

CMeshTri::CMeshTri(const CMeshTri& other) : CMeshPoint()
{
    if (other.m_pMeshManager)
    {
        other.m_pMeshManager->CloneMesh(const_cast<CMeshTri&>(other), *this, 0);
    }
}

CMeshTri& CMeshTri::operator=(const CMeshTri& other)
{
    if (this == &other)
    {
        return *this;
    }
    if (other.m_pMeshManager)
    {
        other.m_pMeshManager->CloneMesh(const_cast<CMeshTri&>(other), *this, 0);
    }
    else
    {
        CMeshTri::Release(0);
    }
    return *this;
}

bool CMeshTri::Clone(CMeshTri& source, uint32_t flags)
{
    if (this == &source)
    {
        // Cloning a handle from itself: clone from a share of its own record.
        CMeshTri share(source);
        return Clone(share, flags);
    }
    CMeshTri::Release(0);
    return source.m_pMeshManager ? source.m_pMeshManager->CloneMesh(source, *this, flags) : false;
}

bool CMeshTri::Release(int32_t remove)
{
    if (m_pMeshManager)
    {
        return m_pMeshManager->DeleteMesh(*this, remove);
    }
    ResetWithoutManager();
    return true;
}

CMeshTri::~CMeshTri()
{
    Release(0);
}

} // namespace qorcore
