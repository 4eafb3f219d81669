#pragma once
// The scene effect object of the type word "ANIMATION3D", in the least form the scenes rely on: a geometry object whose
// operations the scenes and the action executor call are virtual and do nothing yet (a setter keeps its value). The
// values its loader reads start at the defaults that a missing attribute keeps (made value-initialised by the object
// factory, never zero-filled). The effect objects give it its behaviour and loader. Main thread only.

#include <string>

#include "core/QorMath.h"
#include "objects/BaseGeometryObject.h"

class CAnimObject3D : public qorgame::CBaseGeometryObject
{
public:
    CAnimObject3D();
    ~CAnimObject3D() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    // The five playback operations: play, play once, loop, blend, blend loop.
    virtual void Play();
    virtual void PlayOnce();
    virtual void PlayLoop();
    virtual void PlayBlend();
    virtual void PlayBlendLoop();

    // What the loader reads.
    bool m_bInfinity = true; // "Infinity"
    bool m_bBlend = false;   // "Blend"
    std::wstring m_sAnimationName;
    qormath::Mat4<float> m_mTransform = []
    {
        qormath::Mat4<float> identity;
        identity.Identity();
        return identity;
    }();
};
