#include "mesh/BaseMeshLoader.h"

#include <cstring>

#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "files/CacheFilesOpenRead.h"
#include "files/FieldStream.h"
#include "files/FileShortcuts.h"
#include "mesh/TypeMeshLoaderQORM.h"
#include "mesh/TypeMeshLoaderQORP.h"
#include "resources/BaseResourcesManager.h"

namespace qorcore
{

namespace
{

constexpr unsigned kCachedFiles = 6;
constexpr float kCacheSeconds = 10.0f;
constexpr uint32_t kNoFile = 0xFFFFFFFFu;

} // namespace

CBaseMeshLoader::CBaseMeshLoader()
    : m_pCacheFiles(std::make_shared<qorfile::CCacheFilesOpenRead>(kCachedFiles, kCacheSeconds))
{
}

CBaseMeshLoader::~CBaseMeshLoader()
{
    CBaseMeshLoader::Release();
    m_pCacheFiles.reset();
}

bool CBaseMeshLoader::RegisterTypeLoaders()
{
    m_listTypeLoaders.clear();
    m_pTypeLoader.reset();
    m_listTypeLoaders.push_back(std::make_shared<CTypeMeshLoaderQORM>());
    m_listTypeLoaders.push_back(std::make_shared<CTypeMeshLoaderQORT>());
    m_listTypeLoaders.push_back(std::make_shared<CTypeMeshLoaderQORP>());
    return true;
}

bool CBaseMeshLoader::OpenFile(const std::wstring& path, const SBaseMeshManagedInfo* record)
{
    if (!m_pCacheFiles)
    {
        return false;
    }
    std::shared_ptr<qorfile::CBaseFile> previous = m_pFile;
    if (m_pFile)
    {
        m_pCacheFiles->CloseFile(m_pFile, true);
    }
    m_pFile = m_pCacheFiles->OpenFile(qorfile::FILE_TYPE_READ_FROM_BUFFER, path.c_str(), qorfile::FILE_OPEN_READ,
                                      qorfile::RESOURCE_MODEL);
    if (!m_pFile)
    {
        return false;
    }
    // The same path asked again while it waited in the cache: type code, size and reader stand.
    if (m_pFile != previous)
    {
        m_dwSizeFile = m_pFile->Size();
        if (m_dwSizeFile == 0)
        {
            CloseOpenFiles();
            QOR_LOG_ERROR("", L"CBaseMeshLoader::OpenFile. size == 0 file - %ls", path.c_str());
            return false;
        }
        // A file shorter than a type code and a model count holds no model; nothing of it is read.
        if (m_dwSizeFile < MESH_FILE_HEADER_SIZE)
        {
            CloseOpenFiles();
            QOR_LOG_ERROR("", L"CBaseMeshLoader::OpenFile. File shorter than its header - %ls", path.c_str());
            return false;
        }
        uint8_t code[4] = {};
        void* data = nullptr;
        if (qorfile::GlobalFileLockData(m_pFile, &data))
        {
            std::memcpy(code, data, 4);
            qorfile::GlobalFileUnlockData(m_pFile, data);
        }
        else
        {
            if (m_pFile->Read(code, 4, 1) != 1)
            {
                CloseOpenFiles();
                QOR_LOG_ERROR("", L"CBaseMeshLoader::OpenFile. Read type file - %ls", path.c_str());
                return false;
            }
            if (m_pFile->Seek(0, 0) != 0)
            {
                CloseOpenFiles();
                QOR_LOG_ERROR("", L"CBaseMeshLoader::OpenFile. Seek to beg file - %ls", path.c_str());
                return false;
            }
        }
        qorfile::CFieldReader(code, sizeof code).ReadU32(m_dwTypeFile);
        m_pTypeLoader.reset();
        for (const auto& reader : m_listTypeLoaders)
        {
            if (reader->IsSupportedTypeFile(m_dwTypeFile, record))
            {
                m_pTypeLoader = reader;
                break;
            }
        }
        if (!m_pTypeLoader)
        {
            std::wstring name = path;
            const std::wstring extension = GetFileExtension(name);
            for (const auto& reader : m_listTypeLoaders)
            {
                if (reader->IsSupportedExtensionTypeFile(extension, record))
                {
                    m_pTypeLoader = reader;
                    break;
                }
            }
        }
        if (m_pTypeLoader)
        {
            m_pTypeLoader->SetReadTypeFile(m_dwTypeFile);
            m_pTypeLoader->SetFileNameForLog(m_pFile->GetFullName());
        }
    }
    if (!m_pTypeLoader)
    {
        QOR_LOG_ERROR("", L"CBaseMeshLoader::OpenFile. Unsupported type file - %ls", path.c_str());
        return false;
    }
    return true;
}

template <typename Memory, typename Stream> auto CBaseMeshLoader::WithFile(Memory memory, Stream stream)
{
    void* data = nullptr;
    if (qorfile::GlobalFileLockData(m_pFile, &data))
    {
        const auto result = memory(data, m_dwSizeFile);
        qorfile::GlobalFileUnlockData(m_pFile, data);
        return result;
    }
    return stream(m_pFile);
}

int32_t CBaseMeshLoader::GetNumberModelFromName(const std::wstring& path, const std::wstring& nameModel)
{
    if (!OpenFile(path, nullptr))
    {
        QOR_LOG_ERROR("", L"CBaseMeshLoader::GetNumberModelFromName. Invalid mesh file %ls", path.c_str());
        return -1;
    }
    CBaseTypeMeshLoader& reader = *m_pTypeLoader;
    return WithFile([&](const void* data, uint32_t size)
                    { return reader.GetNumberModelFromMemory(data, size, nameModel); },
                    [&](const auto& file) { return reader.GetNumberModelFromFile(file, nameModel); });
}

uint32_t CBaseMeshLoader::GetCountModel(const std::wstring& path)
{
    if (!OpenFile(path, nullptr))
    {
        QOR_LOG_ERROR("", L"CBaseMeshLoader::GetCountModel. Invalid mesh file %ls", path.c_str());
        return 0;
    }
    CBaseTypeMeshLoader& reader = *m_pTypeLoader;
    return WithFile([&](const void* data, uint32_t size) { return reader.GetCountModelFromMemory(data, size); },
                    [&](const auto& file) { return reader.GetCountModelFromFile(file); });
}

uint32_t CBaseMeshLoader::GetNameModel(const std::wstring& path, int32_t numberModel, wchar_t* buffer, uint32_t size)
{
    if (!OpenFile(path, nullptr))
    {
        QOR_LOG_ERROR("", L"CBaseMeshLoader::GetNameModel. Invalid mesh file %ls", path.c_str());
        if (buffer && size > 0)
        {
            buffer[0] = L'\0';
        }
        return 0;
    }
    CBaseTypeMeshLoader& reader = *m_pTypeLoader;
    return WithFile([&](const void* data, uint32_t fileSize)
                    { return reader.GetNameModelFromMemory(data, fileSize, numberModel, buffer, size); },
                    [&](const auto& file) { return reader.GetNameModelFromFile(file, numberModel, buffer, size); });
}

bool CBaseMeshLoader::GetMatrixTransform(qormath::Mat4<float>& matrix, const std::wstring& path, int32_t numberModel)
{
    if (!OpenFile(path, nullptr))
    {
        QOR_LOG_ERROR("", L"CBaseMeshLoader::GetMatrixTransform. Invalid mesh file %ls", path.c_str());
        return false;
    }
    CBaseTypeMeshLoader& reader = *m_pTypeLoader;
    return WithFile([&](const void* data, uint32_t size)
                    { return reader.GetMatrixTransformFromMemory(data, size, matrix, numberModel); },
                    [&](const auto& file) { return reader.GetMatrixTransformFromFile(file, matrix, numberModel); });
}

bool CBaseMeshLoader::GetMatrixTransform(qormath::Mat4<float>& matrix, const std::wstring& path,
                                         const std::wstring& nameModel)
{
    if (!OpenFile(path, nullptr))
    {
        QOR_LOG_ERROR("", L"CBaseMeshLoader::GetMatrixTransform. Invalid mesh file %ls", path.c_str());
        return false;
    }
    CBaseTypeMeshLoader& reader = *m_pTypeLoader;
    return WithFile([&](const void* data, uint32_t size)
                    { return reader.GetMatrixTransformFromMemory(data, size, matrix, nameModel); },
                    [&](const auto& file) { return reader.GetMatrixTransformFromFile(file, matrix, nameModel); });
}

bool CBaseMeshLoader::GetAABBox(qormath::AABBox3<float>& box, const std::wstring& path, int32_t numberModel)
{
    if (!OpenFile(path, nullptr))
    {
        QOR_LOG_ERROR("", L"CBaseMeshLoader::GetAABBox. Invalid mesh file %ls", path.c_str());
        return false;
    }
    CBaseTypeMeshLoader& reader = *m_pTypeLoader;
    return WithFile([&](const void* data, uint32_t size)
                    { return reader.GetAABBoxFromMemory(data, size, box, numberModel); },
                    [&](const auto& file) { return reader.GetAABBoxFromFile(file, box, numberModel); });
}

bool CBaseMeshLoader::GetAABBox(qormath::AABBox3<float>& box, const std::wstring& path, const std::wstring& nameModel)
{
    if (!OpenFile(path, nullptr))
    {
        QOR_LOG_ERROR("", L"CBaseMeshLoader::GetAABBox. Invalid mesh file %ls", path.c_str());
        return false;
    }
    CBaseTypeMeshLoader& reader = *m_pTypeLoader;
    return WithFile([&](const void* data, uint32_t size)
                    { return reader.GetAABBoxFromMemory(data, size, box, nameModel); },
                    [&](const auto& file) { return reader.GetAABBoxFromFile(file, box, nameModel); });
}

bool CBaseMeshLoader::IsFileModel(const std::wstring& path, const std::wstring& nameModel)
{
    return GetNumberModelFromName(path, nameModel) != -1;
}

bool CBaseMeshLoader::LoadMeshPr(const std::wstring& path, SBaseMeshManagedInfo* record, const std::wstring* nameModel,
                                 int32_t numberModel, uint32_t flags)
{
    if (!record)
    {
        QOR_LOG_ERROR("", L"CBaseMeshLoader::LoadMesh. Invalid mesh pointer. File %ls", path.c_str());
        return false;
    }
    if (!OpenFile(path, record))
    {
        QOR_LOG_ERROR("", L"CBaseMeshLoader::LoadMesh. Invalid mesh file %ls", path.c_str());
        return false;
    }
    CBaseTypeMeshLoader& reader = *m_pTypeLoader;
    const bool loaded = WithFile(
        [&](const void* data, uint32_t size)
        {
            return nameModel ? reader.LoadMeshFromMemory(data, size, record, *nameModel, flags)
                             : reader.LoadMeshFromMemory(data, size, record, numberModel, flags);
        },
        [&](const auto& file)
        {
            return nameModel ? reader.LoadMeshFromFile(file, record, *nameModel, flags)
                             : reader.LoadMeshFromFile(file, record, numberModel, flags);
        });
    record->m_sFullFileName = m_pFile ? m_pFile->GetFullName() : std::wstring();
    return loaded;
}

bool CBaseMeshLoader::LoadMesh(const std::wstring& path, SBaseMeshManagedInfo* record, const std::wstring& nameModel,
                               uint32_t flags)
{
    return LoadMeshPr(path, record, &nameModel, 0, flags);
}

bool CBaseMeshLoader::LoadMesh(const std::wstring& path, SBaseMeshManagedInfo* record, int32_t numberModel,
                               uint32_t flags)
{
    return LoadMeshPr(path, record, nullptr, numberModel, flags);
}

bool CBaseMeshLoader::ReLoadMesh(const std::wstring& path, SBaseMeshManagedInfo* record, uint32_t flags)
{
    if (!record)
    {
        QOR_LOG_ERROR("", L"CBaseMeshLoader::ReLoadMesh. Invalid mesh pointer. File %ls", path.c_str());
        return false;
    }
    if (!OpenFile(path, record))
    {
        QOR_LOG_ERROR("", L"CBaseMeshLoader::ReLoadMesh. Invalid mesh file %ls", path.c_str());
        return false;
    }
    CBaseTypeMeshLoader& reader = *m_pTypeLoader;
    const bool loaded = WithFile([&](const void* data, uint32_t size)
                                 { return reader.ReLoadMeshFromMemory(data, size, record, flags); },
                                 [&](const auto& file) { return reader.ReLoadMeshFromFile(file, record, flags); });
    record->m_sFullFileName = m_pFile ? m_pFile->GetFullName() : std::wstring();
    return loaded;
}

void CBaseMeshLoader::CloseOpenFiles()
{
    if (m_pFile)
    {
        if (m_pCacheFiles)
        {
            m_pCacheFiles->CloseFile(m_pFile, true);
        }
        m_pFile.reset();
    }
    m_pTypeLoader.reset();
    m_dwSizeFile = 0;
    m_dwTypeFile = kNoFile;
}

void CBaseMeshLoader::ClearCache()
{
    CloseOpenFiles();
    if (m_pCacheFiles)
    {
        m_pCacheFiles->ClearCache();
    }
}

void CBaseMeshLoader::Update(float seconds)
{
    if (m_pCacheFiles)
    {
        m_pCacheFiles->Update(seconds);
    }
}

bool CBaseMeshLoader::Release()
{
    CloseOpenFiles();
    m_listTypeLoaders.clear();
    m_pTypeLoader.reset();
    return true;
}

} // namespace qorcore
