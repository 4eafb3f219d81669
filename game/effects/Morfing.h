#pragma once
// The scene effect object of the type word "MORFING", in the least form the scenes rely on: a geometry object
// whose operations the scenes and the action executor call are virtual and do nothing yet (a setter keeps its
// value). The effect objects give it its behaviour and loader. Main thread only.

#include "objects/BaseGeometryObject.h"

class CMorfing : public qorgame::CBaseGeometryObject
{
public:
    CMorfing();
    ~CMorfing() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    // The catch animation of a morph the player has found; its place is GetPosition3D.
    virtual void StartCatchAnimation();
    // The object the morph turns into (not owned) and the value an action gives with it.
    virtual void SetMorphTarget(qorgame::CBaseGeometryObject* target, int32_t value);
    qorgame::CBaseGeometryObject* GetMorphTarget() const { return m_pMorphTarget; }
    int32_t GetMorphValue() const { return m_iMorphValue; }

protected:
    qorgame::CBaseGeometryObject* m_pMorphTarget = nullptr;
    int32_t m_iMorphValue = 0;
};
