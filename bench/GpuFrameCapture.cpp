#include "GpuFrameCapture.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "gpu/GpuPlatformNull.h"

namespace qorbench
{

using namespace qorplatform;

size_t SCapturedFrame::DrawCount() const
{
    size_t count = 0;
    for (const SCapturedCall& call : calls)
    {
        count += call.kind == SCapturedCall::Draw ? 1 : 0;
    }
    return count;
}

// What the wrappers share: the bindings of the context (kept always, so that an armed frame can open with them),
// the layouts' descriptions, and the frame being kept.
class CGpuFrameCapture
{
public:
    struct SBindings
    {
        std::shared_ptr<CGpuObject> layout;
        std::shared_ptr<CGpuObject> vertexBuffers[kGpuVertexBufferSlots];
        uint32_t strides[kGpuVertexBufferSlots] = {};
        uint32_t offsets[kGpuVertexBufferSlots] = {};
        EGpuTopology topology = EGpuTopology::Undefined;
        std::shared_ptr<CGpuObject> vertexShader;
        std::shared_ptr<CGpuObject> pixelShader;
        std::shared_ptr<CGpuObject> vsConstants[kGpuConstantBufferSlots];
        std::shared_ptr<CGpuObject> psConstants[kGpuConstantBufferSlots];
        std::shared_ptr<CGpuObject> resources[kGpuShaderResourceSlots];
        std::shared_ptr<CGpuObject> samplers[kGpuSamplerSlots];
        std::shared_ptr<CGpuObject> depthState;
        uint32_t stencilRef = 0;
        std::shared_ptr<CGpuObject> rasterizerState;
        std::shared_ptr<CGpuObject> blendState;
        float blendFactor[4] = {};
        uint32_t sampleMask = 0xFFFFFFFFu;
        bool blendSet = false;
        std::shared_ptr<CGpuObject> renderTarget;
        std::shared_ptr<CGpuObject> depthStencil;
        bool targetsSet = false;
        SGpuViewport viewport;
        bool viewportSet = false;
        SGpuRect scissor;
        bool scissorOn = false;
    };

    SBindings bound;
    std::unordered_map<uint64_t, SCapturedLayout> layouts;
    std::unordered_map<uint64_t, bool> backBuffers;
    bool capturing = false;
    bool taken = false;
    SCapturedFrame frame;
    std::unordered_map<uint64_t, int32_t> indices;
    std::string error;

    static std::shared_ptr<CGpuObject> Hold(CGpuObject* object)
    {
        return object != nullptr ? object->shared_from_this() : nullptr;
    }

    void Arm()
    {
        capturing = true;
        taken = false;
        frame = SCapturedFrame();
        indices.clear();
        error.clear();
        // The bindings the frame starts with, as calls.
        const SBindings& b = bound;
        if (b.layout)
        {
            Add(SCapturedCall::InputLayout, b.layout.get());
        }
        for (uint32_t slot = 0; slot < kGpuVertexBufferSlots; ++slot)
        {
            if (b.vertexBuffers[slot])
            {
                SCapturedCall& call = Add(SCapturedCall::VertexBuffer, b.vertexBuffers[slot].get(), slot);
                call.b = b.strides[slot];
                call.c = b.offsets[slot];
            }
        }
        if (b.topology != EGpuTopology::Undefined)
        {
            Add(SCapturedCall::Topology, nullptr, static_cast<uint32_t>(b.topology));
        }
        if (b.vertexShader)
        {
            Add(SCapturedCall::VertexShader, b.vertexShader.get());
        }
        if (b.pixelShader)
        {
            Add(SCapturedCall::PixelShader, b.pixelShader.get());
        }
        for (uint32_t slot = 0; slot < kGpuConstantBufferSlots; ++slot)
        {
            if (b.vsConstants[slot])
            {
                Add(SCapturedCall::VSConstantBuffer, b.vsConstants[slot].get(), slot);
            }
            if (b.psConstants[slot])
            {
                Add(SCapturedCall::PSConstantBuffer, b.psConstants[slot].get(), slot);
            }
        }
        for (uint32_t slot = 0; slot < kGpuShaderResourceSlots; ++slot)
        {
            if (b.resources[slot])
            {
                Add(SCapturedCall::ShaderResource, b.resources[slot].get(), slot);
            }
            if (b.samplers[slot])
            {
                Add(SCapturedCall::Sampler, b.samplers[slot].get(), slot);
            }
        }
        if (b.depthState)
        {
            Add(SCapturedCall::DepthState, b.depthState.get(), b.stencilRef);
        }
        if (b.rasterizerState)
        {
            Add(SCapturedCall::RasterizerState, b.rasterizerState.get());
        }
        if (b.blendSet)
        {
            SCapturedCall& call = Add(SCapturedCall::BlendState, b.blendState.get(), 0, b.sampleMask);
            std::memcpy(call.values, b.blendFactor, sizeof(b.blendFactor));
        }
        if (b.targetsSet)
        {
            SCapturedCall& call = Add(SCapturedCall::RenderTargets, b.renderTarget.get());
            call.second = Index(b.depthStencil.get());
        }
        if (b.viewportSet)
        {
            SCapturedCall& call = Add(SCapturedCall::Viewport, nullptr);
            SetViewport(call, b.viewport);
        }
        if (b.scissorOn)
        {
            SCapturedCall& call = Add(SCapturedCall::Scissor, nullptr, 1);
            call.rect = b.scissor;
        }
    }

