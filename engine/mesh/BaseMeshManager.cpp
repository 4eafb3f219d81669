#include "mesh/BaseMeshManager.h"

#include <algorithm>
#include <cstring>

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "render/BaseRenderSystem.h"

namespace qorcore
{

namespace
{

const wchar_t* Caller(const char* name, std::wstring& storage)
{
    storage = Utf8ToWideString(name ? name : "");
    return storage.c_str();
}

} // namespace

CBaseMeshManager::~CBaseMeshManager()
{
    CBaseMeshManager::Release();
}

// ---------------------------------------------------------------------------------------------------------------
// Records

bool CBaseMeshManager::IsValidMeshPointer(const InfoPtr& info, const char* callerName)
{
    if (info && info->iCountRef > 0)
    {
        return true;
    }
    std::wstring caller;
    QOR_LOG_ERROR("", L"%ls. Invalid pointer mesh info. ", Caller(callerName, caller));
    return false;
}

SBaseMeshManagedInfo* CBaseMeshManager::GetBaseMeshManagedInfoPointer(const InfoPtr& info)
{
    return IsValidMeshPointer(info, "CBaseMeshManager::GetBaseMeshManagedInfoPointer") ? info.get() : nullptr;
}

SMeshManagedInfo* CBaseMeshManager::GetMeshManagedInfoPointer(const InfoPtr& info)
{
    if (!IsValidMeshPointer(info, "CBaseMeshManager::GetMeshManagedInfoPointer"))
    {
        return nullptr;
    }
    return dynamic_cast<SMeshManagedInfo*>(info.get());
}

SMeshTriManagedInfo* CBaseMeshManager::GetMeshTriManagedInfoPointer(const InfoPtr& info)
{
    if (!IsValidMeshPointer(info, "CBaseMeshManager::GetMeshTriManagedInfoPointer"))
    {
        return nullptr;
    }
    return dynamic_cast<SMeshTriManagedInfo*>(info.get());
}

SMeshPointManagedInfo* CBaseMeshManager::GetMeshPointManagedInfoPointer(const InfoPtr& info)
{
    if (!IsValidMeshPointer(info, "CBaseMeshManager::GetMeshPointManagedInfoPointer"))
    {
        return nullptr;
    }
    return dynamic_cast<SMeshPointManagedInfo*>(info.get());
}

std::shared_ptr<CSubMesh> CBaseMeshManager::GetSubMeshPointer(const InfoPtr& info, int32_t subMesh)
{
    SMeshManagedInfo* model = info && info->iCountRef > 0 ? dynamic_cast<SMeshManagedInfo*>(info.get()) : nullptr;
    if (!model)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetSubMeshPointer. Invalid type mesh info.");
        return nullptr;
    }
    if (subMesh < 0 || static_cast<size_t>(subMesh) >= model->m_listSubMesh.size() || !model->m_listSubMesh[subMesh])
    {
        QOR_LOG_ERROR("",
                      L"CBaseMeshManager::GetSubMeshPointer. Invalid Number submesh. File - %ls, Model - %ls, "
                      L"Number sub mesh = %i",
                      model->m_sFullFileName.c_str(), model->m_sNameModel.c_str(), subMesh);
        return nullptr;
    }
    return model->m_listSubMesh[subMesh];
}

SMeshTriManagedInfo* CBaseMeshManager::GetMeshTriManagedInfoPointerForRender(const InfoPtr& info)
{
    if (!IsValidMeshPointer(info, "CBaseMeshManager::GetMeshTriManagedInfoPointerForRender"))
    {
        return nullptr;
    }
    auto* triangles = dynamic_cast<SMeshTriManagedInfo*>(info.get());
    if (!triangles)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetMeshTriManagedInfoPointerForRender. Error dynamic_cast mesh info "
                          L"pointer.");
        return nullptr;
    }
    if (triangles->iCountTriangles <= 0 || triangles->m_pBufferForRender || !triangles->m_pPoints)
    {
        return triangles;
    }

    const uint32_t count = static_cast<uint32_t>(triangles->iCountTriangles);
    triangles->m_pBufferForRender = std::make_unique<CVertexBuffer>();
    CBaseRenderSystem* renderSystem = GetRenderSystem();
    if (!renderSystem || !renderSystem->CreateVertexBuffer(count * 36, 12, QOR_USAGE_REWRITTEN, QOR_FVF_XYZ, nullptr,
                                                           *triangles->m_pBufferForRender))
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetMeshTriManagedInfoPointerForRender. Create vertex buffer for render "
                          L"triangles.");
        triangles->m_pBufferForRender.reset();
        return triangles;
    }

    void* data = nullptr;
    if (!triangles->m_pBufferForRender->Lock(&data, 0) || !data)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetMeshTriManagedInfoPointerForRender. Lock vertex for render "
                          L"triangles.");
        return triangles;
    }
    // A corner whose index lies outside the points (damaged data) is written at the origin rather than read from
    // past the end of the points.
    auto* out = static_cast<float*>(data);
    for (uint32_t i = 0; i < count; ++i)
    {
        for (int corner = 0; corner < 3; ++corner)
        {
            qormath::Vec3<float> point;
            if (i < triangles->m_listTriangleIndex.size())
            {
                const uint16_t index = triangles->m_listTriangleIndex[i].wIndex[corner];
                if (index < triangles->iCountPoints)
                {
                    point = triangles->m_pPoints[index];
                }
            }
            *out++ = point.x;
            *out++ = point.y;
            *out++ = point.z;
        }
    }
    if (!triangles->m_pBufferForRender->Unlock())
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetMeshTriManagedInfoPointerForRender. Unlock vertex for render "
                          L"triangles.");
    }
    return triangles;
}

