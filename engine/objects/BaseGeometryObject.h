#pragma once
// The geometry object: an object with a place in the scene. It keeps a position P, an anchor offset Q, a local
// pivot L, an orthonormal basis (right R, up U, direction D), a scale S and a parent (world) matrix, and after
// every change the seven matrices that follow from them:
//   orientation  rows (R, 0), (U, 0), (D, 0), (0, 0, 0, 1)
//   translate    identity with row 3 = (P - Q, 1)
//   location     rows (S.x R, 0), (S.y U, 0), (S.z D, 0), (P - Q, 1)
//   temp = temp world = T(-L) x location x world; temp 2D = temp, or its 2D form in screen pixels for objects
//   built with the 2D flag (widgets).
// So a model point X is drawn at ((X - L) x S.O + P - Q) x world. Every update is virtual, so a derived class
// that follows the object (a trigger, a widget) sees every setter.
//
// Positions, pivots, directions and matrices are set and read in 3D units (the forms ending in 3D) or with a
// coordinate kind: 0 screen pixels, 1 2D design units (origin top-left, y down), 2 3D units. The 2D picture is
// the 3D X-Z plane: 2D x follows X, 2D y grows as Z falls, and the third 2D value is Y. Kinds 0 and 1 convert
// through the render system's conversions (GetObjectRenderSystem); any other kind makes a setter do nothing, a getter
// that returns a value return zeros, and a getter with an output leave it alone. Angles are radians. Main thread only.

#include <cstdint>
#include <memory>

#include "objects/BaseObject.h"
#include "objects/GeometryMath.h"

namespace qorgame
{

// Coordinate kinds of placed objects.
constexpr int32_t kCoordScreen = 0;
constexpr int32_t kCoordUnits2D = 1;
constexpr int32_t kCoordUnits3D = 2;

// Modes of GetAABBox and GetRect: the box about the local pivot, the drawn box (temp matrix), the placed box
// (location matrix, no world). Any other mode counts as the drawn box.
constexpr int32_t kBoxLocal = 0;
constexpr int32_t kBoxDrawn = 1;
constexpr int32_t kBoxPlaced = 2;

class CBaseGeometryObject : public CBaseObject
{
public:
    // The flag makes every temp update also compute the 2D temp matrix; widgets pass true, everything else false.
    explicit CBaseGeometryObject(bool calculateTemp2D = false);
    // The object base's copy, a new state with the source's 2D flag, then the assignment.
    CBaseGeometryObject(const CBaseGeometryObject& other);
    // The object base's part; pivots, position, basis, scale, world and 2D temp matrices, the 2D flags and a copy
    // of the saved position. The other matrices are recomputed.
    CBaseGeometryObject& operator=(const CBaseGeometryObject& other);
    ~CBaseGeometryObject() override;

protected:
    // Matrix updates: each rewrites its rows and ends in UpdateTempMatrix.
    virtual void UpdateScaleMatrix();
    virtual void UpdateOrientationMatrix();
    // Basis rebuilds keeping D, U, R or D and U; each ends with R, D, U normalised. A zero vector stays zero.
    virtual void CalculateOrientationMatrixDir();
    virtual void CalculateOrientationMatrixUp();
    virtual void CalculateOrientationMatrixRight();
    virtual void CalculateOrientationMatrixDirUp();
    virtual void UpdateTranslateMatrix();
    // Derived classes that follow the object override it and call this one first.
    virtual void UpdateTempMatrix();
    // The 2D form of the temp matrix in screen pixels, with 0 as the third value of row 3.
    virtual void UpdateTempMatrix2D();

public:
    virtual void SetPosition(const Vec3f& v, int32_t kind);
    virtual void SetPosition3D(const Vec3f& v);
    virtual void SetPositionX(float x, int32_t kind);
    virtual void SetPositionX3D(float x);
    virtual void SetPositionY(float y, int32_t kind);
    virtual void SetPositionY3D(float y);
    virtual void SetPositionZ(float z, int32_t kind);
    virtual void SetPositionZ3D(float z);
    // The 2D vector is converted as a point, origin shift included.
    virtual void AddPosition(const Vec3f& v, int32_t kind);
    virtual void AddPosition3D(const Vec3f& v);
    virtual void AddPositionX3D(float x);
    virtual void AddPositionY3D(float y);
    virtual void AddPositionZ3D(float z);

