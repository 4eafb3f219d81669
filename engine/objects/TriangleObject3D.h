#pragma once
// A placed triangle set: the hit mesh of a clickable scene object (a model of a triangle-set file) under the
// geometry object's placement. It answers the orthographic picks along X, Y and Z (OrthoPick.h; the scenes use Y
// and keep the hit with the largest h), gives eight anchor points on its drawn box, draws random points of its
// surface through a region, and draws itself in a translucent colour for checking. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Color.h"
#include "mesh/MeshTri.h"
#include "objects/BaseGeometryObject.h"
#include "objects/GeometryRegion3D.h"

class TiXmlElement;

namespace qorgame
{

class CTriangleObject3D : public CBaseGeometryObject
{
public:
    CTriangleObject3D();
    // Geometry, hit mesh (shared) and region; the debug material copied.
    CTriangleObject3D& operator=(const CTriangleObject3D& other);
    // Release (1).
    ~CTriangleObject3D() override;

    // The cloning factory builds its copies with these.
    friend class QORFactory;

protected:
    CTriangleObject3D(const CTriangleObject3D& other);

    // The hit mesh's box.
    qormath::AABBox3<float> GetAABBoxPr() override;
    void FillListNameModels(std::vector<std::wstring>& list) override;

public:
    // Releases the object, then loads the model; "Null memory\n" without a render system. With flag 8 the model's
    // stored transform becomes the location matrix (and the saved position). The 2D flag is not touched.
    virtual bool LoadModel(const wchar_t* path, const wchar_t* nameModel, uint32_t flags);
    virtual bool LoadModel(const wchar_t* path, int32_t numberModel, uint32_t flags);
    // The picks: true for the first triangle hit in mesh order; result (when given) its h. Nothing loaded: false.
    virtual bool PickOrthoPointX(const Vec3f& point, int32_t mode);
    virtual bool PickOrthoPointX(const Vec3f& point, float& result, int32_t mode);
    virtual bool PickOrthoPointY(const Vec3f& point, int32_t mode);
    virtual bool PickOrthoPointY(const Vec3f& point, float& result, int32_t mode);
    virtual bool PickOrthoPointZ(const Vec3f& point, int32_t mode);
    virtual bool PickOrthoPointZ(const Vec3f& point, float& result, int32_t mode);
    // The region over the hit mesh as loaded now.
    virtual bool CreateRegion();
    // A random point of the region, through the temp matrix when transformed is not 0; the region's result.
    virtual bool GetPoint(Vec3f& out, int32_t transformed);
    virtual void ReleaseRegion();

    // Anchor points of the drawn box (first corner x0, z0; second x1, z1), each at the box's middle depth: top is
    // z1, bottom z0, left x0, right x1, a missing side the middle of its axis.
    Vec3f GetAABBoxPos3DTop();
    Vec3f GetAABBoxPos3DTopLeft();
    Vec3f GetAABBoxPos3DLeft();
    Vec3f GetAABBoxPos3DBotLeft();
    Vec3f GetAABBoxPos3DBot();
    Vec3f GetAABBoxPos3DBotRight();
    Vec3f GetAABBoxPos3DRight();
    Vec3f GetAABBoxPos3DTopRight();

    using CBaseGeometryObject::Load;
    // The hit mesh's data in or out (the model is remembered); true.
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    // "FileName" and "NameModel", then LoadModel; "Null memory\n" and false for a null element.
    bool Load(TiXmlElement* element, uint32_t flags) override;
    // "NameModel" from the default file.
    bool Load(TiXmlElement* element, const std::wstring& defaultFile, uint32_t flags) override;
    // RenderEx with every flag set.
    bool Render() override;
    // The world transform = temp matrix, the debug material when flag3, the set drawn with flag1 as its settings
    // switch. No visibility test: the owner decides. True without a render system.
    bool RenderEx(bool flag1, bool flag2, bool flag3, bool flag4, bool flag5, bool flag6) override;
    // Nothing; 0.
    int32_t Update(float seconds, CMouseCursor* cursor) override;
    // Back to the start transform, then the hit mesh's stored transform when one is loaded.
    void LoadTransformForMesh() override;
    // The drawn box overlaps the rectangle (x against left-right, z against bottom-top; touching counts).
    bool InRect(qormath::Rect2<float> rect) override;
    // Debug material, placement, hit mesh and region released; the geometry's result.
    bool Release(int32_t mode) override;

    qorcore::CMeshTri& GetMesh() { return m_Mesh; }
    // The region its random points come from; empty until CreateRegion.
    CGeometryRegion3D& GetRegion() { return m_Region; }

protected:
    bool PickMesh(int32_t axis, const Vec3f& point, float* result, int32_t mode);
    void ResetDebugMaterial();

    qorcore::CMeshTri m_Mesh;
    CGeometryRegion3D m_Region;
    SColorMaterial m_DebugMaterial;
};

} // namespace qorgame
