#pragma once
// The line emitter: a basic emitter whose release points spread along a straight segment through the emitter
// position (X/Z plane, angle 0 along X), optionally shooting its particles square to the line, to one side or at
// random to either. Main thread only.

#include "particles/BasicEmitter.h"

namespace ParticleEngine
{

class CLineEmitter : public CBasicEmitter
{
public:
    explicit CLineEmitter(int32_t count);

    virtual void Length(float length) { m_HalfLength = length * 0.5f; }
    virtual float Length() { return m_HalfLength * 2.0f; }
    // Radians.
    virtual void Angle(float angle);
    virtual float Angle();

    void NextParticleParameters(CParticle* particle) override;
    CBasicEmitter* Clone() override;
    // The basic reading (its result ignored), then "Length", "Angle", "Rectilinear" and "EmitBothWays", then a
    // second buffer build, whose result is returned.
    bool LoadContent(const TiXmlElement* element, uint32_t flags) override;
    bool Render() override { return CBasicEmitter::Render(); }

    float m_HalfLength = 100.0f;
    float m_DirectionCos = 1.0f;
    float m_DirectionSin = 0.0f;
    bool m_Rectilinear = false;
    bool m_EmitBothWays = false;
};

} // namespace ParticleEngine
