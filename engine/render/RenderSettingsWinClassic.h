#pragma once
// One render setting of this platform: the vertex shader group and pixel shader map it draws with, its depth,
// rasterizer and blend descriptions with the state objects made from them, its alpha test and one sampler per
// texture stage. The shader records and state objects belong to the render settings manager; a setting only
// points at them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gpu/GpuDevice.h"
#include "render/BaseRenderSettingsManager.h"

namespace qorcore
{

// A constant buffer the shader reads: its register slot and the render system's index of the buffer.
struct SShaderConstantSlot
{
    int32_t iSlot = 0;
    int32_t iIndex = 0;
};

struct SVertexShaderInfo
{
    std::shared_ptr<qorplatform::CGpuVertexShader> pShader;
    // Kept to make the shader again after a device loss.
    std::wstring Path;
    std::vector<SShaderConstantSlot> ConstantSlots;
    // The shader takes a colour per vertex (an input COLOR0), whose alpha the settings do not know.
    bool bVertexColour = false;
    // A lit variant: its colour follows the vertices' normals.
    bool bLit = false;
};

struct SPixelShaderInfo
{
    std::shared_ptr<qorplatform::CGpuPixelShader> pShader;
    std::wstring Path;
    std::vector<SShaderConstantSlot> ConstantSlots;
    int32_t iSamplerCount = 0;
};

// The four variants of a vertex shader, in this order: lit, lit and blended between two meshes, unlit, unlit and
// blended.
enum EVertexShaderVariant : int
{
    VS_DIRECTIONLIGHT = 0,
    VS_BLEND_DIRECTIONLIGHT = 1,
    VS_DISABLELIGHT = 2,
    VS_BLEND_DISABLELIGHT = 3,
    VS_VARIANT_COUNT = 4,
};

struct SVertexShaderGroup
{
    std::unique_ptr<SVertexShaderInfo> Shaders[VS_VARIANT_COUNT];
};

// The pixel shader used normally and the one used while the alpha material flag is on; both belong to the pixel
// shader table.
struct SPixelShaderMap
{
    SPixelShaderInfo* pDefault = nullptr;
    SPixelShaderInfo* pAlphaColor = nullptr;
};

struct SSamplerStage
{
    int32_t iStage = 0;
    qorplatform::SGpuSamplerDesc Desc;
    qorplatform::CGpuSamplerState* pState = nullptr;
};

// The default descriptions of a setting's states.
qorplatform::SGpuDepthStencilDesc DefaultDepthDesc();
qorplatform::SGpuRasterizerDesc DefaultRasterizerDesc();
qorplatform::SGpuBlendDesc DefaultBlendDesc();
qorplatform::SGpuSamplerDesc DefaultSamplerDesc();

class CRenderSettingsWinClassic : public CBaseRenderSettings
{
public:
    CRenderSettingsWinClassic();
    ~CRenderSettingsWinClassic() override;
    // Everything back to the defaults except the name; stage records already listed stay, each made stage 0 with
    // the default sampler.
    virtual void Zero();
    // Forgets every state object (its own, the variants and the samplers); they belong to the manager's caches.
    void ForgetStates();

    std::wstring m_VertexShaderName;
    std::wstring m_PixelShaderName;
    SVertexShaderGroup* m_VertexShaderGroup = nullptr;
    SPixelShaderMap* m_PixelShaderMap = nullptr;
    qorplatform::SGpuDepthStencilDesc m_DepthDesc;
    qorplatform::CGpuDepthStencilState* m_DepthState = nullptr;
    qorplatform::CGpuDepthStencilState* m_DepthOffState = nullptr;
    qorplatform::CGpuDepthStencilState* m_DepthOnState = nullptr;
    qorplatform::SGpuRasterizerDesc m_RasterizerDesc;
    qorplatform::CGpuRasterizerState* m_RasterizerState = nullptr;
    qorplatform::CGpuRasterizerState* m_NoCullState = nullptr;
    bool m_Smooth = false;
    bool m_Lighting = false;
    qorplatform::SGpuBlendDesc m_BlendDesc;
    qorplatform::CGpuBlendState* m_BlendState = nullptr;
    qorplatform::CGpuBlendState* m_BlendOffState = nullptr;
    qorplatform::CGpuBlendState* m_AlphaBlendState = nullptr;
    bool m_AlphaTest = false;
    uint32_t m_AlphaTestFunc = qorplatform::kGpuComparisonGreaterEqual;
    float m_AlphaRef = 1.0f;
    std::vector<SSamplerStage> m_Stages;
};

} // namespace qorcore
