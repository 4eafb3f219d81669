// What mesh handles ask of their records through the manager: names, box and transform; the materials of a model's
// sub-meshes, read and changed; sub-meshes copied out and in; points and triangles of point and triangle sets.
// Every change first gives the handle a record no other handle shares, so other holders never see it.

#include <algorithm>
#include <cwchar>

#include "core/DebugLog.h"
#include "mesh/BaseMeshManager.h"

namespace qorcore
{

namespace
{

uint32_t CopyText(const std::wstring& text, wchar_t* buffer, uint32_t size)
{
    if (!buffer || size == 0)
    {
        return 0;
    }
    buffer[0] = L'\0';
    const uint32_t length = std::min<uint32_t>(static_cast<uint32_t>(text.size()), size - 1);
    std::wmemcpy(buffer, text.c_str(), length);
    buffer[length] = L'\0';
    return length;
}

SBaseMeshManagedInfo* Valid(CBaseMesh& mesh)
{
    const auto& info = mesh.GetMeshInfo();
    return info && info->iCountRef > 0 ? info.get() : nullptr;
}

qormath::Vec3<float> Transformed(const qormath::Vec3<float>& p, const qormath::Mat4<float>& m, bool transform)
{
    if (!transform)
    {
        return p;
    }
    return qormath::Vec3<float>(p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
                                p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
                                p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Names, box and transform

qormath::AABBox3<float> CBaseMeshManager::GetAABBox(CBaseMesh& mesh)
{
    SBaseMeshManagedInfo* info = Valid(mesh);
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetAABBox. Invalid type mesh info.");
        return qormath::AABBox3<float>();
    }
    return info->m_Box;
}

qormath::Mat4<float> CBaseMeshManager::GetTransform(CBaseMesh& mesh)
{
    SBaseMeshManagedInfo* info = Valid(mesh);
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetTransform. Invalid type mesh info.");
        qormath::Mat4<float> identity;
        identity.Identity();
        return identity;
    }
    return info->m_mTransform;
}

const wchar_t* CBaseMeshManager::GetFileName(CBaseMesh& mesh)
{
    SBaseMeshManagedInfo* info = Valid(mesh);
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetFileName. Invalid type mesh info.");
        return L"";
    }
    return info->m_sFileName.c_str();
}

uint32_t CBaseMeshManager::GetFileName(CBaseMesh& mesh, wchar_t* buffer, uint32_t size)
{
    if (!buffer || size == 0)
    {
        return 0;
    }
    buffer[0] = L'\0';
    SBaseMeshManagedInfo* info = Valid(mesh);
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetFileName. Invalid type mesh info.");
        return 0;
    }
    return CopyText(info->m_sFileName, buffer, size);
}

const wchar_t* CBaseMeshManager::GetFullFileName(CBaseMesh& mesh)
{
    SBaseMeshManagedInfo* info = Valid(mesh);
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetFullFileName. Invalid type mesh info.");
        return L"";
    }
    return info->m_sFullFileName.c_str();
}

uint32_t CBaseMeshManager::GetFullFileName(CBaseMesh& mesh, wchar_t* buffer, uint32_t size)
{
    if (!buffer || size == 0)
    {
        return 0;
    }
    buffer[0] = L'\0';
    SBaseMeshManagedInfo* info = Valid(mesh);
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetFullFileName. Invalid type mesh info.");
        return 0;
    }
    return CopyText(info->m_sFullFileName, buffer, size);
}

const wchar_t* CBaseMeshManager::GetNameModel(CBaseMesh& mesh)
{
    SBaseMeshManagedInfo* info = Valid(mesh);
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetNameModel. Invalid type mesh info.");
        return L"";
    }
    return info->m_sNameModel.c_str();
}

uint32_t CBaseMeshManager::GetNameModel(CBaseMesh& mesh, wchar_t* buffer, uint32_t size)
{
    if (!buffer || size == 0)
    {
        return 0;
    }
    buffer[0] = L'\0';
    SBaseMeshManagedInfo* info = Valid(mesh);
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetNameModel. Invalid type mesh info.");
        return 0;
    }
    return CopyText(info->m_sNameModel, buffer, size);
}

