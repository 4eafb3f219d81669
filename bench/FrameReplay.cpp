#include "FrameReplay.h"

#include <sstream>

namespace qorbench
{

using namespace qorplatform;

namespace
{
template <typename T> T* At(const std::vector<std::shared_ptr<T>>& list, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].get() : nullptr;
}
} // namespace

bool CEngineReplay::Start(WindowHandle window, const SCapturedFrame& frame, std::string& error)
{
    m_pFrame = &frame;
    SGpuSwapChainDesc chainDesc;
    chainDesc.width = frame.width;
    chainDesc.height = frame.height;
    chainDesc.window = window;
    if (GpuFailed(GetGpuPlatform()->CreateDeviceAndSwapChain(EGpuDriverType::Software, chainDesc, m_pChain, m_pDevice,
                                                             m_pContext)))
    {
        error = "the GPU layer's device";
        return false;
    }
    std::shared_ptr<CGpuTexture2D> back;
    m_pChain->GetBuffer(0, back);
    m_pBackBuffer = back.get();
    for (const SCapturedTexture& kept : frame.textures)
    {
        std::shared_ptr<CGpuTexture2D> texture;
        if (kept.backBuffer)
        {
            texture = back;
        }
        else
        {
            std::vector<SGpuSubresourceData> levels;
            for (size_t level = 0; level < kept.levels.size(); ++level)
            {
                levels.push_back({kept.levels[level].data(), std::max(1u, kept.desc.width >> level) * 4});
            }
            SGpuTexture2DDesc desc = kept.desc;
            desc.mipLevels = static_cast<uint32_t>(kept.levels.size());
            const bool depth = (desc.bindFlags & kGpuBindDepthStencil) != 0;
            if (GpuFailed(m_pDevice->CreateTexture2D(desc, depth ? nullptr : levels.data(), texture)))
            {
                error = "a texture of the frame";
                return false;
            }
        }
        m_Textures.push_back(texture);
    }
    for (const SCapturedView& kept : frame.views)
    {
        const std::shared_ptr<CGpuTexture2D>& texture = m_Textures.at(static_cast<size_t>(kept.texture));
        GpuResult result = kGpuOk;
        if (kept.kind == SCapturedView::ShaderResource)
        {
            std::shared_ptr<CGpuShaderResourceView> view;
            result = m_pDevice->CreateShaderResourceView(texture, view);
            m_Views.push_back(view);
        }
        else if (kept.kind == SCapturedView::RenderTarget)
        {
            std::shared_ptr<CGpuRenderTargetView> view;
            result = m_pDevice->CreateRenderTargetView(texture, view);
            m_Views.push_back(view);
        }
        else
        {
            std::shared_ptr<CGpuDepthStencilView> view;
            result = m_pDevice->CreateDepthStencilView(texture, view);
            m_Views.push_back(view);
        }
        if (GpuFailed(result))
        {
            error = "a view of the frame";
            return false;
        }
    }
    bool made = true;
    for (const SCapturedBuffer& kept : frame.buffers)
    {
        m_Buffers.emplace_back();
        made = made && !GpuFailed(m_pDevice->CreateBuffer(kept.desc, kept.bytes.data(), m_Buffers.back()));
    }
    for (const SGpuSamplerDesc& desc : frame.samplers)
    {
        m_Samplers.emplace_back();
        made = made && !GpuFailed(m_pDevice->CreateSamplerState(desc, m_Samplers.back()));
    }
    for (const SGpuDepthStencilDesc& desc : frame.depthStates)
    {
        m_DepthStates.emplace_back();
        made = made && !GpuFailed(m_pDevice->CreateDepthStencilState(desc, m_DepthStates.back()));
    }
    for (const SGpuRasterizerDesc& desc : frame.rasterizerStates)
    {
        m_RasterizerStates.emplace_back();
        made = made && !GpuFailed(m_pDevice->CreateRasterizerState(desc, m_RasterizerStates.back()));
    }
    for (const SGpuBlendDesc& desc : frame.blendStates)
    {
        m_BlendStates.emplace_back();
        made = made && !GpuFailed(m_pDevice->CreateBlendState(desc, m_BlendStates.back()));
    }
    for (const std::string& source : frame.vertexShaders)
    {
        m_VertexShaders.emplace_back();
        made = made && !GpuFailed(m_pDevice->CreateVertexShader(source.data(), source.size(), m_VertexShaders.back()));
    }
    for (const std::string& source : frame.pixelShaders)
    {
        m_PixelShaders.emplace_back();
        made = made && !GpuFailed(m_pDevice->CreatePixelShader(source.data(), source.size(), m_PixelShaders.back()));
    }
    for (const SCapturedLayout& kept : frame.layouts)
    {
        std::vector<SGpuInputElementDesc> elements = kept.elements;
        for (size_t i = 0; i < elements.size(); ++i)
        {
            elements[i].semanticName = kept.semantics[i].c_str();
        }
        m_Layouts.emplace_back();
        made = made && !GpuFailed(m_pDevice->CreateInputLayout(elements.data(), static_cast<uint32_t>(elements.size()),
                                                               kept.code.data(), kept.code.size(), m_Layouts.back()));
    }
    if (!made)
    {
        error = "an object of the frame: " + m_pDevice->GetLastMessage();
        return false;
    }
    return true;
}

