// Meshes the manager makes in memory (empty records and flat rectangles) and copies of meshes from handle to
// handle: shares of one record, or private copies of it.

#include <cstring>

#include "core/DebugLog.h"
#include "mesh/BaseMeshManager.h"
#include "render/BaseRenderSystem.h"

namespace qorcore
{

namespace
{

// The texture load flag that asks for mip-maps.
constexpr uint32_t kTextureMipMaps = 0x100000;
// One texture coordinate set, as the format code of a texture-coordinate buffer.
constexpr uint32_t kFvfTexture1 = 256;

// Writes `count` floats into a locked buffer; false when it cannot be locked.
bool WriteFloats(CVertexBuffer& buffer, const float* values, size_t count)
{
    void* data = nullptr;
    if (!buffer.Lock(&data, 0) || !data)
    {
        return false;
    }
    std::memcpy(data, values, count * sizeof(float));
    return buffer.Unlock();
}

} // namespace

bool CBaseMeshManager::ListCreated(CMeshPoint& mesh, const std::shared_ptr<SMeshPointManagedInfo>& info)
{
    info->m_dwFlagsCreate = MESH_FLAGS_PRIVATE;
    AddMeshInfoToList(std::wstring(), info);
    auto* triangles = dynamic_cast<CMeshTri*>(&mesh);
    const bool bound = triangles ? InitMeshTriInfo(*triangles, info) : InitMeshPointInfo(mesh, info);
    if (!bound)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::CreateMesh. InitMeshInfo.");
        return false;
    }
    return true;
}

bool CBaseMeshManager::ListCreated(CMesh& mesh, const std::shared_ptr<SMeshManagedInfo>& info)
{
    info->m_dwFlagsCreate = MESH_FLAGS_PRIVATE;
    AddMeshInfoToList(std::wstring(), info);
    if (!InitMeshInfo(mesh, info))
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::CreateMesh. InitMeshInfo.");
        return false;
    }
    return true;
}

bool CBaseMeshManager::CreateMesh(CMeshPoint& mesh)
{
    DeleteMesh(mesh, 0);
    return ListCreated(mesh, std::make_shared<SMeshPointManagedInfo>());
}

bool CBaseMeshManager::CreateMesh(CMeshTri& mesh)
{
    DeleteMesh(mesh, 0);
    return ListCreated(mesh, std::make_shared<SMeshTriManagedInfo>());
}

bool CBaseMeshManager::CreateMesh(CMeshTri& mesh, const qormath::Rect2<float>& rect)
{
    DeleteMesh(mesh, 0);
    auto info = std::make_shared<SMeshTriManagedInfo>();
    info->iCountPoints = 4;
    info->iCountTriangles = 2;
    info->m_pPoints = std::make_unique<qormath::Vec3<float>[]>(4);
    info->m_pPoints[0] = qormath::Vec3<float>(rect.left, 0.0f, rect.top);
    info->m_pPoints[1] = qormath::Vec3<float>(rect.left, 0.0f, rect.bottom);
    info->m_pPoints[2] = qormath::Vec3<float>(rect.right, 0.0f, rect.top);
    info->m_pPoints[3] = qormath::Vec3<float>(rect.right, 0.0f, rect.bottom);
    STriangleIndex first;
    first.wIndex[0] = 0;
    first.wIndex[1] = 1;
    first.wIndex[2] = 2;
    STriangleIndex second;
    second.wIndex[0] = 2;
    second.wIndex[1] = 1;
    second.wIndex[2] = 3;
    info->m_listTriangleIndex = {first, second};
    info->m_Box.vMin = qormath::Vec3<float>(rect.left, 0.0f, rect.bottom);
    info->m_Box.vMax = qormath::Vec3<float>(rect.right, 0.0f, rect.top);
    info->iLoadVertex = 1;
    return ListCreated(mesh, info);
}

bool CBaseMeshManager::CreateMesh(CMesh& mesh)
{
    DeleteMesh(mesh, 0);
    return ListCreated(mesh, std::make_shared<SMeshManagedInfo>());
}

bool CBaseMeshManager::CreateMesh(CMesh& mesh, const qormath::Rect2<float>& rect)
{
    return CreateRectangle(mesh, rect, nullptr);
}

bool CBaseMeshManager::CreateMesh(CMesh& mesh, const qormath::Rect2<float>& rect, CTexture& texture)
{
    return CreateRectangle(mesh, rect, &texture);
}

