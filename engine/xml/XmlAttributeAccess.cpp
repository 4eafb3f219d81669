#include "xml/XmlAttributeAccess.h"

#include "core/Format.h"
#include "core/TextConvert.h"
#include "xml/XmlValueText.h"

using namespace qorfile;

namespace
{
const char* TextOf(const TiXmlAttribute* attribute)
{
    return attribute ? attribute->Value() : nullptr;
}
} // namespace

std::wstring NameUnicode(const TiXmlAttribute* attribute)
{
    return attribute ? XmlTextToWide(attribute->NameTStr()) : std::wstring();
}

std::wstring ValueUnicode(const TiXmlAttribute* attribute)
{
    return attribute ? XmlTextToWide(attribute->ValueStr()) : std::wstring();
}

uint32_t DwordValue(const TiXmlAttribute* attribute)
{
    return XmlReadDword(TextOf(attribute));
}

long long LongLongValue(const TiXmlAttribute* attribute)
{
    return XmlReadLongLong(TextOf(attribute));
}

int32_t IntValue(const TiXmlAttribute* attribute)
{
    return XmlReadInt(TextOf(attribute));
}

float FloatValue(const TiXmlAttribute* attribute)
{
    return XmlReadFloat(TextOf(attribute));
}

double DoubleValue(const TiXmlAttribute* attribute)
{
    return XmlReadFloat(TextOf(attribute));
}

uint32_t ColorValue(const TiXmlAttribute* attribute)
{
    return XmlReadColor(TextOf(attribute));
}

bool BoolValue(const TiXmlAttribute* attribute)
{
    return attribute && XmlReadBoolNotFalse(attribute->Value());
}

int QueryDwordValue(const TiXmlAttribute* attribute, uint32_t* out)
{
    if (!attribute)
    {
        return TIXML_NO_ATTRIBUTE;
    }
    return XmlScanDword(attribute->Value(), out) ? TIXML_SUCCESS : TIXML_WRONG_TYPE;
}

int QueryLongLongValue(const TiXmlAttribute* attribute, long long* out)
{
    if (!attribute)
    {
        return TIXML_NO_ATTRIBUTE;
    }
    return XmlScanLongLong(attribute->Value(), out) ? TIXML_SUCCESS : TIXML_WRONG_TYPE;
}

int QueryLongLongValue(const TiXmlAttribute* attribute, long* out)
{
    long long value = 0;
    int result = QueryLongLongValue(attribute, &value);
    if (result == TIXML_SUCCESS && out)
    {
        *out = static_cast<long>(value);
    }
    return result;
}

int QueryFloatValue(const TiXmlAttribute* attribute, float* out)
{
    if (!attribute)
    {
        return TIXML_NO_ATTRIBUTE;
    }
    double value = 0.0;
    if (!XmlScanDouble(attribute->Value(), &value))
    {
        return TIXML_WRONG_TYPE;
    }
    if (out)
    {
        *out = static_cast<float>(value);
    }
    return TIXML_SUCCESS;
}

int QueryBoolValue(const TiXmlAttribute* attribute, bool* out)
{
    if (!attribute)
    {
        return TIXML_NO_ATTRIBUTE;
    }
    return XmlScanBool(attribute->Value(), out);
}

void SetName(TiXmlAttribute* attribute, const wchar_t* name)
{
    // An attribute without a name would be written as broken XML, so an empty name changes nothing.
    if (attribute && name && *name)
    {
        attribute->SetName(qorcore::WideToUtf8String(name));
    }
}

void SetName(TiXmlAttribute* attribute, const std::wstring& name)
{
    SetName(attribute, name.c_str());
}

void SetValue(TiXmlAttribute* attribute, const wchar_t* value)
{
    if (attribute)
    {
        attribute->SetValue(XmlWideToText(value));
    }
}

void SetValue(TiXmlAttribute* attribute, const std::wstring& value)
{
    SetValue(attribute, value.c_str());
}

void SetDwordValue(TiXmlAttribute* attribute, uint32_t value)
{
    if (attribute)
    {
        attribute->SetValue(qorcore::Format("%i", static_cast<int32_t>(value)));
    }
}

void SetLongLongValue(TiXmlAttribute* attribute, long long value)
{
    if (attribute)
    {
        attribute->SetValue(qorcore::Format("%lld", value));
    }
}

void SetFloatValue(TiXmlAttribute* attribute, float value)
{
    if (attribute)
    {
        attribute->SetValue(qorcore::Format("%lf", static_cast<double>(value)));
    }
}

void SetBoolValue(TiXmlAttribute* attribute, bool value)
{
    if (attribute)
    {
        attribute->SetValue(value ? "true" : "false");
    }
}

void SetColorValue(TiXmlAttribute* attribute, uint32_t value)
{
    if (attribute)
    {
        attribute->SetValue(qorcore::Format("#%X", value));
    }
}

TiXmlAttribute TiXmlAttributeW(const wchar_t* name, const wchar_t* value)
{
    return TiXmlAttribute(qorcore::WideToUtf8String(name), XmlWideToText(value));
}

TiXmlAttribute TiXmlAttributeW(const std::wstring& name, const std::wstring& value)
{
    return TiXmlAttributeW(name.c_str(), value.c_str());
}
