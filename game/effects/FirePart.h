#pragma once
// The scene effect object of the type word "FIRE_PART", in the least form the scenes rely on: a geometry object whose
// operations the scenes and the action executor call are virtual and do nothing yet (a setter keeps its value). The
// values its loader reads start at the defaults that a missing attribute keeps (made value-initialised by the object
// factory, never zero-filled). The effect objects give it its behaviour and loader. Main thread only.

#include <string>

#include "core/QorMath.h"
#include "objects/BaseGeometryObject.h"

class CFirePart : public qorgame::CBaseGeometryObject
{
public:
    CFirePart();
    ~CFirePart() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    // What the loader reads, by element.
    float m_fScale = 1.0f;                                   // "Scale"
    qormath::Vec3<float> m_vF{0.0f, 0.0f, 20.0f};            // F/"x", "y", "z"
    float m_fKs = 0.01f;                                     // F/"Ks"
    std::wstring m_sFireTexture = L"fx_part_fire_x32_2.tga"; // Fire/"Texture"
    float m_fFireDx = 20.0f;                                 // Fire/"Dx"
    float m_fFireDz = 10.0f;                                 // Fire/"Dz"
    float m_fFireDVx = 5.0f;                                 // Fire/"DVx"
    float m_fFireDVz = 20.0f;                                // Fire/"DVz"
    float m_fFireDTime = 0.1f;                               // Fire/"DTime"
    std::wstring m_sOverlayTexture = L"spot_part.tga";       // Overlay/"Texture"
    float m_fOverlayDx = 12.0f;                              // Overlay/"Dx"
    float m_fOverlayDz = 0.0f;                               // Overlay/"Dz"
    float m_fOverlayDVx = 20.0f;                             // Overlay/"DVx"
    float m_fOverlayDVz = 50.0f;                             // Overlay/"DVz"
    float m_fOverlayDTime = 0.15f;                           // Overlay/"DTime"
};
