// The label: its text from "Value" and from the text manager (again after a language change), wrapping and
// automatic scaling with a registered font, colours clamped into bytes, the rectangle measured from the trigger,
// and what it asks the render system to draw.

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "engine/font/FontFixture.h"
#include "font/BaseFontManager.h"
#include "gui/GUIGlobals.h"
#include "gui/GUILabel.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "text/TextManager.h"

using namespace guitest;
using qorgame::CGUILabel;

namespace
{

using GuiLabel = GuiTextTest;

TEST_F(GuiLabel, TextFromValueAndFromTheTextManager)
{
    const struct Case
    {
        const char* what;
        const char* text; // the "Text" element's attributes
        const wchar_t* defaultGroup;
        const wchar_t* loaded;
        const wchar_t* reloaded; // after ReLoadTexts
    } cases[] = {
        {"a literal value", R"(Value="abc")", L"", L"abc", L"abc"},
        {"a key in its group", R"(KeyText="menu" NameText="start")", L"", L"Start", L"Start"},
        {"the value wins until the texts are loaded again", R"(Value="abc" KeyText="menu" NameText="start")", L"",
         L"abc", L"Start"},
        {"no group: the widget's default group", R"(NameText="start")", L"menu", L"Start", L"Start"},
        {"no group at all: the group default", R"(NameText="start")", L"", L"default start", L"default start"},
        {"a missing key: empty", R"(KeyText="menu" NameText="none")", L"", L"", L""},
    };
    for (const Case& c : cases)
    {
        auto label = Label(std::string("<Label><Text ") + c.text + "/></Label>", c.defaultGroup);
        EXPECT_EQ(label->GetText(), c.loaded) << c.what;
        label->ReLoadTexts();
        EXPECT_EQ(label->GetText(), c.reloaded) << c.what;
    }
    auto bare = Label("<Label/>");
    EXPECT_EQ(bare->GetText(), L"");
    EXPECT_EQ(bare->GetOrientationText(), 5u) << "the default text style";
}

TEST_F(GuiLabel, WrappingAndAutomaticScale)
{
    // A rectangle 40 units wide holds five characters of the font.
    auto wrapped = Label(R"(<Label><Font Name="Mono"/><Text Value="abcd efgh ij" fPerenos="1">
        <Rect x="0" y="10" w="40" h="100"/></Text></Label>)");
    ASSERT_FALSE(wrapped->GetFont().Empty());
    EXPECT_EQ(wrapped->GetTextPerenos(), L"abcd\nefgh\nij");
    EXPECT_EQ(wrapped->GetText(), L"abcd efgh ij");
    wrapped->SetPerenos(0, nullptr);
    EXPECT_EQ(wrapped->GetTextPerenos(), L"abcd efgh ij") << "wrapping off: the plain text";

    const struct Case
    {
        const char* what;
        const char* scale;
        const char* value;
        bool below, above; // the font's scale afterwards compared with 1
    } cases[] = {
        {"no scaling", R"(TypeScale="0")", "abcdefghij", false, false},
        {"shrink a text that does not fit", R"(TypeScale="1")", "abcdefghij", true, false},
        {"a text that fits keeps its scale", R"(TypeScale="1")", "ab", false, false},
        {"grow a text that fits", R"(TypeScale="2" MaxScale="2")", "ab", false, true},
    };
    for (const Case& c : cases)
    {
        auto label = Label(std::string(R"(<Label><Font Name="Mono"/><Text Value=")") + c.value + "\" " + c.scale +
                           R"(><Rect x="0" y="10" w="40" h="40"/></Text></Label>)");
        const float scale = label->GetFont().GetScaleX();
        EXPECT_EQ(scale < 0.999f, c.below) << c.what << ": " << scale;
        EXPECT_EQ(scale > 1.001f, c.above) << c.what << ": " << scale;
    }
}

TEST_F(GuiLabel, ColoursClampToBytes)
{
    CGUILabel label;
    const struct Case
    {
        SRGBColor color;
        uint32_t argb;
    } cases[] = {
        {SRGBColor(1, 0, 0, 1), 0xFFFF0000},
        {SRGBColor(2, 0, 0, 1), 0xFFFF0000}, // above 1 is 255, not the low byte of 510
        {SRGBColor(-1, 0.5f, 1, 0), 0x00007FFF},
        {SRGBColor(0, 0, 3, 7), 0xFF0000FF},
    };
    for (const Case& c : cases)
    {
        label.SetColorText(c.color);
        EXPECT_EQ(label.GetColorText(), c.argb);
        label.SetColorEffectText(c.color);
        EXPECT_EQ(label.GetColorEffectText(), c.argb);
    }
}

TEST_F(GuiLabel, DrawingAndTheMeasuredRectangle)
{
    auto label = Label(R"(<Label><BaseProperty Alpha="0.5"><TriggerMouse><Rect x="-20" y="5" w="40" h="10"/>
        </TriggerMouse></BaseProperty><Font Name="Mono"/><Text Value="abc" Color="0xFF102030" Effect="1"
        HOrientation="LEFT"/></Label>)");
    const qormath::Rect2<float> rect = label->GetTextRect(qorgame::kCoordUnits3D, 0);
    EXPECT_FLOAT_EQ(rect.left, -20.0f) << "measured from the trigger";
    EXPECT_FLOAT_EQ(rect.right, 20.0f);
    Recorder().Take();
    EXPECT_TRUE(label->Render());
    EXPECT_EQ(Recorder().Take(), "2D; text 0 2 -20..20 'abc' ff102030 1 ffffffff 4 0.5");
    EXPECT_TRUE(label->RenderSymbols(2));
    EXPECT_EQ(Recorder().Take(), "2D; text 0 2 -20..20 'ab' ff102030 1 ffffffff 4 0.5");
    qorgame::SetRenderRectTextLabel(true);
    label->RenderSymbols(-1);
    qorgame::SetRenderRectTextLabel(false);
    EXPECT_EQ(Recorder().Take(), "2D; rect; text 0 2 -20..20 'abc' ff102030 1 ffffffff 4 0.5");
    label->SetVisible(false);
    EXPECT_TRUE(label->Render());
    EXPECT_EQ(Recorder().Take(), "");

    label->SetText(12);
    EXPECT_EQ(label->GetText(), L"12");
    label->SetText(0.5f);
    EXPECT_EQ(label->GetText(), L"0.500000");
    float width = 0.0f, height = 0.0f;
    label->SetText(L"abcd");
    label->GetTextLenght(qorgame::kCoordUnits3D, width, height);
    EXPECT_GT(width, 0.0f);

    // Copies keep the text and bind their own font.
    CGUILabel copy(*label);
    EXPECT_EQ(copy.GetText(), L"abcd");
    EXPECT_TRUE(copy.GetFont() == label->GetFont());
}

} // namespace
