#pragma once
// The scene effect object of the type word "RAIN", in the least form the scenes rely on: a geometry object whose
// operations the scenes and the action executor call are virtual and do nothing yet (a setter keeps its value). The
// values its loader reads start at the defaults that a missing attribute keeps (made value-initialised by the object
// factory, never zero-filled). The effect objects give it its behaviour and loader. Main thread only.

#include "objects/BaseGeometryObject.h"

class CRORain : public qorgame::CBaseGeometryObject
{
public:
    CRORain();
    ~CRORain() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    // What the loader reads.
    float m_fDt = 0.1f;       // "dt"
    float m_fVzMin = 800.0f;  // "VzMin"
    float m_fVzMax = 1200.0f; // "VzMax"
    float m_fVxMin = 50.0f;   // "VxMin"
    float m_fVxMax = 200.0f;  // "VxMax"
    float m_fSize = 32.0f;    // "Size"
    float m_fAlpha = 0.15f;   // "Alpha"
    float m_fXmin = -650.0f;  // "Xmin"
    float m_fXmax = 650.0f;   // "Xmax"
    float m_fAlphaMul = 1.0f;
};
