#pragma once
// The scene effect object of the type word "LISTOPAD", in the least form the scenes rely on: a geometry object
// whose operations the scenes and the action executor call are virtual and do nothing yet (a setter keeps its
// value). The effect objects give it its behaviour and loader. Main thread only.

#include "objects/BaseGeometryObject.h"

class CROListopad : public qorgame::CBaseGeometryObject
{
public:
    CROListopad();
    ~CROListopad() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;
};
