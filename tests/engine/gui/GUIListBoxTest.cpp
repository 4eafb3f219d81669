// The list box inside a form: selection, top line and visible count arithmetic, clicks on rows (and on the gap
// between them), keys and the delete command, the styles of the drawn lines, the marker on the selected row, and
// images owned once (copies clone them).

#include <gtest/gtest.h>

#include "GuiWidgetSupport.h"
#include "gui/GUIForm.h"
#include "gui/GUIListBox.h"
#include "gui/GUISlayder.h"
#include "objects/StaticObject3D.h"
#include "support/LogCapture.h"

using namespace guitest;
using namespace qorgame;
using qormeshwriter::EMeshFormat;

namespace
{

class GuiListBox : public GuiWidgetTest
{
protected:
    void SetUp() override
    {
        GuiWidgetTest::SetUp();
        WriteMesh("m/list.qorm", EMeshFormat::Model,
                  {objtest::OneTriangleModel("mark", Vec3f(0, 0, 0)), objtest::OneTriangleModel("icon", Vec3f(0, 0, 0)),
                   objtest::OneTriangleModel("icon2", Vec3f(0, 0, 0))});
    }
    void TearDown() override
    {
        form.Release(0);
        GuiWidgetTest::TearDown();
    }

    // A list whose trigger spans x -50..50 and z -40..40 and whose rows are 20 high: four rows show. `property`
    // adds attributes to "Property", `inner` elements inside it.
    CGUIListBox* Load(const std::string& property = "", const std::string& inner = "", int lines = 10)
    {
        form.Release(0);
        const std::string xml =
            R"(<Form Name="f"><BaseProperty Default_FileName_Model="m/list.qorm"/><Component><ListBox Name="list">
  <BaseProperty Notify="false"><Event><ESelChange NameFunc="sel"/><EButDelete NameFunc="delete"/></Event>
  <TriggerMouse3D><Rect x="-50" y="40" w="100" h="80"/></TriggerMouse3D></BaseProperty>
  <Property )" +
            property +
            R"(><Font Name="Mono"/><Text><Default HOrientation="LEFT" Color="0xFF111111"><Rect x="-40" y="10" w="80" h="20"/>
  </Default><Active Color="0xFF222222"/><Focus Color="0xFF444444"/></Text>)" +
            inner + "</Property></ListBox></Component></Form>";
        document.Clear();
        document.Parse(xml.c_str());
        EXPECT_FALSE(document.Error()) << xml;
        EXPECT_TRUE(form.Load(document.RootElement(), 0u)) << xml;
        list = dynamic_cast<CGUIListBox*>(form.GetChild(L"list"));
        EXPECT_NE(list, nullptr);
        for (int i = 0; i < lines && list != nullptr; ++i)
        {
            list->AddLine((L"line" + std::to_wstring(i)).c_str(), -1);
        }
        return list;
    }
    void Click(float z)
    {
        mouse.position = Pixel(0, z);
        mouse.frame = "1";
        Frame(form);
        mouse.frame = "";
    }
    // The lines drawn, "text|colour" each, joined by spaces.
    std::string Drawn()
    {
        Recorder().Take();
        list->Render();
        std::string out;
        for (const std::string& line : Recorder().journal)
        {
            if (line.rfind("text ", 0) == 0)
            {
                const size_t open = line.find('\'');
                const size_t close = line.find('\'', open + 1);
                out += (out.empty() ? "" : " ") + line.substr(open + 1, close - open - 1) + "|" +
                       line.substr(close + 4, 2);
            }
        }
        Recorder().Take();
        return out;
    }

    TiXmlDocument document;
    CGUIForm form;
    CGUIListBox* list = nullptr;
};

