#pragma once
// The vocabulary of the GPU layer: result codes, formats, binding and state codes and the descriptions that
// resources and state objects are made from. Codes that reach data (render settings files name comparison
// functions, blend factors, cull and fill modes, address modes and filters by number) and the result codes the
// renderer tests for keep the values the engine's data and logic were written against; the names are ours.

#include <cstdint>

#include "window/WindowTypes.h"

namespace qorplatform
{

// A result: 0 success, negative failure.
using GpuResult = int32_t;

constexpr GpuResult kGpuOk = 0;
constexpr GpuResult kGpuErrorFail = static_cast<GpuResult>(0x80004005u);
constexpr GpuResult kGpuErrorInvalidArg = static_cast<GpuResult>(0x80070057u);
constexpr GpuResult kGpuErrorOutOfMemory = static_cast<GpuResult>(0x8007000Eu);
constexpr GpuResult kGpuErrorInvalidCall = static_cast<GpuResult>(0x887A0001u);
constexpr GpuResult kGpuErrorNotFound = static_cast<GpuResult>(0x887A0002u);
constexpr GpuResult kGpuErrorMoreData = static_cast<GpuResult>(0x887A0003u);
constexpr GpuResult kGpuErrorUnsupported = static_cast<GpuResult>(0x887A0004u);
constexpr GpuResult kGpuErrorDeviceRemoved = static_cast<GpuResult>(0x887A0005u);
constexpr GpuResult kGpuErrorDeviceReset = static_cast<GpuResult>(0x887A0007u);
constexpr GpuResult kGpuErrorNotCurrentlyAvailable = static_cast<GpuResult>(0x887A0022u);

inline bool GpuFailed(GpuResult result)
{
    return result < 0;
}

// The kinds of device the renderer asks for, in the order it tries them.
enum class EGpuDriverType : uint32_t
{
    Hardware = 1,  // a renderer that runs on graphics hardware
    Reference = 2, // any renderer
    Software = 5,  // any renderer, software ones included
};

// Pixel and element formats.
enum class EGpuFormat : uint32_t
{
    Unknown = 0,
    R32G32B32A32Float = 2,
    R32G32B32Float = 6,
    R32G32Float = 16,
    R32Float = 41,
    D24UnormS8Uint = 45,
    B8G8R8A8Unorm = 87,
    // Four bytes a pixel, the fourth carries no alpha: reads give alpha 1.
    B8G8R8X8Unorm = 88,
};

// Bytes of one pixel or element of a format; 0 for Unknown.
uint32_t GpuFormatSize(EGpuFormat format);

// Usage of a resource (the layer treats them alike; kept for callers that record it).
constexpr uint32_t kGpuUsageDefault = 0;
constexpr uint32_t kGpuUsageImmutable = 1;
constexpr uint32_t kGpuUsageDynamic = 2;
constexpr uint32_t kGpuUsageStaging = 3;

// Bind flags.
constexpr uint32_t kGpuBindVertexBuffer = 0x1;
constexpr uint32_t kGpuBindConstantBuffer = 0x4;
constexpr uint32_t kGpuBindShaderResource = 0x8;
constexpr uint32_t kGpuBindRenderTarget = 0x20;
constexpr uint32_t kGpuBindDepthStencil = 0x40;

// Misc flag of a texture: mip levels can be generated from level 0.
constexpr uint32_t kGpuMiscGenerateMips = 0x1;

// Primitive topologies.
enum class EGpuTopology : uint32_t
{
    Undefined = 0,
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
};

// Comparison functions.
constexpr uint32_t kGpuComparisonNever = 1;
constexpr uint32_t kGpuComparisonLess = 2;
constexpr uint32_t kGpuComparisonEqual = 3;
constexpr uint32_t kGpuComparisonLessEqual = 4;
constexpr uint32_t kGpuComparisonGreater = 5;
constexpr uint32_t kGpuComparisonNotEqual = 6;
constexpr uint32_t kGpuComparisonGreaterEqual = 7;
constexpr uint32_t kGpuComparisonAlways = 8;

// Depth write masks.
constexpr uint32_t kGpuDepthWriteZero = 0;
constexpr uint32_t kGpuDepthWriteAll = 1;

// Stencil operations.
constexpr uint32_t kGpuStencilKeep = 1;
constexpr uint32_t kGpuStencilZero = 2;
constexpr uint32_t kGpuStencilReplace = 3;
constexpr uint32_t kGpuStencilIncrSat = 4;
constexpr uint32_t kGpuStencilDecrSat = 5;
constexpr uint32_t kGpuStencilInvert = 6;
constexpr uint32_t kGpuStencilIncr = 7;
constexpr uint32_t kGpuStencilDecr = 8;

// Fill and cull modes.
constexpr uint32_t kGpuFillWireframe = 2;
constexpr uint32_t kGpuFillSolid = 3;
constexpr uint32_t kGpuCullNone = 1;
constexpr uint32_t kGpuCullFront = 2;
constexpr uint32_t kGpuCullBack = 3;

// Blend factors.
constexpr uint32_t kGpuBlendZero = 1;
constexpr uint32_t kGpuBlendOne = 2;
constexpr uint32_t kGpuBlendSrcColor = 3;
constexpr uint32_t kGpuBlendInvSrcColor = 4;
constexpr uint32_t kGpuBlendSrcAlpha = 5;
constexpr uint32_t kGpuBlendInvSrcAlpha = 6;
constexpr uint32_t kGpuBlendDestAlpha = 7;
constexpr uint32_t kGpuBlendInvDestAlpha = 8;
constexpr uint32_t kGpuBlendDestColor = 9;
constexpr uint32_t kGpuBlendInvDestColor = 10;
constexpr uint32_t kGpuBlendSrcAlphaSat = 11;
constexpr uint32_t kGpuBlendBlendFactor = 14;
constexpr uint32_t kGpuBlendInvBlendFactor = 15;
// The source's alpha a as if the draw were made twice over itself: a blend by 1 - (1 - a)^2 = a (2 - a) over the
// target by (1 - a)^2 leaves the colour that two blends by a and 1 - a leave. Sources above 1 count as 1.
constexpr uint32_t kGpuBlendSrcAlphaTwice = 32;
constexpr uint32_t kGpuBlendInvSrcAlphaTwice = 33;

// Blend operations.
constexpr uint32_t kGpuBlendOpAdd = 1;
constexpr uint32_t kGpuBlendOpSubtract = 2;
constexpr uint32_t kGpuBlendOpRevSubtract = 3;
constexpr uint32_t kGpuBlendOpMin = 4;
constexpr uint32_t kGpuBlendOpMax = 5;

// Colour write mask bits.
constexpr uint8_t kGpuColorWriteAll = 0xF;

// Texture address modes.
constexpr uint32_t kGpuAddressWrap = 1;
constexpr uint32_t kGpuAddressMirror = 2;
constexpr uint32_t kGpuAddressClamp = 3;
constexpr uint32_t kGpuAddressBorder = 4;
constexpr uint32_t kGpuAddressMirrorOnce = 5;

// Filters: bit 0 linear mip filtering, bit 2 linear magnification, bit 4 linear minification, 0x40 anisotropic,
// 0x80 comparison.
constexpr uint32_t kGpuFilterMinMagMipPoint = 0x00;
constexpr uint32_t kGpuFilterMinMagMipLinear = 0x15;
constexpr uint32_t kGpuFilterAnisotropic = 0x55;

// Flags of ClearDepthStencilView.
constexpr uint32_t kGpuClearDepth = 0x1;
constexpr uint32_t kGpuClearStencil = 0x2;

// Flag of Present: only tell whether presenting would work.
constexpr uint32_t kGpuPresentTest = 0x1;

// Flag of GetDisplayModeList: list modes with scaling too.
constexpr uint32_t kGpuEnumModesScaling = 0x2;

// Scaling of a display mode.
constexpr uint32_t kGpuModeScalingUnspecified = 0;
constexpr uint32_t kGpuModeScalingCentered = 1;
constexpr uint32_t kGpuModeScalingStretched = 2;

// Binding slots per shader stage.
constexpr uint32_t kGpuConstantBufferSlots = 16;
constexpr uint32_t kGpuShaderResourceSlots = 16;
constexpr uint32_t kGpuSamplerSlots = 16;
constexpr uint32_t kGpuVertexBufferSlots = 16;

// An element offset that follows the previous element of the same slot.
constexpr uint32_t kGpuAppendAlignedElement = 0xFFFFFFFFu;
// Input slot classes.
constexpr uint32_t kGpuInputPerVertexData = 0;
constexpr uint32_t kGpuInputPerInstanceData = 1;

struct SGpuBufferDesc
{
    uint32_t byteWidth = 0;
    uint32_t usage = kGpuUsageDefault;
    uint32_t bindFlags = 0;
    uint32_t cpuAccessFlags = 0;
};

struct SGpuTexture2DDesc
{
    uint32_t width = 0;
    uint32_t height = 0;
    // 0 asks for the whole chain down to 1 x 1.
    uint32_t mipLevels = 1;
    EGpuFormat format = EGpuFormat::Unknown;
    uint32_t usage = kGpuUsageDefault;
    uint32_t bindFlags = kGpuBindShaderResource;
    uint32_t cpuAccessFlags = 0;
    uint32_t miscFlags = 0;
};

// The pixels of one mip level: rows from the top, rowPitch bytes apart.
struct SGpuSubresourceData
{
    const void* data = nullptr;
    uint32_t rowPitch = 0;
};

// A pixel rectangle of a texture level; right and bottom are exclusive.
struct SGpuBox
{
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t right = 0;
    uint32_t bottom = 0;
};

// A rectangle of pixels from the target's top left; right and bottom are past its last column and row.
struct SGpuRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const SGpuRect&) const = default;
};

