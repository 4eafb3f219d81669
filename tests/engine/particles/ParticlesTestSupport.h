#pragma once
// Shared pieces of the particle tests: XML text parsed into an element, generators read from an attribute list,
// and the shared vector comparisons.

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <memory>
#include <string>

#include "particles/PPCommon.h"
#include "particles/PPPosArray.h"
#include "particles/PPValue.h"
#include "support/MathNear.h"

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

using qortest::Show;
using qortest::VecNear;

} // namespace parttest
