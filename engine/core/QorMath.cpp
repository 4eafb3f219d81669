#include "core/QorMath.h"

namespace qormath
{

namespace
{
void Normalise(Vec3<float>& v)
{
    float squared = Dot(v, v);
    // A zero vector (a direction parallel to up, say) stays zero instead of becoming NaN.
    if (squared == 1.0f || squared == 0.0f)
    {
        return;
    }
    float length = std::sqrt(squared);
    if (length != 1.0f)
    {
        v.x /= length;
        v.y /= length;
        v.z /= length;
    }
}
} // namespace

void MatrixLookAtLH(Mat4<float>* result, const Vec3<float>* eye, const Vec3<float>* dir, const Vec3<float>* up)
{
    Vec3<float> r = Cross(*up, *dir);
    Vec3<float> u = Cross(*dir, r);
    Vec3<float> d = *dir;
    Normalise(r);
    Normalise(u);
    Normalise(d);
    float(*m)[4] = result->m;
    m[0][0] = r.x, m[0][1] = u.x, m[0][2] = d.x, m[0][3] = 0.0f;
    m[1][0] = r.y, m[1][1] = u.y, m[1][2] = d.y, m[1][3] = 0.0f;
    m[2][0] = r.z, m[2][1] = u.z, m[2][2] = d.z, m[2][3] = 0.0f;
    m[3][0] = -Dot(r, *eye), m[3][1] = -Dot(u, *eye), m[3][2] = -Dot(d, *eye), m[3][3] = 1.0f;
}

} // namespace qormath
