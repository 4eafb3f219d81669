#pragma once
// A texture manager over a recording fake platform, with fake type loaders for a tiny test image format: the text
// "img W H" anywhere in the data decodes to a W x H image. Platform textures keep a CPU copy and the bytes last
// "sent to the device"; every platform call and every decode is written into one journal.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

#include "files/FileShortcuts.h"
#include "render/BaseTextureLoader.h"
#include "render/BaseTextureManager.h"

namespace rendertest
{

using qorcore::CBaseTexturePlatform;
using qorcore::EImageFormat;
using qorcore::STextureManagedInfo;

class CFakeTexturePlatform : public CBaseTexturePlatform
{
public:
    int32_t GetCountSubTextures() override { return 1; }

    std::string m_Label;
    int32_t m_iWidth = 0;
    int32_t m_iHeight = 0;
    EImageFormat m_Format = qorcore::QOR_IMAGE_FORMAT_UNKNOWN;
    bool m_bMipMaps = false;
    std::vector<uint8_t> m_Cpu;
    std::vector<uint8_t> m_Device;
};

inline CFakeTexturePlatform* Fake(CBaseTexturePlatform* platform)
{
    return dynamic_cast<CFakeTexturePlatform*>(platform);
}

// The journal shared by a manager, its loader and its type loaders.
using Journal = std::vector<std::string>;

class CFakeTextureManager;

// Decodes the test format. The file variant reads what is left of the file from its position, so tests can see
// where the loader left it.
class CFakeTypeLoader : public qorcore::CBaseTypeTextureLoader
{
public:
    CFakeTypeLoader(std::string tag, uint32_t code, std::vector<std::wstring> extensions, EImageFormat format,
                    CFakeTextureManager* manager, Journal* journal)
        : m_Tag(std::move(tag)), m_Code(code), m_Extensions(std::move(extensions)), m_Format(format),
          m_pManager(manager), m_pJournal(journal)
    {
    }

    bool CreateTextureFromFile(const std::shared_ptr<qorfile::CBaseFile>& file, ED3D_USAGE usage,
                               STextureManagedInfo* info, uint32_t flags) override
    {
        const std::string rest = ReadRest(file);
        return Decode(rest, "file", usage, info, flags);
    }
    bool CreateTextureFromMemory(const void* data, uint32_t size, ED3D_USAGE usage, STextureManagedInfo* info,
                                 uint32_t flags) override
    {
        return Decode(std::string(static_cast<const char*>(data), size), "memory", usage, info, flags);
    }
    bool GetTextureRealSizeFromFile(const std::shared_ptr<qorfile::CBaseFile>& file, int32_t& width,
                                    int32_t& height) override
    {
        return Parse(ReadRest(file), width, height);
    }
    bool GetTextureRealSizeFromMemory(const void* data, uint32_t size, int32_t& width, int32_t& height) override
    {
        return Parse(std::string(static_cast<const char*>(data), size), width, height);
    }
    bool SaveTextureToFile(const std::shared_ptr<qorfile::CBaseFile>&, uint32_t, STextureManagedInfo*, int32_t) override
    {
        return false;
    }
    bool IsSupportedTypeFile(uint32_t typeCode) override { return typeCode == m_Code; }
    bool IsSupportedExtensionTypeFile(const std::wstring& extension) override
    {
        std::wstring lower = extension;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return std::towlower(c); });
        return std::find(m_Extensions.begin(), m_Extensions.end(), lower) != m_Extensions.end();
    }
    bool IsSupportedSaveTypeFile(uint32_t) override { return false; }

    static bool Parse(const std::string& data, int32_t& width, int32_t& height)
    {
        const std::string::size_type at = data.find("img ");
        int w = 0;
        int h = 0;
        if (at == std::string::npos || std::sscanf(data.c_str() + at, "img %d %d", &w, &h) != 2)
        {
            return false;
        }
        width = w;
        height = h;
        return true;
    }

private:
    static std::string ReadRest(const std::shared_ptr<qorfile::CBaseFile>& file)
    {
        std::string rest;
        char buffer[256];
        unsigned got = 0;
        while ((got = file->Read(buffer, 1, sizeof(buffer))) > 0)
        {
            rest.append(buffer, got);
        }
        return rest;
    }

    bool Decode(const std::string& data, const char* from, ED3D_USAGE usage, STextureManagedInfo* info, uint32_t flags);

    std::string m_Tag;
    uint32_t m_Code;
    std::vector<std::wstring> m_Extensions;
    EImageFormat m_Format;
    CFakeTextureManager* m_pManager;
    Journal* m_pJournal;
};

// The loader of the three formats of this system: ".jpg"/".jpeg" (code 1), ".tga" (code 2) and the engine TGA
// (code 3290, also ".tga"), in that order.
class CFakeTextureLoader : public qorcore::CBaseTextureLoader
{
public:
    CFakeTextureLoader(CFakeTextureManager* manager, Journal* journal) : m_pManager(manager), m_pJournal(journal)
    {
        RegisterTypeLoaders();
    }

