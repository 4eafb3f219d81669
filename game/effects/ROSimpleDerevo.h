#pragma once
// The scene effect object of the type word "KACHANIE": a model that sways about its own y axis, by
// amplitude x sin (time + phase) with the time advanced by dt x rate and kept below 2 pi, the phase random from
// construction. The sway turns the model by the change of the angle, so a scene that moves or turns the model
// itself keeps what it did; moving the object carries the model along (see effects/EffectModel.h).
//
// "Properties": the model attributes, "Amplituda" (degrees, 2) and "Chastota" (radians a second, 1). Without a
// model it loads and draws nothing. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/EffectModel.h"
#include "objects/BaseGeometryObject.h"
#include "objects/StaticObject3D.h"

class CROSimpleDerevo : public qorgame::CBaseGeometryObject
{
public:
    CROSimpleDerevo();
    ~CROSimpleDerevo() override;

    using CBaseGeometryObject::Load;
    // The name, the model and the sway values; false only for a null element.
    bool Load(TiXmlElement* element, const std::wstring& path, uint32_t flags) override;
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    bool Render() override;
    // One sway step; 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;
    bool Release(int32_t mode) override;
    void SetAlpha(float alpha) override;
    float GetAlpha() override { return m_fAlpha; }

    // The swayed model; null when it has none.
    qorgame::CStaticObject3D* GetModel() const { return m_pModel.get(); }
    // The sway angle now, radians.
    float GetAngle() const { return m_fApplied; }

    float m_fAmplituda = 2.0f; // degrees
    float m_fChastota = 1.0f;  // radians a second
    float m_fPhase = 0.0f;
    float m_fTime = 0.0f;

protected:
    void UpdateTempMatrix() override;
    // A scene reloads a shown record's placement: the effect has no mesh of its own, so the reset of its own place
    // must not carry its model to the origin; it stands where its model stands again.
    void LoadTransformForMesh() override;
    void FillListNameModels(std::vector<std::wstring>& list) override;

private:
    std::unique_ptr<qorgame::CStaticObject3D> m_pModel;
    CEffectCarry m_carry;
    float m_fApplied = 0.0f;
    float m_fAlpha = 1.0f;
};
