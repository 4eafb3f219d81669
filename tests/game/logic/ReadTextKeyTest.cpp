#include <gtest/gtest.h>

#include "core/DebugLog.h"
#include "logic/ReadTextKey.h"
#include "support/LogCapture.h"
#include "support/XmlText.h"

namespace
{

using namespace qorgame;

TEST(ReadTextKey, FillsGroupAndKey)
{
    const std::string longValue(150, 'v');
    struct Case
    {
        const char* what;
        std::string xml; // empty: a null element
        const char* attribute;
        std::wstring group;
        std::wstring key;
        bool warned;
    };
    const Case cases[] = {
        {"null element", "", "Text", L"", L"", false},
        {"absent attribute", "<a Key=\"k1\"/>", "Text", L"k_dialog_cut", L"", false},
        {"attribute in other letter case", "<a TEXT=\"line_1\"/>", "Text", L"k_dialog_cut", L"line_1", false},
        {"a 150-character value is cut to 99", "<a Text=\"" + longValue + "\"/>", "Text", L"k_dialog_cut",
         std::wstring(99, L'v'), true},
    };
    qorcore::InitAllDebugSystemForConsole();
    for (const Case& c : cases)
    {
        qortest::SXml xml(c.xml.empty() ? "<unused/>" : c.xml);
        SInitInfoKeyText key;
        key.m_KeyText[0] = L'x';
        key.m_NameText[0] = L'y';
        qortest::LogCapture log;
        ReadTextKey(key, c.xml.empty() ? nullptr : xml.root, L"k_dialog_cut", c.attribute);
        const std::string text = log.Text();
        EXPECT_EQ(std::wstring(key.m_KeyText), c.group) << c.what;
        EXPECT_EQ(std::wstring(key.m_NameText), c.key) << c.what;
        EXPECT_EQ(text.find("ReadTextKey") != std::string::npos, c.warned) << c.what << ": " << text;
    }

    // A long group is cut the same way, and both fields stay terminated.
    qortest::SXml xml("<a Key=\"k\"/>");
    SInitInfoKeyText key;
    qortest::LogCapture log;
    ReadTextKey(key, xml.root, std::wstring(120, L'g').c_str(), "key");
    log.Text();
    EXPECT_EQ(std::wstring(key.m_KeyText), std::wstring(99, L'g'));
    EXPECT_EQ(std::wstring(key.m_NameText), L"k");
}

} // namespace
