#include "render/TextureManagerWinClassic.h"

#include <cstring>
#include <vector>

#include "core/DebugLog.h"
#include "gpu/GpuDevice.h"
#include "render/TextureLoaderWinClassic.h"
#include "system/FrameCode.h"

namespace qorcore
{

namespace
{
// Formats that carry alpha: the two of this platform's textures and the one-byte alpha format of older data.
constexpr int32_t kAlphaOnlyFormat = 39;

CTexturePlatformWinClassic* Platform(CBaseTexturePlatform* platform)
{
    return dynamic_cast<CTexturePlatformWinClassic*>(platform);
}

float MaxCoordinate(int32_t image, int32_t texture)
{
    if (image <= 0 || image == texture || texture <= 0)
    {
        return 1.0f;
    }
    return static_cast<float>(image) / static_cast<float>(texture);
}
} // namespace

CTextureManagerWinClassic::CTextureManagerWinClassic()
{
    m_pLoader = std::make_unique<CTextureLoaderWinClassic>();
    m_uiTypeManagedFiles = 1;
}

CTextureManagerWinClassic::~CTextureManagerWinClassic()
{
    CBaseTextureManager::Release();
    m_pLoader.reset();
    ReleaseRecycledTextures();
    qorplatform::ReleaseKeptPixelMemory();
}

void CTextureManagerWinClassic::ReloadPlatfromLevelDesc(const InfoPtr& info)
{
    CTexturePlatformWinClassic* platform = info ? Platform(info->pPlatformTexture) : nullptr;
    if (platform == nullptr || !platform->pTexture)
    {
        return;
    }
    info->Format = platform->Format;
    info->iWidth = platform->iWidth;
    info->iHeight = platform->iHeight;
    info->fMaxU = MaxCoordinate(info->iImageWidth, platform->iWidth);
    info->fMaxV = MaxCoordinate(info->iImageHeight, platform->iHeight);
    info->uiFlags |= TEXTURE_INFO_LEVEL_DESC;
    info->uiFlags &= ~TEXTURE_INFO_LOAD_FAILED;
}

bool CTextureManagerWinClassic::GetPlatformTextureLevelDesc(CBaseTexturePlatform* platformTexture,
                                                            STextureLevelDesc& desc)
{
    CTexturePlatformWinClassic* platform = Platform(platformTexture);
    if (platform == nullptr)
    {
        return false;
    }
    desc.Format = platform->Format;
    desc.Width = platform->iWidth;
    desc.Height = platform->iHeight;
    return true;
}

bool CTextureManagerWinClassic::CreatePlatformTexture(int32_t width, int32_t height, EImageFormat format,
                                                      const void* data, ED3D_USAGE usage, bool pow2, bool mipmaps,
                                                      CBaseTexturePlatform** platformTexture)
{
    if (platformTexture == nullptr)
    {
        return false;
    }
    qorplatform::CGpuDevice* device = GetRenderDevice();
    if (device == nullptr)
    {
        QOR_LOG_ERROR("", L"CTextureManagerWinClassic::CreatePlatformTexture. D3D Device null!");
        return false;
    }
    if (format != QOR_IMAGE_FORMAT_B8G8R8A8 && format != QOR_IMAGE_FORMAT_B8G8R8X8)
    {
        QOR_LOG_ERROR("", L"CTextureManagerWinClassic::CreatePlatformTexture. Invalid Image Format %i",
                      static_cast<int>(format));
        return false;
    }
    SDecodedTextureLayout layout;
    const uint32_t flags = (pow2 ? TEXTURE_LOAD_POW2 : 0) | (mipmaps ? TEXTURE_LOAD_MIPMAPS : 0);
    if (width < 1 || height < 1 ||
        !PlanDecodedTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), flags, layout))
    {
        QOR_LOG_ERROR("", L"CTextureManagerWinClassic::CreatePlatformTexture. Invalid size texture %i x %i.", width,
                      height);
        return false;
    }
    const size_t pitch = static_cast<size_t>(layout.uiTextureWidth) * 4;
    PixelBuffer pixels(pitch * layout.uiTextureHeight, 0);
    if (data != nullptr)
    {
        const auto* source = static_cast<const uint8_t*>(data);
        const size_t rowBytes = static_cast<size_t>(width) * 4;
        if (rowBytes == pitch && layout.uiTextureHeight == static_cast<uint32_t>(height))
        {
            std::memcpy(pixels.data(), source, pixels.size());
        }
        else
        {
            for (int32_t row = 0; row < height; ++row)
            {
                std::memcpy(pixels.data() + static_cast<size_t>(row) * pitch,
                            source + static_cast<size_t>(row) * rowBytes, rowBytes);
            }
        }
    }
    std::vector<std::vector<uint8_t>> lower;
    if (mipmaps && layout.uiLevels > 1)
    {
        lower = BuildMipChain(pixels.data(), layout.uiTextureWidth, layout.uiTextureHeight, layout.uiLevels);
    }
    auto platform = std::make_unique<CTexturePlatformWinClassic>();
    switch (CreateDeviceTexture(device, layout.uiTextureWidth, layout.uiTextureHeight, format, pixels.data(), lower,
                                platform->pTexture, platform->pView))
    {
        case ETextureDeviceResult::Ok:
            break;
        case ETextureDeviceResult::TextureFailed:
            QOR_LOG_ERROR("", L"CTextureLoaderWinClassic::CreatePlatformTexture. Create d3d texture.");
            return false;
        case ETextureDeviceResult::ViewFailed:
            QOR_LOG_ERROR("", L"CTextureLoaderWinClassic::CreatePlatformTexture. Create Shader Resource view.");
            return false;
    }
    platform->Usage = usage;
    platform->Format = format;
    platform->iWidth = static_cast<int32_t>(layout.uiTextureWidth);
    platform->iHeight = static_cast<int32_t>(layout.uiTextureHeight);
    platform->iBytesPerPixel = 4;
    platform->uiSize = static_cast<uint32_t>(pixels.size());
    platform->bMipMapped = !lower.empty();
    const size_t texels = static_cast<size_t>(layout.uiTextureWidth) * layout.uiTextureHeight;
    platform->bOpaque = pixels.size() >= texels * 4 && PixelsOpaque(pixels.data(), texels, format);
    platform->uiMipSize = MipChainBytes(lower);
    platform->uiCountedSize = platform->uiSize;
    platform->Pixels = std::move(pixels);
    AddUseTextureMemoryWinClassic(platform->uiCountedSize + platform->uiMipSize);
    *platformTexture = platform.release();
    return true;
}

