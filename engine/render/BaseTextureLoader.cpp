#include "render/BaseTextureLoader.h"

#include <new>

#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/FileShortcuts.h"
#include "resources/BaseResourcesManager.h"

namespace qorcore
{

namespace
{
constexpr uint32_t kTypeCodeSize = 4;
// The type code and the three letters of the wrapper.
constexpr uint32_t kWrapperHeadSize = 7;

const wchar_t* PathText(const wchar_t* path)
{
    return path ? path : L"";
}

uint32_t ReadTypeCode(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

bool IsWrapperLetters(const uint8_t* bytes)
{
    return bytes[0] == 'Q' && bytes[1] == 'O' && bytes[2] == 'R';
}

// The file's whole content, when it was read into memory; unlocked when it goes.
class CLockedData
{
public:
    explicit CLockedData(const std::shared_ptr<qorfile::CBaseFile>& file) : m_file(file)
    {
        m_locked = qorfile::GlobalFileLockData(m_file, &m_data);
    }
    CLockedData(const CLockedData&) = delete;
    CLockedData& operator=(const CLockedData&) = delete;
    ~CLockedData() { Unlock(); }

    bool IsLocked() const { return m_locked; }
    const uint8_t* Bytes() const { return static_cast<const uint8_t*>(m_data); }
    void Unlock()
    {
        if (m_locked)
        {
            qorfile::GlobalFileUnlockData(m_file, m_data);
            m_locked = false;
        }
    }

private:
    std::shared_ptr<qorfile::CBaseFile> m_file;
    void* m_data = nullptr;
    bool m_locked = false;
};
} // namespace

CBaseTextureLoader::CBaseTextureLoader()
    : m_uiTypeFile(0), m_uiSizeData(0), m_bErrorFindLog(true),
      m_pCache(std::make_shared<qorfile::CCacheFilesOpenRead>(1, 10.0f))
{
}

CBaseTextureLoader::~CBaseTextureLoader()
{
    CloseOpenFiles();
    m_pCache.reset();
    m_TypeLoaders.clear();
}

void CBaseTextureLoader::FreeUnpackData()
{
    m_pUnpackData.reset();
}

bool CBaseTextureLoader::RegisterTypeLoaders()
{
    m_TypeLoaders.clear();
    return true;
}

bool CBaseTextureLoader::ChooseTypeLoader(const wchar_t* path)
{
    m_pTypeLoader.reset();
    for (const std::shared_ptr<CBaseTypeTextureLoader>& loader : m_TypeLoaders)
    {
        if (loader && loader->IsSupportedTypeFile(m_uiTypeFile))
        {
            m_pTypeLoader = loader;
            return true;
        }
    }
    std::wstring name = PathText(path);
    const std::wstring extension = GetFileExtension(name);
    for (const std::shared_ptr<CBaseTypeTextureLoader>& loader : m_TypeLoaders)
    {
        if (loader && loader->IsSupportedExtensionTypeFile(extension))
        {
            m_pTypeLoader = loader;
            return true;
        }
    }
    return false;
}

bool CBaseTextureLoader::OpenFile(const wchar_t* path)
{
    if (!m_pCache)
    {
        return false;
    }
    // The current file waits in the read cache; asking for it again gives the very same object back.
    const std::shared_ptr<qorfile::CBaseFile> previous = m_pFile;
    qorfile::GlobalFileCloseCached(m_pCache, m_pFile);
    m_pFile = path ? m_pCache->OpenFile(qorfile::FILE_TYPE_READ_FROM_BUFFER, path, qorfile::FILE_OPEN_READ,
                                        qorfile::RESOURCE_TEXTURE)
                   : nullptr;
    if (!m_pFile)
    {
        return false;
    }
    if (m_pFile == previous)
    {
        // Type code, unwrapped data and type loader are still those of this file.
        if (m_pTypeLoader)
        {
            return true;
        }
        QOR_LOG_ERROR("", L"CBaseTextureLoader::OpenFile. Unsupported type file - %ls", path);
        return false;
    }

    FreeUnpackData();
    m_uiSizeData = m_pFile->Size();
    if (m_uiSizeData == 0)
    {
        CloseOpenFiles();
        QOR_LOG_ERROR("", L"CBaseTextureLoader::OpenFile. size == 0 file - %ls", path);
        return false;
    }

    CLockedData locked(m_pFile);
    if (locked.IsLocked())
    {
        // A file shorter than its type code is refused before anything is read from it.
        if (m_uiSizeData < kTypeCodeSize)
        {
            locked.Unlock();
            CloseOpenFiles();
            QOR_LOG_ERROR("", L"CBaseTextureLoader::OpenFile. Read type file - %ls", path);
            return false;
        }
        const uint8_t* bytes = locked.Bytes();
        m_uiTypeFile = ReadTypeCode(bytes);
        if (m_uiTypeFile == TEXTURE_TYPE_CODE_WRAPPED && m_uiSizeData > kWrapperHeadSize &&
            IsWrapperLetters(bytes + kTypeCodeSize))
        {
            if (!UnpackFromMemory(bytes + kWrapperHeadSize, m_uiSizeData - kWrapperHeadSize))
            {
                locked.Unlock();
                CloseOpenFiles();
                QOR_LOG_ERROR("", L"CBaseTextureLoader::OpenFile. UnpackFromMemory file - %ls", path);
                return false;
            }
        }
        locked.Unlock();
    }
    else
    {
        uint8_t head[kWrapperHeadSize] = {};
        if (m_pFile->Read(head, 1, kTypeCodeSize) != kTypeCodeSize)
        {
            CloseOpenFiles();
            QOR_LOG_ERROR("", L"CBaseTextureLoader::OpenFile. Read type file - %ls", path);
            return false;
        }
        m_uiTypeFile = ReadTypeCode(head);
        if (m_uiTypeFile == TEXTURE_TYPE_CODE_WRAPPED)
        {
            if (m_pFile->Read(head + kTypeCodeSize, 1, 3) != 3)
            {
                CloseOpenFiles();
                QOR_LOG_ERROR("", L"CBaseTextureLoader::OpenFile. Read type file - %ls", path);
                return false;
            }
            if (IsWrapperLetters(head + kTypeCodeSize))
            {
                if (!UnpackFromFile(m_pFile, m_uiSizeData - kWrapperHeadSize))
                {
                    CloseOpenFiles();
                    QOR_LOG_ERROR("", L"CBaseTextureLoader::OpenFile. UnpackFromFile file - %ls", path);
                    return false;
                }
            }
            else if (m_pFile->Seek(0, 0) != 0)
            {
                CloseOpenFiles();
                QOR_LOG_ERROR("", L"CBaseTextureLoader::OpenFile. Seek to beg file - %ls", path);
                return false;
            }
        }
    }

    // A wrapped file keeps its code, which no type loader claims, so its payload goes by the extension.
    if (!ChooseTypeLoader(path))
    {
        QOR_LOG_ERROR("", L"CBaseTextureLoader::OpenFile. Unsupported type file - %ls", path);
        return false;
    }
    return true;
}

bool CBaseTextureLoader::UnpackFromMemory(const uint8_t* data, uint32_t size)
{
    if (data == nullptr || size == 0)
    {
        return false;
    }
    FreeUnpackData();
    if (m_uiTypeFile != TEXTURE_TYPE_CODE_WRAPPED)
    {
        return false;
    }
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[size]);
    if (!block)
    {
        return false;
    }
    for (uint32_t i = 0; i < size; ++i)
    {
        block[i] = static_cast<uint8_t>(~data[i]);
    }
    m_pUnpackData = std::move(block);
    m_uiSizeData = size;
    return true;
}

bool CBaseTextureLoader::UnpackFromFile(const std::shared_ptr<qorfile::CBaseFile>& file, uint32_t size)
{
    if (!file || size == 0)
    {
        return false;
    }
    FreeUnpackData();
    if (m_uiTypeFile != TEXTURE_TYPE_CODE_WRAPPED)
    {
        return false;
    }
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[size]);
    if (!block || file->Read(block.get(), 1, size) != size)
    {
        return false;
    }
    for (uint32_t i = 0; i < size; ++i)
    {
        block[i] = static_cast<uint8_t>(~block[i]);
    }
    m_pUnpackData = std::move(block);
    m_uiSizeData = size;
    return true;
}

