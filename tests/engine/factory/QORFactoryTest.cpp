// The cloning factory: for every overload, a copy of the source's class that starts equal to it, takes a change
// that leaves the source as it was, and outlives the source; null for null; one instance; and a cloned static
// object with a mesh record and a trigger of its own.

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/gui/GuiWidgetSupport.h"
#include "factory/QORFactory.h"
#include "gui/GUIBackground.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckBox.h"
#include "gui/GUILabel.h"
#include "guiext/GUIRichTextBox.h"
#include "objects/PointObject3D.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "objects/TriggerMouse3D.h"
#include "particles/BasicEmitter.h"
#include "particles/ParticleEffect.h"

using namespace guitest;
using namespace qorgame;
using ParticleEngine::CBasicEmitter;
using ParticleEngine::CParticleEffect;
using qormeshwriter::EMeshFormat;

namespace
{

// What one clone did: made, a new object of the source's class, and a probe of the two before and after the
// clone's change, and of the clone once the source is gone.
struct SOutcome
{
    bool made = false;
    bool newObject = false;
    bool sameClass = false;
    std::string sourceBefore, cloneBefore, sourceAfter, cloneAfter, cloneAlone;
};

template <typename T>
SOutcome CloneAndChange(std::unique_ptr<T> source, const std::function<std::string(T&)>& probe,
                        const std::function<void(T&)>& change)
{
    SOutcome out;
    if (!source)
    {
        return out;
    }
    std::unique_ptr<T> clone(QORFactory::GetInst()->Clone(static_cast<const T*>(source.get())));
    out.made = clone != nullptr;
    if (!out.made)
    {
        return out;
    }
    out.newObject = clone.get() != source.get();
    out.sameClass = typeid(*clone) == typeid(*source);
    out.sourceBefore = probe(*source);
    out.cloneBefore = probe(*clone);
    change(*clone);
    out.sourceAfter = probe(*source);
    out.cloneAfter = probe(*clone);
    source.reset();
    out.cloneAlone = probe(*clone);
    return out;
}

std::string Show(const SColorMaterial& m)
{
    return objtest::Colour(m.diffuse);
}

std::string Show(const Vec3f& v)
{
    return objtest::Show(v);
}

std::string Narrow(const std::wstring& text)
{
    return guitest::Narrow(text);
}

// A point over the middle of the hit area of "hit.qort" when the object stands at the origin.
const Vec3f kInside(0.0f, 0.0f, 0.0f);

class FactoryTest : public GuiWidgetTest
{
protected:
    void SetUp() override
    {
        GuiWidgetTest::SetUp();
        WriteMesh("m/models.qorm", EMeshFormat::Model,
                  {objtest::OneTriangleModel("box"), objtest::OneTriangleModel("mark", Vec3f(7, 0, 0))});
        WriteMesh("m/hit.qort", EMeshFormat::Triangles,
                  {objtest::PointModel("area", {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 1, 2, 0, 2, 3}),
                   objtest::PointModel("box_T", {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}}, {0, 1, 2})});
        WriteMesh("m/points.qorp", EMeshFormat::Points, {objtest::PointModel("marks", {{1, 2, 3}, {4, 5, 6}})});
    }

    TiXmlElement* Parse(const std::string& xml)
    {
        documents.push_back(std::make_unique<TiXmlDocument>());
        documents.back()->Parse(xml.c_str());
        EXPECT_FALSE(documents.back()->Error()) << xml;
        return documents.back()->RootElement();
    }
    // A widget whose skins come from "models.qorm" and whose trigger models (its load name + "_T") from the
    // trigger file.
    template <typename W> std::unique_ptr<W> Widget(const std::string& xml, const wchar_t* triggerFile = L"m/hit.qort")
    {
        auto widget = std::make_unique<W>();
        EXPECT_TRUE(static_cast<CGUIBaseObject&>(*widget).Load(Parse(xml), L"m/models.qorm", triggerFile, L"", 0))
            << xml;
        return widget;
    }