    virtual void SetDirection(const Vec3f& v, int32_t kind);
    virtual void SetDirection3D(const Vec3f& v);
    virtual void SetUp3D(const Vec3f& v);
    virtual Vec3f GetPosition(int32_t kind);
    virtual Vec3f GetPosition3D();
    virtual Vec3f GetDirection(int32_t kind);
    virtual Vec3f GetDirection3D();
    virtual Vec3f GetRight3D();
    virtual Vec3f GetUp3D();

    // The anchor offset Q, subtracted from the position in the translation. With keep, the position first
    // becomes P + Q - v.
    virtual void SetNewOpornPoint(const Vec3f& v, int32_t kind, bool keep);
    virtual void SetNewOpornPoint3D(const Vec3f& v, bool keep);
    // The local pivot: the object keeps its place (while Q is zero) and turns about v from then on. In kinds 0 and
    // 1 the new position is the image of the model origin, not of the new pivot.
    virtual void SetLocalOpornPoint(const Vec3f& v, int32_t kind);
    virtual void SetLocalOpornPoint3D(const Vec3f& v);
    // The pivot given where it is drawn: L becomes the model point drawn at v, and P becomes v.
    virtual void SetWorldOpornPoint(const Vec3f& v, int32_t kind);
    virtual void SetWorldOpornPoint3D(const Vec3f& v);
    virtual Vec3f GetLocalOpornPoint(int32_t kind);
    virtual Vec3f GetLocalOpornPoint3D();
    virtual Vec3f GetOpornPoint(int32_t kind);
    virtual Vec3f GetOpornPoint3D();

    virtual void SetOrientation3D(const Vec3f& direction, const Vec3f& up);
    // Writes D, U and R.
    virtual void GetOrientation3D(Vec3f& direction, Vec3f& up, Vec3f& right);

    virtual void SetScaleX(float x);
    virtual void SetScaleY(float y);
    virtual void SetScaleZ(float z);
    virtual void SetScale(float x, float y, float z);
    virtual void SetScale(const Vec3f& v);
    virtual void AddScale(const Vec3f& v);
    // Componentwise.
    virtual void MultiplyScale(const Vec3f& v);
    virtual float GetScaleX();
    virtual float GetScaleY();
    virtual float GetScaleZ();
    virtual Vec3f GetScale();

    virtual void SetWorldMatrix3D(const Mat4f& m);
    virtual void SetWorldMatrix(const Mat4f& m, int32_t kind);
    // R, U, D from rows 0 to 2, P from row 3, S from the row lengths (a zero row gives a scale of 0).
    virtual void SetLocationMatrix3D(const Mat4f& m);
    // As the 3D form from the 3D form of m, except that the scale becomes (1, 1, 1).
    virtual void SetLocationMatrix(const Mat4f& m, int32_t kind);
    // R, U, D from rows 0 to 2, normalised; scale and position kept.
    virtual void SetOrientationMatrix3D(const Mat4f& m);
    virtual void SetOrientationMatrix(const Mat4f& m, int32_t kind);
    // P from row 3; the rest of m is ignored.
    virtual void SetTranslateMatrix3D(const Mat4f& m);
    virtual void SetTranslateMatrix(const Mat4f& m, int32_t kind);

    virtual Mat4f GetWorldMatrix3D();
    virtual void GetWorldMatrix3D(Mat4f& out);
    virtual Mat4f GetWorldMatrix(int32_t kind);
    virtual void GetWorldMatrix(Mat4f& out, int32_t kind);
    virtual Mat4f GetTempMatrix3D();
    virtual void GetTempMatrix3D(Mat4f& out);
    virtual Mat4f GetTempMatrix(int32_t kind);
    virtual void GetTempMatrix(Mat4f& out, int32_t kind);
    virtual Mat4f GetLocationMatrix3D();
    virtual void GetLocationMatrix3D(Mat4f& out);
    virtual Mat4f GetLocationMatrix(int32_t kind);
    virtual void GetLocationMatrix(Mat4f& out, int32_t kind);
    virtual Mat4f GetOrientationMatrix3D();
    virtual void GetOrientationMatrix3D(Mat4f& out);
    // The 2D form with row 3 = (0, 0, 0, 1).
    virtual Mat4f GetOrientationMatrix(int32_t kind);
    virtual void GetOrientationMatrix(Mat4f& out, int32_t kind);
    virtual Mat4f GetTranslateMatrix3D();
    virtual void GetTranslateMatrix3D(Mat4f& out);
    // The identity with the 2D point of the translation in row 3.
    virtual Mat4f GetTranslateMatrix(int32_t kind);
    virtual void GetTranslateMatrix(Mat4f& out, int32_t kind);

