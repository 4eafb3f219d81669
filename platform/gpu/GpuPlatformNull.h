#pragma once
// The recording GPU layer: devices that keep buffers and textures in memory and write every call into a journal,
// so that engine tests check what the renderer asks of the GPU without a context. Clears fill the cleared
// texture, uploads and read-backs copy bytes; draws only record. Tests install it with SetGpuPlatform and set the
// display modes and the failures they want.
//
// Journal lines name objects by their id ("UpdateSubresource buffer 12 48"; a range update: "UpdateSubresource buffer
// 12 range 8 24", or "UpdateSubresource buffer 12 refused" when its range is bad).

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gpu/GpuDevice.h"

namespace qorplatform
{

struct SGpuNullJournal
{
    std::vector<std::string> calls;
    // Names of device and swap-chain calls that fail ("CreateBuffer", "ResizeBuffers"): they answer
    // kGpuErrorOutOfMemory.
    std::set<std::string> failing;
    // Off: calls are no longer written (failures still answer). For runs of the whole game, whose journal nobody
    // reads.
    bool recording = true;

    // The number of calls whose line starts with `prefix`.
    size_t Count(const std::string& prefix) const;
};

class CGpuBufferNull : public CGpuBuffer
{
public:
    using CGpuBuffer::CGpuBuffer;
    std::vector<uint8_t> data;
};

class CGpuTexture2DNull : public CGpuTexture2D
{
public:
    using CGpuTexture2D::CGpuTexture2D;
    // Large levels' memory goes to the next texture level of its size.
    ~CGpuTexture2DNull() override;
    // Per mip level, rows from the top, four bytes a pixel.
    std::vector<std::vector<uint8_t>> levels;
};

class CGpuVertexShaderNull : public CGpuVertexShader
{
public:
    std::string source;
};

class CGpuPixelShaderNull : public CGpuPixelShader
{
public:
    std::string source;
};

class CGpuPlatformNull : public CGpuPlatform
{
public:
    CGpuPlatformNull();

    GpuResult CreateDeviceAndSwapChain(EGpuDriverType driverType, const SGpuSwapChainDesc& desc,
                                       std::shared_ptr<CGpuSwapChain>& swapChain, std::shared_ptr<CGpuDevice>& device,
                                       std::shared_ptr<CGpuContext>& context) override;
    GpuResult EnumAdapters(uint32_t index, std::shared_ptr<CGpuAdapter>& adapter) override;

    std::shared_ptr<SGpuNullJournal> journal;
    // Driver types whose device cannot be made.
    std::set<EGpuDriverType> refusedDrivers;
    // The modes of output 0 of adapter 0.
    std::vector<SGpuModeDesc> modes;
    bool bNoAdapter = false;
    bool bNoOutput = false;
    // Answered by the mode list instead of the modes when it is not kGpuOk.
    GpuResult modeListResult = kGpuOk;
};

} // namespace qorplatform
