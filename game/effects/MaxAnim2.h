#pragma once
// The scene effect object of the type word "MAX_ANIM2", in the least form the scenes rely on: a geometry object
// whose operations the scenes and the action executor call are virtual and do nothing yet (a setter keeps its
// value). The effect objects give it its behaviour and loader. Main thread only.

#include <cstdint>

#include "objects/BaseGeometryObject.h"
#include "render/Texture.h"

class CMaxAnim2 : public qorgame::CBaseGeometryObject
{
public:
    CMaxAnim2();
    ~CMaxAnim2() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    // Attaches the object the animation drives (not owned), with the index and flag an action passes (-1, true).
    virtual void SetTargetObject(qorgame::CBaseGeometryObject* object, int32_t index, bool flag);
    qorgame::CBaseGeometryObject* GetTargetObject() const { return m_pTargetObject; }
    // Starts playback: (mode, flag, true, true) from the actions.
    virtual void Play(int32_t mode, int32_t flag, bool first, bool second);
    virtual void SetMode(int32_t mode);
    int32_t GetMode() const { return m_iMode; }
    // Jumps to a frame of the animation, as a stopping action asks after its stop.
    virtual void SetFrame(int32_t frame);
    int32_t GetFrame() const { return m_iFrame; }
    // The alpha-truncation pass of its model, when a scene record takes it as its truncation source.
    virtual void RenderTruncateTexture();
    // Gives texture `slot` of model `model` of its mesh (nothing yet).
    virtual void SetModelTexture(int32_t model, int32_t slot, const qorcore::CTexture& texture);

protected:
    qorgame::CBaseGeometryObject* m_pTargetObject = nullptr;
    int32_t m_iMode = 0;
    int32_t m_iFrame = 0;
};
