#pragma once
// The GPU layer: a device that makes resources and state objects, the immediate context that binds them and
// draws, and the swap chain that presents a window's back buffer. Objects are shared: whoever holds a pointer
// keeps the object, and the context keeps what is bound to it until it is unbound or ClearState runs.
//
// Conventions of the layer, the same on every backend: matrices are the callers' business (constant buffers are
// plain bytes); clip-space depth runs from 0 to 1; clockwise triangles face the viewer unless the rasterizer
// state says otherwise; viewports and texture rows count from the top; pixels are 32-bit B, G, R, A.
//
// Shaders are GLSL source text for their stage. A vertex and pixel shader pair is linked on its first draw and
// kept. Shader inputs are named after their semantic ("POSITION0", "TEXCOORD1"); a uniform block whose name ends
// in a number N is the constant buffer of register slot N of the stage that reads it (the vertex stage when both
// do); a sampler whose name ends in a number N reads texture and sampler slot N (slot 0 without a number).
//
// CGpuPlatform is the entry point. The OpenGL backend is the real one; CGpuPlatformNull records every call, so
// engine tests run without a context.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gpu/GpuTypes.h"

namespace qorplatform
{

class CGpuObject : public std::enable_shared_from_this<CGpuObject>
{
public:
    CGpuObject();
    CGpuObject(const CGpuObject&) = delete;
    CGpuObject& operator=(const CGpuObject&) = delete;
    virtual ~CGpuObject() = default;
    // A number that no other object of the process ever had.
    uint64_t GetId() const { return m_uiId; }

private:
    uint64_t m_uiId;
};

class CGpuBuffer : public CGpuObject
{
public:
    explicit CGpuBuffer(const SGpuBufferDesc& desc) : m_Desc(desc) {}
    const SGpuBufferDesc& GetDesc() const { return m_Desc; }
    // Whether `box` names bytes of this buffer: left below right, right not past the end (top and bottom are not
    // read).
    bool HoldsRange(const SGpuBox* box) const
    {
        return box != nullptr && box->left < box->right && box->right <= m_Desc.byteWidth;
    }

private:
    SGpuBufferDesc m_Desc;
};

class CGpuTexture2D : public CGpuObject
{
public:
    explicit CGpuTexture2D(const SGpuTexture2DDesc& desc) : m_Desc(desc) {}
    // The description with the real number of mip levels.
    const SGpuTexture2DDesc& GetDesc() const { return m_Desc; }

private:
    SGpuTexture2DDesc m_Desc;
};

// Views name the texture they read or draw into and keep it alive.
class CGpuTextureView : public CGpuObject
{
public:
    explicit CGpuTextureView(std::shared_ptr<CGpuTexture2D> texture) : m_pTexture(std::move(texture)) {}
    CGpuTexture2D* GetTexture() const { return m_pTexture.get(); }
    const std::shared_ptr<CGpuTexture2D>& GetTexturePtr() const { return m_pTexture; }

private:
    std::shared_ptr<CGpuTexture2D> m_pTexture;
};

class CGpuShaderResourceView : public CGpuTextureView
{
public:
    using CGpuTextureView::CGpuTextureView;
};

class CGpuRenderTargetView : public CGpuTextureView
{
public:
    using CGpuTextureView::CGpuTextureView;
};

class CGpuDepthStencilView : public CGpuTextureView
{
public:
    using CGpuTextureView::CGpuTextureView;
};

template <typename Desc> class CGpuStateObject : public CGpuObject
{
public:
    explicit CGpuStateObject(const Desc& desc) : m_Desc(desc) {}
    const Desc& GetDesc() const { return m_Desc; }

private:
    Desc m_Desc;
};

class CGpuSamplerState : public CGpuStateObject<SGpuSamplerDesc>
{
public:
    using CGpuStateObject::CGpuStateObject;
};

class CGpuDepthStencilState : public CGpuStateObject<SGpuDepthStencilDesc>
{
public:
    using CGpuStateObject::CGpuStateObject;
};

class CGpuRasterizerState : public CGpuStateObject<SGpuRasterizerDesc>
{
public:
    using CGpuStateObject::CGpuStateObject;
};

class CGpuBlendState : public CGpuStateObject<SGpuBlendDesc>
{
public:
    using CGpuStateObject::CGpuStateObject;
};

// A vertex layout: the elements with their offsets resolved.
class CGpuInputLayout : public CGpuObject
{
public:
    struct SElement
    {
        int32_t location = -1;
        EGpuFormat format = EGpuFormat::Unknown;
        uint32_t inputSlot = 0;
        uint32_t offset = 0;
        bool perInstance = false;
        uint32_t stepRate = 0;
    };
    explicit CGpuInputLayout(std::vector<SElement> elements) : m_Elements(std::move(elements)) {}
    const std::vector<SElement>& GetElements() const { return m_Elements; }

private:
    std::vector<SElement> m_Elements;
};

// Checks the elements of a layout and resolves their locations and offsets; kGpuErrorInvalidArg for an unknown
// semantic or format, a slot out of range or a location given twice.
GpuResult ResolveGpuInputElements(const SGpuInputElementDesc* elements, uint32_t count,
                                  std::vector<CGpuInputLayout::SElement>& resolved);

class CGpuVertexShader : public CGpuObject
{
};

class CGpuPixelShader : public CGpuObject
{
};

class CGpuContext;

class CGpuDevice
{
public:
    CGpuDevice() = default;
    CGpuDevice(const CGpuDevice&) = delete;
    CGpuDevice& operator=(const CGpuDevice&) = delete;
    virtual ~CGpuDevice() = default;

