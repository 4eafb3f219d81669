#pragma once
// A frame's draw list as the replay benchmarks need it: a GPU layer that wraps another (the recording one, whose
// objects keep their bytes) and forwards every call, and that, once armed, keeps the next frame whole: every call
// from the arming to the next present, in order, with what it names (buffers' and textures' contents as they were
// when the frame first touched them, views, state descriptions, shader sources, vertex layouts) and the bytes of
// every update. The context's bindings at the arming open the frame as calls of their own, so the frame replays on a
// fresh context. Benchmarks only; main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gpu/GpuDevice.h"
#include "gpu/GpuPlatformNull.h"
#include "window/WindowPlatformNull.h"

namespace qorbench
{

// The objects of a captured frame, each kind in a list of its own; calls name them by index (-1 for none).
struct SCapturedTexture
{
    qorplatform::SGpuTexture2DDesc desc;
    // Per mip level, rows from the top, four bytes a pixel; empty for the swap chain's back buffer.
    std::vector<std::vector<uint8_t>> levels;
    bool backBuffer = false;
};

struct SCapturedView
{
    enum EKind
    {
        ShaderResource,
        RenderTarget,
        DepthStencil
    };
    EKind kind = ShaderResource;
    int32_t texture = -1;
};

struct SCapturedBuffer
{
    qorplatform::SGpuBufferDesc desc;
    std::vector<uint8_t> bytes;
};

struct SCapturedLayout
{
    std::vector<std::string> semantics;
    std::vector<qorplatform::SGpuInputElementDesc> elements;
    // The vertex shader source the layout was checked against.
    std::string code;
};

struct SCapturedCall
{
    enum EKind
    {
        InputLayout,
        VertexBuffer,
        Topology,
        VertexShader,
        PixelShader,
        VSConstantBuffer,
        PSConstantBuffer,
        ShaderResource,
        Sampler,
        DepthState,
        RasterizerState,
        BlendState,
        RenderTargets,
        Viewport,
        ClearTarget,
        ClearDepth,
        UpdateBuffer,
        UpdateTexture,
        GenerateMips,
        Draw,
        ClearState,
        Flush,
        // A scissor rectangle (`rect`) put on (a 1) or taken off (a 0).
        Scissor
    };
    EKind kind = Draw;
    // The object set or used (the render target view for RenderTargets and the clears).
    int32_t object = -1;
    // The depth view of RenderTargets.
    int32_t second = -1;
    // A slot, a stencil reference, a topology, clear flags, a mip level, a vertex count or the scissor's on.
    uint32_t a = 0;
    // A stride, a sample mask, a stencil value or a first vertex.
    uint32_t b = 0;
    // A vertex buffer offset or an update's row pitch.
    uint32_t c = 0;
    // A clear colour, a blend factor, a depth, or a viewport (x, y, width, height, min and max depth).
    float values[6] = {};
    // A texture update's box, or a buffer update's byte range (left and right); without one the whole.
    qorplatform::SGpuBox box;
    bool hasBox = false;
    // The scissor rectangle: pixels from the target's top left.
    qorplatform::SGpuRect rect;
    // An update's bytes in the frame's payload.
    size_t dataOffset = 0;
    size_t dataSize = 0;
};

struct SCapturedFrame
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<SCapturedTexture> textures;
    std::vector<SCapturedView> views;
    std::vector<SCapturedBuffer> buffers;
    std::vector<qorplatform::SGpuSamplerDesc> samplers;
    std::vector<qorplatform::SGpuDepthStencilDesc> depthStates;
    std::vector<qorplatform::SGpuRasterizerDesc> rasterizerStates;
    std::vector<qorplatform::SGpuBlendDesc> blendStates;
    std::vector<std::string> vertexShaders;
    std::vector<std::string> pixelShaders;
    std::vector<SCapturedLayout> layouts;
    std::vector<SCapturedCall> calls;
    std::vector<uint8_t> payload;

    size_t DrawCount() const;
};

class CGpuFrameCapture;

// The wrapping GPU layer. Install it with SetGpuPlatform; it forwards to `inner` (not owned), which must be the
// recording layer: contents are read from its objects.
class CGpuPlatformCapture : public qorplatform::CGpuPlatform
{
public:
    explicit CGpuPlatformCapture(qorplatform::CGpuPlatform* inner);
    ~CGpuPlatformCapture() override;

    qorplatform::GpuResult CreateDeviceAndSwapChain(qorplatform::EGpuDriverType driverType,
                                                    const qorplatform::SGpuSwapChainDesc& desc,
                                                    std::shared_ptr<qorplatform::CGpuSwapChain>& swapChain,
                                                    std::shared_ptr<qorplatform::CGpuDevice>& device,
                                                    std::shared_ptr<qorplatform::CGpuContext>& context) override;
    qorplatform::GpuResult EnumAdapters(uint32_t index, std::shared_ptr<qorplatform::CGpuAdapter>& adapter) override;

    // The calls from now to the next present are kept as one frame.
    void Arm();
    // True once the armed frame has been presented; `frame` then holds it (and the capture is disarmed).
    bool TakeFrame(SCapturedFrame& frame);
    // The last error the capture met ("a call the capture does not know"), empty when none.
    const std::string& Error() const;

private:
    qorplatform::CGpuPlatform* m_pInner;
    std::shared_ptr<CGpuFrameCapture> m_pCapture;
};

// The recording window and GPU layers of a `width` x `height` screen (one 60 Hz BGRA display mode) with the capture in
// front of the recording GPU, as the captured walks run the program; the caller installs `windows` and `capture`.
struct SRecordingScreen
{
    SRecordingScreen(int32_t width, int32_t height);
    qorplatform::CWindowPlatformNull windows;
    qorplatform::CGpuPlatformNull recording;
    CGpuPlatformCapture capture{&recording};
};

} // namespace qorbench
