#include "mesh/MeshPoint.h"

#include "mesh/BaseMeshManager.h"

namespace qorcore
{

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
