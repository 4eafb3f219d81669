#include "particles/ParticleModifier.h"

#include <algorithm>
#include <cstring>

#include "particles/Particle.h"
#include "particles/ParticleValues.h"

namespace ParticleEngine
{

ModifierTypes ModifierTypeFromText(const std::string& text)
{
    static const struct
    {
        const char* text;
        ModifierTypes type;
    } kTypes[] = {
        {"ColorModifierType", ColorModifierType},
        {"ColorMergeModifierType", ColorMergeModifierType},
        {"ColorInterpolatorModifierType", ColorInterpolatorModifierType},
        {"ColorSplineModifierType", ColorSplineModifierType},
        {"OpacityModifierType", OpacityModifierType},
        {"OpacityInterpolatorModifierType", OpacityInterpolatorModifierType},
        {"OpacityOscillatorModifierType", OpacityOscillatorModifierType},
        {"OpacitySplineModifierType", OpacitySplineModifierType},
        {"ScaleModifierType", ScaleModifierType},
        {"ScaleInterpolatorModifierType", ScaleInterpolatorModifierType},
        {"ScaleOscillatorModifierType", ScaleOscillatorModifierType},
        {"ScaleMergeModifierType", ScaleMergeModifierType},
        {"ScaleFullSplineModifierType", ScaleFullSplineModifierType},
        {"ScaleSeparateSplineModifierType", ScaleSeparateSplineModifierType},
        {"RotationModifierType", RotationModifierType},
        {"RotationRateModifierType", RotationRateModifierType},
        {"TrajectoryRotationModifierType", TrajectoryRotationModifierType},
        {"DampingModifierType", DampingModifierType},
        {"LinearGravityModifierType", LinearGravityModifierType},
        {"RadialForceModifierType", RadialForceModifierType},
        {"RadialGravityModifierType", RadialGravityModifierType},
        {"RectangleForceModifierType", RectangleForceModifierType},
        {"SingleForceModifierType", SingleForceModifierType},
        {"SpeedClampModifierType", SpeedClampModifierType},
        {"RectangleConstraintModifierType", RectangleConstraintModifierType},
        {"CadrAnimModifierType", CadrAnimModifierType},
    };
    for (const auto& entry : kTypes)
    {
        if (text == entry.text)
        {
            return entry.type;
        }
    }
    return UnknownModifierType;
}

bool CModifier::LoadContent(const TiXmlElement* element)
{
    ReadText(element, "ModifierName", m_ModifierName);
    ReadBool(element, "Enabled", m_Enabled);
    ReadFloat(element, "StartTime", m_StartTime);
    ReadFloat(element, "EndTime", m_EndTime);
    return true;
}

bool CModifier::CorrectTime(float& dt, float& timeInWindow, float& length, CParticle* particle)
{
    if (!particle)
    {
        return false;
    }
    const float a = particle->m_Age;
    const float start = m_StartTime;
    const float end = m_EndTime;
    if (a + dt < start)
    {
        return false;
    }
    if (end > 0.0f && a > end)
    {
        return false;
    }
    float stepEnd = a + dt;
    if (end > 0.0f)
    {
        stepEnd = std::min(stepEnd, end);
    }
    dt = stepEnd - std::max(a, start);
    timeInWindow = std::max(a - start, 0.0f);
    length = end != 0.0f ? end - start : particle->m_LifeTime - start;
    return true;
}

void CModifier::CloneBaseSettings(CModifier* target)
{
    target->m_ModifierName = m_ModifierName;
    target->m_Enabled = m_Enabled;
    target->m_ModifierType = m_ModifierType;
    target->m_StartTime = m_StartTime;
    target->m_EndTime = m_EndTime;
}

bool CModifier::Begin(float& dt, float& e, float& u, float& length, CParticle* particle)
{
    if (!m_Enabled)
    {
        return false;
    }
    if (!CorrectTime(dt, e, length, particle))
    {
        return false;
    }
    u = length != 0.0f ? e / length : 1.0f;
    return true;
}

ModifierCollection::~ModifierCollection()
{
    for (CModifier* modifier : m_Modifiers)
    {
        delete modifier;
    }
}

void ModifierCollection::Add(CModifier* modifier)
{
    if (modifier)
    {
        m_Modifiers.push_back(modifier);
    }
}

void ModifierCollection::Remove(CModifier* modifier)
{
    if (!modifier)
    {
        return;
    }
    const auto end = std::remove(m_Modifiers.begin(), m_Modifiers.end(), modifier);
    if (end == m_Modifiers.end())
    {
        return;
    }
    m_Modifiers.erase(end, m_Modifiers.end());
    delete modifier;
}

int32_t ModifierCollection::Count()
{
    return static_cast<int32_t>(m_Modifiers.size());
}

void ModifierCollection::RunProcessors(float dt, CParticle* particle)
{
    for (CModifier* modifier : m_Modifiers)
    {
        modifier->Process(dt, particle);
    }
}

void ModifierCollection::UpdateModifierTextureCadr(int32_t count)
{
    for (CModifier* modifier : m_Modifiers)
    {
        modifier->UpdateTextureCadr(count);
    }
}

CModifier*& ModifierCollection::operator[](int32_t index)
{
    return m_Modifiers[static_cast<size_t>(index)];
}

} // namespace ParticleEngine
