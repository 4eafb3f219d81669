// The property viewer: values written by type once or every frame, typed binding, snapshots and clones, hidden and
// forced drawing, and the mouse fed to a viewed widget whose command receives the viewer.

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "engine/objects/ScriptedMouse.h"
#include "gui/GUIPropertyViewer.h"
#include "guiext/GUIProgressBarEx.h"
#include "objects/MouseCursor.h"

using namespace guitest;
using namespace qorgame;

namespace
{

class GuiPropertyViewer : public GuiTextTest
{
protected:
    std::unique_ptr<CGUILabel> Caption()
    {
        return Label(R"(<Label Name="cap"><BaseProperty><TriggerMouse><Rect x="-20" y="5" w="40" h="10"/>
            </TriggerMouse><Event><EMouseMove NameFunc="move"/><EMouseClick NameFunc="click"/></Event>
            </BaseProperty><Font Name="Mono"/><Text Value="x"/></Label>)");
    }
};

TEST_F(GuiPropertyViewer, ValuesWrittenByTypeOnceOrEveryFrame)
{
    CGUIPropertyViewerVoid viewer(this);
    EXPECT_EQ(viewer.GetOriginalData(), this);
    auto label = Caption();
    int32_t number = 7;
    float fraction = 2.5f;
    std::wstring text = L"abc";
    uint32_t color = 0x80112233;
    struct Case
    {
        const char* what;
        std::function<View*()> add;
        std::function<void()> change;
        const char* once;
        const char* frame; // after the change and a drawn frame
    };
    const Case cases[] = {
        {"int every frame", [&] { return viewer.AddView(&number, View::VIEW_INT, label.get(), true, false, true); },
         [&] { number = 12; }, "7", "12"},
        {"float every frame",
         [&] { return viewer.AddView(&fraction, View::VIEW_FLOAT, label.get(), true, false, true); },
         [&] { fraction = 0.126f; }, "2.50", "0.13"},
        {"text once", [&] { return viewer.AddView(&text, View::VIEW_TEXT, label.get(), true, false, false); },
         [&] { text = L"changed"; }, "abc", "abc"},
    };
    for (const Case& c : cases)
    {
        viewer.Clear();
        ASSERT_NE(c.add(), nullptr) << c.what;
        EXPECT_EQ(Narrow(label->GetText()), c.once) << c.what;
        c.change();
        viewer.Render();
        EXPECT_EQ(Narrow(label->GetText()), c.frame) << c.what;
    }
    viewer.Clear();
    ASSERT_NE(viewer.AddView(&color, View::VIEW_COLOR_TEXT, label.get(), false, false, false), nullptr);
    Recorder().Take();
    label->Render();
    EXPECT_NE(Recorder().Take().find("80112233"), std::string::npos);

    // A value of another type than the view's is refused.
    EXPECT_EQ(viewer.AddView(&number, View::VIEW_FLOAT, label.get(), true, false, true), nullptr);
    EXPECT_EQ(viewer.AddView(&fraction, View::VIEW_CHECK, label.get(), true, false, true), nullptr);
    EXPECT_EQ(viewer.AddViewCopy(std::wstring(L"t"), View::VIEW_INT, label.get(), true, false), nullptr);
    EXPECT_EQ(viewer.GetCountViews(), 1u);
}

TEST_F(GuiPropertyViewer, ProgressVisibilityAndSnapshots)
{
    CGUIPropertyViewerVoid viewer;
    CGUIProgressBarEx bar;
    float progress = 1.7f;
    ASSERT_NE(viewer.AddView(&progress, View::VIEW_PROGRESS_EX, &bar, false, false, true), nullptr);
    EXPECT_FLOAT_EQ(bar.GetProgress(), 1.0f);
    progress = -0.3f;
    viewer.Render();
    EXPECT_FLOAT_EQ(bar.GetProgress(), 0.0f);
    // A plain progress view writes nothing into an extended bar.
    progress = 0.5f;
    viewer.Clear();
    viewer.AddView(&progress, View::VIEW_PROGRESS, &bar, false, false, true);
    EXPECT_FLOAT_EQ(bar.GetProgress(), 0.0f);

    // Hidden by its value: the widget is hidden and not drawn; other types draw with visibility forced on.
    viewer.Clear();
    auto hidden = Caption();
    auto forced = Caption();
    bool flag = true;
    viewer.AddView(&flag, View::VIEW_HIDDEN, hidden.get(), true, false, true);
    viewer.AddView(View::VIEW_NONE, forced.get(), true, false, false);
    forced->SetVisible(false);
    viewer.SetVisible(true);
    Recorder().Take();
    viewer.Render();
    const std::string drawn = Recorder().Take();
    EXPECT_FALSE(hidden->GetVisible());
    EXPECT_FALSE(forced->GetVisible()) << "restored after drawing";
    EXPECT_NE(drawn.find("'x'"), std::string::npos) << drawn;
    EXPECT_EQ(drawn.find("'x'"), drawn.rfind("'x'")) << "one text drawn: " << drawn;

    // A copying view: with a clone the snapshot is written once into the clone; without, every frame.
    viewer.Clear();
    int32_t number = 5;
    View* cloned = viewer.AddViewCopy(number, View::VIEW_INT, forced.get(), false, true);
    ASSERT_NE(cloned, nullptr);
    EXPECT_TRUE(cloned->ObjectCloned());
    EXPECT_FALSE(cloned->DoRefreshValue());
    EXPECT_NE(cloned->GetWidget(), forced.get());
    EXPECT_EQ(Narrow(static_cast<CGUILabel*>(cloned->GetWidget())->GetText()), "5");
    EXPECT_EQ(Narrow(forced->GetText()), "x");
    View* snapshot = viewer.AddViewCopy(number, View::VIEW_INT, forced.get(), false, false);
    EXPECT_TRUE(snapshot->DoRefreshValue());
    number = 9;
    forced->SetText(L"other");
    viewer.Render();
    EXPECT_EQ(Narrow(forced->GetText()), "5");
}

TEST_F(GuiPropertyViewer, MouseReachesViewedWidgetsWithTheViewer)
{
    objtest::CScriptedMouse mouse;
    CGUIPropertyViewerVoid viewer;
    viewer.SetName(L"viewer");
    auto caption = Caption();
    std::wstring text = L"abc";
    View* view = viewer.AddView(&text, View::VIEW_TEXT, caption.get(), true, false, true);
    ASSERT_NE(view, nullptr);
    // The viewer runs only with a cursor; this one stands where the scripted mouse is.
    struct CMouseFollowingCursor : public qorgame::CMouseCursor
    {
        objtest::CScriptedMouse* mouse = nullptr;
        qormath::Vec2<float> GetPosition2D(bool) override
        {
            return qormath::Vec2<float>(mouse->position.x, mouse->position.y);
        }
    } following;
    following.mouse = &mouse;
    qorgame::CMouseCursor* cursor = &following;
    // Without a cursor, or while hidden, nothing runs.
    EXPECT_EQ(viewer.Update(0.016f, nullptr), 1);
    EXPECT_EQ(viewer.Update(0.016f, cursor), 1);
    viewer.SetVisible(true);
    viewer.SetPosition3D(Vec3f(100.0f, 0.0f, 0.0f));
    mouse.position = Pixel(100.0f, 0.0f);
    mouse.frame = "1";
    EXPECT_EQ(viewer.Update(0.016f, cursor), 0);
    EXPECT_FLOAT_EQ(caption->GetPosition3D().x, 100.0f);
    EXPECT_EQ(TakeJournal(), "viewer move, viewer click");
    EXPECT_TRUE(view->GetActive());
    viewer.Render();
    EXPECT_TRUE(caption->GetActive()) << "the hover reaches the widget at its next refresh";
    // The cursor leaves: the hover clears.
    mouse.position = Pixel(-300.0f, 0.0f);
    mouse.frame = "";
    viewer.Update(0.016f, cursor);
    EXPECT_EQ(TakeJournal(), "");
    viewer.Render();
    EXPECT_FALSE(caption->GetActive());
    viewer.ClearState();
    EXPECT_FALSE(view->GetActive());
}

} // namespace