int32_t CBaseMeshManager::GetNumberModel(CBaseMesh& mesh)
{
    SBaseMeshManagedInfo* info = Valid(mesh);
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetNumberModel. Invalid type mesh info.");
        return -1;
    }
    return info->m_iNumberModel;
}

bool CBaseMeshManager::IsEmpty(CBaseMesh& mesh)
{
    return !(mesh.m_pMeshInfo && mesh.m_pMeshManager);
}

// ---------------------------------------------------------------------------------------------------------------
// Models and sub-meshes

int32_t CBaseMeshManager::GetCountVertex(CMesh& mesh)
{
    auto* info = Valid(mesh) ? dynamic_cast<SMeshManagedInfo*>(mesh.m_pMeshInfo.get()) : nullptr;
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetCountVertex. Invalid type mesh info.");
        return 0;
    }
    return info->iCountVertex;
}

int32_t CBaseMeshManager::GetCountFaces(CMesh& mesh)
{
    auto* info = Valid(mesh) ? dynamic_cast<SMeshManagedInfo*>(mesh.m_pMeshInfo.get()) : nullptr;
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetCountFaces. Invalid type mesh info.");
        return 0;
    }
    return info->iCountFaces;
}

int32_t CBaseMeshManager::GetCountSubMeshes(CMesh& mesh)
{
    auto* info = Valid(mesh) ? dynamic_cast<SMeshManagedInfo*>(mesh.m_pMeshInfo.get()) : nullptr;
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetSubMeshCount. Invalid type mesh info.");
        return 0;
    }
    return static_cast<int32_t>(info->m_listSubMesh.size());
}

void CBaseMeshManager::SumCounts(SMeshManagedInfo& info)
{
    info.iCountVertex = 0;
    info.iCountFaces = 0;
    for (const auto& sub : info.m_listSubMesh)
    {
        if (sub)
        {
            info.iCountVertex += sub->m_iCountVertex;
            info.iCountFaces += sub->m_iCountPrimitive;
        }
    }
}

bool CBaseMeshManager::GetSubMesh(CMesh& mesh, int32_t subMesh, CSubMesh& out)
{
    const std::shared_ptr<CSubMesh> sub = GetSubMeshPointer(mesh.m_pMeshInfo, subMesh);
    if (!sub)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetSubMesh. Get submesh info.");
        return false;
    }
    out = *sub;
    mesh.m_pMeshInfo->bChanged = true;
    return true;
}

bool CBaseMeshManager::SetSubMesh(CMesh& mesh, int32_t subMesh, const CSubMesh& sub)
{
    if (!GetSubMeshPointer(mesh.m_pMeshInfo, subMesh))
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::SetSubMesh. Get submesh info.");
        return false;
    }
    SMeshManagedInfo* info = SeparateMesh(mesh, MESH_SEPARATE_EDIT);
    if (!info)
    {
        QOR_LOG_ERROR("", L"SetSubMesh. Invalid type mesh info.");
        return false;
    }
    const std::shared_ptr<CSubMesh> own = GetSubMeshPointer(mesh.m_pMeshInfo, subMesh);
    if (!own)
    {
        QOR_LOG_ERROR("", L"SetSubMesh. Invalid type mesh info.");
        return false;
    }
    *own = sub;
    info->bChanged = true;
    SumCounts(*info);
    return true;
}

bool CBaseMeshManager::AddSubMesh(CMesh& mesh, const CSubMesh& sub)
{
    SMeshManagedInfo* info = mesh.m_pMeshInfo ? SeparateMesh(mesh, MESH_SEPARATE_EDIT) : nullptr;
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::AddSubMesh. Invalid type mesh info.");
        return false;
    }
    info->m_listSubMesh.push_back(std::make_shared<CSubMesh>(sub));
    info->bChanged = true;
    SumCounts(*info);
    return true;
}

