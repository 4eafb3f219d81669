// The mouse cursor: loading the cursors file, the render stack, position tracking in a window and in full screen
// with a scripted mouse, the system-cursor mode, alpha, the touch circle, and the trigger reading the cursor.

#include <gtest/gtest.h>

#include <cmath>

#include "CursorTestSupport.h"
#include "objects/HintMouseCursor.h"
#include "objects/TextureObjectCursor.h"
#include "objects/TriggerMouse3D.h"
#include "support/LogCapture.h"

using namespace qorgame;

namespace
{

std::string Stack(const CMouseCursor& cursor)
{
    std::string out;
    for (const auto& entry : cursor.GetRenderCursors())
    {
        out += (out.empty() ? "" : "|") + std::string(entry->m_Name.begin(), entry->m_Name.end());
    }
    return out;
}

std::wstring W(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

} // namespace

using MouseCursorTest = objtest::CursorTest;

TEST_F(MouseCursorTest, LoadsNamedCursorsFromTheGameFile)
{
    CMouseCursor cursor;
    qortest::LogCapture log;
    ASSERT_TRUE(LoadCursors(cursor, "<Cursors>" + objtest::GameCursor("cur_def") +
                                        // The first of two definitions stays.
                                        objtest::GameCursor("cur_def", "strip.tga") +
                                        // Both lists: only the "Cursor" frames exist.
                                        "<GameCursor Name=\"both\"><Cursor><Texture File=\"one.tga\"/></Cursor>"
                                        "<SysCursor><Texture File=\"one.tga\"/></SysCursor></GameCursor>" +
                                        objtest::GameCursor("sys", "one.tga", "SysCursor") +
                                        // Ignored: no name, an empty name, no frame that loads, other children.
                                        "<GameCursor><Cursor><Texture File=\"one.tga\"/></Cursor></GameCursor>" +
                                        objtest::GameCursor("") + objtest::GameCursor("broken", "missing.tga") +
                                        "<gamecursor Name=\"mixed\"><cursor><Other/><texture File=\"one.tga\"/>"
                                        "<Texture File=\"missing.tga\"/></cursor></gamecursor></Cursors>"));
    log.Text();
    EXPECT_EQ(cursor.GetCountCursors(), 4u);
    EXPECT_EQ(cursor.FindCursor(L"cur_def")->m_Frames.size(), 1u);
    EXPECT_EQ(static_cast<CTextureObjectCursor&>(*cursor.FindCursor(L"cur_def")->m_Frames[0]).GetHotSpot().x, 0.0f);
    EXPECT_TRUE(cursor.FindCursor(L"both")->m_SysFrames.empty());
    EXPECT_EQ(cursor.FindCursor(L"sys")->m_SysFrames.size(), 1u);
    EXPECT_EQ(cursor.FindCursor(L"mixed")->m_Frames.size(), 1u);
    EXPECT_EQ(cursor.FindCursor(L"broken"), nullptr);
    EXPECT_EQ(cursor.FindCursor(L"CUR_DEF"), nullptr);
    // Loading places the cursor at (1, 1) through the mouse, and leaves it hidden.
    EXPECT_EQ(mouse.warps, 1);
    EXPECT_FLOAT_EQ(mouse.position.x, 1.0f);
    EXPECT_FALSE(cursor.GetVisible());
    ASSERT_NE(cursor.GetHintCursor(), nullptr);

    EXPECT_TRUE(cursor.SetRenderCursor(L"both", false));
    EXPECT_FALSE(cursor.IsExistRenderCursorSystemState());
    EXPECT_TRUE(cursor.SetRenderCursor(L"sys", false));
    EXPECT_TRUE(cursor.IsExistRenderCursorSystemState());
    EXPECT_TRUE(cursor.AddRenderCursorTop(L"cur_def", false));
    EXPECT_FALSE(cursor.IsExistRenderCursorSystemState());

    // Loading a file again starts from nothing.
    ASSERT_TRUE(LoadCursors(cursor, "<Cursors>" + objtest::GameCursor("other") + "</Cursors>"));
    EXPECT_EQ(cursor.GetCountCursors(), 1u);
    EXPECT_TRUE(cursor.GetRenderCursors().empty());
}

TEST_F(MouseCursorTest, FilesThatDoNotLoadOrHaveNoCursorsRoot)
{
    const struct
    {
        const char* name;
        const char* xml; // null: no file
    } cases[] = {
        {"no file", nullptr},
        {"not XML", "<Cursors><GameCursor"},
        {"another root", "<Cursor><GameCursor Name=\"a\"><Cursor><Texture File=\"one.tga\"/></Cursor></GameCursor>"
                         "</Cursor>"},
    };
    for (const auto& c : cases)
    {
        CMouseCursor cursor;
        ASSERT_TRUE(LoadCursors(cursor, "<Cursors>" + objtest::GameCursor("a") + "</Cursors>"));
        if (c.xml == nullptr)
        {
            std::filesystem::remove(dir / "cur/data/cursors/cursors.xml");
            qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
        }
        qortest::LogCapture log;
        const bool loaded = c.xml == nullptr ? cursor.Load(L"data\\cursors\\cursors.xml") : LoadCursors(cursor, c.xml);
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_NE(log.Text().find("Load cursors info. No open xml file data\\cursors\\cursors.xml"), std::string::npos)
            << c.name;
        EXPECT_EQ(cursor.GetCountCursors(), 0u) << c.name;
        EXPECT_EQ(cursor.GetHintCursor(), nullptr) << c.name;
    }
    CMouseCursor cursor;
    EXPECT_TRUE(cursor.Load(static_cast<TiXmlElement*>(nullptr)));
}

TEST_F(MouseCursorTest, RenderStackOperations)
{
    struct Case
    {
        const char* name;
        // Operations: "s:x" set, "S:x" set with restart, "t:x" add on top, "b:x" add under, "d:x" delete; each
        // followed by its expected result and the stack after it.
        std::vector<std::tuple<std::string, bool, std::string>> steps;
    };
    const Case cases[] = {
        {"set an unknown name empties the stack", {{"s:a", true, "a"}, {"s:zz", false, ""}}},
        {"set again without restart keeps the stack", {{"s:a", true, "a"}, {"s:a", true, "a"}, {"s:b", true, "b"}}},
        {"top on an empty stack sets", {{"t:a", true, "a"}, {"t:zz", false, "a"}}},
        {"top and bottom",
         {{"s:a", true, "a"}, {"t:b", true, "b|a"}, {"b:c", true, "b|a|c"}, {"b:zz", false, "b|a|c"}}},
        {"bottom on an empty stack sets", {{"b:c", true, "c"}}},
        {"duplicates stand twice and go together",
         {{"s:a", true, "a"}, {"t:b", true, "b|a"}, {"t:a", true, "a|b|a"}, {"d:a", true, "b"}, {"d:a", false, "b"}}},
        {"set replaces a stack of two", {{"s:a", true, "a"}, {"b:b", true, "a|b"}, {"s:a", true, "a"}}},
    };
    CMouseCursor cursor;
    ASSERT_TRUE(LoadCursors(cursor, "<Cursors>" + objtest::GameCursor("a") + objtest::GameCursor("b") +
                                        objtest::GameCursor("c") + "</Cursors>"));
    for (const Case& c : cases)
    {
        cursor.SetRenderCursor(L"none", false);
        for (const auto& [operation, result, stack] : c.steps)
        {
            const std::wstring name = W(operation.substr(2));
            bool actual = false;
            switch (operation[0])
            {
                case 's':
                    actual = cursor.SetRenderCursor(name.c_str(), false);
                    break;
                case 'S':
                    actual = cursor.SetRenderCursor(name.c_str(), true);
                    break;
                case 't':
                    actual = cursor.AddRenderCursorTop(name.c_str(), false);
                    break;
                case 'b':
                    actual = cursor.AddRenderCursorBottom(name.c_str(), false);
                    break;
                case 'd':
                    actual = cursor.DelRenderCursor(name.c_str());
                    break;
            }
            EXPECT_EQ(actual, result) << c.name << ": " << operation;
            EXPECT_EQ(Stack(cursor), stack) << c.name << ": " << operation;
        }
    }
}

TEST_F(MouseCursorTest, SettingWithoutRestartKeepsTheAnimationPhase)
{
    CMouseCursor cursor;
    ASSERT_TRUE(LoadCursors(cursor, "<Cursors><GameCursor Name=\"busy\"><Cursor><Texture File=\"strip.tga\" "
                                    "CountCadr=\"4\"><Animation><Loop/></Animation></Texture></Cursor></GameCursor>"
                                    "</Cursors>"));
    auto& frame = static_cast<CTextureObjectCursor&>(*cursor.FindCursor(L"busy")->m_Frames[0]);
    ASSERT_TRUE(cursor.SetRenderCursor(L"busy", true));
    cursor.Update(0.15f);
    cursor.Update(0.15f);
    EXPECT_EQ(frame.GetPlayer().m_Step, 2);
    cursor.SetRenderCursor(L"busy", false);
    EXPECT_EQ(frame.GetPlayer().m_Step, 2);
    cursor.SetRenderCursor(L"busy", true);
    EXPECT_EQ(frame.GetPlayer().m_Step, 0);
    // Outside the window the frames stand still.
    SetClient(100, 100);
    mouse.position = qormath::Vec3<float>(5, 5, 0);
    cursor.UpdatePosition();
    ASSERT_FALSE(cursor.IsWindow());
    cursor.Update(0.15f);
    EXPECT_EQ(frame.GetPlayer().m_Step, 0);
}

TEST_F(MouseCursorTest, PositionTrackingInAWindowAndInFullScreen)
{
    struct Case
    {
        float mx, my;
        bool inWindow;
        float x, y;
    };
    // Client origin (100, 50) on the 1500 x 900 display mode: the scale is 1500 / 1400 across and 900 / 850 down.
    const float sx = 1500.0f / 1400.0f, sy = 900.0f / 850.0f;
    const Case windowed[] = {
        // Loading placed the pointer at (1, 1): outside. It enters only strictly inside.
        {100, 400, false, 0, 0},
        {700.9f, 450.2f, true, 700 * sx, 450 * sy},
        // On the edge it stays inside; past it, it leaves and the position freezes.
        {1500, 900, true, 1500 * sx, 900 * sy},
        {1501, 400, false, 1500 * sx, 900 * sy},
        {1500, 400, false, 1500 * sx, 900 * sy},
        {1499, 51, true, 1499 * sx, 51 * sy},
        {99, 400, false, 1499 * sx, 51 * sy},
    };
    CMouseCursor cursor;
    SetClient(100, 50);
    ASSERT_TRUE(LoadCursors(cursor, "<Cursors>" + objtest::GameCursor("a") + "</Cursors>"));
    ASSERT_TRUE(cursor.SetRenderCursor(L"a", false));
    auto& frame = static_cast<CTextureObjectCursor&>(*cursor.FindCursor(L"a")->m_Frames[0]);
    for (const Case& c : windowed)
    {
        mouse.position = qormath::Vec3<float>(c.mx, c.my, 0);
        cursor.UpdatePosition();
        EXPECT_EQ(cursor.IsWindow(), c.inWindow) << c.mx << ", " << c.my;
        EXPECT_NEAR(cursor.GetPosition2D(true).x, c.x, 1e-3) << c.mx << ", " << c.my;
        EXPECT_NEAR(cursor.GetPosition2D(true).y, c.y, 1e-3) << c.mx << ", " << c.my;
        EXPECT_NEAR(frame.GetTransform().m[3][0], c.x, 1e-3) << "the stacked frame follows";
    }

    const Case fullScreen[] = {
        {-5, 2000, true, 0, 900},
        {700.7f, 450, true, 700, 450},
        {1600, -1, true, 1500, 0},
    };
    Cursors().fullScreen = true;
    for (const Case& c : fullScreen)
    {
        mouse.position = qormath::Vec3<float>(c.mx, c.my, 0);
        cursor.UpdatePosition();
        EXPECT_TRUE(cursor.IsWindow());
        EXPECT_FLOAT_EQ(cursor.GetPosition2D(true).x, c.x) << c.mx << ", " << c.my;
        EXPECT_FLOAT_EQ(cursor.GetPosition2D(true).y, c.y) << c.mx << ", " << c.my;
    }
}

TEST_F(MouseCursorTest, AClientOriginAtTheModeSizeNeverDividesByZero)
{
    CMouseCursor cursor;
    SetClient(1500, 900);
    mouse.position = qormath::Vec3<float>(1500, 900, 0);
    cursor.UpdatePosition();
    EXPECT_TRUE(cursor.IsWindow());
    EXPECT_FLOAT_EQ(cursor.GetPosition2D(true).x, 1500.0f);
    EXPECT_FLOAT_EQ(cursor.GetPosition2D(true).y, 900.0f);
}

TEST_F(MouseCursorTest, PositionsSetInPixelsAndSceneUnits)
{
    CMouseCursor cursor;
    const struct
    {
        float x, y, ex, ey;
    } rounding[] = {{10.5f, 3.5f, 10, 3}, {2.6f, 7.4f, 3, 7}, {-2.5f, -2.6f, 0, 0}};
    Cursors().fullScreen = true;
    for (const auto& c : rounding)
    {
        cursor.SetPosition2D(c.x, c.y, true);
        EXPECT_FLOAT_EQ(cursor.GetPosition2D(true).x, c.ex) << c.x;
        EXPECT_FLOAT_EQ(cursor.GetPosition2D(true).y, c.ey) << c.y;
    }
    EXPECT_FLOAT_EQ(mouse.position.x, -2.0f) << "the mouse gets the rounded point; the cursor clamps it";
    EXPECT_FLOAT_EQ(mouse.position.y, -3.0f);
    // (300, 330) pixels is (-300, 100) in scene units with 1.5 and 1.2 pixels a unit.
    cursor.SetPosition3D(qormath::Vec3<float>(-300, 77, 100), true);
    EXPECT_FLOAT_EQ(cursor.GetPosition2D(true).x, 300.0f);
    EXPECT_FLOAT_EQ(cursor.GetPosition2D(true).y, 330.0f);
    const qormath::Vec3<float> p = cursor.GetPosition3D(true);
    EXPECT_FLOAT_EQ(p.x, -300.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, 100.0f);
}

TEST_F(MouseCursorTest, DrawsTheStackBottomFirstInTheChosenModeWithAlpha)
{
    CMouseCursor cursor;
    ASSERT_TRUE(LoadCursors(cursor, "<Cursors>" + objtest::GameCursor("a") + objtest::GameCursor("b") +
                                        "<GameCursor Name=\"s\"><SysCursor><Texture File=\"strip.tga\" "
                                        "CountCadr=\"4\"/></SysCursor></GameCursor></Cursors>"));
    Cursors().fullScreen = true;
    mouse.position = qormath::Vec3<float>(10, 20, 0);
    cursor.UpdatePosition();
    cursor.SetAlpha(1.7f);
    EXPECT_FLOAT_EQ(cursor.GetAlpha(), 1.0f);
    cursor.SetAlpha(-0.2f);
    EXPECT_FLOAT_EQ(cursor.GetAlpha(), 0.0f);
    cursor.SetAlpha(0.5f);
    ASSERT_TRUE(cursor.SetRenderCursor(L"a", false));
    ASSERT_TRUE(cursor.AddRenderCursorBottom(L"s", false));
    ASSERT_TRUE(cursor.AddRenderCursorBottom(L"b", false));
    auto alpha = [&](const char* name)
    {
        const auto entry = cursor.FindCursor(W(name));
        const auto& frame = entry->m_Frames.empty() ? entry->m_SysFrames[0] : entry->m_Frames[0];
        return static_cast<CTextureObjectCursor&>(*frame).GetMaterial().diffuse.a;
    };
    EXPECT_FLOAT_EQ(alpha("a"), 0.5f);
    EXPECT_FLOAT_EQ(alpha("b"), 0.5f);

    // Hidden: nothing drawn. Visible: b, then s, then a on top; the frames carry the cursor position.
    Cursors().Take();
    EXPECT_TRUE(cursor.Render());
    EXPECT_EQ(Cursors().Take(), "");
    cursor.SetVisible(true);
    Cursors().materials.clear();
    EXPECT_TRUE(cursor.Render());
    EXPECT_EQ(Cursors().Take().substr(0, 11), "world 10 20");
    ASSERT_EQ(Cursors().materials.size(), 3u);
    EXPECT_FLOAT_EQ(Cursors().materials[0].diffuse.a, 0.5f);
}

TEST_F(MouseCursorTest, TouchCircleIsBuiltOnceAndDrawnAtTheCursor)
{
    CMouseCursor cursor;
    Cursors().fullScreen = true;
    mouse.position = qormath::Vec3<float>(300, 330, 0);
    cursor.UpdatePosition();
    cursor.SetVisible(true);
    mouse.radius = 30.0f;
    SetRenderCircleTouch(true);
    Cursors().Take();
    EXPECT_TRUE(cursor.Render());
    SetRenderCircleTouch(false);
    const std::string drawn = Cursors().Take();
    EXPECT_NE(drawn.find("world -300 0 100"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("settings " + std::to_string(rs->GetRenderSettingsID(L"MT_RENDER_RECT"))), std::string::npos)
        << drawn;
    // The disc keeps the radius it was built with.
    mouse.radius = 5.0f;
    EXPECT_TRUE(cursor.RenderCircleTouch());
}

TEST_F(MouseCursorTest, TheTriggerReadsTheCursorPosition)
{
    class CPickRecorder : public CTriggerMouse3D
    {
    public:
        bool Pick2D(int32_t, const qormath::Vec2<float>& point, int32_t) override
        {
            picked = point;
            return false;
        }
        qormath::Vec2<float> picked;
    };
    CPickRecorder trigger;
    trigger.SetVisible(true);
    CMouseCursor cursor;
    Cursors().fullScreen = true;
    mouse.position = qormath::Vec3<float>(2000, 30, 0);
    cursor.UpdatePosition();
    trigger.Update(0.0f, &cursor);
    EXPECT_FLOAT_EQ(trigger.picked.x, 1500.0f) << "the cursor's clamped position, not the mouse's";
    trigger.Update(0.0f, nullptr);
    EXPECT_FLOAT_EQ(trigger.picked.x, 2000.0f);
}
