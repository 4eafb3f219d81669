#include "render/TypeTextureLoaderWinClassic.h"

#include "core/DebugLog.h"
#include "files/FileShortcuts.h"

namespace qorcore
{

namespace
{
// The file's content, when it was read whole into memory; unlocked when it goes.
class CFileData
{
public:
    explicit CFileData(const std::shared_ptr<qorfile::CBaseFile>& file) : m_File(file)
    {
        if (m_File && m_File->Size() > 0)
        {
            m_bLocked = qorfile::GlobalFileLockData(m_File, &m_pData) && m_pData != nullptr;
        }
    }
    CFileData(const CFileData&) = delete;
    CFileData& operator=(const CFileData&) = delete;
    ~CFileData()
    {
        if (m_bLocked)
        {
            qorfile::GlobalFileUnlockData(m_File, m_pData);
        }
    }
    bool IsLocked() const { return m_bLocked; }
    const void* Data() const { return m_pData; }
    uint32_t Size() const { return m_File->Size(); }

private:
    std::shared_ptr<qorfile::CBaseFile> m_File;
    void* m_pData = nullptr;
    bool m_bLocked = false;
};

wchar_t LowerAscii(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}
} // namespace

bool CTypeTextureLoaderWinClassic::CreateTextureFromFile(const std::shared_ptr<qorfile::CBaseFile>& file,
                                                         ED3D_USAGE usage, STextureManagedInfo* info, uint32_t flags)
{
    CFileData data(file);
    if (!data.IsLocked())
    {
        return false;
    }
    return CreateTextureFromMemory(data.Data(), data.Size(), usage, info, flags);
}

bool CTypeTextureLoaderWinClassic::GetTextureRealSizeFromFile(const std::shared_ptr<qorfile::CBaseFile>& file,
                                                              int32_t& width, int32_t& height)
{
    CFileData data(file);
    if (!data.IsLocked())
    {
        return false;
    }
    return GetTextureRealSizeFromMemory(data.Data(), data.Size(), width, height);
}

bool CTypeTextureLoaderWinClassic::SaveTextureToFile(const std::shared_ptr<qorfile::CBaseFile>&, uint32_t,
                                                     STextureManagedInfo*, int32_t)
{
    return false;
}

bool CTypeTextureLoaderWinClassic::IsSupportedSaveTypeFile(uint32_t)
{
    return false;
}

bool IsSameExtension(const std::wstring& extension, const wchar_t* expected)
{
    size_t i = 0;
    for (; i < extension.size() && expected[i] != 0; ++i)
    {
        if (LowerAscii(extension[i]) != LowerAscii(expected[i]))
        {
            return false;
        }
    }
    return i == extension.size() && expected[i] == 0;
}

bool ReportFinishedTexture(ETextureDeviceResult result, const wchar_t* operation)
{
    switch (result)
    {
        case ETextureDeviceResult::Ok:
            return true;
        case ETextureDeviceResult::TextureFailed:
            QOR_LOG_ERROR("", L"%ls. Create d3d texture.", operation);
            return false;
        case ETextureDeviceResult::ViewFailed:
            QOR_LOG_ERROR("", L"%ls. Create Shader Resource view.", operation);
            return false;
    }
    return false;
}

} // namespace qorcore
