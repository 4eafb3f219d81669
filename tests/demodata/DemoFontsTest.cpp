// The demo's fonts: every configured font registers, and every font a file names is one of them.

#include "DemoDataFixture.h"

using namespace qortest::demodata;

TEST_F(DemoData, EveryConfiguredFontRegistersAndEveryNamedFontIsConfigured)
{
    ASSERT_FALSE(config.fonts.empty());
    RegisterFonts();
    std::set<std::string> configured;
    for (const SConfiguredFont& font : config.fonts)
    {
        ASSERT_FALSE(font.files.empty()) << font.name;
        configured.insert(font.name);
        qorcore::CFont created;
        EXPECT_TRUE(rs->CreateFontW(created, Utf8ToWideString(font.name).c_str(), false, 100, 0)) << font.name;
    }
    // The fonts the other files name: the default text style, the overlay's widgets and the hint cursor.
    std::vector<std::string> named = {config.defaultFont};
    for (const char* file : {"data/xml/fps.xml", "data/cursors/cursors.xml"})
    {
        TiXmlDocumentW document(Utf8ToWideString(file));
        ASSERT_TRUE(document.LoadFile()) << file;
        std::vector<const TiXmlElement*> stack = {document.RootElement()};
        while (!stack.empty())
        {
            const TiXmlElement* element = stack.back();
            stack.pop_back();
            if (element->ValueStr() == "Font")
            {
                named.push_back(Attribute(element, "Name"));
            }
            for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
            {
                stack.push_back(child);
            }
        }
    }
    for (const std::string& name : named)
    {
        EXPECT_EQ(configured.count(name), 1u) << "\"" << name << "\" is named but not configured";
    }
}
