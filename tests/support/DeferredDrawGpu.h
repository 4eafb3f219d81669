#pragma once
// A GPU layer for whole-program tests that draws only the frames somebody looks at. It wraps a real layer (the
// OpenGL backend unless told otherwise): the device makes the real objects, but the context writes each frame's
// state calls, clears and draws into a list instead of running them, and a present keeps the list as the last
// frame instead of drawing it. A read-back of the back buffer draws the last frame first (once); most of the passes
// a test plays are never read, so the software rasteriser never sees them.
//
// What keeps the pictures exact:
// - The context's bindings are shadowed; each frame's list opens with the bindings as they stood at its start, so
//   that a frame drawn after skipped ones starts from the right state (the real context's is stale by then).
// - Buffers are updated at once and also written into the list. The layer keeps a copy of every buffer's content;
//   a frame restores, before it draws, the content its buffers had at its start, and the last frame also gets back
//   the content that later updates replaced.
// - Whatever cannot wait draws the frame "eagerly": its list so far, then every call as it comes, present
//   included. That is a texture update or mip-map build after the frame's first draw, a render target other than
//   the back buffer (its pictures outlive the frame), a clear of such a target, a draw into a target or depth
//   buffer the frame has not cleared (it builds on the previous picture), a read-back of the back buffer in the
//   middle of a frame, and new back buffers.
// - The last frame is drawn before a texture it reads changes, since textures have no copy here.
//
// QOR_TEST_DRAW_EVERY_PASS=1 in the environment draws every pass as it comes (to compare, or to debug a picture).

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "gpu/GpuDevice.h"

namespace qortest
{

// How the frames went: each present ends a frame (presents that only test the device are not counted).
struct SDeferredDrawCounts
{
    int framesPresented = 0;
    // Frames that went eager at some point (and were drawn as they came from there on).
    int framesEager = 0;
    // Frames kept as the last frame and drawn afterwards, for a read-back or before something they read changed.
    int framesReplayed = 0;
};

namespace deferreddraw
{

using ObjectPtr = std::shared_ptr<qorplatform::CGpuObject>;
using Bytes = std::shared_ptr<const std::vector<uint8_t>>;
constexpr uint32_t kSlots = 16;
static_assert(qorplatform::kGpuVertexBufferSlots == kSlots && qorplatform::kGpuConstantBufferSlots == kSlots &&
              qorplatform::kGpuShaderResourceSlots == kSlots && qorplatform::kGpuSamplerSlots == kSlots);

template <typename T> ObjectPtr Hold(T* object)
{
    return object != nullptr ? object->shared_from_this() : nullptr;
}

template <typename T> T* Raw(const ObjectPtr& object)
{
    return static_cast<T*>(object.get());
}

inline qorplatform::CGpuTexture2D* TextureOf(const ObjectPtr& view)
{
    return view ? Raw<qorplatform::CGpuTextureView>(view)->GetTexture() : nullptr;
}

// What is bound to a context. "Set" flags tell the calls that were made since the context's default state.
struct SBindings
{
    ObjectPtr layout;
    ObjectPtr vertexBuffers[kSlots];
    uint32_t strides[kSlots] = {};
    uint32_t offsets[kSlots] = {};
    bool topologySet = false;
    qorplatform::EGpuTopology topology = qorplatform::EGpuTopology::TriangleList;
    ObjectPtr vertexShader;
    ObjectPtr pixelShader;
    ObjectPtr vsConstants[kSlots];
    ObjectPtr psConstants[kSlots];
    ObjectPtr views[kSlots];
    ObjectPtr samplers[kSlots];
    bool depthSet = false;
    ObjectPtr depthState;
    uint32_t stencilRef = 0;
    bool rasterizerSet = false;
    ObjectPtr rasterizerState;
    bool blendSet = false;
    ObjectPtr blendState;
    bool blendFactorSet = false;
    float blendFactor[4] = {};
    uint32_t sampleMask = 0;
    bool targetsSet = false;
    ObjectPtr renderTarget;
    ObjectPtr depthStencil;
    std::vector<qorplatform::SGpuViewport> viewports;
    bool scissor = false;
    qorplatform::SGpuRect scissorRect;

