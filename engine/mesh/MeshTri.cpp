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

bool CMeshTri::Clone(CMeshPoint& source, uint32_t flags)
{
    if (auto* triangles = dynamic_cast<CMeshTri*>(&source))
    {
        return Clone(*triangles, flags);
    }
    CMeshTri::Release(0);
    return false;
}

bool CMeshTri::Load(uint32_t flags)
{
    return m_pMeshManager ? m_pMeshManager->LoadMesh(*this, flags) : false;
}

bool CMeshTri::UnLoad(uint32_t flags)
{
    return m_pMeshManager ? m_pMeshManager->UnloadMesh(*this, flags) : false;
}

uint32_t CMeshTri::GetCountTriangles()
{
    return m_pMeshManager ? m_pMeshManager->GetCountTriangles(*this) : 0;
}

qormath::Triangle3<float> CMeshTri::GetTriangle(uint32_t index, bool transform)
{
    return m_pMeshManager ? m_pMeshManager->GetTriangle(*this, index, transform) : qormath::Triangle3<float>();
}

uint32_t CMeshTri::GetListTriangles(qormath::Triangle3<float>* triangles, uint32_t count, bool transform)
{
    return m_pMeshManager ? m_pMeshManager->GetListTriangles(*this, triangles, count, transform) : 0;
}

STriangleIndex CMeshTri::GetTriangleIndexPoint(uint32_t index)
{
    return m_pMeshManager ? m_pMeshManager->GetTriangleIndexPoint(*this, index) : STriangleIndex();
}

uint32_t CMeshTri::GetListTrianglesIndexPoint(STriangleIndex* indices, uint32_t count)
{
    return m_pMeshManager ? m_pMeshManager->GetListTrianglesIndexPoint(*this, indices, count) : 0;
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