    std::unique_ptr<CStaticObject3D> StaticWithTrigger()
    {
        auto object = std::make_unique<CStaticObject3D>();
        EXPECT_TRUE(object->LoadModel(L"m\\models.qorm", L"box", 1));
        EXPECT_TRUE(object->LoadTriggerModel(L"m\\hit.qort", L"area", 1));
        object->SetName(L"rock");
        object->SetPosition3D(Vec3f(0, 0, 0));
        return object;
    }
};

const char* const kLabel = R"(<Label Name="l"><Property><Font Name="Mono"/><Text Value="abc"/></Property></Label>)";
const char* const kButton = R"(<Button Name="b" LoadName="box"><BaseProperty><TriggerMouse><Rect x="-20" y="5" w="40"
  h="10"/></TriggerMouse></BaseProperty><Property><Font Name="Mono"/><Text Value="ok"/></Property></Button>)";
const char* const kBackground = R"(<Background Name="g" LoadName="box"/>)";
const char* const kCheckBox = R"(<CheckBox Name="c" LoadName="box"><BaseProperty><TriggerMouse3D><Rect x="-10" y="10"
  w="20" h="20"/></TriggerMouse3D></BaseProperty><Property><Check LoadName="mark"/><Title><BaseProperty><TriggerMouse><Rect x="20" y="10"
  w="100" h="20"/></TriggerMouse></BaseProperty><Font Name="Mono"/><Text Value="Music"/></Title></Property></CheckBox>)";

const char* const kRichText = R"(<RichTextBox Name="r"><BaseProperty><TriggerMouse3D><Rect x="-50" y="10" w="100"
  h="20"/></TriggerMouse3D></BaseProperty><Style Name="s"><DefFont Name="Mono"/></Style><Properties MultiLine="true"
  WordWrap="true"/><Content><TextBlock><Style Name="s"><DefFont Name="Mono"/></Style><Text Value="ab cd"/></TextBlock>
  <NewLineBlock/><TextBlock><Style Name="s"><DefFont Name="Mono"/></Style><Text Value="ef"/></TextBlock></Content>
  </RichTextBox>)";

