// The slider in a form: the value clamped to its range (a reversed range swapped), the thumb placed along a
// horizontal or vertical track, the plus and minus buttons and the gamepad stepping, and a drag of the thumb.

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/GUIButton.h"
#include "gui/GUIForm.h"
#include "gui/GUISlayder.h"

using namespace guitest;
using qorgame::CGUISlayder;

namespace
{

class GuiSlayder : public GuiTest
{
protected:
    void TearDown() override
    {
        form.Release(0);
        GuiTest::TearDown();
    }
    // A form with one slider on a track from x -50 to 50 (z -50 to 50 when vertical), a thumb 10 units wide at the
    // origin, a plus button right of the track and a minus button left of it.
    CGUISlayder* Load(const std::string& property, bool vertical = false)
    {
        const std::string track =
            vertical ? R"(<Rect x="-10" y="50" w="20" h="100"/>)" : R"(<Rect x="-50" y="10" w="100" h="20"/>)";
        const std::string xml = R"(<Form Name="f"><Component><Slayder Name="s"><BaseProperty Notify="false">
  <TriggerMouse3D>)" + track + R"(</TriggerMouse3D></BaseProperty>
  <Property )" + property + R"(>
    <Begunok><BaseProperty Notify="false"><Event><EMouseUp NameFunc="up"/></Event>
      <TriggerMouse3D><Rect x="-5" y="5" w="10" h="10"/></TriggerMouse3D></BaseProperty></Begunok>
    <ButtonPlus><BaseProperty><TriggerMouse3D><Rect x="60" y="10" w="20" h="20"/></TriggerMouse3D></BaseProperty>
    </ButtonPlus>
    <ButtonMinus><BaseProperty><TriggerMouse3D><Rect x="-80" y="10" w="20" h="20"/></TriggerMouse3D></BaseProperty>
    </ButtonMinus>
  </Property></Slayder></Component></Form>)";
        document.Clear();
        document.Parse(xml.c_str());
        EXPECT_TRUE(form.Load(document.RootElement(), 0u)) << xml;
        auto* slider = dynamic_cast<CGUISlayder*>(form.GetChild(L"s"));
        EXPECT_NE(slider, nullptr);
        return slider;
    }
    void Frame(float x, float z, const char* buttons)
    {
        mouse.position = Pixel(x, z);
        mouse.frame = buttons;
        form.Update(0.016f, nullptr);
    }

    TiXmlDocument document;
    qorgame::CGUIForm form;
    objtest::CScriptedMouse mouse;
};

TEST_F(GuiSlayder, ValueRangeAndThumbPlacement)
{
    const struct Case
    {
        const char* what;
        const char* property;
        bool vertical;
        float min, max, point;
        float thumb; // the thumb's x (z when vertical)
    } cases[] = {
        {"in range", R"(PointMin="0" PointMax="10" Point="5")", false, 0, 10, 5, 0},
        {"above the range", R"(PointMin="0" PointMax="10" Point="15")", false, 0, 10, 10, 50},
        {"below the range", R"(PointMin="0" PointMax="10" Point="-3")", false, 0, 10, 0, -50},
        {"a reversed range is swapped", R"(PointMin="10" PointMax="0" Point="2.5")", false, 0, 10, 2.5f, -25},
        {"an empty range sits at the left end", R"(PointMin="4" PointMax="4" Point="9")", false, 4, 4, 4, -50},
        {"vertical: the minimum at the top", R"(PointMin="0" PointMax="10" Point="0" OrientationX="false")", true, 0,
         10, 0, 50},
        {"vertical, the maximum at the bottom", R"(PointMin="0" PointMax="10" Point="10" OrientationX="0")", true, 0,
         10, 10, -50},
    };
    for (const Case& c : cases)
    {
        CGUISlayder* slider = Load(c.property, c.vertical);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->GetOrientationX(), !c.vertical) << c.what;
        EXPECT_FLOAT_EQ(slider->GetMinPoint(), c.min) << c.what;
        EXPECT_FLOAT_EQ(slider->GetMaxPoint(), c.max) << c.what;
        EXPECT_FLOAT_EQ(slider->GetPoint(), c.point) << c.what;
        const Vec3f at = slider->GetBegunok()->GetPosition3D();
        EXPECT_FLOAT_EQ(c.vertical ? at.z : at.x, c.thumb) << c.what;
    }
    CGUISlayder* slider = Load(R"(PointMin="0" PointMax="10" Point="5")");
    slider->SetPointMax(3);
    EXPECT_FLOAT_EQ(slider->GetPoint(), 3.0f);
    slider->SetPointMin(4);
    EXPECT_FLOAT_EQ(slider->GetPoint(), 3.0f) << "the maximum is applied last";
}

