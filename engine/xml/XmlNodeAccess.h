#pragma once
// The engine's additions to TinyXML's nodes, as free functions over its node pointers: lookups by name (exact,
// or ignoring ASCII letter case in the functions whose names end in Upper), names given as narrow (UTF-8) or wide
// text, the node's value as wide text and the typed reads of an element's text.
//
// Every function accepts a null node and then finds nothing (null, 0, false or the empty text), so lookups chain:
//     int w = GetTextInt(FirstChildElementUpper(FirstChildElementUpper(&doc, "window"), "width"));
// Each lookup has a const and a non-const form that behave alike.
//
// Wide text is returned as a fresh string, never as a pointer into a cache: it always shows the current value.

#include <tinyxml.h>

#include <cstdint>
#include <string>

#include "xml/XmlName.h"

// First child whose value matches the name.
const TiXmlNode* FirstChild(const TiXmlNode* node, const qorfile::CXmlName& name);
const TiXmlNode* FirstChildUpper(const TiXmlNode* node, const qorfile::CXmlName& name);
// Last child whose value matches, searching from the last child backwards.
const TiXmlNode* LastChild(const TiXmlNode* node, const qorfile::CXmlName& name);
const TiXmlNode* LastChildUpper(const TiXmlNode* node, const qorfile::CXmlName& name);
// Nearest earlier or later sibling whose value matches.
const TiXmlNode* PreviousSibling(const TiXmlNode* node, const qorfile::CXmlName& name);
const TiXmlNode* PreviousSiblingUpper(const TiXmlNode* node, const qorfile::CXmlName& name);
const TiXmlNode* NextSibling(const TiXmlNode* node, const qorfile::CXmlName& name);
const TiXmlNode* NextSiblingUpper(const TiXmlNode* node, const qorfile::CXmlName& name);
// First child element, or nearest later sibling element, with the name; comments and texts whose value equals
// the name are passed over.
const TiXmlElement* FirstChildElement(const TiXmlNode* node, const qorfile::CXmlName& name);
const TiXmlElement* FirstChildElementUpper(const TiXmlNode* node, const qorfile::CXmlName& name);
const TiXmlElement* NextSiblingElement(const TiXmlNode* node, const qorfile::CXmlName& name);
const TiXmlElement* NextSiblingElementUpper(const TiXmlNode* node, const qorfile::CXmlName& name);
// NextSibling(previous, name), or FirstChild(node, name) when previous is null.
const TiXmlNode* IterateChildren(const TiXmlNode* node, const qorfile::CXmlName& name, const TiXmlNode* previous);
const TiXmlNode* IterateChildrenUpper(const TiXmlNode* node, const qorfile::CXmlName& name, const TiXmlNode* previous);
// The next sibling element after previous, or the first child element when previous is null.
const TiXmlElement* IterateChildrenElement(const TiXmlNode* node, const TiXmlNode* previous);
// NextSiblingElement(previous, name), or FirstChildElement(node, name) when previous is null:
//     for (TiXmlElement* e = nullptr; (e = IterateChildrenElementUpper(root, "item", e));) ...
const TiXmlElement* IterateChildrenElement(const TiXmlNode* node, const qorfile::CXmlName& name,
                                           const TiXmlNode* previous);
const TiXmlElement* IterateChildrenElementUpper(const TiXmlNode* node, const qorfile::CXmlName& name,
                                                const TiXmlNode* previous);