void CEngineReplay::Frame(bool present)
{
    CGpuContext& context = *m_pContext;
    const SCapturedFrame& frame = *m_pFrame;
    for (const SCapturedCall& call : frame.calls)
    {
        switch (call.kind)
        {
            case SCapturedCall::InputLayout:
                context.IASetInputLayout(At(m_Layouts, call.object));
                break;
            case SCapturedCall::VertexBuffer:
            {
                CGpuBuffer* buffer = At(m_Buffers, call.object);
                context.IASetVertexBuffers(call.a, 1, &buffer, &call.b, &call.c);
                break;
            }
            case SCapturedCall::Topology:
                context.IASetPrimitiveTopology(static_cast<EGpuTopology>(call.a));
                break;
            case SCapturedCall::VertexShader:
                context.VSSetShader(At(m_VertexShaders, call.object));
                break;
            case SCapturedCall::PixelShader:
                context.PSSetShader(At(m_PixelShaders, call.object));
                break;
            case SCapturedCall::VSConstantBuffer:
            case SCapturedCall::PSConstantBuffer:
            {
                CGpuBuffer* buffer = At(m_Buffers, call.object);
                if (call.kind == SCapturedCall::VSConstantBuffer)
                {
                    context.VSSetConstantBuffers(call.a, 1, &buffer);
                }
                else
                {
                    context.PSSetConstantBuffers(call.a, 1, &buffer);
                }
                break;
            }
            case SCapturedCall::ShaderResource:
            {
                auto* view = static_cast<CGpuShaderResourceView*>(At(m_Views, call.object));
                context.PSSetShaderResources(call.a, 1, &view);
                break;
            }
            case SCapturedCall::Sampler:
            {
                CGpuSamplerState* sampler = At(m_Samplers, call.object);
                context.PSSetSamplers(call.a, 1, &sampler);
                break;
            }
            case SCapturedCall::DepthState:
                context.OMSetDepthStencilState(At(m_DepthStates, call.object), call.a);
                break;
            case SCapturedCall::RasterizerState:
                context.RSSetState(At(m_RasterizerStates, call.object));
                break;
            case SCapturedCall::BlendState:
                context.OMSetBlendState(At(m_BlendStates, call.object), call.values, call.b);
                break;
            case SCapturedCall::RenderTargets:
                context.OMSetRenderTargets(static_cast<CGpuRenderTargetView*>(At(m_Views, call.object)),
                                           static_cast<CGpuDepthStencilView*>(At(m_Views, call.second)));
                break;
            case SCapturedCall::Viewport:
            {
                const SGpuViewport viewport{call.values[0], call.values[1], call.values[2],
                                            call.values[3], call.values[4], call.values[5]};
                context.RSSetViewports(1, &viewport);
                break;
            }
            case SCapturedCall::ClearTarget:
                context.ClearRenderTargetView(static_cast<CGpuRenderTargetView*>(At(m_Views, call.object)),
                                              call.values);
                break;
            case SCapturedCall::ClearDepth:
                context.ClearDepthStencilView(static_cast<CGpuDepthStencilView*>(At(m_Views, call.object)), call.a,
                                              call.values[0], static_cast<uint8_t>(call.b));
                break;
            case SCapturedCall::UpdateBuffer:
                if (call.hasBox)
                {
                    context.UpdateSubresource(At(m_Buffers, call.object), &call.box,
                                              frame.payload.data() + call.dataOffset);
                }
                else
                {
                    context.UpdateSubresource(At(m_Buffers, call.object), frame.payload.data() + call.dataOffset);
                }
                break;
            case SCapturedCall::UpdateTexture:
                context.UpdateSubresource(At(m_Textures, call.object), call.a, call.hasBox ? &call.box : nullptr,
                                          frame.payload.data() + call.dataOffset, call.c);
                break;
            case SCapturedCall::GenerateMips:
                context.GenerateMips(static_cast<CGpuShaderResourceView*>(At(m_Views, call.object)));
                break;
            case SCapturedCall::Draw:
                context.Draw(call.a, call.b);
                break;
            case SCapturedCall::ClearState:
                context.ClearState();
                break;
            case SCapturedCall::Flush:
                context.Flush();
                break;
            case SCapturedCall::Scissor:
                context.RSSetScissorRect(call.a != 0 ? &call.rect : nullptr);
                break;
        }
    }
    if (present)
    {
        m_pChain->Present(0, 0);
        // A swap of SDL's offscreen window hands nothing to the driver: the flush makes the frame's rasterisation
        // happen within it, as a swap to a real window does.
        context.Flush();
    }
}

