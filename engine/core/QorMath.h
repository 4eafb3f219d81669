#pragma once
// Vectors and the 4x4 matrix: row vectors multiplied from the left, translation in the fourth row.

#include <cmath>

#include "core/Rect2.h"

namespace qormath
{

template <typename T> struct Vec2
{
    T x{}, y{};
    Vec2() = default;
    Vec2(T x_, T y_) : x(x_), y(y_) {}
};

template <typename T> struct Vec3
{
    T x{}, y{}, z{};
    Vec3() = default;
    Vec3(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}
};

// An axis-aligned box: its minimum and maximum corner.
template <typename T> struct AABBox3
{
    Vec3<T> vMin;
    Vec3<T> vMax;
};

template <typename T> inline Vec3<T> Cross(const Vec3<T>& a, const Vec3<T>& b)
{
    return Vec3<T>(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

template <typename T> inline T Dot(const Vec3<T>& a, const Vec3<T>& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

template <typename T> struct Mat4
{
    T m[4][4];

    // A zero matrix, not the identity.
    Mat4()
    {
        for (auto& row : m)
        {
            for (auto& v : row)
            {
                v = T(0);
            }
        }
    }

    void Identity()
    {
        for (int i = 0; i < 4; ++i)
        {
            for (int j = 0; j < 4; ++j)
            {
                m[i][j] = (i == j) ? T(1) : T(0);
            }
        }
    }

    Mat4 operator*(const Mat4& rhs) const
    {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
        {
            for (int j = 0; j < 4; ++j)
            {
                T sum = T(0);
                for (int k = 0; k < 4; ++k)
                {
                    sum += m[i][k] * rhs.m[k][j];
                }
                r.m[i][j] = sum;
            }
        }
        return r;
    }

    T* Data() { return &m[0][0]; }
    const T* Data() const { return &m[0][0]; }
};

// A left-handed view matrix from the eye, a viewing direction (not a target point) and the up vector.
void MatrixLookAtLH(Mat4<float>* result, const Vec3<float>* eye, const Vec3<float>* dir, const Vec3<float>* up);

} // namespace qormath
