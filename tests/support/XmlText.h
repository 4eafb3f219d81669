#pragma once
// XML text parsed into a document that keeps its root element, for the tests that hand an element to a loader.

#include <tinyxml.h>

#include <string>

namespace qortest
{

struct SXml
{
    explicit SXml(const std::string& text)
    {
        document.Parse(text.c_str());
        root = document.RootElement();
    }
    TiXmlDocument document;
    TiXmlElement* root = nullptr;
};

} // namespace qortest