void CTextureManagerWinClassic::DeletePlatformTexture(CBaseTexturePlatform** platformTexture)
{
    if (platformTexture == nullptr || *platformTexture == nullptr)
    {
        return;
    }
    CTexturePlatformWinClassic* platform = Platform(*platformTexture);
    if (platform == nullptr)
    {
        QOR_LOG_ERROR("", L"CTextureManagerWinClassic::DeletePlatformTexture. invalid dynamic cast.");
        // Not one of ours, but still owned by the record that is letting it go.
        delete *platformTexture;
        *platformTexture = nullptr;
        return;
    }
    RecycleDeviceTexture(GetRenderDevice(), platform->pTexture, platform->pView);
    platform->Pixels.clear();
    platform->Pixels.shrink_to_fit();
    SubUseTextureMemoryWinClassic(platform->uiCountedSize + platform->uiMipSize);
    delete platform;
    *platformTexture = nullptr;
}

bool CTextureManagerWinClassic::LockLevelPlatformTexture(uint32_t level, void** bits, uint32_t flags,
                                                         CBaseTexturePlatform* platformTexture)
{
    CTexturePlatformWinClassic* platform = Platform(platformTexture);
    if (platform == nullptr || bits == nullptr)
    {
        return false;
    }
    if (!platform->pTexture)
    {
        QOR_LOG_ERROR("", L"CTextureManagerWinClassic::LockLevelPlatformTexture. Null d3d texture.");
        return false;
    }
    if (level != 0)
    {
        QOR_LOG_ERROR(
            "",
            L"CTextureManagerWinClassic::LockLevelPlatformTexture. Unssuported lock level texture. For level != 0.");
        return false;
    }
    if (platform->Pixels.empty())
    {
        QOR_LOG_ERROR("", L"CTextureManagerWinClassic::LockLevelPlatformTexture. Null data texture.");
        return false;
    }
    *bits = platform->Pixels.data();
    ++platform->iRefLock;
    return true;
}

bool CTextureManagerWinClassic::UnlockLevelPlatformTexture(uint32_t level, CBaseTexturePlatform* platformTexture)
{
    CTexturePlatformWinClassic* platform = Platform(platformTexture);
    if (platform == nullptr)
    {
        return false;
    }
    if (!platform->pTexture)
    {
        QOR_LOG_ERROR("", L"CTextureManagerWinClassic::UnlockLevelPlatformTexture. Null d3d texture.");
        return false;
    }
    if (level != 0)
    {
        QOR_LOG_ERROR("", L"CTextureManagerWinClassic::UnlockLevelPlatformTexture. Unssuported Unlock level texture. "
                          L"For level != 0.");
        return false;
    }
    --platform->iRefLock;
    if (platform->iRefLock >= 1)
    {
        return true;
    }
    platform->iRefLock = 0;
    UploadPlatformTexture(GetRenderDeviceContext(), *platform);
    return true;
}