TEST_F(GuiListBox, SelectionAndTopLine)
{
    Load();
    ASSERT_EQ(list->GetVisibleLineCount(), 4);
    const struct Step
    {
        const char* what;
        std::function<void(CGUIListBox&)> act;
        int32_t sel;
        int32_t top;
    } steps[] = {
        {"nothing selected", [](CGUIListBox&) {}, -1, 0},
        {"showing 7 scrolls to it", [](CGUIListBox& l) { l.SetSelIndex(7, true); }, 7, 6},
        {"showing 9 keeps the window on the last lines", [](CGUIListBox& l) { l.SetSelIndex(9, true); }, 9, 6},
        {"showing 0", [](CGUIListBox& l) { l.SetSelIndex(0, true); }, 0, 0},
        {"without show the window stays", [](CGUIListBox& l) { l.SetSelIndex(5, false); }, 5, 0},
        {"below -1 is none", [](CGUIListBox& l) { l.SetSelIndex(-7, false); }, -1, 0},
        {"past the end is the last", [](CGUIListBox& l) { l.SetSelIndex(12, false); }, 9, 0},
        {"MoveDown 100", [](CGUIListBox& l) { l.MoveDown(100); }, 9, 6},
        {"MoveUp 100", [](CGUIListBox& l) { l.MoveUp(100); }, 9, 0},
        {"MoveSelUp from outside the window", [](CGUIListBox& l) { l.MoveSelUp(1); }, 8, 6},
        {"MoveSelUp 3 leaves the window", [](CGUIListBox& l) { l.MoveSelUp(3); }, 5, 5},
        {"MoveSelDown 4", [](CGUIListBox& l) { l.MoveSelDown(4); }, 9, 6},
        {"MoveSelDown at the end", [](CGUIListBox& l) { l.MoveSelDown(1); }, 9, 6},
        {"select 2", [](CGUIListBox& l) { l.SetSelIndex(2, true); }, 2, 2},
        {"inserting at 2 moves the selection down", [](CGUIListBox& l) { l.InsertLine(2, L"new", -1); }, 3, 2},
        {"deleting 1 moves it up and shows it", [](CGUIListBox& l) { l.DeleteLine(1); }, 2, 2},
        {"deleting after it", [](CGUIListBox& l) { l.DeleteLine(5); }, 2, 2},
        {"out of range changes nothing",
         [](CGUIListBox& l)
         {
             l.DeleteLine(40);
             l.InsertLine(-1, L"x", -1);
         },
         2, 2},
        {"inserting past the end appends", [](CGUIListBox& l) { l.InsertLine(50, L"end", -1); }, 2, 2},
        {"the last line shown", [](CGUIListBox& l) { l.SetSelIndex(9, true); }, 9, 6},
        {"deleting it pulls the window back to a full page", [](CGUIListBox& l) { l.DeleteLine(9); }, 8, 5},
        {"so does deleting with nothing selected",
         [](CGUIListBox& l)
         {
             l.SetSelIndex(-1, false);
             l.DeleteLine(0);
             l.DeleteLine(0);
         },
         -1, 3},
        {"a list shorter than a page starts at its top",
         [](CGUIListBox& l)
         {
             for (int i = 0; i < 6; ++i)
             {
                 l.DeleteLine(0);
             }
         },
         -1, 0},
        {"Clear", [](CGUIListBox& l) { l.Clear(); }, -1, 0},
        {"an empty list selects nothing", [](CGUIListBox& l) { l.SetSelIndex(5, true); }, -1, 0},
        {"and does not move", [](CGUIListBox& l) { l.MoveSelDown(1); }, -1, 0},
    };
    for (const Step& s : steps)
    {
        s.act(*list);
        EXPECT_EQ(list->GetSelIndex(), s.sel) << s.what;
        EXPECT_EQ(list->GetTopLine(), s.top) << s.what;
    }
    list->AddLine(L"a", 0);
    list->AddLine(L"b", 5);
    EXPECT_EQ(list->GetLineImage(0), -1) << "no images: the index is dropped";
    EXPECT_EQ(list->GetLineStr(1), L"b");
    EXPECT_EQ(list->GetLineStr(2), L"");
    EXPECT_EQ(list->GetLineImage(-1), -1);
}

TEST_F(GuiListBox, ClicksSelectRowsAndRaiseTheChange)
{
    Load(R"(TextIntervalY="4")");
    // Rows of 20 with a gap of 4: (80 + 4) / 24 gives three whole rows.
    ASSERT_EQ(list->GetVisibleLineCount(), 3);
    list->MoveDown(2);
    TakeJournal();
    Click(40 - 30); // inside the second row
    EXPECT_EQ(list->GetSelIndex(), 3);
    EXPECT_EQ(TakeJournal(), "list sel");
    Click(40 - 22); // the gap below the first row belongs to it
    EXPECT_EQ(list->GetSelIndex(), 2);
    Click(40 - 22);
    EXPECT_EQ(TakeJournal(), "list sel") << "a click on the selected row changes nothing";
    Click(-39); // z 79 below the top: row 3, past the shown rows
    EXPECT_EQ(list->GetSelIndex(), 2);

    // Rows of no height: no row shows and a click divides by nothing.
    form.Release(0);
    document.Clear();
    document.Parse(R"(<Form><Component><ListBox Name="list"><BaseProperty><TriggerMouse3D>
        <Rect x="-50" y="40" w="100" h="80"/></TriggerMouse3D></BaseProperty><Property TextIntervalY="0"/>
        </ListBox></Component></Form>)");
    ASSERT_TRUE(form.Load(document.RootElement(), 0u));
    list = dynamic_cast<CGUIListBox*>(form.GetChild(L"list"));
    ASSERT_NE(list, nullptr);
    list->AddLine(L"a", -1);
    EXPECT_EQ(list->GetVisibleLineCount(), 0);
    Click(0);
    EXPECT_EQ(list->GetSelIndex(), -1);
}