TEST_F(FactoryTest, EveryOverloadGivesAnIndependentCopy)
{
    const SColorMaterial red = []
    {
        SColorMaterial m;
        m.diffuse = SRGBColor(1.0f, 0.0f, 0.0f, 1.0f);
        return m;
    }();
    const struct Case
    {
        const char* overload;
        std::function<SOutcome()> run;
    } cases[] = {
        // Objects of the scene.
        {"mouse trigger: a command",
         []
         {
             auto trigger = std::make_unique<CTriggerMouse3D>();
             trigger->SetCommand(kTriggerMouseClick, L"open");
             return CloneAndChange<CTriggerMouse3D>(
                 std::move(trigger), [](CTriggerMouse3D& t) { return Narrow(t.GetCommand(1)); },
                 [](CTriggerMouse3D& t) { t.SetCommand(kTriggerMouseClick, L"shut"); });
         }},
        {"static object: the material of its mesh, its name and its trigger",
         [this, red]
         {
             return CloneAndChange<CStaticObject3D>(
                 StaticWithTrigger(),
                 [](CStaticObject3D& o)
                 {
                     return Show(o.GetMesh().GetD3DMaterial(0)) + " " + Narrow(o.GetName()) + " " +
                            Narrow(o.GetMesh().GetNameModel()) + (o.Pick3D(kInside, 0) ? " hit" : " miss");
                 },
                 [red](CStaticObject3D& o)
                 {
                     o.GetMesh().SetD3DMaterial(0, red);
                     o.SetName(L"stone");
                     o.SetPosition3D(Vec3f(50, 0, 50));
                 });
         }},
        {"triangle object: its placement over the shared hit mesh",
         []
         {
             auto object = std::make_unique<CTriangleObject3D>();
             EXPECT_TRUE(object->LoadModel(L"m\\hit.qort", L"area", 1));
             return CloneAndChange<CTriangleObject3D>(
                 std::move(object),
                 [](CTriangleObject3D& o)
                 { return Show(o.GetPosition3D()) + (o.PickOrthoPointY(kInside, 0) ? " hit" : " miss"); },
                 [](CTriangleObject3D& o) { o.SetPosition3D(Vec3f(50, 0, 50)); });
         }},
        {"point object: its placement over the shared point set",
         []
         {
             auto object = std::make_unique<CPointObject3D>();
             EXPECT_TRUE(object->LoadModel(L"m\\points.qorp", L"marks", 1));
             return CloneAndChange<CPointObject3D>(
                 std::move(object), [](CPointObject3D& o) { return Show(o.GetPoint(1, true)); },
                 [](CPointObject3D& o) { o.SetPosition3D(Vec3f(10, 0, 0)); });
         }},
        // Widgets.
        {"check box: its state and its title's text",
         [this]
         {
             return CloneAndChange<CGUICheckBox>(
                 Widget<CGUICheckBox>(kCheckBox),
                 [](CGUICheckBox& c)
                 {
                     return std::string(c.GetCheck() ? "on " : "off ") +
                            (c.GetTitle() ? Narrow(c.GetTitle()->GetText()) : "no title") +
                            (c.GetCheckMark() ? " mark" : " no mark");
                 },
                 [](CGUICheckBox& c)
                 {
                     c.SetCheck(true);
                     c.GetTitle()->SetText(L"Sound");
                 });
         }},
        {"background: the material of its skin",
         [this, red]
         {
             return CloneAndChange<CGUIBackground>(
                 Widget<CGUIBackground>(kBackground),
                 [](CGUIBackground& g)
                 {
                     CBaseStaticObject* skin = g.GetModel(TT_DEFAULT, false);
                     return skin ? Show(skin->GetMesh().GetD3DMaterial(0)) : std::string("no skin");
                 },
                 [red](CGUIBackground& g) { g.GetModel(TT_DEFAULT, false)->GetMesh().SetD3DMaterial(0, red); });
         }},
        {"button: its caption",
         [this]
         {
             return CloneAndChange<CGUIButton>(
                 Widget<CGUIButton>(kButton), [](CGUIButton& b) { return Narrow(b.GetText()); },
                 [](CGUIButton& b) { b.SetText(L"cancel"); });
         }},
        {"label: its text",
         [this]
         {
             return CloneAndChange<CGUILabel>(
                 Widget<CGUILabel>(kLabel, L""), [](CGUILabel& l) { return Narrow(l.GetText()); },
                 [](CGUILabel& l) { l.SetText(L"xyz"); });
         }},
        {"rich text box: its text",
         [this]
         {
             auto box = std::make_unique<CGUIRichTextBox>();
             EXPECT_TRUE(box->Load(Parse(kRichText), 0u));
             return CloneAndChange<CGUIRichTextBox>(
                 std::move(box), [](CGUIRichTextBox& r) { return Narrow(r.GetText()); },
                 [](CGUIRichTextBox& r) { r.AppendText(L" x"); });
         }},
        // Effects.
        {"particle effect: an emitter",
         []
         {
             auto effect = std::make_unique<CParticleEffect>();
             auto* emitter = new CBasicEmitter(5);
             emitter->m_Name = L"sparks";
             emitter->m_FileName = L"m\\models.qorm";
             emitter->m_ModelName = L"box";
             effect->AddEmitter(emitter);
             return CloneAndChange<CParticleEffect>(
                 std::move(effect),
                 [](CParticleEffect& e)
                 { return std::to_string(e.Count()) + " " + (e.Count() > 0 ? Narrow(e[0]->m_Name) : ""); },
                 [](CParticleEffect& e) { e[0]->m_Name = L"smoke"; });
         }},
    };
    for (const Case& c : cases)
    {
        const SOutcome out = c.run();
        ASSERT_TRUE(out.made) << c.overload;
        EXPECT_TRUE(out.newObject) << c.overload;
        EXPECT_TRUE(out.sameClass) << c.overload;
        EXPECT_EQ(out.cloneBefore, out.sourceBefore) << c.overload << ": the clone starts equal";
        EXPECT_NE(out.cloneAfter, out.cloneBefore) << c.overload << ": the change took";
        EXPECT_EQ(out.sourceAfter, out.sourceBefore) << c.overload << ": the source is unchanged";
        EXPECT_EQ(out.cloneAlone, out.cloneAfter) << c.overload << ": the clone outlives the source";
    }
}

