#pragma once
// The OpenGL 3.3 core backend of the GPU layer (internal). One SDL GL context per device: the core holds the
// context, the entry points, what GL has bound now (so that nothing is bound twice), the framebuffers made for
// render-target and depth pairs, and the programs linked from vertex and pixel shader pairs.
//
// Images are kept the GL way: rows from the bottom in textures that are drawn into, so the picture matches the
// top-left conventions of the layer when it is shown, read back or cleared; textures filled from memory keep
// their first row at texture coordinate v = 0, so that shaders sample them with the layer's coordinates.

#include <memory>
#include <string>
#include <vector>

#include "gpu/GlFunctions.h"
#include "gpu/GpuDevice.h"

typedef void* SDL_GLContext;

namespace qorplatform
{

// The value the core keeps bound for the window's own framebuffer (GL's framebuffer 0): 0 means nothing bound.
constexpr GLuint kGlWindowFramebuffer = 0xFFFFFFFFu;

// The texture unit that uploads and read-backs bind to, away from the shaders' units.
constexpr GLuint kGlScratchUnit = kGpuShaderResourceSlots;
// Constant buffers of the pixel stage are bound after those of the vertex stage.
constexpr GLuint kGlPixelConstantBase = kGpuConstantBufferSlots;

class CGlCore
{
public:
    CGlCore(SDL_GLContext context, WindowHandle window);
    ~CGlCore();
    CGlCore(const CGlCore&) = delete;
    CGlCore& operator=(const CGlCore&) = delete;

    // Makes the context current on its window; false when the window is gone.
    bool MakeCurrent();
    // Loads the entry points and sets up the context; false when it is not usable.
    bool Init();
    // The renderer is a software one.
    bool IsSoftwareRenderer();

    // A framebuffer with these attachments (0 for none), made on first use; kGlWindowFramebuffer for the window's
    // colour texture and for the depth texture paired with it.
    GLuint GetFramebuffer(GLuint colorTexture, GLuint depthTexture);
    // The same, always of the textures themselves (the window's colour texture too).
    GLuint GetTextureFramebuffer(GLuint colorTexture, GLuint depthTexture);
    void BindFramebuffer(GLuint framebuffer);
    // Binds a framebuffer to one target without changing what the core keeps bound (kGlWindowFramebuffer too).
    void BindFramebufferTo(GLenum target, GLuint framebuffer);
    // Whether the window's framebuffer has the colour, depth and stencil bits of the layer's back buffer, so that
    // drawing into it needs no offscreen copy.
    bool CanDrawToWindow();
    // Makes `depthTexture` (of the back buffer's size) the one that stands for the window's depth and stencil; on
    // a change the texture that stood for it gets the window's content and the window gets the new texture's.
    void PairWindowDepth(GLuint depthTexture, GLint width, GLint height);
    // Copies the window's back buffer into the window's colour texture's own storage, so that read-backs find the
    // presented picture once the swap has shown it (a window's back buffer is undefined after a swap).
    void KeepPresented(GLint width, GLint height);
    // Copies the kept picture back into the window's back buffer, for a present with nothing drawn since the last.
    void RestorePresented(GLint width, GLint height);
    void ForgetTexture(GLuint texture);

    // The program of a shader pair, linked on first use; 0 when it does not link. With `twice` the pixel shader is
    // the pair's twice-blend variant (CompileTwiceShader), whose colour output is bound as the first source.
    GLuint GetProgram(uint64_t vertexId, GLuint vertexShader, uint64_t pixelId, GLuint pixelShader, bool twice = false,
                      const std::string& output = std::string());
    void ForgetShader(uint64_t id);
    void UseProgram(GLuint program);

    // Binds a texture to the scratch unit.
    void BindScratchTexture(GLuint texture);
    void BindTexture(GLuint unit, GLuint texture);
    void BindArrayBuffer(GLuint buffer);

