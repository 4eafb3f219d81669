#include "render/Texture.h"

#include "render/BaseTextureManager.h"

#include <cwchar>

namespace qorcore
{

CTexture::CTexture() : m_Flags(0), m_Manager(nullptr) {}

CTexture::CTexture(const CTexture& other) : m_Flags(0), m_Manager(nullptr), m_Name(other.m_Name)
{
    if (other.m_Manager)
    {
        other.m_Manager->AddRefTexture(other, *this);
    }
}

CTexture& CTexture::operator=(const CTexture& other)
{
    // Re-attaching a handle to itself would first release the very record it is to share.
    if (this == &other)
    {
        return *this;
    }
    if (other.m_Manager)
    {
        other.m_Manager->AddRefTexture(other, *this);
    }
    else if (m_Manager)
    {
        Release(0);
    }
    return *this;
}

CTexture::~CTexture()
{
    Release(0);
}

bool CTexture::Release(int32_t freeNow)
{
    if (m_Manager)
    {
        return m_Manager->DeleteTexture(*this, freeNow);
    }
    Zero();
    return true;
}

void CTexture::Zero()
{
    m_Info.reset();
    m_Flags = 0;
    m_Manager = nullptr;
}

bool CTexture::Load(uint32_t flags)
{
    if (m_Manager)
    {
        return m_Manager->Load(*this, flags);
    }
    if (flags & TEXTURE_LOAD_NOW)
    {
        m_Flags |= TEXTURE_HANDLE_LOADED;
    }
    return true;
}

bool CTexture::UnLoad(uint32_t flags)
{
    if (m_Manager)
    {
        return m_Manager->UnLoad(*this, flags);
    }
    if (flags & TEXTURE_LOAD_NOW)
    {
        m_Flags &= ~TEXTURE_HANDLE_LOADED;
    }
    return true;
}

bool CTexture::Lock(void** bits, uint32_t flags)
{
    return m_Manager ? m_Manager->Lock(*this, bits, flags) : false;
}

bool CTexture::Unlock()
{
    return m_Manager ? m_Manager->Unlock(*this) : false;
}

bool CTexture::LockLevel(uint32_t level, void** bits, uint32_t flags)
{
    return m_Manager ? m_Manager->LockLevel(level, *this, bits, flags) : false;
}

bool CTexture::UnlockLevel(uint32_t level)
{
    return m_Manager ? m_Manager->UnlockLevel(level, *this) : false;
}

bool CTexture::LockD3D(CBaseTexturePlatform** platformTexture)
{
    return m_Manager ? m_Manager->LockD3D(*this, platformTexture) : false;
}

bool CTexture::UnlockD3D()
{
    return m_Manager ? m_Manager->UnlockD3D(*this) : false;
}

bool CTexture::GetLevelDesc(uint32_t level, STextureLevelDesc& desc)
{
    return m_Manager ? m_Manager->GetLevelDesc(*this, level, desc) : false;
}

bool CTexture::GetDesc(STextureLevelDesc& desc)
{
    return m_Manager ? m_Manager->GetDesc(*this, desc) : false;
}

int32_t CTexture::GetWidth()
{
    return m_Manager ? m_Manager->GetWidth(*this) : 0;
}

int32_t CTexture::GetHeight()
{
    return m_Manager ? m_Manager->GetHeight(*this) : 0;
}

int32_t CTexture::GetRealWidth()
{
    return m_Manager ? m_Manager->GetRealWidth(*this) : 0;
}

int32_t CTexture::GetRealHeight()
{
    return m_Manager ? m_Manager->GetRealHeight(*this) : 0;
}

EImageFormat CTexture::GetFormat()
{
    return m_Manager ? m_Manager->GetFormat(*this) : QOR_IMAGE_FORMAT_UNKNOWN;
}

float CTexture::GetMaxU()
{
    return m_Manager ? m_Manager->GetMaxU(*this) : 1.0f;
}

float CTexture::GetMaxV()
{
    return m_Manager ? m_Manager->GetMaxV(*this) : 1.0f;
}

const wchar_t* CTexture::GetFileName()
{
    return m_Manager ? m_Manager->GetFileName(*this) : m_Name.c_str();
}

const wchar_t* CTexture::GetFullFileName()
{
    return m_Manager ? m_Manager->GetFullFileName(*this) : m_Name.c_str();
}

const wchar_t* CTexture::GetFileNameRequestLoad()
{
    return m_Manager ? m_Manager->GetFileNameRequestLoad(*this) : m_Name.c_str();
}

namespace
{
uint32_t CopyName(const wchar_t* name, wchar_t* buffer, uint32_t count)
{
    if (buffer == nullptr || count == 0)
    {
        return 0;
    }
    const size_t length = name != nullptr ? std::wcslen(name) : 0;
    const uint32_t copied = length < count - 1 ? static_cast<uint32_t>(length) : count - 1;
    for (uint32_t i = 0; i < copied; ++i)
    {
        buffer[i] = name[i];
    }
    buffer[copied] = 0;
    return copied;
}
} // namespace

uint32_t CTexture::GetFileName(wchar_t* buffer, uint32_t count)
{
    return m_Manager ? CopyName(m_Manager->GetFileName(*this), buffer, count) : 0;
}

uint32_t CTexture::GetFullFileName(wchar_t* buffer, uint32_t count)
{
    return m_Manager ? CopyName(m_Manager->GetFullFileName(*this), buffer, count) : 0;
}

bool CTexture::IsAlpha()
{
    return m_Manager ? m_Manager->IsAlphaTexture(*this) : false;
}

bool CTexture::IsMipMaps()
{
    return m_Manager ? m_Manager->IsMipMapTexture(*this) : false;
}

bool CTexture::Save(const wchar_t* fileName, uint32_t type, int32_t quality)
{
    return m_Manager ? m_Manager->SaveTexture(fileName, type, *this, quality) : false;
}

void CTexture::Clone(CTexture& source)
{
    if (&source == this)
    {
        // Releasing this handle first would drop the very texture to be copied: copy from a second handle on it.
        CTexture same(source);
        Clone(same);
        return;
    }
    Release(0);
    if (source.m_Manager)
    {
        source.m_Manager->CloneTexture(source, *this);
        return;
    }
    Zero();
}

bool CTexture::Equal(const CTexture& other) const
{
    return m_Manager == other.m_Manager && m_Info == other.m_Info;
}

bool CTexture::IsErrorLoad()
{
    if (m_Manager)
    {
        m_Manager->TestErrorLoadTexture(*this);
    }
    return (m_Flags & TEXTURE_HANDLE_NOT_FOUND) != 0;
}

} // namespace qorcore
