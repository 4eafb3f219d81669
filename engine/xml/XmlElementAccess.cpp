#include "xml/XmlElementAccess.h"

#include <new>

#include "core/Format.h"
#include "core/TextConvert.h"
#include "xml/XmlDocumentState.h"
#include "xml/XmlValueText.h"

using qorfile::CXmlName;

namespace
{

const TiXmlAttribute* FindIn(const TiXmlAttribute* first, const CXmlName& name, bool noCase)
{
    if (name.IsNull())
    {
        return nullptr;
    }
    for (const TiXmlAttribute* a = first; a; a = a->Next())
    {
        if (noCase ? name.EqualsNoCase(a->NameTStr()) : name.Equals(a->NameTStr()))
        {
            return a;
        }
    }
    return nullptr;
}

const TiXmlAttribute* FirstOf(const TiXmlElement* element)
{
    return element ? element->FirstAttribute() : nullptr;
}

const char* NarrowValue(const TiXmlAttribute* attribute)
{
    return attribute ? attribute->Value() : nullptr;
}

std::optional<std::wstring> WideValue(const TiXmlAttribute* attribute)
{
    if (!attribute)
    {
        return std::nullopt;
    }
    return qorfile::XmlTextToWide(attribute->ValueStr());
}

// The typed conversions of a value; a missing value stores 0 (false). Wide and narrow names read the same stored
// UTF-8 text: every character that a number may hold is ASCII, so its wide copy reads the same.
void Convert(const char* text, int* out)
{
    *out = qorfile::XmlReadInt(text);
}
void Convert(const char* text, double* out)
{
    *out = qorfile::XmlReadFloat(text);
}
void Convert(const char* text, float* out)
{
    *out = qorfile::XmlReadFloat(text);
}
void Convert(const char* text, unsigned* out)
{
    *out = qorfile::XmlReadDword(text);
}
void Convert(const char* text, long long* out)
{
    *out = qorfile::XmlReadLongLong(text);
}
void Convert(const char* text, long* out)
{
    *out = static_cast<long>(qorfile::XmlReadLongLong(text));
}
void Convert(const char* text, bool* out)
{
    *out = qorfile::XmlReadBoolTrue(text);
}

template <class T> void ConvertInto(const TiXmlAttribute* attribute, T* out)
{
    if (out)
    {
        Convert(attribute ? attribute->Value() : nullptr, out);
    }
}

// The scanned queries share one shape: missing, wrong type, or stored.
template <class T> int Query(const TiXmlAttribute* attribute, T* out, bool (*scan)(const char*, T*))
{
    if (!attribute)
    {
        return TIXML_NO_ATTRIBUTE;
    }
    T value{};
    if (!scan(attribute->Value(), &value))
    {
        return TIXML_WRONG_TYPE;
    }
    if (out)
    {
        *out = value;
    }
    return TIXML_SUCCESS;
}

bool ScanFloat(const char* text, float* out)
{
    double value = 0.0;
    if (!qorfile::XmlScanDouble(text, &value))
    {
        return false;
    }
    *out = static_cast<float>(value);
    return true;
}

bool ScanLong(const char* text, long* out)
{
    long long value = 0;
    if (!qorfile::XmlScanLongLong(text, &value))
    {
        return false;
    }
    *out = static_cast<long>(value);
    return true;
}

int QueryBool(const TiXmlAttribute* attribute, bool* out)
{
    return attribute ? qorfile::XmlScanBool(attribute->Value(), out) : TIXML_NO_ATTRIBUTE;
}

void Store(TiXmlElement* element, const CXmlName& name, const std::string& value)
{
    if (!element || name.IsNull())
    {
        return;
    }
    try
    {
        element->SetAttribute(std::string(name.Utf8(), name.Size()), value);
    }
    catch (const std::bad_alloc&)
    {
        qorfile::RecordXmlError(element->GetDocument(), qorfile::XML_ERROR_OUT_OF_MEMORY);
    }
}

void RemoveFound(TiXmlElement* element, const TiXmlAttribute* attribute)
{
    if (element && attribute)
    {
        const std::string name = attribute->NameTStr();
        element->RemoveAttribute(name.c_str());
    }
}

} // namespace

const TiXmlAttribute* Find(const TiXmlAttributeSet* set, const CXmlName& name)
{
    return set ? FindIn(set->First(), name, false) : nullptr;
}

const TiXmlAttribute* FindUpper(const TiXmlAttributeSet* set, const CXmlName& name)
{
    return set ? FindIn(set->First(), name, true) : nullptr;
}

const TiXmlAttribute* FindAttribute(const TiXmlElement* element, const CXmlName& name)
{
    return FindIn(FirstOf(element), name, false);
}

const TiXmlAttribute* FindAttributeUpper(const TiXmlElement* element, const CXmlName& name)
{
    return FindIn(FirstOf(element), name, true);
}

