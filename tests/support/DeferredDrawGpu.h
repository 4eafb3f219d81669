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

#include <cstdlib>
#include <memory>

#include "gpu/GpuDevice.h"
#include "support/DeferredDrawFrame.h"

namespace qortest
{

namespace deferreddraw
{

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
        SBufferCopy& copy = m_Copies[buffer];
        copy = SBufferCopy();
        copy.buffer = Hold(buffer);
        copy.bytes.resize(buffer->GetDesc().byteWidth);
        if (initialData != nullptr && !copy.bytes.empty())
        {
            std::memcpy(copy.bytes.data(), initialData, copy.bytes.size());
        }
    }

    void IASetInputLayout(qorplatform::CGpuInputLayout* layout) override
    {
        m_Shadow.layout = Hold(layout);
        if (Direct())
        {
            m_pInner->IASetInputLayout(layout);
            return;
        }
        m_Open.AddObject(m_Open.Add(ECall::InputLayout), m_Shadow.layout);
    }
    void IASetVertexBuffers(uint32_t startSlot, uint32_t count, qorplatform::CGpuBuffer* const* buffers,
                            const uint32_t* strides, const uint32_t* offsets) override
    {
        for (uint32_t i = 0; i < count && startSlot + i < kSlots; ++i)
        {
            m_Shadow.vertexBuffers[startSlot + i] = Hold(buffers != nullptr ? buffers[i] : nullptr);
            m_Shadow.strides[startSlot + i] = strides != nullptr ? strides[i] : 0;
            m_Shadow.offsets[startSlot + i] = offsets != nullptr ? offsets[i] : 0;
        }
        if (Direct())
        {
            m_pInner->IASetVertexBuffers(startSlot, count, buffers, strides, offsets);
            return;
        }
        SCall& call = m_Open.Add(ECall::VertexBuffers, startSlot);
        call.extra = static_cast<uint32_t>(m_Open.numbers.size());
        for (uint32_t i = 0; i < count; ++i)
        {
            m_Open.AddObject(call, Hold(buffers != nullptr ? buffers[i] : nullptr));
            m_Open.numbers.push_back(strides != nullptr ? strides[i] : 0);
        }
        for (uint32_t i = 0; i < count; ++i)
        {
            m_Open.numbers.push_back(offsets != nullptr ? offsets[i] : 0);
        }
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
        m_Open.Add(ECall::Topology, static_cast<uint32_t>(topology));
    }
    void VSSetShader(qorplatform::CGpuVertexShader* shader) override
    {
        m_Shadow.vertexShader = Hold(shader);
        if (Direct())
        {
            m_pInner->VSSetShader(shader);
            return;
        }
        m_Open.AddObject(m_Open.Add(ECall::VertexShader), m_Shadow.vertexShader);
    }
    void PSSetShader(qorplatform::CGpuPixelShader* shader) override
    {
        m_Shadow.pixelShader = Hold(shader);
        if (Direct())
        {
            m_pInner->PSSetShader(shader);
            return;
        }
        m_Open.AddObject(m_Open.Add(ECall::PixelShader), m_Shadow.pixelShader);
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
        m_Open.AddObject(m_Open.Add(ECall::DepthState, stencilRef), m_Shadow.depthState);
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
        m_Open.AddObject(m_Open.Add(ECall::RasterizerState), m_Shadow.rasterizerState);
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
        SCall& call = m_Open.Add(ECall::BlendState, sampleMask);
        call.flag = m_Shadow.blendFactorSet;
        std::memcpy(call.values, m_Shadow.blendFactor, sizeof(call.values));
        m_Open.AddObject(call, m_Shadow.blendState);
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
        SCall& call = m_Open.Add(ECall::Targets);
        m_Open.AddObject(call, m_Shadow.renderTarget);
        m_Open.AddObject(call, m_Shadow.depthStencil);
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
        SCall& call = m_Open.Add(ECall::Viewports, count);
        call.extra = static_cast<uint32_t>(m_Open.viewports.size());
        m_Open.viewports.insert(m_Open.viewports.end(), viewports, viewports + count);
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
        SCall& call = m_Open.Add(ECall::Scissor);
        call.flag = m_Shadow.scissor;
        call.rect = m_Shadow.scissorRect;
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
        SCall& call = m_Open.Add(ECall::ClearTarget);
        std::memcpy(call.values, color, sizeof(call.values));
        m_Open.AddObject(call, Hold(view));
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
        SCall& call = m_Open.Add(ECall::ClearDepth, flags, stencil);
        call.values[0] = depth;
        m_Open.AddObject(call, Hold(view));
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
        Update(buffer, 0, buffer->GetDesc().byteWidth, static_cast<const uint8_t*>(data));
    }
    void UpdateSubresource(qorplatform::CGpuBuffer* buffer, const qorplatform::SGpuBox* box, const void* data) override
    {
        // A range the layer refuses changes nothing: the inner layer says why.
        if (m_bEveryPass || buffer == nullptr || data == nullptr || !buffer->HoldsRange(box))
        {
            m_pInner->UpdateSubresource(buffer, box, data);
            return;
        }
        Update(buffer, box->left, box->right, static_cast<const uint8_t*>(data));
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
        m_Open.Add(ECall::Draw, vertexCount, startVertex);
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
        m_Open.Add(ECall::ClearState);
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
            // The frame's storage becomes the last frame's; the open frame takes over the storage of the last frame
            // it replaces (or of the one dropped before), so no frame grows its lists from nothing.
            std::unique_ptr<SFrame> kept = m_pLast ? std::move(m_pLast) : std::move(m_pSpare);
            if (!kept)
            {
                kept = std::make_unique<SFrame>();
            }
            std::swap(*kept, m_Open);
            m_pLast = std::move(kept);
            m_LastRestore.Clear();
            ++m_iLastSerial;
            m_LastReads.clear();
            for (const ObjectPtr& view : m_pLast->opening.views)
            {
                m_LastReads.insert(TextureOf(view));
            }
            for (const SCall& call : m_pLast->calls)
            {
                for (uint32_t i = 0; call.kind == ECall::Views && i < call.count; ++i)
                {
                    m_LastReads.insert(TextureOf(m_pLast->objects[call.first + i]));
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
        std::vector<uint8_t> bytes;
        // The frame and the last frame for which the content before their first update was saved.
        uint64_t openSaved = 0;
        uint64_t lastSaved = 0;
    };

    bool Direct() const { return m_bEveryPass || m_bEager; }

    // The bytes from `left` to `right` of a buffer (a checked range) are written: at once on the real context, into
    // the copy, and into the open frame, which first saves what they replace.
    void Update(qorplatform::CGpuBuffer* buffer, uint32_t left, uint32_t right, const uint8_t* data)
    {
        const bool whole = left == 0 && right == buffer->GetDesc().byteWidth;
        auto found = m_Copies.find(buffer);
        if (found == m_Copies.end() || found->second.buffer.expired())
        {
            // A buffer made elsewhere: its earlier content is unknown, so nothing drawn before may wait.
            if (!Direct())
            {
                GoEager();
            }
            BufferMade(buffer, nullptr);
            found = m_Copies.find(buffer);
        }
        SBufferCopy& copy = found->second;
        // Once the whole content is saved, later updates need no save of their own.
        if (m_pLast && copy.lastSaved != m_iLastSerial)
        {
            copy.lastSaved = whole ? m_iLastSerial : copy.lastSaved;
            m_LastRestore.Save(buffer, copy.bytes, left, right);
        }
        if (!Direct())
        {
            if (copy.openSaved != m_iFrameSerial)
            {
                copy.openSaved = whole ? m_iFrameSerial : copy.openSaved;
                m_Open.restore.Save(buffer, copy.bytes, left, right);
            }
            SCall& call = m_Open.Add(ECall::UpdateBuffer, left, right);
            call.extra = static_cast<uint32_t>(m_Open.bytes.size());
            m_Open.bytes.insert(m_Open.bytes.end(), data, data + (right - left));
            m_Open.AddObject(call, Hold(buffer));
        }
        std::memcpy(copy.bytes.data() + left, data, right - left);
        UpdateBytes(*m_pInner, buffer, left, right, data);
    }

    template <typename T> void SetSlots(ECall kind, ObjectPtr* shadow, uint32_t startSlot, uint32_t count, T* const* objects)
    {
        for (uint32_t i = 0; i < count && startSlot + i < kSlots; ++i)
        {
            shadow[startSlot + i] = Hold(objects != nullptr ? objects[i] : nullptr);
        }
        if (!Direct())
        {
            SCall& call = m_Open.Add(kind, startSlot);
            for (uint32_t i = 0; i < count; ++i)
            {
                m_Open.AddObject(call, Hold(objects != nullptr ? objects[i] : nullptr));
            }
        }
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
        m_LastRestore.Restore(*m_pInner);
        m_pLast->restore.Restore(*m_pInner);
        m_pLast->opening.Apply(*m_pInner);
        m_pLast->Replay(*m_pInner);
        // Back to the content of now: the bytes that later updates changed.
        for (const SSavedBuffers::SSaved& saved : m_LastRestore.buffers)
        {
            auto* raw = Raw<qorplatform::CGpuBuffer>(saved.buffer);
            UpdateBytes(*m_pInner, raw, saved.left, saved.right, m_Copies[raw].bytes.data() + saved.left);
        }
        DropLast();
        ++m_pCounts->framesReplayed;
    }

    void DropLast()
    {
        if (m_pLast)
        {
            m_pLast->Clear();
            m_pSpare = std::move(m_pLast);
        }
        m_LastRestore.Clear();
        ++m_iLastSerial;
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
        m_Open.restore.Restore(*m_pInner);
        m_Open.opening.Apply(*m_pInner);
        m_Open.Replay(*m_pInner);
        m_bEager = true;
        ++m_pCounts->framesEager;
        m_Open.Clear();
    }

    void StartFrame()
    {
        m_bEager = false;
        m_Open.Clear();
        ++m_iFrameSerial;
        if (m_bEveryPass)
        {
            return;
        }
        m_Open.opening = m_Shadow;
        if (m_pLast)
        {
            // Frames look much alike: room for as many calls as the last one made.
            m_Open.calls.reserve(m_pLast->calls.size());
            m_Open.objects.reserve(m_pLast->objects.size());
            m_Open.numbers.reserve(m_pLast->numbers.size());
            m_Open.bytes.reserve(m_pLast->bytes.size());
        }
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
    // A dropped last frame's storage, emptied, for the next frame that is kept.
    std::unique_ptr<SFrame> m_pSpare;
    SSavedBuffers m_LastRestore;
    uint64_t m_iLastSerial = 1;
    std::unordered_set<const qorplatform::CGpuTexture2D*> m_LastReads;
    std::unordered_map<const qorplatform::CGpuBuffer*, SBufferCopy> m_Copies;
    uint64_t m_iPresents = 0;
    uint64_t m_iFrameSerial = 1;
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
