#pragma once
// What the platform managers of the renderer ask of the render system that owns them: its GPU device and
// immediate context, and the marking of its shader constant buffers as stale. The render system installs an
// accessor that returns itself (making itself first when it does not exist yet); without one the managers find
// no device and mark nothing. Tests install a stand-in.

#include <cstdint>

namespace qorplatform
{
class CGpuDevice;
class CGpuContext;
} // namespace qorplatform

namespace qorcore
{

// Positions of the render system's constant buffers in its tables.
constexpr int32_t kConstantBufferMulWorldProjView = 0;
constexpr int32_t kConstantBufferMatrixWorldProjView = 1;
constexpr int32_t kConstantBufferMatrixWorld = 2;
constexpr int32_t kConstantBufferMaterialGlobal = 3;
constexpr int32_t kConstantBufferMaterialLight = 4;
constexpr int32_t kConstantBufferMaterialLightAndGlobal = 5;
constexpr int32_t kConstantBufferLightDirection = 6;
constexpr int32_t kConstantBufferHelpers = 7;
// TransformTexture1 to TransformTexture8 follow at 8 to 15.
constexpr int32_t kConstantBufferTransformTexture = 8;
constexpr int32_t kConstantBufferCount = 16;
// Register slots of a shader stage that constant buffers are bound to: 0 to 9.
constexpr int32_t kConstantBufferRegisterSlots = 10;

class CRenderSystemLink
{
public:
    virtual ~CRenderSystemLink() = default;
    // Null while no device exists.
    virtual qorplatform::CGpuDevice* GetDevice() = 0;
    virtual qorplatform::CGpuContext* GetDeviceContext() = 0;
    // Marks the buffer at a position stale and raises the flag that makes the next draw write the stale buffers
    // its shaders name.
    virtual void SetConstantBufferStale(int32_t position) = 0;
    // Raises the flags that make the next draw walk the constant slots of the bound vertex shader, pixel shader or
    // both (another shader was bound). Nothing by default.
    virtual void SetUpdateShaderConstants(bool vertexShader, bool pixelShader) {}
    // True when the display mode is wider and taller than the 2D design area. False by default.
    virtual bool IsWideDisplay() { return false; }
};

using RenderSystemLinkAccessor = CRenderSystemLink* (*)();

void SetRenderSystemLinkAccessor(RenderSystemLinkAccessor accessor);
// The render system through the installed accessor; null without one.
CRenderSystemLink* GetRenderSystemLink();

} // namespace qorcore