std::shared_ptr<CSubMesh> CBaseMeshManager::EditSubMesh(CMesh& mesh, int32_t subMesh, const wchar_t* lookup,
                                                        const wchar_t* separate)
{
    if (!SeparateMesh(mesh, MESH_SEPARATE_EDIT))
    {
        QOR_LOG_ERROR("", L"%ls", separate);
        return nullptr;
    }
    std::shared_ptr<CSubMesh> sub = GetSubMeshPointer(mesh.m_pMeshInfo, subMesh);
    if (!sub)
    {
        QOR_LOG_ERROR("", L"%ls", lookup);
    }
    return sub;
}

int32_t CBaseMeshManager::GetRenderSettings(CMesh& mesh, int32_t subMesh)
{
    const std::shared_ptr<CSubMesh> sub = GetSubMeshPointer(mesh.m_pMeshInfo, subMesh);
    if (!sub)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetRenderSettings. get submesh info.");
        return -1;
    }
    return sub->m_Material.m_iRenderSettings;
}

bool CBaseMeshManager::SetRenderSettings(CMesh& mesh, int32_t subMesh, int32_t id)
{
    const std::shared_ptr<CSubMesh> current = GetSubMeshPointer(mesh.m_pMeshInfo, subMesh);
    if (!current)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::SetRenderSettings. Get submesh info.");
        return false;
    }
    if (current->m_Material.m_iRenderSettings == id)
    {
        return true;
    }
    const std::shared_ptr<CSubMesh> sub =
        EditSubMesh(mesh, subMesh, L"CBaseMeshManager::SetRenderSettings. Get submesh info.",
                    L"CBaseMeshManager::SetRenderSettings. Separate mesh info.");
    if (!sub)
    {
        return false;
    }
    sub->m_Material.m_iRenderSettings = id;
    return true;
}

uint32_t CBaseMeshManager::GetTypeSmooth(CMesh& mesh, int32_t subMesh)
{
    const std::shared_ptr<CSubMesh> sub = GetSubMeshPointer(mesh.m_pMeshInfo, subMesh);
    if (!sub)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetTypeSmooth. get submesh info.");
        return 0;
    }
    return sub->m_Material.m_dwTypeSmooth;
}

bool CBaseMeshManager::SetTypeSmooth(CMesh& mesh, int32_t subMesh, uint32_t type)
{
    const std::shared_ptr<CSubMesh> current = GetSubMeshPointer(mesh.m_pMeshInfo, subMesh);
    if (!current)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::SetTypeSmooth. Get submesh info.");
        return false;
    }
    if (current->m_Material.m_dwTypeSmooth == type)
    {
        return true;
    }
    const std::shared_ptr<CSubMesh> sub =
        EditSubMesh(mesh, subMesh, L"CBaseMeshManager::SetTypeSmooth. Get submesh info.",
                    L"CBaseMeshManager::SetTypeSmooth. Separate mesh info.");
    if (!sub)
    {
        return false;
    }
    sub->m_Material.m_dwTypeSmooth = type;
    return true;
}

bool CBaseMeshManager::GetTextureClamp(CMesh& mesh, int32_t subMesh)
{
    const std::shared_ptr<CSubMesh> sub = GetSubMeshPointer(mesh.m_pMeshInfo, subMesh);
    if (!sub)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetTextureClamp. get submesh info.");
        return false;
    }
    return sub->m_Material.m_bTextureClamp;
}

bool CBaseMeshManager::SetTextureClamp(CMesh& mesh, int32_t subMesh, bool clamp)
{
    const std::shared_ptr<CSubMesh> current = GetSubMeshPointer(mesh.m_pMeshInfo, subMesh);
    if (!current)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::SetTextureClamp. Get submesh info.");
        return false;
    }
    if (current->m_Material.m_bTextureClamp == clamp)
    {
        return true;
    }
    const std::shared_ptr<CSubMesh> sub =
        EditSubMesh(mesh, subMesh, L"CBaseMeshManager::SetTextureClamp. Get submesh info.",
                    L"CBaseMeshManager::SetTextureClamp. Separate mesh info.");
    if (!sub)
    {
        return false;
    }
    sub->m_Material.m_bTextureClamp = clamp;
    return true;
}

