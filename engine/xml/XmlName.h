#pragma once
// A name handed to the XML access functions, given as narrow (UTF-8) or wide text. Wide names are converted to
// UTF-8 whole, so a long name never turns into a shorter one that happens to match something else.

#include <cstddef>
#include <string>

namespace qorfile
{

class CXmlName
{
public:
    CXmlName(const char* name);
    CXmlName(const std::string& name);
    CXmlName(const wchar_t* name);
    CXmlName(const std::wstring& name);

    // Names are made for one call: they may point into the caller's text.
    CXmlName(const CXmlName&) = delete;
    CXmlName& operator=(const CXmlName&) = delete;

    // The UTF-8 name; null when a null pointer was given.
    const char* Utf8() const { return m_Text; }
    size_t Size() const { return m_Size; }
    bool IsNull() const { return m_Text == nullptr; }

    // Byte for byte, as TinyXML compares names.
    bool Equals(const std::string& other) const;
    // Ignoring the case of the ASCII letters only.
    bool EqualsNoCase(const std::string& other) const;

private:
    const char* m_Text = nullptr;
    size_t m_Size = 0;
    std::string m_Converted;
};

// ASCII-only case folding: A-Z map to a-z, every other byte (each byte of a multi-byte UTF-8 sequence included)
// must match as it is.
bool XmlNamesEqualNoCase(const char* a, size_t aSize, const char* b, size_t bSize);
bool XmlNamesEqualNoCase(const char* a, const char* b);

} // namespace qorfile