    // Puts `context` into this state from whatever state it is in.
    void Apply(qorplatform::CGpuContext& context) const
    {
        using namespace qorplatform;
        context.ClearState();
        if (layout)
        {
            context.IASetInputLayout(Raw<CGpuInputLayout>(layout));
        }
        for (uint32_t i = 0; i < kSlots; ++i)
        {
            if (vertexBuffers[i] || strides[i] != 0 || offsets[i] != 0)
            {
                CGpuBuffer* buffer = Raw<CGpuBuffer>(vertexBuffers[i]);
                context.IASetVertexBuffers(i, 1, &buffer, &strides[i], &offsets[i]);
            }
        }
        if (topologySet)
        {
            context.IASetPrimitiveTopology(topology);
        }
        if (vertexShader)
        {
            context.VSSetShader(Raw<CGpuVertexShader>(vertexShader));
        }
        if (pixelShader)
        {
            context.PSSetShader(Raw<CGpuPixelShader>(pixelShader));
        }
        for (uint32_t i = 0; i < kSlots; ++i)
        {
            if (vsConstants[i])
            {
                CGpuBuffer* buffer = Raw<CGpuBuffer>(vsConstants[i]);
                context.VSSetConstantBuffers(i, 1, &buffer);
            }
            if (psConstants[i])
            {
                CGpuBuffer* buffer = Raw<CGpuBuffer>(psConstants[i]);
                context.PSSetConstantBuffers(i, 1, &buffer);
            }
            if (views[i])
            {
                CGpuShaderResourceView* view = Raw<CGpuShaderResourceView>(views[i]);
                context.PSSetShaderResources(i, 1, &view);
            }
            if (samplers[i])
            {
                CGpuSamplerState* sampler = Raw<CGpuSamplerState>(samplers[i]);
                context.PSSetSamplers(i, 1, &sampler);
            }
        }
        if (depthSet)
        {
            context.OMSetDepthStencilState(Raw<CGpuDepthStencilState>(depthState), stencilRef);
        }
        if (rasterizerSet)
        {
            context.RSSetState(Raw<CGpuRasterizerState>(rasterizerState));
        }
        if (blendSet)
        {
            context.OMSetBlendState(Raw<CGpuBlendState>(blendState), blendFactorSet ? blendFactor : nullptr,
                                    sampleMask);
        }
        if (targetsSet)
        {
            context.OMSetRenderTargets(Raw<CGpuRenderTargetView>(renderTarget),
                                       Raw<CGpuDepthStencilView>(depthStencil));
        }
        if (!viewports.empty())
        {
            context.RSSetViewports(static_cast<uint32_t>(viewports.size()), viewports.data());
        }
        if (scissor)
        {
            context.RSSetScissorRect(&scissorRect);
        }
    }
};

enum class ECall : uint8_t
{
    InputLayout,
    VertexBuffers,
    Topology,
    VertexShader,
    PixelShader,
    VSConstants,
    PSConstants,
    Views,
    Samplers,
    DepthState,
    RasterizerState,
    BlendState,
    Targets,
    Viewports,
    Scissor,
    ClearTarget,
    ClearDepth,
    UpdateBuffer,
    Draw,
    ClearState,
};

// One recorded context call with copies of its arguments; the objects it names are kept alive.
struct SCall
{
    explicit SCall(ECall callKind, uint32_t first = 0, uint32_t second = 0) : kind(callKind), a(first), b(second) {}

    ECall kind = ECall::Draw;
    uint32_t a = 0;
    uint32_t b = 0;
    std::vector<ObjectPtr> objects;
    std::vector<uint32_t> numbers;
    float values[4] = {};
    bool flag = false;
    qorplatform::SGpuRect rect;
    std::vector<qorplatform::SGpuViewport> viewports;
    Bytes bytes;

    template <typename T> std::vector<T*> Raws() const
    {
        std::vector<T*> raws;
        raws.reserve(objects.size());
        for (const ObjectPtr& object : objects)
        {
            raws.push_back(Raw<T>(object));
        }
        return raws;
    }

    void Replay(qorplatform::CGpuContext& context) const
    {
        using namespace qorplatform;
        const uint32_t count = static_cast<uint32_t>(objects.size());
        switch (kind)
        {
        case ECall::InputLayout:
            context.IASetInputLayout(Raw<CGpuInputLayout>(objects[0]));
            break;
        case ECall::VertexBuffers:
            context.IASetVertexBuffers(a, count, Raws<CGpuBuffer>().data(), numbers.data(), numbers.data() + count);
            break;
        case ECall::Topology:
            context.IASetPrimitiveTopology(static_cast<EGpuTopology>(a));
            break;
        case ECall::VertexShader:
            context.VSSetShader(Raw<CGpuVertexShader>(objects[0]));
            break;
        case ECall::PixelShader:
            context.PSSetShader(Raw<CGpuPixelShader>(objects[0]));
            break;
        case ECall::VSConstants:
            context.VSSetConstantBuffers(a, count, Raws<CGpuBuffer>().data());
            break;
        case ECall::PSConstants:
            context.PSSetConstantBuffers(a, count, Raws<CGpuBuffer>().data());
            break;
        case ECall::Views:
            context.PSSetShaderResources(a, count, Raws<CGpuShaderResourceView>().data());
            break;
        case ECall::Samplers:
            context.PSSetSamplers(a, count, Raws<CGpuSamplerState>().data());
            break;
        case ECall::DepthState:
            context.OMSetDepthStencilState(Raw<CGpuDepthStencilState>(objects[0]), a);
            break;
        case ECall::RasterizerState:
            context.RSSetState(Raw<CGpuRasterizerState>(objects[0]));
            break;
        case ECall::BlendState:
            context.OMSetBlendState(Raw<CGpuBlendState>(objects[0]), flag ? values : nullptr, a);
            break;
        case ECall::Targets:
            context.OMSetRenderTargets(Raw<CGpuRenderTargetView>(objects[0]), Raw<CGpuDepthStencilView>(objects[1]));
            break;
        case ECall::Viewports:
            context.RSSetViewports(static_cast<uint32_t>(viewports.size()), viewports.data());
            break;
        case ECall::Scissor:
            context.RSSetScissorRect(flag ? &rect : nullptr);
            break;
        case ECall::ClearTarget:
            context.ClearRenderTargetView(Raw<CGpuRenderTargetView>(objects[0]), values);
            break;
        case ECall::ClearDepth:
            context.ClearDepthStencilView(Raw<CGpuDepthStencilView>(objects[0]), a, values[0],
                                          static_cast<uint8_t>(b));
            break;
        case ECall::UpdateBuffer:
            context.UpdateSubresource(Raw<CGpuBuffer>(objects[0]), bytes->data());
            break;
        case ECall::Draw:
            context.Draw(a, b);
            break;
        case ECall::ClearState:
            context.ClearState();
            break;
        }
    }
};

// A buffer's content as it was before the first update that a frame (or the time after the last frame) made.
using SRestoreList = std::vector<std::pair<ObjectPtr, Bytes>>;

struct SFrame
{
    SBindings opening;
    SRestoreList restore;
    std::unordered_set<const qorplatform::CGpuObject*> updated;
    std::vector<SCall> calls;
    // Colour and depth textures the frame has cleared so far.
    std::vector<const qorplatform::CGpuTexture2D*> cleared;
    bool hasDraw = false;
    bool hasClear = false;