const char* Attribute(const TiXmlElement* element, const char* name)
{
    return NarrowValue(FindAttribute(element, name));
}

const char* Attribute(const TiXmlElement* element, const std::string& name)
{
    return NarrowValue(FindAttribute(element, name));
}

std::optional<std::wstring> Attribute(const TiXmlElement* element, const wchar_t* name)
{
    return WideValue(FindAttribute(element, name));
}

std::optional<std::wstring> Attribute(const TiXmlElement* element, const std::wstring& name)
{
    return WideValue(FindAttribute(element, name));
}

const char* AttributeUpper(const TiXmlElement* element, const char* name)
{
    return NarrowValue(FindAttributeUpper(element, name));
}

const char* AttributeUpper(const TiXmlElement* element, const std::string& name)
{
    return NarrowValue(FindAttributeUpper(element, name));
}

std::optional<std::wstring> AttributeUpper(const TiXmlElement* element, const wchar_t* name)
{
    return WideValue(FindAttributeUpper(element, name));
}

std::optional<std::wstring> AttributeUpper(const TiXmlElement* element, const std::wstring& name)
{
    return WideValue(FindAttributeUpper(element, name));
}

template <qorfile::XmlAttributeNumber T> const char* Attribute(const TiXmlElement* element, const char* name, T* out)
{
    const TiXmlAttribute* attribute = FindAttribute(element, name);
    ConvertInto(attribute, out);
    return NarrowValue(attribute);
}

template <qorfile::XmlAttributeNumber T>
const char* Attribute(const TiXmlElement* element, const std::string& name, T* out)
{
    const TiXmlAttribute* attribute = FindAttribute(element, name);
    ConvertInto(attribute, out);
    return NarrowValue(attribute);
}

template <qorfile::XmlAttributeNumber T>
std::optional<std::wstring> Attribute(const TiXmlElement* element, const wchar_t* name, T* out)
{
    const TiXmlAttribute* attribute = FindAttribute(element, name);
    ConvertInto(attribute, out);
    return WideValue(attribute);
}

template <qorfile::XmlAttributeNumber T>
std::optional<std::wstring> Attribute(const TiXmlElement* element, const std::wstring& name, T* out)
{
    const TiXmlAttribute* attribute = FindAttribute(element, name);
    ConvertInto(attribute, out);
    return WideValue(attribute);
}

template <qorfile::XmlAttributeNumber T>
const char* AttributeUpper(const TiXmlElement* element, const char* name, T* out)
{
    const TiXmlAttribute* attribute = FindAttributeUpper(element, name);
    ConvertInto(attribute, out);
    return NarrowValue(attribute);
}

template <qorfile::XmlAttributeNumber T>
const char* AttributeUpper(const TiXmlElement* element, const std::string& name, T* out)
{
    const TiXmlAttribute* attribute = FindAttributeUpper(element, name);
    ConvertInto(attribute, out);
    return NarrowValue(attribute);
}

template <qorfile::XmlAttributeNumber T>
std::optional<std::wstring> AttributeUpper(const TiXmlElement* element, const wchar_t* name, T* out)
{
    const TiXmlAttribute* attribute = FindAttributeUpper(element, name);
    ConvertInto(attribute, out);
    return WideValue(attribute);
}

template <qorfile::XmlAttributeNumber T>
std::optional<std::wstring> AttributeUpper(const TiXmlElement* element, const std::wstring& name, T* out)
{
    const TiXmlAttribute* attribute = FindAttributeUpper(element, name);
    ConvertInto(attribute, out);
    return WideValue(attribute);
}

#define QOR_XML_TYPED_ATTRIBUTE(T)                                                                                     \
    template const char* Attribute<T>(const TiXmlElement*, const char*, T*);                                           \
    template const char* Attribute<T>(const TiXmlElement*, const std::string&, T*);                                    \
    template std::optional<std::wstring> Attribute<T>(const TiXmlElement*, const wchar_t*, T*);                        \
    template std::optional<std::wstring> Attribute<T>(const TiXmlElement*, const std::wstring&, T*);                   \
    template const char* AttributeUpper<T>(const TiXmlElement*, const char*, T*);                                      \
    template const char* AttributeUpper<T>(const TiXmlElement*, const std::string&, T*);                               \
    template std::optional<std::wstring> AttributeUpper<T>(const TiXmlElement*, const wchar_t*, T*);                   \
    template std::optional<std::wstring> AttributeUpper<T>(const TiXmlElement*, const std::wstring&, T*);

QOR_XML_TYPED_ATTRIBUTE(int)
QOR_XML_TYPED_ATTRIBUTE(double)
QOR_XML_TYPED_ATTRIBUTE(float)
QOR_XML_TYPED_ATTRIBUTE(unsigned)
QOR_XML_TYPED_ATTRIBUTE(long long)
QOR_XML_TYPED_ATTRIBUTE(long)
QOR_XML_TYPED_ATTRIBUTE(bool)

