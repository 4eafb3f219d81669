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
#include "support/XmlText.h"

namespace parttest
{

using qorgame::PPVec3;

using qortest::SXml;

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
