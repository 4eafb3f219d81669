#include "render/RenderSettingsWinClassic.h"

#include <cfloat>

#include "system/FrameCode.h"

namespace qorcore
{

qorplatform::SGpuDepthStencilDesc DefaultDepthDesc()
{
    qorplatform::SGpuDepthStencilDesc desc;
    desc.depthEnable = true;
    desc.depthWriteMask = qorplatform::kGpuDepthWriteAll;
    desc.depthFunc = qorplatform::kGpuComparisonLess;
    desc.stencilEnable = false;
    desc.stencilReadMask = 0xFF;
    desc.stencilWriteMask = 0xFF;
    desc.frontFace = qorplatform::SGpuStencilOpDesc();
    desc.backFace = qorplatform::SGpuStencilOpDesc();
    return desc;
}

qorplatform::SGpuRasterizerDesc DefaultRasterizerDesc()
{
    qorplatform::SGpuRasterizerDesc desc;
    desc.fillMode = qorplatform::kGpuFillSolid;
    desc.cullMode = qorplatform::kGpuCullBack;
    desc.frontCounterClockwise = false;
    desc.depthBias = 0;
    desc.depthBiasClamp = 0.0f;
    desc.slopeScaledDepthBias = 0.0f;
    desc.depthClipEnable = true;
    return desc;
}

QOR_FRAME_CODE qorplatform::SGpuBlendDesc DefaultBlendDesc()
{
    qorplatform::SGpuBlendDesc desc;
    desc.alphaToCoverageEnable = false;
    desc.independentBlendEnable = false;
    for (int i = 1; i < 8; ++i)
    {
        desc.renderTarget[i] = qorplatform::SGpuRenderTargetBlendDesc();
        desc.renderTarget[i].blendEnable = false;
        desc.renderTarget[i].srcBlend = 0;
        desc.renderTarget[i].destBlend = 0;
        desc.renderTarget[i].blendOp = 0;
        desc.renderTarget[i].srcBlendAlpha = 0;
        desc.renderTarget[i].destBlendAlpha = 0;
        desc.renderTarget[i].blendOpAlpha = 0;
        desc.renderTarget[i].renderTargetWriteMask = 0;
    }
    qorplatform::SGpuRenderTargetBlendDesc& target = desc.renderTarget[0];
    target.blendEnable = false;
    target.srcBlend = qorplatform::kGpuBlendOne;
    target.destBlend = qorplatform::kGpuBlendZero;
    target.blendOp = qorplatform::kGpuBlendOpAdd;
    target.srcBlendAlpha = qorplatform::kGpuBlendOne;
    target.destBlendAlpha = qorplatform::kGpuBlendZero;
    target.blendOpAlpha = qorplatform::kGpuBlendOpAdd;
    target.renderTargetWriteMask = qorplatform::kGpuColorWriteAll;
    return desc;
}

qorplatform::SGpuSamplerDesc DefaultSamplerDesc()
{
    qorplatform::SGpuSamplerDesc desc;
    desc.filter = qorplatform::kGpuFilterMinMagMipLinear;
    desc.addressU = qorplatform::kGpuAddressClamp;
    desc.addressV = qorplatform::kGpuAddressClamp;
    desc.addressW = qorplatform::kGpuAddressClamp;
    desc.mipLODBias = 0.0f;
    desc.maxAnisotropy = 16;
    desc.comparisonFunc = qorplatform::kGpuComparisonNever;
    for (float& c : desc.borderColor)
    {
        c = 0.0f;
    }
    desc.minLOD = -FLT_MAX;
    desc.maxLOD = FLT_MAX;
    return desc;
}

CRenderSettingsWinClassic::CRenderSettingsWinClassic()
{
    Zero();
}

CRenderSettingsWinClassic::~CRenderSettingsWinClassic() = default;

void CRenderSettingsWinClassic::Zero()
{
    m_VertexShaderName.clear();
    m_PixelShaderName.clear();
    m_VertexShaderGroup = nullptr;
    m_PixelShaderMap = nullptr;
    m_DepthDesc = DefaultDepthDesc();
    m_RasterizerDesc = DefaultRasterizerDesc();
    m_BlendDesc = DefaultBlendDesc();
    m_Smooth = false;
    m_Lighting = false;
    m_AlphaTest = false;
    m_AlphaTestFunc = qorplatform::kGpuComparisonGreaterEqual;
    m_AlphaRef = 1.0f;
    for (SSamplerStage& stage : m_Stages)
    {
        stage.iStage = 0;
        stage.Desc = DefaultSamplerDesc();
    }
    ForgetStates();
}

void CRenderSettingsWinClassic::ForgetStates()
{
    m_DepthState = nullptr;
    m_DepthOffState = nullptr;
    m_DepthOnState = nullptr;
    m_RasterizerState = nullptr;
    m_NoCullState = nullptr;
    m_BlendState = nullptr;
    m_BlendOffState = nullptr;
    m_AlphaBlendState = nullptr;
    for (SSamplerStage& stage : m_Stages)
    {
        stage.pState = nullptr;
    }
}

} // namespace qorcore
