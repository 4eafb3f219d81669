#pragma once
// The recorded side of the deferred GPU layer (DeferredDrawGpu.h): the bindings a context holds, one recorded call,
// the buffers' saved contents and a frame's list, which replays onto a real context.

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
    // a and b: the first byte written and the one past the last.
    UpdateBuffer,
    Draw,
    ClearState,
};

// One recorded context call. It holds plain values only (frames record thousands, and a list of plain values grows
// cheaply); the objects, numbers, viewports and bytes it names lie in its frame's pools from `first` on.
struct SCall
{
    ECall kind = ECall::Draw;
    uint32_t a = 0;
    uint32_t b = 0;
    // Objects: the first one and how many.
    uint32_t first = 0;
    uint32_t count = 0;
    // Where its numbers, viewports or bytes start.
    uint32_t extra = 0;
    float values[4] = {};
    bool flag = false;
    qorplatform::SGpuRect rect;
};

// An update of the bytes from `left` to `right` of a buffer: the whole update when that is the whole buffer (so that
// a replay sends what the program sent).
inline void UpdateBytes(qorplatform::CGpuContext& context, qorplatform::CGpuBuffer* buffer, uint32_t left,
                        uint32_t right, const uint8_t* data)
{
    if (left == 0 && right == buffer->GetDesc().byteWidth)
    {
        context.UpdateSubresource(buffer, data);
        return;
    }
    const qorplatform::SGpuBox box{left, 0, right, 1};
    context.UpdateSubresource(buffer, &box, data);
}

// Buffers' content as it was before updates that a frame (or the time after the last frame) made: for each update
// the bytes it was about to replace, in the order they came (one save of the whole buffer stands for the updates
// after it). The bytes lie one after the other in one block.
struct SSavedBuffers
{
    struct SSaved
    {
        ObjectPtr buffer;
        // Where the saved bytes lie in `bytes`, and which bytes of the buffer they are.
        size_t offset = 0;
        uint32_t left = 0;
        uint32_t right = 0;
    };
    std::vector<SSaved> buffers;
    std::vector<uint8_t> bytes;

    void Save(qorplatform::CGpuBuffer* buffer, const std::vector<uint8_t>& content, uint32_t left, uint32_t right)
    {
        buffers.push_back(SSaved{Hold(buffer), bytes.size(), left, right});
        bytes.insert(bytes.end(), content.begin() + left, content.begin() + right);
    }
    // The latest save first, so that every buffer ends with the content it had before the first of them.
    void Restore(qorplatform::CGpuContext& context) const
    {
        for (auto it = buffers.rbegin(); it != buffers.rend(); ++it)
        {
            UpdateBytes(context, Raw<qorplatform::CGpuBuffer>(it->buffer), it->left, it->right,
                        bytes.data() + it->offset);
        }
    }
    void Clear()
    {
        buffers.clear();
        bytes.clear();
    }
};

struct SFrame
{
    SBindings opening;
    SSavedBuffers restore;
    std::vector<SCall> calls;
    std::vector<ObjectPtr> objects;
    std::vector<uint32_t> numbers;
    std::vector<qorplatform::SGpuViewport> viewports;
    // The bytes of the frame's buffer updates.
    std::vector<uint8_t> bytes;
    // Colour and depth textures the frame has cleared so far.
    std::vector<const qorplatform::CGpuTexture2D*> cleared;
    bool hasDraw = false;
    bool hasClear = false;

    // Empties the frame but keeps its lists' storage: the next frame, much like this one, reuses it instead of
    // growing its lists from nothing.
    void Clear()
    {
        opening = SBindings();
        restore.Clear();
        calls.clear();
        objects.clear();
        numbers.clear();
        viewports.clear();
        bytes.clear();
        cleared.clear();
        hasDraw = false;
        hasClear = false;
    }

