#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <vector>

#include "gpu/GpuGl.h"
#include "system/FrameCode.h"

namespace qorplatform
{

namespace
{
const SGpuDepthStencilDesc kDefaultDepth;
const SGpuRasterizerDesc kDefaultRasterizer;
const SGpuRenderTargetBlendDesc kDefaultBlend;
const float kDefaultBlendFactor[4] = {1.0f, 1.0f, 1.0f, 1.0f};

GLenum GlComparison(uint32_t func)
{
    static const GLenum kFuncs[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                    GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return (func >= kGpuComparisonNever && func <= kGpuComparisonAlways) ? kFuncs[func - 1] : GL_ALWAYS;
}

GLenum GlStencilOp(uint32_t op)
{
    static const GLenum kOps[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                  GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return (op >= kGpuStencilKeep && op <= kGpuStencilDecr) ? kOps[op - 1] : GL_KEEP;
}

GLenum GlBlendFactor(uint32_t factor)
{
    switch (factor)
    {
        case kGpuBlendZero:
            return GL_ZERO;
        case kGpuBlendSrcColor:
            return GL_SRC_COLOR;
        case kGpuBlendInvSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case kGpuBlendSrcAlpha:
            return GL_SRC_ALPHA;
        case kGpuBlendInvSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case kGpuBlendDestAlpha:
            return GL_DST_ALPHA;
        case kGpuBlendInvDestAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case kGpuBlendDestColor:
            return GL_DST_COLOR;
        case kGpuBlendInvDestColor:
            return GL_ONE_MINUS_DST_COLOR;
        case kGpuBlendSrcAlphaSat:
            return GL_SRC_ALPHA_SATURATE;
        case kGpuBlendBlendFactor:
            return GL_CONSTANT_COLOR;
        case kGpuBlendInvBlendFactor:
            return GL_ONE_MINUS_CONSTANT_COLOR;
        // The pixel shader's second output carries a (2 - a) (CGlCore::CompileTwiceShader).
        case kGpuBlendSrcAlphaTwice:
            return GL_SRC1_ALPHA;
        case kGpuBlendInvSrcAlphaTwice:
            return GL_ONE_MINUS_SRC1_ALPHA;
        default:
            return GL_ONE;
    }
}

bool IsTwiceFactor(uint32_t factor)
{
    return factor == kGpuBlendSrcAlphaTwice || factor == kGpuBlendInvSrcAlphaTwice;
}

// The factor that a blend by the source alpha taken twice stands for, made once.
uint32_t OnceFactor(uint32_t factor)
{
    switch (factor)
    {
        case kGpuBlendSrcAlphaTwice:
            return kGpuBlendSrcAlpha;
        case kGpuBlendInvSrcAlphaTwice:
            return kGpuBlendInvSrcAlpha;
        default:
            return factor;
    }
}

GLenum GlBlendOp(uint32_t op)
{
    switch (op)
    {
        case kGpuBlendOpSubtract:
            return GL_FUNC_SUBTRACT;
        case kGpuBlendOpRevSubtract:
            return GL_FUNC_REVERSE_SUBTRACT;
        case kGpuBlendOpMin:
            return GL_MIN;
        case kGpuBlendOpMax:
            return GL_MAX;
        default:
            return GL_FUNC_ADD;
    }
}

void SetEnabled(SGlFunctions& gl, GLenum capability, bool on)
{
    if (on)
    {
        gl.glEnable(capability);
    }
    else
    {
        gl.glDisable(capability);
    }
}

template <typename T> std::shared_ptr<CGpuObject> Keep(T* object)
{
    return object != nullptr ? object->shared_from_this() : nullptr;
}
} // namespace

CGpuContextGl::CGpuContextGl(GlCorePtr core) : m_pCore(std::move(core)) {}

QOR_FRAME_CODE bool CGpuContextGl::Ready()
{
    return !m_pCore->bLost && m_pCore->MakeCurrent();
}

void CGpuContextGl::ApplyDefaults()
{
    SGlFunctions& gl = m_pCore->gl;
    ApplyDepthState(kDefaultDepth, 0, true);
    ApplyRasterizerState(kDefaultRasterizer, true);
    ApplyBlendState(kDefaultBlend, kDefaultBlendFactor, true);
    gl.glDisable(GL_SCISSOR_TEST);
    m_pCore->bScissorTest = false;
    gl.glDisable(GL_MULTISAMPLE);
}

void CGpuContextGl::IASetInputLayout(CGpuInputLayout* layout)
{
    if (m_pLayout.get() != layout)
    {
        m_pLayout = Keep(layout);
        m_bInputsDirty = true;
    }
}

void CGpuContextGl::IASetVertexBuffers(uint32_t startSlot, uint32_t count, CGpuBuffer* const* buffers,
                                       const uint32_t* strides, const uint32_t* offsets)
{
    for (uint32_t i = 0; i < count && startSlot + i < kGpuVertexBufferSlots; ++i)
    {
        SVertexSlot& slot = m_VertexSlots[startSlot + i];
        CGpuBuffer* buffer = buffers != nullptr ? buffers[i] : nullptr;
        GLuint name = GlName(m_pCore.get(), buffer);
        uint32_t stride = strides != nullptr ? strides[i] : 0;
        uint32_t offset = offsets != nullptr ? offsets[i] : 0;
        if (slot.name != name || slot.stride != stride || slot.offset != offset)
        {
            slot.buffer = name != 0 ? Keep(buffer) : nullptr;
            slot.name = name;
            slot.stride = stride;
            slot.offset = offset;
            m_bInputsDirty = true;
        }
    }
}

void CGpuContextGl::IASetPrimitiveTopology(EGpuTopology topology)
{
    switch (topology)
    {
        case EGpuTopology::PointList:
            m_Mode = GL_POINTS;
            break;
        case EGpuTopology::LineList:
            m_Mode = GL_LINES;
            break;
        case EGpuTopology::LineStrip:
            m_Mode = GL_LINE_STRIP;
            break;
        case EGpuTopology::TriangleStrip:
            m_Mode = GL_TRIANGLE_STRIP;
            break;
        default:
            m_Mode = GL_TRIANGLES;
            break;
    }
}

void CGpuContextGl::VSSetShader(CGpuVertexShader* shader)
{
    auto* gl = dynamic_cast<CGpuVertexShaderGl*>(shader);
    m_pVertexShader = (gl != nullptr && gl->core == m_pCore) ? Keep(shader) : nullptr;
}

void CGpuContextGl::PSSetShader(CGpuPixelShader* shader)
{
    auto* gl = dynamic_cast<CGpuPixelShaderGl*>(shader);
    m_pPixelShader = (gl != nullptr && gl->core == m_pCore) ? Keep(shader) : nullptr;
}

void CGpuContextGl::SetConstantBuffers(GLuint base, uint32_t startSlot, uint32_t count, CGpuBuffer* const* buffers)
{
    if (!Ready())
    {
        return;
    }
    for (uint32_t i = 0; i < count && startSlot + i < kGpuConstantBufferSlots; ++i)
    {
        CGpuBuffer* buffer = buffers != nullptr ? buffers[i] : nullptr;
        GLuint name = GlName(m_pCore.get(), buffer);
        if (name != 0 && (buffer->GetDesc().bindFlags & kGpuBindConstantBuffer) == 0)
        {
            name = 0;
        }
        const GLuint point = base + startSlot + i;
        if (m_ConstantNames[point] != name)
        {
            m_pCore->gl.glBindBufferBase(GL_UNIFORM_BUFFER, point, name);
            m_ConstantNames[point] = name;
            m_ConstantBuffers[point] = name != 0 ? Keep(buffer) : nullptr;
        }
    }
}

void CGpuContextGl::VSSetConstantBuffers(uint32_t startSlot, uint32_t count, CGpuBuffer* const* buffers)
{
    SetConstantBuffers(0, startSlot, count, buffers);
}

void CGpuContextGl::PSSetConstantBuffers(uint32_t startSlot, uint32_t count, CGpuBuffer* const* buffers)
{
    SetConstantBuffers(kGlPixelConstantBase, startSlot, count, buffers);
}

void CGpuContextGl::PSSetShaderResources(uint32_t startSlot, uint32_t count, CGpuShaderResourceView* const* views)
{
    if (!Ready())
    {
        return;
    }
    for (uint32_t i = 0; i < count && startSlot + i < kGpuShaderResourceSlots; ++i)
    {
        CGpuShaderResourceView* view = views != nullptr ? views[i] : nullptr;
        GLuint name = GlName(m_pCore.get(), view);
        m_Views[startSlot + i] = name != 0 ? Keep(view) : nullptr;
        m_pCore->BindTexture(startSlot + i, name);
    }
}

void CGpuContextGl::PSSetSamplers(uint32_t startSlot, uint32_t count, CGpuSamplerState* const* samplers)
{
    if (!Ready())
    {
        return;
    }
    for (uint32_t i = 0; i < count && startSlot + i < kGpuSamplerSlots; ++i)
    {
        CGpuSamplerState* sampler = samplers != nullptr ? samplers[i] : nullptr;
        GLuint name = GlName(m_pCore.get(), sampler);
        const uint32_t unit = startSlot + i;
        if (m_SamplerNames[unit] != name)
        {
            m_pCore->gl.glBindSampler(unit, name);
            m_SamplerNames[unit] = name;
            m_Samplers[unit] = name != 0 ? Keep(sampler) : nullptr;
        }
    }
}

void CGpuContextGl::ApplyDepthState(const SGpuDepthStencilDesc& desc, uint32_t stencilRef, bool force)
{
    SGlFunctions& gl = m_pCore->gl;
    SGpuDepthStencilDesc& applied = m_AppliedDepth;
    if (force || applied.depthEnable != desc.depthEnable)
    {
        SetEnabled(gl, GL_DEPTH_TEST, desc.depthEnable);
    }
    if (force || applied.depthWriteMask != desc.depthWriteMask)
    {
        gl.glDepthMask(desc.depthWriteMask == kGpuDepthWriteAll ? GL_TRUE : GL_FALSE);
    }
    if (force || applied.depthFunc != desc.depthFunc)
    {
        gl.glDepthFunc(GlComparison(desc.depthFunc));
    }
    if (desc.stencilEnable)
    {
        m_bStencilInUse = true;
    }
    if (force || applied.stencilEnable != desc.stencilEnable)
    {
        SetEnabled(gl, GL_STENCIL_TEST, desc.stencilEnable);
    }
    if (force || applied.stencilWriteMask != desc.stencilWriteMask)
    {
        gl.glStencilMask(desc.stencilWriteMask);
    }
    const bool refChanged = m_uiAppliedStencilRef != stencilRef;
    if (force || refChanged || applied.stencilReadMask != desc.stencilReadMask ||
        !(applied.frontFace == desc.frontFace))
    {
        gl.glStencilFuncSeparate(GL_FRONT, GlComparison(desc.frontFace.func), static_cast<GLint>(stencilRef),
                                 desc.stencilReadMask);
        gl.glStencilOpSeparate(GL_FRONT, GlStencilOp(desc.frontFace.failOp), GlStencilOp(desc.frontFace.depthFailOp),
                               GlStencilOp(desc.frontFace.passOp));
    }
    if (force || refChanged || applied.stencilReadMask != desc.stencilReadMask || !(applied.backFace == desc.backFace))
    {
        gl.glStencilFuncSeparate(GL_BACK, GlComparison(desc.backFace.func), static_cast<GLint>(stencilRef),
                                 desc.stencilReadMask);
        gl.glStencilOpSeparate(GL_BACK, GlStencilOp(desc.backFace.failOp), GlStencilOp(desc.backFace.depthFailOp),
                               GlStencilOp(desc.backFace.passOp));
    }
    applied = desc;
    m_uiAppliedStencilRef = stencilRef;
}

void CGpuContextGl::ApplyRasterizerState(const SGpuRasterizerDesc& desc, bool force)
{
    SGlFunctions& gl = m_pCore->gl;
    SGpuRasterizerDesc& applied = m_AppliedRasterizer;
    if (force || applied.fillMode != desc.fillMode)
    {
        gl.glPolygonMode(GL_FRONT_AND_BACK, desc.fillMode == kGpuFillWireframe ? GL_LINE : GL_FILL);
    }
    if (force || applied.cullMode != desc.cullMode)
    {
        SetEnabled(gl, GL_CULL_FACE, desc.cullMode != kGpuCullNone);
        if (desc.cullMode != kGpuCullNone)
        {
            gl.glCullFace(desc.cullMode == kGpuCullFront ? GL_FRONT : GL_BACK);
        }
    }
    if (force || applied.frontCounterClockwise != desc.frontCounterClockwise)
    {
        gl.glFrontFace(desc.frontCounterClockwise ? GL_CCW : GL_CW);
    }
    if (force || applied.depthBias != desc.depthBias || applied.slopeScaledDepthBias != desc.slopeScaledDepthBias)
    {
        const bool offset = desc.depthBias != 0 || desc.slopeScaledDepthBias != 0.0f;
        SetEnabled(gl, GL_POLYGON_OFFSET_FILL, offset);
        SetEnabled(gl, GL_POLYGON_OFFSET_LINE, offset);
        gl.glPolygonOffset(desc.slopeScaledDepthBias, static_cast<GLfloat>(desc.depthBias));
    }
    if (force || applied.depthClipEnable != desc.depthClipEnable)
    {
        SetEnabled(gl, GL_DEPTH_CLAMP, !desc.depthClipEnable);
    }
    applied = desc;
}

void CGpuContextGl::SetColorMask(uint8_t mask)
{
    m_pCore->gl.glColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
}

void CGpuContextGl::ApplyBlendState(const SGpuRenderTargetBlendDesc& desc, const float factor[4], bool force)
{
    SGlFunctions& gl = m_pCore->gl;
    SGpuRenderTargetBlendDesc& applied = m_AppliedBlend;
    if (force || applied.blendEnable != desc.blendEnable)
    {
        SetEnabled(gl, GL_BLEND, desc.blendEnable);
    }
    if (force || applied.srcBlend != desc.srcBlend || applied.destBlend != desc.destBlend ||
        applied.srcBlendAlpha != desc.srcBlendAlpha || applied.destBlendAlpha != desc.destBlendAlpha)
    {
        gl.glBlendFuncSeparate(GlBlendFactor(desc.srcBlend), GlBlendFactor(desc.destBlend),
                               GlBlendFactor(desc.srcBlendAlpha), GlBlendFactor(desc.destBlendAlpha));
    }
    if (force || applied.blendOp != desc.blendOp || applied.blendOpAlpha != desc.blendOpAlpha)
    {
        gl.glBlendEquationSeparate(GlBlendOp(desc.blendOp), GlBlendOp(desc.blendOpAlpha));
    }
    if (force || applied.renderTargetWriteMask != desc.renderTargetWriteMask)
    {
        SetColorMask(desc.renderTargetWriteMask);
    }
    m_bBlendTwice = desc.blendEnable && (IsTwiceFactor(desc.srcBlend) || IsTwiceFactor(desc.destBlend) ||
                                         IsTwiceFactor(desc.srcBlendAlpha) || IsTwiceFactor(desc.destBlendAlpha));
    if (force || std::memcmp(m_AppliedBlendFactor, factor, sizeof(m_AppliedBlendFactor)) != 0)
    {
        gl.glBlendColor(factor[0], factor[1], factor[2], factor[3]);
        std::memcpy(m_AppliedBlendFactor, factor, sizeof(m_AppliedBlendFactor));
    }
    applied = desc;
}

void CGpuContextGl::OMSetDepthStencilState(CGpuDepthStencilState* state, uint32_t stencilRef)
{
    if (!Ready())
    {
        return;
    }
    m_pDepthState = Keep(state);
    ApplyDepthState(state != nullptr ? state->GetDesc() : kDefaultDepth, stencilRef, false);
}

void CGpuContextGl::RSSetState(CGpuRasterizerState* state)
{
    if (!Ready())
    {
        return;
    }
    m_pRasterizerState = Keep(state);
    ApplyRasterizerState(state != nullptr ? state->GetDesc() : kDefaultRasterizer, false);
}

void CGpuContextGl::OMSetBlendState(CGpuBlendState* state, const float blendFactor[4], uint32_t sampleMask)
{
    if (!Ready())
    {
        return;
    }
    m_pBlendState = Keep(state);
    ApplyBlendState(state != nullptr ? state->GetDesc().renderTarget[0] : kDefaultBlend,
                    blendFactor != nullptr ? blendFactor : kDefaultBlendFactor, false);
}

QOR_FRAME_CODE void CGpuContextGl::OMSetRenderTargets(CGpuRenderTargetView* renderTarget,
                                                      CGpuDepthStencilView* depthStencil)
{
    if (!Ready())
    {
        return;
    }
    GLuint color = GlName(m_pCore.get(), renderTarget);
    GLuint depth = GlName(m_pCore.get(), depthStencil);
    m_pRenderTarget =
        color != 0 ? std::static_pointer_cast<CGpuRenderTargetView>(renderTarget->shared_from_this()) : nullptr;
    m_pDepthStencil =
        depth != 0 ? std::static_pointer_cast<CGpuDepthStencilView>(depthStencil->shared_from_this()) : nullptr;
    if (color != 0 && color == m_pCore->windowColor && depth != 0)
    {
        const SGpuTexture2DDesc& depthDesc = depthStencil->GetTexture()->GetDesc();
        m_pCore->PairWindowDepth(depth, static_cast<GLint>(depthDesc.width), static_cast<GLint>(depthDesc.height));
    }
    GLuint framebuffer = (color != 0 || depth != 0) ? m_pCore->GetFramebuffer(color, depth) : 0;
    m_pCore->BindFramebuffer(framebuffer);
    if (framebuffer == 0)
    {
        m_pRenderTarget.reset();
        m_pDepthStencil.reset();
        m_uiTargetHeight = 0;
        return;
    }
    CGpuTexture2D* target = color != 0 ? renderTarget->GetTexture() : depthStencil->GetTexture();
    m_uiTargetHeight = target->GetDesc().height;
    ApplyViewport();
    ApplyScissor();
}

QOR_FRAME_CODE void CGpuContextGl::ApplyViewport()
{
    // Viewports count from the top; GL's window coordinates from the bottom of the target.
    const SGpuViewport& v = m_Viewport;
    const float bottom = static_cast<float>(m_uiTargetHeight) - (v.topLeftY + v.height);
    m_pCore->gl.glViewport(static_cast<GLint>(std::lround(v.topLeftX)), static_cast<GLint>(std::lround(bottom)),
                           static_cast<GLsizei>(std::lround(std::max(0.0f, v.width))),
                           static_cast<GLsizei>(std::lround(std::max(0.0f, v.height))));
    m_pCore->gl.glDepthRange(v.minDepth, v.maxDepth);
}

QOR_FRAME_CODE void CGpuContextGl::ApplyScissor()
{
    if (m_bScissor)
    {
        // Counted from the top like the viewport; GL counts from the bottom of the target.
        const SGpuRect& r = m_Scissor;
        const GLsizei width = std::max(0, r.right - r.left);
        const GLsizei height = std::max(0, r.bottom - r.top);
        m_pCore->gl.glScissor(r.left, static_cast<GLint>(m_uiTargetHeight) - r.bottom, width, height);
    }
    m_pCore->SetScissorTest(m_bScissor);
}

QOR_FRAME_CODE void CGpuContextGl::PauseScissor()
{
    m_pCore->SetScissorTest(false);
}

QOR_FRAME_CODE void CGpuContextGl::ResumeScissor()
{
    m_pCore->SetScissorTest(m_bScissor);
}

void CGpuContextGl::RSSetScissorRect(const SGpuRect* rect)
{
    if (!Ready())
    {
        return;
    }
    m_bScissor = rect != nullptr;
    if (rect != nullptr)
    {
        m_Scissor = *rect;
    }
    ApplyScissor();
}

void CGpuContextGl::RSSetViewports(uint32_t count, const SGpuViewport* viewports)
{
    if (count == 0 || viewports == nullptr || !Ready())
    {
        return;
    }
    m_Viewport = viewports[0];
    ApplyViewport();
}

QOR_FRAME_CODE void CGpuContextGl::ClearRenderTargetView(CGpuRenderTargetView* view, const float color[4])
{
    GLuint name = GlName(m_pCore.get(), view);
    if (name == 0 || color == nullptr || !Ready())
    {
        return;
    }
    GLuint bound = m_pCore->boundFramebuffer;
    const bool current = m_pRenderTarget && GlName(m_pCore.get(), m_pRenderTarget.get()) == name;
    if (!current)
    {
        m_pCore->BindFramebuffer(m_pCore->GetFramebuffer(name, 0));
    }
    if (name == m_pCore->windowColor)
    {
        m_pCore->bPresentedKept = false;
    }
    SetColorMask(kGpuColorWriteAll);
    PauseScissor();
    if (name == m_pCore->windowColor)
    {
        // The window's buffer is cleared the classic way: some drivers' clear of draw buffer 0 misses the
        // window's back buffer.
        m_pCore->gl.glClearColor(color[0], color[1], color[2], color[3]);
        m_pCore->gl.glClear(GL_COLOR_BUFFER_BIT);
    }
    else
    {
        m_pCore->gl.glClearBufferfv(GL_COLOR, 0, color);
    }
    ResumeScissor();
    SetColorMask(m_AppliedBlend.renderTargetWriteMask);
    m_pCore->BindFramebuffer(bound);
}

QOR_FRAME_CODE void CGpuContextGl::ClearDepthStencilView(CGpuDepthStencilView* view, uint32_t flags, float depth,
                                                         uint8_t stencil)
{
    GLuint name = GlName(m_pCore.get(), view);
    if (name == 0 || (flags & (kGpuClearDepth | kGpuClearStencil)) == 0 || !Ready())
    {
        return;
    }
    SGlFunctions& gl = m_pCore->gl;
    GLuint bound = m_pCore->boundFramebuffer;
    const bool current = m_pDepthStencil && GlName(m_pCore.get(), m_pDepthStencil.get()) == name;
    if (!current)
    {
        m_pCore->BindFramebuffer(m_pCore->GetFramebuffer(0, name));
    }
    gl.glDepthMask(GL_TRUE);
    gl.glStencilMask(0xFF);
    PauseScissor();
    const GLint stencilValue = stencil;
    if ((flags & kGpuClearStencil) != 0)
    {
        m_bStencilInUse = true;
    }
    if ((flags & kGpuClearDepth) != 0 && ((flags & kGpuClearStencil) != 0 || !m_bStencilInUse))
    {
        gl.glClearBufferfi(GL_DEPTH_STENCIL, 0, depth, stencilValue);
    }
    else if ((flags & kGpuClearDepth) != 0)
    {
        gl.glClearBufferfv(GL_DEPTH, 0, &depth);
    }
    else
    {
        gl.glClearBufferiv(GL_STENCIL, 0, &stencilValue);
    }
    ResumeScissor();
    gl.glDepthMask(m_AppliedDepth.depthWriteMask == kGpuDepthWriteAll ? GL_TRUE : GL_FALSE);
    gl.glStencilMask(m_AppliedDepth.stencilWriteMask);
    m_pCore->BindFramebuffer(bound);
}

void CGpuContextGl::UpdateSubresource(CGpuBuffer* buffer, const void* data)
{
    GLuint name = GlName(m_pCore.get(), buffer);
    if (name == 0 || data == nullptr || !Ready())
    {
        return;
    }
    // The whole buffer is replaced: new storage for it, rather than writing into storage that draws still queued
    // read from, which makes the driver wait for them (a software renderer finishes the frame so far).
    SGlFunctions& gl = m_pCore->gl;
    const SGpuBufferDesc& desc = buffer->GetDesc();
    gl.glBindBuffer(GL_COPY_WRITE_BUFFER, name);
    gl.glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(desc.byteWidth), data, GlBufferUsage(desc));
}

void CGpuContextGl::UpdateSubresource(CGpuBuffer* buffer, const SGpuBox* box, const void* data)
{
    GLuint name = GlName(m_pCore.get(), buffer);
    if (name == 0 || data == nullptr || !buffer->HoldsRange(box))
    {
        m_pCore->lastMessage = "buffer update: no buffer of this device, no data, or a range that is empty or runs "
                               "past the buffer's end";
        return;
    }
    if (box->left == 0 && box->right == buffer->GetDesc().byteWidth)
    {
        UpdateSubresource(buffer, data);
        return;
    }
    if (!Ready())
    {
        return;
    }
    SGlFunctions& gl = m_pCore->gl;
    gl.glBindBuffer(GL_COPY_WRITE_BUFFER, name);
    gl.glBufferSubData(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(box->left),
                       static_cast<GLsizeiptr>(box->right - box->left), data);
}

void CGpuContextGl::UpdateSubresource(CGpuTexture2D* texture, uint32_t mipLevel, const SGpuBox* box, const void* data,
                                      uint32_t rowPitch)
{
    GLuint name = GlName(m_pCore.get(), texture);
    if (name == 0 || data == nullptr || !Ready())
    {
        return;
    }
    auto* glTexture = static_cast<CGpuTexture2DGl*>(texture);
    const SGpuTexture2DDesc& desc = texture->GetDesc();
    if (glTexture->IsDepth() || mipLevel >= desc.mipLevels)
    {
        return;
    }
    const uint32_t levelWidth = std::max(1u, desc.width >> mipLevel);
    const uint32_t levelHeight = std::max(1u, desc.height >> mipLevel);
    SGpuBox area{0, 0, levelWidth, levelHeight};
    if (box != nullptr)
    {
        area = *box;
    }
    if (area.right > levelWidth || area.bottom > levelHeight || area.left >= area.right || area.top >= area.bottom)
    {
        return;
    }
    const uint32_t width = area.right - area.left;
    const uint32_t height = area.bottom - area.top;
    if (rowPitch < width * 4 || rowPitch % 4 != 0)
    {
        return;
    }
    SGlFunctions& gl = m_pCore->gl;
    m_pCore->BindScratchTexture(name);
    std::vector<uint8_t> flipped;
    const void* pixels = data;
    GLint rowLength = static_cast<GLint>(rowPitch / 4);
    GLint y = static_cast<GLint>(area.top);
    if (glTexture->IsBottomUp())
    {
        flipped.resize(static_cast<size_t>(width) * height * 4);
        for (uint32_t row = 0; row < height; ++row)
        {
            std::memcpy(flipped.data() + static_cast<size_t>(height - 1 - row) * width * 4,
                        static_cast<const uint8_t*>(data) + static_cast<size_t>(row) * rowPitch,
                        static_cast<size_t>(width) * 4);
        }
        pixels = flipped.data();
        rowLength = 0;
        y = static_cast<GLint>(levelHeight - area.bottom);
    }
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    gl.glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(mipLevel), static_cast<GLint>(area.left), y,
                       static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                       pixels);
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void CGpuContextGl::GenerateMips(CGpuShaderResourceView* view)
{
    GLuint name = GlName(m_pCore.get(), view);
    if (name == 0 || !Ready())
    {
        return;
    }
    m_pCore->BindScratchTexture(name);
    m_pCore->gl.glGenerateMipmap(GL_TEXTURE_2D);
}

GpuResult CGpuContextGl::ReadTexture2D(CGpuTexture2D* texture, uint32_t mipLevel, void* data, uint32_t rowPitch)
{
    GLuint name = GlName(m_pCore.get(), texture);
    if (name == 0 || data == nullptr)
    {
        return kGpuErrorInvalidArg;
    }
    if (m_pCore->bLost)
    {
        return kGpuErrorDeviceRemoved;
    }
    if (!m_pCore->MakeCurrent())
    {
        return kGpuErrorInvalidCall;
    }
    auto* glTexture = static_cast<CGpuTexture2DGl*>(texture);
    const SGpuTexture2DDesc& desc = texture->GetDesc();
    const uint32_t width = std::max(1u, desc.width >> mipLevel);
    const uint32_t height = std::max(1u, desc.height >> mipLevel);
    if (glTexture->IsDepth() || mipLevel >= desc.mipLevels || rowPitch < width * 4)
    {
        return kGpuErrorInvalidArg;
    }
    // Rows land straight in the caller's memory where its pitch is a whole number of pixels (the pack alignment is
    // one byte); a picture read back is a full frame, and a second frame-sized copy of it doubled the cost.
    SGlFunctions& gl = m_pCore->gl;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    const bool direct = rowPitch % 4 == 0;
    std::vector<uint8_t> staging;
    uint8_t* target = static_cast<uint8_t*>(data);
    size_t targetPitch = rowPitch;
    if (!direct)
    {
        staging.resize(rowBytes * height);
        target = staging.data();
        targetPitch = rowBytes;
    }
    gl.glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(targetPitch / 4));
    if (name == m_pCore->windowColor && !m_pCore->bPresentedKept)
    {
        // The frame being drawn in the window's back buffer, rows from the bottom as in the texture (after a
        // present, the picture presented is in the texture's own storage).
        m_pCore->BindFramebufferTo(GL_READ_FRAMEBUFFER, kGlWindowFramebuffer);
        gl.glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_BGRA, GL_UNSIGNED_BYTE,
                        target);
        m_pCore->BindFramebufferTo(GL_READ_FRAMEBUFFER, m_pCore->boundFramebuffer);
    }
    else
    {
        m_pCore->BindScratchTexture(name);
        gl.glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(mipLevel), GL_BGRA, GL_UNSIGNED_BYTE, target);
    }
    gl.glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    if (glTexture->IsBottomUp())
    {
        std::vector<uint8_t> row(rowBytes);
        for (uint32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        {
            uint8_t* upper = target + top * targetPitch;
            uint8_t* lower = target + bottom * targetPitch;
            std::memcpy(row.data(), upper, rowBytes);
            std::memcpy(upper, lower, rowBytes);
            std::memcpy(lower, row.data(), rowBytes);
        }
    }
    if (!direct)
    {
        for (uint32_t row = 0; row < height; ++row)
        {
            std::memcpy(static_cast<uint8_t*>(data) + static_cast<size_t>(row) * rowPitch,
                        staging.data() + row * rowBytes, rowBytes);
        }
    }
    return kGpuOk;
}

