#include <algorithm>
#include <cstring>
#include <vector>

#include "gpu/GpuGl.h"

namespace qorplatform
{

namespace
{
constexpr uint32_t kMaxTextureSide = 16384;

bool ValidComparison(uint32_t func)
{
    return func >= kGpuComparisonNever && func <= kGpuComparisonAlways;
}

bool ValidStencilOps(const SGpuStencilOpDesc& ops)
{
    auto valid = [](uint32_t op) { return op >= kGpuStencilKeep && op <= kGpuStencilDecr; };
    return valid(ops.failOp) && valid(ops.depthFailOp) && valid(ops.passOp) && ValidComparison(ops.func);
}

bool ValidBlendFactor(uint32_t factor)
{
    return (factor >= kGpuBlendZero && factor <= kGpuBlendSrcAlphaSat) || factor == kGpuBlendBlendFactor ||
           factor == kGpuBlendInvBlendFactor || factor == kGpuBlendSrcAlphaTwice || factor == kGpuBlendInvSrcAlphaTwice;
}

bool ValidBlendOp(uint32_t op)
{
    return op >= kGpuBlendOpAdd && op <= kGpuBlendOpMax;
}

bool ValidAddress(uint32_t mode)
{
    return mode >= kGpuAddressWrap && mode <= kGpuAddressMirrorOnce;
}

GLenum GlAddress(uint32_t mode)
{
    switch (mode)
    {
        case kGpuAddressWrap:
            return GL_REPEAT;
        case kGpuAddressMirror:
            return GL_MIRRORED_REPEAT;
        case kGpuAddressBorder:
            return GL_CLAMP_TO_BORDER;
        case kGpuAddressMirrorOnce:
            return GL_MIRROR_CLAMP_TO_EDGE;
        default:
            return GL_CLAMP_TO_EDGE;
    }
}

uint32_t FullMipChain(uint32_t width, uint32_t height)
{
    uint32_t levels = 1;
    for (uint32_t side = std::max(width, height); side > 1; side /= 2)
    {
        ++levels;
    }
    return levels;
}
} // namespace

CGpuDeviceGl::CGpuDeviceGl(GlCorePtr core, std::shared_ptr<CGpuContextGl> context, EGpuDriverType driverType)
    : m_pCore(std::move(core)), m_pContext(std::move(context)), m_DriverType(driverType)
{
}

GpuResult CGpuDeviceGl::CanCreate()
{
    if (m_pCore->bLost)
    {
        return kGpuErrorDeviceRemoved;
    }
    return m_pCore->MakeCurrent() ? kGpuOk : kGpuErrorInvalidCall;
}

GpuResult CGpuDeviceGl::GetDeviceRemovedReason()
{
    return m_pCore->bLost ? kGpuErrorDeviceRemoved : kGpuOk;
}

GLenum GlBufferUsage(const SGpuBufferDesc& desc)
{
    return (desc.bindFlags & kGpuBindConstantBuffer) != 0 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
}

GpuResult CGpuDeviceGl::CreateBuffer(const SGpuBufferDesc& desc, const void* initialData,
                                     std::shared_ptr<CGpuBuffer>& buffer)
{
    buffer.reset();
    GpuResult result = CanCreate();
    if (GpuFailed(result))
    {
        return result;
    }
    const uint32_t kinds = desc.bindFlags & (kGpuBindVertexBuffer | kGpuBindConstantBuffer);
    if (desc.byteWidth == 0 || (kinds != kGpuBindVertexBuffer && kinds != kGpuBindConstantBuffer))
    {
        return kGpuErrorInvalidArg;
    }
    SGlFunctions& gl = m_pCore->gl;
    std::vector<uint8_t> zeros;
    if (initialData == nullptr)
    {
        zeros.assign(desc.byteWidth, 0);
        initialData = zeros.data();
    }
    GLuint name = 0;
    gl.glGenBuffers(1, &name);
    gl.glBindBuffer(GL_COPY_WRITE_BUFFER, name);
    gl.glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(desc.byteWidth), initialData, GlBufferUsage(desc));
    if (gl.glGetError() == GL_OUT_OF_MEMORY)
    {
        gl.glDeleteBuffers(1, &name);
        return kGpuErrorOutOfMemory;
    }
    buffer = std::make_shared<CGpuBufferGl>(desc, m_pCore, name);
    return kGpuOk;
}