    bool RegisterTypeLoaders() override
    {
        CBaseTextureLoader::RegisterTypeLoaders();
        m_TypeLoaders.push_back(
            std::make_shared<CFakeTypeLoader>("jpg", 1, std::vector<std::wstring>{L".jpg", L".jpeg"},
                                              qorcore::QOR_IMAGE_FORMAT_B8G8R8X8, m_pManager, m_pJournal));
        m_TypeLoaders.push_back(std::make_shared<CFakeTypeLoader>(
            "tga", 2, std::vector<std::wstring>{L".tga"}, qorcore::QOR_IMAGE_FORMAT_B8G8R8A8, m_pManager, m_pJournal));
        m_TypeLoaders.push_back(std::make_shared<CFakeTypeLoader>(
            "qortga", qorcore::TEXTURE_TYPE_CODE_QOR_TGA, std::vector<std::wstring>{L".tga"},
            qorcore::QOR_IMAGE_FORMAT_B8G8R8A8, m_pManager, m_pJournal));
        return true;
    }

    void UseCache(const std::shared_ptr<qorfile::CCacheFilesOpenRead>& cache) { m_pCache = cache; }

private:
    CFakeTextureManager* m_pManager;
    Journal* m_pJournal;
};

class CFakeTextureManager : public qorcore::CBaseTextureManager
{
public:
    CFakeTextureManager()
    {
        m_pLoader = std::make_unique<CFakeTextureLoader>(this, &m_Journal);
        m_uiTypeManagedFiles = 1;
    }
    ~CFakeTextureManager() override { Release(); }

    CFakeTextureLoader* FakeLoader() { return static_cast<CFakeTextureLoader*>(m_pLoader.get()); }
    void DropLoader() { m_pLoader.reset(); }

    bool CreatePlatformTexture(int32_t width, int32_t height, EImageFormat format, const void* data, ED3D_USAGE usage,
                               bool pow2, bool mipmaps, CBaseTexturePlatform** platformTexture) override
    {
        m_Journal.push_back("create " + std::to_string(width) + "x" + std::to_string(height));
        if (m_bFailCreate)
        {
            return false;
        }
        auto* texture = new CFakeTexturePlatform();
        texture->m_iWidth = pow2 ? RoundUp(width) : width;
        texture->m_iHeight = pow2 ? RoundUp(height) : height;
        texture->m_Format = format;
        texture->m_bMipMaps = mipmaps;
        texture->Usage = usage;
        texture->m_Label = m_NextLabel.empty() ? "raw" : m_NextLabel;
        m_NextLabel.clear();
        texture->m_Cpu.assign(static_cast<size_t>(texture->m_iWidth) * texture->m_iHeight * 4, 0);
        if (data)
        {
            const auto* bytes = static_cast<const uint8_t*>(data);
            for (int32_t row = 0; row < height; ++row)
            {
                std::memcpy(texture->m_Cpu.data() + static_cast<size_t>(row) * texture->m_iWidth * 4,
                            bytes + static_cast<size_t>(row) * width * 4, static_cast<size_t>(width) * 4);
            }
        }
        texture->m_Device = texture->m_Cpu;
        *platformTexture = texture;
        ++m_iLive;
        return true;
    }

    void DeletePlatformTexture(CBaseTexturePlatform** platformTexture) override
    {
        if (!platformTexture || !*platformTexture)
        {
            return;
        }
        m_Journal.push_back("delete " + Fake(*platformTexture)->m_Label);
        delete *platformTexture;
        *platformTexture = nullptr;
        --m_iLive;
    }

    bool LockLevelPlatformTexture(uint32_t level, void** bits, uint32_t, CBaseTexturePlatform* platform) override
    {
        CFakeTexturePlatform* texture = Fake(platform);
        if (!texture || !bits || level != 0)
        {
            return false;
        }
        *bits = texture->m_Cpu.data();
        ++texture->iRefLock;
        return true;
    }

    bool UnlockLevelPlatformTexture(uint32_t level, CBaseTexturePlatform* platform) override
    {
        CFakeTexturePlatform* texture = Fake(platform);
        if (!texture || level != 0)
        {
            return false;
        }
        if (--texture->iRefLock <= 0)
        {
            texture->iRefLock = 0;
            texture->m_Device = texture->m_Cpu;
        }
        return true;
    }

    bool UnlockAllLevelPlatformTexture(CBaseTexturePlatform* platform) override
    {
        CFakeTexturePlatform* texture = Fake(platform);
        if (!texture || texture->iRefLock <= 0)
        {
            return false;
        }
        texture->iRefLock = 0;
        texture->m_Device = texture->m_Cpu;
        return true;
    }

    bool IsPlatformTextureMipMapLevels(CBaseTexturePlatform* platform) override { return Fake(platform)->m_bMipMaps; }
    bool IsPlatformTextureAlpha(CBaseTexturePlatform* platform) override
    {
        return Fake(platform)->m_Format == qorcore::QOR_IMAGE_FORMAT_B8G8R8A8;
    }

