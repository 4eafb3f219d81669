#pragma once
// The render settings of this platform: read from the render settings file (shader groups and maps, then one
// material per setting, each followed by its "_SR_SMOOTH" twin), with state objects shared through caches keyed by
// what settings can change, and put on the device context just before each draw. What is on the context is
// mirrored here, so that nothing is bound twice.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gpu/GpuDevice.h"
#include "render/BaseRenderSettingsManager.h"
#include "render/RenderSettingsWinClassic.h"

class TiXmlElement;

namespace qorcore
{

class CRenderSettingsManagerWinClassic : public CBaseRenderSettingsManager
{
public:
    static constexpr int kSamplerSlots = 8;

    CRenderSettingsManagerWinClassic();
    ~CRenderSettingsManagerWinClassic() override;

    void DeletePlatformRenderSettings(CBaseRenderSettings** settings) override;
    void ClearMap() override;
    bool ReInit() override;
    bool PreReInit() override;
    // False only when the file does not load or has no "Render" root.
    bool LoadSettingsFromXml(const wchar_t* path, bool clearFirst) override;
    void SetZWriteEnable(bool on) override;
    void SetEnableVertexBlend(bool on) override;
    void SetVertexBlendFactor(float factor) override;
    bool Reset() override;
    bool Release() override;
    void PreDraw(SPreDrawInfo& info, bool force) override;
    bool IsBoundBlendBySourceAlpha() const override;
    int32_t BoundRepeatSurvivor(bool normalsShow = true) const override;
    bool BindTwiceBlend() override;
    void EndTwiceBlend() override;
    void BlendForDraw(float colourAlpha, bool texturesOpaque, int32_t stages) override;
    // Forgets what is on the context and marks the bound setting changed: the next draw puts it on again in full.
    void ClearTempInfo() override;

    int32_t GetCountBindPSShadersForFrame() const { return m_CountBindPS; }
    int32_t GetCountBindVSShadersForFrame() const { return m_CountBindVS; }
    void ClearCountBindPSShadersForFrame() { m_CountBindPS = 0; }
    void ClearCountBindVSShadersForFrame() { m_CountBindVS = 0; }
    // True when no vertex shader group or no pixel shader map was loaded.
    bool IsEmptyListShaders() const;

    // Read-only views for the render system and for tests.
    bool IsWideDisplay() const { return m_bWideDisplay; }
    const SVertexShaderGroup* FindVertexShaderGroup(const std::wstring& name) const;
    const SPixelShaderMap* FindPixelShaderMap(const std::wstring& name) const;
    const SPixelShaderInfo* FindPixelShader(const std::wstring& file) const;
    CRenderSettingsWinClassic* GetSettings(int32_t id) const;
    size_t GetCountCachedStates() const
    {
        return m_DepthCache.size() + m_RasterizerCache.size() + m_BlendCache.size() + m_SamplerCache.size();
    }
    const qorplatform::SGpuRasterizerDesc& GetCurrentRasterizerDesc() const { return m_CurRasterizerDesc; }
    const qorplatform::SGpuDepthStencilDesc& GetCurrentDepthDesc() const { return m_CurDepthDesc; }
    const SSamplerStage& GetCurrentSampler(int slot) const { return m_CurSamplers[slot]; }

protected:
    // `vertexColour`, when given, tells whether the source takes a colour per vertex.
    bool LoadAndCreateVertexShader(const wchar_t* path, qorplatform::CGpuDevice* device,
                                   std::shared_ptr<qorplatform::CGpuVertexShader>& shader,
                                   bool* vertexColour = nullptr);
    bool LoadAndCreatePixelShader(const wchar_t* path, qorplatform::CGpuDevice* device,
                                  std::shared_ptr<qorplatform::CGpuPixelShader>& shader);
    bool LoadVertexShaders(const TiXmlElement* element);
    bool LoadPixelShaders(const TiXmlElement* element);
    // Reads one material into `target`; false only when a template is given and the element has no "Name".
    bool LoadRS(const TiXmlElement* element, CRenderSettingsWinClassic* target,
                const CRenderSettingsWinClassic* templateSettings);

    qorplatform::CGpuDepthStencilState* GetDepthStencilState(const qorplatform::SGpuDepthStencilDesc* desc);
    qorplatform::CGpuRasterizerState* GetRasterizerState(const qorplatform::SGpuRasterizerDesc* desc);
    qorplatform::CGpuBlendState* GetBlendState(const qorplatform::SGpuBlendDesc* desc);
    qorplatform::CGpuSamplerState* GetSamplerState(const qorplatform::SGpuSamplerDesc* desc);

private:
    template <typename Desc, typename State> struct SCacheEntry
    {
        Desc desc;
        std::shared_ptr<State> state;
    };

