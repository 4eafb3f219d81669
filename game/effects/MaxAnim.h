#pragma once
// The scene effect object of the type word "MAX_ANIM", in the least form the scenes rely on: a geometry object
// whose operations the scenes and the action executor call are virtual and do nothing yet (a setter keeps its
// value). The effect objects give it its behaviour and loader. Main thread only.

#include <cstdint>

#include "objects/BaseGeometryObject.h"

class CMaxAnim : public qorgame::CBaseGeometryObject
{
public:
    CMaxAnim();
    ~CMaxAnim() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    // The object the animation moves; not owned.
    virtual void SetTargetObject(qorgame::CBaseGeometryObject* object);
    qorgame::CBaseGeometryObject* GetTargetObject() const { return m_pTargetObject; }
    // 0 plays once and returns, 1 loops, 2 plays once and holds.
    virtual void SetPlayMode(int32_t mode);
    int32_t GetPlayMode() const { return m_iPlayMode; }
    // Whether the object it moves is drawn.
    virtual void SetRenderTarget(uint8_t flag);
    uint8_t GetRenderTarget() const { return m_bRenderTarget; }
    // The alpha-truncation pass of its model, when a scene record takes it as its truncation source.
    virtual void RenderTruncateTexture();

protected:
    qorgame::CBaseGeometryObject* m_pTargetObject = nullptr;
    int32_t m_iPlayMode = 0;
    uint8_t m_bRenderTarget = 0;
};