    // Source text of a stage, ready for the compiler: a version line when it has none, and for vertex shaders
    // without clip control the remap of depth from -1..1 to 0..1.
    std::string PrepareSource(const void* code, size_t size, bool vertex) const;
    // Compiles a shader; 0 with lastMessage set when it does not compile.
    GLuint CompileShader(GLenum stage, const void* code, size_t size);
    // The pixel shader's single colour output (`out vec4 <name>;`), empty when it has none or several.
    static std::string ColourOutput(const std::string& source);
    // The pixel shader's source with a second output, for blend factors of the source alpha taken twice: the
    // stage's own main runs first, then the second output gets a (2 - a) of its colour's alpha. 0 when the source
    // has no single colour output or does not compile.
    GLuint CompileTwiceShader(const std::string& source);
    // Names every known semantic input before a link.
    void BindSemanticLocations(GLuint program);

    SGlFunctions gl;
    SDL_GLContext glContext;
    WindowHandle window;
    bool bLost = false;
    bool bClipControl = false;
    bool bAnisotropic = false;
    float fMaxAnisotropy = 1.0f;
    std::string lastMessage;
    GLuint vertexArray = 0;

    // The back buffer's colour texture while frames are drawn straight into the window's framebuffer (0 while
    // they are drawn into the texture and copied at present), and the depth texture drawn as the window's depth.
    // Their own storage is then left alone.
    GLuint windowColor = 0;
    GLuint windowDepth = 0;
    // The window's swap leaves its back buffer as it was (a single-buffered surface, such as an offscreen one), so
    // read-backs after a present need no copy of it.
    bool bSwapKeepsWindow = false;
    // The window's colour texture holds the picture presented last (kept by KeepPresented), until drawing into the
    // window starts again: read-backs of the back buffer read the texture meanwhile.
    bool bPresentedKept = false;
    // Whether GL's scissor test is on; the core's own whole-target copies turn it off around them.
    bool bScissorTest = false;
    void SetScissorTest(bool on);

    // What GL has bound now.
    GLuint boundFramebuffer = 0;
    GLuint currentProgram = 0;
    GLuint activeUnit = 0;
    GLuint unitTextures[kGpuShaderResourceSlots + 1] = {};
    GLuint arrayBuffer = 0;

private:
    struct SFramebuffer
    {
        GLuint color;
        GLuint depth;
        GLuint framebuffer;
    };
    struct SProgram
    {
        uint64_t vertexId;
        uint64_t pixelId;
        bool twice;
        GLuint program;
    };
    void SetUpProgramSlots(GLuint program);

    std::vector<SFramebuffer> m_Framebuffers;
    std::vector<SProgram> m_Programs;
    bool m_bVideo = false;
};

using GlCorePtr = std::shared_ptr<CGlCore>;

class CGpuBufferGl : public CGpuBuffer
{
public:
    CGpuBufferGl(const SGpuBufferDesc& desc, GlCorePtr core, GLuint name);
    ~CGpuBufferGl() override;
    GlCorePtr core;
    GLuint name;
};

class CGpuTexture2DGl : public CGpuTexture2D
{
public:
    CGpuTexture2DGl(const SGpuTexture2DDesc& desc, GlCorePtr core, GLuint name);
    ~CGpuTexture2DGl() override;
    // Rows are kept from the bottom (textures that are drawn into).
    bool IsBottomUp() const { return (GetDesc().bindFlags & (kGpuBindRenderTarget | kGpuBindDepthStencil)) != 0; }
    bool IsDepth() const { return GetDesc().format == EGpuFormat::D24UnormS8Uint; }
    GlCorePtr core;
    GLuint name;
};

class CGpuSamplerStateGl : public CGpuSamplerState
{
public:
    CGpuSamplerStateGl(const SGpuSamplerDesc& desc, GlCorePtr core, GLuint name);
    ~CGpuSamplerStateGl() override;
    GlCorePtr core;
    GLuint name;
};

class CGpuVertexShaderGl : public CGpuVertexShader
{
public:
    CGpuVertexShaderGl(GlCorePtr core, GLuint name);
    ~CGpuVertexShaderGl() override;
    GlCorePtr core;
    GLuint name;
};

class CGpuPixelShaderGl : public CGpuPixelShader
{
public:
    CGpuPixelShaderGl(GlCorePtr core, GLuint name, std::string source);
    ~CGpuPixelShaderGl() override;
    // The variant for the blend factors of the source alpha taken twice, compiled at its first draw (0 when it
    // cannot be made: such draws are then made twice with the plain factors).
    GLuint TwiceName();
    GlCorePtr core;
    GLuint name;
    std::string source;
    std::string output;
    GLuint twiceName = 0;
    bool bTwiceTried = false;
};

// The usage hint a buffer is made and replaced with.
GLenum GlBufferUsage(const SGpuBufferDesc& desc);

// Whether a swap leaves the window's back buffer holding the picture it showed, so that read-backs after a present
// need no copy of it: a single-buffered surface, or Mesa's software rasterisers on X11, whose swap copies their
// own back buffer into the window (null names are unknown).
bool GlSwapKeepsBackBuffer(bool doubleBuffered, const char* videoDriver, const char* renderer);

// The GL name of an object of this core; 0 for null or an object of another device.
GLuint GlName(const CGlCore* core, CGpuBuffer* buffer);
GLuint GlName(const CGlCore* core, CGpuTexture2D* texture);
GLuint GlName(const CGlCore* core, CGpuTextureView* view);
GLuint GlName(const CGlCore* core, CGpuSamplerState* sampler);

class CGpuContextGl : public CGpuContext
{
public:
    explicit CGpuContextGl(GlCorePtr core);

