#pragma once
// The scene effect object of the type word "MODEL_ANIMATOIN_LIST", in the least form the scenes rely on: a geometry
// object whose operations the scenes and the action executor call are virtual and do nothing yet (a setter keeps its
// value). The values its loader reads start at the defaults that a missing attribute keeps (made value-initialised by
// the object factory, never zero-filled). The effect objects give it its behaviour and loader. Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "objects/BaseGeometryObject.h"

class CROModelAnimatoinList : public qorgame::CBaseGeometryObject
{
public:
    CROModelAnimatoinList();
    ~CROModelAnimatoinList() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    virtual void RestartCurrent();

    // The animation entries a list holds.
    static constexpr size_t kAnimationCount = 9;

    // What the loader reads.
    float m_fT1 = 1.0f; // Model/"T1"
    float m_fT2 = 2.0f; // Model/"T2"
    // The names of the entries, empty until loaded, and the one playing (-1: none).
    std::array<std::wstring, kAnimationCount> m_arAnimationNames;
    int32_t m_iCurrentAnimation = -1;
};
