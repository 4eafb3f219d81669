#pragma once
// The scene effect object of the type word "MOVE_MASK" in its contract form: a geometry object whose operations do
// nothing yet. It starts with nothing beyond zero; its loader supplies its own bounds. The effect objects give it
// its behaviour and loader. Main thread only.

#include "objects/BaseGeometryObject.h"

class CMoveMask : public qorgame::CBaseGeometryObject
{
public:
    CMoveMask();
    ~CMoveMask() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;
};