void CGpuContextGl::ApplyVertexInputs()
{
    SGlFunctions& gl = m_pCore->gl;
    uint32_t enabled = 0;
    auto* layout = static_cast<CGpuInputLayout*>(m_pLayout.get());
    if (layout != nullptr)
    {
        for (const CGpuInputLayout::SElement& element : layout->GetElements())
        {
            const SVertexSlot& slot = m_VertexSlots[element.inputSlot];
            if (slot.name == 0)
            {
                continue;
            }
            const GLuint location = static_cast<GLuint>(element.location);
            GLint components = static_cast<GLint>(GpuFormatSize(element.format) / 4);
            m_pCore->BindArrayBuffer(slot.name);
            gl.glVertexAttribPointer(
                location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(slot.stride),
                reinterpret_cast<const void*>(static_cast<uintptr_t>(slot.offset + element.offset)));
            gl.glVertexAttribDivisor(location, element.perInstance ? std::max(1u, element.stepRate) : 0);
            enabled |= 1u << location;
        }
    }
    for (GLuint location = 0; location < static_cast<GLuint>(kGpuSemanticLocations); ++location)
    {
        const bool on = (enabled & (1u << location)) != 0;
        const bool was = (m_uiEnabledLocations & (1u << location)) != 0;
        if (on && !was)
        {
            gl.glEnableVertexAttribArray(location);
        }
        else if (!on && was)
        {
            gl.glDisableVertexAttribArray(location);
            // An input without a buffer reads zeros.
            gl.glVertexAttrib4f(location, 0.0f, 0.0f, 0.0f, 0.0f);
        }
    }
    m_uiEnabledLocations = enabled;
    m_bInputsDirty = false;
}

