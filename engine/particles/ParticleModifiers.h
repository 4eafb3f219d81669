#pragma once
// The 25 modifier classes, one family: colour (two keys, merge, three keys, splines), opacity (two keys, three
// keys, oscillator, splines; a normal and an overlay track each), scale (two keys, three keys, oscillator, merge,
// one spline, two splines), rotation (rate, keyed angle, along the trajectory), motion (damping, linear gravity,
// radial force, radial gravity, rectangle force, single force, speed clamp) and frame animation. Each reads its
// settings from child elements of its "Modifier" element (a missing one keeps the default below) and clones by
// copying itself. Opacity modifiers multiply the opacities and scale modifiers the scale, which the emitter resets
// to their start values each frame, so they combine by multiplication in chain order. Main thread only.

#include <cstdint>
#include <vector>

#include "particles/ParticleModifier.h"
#include "particles/ParticleValues.h"

namespace ParticleEngine
{

// A spline: points with rising X; its value at u is the first point's Y before it, linear between neighbours,
// the last point's Y from the last point on.
using Spline = std::vector<Vector2>;
float SplineValue(const Spline& spline, float u);
// Every "Spline" child of `element`, each with its "Point" children ("X", "Y"; Y clamped to [0, 1]).
void ReadSplines(const TiXmlElement* element, std::vector<Spline>& out);

// The clone of a modifier class is a copy of it.
template <typename Derived, int32_t Type> class CModifierOf : public CModifier
{
public:
    CModifierOf() { m_ModifierType = Type; }
    CModifier* Clone() override { return new Derived(static_cast<const Derived&>(*this)); }
};

class CColorModifier : public CModifierOf<CColorModifier, ColorModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    void Process(float dt, CParticle* particle) override;
    CColorFloat3 m_InitialColor{0.0f, 0.0f, 0.0f};
    CColorFloat3 m_UltimateColor{1.0f, 1.0f, 1.0f};
};

class CColorMergeModifier : public CModifierOf<CColorMergeModifier, ColorMergeModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    void Process(float dt, CParticle* particle) override;
    CColorFloat3 m_MergeColor{1.0f, 1.0f, 1.0f};
};

class CColorInterpolatorModifier : public CModifierOf<CColorInterpolatorModifier, ColorInterpolatorModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    void Process(float dt, CParticle* particle) override;
    CColorFloat3 m_InitialColor{0.0f, 0.0f, 0.0f};
    CColorFloat3 m_MiddleColor{1.0f, 1.0f, 1.0f};
    float m_MiddlePosition = 0.5f;
    CColorFloat3 m_FinalColor{0.0f, 0.0f, 0.0f};
};

class CColorSplineModifier : public CModifierOf<CColorSplineModifier, ColorSplineModifierType>
{
public:
    CColorSplineModifier();
    bool LoadContent(const TiXmlElement* element) override;
    // Only with exactly three splines (red, green, blue).
    void Process(float dt, CParticle* particle) override;
    std::vector<Spline> m_Splines;
};

class COpacityModifier : public CModifierOf<COpacityModifier, OpacityModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    void Process(float dt, CParticle* particle) override;
    float m_InitialOpacity = 1.0f;
    float m_UltimateOpacity = 0.0f;
    float m_InitialOpacityOverlay = 0.0f;
    float m_UltimateOpacityOverlay = 0.0f;
};

class COpacityInterpolatorModifier : public CModifierOf<COpacityInterpolatorModifier, OpacityInterpolatorModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    void Process(float dt, CParticle* particle) override;
    float m_InitialOpacity = 1.0f;
    float m_MiddleOpacity = 0.0f;
    float m_MiddlePosition = 0.5f;
    float m_FinalOpacity = 1.0f;
    float m_InitialOpacityOverlay = 0.0f;
    float m_MiddleOpacityOverlay = 0.0f;
    float m_MiddlePositionOverlay = 0.5f;
    float m_FinalOpacityOverlay = 0.0f;
};

class COpacityOscillatorModifier : public CModifierOf<COpacityOscillatorModifier, OpacityOscillatorModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    void Process(float dt, CParticle* particle) override;
    float m_Frequency = 5.0f;
    float m_MinimumOpacity = 0.0f;
    float m_MaximumOpacity = 1.0f;
    float m_FrequencyOverlay = 5.0f;
    float m_MinimumOpacityOverlay = 0.0f;
    float m_MaximumOpacityOverlay = 0.0f;
};

class COpacitySplineModifier : public CModifierOf<COpacitySplineModifier, OpacitySplineModifierType>
{
public:
    COpacitySplineModifier();
    bool LoadContent(const TiXmlElement* element) override;
    // Without a first normal spline (or with an empty one) the normal opacity becomes 0.
    void Process(float dt, CParticle* particle) override;
    std::vector<Spline> m_Splines;
    std::vector<Spline> m_SplinesOverlay;
};

class CScaleModifier : public CModifierOf<CScaleModifier, ScaleModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    void Process(float dt, CParticle* particle) override;
    float m_InitialScale = 1.0f;
    float m_UltimateScale = 0.0f;
};