bool CTextureManagerWinClassic::UnlockAllLevelPlatformTexture(CBaseTexturePlatform* platformTexture)
{
    CTexturePlatformWinClassic* platform = Platform(platformTexture);
    if (platform == nullptr || platform->iRefLock <= 0 || platform->Pixels.empty())
    {
        return false;
    }
    platform->iRefLock = 0;
    UploadPlatformTexture(GetRenderDeviceContext(), *platform);
    return true;
}

bool CTextureManagerWinClassic::IsPlatformTextureMipMapLevels(CBaseTexturePlatform* platformTexture)
{
    CTexturePlatformWinClassic* platform = Platform(platformTexture);
    return platform != nullptr && platform->bMipMapped;
}

bool CTextureManagerWinClassic::IsPlatformTextureAlpha(CBaseTexturePlatform* platformTexture)
{
    CTexturePlatformWinClassic* platform = Platform(platformTexture);
    return platform != nullptr && (platform->Format == QOR_IMAGE_FORMAT_B8G8R8A8 ||
                                   static_cast<int32_t>(platform->Format) == kAlphaOnlyFormat);
}

void CTextureManagerWinClassic::PrepareEmptyTexture()
{
    if (m_pEmptyTexture)
    {
        return;
    }
    for (int32_t k = 0; k <= m_iMaxActiveStage && k < kTextureStages; ++k)
    {
        const STextureStage& stage = m_Stages[k];
        if (!stage.bUsed || !(stage.bChanged || stage.bError || !stage.pInfo))
        {
            continue;
        }
        CTexturePlatformWinClassic* platform =
            (stage.pInfo && !stage.bError) ? Platform(stage.pInfo->pPlatformTexture) : nullptr;
        if (platform == nullptr || !platform->pView)
        {
            // Making it marks every used stage changed; the walk that follows binds them all once.
            CreateEmptyTexture();
            return;
        }
    }
}

bool CTextureManagerWinClassic::PreDraw(SPreDrawInfo& info, bool force)
{
    if (!m_bStagesChanged)
    {
        return true;
    }
    for (int k = 0; k < kTextureStages; ++k)
    {
        info.iPrevTextureSlots[k] = info.iTextureSlots[k];
    }
    info.iPrevLastStage = info.iLastStage;
    qorplatform::CGpuContext* context = GetRenderDeviceContext();
    if (context == nullptr)
    {
        m_bStagesChanged = false;
        return false;
    }
    PrepareEmptyTexture();
    m_bStagesChanged = false;

    uint32_t slot = 0;
    bool rebindFollowing = false;
    const int32_t last = m_iMaxActiveStage < kTextureStages ? m_iMaxActiveStage : kTextureStages - 1;
    for (int32_t k = 0; k <= last; ++k)
    {
        STextureStage& stage = m_Stages[k];
        const int32_t count = m_iCountSubTextures[k];
        const int32_t previous = info.iPrevTextureSlots[k];
        const bool bind = stage.bUsed && (stage.bChanged || rebindFollowing);
        // A stage that now takes another number of slots, more than one before or after, moves the slots of every
        // stage after it.
        if (stage.bChanged && count != previous && (count > 1 || previous > 1))
        {
            rebindFollowing = true;
        }
        int32_t flag = 0;
        if (bind)
        {
            CTexturePlatformWinClassic* platform =
                (stage.pInfo && !stage.bError) ? Platform(stage.pInfo->pPlatformTexture) : nullptr;
            if (platform != nullptr && platform->pView)
            {
                flag = platform->bMipMapped ? 1 : 0;
            }
            else
            {
                platform = Platform(m_pEmptyTexture);
            }
            qorplatform::CGpuShaderResourceView* view =
                (platform != nullptr && platform->pView) ? platform->pView.get() : nullptr;
            if (view != nullptr && slot < qorplatform::kGpuShaderResourceSlots)
            {
                context->PSSetShaderResources(slot, 1, &view);
            }
            ++m_iCountBindForFrame;
            if (m_bLogFrame && stage.pInfo)
            {
                m_listLogFrame.push_back(stage.pInfo->FileName);
            }
        }
        stage.bChanged = false;
        info.iTextureSlots[k] = count;
        info.iTextureFlag[k] = flag;
        slot += count >= 2 ? static_cast<uint32_t>(count) : 1u;
    }
    for (int32_t k = last + 1; k < kTextureStages; ++k)
    {
        if (k < 0)
        {
            continue;
        }
        info.iTextureSlots[k] = 0;
        info.iTextureFlag[k] = 0;
        m_Stages[k].bUsed = false;
    }
    info.iLastStage = last;
    return true;
}

