// The widget's common XML and what it owns: properties with their defaults, sounds, events, gamepad keys, the
// transform taken from a model, alpha through the tree, reloading, copies, and the rectangles and picks of a tree.

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "core/DebugLog.h"
#include "gui/GUIGlobals.h"
#include "objects/BaseTriggerObject.h"
#include "support/LogCapture.h"

using namespace guitest;
using qormeshwriter::EMeshFormat;

namespace
{

class GuiLoad : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Model transforms: a position in the translation row and a direction in the third row.
        auto placed = [](const char* name, const Vec3f& at, const Vec3f& direction)
        {
            qormeshwriter::SModelDesc model = objtest::OneTriangleModel(name, at);
            model.transform[8] = direction.x;
            model.transform[9] = direction.y;
            model.transform[10] = direction.z;
            return model;
        };
        WriteMesh("m/models.qorm", EMeshFormat::Model,
                  {placed("named", Vec3f(1, 2, 3), Vec3f(0, 1, 0)), placed("btn", Vec3f(4, 5, 6), Vec3f(1, 0, 0)),
                   placed("solo", Vec3f(7, 8, 9), Vec3f(0, 1, 0))});
        WriteMesh("m/triggers.qorm", EMeshFormat::Model,
                  {placed("btn", Vec3f(10, 11, 12), Vec3f(0, 1, 0)), placed("duo", Vec3f(16, 17, 18), Vec3f(1, 0, 0)),
                   placed("duo_t", Vec3f(13, 14, 15), Vec3f(1, 0, 0))});
    }
};

TEST_F(GuiLoad, PropertiesAndTheirDefaults)
{
    const struct Case
    {
        const char* what;
        const char* base; // the "BaseProperty" attributes, or null for no element
        bool enable, notify;
        int32_t textRender;
        float alpha, maxAlpha;
        uint32_t fovX, fovZ;
    } cases[] = {
        {"no BaseProperty: the released values", nullptr, true, true, 0, 1.0f, 1.0f, 0, 0},
        {"an empty BaseProperty: centred FOV properties", "", true, true, 0, 1.0f, 1.0f, 1, 4},
        {"every attribute",
         R"(Enable="false" Notify="0" TextRender3D="1" Alpha="0.25" MaxAlpha="0.5" FOVPropX="RIGHT" FOVPropZ="BOTTOM")",
         false, false, 1, 0.25f, 0.5f, 2, 8},
        {"names in any case, keywords exact", R"(enable="false" FOVPropX="left" FOVPropZ="TOP")", false, true, 0, 1.0f,
         1.0f, 1, 0},
        {"a text render type above 1 is 1", R"(TextRender3D="5" FOVPropX="LEFT" FOVPropZ="center")", true, true, 1,
         1.0f, 1.0f, 0, 4},
        {"a negative text render type is kept", R"(TextRender3D="-2" Notify="yes")", true, true, -2, 1.0f, 1.0f, 1, 4},
    };
    for (const Case& c : cases)
    {
        std::string xml = "<W Name=\"w\" LoadName=\"ln\">";
        if (c.base != nullptr)
        {
            xml += std::string("<BaseProperty ") + c.base + "/>";
        }
        xml += "</W>";
        auto w = LoadTree(xml.c_str());
        EXPECT_EQ(std::wstring(w->GetName()), L"w") << c.what;
        EXPECT_EQ(w->GetLoadName(), L"ln") << c.what;
        EXPECT_EQ(w->GetEnable(), c.enable) << c.what;
        EXPECT_EQ(w->GetNotify(), c.notify) << c.what;
        EXPECT_EQ(w->GetTypeTextRender(false), c.textRender) << c.what;
        EXPECT_FLOAT_EQ(w->GetAlpha(), c.alpha) << c.what;
        EXPECT_FLOAT_EQ(w->GetMaxAlpha(), c.maxAlpha) << c.what;
        EXPECT_EQ(w->GetFOVPropX(), c.fovX) << c.what;
        EXPECT_EQ(w->GetFOVPropZ(), c.fovZ) << c.what;
        EXPECT_EQ(w->GetTrigger(), nullptr) << c.what;
        EXPECT_EQ(w->GetSoundClick(), L"") << c.what;
    }
    EXPECT_EQ(CTestWidget::alive, 0);
}

