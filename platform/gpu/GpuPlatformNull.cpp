#include "gpu/GpuPlatformNull.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <sstream>

namespace qorplatform
{

namespace
{
uint64_t IdOf(const CGpuObject* object)
{
    return object != nullptr ? object->GetId() : 0;
}

std::string Line(std::initializer_list<std::string> parts)
{
    std::string line;
    for (const std::string& part : parts)
    {
        if (!line.empty())
        {
            line += ' ';
        }
        line += part;
    }
    return line;
}

std::string Num(uint64_t value)
{
    return std::to_string(value);
}

std::string Real(float value)
{
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

struct SNullState
{
    std::shared_ptr<SGpuNullJournal> journal;
    bool bLost = false;
    std::string lastMessage;

    // The line is made only while the journal records: a whole-game test makes millions of calls that nobody reads.
    template <class TMakeLine> void Record(TMakeLine makeLine)
    {
        if (journal->recording)
        {
            journal->calls.push_back(makeLine());
        }
    }
    GpuResult Check(const char* call)
    {
        Record([call] { return std::string(call); });
        if (bLost)
        {
            return kGpuErrorDeviceRemoved;
        }
        return journal->failing.count(call) != 0 ? kGpuErrorOutOfMemory : kGpuOk;
    }
};

class CGpuContextNull : public CGpuContext
{
public:
    explicit CGpuContextNull(std::shared_ptr<SNullState> state) : m_pState(std::move(state)) {}

    void IASetInputLayout(CGpuInputLayout* layout) override
    {
        m_pState->Record([&] { return std::string(Line({"IASetInputLayout", Num(IdOf(layout))})); });
    }
    void IASetVertexBuffers(uint32_t startSlot, uint32_t count, CGpuBuffer* const* buffers, const uint32_t* strides,
                            const uint32_t* offsets) override
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            m_pState->Record([&] { return std::string(Line({"IASetVertexBuffers", Num(startSlot + i), Num(IdOf(buffers ? buffers[i] : nullptr)),
                                   Num(strides ? strides[i] : 0), Num(offsets ? offsets[i] : 0)})); });
        }
    }
    void IASetPrimitiveTopology(EGpuTopology topology) override
    {
        m_pState->Record([&] { return std::string(Line({"IASetPrimitiveTopology", Num(static_cast<uint32_t>(topology))})); });
    }
    void VSSetShader(CGpuVertexShader* shader) override { m_pState->Record([&] { return std::string(Line({"VSSetShader", Num(IdOf(shader))})); }); }
    void PSSetShader(CGpuPixelShader* shader) override { m_pState->Record([&] { return std::string(Line({"PSSetShader", Num(IdOf(shader))})); }); }
    void VSSetConstantBuffers(uint32_t startSlot, uint32_t count, CGpuBuffer* const* buffers) override
    {
        RecordSlots("VSSetConstantBuffers", startSlot, count, buffers);
    }
    void PSSetConstantBuffers(uint32_t startSlot, uint32_t count, CGpuBuffer* const* buffers) override
    {
        RecordSlots("PSSetConstantBuffers", startSlot, count, buffers);
    }
    void PSSetShaderResources(uint32_t startSlot, uint32_t count, CGpuShaderResourceView* const* views) override
    {
        RecordSlots("PSSetShaderResources", startSlot, count, views);
    }
    void PSSetSamplers(uint32_t startSlot, uint32_t count, CGpuSamplerState* const* samplers) override
    {
        RecordSlots("PSSetSamplers", startSlot, count, samplers);
    }
    void OMSetDepthStencilState(CGpuDepthStencilState* state, uint32_t stencilRef) override
    {
        m_pState->Record([&] { return std::string(Line({"OMSetDepthStencilState", Num(IdOf(state)), Num(stencilRef)})); });
    }
    void RSSetState(CGpuRasterizerState* state) override { m_pState->Record([&] { return std::string(Line({"RSSetState", Num(IdOf(state))})); }); }
    void OMSetBlendState(CGpuBlendState* state, const float blendFactor[4], uint32_t sampleMask) override
    {
        m_pState->Record([&] { return std::string(Line({"OMSetBlendState", Num(IdOf(state))})); });
    }
    void OMSetRenderTargets(CGpuRenderTargetView* renderTarget, CGpuDepthStencilView* depthStencil) override
    {
        m_pState->Record([&] { return std::string(Line({"OMSetRenderTargets", Num(IdOf(renderTarget)), Num(IdOf(depthStencil))})); });
    }
    void RSSetViewports(uint32_t count, const SGpuViewport* viewports) override
    {
        if (count > 0 && viewports != nullptr)
        {
            const SGpuViewport& v = viewports[0];
            m_pState->Record([&] { return std::string(Line({"RSSetViewports", Real(v.topLeftX), Real(v.topLeftY), Real(v.width), Real(v.height),
                                   Real(v.minDepth), Real(v.maxDepth)})); });
        }
    }
    void RSSetScissorRect(const SGpuRect* rect) override
    {
        if (rect == nullptr)
        {
            m_pState->Record([&] { return std::string(Line({"RSSetScissorRect", "none"})); });
            return;
        }
        m_pState->Record([&] { return std::string(Line({"RSSetScissorRect", std::to_string(rect->left), std::to_string(rect->top),
                               std::to_string(rect->right), std::to_string(rect->bottom)})); });
    }
    void ClearRenderTargetView(CGpuRenderTargetView* view, const float color[4]) override
    {
        m_pState->Record([&] { return std::string(Line({"ClearRenderTargetView", Num(IdOf(view)), Real(color[0]), Real(color[1]), Real(color[2]),
                               Real(color[3])})); });
        auto* texture = view != nullptr ? dynamic_cast<CGpuTexture2DNull*>(view->GetTexture()) : nullptr;
        if (texture == nullptr || texture->levels.empty())
        {
            return;
        }
        uint8_t bgra[4];
        const float order[4] = {color[2], color[1], color[0], color[3]};
        for (int i = 0; i < 4; ++i)
        {
            bgra[i] = static_cast<uint8_t>(std::clamp(order[i], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        // The first pixel, then the filled part copied onto the rest, doubling: a frame-sized target is cleared
        // every frame of the application's tests.
        std::vector<uint8_t>& pixels = texture->levels[0];
        uint8_t* data = pixels.data();
        const size_t size = pixels.size() / 4 * 4;
        if (size == 0)
        {
            return;
        }
        std::memcpy(data, bgra, 4);
        for (size_t filled = 4; filled < size;)
        {
            const size_t chunk = std::min(filled, size - filled);
            std::memcpy(data + filled, data, chunk);
            filled += chunk;
        }
    }
    void ClearDepthStencilView(CGpuDepthStencilView* view, uint32_t flags, float depth, uint8_t stencil) override
    {
        m_pState->Record([&] { return std::string(Line({"ClearDepthStencilView", Num(IdOf(view)), Num(flags), Real(depth), Num(stencil)})); });
    }
    void UpdateSubresource(CGpuBuffer* buffer, const void* data) override
    {
        m_pState->Record([&] { return std::string(Line(
            {"UpdateSubresource buffer", Num(IdOf(buffer)), Num(buffer != nullptr ? buffer->GetDesc().byteWidth : 0)})); });
        auto* nullBuffer = dynamic_cast<CGpuBufferNull*>(buffer);
        if (nullBuffer != nullptr && data != nullptr)
        {
            std::memcpy(nullBuffer->data.data(), data, nullBuffer->data.size());
        }
    }
    void UpdateSubresource(CGpuBuffer* buffer, const SGpuBox* box, const void* data) override
    {
        auto* nullBuffer = dynamic_cast<CGpuBufferNull*>(buffer);
        if (nullBuffer == nullptr || data == nullptr || !buffer->HoldsRange(box))
        {
            m_pState->Record([&] { return std::string(Line({"UpdateSubresource buffer", Num(IdOf(buffer)), "refused"})); });
            m_pState->lastMessage = "buffer update: no buffer, no data, or a range that is empty or runs past the "
                                    "buffer's end";
            return;
        }
        m_pState->Record([&] {
            return std::string(Line({"UpdateSubresource buffer", Num(IdOf(buffer)), "range", Num(box->left), Num(box->right)}));
        });
        std::memcpy(nullBuffer->data.data() + box->left, data, box->right - box->left);
    }
    void UpdateSubresource(CGpuTexture2D* texture, uint32_t mipLevel, const SGpuBox* box, const void* data,
                           uint32_t rowPitch) override
    {
        m_pState->Record([&] { return std::string(Line({"UpdateSubresource texture", Num(IdOf(texture)), Num(mipLevel)})); });
        auto* nullTexture = dynamic_cast<CGpuTexture2DNull*>(texture);
        if (nullTexture == nullptr || data == nullptr || mipLevel >= nullTexture->levels.size())
        {
            return;
        }
        const uint32_t width = std::max(1u, texture->GetDesc().width >> mipLevel);
        const uint32_t height = std::max(1u, texture->GetDesc().height >> mipLevel);
        SGpuBox area = box != nullptr ? *box : SGpuBox{0, 0, width, height};
        if (area.right > width || area.bottom > height || area.left >= area.right || area.top >= area.bottom ||
            rowPitch < (area.right - area.left) * 4)
        {
            return;
        }
        for (uint32_t row = area.top; row < area.bottom; ++row)
        {
            std::memcpy(nullTexture->levels[mipLevel].data() + (static_cast<size_t>(row) * width + area.left) * 4,
                        static_cast<const uint8_t*>(data) + static_cast<size_t>(row - area.top) * rowPitch,
                        static_cast<size_t>(area.right - area.left) * 4);
        }
    }
    void GenerateMips(CGpuShaderResourceView* view) override
    {
        m_pState->Record([&] { return std::string(Line({"GenerateMips", Num(IdOf(view))})); });
    }
    GpuResult ReadTexture2D(CGpuTexture2D* texture, uint32_t mipLevel, void* data, uint32_t rowPitch) override
    {
        m_pState->Record([&] { return std::string(Line({"ReadTexture2D", Num(IdOf(texture)), Num(mipLevel)})); });
        auto* nullTexture = dynamic_cast<CGpuTexture2DNull*>(texture);
        if (nullTexture == nullptr || data == nullptr || mipLevel >= nullTexture->levels.size())
        {
            return kGpuErrorInvalidArg;
        }
        if (m_pState->bLost)
        {
            return kGpuErrorDeviceRemoved;
        }
        const uint32_t width = std::max(1u, texture->GetDesc().width >> mipLevel);
        const uint32_t height = std::max(1u, texture->GetDesc().height >> mipLevel);
        if (rowPitch < width * 4)
        {
            return kGpuErrorInvalidArg;
        }
        for (uint32_t row = 0; row < height; ++row)
        {
            std::memcpy(static_cast<uint8_t*>(data) + static_cast<size_t>(row) * rowPitch,
                        nullTexture->levels[mipLevel].data() + static_cast<size_t>(row) * width * 4,
                        static_cast<size_t>(width) * 4);
        }
        return kGpuOk;
    }
    void Draw(uint32_t vertexCount, uint32_t startVertex) override
    {
        m_pState->Record([&] { return std::string(Line({"Draw", Num(vertexCount), Num(startVertex)})); });
    }
    void ClearState() override { m_pState->Record([&] { return std::string("ClearState"); }); }
    void Flush() override { m_pState->Record([&] { return std::string("Flush"); }); }

private:
    template <typename T> void RecordSlots(const char* call, uint32_t startSlot, uint32_t count, T* const* objects)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            m_pState->Record([&] { return std::string(Line({call, Num(startSlot + i), Num(IdOf(objects ? objects[i] : nullptr))})); });
        }
    }

    std::shared_ptr<SNullState> m_pState;
};

// The memory of large levels of destroyed textures, kept for the next level of the same size: tests that bring a
// render system up for every case make frame-sized targets each time, and fresh memory costs a page fault for
// every page it fills. Made once and never destroyed, so that a texture destroyed at the program's exit still
// finds it.
class CLevelMemory
{
public:
    static CLevelMemory& Get()
    {
        static CLevelMemory* memory = new CLevelMemory();
        return *memory;
    }
    // An empty vector, with the capacity of `bytes` when a kept one has it.
    std::vector<uint8_t> Take(size_t bytes)
    {
        std::vector<uint8_t> level;
        if (bytes < kSmallest)
        {
            return level;
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (size_t i = m_Kept.size(); i-- > 0;)
        {
            if (m_Kept[i].capacity() == bytes)
            {
                level.swap(m_Kept[i]);
                m_Kept.erase(m_Kept.begin() + static_cast<std::ptrdiff_t>(i));
                m_Bytes -= bytes;
                break;
            }
        }
        return level;
    }
    void Give(std::vector<uint8_t>&& level)
    {
        const size_t bytes = level.capacity();
        if (bytes < kSmallest)
        {
            return;
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Bytes + bytes <= kMost)
        {
            level.clear();
            m_Kept.push_back(std::move(level));
            m_Bytes += bytes;
        }
    }

private:
    static constexpr size_t kSmallest = size_t(256) << 10;
    static constexpr size_t kMost = size_t(64) << 20;
    std::mutex m_Mutex;
    std::vector<std::vector<uint8_t>> m_Kept;
    size_t m_Bytes = 0;
};

std::shared_ptr<CGpuTexture2DNull> MakeNullTexture(const SGpuTexture2DDesc& requested,
                                                   const SGpuSubresourceData* initialData)
{
    SGpuTexture2DDesc desc = requested;
    uint32_t fullChain = 1;
    for (uint32_t side = std::max(desc.width, desc.height); side > 1; side /= 2)
    {
        ++fullChain;
    }
    if (desc.mipLevels == 0)
    {
        desc.mipLevels = fullChain;
    }
    auto texture = std::make_shared<CGpuTexture2DNull>(desc);
    for (uint32_t level = 0; level < desc.mipLevels; ++level)
    {
        const uint32_t width = std::max(1u, desc.width >> level);
        const uint32_t height = std::max(1u, desc.height >> level);
        const size_t rowBytes = static_cast<size_t>(width) * 4;
        std::vector<uint8_t> pixels = CLevelMemory::Get().Take(rowBytes * height);
        if (initialData != nullptr && initialData[level].data != nullptr)
        {
            // Every row comes from the caller: the level is appended row by row, never filled first.
            pixels.reserve(rowBytes * height);
            for (uint32_t row = 0; row < height; ++row)
            {
                const uint8_t* source = static_cast<const uint8_t*>(initialData[level].data) +
                                        static_cast<size_t>(row) * initialData[level].rowPitch;
                pixels.insert(pixels.end(), source, source + rowBytes);
            }
        }
        else
        {
            pixels.assign(rowBytes * height, 0);
        }
        texture->levels.push_back(std::move(pixels));
    }
    return texture;
}

class CGpuDeviceNull : public CGpuDevice
{
public:
    CGpuDeviceNull(std::shared_ptr<SNullState> state, EGpuDriverType driverType)
        : m_pState(std::move(state)), m_pContext(std::make_shared<CGpuContextNull>(m_pState)), m_DriverType(driverType)
    {
    }