    // Reads one "Constant" list into `slots`; `owner` names the shader in the warnings.
    void ReadConstants(const TiXmlElement* shader, const std::wstring& owner, const char* method,
                       std::vector<SShaderConstantSlot>& slots);
    // Releases every shader object, map, group and cached state and empties the tables.
    void ReleaseTables();
    void ComputeWideDisplay();

    // The state objects of the bound setting, chosen by the global switches and the alpha material flag.
    qorplatform::CGpuDepthStencilState* ChooseDepthState(CRenderSettingsWinClassic& settings);
    qorplatform::CGpuRasterizerState* ChooseRasterizerState(CRenderSettingsWinClassic& settings);
    qorplatform::CGpuBlendState* ChooseBlendState(CRenderSettingsWinClassic& settings);
    SVertexShaderInfo* ChooseVertexShader(const CRenderSettingsWinClassic& settings, const SPreDrawInfo& info) const;
    SPixelShaderInfo* ChoosePixelShader(const CRenderSettingsWinClassic& settings) const;
    void BindBlendState(qorplatform::CGpuContext* context, CRenderSettingsWinClassic& settings);
    void BindVertexShader(qorplatform::CGpuContext* context, const CRenderSettingsWinClassic& settings,
                          SPreDrawInfo& info);
    void BindPixelShader(qorplatform::CGpuContext* context, const CRenderSettingsWinClassic& settings,
                         SPreDrawInfo& info);
    void ApplySamplers(qorplatform::CGpuContext* context, CRenderSettingsWinClassic& settings,
                       const SPreDrawInfo& info);
    void MarkHelpersStale();

    // What is on the device context.
    qorplatform::SGpuDepthStencilDesc m_CurDepthDesc;
    qorplatform::CGpuDepthStencilState* m_CurDepthState = nullptr;
    qorplatform::CGpuDepthStencilState* m_CurDepthOffState = nullptr;
    qorplatform::CGpuDepthStencilState* m_CurDepthOnState = nullptr;
    qorplatform::SGpuRasterizerDesc m_CurRasterizerDesc;
    qorplatform::CGpuRasterizerState* m_CurRasterizerState = nullptr;
    qorplatform::CGpuRasterizerState* m_CurNoCullState = nullptr;
    bool m_CurSmooth = false;
    bool m_CurLighting = false;
    qorplatform::SGpuBlendDesc m_CurBlendDesc;
    qorplatform::CGpuBlendState* m_CurBlendState = nullptr;
    qorplatform::CGpuBlendState* m_CurBlendOffState = nullptr;
    // The state PreDraw bound, while BlendForDraw has its blending put off for opaque draws; null otherwise.
    qorplatform::CGpuBlendState* m_pUnblendedFrom = nullptr;
    // The bound blend while BindTwiceBlend's state stands in for it for one draw.
    qorplatform::CGpuBlendState* m_pTwiceFrom = nullptr;
    qorplatform::CGpuBlendState* m_CurAlphaBlendState = nullptr;
    bool m_CurAlphaTest = false;
    uint32_t m_CurAlphaTestFunc = qorplatform::kGpuComparisonGreaterEqual;
    float m_CurAlphaRef = 1.0f;
    SSamplerStage m_CurSamplers[kSamplerSlots];
    SPixelShaderInfo* m_CurPixelShader = nullptr;
    SVertexShaderInfo* m_CurVertexShader = nullptr;

    std::map<std::wstring, std::unique_ptr<SPixelShaderInfo>> m_PixelShaders;
    std::map<std::wstring, std::unique_ptr<SPixelShaderMap>> m_PixelShaderMaps;
    std::map<std::wstring, std::unique_ptr<SVertexShaderGroup>> m_VertexShaderGroups;
    std::vector<SCacheEntry<qorplatform::SGpuDepthStencilDesc, qorplatform::CGpuDepthStencilState>> m_DepthCache;
    std::vector<SCacheEntry<qorplatform::SGpuRasterizerDesc, qorplatform::CGpuRasterizerState>> m_RasterizerCache;
    std::vector<SCacheEntry<qorplatform::SGpuBlendDesc, qorplatform::CGpuBlendState>> m_BlendCache;
    std::vector<SCacheEntry<qorplatform::SGpuSamplerDesc, qorplatform::CGpuSamplerState>> m_SamplerCache;
    int32_t m_CountBindPS = 0;
    int32_t m_CountBindVS = 0;
    bool m_bWideDisplay = false;
};

} // namespace qorcore
