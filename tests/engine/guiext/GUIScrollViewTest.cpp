// The scroll view: press, drag, fling and glide under an injected clock (the quick flick counts milliseconds of the
// engine's time counter), paging, fades and scale pulses, and the settings that would divide by zero.

#include <gtest/gtest.h>

#include <cmath>

#include "core/Timer.h"
#include "engine/gui/GuiTestSupport.h"
#include "guiext/GUIScrollView.h"
#include "support/LogCapture.h"

using namespace guitest;
using namespace qorgame;
using qormeshwriter::EMeshFormat;

namespace
{

int64_t g_nowMs = 0;
int64_t FakeCounter()
{
    return g_nowMs;
}

class GuiScrollView : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        qorcore::SetTimeCounter(FakeCounter, 1000);
        g_nowMs = 10000;
        // View x -100..100, z 0..100.
        WriteMesh("m/view.qorp", EMeshFormat::Points,
                  {objtest::PointModel("frame", {{-100, 0, 100}, {100, 0, 0}, {100, 0, 0}})});
        document.Parse(R"(<ScrollView Name="view">
            <Spline Name="PosSizeSpline" FileName="m\view.qorp" ModelName="frame"/>
            <BaseProperty><TriggerMouse3D><Rect x="-100" y="100" w="200" h="100"/></TriggerMouse3D></BaseProperty>
            </ScrollView>)");
        view = std::make_unique<CGUIScrollView>();
        view->Load(document.RootElement(), 0u);
        view->SetDistanceBetweenElements(100);
        // Five pages of one child each, homes at x 0, 100 ... 400.
        for (int i = 0; i < 5; ++i)
        {
            auto* child = new CGUIBaseObject(view.get());
            child->SetName((L"c" + std::to_wstring(i)).c_str());
            child->SetPosition3D(Vec3f(100.0f * i, 0, 50));
            view->AddChild(child);
        }
    }
    void TearDown() override
    {
        view.reset();
        qorcore::SetTimeCounter(nullptr, 0);
        GuiTest::TearDown();
    }
    void Frame(const char* buttons, float x)
    {
        mouse.frame = buttons;
        mouse.position = Pixel(x, 50);
        view->Update(kDt, nullptr);
    }
    // Press at x, drag by dx in the given number of held frames spread over ms milliseconds, release.
    void Drag(float x, float dx, int frames, int64_t ms)
    {
        Frame("1", x);
        for (int i = 1; i <= frames; ++i)
        {
            g_nowMs += ms / frames;
            Frame("2", x + dx * i / frames);
        }
        Frame("4", x + dx);
    }
    // Frames until the glide ends (at most a second).
    int Glide()
    {
        int frames = 0;
        while (!view->IsNotMoving() && frames < 50)
        {
            Frame("", 0);
            ++frames;
        }
        return frames;
    }
    float FirstX() { return view->GetChildAt(0)->GetPosition3D().x; }

    static constexpr float kDt = 0.02f;
    objtest::CScriptedMouse mouse;
    TiXmlDocument document;
    std::unique_ptr<CGUIScrollView> view;
};

TEST_F(GuiScrollView, FlingAndGlideUnderTheInjectedClock)
{
    EXPECT_EQ(view->GetCountPages(), 5);
    const struct Case
    {
        const char* what;
        int startPage;
        float dx;
        int frames;
        int64_t ms;
        int page;
    } cases[] = {
        {"a press and release without travel moves nothing", 1, 3, 1, 50, 1},
        {"a quick flick of 30 turns a page", 1, -30, 3, 90, 2},
        {"a slow drag of 30 falls back", 1, -30, 3, 900, 1},
        {"a slow drag past half a step turns a page", 1, -60, 6, 900, 2},
        {"backwards past half a step", 2, 60, 6, 900, 1},
        {"a hard fling beyond the last page stops at it", 2, -150, 3, 60, 4},
        {"and before the first", 2, 150, 3, 60, 0},
    };
    for (const Case& c : cases)
    {
        view->SetPage(c.startPage, false);
        ASSERT_NEAR(FirstX(), -100.0f * c.startPage, 1e-3) << c.what;
        Drag(0, c.dx, c.frames, c.ms);
        const int frames = Glide();
        EXPECT_TRUE(view->IsNotMoving()) << c.what;
        EXPECT_EQ(view->GetPageIndex(), c.page) << c.what;
        EXPECT_NEAR(FirstX(), -100.0f * c.page, 1e-3) << c.what;
        EXPECT_EQ(view->GetCurrentPage(), c.page) << c.what;
        EXPECT_LE(frames, 16) << c.what << ": a snap glides in 0.3 s";
    }
    // Children far outside the view are hidden.
    EXPECT_FALSE(view->GetChildAt(4)->GetVisible());
    EXPECT_TRUE(view->GetChildAt(0)->GetVisible());
}

