#include "particles/ParticleMatrices.h"

#include <cmath>

#include "objects/GeometryMath.h"

namespace qormath
{

Mat4<float> MatRotationY(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Mat4<float> m;
    m.m[0][0] = c;
    m.m[0][2] = s;
    m.m[1][1] = 1.0f;
    m.m[2][0] = -s;
    m.m[2][2] = c;
    m.m[3][3] = 1.0f;
    return m;
}

Mat4<float> MatLookDir(const Vec3<float>& position, const Vec3<float>& direction, const Vec3<float>& upHint)
{
    const Vec3<float> rightRaw = Cross(upHint, direction);
    const Vec3<float> right = qorgame::Normalised(rightRaw);
    const Vec3<float> up = qorgame::Normalised(Cross(direction, rightRaw));
    const Vec3<float> forward = qorgame::Normalised(direction);
    Mat4<float> m;
    qorgame::SetMatrixRow(m, 0, right, 0.0f);
    qorgame::SetMatrixRow(m, 1, up, 0.0f);
    qorgame::SetMatrixRow(m, 2, forward, 0.0f);
    qorgame::SetMatrixRow(m, 3, position, 1.0f);
    return m;
}

} // namespace qormath
