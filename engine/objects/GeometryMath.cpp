#include "objects/GeometryMath.h"

#include <algorithm>
#include <cmath>

namespace qorgame
{

float VectorLength(const Vec3f& v)
{
    const float squared = qormath::Dot(v, v);
    return squared != 1.0f ? std::sqrt(squared) : 1.0f;
}

Vec3f Normalised(const Vec3f& v)
{
    const float length = VectorLength(v);
    if (length == 1.0f || length == 0.0f)
    {
        return v;
    }
    return Vec3f(v.x / length, v.y / length, v.z / length);
}

Mat4f IdentityMatrix()
{
    Mat4f m;
    m.Identity();
    return m;
}

Mat4f TranslationMatrix(const Vec3f& v)
{
    Mat4f m = IdentityMatrix();
    SetMatrixRow(m, 3, v, 1.0f);
    return m;
}

Mat4f RotationMatrix(const Vec3f& axis, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float k = 1.0f - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    Mat4f m;
    SetMatrixRow(m, 0, Vec3f(x * x * k + c, x * y * k - z * s, x * z * k + y * s), 0.0f);
    SetMatrixRow(m, 1, Vec3f(x * y * k + z * s, y * y * k + c, y * z * k - x * s), 0.0f);
    SetMatrixRow(m, 2, Vec3f(x * z * k - y * s, y * z * k + x * s, z * z * k + c), 0.0f);
    SetMatrixRow(m, 3, Vec3f(0.0f, 0.0f, 0.0f), 1.0f);
    return m;
}

Vec3f MatrixRow(const Mat4f& m, int row)
{
    return Vec3f(m.m[row][0], m.m[row][1], m.m[row][2]);
}

void SetMatrixRow(Mat4f& m, int row, const Vec3f& v, float w)
{
    m.m[row][0] = v.x;
    m.m[row][1] = v.y;
    m.m[row][2] = v.z;
    m.m[row][3] = w;
}

Vec3f TransformPoint(const Vec3f& v, const Mat4f& m)
{
    return Vec3f(v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0],
                 v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1],
                 v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2]);
}

Vec3f TransformNormal(const Vec3f& v, const Mat4f& m)
{
    return Vec3f(v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
                 v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
                 v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]);
}

Mat4f InverseMatrix(const Mat4f& source)
{
    const float* a = source.Data();
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];

    const float determinant = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (determinant == 0.0f)
    {
        return IdentityMatrix();
    }
    Mat4f result;
    float* out = result.Data();
    for (int i = 0; i < 16; ++i)
    {
        out[i] = inv[i] / determinant;
    }
    return result;
}

namespace
{

// [a, b] overlaps [c, d], touching ends included.
bool Overlaps(float a, float b, float c, float d)
{
    return (c <= a && a <= d) || (a <= c && c <= b);
}

} // namespace

bool BoxOverlapsRect(const qormath::AABBox3<float>& box, const qormath::Rect2<float>& rect)
{
    const float x0 = std::min(box.vMin.x, box.vMax.x), x1 = std::max(box.vMin.x, box.vMax.x);
    const float z0 = std::min(box.vMin.z, box.vMax.z), z1 = std::max(box.vMin.z, box.vMax.z);
    return Overlaps(x0, x1, rect.left, rect.right) && Overlaps(z0, z1, rect.bottom, rect.top);
}

} // namespace qorgame
