// The mouse trigger's XML: the model candidates (the element's name alone, or the default name with "_T" and "_t"),
// the model number, the "Rect" child, sounds and event commands; and a whole frame from the mouse's pixel position
// through the screen conversion to the hit test.

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cstdio>
#include <string>

#include "ObjectMeshSupport.h"
#include "ScriptedMouse.h"
#include "objects/TriggerMouse3D.h"
#include "support/LogCapture.h"

using namespace qorgame;

namespace
{

// A square of side 2 about (cx, cz) in the plane y = 0.
qormeshwriter::SModelDesc Square(const std::string& name, float cx = 0, float cz = 0)
{
    return objtest::PointModel(
        name, {{cx - 1, 0, cz - 1}, {cx + 1, 0, cz - 1}, {cx + 1, 0, cz + 1}, {cx - 1, 0, cz + 1}}, {0, 1, 2, 0, 2, 3});
}

class TriggerLoad : public objtest::ObjectMeshTest
{
protected:
    void SetUp() override
    {
        ObjectMeshTest::SetUp();
        WriteMesh("m/trig.qort", qormeshwriter::EMeshFormat::Triangles,
                  {Square("first", 10), Square("btn"), Square("btn_T", 20), Square("pad_t", 30)});
    }
};

TEST_F(TriggerLoad, ModelCandidatesNumbersAndRectangles)
{
    const struct Case
    {
        const char* what;
        const char* xml;
        const wchar_t* file;
        const wchar_t* defaultName;
        const wchar_t* model; // the loaded model, "" for none
        std::string logged;   // "" for no error
    } cases[] = {
        {"the element's own name", "<T FileName='m\\trig.qort' NameModel='btn_T'/>", L"", L"btn", L"btn_T", ""},
        {"the element's name missing: no suffixes tried", "<T NameModel='nope'/>", L"m\\trig.qort", L"btn", L"",
         "LoadModel. File : m\\trig.qort NameModel = nope.\n"},
        {"the default name first", "<T/>", L"m\\trig.qort", L"btn", L"btn", ""},
        {"the default name with _t", "<T/>", L"m\\trig.qort", L"pad", L"pad_t", ""},
        {"no candidate: the suffixed names are logged", "<T/>", L"m\\trig.qort", L"none", L"",
         "LoadModel. File : m\\trig.qort NameModel = none_T or none_t."},
        {"the element's file wins", "<T FileName='m\\trig.qort'/>", L"m\\other.qort", L"btn", L"btn", ""},
        {"a number when no name loads", "<T FileName='m\\trig.qort' NameModel='nope' NumberModel='0'/>", L"", L"",
         L"first", "LoadModel. File : m\\trig.qort NameModel = nope."},
        {"a number needs the element's file", "<T NumberModel='0'/>", L"m\\trig.qort", L"", L"", ""},
        {"a number not in the file", "<T FileName='m\\trig.qort' NumberModel='9'/>", L"", L"", L"",
         "LoadModel. File : m\\trig.qort NumberModel = 9."},
    };
    for (const Case& c : cases)
    {
        TiXmlDocument doc;
        doc.Parse(c.xml);
        CTriggerMouse3D trigger;
        qortest::LogCapture log;
        EXPECT_TRUE(trigger.Load(doc.RootElement(), c.file, c.defaultName, 1u)) << c.what;
        const std::string text = log.Text();
        EXPECT_EQ(std::wstring(trigger.GetTriggerMesh().GetNameModel()), c.model) << c.what;
        if (c.logged.empty())
        {
            EXPECT_EQ(text.find("LoadModel"), std::string::npos) << c.what << ": " << text;
        }
        else
        {
            EXPECT_NE(text.find(c.logged), std::string::npos) << c.what << ": " << text;
            EXPECT_EQ(text.find("_T."), std::string::npos) << c.what << ": " << text;
        }
    }

    // A "Rect" child and no model: the hit area is that rectangle.
    TiXmlDocument rect;
    rect.Parse("<T><Rect x='-2' y='1' w='4' h='2'/></T>");
    CTriggerMouse3D area;
    ASSERT_TRUE(area.Load(rect.RootElement(), 1u));
    EXPECT_TRUE(area.Pick3D(Vec3f(1.5f, 0, 0), 1));
    EXPECT_TRUE(area.Pick3D(Vec3f(-2, 0, -1), 1));
    EXPECT_FALSE(area.Pick3D(Vec3f(0, 0, 1.5f), 1));

    EXPECT_FALSE(area.Load(nullptr, 1u));
}

TEST_F(TriggerLoad, SoundsCommandsAndPlacement)
{
    TiXmlDocument doc;
    doc.Parse("<T FileName='m\\trig.qort' NameModel='btn'>"
              "<Position3D x='5' y='1' z='2'/>"
              "<Sounds><Click Name='tick'/><Up/></Sounds>"
              "<Event><EMouseClick NameFunc='first'/><emouseup NameFunc='up'/><EMouseClick NameFunc='second'/>"
              "<EMouseRUp/><EMouseLeave NameFunc='never'/></Event></T>");
    CTriggerMouse3D trigger;
    ASSERT_TRUE(trigger.Load(doc.RootElement(), 1u));
    EXPECT_EQ(trigger.GetCommand(1), L"second");
    EXPECT_EQ(trigger.GetCommand(2), L"up");
    EXPECT_EQ(trigger.GetCommand(7), L"");
    EXPECT_EQ(trigger.GetSoundClick(), L"tick");
    EXPECT_EQ(trigger.GetSoundUp(), L"");
    EXPECT_TRUE(objtest::VecNear(trigger.GetPosition3D(), Vec3f(5, 1, 2)));
    EXPECT_TRUE(trigger.Pick3D(Vec3f(5.5f, 0, 2.5f), 1));
    // The hit area's debug drawing: its own matrix, the debug material when asked, only while visible.
    Recorder().Take();
    EXPECT_TRUE(trigger.Render());
    EXPECT_EQ(Recorder().Take(), "world 5 1 2; material; triangles 1");
    EXPECT_TRUE(trigger.RenderEx(false, false));
    EXPECT_EQ(Recorder().Take(), "world 5 1 2; triangles 0");
    trigger.SetVisible(false);
    EXPECT_TRUE(trigger.Render());
    EXPECT_EQ(Recorder().Take(), "");
    trigger.SetVisible(true);

    // Loading again starts from a released trigger.
    TiXmlDocument bare;
    bare.Parse("<T/>");
    ASSERT_TRUE(trigger.Load(bare.RootElement(), 1u));
    EXPECT_EQ(trigger.GetCommand(1), L"");
    EXPECT_EQ(trigger.GetSoundClick(), L"");
    EXPECT_TRUE(trigger.GetTriggerMesh().IsEmpty());
}

TEST_F(TriggerLoad, AFrameFromTheMousePixelsToTheEvent)
{
    // The square about the point under the screen's centre pixel.
    const float cx = rs->Convert2DToX3D(kModeWidth / 2.0f, kCoordScreen);
    const float cz = rs->Convert2DToZ3D(kModeHeight / 2.0f, kCoordScreen);
    char xml[160];
    std::snprintf(xml, sizeof(xml), "<T><Rect x='%g' y='%g' w='2' h='2'/></T>", cx - 1.0, cz + 1.0);
    TiXmlDocument doc;
    doc.Parse(xml);
    CTriggerMouse3D trigger;
    ASSERT_TRUE(trigger.Load(doc.RootElement(), 1u));
    objtest::CScriptedMouse mouse;
    mouse.position = Vec3f(kModeWidth / 2.0f, kModeHeight / 2.0f, 0);
    mouse.frame = "1";
    EXPECT_EQ(trigger.Update(0.016f, nullptr), 0x3);
    EXPECT_TRUE(trigger.Pick2D(kCoordScreen, qormath::Vec2<float>(kModeWidth / 2.0f, kModeHeight / 2.0f), 1));
    // Far from the square: leaving.
    mouse.position = Vec3f(10, 10, 0);
    mouse.frame = "2";
    EXPECT_EQ(trigger.Update(0.016f, nullptr), 0x80);
}

} // namespace
