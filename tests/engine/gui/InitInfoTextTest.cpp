// The text and font style records: their readers with the engine-wide defaults filling the gaps, the
// application's default readers, the rectangle taken from a model, fixed text fields that never overrun, and the
// font made from a record.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "GuiTestSupport.h"
#include "font/Font.h"
#include "gui/GUIGlobals.h"
#include "gui/InitInfoText.h"

using namespace qorgame;
using qormeshwriter::EMeshFormat;

namespace
{

// Each text parsed into a document of its own, kept until the end of the test.
class CXmlSource
{
public:
    TiXmlElement* operator()(const std::string& xml)
    {
        m_Documents.push_back(std::make_unique<TiXmlDocument>());
        m_Documents.back()->Parse(xml.c_str());
        EXPECT_FALSE(m_Documents.back()->Error()) << xml;
        return m_Documents.back()->RootElement();
    }

private:
    std::vector<std::unique_ptr<TiXmlDocument>> m_Documents;
};

// Keeps the process-wide default records as they were before the test.
class StyleRecords : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        savedFont = *GetDefInitFont();
        savedText = *GetDefInitText();
        // Boxes in model space: "area" from (0, 0, 0) to (1, 0, 1), "other" from (5, 0, 5) to (6, 0, 6).
        qormeshwriter::SModelDesc other = objtest::OneTriangleModel("other");
        other.positions = {5, 0, 5, 6, 0, 5, 5, 0, 6};
        qormeshwriter::ComputeBox(other);
        WriteMesh("m/boxes.qorm", EMeshFormat::Model, {objtest::OneTriangleModel("area"), other});
    }
    void TearDown() override
    {
        *GetDefInitFont() = savedFont;
        *GetDefInitText() = savedText;
        GuiTest::TearDown();
    }
    SInitInfoFont savedFont;
    SInitInfoText savedText;
    CXmlSource xml;
};