    void IASetInputLayout(CGpuInputLayout* layout) override;
    void IASetVertexBuffers(uint32_t startSlot, uint32_t count, CGpuBuffer* const* buffers, const uint32_t* strides,
                            const uint32_t* offsets) override;
    void IASetPrimitiveTopology(EGpuTopology topology) override;
    void VSSetShader(CGpuVertexShader* shader) override;
    void PSSetShader(CGpuPixelShader* shader) override;
    void VSSetConstantBuffers(uint32_t startSlot, uint32_t count, CGpuBuffer* const* buffers) override;
    void PSSetConstantBuffers(uint32_t startSlot, uint32_t count, CGpuBuffer* const* buffers) override;
    void PSSetShaderResources(uint32_t startSlot, uint32_t count, CGpuShaderResourceView* const* views) override;
    void PSSetSamplers(uint32_t startSlot, uint32_t count, CGpuSamplerState* const* samplers) override;
    void OMSetDepthStencilState(CGpuDepthStencilState* state, uint32_t stencilRef) override;
    void RSSetState(CGpuRasterizerState* state) override;
    void OMSetBlendState(CGpuBlendState* state, const float blendFactor[4], uint32_t sampleMask) override;
    void OMSetRenderTargets(CGpuRenderTargetView* renderTarget, CGpuDepthStencilView* depthStencil) override;
    void RSSetViewports(uint32_t count, const SGpuViewport* viewports) override;
    void RSSetScissorRect(const SGpuRect* rect) override;
    void ClearRenderTargetView(CGpuRenderTargetView* view, const float color[4]) override;
    void ClearDepthStencilView(CGpuDepthStencilView* view, uint32_t flags, float depth, uint8_t stencil) override;
    void UpdateSubresource(CGpuBuffer* buffer, const void* data) override;
    void UpdateSubresource(CGpuBuffer* buffer, const SGpuBox* box, const void* data) override;
    void UpdateSubresource(CGpuTexture2D* texture, uint32_t mipLevel, const SGpuBox* box, const void* data,
                           uint32_t rowPitch) override;
    void GenerateMips(CGpuShaderResourceView* view) override;
    GpuResult ReadTexture2D(CGpuTexture2D* texture, uint32_t mipLevel, void* data, uint32_t rowPitch) override;
    void Draw(uint32_t vertexCount, uint32_t startVertex) override;
    void ClearState() override;
    void Flush() override;