    bool Cleared(const qorplatform::CGpuTexture2D* texture) const
    {
        for (const qorplatform::CGpuTexture2D* c : cleared)
        {
            if (c == texture)
            {
                return true;
            }
        }
        return false;
    }
};

class CContext : public qorplatform::CGpuContext
{
public:
    CContext(std::shared_ptr<qorplatform::CGpuContext> inner, std::shared_ptr<SDeferredDrawCounts> counts,
             bool drawEveryPass)
        : m_pInner(std::move(inner)), m_pCounts(std::move(counts)), m_bEveryPass(drawEveryPass)
    {
    }

    // The back buffer that presents show (after the swap chain was made or resized).
    void SetBackBuffer(std::shared_ptr<qorplatform::CGpuTexture2D> backBuffer) { m_pBackBuffer = std::move(backBuffer); }

    // A new buffer's content: its initial data, or zeros.
    void BufferMade(qorplatform::CGpuBuffer* buffer, const void* initialData)
    {
        if (m_bEveryPass || buffer == nullptr)
        {
            return;
        }
        const size_t size = buffer->GetDesc().byteWidth;
        auto bytes = std::make_shared<std::vector<uint8_t>>(size);
        if (initialData != nullptr && size > 0)
        {
            std::memcpy(bytes->data(), initialData, size);
        }
        m_Copies[buffer] = SBufferCopy{Hold(buffer), std::move(bytes)};
    }