TEST_F(GuiLoad, DefaultNamesSoundsEventsAndGamepadKeys)
{
    qorcore::CGlobalGamepadGetInstance()->AddNameButton(L"accept", 7);
    qortest::LogCapture log;
    auto w = LoadTree(R"(
<W Name="w">
  <BaseProperty Default_FileName_Model="m/models.qorm" Default_Key_Text="menu">
    <Sounds><Click Name="c"/><DbClick/></Sounds>
    <Event>
      <emouseclick NameFunc="first" GPKey="nothing"/>
      <EMouseUp NameFunc="up" GPNameKey="accept"/>
      <EMouseClick NameFunc="second"/>
      <ECheckChange NameFunc="check"/>
      <EUnknown NameFunc="ignored"/>
    </Event>
  </BaseProperty>
</W>)");
    const std::string text = log.Text();
    EXPECT_NE(text.find("CGUIBaseObject::LoadProperty. Not find gamepad key nothing. MouseClick"), std::string::npos)
        << text;
    EXPECT_EQ(w->GetDefaultFileModel(), L"m/models.qorm");
    EXPECT_EQ(w->GetDefaultTriggerModel(), L"");
    EXPECT_EQ(w->GetDefaultKeyText(), L"menu");
    EXPECT_EQ(w->GetSoundClick(), L"c");
    EXPECT_EQ(w->GetSoundUp(), L"");
    EXPECT_EQ(w->GetSoundDBClick(), L"");
    EXPECT_EQ(w->GetCommand(qorgame::GUI_EVENT_MOUSE_CLICK), L"second") << "a later element overwrites";
    EXPECT_EQ(w->GetCommand(qorgame::GUI_EVENT_MOUSE_UP), L"up");
    EXPECT_EQ(w->GetCommand(qorgame::GUI_EVENT_CHECK_CHANGE), L"check");
    EXPECT_EQ(w->GetGPButtonEmulateMouseClick(), 0);
    EXPECT_EQ(w->GetGPButtonEmulateMouseUp(), 7);

    // The default names of the caller are replaced by the element's; a load without gamepad keys keeps the
    // buttons, one with a key name replaces them.
    w->SetGPButtonEmulateMouseClick(static_cast<unsigned char>(2));
    TiXmlDocument again;
    again.Parse(R"(<W><BaseProperty Default_Key_Text="other"><Event><EMouseUp GPKey="Y"/></Event></BaseProperty></W>)");
    ASSERT_TRUE(w->Load(again.RootElement(), L"file", L"trig", L"keys", 0));
    EXPECT_EQ(w->GetDefaultFileModel(), L"file");
    EXPECT_EQ(w->GetDefaultTriggerModel(), L"trig");
    EXPECT_EQ(w->GetDefaultKeyText(), L"other");
    EXPECT_EQ(w->GetGPButtonEmulateMouseClick(), 2);
    EXPECT_EQ(w->GetGPButtonEmulateMouseUp(), 4);
    EXPECT_EQ(w->GetSoundClick(), L"");
    EXPECT_EQ(w->GetCommand(qorgame::GUI_EVENT_MOUSE_CLICK), L"");
}

TEST_F(GuiLoad, TransformFromTheDataOrFromAModel)
{
    const char* const kFiles = R"(Default_FileName_Model="m/models.qorm" Default_FileName_Trigger="m/triggers.qorm")";
    const struct Case
    {
        const char* what;
        const char* loadName;
        const char* base;       // "BaseProperty" attributes
        const char* attributes; // "Transform" attributes
        const char* inside;     // "Transform" children
        Vec3f position, direction;
    } cases[] = {
        {"both elements", "", "", "", R"(<Position x="1" y="2" z="3"/><Direction3D x="1" y="0" z="0"/>)",
         Vec3f(1, 2, 3), Vec3f(1, 0, 0)},
        {"a named model of the default model file", "", kFiles, R"(ModelNameTransform="named")", "", Vec3f(1, 2, 3),
         Vec3f(0, 1, 0)},
        {"an explicit position wins over the model's", "", kFiles, R"(ModelNameTransform="named")",
         R"(<Position3D x="-5" y="0" z="0"/>)", Vec3f(-5, 0, 0), Vec3f(0, 1, 0)},
        {"a named model found in the trigger file", "", kFiles, R"(ModelNameTransform="duo")", "", Vec3f(16, 17, 18),
         Vec3f(1, 0, 0)},
        {"the load name in the trigger file", "btn", kFiles, "", "", Vec3f(10, 11, 12), Vec3f(0, 1, 0)},
        {"the suffixed load name comes first", "duo", kFiles, "", "", Vec3f(13, 14, 15), Vec3f(1, 0, 0)},
        {"the load name in the model file when the trigger file has none", "solo", kFiles, "",
         R"(<Direction x="0" y="0" z="-1"/>)", Vec3f(7, 8, 9), Vec3f(0, 0, -1)},
        {"a given file is dropped for the load name", "nowhere", kFiles, R"(FileLoadTransform="m/models.qorm")", "",
         Vec3f(), Vec3f(0, 0, 1)},
        {"a file without a model name: nothing", "", kFiles, R"(FileLoadTransform="m/models.qorm")", "", Vec3f(),
         Vec3f(0, 0, 1)},
        {"an unknown model: nothing", "", kFiles, R"(ModelNameTransform="missing")", "", Vec3f(), Vec3f(0, 0, 1)},
    };
    for (const Case& c : cases)
    {
        const std::string xml = std::string("<W LoadName=\"") + c.loadName + "\"><BaseProperty " + c.base +
                                "><Transform " + c.attributes + ">" + c.inside + "</Transform></BaseProperty></W>";
        auto w = LoadTree(xml.c_str());
        EXPECT_TRUE(objtest::VecNear(w->GetPosition3D(), c.position)) << c.what;
        EXPECT_TRUE(objtest::VecNear(w->GetDirection3D(), c.direction)) << c.what;
    }
}

