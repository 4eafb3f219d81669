#include "mesh/MeshTri.h"

#include "mesh/BaseMeshManager.h"

namespace qorcore
{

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