TEST_F(StyleRecords, TextAttributesAndTheirDefaults)
{
    const struct Case
    {
        const char* what;
        const char* attributes;
        uint32_t effect, color, orientation;
        int32_t perenos, typeScale;
        float maxScale, minScale;
    } cases[] = {
        {"nothing given: the default record's values, centred", "", 0, 0xFFFFFFFF, 5, 0, 0, 1.0f, 0.0f},
        {"hexadecimal with a lower-case x", R"(Color="0x80FF0010" Effect="0x3")", 3, 0x80FF0010, 5, 0, 0, 1.0f, 0.0f},
        {"an upper-case X reads as decimal and stops there", R"(Color="0X80FF0010")", 0, 0, 5, 0, 0, 1.0f, 0.0f},
        {"decimal", R"(Color="255" fPerenos="2" TypeScale="1")", 0, 255, 5, 2, 1, 1.0f, 0.0f},
        {"scale bounds", R"(MaxScale="0" MinScale="-1")", 0, 0xFFFFFFFF, 5, 0, 0, 0.01f, 0.0f},
        {"right, no vertical", R"(HOrientation="RIGHT")", 0, 0xFFFFFFFF, 6, 0, 0, 1.0f, 0.0f},
        {"lower-case keywords count as centre", R"(HOrientation="left" VOrientation="bottom")", 0, 0xFFFFFFFF, 5, 0, 0,
         1.0f, 0.0f},
        {"left bottom", R"(HOrientation="LEFT" VOrientation="BOTTOM")", 0, 0xFFFFFFFF, 8, 0, 0, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SInitInfoText info;
        LoadInitInfoText(info, xml(std::string("<Text ") + c.attributes + "/>"));
        EXPECT_EQ(info.m_dwEffect, c.effect) << c.what;
        EXPECT_EQ(info.m_dwColor, c.color) << c.what;
        EXPECT_EQ(info.m_dwOrientation, c.orientation) << c.what;
        EXPECT_EQ(info.m_iPerenos, c.perenos) << c.what;
        EXPECT_EQ(info.m_iTypeScale, c.typeScale) << c.what;
        EXPECT_FLOAT_EQ(info.m_fMaxScale, c.maxScale) << c.what;
        EXPECT_FLOAT_EQ(info.m_fMinScale, c.minScale) << c.what;
        EXPECT_FALSE(info.m_bLoaded) << c.what;
    }

    // The application's defaults fill what the widget leaves out; the default alignment and rectangle do not.
    LoadDefaultInitText(xml(R"(<D Color="0x11223344" Effect="7" fEraseRect="1" HOrientation="LEFT"/>)"));
    EXPECT_EQ(GetDefInitText()->m_dwOrientation, 4u);
    SInitInfoText info;
    LoadInitInfoText(info, xml(R"(<T ColorEffect="0x1"><Rect x="10" y="20" w="30" h="40"/></T>)"));
    EXPECT_EQ(info.m_dwColor, 0x11223344u);
    EXPECT_EQ(info.m_dwEffect, 7u);
    EXPECT_TRUE(info.m_bEraseRect);
    EXPECT_EQ(info.m_dwColorEffect, 1u);
    EXPECT_EQ(info.m_dwOrientation, 5u);
    EXPECT_FLOAT_EQ(info.m_Rect.right, 40.0f);
    EXPECT_FLOAT_EQ(info.m_Rect.bottom, -20.0f);
    EXPECT_FLOAT_EQ(info.m_Rect.height, 40.0f);

    // A null element is the default record itself (its effect, not the reset's 2).
    SInitInfoText copy;
    LoadInitInfoText(copy, nullptr);
    EXPECT_EQ(copy.m_dwEffect, 7u);
    EXPECT_EQ(copy.m_dwOrientation, 4u);
    SInitInfoText reset;
    reset.Reset();
    EXPECT_EQ(reset.m_dwEffect, 2u);
}

TEST_F(StyleRecords, TextRectangleFromAModelAndTheLoadedFlag)
{
    const struct Case
    {
        const char* what;
        const char* text; // null for no element
        const wchar_t* model;
        bool loaded;
        float left, top; // the rectangle afterwards (it starts at left 99, top 99)
    } cases[] = {
        {"only a zero wrap type: not loaded", R"(<T fPerenos="0" PerenosString=""/>)", nullptr, false, 99, 99},
        {"a wrap type: loaded", R"(<T fPerenos="1"/>)", nullptr, true, 99, 99},
        {"an explicit rectangle does not set the flag", R"(<T><Rect left="1" top="2" right="3" bottom="0"/></T>)",
         nullptr, false, 1, 2},
        {"a trigger model of the caller's file", R"(<T><TriggerMouse ModelName="other"/></T>)", nullptr, true, 5, 6},
        {"a trigger model that is missing keeps the rectangle", R"(<T><TriggerMouse ModelName="none"/></T>)", nullptr,
         false, 99, 99},
        {"the named model when nothing else applies", nullptr, L"area", false, 0, 1},
        {"a named model the file does not hold", nullptr, L"none", false, 99, 99},
    };
    for (const Case& c : cases)
    {
        SInitInfoText info;
        info.m_Rect.left = 99;
        info.m_Rect.top = 99;
        LoadInitInfoTextWithModel(info, c.text ? xml(c.text) : nullptr, L"m/boxes.qorm", c.model);
        EXPECT_EQ(info.m_bLoaded, c.loaded) << c.what;
        EXPECT_FLOAT_EQ(info.m_Rect.left, c.left) << c.what;
        EXPECT_FLOAT_EQ(info.m_Rect.top, c.top) << c.what;
    }
}

TEST_F(StyleRecords, FontAttributesLanguagesAndDefaults)
{
    SInitInfoFont info;
    LoadInitInfoFont(info, xml(R"(<F Name="arial" ScaleX="2" MaxChar="0x80" RenderName="" Width="3"/>)"));
    EXPECT_STREQ(info.m_Name, L"arial");
    EXPECT_FLOAT_EQ(info.m_fScaleX, 2.0f);
    EXPECT_FLOAT_EQ(info.m_fScaleY, GetDefInitFont()->m_fScaleY);
    EXPECT_EQ(info.m_iMaxChar, 128);
    EXPECT_EQ(info.m_iWidth, 3);
    EXPECT_STREQ(info.m_RenderName, L"RS_FONTRENDER") << "an empty render name takes the default's";
    LoadInitInfoFont(info, xml(R"(<F ScaleX="2" Scale="3"/>)"));
    EXPECT_FLOAT_EQ(info.m_fScaleX, 3.0f);
    EXPECT_FLOAT_EQ(info.m_fScaleY, 3.0f);
    EXPECT_STREQ(info.m_Name, L"") << "the name does not survive a reload";

    // Twenty named languages (and one without a name): nineteen count.
    std::string languages = "<F><Language Scale='5'/>";
    for (int i = 0; i < 20; ++i)
    {
        languages += "<Language Name='l" + std::to_string(i) + "' Scale='1.5' IntervalX='" + std::to_string(i) + "'/>";
    }
    LoadInitInfoFont(info, xml(languages + "</F>"));
    EXPECT_EQ(info.m_iCountLanguages, 19);
    EXPECT_STREQ(info.m_Languages[0].m_Name, L"l0");
    EXPECT_EQ(info.m_Languages[18].m_iIntervalX, 18);
    EXPECT_STREQ(info.m_Languages[19].m_Name, L"l19") << "read into the last slot, not counted";

    // The application's default font: reset, read without fallbacks; widgets read after it take its values.
    LoadDefaultInitFont(xml(R"(<D ScaleY="0.5" RenderName="" RenderNameShadow="RS_SHADOW" Bold="0"/>)"));
    EXPECT_STREQ(GetDefInitFont()->m_RenderName, L"") << "empty stays empty in the defaults";
    EXPECT_FLOAT_EQ(GetDefInitFont()->m_fScaleX, 1.0f);
    LoadInitInfoFont(info, xml(R"(<F/>)"));
    EXPECT_FLOAT_EQ(info.m_fScaleY, 0.5f);
    EXPECT_STREQ(info.m_RenderNameShadow, L"RS_SHADOW");
    EXPECT_FALSE(info.m_bBold);
    LoadInitInfoFont(info, nullptr);
    EXPECT_FLOAT_EQ(info.m_fScaleY, 0.5f) << "a null element leaves the record alone";
}

TEST_F(StyleRecords, FixedTextFieldsKeepTheirTerminator)
{
    const std::string longName(150, 'n');
    SInitInfoFont font;
    LoadInitInfoFont(font, xml("<F Name='" + longName + "'><Language Name='" + longName + "'/></F>"));
    EXPECT_EQ(std::wcslen(font.m_Name), 99u);
    EXPECT_EQ(std::wcslen(font.m_Languages[0].m_Name), 49u);
    SInitInfoText text;
    LoadInitInfoText(text, xml("<T PerenosString='" + longName + "'/>"));
    EXPECT_EQ(std::wcslen(text.m_PerenosString), 99u);
    SInitInfoKeyText key;
    LoadInitInfoKeyText(key, xml("<K NameText='" + longName + "'/>"), std::wstring(120, L'g').c_str());
    EXPECT_EQ(std::wcslen(key.m_NameText), 99u);
    EXPECT_EQ(std::wcslen(key.m_KeyText), 99u);

    const struct Case
    {
        const char* text;
        const wchar_t* group;
        const wchar_t* key;
    } cases[] = {
        {"<K KeyText='menu' NameText='start'/>", L"menu", L"start"},
        {"<K KeyText='' NameText='start'/>", L"widgets", L"start"},
        {"<K keytext='menu'/>", L"menu", L""},
    };
    for (const Case& c : cases)
    {
        LoadInitInfoKeyText(key, xml(c.text), L"widgets");
        EXPECT_STREQ(key.m_KeyText, c.group) << c.text;
        EXPECT_STREQ(key.m_NameText, c.key) << c.text;
    }
    LoadInitInfoKeyText(key, nullptr, L"widgets");
    EXPECT_STREQ(key.m_KeyText, L"") << "no element, no default group";
}

TEST_F(StyleRecords, FontsAreMadeFromARecord)
{
    qorcore::CFont font;
    SInitInfoFont info;
    EXPECT_FALSE(CreateFontFromInitInfo(font, info, 0)) << "no name";
    EXPECT_TRUE(font.Empty());
    CopyFixedText(info.m_Name, L"no such font");
    EXPECT_FALSE(CreateFontFromInitInfo(font, info, 0));
}

TEST(GuiGlobals, InterfaceFactorsFollowTheModeOnlyWhenAsked)
{
    qorplatform::CGpuPlatformNull platform;
    qorplatform::SetGpuPlatform(&platform);
    const struct Case
    {
        int32_t width, height;
        float orthoX, orthoY;
        float kw, kh;
    } cases[] = {
        {1920, 1080, 1024, 768, 1.875f, 1.40625f},
        {1024, 768, 1024, 768, 1.0f, 1.0f},
        {800, 600, 1024, 768, 0.78125f, 0.78125f},
        {1366, 768, 1366, 768, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        qorcore::CRenderSystemWinClassic rs;
        qorcore::SDevInitParams params;
        params.iWidth = c.width;
        params.iHeight = c.height;
        qorplatform::WindowHandle window = static_cast<qorplatform::WindowHandle>(7);
        rs.Init(&window, params);
        const float before = GetKW();
        rs.Set2DOrthoInfo(c.orthoX, c.orthoY);
        EXPECT_FLOAT_EQ(GetKW(), before) << "nothing changes until the factors are computed again";
        CalculateInterfaceKoef();
        EXPECT_FLOAT_EQ(GetKW(), c.kw) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(GetKH(), c.kh) << c.width << " x " << c.height;
    }
    qorplatform::SetGpuPlatform(nullptr);
}

} // namespace