void CBaseMeshManager::ClearMeshTempInfoForRender(const InfoPtr& info)
{
    if (IsValidMeshPointer(info, "CBaseMeshManager::ClearMeshTempInfoForRender"))
    {
        info->ClearTempInfoForRender();
    }
}

void CBaseMeshManager::AddMeshInfoToList(const std::wstring& fullFileName, const InfoPtr& info)
{
    info->m_sFullFileName = fullFileName;
    const size_t separator = fullFileName.find_last_of(L"\\/");
    info->m_sFileName = separator == std::wstring::npos ? fullFileName : fullFileName.substr(separator + 1);
    info->iCountRef = 1;
    m_listManagedInfo.push_back(info);
}

void CBaseMeshManager::RemoveFromList(const InfoPtr& info)
{
    const auto found = std::find(m_listManagedInfo.begin(), m_listManagedInfo.end(), info);
    if (found != m_listManagedInfo.end())
    {
        m_listManagedInfo.erase(found);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Handle queries

const wchar_t* CBaseMeshManager::GetFullFileName(CBaseMesh& mesh)
{
    if (!mesh.m_pMeshInfo || mesh.m_pMeshInfo->iCountRef <= 0)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetFullFileName. Invalid type mesh info.");
        return L"";
    }
    return mesh.m_pMeshInfo->m_sFullFileName.c_str();
}

const wchar_t* CBaseMeshManager::GetNameModel(CBaseMesh& mesh)
{
    if (!mesh.m_pMeshInfo || mesh.m_pMeshInfo->iCountRef <= 0)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::GetNameModel. Invalid type mesh info.");
        return L"";
    }
    return mesh.m_pMeshInfo->m_sNameModel.c_str();
}

bool CBaseMeshManager::IsEmpty(CBaseMesh& mesh)
{
    return !(mesh.m_pMeshInfo && mesh.m_pMeshManager);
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

// ---------------------------------------------------------------------------------------------------------------
// Deleting a handle's hold

bool CBaseMeshManager::DeleteMeshPr(CBaseMesh& mesh, int32_t remove, bool& result)
{
    result = true;
    if (!mesh.m_pMeshInfo)
    {
        return true;
    }
    if (mesh.m_pMeshManager != this)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::DeleteMesh. invaild pointer mesh manager.");
        return false;
    }
    const InfoPtr info = mesh.m_pMeshInfo;
    if (!IsValidMeshPointer(info, "CBaseMeshManager::DeleteMesh"))
    {
        result = false;
        return false;
    }
    --info->iCountRef;
    if (info->iCountRef < 1 && (remove != 0 || info->m_dwFlagsCreate != 0))
    {
        RemoveFromList(info);
        mesh.m_pMeshInfo.reset();
    }
    return true;
}

namespace
{
// A handle's claim on the vertex data goes; the data is unloaded with the last claim.
void ReleaseVertexClaim(SBaseMeshManagedInfo* info)
{
    --info->iLoadVertex;
    if (info->iLoadVertex <= 0)
    {
        if (info->iLoadVertex < 0)
        {
            QOR_LOG_ERROR("", L"CBaseMeshManager::DeleteMesh. iLoadVertex < 0");
            info->iLoadVertex = 0;
        }
        info->UnloadVertexData();
        info->bChanged = false;
    }
}
} // namespace

