#pragma once
// The scene effect object of the type word "GLAZA" in its contract form: a geometry object whose operations do
// nothing yet, with the values its loader reads already at the defaults that a missing attribute keeps (made
// value-initialised by the object factory, never zero-filled). The effect objects give it its behaviour and loader.
// Main thread only.

#include <memory>

#include "objects/BaseGeometryObject.h"

namespace qorgame
{
class CStaticObject3D;
}

class CGlaza : public qorgame::CBaseGeometryObject
{
public:
    CGlaza();
    ~CGlaza() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    // What the loader reads. The double blink's defaults have the minimum above the maximum; they stay so.
    float m_fTimeStartMin = 1.0f;       // "TimeStartMin"
    float m_fTimeStartMax = 2.0f;       // "TimeStartMax"
    float m_fTimeBlinkMin = 2.0f;       // "TimeBlinkMin"
    float m_fTimeBlinkMax = 3.0f;       // "TimeBlinkMax"
    float m_fTimeDoubleBlinkMin = 4.0f; // "TimeDoubleBlinkMin"
    float m_fTimeDoubleBlinkMax = 3.0f; // "TimeDoubleBlinkMax"
    float m_fTimeEyesCloseMin = 0.01f;  // "TimeEyesCloseMin"
    float m_fTimeEyesCloseMax = 0.03f;  // "TimeEyesCloseMax"
    // The four running timers, drawn anew by the loader.
    float m_fTimeStart = 1.0f;
    float m_fTimeBlink = 1.0f;
    float m_fTimeDoubleBlink = 1.0f;
    float m_fTimeEyesClose = 1.0f;
    // The open and the closed eyes; none until loaded.
    std::shared_ptr<qorgame::CStaticObject3D> m_pOpenModel;
    std::shared_ptr<qorgame::CStaticObject3D> m_pCloseModel;
};