GpuResult CGpuDeviceGl::CreateTexture2D(const SGpuTexture2DDesc& desc, const SGpuSubresourceData* initialData,
                                        std::shared_ptr<CGpuTexture2D>& texture)
{
    texture.reset();
    GpuResult result = CanCreate();
    if (GpuFailed(result))
    {
        return result;
    }
    return MakeTexture(desc, initialData, texture);
}

GpuResult CGpuDeviceGl::MakeTexture(const SGpuTexture2DDesc& requested, const SGpuSubresourceData* initialData,
                                    std::shared_ptr<CGpuTexture2D>& texture)
{
    SGpuTexture2DDesc desc = requested;
    const bool depth = desc.format == EGpuFormat::D24UnormS8Uint;
    const bool colour = desc.format == EGpuFormat::B8G8R8A8Unorm || desc.format == EGpuFormat::B8G8R8X8Unorm;
    if (desc.width == 0 || desc.height == 0 || desc.width > kMaxTextureSide || desc.height > kMaxTextureSide ||
        !(depth || colour) || (depth && (desc.bindFlags & kGpuBindDepthStencil) == 0))
    {
        return kGpuErrorInvalidArg;
    }
    const uint32_t fullChain = FullMipChain(desc.width, desc.height);
    if (desc.mipLevels == 0)
    {
        desc.mipLevels = fullChain;
    }
    if (desc.mipLevels > fullChain || (depth && desc.mipLevels != 1))
    {
        return kGpuErrorInvalidArg;
    }
    if (initialData != nullptr && !depth)
    {
        for (uint32_t level = 0; level < desc.mipLevels; ++level)
        {
            const uint32_t width = std::max(1u, desc.width >> level);
            if (initialData[level].data == nullptr || initialData[level].rowPitch < width * 4 ||
                initialData[level].rowPitch % 4 != 0)
            {
                return kGpuErrorInvalidArg;
            }
        }
    }

    SGlFunctions& gl = m_pCore->gl;
    GLuint name = 0;
    gl.glGenTextures(1, &name);
    m_pCore->BindScratchTexture(name);
    // The levels and filters go before the first upload: a driver sizes a texture's storage at its first level's
    // upload, and with the defaults (a mipmapped filter, levels up to 1000) it makes room for a full chain, cleared,
    // then makes it again at the first draw that finds the texture has fewer levels.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(desc.mipLevels - 1));
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                       depth ? GL_NEAREST : (desc.mipLevels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, depth ? GL_NEAREST : GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (desc.format == EGpuFormat::B8G8R8X8Unorm)
    {
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    }
    const bool bottomUp = (desc.bindFlags & (kGpuBindRenderTarget | kGpuBindDepthStencil)) != 0;
    // A texture only sampled asks for the base RGBA format: with it the driver may store the texels in the B, G, R,
    // A order they arrive in and copy them row by row, where the sized RGBA8 makes a software driver reorder every
    // pixel on each upload and read-back. Both give 8 bits a channel. Render targets keep the sized format, which
    // is what framebuffers are specified with.
    const GLint colourFormat = bottomUp ? GL_RGBA8 : GL_RGBA;
    std::vector<uint8_t> flipped;
    for (uint32_t level = 0; level < desc.mipLevels; ++level)
    {
        const uint32_t width = std::max(1u, desc.width >> level);
        const uint32_t height = std::max(1u, desc.height >> level);
        if (depth)
        {
            gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, static_cast<GLsizei>(width),
                            static_cast<GLsizei>(height), 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, nullptr);
            continue;
        }
        const void* pixels = nullptr;
        GLint rowLength = 0;
        if (initialData != nullptr)
        {
            const SGpuSubresourceData& source = initialData[level];
            pixels = source.data;
            rowLength = static_cast<GLint>(source.rowPitch / 4);
            if (bottomUp)
            {
                flipped.resize(static_cast<size_t>(width) * height * 4);
                for (uint32_t row = 0; row < height; ++row)
                {
                    std::memcpy(flipped.data() + static_cast<size_t>(height - 1 - row) * width * 4,
                                static_cast<const uint8_t*>(source.data) + static_cast<size_t>(row) * source.rowPitch,
                                static_cast<size_t>(width) * 4);
                }
                pixels = flipped.data();
                rowLength = 0;
            }
        }
        gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
        gl.glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), colourFormat, static_cast<GLsizei>(width),
                        static_cast<GLsizei>(height), 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    }
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (gl.glGetError() == GL_OUT_OF_MEMORY)
    {
        m_pCore->ForgetTexture(name);
        gl.glDeleteTextures(1, &name);
        return kGpuErrorOutOfMemory;
    }
    texture = std::make_shared<CGpuTexture2DGl>(desc, m_pCore, name);
    return kGpuOk;
}