bool CBaseMeshManager::GetTexture(CMesh& mesh, int32_t subMesh, int32_t index, CTexture& texture)
{
    const std::shared_ptr<CSubMesh> sub = GetSubMeshPointer(mesh.m_pMeshInfo, subMesh);
    if (!sub)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetTexture. get submesh info.");
        return false;
    }
    return sub->m_Material.GetTexture(index, texture);
}

bool CBaseMeshManager::SetTexture(CMesh& mesh, int32_t subMesh, int32_t index, const CTexture& texture)
{
    if (!GetSubMeshPointer(mesh.m_pMeshInfo, subMesh))
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::SetTexture. Get submesh info.");
        return false;
    }
    const std::shared_ptr<CSubMesh> sub = EditSubMesh(mesh, subMesh, L"CBaseMeshManager::SetTexture. Get submesh info.",
                                                      L"CBaseMeshManager::SetTexture. Separate mesh info.");
    return sub && sub->m_Material.SetTexture(index, texture);
}

bool CBaseMeshManager::PushTexture(CMesh& mesh, int32_t subMesh, const CTexture& texture)
{
    if (!GetSubMeshPointer(mesh.m_pMeshInfo, subMesh))
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::PushTexture. Get submesh info.");
        return false;
    }
    const std::shared_ptr<CSubMesh> sub =
        EditSubMesh(mesh, subMesh, L"CBaseMeshManager::PushTexture. Get submesh info.",
                    L"CBaseMeshManager::PushTexture. Separate mesh info.");
    if (!sub)
    {
        return false;
    }
    sub->m_Material.PushTexture(texture);
    return true;
}

bool CBaseMeshManager::PopTexture(CMesh& mesh, int32_t subMesh)
{
    if (!GetSubMeshPointer(mesh.m_pMeshInfo, subMesh))
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::PopTexture. Get submesh info.");
        return false;
    }
    const std::shared_ptr<CSubMesh> sub = EditSubMesh(mesh, subMesh, L"CBaseMeshManager::PopTexture. Get submesh info.",
                                                      L"CBaseMeshManager::PopTexture. Separate mesh info.");
    if (!sub)
    {
        return false;
    }
    sub->m_Material.PopTexture();
    return true;
}

SColorMaterial CBaseMeshManager::GetD3DMaterial(CMesh& mesh, int32_t subMesh)
{
    const std::shared_ptr<CSubMesh> sub = GetSubMeshPointer(mesh.m_pMeshInfo, subMesh);
    if (!sub)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetD3DMaterial. get submesh info.");
        return SColorMaterial();
    }
    return sub->m_Material.m_D3DMaterial;
}

bool CBaseMeshManager::SetD3DMaterial(CMesh& mesh, int32_t subMesh, const SColorMaterial& material)
{
    if (!GetSubMeshPointer(mesh.m_pMeshInfo, subMesh))
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::SetD3DMaterial. Get submesh info.");
        return false;
    }
    const std::shared_ptr<CSubMesh> sub =
        EditSubMesh(mesh, subMesh, L"CBaseMeshManager::SetD3DMaterial. Get submesh info.",
                    L"CBaseMeshManager::SetD3DMaterial. Separate mesh info.");
    if (!sub)
    {
        return false;
    }
    sub->m_Material.m_D3DMaterial = material;
    return true;
}

bool CBaseMeshManager::SetAlphaMaterial(CMesh& mesh, int32_t subMesh, float alpha)
{
    if (!GetSubMeshPointer(mesh.m_pMeshInfo, subMesh))
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::SetAlphaMaterial. Get submesh info.");
        return false;
    }
    const std::shared_ptr<CSubMesh> sub =
        EditSubMesh(mesh, subMesh, L"CBaseMeshManager::SetAlphaMaterial. Get submesh info.",
                    L"CBaseMeshManager::SetAlphaMaterial. Separate mesh info.");
    if (!sub)
    {
        return false;
    }
    sub->m_Material.SetAlphaD3DMaterial(alpha);
    return true;
}