TEST_F(GuiScrollView, PressDuringAGlideStopsItAndPaging)
{
    view->SetPage(3, true);
    Frame("", 0);
    Frame("", 0);
    const float stoppedAt = FirstX();
    EXPECT_LT(stoppedAt, 0.0f);
    EXPECT_GT(stoppedAt, -300.0f);
    Frame("1", 0);
    EXPECT_FLOAT_EQ(FirstX(), stoppedAt) << "the press stops the content at once";
    EXPECT_FLOAT_EQ(view->GetRemaining().x, 0.0f) << "the glide is dropped";
    Frame("4", 0);
    Glide();
    EXPECT_EQ(view->GetPageIndex(), view->GetCurrentPage());
    EXPECT_NEAR(FirstX(), -100.0f * view->GetCurrentPage(), 1e-3);

    // SetPage past the end goes to the last page; to the current page does nothing.
    view->SetPage(99, false);
    EXPECT_EQ(view->GetPageIndex(), 4);
    EXPECT_FLOAT_EQ(FirstX(), -400.0f);
    view->SetPage(4, true);
    EXPECT_TRUE(view->IsNotMoving());

    // A frozen view neither drags nor glides.
    view->SetPage(0, true);
    view->FreezeScrollView(true);
    Frame("", 0);
    EXPECT_FLOAT_EQ(FirstX(), -400.0f);
    view->FreezeScrollView(false);
    Glide();
    EXPECT_NEAR(FirstX(), 0.0f, 1e-3);

    // A child added during a glide joins where the content is; clearing resets everything.
    view->SetPage(2, true);
    Frame("", 0);
    qortest::LogCapture log;
    auto* late = new CGUIBaseObject(view.get());
    late->SetPosition3D(Vec3f(500, 0, 50));
    view->AddChild(late);
    EXPECT_NE(log.Text().find("CGUIScrollView::AddChild - scrolling continuing"), std::string::npos);
    view->ClearChildren();
    EXPECT_TRUE(view->Empty());
    EXPECT_EQ(view->GetCountPages(), 1);
    EXPECT_EQ(view->Update(kDt, nullptr), 0);
}

TEST_F(GuiScrollView, FadesAndScalePulses)
{
    CGUIBaseObject* first = view->GetChildAt(0);
    CGUIBaseObject* second = view->GetChildAt(1);
    view->HideChild(0, 0, true);
    EXPECT_FLOAT_EQ(first->GetMaxAlpha(), 0.0f);
    view->UnhideChild(0, 0);
    EXPECT_FLOAT_EQ(first->GetMaxAlpha(), 1.0f);
    view->HideChild(1, 0.1f, true);
    view->HideChild(7, 0.1f, true); // out of range: nothing
    Frame("", 0);
    Frame("", 0);
    EXPECT_NEAR(second->GetAlpha(), 0.6f, 1e-4);
    for (int i = 0; i < 3; ++i)
    {
        Frame("", 0);
    }
    EXPECT_NEAR(second->GetAlpha(), 0.0f, 1e-6);

    // Grow from 1 to 2 in 0.04 s, shrink to 1.5 in 0.04 s.
    view->ScaleUpDownChild(0, 1, 2, 1.5f, 0.04f, 0.04f);
    const float expected[] = {1.5f, 2.0f, 1.75f, 1.5f, 1.5f};
    for (float scale : expected)
    {
        Frame("", 0);
        EXPECT_NEAR(first->GetScale().x, scale, 1e-4);
    }
    // Phases of no length show their end values instead of dividing zero by zero.
    view->ScaleUpDownChild(0, 1, 2, 3, 0, -1);
    Frame("", 0);
    EXPECT_FLOAT_EQ(first->GetScale().z, 2.0f);
    Frame("", 0);
    EXPECT_FLOAT_EQ(first->GetScale().z, 3.0f);
}

TEST_F(GuiScrollView, SettingsThatWouldDivideByZero)
{
    // No children per page: counted as one.
    view->ClearChildren();
    view->SetMaxChildOnPage(0);
    for (int i = 0; i < 3; ++i)
    {
        auto* child = new CGUIBaseObject(view.get());
        child->SetPosition3D(Vec3f(100.0f * i, 0, 50));
        view->AddChild(child);
    }
    EXPECT_EQ(view->GetCountPages(), 3);
    // No page step: the drag snaps back instead of flinging through infinities.
    view->SetDistanceBetweenElements(0);
    EXPECT_EQ(view->GetCurrentPage(), 0);
    Drag(0, -40, 4, 60);
    Glide();
    EXPECT_TRUE(std::isfinite(FirstX()));
    EXPECT_NEAR(FirstX(), 0.0f, 1e-3);
    // A drag that stops dead before the release (speed 0) glides back instead of dividing by a glide time of 0.
    view->SetDistanceBetweenElements(100);
    Frame("1", 0);
    Frame("2", -70);
    Frame("2", -70);
    Frame("4", -70);
    Glide();
    EXPECT_TRUE(std::isfinite(FirstX()));
    EXPECT_NEAR(FirstX(), -100.0f, 1e-3);
}

} // namespace
