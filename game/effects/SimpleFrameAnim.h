#pragma once
// The scene effect object of the type word "FRAME_ANIM", in the least form the scenes rely on: a geometry object
// whose operations the scenes and the action executor call are virtual and do nothing yet (a setter keeps its
// value). The effect objects give it its behaviour and loader. Main thread only.

#include <cstdint>

#include "objects/BaseGeometryObject.h"

class CSimpleFrameAnim : public qorgame::CBaseGeometryObject
{
public:
    CSimpleFrameAnim();
    ~CSimpleFrameAnim() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    // The nine playback operations, chosen by their number 0 to 8 as the actions give it.
    virtual void PlayOperation(int32_t number);
    // Its own stop, with the two numbers an action gives.
    using CBaseObject::Stop;
    virtual void Stop(int32_t mode, int32_t frame);
};
