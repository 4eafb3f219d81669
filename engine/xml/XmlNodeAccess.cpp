#include "xml/XmlNodeAccess.h"

#include "xml/XmlValueText.h"

using qorfile::CXmlName;

namespace
{

enum class EMatch
{
    Exact,
    NoCase
};

bool Matches(const TiXmlNode* node, const CXmlName& name, EMatch match)
{
    return match == EMatch::Exact ? name.Equals(node->ValueStr()) : name.EqualsNoCase(node->ValueStr());
}

// The first node from `node` on (following its next siblings) that matches; elements only when asked.
const TiXmlNode* ScanForward(const TiXmlNode* node, const CXmlName& name, EMatch match, bool elementsOnly)
{
    if (name.IsNull())
    {
        return nullptr;
    }
    for (; node; node = node->NextSibling())
    {
        if ((!elementsOnly || node->ToElement()) && Matches(node, name, match))
        {
            return node;
        }
    }
    return nullptr;
}

const TiXmlNode* ScanBackward(const TiXmlNode* node, const CXmlName& name, EMatch match)
{
    if (name.IsNull())
    {
        return nullptr;
    }
    for (; node; node = node->PreviousSibling())
    {
        if (Matches(node, name, match))
        {
            return node;
        }
    }
    return nullptr;
}

const TiXmlElement* AsElement(const TiXmlNode* node)
{
    return node ? node->ToElement() : nullptr;
}

const TiXmlNode* FirstChildOf(const TiXmlNode* node)
{
    return node ? node->FirstChild() : nullptr;
}

const TiXmlNode* NextOf(const TiXmlNode* node)
{
    return node ? node->NextSibling() : nullptr;
}

const TiXmlText* FirstTextChild(const TiXmlNode* node)
{
    for (const TiXmlNode* child = FirstChildOf(node); child; child = child->NextSibling())
    {
        if (const TiXmlText* text = child->ToText())
        {
            return text;
        }
    }
    return nullptr;
}

} // namespace

const TiXmlNode* FirstChild(const TiXmlNode* node, const CXmlName& name)
{
    return ScanForward(FirstChildOf(node), name, EMatch::Exact, false);
}

const TiXmlNode* FirstChildUpper(const TiXmlNode* node, const CXmlName& name)
{
    return ScanForward(FirstChildOf(node), name, EMatch::NoCase, false);
}

const TiXmlNode* LastChild(const TiXmlNode* node, const CXmlName& name)
{
    return ScanBackward(node ? node->LastChild() : nullptr, name, EMatch::Exact);
}

const TiXmlNode* LastChildUpper(const TiXmlNode* node, const CXmlName& name)
{
    return ScanBackward(node ? node->LastChild() : nullptr, name, EMatch::NoCase);
}

const TiXmlNode* PreviousSibling(const TiXmlNode* node, const CXmlName& name)
{
    return ScanBackward(node ? node->PreviousSibling() : nullptr, name, EMatch::Exact);
}

const TiXmlNode* PreviousSiblingUpper(const TiXmlNode* node, const CXmlName& name)
{
    return ScanBackward(node ? node->PreviousSibling() : nullptr, name, EMatch::NoCase);
}

const TiXmlNode* NextSibling(const TiXmlNode* node, const CXmlName& name)
{
    return ScanForward(NextOf(node), name, EMatch::Exact, false);
}

const TiXmlNode* NextSiblingUpper(const TiXmlNode* node, const CXmlName& name)
{
    return ScanForward(NextOf(node), name, EMatch::NoCase, false);
}

const TiXmlElement* FirstChildElement(const TiXmlNode* node, const CXmlName& name)
{
    return AsElement(ScanForward(FirstChildOf(node), name, EMatch::Exact, true));
}

const TiXmlElement* FirstChildElementUpper(const TiXmlNode* node, const CXmlName& name)
{
    return AsElement(ScanForward(FirstChildOf(node), name, EMatch::NoCase, true));
}

const TiXmlElement* NextSiblingElement(const TiXmlNode* node, const CXmlName& name)
{
    return AsElement(ScanForward(NextOf(node), name, EMatch::Exact, true));
}

const TiXmlElement* NextSiblingElementUpper(const TiXmlNode* node, const CXmlName& name)
{
    return AsElement(ScanForward(NextOf(node), name, EMatch::NoCase, true));
}

const TiXmlNode* IterateChildren(const TiXmlNode* node, const CXmlName& name, const TiXmlNode* previous)
{
    return previous ? NextSibling(previous, name) : FirstChild(node, name);
}

const TiXmlNode* IterateChildrenUpper(const TiXmlNode* node, const CXmlName& name, const TiXmlNode* previous)
{
    return previous ? NextSiblingUpper(previous, name) : FirstChildUpper(node, name);
}

const TiXmlElement* IterateChildrenElement(const TiXmlNode* node, const TiXmlNode* previous)
{
    if (previous)
    {
        return previous->NextSiblingElement();
    }
    return node ? node->FirstChildElement() : nullptr;
}

const TiXmlElement* IterateChildrenElement(const TiXmlNode* node, const CXmlName& name, const TiXmlNode* previous)
{
    return previous ? NextSiblingElement(previous, name) : FirstChildElement(node, name);
}

const TiXmlElement* IterateChildrenElementUpper(const TiXmlNode* node, const CXmlName& name, const TiXmlNode* previous)
{
    return previous ? NextSiblingElementUpper(previous, name) : FirstChildElementUpper(node, name);
}

std::wstring ValueUnicode(const TiXmlNode* node)
{
    return node ? qorfile::XmlTextToWide(node->ValueStr()) : std::wstring();
}

void SetValue(TiXmlNode* node, const wchar_t* value)
{
    if (node)
    {
        node->SetValue(qorfile::XmlWideToText(value));
    }
}

void SetValue(TiXmlNode* node, const std::wstring& value)
{
    SetValue(node, value.c_str());
}

const char* GetText(const TiXmlNode* node)
{
    const TiXmlText* text = FirstTextChild(node);
    return text ? text->Value() : "";
}

std::wstring GetTextUnicode(const TiXmlNode* node)
{
    const TiXmlText* text = FirstTextChild(node);
    return text ? qorfile::XmlTextToWide(text->ValueStr()) : std::wstring();
}

int32_t GetTextInt(const TiXmlNode* node)
{
    return qorfile::XmlReadInt(GetText(node));
}

float GetTextFloat(const TiXmlNode* node)
{
    return qorfile::XmlReadFloat(GetText(node));
}

double GetTextDouble(const TiXmlNode* node)
{
    return qorfile::XmlReadFloat(GetText(node));
}

uint32_t GetTextDword(const TiXmlNode* node)
{
    return qorfile::XmlReadDword(GetText(node));
}

bool GetTextBool(const TiXmlNode* node)
{
    return qorfile::XmlReadBoolTrue(GetText(node));
}