    void IASetInputLayout(qorplatform::CGpuInputLayout* layout) override
    {
        m_Shadow.layout = Hold(layout);
        if (Direct())
        {
            m_pInner->IASetInputLayout(layout);
            return;
        }
        SCall call{ECall::InputLayout};
        call.objects = {m_Shadow.layout};
        Record(std::move(call));
    }
    void IASetVertexBuffers(uint32_t startSlot, uint32_t count, qorplatform::CGpuBuffer* const* buffers,
                            const uint32_t* strides, const uint32_t* offsets) override
    {
        SCall call{ECall::VertexBuffers, startSlot};
        call.numbers.resize(static_cast<size_t>(count) * 2);
        for (uint32_t i = 0; i < count; ++i)
        {
            call.objects.push_back(Hold(buffers != nullptr ? buffers[i] : nullptr));
            call.numbers[i] = strides != nullptr ? strides[i] : 0;
            call.numbers[count + i] = offsets != nullptr ? offsets[i] : 0;
            if (startSlot + i < kSlots)
            {
                m_Shadow.vertexBuffers[startSlot + i] = call.objects[i];
                m_Shadow.strides[startSlot + i] = call.numbers[i];
                m_Shadow.offsets[startSlot + i] = call.numbers[count + i];
            }
        }
        if (Direct())
        {
            m_pInner->IASetVertexBuffers(startSlot, count, buffers, strides, offsets);
            return;
        }
        Record(std::move(call));
    }
    void IASetPrimitiveTopology(qorplatform::EGpuTopology topology) override
    {
        m_Shadow.topologySet = true;
        m_Shadow.topology = topology;
        if (Direct())
        {
            m_pInner->IASetPrimitiveTopology(topology);
            return;
        }
        Record(SCall{ECall::Topology, static_cast<uint32_t>(topology)});
    }
    void VSSetShader(qorplatform::CGpuVertexShader* shader) override
    {
        m_Shadow.vertexShader = Hold(shader);
        if (Direct())
        {
            m_pInner->VSSetShader(shader);
            return;
        }
        SCall call{ECall::VertexShader};
        call.objects = {m_Shadow.vertexShader};
        Record(std::move(call));
    }
    void PSSetShader(qorplatform::CGpuPixelShader* shader) override
    {
        m_Shadow.pixelShader = Hold(shader);
        if (Direct())
        {
            m_pInner->PSSetShader(shader);
            return;
        }
        SCall call{ECall::PixelShader};
        call.objects = {m_Shadow.pixelShader};
        Record(std::move(call));
    }
    void VSSetConstantBuffers(uint32_t startSlot, uint32_t count, qorplatform::CGpuBuffer* const* buffers) override
    {
        SetSlots(ECall::VSConstants, m_Shadow.vsConstants, startSlot, count, buffers);
        if (Direct())
        {
            m_pInner->VSSetConstantBuffers(startSlot, count, buffers);
        }
    }
    void PSSetConstantBuffers(uint32_t startSlot, uint32_t count, qorplatform::CGpuBuffer* const* buffers) override
    {
        SetSlots(ECall::PSConstants, m_Shadow.psConstants, startSlot, count, buffers);
        if (Direct())
        {
            m_pInner->PSSetConstantBuffers(startSlot, count, buffers);
        }
    }
    void PSSetShaderResources(uint32_t startSlot, uint32_t count,
                              qorplatform::CGpuShaderResourceView* const* views) override
    {
        SetSlots(ECall::Views, m_Shadow.views, startSlot, count, views);
        if (Direct())
        {
            m_pInner->PSSetShaderResources(startSlot, count, views);
        }
    }
    void PSSetSamplers(uint32_t startSlot, uint32_t count, qorplatform::CGpuSamplerState* const* samplers) override
    {
        SetSlots(ECall::Samplers, m_Shadow.samplers, startSlot, count, samplers);
        if (Direct())
        {
            m_pInner->PSSetSamplers(startSlot, count, samplers);
        }
    }
    void OMSetDepthStencilState(qorplatform::CGpuDepthStencilState* state, uint32_t stencilRef) override
    {
        m_Shadow.depthSet = true;
        m_Shadow.depthState = Hold(state);
        m_Shadow.stencilRef = stencilRef;
        if (Direct())
        {
            m_pInner->OMSetDepthStencilState(state, stencilRef);
            return;
        }
        SCall call{ECall::DepthState, stencilRef};
        call.objects = {m_Shadow.depthState};
        Record(std::move(call));
    }
    void RSSetState(qorplatform::CGpuRasterizerState* state) override
    {
        m_Shadow.rasterizerSet = true;
        m_Shadow.rasterizerState = Hold(state);
        if (Direct())
        {
            m_pInner->RSSetState(state);
            return;
        }
        SCall call{ECall::RasterizerState};
        call.objects = {m_Shadow.rasterizerState};
        Record(std::move(call));
    }
    void OMSetBlendState(qorplatform::CGpuBlendState* state, const float blendFactor[4], uint32_t sampleMask) override
    {
        m_Shadow.blendSet = true;
        m_Shadow.blendState = Hold(state);
        m_Shadow.blendFactorSet = blendFactor != nullptr;
        if (blendFactor != nullptr)
        {
            std::memcpy(m_Shadow.blendFactor, blendFactor, sizeof(m_Shadow.blendFactor));
        }
        m_Shadow.sampleMask = sampleMask;
        if (Direct())
        {
            m_pInner->OMSetBlendState(state, blendFactor, sampleMask);
            return;
        }
        SCall call{ECall::BlendState, sampleMask};
        call.objects = {m_Shadow.blendState};
        call.flag = m_Shadow.blendFactorSet;
        std::memcpy(call.values, m_Shadow.blendFactor, sizeof(call.values));
        Record(std::move(call));
    }
    void OMSetRenderTargets(qorplatform::CGpuRenderTargetView* renderTarget,
                            qorplatform::CGpuDepthStencilView* depthStencil) override
    {
        // Pictures drawn into a texture outlive the frame: such frames are drawn as they come.
        if (!Direct() && renderTarget != nullptr && renderTarget->GetTexture() != m_pBackBuffer.get())
        {
            GoEager();
        }
        m_Shadow.targetsSet = true;
        m_Shadow.renderTarget = Hold(renderTarget);
        m_Shadow.depthStencil = Hold(depthStencil);
        if (Direct())
        {
            m_pInner->OMSetRenderTargets(renderTarget, depthStencil);
            return;
        }
        SCall call{ECall::Targets};
        call.objects = {m_Shadow.renderTarget, m_Shadow.depthStencil};
        Record(std::move(call));
    }
    void RSSetViewports(uint32_t count, const qorplatform::SGpuViewport* viewports) override
    {
        if (count == 0 || viewports == nullptr)
        {
            // Ignored by the context; nothing changes.
            m_pInner->RSSetViewports(count, viewports);
            return;
        }
        m_Shadow.viewports.assign(viewports, viewports + count);
        if (Direct())
        {
            m_pInner->RSSetViewports(count, viewports);
            return;
        }
        SCall call{ECall::Viewports};
        call.viewports = m_Shadow.viewports;
        Record(std::move(call));
    }
    void RSSetScissorRect(const qorplatform::SGpuRect* rect) override
    {
        m_Shadow.scissor = rect != nullptr;
        if (rect != nullptr)
        {
            m_Shadow.scissorRect = *rect;
        }
        if (Direct())
        {
            m_pInner->RSSetScissorRect(rect);
            return;
        }
        SCall call{ECall::Scissor};
        call.flag = m_Shadow.scissor;
        call.rect = m_Shadow.scissorRect;
        Record(std::move(call));
    }

