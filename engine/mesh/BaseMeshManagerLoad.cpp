// The load road of the mesh manager: a request to load a model reaches the registry, the loader and the handle; a
// handle's later load and unload requests take and give back references on a record's vertex data and textures,
// read again data that were freed or changed, and hand texture options to the texture manager; and a handle gets a
// record of its own when it stops sharing (separation).

#include <algorithm>
#include <optional>

#include "core/DebugLog.h"
#include "files/FileShortcuts.h"
#include "mesh/BaseMeshManager.h"
#include "resources/BaseResourcesManager.h"

namespace qorcore
{

namespace
{

// The option bits a model handle's load request may add to its record.
constexpr uint32_t kOptionBits = 0x80000 | MESH_COLOR_FILE | MESH_COLOR_WHITE;
constexpr uint32_t kTextureResident = 0x80000;

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Public loading

bool CBaseMeshManager::LoadMesh(const std::wstring& fileName, CMeshPoint& mesh, const std::wstring& nameModel,
                                uint32_t flags)
{
    return LoadMeshEx(MESH_TYPE_POINT, fileName, mesh, &nameModel, 0, flags);
}

bool CBaseMeshManager::LoadMesh(const std::wstring& fileName, CMeshPoint& mesh, int32_t numberModel, uint32_t flags)
{
    return LoadMeshEx(MESH_TYPE_POINT, fileName, mesh, nullptr, numberModel, flags);
}

bool CBaseMeshManager::LoadMesh(const std::wstring& fileName, CMeshTri& mesh, const std::wstring& nameModel,
                                uint32_t flags)
{
    return LoadMeshEx(MESH_TYPE_TRIANGLE, fileName, mesh, &nameModel, 0, flags);
}

bool CBaseMeshManager::LoadMesh(const std::wstring& fileName, CMeshTri& mesh, int32_t numberModel, uint32_t flags)
{
    return LoadMeshEx(MESH_TYPE_TRIANGLE, fileName, mesh, nullptr, numberModel, flags);
}

bool CBaseMeshManager::LoadMesh(const std::wstring& fileName, CMesh& mesh, const std::wstring& nameModel,
                                uint32_t flags)
{
    return LoadMeshEx(MESH_TYPE_MODEL, fileName, mesh, &nameModel, 0, flags);
}

bool CBaseMeshManager::LoadMesh(const std::wstring& fileName, CMesh& mesh, int32_t numberModel, uint32_t flags)
{
    return LoadMeshEx(MESH_TYPE_MODEL, fileName, mesh, nullptr, numberModel, flags);
}

namespace
{

// Runs the step of the handle's kind on the handle as that kind's class; false for an unknown kind or a handle of
// another class.
template <class TModel, class TPoints, class TTriangles>
bool ForKind(int32_t kind, CBaseMesh& mesh, TModel&& model, TPoints&& points, TTriangles&& triangles)
{
    switch (kind)
    {
        case MESH_TYPE_MODEL:
        {
            auto* typed = dynamic_cast<CMesh*>(&mesh);
            return typed != nullptr && model(*typed);
        }
        case MESH_TYPE_POINT:
        {
            auto* typed = dynamic_cast<CMeshPoint*>(&mesh);
            return typed != nullptr && points(*typed);
        }
        case MESH_TYPE_TRIANGLE:
        {
            auto* typed = dynamic_cast<CMeshTri*>(&mesh);
            return typed != nullptr && triangles(*typed);
        }
        default:
            return false;
    }
}

} // namespace

bool CBaseMeshManager::DeleteMesh(int32_t kind, CBaseMesh& mesh, int32_t remove)
{
    const auto drop = [&](auto& typed) { return DeleteMesh(typed, remove); };
    return ForKind(kind, mesh, drop, drop, drop);
}

bool CBaseMeshManager::LoadMeshEx(int32_t kind, const std::wstring& fileName, CBaseMesh& mesh,
                                  const std::wstring* nameModel, int32_t numberModel, uint32_t flags)
{
    DeleteMesh(kind, mesh, 0);
    if (!m_pMeshLoader)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::LoadMeshEx. Null mesh loader!!!");
        return false;
    }
    if (fileName.empty())
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::LoadMeshEx. Invalid file name.");
        return false;
    }
    InfoPtr found = FindMeshFileName(kind, fileName, nameModel, numberModel, flags);
    if (!found && m_dwTypeManagedFiles == 0)
    {
        qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance2();
        void* resource = resources ? resources->GetResource(fileName.c_str(), qorfile::RESOURCE_MODEL, false) : nullptr;
        if (!resource)
        {
            QOR_LOG_ERROR("", L"CBaseMeshManager::LoadMeshEx. No find file %ls", fileName.c_str());
            return false;
        }
        const std::wstring fullPath = qorfile::GetResourceFullPathString(resource);
        found = FindMeshFullFileName(kind, fullPath, nameModel, numberModel, flags);
        resources->CloseResource(resource);
    }

