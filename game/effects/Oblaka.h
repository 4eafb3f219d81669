#pragma once
// The scene effect object of the type word "OBLAKA" in its contract form: a geometry object whose operations do
// nothing yet, with the values its loader reads already at the defaults that a missing attribute keeps (made
// value-initialised by the object factory, never zero-filled). The effect objects give it its behaviour and loader.
// Main thread only.

#include "core/Rect2.h"
#include "objects/BaseGeometryObject.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

class COblaka : public qorgame::CBaseGeometryObject
{
public:
    COblaka();
    ~COblaka() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    // The multiplier kept between 0 and 1.
    void SetAlpha(float alpha) override;
    float GetAlpha() override;

    // The cloud area, the particle area and the emitter area: empty, each with its two scale factors at 1.0.
    qormath::Rect2<float> m_rCloudArea;
    qormath::Rect2<float> m_rParticleArea;
    qormath::Rect2<float> m_rEmitterArea;
    float m_fAlphaMul = 1.0f;
    qorcore::CVertexBuffer m_VertexBuffer;
    qorcore::CTexture m_Texture;
};