    // `initialData` fills the whole buffer (byteWidth bytes) when given; otherwise the buffer starts zeroed.
    virtual GpuResult CreateBuffer(const SGpuBufferDesc& desc, const void* initialData,
                                   std::shared_ptr<CGpuBuffer>& buffer) = 0;
    // `initialData`, when given, holds one entry per mip level.
    virtual GpuResult CreateTexture2D(const SGpuTexture2DDesc& desc, const SGpuSubresourceData* initialData,
                                      std::shared_ptr<CGpuTexture2D>& texture) = 0;
    virtual GpuResult CreateShaderResourceView(const std::shared_ptr<CGpuTexture2D>& texture,
                                               std::shared_ptr<CGpuShaderResourceView>& view) = 0;
    virtual GpuResult CreateRenderTargetView(const std::shared_ptr<CGpuTexture2D>& texture,
                                             std::shared_ptr<CGpuRenderTargetView>& view) = 0;
    virtual GpuResult CreateDepthStencilView(const std::shared_ptr<CGpuTexture2D>& texture,
                                             std::shared_ptr<CGpuDepthStencilView>& view) = 0;
    virtual GpuResult CreateSamplerState(const SGpuSamplerDesc& desc, std::shared_ptr<CGpuSamplerState>& state) = 0;
    virtual GpuResult CreateDepthStencilState(const SGpuDepthStencilDesc& desc,
                                              std::shared_ptr<CGpuDepthStencilState>& state) = 0;
    virtual GpuResult CreateRasterizerState(const SGpuRasterizerDesc& desc,
                                            std::shared_ptr<CGpuRasterizerState>& state) = 0;
    virtual GpuResult CreateBlendState(const SGpuBlendDesc& desc, std::shared_ptr<CGpuBlendState>& state) = 0;
    // `code` is the shader's source text, `size` bytes (a terminating zero is not needed).
    virtual GpuResult CreateVertexShader(const void* code, size_t size, std::shared_ptr<CGpuVertexShader>& shader) = 0;
    virtual GpuResult CreatePixelShader(const void* code, size_t size, std::shared_ptr<CGpuPixelShader>& shader) = 0;
    // Checked against the vertex shader: every input it reads must come from an element.
    virtual GpuResult CreateInputLayout(const SGpuInputElementDesc* elements, uint32_t count, const void* code,
                                        size_t size, std::shared_ptr<CGpuInputLayout>& layout) = 0;

    virtual std::shared_ptr<CGpuContext> GetImmediateContext() = 0;
    // kGpuOk, or why the device stopped working.
    virtual GpuResult GetDeviceRemovedReason() = 0;
    virtual EGpuDriverType GetDriverType() const = 0;
    // The compiler's or linker's words on the last shader that failed, or why the last refused buffer update was.
    virtual std::string GetLastMessage() const = 0;

    // Test hook: the device behaves as a lost one from now on (presenting reports it, creation fails). OpenGL
    // devices are never lost by themselves.
    virtual void ForceDeviceLoss() = 0;
};

class CGpuContext
{
public:
    CGpuContext() = default;
    CGpuContext(const CGpuContext&) = delete;
    CGpuContext& operator=(const CGpuContext&) = delete;
    virtual ~CGpuContext() = default;

    virtual void IASetInputLayout(CGpuInputLayout* layout) = 0;
    virtual void IASetVertexBuffers(uint32_t startSlot, uint32_t count, CGpuBuffer* const* buffers,
                                    const uint32_t* strides, const uint32_t* offsets) = 0;
    virtual void IASetPrimitiveTopology(EGpuTopology topology) = 0;
    virtual void VSSetShader(CGpuVertexShader* shader) = 0;
    virtual void PSSetShader(CGpuPixelShader* shader) = 0;
    virtual void VSSetConstantBuffers(uint32_t startSlot, uint32_t count, CGpuBuffer* const* buffers) = 0;
    virtual void PSSetConstantBuffers(uint32_t startSlot, uint32_t count, CGpuBuffer* const* buffers) = 0;
    virtual void PSSetShaderResources(uint32_t startSlot, uint32_t count, CGpuShaderResourceView* const* views) = 0;
    virtual void PSSetSamplers(uint32_t startSlot, uint32_t count, CGpuSamplerState* const* samplers) = 0;
    // A null state object means the default description.
    virtual void OMSetDepthStencilState(CGpuDepthStencilState* state, uint32_t stencilRef) = 0;
    virtual void RSSetState(CGpuRasterizerState* state) = 0;
    virtual void OMSetBlendState(CGpuBlendState* state, const float blendFactor[4], uint32_t sampleMask) = 0;
    virtual void OMSetRenderTargets(CGpuRenderTargetView* renderTarget, CGpuDepthStencilView* depthStencil) = 0;
    virtual void RSSetViewports(uint32_t count, const SGpuViewport* viewports) = 0;
    // Draws keep only their pixels inside the rectangle; null lets them draw anywhere again (the default).
    virtual void RSSetScissorRect(const SGpuRect* rect) = 0;