    GpuResult CreateBuffer(const SGpuBufferDesc& desc, const void* initialData,
                           std::shared_ptr<CGpuBuffer>& buffer) override
    {
        buffer.reset();
        m_pState->Record([&] { return std::string(Line({"CreateBuffer", Num(desc.byteWidth), Num(desc.bindFlags)})); });
        GpuResult result = Fails("CreateBuffer");
        if (GpuFailed(result))
        {
            return result;
        }
        if (desc.byteWidth == 0)
        {
            return kGpuErrorInvalidArg;
        }
        auto made = std::make_shared<CGpuBufferNull>(desc);
        made->data.assign(desc.byteWidth, 0);
        if (initialData != nullptr)
        {
            std::memcpy(made->data.data(), initialData, desc.byteWidth);
        }
        buffer = made;
        return kGpuOk;
    }
    GpuResult CreateTexture2D(const SGpuTexture2DDesc& desc, const SGpuSubresourceData* initialData,
                              std::shared_ptr<CGpuTexture2D>& texture) override
    {
        texture.reset();
        m_pState->Record([&] { return std::string(Line({"CreateTexture2D", Num(desc.width), Num(desc.height), Num(desc.mipLevels),
                               Num(static_cast<uint32_t>(desc.format))})); });
        GpuResult result = Fails("CreateTexture2D");
        if (GpuFailed(result))
        {
            return result;
        }
        if (desc.width == 0 || desc.height == 0 || GpuFormatSize(desc.format) != 4)
        {
            return kGpuErrorInvalidArg;
        }
        texture = MakeNullTexture(desc, initialData);
        return kGpuOk;
    }
    GpuResult CreateShaderResourceView(const std::shared_ptr<CGpuTexture2D>& texture,
                                       std::shared_ptr<CGpuShaderResourceView>& view) override
    {
        return MakeView("CreateShaderResourceView", texture, view);
    }
    GpuResult CreateRenderTargetView(const std::shared_ptr<CGpuTexture2D>& texture,
                                     std::shared_ptr<CGpuRenderTargetView>& view) override
    {
        return MakeView("CreateRenderTargetView", texture, view);
    }
    GpuResult CreateDepthStencilView(const std::shared_ptr<CGpuTexture2D>& texture,
                                     std::shared_ptr<CGpuDepthStencilView>& view) override
    {
        return MakeView("CreateDepthStencilView", texture, view);
    }
    GpuResult CreateSamplerState(const SGpuSamplerDesc& desc, std::shared_ptr<CGpuSamplerState>& state) override
    {
        return MakeState("CreateSamplerState", desc, state);
    }
    GpuResult CreateDepthStencilState(const SGpuDepthStencilDesc& desc,
                                      std::shared_ptr<CGpuDepthStencilState>& state) override
    {
        return MakeState("CreateDepthStencilState", desc, state);
    }
    GpuResult CreateRasterizerState(const SGpuRasterizerDesc& desc,
                                    std::shared_ptr<CGpuRasterizerState>& state) override
    {
        return MakeState("CreateRasterizerState", desc, state);
    }
    GpuResult CreateBlendState(const SGpuBlendDesc& desc, std::shared_ptr<CGpuBlendState>& state) override
    {
        return MakeState("CreateBlendState", desc, state);
    }
    GpuResult CreateVertexShader(const void* code, size_t size, std::shared_ptr<CGpuVertexShader>& shader) override
    {
        shader.reset();
        GpuResult result = Check("CreateVertexShader", code, size);
        if (GpuFailed(result))
        {
            return result;
        }
        auto made = std::make_shared<CGpuVertexShaderNull>();
        made->source.assign(static_cast<const char*>(code), size);
        shader = made;
        return kGpuOk;
    }
    GpuResult CreatePixelShader(const void* code, size_t size, std::shared_ptr<CGpuPixelShader>& shader) override
    {
        shader.reset();
        GpuResult result = Check("CreatePixelShader", code, size);
        if (GpuFailed(result))
        {
            return result;
        }
        auto made = std::make_shared<CGpuPixelShaderNull>();
        made->source.assign(static_cast<const char*>(code), size);
        shader = made;
        return kGpuOk;
    }
    GpuResult CreateInputLayout(const SGpuInputElementDesc* elements, uint32_t count, const void* code, size_t size,
                                std::shared_ptr<CGpuInputLayout>& layout) override
    {
        layout.reset();
        GpuResult result = Check("CreateInputLayout", code, size);
        if (GpuFailed(result))
        {
            return result;
        }
        std::vector<CGpuInputLayout::SElement> resolved;
        result = ResolveGpuInputElements(elements, count, resolved);
        if (GpuFailed(result))
        {
            return result;
        }
        layout = std::make_shared<CGpuInputLayout>(std::move(resolved));
        return kGpuOk;
    }
    std::shared_ptr<CGpuContext> GetImmediateContext() override { return m_pContext; }
    GpuResult GetDeviceRemovedReason() override { return m_pState->bLost ? kGpuErrorDeviceRemoved : kGpuOk; }
    EGpuDriverType GetDriverType() const override { return m_DriverType; }
    std::string GetLastMessage() const override { return m_pState->lastMessage; }
    void ForceDeviceLoss() override
    {
        m_pState->Record([&] { return std::string("ForceDeviceLoss"); });
        m_pState->bLost = true;
    }

private:
    GpuResult Fails(const char* call)
    {
        if (m_pState->bLost)
        {
            return kGpuErrorDeviceRemoved;
        }
        return m_pState->journal->failing.count(call) != 0 ? kGpuErrorOutOfMemory : kGpuOk;
    }
    GpuResult Check(const char* call, const void* code, size_t size)
    {
        GpuResult result = m_pState->Check(call);
        if (GpuFailed(result))
        {
            return result;
        }
        return (code == nullptr || size == 0) ? kGpuErrorInvalidArg : kGpuOk;
    }
    template <typename View>
    GpuResult MakeView(const char* call, const std::shared_ptr<CGpuTexture2D>& texture, std::shared_ptr<View>& view)
    {
        view.reset();
        m_pState->Record([&] { return std::string(Line({call, Num(IdOf(texture.get()))})); });
        GpuResult result = Fails(call);
        if (GpuFailed(result))
        {
            return result;
        }
        if (!texture)
        {
            return kGpuErrorInvalidArg;
        }
        view = std::make_shared<View>(texture);
        return kGpuOk;
    }
    template <typename Desc, typename State>
    GpuResult MakeState(const char* call, const Desc& desc, std::shared_ptr<State>& state)
    {
        state.reset();
        GpuResult result = m_pState->Check(call);
        if (GpuFailed(result))
        {
            return result;
        }
        state = std::make_shared<State>(desc);
        return kGpuOk;
    }

