#include "render/RenderSettingsManagerWinClassic.h"

#include "core/DebugLog.h"
#include "render/RenderSystemLink.h"
#include "render/TexturePlatformWinClassic.h"
#include "system/FrameCode.h"

namespace qorcore
{

namespace
{
bool SameDepthKey(const qorplatform::SGpuDepthStencilDesc& a, const qorplatform::SGpuDepthStencilDesc& b)
{
    return a.depthEnable == b.depthEnable && a.depthWriteMask == b.depthWriteMask && a.depthFunc == b.depthFunc;
}

bool SameRasterizerKey(const qorplatform::SGpuRasterizerDesc& a, const qorplatform::SGpuRasterizerDesc& b)
{
    return a.fillMode == b.fillMode && a.cullMode == b.cullMode;
}

bool SameBlendKey(const qorplatform::SGpuBlendDesc& a, const qorplatform::SGpuBlendDesc& b)
{
    const qorplatform::SGpuRenderTargetBlendDesc& x = a.renderTarget[0];
    const qorplatform::SGpuRenderTargetBlendDesc& y = b.renderTarget[0];
    return x.blendEnable == y.blendEnable && x.srcBlend == y.srcBlend && x.destBlend == y.destBlend &&
           x.blendOp == y.blendOp;
}

bool SameSamplerKey(const qorplatform::SGpuSamplerDesc& a, const qorplatform::SGpuSamplerDesc& b)
{
    return a.filter == b.filter && a.addressU == b.addressU && a.addressV == b.addressV;
}

const float kBlendFactor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr uint32_t kSampleMask = 0xFFFFFFFFu;
} // namespace

CRenderSettingsManagerWinClassic::CRenderSettingsManagerWinClassic()
{
    ClearTempInfo();
    ComputeWideDisplay();
}

CRenderSettingsManagerWinClassic::~CRenderSettingsManagerWinClassic()
{
    Release();
}

void CRenderSettingsManagerWinClassic::ComputeWideDisplay()
{
    CRenderSystemLink* link = GetRenderSystemLink();
    m_bWideDisplay = link != nullptr && link->IsWideDisplay();
}

void CRenderSettingsManagerWinClassic::MarkHelpersStale()
{
    if (CRenderSystemLink* link = GetRenderSystemLink())
    {
        link->SetConstantBufferStale(kConstantBufferHelpers);
    }
}

void CRenderSettingsManagerWinClassic::DeletePlatformRenderSettings(CBaseRenderSettings** settings)
{
    if (settings == nullptr || *settings == nullptr)
    {
        return;
    }
    delete *settings;
    *settings = nullptr;
}

void CRenderSettingsManagerWinClassic::ReleaseTables()
{
    // The settings point at the cached states and the shader records: they forget them first.
    for (CBaseRenderSettings* base : m_Settings)
    {
        if (auto* settings = dynamic_cast<CRenderSettingsWinClassic*>(base))
        {
            settings->ForgetStates();
            settings->m_VertexShaderGroup = nullptr;
            settings->m_PixelShaderMap = nullptr;
        }
    }
    ClearTempInfo();
    m_VertexShaderGroups.clear();
    m_PixelShaderMaps.clear();
    m_PixelShaders.clear();
    m_DepthCache.clear();
    m_RasterizerCache.clear();
    m_BlendCache.clear();
    m_SamplerCache.clear();
}

void CRenderSettingsManagerWinClassic::ClearMap()
{
    ReleaseTables();
    CBaseRenderSettingsManager::ClearMap();
    m_iCurrentID = -1;
}

bool CRenderSettingsManagerWinClassic::Release()
{
    const bool result = CBaseRenderSettingsManager::Release();
    ReleaseTables();
    m_iCurrentID = -1;
    return result;
}

bool CRenderSettingsManagerWinClassic::IsEmptyListShaders() const
{
    return m_VertexShaderGroups.empty() || m_PixelShaderMaps.empty();
}

const SVertexShaderGroup* CRenderSettingsManagerWinClassic::FindVertexShaderGroup(const std::wstring& name) const
{
    auto found = m_VertexShaderGroups.find(name);
    return found != m_VertexShaderGroups.end() ? found->second.get() : nullptr;
}

const SPixelShaderMap* CRenderSettingsManagerWinClassic::FindPixelShaderMap(const std::wstring& name) const
{
    auto found = m_PixelShaderMaps.find(name);
    return found != m_PixelShaderMaps.end() ? found->second.get() : nullptr;
}

const SPixelShaderInfo* CRenderSettingsManagerWinClassic::FindPixelShader(const std::wstring& file) const
{
    auto found = m_PixelShaders.find(file);
    return found != m_PixelShaders.end() ? found->second.get() : nullptr;
}

CRenderSettingsWinClassic* CRenderSettingsManagerWinClassic::GetSettings(int32_t id) const
{
    return dynamic_cast<CRenderSettingsWinClassic*>(GetRenderSettings(id));
}

QOR_FRAME_CODE void CRenderSettingsManagerWinClassic::ClearTempInfo()
{
    m_CurDepthDesc = DefaultDepthDesc();
    m_CurDepthState = nullptr;
    m_CurDepthOffState = nullptr;
    m_CurDepthOnState = nullptr;
    m_CurRasterizerDesc = DefaultRasterizerDesc();
    m_CurRasterizerState = nullptr;
    m_CurNoCullState = nullptr;
    m_CurSmooth = false;
    m_CurLighting = false;
    m_CurBlendDesc = DefaultBlendDesc();
    m_CurBlendState = nullptr;
    m_pUnblendedFrom = nullptr;
    m_pTwiceFrom = nullptr;
    m_CurBlendOffState = nullptr;
    m_CurAlphaBlendState = nullptr;
    m_CurAlphaTest = false;
    m_CurAlphaTestFunc = qorplatform::kGpuComparisonGreaterEqual;
    m_CurAlphaRef = 1.0f;
    for (SSamplerStage& slot : m_CurSamplers)
    {
        slot = SSamplerStage();
        slot.Desc = DefaultSamplerDesc();
    }
    m_CurPixelShader = nullptr;
    m_CurVertexShader = nullptr;
    // The mirror no longer says what the context holds, whatever state it was left in: the bound setting goes on
    // it again in full at the next draw.
    if (m_iCurrentID >= 0)
    {
        m_bSettingsChanged = true;
    }
}

bool CRenderSettingsManagerWinClassic::Reset()
{
    // The context lost what was bound; ClearTempInfo marks the bound setting for the next draw.
    ClearTempInfo();
    ComputeWideDisplay();
    return true;
}

bool CRenderSettingsManagerWinClassic::PreReInit()
{
    for (CBaseRenderSettings* base : m_Settings)
    {
        if (auto* settings = dynamic_cast<CRenderSettingsWinClassic*>(base))
        {
            settings->ForgetStates();
        }
    }
    for (auto& entry : m_PixelShaders)
    {
        entry.second->pShader.reset();
    }
    for (auto& entry : m_VertexShaderGroups)
    {
        for (std::unique_ptr<SVertexShaderInfo>& info : entry.second->Shaders)
        {
            if (info)
            {
                info->pShader.reset();
            }
        }
    }
    // The mirror points into the caches that go now.
    ClearTempInfo();
    m_DepthCache.clear();
    m_RasterizerCache.clear();
    m_BlendCache.clear();
    m_SamplerCache.clear();
    return true;
}

bool CRenderSettingsManagerWinClassic::ReInit()
{
    ClearTempInfo();
    ComputeWideDisplay();
    qorplatform::CGpuDevice* device = GetRenderDevice();
    if (device == nullptr)
    {
        return true;
    }
    for (auto& entry : m_PixelShaders)
    {
        SPixelShaderInfo& info = *entry.second;
        if (info.Path.empty())
        {
            continue;
        }
        if (!LoadAndCreatePixelShader(info.Path.c_str(), device, info.pShader))
        {
            QOR_LOG_ERROR("", L"CRenderSettingsManagerWinClassic::ReInit. LoadAndCreatePixelShader File %ls",
                          entry.first.c_str());
        }
    }
    static const int kOrder[VS_VARIANT_COUNT] = {VS_BLEND_DIRECTIONLIGHT, VS_BLEND_DISABLELIGHT, VS_DIRECTIONLIGHT,
                                                 VS_DISABLELIGHT};
    for (auto& entry : m_VertexShaderGroups)
    {
        for (int variant : kOrder)
        {
            std::unique_ptr<SVertexShaderInfo>& info = entry.second->Shaders[variant];
            if (!info || info->Path.empty())
            {
                continue;
            }
            if (!LoadAndCreateVertexShader(info->Path.c_str(), device, info->pShader))
            {
                QOR_LOG_ERROR("", L"CRenderSettingsManagerWinClassic::ReInit. LoadAndCreateVertexShader File %ls",
                              info->Path.c_str());
            }
        }
    }
    return true;
}

void CRenderSettingsManagerWinClassic::SetEnableVertexBlend(bool on)
{
    CBaseRenderSettingsManager::SetEnableVertexBlend(on);
    if (on)
    {
        MarkHelpersStale();
    }
}

void CRenderSettingsManagerWinClassic::SetVertexBlendFactor(float factor)
{
    const float before = m_fVertexBlendFactor;
    CBaseRenderSettingsManager::SetVertexBlendFactor(factor);
    // The factor reaches the shaders through the helper constants: any change of it makes them stale.
    if (m_fVertexBlendFactor != before || m_fVertexBlendFactor != factor)
    {
        MarkHelpersStale();
    }
}

// ---- State caches ----

qorplatform::CGpuDepthStencilState*
CRenderSettingsManagerWinClassic::GetDepthStencilState(const qorplatform::SGpuDepthStencilDesc* desc)
{
    if (desc == nullptr)
    {
        return nullptr;
    }
    for (const auto& entry : m_DepthCache)
    {
        if (SameDepthKey(entry.desc, *desc))
        {
            return entry.state.get();
        }
    }
    qorplatform::CGpuDevice* device = GetRenderDevice();
    if (device == nullptr)
    {
        return nullptr;
    }
    std::shared_ptr<qorplatform::CGpuDepthStencilState> state;
    if (qorplatform::GpuFailed(device->CreateDepthStencilState(*desc, state)) || !state)
    {
        QOR_LOG_ERROR("", L"CRenderSettingsManagerWinClassic::GetDepthStencilState. D3D CreateDepthStencilState");
        return nullptr;
    }
    m_DepthCache.push_back({*desc, state});
    return state.get();
}

qorplatform::CGpuRasterizerState*
CRenderSettingsManagerWinClassic::GetRasterizerState(const qorplatform::SGpuRasterizerDesc* desc)
{
    if (desc == nullptr)
    {
        return nullptr;
    }
    for (const auto& entry : m_RasterizerCache)
    {
        if (SameRasterizerKey(entry.desc, *desc))
        {
            return entry.state.get();
        }
    }
    qorplatform::CGpuDevice* device = GetRenderDevice();
    if (device == nullptr)
    {
        return nullptr;
    }
    std::shared_ptr<qorplatform::CGpuRasterizerState> state;
    if (qorplatform::GpuFailed(device->CreateRasterizerState(*desc, state)) || !state)
    {
        QOR_LOG_ERROR("", L"CRenderSettingsManagerWinClassic::GetRasterizerState. D3D CreateRasterizerState");
        return nullptr;
    }
    m_RasterizerCache.push_back({*desc, state});
    return state.get();
}

qorplatform::CGpuBlendState* CRenderSettingsManagerWinClassic::GetBlendState(const qorplatform::SGpuBlendDesc* desc)
{
    if (desc == nullptr)
    {
        return nullptr;
    }
    for (const auto& entry : m_BlendCache)
    {
        if (SameBlendKey(entry.desc, *desc))
        {
            return entry.state.get();
        }
    }
    qorplatform::CGpuDevice* device = GetRenderDevice();
    if (device == nullptr)
    {
        return nullptr;
    }
    std::shared_ptr<qorplatform::CGpuBlendState> state;
    if (qorplatform::GpuFailed(device->CreateBlendState(*desc, state)) || !state)
    {
        QOR_LOG_ERROR("", L"CRenderSettingsManagerWinClassic::GetBlendState. D3D CreateBlendState");
        return nullptr;
    }
    m_BlendCache.push_back({*desc, state});
    return state.get();
}

qorplatform::CGpuSamplerState*
CRenderSettingsManagerWinClassic::GetSamplerState(const qorplatform::SGpuSamplerDesc* desc)
{
    if (desc == nullptr)
    {
        return nullptr;
    }
    for (const auto& entry : m_SamplerCache)
    {
        if (SameSamplerKey(entry.desc, *desc))
        {
            return entry.state.get();
        }
    }
    qorplatform::CGpuDevice* device = GetRenderDevice();
    if (device == nullptr)
    {
        return nullptr;
    }
    std::shared_ptr<qorplatform::CGpuSamplerState> state;
    if (qorplatform::GpuFailed(device->CreateSamplerState(*desc, state)) || !state)
    {
        QOR_LOG_ERROR("", L"CRenderSettingsManagerWinClassic::GetSamplerState. D3D CreateSamplerState");
        return nullptr;
    }
    m_SamplerCache.push_back({*desc, state});
    return state.get();
}

// ---- Choosing and binding ----

qorplatform::CGpuDepthStencilState* CRenderSettingsManagerWinClassic::ChooseDepthState(CRenderSettingsWinClassic& s)
{
    if (!m_bZEnable && s.m_DepthDesc.depthEnable)
    {
        if (s.m_DepthOffState == nullptr)
        {
            qorplatform::SGpuDepthStencilDesc off = s.m_DepthDesc;
            off.depthEnable = false;
            s.m_DepthOffState = GetDepthStencilState(&off);
        }
        return s.m_DepthOffState;
    }
    if (s.m_DepthState == nullptr)
    {
        s.m_DepthState = GetDepthStencilState(&s.m_DepthDesc);
    }
    return s.m_DepthState;
}

qorplatform::CGpuRasterizerState* CRenderSettingsManagerWinClassic::ChooseRasterizerState(CRenderSettingsWinClassic& s)
{
    if (!m_bCullModeEnable && s.m_RasterizerDesc.cullMode != qorplatform::kGpuCullNone)
    {
        if (s.m_NoCullState == nullptr)
        {
            qorplatform::SGpuRasterizerDesc noCull = s.m_RasterizerDesc;
            noCull.cullMode = qorplatform::kGpuCullNone;
            s.m_NoCullState = GetRasterizerState(&noCull);
        }
        return s.m_NoCullState;
    }
    if (s.m_RasterizerState == nullptr)
    {
        s.m_RasterizerState = GetRasterizerState(&s.m_RasterizerDesc);
    }
    return s.m_RasterizerState;
}

qorplatform::CGpuBlendState* CRenderSettingsManagerWinClassic::ChooseBlendState(CRenderSettingsWinClassic& s)
{
    const bool enabled = s.m_BlendDesc.renderTarget[0].blendEnable;
    if (m_bAlpha && !enabled)
    {
        if (s.m_AlphaBlendState == nullptr)
        {
            qorplatform::SGpuBlendDesc alpha = s.m_BlendDesc;
            alpha.renderTarget[0].blendEnable = true;
            alpha.renderTarget[0].srcBlend = qorplatform::kGpuBlendSrcAlpha;
            alpha.renderTarget[0].destBlend = qorplatform::kGpuBlendInvSrcAlpha;
            s.m_AlphaBlendState = GetBlendState(&alpha);
        }
        return s.m_AlphaBlendState;
    }
    if (!m_bBlendEnable && enabled)
    {
        if (s.m_BlendOffState == nullptr)
        {
            qorplatform::SGpuBlendDesc off = s.m_BlendDesc;
            off.renderTarget[0].blendEnable = false;
            s.m_BlendOffState = GetBlendState(&off);
        }
        return s.m_BlendOffState;
    }
    if (s.m_BlendState == nullptr)
    {
        s.m_BlendState = GetBlendState(&s.m_BlendDesc);
    }
    return s.m_BlendState;
}

bool CRenderSettingsManagerWinClassic::IsBoundBlendBySourceAlpha() const
{
    if (m_CurBlendState == nullptr)
    {
        return false;
    }
    const qorplatform::SGpuRenderTargetBlendDesc& target = m_CurBlendDesc.renderTarget[0];
    constexpr uint8_t kColourBits = 0x7;
    // Over the target (one minus the source's alpha) or added onto it (one): at source alpha 0 both keep it.
    const bool targetKept =
        target.destBlend == qorplatform::kGpuBlendInvSrcAlpha || target.destBlend == qorplatform::kGpuBlendOne;
    return target.blendEnable && target.srcBlend == qorplatform::kGpuBlendSrcAlpha && targetKept &&
           target.blendOp == qorplatform::kGpuBlendOpAdd &&
           (target.renderTargetWriteMask & kColourBits) == kColourBits && !m_CurBlendDesc.alphaToCoverageEnable;
}

void CRenderSettingsManagerWinClassic::BlendForDraw(float colourAlpha, bool texturesOpaque, int32_t stages)
{
    qorplatform::CGpuContext* context = GetRenderDeviceContext();
    if (context == nullptr || m_CurBlendState == nullptr)
    {
        return;
    }
    const bool opaque = colourAlpha >= 1.0f && texturesOpaque && m_CurVertexShader != nullptr &&
                        !m_CurVertexShader->bVertexColour && m_CurPixelShader != nullptr &&
                        m_CurPixelShader->iSamplerCount <= stages;
    if (m_pUnblendedFrom != nullptr)
    {
        if (!opaque)
        {
            context->OMSetBlendState(m_pUnblendedFrom, kBlendFactor, kSampleMask);
            m_CurBlendState = m_pUnblendedFrom;
            m_CurBlendDesc = m_pUnblendedFrom->GetDesc();
            m_pUnblendedFrom = nullptr;
        }
        return;
    }
    // Over the target by the source's alpha, colour and alpha alike: at alpha 1 the target takes the source's
    // colour and alpha 1, as without blending.
    const qorplatform::SGpuRenderTargetBlendDesc& target = m_CurBlendDesc.renderTarget[0];
    const bool over =
        target.blendEnable && target.srcBlend == qorplatform::kGpuBlendSrcAlpha &&
        target.destBlend == qorplatform::kGpuBlendInvSrcAlpha && target.blendOp == qorplatform::kGpuBlendOpAdd &&
        (target.srcBlendAlpha == qorplatform::kGpuBlendOne || target.srcBlendAlpha == qorplatform::kGpuBlendSrcAlpha) &&
        (target.destBlendAlpha == qorplatform::kGpuBlendZero ||
         target.destBlendAlpha == qorplatform::kGpuBlendInvSrcAlpha) &&
        target.blendOpAlpha == qorplatform::kGpuBlendOpAdd && !m_CurBlendDesc.alphaToCoverageEnable;
    if (!opaque || !over)
    {
        return;
    }
    qorplatform::SGpuBlendDesc off = m_CurBlendDesc;
    off.renderTarget[0].blendEnable = false;
    qorplatform::CGpuBlendState* state = GetBlendState(&off);
    if (state == nullptr)
    {
        return;
    }
    context->OMSetBlendState(state, kBlendFactor, kSampleMask);
    m_pUnblendedFrom = m_CurBlendState;
    m_CurBlendState = state;
    m_CurBlendDesc = off;
}

namespace
{

// The source over the target by its alpha (colours), with an alpha channel that two such blends leave as one blend
// by the source's alpha taken twice leaves it: not written, kept, set to the source's alpha, or blended by it as
// the colours are.
bool BlendsOverBySourceAlpha(const qorplatform::SGpuBlendDesc& desc)
{
    const qorplatform::SGpuRenderTargetBlendDesc& target = desc.renderTarget[0];
    if (!target.blendEnable || desc.alphaToCoverageEnable || target.srcBlend != qorplatform::kGpuBlendSrcAlpha ||
        target.destBlend != qorplatform::kGpuBlendInvSrcAlpha || target.blendOp != qorplatform::kGpuBlendOpAdd)
    {
        return false;
    }
    constexpr uint8_t kAlphaBit = 0x8;
    if ((target.renderTargetWriteMask & kAlphaBit) == 0)
    {
        return true;
    }
    const uint32_t src = target.srcBlendAlpha;
    const uint32_t dest = target.destBlendAlpha;
    return target.blendOpAlpha == qorplatform::kGpuBlendOpAdd &&
           ((src == qorplatform::kGpuBlendOne && dest == qorplatform::kGpuBlendZero) ||
            (src == qorplatform::kGpuBlendZero && dest == qorplatform::kGpuBlendOne) ||
            (src == qorplatform::kGpuBlendSrcAlpha && dest == qorplatform::kGpuBlendInvSrcAlpha));
}

uint32_t TwiceFactor(uint32_t factor)
{
    switch (factor)
    {
        case qorplatform::kGpuBlendSrcAlpha:
            return qorplatform::kGpuBlendSrcAlphaTwice;
        case qorplatform::kGpuBlendInvSrcAlpha:
            return qorplatform::kGpuBlendInvSrcAlphaTwice;
        default:
            return factor;
    }
}

} // namespace

int32_t CRenderSettingsManagerWinClassic::BoundRepeatSurvivor(bool normalsShow) const
{
    if (m_CurBlendState == nullptr || m_CurRasterizerState == nullptr || m_CurDepthState == nullptr ||
        m_CurVertexShader == nullptr || m_bVertexBlend)
    {
        return 0;
    }
    if (m_CurBlendDesc.alphaToCoverageEnable || m_CurRasterizerDesc.cullMode != qorplatform::kGpuCullNone ||
        m_CurDepthDesc.stencilEnable)
    {
        return 0;
    }
    // Blended, both windings count; lit by a light whose diffuse term shows, their colours differ (their normals face
    // apart).
    const bool blended = m_CurBlendDesc.renderTarget[0].blendEnable;
    if (blended && ((m_CurVertexShader->bLit && normalsShow) || !BlendsOverBySourceAlpha(m_CurBlendDesc)))
    {
        return 0;
    }
    // The reversed winding is rasterised from its corners in another order, and what it interpolates at a pixel may
    // differ from the first winding's in the last bits: under a depth test that compares depths, with each other or
    // with the target's, either winding may pass where the other fails, and so under an alpha test at its bound.
    // Only a depth test that passes every pixel (off, or always: the second writes its depth last, and it is the one
    // drawn unblended) and no alpha test leave both windings' pixels alike. Blended, the first winding is drawn with
    // the blend taken twice, which would leave its own depth where the whole draw leaves the second's.
    if (m_CurAlphaTest || (m_CurDepthDesc.depthEnable && m_CurDepthDesc.depthFunc != qorplatform::kGpuComparisonAlways))
    {
        return 0;
    }
    if (blended && m_CurDepthDesc.depthEnable && m_CurDepthDesc.depthWriteMask != qorplatform::kGpuDepthWriteZero)
    {
        return 0;
    }
    return blended ? kRepeatTwice : 2;
}

bool CRenderSettingsManagerWinClassic::BindTwiceBlend()
{
    qorplatform::CGpuContext* context = GetRenderDeviceContext();
    if (context == nullptr || m_CurBlendState == nullptr || m_pTwiceFrom != nullptr)
    {
        return false;
    }
    qorplatform::SGpuBlendDesc twice = m_CurBlendDesc;
    qorplatform::SGpuRenderTargetBlendDesc& target = twice.renderTarget[0];
    target.srcBlend = TwiceFactor(target.srcBlend);
    target.destBlend = TwiceFactor(target.destBlend);
    target.srcBlendAlpha = TwiceFactor(target.srcBlendAlpha);
    target.destBlendAlpha = TwiceFactor(target.destBlendAlpha);
    qorplatform::CGpuBlendState* state = GetBlendState(&twice);
    if (state == nullptr)
    {
        return false;
    }
    context->OMSetBlendState(state, kBlendFactor, kSampleMask);
    m_pTwiceFrom = m_CurBlendState;
    return true;
}

void CRenderSettingsManagerWinClassic::EndTwiceBlend()
{
    qorplatform::CGpuContext* context = GetRenderDeviceContext();
    if (m_pTwiceFrom == nullptr)
    {
        return;
    }
    if (context != nullptr)
    {
        context->OMSetBlendState(m_pTwiceFrom, kBlendFactor, kSampleMask);
    }
    m_pTwiceFrom = nullptr;
}

SVertexShaderInfo* CRenderSettingsManagerWinClassic::ChooseVertexShader(const CRenderSettingsWinClassic& s,
                                                                        const SPreDrawInfo& info) const
{
    if (s.m_VertexShaderGroup == nullptr)
    {
        return nullptr;
    }
    const bool lit = s.m_Lighting && info.iCountLights > 0;
    const int variant = m_bVertexBlend ? (lit ? VS_BLEND_DIRECTIONLIGHT : VS_BLEND_DISABLELIGHT)
                                       : (lit ? VS_DIRECTIONLIGHT : VS_DISABLELIGHT);
    return s.m_VertexShaderGroup->Shaders[variant].get();
}

SPixelShaderInfo* CRenderSettingsManagerWinClassic::ChoosePixelShader(const CRenderSettingsWinClassic& s) const
{
    if (s.m_PixelShaderMap == nullptr)
    {
        return nullptr;
    }
    return m_bAlpha ? s.m_PixelShaderMap->pAlphaColor : s.m_PixelShaderMap->pDefault;
}

void CRenderSettingsManagerWinClassic::BindBlendState(qorplatform::CGpuContext* context, CRenderSettingsWinClassic& s)
{
    // What is bound now is what the settings chose, whichever state an earlier opaque draw left.
    m_pUnblendedFrom = nullptr;
    m_pTwiceFrom = nullptr;
    qorplatform::CGpuBlendState* state = ChooseBlendState(s);
    if (state == nullptr || state == m_CurBlendState)
    {
        return;
    }
    m_CurAlphaBlendState = s.m_AlphaBlendState;
    m_CurBlendOffState = s.m_BlendOffState;
    m_CurAlphaTest = s.m_AlphaTest;
    m_CurAlphaTestFunc = s.m_AlphaTestFunc;
    m_CurAlphaRef = s.m_AlphaRef;
    m_CurBlendDesc = state->GetDesc();
    context->OMSetBlendState(state, kBlendFactor, kSampleMask);
    m_CurBlendState = state;
}

void CRenderSettingsManagerWinClassic::BindVertexShader(qorplatform::CGpuContext* context,
                                                        const CRenderSettingsWinClassic& s, SPreDrawInfo& info)
{
    SVertexShaderInfo* chosen = ChooseVertexShader(s, info);
    if (chosen == m_CurVertexShader)
    {
        return;
    }
    if (chosen == nullptr)
    {
        QOR_LOG_WARNING("",
                        L"CRenderSettingsManagerWinClassic::PreDraw. Null vertex shader for render settings name %ls",
                        s.GetName().c_str());
        return;
    }
    if (!chosen->pShader)
    {
        QOR_LOG_WARNING("",
                        L"CRenderSettingsManagerWinClassic::PreDraw. Null vertex shader. file %ls for render settings "
                        L"name %ls",
                        chosen->Path.c_str(), s.GetName().c_str());
        return;
    }
    context->VSSetShader(chosen->pShader.get());
    ++m_CountBindVS;
    m_CurVertexShader = chosen;
    info.pVertexShader = chosen;
    if (CRenderSystemLink* link = GetRenderSystemLink())
    {
        link->SetUpdateShaderConstants(true, false);
    }
}

void CRenderSettingsManagerWinClassic::BindPixelShader(qorplatform::CGpuContext* context,
                                                       const CRenderSettingsWinClassic& s, SPreDrawInfo& info)
{
    SPixelShaderInfo* chosen = ChoosePixelShader(s);
    if (chosen == m_CurPixelShader)
    {
        return;
    }
    if (chosen == nullptr)
    {
        QOR_LOG_WARNING("",
                        L"CRenderSettingsManagerWinClassic::PreDraw. Null pixel shader for render settings name %ls",
                        s.GetName().c_str());
        return;
    }
    if (!chosen->pShader)
    {
        QOR_LOG_WARNING("",
                        L"CRenderSettingsManagerWinClassic::PreDraw. Null pixel shader. file %ls for render settings "
                        L"name %ls",
                        chosen->Path.c_str(), s.GetName().c_str());
        return;
    }
    context->PSSetShader(chosen->pShader.get());
    ++m_CountBindPS;
    m_CurPixelShader = chosen;
    info.pPixelShader = chosen;
    if (CRenderSystemLink* link = GetRenderSystemLink())
    {
        link->SetUpdateShaderConstants(false, true);
    }
}

void CRenderSettingsManagerWinClassic::ApplySamplers(qorplatform::CGpuContext* context, CRenderSettingsWinClassic& s,
                                                     const SPreDrawInfo& info)
{
    int32_t index = 0;
    uint32_t slot = 0;
    for (SSamplerStage& stage : s.m_Stages)
    {
        if (index > info.iLastStage || slot >= static_cast<uint32_t>(kSamplerSlots))
        {
            break;
        }
        if (stage.pState == nullptr)
        {
            stage.pState = GetSamplerState(&stage.Desc);
        }
        qorplatform::CGpuSamplerState* state = stage.pState;
        const qorplatform::SGpuSamplerDesc* desc = &stage.Desc;
        qorplatform::SGpuSamplerDesc clamped;
        if (m_bClamp)
        {
            clamped = stage.Desc;
            clamped.addressU = qorplatform::kGpuAddressClamp;
            clamped.addressV = qorplatform::kGpuAddressClamp;
            state = GetSamplerState(&clamped);
            desc = &clamped;
        }
        if (state != nullptr && state != m_CurSamplers[slot].pState)
        {
            context->PSSetSamplers(slot, 1, &state);
            m_CurSamplers[slot].iStage = stage.iStage;
            m_CurSamplers[slot].Desc = *desc;
            m_CurSamplers[slot].pState = state;
        }
        const int32_t slots = index < SPreDrawInfo::kTextureStages ? info.iTextureSlots[index] : 1;
        slot += slots >= 2 ? static_cast<uint32_t>(slots) : 1u;
        ++index;
    }
    m_bSmoothingChanged = false;
    m_bAlphaChanged = false;
    m_bClampChanged = false;
}

void CRenderSettingsManagerWinClassic::PreDraw(SPreDrawInfo& info, bool force)
{
    CRenderSettingsWinClassic* settings = m_iCurrentID >= 0 ? GetSettings(m_iCurrentID) : nullptr;
    if (settings == nullptr)
    {
        m_bSettingsChanged = false;
        m_bReapplyPending = false;
        m_bSmoothingChanged = false;
        m_bAlphaChanged = false;
        m_bClampChanged = false;
        m_bVertexBlendChanged = false;
        m_bAlpha = false;
        return;
    }
    qorplatform::CGpuContext* context = GetRenderDeviceContext();
    if (context == nullptr)
    {
        return;
    }
    if (m_bSettingsChanged || force)
    {
        ++m_iCountBindForFrame;
        m_bSettingsChanged = false;
        m_bReapplyPending = false;
        m_bAlphaChanged = false;
        m_bVertexBlendChanged = false;

        qorplatform::CGpuDepthStencilState* depth = ChooseDepthState(*settings);
        if (depth != nullptr && depth != m_CurDepthState)
        {
            context->OMSetDepthStencilState(depth, 0);
            m_CurDepthState = depth;
            m_CurDepthDesc = depth->GetDesc();
            m_CurDepthOffState = settings->m_DepthOffState;
            m_CurDepthOnState = settings->m_DepthOnState;
        }

        qorplatform::CGpuRasterizerState* rasterizer = ChooseRasterizerState(*settings);
        bool helpersStale = false;
        if (rasterizer != nullptr && rasterizer != m_CurRasterizerState)
        {
            m_CurNoCullState = settings->m_NoCullState;
            helpersStale = rasterizer->GetDesc().cullMode != m_CurRasterizerDesc.cullMode;
            m_CurRasterizerDesc = rasterizer->GetDesc();
            context->RSSetState(rasterizer);
            m_CurRasterizerState = rasterizer;
        }
        // Lighting reaches the shaders through the helper constants, whichever rasterizer state the setting shares.
        if (helpersStale || settings->m_Lighting != m_CurLighting)
        {
            MarkHelpersStale();
        }
        m_CurLighting = settings->m_Lighting;
        m_CurSmooth = settings->m_Smooth;

        BindBlendState(context, *settings);
        BindVertexShader(context, *settings, info);
        BindPixelShader(context, *settings, info);
        ApplySamplers(context, *settings, info);
    }
    else
    {
        if (m_bVertexBlendChanged)
        {
            m_bVertexBlendChanged = false;
            BindVertexShader(context, *settings, info);
        }
        if (m_bAlphaChanged)
        {
            ++m_iCountBindForFrame;
            BindBlendState(context, *settings);
            BindPixelShader(context, *settings, info);
        }
        bool layoutChanged = false;
        for (int32_t k = 0; k <= info.iLastStage && k < SPreDrawInfo::kTextureStages; ++k)
        {
            if (info.iTextureSlots[k] != info.iPrevTextureSlots[k])
            {
                layoutChanged = true;
            }
        }
        if (layoutChanged || m_bSmoothingChanged || m_bClampChanged)
        {
            ApplySamplers(context, *settings, info);
        }
        m_bSmoothingChanged = false;
        m_bAlphaChanged = false;
        m_bClampChanged = false;
    }

    if (!m_TextureCoordIndices.empty())
    {
        m_TextureCoordIndices.clear();
        m_iCurrentID = -1;
    }
    info.fVertexBlendFactor = m_fVertexBlendFactor;
    info.bVertexBlend = m_bVertexBlend ? 1 : 0;
    info.fCull = static_cast<float>(m_CurRasterizerDesc.cullMode) - 1.0f;
    info.fLighting = m_CurLighting ? 1.0f : 0.0f;
}

void CRenderSettingsManagerWinClassic::SetZWriteEnable(bool on)
{
    if (on == m_CurDepthDesc.depthEnable)
    {
        return;
    }
    m_CurDepthDesc.depthEnable = on;
    qorplatform::CGpuDepthStencilState*& remembered = on ? m_CurDepthOnState : m_CurDepthOffState;
    if (remembered == nullptr)
    {
        remembered = GetDepthStencilState(&m_CurDepthDesc);
    }
    m_bReapplyPending = true;
    if (remembered != nullptr)
    {
        m_CurDepthState = remembered;
        if (qorplatform::CGpuContext* context = GetRenderDeviceContext())
        {
            context->OMSetDepthStencilState(remembered, 0);
        }
    }
}

} // namespace qorcore