    // Clears ignore the bound states.
    virtual void ClearRenderTargetView(CGpuRenderTargetView* view, const float color[4]) = 0;
    virtual void ClearDepthStencilView(CGpuDepthStencilView* view, uint32_t flags, float depth, uint8_t stencil) = 0;

    // The whole buffer from `data`.
    virtual void UpdateSubresource(CGpuBuffer* buffer, const void* data) = 0;
    // The bytes from `box->left` to `box->right` (byte offsets; top and bottom are not read) from `data`, which
    // points at the first of them. A box that is null, empty or reaches past the end writes nothing; the device's
    // last message says why.
    virtual void UpdateSubresource(CGpuBuffer* buffer, const SGpuBox* box, const void* data) = 0;
    // A mip level, or a box of it, from rows `rowPitch` bytes apart.
    virtual void UpdateSubresource(CGpuTexture2D* texture, uint32_t mipLevel, const SGpuBox* box, const void* data,
                                   uint32_t rowPitch) = 0;
    virtual void GenerateMips(CGpuShaderResourceView* view) = 0;
    // Reads a mip level of a colour texture (the back buffer included) into `data`: rows from the top,
    // `rowPitch` bytes apart, B, G, R, A.
    virtual GpuResult ReadTexture2D(CGpuTexture2D* texture, uint32_t mipLevel, void* data, uint32_t rowPitch) = 0;

    virtual void Draw(uint32_t vertexCount, uint32_t startVertex) = 0;

    // Unbinds everything and goes back to the default states.
    virtual void ClearState() = 0;
    virtual void Flush() = 0;
};

class CGpuSwapChain
{
public:
    CGpuSwapChain() = default;
    CGpuSwapChain(const CGpuSwapChain&) = delete;
    CGpuSwapChain& operator=(const CGpuSwapChain&) = delete;
    virtual ~CGpuSwapChain() = default;

    // Shows the back buffer in the window, waiting for `syncInterval` vertical blanks (0 or 1). With
    // kGpuPresentTest nothing is shown; the result tells whether it could be.
    virtual GpuResult Present(uint32_t syncInterval, uint32_t flags) = 0;
    // The back buffer (index 0), a colour texture of the chain's size and format.
    virtual GpuResult GetBuffer(uint32_t index, std::shared_ptr<CGpuTexture2D>& texture) = 0;
    // New back buffers; a width or height of 0 takes the window's.
    virtual GpuResult ResizeBuffers(uint32_t bufferCount, uint32_t width, uint32_t height, EGpuFormat format,
                                    uint32_t flags) = 0;
    virtual GpuResult GetDesc(SGpuSwapChainDesc& desc) = 0;
};

// A display output and its modes.
class CGpuOutput
{
public:
    virtual ~CGpuOutput() = default;
    // With `modes` null: `count` receives the number of modes. Otherwise fills at most `count` entries and sets
    // `count` to the number written; kGpuErrorMoreData when there are more.
    virtual GpuResult GetDisplayModeList(EGpuFormat format, uint32_t flags, uint32_t& count, SGpuModeDesc* modes) = 0;
};

class CGpuAdapter
{
public:
    virtual ~CGpuAdapter() = default;
    // kGpuErrorNotFound past the last output.
    virtual GpuResult EnumOutputs(uint32_t index, std::shared_ptr<CGpuOutput>& output) = 0;
};

class CGpuPlatform
{
public:
    CGpuPlatform() = default;
    CGpuPlatform(const CGpuPlatform&) = delete;
    CGpuPlatform& operator=(const CGpuPlatform&) = delete;
    virtual ~CGpuPlatform() = default;

    // A device, its immediate context and a swap chain on the window that the description names.
    virtual GpuResult CreateDeviceAndSwapChain(EGpuDriverType driverType, const SGpuSwapChainDesc& desc,
                                               std::shared_ptr<CGpuSwapChain>& swapChain,
                                               std::shared_ptr<CGpuDevice>& device,
                                               std::shared_ptr<CGpuContext>& context) = 0;
    // kGpuErrorNotFound past the last adapter.
    virtual GpuResult EnumAdapters(uint32_t index, std::shared_ptr<CGpuAdapter>& adapter) = 0;
};

// The GPU layer in use: the one installed with SetGpuPlatform, else the OpenGL backend, made on first use.
CGpuPlatform* GetGpuPlatform();
// Installs a backend (not owned; null goes back to the OpenGL backend).
void SetGpuPlatform(CGpuPlatform* platform);
// Destroys the OpenGL backend if it was made.
void DestroyGpuPlatform();

} // namespace qorplatform
