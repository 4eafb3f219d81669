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

// `open` written `depth` times, then `close` as often: elements nested that deep.
inline std::string NestedXml(size_t depth, const std::string& open = "<a>", const std::string& close = "</a>")
{
    std::string text;
    for (size_t i = 0; i < depth; ++i)
    {
        text += open;
    }
    for (size_t i = 0; i < depth; ++i)
    {
        text += close;
    }
    return text;
}

} // namespace qortest