    void ClearRenderTargetView(qorplatform::CGpuRenderTargetView* view, const float color[4]) override
    {
        qorplatform::CGpuTexture2D* texture = view != nullptr ? view->GetTexture() : nullptr;
        if (!Direct() && texture != nullptr && texture != m_pBackBuffer.get())
        {
            GoEager();
        }
        if (Direct() || view == nullptr || color == nullptr)
        {
            m_pInner->ClearRenderTargetView(view, color);
            return;
        }
        SCall call{ECall::ClearTarget};
        call.objects = {Hold(view)};
        std::memcpy(call.values, color, sizeof(call.values));
        Record(std::move(call));
        m_Open.cleared.push_back(texture);
        m_Open.hasClear = true;
    }
    void ClearDepthStencilView(qorplatform::CGpuDepthStencilView* view, uint32_t flags, float depth,
                               uint8_t stencil) override
    {
        if (Direct() || view == nullptr)
        {
            m_pInner->ClearDepthStencilView(view, flags, depth, stencil);
            return;
        }
        SCall call{ECall::ClearDepth, flags, stencil};
        call.objects = {Hold(view)};
        call.values[0] = depth;
        Record(std::move(call));
        if ((flags & qorplatform::kGpuClearDepth) != 0)
        {
            m_Open.cleared.push_back(view->GetTexture());
        }
        m_Open.hasClear = true;
    }

    void UpdateSubresource(qorplatform::CGpuBuffer* buffer, const void* data) override
    {
        if (m_bEveryPass || buffer == nullptr || data == nullptr)
        {
            m_pInner->UpdateSubresource(buffer, data);
            return;
        }
        const auto* from = static_cast<const uint8_t*>(data);
        Bytes now = std::make_shared<std::vector<uint8_t>>(from, from + buffer->GetDesc().byteWidth);
        Bytes before = ContentOf(buffer);
        if (!before)
        {
            // A buffer made elsewhere: its earlier content is unknown, so nothing drawn before may wait.
            if (!Direct())
            {
                GoEager();
            }
            before = now;
        }
        if (m_pLast && m_LastUpdated.insert(buffer).second)
        {
            m_LastRestore.emplace_back(Hold(buffer), before);
        }
        if (!Direct())
        {
            if (m_Open.updated.insert(buffer).second)
            {
                m_Open.restore.emplace_back(Hold(buffer), before);
            }
            SCall call{ECall::UpdateBuffer};
            call.objects = {Hold(buffer)};
            call.bytes = now;
            m_Open.calls.push_back(std::move(call));
        }
        m_Copies[buffer] = SBufferCopy{Hold(buffer), now};
        m_pInner->UpdateSubresource(buffer, now->data());
    }
    void UpdateSubresource(qorplatform::CGpuTexture2D* texture, uint32_t mipLevel, const qorplatform::SGpuBox* box,
                           const void* data, uint32_t rowPitch) override
    {
        BeforeTextureChange(texture);
        m_pInner->UpdateSubresource(texture, mipLevel, box, data, rowPitch);
    }
    void GenerateMips(qorplatform::CGpuShaderResourceView* view) override
    {
        BeforeTextureChange(view != nullptr ? view->GetTexture() : nullptr);
        m_pInner->GenerateMips(view);
    }
    qorplatform::GpuResult ReadTexture2D(qorplatform::CGpuTexture2D* texture, uint32_t mipLevel, void* data,
                                         uint32_t rowPitch) override
    {
        // Other textures hold on the real device what they hold here: their updates are not deferred and a frame
        // that draws into one is eager.
        if (!Direct() && texture != nullptr && texture == m_pBackBuffer.get())
        {
            if (m_Open.hasDraw || m_Open.hasClear)
            {
                GoEager();
            }
            else if (m_pLast)
            {
                ReplayLast();
            }
        }
        return m_pInner->ReadTexture2D(texture, mipLevel, data, rowPitch);
    }

    void Draw(uint32_t vertexCount, uint32_t startVertex) override
    {
        if (!Direct())
        {
            // A draw into a target or depth buffer that this frame has not cleared builds on the previous picture.
            const qorplatform::CGpuTexture2D* target = TextureOf(m_Shadow.renderTarget);
            const qorplatform::CGpuTexture2D* depth = TextureOf(m_Shadow.depthStencil);
            if ((target != nullptr && !m_Open.Cleared(target)) || (depth != nullptr && !m_Open.Cleared(depth)))
            {
                GoEager();
            }
        }
        if (Direct())
        {
            m_pInner->Draw(vertexCount, startVertex);
            return;
        }
        Record(SCall{ECall::Draw, vertexCount, startVertex});
        m_Open.hasDraw = true;
    }

    void ClearState() override
    {
        m_Shadow = SBindings();
        if (Direct())
        {
            m_pInner->ClearState();
            return;
        }
        Record(SCall{ECall::ClearState});
    }
    void Flush() override { m_pInner->Flush(); }

