#pragma once
// Shared pieces of the particle tests: XML text parsed into an element, generators read from an attribute list,
// and vector comparisons.

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "particles/PPCommon.h"
#include "particles/PPPosArray.h"
#include "particles/PPValue.h"

namespace parttest
{

using qorgame::PPVec3;

// A parsed document that keeps its root element.
struct SXml
{
    explicit SXml(const std::string& text)
    {
        document.Parse(text.c_str());
        root = document.RootElement();
    }
    TiXmlDocument document;
    const TiXmlElement* root = nullptr;
};

// A generator read from `<V attributes>children</V>`.
template <typename G>
G ReadGenerator(const std::string& attributes, const std::string& children = "", const char* prefix = "")
{
    SXml xml("<V " + attributes + ">" + children + "</V>");
    G generator;
    if constexpr (std::is_same_v<G, qorgame::CPPPosArray>)
    {
        generator.Load(xml.root);
    }
    else
    {
        generator.Load(xml.root, prefix);
    }
    return generator;
}

inline std::string Show(const PPVec3& v)
{
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

inline ::testing::AssertionResult VecNear(const PPVec3& actual, const PPVec3& expected, float tolerance = 1e-4f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Show(actual) << " is not " << Show(expected);
}

} // namespace parttest
