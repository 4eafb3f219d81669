#pragma once
// The light manager of the GPU layer. There are no device lights: a change that reaches the shader constants
// marks the render system's light constant buffers stale, and each draw hands the enabled lights that hold a
// slot to the constants through the per-draw record.

#include "render/BaseLightManager.h"

namespace qorcore
{

class CLightManagerWinClassic : public CBaseLightManager
{
public:
    CLightManagerWinClassic() = default;
    ~CLightManagerWinClassic() override;

    bool SetLightPlatform(int32_t slot, const SD3DLight* light) override;
    bool LightEnablePlatform(int32_t slot, bool on) override;
    bool EnableLight(CLight& light, bool on) override;

    bool SetType(CLight& light, ED3D_LIGHT_TYPE type) override;
    bool SetDiffuse(CLight& light, const SRGBColor& color) override;
    bool SetSpecular(CLight& light, const SRGBColor& color) override;
    bool SetAmbient(CLight& light, const SRGBColor& color) override;
    bool SetPosition(CLight& light, const qormath::Vec3<float>& position) override;
    bool SetDirection(CLight& light, const qormath::Vec3<float>& direction) override;
    bool SetRange(CLight& light, float value) override;
    bool SetFalloff(CLight& light, float value) override;
    bool SetTheta(CLight& light, float value) override;
    bool SetPhi(CLight& light, float value) override;
    bool SetAttenuation0(CLight& light, float value) override;
    bool SetAttenuation1(CLight& light, float value) override;
    bool SetAttenuation2(CLight& light, float value) override;

    void PreDraw(SPreDrawInfo& info, bool force) override;

private:
    bool IsLightEnabled(const CLight& light) const;
    // Marks the colour constants (material-light buffers) or the direction constant stale.
    static void MarkColorConstants();
    static void MarkDirectionConstant();
};

} // namespace qorcore