    std::shared_ptr<SNullState> m_pState;
    std::shared_ptr<CGpuContextNull> m_pContext;
    EGpuDriverType m_DriverType;
};

class CGpuSwapChainNull : public CGpuSwapChain
{
public:
    CGpuSwapChainNull(std::shared_ptr<SNullState> state, const SGpuSwapChainDesc& desc)
        : m_pState(std::move(state)), m_Desc(desc)
    {
        MakeBackBuffer();
    }

    GpuResult Present(uint32_t syncInterval, uint32_t flags) override
    {
        m_pState->Record([&] { return std::string(Line({"Present", Num(syncInterval), Num(flags)})); });
        if (m_pState->bLost)
        {
            return kGpuErrorDeviceRemoved;
        }
        return kGpuOk;
    }
    GpuResult GetBuffer(uint32_t index, std::shared_ptr<CGpuTexture2D>& texture) override
    {
        texture.reset();
        if (index != 0)
        {
            return kGpuErrorInvalidArg;
        }
        texture = m_pBackBuffer;
        return kGpuOk;
    }
    GpuResult ResizeBuffers(uint32_t bufferCount, uint32_t width, uint32_t height, EGpuFormat format,
                            uint32_t flags) override
    {
        m_pState->Record([&] { return std::string(Line({"ResizeBuffers", Num(bufferCount), Num(width), Num(height)})); });
        GpuResult result = m_pState->bLost
                               ? kGpuErrorDeviceRemoved
                               : (m_pState->journal->failing.count("ResizeBuffers") != 0 ? kGpuErrorFail : kGpuOk);
        if (GpuFailed(result))
        {
            return result;
        }
        m_Desc.width = width;
        m_Desc.height = height;
        if (format != EGpuFormat::Unknown)
        {
            m_Desc.format = format;
        }
        MakeBackBuffer();
        return kGpuOk;
    }
    GpuResult GetDesc(SGpuSwapChainDesc& desc) override
    {
        desc = m_Desc;
        return kGpuOk;
    }

private:
    void MakeBackBuffer()
    {
        m_Desc.width = std::max(1u, m_Desc.width);
        m_Desc.height = std::max(1u, m_Desc.height);
        SGpuTexture2DDesc desc;
        desc.width = m_Desc.width;
        desc.height = m_Desc.height;
        desc.format = m_Desc.format;
        desc.bindFlags = kGpuBindRenderTarget | kGpuBindShaderResource;
        m_pBackBuffer = MakeNullTexture(desc, nullptr);
    }

