#pragma once
// The scene effect object of the type word "MEDUZA_ANIM" in its contract form: a geometry object whose operations do
// nothing yet, with the values its loader reads already at the defaults that a missing attribute keeps (made
// value-initialised by the object factory, never zero-filled). The effect objects give it its behaviour and loader.
// Main thread only.

#include <cstdint>

#include "objects/BaseGeometryObject.h"

class CMeduza : public qorgame::CBaseGeometryObject
{
public:
    CMeduza();
    ~CMeduza() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    // What the loader reads.
    int32_t m_iStep = 100;      // "Step"
    float m_fPauseTime = 10.0f; // "PauseTime"
    // The design screen's height until the loader takes the render system's.
    float m_fScreenHeight = 768.0f;
};