    // A call of `kind` whose objects are the ones added next.
    SCall& Add(ECall kind, uint32_t a = 0, uint32_t b = 0)
    {
        SCall& call = calls.emplace_back();
        call.kind = kind;
        call.a = a;
        call.b = b;
        call.first = static_cast<uint32_t>(objects.size());
        return call;
    }
    void AddObject(SCall& call, ObjectPtr object)
    {
        objects.push_back(std::move(object));
        ++call.count;
    }

    template <typename T> std::vector<T*> Raws(const SCall& call) const
    {
        std::vector<T*> raws;
        raws.reserve(call.count);
        for (uint32_t i = 0; i < call.count; ++i)
        {
            raws.push_back(Raw<T>(objects[call.first + i]));
        }
        return raws;
    }

    void Replay(qorplatform::CGpuContext& context) const
    {
        using namespace qorplatform;
        for (const SCall& call : calls)
        {
            const ObjectPtr* object = call.count > 0 ? &objects[call.first] : nullptr;
            switch (call.kind)
            {
            case ECall::InputLayout:
                context.IASetInputLayout(Raw<CGpuInputLayout>(object[0]));
                break;
            case ECall::VertexBuffers:
                context.IASetVertexBuffers(call.a, call.count, Raws<CGpuBuffer>(call).data(), &numbers[call.extra],
                                           &numbers[call.extra + call.count]);
                break;
            case ECall::Topology:
                context.IASetPrimitiveTopology(static_cast<EGpuTopology>(call.a));
                break;
            case ECall::VertexShader:
                context.VSSetShader(Raw<CGpuVertexShader>(object[0]));
                break;
            case ECall::PixelShader:
                context.PSSetShader(Raw<CGpuPixelShader>(object[0]));
                break;
            case ECall::VSConstants:
                context.VSSetConstantBuffers(call.a, call.count, Raws<CGpuBuffer>(call).data());
                break;
            case ECall::PSConstants:
                context.PSSetConstantBuffers(call.a, call.count, Raws<CGpuBuffer>(call).data());
                break;
            case ECall::Views:
                context.PSSetShaderResources(call.a, call.count, Raws<CGpuShaderResourceView>(call).data());
                break;
            case ECall::Samplers:
                context.PSSetSamplers(call.a, call.count, Raws<CGpuSamplerState>(call).data());
                break;
            case ECall::DepthState:
                context.OMSetDepthStencilState(Raw<CGpuDepthStencilState>(object[0]), call.a);
                break;
            case ECall::RasterizerState:
                context.RSSetState(Raw<CGpuRasterizerState>(object[0]));
                break;
            case ECall::BlendState:
                context.OMSetBlendState(Raw<CGpuBlendState>(object[0]), call.flag ? call.values : nullptr, call.a);
                break;
            case ECall::Targets:
                context.OMSetRenderTargets(Raw<CGpuRenderTargetView>(object[0]), Raw<CGpuDepthStencilView>(object[1]));
                break;
            case ECall::Viewports:
                context.RSSetViewports(call.a, &viewports[call.extra]);
                break;
            case ECall::Scissor:
                context.RSSetScissorRect(call.flag ? &call.rect : nullptr);
                break;
            case ECall::ClearTarget:
                context.ClearRenderTargetView(Raw<CGpuRenderTargetView>(object[0]), call.values);
                break;
            case ECall::ClearDepth:
                context.ClearDepthStencilView(Raw<CGpuDepthStencilView>(object[0]), call.a, call.values[0],
                                              static_cast<uint8_t>(call.b));
                break;
            case ECall::UpdateBuffer:
                UpdateBytes(context, Raw<CGpuBuffer>(object[0]), call.a, call.b, bytes.data() + call.extra);
                break;
            case ECall::Draw:
                context.Draw(call.a, call.b);
                break;
            case ECall::ClearState:
                context.ClearState();
                break;
            }
        }
    }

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

} // namespace deferreddraw

} // namespace qortest
