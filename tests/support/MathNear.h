#pragma once
// Comparisons of vectors and matrices with a tolerance, with both values shown when they differ.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "core/QorMath.h"

namespace qortest
{

inline std::string Show(const qormath::Vec3<float>& v)
{
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

inline std::string Show(const qormath::Mat4<float>& m)
{
    std::ostringstream out;
    for (const auto& row : m.m)
    {
        out << "(" << row[0] << ", " << row[1] << ", " << row[2] << ", " << row[3] << ")";
    }
    return out.str();
}

inline ::testing::AssertionResult VecNear(const qormath::Vec3<float>& actual, const qormath::Vec3<float>& expected,
                                          float tolerance = 1e-4f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Show(actual) << " is not " << Show(expected);
}

inline ::testing::AssertionResult MatNear(const qormath::Mat4<float>& actual, const qormath::Mat4<float>& expected,
                                          float tolerance = 1e-4f)
{
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            if (!(std::fabs(actual.m[i][j] - expected.m[i][j]) <= tolerance))
            {
                return ::testing::AssertionFailure()
                       << "element " << i * 4 + j << ": " << Show(actual) << " is not " << Show(expected);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace qortest
