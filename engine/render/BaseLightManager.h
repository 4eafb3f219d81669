#pragma once
// The lights of the renderer: one record per light ID, the IDs in use and the freed ones (reused last in, first
// out), and a few hardware light slots. Changes are only marked; PreDraw hands them to the platform in one pass.

#include <cstdint>
#include <vector>

#include "render/Light.h"
#include "render/PreDrawInfo.h"

namespace qorcore
{

// The manager's record of one light.
struct SLightInfo
{
    bool bEnable = false;
    int32_t iSlot = -1;
    SD3DLight Light;

    virtual ~SLightInfo() = default;
    virtual bool IsEnable() const { return bEnable; }
    // Back to a disabled light without a slot and the default description.
    virtual void Zero()
    {
        bEnable = false;
        iSlot = -1;
        Light = SD3DLight();
    }
};

// One hardware light slot.
struct SLightSlot
{
    int32_t iLightID = -1;
    bool bEnableChanged = false;
    bool bDataChanged = false;
};

class CBaseLightManager
{
public:
    CBaseLightManager();
    CBaseLightManager(const CBaseLightManager&) = delete;
    CBaseLightManager& operator=(const CBaseLightManager&) = delete;

    // A valid ID names a light that exists now: in range and not freed.
    virtual bool IsValidLightID(int32_t id, const char* callerName);
    virtual bool SetLightPlatform(int32_t slot, const SD3DLight* light) = 0;
    virtual bool LightEnablePlatform(int32_t slot, bool on) = 0;
    virtual bool ReInit();
    virtual bool PreReInit();

    virtual bool CreateLight(CLight& light);
    virtual bool EnableLight(CLight& light, bool on);
    virtual bool IsEnableLight(CLight& light);
    virtual void DisableAllLights(bool platformToo);
    virtual bool DeleteLight(CLight& light);
    virtual bool CloneLight(CLight& target, const CLight& source);

    virtual bool SetType(CLight& light, ED3D_LIGHT_TYPE type);
    virtual bool SetDiffuse(CLight& light, const SRGBColor& color);
    virtual bool SetSpecular(CLight& light, const SRGBColor& color);
    virtual bool SetAmbient(CLight& light, const SRGBColor& color);
    virtual bool SetPosition(CLight& light, const qormath::Vec3<float>& position);
    virtual bool SetDirection(CLight& light, const qormath::Vec3<float>& direction);
    virtual bool SetRange(CLight& light, float value);
    virtual bool SetFalloff(CLight& light, float value);
    virtual bool SetTheta(CLight& light, float value);
    virtual bool SetPhi(CLight& light, float value);
    virtual bool SetAttenuation0(CLight& light, float value);
    virtual bool SetAttenuation1(CLight& light, float value);
    virtual bool SetAttenuation2(CLight& light, float value);

    virtual void PreDraw(SPreDrawInfo& info, bool force);
    virtual bool Reset();
    virtual bool PreReset();
    virtual bool Release();
    virtual ~CBaseLightManager();

    // Read-only views for the platform and for diagnostics.
    int32_t GetCountSlots() const { return m_iCountSlots; }
    const std::vector<SLightInfo>& GetLights() const { return m_Lights; }
    const std::vector<int32_t>& GetLiveIDs() const { return m_LiveIDs; }
    const std::vector<int32_t>& GetFreeIDs() const { return m_FreeIDs; }
    const std::vector<SLightSlot>& GetSlots() const { return m_Slots; }
    bool IsChanged() const { return m_bChanged; }

protected:
    int32_t m_iCountSlots;
    std::vector<SLightInfo> m_Lights;
    std::vector<int32_t> m_LiveIDs;
    std::vector<int32_t> m_FreeIDs;
    std::vector<SLightSlot> m_Slots;
    bool m_bChanged;

private:
    // Disables every light that holds a slot; the platform is told only when asked.
    void DisableAllLightsPr(bool platformToo);
    // The record of a valid light, marking its slot's data changed; null (with the error) for an invalid ID.
    SLightInfo* BeginChange(CLight& light, const char* callerName);
    void EndChange(SLightInfo& info);
};

} // namespace qorcore
