// Widgets take the pointer from the cursor object they are given, and from the mouse only when none is given: a
// button, a list box's rows, an edit box's click into its text and a rich text box, each with the cursor and the
// mouse put over it or away from it in turn.

#include <gtest/gtest.h>

#include <string>

#include "engine/gui/GuiWidgetSupport.h"
#include "gui/GUIButton.h"
#include "gui/GUIEditBox.h"
#include "gui/GUIForm.h"
#include "gui/GUIListBox.h"
#include "guiext/GUIRichTextBox.h"
#include "objects/MouseCursor.h"

using namespace guitest;
using namespace qorgame;

namespace
{

// A cursor the test places, away from the mouse (as the game's own cursors can be).
class CPlacedCursor : public CMouseCursor
{
public:
    qormath::Vec2<float> GetPosition2D(bool) override { return position; }
    qormath::Vec2<float> position;
};

// A button (x -300..-200), a list box with 20-high rows (x -50..50, z 40..-40) and an edit box whose text area
// starts at x 160 (trigger x 150..250), all around z 0.
const char* const kForm = R"(<Form Name="f"><Component>
  <Button Name="ok"><BaseProperty Notify="false"><TriggerMouse3D><Rect x="-300" y="10" w="100" h="20"/>
  </TriggerMouse3D></BaseProperty></Button>
  <ListBox Name="list"><BaseProperty Notify="false"><TriggerMouse3D><Rect x="-50" y="40" w="100" h="80"/>
  </TriggerMouse3D></BaseProperty><Property><Font Name="Mono"/><Text><Default HOrientation="LEFT">
  <Rect x="-40" y="10" w="80" h="20"/></Default></Text></Property></ListBox>
  <EditBox Name="edit"><BaseProperty Notify="false"><TriggerMouse3D><Rect x="150" y="10" w="100" h="20"/>
  </TriggerMouse3D></BaseProperty><Property><Font Name="Mono"/><Text Value="abcdef"><Default HOrientation="LEFT">
  <Rect x="160" y="10" w="80" h="20"/></Default></Text></Property></EditBox>
</Component></Form>)";

// A rich text box from x -100 to 100 and z -100 to -140.
const char* const kRichText = R"(<RichTextBox Name="r"><BaseProperty><TriggerMouse3D>
  <Rect x="-100" y="-100" w="200" h="40"/></TriggerMouse3D></BaseProperty><Style Name="s"><DefFont Name="Mono"/>
  </Style><Properties MultiLine="true" HOrientation="LEFT" VOrientation="TOP"/></RichTextBox>)";

class WidgetCursor : public GuiWidgetTest
{
};

TEST_F(WidgetCursor, WidgetsFollowTheCursorGivenElseTheMouse)
{
    enum EWhere
    {
        ON,
        OFF,
    };
    const struct Case
    {
        const char* what;
        bool withCursor;
        EWhere cursor;
        EWhere mouse;
        bool hit;
    } cases[] = {
        {"cursor over, mouse away", true, ON, OFF, true},
        {"mouse over, cursor away", true, OFF, ON, false},
        {"both over", true, ON, ON, true},
        {"neither", true, OFF, OFF, false},
        {"no cursor given: the mouse over", false, OFF, ON, true},
        {"no cursor given: the mouse away", false, OFF, OFF, false},
    };
    // Where each widget is hit: the button, the list's third row (index 2), the edit box's "b", the rich text box.
    const struct Widget
    {
        const char* name;
        float x, z;
    } widgets[] = {{"button", -250, 0}, {"list row", 0, -10}, {"edit box", 172, 0}, {"rich text box", 0, -120}};
    const Vec3f away = Pixel(-450, 300);
    CPlacedCursor placed;

    for (const Case& c : cases)
    {
        for (const Widget& w : widgets)
        {
            const std::string what = std::string(w.name) + ": " + c.what;
            TiXmlDocument document;
            document.Parse(kForm);
            CGUIForm form;
            ASSERT_TRUE(form.Load(document.RootElement(), 0u)) << what;
            auto* button = dynamic_cast<CGUIButton*>(form.GetChild(L"ok"));
            auto* list = dynamic_cast<CGUIListBox*>(form.GetChild(L"list"));
            auto* edit = dynamic_cast<CGUIEditBox*>(form.GetChild(L"edit"));
            ASSERT_TRUE(button != nullptr && list != nullptr && edit != nullptr) << what;
            for (int i = 0; i < 4; ++i)
            {
                list->AddLine((L"line" + std::to_wstring(i)).c_str(), -1);
            }
            TiXmlDocument richDocument;
            richDocument.Parse(kRichText);
            CGUIRichTextBox rich;
            ASSERT_TRUE(rich.Load(richDocument.RootElement(), 0u)) << what;
            rich.SetText(L"ab");

            const Vec3f on = Pixel(w.x, w.z);
            const Vec3f cursorAt = c.cursor == ON ? on : away;
            placed.position = qormath::Vec2<float>(cursorAt.x, cursorAt.y);
            mouse.position = c.mouse == ON ? on : away;
            CMouseCursor* cursor = c.withCursor ? &placed : nullptr;
            // A press, then a release, where the pointer is.
            auto frame = [&](const char* buttons)
            {
                mouse.frame = buttons;
                keyboard.Frame({});
                form.Update(0.016f, cursor);
                rich.Update(0.016f, cursor);
            };

            bool hit = false;
            if (std::string(w.name) == "button")
            {
                const bool picked = form.TestPickCursor(cursor, false, 1);
                frame("1");
                const bool clicked = (button->GetEvent() & kGuiMouseClick) != 0;
                EXPECT_EQ(picked, clicked) << what;
                hit = picked && clicked && button->GetActive();
            }
            else if (std::string(w.name) == "list row")
            {
                frame("1");
                hit = list->GetSelIndex() == 2;
                if (!hit)
                {
                    EXPECT_EQ(list->GetSelIndex(), -1) << what;
                }
            }
            else if (std::string(w.name) == "edit box")
            {
                frame("1");
                frame("4");
                hit = edit->GetFocus() && edit->GetCursor() == 2;
                if (!hit)
                {
                    EXPECT_FALSE(edit->GetFocus()) << what;
                    EXPECT_EQ(edit->GetCursor(), 6) << what;
                }
            }
            else
            {
                frame("1");
                hit = rich.GetHovered() && rich.GetFocus();
                if (!hit)
                {
                    EXPECT_FALSE(rich.GetHovered()) << what;
                    EXPECT_FALSE(rich.GetFocus()) << what;
                }
            }
            EXPECT_EQ(hit, c.hit) << what;
            mouse.frame = "";
            form.Release(0);
        }
    }
}

} // namespace
