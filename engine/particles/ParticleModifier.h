#pragma once
// The modifier base of the effect emitters and the chain each emitter owns. A modifier changes its emitter's live
// particles (colour, opacities, scale, rotation, velocity, texture frame) inside a window of particle age; it
// keeps no per-particle state, so one modifier serves every particle of its emitter. The chain runs its
// modifiers in order on each live particle every frame and owns them. The modifier classes themselves are in
// ParticleModifiers.h. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

class TiXmlElement;

namespace ParticleEngine
{

class CParticle;

// The "ModifierType" texts of the effect file map to these values; 3 has no text and 3, 25 and 27 (any other
// text) have no class.
enum ModifierTypes : int32_t
{
    ColorModifierType = 0,
    ColorMergeModifierType = 1,
    ColorInterpolatorModifierType = 2,
    ColorSplineModifierType = 4,
    OpacityModifierType = 5,
    OpacityInterpolatorModifierType = 6,
    OpacityOscillatorModifierType = 7,
    OpacitySplineModifierType = 8,
    ScaleModifierType = 9,
    ScaleInterpolatorModifierType = 10,
    ScaleOscillatorModifierType = 11,
    ScaleMergeModifierType = 12,
    ScaleFullSplineModifierType = 13,
    ScaleSeparateSplineModifierType = 14,
    RotationModifierType = 15,
    RotationRateModifierType = 16,
    TrajectoryRotationModifierType = 17,
    DampingModifierType = 18,
    LinearGravityModifierType = 19,
    RadialForceModifierType = 20,
    RadialGravityModifierType = 21,
    RectangleForceModifierType = 22,
    SingleForceModifierType = 23,
    SpeedClampModifierType = 24,
    RectangleConstraintModifierType = 25,
    CadrAnimModifierType = 26,
    UnknownModifierType = 27,
};

// The value of a "ModifierType" text (exact, case counts); UnknownModifierType for any other text.
ModifierTypes ModifierTypeFromText(const std::string& text);

class CModifier
{
public:
    CModifier() = default;
    virtual ~CModifier() = default;
    // "ModifierName", "Enabled", "StartTime" and "EndTime" (each its "Value"); every class reads these first, then
    // its own settings. True.
    virtual bool LoadContent(const TiXmlElement* element);
    // Clips the step to the age window and gives the time spent in the window at the start of the step and the
    // window's length (the particle's lifetime less the start when the end is 0). False for a null particle or
    // a step wholly outside the window.
    virtual bool CorrectTime(float& dt, float& timeInWindow, float& length, CParticle* particle);
    // One step on one live particle; nothing while disabled or outside the window.
    virtual void Process(float dt, CParticle* particle) = 0;
    // A new modifier of the same class with the same settings, owned by the caller.
    virtual CModifier* Clone() = 0;
    virtual void CloneBaseSettings(CModifier* target);
    // The emitter's texture frame count; only the frame animation takes it.
    virtual void UpdateTextureCadr(int32_t count) {}

    std::wstring m_ModifierName;
    bool m_Enabled = true;
    int32_t m_ModifierType = 0;
    float m_StartTime = 0.0f;
    float m_EndTime = 0.0f;

protected:
    // The common frame of Process: false while disabled or outside the window; otherwise the clipped step, the
    // time in the window, the fraction u of the window passed and the window's length. A window of length 0
    // counts as passed (u = 1) rather than dividing by zero.
    bool Begin(float& dt, float& e, float& u, float& length, CParticle* particle);
};

class ModifierCollection
{
public:
    ModifierCollection() = default;
    virtual ~ModifierCollection();
    ModifierCollection(const ModifierCollection&) = delete;
    ModifierCollection& operator=(const ModifierCollection&) = delete;

    // Takes ownership; null is ignored.
    virtual void Add(CModifier* modifier);
    // Takes every occurrence out and destroys the modifier when it was there; a modifier that is not in the chain
    // is left alone (it is not the chain's to destroy).
    virtual void Remove(CModifier* modifier);
    virtual int32_t Count();
    // Process on every entry in order, each with the same unclipped step.
    virtual void RunProcessors(float dt, CParticle* particle);
    virtual void UpdateModifierTextureCadr(int32_t count);
    // No bound check: the caller stays below Count.
    virtual CModifier*& operator[](int32_t index);

private:
    std::vector<CModifier*> m_Modifiers;
};

} // namespace ParticleEngine
