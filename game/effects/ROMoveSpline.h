#pragma once
// The scene effect object of the type word "MOVE_SPLINE", in the least form the scenes rely on: a geometry object
// whose operations the scenes and the action executor call are virtual and do nothing yet (a setter keeps its
// value). The effect objects give it its behaviour and loader. Main thread only.

#include <cstdint>

#include "objects/BaseGeometryObject.h"

class CROMoveSpline : public qorgame::CBaseGeometryObject
{
public:
    CROMoveSpline();
    ~CROMoveSpline() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    // The object the spline carries; not owned.
    virtual void SetTargetObject(qorgame::CBaseGeometryObject* object);
    qorgame::CBaseGeometryObject* GetTargetObject() const { return m_pTargetObject; }
    virtual void Play(int32_t mode);

protected:
    qorgame::CBaseGeometryObject* m_pTargetObject = nullptr;
};
