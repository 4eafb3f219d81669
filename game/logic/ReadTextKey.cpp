#include "logic/ReadTextKey.h"

#include <string>

#include "core/DebugLog.h"
#include "gui/InitInfoText.h"
#include "xml/XmlAccess.h"

namespace qorgame
{

namespace
{
template <size_t N> void CopyWithWarning(wchar_t (&field)[N], const std::wstring& text)
{
    if (text.size() > N - 1)
    {
        QOR_LOG_WARNING("", L"ReadTextKey. Text cut to %i characters: %ls", static_cast<int>(N - 1), text.c_str());
    }
    CopyFixedText(field, text);
}
} // namespace

void ReadTextKey(SInitInfoKeyText& key, const TiXmlElement* element, const wchar_t* group, const char* attribute)
{
    key.m_KeyText[0] = L'\0';
    key.m_NameText[0] = L'\0';
    if (element == nullptr)
    {
        return;
    }
    CopyWithWarning(key.m_KeyText, group != nullptr ? std::wstring(group) : std::wstring());
    const TiXmlAttribute* found = attribute != nullptr ? FindAttributeUpper(element, attribute) : nullptr;
    if (found != nullptr)
    {
        CopyWithWarning(key.m_NameText, ValueUnicode(found));
    }
}

} // namespace qorgame
