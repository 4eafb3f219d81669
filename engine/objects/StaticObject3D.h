#pragma once
// The placed model object: one model mesh with the geometry object's placement and, optionally, a mouse trigger
// that answers picking. Scenes keep most of their objects as static objects, effects and windows create them for
// single models, and widgets draw their skins and parts with them. It draws plainly, as an overlay (plain or Z),
// tinted, as a shifted shadow or with alpha truncation of its texture or diffuse colour, each through the render
// system's operation of the same name. The forms ending in Ex bind the object's transform only when their last
// flag says so, for a caller that has just bound the same matrix; the five flags before it are the render
// system's own switches. The object draws with the drawing copy of its temp matrix and keeps its trigger's world
// matrix equal to it. Main thread only.
//
// Its XML element: "FileName", "NameModel", "NumberModel", "fRender2D" (true when absent), the children
// "Position2D"/"Position3D" and "Direction2D"/"Direction3D"; "fLockedMesh" and "fLockedTexture" are accepted and
// ignored. Load flag 8 takes the placement from the model's stored transform.

#include <cstdint>
#include <string>

#include "core/Color.h"
#include "objects/BaseStaticObject.h"

namespace qorcore
{
class CBaseRenderSystem;
}

namespace qorgame
{

class CStaticObject3D : public CBaseStaticObject
{
public:
    CStaticObject3D();
    // Geometry and mesh (shared) copied, the trigger cloned.
    CStaticObject3D(const CStaticObject3D& other);
    CStaticObject3D& operator=(const CStaticObject3D& other);
    // Release (1).
    ~CStaticObject3D() override;

protected:
    // Reads the element; false only for a null element (a model that does not load leaves the object empty).
    bool LoadElement(TiXmlElement* element, const std::wstring& defaultFile, uint32_t flags) override;
    // The mesh's box.
    qormath::AABBox3<float> GetAABBoxPr() override;
    // The geometry's update, then the trigger's world matrix = the drawing matrix.
    void UpdateTempMatrix() override;
    // A colour material (the colour with the alpha; no emissive, no power), the render setting, then RenderEx
    // (false, true, false, true, true, true).
    virtual void RenderExclusive(float alpha, SRGBColor color, int32_t renderSettings);
    // The drawing matrix as the world transform: in 2D mode through SetTransform3DWorld2D, else as state 256.
    virtual void BindTransform();
    // Told of every draw asked of the object while it is visible, whichever form the draw takes, before it is
    // drawn; nothing here.
    virtual void OnVisibleDraw() {}

public:
    using CBaseStaticObject::Load;
    // Releases the object, then loads the model; on success (with flag 8 the stored transform places it) the
    // object is in 2D mode. "Null memory\n" without a render system.
    bool LoadModel(const wchar_t* path, const wchar_t* nameModel, uint32_t flags) override;
    bool LoadModel(const wchar_t* path, int32_t numberModel, uint32_t flags) override;
    // Replaces the trigger by a new one loaded from that model. A trigger that fails to load stays attached with
    // an empty mesh (it never reports a hit).
    bool LoadTriggerModel(const wchar_t* path, const wchar_t* nameModel, uint32_t flags) override;
    bool LoadTriggerModel(const wchar_t* path, int32_t numberModel, uint32_t flags) override;
    // Release (1), then LoadElement.
    bool Load(TiXmlElement* element, const std::wstring& defaultFile, uint32_t flags) override;
    bool Load(TiXmlElement* element, uint32_t flags) override;

    bool Render() override;
    bool RenderEx(bool b1, bool b2, bool b3, bool b4, bool b5, bool bind) override;
    virtual void RenderAsOverlay(float alpha);
    virtual void RenderAsOverlay(float alpha, SRGBColor color);
    virtual void RenderAsOverlayEx(float alpha, bool b1, bool b2, bool b3, bool b4, bool b5, bool bind);
    virtual void RenderAsOverlayEx(float alpha, SRGBColor color, bool b1, bool b2, bool b3, bool b4, bool b5,
                                   bool bind);
    virtual void RenderAsOverlayZ(float alpha);
    virtual void RenderAsOverlayZ(float alpha, SRGBColor color);
    virtual void RenderAsOverlayZEx(float alpha, bool b1, bool b2, bool b3, bool b4, bool b5, bool bind);
    virtual void RenderAsOverlayZEx(float alpha, SRGBColor color, bool b1, bool b2, bool b3, bool b4, bool b5,
                                    bool bind);
    // The mesh once more, moved by (dx, -0.25, dz), through the render system's shadow drawing; the drawing
    // matrix is restored afterwards, whether anything was drawn or not. Without a colour: opaque black, and the
    // Ex form then always binds (its sixth flag has no effect).
    virtual void RenderShadow(float dx, float dz, float alpha);
    virtual void RenderShadow(float dx, float dz, float alpha, SRGBColor color);
    virtual void RenderShadowEx(float dx, float dz, float alpha, bool b1, bool b2, bool b3, bool b4, bool b5, bool b6);
    virtual void RenderShadowEx(float dx, float dz, float alpha, SRGBColor color, bool b1, bool b2, bool b3, bool b4,
                                bool b5, bool bind);
    virtual void RenderColor(SRGBColor color);
    virtual void RenderColor(float alpha, SRGBColor color);
    virtual void RenderColorEx(SRGBColor color, bool b1, bool b2, bool b3, bool b4, bool b5, bool bind);
    virtual void RenderColorEx(float alpha, SRGBColor color, bool b1, bool b2, bool b3, bool b4, bool b5, bool bind);
    virtual void RenderTruncateTexture();
    virtual void RenderTruncateDiffuse();
    virtual void RenderTruncateTextureEx(bool b1, bool b2, bool b3, bool b4, bool b5, bool bind);
    virtual void RenderTruncateDiffuseEx(bool b1, bool b2, bool b3, bool b4, bool b5, bool bind);

    // The trigger's update with the same arguments; 1.
    int32_t Update(float seconds, CMouseCursor* cursor) override;
    // The drawn box overlaps the rectangle (x against left-right, z against bottom-top; touching counts).
    bool InRect(qormath::Rect2<float> rect) override;
    // Back to the start transform, then the mesh's stored transform when a model is loaded.
    void LoadTransformForMesh() override;
    // Mesh released, trigger deleted, placement back to its defaults.
    bool Release(int32_t mode) override;

private:
    // The first step of every draw: tells a visible object's OnVisibleDraw of the draw (a video marks its clip shown),
    // then answers the render system to draw with (null when there is none).
    qorcore::CBaseRenderSystem* AnnounceDrawAndGetRenderSystem();
    // The render family's common steps for the operations without their own result: the render system, the
    // visibility test, the binding, then the draw.
    template <typename Draw> void DrawWith(bool bind, Draw&& draw);
    // Moves the drawing matrix by the shadow offset for one draw.
    template <typename Draw> void DrawShadow(float dx, float dz, Draw&& draw);
};

} // namespace qorgame
