#pragma once
// The scene effect object of the type word "LUCHI": light rays that breathe. Two value curves, rebuilt from the
// curve parameters by InitCurves, each one blended key repeating for ever whose duration and value are drawn anew
// from their pairs every time the key comes round: the alpha curve (durations 1 to 2 s, values 0.1 to 0.7) and the
// overlay curve (durations 0.5 to 1.5 s, values 0 to 0.3). Drawing shows the ray model at the alpha curve's value x
// SetAlpha, then, while the overlay flag is on, the model again as an overlay at the overlay curve's value x
// SetAlpha. Moving the object carries the model along (see effects/EffectModel.h).
//
// "Properties": the model attributes; "TimeMin", "TimeMax", "AlphaMin", "AlphaMax" (the alpha curve's pairs),
// "OverlayTimeMin", "OverlayTimeMax", "OverlayMin", "OverlayMax" (the overlay curve's), "Overlay" (the first flag,
// true) and "Render2D" (the second flag, false: when true the rays are drawn in 3D, the model's 2D mode off).
// Without a model it loads, runs its curves and draws nothing. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/EffectModel.h"
#include "objects/BaseGeometryObject.h"
#include "objects/StaticObject3D.h"
#include "particles/PPMoveSystemTimeOld.h"

class CROLuchi : public qorgame::CBaseGeometryObject
{
public:
    // The curve parameters by index: the alpha curve's duration pair and value pair, then the overlay curve's.
    enum ECurveParam
    {
        kAlphaTimeMin,
        kAlphaTimeMax,
        kAlphaMin,
        kAlphaMax,
        kOverlayTimeMin,
        kOverlayTimeMax,
        kOverlayMin,
        kOverlayMax,
        kCurveParamCount
    };

    CROLuchi();
    ~CROLuchi() override;

    using CBaseGeometryObject::Load;
    // The name, the model, the parameters and flags; then the curves start. False only for a null element.
    bool Load(TiXmlElement* element, const std::wstring& path, uint32_t flags) override;
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    // The ray, then its overlay (see above); nothing without a model or at alpha 0.
    bool Render() override;
    // Advances both curves; 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;
    bool Release(int32_t mode) override;
    // The strength of the rays, kept between 0 and 1: 0 hides them.
    void SetAlpha(float alpha) override;
    float GetAlpha() override { return m_fAlpha; }

    // Both curves rebuilt from the parameters and started again.
    void InitCurves();
    // A copy of the model becomes the ray model; the curves start again. Null drops the model.
    void SetModel(const qorgame::CStaticObject3D* model);
    // The ray model drawn with "MT_TEXTURE_ALPHA_SR_SMOOTH" on every sub-mesh, in 3D.
    void SetAlphaMaterial();
    // The second flag; the ray model's 2D mode becomes its negation.
    void SetRender2DFlag(bool flag);
    qorgame::CStaticObject3D* GetModel() const { return m_pModel.get(); }
    // A scene reloads a shown record's placement: the rays have no mesh of their own, so the reset of their own
    // place must not carry the ray model to the origin; they stand where their model stands again.
    void LoadTransformForMesh() override;
    // The curves' values now (0 before they start).
    float GetRayValue() const { return m_alphaCurve.GetValue(0); }
    float GetOverlayValue() const { return m_overlayCurve.GetValue(0); }

    std::array<float, kCurveParamCount> m_arCurveParams{1.0f, 2.0f, 0.1f, 0.7f, 0.5f, 1.5f, 0.0f, 0.3f};
    bool m_bOverlay = true;
    bool m_bRender2DFlag = false;

protected:
    void UpdateTempMatrix() override;
    void FillListNameModels(std::vector<std::wstring>& list) override;

private:
    std::unique_ptr<qorgame::CStaticObject3D> m_pModel;
    CEffectCarry m_carry;
    qorgame::CPPValueCurve m_alphaCurve;
    qorgame::CPPValueCurve m_overlayCurve;
    float m_fAlpha = 1.0f;
};
