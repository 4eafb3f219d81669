#pragma once
// The values the effects describe their parameters with: a base value with a symmetric spread (float, int, a
// stepped float, three floats, a length-and-angle vector, a colour), the random draw of a spread from the engine's
// 15-bit generator, and the readers that take them from an emitter's or modifier's child elements (element and
// attribute names matched ignoring case; a missing element or attribute keeps the member). Plain copyable
// aggregates, no virtual operations. Main thread only.

#include <cstdint>
#include <string>

class TiXmlElement;

namespace ParticleEngine
{

// A number drawn uniformly from [-v, v]; 0 (and no draw) for a spread of 0.
float RandomVariation(float v);

struct CColorFloat3
{
    float m_Red = 0.0f;
    float m_Green = 0.0f;
    float m_Blue = 0.0f;

    void Black() { m_Red = m_Green = m_Blue = 0.0f; }
    void White() { m_Red = m_Green = m_Blue = 1.0f; }
};

struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    Vector2() = default;
    Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Exact comparison; a NaN member is never equal.
    bool operator==(const Vector2& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Vector2& other) const { return !(*this == other); }
};

struct CVariableFloat
{
    float m_Value = 0.0f;
    float m_Variation = 0.0f;

    void Zero() { m_Value = m_Variation = 0.0f; }
    void One() { m_Value = 1.0f, m_Variation = 0.0f; }
    void Three() { m_Value = 3.0f, m_Variation = 0.0f; }
    // The value plus a draw of the spread.
    float Draw() const { return m_Value + RandomVariation(m_Variation); }
};

struct CVariableInt
{
    int32_t m_Value = 0;
    int32_t m_Variation = 0;

    void Zero() { m_Value = m_Variation = 0; }
    void One() { m_Value = 1, m_Variation = 0; }
};

struct CVariableStepsFloat
{
    float m_Value = 0.0f;
    float m_Variation = 0.0f;
    float m_Steps = 0.0f;
    int32_t m_StepIndex = 0;

    void Zero() { m_Value = m_Variation = m_Steps = 0.0f, m_StepIndex = 0; }
    void One() { m_Value = 1.0f, m_Variation = m_Steps = 0.0f, m_StepIndex = 0; }
    void Three() { m_Value = 3.0f, m_Variation = m_Steps = 0.0f, m_StepIndex = 0; }
    // Restarts the stepped sequence.
    void ZeroSteps() { m_StepIndex = 0; }
    // The next value of the stepped sequence: index × steps, back to the start once it passes the spread (when
    // the spread is not 0); 0 and no change while the step is 0. The index wraps to 0 past 1,000,000.
    float GetStepsValue();
};

struct CVariableFloat3
{
    float m_Value[3] = {0.0f, 0.0f, 0.0f};
    float m_Variation[3] = {0.0f, 0.0f, 0.0f};

    void Zero();
    void One();
};

struct CVariableFloat3Extend
{
    float m_Value[3] = {0.0f, 0.0f, 0.0f};
    float m_Len = 0.0f;
    float m_Angle = 0.0f;
    float m_VariationLen = 0.0f;
    float m_VariationAngle = 0.0f;

    void Zero();
    void One();
};

struct CVariableColor
{
    CColorFloat3 m_Value;
    CColorFloat3 m_Variation;

    void Zero()
    {
        m_Value.Black();
        m_Variation.Black();
    }
    void One()
    {
        m_Value.White();
        m_Variation.Black();
    }
};

// Readers of a child element `name` of `parent` (case ignored). Each leaves what the element or attribute does
// not give; `clamp` limits every number read to [0, 1].
void ReadFloat(const TiXmlElement* parent, const char* name, float& out, const char* attribute = "Value",
               bool clamp = false);
void ReadInt(const TiXmlElement* parent, const char* name, int32_t& out, const char* attribute = "Value");
void ReadBool(const TiXmlElement* parent, const char* name, bool& out);
void ReadText(const TiXmlElement* parent, const char* name, std::wstring& out);
void ReadVariable(const TiXmlElement* parent, const char* name, CVariableFloat& out, bool clamp = false);
void ReadVariable(const TiXmlElement* parent, const char* name, CVariableInt& out);
void ReadVariable(const TiXmlElement* parent, const char* name, CVariableStepsFloat& out);
void ReadVariable(const TiXmlElement* parent, const char* name, CVariableFloat3& out);
void ReadVariable(const TiXmlElement* parent, const char* name, CVariableFloat3Extend& out);
void ReadVariable(const TiXmlElement* parent, const char* name, CVariableColor& out, bool clamp);
// "X", "Y", "Z" of the element into three floats; "Red", "Green", "Blue" into a colour.
void ReadXYZ(const TiXmlElement* parent, const char* name, float out[3]);
void ReadColor(const TiXmlElement* parent, const char* name, CColorFloat3& out, bool clamp = false);

} // namespace ParticleEngine