    if (!found)
    {
        // A fresh load.
        InfoPtr info = NewMemoryMeshManagedInfo(kind);
        const bool loaded = info && (nameModel ? m_pMeshLoader->LoadMesh(fileName, info.get(), *nameModel, flags)
                                               : m_pMeshLoader->LoadMesh(fileName, info.get(), numberModel, flags));
        if (!loaded)
        {
            QOR_LOG_ERROR("", L"CBaseMeshManager::LoadMeshEx. failed load mesh file %ls", fileName.c_str());
            return false;
        }
        info->m_dwFlagsCreate = flags & MESH_FLAGS_PRIVATE;
        info->m_dwFlagsLoad = flags & MESH_FLAGS_SHARE_KEY;
        AddMeshInfoToList(info->m_sFullFileName, info);
        AddMeshInfoToMapes(kind, info, flags);
        if (!InitMeshManagedInfo(kind, mesh, info))
        {
            QOR_LOG_ERROR("", L"CBaseMeshManager::LoadMeshEx. CopyMeshInfo. mesh file %ls", fileName.c_str());
            return false;
        }
        return true;
    }

    if ((flags & MESH_FLAGS_PRIVATE) != 0)
    {
        // A copy of its own.
        InfoPtr copy = NewMemoryMeshManagedInfo(kind);
        if (!copy)
        {
            QOR_LOG_ERROR("", L"CBaseMeshManager::LoadMeshEx. CopyMeshInfo. mesh file %ls", fileName.c_str());
            return false;
        }
        copy->CopyInfo(found.get(), flags);
        AddMeshInfoToList(copy->m_sFullFileName, copy);
        if (!InitMeshManagedInfo(kind, mesh, copy))
        {
            QOR_LOG_ERROR("", L"CBaseMeshManager::LoadMeshEx. CopyMeshInfo. mesh file %ls", fileName.c_str());
            return false;
        }
        if (!LoadMeshManagedInfo(kind, mesh, flags))
        {
            QOR_LOG_ERROR("", L"CBaseMeshManager::LoadMeshEx. LoadMeshInfo. mesh file %ls", fileName.c_str());
            return false;
        }
        return true;
    }

