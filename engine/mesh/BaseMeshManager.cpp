#include "mesh/BaseMeshManager.h"

#include <algorithm>
#include <cstring>

#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "core/TextConvert.h"
#include "render/BaseRenderSystem.h"
#include "system/FrameCode.h"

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

CBaseMeshManager::CBaseMeshManager() : m_pMeshLoader(new CBaseMeshLoader())
{
    m_pMeshLoader->RegisterTypeLoaders();
}

CBaseMeshManager::~CBaseMeshManager()
{
    CBaseMeshManager::Release();
    delete m_pMeshLoader;
    m_pMeshLoader = nullptr;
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

bool CBaseMeshManager::IsListed(const InfoPtr& info) const
{
    return std::find(m_listManagedInfo.begin(), m_listManagedInfo.end(), info) != m_listManagedInfo.end();
}

// ---------------------------------------------------------------------------------------------------------------
// Registry

namespace
{

bool IsKind(int32_t kind)
{
    return kind >= MESH_TYPE_MODEL && kind <= MESH_TYPE_TRIANGLE;
}

// The registry key of a name: separators of either kind become '/'.
std::wstring Key(const std::wstring& name)
{
    std::wstring key = name;
    for (wchar_t& c : key)
    {
        if (c == L'\\')
        {
            c = L'/';
        }
    }
    return key;
}

bool IsRegistered(const SBaseMeshManagedInfo& info)
{
    return info.m_dwFlagsCreate == 0 && IsKind(info.m_iType);
}

CBaseMeshManager::InfoPtr FindIn(CBaseMeshManager::FileMap& map, const std::wstring& fileName,
                                 const std::wstring* nameModel, int32_t numberModel, uint32_t flags)
{
    const auto file = map.find(Key(fileName));
    if (file == map.end())
    {
        return nullptr;
    }
    const CBaseMeshManager::KeyMap* keys = nullptr;
    if (nameModel && !nameModel->empty())
    {
        const auto model = file->second.mapNameModel.find(*nameModel);
        keys = model != file->second.mapNameModel.end() ? &model->second : nullptr;
    }
    else if (numberModel >= 0)
    {
        const auto model = file->second.mapNumberModel.find(numberModel);
        keys = model != file->second.mapNumberModel.end() ? &model->second : nullptr;
    }
    if (!keys)
    {
        return nullptr;
    }
    const auto found = keys->find(flags & MESH_FLAGS_SHARE_KEY);
    return found != keys->end() ? found->second : nullptr;
}

// Stores the record under the key of one place; with `check` only where the key is free.
bool StoreAt(CBaseMeshManager::KeyMap& keys, uint32_t key, const CBaseMeshManager::InfoPtr& info, bool check)
{
    if (check && keys.count(key) != 0)
    {
        return false;
    }
    keys[key] = info;
    return true;
}

bool AddTo(CBaseMeshManager::FileMap& map, const std::wstring& name, const CBaseMeshManager::InfoPtr& info,
           uint32_t flags, bool check)
{
    if (!info || info->m_dwFlagsCreate != 0 || name.empty())
    {
        return false;
    }
    const uint32_t key = flags & MESH_FLAGS_SHARE_KEY;
    CBaseMeshManager::SMeshFileModels& models = map[Key(name)];
    bool stored = false;
    if (!info->m_sNameModel.empty())
    {
        if (!StoreAt(models.mapNameModel[info->m_sNameModel], key, info, check))
        {
            return false;
        }
        stored = true;
    }
    if (info->m_iNumberModel >= 0)
    {
        if (!StoreAt(models.mapNumberModel[info->m_iNumberModel], key, info, check))
        {
            return false;
        }
        stored = true;
    }
    return stored;
}

// Moves the record to the new key within one place's key map, unless another record holds that key.
void ChangeAt(CBaseMeshManager::KeyMap& keys, uint32_t key, const CBaseMeshManager::InfoPtr& info)
{
    bool taken = false;
    for (auto it = keys.begin(); it != keys.end();)
    {
        if (it->second == info)
        {
            if (it->first == key)
            {
                return;
            }
            it = keys.erase(it);
            continue;
        }
        if (it->first == key)
        {
            taken = true;
        }
        ++it;
    }
    if (!taken)
    {
        keys[key] = info;
    }
}

void ChangeIn(CBaseMeshManager::FileMap& map, const std::wstring& name, const CBaseMeshManager::InfoPtr& info,
              uint32_t flags)
{
    if (!info || info->m_dwFlagsCreate != 0 || name.empty())
    {
        return;
    }
    const auto file = map.find(Key(name));
    if (file == map.end())
    {
        return;
    }
    const uint32_t key = flags & MESH_FLAGS_SHARE_KEY;
    if (!info->m_sNameModel.empty())
    {
        const auto model = file->second.mapNameModel.find(info->m_sNameModel);
        if (model != file->second.mapNameModel.end())
        {
            ChangeAt(model->second, key, info);
        }
    }
    if (info->m_iNumberModel >= 0)
    {
        const auto model = file->second.mapNumberModel.find(info->m_iNumberModel);
        if (model != file->second.mapNumberModel.end())
        {
            ChangeAt(model->second, key, info);
        }
    }
}

bool EraseFirst(CBaseMeshManager::KeyMap& keys, const CBaseMeshManager::InfoPtr& info)
{
    for (auto it = keys.begin(); it != keys.end(); ++it)
    {
        if (it->second == info)
        {
            keys.erase(it);
            return true;
        }
    }
    return false;
}

bool DeleteFrom(CBaseMeshManager::FileMap& map, const std::wstring& name, const CBaseMeshManager::InfoPtr& info)
{
    if (!info || info->m_dwFlagsCreate != 0 || name.empty())
    {
        return false;
    }
    const auto file = map.find(Key(name));
    if (file == map.end())
    {
        return false;
    }
    bool erased = false;
    const auto byName = file->second.mapNameModel.find(info->m_sNameModel);
    if (byName != file->second.mapNameModel.end())
    {
        erased = EraseFirst(byName->second, info) || erased;
    }
    const auto byNumber = file->second.mapNumberModel.find(info->m_iNumberModel);
    if (byNumber != file->second.mapNumberModel.end())
    {
        erased = EraseFirst(byNumber->second, info) || erased;
    }
    return erased;
}

} // namespace

CBaseMeshManager::InfoPtr CBaseMeshManager::NewMemoryMeshManagedInfo(int32_t kind)
{
    switch (kind)
    {
        case MESH_TYPE_MODEL:
            return std::make_shared<SMeshManagedInfo>();
        case MESH_TYPE_POINT:
            return std::make_shared<SMeshPointManagedInfo>();
        case MESH_TYPE_TRIANGLE:
            return std::make_shared<SMeshTriManagedInfo>();
        default:
            return nullptr;
    }
}

CBaseMeshManager::InfoPtr CBaseMeshManager::FindMeshFileName(int32_t kind, const std::wstring& fileName,
                                                             const std::wstring* nameModel, int32_t numberModel,
                                                             uint32_t flags)
{
    if (m_listManagedInfo.empty() || !IsKind(kind))
    {
        return nullptr;
    }
    if (IsAbsolutePath(fileName.c_str()))
    {
        return FindMeshFullFileName(kind, fileName, nameModel, numberModel, flags);
    }
    return FindIn(m_mapFileName[kind], fileName, nameModel, numberModel, flags);
}

CBaseMeshManager::InfoPtr CBaseMeshManager::FindMeshFullFileName(int32_t kind, const std::wstring& fileName,
                                                                 const std::wstring* nameModel, int32_t numberModel,
                                                                 uint32_t flags)
{
    if (m_listManagedInfo.empty() || !IsKind(kind))
    {
        return nullptr;
    }
    return FindIn(m_mapFullFileName[kind], fileName, nameModel, numberModel, flags);
}

void CBaseMeshManager::AddMeshInfoToMapes(int32_t kind, const InfoPtr& info, uint32_t flags)
{
    if (!info || info->m_dwFlagsCreate != 0)
    {
        return;
    }
    if (!info->m_sFileName.empty() && !IsAbsolutePath(info->m_sFileName.c_str()))
    {
        AddMeshInfoToNameMap(kind, info->m_sFileName, info, flags, false);
    }
    if (!info->m_sFullFileName.empty())
    {
        AddMeshInfoToFullNameMap(kind, info->m_sFullFileName, info, flags, false);
    }
}

bool CBaseMeshManager::AddMeshInfoToNameMap(int32_t kind, const std::wstring& name, const InfoPtr& info, uint32_t flags,
                                            bool check)
{
    return IsKind(kind) && AddTo(m_mapFileName[kind], name, info, flags, check);
}

bool CBaseMeshManager::AddMeshInfoToFullNameMap(int32_t kind, const std::wstring& name, const InfoPtr& info,
                                                uint32_t flags, bool check)
{
    return IsKind(kind) && AddTo(m_mapFullFileName[kind], name, info, flags, check);
}

void CBaseMeshManager::ChangeMeshInfoInNameMap(int32_t kind, const std::wstring& name, const InfoPtr& info,
                                               uint32_t flags)
{
    if (IsKind(kind))
    {
        ChangeIn(m_mapFileName[kind], name, info, flags);
    }
}

void CBaseMeshManager::ChangeMeshInfoInFullNameMap(int32_t kind, const std::wstring& name, const InfoPtr& info,
                                                   uint32_t flags)
{
    if (IsKind(kind))
    {
        ChangeIn(m_mapFullFileName[kind], name, info, flags);
    }
}

bool CBaseMeshManager::DeleteMeshInfoFromNameMap(int32_t kind, const std::wstring& name, const InfoPtr& info)
{
    return IsKind(kind) && DeleteFrom(m_mapFileName[kind], name, info);
}

bool CBaseMeshManager::DeleteMeshInfoFromFullNameMap(int32_t kind, const std::wstring& name, const InfoPtr& info)
{
    return IsKind(kind) && DeleteFrom(m_mapFullFileName[kind], name, info);
}

void CBaseMeshManager::Unregister(const InfoPtr& info)
{
    if (info && IsRegistered(*info))
    {
        DeleteMeshInfoFromNameMap(info->m_iType, info->m_sFileName, info);
        DeleteMeshInfoFromFullNameMap(info->m_iType, info->m_sFullFileName, info);
    }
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
        Unregister(info);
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

template <class TInfo> bool CBaseMeshManager::DeleteVertexSet(CBaseMesh& mesh, int32_t remove)
{
    bool result = true;
    if (!DeleteMeshPr(mesh, remove, result))
    {
        return result;
    }
    if (mesh.m_pMeshInfo)
    {
        SBaseMeshManagedInfo* info = mesh.m_pMeshInfo.get();
        if (!dynamic_cast<TInfo*>(info))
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

bool CBaseMeshManager::DeleteMesh(CMeshPoint& mesh, int32_t remove)
{
    return DeleteVertexSet<SMeshPointManagedInfo>(mesh, remove);
}

bool CBaseMeshManager::DeleteMesh(CMeshTri& mesh, int32_t remove)
{
    return DeleteVertexSet<SMeshTriManagedInfo>(mesh, remove);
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
        const InfoPtr dropped = info;
        it = m_listManagedInfo.erase(it);
        Unregister(dropped);
    }
    return true;
}

void CBaseMeshManager::CloseOpenFiles()
{
    if (m_pMeshLoader)
    {
        m_pMeshLoader->CloseOpenFiles();
    }
}

void CBaseMeshManager::ClearCache()
{
    if (m_pMeshLoader)
    {
        m_pMeshLoader->ClearCache();
    }
}

QOR_FRAME_CODE void CBaseMeshManager::Update(float seconds)
{
    if (m_pMeshLoader)
    {
        m_pMeshLoader->Update(seconds);
    }
}

uint32_t CBaseMeshManager::GetCountModel(const std::wstring& fileName)
{
    return m_pMeshLoader ? m_pMeshLoader->GetCountModel(fileName) : 0;
}

uint32_t CBaseMeshManager::GetNameModel(const std::wstring& fileName, int32_t numberModel, wchar_t* buffer, size_t size)
{
    if (!m_pMeshLoader)
    {
        return 0;
    }
    const uint32_t capacity = size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
    return m_pMeshLoader->GetNameModel(fileName, numberModel, buffer, capacity);
}

bool CBaseMeshManager::GetMatrixTransform(qormath::Mat4<float>& matrix, const std::wstring& fileName,
                                          int32_t numberModel)
{
    return m_pMeshLoader && m_pMeshLoader->GetMatrixTransform(matrix, fileName, numberModel);
}

bool CBaseMeshManager::GetMatrixTransform(qormath::Mat4<float>& matrix, const std::wstring& fileName,
                                          const std::wstring& nameModel)
{
    return m_pMeshLoader && m_pMeshLoader->GetMatrixTransform(matrix, fileName, nameModel);
}

bool CBaseMeshManager::GetAABBox(qormath::AABBox3<float>& box, const std::wstring& fileName, int32_t numberModel)
{
    return m_pMeshLoader && m_pMeshLoader->GetAABBox(box, fileName, numberModel);
}

bool CBaseMeshManager::GetAABBox(qormath::AABBox3<float>& box, const std::wstring& fileName,
                                 const std::wstring& nameModel)
{
    return m_pMeshLoader && m_pMeshLoader->GetAABBox(box, fileName, nameModel);
}

bool CBaseMeshManager::IsFileModel(const std::wstring& fileName, const std::wstring& nameModel)
{
    return m_pMeshLoader && m_pMeshLoader->IsFileModel(fileName, nameModel);
}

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
    for (int kind = 0; kind < 3; ++kind)
    {
        m_mapFileName[kind].clear();
        m_mapFullFileName[kind].clear();
    }
    return true;
}

uint32_t CBaseMeshManager::GetSizeListManaged()
{
    return static_cast<uint32_t>(m_listManagedInfo.size());
}

} // namespace qorcore