bool CBaseTextureLoader::CreateTextureFromFile(const wchar_t* path, ED3D_USAGE usage, STextureManagedInfo* info,
                                               uint32_t flags)
{
    if (!OpenFile(path))
    {
        if (m_bErrorFindLog)
        {
            QOR_LOG_ERROR("", L"CBaseTextureLoader::CreateTextureFromFile. Open texture file %ls", PathText(path));
        }
        return false;
    }
    if (!m_pTypeLoader || !m_pFile || m_uiSizeData == 0)
    {
        return false;
    }
    bool result = false;
    if (m_pUnpackData)
    {
        result = m_pTypeLoader->CreateTextureFromMemory(m_pUnpackData.get(), m_uiSizeData, usage, info, flags);
    }
    else
    {
        CLockedData locked(m_pFile);
        result = locked.IsLocked()
                     ? m_pTypeLoader->CreateTextureFromMemory(locked.Bytes(), m_uiSizeData, usage, info, flags)
                     : m_pTypeLoader->CreateTextureFromFile(m_pFile, usage, info, flags);
    }
    if (info)
    {
        info->FullName = m_pFile->GetFullName();
        if (m_pFile->IsLocalized())
        {
            info->uiFlags |= TEXTURE_INFO_LOCALIZED;
        }
    }
    return result;
}

