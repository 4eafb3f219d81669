#pragma once
// The mouse trigger: a triangle mesh (a model of a triangle-set file, or a rectangle made on the fly) under the
// trigger's placement, tested each frame against the cursor. Widgets own one for their hit area and static objects
// may own one; the owner keeps its world matrix equal to the owner's drawing matrix. The picks are the orthographic
// picks of OrthoPick.h over the trigger mesh under the trigger's temp matrix. Main thread only.
//
// Its XML element: "FileName", "NameModel" (else the default model name N, tried as N, N + "_T", N + "_t"),
// "NumberModel", a "Rect" child for a rectangle, "Position2D"/"Position3D", "Direction2D"/"Direction3D", "Sounds"
// with "Click", "Up", "DbClick" (each with "Name"), and "Event" with one child per event naming its command in
// "NameFunc".

#include "objects/BaseTriggerObject.h"
#include "objects/OrthoPick.h"

namespace qorgame
{

class CTriggerMouse3D : public CBaseTriggerObject
{
public:
    CTriggerMouse3D();
    // Release (1).
    ~CTriggerMouse3D() override;

    // A new trigger assigned from this one (commands kept, sounds and handler lists not); the caller owns it.
    CTriggerMouse3D* Clone() const;

    // The cloning factory builds its copies with these.
    friend class QORFactory;

protected:
    CTriggerMouse3D(const CTriggerMouse3D& other);
    CTriggerMouse3D& operator=(const CTriggerMouse3D& other);

    // The trigger mesh's box.
    qormath::AABBox3<float> GetAABBoxPr() override;
    // Reads the element (see the file comment); false only for a null element.
    virtual bool LoadElement(TiXmlElement* element, const wchar_t* file, const wchar_t* defaultNameModel,
                             uint32_t flags);

public:
    using CBaseTriggerObject::Load;
    // Release (1), then LoadElement.
    bool Load(TiXmlElement* element, const wchar_t* file, const wchar_t* defaultNameModel, uint32_t flags) override;
    bool Load(TiXmlElement* element, const std::wstring& file, uint32_t flags) override;
    bool Load(TiXmlElement* element, uint32_t flags) override;
    // Releases the trigger, then loads the model; "Null memory\n" without a render system. With flag 8 the model's
    // stored transform becomes the location matrix.
    bool LoadModel(const wchar_t* path, const wchar_t* nameModel, uint32_t flags) override;
    bool LoadModel(const wchar_t* path, int32_t numberModel, uint32_t flags) override;

    // RenderEx (true, true).
    bool Render() override;
    // The debug drawing of the hit area when visible: world transform = temp matrix, the debug material when asked,
    // the triangle set. True when invisible or without a render system.
    bool RenderEx(bool setMaterial, bool bindSettings) override;
    using CBaseTriggerObject::RenderEx;
    // Event bits cleared, then HandleMouse at the cursor's 2D position, or at the mouse position without a cursor;
    // the event bits.
    int32_t Update(float seconds, CMouseCursor* cursor) override;
    // One frame: the hit test at the position, then the event bits from the mouse buttons (see the base's header).
    uint32_t HandleMouse(Vec3f& position) override;

    // The screen point (coordinate kind 0 pixels, 1 design units) carried into the X-Z plane, then the Y pick.
    bool Pick2D(int32_t kind, const qormath::Vec2<float>& point, int32_t mode) override;
    bool Pick3D(const Vec3f& point, int32_t mode) override;
    bool Pick3D(const Vec3f& point, float& result, int32_t mode) override;
    virtual bool PickOrthoPointX(const Vec3f& point, int32_t mode);
    virtual bool PickOrthoPointX(const Vec3f& point, float& result, int32_t mode);
    virtual bool PickOrthoPointY(const Vec3f& point, int32_t mode);
    virtual bool PickOrthoPointY(const Vec3f& point, float& result, int32_t mode);
    virtual bool PickOrthoPointZ(const Vec3f& point, int32_t mode);
    virtual bool PickOrthoPointZ(const Vec3f& point, float& result, int32_t mode);

    bool Release(int32_t mode) override;

private:
    bool PickMesh(EPickAxis axis, const Vec3f& point, float* result, int32_t mode);
    // Reads the event, sound and placement children shared by every way the model was chosen.
    void LoadPlacement(TiXmlElement* element, uint32_t flags);
    void LoadSoundsAndCommands(TiXmlElement* element);
};

} // namespace qorgame
