// The scrolling label in a form: a text that fits does not scroll; dragging moves the text, a short drag leaves the
// release to others and a long one takes it; past either end the text springs back in 0.2 s; ToTopText returns in
// 0.4 s; the position as a fraction.

#include <gtest/gtest.h>

#include "GuiWidgetSupport.h"
#include "gui/GUIForm.h"
#include "gui/GUIScrollingLabel.h"
#include "gui/GUISlayder.h"

using namespace guitest;
using namespace qorgame;

namespace
{

class CCountingMouse : public objtest::CScriptedMouse
{
public:
    void ClearStateButton(unsigned char button, int state) override
    {
        cleared += std::to_string(button) + ":" + std::to_string(state) + " ";
    }
    std::string cleared;
};

class GuiScrollingLabel : public GuiWidgetTest
{
protected:
    void TearDown() override
    {
        form.Release(0);
        GuiWidgetTest::TearDown();
    }
    CGUIScrollingLabel* Load(const char* value, const char* additional = "")
    {
        form.Release(0);
        document.Clear();
        const std::string xml = std::string(R"(<Form><Component><ScrollingLabel Name="s"><BaseProperty>
  <TriggerMouse3D><Rect x="-20" y="10" w="40" h="20"/></TriggerMouse3D></BaseProperty><Font Name="Mono"/>
  <Text fPerenos="1" Value=")") +
                                value + R"("><Rect x="-20" y="10" w="40" h="20"/></Text>)" + additional +
                                "</ScrollingLabel></Component></Form>";
        document.Parse(xml.c_str());
        EXPECT_TRUE(form.Load(document.RootElement(), 0u)) << xml;
        label = dynamic_cast<CGUIScrollingLabel*>(form.GetChild(L"s"));
        EXPECT_NE(label, nullptr);
        return label;
    }
    // One frame with the pointer at z (over the label) and the left button's states.
    void Step(float z, const char* buttons, float dt = 0.05f)
    {
        counting.position = Pixel(0, z);
        counting.frame = buttons;
        form.Update(dt, nullptr);
    }

    TiXmlDocument document;
    CGUIForm form;
    CGUIScrollingLabel* label = nullptr;
    CCountingMouse counting;
};

TEST_F(GuiScrollingLabel, DragThresholdSpringBackAndToTop)
{
    Load("abcd efgh ij abcd efgh ij");
    ASSERT_TRUE(label->IsScrollableLabel());
    const float range = label->GetScrollRange();
    ASSERT_GT(range, 10.0f);

    // A drag of 3 units: the text follows, the release stays a click.
    Step(0, "1");
    Step(3, "2");
    EXPECT_FLOAT_EQ(label->GetScrollOffset(), 3.0f);
    Step(3, "4");
    EXPECT_EQ(counting.cleared, "");
    EXPECT_FLOAT_EQ(label->GetScrollOffset(), 3.0f);
    EXPECT_NEAR(label->GetPercentScroll(), 3.0f / range, 1e-5) << "the position follows the drag";

    // A drag of 5 units or more takes the release.
    Step(0, "1");
    Step(5, "2");
    Step(5, "4");
    EXPECT_EQ(counting.cleared, "0:4 ");
    EXPECT_FLOAT_EQ(label->GetScrollOffset(), 8.0f);

    // Dragged down past the top, the text springs back to 0 over 0.2 s: the release frame and three more.
    Step(0, "1");
    Step(-20, "2");
    EXPECT_FLOAT_EQ(label->GetScrollOffset(), -12.0f);
    std::vector<float> offsets;
    Step(-20, "4");
    offsets.push_back(label->GetScrollOffset());
    for (int i = 0; i < 3; ++i)
    {
        Step(-20, "");
        offsets.push_back(label->GetScrollOffset());
    }
    EXPECT_EQ(offsets, (std::vector<float>{-9.0f, -6.0f, -3.0f, 0.0f}));
    EXPECT_FLOAT_EQ(label->GetPercentScroll(), 0.0f);
    Step(-20, "");
    EXPECT_FLOAT_EQ(label->GetScrollOffset(), 0.0f) << "and rests there";

    // Past the bottom by more than 1 unit it springs back to the range + 1.
    label->SetPercentScroll(1.0f);
    EXPECT_FLOAT_EQ(label->GetScrollOffset(), range);
    Step(0, "1");
    Step(9, "2");
    Step(9, "4");
    for (int i = 0; i < 3; ++i)
    {
        Step(9, "");
    }
    EXPECT_FLOAT_EQ(label->GetScrollOffset(), range + 1.0f);
    EXPECT_FLOAT_EQ(label->GetPercentScroll(), 1.0f);

    // Back to the top in 0.4 s.
    label->ToTopText();
    for (int i = 0; i < 3; ++i)
    {
        Step(100, "", 0.1f);
    }
    EXPECT_NEAR(label->GetScrollOffset(), (range + 1.0f) * 0.25f, 1e-4);
    Step(100, "", 0.1f);
    EXPECT_FLOAT_EQ(label->GetScrollOffset(), 0.0f);
    EXPECT_FLOAT_EQ(label->GetPercentScroll(), 0.0f);

    label->SetPercentScroll(2.0f);
    EXPECT_FLOAT_EQ(label->GetPercentScroll(), 1.0f);
    label->SetPercentScroll(-1.0f);
    EXPECT_FLOAT_EQ(label->GetScrollOffset(), 0.0f);

    // Drawing shifts the text's rectangle up by the offset and clips it to the label's rectangle.
    label->SetPercentScroll(0.5f);
    Recorder().Take();
    label->Render();
    const std::string drawn = Recorder().Take();
    EXPECT_NE(drawn.find("clipped 'abcd\nefgh\nij\nabcd\nefgh\nij' top " + objtest::Num(10 + label->GetScrollOffset()) +
                         " clip 10..-10 flags 1"),
              std::string::npos)
        << drawn << " (wrapped text: the vertical centring dropped)";
}