TEST_F(GuiSlayder, ButtonsAndGamepadStep)
{
    CGUISlayder* slider = Load(R"(PointMin="0" PointMax="10" Point="5" ButtonStep="2")");
    ASSERT_NE(slider->GetButtonPlus(), nullptr);
    Frame(70, 0, "1");
    EXPECT_FLOAT_EQ(slider->GetPoint(), 7.0f);
    Frame(70, 0, "4");
    EXPECT_FLOAT_EQ(slider->GetPoint(), 7.0f) << "one step a click";
    Frame(-70, 0, "1");
    Frame(-70, 0, "4");
    Frame(-70, 0, "1");
    EXPECT_FLOAT_EQ(slider->GetPoint(), 3.0f);
    slider->SetButtonStep(0);
    Frame(70, 0, "4");
    Frame(70, 0, "1");
    EXPECT_FLOAT_EQ(slider->GetPoint(), 3.0f) << "a step of 0 changes nothing";

    // The gamepad steps a focused slider on the release of RIGHT or LEFT.
    slider->SetButtonStep(1);
    qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
    auto release = [pad](unsigned char button)
    {
        for (uint8_t flags : {qorcore::kGamepadPress, qorcore::kGamepadRelease})
        {
            qorcore::SUpdateGamepadButtonInfo info;
            info.button = button;
            info.flags = flags;
            pad->PreCallbacksUpdate();
            pad->OnButton(&info);
            pad->Update(0.016f);
        }
    };
    slider->ClearState();
    release(23);
    Frame(500, 0, "");
    EXPECT_FLOAT_EQ(slider->GetPoint(), 3.0f) << "not focused";
    slider->SetFocus(true);
    release(23);
    Frame(500, 0, "");
    EXPECT_FLOAT_EQ(slider->GetPoint(), 4.0f);
    release(21);
    Frame(500, 0, "");
    EXPECT_FLOAT_EQ(slider->GetPoint(), 3.0f);
}

TEST_F(GuiSlayder, DraggingTheThumb)
{
    for (bool vertical : {false, true})
    {
        CGUISlayder* slider = Load(std::string(R"(PointMin="0" PointMax="100" Point="50" OrientationX=")") +
                                       (vertical ? "0" : "1") + "\"",
                                   vertical);
        auto at = [vertical](float along)
        { return vertical ? std::make_pair(0.0f, along) : std::make_pair(along, 0.0f); };
        auto frame = [&](float along, const char* buttons)
        {
            const auto p = at(along);
            Frame(p.first, p.second, buttons);
        };
        TakeJournal();
        frame(0, "1"); // the thumb takes the click
        frame(0, "2"); // the drag starts
        EXPECT_TRUE(slider->IsDragging());
        frame(20, "2"); // 20 units along the track
        EXPECT_FLOAT_EQ(slider->GetPoint(), vertical ? 30.0f : 70.0f) << vertical;
        frame(20, "2"); // the pointer stays: the thumb stays
        EXPECT_FLOAT_EQ(slider->GetPoint(), vertical ? 30.0f : 70.0f) << vertical;
        frame(200, "2"); // past the end
        EXPECT_FLOAT_EQ(slider->GetPoint(), vertical ? 0.0f : 100.0f) << vertical;
        TakeJournal();
        frame(200, "4");
        EXPECT_FALSE(slider->IsDragging());
        const std::string journal = TakeJournal();
        EXPECT_EQ(journal.find("null up"), journal.rfind("null up")) << journal;
        EXPECT_NE(journal.find("null up"), std::string::npos) << journal;
    }
}

} // namespace
