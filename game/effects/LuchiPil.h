#pragma once
// The scene effect object of the type word "LUCHIPIL", in the least form the scenes rely on: a geometry object whose
// operations the scenes and the action executor call are virtual and do nothing yet (a setter keeps its value). The
// values its loader reads start at the defaults that a missing attribute keeps (made value-initialised by the object
// factory, never zero-filled). The effect objects give it its behaviour and loader. Main thread only.

#include <string>

#include "core/Color.h"
#include "mesh/Mesh.h"
#include "objects/BaseGeometryObject.h"
#include "render/Texture.h"

class CLuchiPil : public qorgame::CBaseGeometryObject
{
public:
    CLuchiPil();
    ~CLuchiPil() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    // What the loader reads; the object updates at the very-low priority (set by the constructor).
    std::wstring m_sTexturePil; // "TexturePil"
    std::wstring m_sNameModel;
    SColorMaterial m_Material;
    float m_fAlphaMul = 1.0f;
    qorcore::CMesh m_Model;
    qorcore::CTexture m_TexturePil;
};