    // A share of the record found.
    ++found->iCountRef;
    if (!InitMeshManagedInfo(kind, mesh, found, flags))
    {
        --found->iCountRef;
        QOR_LOG_ERROR("", L"CBaseMeshManager::LoadMeshEx. InitMeshManagedInfo. mesh file %ls", fileName.c_str());
        return false;
    }
    if (!LoadMeshManagedInfo(kind, mesh, flags))
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::LoadMeshEx. LoadMeshInfo. mesh file %ls", fileName.c_str());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Binding

bool CBaseMeshManager::InitMeshManagedInfo(int32_t kind, CBaseMesh& mesh, const InfoPtr& info, uint32_t flags)
{
    return ForKind(
        kind, mesh, [&](CMesh& model) { return InitMeshInfo(model, info, flags); },
        [&](CMeshPoint& points) { return InitMeshPointInfo(points, info, flags); },
        [&](CMeshTri& triangles) { return InitMeshTriInfo(triangles, info, flags); });
}

bool CBaseMeshManager::InitMeshManagedInfo(int32_t kind, CBaseMesh& mesh, const InfoPtr& info)
{
    return ForKind(
        kind, mesh, [&](CMesh& model) { return InitMeshInfo(model, info); },
        [&](CMeshPoint& points) { return InitMeshPointInfo(points, info); },
        [&](CMeshTri& triangles) { return InitMeshTriInfo(triangles, info); });
}

namespace
{

// The handle takes a vertex reference only on data already loaded.
void TakeLoadedVertex(SBaseMeshManagedInfo& info, uint32_t flags, bool& loadVertex)
{
    if (info.iLoadVertex > 0 && (flags & MESH_LOAD_VERTEX) != 0)
    {
        ++info.iLoadVertex;
        loadVertex = true;
    }
    else
    {
        loadVertex = false;
    }
}

} // namespace

template <class TInfo> TInfo* CBaseMeshManager::BindHandle(CBaseMesh& mesh, const InfoPtr& info, const uint32_t* flags)
{
    auto* record = info ? dynamic_cast<TInfo*>(info.get()) : nullptr;
    if (!record)
    {
        return nullptr;
    }
    mesh.m_pMeshInfo = info;
    mesh.m_pMeshManager = this;
    if (flags)
    {
        TakeLoadedVertex(*record, *flags, mesh.m_bLoadVertex);
    }
    else
    {
        mesh.m_bLoadVertex = record->iLoadVertex > 0;
    }
    return record;
}

bool CBaseMeshManager::InitMeshPointInfo(CMeshPoint& mesh, const InfoPtr& info, uint32_t flags)
{
    return BindHandle<SMeshPointManagedInfo>(mesh, info, &flags) != nullptr;
}

bool CBaseMeshManager::InitMeshPointInfo(CMeshPoint& mesh, const InfoPtr& info)
{
    return BindHandle<SMeshPointManagedInfo>(mesh, info, nullptr) != nullptr;
}

bool CBaseMeshManager::InitMeshTriInfo(CMeshTri& mesh, const InfoPtr& info, uint32_t flags)
{
    return BindHandle<SMeshTriManagedInfo>(mesh, info, &flags) != nullptr;
}

bool CBaseMeshManager::InitMeshTriInfo(CMeshTri& mesh, const InfoPtr& info)
{
    return BindHandle<SMeshTriManagedInfo>(mesh, info, nullptr) != nullptr;
}

bool CBaseMeshManager::InitMeshInfo(CMesh& mesh, const InfoPtr& info, uint32_t flags)
{
    auto* model = BindHandle<SMeshManagedInfo>(mesh, info, &flags);
    if (!model)
    {
        return false;
    }
    if (model->iLoadTexture > 0 && (flags & MESH_LOAD_TEXTURE) != 0)
    {
        ++model->iLoadTexture;
        mesh.m_bLoadTexture = true;
    }
    else
    {
        mesh.m_bLoadTexture = false;
    }
    return true;
}

bool CBaseMeshManager::InitMeshInfo(CMesh& mesh, const InfoPtr& info)
{
    auto* model = BindHandle<SMeshManagedInfo>(mesh, info, nullptr);
    if (!model)
    {
        return false;
    }
    mesh.m_bLoadTexture = model->iLoadTexture > 0;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Loading and unloading a handle's data

bool CBaseMeshManager::LoadMeshManagedInfo(int32_t kind, CBaseMesh& mesh, uint32_t flags)
{
    if (!m_pMeshLoader || !mesh.m_pMeshInfo)
    {
        return false;
    }
    const SBaseMeshManagedInfo& info = *mesh.m_pMeshInfo;
    CBaseMesh* typed = nullptr;
    switch (kind)
    {
        case MESH_TYPE_POINT:
            typed = dynamic_cast<CMeshPoint*>(&mesh);
            break;
        case MESH_TYPE_TRIANGLE:
            typed = dynamic_cast<CMeshTri*>(&mesh);
            break;
        case MESH_TYPE_MODEL:
            typed = dynamic_cast<CMesh*>(&mesh);
            break;
        default:
            QOR_LOG_ERROR(
                "", L"CBaseMeshManager::LoadMeshManagedInfo. Unsupported type mesh info. mesh file - %ls model - %ls",
                info.m_sFullFileName.c_str(), info.m_sNameModel.c_str());
            return false;
    }
    if (!typed)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::LoadMeshManagedInfo. bad_cast. mesh file - %ls model - %ls",
                      info.m_sFullFileName.c_str(), info.m_sNameModel.c_str());
        return false;
    }
    switch (kind)
    {
        case MESH_TYPE_POINT:
            return LoadMeshPointInfo(static_cast<CMeshPoint&>(*typed), flags);
        case MESH_TYPE_TRIANGLE:
            return LoadMeshTriInfo(static_cast<CMeshTri&>(*typed), flags);
        default:
            return LoadMeshInfo(static_cast<CMesh&>(*typed), flags);
    }
}