GpuResult CGpuDeviceGl::CreateShaderResourceView(const std::shared_ptr<CGpuTexture2D>& texture,
                                                 std::shared_ptr<CGpuShaderResourceView>& view)
{
    view.reset();
    GpuResult result = CanCreate();
    if (GpuFailed(result))
    {
        return result;
    }
    if (GlName(m_pCore.get(), texture.get()) == 0 || (texture->GetDesc().bindFlags & kGpuBindShaderResource) == 0 ||
        texture->GetDesc().format == EGpuFormat::D24UnormS8Uint)
    {
        return kGpuErrorInvalidArg;
    }
    view = std::make_shared<CGpuShaderResourceView>(texture);
    return kGpuOk;
}

GpuResult CGpuDeviceGl::CreateRenderTargetView(const std::shared_ptr<CGpuTexture2D>& texture,
                                               std::shared_ptr<CGpuRenderTargetView>& view)
{
    view.reset();
    GpuResult result = CanCreate();
    if (GpuFailed(result))
    {
        return result;
    }
    if (GlName(m_pCore.get(), texture.get()) == 0 || (texture->GetDesc().bindFlags & kGpuBindRenderTarget) == 0)
    {
        return kGpuErrorInvalidArg;
    }
    view = std::make_shared<CGpuRenderTargetView>(texture);
    return kGpuOk;
}

GpuResult CGpuDeviceGl::CreateDepthStencilView(const std::shared_ptr<CGpuTexture2D>& texture,
                                               std::shared_ptr<CGpuDepthStencilView>& view)
{
    view.reset();
    GpuResult result = CanCreate();
    if (GpuFailed(result))
    {
        return result;
    }
    if (GlName(m_pCore.get(), texture.get()) == 0 || texture->GetDesc().format != EGpuFormat::D24UnormS8Uint)
    {
        return kGpuErrorInvalidArg;
    }
    view = std::make_shared<CGpuDepthStencilView>(texture);
    return kGpuOk;
}

