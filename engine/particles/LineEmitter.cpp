#include "particles/LineEmitter.h"

#include <cmath>

#include "core/Random.h"

namespace ParticleEngine
{

CLineEmitter::CLineEmitter(int32_t count) : CBasicEmitter(count)
{
    m_EmitterType = LineEmitterType;
}

void CLineEmitter::Angle(float angle)
{
    m_DirectionCos = std::cos(angle);
    m_DirectionSin = std::sin(angle);
}

float CLineEmitter::Angle()
{
    return std::atan2(m_DirectionSin, m_DirectionCos);
}

void CLineEmitter::NextParticleParameters(CParticle* p)
{
    const float t = RandomVariation(m_HalfLength);
    p->m_Position = qormath::Vec3<float>(m_EmitterPosition.x + t * m_DirectionCos, m_EmitterPosition.y,
                                         m_EmitterPosition.z + t * m_DirectionSin);
    if (m_OffsetStartPosition[0] != 0.0f || m_OffsetStartPosition[1] != 0.0f || m_OffsetStartPosition[2] != 0.0f)
    {
        p->m_Position.x += RandomVariation(m_OffsetStartPosition[0]);
        p->m_Position.z += RandomVariation(m_OffsetStartPosition[2]);
    }
    if (m_Rectilinear)
    {
        const float s = std::fabs(m_Speed.m_Len);
        p->m_Velocity.x = s * m_DirectionSin;
        p->m_Velocity.z = -s * m_DirectionCos;
        if (m_EmitBothWays && (qorcore::Rand() & 1))
        {
            p->m_Velocity.x = -p->m_Velocity.x;
            p->m_Velocity.z = -p->m_Velocity.z;
        }
    }
}

CBasicEmitter* CLineEmitter::Clone()
{
    auto* clone = new CLineEmitter(m_Particles->Count());
    CloneBaseSettings(clone);
    clone->m_HalfLength = m_HalfLength;
    clone->m_DirectionCos = m_DirectionCos;
    clone->m_DirectionSin = m_DirectionSin;
    clone->m_Rectilinear = m_Rectilinear;
    clone->m_EmitBothWays = m_EmitBothWays;
    return clone;
}

bool CLineEmitter::LoadContent(const TiXmlElement* element, uint32_t flags)
{
    CBasicEmitter::LoadContent(element, flags);
    float length = Length();
    ReadFloat(element, "Length", length);
    Length(length);
    float angle = 0.0f;
    bool hasAngle = false;
    {
        float probe = std::nanf("");
        ReadFloat(element, "Angle", probe);
        hasAngle = !std::isnan(probe);
        angle = probe;
    }
    if (hasAngle)
    {
        Angle(angle);
    }
    ReadBool(element, "Rectilinear", m_Rectilinear);
    ReadBool(element, "EmitBothWays", m_EmitBothWays);
    return InitializeParticlesBuffer(flags);
}

} // namespace ParticleEngine
