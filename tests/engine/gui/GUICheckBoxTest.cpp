// The check box in a form: a completed click toggles it and runs its command after the release's, the mark is
// drawn only while checked, SetCheck raises nothing, and hiding the box hides its title.

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/GUICheckBox.h"
#include "gui/GUIForm.h"
#include "gui/GUILabel.h"

using namespace guitest;
using qormeshwriter::EMeshFormat;

namespace
{

class GuiCheckBox : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // The box's skin at x 1, the mark's at x 7.
        WriteMesh(
            "m/box.qorm", EMeshFormat::Model,
            {objtest::OneTriangleModel("box", Vec3f(1, 0, 0)), objtest::OneTriangleModel("mark", Vec3f(7, 0, 0))});
        document.Parse(R"(<Form Name="f"><BaseProperty Default_FileName_Model="m/box.qorm"/><Component>
  <CheckBox Name="box" LoadName="box">
    <BaseProperty Notify="false"><Event><EMouseUp NameFunc="up" GPKey="B"/><ECheckChange NameFunc="check"/></Event>
      <TriggerMouse3D><Rect x="-10" y="10" w="20" h="20"/></TriggerMouse3D></BaseProperty>
    <Property><Check LoadName="mark"/><Title><BaseProperty><TriggerMouse><Rect x="20" y="10" w="100" h="20"/></TriggerMouse>
      </BaseProperty><Text Value="Music" HOrientation="LEFT"/></Title></Property>
  </CheckBox>
</Component></Form>)");
        ASSERT_TRUE(form.Load(document.RootElement(), 0u));
        box = dynamic_cast<qorgame::CGUICheckBox*>(form.GetChild(L"box"));
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override
    {
        form.Release(0);
        GuiTest::TearDown();
    }
    // The x of every skin drawn, in order.
    std::string Drawn()
    {
        Recorder().Take();
        box->Render();
        std::string out;
        for (const std::string& line : Recorder().journal)
        {
            if (line.rfind("world2D ", 0) == 0)
            {
                out += line.substr(8, line.find(' ', 8) - 8) + " ";
            }
        }
        Recorder().Take();
        return out;
    }

    TiXmlDocument document;
    qorgame::CGUIForm form;
    qorgame::CGUICheckBox* box = nullptr;
    objtest::CScriptedMouse mouse;
};

TEST_F(GuiCheckBox, ReleaseTogglesAndRunsTheCommand)
{
    ASSERT_NE(box->GetCheckMark(), nullptr);
    ASSERT_NE(box->GetTitle(), nullptr);
    EXPECT_EQ(box->GetTitle()->GetText(), L"Music");
    EXPECT_EQ(box->GetChild(L"Check"), box->GetCheckMark());
    EXPECT_FALSE(box->GetCheck());
    EXPECT_EQ(Drawn(), "1 ") << "unchecked: the box only";

    mouse.position = Pixel(0, 0);
    mouse.frame = "1";
    form.Update(0.016f, nullptr);
    EXPECT_FALSE(box->GetCheck()) << "pressing does not toggle";
    TakeJournal();
    mouse.frame = "4";
    form.Update(0.016f, nullptr);
    EXPECT_TRUE(box->GetCheck());
    EXPECT_EQ(TakeJournal(), "box up, box check") << "the release's command first, then the change";
    EXPECT_EQ(box->GetEvent(), 0x2011u);
    EXPECT_EQ(Drawn(), "1 7 ") << "checked: the mark over the box";

    box->SetCheck(false);
    EXPECT_EQ(TakeJournal(), "") << "SetCheck raises no event";

    // The gamepad button of the release toggles too.
    qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
    for (uint8_t flags : {qorcore::kGamepadPress, qorcore::kGamepadRelease})
    {
        qorcore::SUpdateGamepadButtonInfo info;
        info.button = 2;
        info.flags = flags;
        pad->PreCallbacksUpdate();
        pad->OnButton(&info);
        pad->Update(0.016f);
    }
    mouse.position = Pixel(500, 0);
    mouse.frame = "";
    form.Update(0.016f, nullptr);
    EXPECT_TRUE(box->GetCheck());
}

TEST_F(GuiCheckBox, VisibilityAndExtent)
{
    box->SetVisible(false);
    EXPECT_FALSE(box->GetTitle()->GetVisible());
    EXPECT_EQ(Drawn(), "");
    box->SetVisible(true);
    EXPECT_TRUE(box->GetTitle()->GetVisible());
    EXPECT_FALSE(box->GetCheckMark()->GetVisible()) << "the mark stays hidden";

    // The extent runs from the box's trigger to the end of the title's text (no font: a text of width 0), not to
    // the edge of the title's rectangle at x 120.
    const qormath::Rect2<float> r = box->GetRectTrigger(qorgame::kCoordUnits3D, 0);
    EXPECT_FLOAT_EQ(r.left, -10.0f);
    EXPECT_FLOAT_EQ(r.right, 20.0f);
    EXPECT_FLOAT_EQ(r.top, 10.0f);
    EXPECT_FLOAT_EQ(r.bottom, -10.0f);

    qorgame::CGUICheckBox bare;
    EXPECT_FLOAT_EQ(bare.GetRectTrigger(qorgame::kCoordUnits3D, 0).width, 0.0f);
}

} // namespace
