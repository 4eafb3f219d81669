#include "particles/ParticleValues.h"

#include <cmath>

#include "core/Random.h"
#include "particles/PPCommon.h"
#include "xml/XmlAccess.h"

namespace ParticleEngine
{

namespace
{

float Clamp01(float v)
{
    // NaN (from "nan" in a file) falls to 0 as well.
    return v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f);
}

void ReadAttribute(const TiXmlElement* element, const char* attribute, float& out, bool clamp)
{
    if (element && qorgame::PPReadFloat(element, attribute, out) && clamp)
    {
        out = Clamp01(out);
    }
}

const TiXmlElement* Child(const TiXmlElement* parent, const char* name)
{
    return parent ? FirstChildElementUpper(parent, name) : nullptr;
}

} // namespace

float RandomVariation(float v)
{
    if (v == 0.0f)
    {
        return 0.0f;
    }
    const float r = static_cast<float>(qorcore::Rand()) / static_cast<float>(qorcore::kRandMax);
    return -v + 2.0f * v * r;
}

float CVariableStepsFloat::GetStepsValue()
{
    if (m_Steps == 0.0f)
    {
        return 0.0f;
    }
    const int32_t n = m_StepIndex;
    const float value = static_cast<float>(n) * m_Steps;
    if (m_Variation != 0.0f && std::fabs(value) > std::fabs(m_Variation))
    {
        m_StepIndex = 1;
        return 0.0f;
    }
    m_StepIndex = n >= 1000000 ? 0 : n + 1;
    return value;
}

void CVariableFloat3::Zero()
{
    for (int i = 0; i < 3; ++i)
    {
        m_Value[i] = m_Variation[i] = 0.0f;
    }
}

void CVariableFloat3::One()
{
    for (int i = 0; i < 3; ++i)
    {
        m_Value[i] = 1.0f;
        m_Variation[i] = 0.0f;
    }
}

void CVariableFloat3Extend::Zero()
{
    m_Value[0] = m_Value[1] = m_Value[2] = 0.0f;
    m_Len = m_Angle = m_VariationLen = m_VariationAngle = 0.0f;
}

void CVariableFloat3Extend::One()
{
    m_Value[0] = m_Value[1] = m_Value[2] = 1.0f;
    m_Len = 1.0f;
    m_Angle = 0.0f;
    m_VariationLen = 1.0f;
    m_VariationAngle = 0.0f;
}

void ReadFloat(const TiXmlElement* parent, const char* name, float& out, const char* attribute, bool clamp)
{
    ReadAttribute(Child(parent, name), attribute, out, clamp);
}

void ReadInt(const TiXmlElement* parent, const char* name, int32_t& out, const char* attribute)
{
    if (const TiXmlElement* element = Child(parent, name))
    {
        qorgame::PPReadInt(element, attribute, out);
    }
}

void ReadBool(const TiXmlElement* parent, const char* name, bool& out)
{
    if (const TiXmlElement* element = Child(parent, name))
    {
        qorgame::PPReadBool(element, "Value", out);
    }
}

void ReadText(const TiXmlElement* parent, const char* name, std::wstring& out)
{
    if (const TiXmlElement* element = Child(parent, name))
    {
        qorgame::PPReadText(element, "Value", out);
    }
}

void ReadVariable(const TiXmlElement* parent, const char* name, CVariableFloat& out, bool clamp)
{
    const TiXmlElement* element = Child(parent, name);
    ReadAttribute(element, "Value", out.m_Value, clamp);
    ReadAttribute(element, "Variation", out.m_Variation, clamp);
}

void ReadVariable(const TiXmlElement* parent, const char* name, CVariableInt& out)
{
    if (const TiXmlElement* element = Child(parent, name))
    {
        qorgame::PPReadInt(element, "Value", out.m_Value);
        qorgame::PPReadInt(element, "Variation", out.m_Variation);
    }
}

void ReadVariable(const TiXmlElement* parent, const char* name, CVariableStepsFloat& out)
{
    const TiXmlElement* element = Child(parent, name);
    ReadAttribute(element, "Value", out.m_Value, false);
    ReadAttribute(element, "Variation", out.m_Variation, false);
    ReadAttribute(element, "Steps", out.m_Steps, false);
}

void ReadVariable(const TiXmlElement* parent, const char* name, CVariableFloat3& out)
{
    const TiXmlElement* element = Child(parent, name);
    ReadXYZ(element, "Value", out.m_Value);
    ReadXYZ(element, "Variation", out.m_Variation);
}

void ReadVariable(const TiXmlElement* parent, const char* name, CVariableFloat3Extend& out)
{
    const TiXmlElement* element = Child(parent, name);
    ReadXYZ(element, "Value", out.m_Value);
    const TiXmlElement* value = Child(element, "Value");
    ReadAttribute(value, "Len", out.m_Len, false);
    ReadAttribute(value, "Angle", out.m_Angle, false);
    const TiXmlElement* variation = Child(element, "Variation");
    ReadAttribute(variation, "Len", out.m_VariationLen, false);
    ReadAttribute(variation, "Angle", out.m_VariationAngle, false);
}

void ReadVariable(const TiXmlElement* parent, const char* name, CVariableColor& out, bool clamp)
{
    const TiXmlElement* element = Child(parent, name);
    ReadColor(element, "Value", out.m_Value, clamp);
    ReadColor(element, "Variation", out.m_Variation, clamp);
}

void ReadXYZ(const TiXmlElement* parent, const char* name, float out[3])
{
    const TiXmlElement* element = Child(parent, name);
    ReadAttribute(element, "X", out[0], false);
    ReadAttribute(element, "Y", out[1], false);
    ReadAttribute(element, "Z", out[2], false);
}

void ReadColor(const TiXmlElement* parent, const char* name, CColorFloat3& out, bool clamp)
{
    const TiXmlElement* element = Child(parent, name);
    ReadAttribute(element, "Red", out.m_Red, clamp);
    ReadAttribute(element, "Green", out.m_Green, clamp);
    ReadAttribute(element, "Blue", out.m_Blue, clamp);
}

} // namespace ParticleEngine