    std::shared_ptr<SNullState> m_pState;
    SGpuSwapChainDesc m_Desc;
    std::shared_ptr<CGpuTexture2D> m_pBackBuffer;
};

class CGpuOutputNull : public CGpuOutput
{
public:
    CGpuOutputNull(std::shared_ptr<SGpuNullJournal> journal, std::vector<SGpuModeDesc> modes, GpuResult result)
        : m_pJournal(std::move(journal)), m_Modes(std::move(modes)), m_Result(result)
    {
    }

    GpuResult GetDisplayModeList(EGpuFormat format, uint32_t flags, uint32_t& count, SGpuModeDesc* modes) override
    {
        m_pJournal->calls.push_back(Line({"GetDisplayModeList", modes != nullptr ? Num(count) : "count"}));
        if (GpuFailed(m_Result))
        {
            count = 0;
            return m_Result;
        }
        if (modes == nullptr)
        {
            count = static_cast<uint32_t>(m_Modes.size());
            return kGpuOk;
        }
        const uint32_t written = std::min<uint32_t>(count, static_cast<uint32_t>(m_Modes.size()));
        std::copy(m_Modes.begin(), m_Modes.begin() + written, modes);
        count = written;
        return written < m_Modes.size() ? kGpuErrorMoreData : kGpuOk;
    }

private:
    std::shared_ptr<SGpuNullJournal> m_pJournal;
    std::vector<SGpuModeDesc> m_Modes;
    GpuResult m_Result;
};

class CGpuAdapterNull : public CGpuAdapter
{
public:
    // What the platform holds now is what this adapter shows.
    explicit CGpuAdapterNull(const CGpuPlatformNull& platform)
        : m_pJournal(platform.journal), m_Modes(platform.modes), m_bNoOutput(platform.bNoOutput),
          m_Result(platform.modeListResult)
    {
    }