struct SGpuStencilOpDesc
{
    uint32_t failOp = kGpuStencilKeep;
    uint32_t depthFailOp = kGpuStencilKeep;
    uint32_t passOp = kGpuStencilKeep;
    uint32_t func = kGpuComparisonAlways;
    bool operator==(const SGpuStencilOpDesc&) const = default;
};

struct SGpuDepthStencilDesc
{
    bool depthEnable = true;
    uint32_t depthWriteMask = kGpuDepthWriteAll;
    uint32_t depthFunc = kGpuComparisonLess;
    bool stencilEnable = false;
    uint8_t stencilReadMask = 0xFF;
    uint8_t stencilWriteMask = 0xFF;
    SGpuStencilOpDesc frontFace;
    SGpuStencilOpDesc backFace;
    bool operator==(const SGpuDepthStencilDesc&) const = default;
};

struct SGpuRasterizerDesc
{
    uint32_t fillMode = kGpuFillSolid;
    uint32_t cullMode = kGpuCullBack;
    // False: clockwise triangles (as seen on the screen) face the viewer.
    bool frontCounterClockwise = false;
    int32_t depthBias = 0;
    float depthBiasClamp = 0.0f;
    float slopeScaledDepthBias = 0.0f;
    bool depthClipEnable = true;
    bool operator==(const SGpuRasterizerDesc&) const = default;
};