    // The swap chain's present: a deferred frame becomes the last frame and is not drawn.
    qorplatform::GpuResult Present(qorplatform::CGpuSwapChain& chain, uint32_t syncInterval, uint32_t flags)
    {
        if ((flags & qorplatform::kGpuPresentTest) != 0)
        {
            return chain.Present(syncInterval, flags);
        }
        ++m_pCounts->framesPresented;
        if (Direct())
        {
            const qorplatform::GpuResult result = chain.Present(syncInterval, flags);
            StartFrame();
            return result;
        }
        // Whether it could be shown: a lost device says so.
        const qorplatform::GpuResult result = chain.Present(syncInterval, flags | qorplatform::kGpuPresentTest);
        if (m_Open.hasDraw || m_Open.hasClear)
        {
            m_pLast = std::make_unique<SFrame>(std::move(m_Open));
            m_LastRestore.clear();
            m_LastUpdated.clear();
            m_LastReads.clear();
            for (const ObjectPtr& view : m_pLast->opening.views)
            {
                m_LastReads.insert(TextureOf(view));
            }
            for (const SCall& call : m_pLast->calls)
            {
                if (call.kind == ECall::Views)
                {
                    for (const ObjectPtr& view : call.objects)
                    {
                        m_LastReads.insert(TextureOf(view));
                    }
                }
            }
        }
        // A frame that drew nothing left the last picture as it was.
        StartFrame();
        return result;
    }

    // New back buffers are coming: the frame so far is drawn, the rest of it goes as it comes.
    void BeforeResize()
    {
        if (!Direct())
        {
            GoEager();
        }
    }

private:
    // Weak, so that a buffer is freed when its owners let it go; an address taken again by a new buffer gets a
    // new entry when that buffer is made.
    struct SBufferCopy
    {
        std::weak_ptr<qorplatform::CGpuObject> buffer;
        Bytes bytes;
    };

    bool Direct() const { return m_bEveryPass || m_bEager; }

    void Record(SCall call) { m_Open.calls.push_back(std::move(call)); }

    template <typename T> void SetSlots(ECall kind, ObjectPtr* shadow, uint32_t startSlot, uint32_t count, T* const* objects)
    {
        SCall call{kind, startSlot};
        for (uint32_t i = 0; i < count; ++i)
        {
            call.objects.push_back(Hold(objects != nullptr ? objects[i] : nullptr));
            if (startSlot + i < kSlots)
            {
                shadow[startSlot + i] = call.objects.back();
            }
        }
        if (!Direct())
        {
            Record(std::move(call));
        }
    }

    Bytes ContentOf(qorplatform::CGpuBuffer* buffer) const
    {
        auto found = m_Copies.find(buffer);
        return found != m_Copies.end() && !found->second.buffer.expired() ? found->second.bytes : nullptr;
    }

    void BeforeTextureChange(qorplatform::CGpuTexture2D* texture)
    {
        if (Direct() || texture == nullptr)
        {
            return;
        }
        if (m_Open.hasDraw)
        {
            GoEager();
        }
        else if (m_pLast && m_LastReads.count(texture) != 0)
        {
            ReplayLast();
        }
    }

    // Draws the last frame on the real context as it was drawn: with its buffers' content of then.
    void ReplayLast()
    {
        for (const auto& [buffer, bytes] : m_LastRestore)
        {
            m_pInner->UpdateSubresource(Raw<qorplatform::CGpuBuffer>(buffer), bytes->data());
        }
        for (const auto& [buffer, bytes] : m_pLast->restore)
        {
            m_pInner->UpdateSubresource(Raw<qorplatform::CGpuBuffer>(buffer), bytes->data());
        }
        m_pLast->opening.Apply(*m_pInner);
        for (const SCall& call : m_pLast->calls)
        {
            call.Replay(*m_pInner);
        }
        for (const auto& [buffer, bytes] : m_LastRestore)
        {
            auto* raw = Raw<qorplatform::CGpuBuffer>(buffer);
            m_pInner->UpdateSubresource(raw, ContentOf(raw)->data());
        }
        DropLast();
        ++m_pCounts->framesReplayed;
    }

    void DropLast()
    {
        m_pLast.reset();
        m_LastRestore.clear();
        m_LastUpdated.clear();
        m_LastReads.clear();
    }

    // Draws the open frame so far on the real context; its remaining calls go straight through.
    void GoEager()
    {
        if (m_pLast)
        {
            // The last picture still counts unless this frame has cleared its target and depth buffer.
            const qorplatform::CGpuTexture2D* depth = TextureOf(m_Shadow.depthStencil);
            const bool covered =
                m_Open.Cleared(m_pBackBuffer.get()) && (depth == nullptr || m_Open.Cleared(depth));
            if (!covered)
            {
                ReplayLast();
            }
            DropLast();
        }
        for (const auto& [buffer, bytes] : m_Open.restore)
        {
            m_pInner->UpdateSubresource(Raw<qorplatform::CGpuBuffer>(buffer), bytes->data());
        }
        m_Open.opening.Apply(*m_pInner);
        for (const SCall& call : m_Open.calls)
        {
            call.Replay(*m_pInner);
        }
        m_bEager = true;
        ++m_pCounts->framesEager;
        m_Open = SFrame();
    }

    void StartFrame()
    {
        m_bEager = false;
        m_Open = SFrame();
        if (m_bEveryPass)
        {
            return;
        }
        m_Open.opening = m_Shadow;
        // Copies of buffers that are gone are dropped now and then.
        if (++m_iPresents % 64 == 0)
        {
            for (auto it = m_Copies.begin(); it != m_Copies.end();)
            {
                it = it->second.buffer.expired() ? m_Copies.erase(it) : std::next(it);
            }
        }
    }

