#pragma once
// The scene effect object of the type word "ROBLIKI", in the least form the scenes rely on: a geometry object whose
// operations the scenes and the action executor call are virtual and do nothing yet (a setter keeps its value). The
// values its loader reads start at the defaults that a missing attribute keeps (made value-initialised by the object
// factory, never zero-filled). The effect objects give it its behaviour and loader. Main thread only.

#include <cstdint>

#include "objects/BaseGeometryObject.h"

class CROBliki : public qorgame::CBaseGeometryObject
{
public:
    CROBliki();
    ~CROBliki() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    // What the loader reads.
    float m_fT = 0.3f;              // "T"
    float m_fProcentVisible = 0.5f; // "ProcentVisible", 50 per cent kept as the fraction
    float m_fAlpha = 0.25f;         // "Alpha"
    float m_fMinScale = 1.0f;       // "MinScale"
    float m_fMaxScale = 1.0f;       // "MaxScale"
    // The number of glints until the loader computes it.
    int32_t m_iCount = 10;
    float m_fAlphaMul = 1.0f;
    // -1: none until loaded.
    int32_t m_iVertexDeclaration = -1;
    int32_t m_iRenderSetting = -1;
};