GpuResult CGpuDeviceGl::CreateSamplerState(const SGpuSamplerDesc& desc, std::shared_ptr<CGpuSamplerState>& state)
{
    state.reset();
    GpuResult result = CanCreate();
    if (GpuFailed(result))
    {
        return result;
    }
    if (!ValidAddress(desc.addressU) || !ValidAddress(desc.addressV) || !ValidAddress(desc.addressW) ||
        desc.maxAnisotropy > 16 || !ValidComparison(desc.comparisonFunc))
    {
        return kGpuErrorInvalidArg;
    }
    SGlFunctions& gl = m_pCore->gl;
    GLuint name = 0;
    gl.glGenSamplers(1, &name);
    const bool anisotropic = (desc.filter & 0x40) != 0;
    const bool minLinear = anisotropic || (desc.filter & 0x10) != 0;
    const bool magLinear = anisotropic || (desc.filter & 0x04) != 0;
    const bool mipLinear = anisotropic || (desc.filter & 0x01) != 0;
    GLenum minFilter = minLinear ? (mipLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
                                 : (mipLinear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    gl.glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    gl.glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
    gl.glSamplerParameteri(name, GL_TEXTURE_WRAP_S, static_cast<GLint>(GlAddress(desc.addressU)));
    gl.glSamplerParameteri(name, GL_TEXTURE_WRAP_T, static_cast<GLint>(GlAddress(desc.addressV)));
    gl.glSamplerParameteri(name, GL_TEXTURE_WRAP_R, static_cast<GLint>(GlAddress(desc.addressW)));
    gl.glSamplerParameterf(name, GL_TEXTURE_LOD_BIAS, desc.mipLODBias);
    gl.glSamplerParameterf(name, GL_TEXTURE_MIN_LOD, std::max(desc.minLOD, -1000.0f));
    gl.glSamplerParameterf(name, GL_TEXTURE_MAX_LOD, std::min(desc.maxLOD, 1000.0f));
    gl.glSamplerParameterfv(name, GL_TEXTURE_BORDER_COLOR, desc.borderColor);
    if (anisotropic && m_pCore->bAnisotropic)
    {
        gl.glSamplerParameterf(name, GL_TEXTURE_MAX_ANISOTROPY,
                               std::min(static_cast<float>(std::max(1u, desc.maxAnisotropy)), m_pCore->fMaxAnisotropy));
    }
    if ((desc.filter & 0x80) != 0)
    {
        static const GLenum kFuncs[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                        GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
        gl.glSamplerParameteri(name, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        gl.glSamplerParameteri(name, GL_TEXTURE_COMPARE_FUNC, static_cast<GLint>(kFuncs[desc.comparisonFunc - 1]));
    }
    state = std::make_shared<CGpuSamplerStateGl>(desc, m_pCore, name);
    return kGpuOk;
}

GpuResult CGpuDeviceGl::CreateDepthStencilState(const SGpuDepthStencilDesc& desc,
                                                std::shared_ptr<CGpuDepthStencilState>& state)
{
    state.reset();
    GpuResult result = CanCreate();
    if (GpuFailed(result))
    {
        return result;
    }
    if (desc.depthWriteMask > kGpuDepthWriteAll || !ValidComparison(desc.depthFunc) ||
        !ValidStencilOps(desc.frontFace) || !ValidStencilOps(desc.backFace))
    {
        return kGpuErrorInvalidArg;
    }
    state = std::make_shared<CGpuDepthStencilState>(desc);
    return kGpuOk;
}

GpuResult CGpuDeviceGl::CreateRasterizerState(const SGpuRasterizerDesc& desc,
                                              std::shared_ptr<CGpuRasterizerState>& state)
{
    state.reset();
    GpuResult result = CanCreate();
    if (GpuFailed(result))
    {
        return result;
    }
    if (desc.fillMode < kGpuFillWireframe || desc.fillMode > kGpuFillSolid || desc.cullMode < kGpuCullNone ||
        desc.cullMode > kGpuCullBack)
    {
        return kGpuErrorInvalidArg;
    }
    state = std::make_shared<CGpuRasterizerState>(desc);
    return kGpuOk;
}

GpuResult CGpuDeviceGl::CreateBlendState(const SGpuBlendDesc& desc, std::shared_ptr<CGpuBlendState>& state)
{
    state.reset();
    GpuResult result = CanCreate();
    if (GpuFailed(result))
    {
        return result;
    }
    const SGpuRenderTargetBlendDesc& target = desc.renderTarget[0];
    if (!ValidBlendFactor(target.srcBlend) || !ValidBlendFactor(target.destBlend) ||
        !ValidBlendFactor(target.srcBlendAlpha) || !ValidBlendFactor(target.destBlendAlpha) ||
        !ValidBlendOp(target.blendOp) || !ValidBlendOp(target.blendOpAlpha))
    {
        return kGpuErrorInvalidArg;
    }
    state = std::make_shared<CGpuBlendState>(desc);
    return kGpuOk;
}

GLuint CGpuDeviceGl::CompileStage(GLenum stage, const void* code, size_t size, GpuResult& result)
{
    result = CanCreate();
    if (GpuFailed(result))
    {
        return 0;
    }
    GLuint name = (code == nullptr || size == 0) ? 0 : m_pCore->CompileShader(stage, code, size);
    if (name == 0)
    {
        result = kGpuErrorInvalidArg;
    }
    return name;
}

GpuResult CGpuDeviceGl::CreateVertexShader(const void* code, size_t size, std::shared_ptr<CGpuVertexShader>& shader)
{
    shader.reset();
    GpuResult result = kGpuOk;
    GLuint name = CompileStage(GL_VERTEX_SHADER, code, size, result);
    if (name == 0)
    {
        return result;
    }
    shader = std::make_shared<CGpuVertexShaderGl>(m_pCore, name);
    return kGpuOk;
}

GpuResult CGpuDeviceGl::CreatePixelShader(const void* code, size_t size, std::shared_ptr<CGpuPixelShader>& shader)
{
    shader.reset();
    GpuResult result = kGpuOk;
    GLuint name = CompileStage(GL_FRAGMENT_SHADER, code, size, result);
    if (name == 0)
    {
        return result;
    }
    shader = std::make_shared<CGpuPixelShaderGl>(m_pCore, name, std::string(static_cast<const char*>(code), size));
    return kGpuOk;
}

GpuResult CGpuDeviceGl::CreateInputLayout(const SGpuInputElementDesc* elements, uint32_t count, const void* code,
                                          size_t size, std::shared_ptr<CGpuInputLayout>& layout)
{
    layout.reset();
    GpuResult result = CanCreate();
    if (GpuFailed(result))
    {
        return result;
    }
    if (code == nullptr || size == 0)
    {
        return kGpuErrorInvalidArg;
    }
    std::vector<CGpuInputLayout::SElement> resolved;
    if (GpuFailed(ResolveGpuInputElements(elements, count, resolved)))
    {
        m_pCore->lastMessage = "input layout: an element cannot be used";
        return kGpuErrorInvalidArg;
    }
    uint32_t usedLocations = 0;
    for (const CGpuInputLayout::SElement& entry : resolved)
    {
        usedLocations |= 1u << entry.location;
    }

    // The layout must give every input the vertex shader reads.
    SGlFunctions& gl = m_pCore->gl;
    GLuint shader = m_pCore->CompileShader(GL_VERTEX_SHADER, code, size);
    if (shader == 0)
    {
        return kGpuErrorInvalidArg;
    }
    GLuint program = gl.glCreateProgram();
    gl.glAttachShader(program, shader);
    m_pCore->BindSemanticLocations(program);
    gl.glLinkProgram(program);
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &linked);
    result = kGpuOk;
    if (linked != GL_TRUE)
    {
        m_pCore->lastMessage = "input layout: the vertex shader does not link";
        result = kGpuErrorInvalidArg;
    }
    else
    {
        GLint attributes = 0;
        gl.glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &attributes);
        for (GLint i = 0; i < attributes && result == kGpuOk; ++i)
        {
            char name[128] = {};
            GLint arraySize = 0;
            GLenum type = 0;
            gl.glGetActiveAttrib(program, static_cast<GLuint>(i), sizeof(name), nullptr, &arraySize, &type, name);
            GLint location = gl.glGetAttribLocation(program, name);
            if (location < 0)
            {
                continue; // built-in inputs
            }
            if (location >= 32 || (usedLocations & (1u << location)) == 0)
            {
                m_pCore->lastMessage = std::string("input layout: no element gives the shader's input ") + name;
                result = kGpuErrorInvalidArg;
            }
        }
    }
    gl.glDetachShader(program, shader);
    gl.glDeleteProgram(program);
    gl.glDeleteShader(shader);
    if (result == kGpuOk)
    {
        layout = std::make_shared<CGpuInputLayout>(std::move(resolved));
    }
    return result;
}

} // namespace qorplatform