    static void SetViewport(SCapturedCall& call, const SGpuViewport& v)
    {
        const float values[6] = {v.topLeftX, v.topLeftY, v.width, v.height, v.minDepth, v.maxDepth};
        std::memcpy(call.values, values, sizeof(values));
    }

    // A call of the armed frame (a dummy when nothing is kept).
    SCapturedCall& Add(SCapturedCall::EKind kind, CGpuObject* object, uint32_t a = 0, uint32_t b = 0)
    {
        static SCapturedCall unused;
        if (!capturing)
        {
            return unused = SCapturedCall();
        }
        SCapturedCall call;
        call.kind = kind;
        call.object = Index(object);
        call.a = a;
        call.b = b;
        frame.calls.push_back(call);
        return frame.calls.back();
    }

    void AddPayload(SCapturedCall& call, const void* data, size_t size)
    {
        if (!capturing || data == nullptr)
        {
            return;
        }
        call.dataOffset = frame.payload.size();
        call.dataSize = size;
        const auto* bytes = static_cast<const uint8_t*>(data);
        frame.payload.insert(frame.payload.end(), bytes, bytes + size);
    }

    // The frame's index of an object, its contents kept the first time the frame names it; -1 for null.
    int32_t Index(CGpuObject* object)
    {
        if (object == nullptr || !capturing)
        {
            return -1;
        }
        auto found = indices.find(object->GetId());
        if (found != indices.end())
        {
            return found->second;
        }
        const int32_t index = Keep(object);
        indices.emplace(object->GetId(), index);
        return index;
    }

    int32_t Keep(CGpuObject* object)
    {
        auto add = [](auto& list, auto&& value)
        {
            list.push_back(std::forward<decltype(value)>(value));
            return static_cast<int32_t>(list.size() - 1);
        };
        if (auto* texture = dynamic_cast<CGpuTexture2D*>(object))
        {
            SCapturedTexture kept;
            kept.desc = texture->GetDesc();
            kept.backBuffer = backBuffers.count(texture->GetId()) != 0;
            if (!kept.backBuffer)
            {
                auto* recorded = dynamic_cast<CGpuTexture2DNull*>(texture);
                if (recorded == nullptr)
                {
                    error = "a texture of another GPU layer";
                }
                else
                {
                    kept.levels = recorded->levels;
                }
            }
            return add(frame.textures, std::move(kept));
        }
        if (auto* view = dynamic_cast<CGpuTextureView*>(object))
        {
            SCapturedView kept;
            kept.kind = dynamic_cast<CGpuRenderTargetView*>(view) != nullptr   ? SCapturedView::RenderTarget
                        : dynamic_cast<CGpuDepthStencilView*>(view) != nullptr ? SCapturedView::DepthStencil
                                                                               : SCapturedView::ShaderResource;
            kept.texture = Index(view->GetTexture());
            return add(frame.views, kept);
        }
        if (auto* buffer = dynamic_cast<CGpuBuffer*>(object))
        {
            SCapturedBuffer kept;
            kept.desc = buffer->GetDesc();
            auto* recorded = dynamic_cast<CGpuBufferNull*>(buffer);
            if (recorded == nullptr)
            {
                error = "a buffer of another GPU layer";
            }
            else
            {
                kept.bytes = recorded->data;
            }
            return add(frame.buffers, std::move(kept));
        }
        if (auto* state = dynamic_cast<CGpuSamplerState*>(object))
        {
            return add(frame.samplers, state->GetDesc());
        }
        if (auto* state = dynamic_cast<CGpuDepthStencilState*>(object))
        {
            return add(frame.depthStates, state->GetDesc());
        }
        if (auto* state = dynamic_cast<CGpuRasterizerState*>(object))
        {
            return add(frame.rasterizerStates, state->GetDesc());
        }
        if (auto* state = dynamic_cast<CGpuBlendState*>(object))
        {
            return add(frame.blendStates, state->GetDesc());
        }
        if (auto* shader = dynamic_cast<CGpuVertexShaderNull*>(object))
        {
            return add(frame.vertexShaders, shader->source);
        }
        if (auto* shader = dynamic_cast<CGpuPixelShaderNull*>(object))
        {
            return add(frame.pixelShaders, shader->source);
        }
        if (dynamic_cast<CGpuInputLayout*>(object) != nullptr)
        {
            auto found = layouts.find(object->GetId());
            if (found == layouts.end())
            {
                error = "an input layout made before the capture was installed";
                return add(frame.layouts, SCapturedLayout());
            }
            return add(frame.layouts, found->second);
        }
        error = "an object the capture does not know";
        return -1;
    }
};

namespace
{

class CCaptureContext : public CGpuContext
{
public:
    CCaptureContext(std::shared_ptr<CGpuContext> inner, std::shared_ptr<CGpuFrameCapture> capture)
        : m_pInner(std::move(inner)), m_pCapture(std::move(capture))
    {
    }

