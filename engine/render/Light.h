#pragma once
// A light description and the handle through which callers own one light of the light manager.

#include <cstdint>

#include "core/Color.h"
#include "core/QorMath.h"
#include "render/RenderTypes.h"

// One light, in the field order of the classic fixed-function light.
struct SD3DLight
{
    ED3D_LIGHT_TYPE Type = QOR_LIGHT_NONE;
    SRGBColor Diffuse;
    SRGBColor Specular;
    SRGBColor Ambient;
    qormath::Vec3<float> Position;
    qormath::Vec3<float> Direction;
    float Range = 0.0f;
    float Falloff = 0.0f;
    float Attenuation0 = 0.0f;
    float Attenuation1 = 1.0f;
    float Attenuation2 = 0.0f;
    float Theta = 0.0f;
    float Phi = 0.0f;

    // Every field 0, the constant attenuation included (what an empty handle holds).
    static SD3DLight Zeroed()
    {
        SD3DLight light;
        light.Attenuation1 = 0.0f;
        return light;
    }
};

namespace qorcore
{

class CBaseLightManager;

// A handle owns at most one light of its manager. Copying a handle does not share the light: the copy is empty.
class CLight
{
public:
    CLight();
    CLight(const CLight& other);
    // With a manager: the manager gives this handle a light when it has none and copies the source's values.
    CLight& operator=(const CLight& other);
    virtual ~CLight();

    bool Clone(const CLight& source);
    bool Enable(bool on);
    bool IsEnable();
    // Deletes the light in its manager; without one the handle only forgets its light.
    bool Release();

    // Each setter stores the value in the handle's copy first, then asks the manager (false without one).
    bool SetType(ED3D_LIGHT_TYPE type);
    bool SetDiffuse(const SRGBColor& color);
    bool SetSpecular(const SRGBColor& color);
    bool SetAmbient(const SRGBColor& color);
    bool SetPosition(const qormath::Vec3<float>& position);
    bool SetDirection(const qormath::Vec3<float>& direction);
    bool SetRange(float value);
    bool SetFalloff(float value);
    bool SetTheta(float value);
    bool SetPhi(float value);
    bool SetAttenuation0(float value);
    bool SetAttenuation1(float value);
    bool SetAttenuation2(float value);

    ED3D_LIGHT_TYPE GetType() const { return m_D3DLight.Type; }
    SRGBColor GetDiffuse() const { return m_D3DLight.Diffuse; }
    SRGBColor GetSpecular() const { return m_D3DLight.Specular; }
    SRGBColor GetAmbient() const { return m_D3DLight.Ambient; }
    qormath::Vec3<float> GetPosition() const { return m_D3DLight.Position; }
    qormath::Vec3<float> GetDirection() const { return m_D3DLight.Direction; }
    float GetRange() const { return m_D3DLight.Range; }
    float GetFalloff() const { return m_D3DLight.Falloff; }
    float GetTheta() const { return m_D3DLight.Theta; }
    float GetPhi() const { return m_D3DLight.Phi; }
    float GetAttenuation0() const { return m_D3DLight.Attenuation0; }
    float GetAttenuation1() const { return m_D3DLight.Attenuation1; }
    float GetAttenuation2() const { return m_D3DLight.Attenuation2; }

    int32_t GetID() const { return m_iID; }
    const SD3DLight& GetD3DLight() const { return m_D3DLight; }
    CBaseLightManager* GetLightManager() const { return m_pLightManager; }

protected:
    friend class CBaseLightManager;

    // Forgets the light's values and the manager, keeping the ID.
    void Zero();

    int32_t m_iID;
    SD3DLight m_D3DLight;
    CBaseLightManager* m_pLightManager;
};

} // namespace qorcore
