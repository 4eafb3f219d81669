#pragma once
// The engine's additions to TinyXML's attributes, as free functions: the name and value as wide text, typed reads
// and queries of the value, and typed or wide writes. A null attribute reads as a missing one (0, false, empty
// text; the queries answer TIXML_NO_ATTRIBUTE) and is never written.

#include <tinyxml.h>

#include <cstdint>
#include <string>

// Name and value as wide text of at most 1999 characters.
std::wstring NameUnicode(const TiXmlAttribute* attribute);
inline std::wstring NameUtf8(const TiXmlAttribute* attribute)
{
    return NameUnicode(attribute);
}
std::wstring ValueUnicode(const TiXmlAttribute* attribute);
inline std::wstring ValueUtf8(const TiXmlAttribute* attribute)
{
    return ValueUnicode(attribute);
}

// Hexadecimal when the value's second character is a lower-case x ("0x1A" is 26, "0X1A" is 0), otherwise signed
// decimal taken as unsigned ("-1" is 0xFFFFFFFF).
uint32_t DwordValue(const TiXmlAttribute* attribute);
// The same rule over the whole signed 64-bit range.
long long LongLongValue(const TiXmlAttribute* attribute);
int32_t IntValue(const TiXmlAttribute* attribute);
float FloatValue(const TiXmlAttribute* attribute);
// Read with single precision, as FloatValue.
double DoubleValue(const TiXmlAttribute* attribute);
// "#" followed by hexadecimal digits, otherwise decimal.
uint32_t ColorValue(const TiXmlAttribute* attribute);
// False only for "false" or "0" in any letter case; any other text, the empty text included, is true.
bool BoolValue(const TiXmlAttribute* attribute);

// TIXML_SUCCESS with the value stored, or TIXML_WRONG_TYPE (the value left alone) when the text does not scan.
int QueryDwordValue(const TiXmlAttribute* attribute, uint32_t* out); // "%i": 0x hexadecimal, 0 octal, decimal
int QueryLongLongValue(const TiXmlAttribute* attribute, long long* out);
int QueryLongLongValue(const TiXmlAttribute* attribute, long* out);
int QueryFloatValue(const TiXmlAttribute* attribute, float* out);
// "true"/"1" and "false"/"0" in any letter case; anything else, the empty text included, is TIXML_WRONG_TYPE.
int QueryBoolValue(const TiXmlAttribute* attribute, bool* out);

// The UTF-8 form of the wide text: a name whole, a value cut to at most 1999 bytes. An empty name leaves the name
// as it was; an empty value is stored as the empty value.
void SetName(TiXmlAttribute* attribute, const wchar_t* name);
void SetName(TiXmlAttribute* attribute, const std::wstring& name);
void SetValue(TiXmlAttribute* attribute, const wchar_t* value);
void SetValue(TiXmlAttribute* attribute, const std::wstring& value);

void SetDwordValue(TiXmlAttribute* attribute, uint32_t value);     // "%i": 0xFFFFFFFF is stored as -1
void SetLongLongValue(TiXmlAttribute* attribute, long long value); // "%lld"
void SetFloatValue(TiXmlAttribute* attribute, float value);        // "%lf": six decimals
void SetBoolValue(TiXmlAttribute* attribute, bool value);          // "true" or "false"
void SetColorValue(TiXmlAttribute* attribute, uint32_t value);     // "#%X"

// An attribute made from a wide name (converted whole) and a wide value (at most 1999 bytes):
//     TiXmlAttribute a = TiXmlAttributeW(L"name", L"value");
TiXmlAttribute TiXmlAttributeW(const wchar_t* name, const wchar_t* value);
TiXmlAttribute TiXmlAttributeW(const std::wstring& name, const std::wstring& value);
