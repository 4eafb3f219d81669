#pragma once
// The scene effect object of the type word "STRUYA" in its contract form: a geometry object whose operations do
// nothing yet, with the values its loader reads already at the defaults that a missing attribute keeps (made
// value-initialised by the object factory, never zero-filled). The effect objects give it its behaviour and loader.
// Main thread only.

#include <array>
#include <string>

#include "core/Color.h"
#include "core/QorMath.h"
#include "mesh/Mesh.h"
#include "objects/BaseGeometryObject.h"

class CStruya : public qorgame::CBaseGeometryObject
{
public:
    CStruya();
    ~CStruya() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    // What the loader reads.
    float m_fTimeBegin = 0.0f; // "TimeBegin"
    float m_fTimeEnd = 0.0f;   // "TimeEnd"
    float m_fTimeScale = 0.0f; // "TimeScale"
    float m_fTime = 0.0f;      // "Time"
    // Two names, two matrices (zero, not the identity) and the model's material, all empty until loaded.
    std::array<std::wstring, 2> m_arNames;
    std::array<qormath::Mat4<float>, 2> m_arMatrices;
    SColorMaterial m_Material;
    float m_fAlphaMul = 1.0f;
    qorcore::CMesh m_Model;
};
