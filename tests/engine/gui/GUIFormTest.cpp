// The form: components made by their kind, kinds without a class refused with a logged error, a taken name dropped
// with its logged line, the flag 0x8 cleared, file loading and its failures, and the walk over the children.

#include <gtest/gtest.h>

#include <fstream>

#include "GuiTestSupport.h"
#include "gui/GUIBackground.h"
#include "gui/GUIForm.h"
#include "support/LogCapture.h"

using namespace guitest;
using qorgame::CGUIForm;

namespace
{

class CTestForm : public CGUIForm
{
public:
    using CGUIForm::CGUIForm;
    bool LoadObjectTag(TiXmlElement* element, CGUIBaseObject* child) override
    {
        tags.push_back(Narrow(child->GetName()));
        return true;
    }
    std::vector<std::string> tags;
};

class GuiForm : public GuiTest
{
protected:
    // Writes the file below the resources root and loads it.
    bool LoadFile(CGUIForm& form, const std::string& name, const std::string& xml)
    {
        std::ofstream(dir / ("game/" + name)) << xml;
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
        return form.Load(std::wstring(name.begin(), name.end()).c_str(), 0x8u);
    }
};

TEST_F(GuiForm, ComponentsByKindWithTakenNamesDropped)
{
    qortest::LogCapture log;
    CTestForm form;
    ASSERT_TRUE(LoadFile(form, "window.xml", R"(<?xml version="1.0"?>
<Form Name="window">
  <BaseProperty Default_FileName_Model="models.qorm"/>
  <Component>
    <Background Name="back"/>
    <!-- a comment makes nothing -->
    <background Name="second"/>
    <Background Name="back" LoadName="taken"/>
    <Unknown Name="u"/>
    <ProgressBar Name="p"/>
  </Component>
</Form>)"));
    const std::string text = log.Text();
    EXPECT_EQ(std::wstring(form.GetName()), L"window");
    ASSERT_EQ(form.GetCountChildren(), 2u);
    auto* back = dynamic_cast<qorgame::CGUIBackground*>(form.GetChild(L"back"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetLoadName(), L"") << "the first of the name stays";
    EXPECT_EQ(back->GetParentObject(), &form);
    EXPECT_EQ(back->GetDefaultFileModel(), L"models.qorm") << "the form's defaults reach its components";
    EXPECT_NE(form.GetChild(L"second"), nullptr);
    EXPECT_EQ(form.tags, (std::vector<std::string>{"back", "second"}));
    EXPECT_NE(text.find("No add for map child object. Object name = back"), std::string::npos) << text;
    EXPECT_NE(text.find("Load element progress bar name = ProgressBar."), std::string::npos) << "a bar without Property";
    EXPECT_EQ(text.find("Unknown"), std::string::npos) << "an element outside the table is skipped silently";

    // The walk over the children.
    CGUIBaseObject* first = form.IterateChild(nullptr);
    EXPECT_EQ(first, back);
    EXPECT_EQ(form.IterateChild(first), form.GetChild(L"second"));
    EXPECT_EQ(form.IterateChild(form.GetChild(L"second")), nullptr);
    CGUIBaseObject stranger;
    EXPECT_EQ(form.IterateChild(&stranger), nullptr);
    CGUIForm empty;
    EXPECT_EQ(empty.IterateChild(nullptr), nullptr);
}

TEST_F(GuiForm, FileFailuresAndAFormWithoutComponents)
{
    CGUIForm form;
    ASSERT_TRUE(
        LoadFile(form, "plain.xml", R"(<form Name="plain"><Component><Background Name="b"/></Component></form>)"));
    EXPECT_EQ(form.GetCountChildren(), 1u);
    {
        qortest::LogCapture log;
        EXPECT_FALSE(form.Load(L"missing.xml", 0u));
        EXPECT_NE(log.Text().find("No load file xml missing.xml."), std::string::npos);
        EXPECT_EQ(form.GetCountChildren(), 1u) << "a missing file leaves the form as it was";
    }
    {
        qortest::LogCapture log;
        EXPECT_FALSE(LoadFile(form, "noform.xml", R"(<Window Name="w"/>)"));
        EXPECT_NE(log.Text().find("Load label property."), std::string::npos);
        EXPECT_EQ(form.GetCountChildren(), 0u) << "released before the missing root was found";
    }
    ASSERT_TRUE(LoadFile(form, "bare.xml", R"(<Form Name="bare"><BaseProperty Alpha="0.5"/></Form>)"));
    EXPECT_EQ(form.GetCountChildren(), 0u);
    EXPECT_FLOAT_EQ(form.GetAlpha(), 0.5f);
}

TEST_F(GuiForm, DispatchThroughAFormLoadedFromAFile)
{
    objtest::CScriptedMouse mouse;
    CRecordingSound sound;
    CGUIForm form;
    ASSERT_TRUE(LoadFile(form, "dispatch.xml", R"(<Form Name="form">
  <BaseProperty><TriggerMouse3D><Rect x="-200" y="150" w="400" h="300"/></TriggerMouse3D>
    <Event><EMouseClick NameFunc="click"/></Event></BaseProperty>
  <Component>
    <Background Name="pad">
      <BaseProperty Notify="false"><Transform><Position3D x="100" y="0" z="0"/></Transform>
        <Sounds><Click Name="tick"/></Sounds><Event><EMouseClick NameFunc="click"/></Event>
        <TriggerMouse3D><Rect x="80" y="20" w="40" h="40"/></TriggerMouse3D></BaseProperty>
    </Background>
  </Component>
</Form>)"));
    mouse.position = Pixel(100, 0);
    mouse.frame = "1";
    form.Update(0.016f, nullptr);
    EXPECT_EQ(TakeJournal(), "sound tick, pad click, form click");
    mouse.position = Pixel(-100, 0);
    form.Update(0.016f, nullptr);
    EXPECT_EQ(TakeJournal(), "form click");
}

} // namespace