    // Copies a colour texture to the window's framebuffer, scaled to the window.
    void BlitToWindow(CGpuTexture2DGl* texture, int windowWidth, int windowHeight);
    // Puts every GL state back to the layer's defaults (a new context).
    void ApplyDefaults();

private:
    struct SVertexSlot
    {
        std::shared_ptr<CGpuObject> buffer;
        GLuint name = 0;
        uint32_t stride = 0;
        uint32_t offset = 0;
    };
    bool Ready();
    void ApplyDepthState(const SGpuDepthStencilDesc& desc, uint32_t stencilRef, bool force);
    void ApplyRasterizerState(const SGpuRasterizerDesc& desc, bool force);
    void ApplyBlendState(const SGpuRenderTargetBlendDesc& desc, const float factor[4], bool force);
    // A draw under a blend by the source alpha taken twice whose pixel shader has no variant for it.
    void DrawTwiceByPlainBlends(uint32_t vertexCount, uint32_t startVertex);
    void ApplyViewport();
    // The scissor rectangle in GL's window coordinates of the bound target; on or off as it is set.
    void ApplyScissor();
    // Clears and blits fill whole targets: the scissor test is off around them.
    void PauseScissor();
    void ResumeScissor();
    void ApplyVertexInputs();
    void SetColorMask(uint8_t mask);
    void SetConstantBuffers(GLuint base, uint32_t startSlot, uint32_t count, CGpuBuffer* const* buffers);

    GlCorePtr m_pCore;
    std::shared_ptr<CGpuObject> m_pLayout;
    SVertexSlot m_VertexSlots[kGpuVertexBufferSlots];
    bool m_bInputsDirty = true;
    uint32_t m_uiEnabledLocations = 0;
    GLenum m_Mode = GL_TRIANGLES;
    std::shared_ptr<CGpuObject> m_pVertexShader;
    std::shared_ptr<CGpuObject> m_pPixelShader;
    // The program of the shader pair of the last draw.
    uint64_t m_uiDrawVertexId = 0;
    uint64_t m_uiDrawPixelId = 0;
    bool m_bDrawTwice = false;
    GLuint m_DrawProgram = 0;
    std::shared_ptr<CGpuObject> m_ConstantBuffers[2 * kGpuConstantBufferSlots];
    GLuint m_ConstantNames[2 * kGpuConstantBufferSlots] = {};
    std::shared_ptr<CGpuObject> m_Views[kGpuShaderResourceSlots];
    std::shared_ptr<CGpuObject> m_Samplers[kGpuSamplerSlots];
    GLuint m_SamplerNames[kGpuSamplerSlots] = {};
    std::shared_ptr<CGpuObject> m_pDepthState;
    std::shared_ptr<CGpuObject> m_pRasterizerState;
    std::shared_ptr<CGpuObject> m_pBlendState;
    std::shared_ptr<CGpuRenderTargetView> m_pRenderTarget;
    std::shared_ptr<CGpuDepthStencilView> m_pDepthStencil;
    uint32_t m_uiTargetHeight = 0;
    SGpuViewport m_Viewport;
    bool m_bScissor = false;
    SGpuRect m_Scissor;

    // What GL has applied.
    SGpuDepthStencilDesc m_AppliedDepth;
    uint32_t m_uiAppliedStencilRef = 0;
    // Until a stencil test is switched on or the stencil is cleared on purpose, nothing can read the stencil bits,
    // so a clear of depth alone may clear them too: a whole-value clear, where the software renderer otherwise
    // rewrites every depth value around the stencil bits it must keep.
    bool m_bStencilInUse = false;
    SGpuRasterizerDesc m_AppliedRasterizer;
    SGpuRenderTargetBlendDesc m_AppliedBlend;
    float m_AppliedBlendFactor[4] = {};
    // The applied blend takes the source's alpha twice (kGpuBlendSrcAlphaTwice and its inverse): draws need the
    // pixel shader's second output.
    bool m_bBlendTwice = false;
};

class CGpuDeviceGl : public CGpuDevice
{
public:
    CGpuDeviceGl(GlCorePtr core, std::shared_ptr<CGpuContextGl> context, EGpuDriverType driverType);