    GpuResult EnumOutputs(uint32_t index, std::shared_ptr<CGpuOutput>& output) override
    {
        output.reset();
        if (index != 0 || m_bNoOutput)
        {
            return kGpuErrorNotFound;
        }
        output = std::make_shared<CGpuOutputNull>(m_pJournal, m_Modes, m_Result);
        return kGpuOk;
    }

private:
    std::shared_ptr<SGpuNullJournal> m_pJournal;
    std::vector<SGpuModeDesc> m_Modes;
    bool m_bNoOutput;
    GpuResult m_Result;
};
} // namespace

size_t SGpuNullJournal::Count(const std::string& prefix) const
{
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(),
                                             [&prefix](const std::string& line)
                                             { return line.compare(0, prefix.size(), prefix) == 0; }));
}

CGpuTexture2DNull::~CGpuTexture2DNull()
{
    for (std::vector<uint8_t>& level : levels)
    {
        CLevelMemory::Get().Give(std::move(level));
    }
}

CGpuPlatformNull::CGpuPlatformNull() : journal(std::make_shared<SGpuNullJournal>()) {}

GpuResult CGpuPlatformNull::CreateDeviceAndSwapChain(EGpuDriverType driverType, const SGpuSwapChainDesc& desc,
                                                     std::shared_ptr<CGpuSwapChain>& swapChain,
                                                     std::shared_ptr<CGpuDevice>& device,
                                                     std::shared_ptr<CGpuContext>& context)
{
    swapChain.reset();
    device.reset();
    context.reset();
    journal->calls.push_back(
        Line({"CreateDeviceAndSwapChain", Num(static_cast<uint32_t>(driverType)), Num(desc.width), Num(desc.height)}));
    if (refusedDrivers.count(driverType) != 0 || journal->failing.count("CreateDeviceAndSwapChain") != 0)
    {
        return kGpuErrorUnsupported;
    }
    auto state = std::make_shared<SNullState>();
    state->journal = journal;
    auto nullDevice = std::make_shared<CGpuDeviceNull>(state, driverType);
    device = nullDevice;
    context = nullDevice->GetImmediateContext();
    swapChain = std::make_shared<CGpuSwapChainNull>(state, desc);
    return kGpuOk;
}

GpuResult CGpuPlatformNull::EnumAdapters(uint32_t index, std::shared_ptr<CGpuAdapter>& adapter)
{
    adapter.reset();
    if (index != 0 || bNoAdapter)
    {
        return kGpuErrorNotFound;
    }
    adapter = std::make_shared<CGpuAdapterNull>(*this);
    return kGpuOk;
}

} // namespace qorplatform
