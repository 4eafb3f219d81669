#include "render/BaseTextureManager.h"

#include <algorithm>

#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "core/TextConvert.h"
#include "files/FileShortcuts.h"
#include "resources/BaseResourcesManager.h"

namespace qorcore
{

namespace
{
// The part of a path after its last separator.
std::wstring FileNamePart(const std::wstring& path)
{
    const std::wstring::size_type separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

// The share key that a request's load flags ask for.
uint32_t KeyFromLoadFlags(uint32_t flags)
{
    uint32_t key = 0;
    if (flags & TEXTURE_LOAD_RESIDENT)
    {
        key |= TEXTURE_INFO_RESIDENT;
    }
    if (flags & TEXTURE_LOAD_MIPMAPS)
    {
        key |= TEXTURE_INFO_MIPMAPS;
    }
    if (flags & TEXTURE_LOAD_POW2)
    {
        key |= TEXTURE_INFO_POW2;
    }
    return key;
}

CBaseTextureManager::InfoPtr FindInMap(const CBaseTextureManager::NameMap& map, const wchar_t* name, uint32_t key)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    auto byName = map.find(name);
    if (byName == map.end())
    {
        return nullptr;
    }
    auto byKey = byName->second.find(key);
    return byKey == byName->second.end() ? nullptr : byKey->second;
}

bool AddToMap(CBaseTextureManager::NameMap& map, const std::wstring& name, const CBaseTextureManager::InfoPtr& info,
              bool check)
{
    if (!info || (info->uiFlags & TEXTURE_INFO_UNIQUE) || name.empty())
    {
        return false;
    }
    CBaseTextureManager::KeyMap& inner = map[name];
    const uint32_t key = info->GetShareKey();
    if (check && inner.count(key) != 0)
    {
        return false;
    }
    inner[key] = info;
    return true;
}

bool DelFromMap(CBaseTextureManager::NameMap& map, const wchar_t* name, const CBaseTextureManager::InfoPtr& info)
{
    if (name == nullptr || name[0] == 0)
    {
        return false;
    }
    auto byName = map.find(name);
    if (byName == map.end())
    {
        return false;
    }
    bool found = false;
    for (auto it = byName->second.begin(); it != byName->second.end(); ++it)
    {
        if (it->second == info)
        {
            byName->second.erase(it);
            found = true;
            break;
        }
    }
    if (byName->second.empty())
    {
        map.erase(byName);
    }
    return found;
}

// Moves the entry of `info` under `name` to the record's current key, unless another record holds that key.
void RekeyInMap(CBaseTextureManager::NameMap& map, const std::wstring& name, const CBaseTextureManager::InfoPtr& info)
{
    if (name.empty())
    {
        return;
    }
    auto byName = map.find(name);
    if (byName == map.end())
    {
        return;
    }
    CBaseTextureManager::KeyMap& inner = byName->second;
    const uint32_t key = info->GetShareKey();
    for (auto it = inner.begin(); it != inner.end(); ++it)
    {
        if (it->second != info)
        {
            continue;
        }
        if (it->first != key)
        {
            inner.erase(it);
            inner.emplace(key, info);
        }
        break;
    }
    if (inner.empty())
    {
        map.erase(byName);
    }
}

std::wstring Caller(const char* callerName)
{
    return Utf8ToWideString(callerName ? callerName : "");
}

qorfile::CBaseResourcesManager* Resources()
{
    return qorfile::CGlobalResourcesManagerGetInstance();
}
} // namespace

CBaseTextureManager::CBaseTextureManager()
    : m_iMaxActiveStage(-1), m_iCountSubTextures{}, m_uiTypeManagedFiles(1), m_uiTypeFreeMemory(1),
      m_fTimeFreeMemory(1.5f), m_bStagesChanged(false), m_iCountBindForFrame(0), m_bErrorFindLog(true),
      m_pEmptyTexture(nullptr), m_bLogFrame(false)
{
}

CBaseTextureManager::~CBaseTextureManager()
{
    // Normally Release has run in the platform's destructor and nothing is left; otherwise the platform objects are
    // destroyed here without the platform, which is gone.
    for (const InfoPtr& info : m_listTextures)
    {
        if (info)
        {
            delete info->pPlatformTexture;
            info->pPlatformTexture = nullptr;
        }
    }
    delete m_pEmptyTexture;
    m_pEmptyTexture = nullptr;
    m_pLoader.reset();
    m_listTextures.clear();
    mapNameTexture.clear();
    mapFullNameTexture.clear();
    CBaseTextureManager::ClearTempInfo(false);
}

void CBaseTextureManager::DeletePlatformTextureOf(const InfoPtr& info)
{
    if (info && info->pPlatformTexture)
    {
        DeletePlatformTexture(&info->pPlatformTexture);
        // The platform nulls the pointer; a platform that did not is not asked twice.
        info->pPlatformTexture = nullptr;
        NoteIdleState(info);
    }
}

void CBaseTextureManager::RemoveFromList(const InfoPtr& info)
{
    auto it = std::find(m_listTextures.begin(), m_listTextures.end(), info);
    if (it != m_listTextures.end())
    {
        m_listTextures.erase(it);
    }
}

void CBaseTextureManager::EmptyHandleForCreation(CTexture& texture, const wchar_t* warning)
{
    if (DeleteTexture(texture, 0))
    {
        return;
    }
    QOR_LOG_WARNING("", L"%ls", warning);
    // A handle of another manager is given back to that manager, so its record is not left counting a handle
    // that now refers elsewhere.
    if (texture.m_Manager && texture.m_Manager != this)
    {
        texture.m_Manager->DeleteTexture(texture, 0);
    }
    texture.Zero();
}

// ---- Lookup and maps ----

CBaseTextureManager::InfoPtr CBaseTextureManager::FindTextureName(const wchar_t* name, uint32_t key)
{
    if (m_listTextures.empty() || name == nullptr)
    {
        return nullptr;
    }
    if (IsAbsolutePath(name))
    {
        return FindTextureFullName(name, key);
    }
    return FindInMap(mapNameTexture, name, key);
}

CBaseTextureManager::InfoPtr CBaseTextureManager::FindTextureFullName(const wchar_t* fullName, uint32_t key)
{
    if (m_listTextures.empty())
    {
        return nullptr;
    }
    return FindInMap(mapFullNameTexture, fullName, key);
}

void CBaseTextureManager::AddTextureInfoToList(const wchar_t* fullName, const wchar_t* requestName, const InfoPtr& info)
{
    if (!info)
    {
        return;
    }
    info->FullName = fullName ? fullName : L"";
    info->RequestName = requestName ? requestName : L"";
    info->FileName = FileNamePart(info->FullName.empty() ? info->RequestName : info->FullName);
    info->iRefCount = 1;
    info->iRefLoad = 0;
    info->uiFlags &= ~TEXTURE_INFO_LOCKED;
    info->uiListOrder = m_uiNextListOrder++;
    m_listTextures.push_back(info);
    NoteIdleState(info);
}

void CBaseTextureManager::AddTextureInfoToMapes(const InfoPtr& info)
{
    if (!info || (info->uiFlags & TEXTURE_INFO_UNIQUE))
    {
        return;
    }
    if (!info->RequestName.empty() && !IsAbsolutePath(info->RequestName.c_str()))
    {
        AddTextureInfoToNameMap(info->RequestName, info, false);
    }
    if (!info->FullName.empty())
    {
        AddTextureInfoToFullNameMap(info->FullName, info, false);
    }
}

bool CBaseTextureManager::AddTextureInfoToNameMap(const std::wstring& name, const InfoPtr& info, bool check)
{
    return AddToMap(mapNameTexture, name, info, check);
}

bool CBaseTextureManager::AddTextureInfoToFullNameMap(const std::wstring& fullName, const InfoPtr& info, bool check)
{
    return AddToMap(mapFullNameTexture, fullName, info, check);
}

bool CBaseTextureManager::DelTextureInfoOfNameMap(const wchar_t* name, const InfoPtr& info)
{
    return DelFromMap(mapNameTexture, name, info);
}

bool CBaseTextureManager::DelTextureInfoOfFullNameMap(const wchar_t* fullName, const InfoPtr& info)
{
    return DelFromMap(mapFullNameTexture, fullName, info);
}

void CBaseTextureManager::ChangeTextureInfoToMapes(const InfoPtr& info)
{
    if (!info)
    {
        return;
    }
    RekeyInMap(mapFullNameTexture, info->FullName, info);
    RekeyInMap(mapNameTexture, info->RequestName, info);
}

// ---- Validity and loading ----

bool CBaseTextureManager::IsValidTextureInfo(const InfoPtr& info, const char* callerName)
{
    if (info && info->iRefCount > 0)
    {
        return true;
    }
    QOR_LOG_ERROR("", L"%ls. Invalid texture info.", Caller(callerName).c_str());
    return false;
}

bool CBaseTextureManager::TestInitTextureInfo(CTexture& texture)
{
    if (texture.m_Manager != this || !texture.m_Info || texture.m_Info->iRefCount <= 0)
    {
        return false;
    }
    if (texture.m_Info->uiFlags & TEXTURE_INFO_LEVEL_DESC)
    {
        return true;
    }
    return TestLoadTexture(texture);
}

bool CBaseTextureManager::TestLoadTexture(CTexture& texture)
{
    if (texture.m_Manager != this || !texture.m_Info)
    {
        return false;
    }
    const InfoPtr info = texture.m_Info;
    const SIdleNote note(*this, info);
    if (info->pPlatformTexture || LoadTextureForTextureInfo(info))
    {
        if (!(texture.m_Flags & TEXTURE_HANDLE_LOADED))
        {
            ++info->iRefLoad;
            InitTextureFromManagedInfo(info, texture);
        }
        return true;
    }
    QOR_LOG_ERROR("", L"CBaseTextureManager::TestLoadTexture. Failed load texture.");
    return false;
}

void CBaseTextureManager::InitTextureFromManagedInfo(const InfoPtr& info, CTexture& texture)
{
    texture.m_Info = info;
    texture.m_Manager = this;
    texture.m_Flags = 0;
    if (info)
    {
        texture.m_Flags = info->uiFlags & ~TEXTURE_INFO_LOCKED;
        if (info->iRefLoad > 0)
        {
            texture.m_Flags |= TEXTURE_HANDLE_LOADED;
        }
    }
}

bool CBaseTextureManager::LoadTextureForTextureInfo(const InfoPtr& info)
{
    if (!info)
    {
        return true;
    }
    const SIdleNote note(*this, info);
    if (info->FileName.empty() || !m_pLoader)
    {
        return false;
    }
    info->uiFlags &= ~TEXTURE_INFO_LOCKED;
    uint32_t flags = 0;
    if (info->uiFlags & TEXTURE_INFO_MIPMAPS)
    {
        flags |= TEXTURE_LOAD_MIPMAPS;
    }
    if (info->uiFlags & TEXTURE_INFO_POW2)
    {
        flags |= TEXTURE_LOAD_POW2;
    }
    if (info->pPlatformTexture)
    {
        DeletePlatformTextureOf(info);
        ClearTexturePointForTextureStage(info);
    }
    const bool byRequestName = info->FullName.empty();
    // A copy: the loader writes the record's full name.
    const std::wstring path = byRequestName ? info->RequestName : info->FullName;
    if (!m_pLoader->CreateTextureFromFile(path.c_str(), info->Usage, info.get(), flags))
    {
        DeletePlatformTextureOf(info);
        info->uiFlags |= TEXTURE_INFO_LOAD_FAILED;
        if (m_bErrorFindLog)
        {
            QOR_LOG_ERROR("", L"CBaseTextureManager::LoadTextureForTextureInfo. Failed create texture. File %ls",
                          path.c_str());
        }
        return false;
    }
    if (!info->pPlatformTexture)
    {
        QOR_LOG_ERROR("", L"CBaseTextureManager::LoadTextureForTextureInfo. Null point texture. File %ls",
                      path.c_str());
        return false;
    }
    SetUpdateActiveTextureStage();
    if (byRequestName && !info->FullName.empty())
    {
        AddTextureInfoToFullNameMap(info->FullName, info, true);
    }
    ReloadPlatfromLevelDesc(info);
    return true;
}

// ---- Creation ----

bool CBaseTextureManager::CreateTextureFromFile(const wchar_t* name, CTexture& texture, uint32_t flags,
                                                ED3D_USAGE usage)
{
    EmptyHandleForCreation(texture, L"CBaseTextureManager::CreateTextureFromFile. Delete Texture");
    if (name == nullptr || name[0] == 0)
    {
        return false;
    }
    texture.m_Name = FileNamePart(name);
    if (!m_pLoader)
    {
        QOR_LOG_ERROR("", L"CBaseTextureManager::CreateTextureFromFile. Texture loader not initialized.");
        return false;
    }
    const uint32_t key = KeyFromLoadFlags(flags);

    InfoPtr info;
    if (!(flags & TEXTURE_LOAD_UNIQUE))
    {
        info = FindTextureName(name, key);
        if (!info && m_uiTypeManagedFiles == 0)
        {
            qorfile::CBaseResourcesManager* resources = Resources();
            void* resource = resources->GetResource(name, qorfile::RESOURCE_TEXTURE, true);
            if (resource == nullptr)
            {
                texture.m_Flags |= TEXTURE_HANDLE_NOT_FOUND;
                if (m_bErrorFindLog)
                {
                    QOR_LOG_ERROR("", L"CBaseTextureManager::CreateTextureFromFile. No find file %ls", name);
                }
                return false;
            }
            const std::wstring fullPath = qorfile::GetResourceFullPathString(resource);
            info = FindTextureFullName(fullPath.c_str(), key);
            resources->CloseResource(resource);
        }
    }

    if (info)
    {
        const SIdleNote note(*this, info);
        ++info->iRefCount;
        InitTextureFromManagedInfo(info, texture);
        if (flags & TEXTURE_LOAD_NOW)
        {
            ++info->iRefLoad;
            texture.m_Flags |= TEXTURE_HANDLE_LOADED;
            if (!info->pPlatformTexture)
            {
                LoadTextureForTextureInfo(info);
            }
        }
        else
        {
            texture.m_Flags &= ~TEXTURE_HANDLE_LOADED;
        }
        texture.m_Name.clear();
        return true;
    }

    info = std::make_shared<STextureManagedInfo>();
    const bool loadNow = (flags & TEXTURE_LOAD_NOW) != 0;
    if (loadNow)
    {
        if (!m_pLoader->CreateTextureFromFile(name, usage, info.get(), flags))
        {
            DeletePlatformTextureOf(info);
            texture.m_Flags |= TEXTURE_HANDLE_NOT_FOUND;
            if (m_bErrorFindLog)
            {
                QOR_LOG_ERROR("", L"CBaseTextureManager::CreateTextureFromFile. Failed create texture. File %ls", name);
            }
            return false;
        }
        if (!info->pPlatformTexture)
        {
            QOR_LOG_ERROR("", L"CBaseTextureManager::CreateTextureFromFile. Null point texture. File %ls", name);
            return false;
        }
        SetUpdateActiveTextureStage();
    }
    else if ((flags & TEXTURE_LOAD_REQUIRE_FILE) &&
             !Resources()->IsExistResource(name, qorfile::RESOURCE_TEXTURE, true))
    {
        texture.m_Flags |= TEXTURE_HANDLE_NOT_FOUND;
        if (m_bErrorFindLog)
        {
            QOR_LOG_ERROR("", L"CBaseTextureManager::CreateTextureFromFile. No find file %ls", name);
        }
        return false;
    }

    info->uiFlags |= key;
    if (flags & TEXTURE_LOAD_UNIQUE)
    {
        info->uiFlags |= TEXTURE_INFO_UNIQUE;
    }
    info->Usage = usage;
    const std::wstring fullName = info->FullName;
    AddTextureInfoToList(fullName.c_str(), name, info);
    AddTextureInfoToMapes(info);
    info->iRefLoad = loadNow ? 1 : 0;
    NoteIdleState(info);
    if (loadNow)
    {
        ReloadPlatfromLevelDesc(info);
    }
    InitTextureFromManagedInfo(info, texture);
    texture.m_Name.clear();
    return true;
}

bool CBaseTextureManager::CreateTextureFromFile(const wchar_t* name, const void* data, uint32_t length,
                                                CTexture& texture, uint32_t flags, ED3D_USAGE usage)
{
    EmptyHandleForCreation(texture, L"CBaseTextureManager::CreateTextureFromFile. Delete Texture");
    if (name == nullptr || name[0] == 0)
    {
        return false;
    }
    texture.m_Name = FileNamePart(name);
    if (!m_pLoader)
    {
        QOR_LOG_ERROR("", L"CBaseTextureManager::CreateTextureFromFile. Texture loader not inizialize.");
        return false;
    }
    InfoPtr info = std::make_shared<STextureManagedInfo>();
    const uint32_t key = KeyFromLoadFlags(flags & (TEXTURE_LOAD_MIPMAPS | TEXTURE_LOAD_POW2));
    if (!m_pLoader->CreateTextureFromFile(name, data, length, usage, info.get(), flags | TEXTURE_LOAD_FROM_MEMORY))
    {
        DeletePlatformTextureOf(info);
        QOR_LOG_ERROR("", L"CBaseTextureManager::CreateTextureFromFile. Failed create texture. File %ls", name);
        return false;
    }
    if (!info->pPlatformTexture)
    {
        QOR_LOG_ERROR("", L"CBaseTextureManager::CreateTextureFromFile. Null point texture. File %ls", name);
        return false;
    }
    SetUpdateActiveTextureStage();
    info->uiFlags |= key | TEXTURE_INFO_UNIQUE | TEXTURE_INFO_RESIDENT | TEXTURE_INFO_FROM_MEMORY;
    info->Usage = usage;
    AddTextureInfoToList(L"", name, info);
    info->iRefLoad = 1;
    ReloadPlatfromLevelDesc(info);
    InitTextureFromManagedInfo(info, texture);
    texture.m_Name.clear();
    return true;
}

bool CBaseTextureManager::CreateTexture(CTexture& texture, int32_t width, int32_t height, EImageFormat format,
                                        const void* data, ED3D_USAGE usage, bool pow2, bool mipmaps)
{
    EmptyHandleForCreation(texture, L"CBaseTextureManager::CreateTexture. Delete Texture");
    uint64_t bytes = 0;
    if (!GetTextureByteSize(width, height, 4, bytes))
    {
        QOR_LOG_ERROR("", L"CBaseTextureManager::CreateTexture. Invalid size texture %i x %i.", width, height);
        return false;
    }
    InfoPtr info = std::make_shared<STextureManagedInfo>();
    if (!CreatePlatformTexture(width, height, format, data, usage, pow2, mipmaps, &info->pPlatformTexture))
    {
        DeletePlatformTextureOf(info);
        QOR_LOG_ERROR("", L"CBaseTextureManager::CreateTexture. Create texture.");
        return false;
    }
    SetUpdateActiveTextureStage();
    info->uiFlags |= TEXTURE_INFO_UNIQUE;
    if (pow2)
    {
        info->uiFlags |= TEXTURE_INFO_POW2;
    }
    if (mipmaps)
    {
        info->uiFlags |= TEXTURE_INFO_MIPMAPS;
    }
    info->Usage = usage;
    info->iImageWidth = width;
    info->iImageHeight = height;
    AddTextureInfoToList(L"", L"", info);
    info->iRefLoad = 1;
    ReloadPlatfromLevelDesc(info);
    InitTextureFromManagedInfo(info, texture);
    return true;
}

bool CBaseTextureManager::CreateEmptyTexture(CTexture& texture)
{
    EmptyHandleForCreation(texture, L"CBaseTextureManager::CreateTexture. Delete Texture");
    InfoPtr info = std::make_shared<STextureManagedInfo>();
    info->Usage = QOR_USAGE_DEFAULT;
    AddTextureInfoToList(L"", L"", info);
    info->iRefLoad = 1;
    InitTextureFromManagedInfo(info, texture);
    return true;
}

bool CBaseTextureManager::GetTextureRealSize(const wchar_t* name, int32_t& width, int32_t& height)
{
    if (name == nullptr || name[0] == 0)
    {
        return false;
    }
    if (!m_pLoader)
    {
        QOR_LOG_ERROR("", L"CBaseTextureManager::GetTextureRealSize. Texture loader not inizialize\n");
        return false;
    }
    if (!m_pLoader->GetTextureRealSize(name, width, height))
    {
        QOR_LOG_ERROR("", L"CBaseTextureManager::GetTextureRealSize. Failed create texture. File %ls", name);
        return false;
    }
    return true;
}

// ---- Sharing, counting and deletion ----

bool CBaseTextureManager::AddRefTexture(const CTexture& source, CTexture& target)
{
    EmptyHandleForCreation(target, L"CBaseTextureManager::AddRefTexture. Delete Texture");
    const InfoPtr info = source.m_Info;
    if (!IsValidTextureInfo(info, "CBaseTextureManager::AddRefTexture"))
    {
        return false;
    }
    const SIdleNote note(*this, info);
    ++info->iRefCount;
    InitTextureFromManagedInfo(info, target);
    if (!(source.m_Flags & TEXTURE_HANDLE_LOADED))
    {
        target.m_Flags &= ~TEXTURE_HANDLE_LOADED;
    }
    else
    {
        ++info->iRefLoad;
        if (info->iRefLoad == 1)
        {
            QOR_LOG_ERROR("",
                          L"CBaseTextureManager::AddRefTexture. Invalid RefLoad texture. File - %ls, FullName - %ls",
                          info->FileName.c_str(), info->FullName.c_str());
        }
    }
    return true;
}

bool CBaseTextureManager::CloneTexture(const CTexture& source, CTexture& target)
{
    EmptyHandleForCreation(target, L"CBaseTextureManager::CloneTexture. Delete Texture");
    const InfoPtr info = source.m_Info;
    if (!IsValidTextureInfo(info, "CBaseTextureManager::CloneTexture"))
    {
        return false;
    }
    if ((source.m_Flags & TEXTURE_HANDLE_LOADED) && info->pPlatformTexture)
    {
        ReloadPlatfromLevelDesc(info);
        void* bits = nullptr;
        if (!LockLevelPlatformTexture(0, &bits, 1, info->pPlatformTexture))
        {
            QOR_LOG_ERROR("", L"CBaseTextureManager::CloneTexture. LockLevelPlatformTexture.");
            return false;
        }
        const bool created =
            CreateTexture(target, info->iWidth, info->iHeight, info->Format, bits, info->Usage,
                          (info->uiFlags & TEXTURE_INFO_POW2) != 0, (info->uiFlags & TEXTURE_INFO_MIPMAPS) != 0);
        UnlockLevelPlatformTexture(0, info->pPlatformTexture);
        if (!created)
        {
            QOR_LOG_ERROR("", L"CloneTexture. Create new texture");
            return false;
        }
        InitTextureFromManagedInfo(target.m_Info, target);
        return true;
    }
    if (!CreateEmptyTexture(target))
    {
        QOR_LOG_ERROR("", L"CloneTexture. Create new empty texture");
        return false;
    }
    const InfoPtr copy = target.m_Info;
    copy->FileName = info->FileName;
    copy->FullName = info->FullName;
    copy->RequestName = info->RequestName;
    copy->iRefLoad = 0;
    InitTextureFromManagedInfo(copy, target);
    return true;
}

bool CBaseTextureManager::Load(CTexture& texture, uint32_t flags)
{
    const InfoPtr info = texture.m_Info;
    if (!IsValidTextureInfo(info, "CBaseTextureManager::Load"))
    {
        return false;
    }
    const SIdleNote note(*this, info);
    if ((flags & TEXTURE_LOAD_RESIDENT) && !(info->uiFlags & TEXTURE_INFO_RESIDENT))
    {
        info->uiFlags |= TEXTURE_INFO_RESIDENT;
        ChangeTextureInfoToMapes(info);
    }
    if (!(flags & TEXTURE_LOAD_NOW))
    {
        return true;
    }
    if (info->FileName.empty())
    {
        return false;
    }
    if (info->uiFlags & TEXTURE_INFO_FROM_MEMORY)
    {
        return true;
    }
    // A record locked since its last load is read from its file again, dropping what was written into it.
    if ((info->pPlatformTexture && !(info->uiFlags & TEXTURE_INFO_LOCKED)) || LoadTextureForTextureInfo(info))
    {
        if (!(texture.m_Flags & TEXTURE_HANDLE_LOADED))
        {
            ++info->iRefLoad;
            texture.m_Flags |= TEXTURE_HANDLE_LOADED;
        }
        if (info->iRefLoad < 1)
        {
            QOR_LOG_ERROR("", L"CBaseTextureManager::Load. invalid refload. File - %ls, FullName - %ls",
                          info->FileName.c_str(), info->FullName.c_str());
        }
        InitTextureFromManagedInfo(info, texture);
        return true;
    }
    QOR_LOG_ERROR("", L"CBaseTextureManager::Load. LoadTextureFromID");
    return false;
}

bool CBaseTextureManager::UnLoad(CTexture& texture, uint32_t flags)
{
    const InfoPtr info = texture.m_Info;
    if (!IsValidTextureInfo(info, "CBaseTextureManager::UnLoad"))
    {
        return false;
    }
    const SIdleNote note(*this, info);
    if ((flags & TEXTURE_LOAD_RESIDENT) && (info->uiFlags & TEXTURE_INFO_RESIDENT))
    {
        info->uiFlags &= ~TEXTURE_INFO_RESIDENT;
        ResetIdleTime(info);
        ChangeTextureInfoToMapes(info);
    }
    if (!(flags & TEXTURE_LOAD_NOW) || !(texture.m_Flags & TEXTURE_HANDLE_LOADED))
    {
        return true;
    }
    if (info->FileName.empty())
    {
        return false;
    }
    if (info->uiFlags & TEXTURE_INFO_FROM_MEMORY)
    {
        return true;
    }
    texture.m_Flags &= ~TEXTURE_HANDLE_LOADED;
    --info->iRefLoad;
    if (info->iRefLoad <= 0)
    {
        DeletePlatformTextureOf(info);
        info->uiFlags &= ~TEXTURE_INFO_LOCKED;
        ClearTexturePointForTextureStage(info);
        if (info->iRefLoad < 0)
        {
            QOR_LOG_ERROR("", L"CBaseTextureManager::UnLoad. invalid refload. File - %ls, FullName - %ls",
                          info->FileName.c_str(), info->FullName.c_str());
        }
    }
    return true;
}

bool CBaseTextureManager::DeleteTexture(CTexture& texture, int32_t freeNow)
{
    texture.m_Name.clear();
    if (texture.m_Manager == nullptr || !texture.m_Info)
    {
        return true;
    }
    if (texture.m_Manager != this)
    {
        return false;
    }
    const InfoPtr info = texture.m_Info;
    if (!IsValidTextureInfo(info, "CBaseTextureManager::DeleteTexture"))
    {
        QOR_LOG_ERROR("", L"DeleteTexture. Invalid texture info.  File - %ls, FullName - %ls", info->FileName.c_str(),
                      info->FullName.c_str());
        texture.m_Info.reset();
        texture.m_Manager = nullptr;
        return false;
    }
    const SIdleNote note(*this, info);
    if (texture.m_Flags & TEXTURE_HANDLE_LOADED)
    {
        --info->iRefLoad;
    }
    --info->iRefCount;
    if (info->iRefCount <= 0)
    {
        const uint32_t mode = m_uiTypeFreeMemory & TEXTURE_FREE_MEMORY_MODE_MASK;
        if (mode == 0 || (mode == 1 && freeNow != 0) || (info->uiFlags & TEXTURE_INFO_UNIQUE))
        {
            DeletePlatformTextureOf(info);
            DelTextureInfoOfFullNameMap(info->FullName.c_str(), info);
            DelTextureInfoOfNameMap(info->RequestName.c_str(), info);
            RemoveFromList(info);
        }
        ClearTexturePointForTextureStage(info);
    }
    else if (info->iRefLoad <= 0)
    {
        DeletePlatformTextureOf(info);
        ClearTexturePointForTextureStage(info);
    }
    texture.Zero();
    return true;
}

// ---- Saving, settings and tests ----

bool CBaseTextureManager::SaveTexture(const wchar_t* path, uint32_t type, CTexture& texture, int32_t quality)
{
    if (!m_pLoader)
    {
        return false;
    }
    const InfoPtr info = texture.m_Info;
    if (!info)
    {
        return true;
    }
    if (!IsValidTextureInfo(info, "CBaseTextureManager::SaveTexture"))
    {
        return false;
    }
    if (info->pPlatformTexture && info->iRefLoad > 0)
    {
        return m_pLoader->SaveTexture(path, type, info.get(), quality);
    }
    QOR_LOG_ERROR("", L"CBaseTextureManager::SaveTexture: No load texture File - %ls, FullName - %ls",
                  info->FileName.c_str(), info->FullName.c_str());
    return false;
}

void CBaseTextureManager::TestErrorLoadTexture(CTexture& texture)
{
    if (texture.m_Manager != this || !texture.m_Info)
    {
        return;
    }
    const InfoPtr info = texture.m_Info;
    if (!IsValidTextureInfo(info, "CBaseTextureManager::TestErrorLoadTexture") || info->pPlatformTexture)
    {
        return;
    }
    if (!info->FileName.empty())
    {
        const std::wstring& name = info->FullName.empty() ? info->RequestName : info->FullName;
        if (Resources()->IsExistResource(name.c_str(), qorfile::RESOURCE_TEXTURE, true))
        {
            return;
        }
    }
    texture.m_Flags |= TEXTURE_HANDLE_NOT_FOUND;
}

void CBaseTextureManager::SetTypeManagedFiles(uint32_t type)
{
    m_uiTypeManagedFiles = type;
}

void CBaseTextureManager::SetTypeFreeMemory(uint32_t type)
{
    m_uiTypeFreeMemory = type;
}

void CBaseTextureManager::SetTimeFreeMemory(float seconds)
{
    m_fTimeFreeMemory = seconds;
}

void CBaseTextureManager::SetEnableErrorFindLog(bool enable)
{
    m_bErrorFindLog = enable;
    if (m_pLoader)
    {
        m_pLoader->SetEnableErrorFindLog(enable);
    }
}

CBaseTextureLoader* CBaseTextureManager::GetLoader()
{
    return m_pLoader.get();
}

void CBaseTextureManager::CloseOpenFiles()
{
    if (m_pLoader)
    {
        m_pLoader->CloseOpenFiles();
    }
}

} // namespace qorcore