namespace
{

void TakeVertexReference(SBaseMeshManagedInfo& info, bool& loadVertex)
{
    if (!loadVertex)
    {
        loadVertex = true;
        ++info.iLoadVertex;
    }
}

} // namespace

bool CBaseMeshManager::LoadMeshPointInfo(CMeshPoint& mesh, uint32_t flags)
{
    if (!m_pMeshLoader || !mesh.m_pMeshInfo)
    {
        return false;
    }
    SBaseMeshManagedInfo& info = *mesh.m_pMeshInfo;
    const bool triangles = dynamic_cast<CMeshTri*>(&mesh) != nullptr;
    const bool rightClass = triangles ? dynamic_cast<SMeshTriManagedInfo*>(&info) != nullptr
                                      : dynamic_cast<SMeshPointManagedInfo*>(&info) != nullptr;
    if (!rightClass)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::%ls. Invalid type mesh info. mesh file - %ls model - %ls",
                      triangles ? L"LoadMeshTriInfo" : L"LoadMeshPointInfo", info.m_sFullFileName.c_str(),
                      info.m_sNameModel.c_str());
        return false;
    }
    if ((flags & MESH_LOAD_VERTEX) == 0)
    {
        return true;
    }
    if ((info.iLoadVertex > 0 && !info.bChanged) || info.m_sFullFileName.empty())
    {
        TakeVertexReference(info, mesh.m_bLoadVertex);
        return true;
    }
    if (!m_pMeshLoader->ReLoadMesh(info.m_sFullFileName, &info, flags))
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::%ls. ReLoadMesh. mesh file - %ls model - %ls",
                      triangles ? L"LoadMeshTriInfo" : L"LoadMeshPointInfo", info.m_sFullFileName.c_str(),
                      info.m_sNameModel.c_str());
        return false;
    }
    info.bChanged = false;
    TakeVertexReference(info, mesh.m_bLoadVertex);
    return true;
}

bool CBaseMeshManager::LoadMeshTriInfo(CMeshTri& mesh, uint32_t flags)
{
    return LoadMeshPointInfo(mesh, flags);
}

SMeshManagedInfo* CBaseMeshManager::ModelRecord(CMesh& mesh, const wchar_t* operation)
{
    if (!m_pMeshLoader || !mesh.m_pMeshInfo)
    {
        return nullptr;
    }
    auto* info = dynamic_cast<SMeshManagedInfo*>(mesh.m_pMeshInfo.get());
    if (!info)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::%ls. Invalid type mesh info. mesh file - %ls model - %ls", operation,
                      mesh.m_pMeshInfo->m_sFullFileName.c_str(), mesh.m_pMeshInfo->m_sNameModel.c_str());
    }
    return info;
}