    std::shared_ptr<qorplatform::CGpuContext> m_pInner;
    std::shared_ptr<SDeferredDrawCounts> m_pCounts;
    bool m_bEveryPass;
    std::shared_ptr<qorplatform::CGpuTexture2D> m_pBackBuffer;
    SBindings m_Shadow;
    SFrame m_Open;
    bool m_bEager = false;
    // The last frame presented without being drawn, what it reads, and buffers' content that later updates
    // replaced.
    std::unique_ptr<SFrame> m_pLast;
    SRestoreList m_LastRestore;
    std::unordered_set<const qorplatform::CGpuObject*> m_LastUpdated;
    std::unordered_set<const qorplatform::CGpuTexture2D*> m_LastReads;
    std::unordered_map<const qorplatform::CGpuBuffer*, SBufferCopy> m_Copies;
    uint64_t m_iPresents = 0;
};

class CDevice : public qorplatform::CGpuDevice
{
public:
    CDevice(std::shared_ptr<qorplatform::CGpuDevice> inner, std::shared_ptr<CContext> context)
        : m_pInner(std::move(inner)), m_pContext(std::move(context))
    {
    }

    qorplatform::GpuResult CreateBuffer(const qorplatform::SGpuBufferDesc& desc, const void* initialData,
                                        std::shared_ptr<qorplatform::CGpuBuffer>& buffer) override
    {
        const qorplatform::GpuResult result = m_pInner->CreateBuffer(desc, initialData, buffer);
        if (!qorplatform::GpuFailed(result))
        {
            m_pContext->BufferMade(buffer.get(), initialData);
        }
        return result;
    }
    qorplatform::GpuResult CreateTexture2D(const qorplatform::SGpuTexture2DDesc& desc,
                                           const qorplatform::SGpuSubresourceData* initialData,
                                           std::shared_ptr<qorplatform::CGpuTexture2D>& texture) override
    {
        return m_pInner->CreateTexture2D(desc, initialData, texture);
    }
    qorplatform::GpuResult CreateShaderResourceView(const std::shared_ptr<qorplatform::CGpuTexture2D>& texture,
                                                    std::shared_ptr<qorplatform::CGpuShaderResourceView>& view) override
    {
        return m_pInner->CreateShaderResourceView(texture, view);
    }
    qorplatform::GpuResult CreateRenderTargetView(const std::shared_ptr<qorplatform::CGpuTexture2D>& texture,
                                                  std::shared_ptr<qorplatform::CGpuRenderTargetView>& view) override
    {
        return m_pInner->CreateRenderTargetView(texture, view);
    }
    qorplatform::GpuResult CreateDepthStencilView(const std::shared_ptr<qorplatform::CGpuTexture2D>& texture,
                                                  std::shared_ptr<qorplatform::CGpuDepthStencilView>& view) override
    {
        return m_pInner->CreateDepthStencilView(texture, view);
    }
    qorplatform::GpuResult CreateSamplerState(const qorplatform::SGpuSamplerDesc& desc,
                                              std::shared_ptr<qorplatform::CGpuSamplerState>& state) override
    {
        return m_pInner->CreateSamplerState(desc, state);
    }
    qorplatform::GpuResult CreateDepthStencilState(const qorplatform::SGpuDepthStencilDesc& desc,
                                                   std::shared_ptr<qorplatform::CGpuDepthStencilState>& state) override
    {
        return m_pInner->CreateDepthStencilState(desc, state);
    }
    qorplatform::GpuResult CreateRasterizerState(const qorplatform::SGpuRasterizerDesc& desc,
                                                 std::shared_ptr<qorplatform::CGpuRasterizerState>& state) override
    {
        return m_pInner->CreateRasterizerState(desc, state);
    }
    qorplatform::GpuResult CreateBlendState(const qorplatform::SGpuBlendDesc& desc,
                                            std::shared_ptr<qorplatform::CGpuBlendState>& state) override
    {
        return m_pInner->CreateBlendState(desc, state);
    }
    qorplatform::GpuResult CreateVertexShader(const void* code, size_t size,
                                              std::shared_ptr<qorplatform::CGpuVertexShader>& shader) override
    {
        return m_pInner->CreateVertexShader(code, size, shader);
    }
    qorplatform::GpuResult CreatePixelShader(const void* code, size_t size,
                                             std::shared_ptr<qorplatform::CGpuPixelShader>& shader) override
    {
        return m_pInner->CreatePixelShader(code, size, shader);
    }
    qorplatform::GpuResult CreateInputLayout(const qorplatform::SGpuInputElementDesc* elements, uint32_t count,
                                             const void* code, size_t size,
                                             std::shared_ptr<qorplatform::CGpuInputLayout>& layout) override
    {
        return m_pInner->CreateInputLayout(elements, count, code, size, layout);
    }