void CGpuContextGl::Draw(uint32_t vertexCount, uint32_t startVertex)
{
    if (vertexCount == 0 || m_pCore->boundFramebuffer == 0 || !m_pVertexShader || !m_pPixelShader || !Ready())
    {
        return;
    }
    // Object ids are never reused and the bound shaders are held, so the pair's program stays valid while they are
    // bound: it is looked up only when a shader changes.
    const uint64_t vertexId = m_pVertexShader->GetId();
    const uint64_t pixelId = m_pPixelShader->GetId();
    if (vertexId != m_uiDrawVertexId || pixelId != m_uiDrawPixelId || m_bBlendTwice != m_bDrawTwice)
    {
        auto* vertex = static_cast<CGpuVertexShaderGl*>(static_cast<CGpuVertexShader*>(m_pVertexShader.get()));
        auto* pixel = static_cast<CGpuPixelShaderGl*>(static_cast<CGpuPixelShader*>(m_pPixelShader.get()));
        m_DrawProgram = m_bBlendTwice ? m_pCore->GetProgram(vertexId, vertex->name, pixelId, pixel->TwiceName(), true,
                                                            pixel->output)
                                      : m_pCore->GetProgram(vertexId, vertex->name, pixelId, pixel->name);
        m_uiDrawVertexId = vertexId;
        m_uiDrawPixelId = pixelId;
        m_bDrawTwice = m_bBlendTwice;
    }
    // The second output is worked out from the alpha clamped as a fixed-point target clamps it; a float target
    // blends unclamped values, so draws into one are made twice.
    const bool fixedPoint = m_pRenderTarget == nullptr || m_pRenderTarget->GetTexture() == nullptr ||
                            m_pRenderTarget->GetTexture()->GetDesc().format == EGpuFormat::B8G8R8A8Unorm ||
                            m_pRenderTarget->GetTexture()->GetDesc().format == EGpuFormat::B8G8R8X8Unorm;
    if (m_bBlendTwice && (m_DrawProgram == 0 || !fixedPoint))
    {
        DrawTwiceByPlainBlends(vertexCount, startVertex);
        return;
    }
    const GLuint program = m_DrawProgram;
    if (program == 0)
    {
        return;
    }
    m_pCore->UseProgram(program);
    if (m_pCore->boundFramebuffer == kGlWindowFramebuffer)
    {
        m_pCore->bPresentedKept = false;
    }
    if (m_bInputsDirty)
    {
        ApplyVertexInputs();
    }
    m_pCore->gl.glDrawArrays(m_Mode, static_cast<GLint>(startVertex), static_cast<GLsizei>(vertexCount));
}