bool CBaseMeshManager::LoadMeshInfo(CMesh& mesh, uint32_t flags)
{
    SMeshManagedInfo* info = ModelRecord(mesh, L"LoadMeshInfo");
    if (!info)
    {
        return false;
    }
    bool reloaded = false;
    if ((flags & MESH_LOAD_VERTEX) != 0)
    {
        if ((info->iLoadVertex == 0 || info->bChanged) && !info->m_sFullFileName.empty())
        {
            if (!m_pMeshLoader->ReLoadMesh(info->m_sFullFileName, info, flags))
            {
                QOR_LOG_ERROR("", L"CBaseMeshManager::LoadMeshInfo. ReLoadMesh. mesh file - %ls model - %ls",
                              info->m_sFullFileName.c_str(), info->m_sNameModel.c_str());
                return false;
            }
            info->bChanged = false;
            reloaded = true;
        }
        TakeVertexReference(*info, mesh.m_bLoadVertex);
    }
    if (!reloaded && (flags & (MESH_COLOR_FILE | MESH_COLOR_WHITE)) != 0 && !info->m_sFullFileName.empty())
    {
        // The material colours follow the requested option.
        if (!m_pMeshLoader->ReLoadMesh(info->m_sFullFileName, info, flags & ~MESH_LOAD_VERTEX))
        {
            QOR_LOG_ERROR("", L"CBaseMeshManager::LoadMeshInfo. ReLoadMesh. mesh file - %ls model - %ls",
                          info->m_sFullFileName.c_str(), info->m_sNameModel.c_str());
            return false;
        }
    }
    uint32_t passed = flags;
    if ((flags & MESH_LOAD_TEXTURE) != 0)
    {
        if (info->iLoadTexture >= 1)
        {
            passed &= ~MESH_LOAD_TEXTURE;
        }
        if (!mesh.m_bLoadTexture)
        {
            mesh.m_bLoadTexture = true;
            ++info->iLoadTexture;
        }
    }
    if ((passed & MESH_FLAGS_TEXTURE) != 0)
    {
        info->LoadTextures(passed);
    }
    return true;
}

namespace
{

// A handle's vertex reference goes; the data go with the last one, or with an unload that finds them changed.
void GiveBackVertex(SBaseMeshManagedInfo& info, bool& loadVertex, const wchar_t* operation, const wchar_t* counter)
{
    if (loadVertex)
    {
        if (info.iLoadVertex <= 1)
        {
            info.UnloadVertexData();
            info.bChanged = false;
        }
        --info.iLoadVertex;
        if (info.iLoadVertex < 0)
        {
            QOR_LOG_ERROR("", L"CBaseMeshManager::%ls. %ls < 0. mesh file - %ls model - %ls", operation, counter,
                          info.m_sFullFileName.c_str(), info.m_sNameModel.c_str());
            info.iLoadVertex = 0;
        }
        loadVertex = false;
    }
    else if (info.iLoadVertex == 0 && info.bChanged)
    {
        info.UnloadVertexData();
        info.bChanged = false;
    }
}

} // namespace

bool CBaseMeshManager::UnloadMeshPointInfo(CMeshPoint& mesh, uint32_t /*flags*/)
{
    if (!m_pMeshLoader || !mesh.m_pMeshInfo)
    {
        return false;
    }
    SBaseMeshManagedInfo& info = *mesh.m_pMeshInfo;
    const bool triangles = dynamic_cast<CMeshTri*>(&mesh) != nullptr;
    const bool rightClass = triangles ? dynamic_cast<SMeshTriManagedInfo*>(&info) != nullptr
                                      : dynamic_cast<SMeshPointManagedInfo*>(&info) != nullptr;
    const wchar_t* operation = triangles ? L"UnloadMeshTriInfo" : L"UnloadMeshPointInfo";
    if (!rightClass)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::%ls. Invalid type mesh info. mesh file - %ls model - %ls", operation,
                      info.m_sFullFileName.c_str(), info.m_sNameModel.c_str());
        return false;
    }
    GiveBackVertex(info, mesh.m_bLoadVertex, operation, L"iLoadVertex");
    return true;
}

bool CBaseMeshManager::UnloadMeshTriInfo(CMeshTri& mesh, uint32_t flags)
{
    return UnloadMeshPointInfo(mesh, flags);
}

