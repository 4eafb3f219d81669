// The static object: the model chosen by its XML element, plain models and triggers, drawing in every style
// with the transform bound as each form says, the shadow's offset and the restored drawing matrix, and copies
// that clone the trigger.

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "ObjectMeshSupport.h"
#include "objects/StaticObject3D.h"
#include "objects/TriggerMouse3D.h"
#include "support/LogCapture.h"

using namespace qorgame;
using objtest::CRecordingObjectRenderSystem;

namespace
{

using qormeshwriter::EMeshFormat;

class CTestStatic : public CStaticObject3D
{
public:
    using CStaticObject3D::operator=;
    const Mat4f& Drawing() const { return m_matTempWorld; }
};

class StaticObject : public objtest::ObjectMeshTest
{
protected:
    void SetUp() override
    {
        ObjectMeshTest::SetUp();
        WriteMesh("m/models.qorm", EMeshFormat::Model,
                  {objtest::OneTriangleModel("alpha", Vec3f(1, 2, 3)),
                   objtest::OneTriangleModel("beta", Vec3f(4, 5, 6)),
                   objtest::OneTriangleModel("gamma", Vec3f(7, 8, 9))});
        WriteMesh("m/hit.qort", EMeshFormat::Triangles,
                  {objtest::PointModel("area", {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 1, 2, 0, 2, 3})});
    }
};

TEST_F(StaticObject, ModelChoiceFromXml)
{
    const struct Case
    {
        const char* what;
        const char* xml;
        const wchar_t* defaultFile;
        uint32_t flags;
        const wchar_t* model; // "" for none
        const char* logged;   // "" for no error
        bool render2D = true;
    } cases[] = {
        {"name from the element's file", "<O FileName='m\\models.qorm' NameModel='beta'/>", L"", 0, L"beta", ""},
        {"a missing name falls back to the number", "<O FileName='m\\models.qorm' NameModel='nope' NumberModel='2'/>",
         L"", 0, L"gamma", "LoadModel. File : m\\models.qorm NameModel = nope."},
        {"name from the default file", "<O NameModel='beta'/>", L"m\\models.qorm", 0, L"beta", ""},
        {"a name missing from the default file", "<O NameModel='nope'/>", L"m\\models.qorm", 0, L"",
         "LoadModel. File : m\\models.qorm NameModel = nope."},
        {"the default file is never used with a number", "<O NumberModel='1'/>", L"m\\models.qorm", 0, L"", ""},
        {"number from the element's file", "<o filename='m\\models.qorm' numbermodel='0'/>", L"", 0, L"alpha", ""},
        {"a number not in the file", "<O FileName='m\\models.qorm' NumberModel='7'/>", L"", 0, L"",
         "LoadModel. File : m\\models.qorm NumberModel = 7."},
        {"nothing named", "<O/>", L"m\\models.qorm", 0, L"", ""},
        {"2D mode off", "<O FileName='m\\models.qorm' NameModel='beta' fRender2D='FALSE'/>", L"", 0, L"beta", "",
         false},
        {"2D mode off by 0", "<O FileName='m\\models.qorm' NameModel='beta' fRender2D='0'/>", L"", 0, L"beta", "",
         false},
        {"locks are ignored", "<O FileName='m\\models.qorm' NameModel='beta' fLockedMesh='1' fLockedTexture='1'/>", L"",
         0, L"beta", ""},
    };
    for (const Case& c : cases)
    {
        TiXmlDocument doc;
        doc.Parse(c.xml);
        ASSERT_FALSE(doc.Error()) << c.what;
        CTestStatic object;
        qortest::LogCapture log;
        EXPECT_TRUE(object.Load(doc.RootElement(), std::wstring(c.defaultFile), c.flags)) << c.what;
        const std::string text = log.Text();
        EXPECT_EQ(std::wstring(object.GetMesh().GetNameModel()), c.model) << c.what;
        if (c.logged[0] != '\0')
        {
            EXPECT_NE(text.find(c.logged), std::string::npos) << c.what << ": " << text;
        }
        else
        {
            EXPECT_EQ(text.find("LoadModel"), std::string::npos) << c.what << ": " << text;
        }
        EXPECT_EQ(object.GetRender2D(), c.render2D) << c.what;
        EXPECT_EQ(object.GetCountModels(), c.model[0] != L'\0' ? 1u : 0u) << c.what;
    }
}

TEST_F(StaticObject, PlacementFromTheElementAndTheModel)
{
    // With flag 8 the model's stored transform places the object.
    TiXmlDocument placed;
    placed.Parse("<O NameModel='beta'/>");
    CTestStatic fromModel;
    ASSERT_TRUE(fromModel.Load(placed.RootElement(), std::wstring(L"m\\models.qorm"), 0x10009));
    EXPECT_TRUE(objtest::VecNear(fromModel.GetPosition3D(), Vec3f(4, 5, 6)));
    EXPECT_TRUE(objtest::VecNear(fromModel.GetSavePos(), Vec3f(4, 5, 6)));

    // "Position2D" (design units) wins over "Position3D"; "Direction3D" applies when there is no 2D form.
    TiXmlDocument both;
    both.Parse("<O><Position3D x='9' y='9' z='9'/><Position2D x='100' y='50' z='2'/><Direction3D x='1'/></O>");
    CTestStatic object;
    ASSERT_TRUE(object.Load(both.RootElement(), 0u));
    CTestStatic expected;
    expected.SetPosition(Vec3f(100, 50, 2), kCoordUnits2D);
    EXPECT_TRUE(objtest::VecNear(object.GetPosition3D(), expected.GetPosition3D()));
    EXPECT_TRUE(objtest::VecNear(object.GetDirection3D(), Vec3f(1, 0, 0)));

    // LoadModel: without flag 8 the placement stays at its defaults, and the object is in 2D mode.
    CTestStatic model;
    model.SetPosition3D(Vec3f(5, 5, 5));
    ASSERT_TRUE(model.LoadModel(L"m\\models.qorm", L"gamma", 0));
    EXPECT_TRUE(objtest::VecNear(model.GetPosition3D(), Vec3f()));
    EXPECT_TRUE(model.GetRender2D());
    ASSERT_TRUE(model.LoadModel(L"m\\models.qorm", 2, 8));
    EXPECT_TRUE(objtest::VecNear(model.GetPosition3D(), Vec3f(7, 8, 9)));
    qortest::LogCapture log;
    EXPECT_FALSE(model.LoadModel(L"m\\models.qorm", L"nope", 8));
    EXPECT_NE(log.Text().find("LoadModel. File : m\\models.qorm NameModel = nope."), std::string::npos);
    EXPECT_TRUE(model.GetMesh().IsEmpty());
    EXPECT_TRUE(objtest::VecNear(model.GetPosition3D(), Vec3f()));

    EXPECT_FALSE(model.Load(nullptr, 0u));
}

TEST_F(StaticObject, DrawsInEveryStyle)
{
    const SRGBColor red(1, 0, 0, 1);
    // The object at (1, 2, 3), bound in 2D mode.
    const std::string b = "world2D 1 2 3; ";
    const struct Case
    {
        const char* what;
        std::function<void(CTestStatic&)> draw;
        std::string journal;
    } cases[] = {
        {"plain", [](CTestStatic& o) { EXPECT_TRUE(o.Render()); }, b + "mesh full"},
        {"plain with switches, bound",
         [](CTestStatic& o) { EXPECT_TRUE(o.RenderEx(true, false, true, false, true, true)); }, b + "meshEx 10101"},
        {"plain with switches, not bound",
         [](CTestStatic& o) { EXPECT_TRUE(o.RenderEx(false, true, false, true, false, false)); }, "meshEx 01010"},
        {"overlay", [](CTestStatic& o) { o.RenderAsOverlay(0.5f); }, b + "overlay 0.5"},
        {"overlay tinted", [&](CTestStatic& o) { o.RenderAsOverlay(0.5f, red); }, b + "overlay 0.5(1,0,0,1)"},
        {"overlay with switches, not bound",
         [](CTestStatic& o) { o.RenderAsOverlayEx(0.25f, true, true, false, false, true, false); },
         "overlayEx 0.25 11001"},
        {"overlay tinted with switches, bound",
         [&](CTestStatic& o) { o.RenderAsOverlayEx(0.25f, red, true, true, false, false, true, true); },
         b + "overlayEx 0.25(1,0,0,1) 11001"},
        {"overlay Z", [](CTestStatic& o) { o.RenderAsOverlayZ(0.75f); }, b + "overlayZ 0.75"},
        {"overlay Z tinted", [&](CTestStatic& o) { o.RenderAsOverlayZ(0.75f, red); }, b + "overlayZ 0.75(1,0,0,1)"},
        {"overlay Z with switches",
         [](CTestStatic& o) { o.RenderAsOverlayZEx(0.75f, false, false, true, true, false, true); },
         b + "overlayZEx 0.75 00110"},
        {"overlay Z tinted, not bound",
         [&](CTestStatic& o) { o.RenderAsOverlayZEx(0.75f, red, false, false, true, true, false, false); },
         "overlayZEx 0.75(1,0,0,1) 00110"},
        {"colour", [&](CTestStatic& o) { o.RenderColor(red); }, b + "color (1,0,0,1)"},
        {"colour with alpha", [&](CTestStatic& o) { o.RenderColor(0.5f, red); }, b + "color 0.5(1,0,0,1)"},
        {"colour with switches, not bound",
         [&](CTestStatic& o) { o.RenderColorEx(red, true, false, false, false, false, false); },
         "colorEx (1,0,0,1) 10000"},
        {"colour with alpha and switches",
         [&](CTestStatic& o) { o.RenderColorEx(0.5f, red, true, false, false, false, false, true); },
         b + "colorEx 0.5(1,0,0,1) 10000"},
        {"truncated texture", [](CTestStatic& o) { o.RenderTruncateTexture(); }, b + "truncTexture"},
        {"truncated diffuse", [](CTestStatic& o) { o.RenderTruncateDiffuse(); }, b + "truncDiffuse"},
        {"truncated texture with switches",
         [](CTestStatic& o) { o.RenderTruncateTextureEx(false, true, true, true, true, false); },
         "truncTextureEx 01111"},
        {"truncated diffuse with switches",
         [](CTestStatic& o) { o.RenderTruncateDiffuseEx(false, true, true, true, true, true); },
         b + "truncDiffuseEx 01111"},
        // The shadow: the drawing matrix moved by (dx, -0.25, dz) for the one draw.
        {"shadow is opaque black", [](CTestStatic& o) { o.RenderShadow(0, 0, 1); },
         "world2D 1 1.75 3; shadow 1(0,0,0,1)"},
        {"shadow tinted and moved", [&](CTestStatic& o) { o.RenderShadow(2, -1, 0.5f, red); },
         "world2D 3 1.75 2; shadow 0.5(1,0,0,1)"},
        {"black shadow with switches always binds",
         [](CTestStatic& o) { o.RenderShadowEx(1, 1, 0.5f, true, false, true, false, true, false); },
         "world2D 2 1.75 4; shadowEx 0.5(0,0,0,1) 10101"},
        {"tinted shadow not bound draws under the bound matrix",
         [&](CTestStatic& o) { o.RenderShadowEx(1, 1, 0.5f, red, true, false, true, false, true, false); },
         "shadowEx 0.5(1,0,0,1) 10101"},
        // Out of 2D mode the matrix is the world transform state.
        {"3D mode",
         [](CTestStatic& o)
         {
             o.SetRender2D(false);
             o.Render();
         },
         "world 1 2 3; mesh full"},
        {"invisible draws nothing",
         [](CTestStatic& o)
         {
             o.SetVisible(false);
             EXPECT_TRUE(o.Render());
         },
         ""},
        {"invisible shadow draws nothing",
         [](CTestStatic& o)
         {
             o.SetVisible(false);
             o.RenderShadow(1, 1, 1);
         },
         ""},
    };
    for (const Case& c : cases)
    {
        CTestStatic object;
        object.SetPosition3D(Vec3f(1, 2, 3));
        object.SetRender2D(true);
        const Mat4f before = object.Drawing();
        Recorder().Take();
        c.draw(object);
        EXPECT_EQ(Recorder().Take(), c.journal) << c.what;
        EXPECT_EQ(std::memcmp(&before, &object.Drawing(), sizeof(Mat4f)), 0) << c.what << ": drawing matrix changed";
    }

    // The exclusive drawing: a colour material from the colour and alpha, the setting, then the plain form.
    class CExclusive : public CTestStatic
    {
    public:
        void Draw(float alpha, SRGBColor color, int32_t id) { RenderExclusive(alpha, color, id); }
    } exclusive;
    exclusive.SetRender2D(false);
    Recorder().Take();
    Recorder().materials.clear();
    exclusive.Draw(0.5f, red, 7);
    EXPECT_EQ(Recorder().Take(), "material; settings 7 010; world 0 0 0; meshEx 01011");
    ASSERT_EQ(Recorder().materials.size(), 1u);
    EXPECT_EQ(objtest::Colour(Recorder().materials[0].diffuse), "(1,0,0,0.5)");
    EXPECT_EQ(objtest::Colour(Recorder().materials[0].specular), "(1,0,0,0.5)");
    EXPECT_EQ(objtest::Colour(Recorder().materials[0].emissive), "(0,0,0,0)");
}

TEST_F(StaticObject, TriggersFollowTheObjectAndAreClonedOnAssignment)
{
    auto source = std::make_unique<CTestStatic>();
    EXPECT_FALSE(source->Pick3D(Vec3f(), 1));
    EXPECT_EQ(source->GetRectTrigger(kCoordUnits3D, 0).factor1, 1.0f);
    ASSERT_TRUE(source->LoadTriggerModel(L"m\\hit.qort", L"area", 1));
    ASSERT_NE(source->GetTrigger(), nullptr);
    source->GetTrigger()->SetCommand(kTriggerMouseClick, L"open");
    // The trigger's world matrix follows the object: the area (2 by 2 about the origin) moves with it.
    source->SetPosition3D(Vec3f(10, 0, 0));
    EXPECT_TRUE(source->Pick3D(Vec3f(10.5f, 0, 0.5f), 1));
    EXPECT_FALSE(source->Pick3D(Vec3f(0.5f, 0, 0.5f), 1));

    CTestStatic copy;
    copy = *source;
    ASSERT_NE(copy.GetTrigger(), nullptr);
    EXPECT_NE(copy.GetTrigger(), source->GetTrigger());
    EXPECT_EQ(static_cast<CTriggerMouse3D*>(copy.GetTrigger())->GetCommand(1), L"open");
    source.reset();
    EXPECT_TRUE(copy.Pick3D(Vec3f(10.5f, 0, 0.5f), 1));

    // A trigger that fails to load stays, empty, and never reports a hit.
    qortest::LogCapture log;
    EXPECT_FALSE(copy.LoadTriggerModel(L"m\\hit.qort", L"nope", 0));
    EXPECT_NE(log.Text().find("Load trigger file m\\hit.qort name model = nope"), std::string::npos);
    ASSERT_NE(copy.GetTrigger(), nullptr);
    EXPECT_FALSE(copy.Pick3D(Vec3f(10.5f, 0, 0.5f), 1));
    EXPECT_FALSE(copy.Pick2D(kCoordScreen, qormath::Vec2<float>(0, 0), 1));

    copy.Release(1);
    EXPECT_EQ(copy.GetTrigger(), nullptr);
}

} // namespace