struct SGpuRenderTargetBlendDesc
{
    bool blendEnable = false;
    uint32_t srcBlend = kGpuBlendOne;
    uint32_t destBlend = kGpuBlendZero;
    uint32_t blendOp = kGpuBlendOpAdd;
    uint32_t srcBlendAlpha = kGpuBlendOne;
    uint32_t destBlendAlpha = kGpuBlendZero;
    uint32_t blendOpAlpha = kGpuBlendOpAdd;
    uint8_t renderTargetWriteMask = kGpuColorWriteAll;
    bool operator==(const SGpuRenderTargetBlendDesc&) const = default;
};

// Only render target 0 is drawn to; the others are kept for callers that fill them.
struct SGpuBlendDesc
{
    bool alphaToCoverageEnable = false;
    bool independentBlendEnable = false;
    SGpuRenderTargetBlendDesc renderTarget[8];
    bool operator==(const SGpuBlendDesc&) const = default;
};

struct SGpuSamplerDesc
{
    uint32_t filter = kGpuFilterMinMagMipLinear;
    uint32_t addressU = kGpuAddressClamp;
    uint32_t addressV = kGpuAddressClamp;
    uint32_t addressW = kGpuAddressClamp;
    float mipLODBias = 0.0f;
    uint32_t maxAnisotropy = 1;
    uint32_t comparisonFunc = kGpuComparisonNever;
    float borderColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float minLOD = -3.402823466e+38f;
    float maxLOD = 3.402823466e+38f;
    bool operator==(const SGpuSamplerDesc&) const = default;
};

// One input of a vertex layout. Semantics are named as in the vertex declarations ("POSITION", "NORMAL", "COLOR",
// "TEXCOORD", "BLENDWEIGHT") with an index; vertex shaders read them as inputs named by semantic and index
// ("POSITION0", "TEXCOORD1").
struct SGpuInputElementDesc
{
    const char* semanticName = nullptr;
    uint32_t semanticIndex = 0;
    EGpuFormat format = EGpuFormat::Unknown;
    uint32_t inputSlot = 0;
    uint32_t alignedByteOffset = kGpuAppendAlignedElement;
    uint32_t inputSlotClass = kGpuInputPerVertexData;
    uint32_t instanceDataStepRate = 0;
};

struct SGpuViewport
{
    float topLeftX = 0.0f;
    float topLeftY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float minDepth = 0.0f;
    float maxDepth = 1.0f;
    bool operator==(const SGpuViewport&) const = default;
};

struct SGpuSwapChainDesc
{
    uint32_t width = 0;
    uint32_t height = 0;
    EGpuFormat format = EGpuFormat::B8G8R8A8Unorm;
    uint32_t bufferCount = 2;
    WindowHandle window = WindowHandle::None;
    bool windowed = true;
    uint32_t swapEffect = 0;
    uint32_t flags = 0;
};

// One display mode of an output.
struct SGpuModeDesc
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t refreshNumerator = 0;
    uint32_t refreshDenominator = 0;
    EGpuFormat format = EGpuFormat::Unknown;
    uint32_t scanlineOrdering = 0;
    uint32_t scaling = kGpuModeScalingUnspecified;
};

// The vertex-shader input location of a semantic, or -1 for one the layer does not know. Every vertex shader and
// input layout of the layer uses this one table.
int32_t GpuSemanticLocation(const char* semanticName, uint32_t semanticIndex);
// The input name of a location ("POSITION0"); null for an unused one.
const char* GpuSemanticInputName(int32_t location);
constexpr int32_t kGpuSemanticLocations = 16;

} // namespace qorplatform