TEST_F(GuiListBox, KeysAndTheDeleteCommand)
{
    Load();
    list->SetSelIndex(0, true);
    Frame(form, {{kVkDown, {1}}});
    EXPECT_EQ(list->GetSelIndex(), 0) << "keys act only with the focus";
    list->SetFocus(true);
    TakeJournal();
    const struct Step
    {
        unsigned char key;
        int state;
        int32_t sel;
        int32_t top;
    } steps[] = {
        {kVkDown, 1, 1, 0}, {kVkRight, 3, 2, 0}, {kVkDown, 2, 2, 0}, {kVkNext, 1, 6, 3},
        {kVkNext, 1, 9, 6}, {kVkUp, 1, 8, 6},    {kVkLeft, 1, 7, 6}, {kVkPrior, 1, 3, 3},
    };
    for (const Step& s : steps)
    {
        Frame(form, {{s.key, {s.state}}});
        EXPECT_EQ(list->GetSelIndex(), s.sel) << int(s.key) << " state " << s.state;
        EXPECT_EQ(list->GetTopLine(), s.top) << int(s.key) << " state " << s.state;
    }
    TakeJournal();
    Frame(form, {{kVkDelete, {1}}});
    EXPECT_EQ(TakeJournal(), "list delete 3");
    Frame(form, {{kVkDelete, {2}}});
    EXPECT_EQ(TakeJournal(), "") << "once per press";
    Frame(form, {{kVkDelete, {1}}, {kVkShift, {2}}});
    Frame(form, {{kVkDelete, {1}}, {'A', {1}}});
    EXPECT_EQ(TakeJournal(), "") << "Delete together with another key";
}

TEST_F(GuiListBox, LineStylesAndTheMarker)
{
    Load("", R"(<Select><Static3D NameModel="mark"/></Select>)", 6);
    ASSERT_NE(list->GetMarker(), nullptr);
    list->SetSelIndex(1, true);
    EXPECT_EQ(Drawn(), "line0|11 line1|22 line2|11 line3|11") << "unfocused: Default, the selection Active";
    list->SetFocus(true);
    EXPECT_EQ(Drawn(), "line0|44 line1|22 line2|44 line3|44") << "focused: Focus";
    list->SetEnable(false);
    EXPECT_EQ(Drawn(), "line0|11 line1|22 line2|11 line3|11") << "disabled but focused: Disable (the Default copy)";

    // The marker sits on the middle of the selected row: 40 - (1 x 20 + 10).
    EXPECT_FLOAT_EQ(list->GetMarker()->GetPosition3D().z, 10.0f);
    list->SetSelIndex(5, true);
    EXPECT_EQ(list->GetTopLine(), 2);
    EXPECT_FLOAT_EQ(list->GetMarker()->GetPosition3D().z, 40.0f - (3 * 20 + 10));
    list->Clear();
    EXPECT_FLOAT_EQ(list->GetMarker()->GetPosition3D().z, 40.0f - (3 * 20 + 10)) << "Clear leaves the marker";

    // A copy has a marker of its own.
    CGUIListBox copy(*list);
    ASSERT_NE(copy.GetMarker(), nullptr);
    EXPECT_NE(copy.GetMarker(), list->GetMarker());
    list->Release(0);
    EXPECT_FLOAT_EQ(copy.GetMarker()->GetPosition3D().z, 40.0f - (3 * 20 + 10));
}

