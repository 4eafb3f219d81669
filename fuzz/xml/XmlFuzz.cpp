// XML documents: the input is a document file, plain or packed ("qor_pack" and the complemented bytes), loaded
// through the engine's files as every loader loads its data. The tree is walked with the engine's lookups, every
// attribute goes through each typed reader, and the document is printed and turned into the bytes a save writes,
// plain and packed; the printed text is parsed again, as the next start of the game would read a saved file. The
// nesting check every load makes before it parses is held to the parser: a text it lets through is parsed directly,
// and the tree may nest no deeper than the check counted (deeper would let a text past the bound overrun the stack).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/FuzzSupport.h"
#include "xml/XmlAccess.h"
#include "xml/XmlNesting.h"

namespace
{

void ReadAttribute(const TiXmlAttribute* attribute)
{
    ::NameUnicode(attribute);
    ::ValueUnicode(attribute);
    ::DwordValue(attribute);
    ::LongLongValue(attribute);
    ::IntValue(attribute);
    ::FloatValue(attribute);
    ::DoubleValue(attribute);
    ::ColorValue(attribute);
    ::BoolValue(attribute);
    uint32_t dword = 0;
    long long longLong = 0;
    long longValue = 0;
    float floatValue = 0;
    bool boolValue = false;
    ::QueryDwordValue(attribute, &dword);
    ::QueryLongLongValue(attribute, &longLong);
    ::QueryLongLongValue(attribute, &longValue);
    ::QueryFloatValue(attribute, &floatValue);
    ::QueryBoolValue(attribute, &boolValue);
}

// Looks up, by its own name (wide and narrow, exact and ignoring case), what the walk already holds: the lookups
// convert and compare names that come from the file.
void LookUp(const TiXmlElement* element, const TiXmlAttribute* attribute)
{
    const std::wstring name = ::NameUnicode(attribute);
    ::Attribute(element, name);
    ::AttributeUpper(element, name);
    ::Attribute(element, attribute->Name());
    int intValue = 0;
    double doubleValue = 0;
    uint32_t dword = 0;
    bool boolValue = false;
    ::Attribute(element, name, &intValue);
    ::QueryIntAttribute(element, name, &intValue);
    ::QueryDoubleAttributeUpper(element, name, &doubleValue);
    ::QueryDwordAttribute(element, attribute->Name(), &dword);
    ::QueryBoolAttributeUpper(element, attribute->Name(), &boolValue);
}

void Walk(const TiXmlNode* node, int depth)
{
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
    {
        qorfile::XmlTextToWide(child->ValueStr());
        if (const TiXmlElement* element = child->ToElement())
        {
            const std::wstring name = qorfile::XmlTextToWide(element->ValueStr());
            ::FirstChildElement(node, name);
            ::FirstChildElementUpper(node, element->Value());
            ::NextSiblingElement(element, name);
            for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
            {
                ReadAttribute(attribute);
                LookUp(element, attribute);
            }
            if (const char* text = element->GetText())
            {
                qorfile::XmlTextToWide(text);
            }
        }
        Walk(child, depth + 1);
    }
}

size_t ElementDepth(const TiXmlNode* node)
{
    size_t deepest = 0;
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
    {
        if (child->ToElement())
        {
            deepest = std::max(deepest, 1 + ElementDepth(child));
        }
    }
    return deepest;
}

// The check's count against the parser's: TinyXML links every element it starts, also where it then stops with an
// error, so its tree is as deep as its recursion went.
void CheckNesting(const uint8_t* data, size_t size)
{
    std::string text = qorfile::XmlParserText(reinterpret_cast<const char*>(data), size);
    text.append(qorfile::kXmlParserPadding, '\0');
    for (TiXmlEncoding encoding : {TIXML_ENCODING_UNKNOWN, TIXML_ENCODING_UTF8, TIXML_ENCODING_LEGACY})
    {
        const size_t counted = qorfile::XmlNestingDepth(text.c_str(), encoding);
        if (counted > qorfile::kXmlMaxNesting)
        {
            continue;
        }
        TiXmlDocument document;
        document.Parse(text.c_str(), nullptr, encoding);
        const size_t parsed = ElementDepth(&document);
        if (parsed > counted)
        {
            std::fprintf(stderr, "the parser nested %zu elements deep, the check counted %zu (encoding %d)\n", parsed,
                         counted, static_cast<int>(encoding));
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (qorfuzz::WriteScratch("doc.xml", std::string(reinterpret_cast<const char*>(data), size)).empty())
    {
        return 0;
    }
    {
        TiXmlDocumentW document(qorfuzz::ScratchPath("doc.xml"));
        if (document.LoadFile())
        {
            Walk(&document, 0);
            const std::string printed = qorfile::PrintXml(&document);
            qorfile::XmlFileBytes(&document, false);
            const std::string packed = qorfile::XmlFileBytes(&document, true);
            TiXmlDocument again;
            qorfile::ParseXmlFileData(&again, packed.data(), packed.size());
        }
        else
        {
            qorfile::XmlErrorId(&document);
            qorfile::XmlErrorDesc(&document);
        }
    }
    CheckNesting(data, size);
    qorfuzz::EndInput();
    return 0;
}
