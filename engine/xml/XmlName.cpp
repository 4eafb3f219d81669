#include "xml/XmlName.h"

#include <cstring>

#include "core/TextConvert.h"

namespace qorfile
{

namespace
{
template <class C> C FoldAscii(C c)
{
    return (c >= C('A') && c <= C('Z')) ? C(c - C('A') + C('a')) : c;
}
} // namespace

CXmlName::CXmlName(const char* name) : m_Text(name), m_Size(name ? std::strlen(name) : 0) {}

CXmlName::CXmlName(const std::string& name) : m_Text(name.c_str()), m_Size(name.size()) {}

CXmlName::CXmlName(const wchar_t* name)
{
    if (name)
    {
        m_Converted = qorcore::WideToUtf8String(name);
        m_Text = m_Converted.c_str();
        m_Size = m_Converted.size();
    }
}

CXmlName::CXmlName(const std::wstring& name)
{
    m_Converted = qorcore::WideToUtf8String(name);
    m_Text = m_Converted.c_str();
    m_Size = m_Converted.size();
}

bool CXmlName::Equals(const std::string& other) const
{
    return m_Text && other.size() == m_Size && std::memcmp(other.data(), m_Text, m_Size) == 0;
}

bool CXmlName::EqualsNoCase(const std::string& other) const
{
    return m_Text && XmlNamesEqualNoCase(other.data(), other.size(), m_Text, m_Size);
}

bool XmlNamesEqualNoCase(const char* a, size_t aSize, const char* b, size_t bSize)
{
    if (aSize != bSize)
    {
        return false;
    }
    for (size_t i = 0; i < aSize; ++i)
    {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
        {
            return false;
        }
    }
    return true;
}

bool XmlNamesEqualNoCase(const char* a, const char* b)
{
    if (!a || !b)
    {
        return false;
    }
    return XmlNamesEqualNoCase(a, std::strlen(a), b, std::strlen(b));
}

} // namespace qorfile
