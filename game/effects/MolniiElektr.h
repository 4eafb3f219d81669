#pragma once
// The scene effect object of the type word "MOLNII_ELEKTR" in its contract form: a geometry object whose operations do
// nothing yet, with the values its loader reads already at the defaults that a missing attribute keeps (made
// value-initialised by the object factory, never zero-filled). The effect objects give it its behaviour and loader.
// Main thread only.

#include <cstdint>
#include <string>

#include "objects/BaseGeometryObject.h"

class CMolniiElektr : public qorgame::CBaseGeometryObject
{
public:
    CMolniiElektr();
    ~CMolniiElektr() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    // What the loader reads; the loader sets the three speeds to 1.0, 1.0 and 0.5 before it reads them.
    float m_fSpeedUnv = 1.0f;     // "speed_unv"
    float m_fSpeedUnvZasv = 1.0f; // "speed_unv_zasv"
    float m_fKoefRand = 1.0f;     // "koef_rand"
    int32_t m_iState = 0;         // "State"
    int32_t m_iCountRender = 0;   // "CountRender"
    std::wstring m_sNameSound;    // "NameSound"
    // The glow: its factor and its switch (1 on).
    float m_fGlow = 1.0f;
    int32_t m_iGlow = 1;
    float m_fAlphaMul = 1.0f;
};