class CScaleInterpolatorModifier : public CModifierOf<CScaleInterpolatorModifier, ScaleInterpolatorModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    void Process(float dt, CParticle* particle) override;
    float m_InitialScale = 1.0f;
    float m_MiddleScale = 0.0f;
    float m_MiddlePosition = 0.5f;
    float m_FinalScale = 1.0f;
};

class CScaleOscillatorModifier : public CModifierOf<CScaleOscillatorModifier, ScaleOscillatorModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    void Process(float dt, CParticle* particle) override;
    float m_Frequency = 5.0f;
    float m_MinimumScale = 0.0f;
    float m_MaximumScale = 1.0f;
};

class CScaleMergeModifier : public CModifierOf<CScaleMergeModifier, ScaleMergeModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    void Process(float dt, CParticle* particle) override;
    float m_MergeScale = 0.3f;
    float m_MergeCoefficient = 0.05f;
};

class CScaleFullSplineModifier : public CModifierOf<CScaleFullSplineModifier, ScaleFullSplineModifierType>
{
public:
    CScaleFullSplineModifier();
    bool LoadContent(const TiXmlElement* element) override;
    void Process(float dt, CParticle* particle) override;
    std::vector<Spline> m_Splines;
};

class CScaleSeparateSplineModifier : public CModifierOf<CScaleSeparateSplineModifier, ScaleSeparateSplineModifierType>
{
public:
    CScaleSeparateSplineModifier();
    bool LoadContent(const TiXmlElement* element) override;
    // Only with exactly two splines (width, height).
    void Process(float dt, CParticle* particle) override;
    std::vector<Spline> m_Splines;
};

class CRotationModifier : public CModifierOf<CRotationModifier, RotationModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    void Process(float dt, CParticle* particle) override;
    float m_RotationRate = 1.0f;
};

class CRotationRateModifier : public CModifierOf<CRotationRateModifier, RotationRateModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    // The angle itself runs between the two keys.
    void Process(float dt, CParticle* particle) override;
    float m_InitialRate = 0.0f;
    float m_FinalRate = 1.0f;
};

class CTrajectoryRotationModifier : public CModifierOf<CTrajectoryRotationModifier, TrajectoryRotationModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    void Process(float dt, CParticle* particle) override;
    float m_RotationOffset = 1.0f;
};

class CDampingModifier : public CModifierOf<CDampingModifier, DampingModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    void Process(float dt, CParticle* particle) override;
    float m_DampingCoefficient = 5.0f;
};

class CLinearGravityModifier : public CModifierOf<CLinearGravityModifier, LinearGravityModifierType>
{
public:
    CLinearGravityModifier();
    bool LoadContent(const TiXmlElement* element) override;
    // Gravity y is read and has no effect.
    void Process(float dt, CParticle* particle) override;
    float m_Gravity[3] = {0.0f, 0.0f, -10.0f};
};

class CRadialForceModifier : public CModifierOf<CRadialForceModifier, RadialForceModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    // Within the radius, measured along x only.
    void Process(float dt, CParticle* particle) override;
    float m_Position[3] = {10.0f, 0.0f, 10.0f};
    float m_Force[3] = {20.0f, 0.0f, 20.0f};
    float m_Radius = 20.0f;
    float m_Strength = 50.0f;
};

class CRadialGravityModifier : public CModifierOf<CRadialGravityModifier, RadialGravityModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    // Pulls toward the position between the inner radius and the radius, stronger near it.
    void Process(float dt, CParticle* particle) override;
    float m_Position[3] = {10.0f, 0.0f, 10.0f};
    float m_Radius = 50.0f;
    float m_InnerRadius = 5.0f;
    float m_Strength = 50.0f;
};

class CRectangleForceModifier : public CModifierOf<CRectangleForceModifier, RectangleForceModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    // Strictly inside the rectangle.
    void Process(float dt, CParticle* particle) override;
    virtual float Left();
    virtual float Right();
    virtual float Top();
    virtual float Bottom();
    float m_Position[3] = {10.0f, 0.0f, 10.0f};
    float m_Force[3] = {20.0f, 0.0f, 20.0f};
    float m_Width = 20.0f;
    float m_Height = 10.0f;
    float m_Strength = 50.0f;
};

class CSingleForceModifier : public CModifierOf<CSingleForceModifier, SingleForceModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    // The same amount on x and z.
    void Process(float dt, CParticle* particle) override;
    float m_Frequency = 2.0f;
    float m_Amplitude = 500.0f;
    float m_Rotation = 0.0f;
};

class CSpeedClampModifier : public CModifierOf<CSpeedClampModifier, SpeedClampModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    void Process(float dt, CParticle* particle) override;
    float m_MaximumSpeed = 10.0f;
};

class CCadrAnimModifier : public CModifierOf<CCadrAnimModifier, CadrAnimModifierType>
{
public:
    bool LoadContent(const TiXmlElement* element) override;
    // At most one frame a step; a frame time of 0 never moves the frame.
    void Process(float dt, CParticle* particle) override;
    void UpdateTextureCadr(int32_t count) override { m_MaxCadr = count; }
    float m_DeltaTimeCadr = 0.0f;
    bool m_BLoop = false;
    bool m_BReverse = false;
    int32_t m_MaxCadr = 0;
};

} // namespace ParticleEngine
