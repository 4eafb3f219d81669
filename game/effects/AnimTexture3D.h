#pragma once
// The scene effect object of the type word "ANIMTEXTURE3D" in its contract form: a geometry object whose operations do
// nothing yet, with the values its loader reads already at the defaults that a missing attribute keeps (made
// value-initialised by the object factory, never zero-filled). The effect objects give it its behaviour and loader.
// Main thread only.

#include "mesh/Mesh.h"
#include "objects/BaseGeometryObject.h"

class CAnimTexture3D : public qorgame::CBaseGeometryObject
{
public:
    CAnimTexture3D();
    ~CAnimTexture3D() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    // Everything else starts at zero; the model is an empty handle until loaded.
    qorcore::CMesh m_Model;
};