bool CBaseTextureLoader::CreateTextureFromFile(const wchar_t* path, const void* data, uint32_t length, ED3D_USAGE usage,
                                               STextureManagedInfo* info, uint32_t flags)
{
    if (data == nullptr || length < kTypeCodeSize)
    {
        QOR_LOG_ERROR("", L"CBaseTextureLoader::CreateTextureFromFile. Invalid size file or point buffer");
        return false;
    }
    CloseOpenFiles();
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    m_uiTypeFile = ReadTypeCode(bytes);
    // The letters are looked at behind any code; UnpackFromMemory itself refuses them behind another code.
    if (length > kWrapperHeadSize && IsWrapperLetters(bytes + kTypeCodeSize))
    {
        if (!UnpackFromMemory(bytes + kWrapperHeadSize, length - kWrapperHeadSize))
        {
            CloseOpenFiles();
            QOR_LOG_ERROR("", L"CBaseTextureLoader::CreateTextureFromFile. UnpackFromMemory file - %ls", PathText(path));
            return false;
        }
    }
    if (!ChooseTypeLoader(path))
    {
        QOR_LOG_ERROR("", L"CBaseTextureLoader::CreateTextureFromFile. Unsupported type file - %ls", PathText(path));
        return false;
    }
    bool result = false;
    if (m_pUnpackData)
    {
        result = m_pTypeLoader->CreateTextureFromMemory(m_pUnpackData.get(), m_uiSizeData, usage, info, flags);
        CloseOpenFiles();
    }
    else
    {
        result = m_pTypeLoader->CreateTextureFromMemory(data, length, usage, info, flags);
    }
    if (info)
    {
        info->FullName.clear();
    }
    return result;
}

bool CBaseTextureLoader::GetTextureRealSize(const wchar_t* path, int32_t& width, int32_t& height)
{
    width = 0;
    height = 0;
    if (!OpenFile(path))
    {
        if (m_bErrorFindLog)
        {
            QOR_LOG_ERROR("", L"CBaseTextureLoader::GetTextureRealSize. Open texture file %ls", PathText(path));
        }
        return false;
    }
    if (!m_pTypeLoader || !m_pFile || m_uiSizeData == 0)
    {
        return false;
    }
    if (m_pUnpackData)
    {
        return m_pTypeLoader->GetTextureRealSizeFromMemory(m_pUnpackData.get(), m_uiSizeData, width, height);
    }
    CLockedData locked(m_pFile);
    if (locked.IsLocked())
    {
        return m_pTypeLoader->GetTextureRealSizeFromMemory(locked.Bytes(), m_uiSizeData, width, height);
    }
    return m_pTypeLoader->GetTextureRealSizeFromFile(m_pFile, width, height);
}

bool CBaseTextureLoader::SaveTexture(const wchar_t* path, uint32_t type, STextureManagedInfo* info, int32_t quality)
{
    std::shared_ptr<CBaseTypeTextureLoader> saver;
    for (const std::shared_ptr<CBaseTypeTextureLoader>& loader : m_TypeLoaders)
    {
        if (loader && loader->IsSupportedSaveTypeFile(type))
        {
            saver = loader;
            break;
        }
    }
    if (!saver)
    {
        return false;
    }
    qorfile::CBaseGlobalFilesManager* files = qorfile::CGlobalFilesManagerGetInstance();
    std::shared_ptr<qorfile::CBaseFile> file =
        path ? files->Open(path, qorfile::FILE_OPEN_WRITE, qorfile::RESOURCE_TYPE_ALL) : nullptr;
    if (!file)
    {
        QOR_LOG_ERROR("", L"CBaseTextureLoader::SaveTexture. Not open file = %ls", PathText(path));
        return false;
    }
    const bool saved = saver->SaveTextureToFile(file, type, info, quality);
    if (!saved)
    {
        QOR_LOG_ERROR("", L"CBaseTextureLoader::SaveTexture. SaveTextureToFile file = %ls", path);
    }
    // A file that cannot be closed may not have reached the disk.
    if (files->Close(file, false) != 0 && saved)
    {
        QOR_LOG_ERROR("", L"CBaseTextureLoader::SaveTexture. Close file = %ls", path);
        return false;
    }
    return saved;
}

bool CBaseTextureLoader::Release()
{
    ClearCache();
    return true;
}

void CBaseTextureLoader::CloseOpenFiles()
{
    if (m_pFile)
    {
        qorfile::CGlobalFilesManagerGetInstance()->Close(m_pFile, false);
        m_pFile.reset();
    }
    m_pTypeLoader.reset();
    FreeUnpackData();
    m_uiTypeFile = 0;
    m_uiSizeData = 0;
}

void CBaseTextureLoader::ClearCache()
{
    CloseOpenFiles();
}

void CBaseTextureLoader::SetEnableErrorFindLog(bool enable)
{
    m_bErrorFindLog = enable;
}

} // namespace qorcore
