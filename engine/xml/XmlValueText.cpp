#include "xml/XmlValueText.h"

#include <tinyxml.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/TextConvert.h"
#include "xml/XmlName.h"

namespace qorfile
{

namespace
{

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int DigitValue(char c, int base)
{
    int v = 99;
    if (c >= '0' && c <= '9')
    {
        v = c - '0';
    }
    else if (c >= 'a' && c <= 'f')
    {
        v = c - 'a' + 10;
    }
    else if (c >= 'A' && c <= 'F')
    {
        v = c - 'A' + 10;
    }
    return v < base ? v : -1;
}

// The magnitude and sign of the number at the start of a text, as strtoull reads it; base 0 picks the base from
// the prefix as "%i" does. The magnitude saturates instead of wrapping.
struct SNumber
{
    bool negative = false;
    bool digits = false;
    bool overflow = false;
    uint64_t magnitude = 0;
};

SNumber ReadNumber(const char* text, int base)
{
    SNumber n;
    if (!text)
    {
        return n;
    }
    const char* p = text;
    while (IsSpace(*p))
    {
        ++p;
    }
    if (*p == '+' || *p == '-')
    {
        n.negative = *p == '-';
        ++p;
    }
    const bool hexPrefix = p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && DigitValue(p[2], 16) >= 0;
    if (base == 0)
    {
        base = hexPrefix ? 16 : (p[0] == '0' ? 8 : 10);
    }
    if (base == 16 && hexPrefix)
    {
        p += 2;
    }
    for (int d; (d = DigitValue(*p, base)) >= 0; ++p)
    {
        n.digits = true;
        if (n.magnitude > (UINT64_MAX - uint64_t(d)) / uint64_t(base))
        {
            n.overflow = true;
            n.magnitude = UINT64_MAX;
        }
        else if (!n.overflow)
        {
            n.magnitude = n.magnitude * uint64_t(base) + uint64_t(d);
        }
    }
    return n;
}

// The number clamped to [minimum, maximum] of a signed type.
long long ClampSigned(const SNumber& n, long long minimum, long long maximum)
{
    if (!n.negative)
    {
        return n.magnitude > uint64_t(maximum) ? maximum : static_cast<long long>(n.magnitude);
    }
    const uint64_t limit = uint64_t(-(minimum + 1)) + 1;
    if (n.magnitude >= limit)
    {
        return minimum;
    }
    return -static_cast<long long>(n.magnitude);
}

// A hexadecimal reading of an unsigned 32-bit value: saturated at its maximum, a minus sign negating modulo 2^32
// as strtoul does.
uint32_t HexToDword(const char* text)
{
    SNumber n = ReadNumber(text, 16);
    uint32_t v = n.magnitude > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(n.magnitude);
    return (n.negative && !n.overflow && n.magnitude <= UINT32_MAX) ? uint32_t(0u - v) : v;
}

// A decimal reading of an unsigned 32-bit value: signed, saturated at the signed limits, taken as unsigned.
uint32_t DecimalToDword(const char* text)
{
    return static_cast<uint32_t>(ClampSigned(ReadNumber(text, 10), INT32_MIN, INT32_MAX));
}

bool SecondIsLowerX(const char* text)
{
    return text && text[0] != 0 && text[1] == 'x';
}

} // namespace

std::wstring XmlTextToWide(const char* text)
{
    std::wstring wide = qorcore::Utf8ToWideString(text);
    if (wide.size() > kXmlTextLimit)
    {
        wide.resize(kXmlTextLimit);
    }
    return wide;
}

std::wstring XmlTextToWide(const std::string& text)
{
    return XmlTextToWide(text.c_str());
}

std::string XmlWideToText(const wchar_t* text)
{
    char buffer[kXmlTextLimit + 1];
    unsigned n = qorcore::WideToUtf8(text, buffer, sizeof(buffer));
    return std::string(buffer, n);
}

std::string XmlWideToText(const std::wstring& text)
{
    return XmlWideToText(text.c_str());
}

int32_t XmlReadInt(const char* text)
{
    return static_cast<int32_t>(ClampSigned(ReadNumber(text, 10), INT32_MIN, INT32_MAX));
}

uint32_t XmlReadDword(const char* text)
{
    return SecondIsLowerX(text) ? HexToDword(text) : DecimalToDword(text);
}

long long XmlReadLongLong(const char* text)
{
    return ClampSigned(ReadNumber(text, SecondIsLowerX(text) ? 16 : 10), LLONG_MIN, LLONG_MAX);
}

float XmlReadFloat(const char* text)
{
    return text ? std::strtof(text, nullptr) : 0.0f;
}

uint32_t XmlReadColor(const char* text)
{
    if (text && text[0] == '#')
    {
        return HexToDword(text + 1);
    }
    return DecimalToDword(text);
}

bool XmlReadBoolTrue(const char* text)
{
    return text && (std::strcmp(text, "1") == 0 || XmlNamesEqualNoCase(text, "true"));
}

bool XmlReadBoolNotFalse(const char* text)
{
    return !(text && (std::strcmp(text, "0") == 0 || XmlNamesEqualNoCase(text, "false")));
}

bool XmlScanInt(const char* text, int* out)
{
    SNumber n = ReadNumber(text, 10);
    if (!n.digits)
    {
        return false;
    }
    if (out)
    {
        *out = static_cast<int>(ClampSigned(n, INT_MIN, INT_MAX));
    }
    return true;
}

bool XmlScanDouble(const char* text, double* out)
{
    if (!text)
    {
        return false;
    }
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (end == text)
    {
        return false;
    }
    if (out)
    {
        *out = v;
    }
    return true;
}

bool XmlScanDword(const char* text, uint32_t* out)
{
    SNumber n = ReadNumber(text, 0);
    if (!n.digits)
    {
        return false;
    }
    // sscanf reads "%i" as a long and keeps its low 32 bits, so "0xFFFFFFFF" and "-1" both give 0xFFFFFFFF.
    if (out)
    {
        *out = static_cast<uint32_t>(static_cast<uint64_t>(ClampSigned(n, LLONG_MIN, LLONG_MAX)));
    }
    return true;
}

bool XmlScanLongLong(const char* text, long long* out)
{
    SNumber n = ReadNumber(text, 10);
    if (!n.digits)
    {
        return false;
    }
    if (out)
    {
        *out = ClampSigned(n, LLONG_MIN, LLONG_MAX);
    }
    return true;
}

int XmlScanBool(const char* text, bool* out)
{
    if (!text || !*text)
    {
        return TIXML_WRONG_TYPE;
    }
    bool value = false;
    if (std::strcmp(text, "1") == 0 || XmlNamesEqualNoCase(text, "true"))
    {
        value = true;
    }
    else if (!(std::strcmp(text, "0") == 0 || XmlNamesEqualNoCase(text, "false")))
    {
        return TIXML_WRONG_TYPE;
    }
    if (out)
    {
        *out = value;
    }
    return TIXML_SUCCESS;
}

} // namespace qorfile