bool CBaseMeshManager::CreateRectangle(CMesh& mesh, const qormath::Rect2<float>& rect, CTexture* texture)
{
    DeleteMesh(mesh, 0);
    auto info = std::make_shared<SMeshManagedInfo>();
    info->iCountVertex = 6;
    info->iCountFaces = 2;
    auto sub = std::make_shared<CSubMesh>();
    sub->m_iCountVertex = 6;
    sub->m_iCountPrimitive = 2;
    sub->m_listVertexBuffer.resize(texture ? 2 : 1);
    info->m_listSubMesh.push_back(sub);

    CBaseRenderSystem* renderSystem = GetRenderSystem();
    if (!renderSystem ||
        !renderSystem->CreateVertexBuffer(72, 12, QOR_USAGE_DEFAULT, QOR_FVF_XYZ, nullptr, sub->m_listVertexBuffer[0]))
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::CreateMesh. Create vertex buffer for mesh.");
        return false;
    }
    if (texture &&
        !renderSystem->CreateVertexBuffer(48, 8, QOR_USAGE_DEFAULT, kFvfTexture1, nullptr, sub->m_listVertexBuffer[1]))
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::CreateMesh. Create buffer texture coord for mesh.");
        return false;
    }
    info->iLoadVertex = 1;
    // Two triangles: left-top, left-bottom, right-top and right-top, left-bottom, right-bottom.
    const float positions[18] = {rect.left,  0.0f, rect.top,    rect.left,  0.0f, rect.bottom,
                                 rect.right, 0.0f, rect.top,    rect.right, 0.0f, rect.top,
                                 rect.left,  0.0f, rect.bottom, rect.right, 0.0f, rect.bottom};
    // Left-top is (0, 0) and right-bottom (1, 1).
    const float coordinates[12] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    if (!WriteFloats(sub->m_listVertexBuffer[0], positions, 18) ||
        (texture && !WriteFloats(sub->m_listVertexBuffer[1], coordinates, 12)))
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::CreateMesh. Lock vertex buffer for mesh.");
        return false;
    }
    const wchar_t* declaration = texture ? L"XYZ_Tex1" : L"XYZ";
    sub->m_Material.m_iDeclaration = renderSystem->GetDeclarationID(declaration);
    if (sub->m_Material.m_iDeclaration == -1)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::CreateMesh. No find declaration %ls", declaration);
    }
    if (texture)
    {
        sub->m_Material.m_listTexture.resize(1);
        sub->m_Material.m_listTexture[0] = *texture;
        sub->m_Material.m_D3DMaterial.diffuse.a = 1.0f;
        sub->m_Material.m_D3DMaterial.ambient.a = 1.0f;
    }
    info->iLoadTexture = texture && texture->GetLoad() ? 1 : 0;
    info->m_Box.vMin = qormath::Vec3<float>(rect.left, 0.0f, rect.bottom);
    info->m_Box.vMax = qormath::Vec3<float>(rect.right, 0.0f, rect.top);
    return ListCreated(mesh, info);
}

bool CBaseMeshManager::CreateMesh(CMesh& mesh, const qormath::Rect2<float>& rect, const std::wstring& textureName,
                                  uint32_t flags)
{
    CBaseRenderSystem* renderSystem = GetRenderSystem();
    if (!renderSystem)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::CreateMesh. Null point global render system.");
        return false;
    }
    CTexture texture;
    if (!renderSystem->LoadTexture(textureName.c_str(), texture, flags | kTextureMipMaps, QOR_USAGE_DEFAULT))
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::CreateMesh. Load texture for mesh 2d.");
    }
    const bool created = CreateMesh(mesh, rect, texture);
    texture.Release(0);
    return created;
}

// ---------------------------------------------------------------------------------------------------------------
// Copies from handle to handle

bool CBaseMeshManager::CloneMeshPr(CBaseMesh& source, CBaseMesh& destination, uint32_t flags,
                                   SBaseMeshManagedInfo* record, const wchar_t* createError)
{
    if (!record)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::CloneMesh. Invalid mesh managed info.");
        return false;
    }
    if (flags == 0)
    {
        ++record->iCountRef;
        if (source.m_bLoadVertex)
        {
            ++record->iLoadVertex;
        }
        destination.m_pMeshInfo = source.m_pMeshInfo;
        destination.m_pMeshManager = this;
        destination.m_bLoadVertex = source.m_bLoadVertex;
        return true;
    }
    // A private copy: an empty record of the kind takes the source's description and data.
    auto* model = dynamic_cast<CMesh*>(&destination);
    auto* triangles = dynamic_cast<CMeshTri*>(&destination);
    auto* points = dynamic_cast<CMeshPoint*>(&destination);
    const bool created = model       ? CreateMesh(*model)
                         : triangles ? CreateMesh(*triangles)
                                     : (points && CreateMesh(*points));
    if (!created || !destination.m_pMeshInfo)
    {
        QOR_LOG_ERROR("", L"%ls", createError);
        return false;
    }
    destination.m_pMeshInfo->CopyInfo(record, flags);
    destination.m_pMeshInfo->iCountRef = 1;
    destination.m_bLoadVertex = source.m_bLoadVertex;
    return true;
}

bool CBaseMeshManager::CloneMesh(CMeshPoint& source, CMeshPoint& destination, uint32_t flags)
{
    DeleteMesh(destination, 0);
    if (source.m_pMeshManager != this)
    {
        return false;
    }
    return CloneMeshPr(source, destination, flags, GetMeshPointManagedInfoPointer(source.m_pMeshInfo),
                       L"CloneMesh. Create new mesh");
}

bool CBaseMeshManager::CloneMesh(CMeshTri& source, CMeshTri& destination, uint32_t flags)
{
    DeleteMesh(destination, 0);
    if (source.m_pMeshManager != this)
    {
        return false;
    }
    return CloneMeshPr(source, destination, flags, GetMeshTriManagedInfoPointer(source.m_pMeshInfo),
                       L"CloneMesh. Create new mesh");
}

bool CBaseMeshManager::CloneMesh(CMesh& source, CMesh& destination, uint32_t flags)
{
    DeleteMesh(destination, 0);
    if (source.m_pMeshManager != this)
    {
        return false;
    }
    SMeshManagedInfo* record = GetMeshManagedInfoPointer(source.m_pMeshInfo);
    if (!CloneMeshPr(source, destination, flags, record, L"CBaseMeshManager::CloneMesh. Create new mesh."))
    {
        return false;
    }
    if (flags == 0)
    {
        if (source.m_bLoadTexture)
        {
            ++record->iLoadTexture;
        }
        destination.m_bLoadTexture = source.m_bLoadTexture;
        destination.m_fAlphaAll = source.m_fAlphaAll;
        return true;
    }
    destination.m_bLoadTexture = source.m_bLoadTexture;
    destination.m_fAlphaAll = (flags & MESH_SEPARATE_EDIT) != 0 ? source.m_fAlphaAll : 1.0f;
    return true;
}

} // namespace qorcore
