// The animated window base over the recording GPU layer: its form with the dim model behind it, the shared
// decoration file bound to the widgets the form has, the alpha of form and dim, the release, the decoration flags,
// the feathers' spring and the gears' running-down power, with an injected dt and a seeded generator.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/Random.h"
#include "engine/gui/GuiTestSupport.h"
#include "interface/BaseWindowAnimation.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputPlatformNull.h"
#include "interface/RegionFormWindow.h"
#include "objects/MouseCursor.h"
#include "objects/ScriptFunctions.h"
#include "play/Logic.h"
#include "scene/BaseLevel.h"
#include "support/SceneLinkFakes.h"
#include "support/TempDir.h"
#include "window/VirtualKeys.h"

using namespace qorgame;
using qormeshwriter::EMeshFormat;

namespace
{

constexpr float kLimit = 0.017453292f * 25.0f;

// The base with its decoration lists open, so a test can put in a record of its own.
class CTestWindow : public CBaseWindowAnimation
{
public:
    using CBaseWindowAnimation::m_feathers;
    using CBaseWindowAnimation::m_gears;
};

class BaseWindow : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        WriteMesh("i_game_panel.qorm", EMeshFormat::Model, {objtest::OneTriangleModel("S_ScreenAlpha")});
        logic = std::make_unique<CLogic>();
        g_pCurrentLogic = logic.get();
    }
    void TearDown() override
    {
        g_pCurrentLogic = nullptr;
        logic.reset();
        GuiTest::TearDown();
    }
    void WriteDecorations(const std::string& xml)
    {
        const std::string path = dir / "game/data/Interface/windows/basewindowanimation.xml";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path, xml));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    // A window whose form has the widgets "feather", "gear" and "plain".
    bool LoadWindow(CTestWindow& window)
    {
        form.Clear();
        form.Parse(R"(<Form Name="w"><Component><Background Name="feather"/><Background Name="gear"/>
            <Background Name="plain"/></Component></Form>)");
        return window.Load(form.RootElement(), 0u);
    }
    // The window visible with one feather of the given spring on the widget "feather".
    void OneFeather(CTestWindow& window, float force, float damping, float stiffness, int32_t direction = 1)
    {
        ASSERT_TRUE(LoadWindow(window));
        window.SetVisible(true);
        CBaseWindowAnimation::SFeather feather;
        feather.object = window.GetChild(L"feather");
        feather.direction = direction;
        feather.force = force;
        feather.damping = damping;
        feather.stiffness = stiffness;
        window.m_feathers = {feather};
    }

    std::unique_ptr<CLogic> logic;
    TiXmlDocument form;
};

TEST_F(BaseWindow, DecorationFileBindsOnlyTheFormsWidgets)
{
    // Names of elements and attributes are found whatever their case; the values of "Type" are compared exactly.
    WriteDecorations(R"(<basewindowanimation>
        <Element Name="feather" Direction="2"/>
        <Element Type="Spinner" Name="gear"/>
        <Element Type="feather" Name="feather"/>
        <ELEMENT TYPE="Feather" NAME="missing" ZeroPower="9"/>
        <Element Type="Feather" Name="feather" direction="-1" zeropower="0.3" KoefZatuhanie="0.5" KoefKolebanie="0.1"/>
        <Element Type="Gear" Name="gear"/>
        <Element Type="Gear" Name="nothing" Speed="7"/>
        <Element Type="Gear" Name="plain" Direction="-1" Speed="1.5"/>
        </basewindowanimation>)");
    qorcore::SeedRand(1234);
    const float r[] = {qorcore::Rand() / 32767.0f, qorcore::Rand() / 32767.0f, qorcore::Rand() / 32767.0f,
                       qorcore::Rand() / 32767.0f};
    const int next = qorcore::Rand();
    qorcore::SeedRand(1234);

    CTestWindow window;
    ASSERT_TRUE(LoadWindow(window));
    // The missing feather drew its two shares too: the generator stands after four draws.
    EXPECT_EQ(qorcore::Rand(), next);
    ASSERT_EQ(window.GetFeathers().size(), 1u);
    const CBaseWindowAnimation::SFeather& feather = window.GetFeathers()[0];
    EXPECT_EQ(feather.object, window.GetChild(L"feather"));
    EXPECT_EQ(feather.direction, -1);
    EXPECT_FLOAT_EQ(feather.force, 0.3f);
    EXPECT_FLOAT_EQ(feather.damping, 0.5f + r[2] * 0.23f);
    EXPECT_FLOAT_EQ(feather.stiffness, 0.1f + r[3] * 0.55f);
    EXPECT_FLOAT_EQ(feather.maxAngle, kLimit);
    EXPECT_FLOAT_EQ(feather.minAngle, -kLimit);
    EXPECT_FLOAT_EQ(feather.angle, 0.0f);
    ASSERT_EQ(window.GetGears().size(), 2u);
    EXPECT_EQ(window.GetGears()[0].object, window.GetChild(L"gear"));
    EXPECT_EQ(window.GetGears()[0].direction, 1);
    EXPECT_FLOAT_EQ(window.GetGears()[0].speed, 3.0f);
    EXPECT_EQ(window.GetGears()[1].object, window.GetChild(L"plain"));
    EXPECT_EQ(window.GetGears()[1].direction, -1);
    EXPECT_FLOAT_EQ(window.GetGears()[1].speed, 1.5f);
    EXPECT_NE(window.GetScreenDim(), nullptr);

    // A second load keeps one record per element.
    ASSERT_TRUE(LoadWindow(window));
    EXPECT_EQ(window.GetFeathers().size(), 1u);
    EXPECT_EQ(window.GetGears().size(), 2u);
}