bool CBaseMeshManager::SetAllTypeSmooth(CMesh& mesh, uint32_t type)
{
    auto* info = GetMeshManagedInfoPointer(mesh.m_pMeshInfo);
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::SetAllTypeSmooth. Invalid type mesh info.");
        return false;
    }
    const bool same = std::all_of(info->m_listSubMesh.begin(), info->m_listSubMesh.end(),
                                  [&](const auto& sub) { return !sub || sub->m_Material.m_dwTypeSmooth == type; });
    if (same)
    {
        return true;
    }
    info = SeparateMesh(mesh, MESH_SEPARATE_EDIT);
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::SetAllTypeSmooth. Separate mesh info.");
        return false;
    }
    for (const auto& sub : info->m_listSubMesh)
    {
        if (sub)
        {
            sub->m_Material.m_dwTypeSmooth = type;
        }
    }
    return true;
}

bool CBaseMeshManager::SetAllTextureClamp(CMesh& mesh, bool clamp)
{
    auto* info = GetMeshManagedInfoPointer(mesh.m_pMeshInfo);
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::SetAllTextureClamp. Invalid type mesh info.");
        return false;
    }
    const bool same = std::all_of(info->m_listSubMesh.begin(), info->m_listSubMesh.end(),
                                  [&](const auto& sub) { return !sub || sub->m_Material.m_bTextureClamp == clamp; });
    if (same)
    {
        return true;
    }
    info = SeparateMesh(mesh, MESH_SEPARATE_EDIT);
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::SetAllTextureClamp. Separate mesh info.");
        return false;
    }
    for (const auto& sub : info->m_listSubMesh)
    {
        if (sub)
        {
            sub->m_Material.m_bTextureClamp = clamp;
        }
    }
    return true;
}

bool CBaseMeshManager::SetAlphaAll(CMesh& mesh, float alpha)
{
    SMeshManagedInfo* info = mesh.m_pMeshInfo ? SeparateMesh(mesh, MESH_SEPARATE_EDIT) : nullptr;
    if (!info)
    {
        QOR_LOG_ERROR("", L"SetAlphaAll. Invalid type mesh info.");
        return false;
    }
    for (const auto& sub : info->m_listSubMesh)
    {
        if (sub)
        {
            sub->m_Material.SetAlphaD3DMaterial(alpha);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Points and triangles

uint32_t CBaseMeshManager::GetCountPoints(CMeshPoint& mesh)
{
    auto* info = Valid(mesh) ? dynamic_cast<SMeshPointManagedInfo*>(mesh.m_pMeshInfo.get()) : nullptr;
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetCountPoint. Invalid type mesh info.");
        return 0;
    }
    return static_cast<uint32_t>(std::max(info->iCountPoints, 0));
}

qormath::Vec3<float> CBaseMeshManager::GetPoint(CMeshPoint& mesh, uint32_t index, bool transform)
{
    auto* info = Valid(mesh) ? dynamic_cast<SMeshPointManagedInfo*>(mesh.m_pMeshInfo.get()) : nullptr;
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetPoint. Invalid type mesh info.");
        return qormath::Vec3<float>();
    }
    if (!info->m_pPoints || index >= static_cast<uint32_t>(std::max(info->iCountPoints, 0)))
    {
        return qormath::Vec3<float>();
    }
    return Transformed(info->m_pPoints[index], info->m_mTransform, transform);
}

void CBaseMeshManager::SetPoint(CMeshPoint& mesh, uint32_t index, const qormath::Vec3<float>& point)
{
    auto* info = Valid(mesh) ? dynamic_cast<SMeshPointManagedInfo*>(mesh.m_pMeshInfo.get()) : nullptr;
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::SetPoint. Invalid type mesh info.");
        return;
    }
    if (info->m_pPoints && index < static_cast<uint32_t>(std::max(info->iCountPoints, 0)))
    {
        info->m_pPoints[index] = point;
        info->ClearTempInfoForRender();
    }
}

uint32_t CBaseMeshManager::GetListPoints(CMeshPoint& mesh, qormath::Vec3<float>* points, uint32_t count, bool transform)
{
    auto* info = Valid(mesh) ? dynamic_cast<SMeshPointManagedInfo*>(mesh.m_pMeshInfo.get()) : nullptr;
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetListPoints. Invalid type mesh info.");
        return 0;
    }
    if (!points || !info->m_pPoints)
    {
        return 0;
    }
    const uint32_t written = std::min(count, static_cast<uint32_t>(std::max(info->iCountPoints, 0)));
    for (uint32_t i = 0; i < written; ++i)
    {
        points[i] = Transformed(info->m_pPoints[i], info->m_mTransform, transform);
    }
    return written;
}

