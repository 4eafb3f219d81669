#pragma once
// The engine's additions to TinyXML's elements and attribute sets, as free functions: attribute lookups by exact
// name or ignoring ASCII letter case (the Upper forms), values as narrow or wide text, typed reads and queries,
// and writes of text and numbers. A name may be narrow (UTF-8) or wide text; a null element finds nothing and is
// never written.
//
//     int x = 0;
//     Attribute(e, "x", &x);                                   // 0 when missing
//     if (auto title = AttributeUpper(e, L"Title")) m_Title = *title;
//     SetAttribute(e, L"flags", uint32_t(0xFF));               // stores "0xff"

#include <tinyxml.h>

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>

#include "xml/XmlName.h"

namespace qorfile
{
// The types of the typed attribute reads.
template <class T>
concept XmlAttributeNumber = std::same_as<T, int> || std::same_as<T, double> || std::same_as<T, float> ||
    std::same_as<T, unsigned> || std::same_as<T, long long> || std::same_as<T, long> || std::same_as<T, bool>;
} // namespace qorfile

// First attribute of the list whose name matches; null when none does. TinyXML keeps an element's own set
// private: look an element's attributes up with FindAttribute and FindAttributeUpper.
const TiXmlAttribute* Find(const TiXmlAttributeSet* set, const qorfile::CXmlName& name);
const TiXmlAttribute* FindUpper(const TiXmlAttributeSet* set, const qorfile::CXmlName& name);
const TiXmlAttribute* FindAttribute(const TiXmlElement* element, const qorfile::CXmlName& name);
const TiXmlAttribute* FindAttributeUpper(const TiXmlElement* element, const qorfile::CXmlName& name);

inline TiXmlAttribute* Find(TiXmlAttributeSet* set, const qorfile::CXmlName& name)
{
    return const_cast<TiXmlAttribute*>(Find(static_cast<const TiXmlAttributeSet*>(set), name));
}
inline TiXmlAttribute* FindUpper(TiXmlAttributeSet* set, const qorfile::CXmlName& name)
{
    return const_cast<TiXmlAttribute*>(FindUpper(static_cast<const TiXmlAttributeSet*>(set), name));
}
inline TiXmlAttribute* FindAttribute(TiXmlElement* element, const qorfile::CXmlName& name)
{
    return const_cast<TiXmlAttribute*>(FindAttribute(static_cast<const TiXmlElement*>(element), name));
}
inline TiXmlAttribute* FindAttributeUpper(TiXmlElement* element, const qorfile::CXmlName& name)
{
    return const_cast<TiXmlAttribute*>(FindAttributeUpper(static_cast<const TiXmlElement*>(element), name));
}

// The value of the named attribute: the stored UTF-8 text for a narrow name, wide text (at most 1999 characters)
// for a wide name; null (no value) when there is no such attribute.
const char* Attribute(const TiXmlElement* element, const char* name);
const char* Attribute(const TiXmlElement* element, const std::string& name);
std::optional<std::wstring> Attribute(const TiXmlElement* element, const wchar_t* name);
std::optional<std::wstring> Attribute(const TiXmlElement* element, const std::wstring& name);
const char* AttributeUpper(const TiXmlElement* element, const char* name);
const char* AttributeUpper(const TiXmlElement* element, const std::string& name);
std::optional<std::wstring> AttributeUpper(const TiXmlElement* element, const wchar_t* name);
std::optional<std::wstring> AttributeUpper(const TiXmlElement* element, const std::wstring& name);

// Typed reads: the value text as above, and, when out is not null, the value converted (0 or false when the
// attribute is missing): int decimal; float, and double too, with single precision; unsigned hexadecimal when
// the second character is a lower-case x, else signed decimal taken as unsigned; long long (and long) by the same
// rule over 64 bits; bool true only for "true" or "1" in any letter case.
template <qorfile::XmlAttributeNumber T> const char* Attribute(const TiXmlElement* element, const char* name, T* out);
template <qorfile::XmlAttributeNumber T>
const char* Attribute(const TiXmlElement* element, const std::string& name, T* out);
template <qorfile::XmlAttributeNumber T>
std::optional<std::wstring> Attribute(const TiXmlElement* element, const wchar_t* name, T* out);
template <qorfile::XmlAttributeNumber T>
std::optional<std::wstring> Attribute(const TiXmlElement* element, const std::wstring& name, T* out);
template <qorfile::XmlAttributeNumber T>
const char* AttributeUpper(const TiXmlElement* element, const char* name, T* out);
template <qorfile::XmlAttributeNumber T>
const char* AttributeUpper(const TiXmlElement* element, const std::string& name, T* out);
template <qorfile::XmlAttributeNumber T>
std::optional<std::wstring> AttributeUpper(const TiXmlElement* element, const wchar_t* name, T* out);
template <qorfile::XmlAttributeNumber T>
std::optional<std::wstring> AttributeUpper(const TiXmlElement* element, const std::wstring& name, T* out);

