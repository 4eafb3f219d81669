#pragma once
// The platform texture behind a texture record: the GPU texture with its view, and the CPU copy of its top level,
// which is the lockable image and what the texture is rebuilt from after a device loss. Also the steps that every
// way of making one shares (decoders and textures made in code alike): the texture size with or without padding
// to powers of two, the mip chain computed from the top level with a 2 x 2 box filter, the GPU objects, and the
// engine-wide count of texture memory.

#include <cstdint>
#include <memory>
#include <vector>

#include "gpu/GpuPixelMemory.h"
#include "render/TextureManagedInfo.h"

namespace qorplatform
{
class CGpuDevice;
class CGpuContext;
class CGpuTexture2D;
class CGpuShaderResourceView;
} // namespace qorplatform

namespace qorcore
{

// Pixels of a texture level in memory: 4 bytes a pixel, rows from the top.
using PixelBuffer = qorplatform::CPixelBlock;

class CTexturePlatformWinClassic : public CBaseTexturePlatform
{
public:
    CTexturePlatformWinClassic();
    ~CTexturePlatformWinClassic() override;
    int32_t GetCountSubTextures() override { return pTexture ? 1 : 0; }

    std::shared_ptr<qorplatform::CGpuTexture2D> pTexture;
    std::shared_ptr<qorplatform::CGpuShaderResourceView> pView;
    // Level 0, 4 bytes a pixel (B, G, R, A), rows of `iWidth` pixels from the top; kept for the texture's life.
    PixelBuffer Pixels;
    EImageFormat Format = QOR_IMAGE_FORMAT_UNKNOWN;
    int32_t iWidth = 0;
    int32_t iHeight = 0;
    int32_t iBytesPerPixel = 4;
    uint32_t uiSize = 0;
    bool bMipMapped = false;
    // Every texel of the device texture has alpha 255 (or its format none), as of the last time its pixels reached
    // the device: drawn over the target by its alpha, such a texture covers it.
    bool bOpaque = false;
    // What this texture added to the texture memory count: its top level and its lower levels.
    uint32_t uiCountedSize = 0;
    uint32_t uiMipSize = 0;
};

// The texture side for an image side: the image's own, or with padding the smallest power of two not below it
// (a side of 0 or 1 gives 1).
uint32_t TextureSideForImage(uint32_t side, bool pow2);
// Levels of a full mip chain: 1 for 1 x 1, one more for every halving of the sides above 1 (256 x 64 gives 9).
uint32_t CountMipLevels(uint32_t width, uint32_t height);
// The levels below level 0, each made from the one above with the 2 x 2 box filter (a 1-pixel side averages pairs
// along the other side). `levels` counts level 0 too; the result holds levels - 1 buffers.
std::vector<std::vector<uint8_t>> BuildMipChain(const uint8_t* top, uint32_t width, uint32_t height, uint32_t levels);
// Bytes of the levels below level 0.
uint32_t MipChainBytes(const std::vector<std::vector<uint8_t>>& lower);

// The outcome of making the GPU objects of a platform texture.
enum class ETextureDeviceResult
{
    Ok,
    TextureFailed,
    ViewFailed,
};

// The GPU texture (format 13 or 14, `levels` levels, shader resource) from level 0 and the lower levels, and its
// view: a kept one of the render device with the same size, levels and format when there is one, else a new one.
ETextureDeviceResult CreateDeviceTexture(qorplatform::CGpuDevice* device, uint32_t width, uint32_t height,
                                         EImageFormat format, const uint8_t* top,
                                         const std::vector<std::vector<uint8_t>>& lower,
                                         std::shared_ptr<qorplatform::CGpuTexture2D>& texture,
                                         std::shared_ptr<qorplatform::CGpuShaderResourceView>& view);

// Lets go of the GPU objects of a platform texture that is going away. When nothing else holds them and they are a
// plain shader texture of `device`, they are kept (up to 256 MB in all) and the next CreateDeviceTexture of the
// same size, level count and format on that device fills them instead of making new ones. `texture` and `view`
// are empty afterwards either way.
void RecycleDeviceTexture(qorplatform::CGpuDevice* device, std::shared_ptr<qorplatform::CGpuTexture2D>& texture,
                          std::shared_ptr<qorplatform::CGpuShaderResourceView>& view);
// Drops every kept GPU texture; called when the device goes away or is reset.
void ReleaseRecycledTextures();
// Bytes of the kept GPU textures, all levels.
uint64_t GetRecycledTextureBytes();

// Sends the CPU copy to level 0 of the GPU texture and, for a mip-mapped texture, computes and sends the lower
// levels again, so that they never show an older image than the top level.
void UploadPlatformTexture(qorplatform::CGpuContext* context, CTexturePlatformWinClassic& platform);
// Whether `count` pixels of four bytes (B, G, R, A) in `format` all have alpha 255 (always, for a format whose fourth
// byte carries no alpha).
bool PixelsOpaque(const uint8_t* pixels, size_t count, EImageFormat format);

// The engine-wide bytes of texture memory in use: raised when a platform texture is made, lowered when it goes.
uint32_t GetUseTextureMemoryWinClassic();
void AddUseTextureMemoryWinClassic(uint32_t bytes);
void SubUseTextureMemoryWinClassic(uint32_t bytes);

// The device and context of the render system, null while there is none.
qorplatform::CGpuDevice* GetRenderDevice();
qorplatform::CGpuContext* GetRenderDeviceContext();

// What a type loader needs to finish a decoded image into a record.
struct SDecodedTextureLayout
{
    uint32_t uiImageWidth = 0;
    uint32_t uiImageHeight = 0;
    uint32_t uiTextureWidth = 0;
    uint32_t uiTextureHeight = 0;
    uint32_t uiLevels = 1;
    bool bPow2 = false;
    bool bMipMaps = false;
};

// The texture size and level count for an image under the load flags; false (and `layout` unusable) when the
// image is empty or a side goes beyond what a texture may have.
bool PlanDecodedTexture(uint32_t imageWidth, uint32_t imageHeight, uint32_t loadFlags, SDecodedTextureLayout& layout);

// The last steps of every type loader: the mip chain, the GPU objects and the platform texture set into the record
// with its image size and its padding and mip-map flags; the memory count grows. `pixels` is level 0 of the planned
// texture size. On failure the record is left without a platform texture and the caller reports the failed step.
ETextureDeviceResult FinishDecodedTexture(qorplatform::CGpuDevice* device, PixelBuffer&& pixels,
                                          const SDecodedTextureLayout& layout, EImageFormat format, ED3D_USAGE usage,
                                          STextureManagedInfo* info);

} // namespace qorcore
