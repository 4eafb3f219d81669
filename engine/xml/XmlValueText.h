#pragma once
// How the XML access layer reads numbers and flags out of attribute and text values, and how it converts values
// between UTF-8 and wide text. Every accessor that reads or writes a typed value goes through these rules, so an
// attribute and a text node read the same text the same way.

#include <cstdint>
#include <string>

namespace qorfile
{

// Wide copies of UTF-8 values keep at most this many characters, and wide text stored into the tree keeps at most
// this many UTF-8 bytes (cut at a character boundary): readers copy values into buffers of 2000 characters.
constexpr unsigned kXmlTextLimit = 1999;

std::wstring XmlTextToWide(const std::string& text);
std::wstring XmlTextToWide(const char* text);
std::string XmlWideToText(const wchar_t* text);
std::string XmlWideToText(const std::wstring& text);

// Lenient reads: leading white space is skipped, a sign is accepted, reading stops at the first character that
// does not belong to the number, no digit gives 0, and overflow saturates.
int32_t XmlReadInt(const char* text);        // decimal
uint32_t XmlReadDword(const char* text);     // hexadecimal when the second character is 'x', else decimal
long long XmlReadLongLong(const char* text); // the same rule, over the whole 64-bit range
float XmlReadFloat(const char* text);        // single precision
uint32_t XmlReadColor(const char* text);     // "#" and hexadecimal digits, else decimal
bool XmlReadBoolTrue(const char* text);      // true only for "true" or "1", in any letter case
bool XmlReadBoolNotFalse(const char* text);  // false only for "false" or "0", in any letter case

// Strict scans in the manner of sscanf: true when a number was read (and stored), false when nothing scans.
bool XmlScanInt(const char* text, int* out);            // "%d"
bool XmlScanDouble(const char* text, double* out);      // "%lf"
bool XmlScanDword(const char* text, uint32_t* out);     // "%i": decimal, 0x hexadecimal, leading-zero octal
bool XmlScanLongLong(const char* text, long long* out); // "%lld"
// TIXML_SUCCESS with the flag for "true"/"1"/"false"/"0" in any letter case, TIXML_WRONG_TYPE otherwise.
int XmlScanBool(const char* text, bool* out);

} // namespace qorfile