// Queries in the manner of sscanf: TIXML_NO_ATTRIBUTE when the attribute is missing, TIXML_WRONG_TYPE when its
// value does not scan (out unchanged), else TIXML_SUCCESS with the value stored.
int QueryIntAttribute(const TiXmlElement* element, const qorfile::CXmlName& name, int* out);            // "%d"
int QueryDoubleAttribute(const TiXmlElement* element, const qorfile::CXmlName& name, double* out);      // "%lf"
int QueryFloatAttribute(const TiXmlElement* element, const qorfile::CXmlName& name, float* out);        // "%lf"
int QueryDwordAttribute(const TiXmlElement* element, const qorfile::CXmlName& name, uint32_t* out);     // "%i"
int QueryLongLongAttribute(const TiXmlElement* element, const qorfile::CXmlName& name, long long* out); // "%lld"
int QueryLongLongAttribute(const TiXmlElement* element, const qorfile::CXmlName& name, long* out);
int QueryBoolAttribute(const TiXmlElement* element, const qorfile::CXmlName& name, bool* out);
int QueryIntAttributeUpper(const TiXmlElement* element, const qorfile::CXmlName& name, int* out);
int QueryDoubleAttributeUpper(const TiXmlElement* element, const qorfile::CXmlName& name, double* out);
int QueryFloatAttributeUpper(const TiXmlElement* element, const qorfile::CXmlName& name, float* out);
int QueryDwordAttributeUpper(const TiXmlElement* element, const qorfile::CXmlName& name, uint32_t* out);
int QueryLongLongAttributeUpper(const TiXmlElement* element, const qorfile::CXmlName& name, long long* out);
int QueryLongLongAttributeUpper(const TiXmlElement* element, const qorfile::CXmlName& name, long* out);
int QueryBoolAttributeUpper(const TiXmlElement* element, const qorfile::CXmlName& name, bool* out);

// Sets the attribute whose name matches exactly, or appends a new one. Wide text is stored as UTF-8 of at most
// 1999 bytes; the empty text stores the empty value. Numbers are written as: int "%i", double and float "%f",
// unsigned "0x%x", long long (and long) "%lld", bool 1 or 0.
void SetAttribute(TiXmlElement* element, const qorfile::CXmlName& name, const char* value);
void SetAttribute(TiXmlElement* element, const qorfile::CXmlName& name, const std::string& value);
void SetAttribute(TiXmlElement* element, const qorfile::CXmlName& name, const wchar_t* value);
void SetAttribute(TiXmlElement* element, const qorfile::CXmlName& name, const std::wstring& value);
void SetAttribute(TiXmlElement* element, const qorfile::CXmlName& name, int value);
void SetAttribute(TiXmlElement* element, const qorfile::CXmlName& name, double value);
void SetAttribute(TiXmlElement* element, const qorfile::CXmlName& name, float value);
void SetAttribute(TiXmlElement* element, const qorfile::CXmlName& name, unsigned value);
void SetAttribute(TiXmlElement* element, const qorfile::CXmlName& name, long long value);
void SetAttribute(TiXmlElement* element, const qorfile::CXmlName& name, long value);
void SetAttribute(TiXmlElement* element, const qorfile::CXmlName& name, bool value);

// Removes and destroys the attribute whose name matches exactly, or the first one whose name matches ignoring
// case; nothing when none matches.
void RemoveAttribute(TiXmlElement* element, const qorfile::CXmlName& name);
void RemoveAttributeUpper(TiXmlElement* element, const qorfile::CXmlName& name);

// An element named by wide text (converted whole):
//     root->InsertEndChild(TiXmlElementW(L"Key"));
TiXmlElement TiXmlElementW(const wchar_t* name);
TiXmlElement TiXmlElementW(const std::wstring& name);
