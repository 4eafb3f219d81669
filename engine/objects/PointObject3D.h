#pragma once
// A placed list of points: one model of a point-set file (paths of camera moves and flights, centres and marks in
// scenes, the spline of a scrollable area) under the geometry object's placement. It draws nothing and has no
// per-frame work; callers read the points as stored or carried by the temp matrix. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "mesh/MeshPoint.h"
#include "objects/BaseGeometryObject.h"

class TiXmlElement;

namespace qorgame
{

class CPointObject3D : public CBaseGeometryObject
{
public:
    CPointObject3D();
    CPointObject3D(const CPointObject3D& other);
    // Geometry and point set (shared).
    CPointObject3D& operator=(const CPointObject3D& other);
    ~CPointObject3D() override;

protected:
    // The point set's box.
    qormath::AABBox3<float> GetAABBoxPr() override;
    void FillListNameModels(std::vector<std::wstring>& list) override;

public:
    // Drops the points only (the placement stays), then loads the model; "Null memory\n" without a render system.
    // With flag 8 the model's stored transform becomes the location matrix (and the saved position).
    virtual bool LoadModel(const wchar_t* path, const wchar_t* nameModel, uint32_t flags);
    virtual bool LoadModel(const wchar_t* path, int32_t numberModel, uint32_t flags);
    // 0 when nothing is loaded.
    virtual uint32_t GetCountPoints();
    // The stored point ((0, 0, 0) past the end), carried by the temp matrix when transformed.
    virtual Vec3f GetPoint(uint32_t index, bool transformed);
    // Replaces a stored point (model space).
    virtual void SetPoint(uint32_t index, const Vec3f& point);
    // Copies at most count points (as GetPoint does); the number copied, 0 for a null array.
    virtual uint32_t GetListPoints(Vec3f* out, uint32_t count, bool transformed);

    using CBaseGeometryObject::Load;
    // The point set's data in or out; true.
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    // "FileName" and "NameModel", then LoadModel; "Null memory\n" and false for a null element. The form with a
    // file is the object base's: it reads the common properties and loads no points.
    bool Load(TiXmlElement* element, uint32_t flags) override;
    // Draws nothing; true.
    bool Render() override;
    // Nothing; 0.
    int32_t Update(float seconds, CMouseCursor* cursor) override;
    // The point set, then the geometry; the geometry's result.
    bool Release(int32_t mode) override;
    // Back to the start transform, then the point set's stored transform when one is loaded.
    void LoadTransformForMesh() override;

    qorcore::CMeshPoint& GetMesh() { return m_Mesh; }

protected:
    qorcore::CMeshPoint m_Mesh;
};

} // namespace qorgame
