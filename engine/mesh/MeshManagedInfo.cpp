#include "mesh/MeshManagedInfo.h"

#include <algorithm>

namespace qorcore
{

void SBaseMeshManagedInfo::CopyBaseInfo(const SBaseMeshManagedInfo& source, uint32_t flags)
{
    m_iType = source.m_iType;
    m_sFileName = source.m_sFileName;
    m_sFullFileName = source.m_sFullFileName;
    m_sNameModel = source.m_sNameModel;
    m_iNumberModel = source.m_iNumberModel;
    m_Box = source.m_Box;
    m_mTransform = source.m_mTransform;
    m_dwFlagsCreate = flags;
    m_dwFlagsLoad = source.m_dwFlagsLoad;
    bChanged = source.bChanged;
    m_iOffsetInFile = source.m_iOffsetInFile;
    iCountRef = 0;
    iLoadVertex = source.iLoadVertex > 0 ? 1 : source.iLoadVertex;
}

void SBaseMeshManagedInfo::CopyInfo(const SBaseMeshManagedInfo* source, uint32_t flags)
{
    if (source && source != this)
    {
        CopyBaseInfo(*source, flags);
    }
}

void SMeshManagedInfo::CopyInfo(const SBaseMeshManagedInfo* source, uint32_t flags)
{
    const auto* model = dynamic_cast<const SMeshManagedInfo*>(source);
    if (!model || model == this)
    {
        return;
    }
    ReleaseData();
    CopyBaseInfo(*model, flags);
    iCountVertex = model->iCountVertex;
    iCountFaces = model->iCountFaces;
    iLoadTexture = model->iLoadTexture > 0 ? 1 : model->iLoadTexture;
    for (const std::shared_ptr<CSubMesh>& subMesh : model->m_listSubMesh)
    {
        auto copy = std::make_shared<CSubMesh>();
        if (subMesh)
        {
            copy->Clone(*subMesh, flags);
        }
        m_listSubMesh.push_back(copy);
    }
}

void SMeshPointManagedInfo::CopyInfo(const SBaseMeshManagedInfo* source, uint32_t flags)
{
    const auto* points = dynamic_cast<const SMeshPointManagedInfo*>(source);
    if (!points || points == this)
    {
        return;
    }
    CopyBaseInfo(*points, flags);
    iCountPoints = points->iCountPoints;
    m_pPoints.reset();
    if (iCountPoints > 0 && points->m_pPoints)
    {
        m_pPoints = std::make_unique<qormath::Vec3<float>[]>(static_cast<size_t>(iCountPoints));
        std::copy(points->m_pPoints.get(), points->m_pPoints.get() + iCountPoints, m_pPoints.get());
    }
    else if (!points->m_pPoints)
    {
        // A source without points (unloaded) has none to copy, whatever its count says.
        iCountPoints = 0;
    }
}

void SMeshTriManagedInfo::CopyInfo(const SBaseMeshManagedInfo* source, uint32_t flags)
{
    const auto* triangles = dynamic_cast<const SMeshTriManagedInfo*>(source);
    if (!triangles || triangles == this)
    {
        return;
    }
    SMeshPointManagedInfo::CopyInfo(source, flags);
    iCountTriangles = triangles->iCountTriangles;
    m_listTriangleIndex = triangles->m_listTriangleIndex;
}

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