    void IASetInputLayout(CGpuInputLayout* layout) override
    {
        m_pCapture->bound.layout = CGpuFrameCapture::Hold(layout);
        m_pCapture->Add(SCapturedCall::InputLayout, layout);
        m_pInner->IASetInputLayout(layout);
    }
    void IASetVertexBuffers(uint32_t startSlot, uint32_t count, CGpuBuffer* const* buffers, const uint32_t* strides,
                            const uint32_t* offsets) override
    {
        for (uint32_t i = 0; i < count && startSlot + i < kGpuVertexBufferSlots; ++i)
        {
            const uint32_t slot = startSlot + i;
            CGpuBuffer* buffer = buffers != nullptr ? buffers[i] : nullptr;
            auto& b = m_pCapture->bound;
            b.vertexBuffers[slot] = CGpuFrameCapture::Hold(buffer);
            b.strides[slot] = strides != nullptr ? strides[i] : 0;
            b.offsets[slot] = offsets != nullptr ? offsets[i] : 0;
            SCapturedCall& call = m_pCapture->Add(SCapturedCall::VertexBuffer, buffer, slot, b.strides[slot]);
            call.c = b.offsets[slot];
        }
        m_pInner->IASetVertexBuffers(startSlot, count, buffers, strides, offsets);
    }
    void IASetPrimitiveTopology(EGpuTopology topology) override
    {
        m_pCapture->bound.topology = topology;
        m_pCapture->Add(SCapturedCall::Topology, nullptr, static_cast<uint32_t>(topology));
        m_pInner->IASetPrimitiveTopology(topology);
    }
    void VSSetShader(CGpuVertexShader* shader) override
    {
        m_pCapture->bound.vertexShader = CGpuFrameCapture::Hold(shader);
        m_pCapture->Add(SCapturedCall::VertexShader, shader);
        m_pInner->VSSetShader(shader);
    }
    void PSSetShader(CGpuPixelShader* shader) override
    {
        m_pCapture->bound.pixelShader = CGpuFrameCapture::Hold(shader);
        m_pCapture->Add(SCapturedCall::PixelShader, shader);
        m_pInner->PSSetShader(shader);
    }
    void VSSetConstantBuffers(uint32_t startSlot, uint32_t count, CGpuBuffer* const* buffers) override
    {
        Slots(SCapturedCall::VSConstantBuffer, m_pCapture->bound.vsConstants, startSlot, count, buffers);
        m_pInner->VSSetConstantBuffers(startSlot, count, buffers);
    }
    void PSSetConstantBuffers(uint32_t startSlot, uint32_t count, CGpuBuffer* const* buffers) override
    {
        Slots(SCapturedCall::PSConstantBuffer, m_pCapture->bound.psConstants, startSlot, count, buffers);
        m_pInner->PSSetConstantBuffers(startSlot, count, buffers);
    }
    void PSSetShaderResources(uint32_t startSlot, uint32_t count, CGpuShaderResourceView* const* views) override
    {
        Slots(SCapturedCall::ShaderResource, m_pCapture->bound.resources, startSlot, count, views);
        m_pInner->PSSetShaderResources(startSlot, count, views);
    }
    void PSSetSamplers(uint32_t startSlot, uint32_t count, CGpuSamplerState* const* samplers) override
    {
        Slots(SCapturedCall::Sampler, m_pCapture->bound.samplers, startSlot, count, samplers);
        m_pInner->PSSetSamplers(startSlot, count, samplers);
    }
    void OMSetDepthStencilState(CGpuDepthStencilState* state, uint32_t stencilRef) override
    {
        m_pCapture->bound.depthState = CGpuFrameCapture::Hold(state);
        m_pCapture->bound.stencilRef = stencilRef;
        m_pCapture->Add(SCapturedCall::DepthState, state, stencilRef);
        m_pInner->OMSetDepthStencilState(state, stencilRef);
    }
    void RSSetState(CGpuRasterizerState* state) override
    {
        m_pCapture->bound.rasterizerState = CGpuFrameCapture::Hold(state);
        m_pCapture->Add(SCapturedCall::RasterizerState, state);
        m_pInner->RSSetState(state);
    }
    void OMSetBlendState(CGpuBlendState* state, const float blendFactor[4], uint32_t sampleMask) override
    {
        auto& b = m_pCapture->bound;
        b.blendState = CGpuFrameCapture::Hold(state);
        const float none[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        std::memcpy(b.blendFactor, blendFactor != nullptr ? blendFactor : none, sizeof(b.blendFactor));
        b.sampleMask = sampleMask;
        b.blendSet = true;
        SCapturedCall& call = m_pCapture->Add(SCapturedCall::BlendState, state, 0, sampleMask);
        std::memcpy(call.values, b.blendFactor, sizeof(b.blendFactor));
        m_pInner->OMSetBlendState(state, blendFactor, sampleMask);
    }
    void OMSetRenderTargets(CGpuRenderTargetView* renderTarget, CGpuDepthStencilView* depthStencil) override
    {
        auto& b = m_pCapture->bound;
        b.renderTarget = CGpuFrameCapture::Hold(renderTarget);
        b.depthStencil = CGpuFrameCapture::Hold(depthStencil);
        b.targetsSet = true;
        SCapturedCall& call = m_pCapture->Add(SCapturedCall::RenderTargets, renderTarget);
        call.second = m_pCapture->Index(depthStencil);
        m_pInner->OMSetRenderTargets(renderTarget, depthStencil);
    }
    void RSSetViewports(uint32_t count, const SGpuViewport* viewports) override
    {
        if (count > 0 && viewports != nullptr)
        {
            m_pCapture->bound.viewport = viewports[0];
            m_pCapture->bound.viewportSet = true;
            SCapturedCall& call = m_pCapture->Add(SCapturedCall::Viewport, nullptr);
            CGpuFrameCapture::SetViewport(call, viewports[0]);
        }
        m_pInner->RSSetViewports(count, viewports);
    }
    void RSSetScissorRect(const SGpuRect* rect) override
    {
        auto& b = m_pCapture->bound;
        b.scissorOn = rect != nullptr;
        b.scissor = rect != nullptr ? *rect : SGpuRect();
        SCapturedCall& call = m_pCapture->Add(SCapturedCall::Scissor, nullptr, rect != nullptr ? 1 : 0);
        call.rect = b.scissor;
        m_pInner->RSSetScissorRect(rect);
    }
    void ClearRenderTargetView(CGpuRenderTargetView* view, const float color[4]) override
    {
        SCapturedCall& call = m_pCapture->Add(SCapturedCall::ClearTarget, view);
        std::memcpy(call.values, color, 4 * sizeof(float));
        m_pInner->ClearRenderTargetView(view, color);
    }
    void ClearDepthStencilView(CGpuDepthStencilView* view, uint32_t flags, float depth, uint8_t stencil) override
    {
        SCapturedCall& call = m_pCapture->Add(SCapturedCall::ClearDepth, view, flags, stencil);
        call.values[0] = depth;
        m_pInner->ClearDepthStencilView(view, flags, depth, stencil);
    }
    void UpdateSubresource(CGpuBuffer* buffer, const void* data) override
    {
        // Named (and its contents kept) before the update changes them.
        SCapturedCall& call = m_pCapture->Add(SCapturedCall::UpdateBuffer, buffer);
        if (buffer != nullptr)
        {
            m_pCapture->AddPayload(call, data, buffer->GetDesc().byteWidth);
        }
        m_pInner->UpdateSubresource(buffer, data);
    }
    void UpdateSubresource(CGpuBuffer* buffer, const SGpuBox* box, const void* data) override
    {
        // A range the layer refuses writes nothing, so there is nothing to replay.
        if (buffer != nullptr && data != nullptr && buffer->HoldsRange(box))
        {
            SCapturedCall& call = m_pCapture->Add(SCapturedCall::UpdateBuffer, buffer);
            call.box = *box;
            call.hasBox = true;
            m_pCapture->AddPayload(call, data, box->right - box->left);
        }
        m_pInner->UpdateSubresource(buffer, box, data);
    }
    void UpdateSubresource(CGpuTexture2D* texture, uint32_t mipLevel, const SGpuBox* box, const void* data,
                           uint32_t rowPitch) override
    {
        SCapturedCall& call = m_pCapture->Add(SCapturedCall::UpdateTexture, texture, mipLevel);
        if (texture != nullptr && data != nullptr)
        {
            const uint32_t width = std::max(1u, texture->GetDesc().width >> mipLevel);
            const uint32_t height = std::max(1u, texture->GetDesc().height >> mipLevel);
            const SGpuBox area = box != nullptr ? *box : SGpuBox{0, 0, width, height};
            call.box = area;
            call.hasBox = box != nullptr;
            call.c = rowPitch;
            if (area.bottom > area.top && area.right > area.left)
            {
                const size_t rows = area.bottom - area.top;
                m_pCapture->AddPayload(call, data, (rows - 1) * rowPitch + (area.right - area.left) * 4);
            }
        }
        m_pInner->UpdateSubresource(texture, mipLevel, box, data, rowPitch);
    }
    void GenerateMips(CGpuShaderResourceView* view) override
    {
        m_pCapture->Add(SCapturedCall::GenerateMips, view);
        m_pInner->GenerateMips(view);
    }
    GpuResult ReadTexture2D(CGpuTexture2D* texture, uint32_t mipLevel, void* data, uint32_t rowPitch) override
    {
        return m_pInner->ReadTexture2D(texture, mipLevel, data, rowPitch);
    }
    void Draw(uint32_t vertexCount, uint32_t startVertex) override
    {
        m_pCapture->Add(SCapturedCall::Draw, nullptr, vertexCount, startVertex);
        m_pInner->Draw(vertexCount, startVertex);
    }
    void ClearState() override
    {
        m_pCapture->bound = CGpuFrameCapture::SBindings();
        m_pCapture->Add(SCapturedCall::ClearState, nullptr);
        m_pInner->ClearState();
    }
    void Flush() override
    {
        m_pCapture->Add(SCapturedCall::Flush, nullptr);
        m_pInner->Flush();
    }

private:
    template <typename T>
    void Slots(SCapturedCall::EKind kind, std::shared_ptr<CGpuObject>* bound, uint32_t startSlot, uint32_t count,
               T* const* objects)
    {
        for (uint32_t i = 0; i < count && startSlot + i < kGpuConstantBufferSlots; ++i)
        {
            T* object = objects != nullptr ? objects[i] : nullptr;
            bound[startSlot + i] = CGpuFrameCapture::Hold(object);
            m_pCapture->Add(kind, object, startSlot + i);
        }
    }

    std::shared_ptr<CGpuContext> m_pInner;
    std::shared_ptr<CGpuFrameCapture> m_pCapture;
};

class CCaptureDevice : public CGpuDevice
{
public:
    CCaptureDevice(std::shared_ptr<CGpuDevice> inner, std::shared_ptr<CGpuContext> context,
                   std::shared_ptr<CGpuFrameCapture> capture)
        : m_pInner(std::move(inner)), m_pContext(std::move(context)), m_pCapture(std::move(capture))
    {
    }

