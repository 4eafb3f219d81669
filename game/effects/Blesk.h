#pragma once
// The scene effect object of the type word "BLESK" in its contract form: a geometry object whose operations do
// nothing yet, with the values its loader reads already at the defaults that a missing attribute keeps (made
// value-initialised by the object factory, never zero-filled). The effect objects give it its behaviour and loader.
// Main thread only.

#include "objects/BaseGeometryObject.h"

class CBlesk : public qorgame::CBaseGeometryObject
{
public:
    CBlesk();
    ~CBlesk() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    // What the loader reads, by element. Everything else (the flags that mark a minimum below its maximum among
    // them) starts at zero.
    float m_fBaseScale = 0.1f;      // Point/"BaseScale"
    float m_fMinScale = 1.0f;       // Point/"MinScale"
    float m_fMaxScale = 1.0f;       // Point/"MaxScale"
    float m_fBaseAlpha = 0.0f;      // Point/"BaseAlpha"
    float m_fMinAlpha = 1.0f;       // Point/"MinAlpha"
    float m_fMaxAlpha = 1.0f;       // Point/"MaxAlpha"
    float m_fMinDeltaTime = 0.0f;   // Point/"MinDeltaTime"
    float m_fMaxDeltaTime = 0.0f;   // Point/"MaxDeltaTime"
    float m_fBeginScale = 1.0f;     // Begin/"Scale"
    float m_fBeginMinTime = 0.0f;   // Begin/"MinTime"
    float m_fBeginMaxTime = 0.0f;   // Begin/"MaxTime"
    float m_fBeginMinSpeed = 1.0f;  // Begin/"MinSpeed"
    float m_fBeginMaxSpeed = 1.0f;  // Begin/"MaxSpeed"
    float m_fCenterMinTime = 0.0f;  // Center/"MinTime"
    float m_fCenterMaxTime = 0.0f;  // Center/"MaxTime"
    float m_fCenterMinSpeed = 1.0f; // Center/"MinSpeed"
    float m_fCenterMaxSpeed = 1.0f; // Center/"MaxSpeed"
    float m_fEndScale = 0.0f;       // End/"Scale"
    float m_fEndMinTime = 0.0f;     // End/"MinTime"
    float m_fEndMaxTime = 0.0f;     // End/"MaxTime"
    float m_fEndMinSpeed = 1.0f;    // End/"MinSpeed"
    float m_fEndMaxSpeed = 1.0f;    // End/"MaxSpeed"
    float m_fAlphaMul = 1.0f;
};
