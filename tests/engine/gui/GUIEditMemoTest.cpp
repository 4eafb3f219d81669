// The memo inside a form, driven by a scripted keyboard: typing wraps across lines and keeps what is typed, Return
// starts a line, the window follows the cursor, the keys move between lines and join them, Escape drops the focus
// and Return does not, the texts in their three forms; and the model alone with a window that may not grow.

#include <gtest/gtest.h>

#include "GuiWidgetSupport.h"
#include "gui/GUIEditMemo.h"
#include "gui/GUIForm.h"

using namespace guitest;
using namespace qorgame;

namespace
{

class GuiEditMemo : public GuiWidgetTest
{
protected:
    void TearDown() override
    {
        form.Release(0);
        GuiWidgetTest::TearDown();
    }
    // A memo 40 units (five characters) wide and 24 high, left aligned, with the commands of the edit box.
    CGUIEditMemo* Load(const char* value = "")
    {
        form.Release(0);
        document.Clear();
        const std::string xml =
            std::string(R"(<Form><Component><EditMemo Name="memo"><BaseProperty Notify="false">
  <Event><EEnter NameFunc="enter"/><EMouseClickNoClient NameFunc="outside"/></Event>
  <TriggerMouse3D><Rect x="-20" y="12" w="40" h="24"/></TriggerMouse3D></BaseProperty>
  <Property><Font Name="Mono"/><Text Value=")") +
            value +
            R"("><Default HOrientation="LEFT" VOrientation="TOP"><Rect x="-20" y="12" w="40" h="24"/>
  </Default></Text><Cursor><Rect x="0" y="4" w="1" h="8"/></Cursor></Property></EditMemo></Component></Form>)";
        document.Parse(xml.c_str());
        EXPECT_TRUE(form.Load(document.RootElement(), 0u)) << xml;
        memo = dynamic_cast<CGUIEditMemo*>(form.GetChild(L"memo"));
        EXPECT_NE(memo, nullptr);
        if (memo != nullptr)
        {
            memo->SetFocus(true);
            Frame(form);
        }
        return memo;
    }
    std::string Lines()
    {
        std::string out;
        for (const SMemoLine& line : memo->GetMemo().GetLines())
        {
            out += "[" + Narrow(line.text) + "]" + std::to_string(line.breakKind);
        }
        return out;
    }

    TiXmlDocument document;
    CGUIForm form;
    CGUIEditMemo* memo = nullptr;
};

TEST_F(GuiEditMemo, TypingWrapsAndKeepsTheText)
{
    Load();
    CMemo& model = memo->GetMemo();
    const int visible = model.GetCountVisibleLines();
    ASSERT_GE(visible, 2) << "the rectangle holds several lines of the font";
    Frame(form, {}, L"abcd efgh ij");
    EXPECT_EQ(memo->GetText(), L"abcd efgh ij");
    EXPECT_EQ(Lines(), "[abcd ]1[efgh ]1[ij]0");
    EXPECT_EQ(model.GetCursorLine(), 2);
    Frame(form, {{kVkReturn, {1}}}, L"");
    Frame(form, {}, L"a\"b");
    EXPECT_EQ(memo->GetText(), L"abcd efgh ij\r\nab") << "the glyph test drops the quote";
    EXPECT_EQ(Lines(), "[abcd ]1[efgh ]1[ij]2[ab]0");
    EXPECT_EQ(model.GetFirstLine(), 4 - visible) << "the window follows the cursor down";
    // The display text is the window's lines.
    std::wstring shown;
    for (int i = 4 - visible; i < 4; ++i)
    {
        shown += model.GetLines()[static_cast<size_t>(i)].text + L"\n";
    }
    EXPECT_EQ(memo->GetDisplayText(), shown);

    // Typing in the middle re-wraps the rest of the paragraph.
    memo->SetText(L"ab cd\r\nef");
    EXPECT_EQ(Lines(), "[ab cd]2[ef]0");
    Frame(form);
    const float pitch = model.GetLineHeight();
    EXPECT_FLOAT_EQ(memo->GetCaretVertices()[0], -20.0f + 2 * 8) << "the caret after \"ef\"";
    EXPECT_FLOAT_EQ(memo->GetCaretVertices()[2], 12.0f - pitch - pitch / 2 + 4) << "on the second line";
    Frame(form, {{kVkUp, {1}}});
    Frame(form, {{kVkEnd, {1}}});
    Frame(form, {}, L"gh");
    EXPECT_EQ(Lines(), "[ab ]1[cdgh]2[ef]0");
    EXPECT_EQ(memo->GetText(), L"ab cdgh\r\nef");
    EXPECT_EQ(memo->GetTextOneLine(false), L"ab cdgh ef");
    memo->SetText(L"a\"b\rc");
    EXPECT_EQ(memo->GetTextOneLine(true), L"a&quot;b c");
    EXPECT_EQ(memo->GetText(), L"a\"b\r\nc");
}