    GpuResult CreateBuffer(const SGpuBufferDesc& desc, const void* initialData,
                           std::shared_ptr<CGpuBuffer>& buffer) override
    {
        return m_pInner->CreateBuffer(desc, initialData, buffer);
    }
    GpuResult CreateTexture2D(const SGpuTexture2DDesc& desc, const SGpuSubresourceData* initialData,
                              std::shared_ptr<CGpuTexture2D>& texture) override
    {
        return m_pInner->CreateTexture2D(desc, initialData, texture);
    }
    GpuResult CreateShaderResourceView(const std::shared_ptr<CGpuTexture2D>& texture,
                                       std::shared_ptr<CGpuShaderResourceView>& view) override
    {
        return m_pInner->CreateShaderResourceView(texture, view);
    }
    GpuResult CreateRenderTargetView(const std::shared_ptr<CGpuTexture2D>& texture,
                                     std::shared_ptr<CGpuRenderTargetView>& view) override
    {
        return m_pInner->CreateRenderTargetView(texture, view);
    }
    GpuResult CreateDepthStencilView(const std::shared_ptr<CGpuTexture2D>& texture,
                                     std::shared_ptr<CGpuDepthStencilView>& view) override
    {
        return m_pInner->CreateDepthStencilView(texture, view);
    }
    GpuResult CreateSamplerState(const SGpuSamplerDesc& desc, std::shared_ptr<CGpuSamplerState>& state) override
    {
        return m_pInner->CreateSamplerState(desc, state);
    }
    GpuResult CreateDepthStencilState(const SGpuDepthStencilDesc& desc,
                                      std::shared_ptr<CGpuDepthStencilState>& state) override
    {
        return m_pInner->CreateDepthStencilState(desc, state);
    }
    GpuResult CreateRasterizerState(const SGpuRasterizerDesc& desc,
                                    std::shared_ptr<CGpuRasterizerState>& state) override
    {
        return m_pInner->CreateRasterizerState(desc, state);
    }
    GpuResult CreateBlendState(const SGpuBlendDesc& desc, std::shared_ptr<CGpuBlendState>& state) override
    {
        return m_pInner->CreateBlendState(desc, state);
    }
    GpuResult CreateVertexShader(const void* code, size_t size, std::shared_ptr<CGpuVertexShader>& shader) override
    {
        return m_pInner->CreateVertexShader(code, size, shader);
    }
    GpuResult CreatePixelShader(const void* code, size_t size, std::shared_ptr<CGpuPixelShader>& shader) override
    {
        return m_pInner->CreatePixelShader(code, size, shader);
    }
    GpuResult CreateInputLayout(const SGpuInputElementDesc* elements, uint32_t count, const void* code, size_t size,
                                std::shared_ptr<CGpuInputLayout>& layout) override
    {
        const GpuResult result = m_pInner->CreateInputLayout(elements, count, code, size, layout);
        if (!GpuFailed(result) && layout)
        {
            // The descriptions are the caller's: their names are copied, the copies pointed at once the list is whole.
            SCapturedLayout kept;
            for (uint32_t i = 0; i < count; ++i)
            {
                kept.semantics.emplace_back(elements[i].semanticName != nullptr ? elements[i].semanticName : "");
                kept.elements.push_back(elements[i]);
            }
            if (code != nullptr)
            {
                kept.code.assign(static_cast<const char*>(code), size);
            }
            m_pCapture->layouts[layout->GetId()] = std::move(kept);
        }
        return result;
    }
    std::shared_ptr<CGpuContext> GetImmediateContext() override { return m_pContext; }
    GpuResult GetDeviceRemovedReason() override { return m_pInner->GetDeviceRemovedReason(); }
    EGpuDriverType GetDriverType() const override { return m_pInner->GetDriverType(); }
    std::string GetLastMessage() const override { return m_pInner->GetLastMessage(); }
    void ForceDeviceLoss() override { m_pInner->ForceDeviceLoss(); }

private:
    std::shared_ptr<CGpuDevice> m_pInner;
    std::shared_ptr<CGpuContext> m_pContext;
    std::shared_ptr<CGpuFrameCapture> m_pCapture;
};

class CCaptureSwapChain : public CGpuSwapChain
{
public:
    CCaptureSwapChain(std::shared_ptr<CGpuSwapChain> inner, std::shared_ptr<CGpuFrameCapture> capture)
        : m_pInner(std::move(inner)), m_pCapture(std::move(capture))
    {
    }

