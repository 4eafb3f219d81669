#include "mesh/MeshManagedInfo.h"

namespace qorcore
{

void SMeshManagedInfo::ReleaseData()
{
    for (const std::shared_ptr<CSubMesh>& subMesh : m_listSubMesh)
    {
        if (subMesh)
        {
            subMesh->Release();
        }
    }
    m_listSubMesh.clear();
}

void SMeshManagedInfo::UnloadVertexData()
{
    for (const std::shared_ptr<CSubMesh>& subMesh : m_listSubMesh)
    {
        if (!subMesh)
        {
            continue;
        }
        // A buffer without a manager only forgets its data.
        for (CVertexBuffer& buffer : subMesh->m_listVertexBuffer)
        {
            buffer.Release(0);
        }
    }
}

void SMeshManagedInfo::LoadTextures(uint32_t flags)
{
    for (const std::shared_ptr<CSubMesh>& subMesh : m_listSubMesh)
    {
        if (!subMesh)
        {
            continue;
        }
        for (CTexture& texture : subMesh->m_Material.m_listTexture)
        {
            texture.Load(flags);
        }
    }
}

void SMeshManagedInfo::UnloadTextures(uint32_t flags)
{
    for (const std::shared_ptr<CSubMesh>& subMesh : m_listSubMesh)
    {
        if (!subMesh)
        {
            continue;
        }
        for (CTexture& texture : subMesh->m_Material.m_listTexture)
        {
            texture.UnLoad(flags);
        }
    }
}

void SMeshPointManagedInfo::ReleaseData()
{
    m_pPoints.reset();
    m_pBufferForRender.reset();
}

void SMeshPointManagedInfo::UnloadVertexData()
{
    iCountPoints = 0;
    m_pPoints.reset();
    m_pBufferForRender.reset();
}

void SMeshPointManagedInfo::ClearTempInfoForRender()
{
    m_pBufferForRender.reset();
}

void SMeshTriManagedInfo::ReleaseData()
{
    m_listTriangleIndex.clear();
    SMeshPointManagedInfo::ReleaseData();
}

void SMeshTriManagedInfo::UnloadVertexData()
{
    m_listTriangleIndex.clear();
    SMeshPointManagedInfo::UnloadVertexData();
}

} // namespace qorcore
