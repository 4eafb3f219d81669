#pragma once
// The scene effect object of the type word "LAMPA" in its contract form: a geometry object whose operations do
// nothing yet, with the values its loader reads already at the defaults that a missing attribute keeps (made
// value-initialised by the object factory, never zero-filled). The effect objects give it its behaviour and loader.
// Main thread only.

#include <cstdint>

#include "objects/BaseGeometryObject.h"

class CLampa : public qorgame::CBaseGeometryObject
{
public:
    CLampa();
    ~CLampa() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    // What the loader reads: every time and alpha 0, every random switch off.
    float m_fTVisible = 0.0f;     // "TVisible"
    float m_fTimeVis = 0.0f;      // "TimeVis"
    float m_fTimeUnVis = 0.0f;    // "TimeUnVis"
    float m_fMinAlpha = 0.0f;     // "MinAlpha"
    float m_fMaxAlpha = 0.0f;     // "MaxAlpha"
    float m_fTempTime = 0.0f;     // "TempTime"
    float m_fMinTimeVis = 0.0f;   // "MinTimeVis"
    float m_fMaxTimeVis = 0.0f;   // "MaxTimeVis"
    float m_fMinTimeUnVis = 0.0f; // "MinTimeUnVis"
    float m_fMaxTimeUnVis = 0.0f; // "MaxTimeUnVis"
    float m_fTimeAddAlpha = 0.0f; // "TimeAddAlpha"
    float m_fTimeSubAlpha = 0.0f; // "TimeSubAlpha"
    bool m_bRandTVis = false;     // "fRandTVis"
    bool m_bRandTUnVis = false;   // "fRandTUnVis"
    bool m_bRandAlphaV = false;   // "fRandAlphaV"
    bool m_bRandAlphaUnV = false; // "fRandAlphaUnV"
    float m_fCurrentAlpha = 1.0f;
    float m_fAlphaMul = 1.0f;
    // -1: none until loaded.
    int32_t m_iRenderSetting = -1;
};