    void ReloadPlatfromLevelDesc(const InfoPtr& info) override
    {
        CFakeTexturePlatform* texture = info ? Fake(info->pPlatformTexture) : nullptr;
        if (!texture)
        {
            return;
        }
        info->Format = texture->m_Format;
        info->iWidth = texture->m_iWidth;
        info->iHeight = texture->m_iHeight;
        info->fMaxU = Fraction(info->iImageWidth, texture->m_iWidth);
        info->fMaxV = Fraction(info->iImageHeight, texture->m_iHeight);
        info->uiFlags |= qorcore::TEXTURE_INFO_LEVEL_DESC;
        info->uiFlags &= ~qorcore::TEXTURE_INFO_LOAD_FAILED;
    }

    bool GetPlatformTextureLevelDesc(CBaseTexturePlatform* platform, qorcore::STextureLevelDesc& desc) override
    {
        CFakeTexturePlatform* texture = Fake(platform);
        if (!texture)
        {
            return false;
        }
        desc.Format = texture->m_Format;
        desc.Width = texture->m_iWidth;
        desc.Height = texture->m_iHeight;
        return true;
    }

    // Binds the changed, used stages up to the highest active one, as the platform does before a draw.
    bool PreDraw(SPreDrawInfo&, bool) override
    {
        if (!m_bStagesChanged)
        {
            return true;
        }
        m_bStagesChanged = false;
        for (int32_t i = 0; i <= m_iMaxActiveStage && i < kTextureStages; ++i)
        {
            qorcore::STextureStage& stage = m_Stages[i];
            if (!stage.bChanged || !stage.bUsed)
            {
                continue;
            }
            stage.bChanged = false;
            CBaseTexturePlatform* platform = stage.pInfo ? stage.pInfo->pPlatformTexture : nullptr;
            if (!platform || stage.bError)
            {
                m_NextLabel = "white";
                CreateEmptyTexture();
                platform = m_pEmptyTexture;
            }
            m_Binds.push_back("stage " + std::to_string(i) + " " + (platform ? Fake(platform)->m_Label : "-"));
            ++m_iCountBindForFrame;
            if (m_bLogFrame && stage.pInfo)
            {
                m_listLogFrame.push_back(stage.pInfo->FileName);
            }
        }
        return true;
    }

    std::vector<std::string> Draw()
    {
        m_Binds.clear();
        SPreDrawInfo info;
        PreDraw(info, false);
        return m_Binds;
    }

    // What happened since the last call.
    std::vector<std::string> TakeJournal()
    {
        std::vector<std::string> taken;
        taken.swap(m_Journal);
        return taken;
    }

    void SetNextLabel(const std::string& label) { m_NextLabel = label; }

    Journal m_Journal;
    std::vector<std::string> m_Binds;
    bool m_bFailCreate = false;
    int m_iLive = 0;

private:
    static int32_t RoundUp(int32_t side)
    {
        int32_t result = 1;
        while (result < side)
        {
            result <<= 1;
        }
        return result;
    }
    static float Fraction(int32_t image, int32_t texture)
    {
        if (image == 0 || image == texture || texture == 0)
        {
            return 1.0f;
        }
        return static_cast<float>(image) / static_cast<float>(texture);
    }

    std::string m_NextLabel;
};

inline bool CFakeTypeLoader::Decode(const std::string& data, const char* from, ED3D_USAGE usage,
                                    STextureManagedInfo* info, uint32_t flags)
{
    m_pJournal->push_back("decode " + m_Tag + " " + from + " [" + data + "]");
    int32_t width = 0;
    int32_t height = 0;
    if (!info || !Parse(data, width, height))
    {
        return false;
    }
    m_pManager->SetNextLabel(m_Tag + " " + std::to_string(width) + "x" + std::to_string(height));
    const bool pow2 = (flags & qorcore::TEXTURE_LOAD_POW2) != 0;
    const bool mipmaps = (flags & qorcore::TEXTURE_LOAD_MIPMAPS) != 0;
    if (!m_pManager->CreatePlatformTexture(width, height, m_Format, nullptr, usage, pow2, mipmaps,
                                           &info->pPlatformTexture))
    {
        return false;
    }
    info->iImageWidth = width;
    info->iImageHeight = height;
    info->uiFlags = pow2 ? (info->uiFlags | qorcore::TEXTURE_INFO_POW2) : (info->uiFlags & ~qorcore::TEXTURE_INFO_POW2);
    info->uiFlags =
        mipmaps ? (info->uiFlags | qorcore::TEXTURE_INFO_MIPMAPS) : (info->uiFlags & ~qorcore::TEXTURE_INFO_MIPMAPS);
    return true;
}

// File contents of the test formats.
inline std::string TypeCode(uint32_t code)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
    {
        bytes[i] = static_cast<char>((code >> (8 * i)) & 0xFF);
    }
    return bytes;
}

inline std::string Wrapped(const std::string& payload)
{
    std::string bytes = TypeCode(qorcore::TEXTURE_TYPE_CODE_WRAPPED) + "QOR";
    for (char c : payload)
    {
        bytes.push_back(static_cast<char>(~static_cast<uint8_t>(c)));
    }
    return bytes;
}

} // namespace rendertest