bool CBaseMeshManager::DeleteMesh(CMeshPoint& mesh, int32_t remove)
{
    bool result = true;
    if (!DeleteMeshPr(mesh, remove, result))
    {
        return result;
    }
    if (mesh.m_pMeshInfo)
    {
        SBaseMeshManagedInfo* info = mesh.m_pMeshInfo.get();
        if (!dynamic_cast<SMeshPointManagedInfo*>(info))
        {
            QOR_LOG_ERROR("", L"CBaseMeshManager::DeleteMesh. invaild type pointer mesh info.");
            return false;
        }
        if (mesh.m_bLoadVertex)
        {
            ReleaseVertexClaim(info);
        }
    }
    mesh.m_pMeshInfo.reset();
    mesh.m_pMeshManager = nullptr;
    mesh.m_bLoadVertex = false;
    mesh.m_iRender2D = 0;
    return true;
}

bool CBaseMeshManager::DeleteMesh(CMeshTri& mesh, int32_t remove)
{
    bool result = true;
    if (!DeleteMeshPr(mesh, remove, result))
    {
        return result;
    }
    if (mesh.m_pMeshInfo && !dynamic_cast<SMeshTriManagedInfo*>(mesh.m_pMeshInfo.get()))
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::DeleteMesh. invaild type pointer mesh info.");
        return false;
    }
    if (mesh.m_pMeshInfo && mesh.m_bLoadVertex)
    {
        SBaseMeshManagedInfo* info = mesh.m_pMeshInfo.get();
        ReleaseVertexClaim(info);
    }
    mesh.m_pMeshInfo.reset();
    mesh.m_pMeshManager = nullptr;
    mesh.m_bLoadVertex = false;
    mesh.m_iRender2D = 0;
    return true;
}