bool CTextureManagerWinClassic::ActiveStagesOpaque() const
{
    const int32_t last = m_iMaxActiveStage < kTextureStages ? m_iMaxActiveStage : kTextureStages - 1;
    if (last < 0)
    {
        return false;
    }
    for (int32_t k = 0; k <= last; ++k)
    {
        const STextureStage& stage = m_Stages[k];
        const CTexturePlatformWinClassic* platform =
            stage.bUsed && stage.pInfo && !stage.bError ? Platform(stage.pInfo->pPlatformTexture) : nullptr;
        if (platform == nullptr || !platform->pView || !platform->bOpaque || m_iCountSubTextures[k] > 1)
        {
            return false;
        }
    }
    return true;
}

bool CTextureManagerWinClassic::PreReInit()
{
    const bool keepAll = (m_uiTypeFreeMemory & TEXTURE_FREE_MEMORY_IDLE) == 0;
    for (const InfoPtr& info : m_listTextures)
    {
        if (!info || !info->pPlatformTexture)
        {
            continue;
        }
        CTexturePlatformWinClassic* platform = Platform(info->pPlatformTexture);
        // What cannot be read again from a file keeps its pixels; the device objects go with the device.
        const bool cannotReload = (info->uiFlags & (TEXTURE_INFO_UNIQUE | TEXTURE_INFO_RESIDENT)) != 0 || keepAll;
        if (platform != nullptr && cannotReload && platform->pTexture && info->iRefLoad > 0)
        {
            platform->pView.reset();
            platform->pTexture.reset();
            continue;
        }
        DeletePlatformTextureOf(info);
    }
    // Kept GPU textures belong to the device that is going.
    ReleaseRecycledTextures();
    return CBaseTextureManager::PreReInit();
}

bool CTextureManagerWinClassic::ReInit()
{
    qorplatform::CGpuDevice* device = GetRenderDevice();
    if (device == nullptr)
    {
        QOR_LOG_ERROR("", L"CTextureManagerWinClassic::ReInit. D3D Device null!");
        return false;
    }
    bool result = true;
    for (const InfoPtr& info : m_listTextures)
    {
        CTexturePlatformWinClassic* platform = info ? Platform(info->pPlatformTexture) : nullptr;
        if (platform == nullptr || platform->pTexture || platform->Pixels.empty())
        {
            continue;
        }
        const uint32_t width = static_cast<uint32_t>(platform->iWidth);
        const uint32_t height = static_cast<uint32_t>(platform->iHeight);
        std::vector<std::vector<uint8_t>> lower;
        if (info->uiFlags & TEXTURE_INFO_MIPMAPS)
        {
            lower = BuildMipChain(platform->Pixels.data(), width, height, CountMipLevels(width, height));
        }
        switch (CreateDeviceTexture(device, width, height, platform->Format, platform->Pixels.data(), lower,
                                    platform->pTexture, platform->pView))
        {
            case ETextureDeviceResult::Ok:
                platform->bOpaque =
                    platform->Pixels.size() >= static_cast<size_t>(width) * height * 4 &&
                    PixelsOpaque(platform->Pixels.data(), static_cast<size_t>(width) * height, platform->Format);
                break;
            case ETextureDeviceResult::TextureFailed:
                QOR_LOG_ERROR("", L"CTextureManagerWinClassic::ReInit. Create d3d texture.");
                result = false;
                break;
            case ETextureDeviceResult::ViewFailed:
                QOR_LOG_ERROR("", L"CTextureManagerWinClassic::ReInit. Create Shader Resource view.");
                result = false;
                break;
        }
    }
    ClearTempInfo(false);
    return result;
}

bool CTextureManagerWinClassic::Reset()
{
    ClearTempInfo(false);
    return true;
}

QOR_FRAME_CODE void CTextureManagerWinClassic::ClearTempInfo(bool flag)
{
    CBaseTextureManager::ClearTempInfo(flag);
}

} // namespace qorcore