TEST_F(GuiEditMemo, KeysMoveJoinAndScroll)
{
    Load("one\r\ntwo\r\nthree\r\nfour");
    CMemo& model = memo->GetMemo();
    const int visible = model.GetCountVisibleLines();
    ASSERT_LT(visible, 4);
    EXPECT_EQ(Lines(), "[one]2[two]2[three]2[four]0") << "a loaded value stays";
    EXPECT_EQ(model.GetCursorLine(), 3);
    Frame(form, {{kVkDown, {1}}});
    EXPECT_EQ(model.GetCursorLine(), 3) << "Down on the last line";
    Frame(form, {{kVkDelete, {1}}});
    EXPECT_EQ(memo->GetText(), L"one\r\ntwo\r\nthree\r\nfour") << "Delete at the end of the last line";
    for (int i = 0; i < 3; ++i)
    {
        Frame(form, {{kVkUp, {3}}});
    }
    EXPECT_EQ(model.GetCursorLine(), 0);
    EXPECT_EQ(model.GetFirstLine(), 0) << "the window follows the cursor up";
    Frame(form, {{kVkUp, {1}}});
    Frame(form, {{kVkBack, {1}}});
    EXPECT_EQ(model.GetCursorLine(), 0);
    EXPECT_EQ(memo->GetText(), L"one\r\ntwo\r\nthree\r\nfour") << "Backspace at the start of the first line";
    // Delete at a line's end joins the next line; Backspace at a line's start joins it to the line above.
    Frame(form, {{kVkEnd, {1}}});
    Frame(form, {{kVkDelete, {1}}});
    EXPECT_EQ(Lines(), "[onetw]1[o]2[three]2[four]0");
    Frame(form, {{kVkDown, {1}}});
    Frame(form, {{kVkDown, {1}}});
    Frame(form, {{kVkBack, {1}}});
    EXPECT_EQ(Lines(), "[onetw]1[othre]1[e]2[four]0");
    // Page moves scroll the window only (the memo has no page keys; the model has the moves).
    const int32_t cursorLine = model.GetCursorLine();
    model.MoveCaret(MOVE_CURSOR_PAGE_DOWN);
    EXPECT_EQ(model.GetFirstLine(), 4 - visible);
    model.MoveCaret(MOVE_CURSOR_PAGE_UP);
    EXPECT_EQ(model.GetFirstLine(), 0);
    EXPECT_EQ(model.GetCursorLine(), cursorLine);

    // Return inserts a line and keeps the focus; Escape held drops it; the edit box's commands do not run.
    TakeJournal();
    Frame(form, {{kVkReturn, {1}}});
    EXPECT_TRUE(memo->GetFocus());
    EXPECT_EQ(memo->GetText(), L"onetwo\r\nthree\r\nfour") << "the joined line split again at the cursor";
    Frame(form, {{kVkEscape, {1}}});
    EXPECT_TRUE(memo->GetFocus());
    Frame(form, {{kVkEscape, {2}}});
    EXPECT_FALSE(memo->GetFocus());
    EXPECT_EQ(TakeJournal(), "memo outside");
    Frame(form, {}, L"zz");
    EXPECT_EQ(memo->GetText(), L"onetwo\r\nthree\r\nfour") << "nothing is typed without the focus";
}

TEST_F(GuiEditMemo, AModelThatMayNotGrow)
{
    Load();
    CMemo model;
    qormath::Rect2<float> rect;
    rect.left = 0;
    rect.right = 40;
    rect.top = 0;
    rect.bottom = -100;
    model.InitMemo(qorcore::CFont(), rect, 0, false);
    // Without a font nothing measures: the window holds no line and nothing goes in.
    model.InsertMemoChar(L'\n');
    EXPECT_EQ(model.GetMemoText(), L"");

    CMemo& full = memo->GetMemo();
    full.InitMemo(memo->GetFont(), memo->GetTextRect(kCoordUnits3D, 0), 0, false);
    const int visible = full.GetCountVisibleLines();
    for (int i = 0; i < visible + 2; ++i)
    {
        full.InsertMemoChar(L'\n');
    }
    EXPECT_EQ(full.GetCountLines(), visible) << "Return with every visible line in use adds none";
    for (wchar_t c : std::wstring(L"abcdefghij0123456789"))
    {
        full.InsertMemoChar(c);
    }
    EXPECT_EQ(full.GetCountLines(), visible);
    EXPECT_EQ(full.GetLines().back().text, L"abcde") << "what would overflow the window is taken back";
    EXPECT_EQ(full.GetFirstLine(), 0);
}

} // namespace

namespace
{

TEST_F(GuiEditMemo, AScrollBarFollowsTheWindow)
{
    form.Release(0);
    document.Clear();
    document.Parse(R"(<Form><Component><EditMemo Name="memo"><BaseProperty Notify="false"><TriggerMouse3D>
  <Rect x="-20" y="12" w="40" h="24"/></TriggerMouse3D></BaseProperty><Property><Font Name="Mono"/><Text>
  <Default HOrientation="LEFT" VOrientation="TOP"><Rect x="-20" y="12" w="40" h="24"/></Default></Text>
  <Slayder><BaseProperty><TriggerMouse3D><Rect x="30" y="12" w="10" h="24"/></TriggerMouse3D></BaseProperty>
  <Property OrientationX="false" PointMin="0" PointMax="1"/></Slayder></Property></EditMemo></Component></Form>)");
    ASSERT_TRUE(form.Load(document.RootElement(), 0u));
    memo = dynamic_cast<CGUIEditMemo*>(form.GetChild(L"memo"));
    ASSERT_NE(memo, nullptr);
    ASSERT_NE(memo->GetChild(L"Slayder"), nullptr);
    CMemo& model = memo->GetMemo();
    EXPECT_FALSE(model.GetScrolling()) << "with a scroll bar the text may not grow past the window";
    const int visible = model.GetCountVisibleLines();
    memo->SetFocus(true);
    for (int i = 0; i < visible + 2; ++i)
    {
        Frame(form, {{kVkReturn, {1}}});
    }
    EXPECT_EQ(model.GetCountLines(), visible) << "Return with every visible line in use adds none";

    // A copy keeps the text and has no scroll bar of its source's.
    CGUIEditMemo copy(*memo);
    EXPECT_EQ(copy.GetText(), memo->GetText());
    EXPECT_EQ(copy.GetChild(L"Slayder"), nullptr);
}

} // namespace