    // Rotations about the object's own axes; an angle of exactly 0 does nothing.
    virtual void Rotate2D(float angle);
    virtual void RotateAxis(const Vec3f& axis, float angle);
    virtual void RotateAxisZ(float angle);
    virtual void RotateAxisY(float angle);
    virtual void RotateAxisX(float angle);
    // Setting an angle rebuilds the basis even for 0.
    virtual void SetAngleAxisZ(float angle);
    virtual void SetAngleAxisY(float angle);
    virtual void SetAngleAxisX(float angle);
    // 0 for Z and X; for Y, -asin(D.x / |D|), 0 for a zero direction.
    virtual float GetAngleAxisZ();
    virtual float GetAngleAxisY();
    virtual float GetAngleAxisX();

    // Rotations of the basis and the position about a world axis through the origin; 0 does nothing.
    virtual void RotateWorld2D(float angle);
    virtual void RotateWorldAxisZ(float angle);
    virtual void RotateWorldAxisY(float angle);
    virtual void RotateWorldAxisX(float angle);
    virtual void RotateWorldAxis(const Vec3f& axis, float angle);

    virtual void SetRender2D(bool render2D);
    virtual bool GetRender2D();

    // The saved position: made on the first save (the component forms copy the whole position first).
    virtual void SavePos();
    virtual void SavePosX();
    virtual void SavePosY();
    virtual void SavePosZ();
    // Nothing while no position was saved.
    virtual void LoadPos();
    virtual void LoadPosX();
    virtual void LoadPosY();
    virtual void LoadPosZ();
    // The saved value, or the current position while none was saved.
    virtual Vec3f GetSavePos();
    virtual float GetSavePosX();
    virtual float GetSavePosY();
    virtual float GetSavePosZ();
    // True while no position has been saved.
    virtual bool IsSavePos();

    // Frees the saved position and returns every field and matrix to its start value (no temp update). True.
    bool Release(int32_t mode) override;
    // Back to the start transform (the saved position stays), as before taking a mesh's own transform.
    void LoadTransformForMesh() override;
    // The model box GetAABBoxPr () with both corners moved by T(-L) (mode 0), by T(-L) and the location matrix
    // (mode 2) or by the temp matrix (any other mode); the corners are not re-sorted.
    qormath::AABBox3<float> GetAABBox(int32_t mode) override;
    // GetAABBox (mode) as a rectangle in the kind's units (left, top, right, bottom, then |width| and |height|);
    // the initial rectangle for a kind outside 0 to 2.
    qormath::Rect2<float> GetRect(int32_t kind, int32_t mode) override;
    // The centre of the drawn box.
    Vec3f GetAABBoxPos3D();

protected:
    // The start state of the fields and matrices, without a temp update.
    void ResetGeometry();

    Vec3f m_vLocalOpornPoint;
    Vec3f m_vOpornPoint;
    std::unique_ptr<Vec3f> m_pSavePos;
    Vec3f m_vPosition;
    Vec3f m_vRight{1.0f, 0.0f, 0.0f};
    Vec3f m_vDirection{0.0f, 0.0f, 1.0f};
    Vec3f m_vUp{0.0f, 1.0f, 0.0f};
    Vec3f m_vScale{1.0f, 1.0f, 1.0f};
    Mat4f m_matLocation;
    Mat4f m_matTemp;
    Mat4f m_matTempWorld;
    Mat4f m_matTemp2D;
    Mat4f m_matWorld;
    Mat4f m_matOrientation;
    Mat4f m_matTranslate;
    bool m_bRender2D = false;
    bool m_bCalculateTemp2D = false;
};

} // namespace qorgame