    GpuResult CreateBuffer(const SGpuBufferDesc& desc, const void* initialData,
                           std::shared_ptr<CGpuBuffer>& buffer) override;
    GpuResult CreateTexture2D(const SGpuTexture2DDesc& desc, const SGpuSubresourceData* initialData,
                              std::shared_ptr<CGpuTexture2D>& texture) override;
    GpuResult CreateShaderResourceView(const std::shared_ptr<CGpuTexture2D>& texture,
                                       std::shared_ptr<CGpuShaderResourceView>& view) override;
    GpuResult CreateRenderTargetView(const std::shared_ptr<CGpuTexture2D>& texture,
                                     std::shared_ptr<CGpuRenderTargetView>& view) override;
    GpuResult CreateDepthStencilView(const std::shared_ptr<CGpuTexture2D>& texture,
                                     std::shared_ptr<CGpuDepthStencilView>& view) override;
    GpuResult CreateSamplerState(const SGpuSamplerDesc& desc, std::shared_ptr<CGpuSamplerState>& state) override;
    GpuResult CreateDepthStencilState(const SGpuDepthStencilDesc& desc,
                                      std::shared_ptr<CGpuDepthStencilState>& state) override;
    GpuResult CreateRasterizerState(const SGpuRasterizerDesc& desc,
                                    std::shared_ptr<CGpuRasterizerState>& state) override;
    GpuResult CreateBlendState(const SGpuBlendDesc& desc, std::shared_ptr<CGpuBlendState>& state) override;
    GpuResult CreateVertexShader(const void* code, size_t size, std::shared_ptr<CGpuVertexShader>& shader) override;
    GpuResult CreatePixelShader(const void* code, size_t size, std::shared_ptr<CGpuPixelShader>& shader) override;
    GpuResult CreateInputLayout(const SGpuInputElementDesc* elements, uint32_t count, const void* code, size_t size,
                                std::shared_ptr<CGpuInputLayout>& layout) override;
    std::shared_ptr<CGpuContext> GetImmediateContext() override { return m_pContext; }
    GpuResult GetDeviceRemovedReason() override;
    EGpuDriverType GetDriverType() const override { return m_DriverType; }
    std::string GetLastMessage() const override { return m_pCore->lastMessage; }
    void ForceDeviceLoss() override { m_pCore->bLost = true; }

    // Makes a colour or depth texture in GL; 0 on failure.
    GpuResult MakeTexture(const SGpuTexture2DDesc& desc, const SGpuSubresourceData* initialData,
                          std::shared_ptr<CGpuTexture2D>& texture);

private:
    // kGpuOk when objects can be made now.
    GpuResult CanCreate();
    // Compiles one shader stage from GLSL source; 0 with `result` set when the device or the source refuses.
    GLuint CompileStage(GLenum stage, const void* code, size_t size, GpuResult& result);

    GlCorePtr m_pCore;
    std::shared_ptr<CGpuContextGl> m_pContext;
    EGpuDriverType m_DriverType;
};

class CGpuSwapChainGl : public CGpuSwapChain
{
public:
    CGpuSwapChainGl(GlCorePtr core, std::shared_ptr<CGpuContextGl> context, std::shared_ptr<CGpuDeviceGl> device,
                    const SGpuSwapChainDesc& desc);

    GpuResult Present(uint32_t syncInterval, uint32_t flags) override;
    GpuResult GetBuffer(uint32_t index, std::shared_ptr<CGpuTexture2D>& texture) override;
    GpuResult ResizeBuffers(uint32_t bufferCount, uint32_t width, uint32_t height, EGpuFormat format,
                            uint32_t flags) override;
    GpuResult GetDesc(SGpuSwapChainDesc& desc) override;

    // Makes the back buffer for the description's size (0 takes the window's).
    GpuResult CreateBackBuffer();

private:
    GlCorePtr m_pCore;
    std::shared_ptr<CGpuContextGl> m_pContext;
    std::shared_ptr<CGpuDeviceGl> m_pDevice;
    SGpuSwapChainDesc m_Desc;
    std::shared_ptr<CGpuTexture2D> m_pBackBuffer;
    int m_iSyncInterval = -1;
    // The window's framebuffer can stand for the back buffer (CGlCore::CanDrawToWindow).
    bool m_bWindowHasBits = false;
};

class CGpuPlatformGl : public CGpuPlatform
{
public:
    GpuResult CreateDeviceAndSwapChain(EGpuDriverType driverType, const SGpuSwapChainDesc& desc,
                                       std::shared_ptr<CGpuSwapChain>& swapChain, std::shared_ptr<CGpuDevice>& device,
                                       std::shared_ptr<CGpuContext>& context) override;
    GpuResult EnumAdapters(uint32_t index, std::shared_ptr<CGpuAdapter>& adapter) override;
};

} // namespace qorplatform
