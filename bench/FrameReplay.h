#pragma once
// The two sides of the frame replay benchmarks: a captured frame (GpuFrameCapture.h) played through the GPU layer's
// OpenGL backend as the engine drove it, call for call, and read back. Benchmarks only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GpuFrameCapture.h"
#include "gpu/GpuDevice.h"
#include "window/WindowTypes.h"

namespace qorbench
{

// The frame through the GPU layer: every object the frame names made once on a device of its own on `window` (the
// swap chain's back buffer for the captured one), then each frame the captured calls in order and a present.
class CEngineReplay
{
public:
    // False with `error` set when a device or an object cannot be made.
    bool Start(qorplatform::WindowHandle window, const SCapturedFrame& frame, std::string& error);
    // The calls, then (with `present`) the present.
    void Frame(bool present = true);
    // The back buffer after the calls: rows from the top, B, G, R, A in a 32-bit word each.
    bool ReadBack(std::vector<uint32_t>& pixels);

private:
    const SCapturedFrame* m_pFrame = nullptr;
    std::shared_ptr<qorplatform::CGpuSwapChain> m_pChain;
    std::shared_ptr<qorplatform::CGpuDevice> m_pDevice;
    std::shared_ptr<qorplatform::CGpuContext> m_pContext;
    std::vector<std::shared_ptr<qorplatform::CGpuTexture2D>> m_Textures;
    std::vector<std::shared_ptr<qorplatform::CGpuObject>> m_Views;
    std::vector<std::shared_ptr<qorplatform::CGpuBuffer>> m_Buffers;
    std::vector<std::shared_ptr<qorplatform::CGpuSamplerState>> m_Samplers;
    std::vector<std::shared_ptr<qorplatform::CGpuDepthStencilState>> m_DepthStates;
    std::vector<std::shared_ptr<qorplatform::CGpuRasterizerState>> m_RasterizerStates;
    std::vector<std::shared_ptr<qorplatform::CGpuBlendState>> m_BlendStates;
    std::vector<std::shared_ptr<qorplatform::CGpuVertexShader>> m_VertexShaders;
    std::vector<std::shared_ptr<qorplatform::CGpuPixelShader>> m_PixelShaders;
    std::vector<std::shared_ptr<qorplatform::CGpuInputLayout>> m_Layouts;
    qorplatform::CGpuTexture2D* m_pBackBuffer = nullptr;
};

// The frame as a competent user of plain OpenGL draws the same picture, on a context of its own on `window`. Made
// once: the vertex stage of every draw worked out on the CPU from the captured vertex data and constant buffers (the
// engine's shaders are plain transforms and one directional light), so the vertices reach the driver as clip-space
// positions with their texture coordinates and colours; triangles the rasterizer state culls left out; the pixel
// stage as the engine's shader computes it; textures with their sampler's filter and address modes. A frame is one
// upload of the frame's vertices, the clears, texture updates and draws in the engine's order with the state changes
// they need, then the swap. It leaves out what the picture does not need: blending for a draw whose every pixel is
// opaque, a blended draw whose every pixel has alpha 0 (both read from its colours and its texture's texels), and
// a depth clear no depth-tested draw follows.
class CPlainGlReplay
{
public:
    CPlainGlReplay();
    ~CPlainGlReplay();
    CPlainGlReplay(const CPlainGlReplay&) = delete;
    CPlainGlReplay& operator=(const CPlainGlReplay&) = delete;

    // False with `error` set when the frame holds what this baseline does not draw, or OpenGL fails.
    bool Start(qorplatform::WindowHandle window, const SCapturedFrame& frame, std::string& error);
    // Draws the frame, then (with `swap`) shows it.
    void Frame(bool swap = true);
    // The window after the draws: rows from the top, B, G, R, A in a 32-bit word each.
    bool ReadBack(std::vector<uint32_t>& pixels);
    // Draws the engine made that this baseline leaves out, and those it draws without blending.
    size_t SkippedDraws() const;
    size_t UnblendedDraws() const;
    // One line a draw: what the engine asked of it and what this baseline draws.
    const std::string& Description() const;

private:
    struct SState;
    std::unique_ptr<SState> m_pState;
};

// What a frame's draws cover as the engine asked for them: each draw's triangles that the rasterizer keeps, their
// areas inside the frame summed (pixels shaded, a pixel once a triangle that covers it), and the share of that drawn
// with blending on (pixels blended). Clears are not counted; draws whose vertex stage the walk does not know are
// counted as unread and left out of the areas.
struct SFrameFill
{
    size_t draws = 0;
    size_t unread = 0;
    double shaded = 0.0;
    double blended = 0.0;
    // Each measured draw, in the frame's order, for a person looking for what costs: its pixels, whether it blends,
    // and the texture it reads (-1 for none).
    struct SDraw
    {
        double area = 0.0;
        bool blended = false;
        int32_t texture = -1;
    };
    std::vector<SDraw> each;
};
bool MeasureFrameFill(const SCapturedFrame& frame, SFrameFill& fill, std::string& error);

// Waits until the OpenGL context current on this thread has done all it was asked. Mesa's software renderer
// rasterises a flushed frame on threads of its own and may hold several frames in flight, so a block of frames timed
// in CPU time ends with this to hold all of its own work and none of the next block's.
void FinishCurrentGl();

// The number of pixels whose red, green or blue differ by more than `tolerance` between two pictures of one size.
size_t CountDifferentPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance);

// One line per call of the frame, for a person reading what a frame does (QOR_BENCH_DUMP).
std::string DescribeFrame(const SCapturedFrame& frame);

} // namespace qorbench
