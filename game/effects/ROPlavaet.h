#pragma once
// The scene effect object of the type word "PLAVAET": a model that floats, bobbing on x and z about the object's
// own position (its base). The bob advances two times by dt x rate, each kept below 2 pi, and the offset is
// (amplitude x x sin (time x + phase x), 0, amplitude z x sin (time z + phase z)); the phases are random from
// construction. Nothing moves while the device-performance gate of its priority is closed.
//
// "Properties": the model attributes (see effects/EffectModel.h), "AmplitudaX" (4), "AmplitudaZ" (1),
// "ChastotaX" (0.5) and "ChastotaZ" (0.7). Without a model it loads, bobs its offset and draws nothing. Main
// thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/EffectModel.h"
#include "objects/BaseGeometryObject.h"
#include "objects/StaticObject3D.h"

class CROPlavaet : public qorgame::CBaseGeometryObject
{
public:
    CROPlavaet();
    ~CROPlavaet() override;

    using CBaseGeometryObject::Load;
    // The name, the model and the bob values; false only for a null element.
    bool Load(TiXmlElement* element, const std::wstring& path, uint32_t flags) override;
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    // The model at its bobbed place.
    bool Render() override;
    // One bob step (see above); 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;
    bool Release(int32_t mode) override;
    void SetAlpha(float alpha) override;
    float GetAlpha() override { return m_fAlpha; }

    // A copy of the model becomes the bobbing model; the object's base becomes the model's position. Null drops
    // the model.
    void SetModel(const qorgame::CStaticObject3D* model);
    qorgame::CStaticObject3D* GetModel() const { return m_pModel.get(); }
    const qorgame::Vec3f& GetOffset() const { return m_vOffset; }

    // The bob values (scenes copy them from a template and may write them).
    float m_fAmplitudaX = 4.0f;
    float m_fAmplitudaZ = 1.0f;
    float m_fChastotaX = 0.5f;
    float m_fChastotaZ = 0.7f;
    float m_fPhaseX = 0.0f;
    float m_fPhaseZ = 0.0f;
    float m_fTimeX = 0.0f;
    float m_fTimeZ = 0.0f;

protected:
    void UpdateTempMatrix() override;
    void FillListNameModels(std::vector<std::wstring>& list) override;

private:
    // The model at base + offset, in the object's world.
    void PlaceModel();

    std::unique_ptr<qorgame::CStaticObject3D> m_pModel;
    qorgame::Vec3f m_vOffset;
    float m_fAlpha = 1.0f;
};