TEST_F(GuiLoad, AlphaMultipliesDownTheTree)
{
    auto form = LoadTree(R"(
<F Name="f"><BaseProperty Alpha="0.5" MaxAlpha="0.5"/>
  <Child Name="c"><BaseProperty MaxAlpha="0.5"/><Child Name="g"/></Child>
</F>)");
    CTestWidget* child = form->Find(L"c");
    CTestWidget* grandchild = form->Find(L"g");
    EXPECT_FLOAT_EQ(form->GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(child->GetAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(grandchild->GetAlpha(), 0.125f);
    form->SetMaxAlpha(1.0f);
    EXPECT_FLOAT_EQ(child->GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(grandchild->GetAlpha(), 0.25f);
    form->SetAlpha(0.0f);
    EXPECT_FLOAT_EQ(grandchild->GetAlpha(), 0.0f);
}

TEST_F(GuiLoad, ReloadingReplacesChildrenTriggerAndCommands)
{
    auto w = LoadTree(R"(<W><Child Name="a"/><Child Name="b"/><BaseProperty><Event><EMouseMove NameFunc="m"/></Event>
        <TriggerMouse><Rect x="0" y="0" w="1" h="1"/></TriggerMouse></BaseProperty></W>)");
    EXPECT_EQ(w->GetCountChildren(), 2u);
    EXPECT_EQ(CTestWidget::alive, 3);
    EXPECT_NE(w->GetTrigger(), nullptr);
    TiXmlDocument again;
    again.Parse(R"(<W><Child Name="c"/></W>)");
    ASSERT_TRUE(w->Load(again.RootElement(), 0));
    EXPECT_EQ(w->GetCountChildren(), 1u);
    EXPECT_EQ(CTestWidget::alive, 2);
    EXPECT_EQ(w->GetChild(L"a"), nullptr);
    EXPECT_NE(w->GetChild(L"c"), nullptr);
    EXPECT_EQ(w->GetChild(L"C"), nullptr) << "child names match exactly";
    EXPECT_EQ(w->GetTrigger(), nullptr);
    EXPECT_EQ(w->GetCommand(qorgame::GUI_EVENT_MOUSE_MOVE), L"");
    w->Release(0);
    EXPECT_EQ(CTestWidget::alive, 1);
    EXPECT_EQ(w->GetChild(L"c"), nullptr);
}

TEST_F(GuiLoad, CopiesTakeNoChildrenAndTheirOwnTrigger)
{
    auto w = LoadTree(R"(<W Name="w"><Child Name="a"/><BaseProperty Default_FileName_Model="models">
        <Event><EMouseClick NameFunc="click"/></Event><Sounds><Up Name="u"/></Sounds>
        <TriggerMouse><Rect x="-10" y="10" w="20" h="20"/></TriggerMouse></BaseProperty></W>)");
    w->m_Events[qorgame::GUI_EVENT_MOUSE_CLICK] += Callback<1>;
    {
        CTestWidget copy(*w);
        EXPECT_EQ(CTestWidget::alive, 3) << "the child was not copied";
        EXPECT_EQ(copy.GetCountChildren(), 0u);
        EXPECT_EQ(copy.GetCommand(qorgame::GUI_EVENT_MOUSE_CLICK), L"click");
        EXPECT_EQ(copy.GetSoundUp(), L"u");
        ASSERT_NE(copy.GetTrigger(), nullptr);
        EXPECT_NE(copy.GetTrigger(), w->GetTrigger()) << "each widget owns its own trigger";
        EXPECT_TRUE(copy.Pick2D(0, qormath::Vec2<float>(Pixel(0, 0).x, Pixel(0, 0).y), 1));
        copy.MouseClick(&copy, nullptr);
        EXPECT_EQ(TakeJournal(), "w click, w cb click");

        // A name handed out stays the caller's when the widget changes.
        std::wstring model = copy.GetDefaultFileModel();
        copy.SetDefaultFileModel(L"changed");
        EXPECT_EQ(model, L"models");

        // Assigning over a widget with children deletes them.
        CTestWidget target;
        target.AddChild(std::make_unique<CTestWidget>(&target));
        EXPECT_EQ(CTestWidget::alive, 5);
        static_cast<CGUIBaseObject&>(target) = *w;
        EXPECT_EQ(CTestWidget::alive, 4);
        EXPECT_EQ(target.GetParentObject(), nullptr);
    }
    // The source's trigger survives the copies.
    EXPECT_TRUE(w->Pick2D(0, qormath::Vec2<float>(Pixel(0, 0).x, Pixel(0, 0).y), 1));
}

TEST_F(GuiLoad, RectanglesBoxesAndPicksOfATree)
{
    qorgame::CalculateInterfaceKoef();
    ASSERT_FLOAT_EQ(qorgame::GetKW(), 1.5f);
    auto form = LoadTree(R"(
<F><BaseProperty><TriggerMouse><Rect x="-100" y="50" w="200" h="100"/></TriggerMouse></BaseProperty>
  <Child Name="c"><BaseProperty><Transform><Position3D x="50" y="0" z="0"/></Transform>
    <TriggerMouse><Rect x="40" y="10" w="20" h="20"/></TriggerMouse></BaseProperty></Child>
</F>)");
    CTestWidget* child = form->Find(L"c");
    // The stored rectangle in screen pixels: top and bottom change sign, then the factors.
    qormath::Rect2<float> r;
    r.left = 10, r.top = 20, r.right = 30, r.bottom = -20;
    const qormath::Rect2<float> pixels = form->GetRect2DPr(qorgame::kCoordScreen, r, 0);
    EXPECT_FLOAT_EQ(pixels.left, 15.0f);
    EXPECT_FLOAT_EQ(pixels.top, -24.0f);
    EXPECT_FLOAT_EQ(pixels.right, 45.0f);
    EXPECT_FLOAT_EQ(pixels.bottom, 24.0f);
    EXPECT_FLOAT_EQ(pixels.height, 48.0f);
    EXPECT_FLOAT_EQ(pixels.factor1, 1.2f);
    EXPECT_FLOAT_EQ(pixels.factor2, 1.5f);

    // The child's trigger rectangle in interface units, as stored, merged with the form's.
    const qormath::Rect2<float> t = form->GetRectTrigger(qorgame::kCoordUnits3D, 0);
    EXPECT_FLOAT_EQ(t.left, -100.0f);
    EXPECT_FLOAT_EQ(t.right, 100.0f);
    EXPECT_FLOAT_EQ(t.top, 50.0f);
    EXPECT_FLOAT_EQ(t.bottom, -50.0f);
    EXPECT_FLOAT_EQ(child->GetRectTrigger(qorgame::kCoordUnits3D, 0).left, 40.0f);
    const qormath::Rect2<float> none = child->GetRectRender(qorgame::kCoordUnits3D, 0);
    EXPECT_FLOAT_EQ(none.width + none.left + none.top, 0.0f) << "no children: the empty rectangle";

    const qormath::AABBox3<float> box = form->GetAABBoxPr();
    EXPECT_FLOAT_EQ(box.vMin.x, -100.0f);
    EXPECT_FLOAT_EQ(box.vMax.x, 100.0f);

    objtest::CScriptedMouse mouse;
    mouse.position = Pixel(50, 0);
    EXPECT_TRUE(child->TestPickCursor(nullptr, false, 1));
    mouse.position = Pixel(-50, 0);
    EXPECT_FALSE(child->TestPickCursor(nullptr, false, 1));
    EXPECT_TRUE(form->TestPickCursor(nullptr, false, 1));
    form->SetVisible(false);
    EXPECT_FALSE(form->TestPickCursor(nullptr, false, 1));
    EXPECT_TRUE(form->TestPickCursor(nullptr, true, 1));
    float y = 0.0f;
    EXPECT_TRUE(form->PickOrthoPointY(Vec3f(50, 0, 0), y, 1));
    EXPECT_FALSE(form->PickOrthoPointY(Vec3f(500, 0, 0), 1));
}

TEST_F(GuiLoad, TriggersAreDrawnOnlyInDebugMode)
{
    auto form = LoadTree(R"(<F><Child Name="bare"/><BaseProperty>
        <TriggerMouse><Rect x="-1" y="1" w="2" h="2"/></TriggerMouse></BaseProperty></F>)");
    Recorder().Take();
    EXPECT_TRUE(form->Render());
    EXPECT_EQ(Recorder().Take(), "");
    qorgame::SetRenderRectTrigger(true);
    EXPECT_TRUE(form->Render());
    const std::string drawn = Recorder().Take();
    qorgame::SetRenderRectTrigger(false);
    EXPECT_NE(drawn.find("triangles"), std::string::npos) << drawn;
    EXPECT_EQ(drawn.find("triangles"), drawn.rfind("triangles")) << "the bare child draws nothing: " << drawn;
    EXPECT_TRUE(form->ReInit());
}

} // namespace
