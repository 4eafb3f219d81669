#include "render/TexturePlatformWinClassic.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "gpu/GpuDevice.h"
#include "render/RenderSystemLink.h"

namespace qorcore
{

namespace
{
std::atomic<uint32_t> g_UseTextureMemory{0};

// GPU textures of released platform textures, kept to take the next image of the same size and format. Making a
// GPU texture has the driver find and clear fresh storage for it, which costs far more than sending pixels into
// storage that is already there.
constexpr uint64_t kRecycleLimit = uint64_t(256) << 20;

struct SRecycledTexture
{
    // The immediate context of the device that made the texture: a weak hold, so that a later device at the same
    // address is never taken for it.
    std::weak_ptr<qorplatform::CGpuContext> pContext;
    std::shared_ptr<qorplatform::CGpuTexture2D> pTexture;
    std::shared_ptr<qorplatform::CGpuShaderResourceView> pView;
    uint64_t uiBytes = 0;
};

struct SRecycledTextures
{
    std::mutex mutex;
    std::vector<SRecycledTexture> textures;
    uint64_t uiBytes = 0;
};

// Never destroyed: a texture released during the program's exit must still find it (and is then simply kept).
SRecycledTextures& Recycled()
{
    static SRecycledTextures* recycled = new SRecycledTextures();
    return *recycled;
}

uint64_t DeviceTextureBytes(const qorplatform::SGpuTexture2DDesc& desc)
{
    uint64_t bytes = 0;
    uint32_t width = desc.width;
    uint32_t height = desc.height;
    for (uint32_t level = 0; level < desc.mipLevels; ++level)
    {
        bytes += static_cast<uint64_t>(width) * height * 4;
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    return bytes;
}

bool IsPlainShaderTexture(const qorplatform::SGpuTexture2DDesc& desc)
{
    return desc.usage == qorplatform::kGpuUsageDefault && desc.bindFlags == qorplatform::kGpuBindShaderResource &&
           desc.cpuAccessFlags == 0 && desc.miscFlags == 0 &&
           (desc.format == qorplatform::EGpuFormat::B8G8R8X8Unorm ||
            desc.format == qorplatform::EGpuFormat::B8G8R8A8Unorm);
}

// A kept GPU texture of this device, size, level count and format, filled with the given levels; false when none
// is kept or the device cannot take the pixels now.
bool ReuseDeviceTexture(qorplatform::CGpuDevice* device, const qorplatform::SGpuTexture2DDesc& desc,
                        const std::vector<qorplatform::SGpuSubresourceData>& levels,
                        std::shared_ptr<qorplatform::CGpuTexture2D>& texture,
                        std::shared_ptr<qorplatform::CGpuShaderResourceView>& view)
{
    const std::shared_ptr<qorplatform::CGpuContext> context = device->GetImmediateContext();
    if (!context || qorplatform::GpuFailed(device->GetDeviceRemovedReason()))
    {
        return false;
    }
    SRecycledTexture found;
    {
        SRecycledTextures& recycled = Recycled();
        std::lock_guard<std::mutex> lock(recycled.mutex);
        for (size_t i = recycled.textures.size(); i-- > 0;)
        {
            const SRecycledTexture& entry = recycled.textures[i];
            const qorplatform::SGpuTexture2DDesc& kept = entry.pTexture->GetDesc();
            if (entry.pContext.lock() == context && kept.width == desc.width && kept.height == desc.height &&
                kept.mipLevels == desc.mipLevels && kept.format == desc.format)
            {
                found = std::move(recycled.textures[i]);
                recycled.textures.erase(recycled.textures.begin() + static_cast<std::ptrdiff_t>(i));
                recycled.uiBytes -= found.uiBytes;
                break;
            }
        }
    }
    if (!found.pTexture)
    {
        return false;
    }
    for (uint32_t level = 0; level < desc.mipLevels; ++level)
    {
        context->UpdateSubresource(found.pTexture.get(), level, nullptr, levels[level].data, levels[level].rowPitch);
    }
    texture = std::move(found.pTexture);
    view = std::move(found.pView);
    return true;
}

qorplatform::EGpuFormat GpuFormatOf(EImageFormat format)
{
    return format == QOR_IMAGE_FORMAT_B8G8R8X8 ? qorplatform::EGpuFormat::B8G8R8X8Unorm
                                               : qorplatform::EGpuFormat::B8G8R8A8Unorm;
}

// One level from the level above: 2 x 2 averages, or pairs along the longer side when one side is 1.
void Downsample(const uint8_t* source, uint32_t width, uint32_t height, std::vector<uint8_t>& target)
{
    const uint32_t nextWidth = width > 1 ? width / 2 : 1;
    const uint32_t nextHeight = height > 1 ? height / 2 : 1;
    target.assign(static_cast<size_t>(nextWidth) * nextHeight * 4, 0);
    const size_t pitch = static_cast<size_t>(width) * 4;
    if (width >= 2 && height >= 2)
    {
        for (uint32_t y = 0; y < nextHeight; ++y)
        {
            const uint8_t* row0 = source + static_cast<size_t>(2 * y) * pitch;
            const uint8_t* row1 = row0 + pitch;
            uint8_t* out = target.data() + static_cast<size_t>(y) * nextWidth * 4;
            for (uint32_t x = 0; x < nextWidth; ++x)
            {
                const size_t a = static_cast<size_t>(2 * x) * 4;
                for (int c = 0; c < 4; ++c)
                {
                    const uint32_t sum =
                        static_cast<uint32_t>(row0[a + c]) + row0[a + 4 + c] + row1[a + c] + row1[a + 4 + c];
                    out[static_cast<size_t>(x) * 4 + c] = static_cast<uint8_t>(sum / 4);
                }
            }
        }
        return;
    }
    // One side is 1: the pixels lie in one line, whichever the direction.
    const uint32_t count = nextWidth * nextHeight;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint8_t* first = source + static_cast<size_t>(2 * i) * 4;
        for (int c = 0; c < 4; ++c)
        {
            target[static_cast<size_t>(i) * 4 + c] = static_cast<uint8_t>((first[c] + first[4 + c]) / 2);
        }
    }
}
} // namespace

CTexturePlatformWinClassic::CTexturePlatformWinClassic() = default;

CTexturePlatformWinClassic::~CTexturePlatformWinClassic() = default;

uint32_t TextureSideForImage(uint32_t side, bool pow2)
{
    if (!pow2)
    {
        return side;
    }
    uint32_t result = 1;
    while (result < side)
    {
        result <<= 1;
    }
    return result;
}

uint32_t CountMipLevels(uint32_t width, uint32_t height)
{
    uint32_t levels = 1;
    while (width > 1 || height > 1)
    {
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        ++levels;
    }
    return levels;
}

std::vector<std::vector<uint8_t>> BuildMipChain(const uint8_t* top, uint32_t width, uint32_t height, uint32_t levels)
{
    std::vector<std::vector<uint8_t>> lower;
    if (levels < 2 || top == nullptr)
    {
        return lower;
    }
    lower.resize(levels - 1);
    const uint8_t* source = top;
    for (uint32_t level = 1; level < levels; ++level)
    {
        if (width <= 1 && height <= 1)
        {
            // A chain asked longer than the size allows: the remaining levels stay zero.
            lower[level - 1].assign(4, 0);
            continue;
        }
        Downsample(source, width, height, lower[level - 1]);
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        source = lower[level - 1].data();
    }
    return lower;
}

uint32_t MipChainBytes(const std::vector<std::vector<uint8_t>>& lower)
{
    uint64_t bytes = 0;
    for (const std::vector<uint8_t>& level : lower)
    {
        bytes += level.size();
    }
    return static_cast<uint32_t>(bytes);
}

ETextureDeviceResult CreateDeviceTexture(qorplatform::CGpuDevice* device, uint32_t width, uint32_t height,
                                         EImageFormat format, const uint8_t* top,
                                         const std::vector<std::vector<uint8_t>>& lower,
                                         std::shared_ptr<qorplatform::CGpuTexture2D>& texture,
                                         std::shared_ptr<qorplatform::CGpuShaderResourceView>& view)
{
    texture.reset();
    view.reset();
    if (device == nullptr)
    {
        return ETextureDeviceResult::TextureFailed;
    }
    qorplatform::SGpuTexture2DDesc desc;
    desc.width = width;
    desc.height = height;
    desc.mipLevels = static_cast<uint32_t>(lower.size()) + 1;
    desc.format = GpuFormatOf(format);
    desc.usage = qorplatform::kGpuUsageDefault;
    desc.bindFlags = qorplatform::kGpuBindShaderResource;
    desc.cpuAccessFlags = 0;
    desc.miscFlags = 0;
    std::vector<qorplatform::SGpuSubresourceData> levels(desc.mipLevels);
    levels[0].data = top;
    levels[0].rowPitch = width * 4;
    uint32_t levelWidth = width;
    for (size_t i = 0; i < lower.size(); ++i)
    {
        levelWidth = levelWidth > 1 ? levelWidth / 2 : 1;
        levels[i + 1].data = lower[i].data();
        levels[i + 1].rowPitch = levelWidth * 4;
    }
    if (ReuseDeviceTexture(device, desc, levels, texture, view))
    {
        return ETextureDeviceResult::Ok;
    }
    if (qorplatform::GpuFailed(device->CreateTexture2D(desc, levels.data(), texture)) || !texture)
    {
        texture.reset();
        return ETextureDeviceResult::TextureFailed;
    }
    if (qorplatform::GpuFailed(device->CreateShaderResourceView(texture, view)) || !view)
    {
        view.reset();
        texture.reset();
        return ETextureDeviceResult::ViewFailed;
    }
    return ETextureDeviceResult::Ok;
}

void RecycleDeviceTexture(qorplatform::CGpuDevice* device, std::shared_ptr<qorplatform::CGpuTexture2D>& texture,
                          std::shared_ptr<qorplatform::CGpuShaderResourceView>& view)
{
    // Only a texture that nothing else holds: its view is ours alone and the texture is held by us and the view.
    const bool plain = device != nullptr && texture && view && view->GetTexture() == texture.get() &&
                       view.use_count() == 1 && texture.use_count() == 2 && IsPlainShaderTexture(texture->GetDesc());
    if (plain)
    {
        const uint64_t bytes = DeviceTextureBytes(texture->GetDesc());
        SRecycledTextures& recycled = Recycled();
        std::lock_guard<std::mutex> lock(recycled.mutex);
        if (recycled.uiBytes + bytes <= kRecycleLimit)
        {
            recycled.textures.push_back(
                SRecycledTexture{device->GetImmediateContext(), std::move(texture), std::move(view), bytes});
            recycled.uiBytes += bytes;
        }
    }
    view.reset();
    texture.reset();
}

void ReleaseRecycledTextures()
{
    std::vector<SRecycledTexture> textures;
    {
        SRecycledTextures& recycled = Recycled();
        std::lock_guard<std::mutex> lock(recycled.mutex);
        textures.swap(recycled.textures);
        recycled.uiBytes = 0;
    }
    // The GPU objects go here, outside the lock.
}

uint64_t GetRecycledTextureBytes()
{
    SRecycledTextures& recycled = Recycled();
    std::lock_guard<std::mutex> lock(recycled.mutex);
    return recycled.uiBytes;
}

bool PixelsOpaque(const uint8_t* pixels, size_t count, EImageFormat format)
{
    if (format == QOR_IMAGE_FORMAT_B8G8R8X8)
    {
        return true;
    }
    if (pixels == nullptr)
    {
        return false;
    }
    for (size_t i = 0; i < count; ++i)
    {
        if (pixels[4 * i + 3] != 255)
        {
            return false;
        }
    }
    return true;
}

void UploadPlatformTexture(qorplatform::CGpuContext* context, CTexturePlatformWinClassic& platform)
{
    if (context == nullptr || !platform.pTexture || platform.Pixels.empty())
    {
        return;
    }
    const uint32_t width = static_cast<uint32_t>(platform.iWidth);
    const uint32_t height = static_cast<uint32_t>(platform.iHeight);
    platform.bOpaque = platform.Pixels.size() >= static_cast<size_t>(width) * height * 4 &&
                       PixelsOpaque(platform.Pixels.data(), static_cast<size_t>(width) * height, platform.Format);
    context->UpdateSubresource(platform.pTexture.get(), 0, nullptr, platform.Pixels.data(),
                               static_cast<uint32_t>(platform.iBytesPerPixel) * width);
    const uint32_t levels = platform.pTexture->GetDesc().mipLevels;
    if (!platform.bMipMapped || levels < 2)
    {
        return;
    }
    const std::vector<std::vector<uint8_t>> lower = BuildMipChain(platform.Pixels.data(), width, height, levels);
    uint32_t levelWidth = width;
    for (uint32_t level = 1; level < levels; ++level)
    {
        levelWidth = levelWidth > 1 ? levelWidth / 2 : 1;
        context->UpdateSubresource(platform.pTexture.get(), level, nullptr, lower[level - 1].data(), levelWidth * 4);
    }
}

uint32_t GetUseTextureMemoryWinClassic()
{
    return g_UseTextureMemory.load();
}

void AddUseTextureMemoryWinClassic(uint32_t bytes)
{
    g_UseTextureMemory.fetch_add(bytes);
}

void SubUseTextureMemoryWinClassic(uint32_t bytes)
{
    uint32_t current = g_UseTextureMemory.load();
    // Never below zero, whatever a caller subtracts.
    while (!g_UseTextureMemory.compare_exchange_weak(current, current >= bytes ? current - bytes : 0))
    {
    }
}

qorplatform::CGpuDevice* GetRenderDevice()
{
    CRenderSystemLink* link = GetRenderSystemLink();
    return link != nullptr ? link->GetDevice() : nullptr;
}

qorplatform::CGpuContext* GetRenderDeviceContext()
{
    CRenderSystemLink* link = GetRenderSystemLink();
    return link != nullptr ? link->GetDeviceContext() : nullptr;
}

bool PlanDecodedTexture(uint32_t imageWidth, uint32_t imageHeight, uint32_t loadFlags, SDecodedTextureLayout& layout)
{
    layout = SDecodedTextureLayout();
    layout.uiImageWidth = imageWidth;
    layout.uiImageHeight = imageHeight;
    layout.bPow2 = (loadFlags & TEXTURE_LOAD_POW2) != 0;
    layout.bMipMaps = (loadFlags & TEXTURE_LOAD_MIPMAPS) != 0;
    if (imageWidth == 0 || imageHeight == 0 || imageWidth > static_cast<uint32_t>(kMaxTextureSide) ||
        imageHeight > static_cast<uint32_t>(kMaxTextureSide))
    {
        return false;
    }
    layout.uiTextureWidth = TextureSideForImage(imageWidth, layout.bPow2);
    layout.uiTextureHeight = TextureSideForImage(imageHeight, layout.bPow2);
    uint64_t bytes = 0;
    if (!GetTextureByteSize(static_cast<int32_t>(layout.uiTextureWidth), static_cast<int32_t>(layout.uiTextureHeight),
                            4, bytes))
    {
        return false;
    }
    layout.uiLevels = layout.bMipMaps ? CountMipLevels(layout.uiTextureWidth, layout.uiTextureHeight) : 1;
    return true;
}

ETextureDeviceResult FinishDecodedTexture(qorplatform::CGpuDevice* device, PixelBuffer&& pixels,
                                          const SDecodedTextureLayout& layout, EImageFormat format, ED3D_USAGE usage,
                                          STextureManagedInfo* info)
{
    if (info == nullptr)
    {
        return ETextureDeviceResult::TextureFailed;
    }
    info->uiFlags = layout.bPow2 ? (info->uiFlags | TEXTURE_INFO_POW2) : (info->uiFlags & ~TEXTURE_INFO_POW2);
    info->uiFlags = layout.bMipMaps ? (info->uiFlags | TEXTURE_INFO_MIPMAPS) : (info->uiFlags & ~TEXTURE_INFO_MIPMAPS);
    info->iImageWidth = static_cast<int32_t>(layout.uiImageWidth);
    info->iImageHeight = static_cast<int32_t>(layout.uiImageHeight);

    std::vector<std::vector<uint8_t>> lower;
    if (layout.bMipMaps && layout.uiLevels > 1)
    {
        lower = BuildMipChain(pixels.data(), layout.uiTextureWidth, layout.uiTextureHeight, layout.uiLevels);
    }
    auto platform = std::make_unique<CTexturePlatformWinClassic>();
    const ETextureDeviceResult made = CreateDeviceTexture(device, layout.uiTextureWidth, layout.uiTextureHeight, format,
                                                          pixels.data(), lower, platform->pTexture, platform->pView);
    if (made != ETextureDeviceResult::Ok)
    {
        return made;
    }
    platform->Usage = usage;
    platform->Format = format;
    platform->iWidth = static_cast<int32_t>(layout.uiTextureWidth);
    platform->iHeight = static_cast<int32_t>(layout.uiTextureHeight);
    platform->iBytesPerPixel = 4;
    platform->uiSize = layout.uiTextureWidth * layout.uiTextureHeight * 4;
    platform->bMipMapped = !lower.empty();
    const size_t texels = static_cast<size_t>(layout.uiTextureWidth) * layout.uiTextureHeight;
    platform->bOpaque = pixels.size() >= texels * 4 && PixelsOpaque(pixels.data(), texels, format);
    platform->uiMipSize = MipChainBytes(lower);
    platform->uiCountedSize = platform->uiSize;
    platform->Pixels = std::move(pixels);
    AddUseTextureMemoryWinClassic(platform->uiCountedSize + platform->uiMipSize);
    info->pPlatformTexture = platform.release();
    return ETextureDeviceResult::Ok;
}

} // namespace qorcore