    GpuResult Present(uint32_t syncInterval, uint32_t flags) override
    {
        if (m_pCapture->capturing && (flags & kGpuPresentTest) == 0)
        {
            SGpuSwapChainDesc desc;
            m_pInner->GetDesc(desc);
            m_pCapture->frame.width = desc.width;
            m_pCapture->frame.height = desc.height;
            m_pCapture->capturing = false;
            m_pCapture->taken = true;
        }
        return m_pInner->Present(syncInterval, flags);
    }
    GpuResult GetBuffer(uint32_t index, std::shared_ptr<CGpuTexture2D>& texture) override
    {
        const GpuResult result = m_pInner->GetBuffer(index, texture);
        if (texture)
        {
            m_pCapture->backBuffers[texture->GetId()] = true;
        }
        return result;
    }
    GpuResult ResizeBuffers(uint32_t bufferCount, uint32_t width, uint32_t height, EGpuFormat format,
                            uint32_t flags) override
    {
        return m_pInner->ResizeBuffers(bufferCount, width, height, format, flags);
    }
    GpuResult GetDesc(SGpuSwapChainDesc& desc) override { return m_pInner->GetDesc(desc); }

private:
    std::shared_ptr<CGpuSwapChain> m_pInner;
    std::shared_ptr<CGpuFrameCapture> m_pCapture;
};

} // namespace

CGpuPlatformCapture::CGpuPlatformCapture(CGpuPlatform* inner)
    : m_pInner(inner), m_pCapture(std::make_shared<CGpuFrameCapture>())
{
}

CGpuPlatformCapture::~CGpuPlatformCapture() = default;

GpuResult CGpuPlatformCapture::CreateDeviceAndSwapChain(EGpuDriverType driverType, const SGpuSwapChainDesc& desc,
                                                        std::shared_ptr<CGpuSwapChain>& swapChain,
                                                        std::shared_ptr<CGpuDevice>& device,
                                                        std::shared_ptr<CGpuContext>& context)
{
    std::shared_ptr<CGpuSwapChain> innerChain;
    std::shared_ptr<CGpuDevice> innerDevice;
    std::shared_ptr<CGpuContext> innerContext;
    const GpuResult result =
        m_pInner->CreateDeviceAndSwapChain(driverType, desc, innerChain, innerDevice, innerContext);
    if (GpuFailed(result))
    {
        swapChain.reset();
        device.reset();
        context.reset();
        return result;
    }
    // A new device starts with nothing bound.
    m_pCapture->bound = CGpuFrameCapture::SBindings();
    context = std::make_shared<CCaptureContext>(innerContext, m_pCapture);
    device = std::make_shared<CCaptureDevice>(innerDevice, context, m_pCapture);
    swapChain = std::make_shared<CCaptureSwapChain>(innerChain, m_pCapture);
    return kGpuOk;
}

GpuResult CGpuPlatformCapture::EnumAdapters(uint32_t index, std::shared_ptr<CGpuAdapter>& adapter)
{
    return m_pInner->EnumAdapters(index, adapter);
}

void CGpuPlatformCapture::Arm()
{
    m_pCapture->Arm();
}

bool CGpuPlatformCapture::TakeFrame(SCapturedFrame& frame)
{
    if (!m_pCapture->taken)
    {
        return false;
    }
    m_pCapture->taken = false;
    frame = std::move(m_pCapture->frame);
    m_pCapture->frame = SCapturedFrame();
    // The layouts' descriptions point at their own names.
    for (SCapturedLayout& layout : frame.layouts)
    {
        for (size_t i = 0; i < layout.elements.size(); ++i)
        {
            layout.elements[i].semanticName = layout.semantics[i].c_str();
        }
    }
    return true;
}

const std::string& CGpuPlatformCapture::Error() const
{
    return m_pCapture->error;
}

SRecordingScreen::SRecordingScreen(int32_t width, int32_t height)
{
    windows.desktopWidth = width;
    windows.desktopHeight = height;
    windows.maximizedRect = {0, 0, width, height};
    windows.workArea = {0, 0, width, height};
    qorplatform::SGpuModeDesc mode;
    mode.width = static_cast<uint32_t>(width);
    mode.height = static_cast<uint32_t>(height);
    mode.refreshNumerator = 60;
    mode.refreshDenominator = 1;
    mode.format = qorplatform::EGpuFormat::B8G8R8A8Unorm;
    recording.modes = {mode};
}

} // namespace qorbench