bool CBaseMeshManager::UnloadMeshInfo(CMesh& mesh, uint32_t flags)
{
    SMeshManagedInfo* info = ModelRecord(mesh, L"UnloadMeshInfo");
    if (!info)
    {
        return false;
    }
    if ((flags & MESH_LOAD_VERTEX) != 0)
    {
        GiveBackVertex(*info, mesh.m_bLoadVertex, L"UnloadMeshInfo", L"iRefLoadVertex");
    }
    uint32_t passed = flags;
    if ((flags & MESH_LOAD_TEXTURE) != 0)
    {
        if (mesh.m_bLoadTexture)
        {
            const int32_t before = info->iLoadTexture;
            --info->iLoadTexture;
            if (info->iLoadTexture < 0)
            {
                QOR_LOG_ERROR("", L"CBaseMeshManager::UnloadMeshInfo. iRefLoadTexture < 0. mesh file - %ls model - %ls",
                              info->m_sFullFileName.c_str(), info->m_sNameModel.c_str());
                info->iLoadTexture = 0;
            }
            mesh.m_bLoadTexture = false;
            if (before >= 2)
            {
                passed &= ~MESH_LOAD_TEXTURE;
            }
        }
        else if (info->iLoadTexture > 0)
        {
            passed &= ~MESH_LOAD_TEXTURE;
        }
    }
    if ((passed & MESH_FLAGS_TEXTURE) != 0)
    {
        info->UnloadTextures(passed);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Handle requests

std::optional<bool> CBaseMeshManager::SettleHandleRequest(const CBaseMesh& mesh) const
{
    if (!mesh.m_pMeshInfo || !mesh.m_pMeshManager)
    {
        return true;
    }
    if (mesh.m_pMeshManager != this || mesh.m_pMeshInfo->m_sFullFileName.empty())
    {
        return false;
    }
    return std::nullopt;
}

template <class TMesh>
bool CBaseMeshManager::VertexSetRequest(TMesh& mesh, uint32_t flags, bool (CBaseMeshManager::*step)(TMesh&, uint32_t))
{
    if ((flags & MESH_LOAD_VERTEX) == 0)
    {
        return true;
    }
    if (const std::optional<bool> settled = SettleHandleRequest(mesh))
    {
        return *settled;
    }
    return (this->*step)(mesh, flags);
}

bool CBaseMeshManager::LoadMesh(CMeshPoint& mesh, uint32_t flags)
{
    return VertexSetRequest(mesh, flags, &CBaseMeshManager::LoadMeshPointInfo);
}

bool CBaseMeshManager::LoadMesh(CMeshTri& mesh, uint32_t flags)
{
    return VertexSetRequest(mesh, flags, &CBaseMeshManager::LoadMeshTriInfo);
}

bool CBaseMeshManager::UnloadMesh(CMeshPoint& mesh, uint32_t flags)
{
    return VertexSetRequest(mesh, flags, &CBaseMeshManager::UnloadMeshPointInfo);
}

bool CBaseMeshManager::UnloadMesh(CMeshTri& mesh, uint32_t flags)
{
    return VertexSetRequest(mesh, flags, &CBaseMeshManager::UnloadMeshTriInfo);
}

void CBaseMeshManager::ReKey(SBaseMeshManagedInfo* info, const InfoPtr& ptr, uint32_t flags)
{
    if (info->m_dwFlagsCreate == 0)
    {
        ChangeMeshInfoInFullNameMap(MESH_TYPE_MODEL, info->m_sFullFileName, ptr, flags);
        ChangeMeshInfoInNameMap(MESH_TYPE_MODEL, info->m_sFileName, ptr, flags);
    }
}

bool CBaseMeshManager::LoadMesh(CMesh& mesh, uint32_t flags)
{
    if (const std::optional<bool> settled = SettleHandleRequest(mesh))
    {
        return *settled;
    }
    const uint32_t added = flags & kOptionBits & ~mesh.m_pMeshInfo->m_dwFlagsLoad;
    if (added != 0)
    {
        // The handle stops sharing with the holders of the old options; when it cannot, nothing changes for them.
        if (!SeparateMesh(mesh, mesh.m_pMeshInfo->m_dwFlagsCreate))
        {
            QOR_LOG_ERROR("", L"CBaseMeshManager::LoadMesh. Separate mesh info.");
            return false;
        }
        SBaseMeshManagedInfo* info = mesh.m_pMeshInfo.get();
        info->m_dwFlagsLoad |= added;
        ReKey(info, mesh.m_pMeshInfo, info->m_dwFlagsLoad);
    }
    return LoadMeshInfo(mesh, flags);
}

bool CBaseMeshManager::UnloadMesh(CMesh& mesh, uint32_t flags)
{
    if (const std::optional<bool> settled = SettleHandleRequest(mesh))
    {
        return *settled;
    }
    if ((flags & kTextureResident) != 0 && (mesh.m_pMeshInfo->m_dwFlagsLoad & kTextureResident) != 0)
    {
        if (!SeparateMesh(mesh, mesh.m_pMeshInfo->m_dwFlagsCreate))
        {
            QOR_LOG_ERROR("", L"CBaseMeshManager::UnloadMesh. Separate mesh info.");
            return false;
        }
        SBaseMeshManagedInfo* info = mesh.m_pMeshInfo.get();
        info->m_dwFlagsLoad &= ~kTextureResident;
        ReKey(info, mesh.m_pMeshInfo, info->m_dwFlagsLoad);
    }
    return UnloadMeshInfo(mesh, flags);
}

// ---------------------------------------------------------------------------------------------------------------
// Separation

SMeshManagedInfo* CBaseMeshManager::SeparateMesh(CMesh& mesh, uint32_t flags)
{
    const InfoPtr old = mesh.m_pMeshInfo;
    if (!old)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::SeparateMesh. Null pointer mesh info.");
        return nullptr;
    }
    if (!IsValidMeshPointer(old, "CBaseMeshManager::SeparateMesh"))
    {
        return nullptr;
    }
    auto* model = dynamic_cast<SMeshManagedInfo*>(old.get());
    if (!model)
    {
        QOR_LOG_ERROR("", L"CBaseMeshManager::SeparateMesh. Invalid type mesh info pointer.");
        return nullptr;
    }
    if (model->iCountRef == 1)
    {
        const uint32_t created = model->m_dwFlagsCreate & MESH_FLAGS_PRIVATE;
        if (created == flags)
        {
            return model;
        }
        if ((flags & MESH_SEPARATE_EDIT) != 0 && created == (flags & ~MESH_SEPARATE_EDIT))
        {
            // The sole user's record becomes private in place.
            if (model->m_iType != -1 && model->m_dwFlagsCreate == 0)
            {
                DeleteMeshInfoFromFullNameMap(model->m_iType, model->m_sFullFileName, old);
                DeleteMeshInfoFromNameMap(model->m_iType, model->m_sFileName, old);
            }
            model->m_dwFlagsCreate |= flags;
            return model;
        }
    }

    auto copy = std::make_shared<SMeshManagedInfo>();
    copy->CopyInfo(model, flags);
    --model->iCountRef;
    if (mesh.m_bLoadTexture)
    {
        --model->iLoadTexture;
    }
    else
    {
        if (model->iLoadTexture > 0)
        {
            copy->UnloadTextures(MESH_LOAD_TEXTURE);
        }
        copy->iLoadTexture = 0;
    }
    if (mesh.m_bLoadVertex)
    {
        --model->iLoadVertex;
    }
    else
    {
        if (model->iLoadVertex > 0)
        {
            copy->UnloadVertexData();
        }
        copy->iLoadVertex = 0;
    }
    mesh.m_bLoadTexture = copy->iLoadTexture > 0;
    mesh.m_bLoadVertex = copy->iLoadVertex > 0;

    if (model->iCountRef > 0 || !IsListed(old))
    {
        if (model->iLoadVertex <= 0)
        {
            if (model->iLoadVertex < 0)
            {
                QOR_LOG_ERROR("", L"CBaseMeshManager::SeparateMesh. iLoadVertex < 0");
                model->iLoadVertex = 0;
            }
            if (mesh.m_bLoadVertex)
            {
                model->UnloadVertexData();
                model->bChanged = false;
            }
        }
        if (model->iLoadTexture <= 0)
        {
            if (model->iLoadTexture < 0)
            {
                QOR_LOG_ERROR("", L"CBaseMeshManager::SeparateMesh. iLoadTexture < 0");
                model->iLoadTexture = 0;
            }
            if (mesh.m_bLoadTexture)
            {
                model->UnloadTextures(MESH_LOAD_TEXTURE);
            }
        }
    }
    else
    {
        // Nobody else uses the old record: it goes.
        Unregister(old);
        RemoveFromList(old);
    }
    mesh.m_pMeshInfo = copy;
    AddMeshInfoToList(copy->m_sFullFileName, copy);
    return copy.get();
}

} // namespace qorcore
