#include "objects/BaseGeometryObject.h"

#include <cmath>
#include <initializer_list>
#include <memory>

namespace qorgame
{

namespace
{
const Vec3f kDefaultRight(1.0f, 0.0f, 0.0f);
const Vec3f kDefaultUp(0.0f, 1.0f, 0.0f);
const Vec3f kDefaultDirection(0.0f, 0.0f, 1.0f);
const Vec3f kDefaultScale(1.0f, 1.0f, 1.0f);

// A basis of right, up and direction, each the cross product of the next two in that cycle.
struct SBasis
{
    Vec3f& right;
    Vec3f& up;
    Vec3f& direction;

    // Makes `axis` (one of the three) the cross product of the other two.
    void Rebuild(const Vec3f& axis)
    {
        if (&axis == &right)
        {
            right = qormath::Cross(up, direction);
        }
        else if (&axis == &up)
        {
            up = qormath::Cross(direction, right);
        }
        else
        {
            direction = qormath::Cross(right, up);
        }
    }

    // Rebuilds the two axes other than `kept` around it, first the one of `a` and `b` that lies nearer to `kept`
    // (`b` on a tie), so that an axis nearly parallel to it is not used to build the other; then normalises all.
    void RebuildAround(const Vec3f& kept, const Vec3f& a, const Vec3f& b)
    {
        const Vec3f k = Normalised(kept);
        const bool aFirst = std::fabs(qormath::Dot(a, k)) > std::fabs(qormath::Dot(b, k));
        Rebuild(aFirst ? a : b);
        Rebuild(aFirst ? b : a);
        Normalise(right);
        Normalise(direction);
        Normalise(up);
    }
};

// Turns each of `axes` by `rotation`, keeping them of unit length.
void TurnAxes(const Mat4f& rotation, std::initializer_list<Vec3f*> axes)
{
    for (Vec3f* axis : axes)
    {
        *axis = Normalised(TransformNormal(*axis, rotation));
    }
}

// The saved position, made from the current one when there is none yet.
Vec3f& SavedPosition(std::unique_ptr<Vec3f>& saved, const Vec3f& position)
{
    if (!saved)
    {
        saved = std::make_unique<Vec3f>(position);
    }
    return *saved;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Life cycle

CBaseGeometryObject::CBaseGeometryObject(bool calculateTemp2D) : m_bCalculateTemp2D(calculateTemp2D)
{
    ResetGeometry();
    // Only this class's updates run here: the object is not yet of a derived class.
    CBaseGeometryObject::UpdateOrientationMatrix();
    CBaseGeometryObject::UpdateTranslateMatrix();
}

CBaseGeometryObject::CBaseGeometryObject(const CBaseGeometryObject& other)
    : CBaseObject(other), m_bCalculateTemp2D(other.m_bCalculateTemp2D)
{
    ResetGeometry();
    CBaseGeometryObject::UpdateOrientationMatrix();
    CBaseGeometryObject::UpdateTranslateMatrix();
    CBaseGeometryObject::operator=(other);
}

CBaseGeometryObject& CBaseGeometryObject::operator=(const CBaseGeometryObject& other)
{
    if (this == &other)
    {
        return *this;
    }
    m_pSavePos.reset();
    CBaseObject::operator=(other);
    m_vLocalOpornPoint = other.m_vLocalOpornPoint;
    m_vOpornPoint = other.m_vOpornPoint;
    m_vPosition = other.m_vPosition;
    m_vRight = other.m_vRight;
    m_vDirection = other.m_vDirection;
    m_vUp = other.m_vUp;
    m_vScale = other.m_vScale;
    m_matWorld = other.m_matWorld;
    m_matTemp2D = other.m_matTemp2D;
    UpdateTranslateMatrix();
    UpdateOrientationMatrix();
    m_bRender2D = other.m_bRender2D;
    m_bCalculateTemp2D = other.m_bCalculateTemp2D;
    if (other.m_pSavePos)
    {
        m_pSavePos = std::make_unique<Vec3f>(*other.m_pSavePos);
    }
    return *this;
}

CBaseGeometryObject::~CBaseGeometryObject()
{
    CBaseGeometryObject::Release(0);
}

void CBaseGeometryObject::ResetGeometry()
{
    m_pSavePos.reset();
    m_vLocalOpornPoint = Vec3f();
    m_vOpornPoint = Vec3f();
    m_vPosition = Vec3f();
    m_vRight = kDefaultRight;
    m_vDirection = kDefaultDirection;
    m_vUp = kDefaultUp;
    m_vScale = kDefaultScale;
    for (Mat4f* m :
         {&m_matLocation, &m_matTemp, &m_matTempWorld, &m_matTemp2D, &m_matWorld, &m_matOrientation, &m_matTranslate})
    {
        m->Identity();
    }
}

bool CBaseGeometryObject::Release(int32_t mode)
{
    ResetGeometry();
    return true;
}

void CBaseGeometryObject::LoadTransformForMesh()
{
    m_vOpornPoint = Vec3f();
    m_vLocalOpornPoint = Vec3f();
    m_vPosition = Vec3f();
    m_vRight = kDefaultRight;
    m_vDirection = kDefaultDirection;
    m_vUp = kDefaultUp;
    m_vScale = kDefaultScale;
    m_matWorld.Identity();
    m_matTemp2D.Identity();
    UpdateTranslateMatrix();
    UpdateOrientationMatrix();
}

// ---------------------------------------------------------------------------------------------------------------
// Matrix updates

void CBaseGeometryObject::UpdateOrientationMatrix()
{
    SetMatrixRow(m_matOrientation, 0, m_vRight, 0.0f);
    SetMatrixRow(m_matOrientation, 1, m_vUp, 0.0f);
    SetMatrixRow(m_matOrientation, 2, m_vDirection, 0.0f);
    SetMatrixRow(m_matOrientation, 3, Vec3f(), 1.0f);
    SetMatrixRow(m_matLocation, 0, Vec3f(m_vScale.x * m_vRight.x, m_vScale.x * m_vRight.y, m_vScale.x * m_vRight.z),
                 0.0f);
    SetMatrixRow(m_matLocation, 1, Vec3f(m_vScale.y * m_vUp.x, m_vScale.y * m_vUp.y, m_vScale.y * m_vUp.z), 0.0f);
    SetMatrixRow(m_matLocation, 2,
                 Vec3f(m_vScale.z * m_vDirection.x, m_vScale.z * m_vDirection.y, m_vScale.z * m_vDirection.z), 0.0f);
    UpdateTempMatrix();
}

void CBaseGeometryObject::UpdateScaleMatrix()
{
    const float scale[3] = {m_vScale.x, m_vScale.y, m_vScale.z};
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            m_matLocation.m[row][column] = scale[row] * m_matOrientation.m[row][column];
        }
    }
    UpdateTempMatrix();
}

void CBaseGeometryObject::UpdateTranslateMatrix()
{
    const Vec3f translation = Sub(m_vPosition, m_vOpornPoint);
    SetMatrixRow(m_matLocation, 3, translation, 1.0f);
    SetMatrixRow(m_matTranslate, 3, translation, 1.0f);
    UpdateTempMatrix();
}

void CBaseGeometryObject::UpdateTempMatrix()
{
    const Vec3f pivot(-m_vLocalOpornPoint.x, -m_vLocalOpornPoint.y, -m_vLocalOpornPoint.z);
    m_matTemp = TranslationMatrix(pivot) * m_matLocation;
    m_matTempWorld = m_matTemp * m_matWorld;
    m_matTemp = m_matTempWorld;
    m_matTemp2D = m_matTempWorld;
    if (m_bCalculateTemp2D)
    {
        UpdateTempMatrix2D();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Basis rebuilds

void CBaseGeometryObject::CalculateOrientationMatrixDirUp()
{
    SBasis basis{m_vRight, m_vUp, m_vDirection};
    basis.Rebuild(m_vRight);
    basis.Rebuild(m_vUp);
    Normalise(m_vRight);
    Normalise(m_vDirection);
    Normalise(m_vUp);
}

void CBaseGeometryObject::CalculateOrientationMatrixDir()
{
    SBasis{m_vRight, m_vUp, m_vDirection}.RebuildAround(m_vDirection, m_vUp, m_vRight);
}

void CBaseGeometryObject::CalculateOrientationMatrixUp()
{
    SBasis{m_vRight, m_vUp, m_vDirection}.RebuildAround(m_vUp, m_vDirection, m_vRight);
}

void CBaseGeometryObject::CalculateOrientationMatrixRight()
{
    SBasis{m_vRight, m_vUp, m_vDirection}.RebuildAround(m_vRight, m_vUp, m_vDirection);
}

// ---------------------------------------------------------------------------------------------------------------
// Position, basis, pivots and scale in 3D units

void CBaseGeometryObject::SetPosition3D(const Vec3f& v)
{
    m_vPosition = v;
    UpdateTranslateMatrix();
}

void CBaseGeometryObject::SetPositionX3D(float x)
{
    m_vPosition.x = x;
    UpdateTranslateMatrix();
}

void CBaseGeometryObject::SetPositionY3D(float y)
{
    m_vPosition.y = y;
    UpdateTranslateMatrix();
}

void CBaseGeometryObject::SetPositionZ3D(float z)
{
    m_vPosition.z = z;
    UpdateTranslateMatrix();
}

void CBaseGeometryObject::AddPosition3D(const Vec3f& v)
{
    SetPosition3D(Add(m_vPosition, v));
}

void CBaseGeometryObject::AddPositionX3D(float x)
{
    AddPosition3D(Vec3f(x, 0.0f, 0.0f));
}

void CBaseGeometryObject::AddPositionY3D(float y)
{
    AddPosition3D(Vec3f(0.0f, y, 0.0f));
}

void CBaseGeometryObject::AddPositionZ3D(float z)
{
    AddPosition3D(Vec3f(0.0f, 0.0f, z));
}

void CBaseGeometryObject::SetDirection3D(const Vec3f& v)
{
    m_vDirection = v;
    CalculateOrientationMatrixDir();
    UpdateOrientationMatrix();
}

void CBaseGeometryObject::SetUp3D(const Vec3f& v)
{
    m_vUp = v;
    CalculateOrientationMatrixUp();
    UpdateOrientationMatrix();
}

void CBaseGeometryObject::SetOrientation3D(const Vec3f& direction, const Vec3f& up)
{
    m_vDirection = direction;
    m_vUp = up;
    CalculateOrientationMatrixDirUp();
    UpdateOrientationMatrix();
}

void CBaseGeometryObject::GetOrientation3D(Vec3f& direction, Vec3f& up, Vec3f& right)
{
    direction = m_vDirection;
    up = m_vUp;
    right = m_vRight;
}

Vec3f CBaseGeometryObject::GetPosition3D()
{
    return m_vPosition;
}

Vec3f CBaseGeometryObject::GetDirection3D()
{
    return m_vDirection;
}

Vec3f CBaseGeometryObject::GetRight3D()
{
    return m_vRight;
}

Vec3f CBaseGeometryObject::GetUp3D()
{
    return m_vUp;
}

void CBaseGeometryObject::SetNewOpornPoint3D(const Vec3f& v, bool keep)
{
    if (keep)
    {
        SetPosition3D(Sub(Add(m_vPosition, m_vOpornPoint), v));
    }
    m_vOpornPoint = v;
    UpdateTranslateMatrix();
}

void CBaseGeometryObject::SetLocalOpornPoint3D(const Vec3f& v)
{
    const Vec3f oldPivot(-m_vLocalOpornPoint.x, -m_vLocalOpornPoint.y, -m_vLocalOpornPoint.z);
    const Mat4f placed = TranslationMatrix(oldPivot) * m_matLocation;
    m_vLocalOpornPoint = v;
    SetPosition3D(TransformPoint(v, placed));
}

void CBaseGeometryObject::SetWorldOpornPoint3D(const Vec3f& v)
{
    const Vec3f oldPivot(-m_vLocalOpornPoint.x, -m_vLocalOpornPoint.y, -m_vLocalOpornPoint.z);
    const Mat4f toModel = InverseMatrix(TranslationMatrix(oldPivot) * m_matLocation);
    m_vLocalOpornPoint = TransformPoint(v, toModel);
    SetPosition3D(v);
}

Vec3f CBaseGeometryObject::GetLocalOpornPoint3D()
{
    return m_vLocalOpornPoint;
}

Vec3f CBaseGeometryObject::GetOpornPoint3D()
{
    return m_vOpornPoint;
}

void CBaseGeometryObject::SetScaleX(float x)
{
    m_vScale.x = x;
    UpdateScaleMatrix();
}

void CBaseGeometryObject::SetScaleY(float y)
{
    m_vScale.y = y;
    UpdateScaleMatrix();
}

void CBaseGeometryObject::SetScaleZ(float z)
{
    m_vScale.z = z;
    UpdateScaleMatrix();
}

void CBaseGeometryObject::SetScale(float x, float y, float z)
{
    m_vScale = Vec3f(x, y, z);
    UpdateScaleMatrix();
}

void CBaseGeometryObject::SetScale(const Vec3f& v)
{
    m_vScale = v;
    UpdateScaleMatrix();
}

void CBaseGeometryObject::AddScale(const Vec3f& v)
{
    m_vScale = Add(m_vScale, v);
    UpdateScaleMatrix();
}

void CBaseGeometryObject::MultiplyScale(const Vec3f& v)
{
    m_vScale = Mul(m_vScale, v);
    UpdateScaleMatrix();
}

float CBaseGeometryObject::GetScaleX()
{
    return m_vScale.x;
}

float CBaseGeometryObject::GetScaleY()
{
    return m_vScale.y;
}

float CBaseGeometryObject::GetScaleZ()
{
    return m_vScale.z;
}

Vec3f CBaseGeometryObject::GetScale()
{
    return m_vScale;
}

// ---------------------------------------------------------------------------------------------------------------
// Matrices in 3D units

void CBaseGeometryObject::SetWorldMatrix3D(const Mat4f& m)
{
    m_matWorld = m;
    UpdateTempMatrix();
}

void CBaseGeometryObject::SetLocationMatrix3D(const Mat4f& m)
{
    m_vRight = MatrixRow(m, 0);
    m_vUp = MatrixRow(m, 1);
    m_vDirection = MatrixRow(m, 2);
    m_vPosition = MatrixRow(m, 3);
    m_vScale = Vec3f(VectorLength(m_vRight), VectorLength(m_vUp), VectorLength(m_vDirection));
    Normalise(m_vDirection);
    Normalise(m_vRight);
    Normalise(m_vUp);
    UpdateOrientationMatrix();
    UpdateTranslateMatrix();
}

void CBaseGeometryObject::SetOrientationMatrix3D(const Mat4f& m)
{
    m_vRight = Normalised(MatrixRow(m, 0));
    m_vUp = Normalised(MatrixRow(m, 1));
    m_vDirection = Normalised(MatrixRow(m, 2));
    UpdateOrientationMatrix();
}

void CBaseGeometryObject::SetTranslateMatrix3D(const Mat4f& m)
{
    m_vPosition = MatrixRow(m, 3);
    UpdateTranslateMatrix();
}

Mat4f CBaseGeometryObject::GetWorldMatrix3D()
{
    return m_matWorld;
}

void CBaseGeometryObject::GetWorldMatrix3D(Mat4f& out)
{
    out = m_matWorld;
}

Mat4f CBaseGeometryObject::GetTempMatrix3D()
{
    return m_matTemp;
}

void CBaseGeometryObject::GetTempMatrix3D(Mat4f& out)
{
    out = m_matTemp;
}

Mat4f CBaseGeometryObject::GetLocationMatrix3D()
{
    return m_matLocation;
}

void CBaseGeometryObject::GetLocationMatrix3D(Mat4f& out)
{
    out = m_matLocation;
}

Mat4f CBaseGeometryObject::GetOrientationMatrix3D()
{
    return m_matOrientation;
}

void CBaseGeometryObject::GetOrientationMatrix3D(Mat4f& out)
{
    out = m_matOrientation;
}

Mat4f CBaseGeometryObject::GetTranslateMatrix3D()
{
    return m_matTranslate;
}

void CBaseGeometryObject::GetTranslateMatrix3D(Mat4f& out)
{
    out = m_matTranslate;
}

// ---------------------------------------------------------------------------------------------------------------
// Rotations

void CBaseGeometryObject::RotateAxisZ(float angle)
{
    if (angle == 0.0f)
    {
        return;
    }
    TurnAxes(RotationMatrix(m_vDirection, angle), {&m_vRight, &m_vUp});
    UpdateOrientationMatrix();
}

void CBaseGeometryObject::RotateAxisY(float angle)
{
    if (angle == 0.0f)
    {
        return;
    }
    TurnAxes(RotationMatrix(m_vUp, angle), {&m_vDirection, &m_vRight});
    UpdateOrientationMatrix();
}

void CBaseGeometryObject::RotateAxisX(float angle)
{
    if (angle == 0.0f)
    {
        return;
    }
    TurnAxes(RotationMatrix(m_vRight, angle), {&m_vDirection, &m_vUp});
    UpdateOrientationMatrix();
}

void CBaseGeometryObject::RotateAxis(const Vec3f& axis, float angle)
{
    if (angle == 0.0f)
    {
        return;
    }
    TurnAxes(RotationMatrix(axis, angle), {&m_vDirection, &m_vUp, &m_vRight});
    UpdateOrientationMatrix();
}

void CBaseGeometryObject::Rotate2D(float angle)
{
    RotateAxisZ(angle);
}

void CBaseGeometryObject::SetAngleAxisZ(float angle)
{
    m_vUp = MatrixRow(RotationMatrix(m_vDirection, angle), 1);
    CalculateOrientationMatrixUp();
    UpdateOrientationMatrix();
}

void CBaseGeometryObject::SetAngleAxisY(float angle)
{
    m_vDirection = MatrixRow(RotationMatrix(m_vUp, angle), 2);
    CalculateOrientationMatrixDir();
    UpdateOrientationMatrix();
}

void CBaseGeometryObject::SetAngleAxisX(float angle)
{
    const Mat4f rotation = RotationMatrix(m_vRight, angle);
    m_vDirection = MatrixRow(rotation, 2);
    m_vUp = MatrixRow(rotation, 1);
    CalculateOrientationMatrixDirUp();
    UpdateOrientationMatrix();
}

float CBaseGeometryObject::GetAngleAxisZ()
{
    return 0.0f;
}

float CBaseGeometryObject::GetAngleAxisY()
{
    const float length = VectorLength(m_vDirection);
    if (length == 0.0f)
    {
        return 0.0f;
    }
    // Rounding can put the ratio a hair outside [-1, 1], where asin has no value.
    const float ratio = std::fmax(-1.0f, std::fmin(1.0f, m_vDirection.x / length));
    return -std::asin(ratio);
}

float CBaseGeometryObject::GetAngleAxisX()
{
    return 0.0f;
}

void CBaseGeometryObject::RotateWorldAxis(const Vec3f& axis, float angle)
{
    if (angle == 0.0f)
    {
        return;
    }
    const Mat4f rotation = RotationMatrix(axis, angle);
    TurnAxes(rotation, {&m_vDirection, &m_vUp, &m_vRight});
    m_vPosition = TransformNormal(m_vPosition, rotation);
    UpdateOrientationMatrix();
    UpdateTranslateMatrix();
}

void CBaseGeometryObject::RotateWorldAxisZ(float angle)
{
    RotateWorldAxis(Vec3f(0.0f, 0.0f, 1.0f), angle);
}

void CBaseGeometryObject::RotateWorldAxisY(float angle)
{
    RotateWorldAxis(Vec3f(0.0f, 1.0f, 0.0f), angle);
}

void CBaseGeometryObject::RotateWorldAxisX(float angle)
{
    RotateWorldAxis(Vec3f(1.0f, 0.0f, 0.0f), angle);
}

void CBaseGeometryObject::RotateWorld2D(float angle)
{
    RotateWorldAxisZ(angle);
}

// ---------------------------------------------------------------------------------------------------------------
// 2D drawing flag and saved position

void CBaseGeometryObject::SetRender2D(bool render2D)
{
    m_bRender2D = render2D;
}

bool CBaseGeometryObject::GetRender2D()
{
    return m_bRender2D;
}

void CBaseGeometryObject::SavePos()
{
    SavedPosition(m_pSavePos, m_vPosition) = m_vPosition;
}

void CBaseGeometryObject::SavePosX()
{
    SavedPosition(m_pSavePos, m_vPosition).x = m_vPosition.x;
}

void CBaseGeometryObject::SavePosY()
{
    SavedPosition(m_pSavePos, m_vPosition).y = m_vPosition.y;
}

void CBaseGeometryObject::SavePosZ()
{
    SavedPosition(m_pSavePos, m_vPosition).z = m_vPosition.z;
}

void CBaseGeometryObject::LoadPos()
{
    if (m_pSavePos)
    {
        SetPosition3D(*m_pSavePos);
    }
}

void CBaseGeometryObject::LoadPosX()
{
    if (m_pSavePos)
    {
        SetPositionX3D(m_pSavePos->x);
    }
}

void CBaseGeometryObject::LoadPosY()
{
    if (m_pSavePos)
    {
        SetPositionY3D(m_pSavePos->y);
    }
}

void CBaseGeometryObject::LoadPosZ()
{
    if (m_pSavePos)
    {
        SetPositionZ3D(m_pSavePos->z);
    }
}

Vec3f CBaseGeometryObject::GetSavePos()
{
    return m_pSavePos ? *m_pSavePos : m_vPosition;
}

float CBaseGeometryObject::GetSavePosX()
{
    return GetSavePos().x;
}

float CBaseGeometryObject::GetSavePosY()
{
    return GetSavePos().y;
}

float CBaseGeometryObject::GetSavePosZ()
{
    return GetSavePos().z;
}

bool CBaseGeometryObject::IsSavePos()
{
    return !m_pSavePos;
}

} // namespace qorgame