    std::shared_ptr<qorplatform::CGpuContext> GetImmediateContext() override { return m_pContext; }
    qorplatform::GpuResult GetDeviceRemovedReason() override { return m_pInner->GetDeviceRemovedReason(); }
    qorplatform::EGpuDriverType GetDriverType() const override { return m_pInner->GetDriverType(); }
    std::string GetLastMessage() const override { return m_pInner->GetLastMessage(); }
    void ForceDeviceLoss() override { m_pInner->ForceDeviceLoss(); }

private:
    std::shared_ptr<qorplatform::CGpuDevice> m_pInner;
    std::shared_ptr<CContext> m_pContext;
};

class CSwapChain : public qorplatform::CGpuSwapChain
{
public:
    CSwapChain(std::shared_ptr<qorplatform::CGpuSwapChain> inner, std::shared_ptr<CContext> context)
        : m_pInner(std::move(inner)), m_pContext(std::move(context))
    {
        TellBackBuffer();
    }

    qorplatform::GpuResult Present(uint32_t syncInterval, uint32_t flags) override
    {
        return m_pContext->Present(*m_pInner, syncInterval, flags);
    }
    qorplatform::GpuResult GetBuffer(uint32_t index, std::shared_ptr<qorplatform::CGpuTexture2D>& texture) override
    {
        return m_pInner->GetBuffer(index, texture);
    }
    qorplatform::GpuResult ResizeBuffers(uint32_t bufferCount, uint32_t width, uint32_t height,
                                         qorplatform::EGpuFormat format, uint32_t flags) override
    {
        m_pContext->BeforeResize();
        const qorplatform::GpuResult result = m_pInner->ResizeBuffers(bufferCount, width, height, format, flags);
        TellBackBuffer();
        return result;
    }
    qorplatform::GpuResult GetDesc(qorplatform::SGpuSwapChainDesc& desc) override { return m_pInner->GetDesc(desc); }

private:
    void TellBackBuffer()
    {
        std::shared_ptr<qorplatform::CGpuTexture2D> backBuffer;
        m_pInner->GetBuffer(0, backBuffer);
        m_pContext->SetBackBuffer(std::move(backBuffer));
    }

    std::shared_ptr<qorplatform::CGpuSwapChain> m_pInner;
    std::shared_ptr<CContext> m_pContext;
};

} // namespace deferreddraw

class CDeferredDrawPlatform : public qorplatform::CGpuPlatform
{
public:
    // `inner` is the layer that draws (null: the OpenGL backend, looked up at each use, as the program's start-up
    // makes it and its end destroys it).
    explicit CDeferredDrawPlatform(bool drawEveryPass = DrawEveryPassAsked(), qorplatform::CGpuPlatform* inner = nullptr)
        : m_pInner(inner), m_bEveryPass(drawEveryPass)
    {
    }

    // QOR_TEST_DRAW_EVERY_PASS is set to anything but "" or "0".
    static bool DrawEveryPassAsked()
    {
        const char* value = std::getenv("QOR_TEST_DRAW_EVERY_PASS");
        return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
    }

    qorplatform::GpuResult CreateDeviceAndSwapChain(qorplatform::EGpuDriverType driverType,
                                                    const qorplatform::SGpuSwapChainDesc& desc,
                                                    std::shared_ptr<qorplatform::CGpuSwapChain>& swapChain,
                                                    std::shared_ptr<qorplatform::CGpuDevice>& device,
                                                    std::shared_ptr<qorplatform::CGpuContext>& context) override
    {
        std::shared_ptr<qorplatform::CGpuSwapChain> innerChain;
        std::shared_ptr<qorplatform::CGpuDevice> innerDevice;
        std::shared_ptr<qorplatform::CGpuContext> innerContext;
        const qorplatform::GpuResult result =
            Inner()->CreateDeviceAndSwapChain(driverType, desc, innerChain, innerDevice, innerContext);
        if (qorplatform::GpuFailed(result) || !innerChain || !innerDevice || !innerContext)
        {
            swapChain = innerChain;
            device = innerDevice;
            context = innerContext;
            return result;
        }
        auto wrapped = std::make_shared<deferreddraw::CContext>(innerContext, m_pCounts, m_bEveryPass);
        swapChain = std::make_shared<deferreddraw::CSwapChain>(innerChain, wrapped);
        device = std::make_shared<deferreddraw::CDevice>(innerDevice, wrapped);
        context = wrapped;
        return result;
    }
    qorplatform::GpuResult EnumAdapters(uint32_t index, std::shared_ptr<qorplatform::CGpuAdapter>& adapter) override
    {
        return Inner()->EnumAdapters(index, adapter);
    }

    const SDeferredDrawCounts& Counts() const { return *m_pCounts; }
    bool DrawsEveryPass() const { return m_bEveryPass; }

private:
    qorplatform::CGpuPlatform* Inner()
    {
        if (m_pInner != nullptr)
        {
            return m_pInner;
        }
        qorplatform::CGpuPlatform* installed = qorplatform::GetGpuPlatform();
        qorplatform::SetGpuPlatform(nullptr);
        qorplatform::CGpuPlatform* gl = qorplatform::GetGpuPlatform();
        qorplatform::SetGpuPlatform(installed == gl ? nullptr : installed);
        return gl;
    }

    qorplatform::CGpuPlatform* m_pInner;
    bool m_bEveryPass;
    std::shared_ptr<SDeferredDrawCounts> m_pCounts = std::make_shared<SDeferredDrawCounts>();
};

} // namespace qortest