TEST_F(GuiScrollingLabel, TheSliderShowsThePosition)
{
    Load("abcd efgh ij abcd efgh ij", R"(<Additional><Slayder><BaseProperty><TriggerMouse3D>
        <Rect x="30" y="10" w="10" h="20"/></TriggerMouse3D></BaseProperty><Property OrientationX="false"
        PointMin="0" PointMax="1"/></Slayder></Additional>)");
    ASSERT_NE(label->GetSlider(), nullptr);
    EXPECT_EQ(label->GetChild(L"Slayder"), nullptr) << "not a child";
    Step(0, "1");
    Step(6, "2");
    Step(6, "4");
    EXPECT_GT(label->GetPercentScroll(), 0.0f);
    EXPECT_FLOAT_EQ(label->GetSlider()->GetPoint(), label->GetPercentScroll());
}

TEST_F(GuiScrollingLabel, ATextThatFitsDoesNotScroll)
{
    Load("ab", R"(<Additional><WideLabel LoadName="wide"/></Additional>)");
    EXPECT_FALSE(label->IsScrollableLabel());
    ASSERT_NE(label->GetWideLabel(), nullptr);
    EXPECT_EQ(label->GetWideLabel()->GetText(), L"ab");
    Step(0, "1");
    Step(10, "2");
    Step(10, "4");
    EXPECT_FLOAT_EQ(label->GetScrollOffset(), 0.0f);
    label->SetPercentScroll(0.5f);
    EXPECT_FLOAT_EQ(label->GetPercentScroll(), 0.0f);
    EXPECT_EQ(counting.cleared, "");

    // A longer text makes it scrollable; a fitting one resets the offsets.
    label->SetText(L"abcd efgh ij abcd efgh ij");
    EXPECT_TRUE(label->IsScrollableLabel());
    label->SetPercentScroll(1.0f);
    label->SetText(L"a");
    EXPECT_FALSE(label->IsScrollableLabel());
    EXPECT_FLOAT_EQ(label->GetScrollOffset(), 0.0f);

    CGUIScrollingLabel copy(*label);
    ASSERT_NE(copy.GetWideLabel(), nullptr);
    EXPECT_NE(copy.GetWideLabel(), label->GetWideLabel()) << "a copy has its own wide label";
}

} // namespace
