// The button: the caption drawn for each state (Down over Active over Focus, Disable, else Default), a style
// setter showing at the next draw, the caption from the text manager, re-wrapping at the next draw, a state
// rectangle from a model, and a button without caption data drawing only its skin.

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/GUIButton.h"

using namespace guitest;
using qorgame::CGUIButton;
using qormeshwriter::EMeshFormat;

namespace
{

class CTestButton : public CGUIButton
{
public:
    using CGUIButton::CGUIButton;
    using CGUIButton::Load;
};

class GuiButton : public GuiTextTest
{
protected:
    std::unique_ptr<CTestButton> Button(const std::string& xml)
    {
        documents.push_back(std::make_unique<TiXmlDocument>());
        documents.back()->Parse(xml.c_str());
        auto button = std::make_unique<CTestButton>();
        EXPECT_TRUE(button->Load(documents.back()->RootElement(), L"", L"m/captions.qorm", L"", 0)) << xml;
        return button;
    }
    // The caption drawn: its colour and text, or "-".
    std::string Caption(CGUIButton& button)
    {
        Recorder().Take();
        button.Render();
        std::string caption = "-";
        for (const std::string& line : Recorder().journal)
        {
            if (line.rfind("text ", 0) == 0)
            {
                caption = line;
            }
        }
        Recorder().Take();
        return caption;
    }
};

const char* const kStyled = R"(<Button Name="b"><BaseProperty><TriggerMouse><Rect x="-20" y="5" w="40" h="10"/>
  </TriggerMouse></BaseProperty><Property><Font Name="Mono"/><Text Value="ok" Color="0xff000001">
  <Active Color="0xff000002"/><Down Color="0xff000003"/><Focus Color="0xff000004"/></Text></Property></Button>)";

TEST_F(GuiButton, CaptionForEachState)
{
    const struct Case
    {
        const char* what;
        bool enable, down, active, focus;
        const char* color;
    } cases[] = {
        {"default", true, false, false, false, "ff000001"},
        {"pointed at", true, false, true, false, "ff000002"},
        {"held and pointed at: Down wins", true, true, true, false, "ff000003"},
        {"focused", true, false, false, true, "ff000004"},
        {"disabled without a Disable style: Default", false, true, true, true, "ff000001"},
    };
    auto button = Button(kStyled);
    for (const Case& c : cases)
    {
        button->SetEnable(c.enable);
        button->SetDown(c.down);
        button->SetActiv(c.active);
        button->SetFocusPr(c.focus);
        const std::string caption = Caption(*button);
        EXPECT_NE(caption.find(std::string("'ok' ") + c.color), std::string::npos) << c.what << ": " << caption;
        EXPECT_NE(caption.find("-20..20"), std::string::npos) << c.what << ": the trigger's rectangle, " << caption;
    }
}

TEST_F(GuiButton, StyleSettersShowAtTheNextDraw)
{
    auto button = Button(R"(<Button><Property><Font Name="Mono"/><Text Value="ok" Color="0xff000001"/></Property>
        </Button>)");
    button->SetDown(true);
    EXPECT_NE(Caption(*button).find("ff000001"), std::string::npos);
    EXPECT_TRUE(button->SetColorText(qorgame::TYPE_TEXT_DOWN, 0xff0000aa));
    EXPECT_EQ(button->GetColorText(qorgame::TYPE_TEXT_DOWN), 0xff0000aau);
    EXPECT_EQ(button->GetColorText(qorgame::TYPE_TEXT_ACTIVE), 0xff000001u) << "a state without a style: Default's";
    EXPECT_NE(Caption(*button).find("ff0000aa"), std::string::npos) << "the new Down style is drawn at once";
    button->SetDown(false);
    EXPECT_NE(Caption(*button).find("ff000001"), std::string::npos);
}

TEST_F(GuiButton, CaptionsFromTheTextManagerAndWrapping)
{
    auto keyed = Button(R"(<Button><Property><Font Name="Mono"/><Text Value="" KeyText="menu" NameText="start"/>
        </Property></Button>)");
    EXPECT_EQ(keyed->GetText(), L"Start");
    keyed->SetText(L"changed");
    keyed->ReLoadTexts();
    EXPECT_EQ(keyed->GetText(), L"Start") << "the keyed caption comes back after a language change";

    auto wrapped = Button(R"(<Button><Property><Font Name="Mono"/><Text Value="abcd efgh" fPerenos="1">
        <Rect x="0" y="10" w="40" h="100"/></Text></Property></Button>)");
    EXPECT_NE(Caption(*wrapped).find("'abcd\nefgh'"), std::string::npos);
    wrapped->SetText(L"ab cd");
    EXPECT_NE(Caption(*wrapped).find("'ab cd'"), std::string::npos) << "wrapped again at the next draw";

    auto bare = Button(R"(<Button><Property/></Button>)");
    EXPECT_EQ(Caption(*bare), "-") << "no caption data: only the skin";
}

TEST_F(GuiButton, StateRectangleFromAModel)
{
    qormeshwriter::SModelDesc active = objtest::OneTriangleModel("go_tsel_T");
    active.positions = {30, 0, 5, 50, 0, 5, 30, 0, 15};
    qormeshwriter::ComputeBox(active);
    WriteMesh("m/captions.qorm", EMeshFormat::Model, {active});
    auto button = Button(R"(<Button LoadName="go"><Property><Font Name="Mono"/><Text Value="go">
        <Rect x="0" y="10" w="10" h="10"/></Text></Property></Button>)");
    const qormath::Rect2<float> rect = button->GetTextRect(qorgame::kCoordUnits3D, qorgame::TYPE_TEXT_ACTIVE, 0);
    EXPECT_FLOAT_EQ(rect.left, 30.0f);
    EXPECT_FLOAT_EQ(rect.right, 50.0f);
    EXPECT_FLOAT_EQ(rect.top, 15.0f);
    button->SetActiv(true);
    EXPECT_NE(Caption(*button).find("30..50"), std::string::npos);
    button->SetActiv(false);
    EXPECT_NE(Caption(*button).find("0..10"), std::string::npos);
}

} // namespace
