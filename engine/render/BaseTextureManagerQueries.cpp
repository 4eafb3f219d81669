// The texture manager's locks and queries: locking a level's pixels for the caller, the sizes, format, file names
// and level descriptions of a texture, and whether it has mip-maps or alpha.

#include "core/DebugLog.h"
#include "render/BaseTextureManager.h"

namespace qorcore
{

bool CBaseTextureManager::LockLevel(uint32_t level, CTexture& texture, void** bits, uint32_t flags)
{
    const InfoPtr info = texture.m_Info;
    if (!IsValidTextureInfo(info, "CBaseTextureManager::LockLevel"))
    {
        return false;
    }
    if (!TestLoadTexture(texture))
    {
        QOR_LOG_ERROR("", L"CBaseTextureManager::LockLevel. Failed load texture.");
        return false;
    }
    if (!LockLevelPlatformTexture(level, bits, flags, info->pPlatformTexture))
    {
        QOR_LOG_ERROR("", L"CBaseTextureManager::LockLevel. LockLevelPlatformTexture.");
        return false;
    }
    info->uiFlags |= TEXTURE_INFO_LOCKED;
    return true;
}

bool CBaseTextureManager::UnlockLevel(uint32_t level, CTexture& texture)
{
    if (!(texture.m_Flags & TEXTURE_HANDLE_LOADED))
    {
        return true;
    }
    const InfoPtr info = texture.m_Info;
    if (!IsValidTextureInfo(info, "CBaseTextureManager::UnlockLevel"))
    {
        return false;
    }
    if (!info->pPlatformTexture)
    {
        return true;
    }
    if (!UnlockLevelPlatformTexture(level, info->pPlatformTexture))
    {
        QOR_LOG_ERROR("", L"CBaseTextureManager::UnlockLevel. UnlockLevelPlatformTexture.");
        return false;
    }
    return true;
}

bool CBaseTextureManager::Lock(CTexture& texture, void** bits, uint32_t flags)
{
    return LockLevel(0, texture, bits, flags);
}

bool CBaseTextureManager::Unlock(CTexture& texture)
{
    return UnlockLevel(0, texture);
}

bool CBaseTextureManager::LockD3D(CTexture& texture, CBaseTexturePlatform** platformTexture)
{
    if (platformTexture == nullptr)
    {
        return false;
    }
    const InfoPtr info = texture.m_Info;
    if (!IsValidTextureInfo(info, "CBaseTextureManager::LockD3D"))
    {
        return false;
    }
    if (!TestLoadTexture(texture))
    {
        QOR_LOG_ERROR("", L"CBaseTextureManager::LockD3D. Failed load texture.");
        return false;
    }
    *platformTexture = info->pPlatformTexture;
    return true;
}

bool CBaseTextureManager::UnlockD3D(CTexture&)
{
    return true;
}

int32_t CBaseTextureManager::GetWidth(CTexture& texture)
{
    return TestInitTextureInfo(texture) ? texture.m_Info->iWidth : 0;
}

int32_t CBaseTextureManager::GetHeight(CTexture& texture)
{
    return TestInitTextureInfo(texture) ? texture.m_Info->iHeight : 0;
}

int32_t CBaseTextureManager::GetRealWidth(CTexture& texture)
{
    return TestInitTextureInfo(texture) ? texture.m_Info->iImageWidth : 0;
}

int32_t CBaseTextureManager::GetRealHeight(CTexture& texture)
{
    return TestInitTextureInfo(texture) ? texture.m_Info->iImageHeight : 0;
}

EImageFormat CBaseTextureManager::GetFormat(CTexture& texture)
{
    return TestInitTextureInfo(texture) ? texture.m_Info->Format : QOR_IMAGE_FORMAT_UNKNOWN;
}

float CBaseTextureManager::GetMaxU(CTexture& texture)
{
    return TestInitTextureInfo(texture) ? texture.m_Info->fMaxU : 1.0f;
}

float CBaseTextureManager::GetMaxV(CTexture& texture)
{
    return TestInitTextureInfo(texture) ? texture.m_Info->fMaxV : 1.0f;
}

const wchar_t* CBaseTextureManager::GetFileName(CTexture& texture)
{
    if (texture.m_Info && !texture.m_Info->FileName.empty())
    {
        return texture.m_Info->FileName.c_str();
    }
    return texture.m_Name.c_str();
}

const wchar_t* CBaseTextureManager::GetFullFileName(CTexture& texture)
{
    if (texture.m_Info && !texture.m_Info->FullName.empty())
    {
        return texture.m_Info->FullName.c_str();
    }
    return texture.m_Name.c_str();
}

const wchar_t* CBaseTextureManager::GetFileNameRequestLoad(CTexture& texture)
{
    return texture.m_Info ? texture.m_Info->RequestName.c_str() : texture.m_Name.c_str();
}

bool CBaseTextureManager::GetLevelDesc(CTexture& texture, uint32_t level, STextureLevelDesc& desc)
{
    if (level == 0)
    {
        if (!TestInitTextureInfo(texture))
        {
            return false;
        }
        desc.Format = texture.m_Info->Format;
        desc.Width = texture.m_Info->iWidth;
        desc.Height = texture.m_Info->iHeight;
        return true;
    }
    const InfoPtr info = texture.m_Info;
    if (!IsValidTextureInfo(info, "CBaseTextureManager::GetLevelDesc"))
    {
        return false;
    }
    if (!TestLoadTexture(texture))
    {
        QOR_LOG_ERROR("", L"CBaseTextureManager::GetLevelDesc. Failed load texture.");
        return false;
    }
    if (!GetPlatformTextureLevelDesc(info->pPlatformTexture, desc))
    {
        QOR_LOG_ERROR("", L"CBaseTextureManager::GetLevelDesc. GetPlatformTextureLevelDesc.");
        return false;
    }
    return true;
}

bool CBaseTextureManager::GetDesc(CTexture& texture, STextureLevelDesc& desc)
{
    return GetLevelDesc(texture, 0, desc);
}

bool CBaseTextureManager::IsMipMapTexture(CTexture& texture)
{
    const InfoPtr info = texture.m_Info;
    if (!IsValidTextureInfo(info, "CBaseTextureManager::IsMipMap") || !info->pPlatformTexture)
    {
        return false;
    }
    return IsPlatformTextureMipMapLevels(info->pPlatformTexture);
}

bool CBaseTextureManager::IsAlphaTexture(CTexture& texture)
{
    const InfoPtr info = texture.m_Info;
    if (!IsValidTextureInfo(info, "CBaseTextureManager::IsAlphaTexture") || !info->pPlatformTexture)
    {
        return false;
    }
    return IsPlatformTextureAlpha(info->pPlatformTexture);
}

} // namespace qorcore