bool CBaseMeshManager::DeleteMesh(CMesh& mesh, int32_t remove)
{
    bool result = true;
    if (!DeleteMeshPr(mesh, remove, result))
    {
        return result;
    }
    if (mesh.m_pMeshInfo)
    {
        auto* info = dynamic_cast<SMeshManagedInfo*>(mesh.m_pMeshInfo.get());
        if (!info)
        {
            QOR_LOG_ERROR("", L"CBaseMeshManager::DeleteMesh. invaild type pointer mesh info.");
            return false;
        }
        if (mesh.m_bLoadVertex)
        {
            ReleaseVertexClaim(info);
        }
        if (mesh.m_bLoadTexture)
        {
            --info->iLoadTexture;
            if (info->iLoadTexture <= 0)
            {
                if (info->iLoadTexture < 0)
                {
                    QOR_LOG_ERROR("", L"CBaseMeshManager::DeleteMesh. iLoadTexture < 0");
                    info->iLoadTexture = 0;
                }
                info->UnloadTextures(MESH_LOAD_TEXTURE);
            }
        }
    }
    mesh.m_pMeshInfo.reset();
    mesh.m_pMeshManager = nullptr;
    mesh.m_bLoadVertex = false;
    mesh.m_bLoadTexture = false;
    mesh.m_iRender2D = 0;
    mesh.m_iCountRender = 1;
    mesh.m_fAlphaAll = 1.0f;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Binding

bool CBaseMeshManager::InitMeshPointInfo(CMeshPoint& mesh, const InfoPtr& info)
{
    if (!info || !dynamic_cast<SMeshPointManagedInfo*>(info.get()))
    {
        return false;
    }
    mesh.m_pMeshInfo = info;
    mesh.m_pMeshManager = this;
    mesh.m_bLoadVertex = info->iLoadVertex > 0;
    return true;
}

bool CBaseMeshManager::InitMeshTriInfo(CMeshTri& mesh, const InfoPtr& info)
{
    if (!info || !dynamic_cast<SMeshTriManagedInfo*>(info.get()))
    {
        return false;
    }
    mesh.m_pMeshInfo = info;
    mesh.m_pMeshManager = this;
    mesh.m_bLoadVertex = info->iLoadVertex > 0;
    return true;
}

bool CBaseMeshManager::InitMeshInfo(CMesh& mesh, const InfoPtr& info)
{
    auto* model = info ? dynamic_cast<SMeshManagedInfo*>(info.get()) : nullptr;
    if (!model)
    {
        return false;
    }
    mesh.m_pMeshInfo = info;
    mesh.m_pMeshManager = this;
    mesh.m_bLoadVertex = model->iLoadVertex > 0;
    mesh.m_bLoadTexture = model->iLoadTexture > 0;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Models from files

bool CBaseMeshManager::ReportFileNotAvailable(const char* operation, const std::wstring& fileName)
{
    std::wstring caller;
    QOR_LOG_ERROR("", L"CBaseMeshManager::%ls. Reading mesh files is not available yet. File - %ls",
                  Caller(operation, caller), fileName.c_str());
    return false;
}

bool CBaseMeshManager::LoadMesh(const std::wstring& fileName, CMeshPoint& mesh, const std::wstring& /*nameModel*/,
                                uint32_t /*flags*/)
{
    DeleteMesh(mesh, 0);
    return ReportFileNotAvailable("LoadMesh", fileName);
}

bool CBaseMeshManager::LoadMesh(const std::wstring& fileName, CMeshPoint& mesh, int32_t /*numberModel*/,
                                uint32_t /*flags*/)
{
    DeleteMesh(mesh, 0);
    return ReportFileNotAvailable("LoadMesh", fileName);
}

bool CBaseMeshManager::LoadMesh(const std::wstring& fileName, CMeshTri& mesh, const std::wstring& /*nameModel*/,
                                uint32_t /*flags*/)
{
    DeleteMesh(mesh, 0);
    return ReportFileNotAvailable("LoadMesh", fileName);
}

bool CBaseMeshManager::LoadMesh(const std::wstring& fileName, CMeshTri& mesh, int32_t /*numberModel*/,
                                uint32_t /*flags*/)
{
    DeleteMesh(mesh, 0);
    return ReportFileNotAvailable("LoadMesh", fileName);
}

bool CBaseMeshManager::LoadMesh(const std::wstring& fileName, CMesh& mesh, const std::wstring& /*nameModel*/,
                                uint32_t /*flags*/)
{
    DeleteMesh(mesh, 0);
    return ReportFileNotAvailable("LoadMesh", fileName);
}

bool CBaseMeshManager::LoadMesh(const std::wstring& fileName, CMesh& mesh, int32_t /*numberModel*/, uint32_t /*flags*/)
{
    DeleteMesh(mesh, 0);
    return ReportFileNotAvailable("LoadMesh", fileName);
}

uint32_t CBaseMeshManager::GetCountModel(const std::wstring& fileName)
{
    ReportFileNotAvailable("GetCountModel", fileName);
    return 0;
}

uint32_t CBaseMeshManager::GetNameModel(const std::wstring& fileName, int32_t /*numberModel*/, wchar_t* buffer,
                                        size_t size)
{
    if (buffer && size > 0)
    {
        buffer[0] = L'\0';
    }
    ReportFileNotAvailable("GetNameModel", fileName);
    return 0;
}

bool CBaseMeshManager::GetMatrixTransform(qormath::Mat4<float>& /*matrix*/, const std::wstring& fileName,
                                          int32_t /*numberModel*/)
{
    return ReportFileNotAvailable("GetMatrixTransform", fileName);
}

bool CBaseMeshManager::GetMatrixTransform(qormath::Mat4<float>& /*matrix*/, const std::wstring& fileName,
                                          const std::wstring& /*nameModel*/)
{
    return ReportFileNotAvailable("GetMatrixTransform", fileName);
}

bool CBaseMeshManager::GetAABBox(qormath::AABBox3<float>& /*box*/, const std::wstring& fileName,
                                 int32_t /*numberModel*/)
{
    return ReportFileNotAvailable("GetAABBox", fileName);
}

bool CBaseMeshManager::GetAABBox(qormath::AABBox3<float>& /*box*/, const std::wstring& fileName,
                                 const std::wstring& /*nameModel*/)
{
    return ReportFileNotAvailable("GetAABBox", fileName);
}

bool CBaseMeshManager::IsFileModel(const std::wstring& fileName, const std::wstring& /*nameModel*/)
{
    return ReportFileNotAvailable("IsFileModel", fileName);
}

// ---------------------------------------------------------------------------------------------------------------
// Housekeeping

bool CBaseMeshManager::FreeNullMemory()
{
    for (auto it = m_listManagedInfo.begin(); it != m_listManagedInfo.end();)
    {
        const InfoPtr& info = *it;
        if (info && info->iCountRef > 0)
        {
            ++it;
            continue;
        }
        if (info && info->iCountRef < 0)
        {
            QOR_LOG_ERROR("", L"CBaseMeshManager::FreeNullMemory. Delete mesh. file - %ls model - %ls",
                          info->m_sFullFileName.c_str(), info->m_sNameModel.c_str());
        }
        it = m_listManagedInfo.erase(it);
    }
    return true;
}

void CBaseMeshManager::CloseOpenFiles() {}

void CBaseMeshManager::ClearCache() {}

void CBaseMeshManager::Update(float /*seconds*/) {}

bool CBaseMeshManager::Release()
{
    for (const InfoPtr& info : m_listManagedInfo)
    {
        if (info && info->iCountRef < 0)
        {
            QOR_LOG_ERROR("", L"CBaseMeshManager::Release. Delete mesh. file - %ls model - %ls",
                          info->m_sFullFileName.c_str(), info->m_sNameModel.c_str());
        }
    }
    m_listManagedInfo.clear();
    return true;
}

uint32_t CBaseMeshManager::GetSizeListManaged()
{
    return static_cast<uint32_t>(m_listManagedInfo.size());
}

} // namespace qorcore