TEST_F(BaseWindow, MissingFileOrLogicStillLoads)
{
    CTestWindow noFile;
    EXPECT_TRUE(LoadWindow(noFile));
    EXPECT_TRUE(noFile.GetFeathers().empty());
    EXPECT_NE(noFile.GetScreenDim(), nullptr);

    WriteDecorations(R"(<BaseWindowAnimation><Element Type="Gear" Name="gear"/></BaseWindowAnimation>)");
    g_pCurrentLogic = nullptr;
    CTestWindow noLogic;
    EXPECT_TRUE(LoadWindow(noLogic));
    EXPECT_TRUE(noLogic.GetGears().empty());
    g_pCurrentLogic = logic.get();

    CTestWindow withLogic;
    EXPECT_TRUE(LoadWindow(withLogic));
    EXPECT_EQ(withLogic.GetGears().size(), 1u);
}

TEST_F(BaseWindow, AlphaOfFormAndDim)
{
    CTestWindow window;
    ASSERT_TRUE(LoadWindow(window));
    ASSERT_NE(window.GetScreenDim(), nullptr);
    window.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(window.GetScreenDim()->GetAlpha(), 0.35f);
    EXPECT_FLOAT_EQ(window.GetAlpha(), 0.5f);
    window.SetAlphaWithDim(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(window.GetScreenDim()->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(window.GetAlpha(), 1.0f);
    window.SetAlphaWithDim(0.2f, 1.0f);
    EXPECT_FLOAT_EQ(window.GetScreenDim()->GetAlpha(), 0.7f);
    EXPECT_FLOAT_EQ(window.GetAlpha(), 0.2f);

    // Release deletes the dim; the destructor then has nothing more to free.
    EXPECT_TRUE(window.Release(0));
    EXPECT_EQ(window.GetScreenDim(), nullptr);
    window.SetAlpha(0.3f);
    EXPECT_FLOAT_EQ(window.GetAlpha(), 0.3f);
}

// Release deletes the decorated children with the form; a frame after it must not move them.
TEST_F(BaseWindow, ReleaseDropsTheDecorationsWithTheChildren)
{
    WriteDecorations(R"(<BaseWindowAnimation><Element Type="Feather" Name="feather"/>
        <Element Type="Gear" Name="gear"/></BaseWindowAnimation>)");
    CTestWindow window;
    ASSERT_TRUE(LoadWindow(window));
    ASSERT_EQ(window.GetFeathers().size(), 1u);
    ASSERT_EQ(window.GetGears().size(), 1u);
    window.SetVisible(true);
    window.Show(0);
    window.Update(0.1f, nullptr);

    EXPECT_TRUE(window.Release(0));
    EXPECT_TRUE(window.GetFeathers().empty());
    EXPECT_TRUE(window.GetGears().empty());
    window.SetVisible(true);
    window.Show(0);
    EXPECT_EQ(window.Update(0.1f, nullptr), 0);
    EXPECT_TRUE(window.Render());
}

TEST_F(BaseWindow, ShowSetsTheDecorationFlags)
{
    struct SCase
    {
        int32_t state;
        int32_t push;
        float power;
    };
    // From push on at half power.
    const SCase cases[] = {{0, 1, 1.0f}, {1, 0, 0.5f}, {2, 0, 0.0f}, {3, 1, 0.5f}, {-1, 1, 0.5f}};
    for (const SCase& c : cases)
    {
        CTestWindow window;
        EXPECT_TRUE(window.Show(0));
        window.SetVisible(true);
        window.Update(1.0f / 0.7f, nullptr); // power 1 - 0.5
        ASSERT_NEAR(window.GetGearPower(), 0.5f, 1e-6f);
        EXPECT_TRUE(window.Show(c.state));
        EXPECT_EQ(window.GetFeatherPush(), c.push) << c.state;
        EXPECT_NEAR(window.GetGearPower(), c.power, 1e-6f) << c.state;
    }
}

TEST_F(BaseWindow, FeatherFrameWithoutTimeReappliesTheRotation)
{
    CTestWindow window;
    OneFeather(window, 0.15f, 0.4f, 0.5f, -2);
    window.Show(0);
    for (int frame = 0; frame < 4; ++frame)
    {
        window.Update(0.1f, nullptr);
    }
    const CBaseWindowAnimation::SFeather before = window.GetFeathers()[0];
    ASSERT_NE(before.angle, 0.0f);
    CGUIBaseObject* widget = window.GetChild(L"feather");
    widget->SetAngleAxisY(1.0f);
    window.Update(0.0f, nullptr);
    const CBaseWindowAnimation::SFeather& after = window.GetFeathers()[0];
    EXPECT_EQ(after.angle, before.angle);
    EXPECT_EQ(after.velocity, before.velocity);
    EXPECT_EQ(after.acceleration, before.acceleration);
    EXPECT_NEAR(widget->GetAngleAxisY(), -2.0f * before.angle, 1e-5f);
    EXPECT_FALSE(widget->GetRender2D());
}

TEST_F(BaseWindow, FeatherClampHoldsTheLimitWithoutStoppingTheSwing)
{
    // A soft spring would settle at force / stiffness = 1.5 rad; the limit holds it at 25 degrees.
    CTestWindow window;
    OneFeather(window, 0.15f, 0.38f, 0.1f);
    window.Show(0);
    bool held = false;
    for (int frame = 0; frame < 400; ++frame)
    {
        window.Update(0.05f, nullptr);
        const CBaseWindowAnimation::SFeather& f = window.GetFeathers()[0];
        ASSERT_LE(f.angle, kLimit) << frame;
        if (f.angle == kLimit && !held)
        {
            held = true;
            // The clamp leaves the swing's state alone.
            EXPECT_GT(f.velocity, 0.0f);
            EXPECT_NE(f.acceleration, 0.0f);
        }
    }
    EXPECT_TRUE(held);
    EXPECT_FLOAT_EQ(window.GetFeathers()[0].angle, kLimit);
}

TEST_F(BaseWindow, FeatherSettlesUnderThePushAndReturnsWithoutIt)
{
    CTestWindow window;
    OneFeather(window, 0.15f, 0.6f, 0.9f);
    window.Show(0);
    float peak = 0.0f;
    for (int frame = 0; frame < 3000; ++frame)
    {
        window.Update(0.02f, nullptr);
        peak = std::max(peak, window.GetFeathers()[0].angle);
    }
    EXPECT_NEAR(window.GetFeathers()[0].angle, 0.15f / 0.9f, 1e-3f);
    EXPECT_GT(peak, 0.15f / 0.9f + 1e-3f); // damped overshoot on the way
    window.Show(1);
    for (int frame = 0; frame < 3000; ++frame)
    {
        window.Update(0.02f, nullptr);
    }
    EXPECT_NEAR(window.GetFeathers()[0].angle, 0.0f, 1e-3f);
}

TEST_F(BaseWindow, GearsRunDownWithOneLastTurn)
{
    CTestWindow window;
    ASSERT_TRUE(LoadWindow(window));
    window.SetVisible(true);
    CGUIBaseObject* widget = window.GetChild(L"gear");
    window.m_gears = {{widget, -1, 0.3f}};
    window.Show(0);
    // dt 0.1: the power falls by 0.035 a frame; the 29th frame leaves it at -0.015, still turning the gear (the
    // other way, by 0.015 / 0.965 of the first frame's turn).
    float first = 0.0f;
    float turned = 0.0f;
    int frames = 0;
    for (; frames < 40 && window.GetGearPower() > 0.0f; ++frames)
    {
        const float before = widget->GetAngleAxisY();
        window.Update(0.1f, nullptr);
        turned = widget->GetAngleAxisY() - before;
        first = frames == 0 ? turned : first;
    }
    EXPECT_EQ(frames, 29); // about 2.86 s
    EXPECT_NEAR(window.GetGearPower(), -0.015f, 1e-4f);
    ASSERT_NEAR(std::fabs(first), 0.3f * 0.965f * 0.1f, 1e-5f);
    EXPECT_NEAR(turned / first, -0.015f / 0.965f, 1e-3f);
    const float last = widget->GetAngleAxisY();
    window.Update(0.1f, nullptr);
    EXPECT_FLOAT_EQ(window.GetGearPower(), 0.0f);
    window.Update(0.1f, nullptr);
    EXPECT_FLOAT_EQ(widget->GetAngleAxisY(), last);
}

TEST_F(BaseWindow, HiddenWindowNeitherMovesNorDraws)
{
    CTestWindow window;
    OneFeather(window, 0.15f, 0.4f, 0.5f);
    window.Show(0);
    window.SetVisible(false);
    qorgame::CMouseCursor* noCursor = nullptr;
    EXPECT_EQ(window.Update(0.1f, noCursor), 0);
    EXPECT_EQ(window.GetFeathers()[0].angle, 0.0f);
    EXPECT_FLOAT_EQ(window.GetGearPower(), 1.0f);
    Recorder().Take();
    EXPECT_TRUE(window.Render());
    EXPECT_EQ(Recorder().Take(), "");

    // Shown, the dim model is drawn (the form's widgets have no models of their own).
    window.SetVisible(true);
    EXPECT_TRUE(window.Render());
    const std::string drawn = Recorder().Take();
    EXPECT_NE(drawn.find("mesh"), std::string::npos) << drawn;
}

TEST_F(BaseWindow, RegionFormsAreWindowsOnTheBase)
{
    WriteDecorations(R"(<BaseWindowAnimation><Element Type="Gear" Name="gear"/></BaseWindowAnimation>)");
    const std::string file = dir / "game/forms/region.xml";
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    ASSERT_TRUE(qortest::WriteFileBytes(file, R"(<Form Name="r"><Component><Background Name="gear"/>
        <Background Name="B_Close"/></Component></Form>)"));
    SLogicCreators creators;
    creators.regionForm = &MakeRegionFormWindow;
    SetLogicCreators(creators);
    std::unique_ptr<CLogicRegionFormLink> link = CreateLogicRegionForm();
    SetLogicCreators(SLogicCreators());
    auto* region = dynamic_cast<CRegionFormWindow*>(link.get());
    ASSERT_NE(region, nullptr);
    ASSERT_TRUE(region->LoadForm(L"forms/region.xml", 0x10001));
    CBaseWindowAnimation& window = region->GetWindow();
    EXPECT_EQ(window.GetGears().size(), 1u);
    ASSERT_NE(window.GetScreenDim(), nullptr);
    EXPECT_NE(region->GetChild(L"B_Close"), nullptr);

    // What the level does as it loads: the window at full alpha without its dim, then its appear state 0.
    region->SetWindowAlpha(1.0f, 0.0f);
    region->SetAppearState(0);
    EXPECT_FLOAT_EQ(window.GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(window.GetScreenDim()->GetAlpha(), 0.0f);
    EXPECT_EQ(window.GetFeatherPush(), 1);
    EXPECT_FLOAT_EQ(window.GetGearPower(), 1.0f);
    region->SetAppearState(2);
    EXPECT_FLOAT_EQ(window.GetGearPower(), 0.0f);

    // A region level's load reaches the window: full alpha without its dim, then the decorations start.
    window.SetAlphaWithDim(0.3f, 1.0f);
    {
        CRecordingSceneLogic sceneLogic;
        CBaseLevel level;
        level.m_bIsRegion = true;
        level.m_pRegionWindow = region;
        level.Load(0);
        EXPECT_FLOAT_EQ(window.GetAlpha(), 1.0f);
        EXPECT_FLOAT_EQ(window.GetScreenDim()->GetAlpha(), 0.0f);
        EXPECT_EQ(window.GetFeatherPush(), 1);
        EXPECT_FLOAT_EQ(window.GetGearPower(), 1.0f);
    }
    // The level released its window as it went.
    EXPECT_EQ(window.GetScreenDim(), nullptr);
}

// A window that leaves by its own choice, by a click whose command starts the way out, or by Escape; it takes
// Escape only until it leaves, as every window does, and notes each way out started.
class CLeavingWindow : public CTestWindow
{
public:
    bool TakesEscape() const override { return !leaving; }
    void CloseByEscape() override { Leave("escape"); }
    void Leave(const char* way)
    {
        ClearState();
        leaving = true;
        ways += ways.empty() ? way : std::string(" ") + way;
    }
    static void LeaveByClick(void*)
    {
        s_window->Leave("click");
    }
    static inline CLeavingWindow* s_window = nullptr;
    bool leaving = false;
    std::string ways;
};

// The way out by Escape is read after the widgets: a click whose command starts the window's own way out in the
// frame Escape goes down stands, and the Escape finds the window leaving; alone, each takes its way out once.
TEST_F(BaseWindow, EscapeIsReadAfterTheWidgetsSoAClickInItsFrameStands)
{
    qorplatform::CInputPlatformNull input;
    qorplatform::SetInputPlatform(&input);
    qorcore::GlobalKeyboardDestroy();
    objtest::CScriptedMouse mouse;
    ASSERT_TRUE(CGlobalScriptSystemGetInstance()->AddCommand(L"BaseWindowTestLeave", &CLeavingWindow::LeaveByClick));
    form.Clear();
    form.Parse(R"(<Form Name="w"><Component><Button Name="leave"><BaseProperty>
        <Event><EMouseUp NameFunc="BaseWindowTestLeave"/></Event>
        <TriggerMouse3D><Rect x="-20" y="20" w="40" h="40"/></TriggerMouse3D></BaseProperty></Button>
        </Component></Form>)");
    auto keys = [&](bool escape)
    {
        input.keys.fill(0);
        input.keys[qorplatform::kVkEscape] = escape ? 0x80 : 0;
        qorcore::CGlobalKeyboardGetInstance()->PreCallbacksUpdate();
        qorcore::CGlobalKeyboardGetInstance()->Update();
    };
    struct Case
    {
        const char* what;
        bool escape;
        const char* mouse; // the scripted mouse's frame over the button: "4" the release of a press
        const char* ways;
    };
    const Case cases[] = {
        {"nothing", false, "", ""},
        {"Escape alone", true, "", "escape"},
        {"a click alone", false, "4", "click"},
        {"a click released in Escape's frame", true, "4", "click"},
    };
    qorgame::CMouseCursor cursor;
    for (const Case& c : cases)
    {
        CLeavingWindow window;
        CLeavingWindow::s_window = &window;
        ASSERT_TRUE(window.Load(form.RootElement(), 0u)) << c.what;
        window.SetVisible(true);
        mouse.position = Pixel(0.0f, 0.0f);
        cursor.UpdatePosition();
        // The button is pressed a frame before its release.
        mouse.frame = std::string(c.mouse) == "4" ? "12" : "";
        keys(false);
        window.Update(0.01f, &cursor);
        EXPECT_EQ(window.ways, "") << c.what << ": a press alone is no way out";
        mouse.frame = c.mouse;
        keys(c.escape);
        window.Update(0.01f, &cursor);
        EXPECT_EQ(window.ways, c.ways) << c.what;
        // Without a cursor (a window that does not take input) neither is read.
        mouse.frame = "";
        keys(false);
        window.Update(0.01f, &cursor);
        CLeavingWindow still;
        CLeavingWindow::s_window = &still;
        ASSERT_TRUE(still.Load(form.RootElement(), 0u)) << c.what;
        still.SetVisible(true);
        mouse.frame = std::string(c.mouse) == "4" ? "12" : "";
        still.Update(0.01f, nullptr);
        mouse.frame = c.mouse;
        keys(c.escape);
        still.Update(0.01f, nullptr);
        EXPECT_EQ(still.ways, "") << c.what << ": no cursor, no input";
        mouse.frame = "";
        keys(false);
    }
    CLeavingWindow::s_window = nullptr;
    qorcore::GlobalKeyboardDestroy();
    qorplatform::SetInputPlatform(nullptr);
}

} // namespace