void CGpuContextGl::DrawTwiceByPlainBlends(uint32_t vertexCount, uint32_t startVertex)
{
    // A pixel shader without its twice-blend variant: the same triangles blended twice by the plain factors give
    // the same picture.
    const SGpuRenderTargetBlendDesc twice = m_AppliedBlend;
    SGpuRenderTargetBlendDesc once = twice;
    once.srcBlend = OnceFactor(once.srcBlend);
    once.destBlend = OnceFactor(once.destBlend);
    once.srcBlendAlpha = OnceFactor(once.srcBlendAlpha);
    once.destBlendAlpha = OnceFactor(once.destBlendAlpha);
    float factor[4];
    std::memcpy(factor, m_AppliedBlendFactor, sizeof(factor));
    ApplyBlendState(once, factor, false);
    Draw(vertexCount, startVertex);
    Draw(vertexCount, startVertex);
    ApplyBlendState(twice, factor, false);
}

void CGpuContextGl::ClearState()
{
    m_pLayout.reset();
    for (SVertexSlot& slot : m_VertexSlots)
    {
        slot = SVertexSlot();
    }
    m_bInputsDirty = true;
    m_Mode = GL_TRIANGLES;
    m_pVertexShader.reset();
    m_pPixelShader.reset();
    m_Viewport = SGpuViewport();
    m_bScissor = false;
    if (Ready())
    {
        m_pCore->SetScissorTest(false);
    }
    m_pDepthState.reset();
    m_pRasterizerState.reset();
    m_pBlendState.reset();
    const bool ready = Ready();
    for (uint32_t point = 0; point < 2 * kGpuConstantBufferSlots; ++point)
    {
        if (ready && m_ConstantNames[point] != 0)
        {
            m_pCore->gl.glBindBufferBase(GL_UNIFORM_BUFFER, point, 0);
        }
        m_ConstantNames[point] = 0;
        m_ConstantBuffers[point].reset();
    }
    for (uint32_t unit = 0; unit < kGpuShaderResourceSlots; ++unit)
    {
        if (ready)
        {
            m_pCore->BindTexture(unit, 0);
            if (m_SamplerNames[unit] != 0)
            {
                m_pCore->gl.glBindSampler(unit, 0);
            }
        }
        m_Views[unit].reset();
        m_Samplers[unit].reset();
        m_SamplerNames[unit] = 0;
    }
    m_pRenderTarget.reset();
    m_pDepthStencil.reset();
    m_uiTargetHeight = 0;
    if (ready)
    {
        m_pCore->BindFramebuffer(0);
        m_pCore->UseProgram(0);
        ApplyDepthState(kDefaultDepth, 0, false);
        ApplyRasterizerState(kDefaultRasterizer, false);
        ApplyBlendState(kDefaultBlend, kDefaultBlendFactor, false);
        ApplyVertexInputs();
    }
}