TEST_F(FactoryTest, NullGivesNullAndThereIsOneFactory)
{
    QORFactory* factory = QORFactory::GetInst();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(QORFactory::GetInst(), factory);
    EXPECT_EQ(factory->Clone(static_cast<const CTriggerMouse3D*>(nullptr)), nullptr);
    EXPECT_EQ(factory->Clone(static_cast<const CStaticObject3D*>(nullptr)), nullptr);
    EXPECT_EQ(factory->Clone(static_cast<const CTriangleObject3D*>(nullptr)), nullptr);
    EXPECT_EQ(factory->Clone(static_cast<const CPointObject3D*>(nullptr)), nullptr);
    EXPECT_EQ(factory->Clone(static_cast<const CGUICheckBox*>(nullptr)), nullptr);
    EXPECT_EQ(factory->Clone(static_cast<const CGUIBackground*>(nullptr)), nullptr);
    EXPECT_EQ(factory->Clone(static_cast<const CGUIButton*>(nullptr)), nullptr);
    EXPECT_EQ(factory->Clone(static_cast<const CGUILabel*>(nullptr)), nullptr);
    EXPECT_EQ(factory->Clone(static_cast<const CGUIRichTextBox*>(nullptr)), nullptr);
    EXPECT_EQ(factory->Clone(static_cast<const CParticleEffect*>(nullptr)), nullptr);
}

TEST_F(FactoryTest, StaticObjectGetsItsOwnMeshRecordAndTrigger)
{
    std::unique_ptr<CStaticObject3D> source = StaticWithTrigger();
    std::unique_ptr<CStaticObject3D> clone(QORFactory::GetInst()->Clone(source.get()));
    ASSERT_NE(clone, nullptr);

    // The same model, drawn from a private record made for editing.
    ASSERT_TRUE(clone->GetMesh().GetMeshInfo());
    EXPECT_NE(clone->GetMesh().GetMeshInfo().get(), source->GetMesh().GetMeshInfo().get());
    EXPECT_NE(clone->GetMesh().GetMeshInfo()->m_dwFlagsCreate & qorcore::MESH_SEPARATE_EDIT, 0u);
    EXPECT_EQ(source->GetMesh().GetMeshInfo()->iCountRef, 1) << "the source's record is the source's alone";
    EXPECT_EQ(std::wstring(clone->GetMesh().GetNameModel()), L"box");
    EXPECT_EQ(clone->GetMesh().GetCountSubMeshes(), source->GetMesh().GetCountSubMeshes());
    EXPECT_EQ(clone->GetMesh().GetCountVertex(), source->GetMesh().GetCountVertex());
    // Drawn in the source's mode: a loaded object is a 2D one, and its clone's mesh smooths its texture as the
    // source's does.
    ASSERT_TRUE(source->GetRender2D());
    EXPECT_TRUE(clone->GetRender2D());
    EXPECT_EQ(clone->GetMesh().GetRender2D(), 1);
    EXPECT_EQ(clone->GetMesh().GetTypeSmooth(0, true), source->GetMesh().GetTypeSmooth(0, true));

    // A trigger of its own, which still answers once the source and its trigger are gone.
    ASSERT_NE(clone->GetTrigger(), nullptr);
    EXPECT_NE(clone->GetTrigger(), source->GetTrigger());
    source.reset();
    EXPECT_TRUE(clone->Pick3D(kInside, 0));
    EXPECT_FALSE(clone->Pick3D(Vec3f(5, 0, 5), 0));
}

} // namespace
