#pragma once
// The scene effect object of the type word "ANIM_MODEL_LOOP", in the least form the scenes rely on: a geometry object
// whose operations the scenes and the action executor call are virtual and do nothing yet (a setter keeps its value).
// The values its loader reads start at the defaults that a missing attribute keeps (made value-initialised by the
// object factory, never zero-filled). The effect objects give it its behaviour and loader. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "objects/BaseGeometryObject.h"

namespace qorgame
{
class CStaticObject3D;
}

class CROAnimModelLoop : public qorgame::CBaseGeometryObject
{
public:
    CROAnimModelLoop();
    ~CROAnimModelLoop() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    virtual void Start(bool reverse);

    // The most frame models a loop holds.
    static constexpr size_t kMaxFrameModels = 60;

    // What the loader reads. With "CountKadrSek" the loader sets the frame time to it divided by "CountKadr".
    float m_fFrameTime = 1.0f;  // seconds a frame
    float m_fAlpha = 1.0f;      // "Alpha"
    int32_t m_iPlay = 1;        // "Play"
    int32_t m_iNapr = 1;        // "Napr"
    bool m_bInfinity = true;    // "Infinity"
    bool m_bOverlay = false;    // "Overlay"
    bool m_bStopRender = false; // "StopRender"
    // The frame models, empty until loaded.
    std::vector<std::shared_ptr<qorgame::CStaticObject3D>> m_arFrameModels;
};