uint32_t CBaseMeshManager::GetCountTriangles(CMeshTri& mesh)
{
    auto* info = Valid(mesh) ? dynamic_cast<SMeshTriManagedInfo*>(mesh.m_pMeshInfo.get()) : nullptr;
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetCountTriangles. Invalid type mesh info.");
        return 0;
    }
    return static_cast<uint32_t>(info->m_listTriangleIndex.size());
}

namespace
{

// A corner whose index lies outside the points (a set edited into that state) reads as the origin.
qormath::Vec3<float> Corner(const SMeshTriManagedInfo& info, uint16_t index, bool transform)
{
    if (!info.m_pPoints || index >= info.iCountPoints)
    {
        return qormath::Vec3<float>();
    }
    return Transformed(info.m_pPoints[index], info.m_mTransform, transform);
}

qormath::Triangle3<float> MakeTriangle(const SMeshTriManagedInfo& info, const STriangleIndex& t, bool transform)
{
    qormath::Triangle3<float> triangle;
    triangle.vA = Corner(info, t.wIndex[0], transform);
    triangle.vB = Corner(info, t.wIndex[1], transform);
    triangle.vC = Corner(info, t.wIndex[2], transform);
    return triangle;
}

} // namespace

qormath::Triangle3<float> CBaseMeshManager::GetTriangle(CMeshTri& mesh, uint32_t index, bool transform)
{
    auto* info = Valid(mesh) ? dynamic_cast<SMeshTriManagedInfo*>(mesh.m_pMeshInfo.get()) : nullptr;
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetTriangle. Invalid type mesh info.");
        return qormath::Triangle3<float>();
    }
    if (index >= info->m_listTriangleIndex.size())
    {
        return qormath::Triangle3<float>();
    }
    return MakeTriangle(*info, info->m_listTriangleIndex[index], transform);
}

uint32_t CBaseMeshManager::GetListTriangles(CMeshTri& mesh, qormath::Triangle3<float>* triangles, uint32_t count,
                                            bool transform)
{
    auto* info = Valid(mesh) ? dynamic_cast<SMeshTriManagedInfo*>(mesh.m_pMeshInfo.get()) : nullptr;
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetListTriangles. Invalid type mesh info.");
        return 0;
    }
    if (!triangles)
    {
        return 0;
    }
    const uint32_t written = std::min(count, static_cast<uint32_t>(info->m_listTriangleIndex.size()));
    for (uint32_t i = 0; i < written; ++i)
    {
        triangles[i] = MakeTriangle(*info, info->m_listTriangleIndex[i], transform);
    }
    return written;
}

STriangleIndex CBaseMeshManager::GetTriangleIndexPoint(CMeshTri& mesh, uint32_t index)
{
    auto* info = Valid(mesh) ? dynamic_cast<SMeshTriManagedInfo*>(mesh.m_pMeshInfo.get()) : nullptr;
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetTriangleIndexPoint. Invalid type mesh info.");
        return STriangleIndex();
    }
    return index < info->m_listTriangleIndex.size() ? info->m_listTriangleIndex[index] : STriangleIndex();
}

uint32_t CBaseMeshManager::GetListTrianglesIndexPoint(CMeshTri& mesh, STriangleIndex* indices, uint32_t count)
{
    auto* info = Valid(mesh) ? dynamic_cast<SMeshTriManagedInfo*>(mesh.m_pMeshInfo.get()) : nullptr;
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetListTrianglesIndexPoint. Invalid type mesh info.");
        return 0;
    }
    if (!indices)
    {
        return 0;
    }
    const uint32_t written = std::min(count, static_cast<uint32_t>(info->m_listTriangleIndex.size()));
    std::copy(info->m_listTriangleIndex.begin(), info->m_listTriangleIndex.begin() + written, indices);
    return written;
}

} // namespace qorcore