void CGpuContextGl::Flush()
{
    if (Ready())
    {
        m_pCore->gl.glFlush();
    }
}

void CGpuContextGl::BlitToWindow(CGpuTexture2DGl* texture, int windowWidth, int windowHeight)
{
    SGlFunctions& gl = m_pCore->gl;
    const SGpuTexture2DDesc& desc = texture->GetDesc();
    GLuint source = m_pCore->GetFramebuffer(texture->name, 0);
    if (source == 0 || windowWidth <= 0 || windowHeight <= 0)
    {
        return;
    }
    m_pCore->BindFramebufferTo(GL_READ_FRAMEBUFFER, source);
    m_pCore->BindFramebufferTo(GL_DRAW_FRAMEBUFFER, kGlWindowFramebuffer);
    SetColorMask(kGpuColorWriteAll);
    PauseScissor();
    const bool same = static_cast<int>(desc.width) == windowWidth && static_cast<int>(desc.height) == windowHeight;
    gl.glBlitFramebuffer(0, 0, static_cast<GLint>(desc.width), static_cast<GLint>(desc.height), 0, 0, windowWidth,
                         windowHeight, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    ResumeScissor();
    SetColorMask(m_AppliedBlend.renderTargetWriteMask);
    m_pCore->BindFramebufferTo(GL_FRAMEBUFFER, m_pCore->boundFramebuffer);
}

} // namespace qorplatform