inline TiXmlNode* FirstChild(TiXmlNode* node, const qorfile::CXmlName& name)
{
    return const_cast<TiXmlNode*>(FirstChild(static_cast<const TiXmlNode*>(node), name));
}
inline TiXmlNode* FirstChildUpper(TiXmlNode* node, const qorfile::CXmlName& name)
{
    return const_cast<TiXmlNode*>(FirstChildUpper(static_cast<const TiXmlNode*>(node), name));
}
inline TiXmlNode* LastChild(TiXmlNode* node, const qorfile::CXmlName& name)
{
    return const_cast<TiXmlNode*>(LastChild(static_cast<const TiXmlNode*>(node), name));
}
inline TiXmlNode* LastChildUpper(TiXmlNode* node, const qorfile::CXmlName& name)
{
    return const_cast<TiXmlNode*>(LastChildUpper(static_cast<const TiXmlNode*>(node), name));
}
inline TiXmlNode* PreviousSibling(TiXmlNode* node, const qorfile::CXmlName& name)
{
    return const_cast<TiXmlNode*>(PreviousSibling(static_cast<const TiXmlNode*>(node), name));
}
inline TiXmlNode* PreviousSiblingUpper(TiXmlNode* node, const qorfile::CXmlName& name)
{
    return const_cast<TiXmlNode*>(PreviousSiblingUpper(static_cast<const TiXmlNode*>(node), name));
}
inline TiXmlNode* NextSibling(TiXmlNode* node, const qorfile::CXmlName& name)
{
    return const_cast<TiXmlNode*>(NextSibling(static_cast<const TiXmlNode*>(node), name));
}
inline TiXmlNode* NextSiblingUpper(TiXmlNode* node, const qorfile::CXmlName& name)
{
    return const_cast<TiXmlNode*>(NextSiblingUpper(static_cast<const TiXmlNode*>(node), name));
}
inline TiXmlElement* FirstChildElement(TiXmlNode* node, const qorfile::CXmlName& name)
{
    return const_cast<TiXmlElement*>(FirstChildElement(static_cast<const TiXmlNode*>(node), name));
}
inline TiXmlElement* FirstChildElementUpper(TiXmlNode* node, const qorfile::CXmlName& name)
{
    return const_cast<TiXmlElement*>(FirstChildElementUpper(static_cast<const TiXmlNode*>(node), name));
}
inline TiXmlElement* NextSiblingElement(TiXmlNode* node, const qorfile::CXmlName& name)
{
    return const_cast<TiXmlElement*>(NextSiblingElement(static_cast<const TiXmlNode*>(node), name));
}
inline TiXmlElement* NextSiblingElementUpper(TiXmlNode* node, const qorfile::CXmlName& name)
{
    return const_cast<TiXmlElement*>(NextSiblingElementUpper(static_cast<const TiXmlNode*>(node), name));
}
inline TiXmlNode* IterateChildren(TiXmlNode* node, const qorfile::CXmlName& name, const TiXmlNode* previous)
{
    return const_cast<TiXmlNode*>(IterateChildren(static_cast<const TiXmlNode*>(node), name, previous));
}
inline TiXmlNode* IterateChildrenUpper(TiXmlNode* node, const qorfile::CXmlName& name, const TiXmlNode* previous)
{
    return const_cast<TiXmlNode*>(IterateChildrenUpper(static_cast<const TiXmlNode*>(node), name, previous));
}
inline TiXmlElement* IterateChildrenElement(TiXmlNode* node, const TiXmlNode* previous)
{
    return const_cast<TiXmlElement*>(IterateChildrenElement(static_cast<const TiXmlNode*>(node), previous));
}
inline TiXmlElement* IterateChildrenElement(TiXmlNode* node, const qorfile::CXmlName& name, const TiXmlNode* previous)
{
    return const_cast<TiXmlElement*>(IterateChildrenElement(static_cast<const TiXmlNode*>(node), name, previous));
}
inline TiXmlElement* IterateChildrenElementUpper(TiXmlNode* node, const qorfile::CXmlName& name,
                                                 const TiXmlNode* previous)
{
    return const_cast<TiXmlElement*>(IterateChildrenElementUpper(static_cast<const TiXmlNode*>(node), name, previous));
}

// The node's value (an element's name, a text's text) as wide text of at most 1999 characters.
std::wstring ValueUnicode(const TiXmlNode* node);
inline std::wstring ValueUtf8(const TiXmlNode* node)
{
    return ValueUnicode(node);
}
// Replaces the value with the UTF-8 form of the wide text (at most 1999 bytes); the empty text stores the empty
// value.
void SetValue(TiXmlNode* node, const wchar_t* value);
void SetValue(TiXmlNode* node, const std::wstring& value);

// The value of the first child that is a text node, wherever it stands among the children; the empty text when
// there is none. (TiXmlElement::GetText looks at the first child only.)
const char* GetText(const TiXmlNode* node);
std::wstring GetTextUnicode(const TiXmlNode* node);
inline std::wstring GetTextUtf8(const TiXmlNode* node)
{
    return GetTextUnicode(node);
}
int32_t GetTextInt(const TiXmlNode* node);
float GetTextFloat(const TiXmlNode* node);
// Read with single precision, as GetTextFloat.
double GetTextDouble(const TiXmlNode* node);
uint32_t GetTextDword(const TiXmlNode* node);
// True for "true" or "1", false for anything else, in any letter case.
bool GetTextBool(const TiXmlNode* node);
