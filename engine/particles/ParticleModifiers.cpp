#include "particles/ParticleModifiers.h"

#include <cmath>

#include "particles/PPCommon.h"
#include "particles/Particle.h"
#include "xml/XmlAccess.h"

namespace ParticleEngine
{

namespace
{

float TwoKeys(float a, float b, float u)
{
    return a + (b - a) * u;
}

// While e is below m·L the first half, then the second; a second half of width 0 ends on the last key.
float ThreeKeys(float a, float middle, float b, float m, float e, float length, float u)
{
    if (e < m * length)
    {
        return a + (middle - a) * (u / m);
    }
    const float width = 1.000001f - m;
    return width != 0.0f ? middle + (b - middle) * (u - m) / width : b;
}

float Oscillator(float frequency, float minimum, float maximum, float e)
{
    return minimum + (maximum - minimum) * (std::sin(3.0f * frequency * e) + 1.0f) / 2.0f;
}

CColorFloat3 Lerp(const CColorFloat3& a, const CColorFloat3& b, float u)
{
    return CColorFloat3{TwoKeys(a.m_Red, b.m_Red, u), TwoKeys(a.m_Green, b.m_Green, u), TwoKeys(a.m_Blue, b.m_Blue, u)};
}

Spline OnePoint(float y)
{
    return Spline{Vector2(0.0f, y)};
}

Spline Falling()
{
    return Spline{Vector2(0.0f, 1.0f), Vector2(1.0f, 0.0f)};
}

} // namespace

float SplineValue(const Spline& spline, float u)
{
    if (spline.empty())
    {
        return 0.0f;
    }
    if (u < spline.front().x)
    {
        return spline.front().y;
    }
    for (size_t i = 0; i + 1 < spline.size(); ++i)
    {
        const Vector2& p1 = spline[i];
        const Vector2& p2 = spline[i + 1];
        if (p1.x <= u && u <= p2.x && p1.x < p2.x)
        {
            return p1.y + (p2.y - p1.y) * (u - p1.x) / (p2.x - p1.x);
        }
    }
    return spline.back().y;
}

void ReadSplines(const TiXmlElement* element, std::vector<Spline>& out)
{
    if (!element)
    {
        return;
    }
    for (const TiXmlElement* spline = FirstChildElementUpper(element, "Spline"); spline;
         spline = NextSiblingElementUpper(spline, "Spline"))
    {
        Spline points;
        for (const TiXmlElement* point = FirstChildElementUpper(spline, "Point"); point;
             point = NextSiblingElementUpper(point, "Point"))
        {
            Vector2 v;
            qorgame::PPReadFloat(point, "X", v.x);
            qorgame::PPReadFloat(point, "Y", v.y);
            v.y = v.y > 1.0f ? 1.0f : (v.y >= 0.0f ? v.y : 0.0f);
            points.push_back(v);
        }
        out.push_back(std::move(points));
    }
}

// Colour

bool CColorModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadColor(element, "InitialColor", m_InitialColor);
    ReadColor(element, "UltimateColor", m_UltimateColor);
    return true;
}

void CColorModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (Begin(dt, e, u, L, particle))
    {
        particle->m_Color = Lerp(m_InitialColor, m_UltimateColor, u);
    }
}

bool CColorMergeModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadColor(element, "MergeColor", m_MergeColor);
    return true;
}

void CColorMergeModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (Begin(dt, e, u, L, particle))
    {
        // Not clamped: after long enough the colour overshoots past the merge colour.
        const float w = 0.07f * e;
        CColorFloat3& c = particle->m_Color;
        c.m_Red = w * m_MergeColor.m_Red + (1.0f - w) * c.m_Red;
        c.m_Green = w * m_MergeColor.m_Green + (1.0f - w) * c.m_Green;
        c.m_Blue = w * m_MergeColor.m_Blue + (1.0f - w) * c.m_Blue;
    }
}

bool CColorInterpolatorModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadColor(element, "InitialColor", m_InitialColor);
    ReadColor(element, "MiddleColor", m_MiddleColor);
    ReadFloat(element, "MiddlePosition", m_MiddlePosition);
    ReadColor(element, "FinalColor", m_FinalColor);
    return true;
}

void CColorInterpolatorModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (!Begin(dt, e, u, L, particle))
    {
        return;
    }
    const float m = m_MiddlePosition;
    CColorFloat3& c = particle->m_Color;
    c.m_Red = ThreeKeys(m_InitialColor.m_Red, m_MiddleColor.m_Red, m_FinalColor.m_Red, m, e, L, u);
    c.m_Green = ThreeKeys(m_InitialColor.m_Green, m_MiddleColor.m_Green, m_FinalColor.m_Green, m, e, L, u);
    c.m_Blue = ThreeKeys(m_InitialColor.m_Blue, m_MiddleColor.m_Blue, m_FinalColor.m_Blue, m, e, L, u);
}

CColorSplineModifier::CColorSplineModifier()
{
    m_Splines = {OnePoint(0.2f), OnePoint(0.4f), OnePoint(0.6f)};
}

bool CColorSplineModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    m_Splines.clear();
    if (element)
    {
        for (const TiXmlElement* group = FirstChildElementUpper(element, "SplinesColor"); group;
             group = NextSiblingElementUpper(group, "SplinesColor"))
        {
            ReadSplines(group, m_Splines);
        }
    }
    return true;
}

void CColorSplineModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (m_Splines.size() == 3 && Begin(dt, e, u, L, particle))
    {
        particle->m_Color =
            CColorFloat3{SplineValue(m_Splines[0], u), SplineValue(m_Splines[1], u), SplineValue(m_Splines[2], u)};
    }
}

// Opacity

bool COpacityModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadFloat(element, "InitialOpacity", m_InitialOpacity, "Value", true);
    ReadFloat(element, "UltimateOpacity", m_UltimateOpacity, "Value", true);
    ReadFloat(element, "InitialOpacityOverlay", m_InitialOpacityOverlay, "Value", true);
    ReadFloat(element, "UltimateOpacityOverlay", m_UltimateOpacityOverlay, "Value", true);
    return true;
}

void COpacityModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (!Begin(dt, e, u, L, particle))
    {
        return;
    }
    if (m_InitialOpacity != 0.0f || m_UltimateOpacity != 0.0f)
    {
        particle->m_OpacityNormal *= TwoKeys(m_InitialOpacity, m_UltimateOpacity, u);
    }
    if (m_InitialOpacityOverlay != 0.0f || m_UltimateOpacityOverlay != 0.0f)
    {
        particle->m_OpacityOverlay *= TwoKeys(m_InitialOpacityOverlay, m_UltimateOpacityOverlay, u);
    }
}

bool COpacityInterpolatorModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadFloat(element, "InitialOpacity", m_InitialOpacity, "Value", true);
    ReadFloat(element, "MiddleOpacity", m_MiddleOpacity, "Value", true);
    ReadFloat(element, "MiddlePosition", m_MiddlePosition, "Value", true);
    ReadFloat(element, "FinalOpacity", m_FinalOpacity, "Value", true);
    ReadFloat(element, "InitialOpacityOverlay", m_InitialOpacityOverlay, "Value", true);
    ReadFloat(element, "MiddleOpacityOverlay", m_MiddleOpacityOverlay, "Value", true);
    ReadFloat(element, "MiddlePositionOverlay", m_MiddlePositionOverlay, "Value", true);
    ReadFloat(element, "FinalOpacityOverlay", m_FinalOpacityOverlay, "Value", true);
    return true;
}

void COpacityInterpolatorModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (!Begin(dt, e, u, L, particle))
    {
        return;
    }
    if (m_InitialOpacity != 0.0f || m_MiddleOpacity != 0.0f || m_FinalOpacity != 0.0f)
    {
        particle->m_OpacityNormal *=
            ThreeKeys(m_InitialOpacity, m_MiddleOpacity, m_FinalOpacity, m_MiddlePosition, e, L, u);
    }
    if (m_InitialOpacityOverlay != 0.0f || m_MiddleOpacityOverlay != 0.0f || m_FinalOpacityOverlay != 0.0f)
    {
        particle->m_OpacityOverlay *= ThreeKeys(m_InitialOpacityOverlay, m_MiddleOpacityOverlay, m_FinalOpacityOverlay,
                                                m_MiddlePositionOverlay, e, L, u);
    }
}

bool COpacityOscillatorModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadFloat(element, "Frequency", m_Frequency);
    ReadFloat(element, "MinimumOpacity", m_MinimumOpacity, "Value", true);
    ReadFloat(element, "MaximumOpacity", m_MaximumOpacity, "Value", true);
    ReadFloat(element, "FrequencyOverlay", m_FrequencyOverlay);
    ReadFloat(element, "MinimumOpacityOverlay", m_MinimumOpacityOverlay, "Value", true);
    ReadFloat(element, "MaximumOpacityOverlay", m_MaximumOpacityOverlay, "Value", true);
    return true;
}

void COpacityOscillatorModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (!Begin(dt, e, u, L, particle))
    {
        return;
    }
    if (m_MinimumOpacity != 0.0f || m_MaximumOpacity != 0.0f)
    {
        particle->m_OpacityNormal *= Oscillator(m_Frequency, m_MinimumOpacity, m_MaximumOpacity, e);
    }
    if (m_MinimumOpacityOverlay != 0.0f || m_MaximumOpacityOverlay != 0.0f)
    {
        particle->m_OpacityOverlay *=
            Oscillator(m_FrequencyOverlay, m_MinimumOpacityOverlay, m_MaximumOpacityOverlay, e);
    }
}

COpacitySplineModifier::COpacitySplineModifier()
{
    m_Splines = {Falling()};
    m_SplinesOverlay = {Spline()};
}

bool COpacitySplineModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    m_Splines.clear();
    m_SplinesOverlay.clear();
    if (element)
    {
        ReadSplines(FirstChildElementUpper(element, "SplineOpacity"), m_Splines);
        ReadSplines(FirstChildElementUpper(element, "SplineOpacityOverlay"), m_SplinesOverlay);
    }
    return true;
}

void COpacitySplineModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (!Begin(dt, e, u, L, particle))
    {
        return;
    }
    if (!m_Splines.empty() && !m_Splines.front().empty())
    {
        particle->m_OpacityNormal *= SplineValue(m_Splines.front(), u);
    }
    else
    {
        particle->m_OpacityNormal = 0.0f;
    }
    if (!m_SplinesOverlay.empty() && !m_SplinesOverlay.front().empty())
    {
        particle->m_OpacityOverlay *= SplineValue(m_SplinesOverlay.front(), u);
    }
}

// Scale

bool CScaleModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadFloat(element, "InitialScale", m_InitialScale);
    ReadFloat(element, "UltimateScale", m_UltimateScale);
    return true;
}

void CScaleModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (Begin(dt, e, u, L, particle))
    {
        const float f = TwoKeys(m_InitialScale, m_UltimateScale, u);
        particle->m_Scale.x *= f;
        particle->m_Scale.z *= f;
    }
}

bool CScaleInterpolatorModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadFloat(element, "InitialScale", m_InitialScale);
    ReadFloat(element, "MiddleScale", m_MiddleScale);
    ReadFloat(element, "MiddlePosition", m_MiddlePosition);
    ReadFloat(element, "FinalScale", m_FinalScale);
    return true;
}

void CScaleInterpolatorModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (Begin(dt, e, u, L, particle))
    {
        const float f = ThreeKeys(m_InitialScale, m_MiddleScale, m_FinalScale, m_MiddlePosition, e, L, u);
        particle->m_Scale.x *= f;
        particle->m_Scale.z *= f;
    }
}

bool CScaleOscillatorModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadFloat(element, "Frequency", m_Frequency);
    ReadFloat(element, "MinimumScale", m_MinimumScale);
    ReadFloat(element, "MaximumScale", m_MaximumScale);
    return true;
}

void CScaleOscillatorModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (Begin(dt, e, u, L, particle))
    {
        const float f = Oscillator(m_Frequency, m_MinimumScale, m_MaximumScale, e);
        particle->m_Scale.x *= f;
        particle->m_Scale.z *= f;
    }
}

bool CScaleMergeModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadFloat(element, "MergeScale", m_MergeScale);
    ReadFloat(element, "MergeCoefficient", m_MergeCoefficient);
    return true;
}

void CScaleMergeModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (Begin(dt, e, u, L, particle))
    {
        const float w = e * m_MergeCoefficient;
        qormath::Vec3<float>& s = particle->m_Scale;
        s.x = (1.0f - w) * s.x + w * m_MergeScale;
        s.y = (1.0f - w) * s.y + w * m_MergeScale;
        s.z = (1.0f - w) * s.z + w * m_MergeScale;
    }
}

CScaleFullSplineModifier::CScaleFullSplineModifier()
{
    m_Splines = {Falling()};
}

bool CScaleFullSplineModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    m_Splines.clear();
    if (element)
    {
        ReadSplines(FirstChildElementUpper(element, "ScaleFullSpline"), m_Splines);
    }
    return true;
}

void CScaleFullSplineModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (!m_Splines.empty() && !m_Splines.front().empty() && Begin(dt, e, u, L, particle))
    {
        const float f = SplineValue(m_Splines.front(), u);
        particle->m_Scale.x *= f;
        particle->m_Scale.z *= f;
        particle->m_Scale.y = 0.0f;
    }
}

CScaleSeparateSplineModifier::CScaleSeparateSplineModifier()
{
    m_Splines = {OnePoint(0.2f), OnePoint(0.4f)};
}

bool CScaleSeparateSplineModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    m_Splines.clear();
    if (element)
    {
        for (const TiXmlElement* group = FirstChildElementUpper(element, "SplinesSeparateScale"); group;
             group = NextSiblingElementUpper(group, "SplinesSeparateScale"))
        {
            ReadSplines(group, m_Splines);
        }
    }
    return true;
}

void CScaleSeparateSplineModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (m_Splines.size() == 2 && Begin(dt, e, u, L, particle))
    {
        particle->m_Scale.x *= m_Splines[0].empty() ? 1.0f : SplineValue(m_Splines[0], u);
        particle->m_Scale.z *= m_Splines[1].empty() ? 1.0f : SplineValue(m_Splines[1], u);
    }
}

// Rotation

bool CRotationModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadFloat(element, "RotationRate", m_RotationRate);
    return true;
}

void CRotationModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (Begin(dt, e, u, L, particle))
    {
        particle->m_Rotation += dt * m_RotationRate;
    }
}

bool CRotationRateModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadFloat(element, "InitialRate", m_InitialRate);
    ReadFloat(element, "FinalRate", m_FinalRate);
    return true;
}

void CRotationRateModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (Begin(dt, e, u, L, particle))
    {
        particle->m_Rotation = TwoKeys(m_InitialRate, m_FinalRate, u);
    }
}

bool CTrajectoryRotationModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadFloat(element, "RotationOffset", m_RotationOffset);
    return true;
}

void CTrajectoryRotationModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (Begin(dt, e, u, L, particle))
    {
        float r = std::atan2(particle->m_Velocity.z, particle->m_Velocity.x) + m_RotationOffset;
        if (r > 3.141593f)
        {
            r -= 6.283185f;
        }
        else if (r < -3.141593f)
        {
            r += 6.283185f;
        }
        particle->m_Rotation = r;
    }
}

// Motion

bool CDampingModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadFloat(element, "DampingCoefficient", m_DampingCoefficient);
    return true;
}

void CDampingModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (Begin(dt, e, u, L, particle))
    {
        const float c = -dt * m_DampingCoefficient;
        particle->m_Velocity.x += c * particle->m_Impulse.x;
        particle->m_Velocity.z += c * particle->m_Impulse.z;
    }
}

CLinearGravityModifier::CLinearGravityModifier()
{
    m_ModifierName = L"LinearGravityModifier";
}

bool CLinearGravityModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadXYZ(element, "Gravity", m_Gravity);
    return true;
}

void CLinearGravityModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (Begin(dt, e, u, L, particle))
    {
        particle->m_Velocity.x += dt * m_Gravity[0];
        particle->m_Velocity.z += dt * m_Gravity[2];
    }
}

bool CRadialForceModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadXYZ(element, "Position", m_Position);
    ReadXYZ(element, "Force", m_Force);
    ReadFloat(element, "Radius", m_Radius);
    ReadFloat(element, "Strength", m_Strength);
    return true;
}

void CRadialForceModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (!Begin(dt, e, u, L, particle))
    {
        return;
    }
    const float dx = m_Position[0] - particle->m_Position.x;
    if (m_Radius * m_Radius > dx * dx)
    {
        particle->m_Velocity.x += dt * m_Strength * m_Force[0];
        particle->m_Velocity.z += dt * m_Strength * m_Force[2];
    }
}

bool CRadialGravityModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadXYZ(element, "Position", m_Position);
    ReadFloat(element, "Radius", m_Radius);
    ReadFloat(element, "InnerRadius", m_InnerRadius);
    ReadFloat(element, "Strength", m_Strength);
    return true;
}

void CRadialGravityModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (!Begin(dt, e, u, L, particle))
    {
        return;
    }
    const float dx = m_Position[0] - particle->m_Position.x;
    const float dz = m_Position[2] - particle->m_Position.z;
    const float squared = dx * dx + dz * dz;
    const float radius = m_Radius * m_Radius;
    // Above the inner radius squared (never below 0), so the distance is not 0 here.
    if (squared < radius && squared > m_InnerRadius * m_InnerRadius)
    {
        const float d = std::sqrt(squared);
        const float pull = (radius / squared) * dt * m_Strength;
        particle->m_Velocity.x += (dx / d) * pull;
        particle->m_Velocity.z += (dz / d) * pull;
    }
}

bool CRectangleForceModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadXYZ(element, "Position", m_Position);
    ReadXYZ(element, "Force", m_Force);
    ReadFloat(element, "Width", m_Width);
    ReadFloat(element, "Height", m_Height);
    ReadFloat(element, "Strength", m_Strength);
    return true;
}

float CRectangleForceModifier::Left()
{
    return m_Position[0] - m_Width * 0.5f;
}

float CRectangleForceModifier::Right()
{
    return m_Position[0] + m_Width * 0.5f;
}

float CRectangleForceModifier::Top()
{
    return m_Position[2] - m_Height * 0.5f;
}

float CRectangleForceModifier::Bottom()
{
    return m_Position[2] + m_Height * 0.5f;
}

void CRectangleForceModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (!Begin(dt, e, u, L, particle))
    {
        return;
    }
    const float x = particle->m_Position.x;
    const float z = particle->m_Position.z;
    if (Left() < x && x < Right() && Top() < z && z < Bottom())
    {
        particle->m_Velocity.x += dt * m_Strength * m_Force[0];
        particle->m_Velocity.z += dt * m_Strength * m_Force[2];
    }
}

bool CSingleForceModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadFloat(element, "Frequency", m_Frequency);
    ReadFloat(element, "Amplitude", m_Amplitude);
    ReadFloat(element, "Rotation", m_Rotation);
    return true;
}

void CSingleForceModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (Begin(dt, e, u, L, particle))
    {
        const float p = std::cos(e * m_Frequency) * std::cos(m_Rotation) * dt * m_Amplitude;
        particle->m_Velocity.x += p;
        particle->m_Velocity.z += p;
    }
}

bool CSpeedClampModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadFloat(element, "MaximumSpeed", m_MaximumSpeed);
    return true;
}

void CSpeedClampModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (!Begin(dt, e, u, L, particle))
    {
        return;
    }
    qormath::Vec3<float>& v = particle->m_Velocity;
    const float squared = v.x * v.x + v.z * v.z;
    if (squared > m_MaximumSpeed * m_MaximumSpeed)
    {
        // Above the square of the limit, which is never negative, so the length is not 0.
        const float f = m_MaximumSpeed / std::sqrt(squared);
        v.x *= f;
        v.z *= f;
    }
}

// Frame animation

bool CCadrAnimModifier::LoadContent(const TiXmlElement* element)
{
    CModifier::LoadContent(element);
    ReadFloat(element, "DeltaTimeCadr", m_DeltaTimeCadr);
    ReadBool(element, "BLoop", m_BLoop);
    ReadBool(element, "BReverse", m_BReverse);
    ReadInt(element, "MaxCadr", m_MaxCadr);
    return true;
}

void CCadrAnimModifier::Process(float dt, CParticle* particle)
{
    float e = 0.0f, u = 0.0f, L = 0.0f;
    if (!Begin(dt, e, u, L, particle) || m_DeltaTimeCadr == 0.0f)
    {
        return;
    }
    if (!(std::trunc(e / m_DeltaTimeCadr) < std::trunc((e + dt) / m_DeltaTimeCadr)))
    {
        return;
    }
    // In 64 bits: a frame count from data may sit at the ends of the int range.
    const int64_t start = particle->m_StartCadr;
    const int64_t last = static_cast<int64_t>(m_MaxCadr) - 1;
    int64_t shift = static_cast<int64_t>(particle->m_CadrShift);
    if (!m_BReverse)
    {
        shift += 1;
        if (start + shift >= m_MaxCadr)
        {
            shift = m_BLoop ? -start : last - start;
        }
    }
    else
    {
        shift -= 1;
        if (start + shift < 0)
        {
            shift = m_BLoop ? last - start : -start;
        }
    }
    particle->m_CadrShift = qorgame::PPTruncToInt(static_cast<double>(shift));
}

} // namespace ParticleEngine