TEST_F(GuiListBox, ImagesAreOwnedOnce)
{
    Load(R"(ImageOrientation="center" ImageInterval="10")", R"(<Images>
  <Image><Default><Static3D NameModel="icon"/></Default><Active><Static3D NameModel="icon2"/></Active></Image>
  <Image><Other><Static3D NameModel="icon"/></Other></Image>
  <Image><Default><Static3D NameModel="icon2"/></Default></Image></Images>)",
         0);
    EXPECT_EQ(list->GetImageOrientation(), 1u);
    ASSERT_EQ(list->GetImageCount(), 3u) << "a record whose slots all stayed empty is kept";
    EXPECT_EQ(list->FindIndexImage(L"icon2"), 2);
    EXPECT_EQ(list->FindIndexImage(L"icon"), 0);
    EXPECT_EQ(list->FindIndexImage(L"none"), -1);
    list->AddLine(L"a", 2);
    list->AddLine(L"b", 3);
    EXPECT_EQ(list->GetLineImage(0), 2);
    EXPECT_EQ(list->GetLineImage(1), -1);

    // The centre layout takes half the width and half the gap from the text.
    Recorder().Take();
    list->Render();
    EXPECT_NE(Recorder().Take().find("text 0 2 5..40 'a'"), std::string::npos);

    CGUIListBox copy(*list);
    EXPECT_EQ(copy.GetImageCount(), 3u);
    EXPECT_EQ(copy.FindIndexImage(L"icon2"), 2);
    EXPECT_EQ(copy.GetLineCount(), 2);
    EXPECT_EQ(copy.GetSlider(), nullptr);
    // Releasing the source leaves the copy's images whole.
    list->Release(0);
    EXPECT_EQ(copy.FindIndexImage(L"icon2"), 2);
    copy.Render();
}

} // namespace

namespace
{

TEST_F(GuiListBox, SliderAndTopLineFollowEachOther)
{
    Load("", R"(<Slayder><BaseProperty><Transform><Position3D x="65" y="0" z="0"/></Transform><TriggerMouse3D>
  <Rect x="60" y="40" w="10" h="80"/></TriggerMouse3D></BaseProperty><Property OrientationX="false" PointMin="0"
  PointMax="1"><Begunok><BaseProperty><Transform><Position3D x="65" y="0" z="0"/></Transform><TriggerMouse3D>
  <Rect x="60" y="5" w="10" h="10"/></TriggerMouse3D></BaseProperty></Begunok>
  <ButtonPlus><BaseProperty><TriggerMouse3D><Rect x="80" y="-40" w="10" h="10"/></TriggerMouse3D></BaseProperty>
  </ButtonPlus><ButtonMinus><BaseProperty><TriggerMouse3D><Rect x="80" y="50" w="10" h="10"/></TriggerMouse3D>
  </BaseProperty></ButtonMinus></Property></Slayder>)");
    CGUISlayder* slider = list->GetSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(list->GetChild(L"Slayder"), slider);

    // The list moves the slider into the band of its top line: top / (10 - 4), one band 1/6 wide.
    list->SetSelIndex(7, true);
    EXPECT_FLOAT_EQ(slider->GetPoint(), 1.0f);
    list->SetSelIndex(0, true);
    EXPECT_FLOAT_EQ(slider->GetPoint(), 0.0f);
    list->MoveDown(3);
    EXPECT_FLOAT_EQ(slider->GetPoint(), 0.5f);
    slider->SetPoint(0.6f);
    list->SetSelIndex(1, false);
    EXPECT_FLOAT_EQ(slider->GetPoint(), 0.6f) << "a slider inside the band is left alone";

    // The plus and minus buttons scroll by a line.
    mouse.position = Pixel(85, -45);
    mouse.frame = "1";
    Frame(form);
    mouse.frame = "";
    Frame(form);
    EXPECT_EQ(list->GetTopLine(), 4);
    mouse.position = Pixel(85, 45);
    mouse.frame = "1";
    Frame(form);
    mouse.frame = "";
    Frame(form);
    EXPECT_EQ(list->GetTopLine(), 3);

    // Dragging the thumb sets the top line: point x (10 - 4), truncated.
    list->MoveUp(10);
    ASSERT_EQ(list->GetTopLine(), 0);
    const qormath::Rect2<float> grip = slider->GetBegunok()->GetRectTrigger(kCoordUnits3D, 1);
    const Vec3f thumb((grip.left + grip.right) / 2, 0, (grip.top + grip.bottom) / 2);
    mouse.position = Pixel(thumb.x, thumb.z);
    mouse.frame = "1";
    Frame(form);
    mouse.frame = "2";
    Frame(form);
    mouse.position = Pixel(thumb.x, thumb.z - 80);
    mouse.frame = "2";
    Frame(form);
    mouse.frame = "4";
    Frame(form);
    mouse.frame = "";
    EXPECT_GT(slider->GetPoint(), 0.9f);
    EXPECT_EQ(list->GetTopLine(), static_cast<int32_t>(slider->GetPoint() * 6)) << "the point's top line, truncated";
}

} // namespace