#undef QOR_XML_TYPED_ATTRIBUTE

int QueryIntAttribute(const TiXmlElement* element, const CXmlName& name, int* out)
{
    return Query(FindAttribute(element, name), out, qorfile::XmlScanInt);
}

int QueryDoubleAttribute(const TiXmlElement* element, const CXmlName& name, double* out)
{
    return Query(FindAttribute(element, name), out, qorfile::XmlScanDouble);
}

int QueryFloatAttribute(const TiXmlElement* element, const CXmlName& name, float* out)
{
    return Query(FindAttribute(element, name), out, ScanFloat);
}

int QueryDwordAttribute(const TiXmlElement* element, const CXmlName& name, uint32_t* out)
{
    return Query(FindAttribute(element, name), out, qorfile::XmlScanDword);
}

int QueryLongLongAttribute(const TiXmlElement* element, const CXmlName& name, long long* out)
{
    return Query(FindAttribute(element, name), out, qorfile::XmlScanLongLong);
}

int QueryLongLongAttribute(const TiXmlElement* element, const CXmlName& name, long* out)
{
    return Query(FindAttribute(element, name), out, ScanLong);
}

int QueryBoolAttribute(const TiXmlElement* element, const CXmlName& name, bool* out)
{
    return QueryBool(FindAttribute(element, name), out);
}

int QueryIntAttributeUpper(const TiXmlElement* element, const CXmlName& name, int* out)
{
    return Query(FindAttributeUpper(element, name), out, qorfile::XmlScanInt);
}

int QueryDoubleAttributeUpper(const TiXmlElement* element, const CXmlName& name, double* out)
{
    return Query(FindAttributeUpper(element, name), out, qorfile::XmlScanDouble);
}

int QueryFloatAttributeUpper(const TiXmlElement* element, const CXmlName& name, float* out)
{
    return Query(FindAttributeUpper(element, name), out, ScanFloat);
}

int QueryDwordAttributeUpper(const TiXmlElement* element, const CXmlName& name, uint32_t* out)
{
    return Query(FindAttributeUpper(element, name), out, qorfile::XmlScanDword);
}

int QueryLongLongAttributeUpper(const TiXmlElement* element, const CXmlName& name, long long* out)
{
    return Query(FindAttributeUpper(element, name), out, qorfile::XmlScanLongLong);
}

int QueryLongLongAttributeUpper(const TiXmlElement* element, const CXmlName& name, long* out)
{
    return Query(FindAttributeUpper(element, name), out, ScanLong);
}

int QueryBoolAttributeUpper(const TiXmlElement* element, const CXmlName& name, bool* out)
{
    return QueryBool(FindAttributeUpper(element, name), out);
}

void SetAttribute(TiXmlElement* element, const CXmlName& name, const char* value)
{
    Store(element, name, value ? std::string(value) : std::string());
}

void SetAttribute(TiXmlElement* element, const CXmlName& name, const std::string& value)
{
    Store(element, name, value);
}

void SetAttribute(TiXmlElement* element, const CXmlName& name, const wchar_t* value)
{
    Store(element, name, qorfile::XmlWideToText(value));
}

void SetAttribute(TiXmlElement* element, const CXmlName& name, const std::wstring& value)
{
    Store(element, name, qorfile::XmlWideToText(value));
}

void SetAttribute(TiXmlElement* element, const CXmlName& name, int value)
{
    Store(element, name, qorcore::Format("%i", value));
}

void SetAttribute(TiXmlElement* element, const CXmlName& name, double value)
{
    Store(element, name, qorcore::Format("%f", value));
}

void SetAttribute(TiXmlElement* element, const CXmlName& name, float value)
{
    Store(element, name, qorcore::Format("%f", static_cast<double>(value)));
}

void SetAttribute(TiXmlElement* element, const CXmlName& name, unsigned value)
{
    Store(element, name, qorcore::Format("0x%x", value));
}

void SetAttribute(TiXmlElement* element, const CXmlName& name, long long value)
{
    Store(element, name, qorcore::Format("%lld", value));
}

void SetAttribute(TiXmlElement* element, const CXmlName& name, long value)
{
    Store(element, name, qorcore::Format("%lld", static_cast<long long>(value)));
}

void SetAttribute(TiXmlElement* element, const CXmlName& name, bool value)
{
    Store(element, name, qorcore::Format("%i", value ? 1 : 0));
}

void RemoveAttribute(TiXmlElement* element, const CXmlName& name)
{
    RemoveFound(element, FindAttribute(element, name));
}

void RemoveAttributeUpper(TiXmlElement* element, const CXmlName& name)
{
    RemoveFound(element, FindAttributeUpper(element, name));
}

TiXmlElement TiXmlElementW(const wchar_t* name)
{
    return TiXmlElement(qorcore::WideToUtf8String(name));
}

TiXmlElement TiXmlElementW(const std::wstring& name)
{
    return TiXmlElementW(name.c_str());
}