bool CEngineReplay::ReadBack(std::vector<uint32_t>& pixels)
{
    const SGpuTexture2DDesc& desc = m_pBackBuffer->GetDesc();
    pixels.assign(static_cast<size_t>(desc.width) * desc.height, 0);
    return !GpuFailed(m_pContext->ReadTexture2D(m_pBackBuffer, 0, pixels.data(), desc.width * 4));
}

std::string DescribeFrame(const SCapturedFrame& frame)
{
    static const char* const names[] = {
        "InputLayout",   "VertexBuffer", "Topology",    "VertexShader", "PixelShader",     "VSConstants",
        "PSConstants",   "Resource",     "Sampler",     "DepthState",   "RasterizerState", "BlendState",
        "RenderTargets", "Viewport",     "ClearTarget", "ClearDepth",   "UpdateBuffer",    "UpdateTexture",
        "GenerateMips",  "Draw",         "ClearState",  "Flush",        "Scissor"};
    std::ostringstream out;
    out << "frame " << frame.width << "x" << frame.height << ", " << frame.calls.size() << " calls, "
        << frame.DrawCount() << " draws, " << frame.textures.size() << " textures\n";
    for (const SCapturedCall& call : frame.calls)
    {
        out << names[call.kind] << " " << call.object << " a " << call.a << " b " << call.b;
        if (call.kind == SCapturedCall::ShaderResource && call.object >= 0)
        {
            const SCapturedTexture& t = frame.textures[static_cast<size_t>(frame.views[call.object].texture)];
            out << " (" << t.desc.width << "x" << t.desc.height << " levels " << t.levels.size() << ")";
        }
        if (call.kind == SCapturedCall::Sampler && call.object >= 0)
        {
            const SGpuSamplerDesc& d = frame.samplers[static_cast<size_t>(call.object)];
            out << " (filter " << d.filter << " address " << d.addressU << " " << d.addressV << " lod " << d.minLOD
                << " " << d.maxLOD << " bias " << d.mipLODBias << " anisotropy " << d.maxAnisotropy << ")";
        }
        if (call.kind == SCapturedCall::BlendState && call.object >= 0)
        {
            const SGpuRenderTargetBlendDesc& b = frame.blendStates[static_cast<size_t>(call.object)].renderTarget[0];
            out << " (blend " << b.blendEnable << " " << b.srcBlend << " " << b.destBlend << ")";
        }
        if (call.kind == SCapturedCall::DepthState && call.object >= 0)
        {
            const SGpuDepthStencilDesc& d = frame.depthStates[static_cast<size_t>(call.object)];
            out << " (depth " << d.depthEnable << " write " << d.depthWriteMask << " func " << d.depthFunc << ")";
        }
        if ((call.kind == SCapturedCall::VSConstantBuffer || call.kind == SCapturedCall::UpdateBuffer) &&
            call.object >= 0)
        {
            out << " (" << frame.buffers[static_cast<size_t>(call.object)].desc.byteWidth << " bytes)";
        }
        if (call.kind == SCapturedCall::VertexShader && call.object >= 0)
        {
            const std::string& s = frame.vertexShaders[static_cast<size_t>(call.object)];
            out << " (" << s.substr(0, s.find('\n', s.find('\n') + 1)).substr(s.find('\n') + 1) << ")";
        }
        if (call.kind == SCapturedCall::PixelShader && call.object >= 0)
        {
            const std::string& s = frame.pixelShaders[static_cast<size_t>(call.object)];
            out << " (" << s.substr(s.find("main()")) << ")";
        }
        if (call.kind == SCapturedCall::Scissor)
        {
            out << " (" << call.rect.left << " " << call.rect.top << " " << call.rect.right << " " << call.rect.bottom
                << ")";
        }
        if (call.kind == SCapturedCall::Viewport || call.kind == SCapturedCall::ClearTarget)
        {
            out << " (" << call.values[0] << " " << call.values[1] << " " << call.values[2] << " " << call.values[3]
                << ")";
        }
        out << "\n";
    }
    return out.str();
}

} // namespace qorbench
