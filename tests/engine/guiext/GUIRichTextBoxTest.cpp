// The rich text box over the recording render system with the fixed-width font "Mono" (8 units a character, lines
// 10 high): style equality, splitting of runs, the wrap pass (merging, soft breaks, word cut, a width of 0), adapt
// size with a maximum, the line window anchored top and bottom, scrolling, alignment, loading from XML, deep
// copies, and editing with the scripted keyboard (keys in, text and cursor out), the cursor's blink and its depth
// switch.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/gui/GuiWidgetSupport.h"
#include "RichTextFixtures.h"
#include "guiext/GUIRichTextBox.h"
#include "support/LogCapture.h"

using namespace guitest;
using namespace qorgame;

namespace
{

constexpr const char* kMonoStyle = R"(<Style Name="s"><DefFont Name="Mono"/></Style>)";

qormath::Rect2<float> Rect(float left, float top, float width, float height)
{
    qormath::Rect2<float> r;
    r.left = left;
    r.top = top;
    r.right = left + width;
    r.bottom = top - height;
    r.width = width;
    r.height = height;
    return r;
}

// A box whose protected editing steps a test may reach.
class CTestRichTextBox : public CGUIRichTextBox
{
public:
    using CGUIRichTextBox::CGUIRichTextBox;
    using CGUIRichTextBox::InsertNewLineAtCursor;
};

class GuiRichText : public GuiWidgetTest
{
protected:
    CBaseTextBlockStyle Style(const std::string& xml = kMonoStyle)
    {
        TiXmlDocument document;
        document.Parse(xml.c_str());
        CBaseTextBlockStyle style;
        InitCBaseTextBlockStyle(&style, document.RootElement());
        return style;
    }

    // A box loaded with the Mono default style and a trigger from x -100 and z 50 of the given size (which makes
    // its rectangle and text rectangle), filled with the text.
    std::unique_ptr<CTestRichTextBox> Box(float width, float height, bool multiline, bool wrap,
                                          const wchar_t* text = L"")
    {
        const std::string xml = "<RichTextBox Name=\"r\"><BaseProperty><TriggerMouse3D><Rect x=\"-100\" y=\"50\" w=\"" +
                                std::to_string(width > 0 ? width : 100) + "\" h=\"" + std::to_string(height) +
                                "\"/></TriggerMouse3D></BaseProperty>" + kMonoStyle + "<Properties MultiLine=\"" +
                                (multiline ? "true" : "false") + "\" WordWrap=\"" + (wrap ? "true" : "false") +
                                "\" HOrientation=\"LEFT\" VOrientation=\"TOP\"/></RichTextBox>";
        TiXmlDocument document;
        document.Parse(xml.c_str());
        auto box = std::make_unique<CTestRichTextBox>();
        EXPECT_TRUE(box->Load(document.RootElement(), 0u)) << xml;
        if (width <= 0)
        {
            box->SetRect(Rect(-100, 50, width, height));
        }
        box->SetText(text);
        return box;
    }

    // Each line's text, "|" between lines, a hard line break shown as "#".
    static std::string Lines(const CGUIRichTextBox& box)
    {
        std::string out;
        for (int32_t line = 0; line < box.GetLinesCount(); ++line)
        {
            std::wstring text;
            EXPECT_TRUE(box.GetTextFromLines(line, line, text));
            std::string narrow;
            for (size_t i = 0; i < text.size(); ++i)
            {
                if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                {
                    narrow += '#';
                    ++i;
                }
                else
                {
                    narrow += static_cast<char>(text[i]);
                }
            }
            out += (line == 0 ? "" : "|") + narrow;
        }
        return out;
    }

    static std::string Kinds(const CGUIRichTextBox& box)
    {
        std::string out;
        for (int32_t i = 0; i < box.GetBlocksCount(); ++i)
        {
            out += "?ITNRS"[box.GetBlock(i)->GetElementType()];
        }
        return out;
    }
};

TEST_F(GuiRichText, StyleEqualityIgnoresEffectColours)
{
    const CBaseTextBlockStyle base = Style(R"(<Style Name="s"><DefFont Name="Mono"/>
        <Color DefValue="0xFF112233" SelValue="0xFF445566" DefEffectColor="0x1" SelEffectColor="0x2" Effect="1"/></Style>)");
    EXPECT_EQ(base.GetDefColor(), 0xFF112233u);
    EXPECT_EQ(base.GetEffectType(), 1u);
    const struct Case
    {
        const char* what;
        const char* xml;
        bool equal;
    } cases[] = {
        {"effect colours and type differ", R"(<Style Name="s"><DefFont Name="Mono"/>
            <Color DefValue="0xFF112233" SelValue="0xFF445566" DefEffectColor="0x7" SelEffectColor="0x8" Effect="3"/>
            </Style>)",
         true},
        {"text colour differs", R"(<Style Name="s"><DefFont Name="Mono"/>
            <Color DefValue="0xFF112234" SelValue="0xFF445566"/></Style>)",
         false},
        {"name differs", R"(<Style Name="t"><DefFont Name="Mono"/>
            <Color DefValue="0xFF112233" SelValue="0xFF445566"/></Style>)",
         false},
        {"no font", R"(<Style Name="s"><Color DefValue="0xFF112233" SelValue="0xFF445566"/></Style>)", false},
    };
    for (const Case& c : cases)
    {
        const CBaseTextBlockStyle other = Style(c.xml);
        EXPECT_EQ(base == other, c.equal) << c.what;
        EXPECT_EQ(base != other, !c.equal) << c.what;
    }
    const CBaseTextBlockStyle copy(base);
    EXPECT_TRUE(copy == base) << "a copy has fonts of its own for the same managed font";
    EXPECT_NE(copy.GetDefFont(), base.GetDefFont());

    // Runs of equal styles merge; the merged run keeps the first run's style.
    CTextBlockBase first(L"ab", base);
    CTextBlockBase second(L"cd", Style(cases[0].xml));
    EXPECT_TRUE(first.Concat(&second));
    EXPECT_EQ(first.GetTextStr(), L"abcd");
    EXPECT_EQ(first.GetStyle().GetEffectType(), 1u);

    // A style without a name still reads its font and colours but reports false; "Color" needs both values.
    TiXmlDocument document;
    document.Parse(R"(<Style><DefFont Name="Mono"/><Color DefValue="0xFF010203"/></Style>)");
    CBaseTextBlockStyle unnamed;
    EXPECT_FALSE(InitCBaseTextBlockStyle(&unnamed, document.RootElement()));
    EXPECT_NE(unnamed.GetDefFont(), nullptr);
    EXPECT_EQ(unnamed.GetDefColor(), 0xFF000000u);
}

TEST_F(GuiRichText, BlocksCutMeasureAndCount)
{
    CTextBlockBase run(L"ab cd", Style());
    const qormath::Rect2<float> r = run.Measure(0.0f);
    EXPECT_FLOAT_EQ(r.width, 40.0f);
    EXPECT_FLOAT_EQ(r.height, 10.0f);
    EXPECT_FLOAT_EQ(run.GetCursorCoords(2).x, 16.0f);
    EXPECT_FLOAT_EQ(run.GetCursorCoords(99).x, 40.0f);

    const struct Case
    {
        const wchar_t* text;
        float limit;
        bool ellipsis;
        const wchar_t* kept;
        const wchar_t* tail; // null: no new block
    } cases[] = {
        {L"ab cd", 28.0f, false, L"ab ", L"cd"},       // the space stays with the first part
        {L"abcdef", 28.0f, false, L"abc", L"def"},     // a single word at the first character that does not fit
        {L"abcdef", 4.0f, false, L"", L"abcdef"},      // even the first does not fit: all of it moves
        {L"abc", 100.0f, false, L"abc", nullptr},      // it fits: nothing changes
        {L"abcdefgh", 40.0f, true, L"ab...", nullptr}, // five kept, three characters' width given to the dots
    };
    for (const Case& c : cases)
    {
        CTextBlockBase block(c.text, Style());
        std::unique_ptr<CTextBlockBase> tail = block.Cut(c.limit, c.ellipsis);
        EXPECT_EQ(block.GetTextStr(), c.kept) << c.text;
        EXPECT_EQ(tail != nullptr, c.tail != nullptr) << c.text;
        if (tail && c.tail)
        {
            EXPECT_EQ(tail->GetTextStr(), c.tail) << c.text;
        }
    }
    CTextBlockBase noFont(L"abcdef", CBaseTextBlockStyle());
    EXPECT_EQ(noFont.Cut(1.0f, false), nullptr);
    EXPECT_EQ(noFont.CutAt(3, true), nullptr);
    EXPECT_EQ(noFont.GetTextStr(), L"abc") << "no font: cut without dots";

    CNewLineBlock newLine;
    CReturnCaretBlock soft;
    EXPECT_EQ(newLine.GetText(), L"\r\n");
    EXPECT_EQ(soft.GetText(), L"");
    EXPECT_EQ(newLine.GetMaxCursorPos() + soft.GetMaxCursorPos(), 2);
}

TEST_F(GuiRichText, AppendTextSplitsAtLineBreaks)
{
    const struct Case
    {
        const wchar_t* text;
        const char* kinds; // T run, N hard line break, S separator
    } cases[] = {
        {L"a\r\nb", "TNTN"}, {L"ab", "T"}, {L"\r\n", "NN"}, {L"a\rb\n", "T"}, {L"", ""},
    };
    for (const Case& c : cases)
    {
        auto box = Box(200, 100, false, false);
        box->AppendText(c.text);
        EXPECT_EQ(Kinds(*box), c.kinds);
    }
    auto box = Box(200, 100, false, false);
    EXPECT_EQ(box->AppendText(nullptr), nullptr);
    box->AppendSeparator(L"ab", Style());
    EXPECT_EQ(Kinds(*box), "SN");
    // A segment far past any fixed buffer stays whole.
    const std::wstring longText(5000, L'a');
    box->SetText(longText.c_str());
    EXPECT_EQ(box->GetText(), longText);
}

TEST_F(GuiRichText, WrapPass)
{
    const struct Case
    {
        const char* what;
        float width;
        bool multiline, wrap, cut;
        std::vector<const wchar_t*> runs; // appended one by one with the default style
        const char* lines;
        const char* kinds;
    } cases[] = {
        {"adjacent runs of one style merge", 200, true, true, false, {L"ab", L"cd"}, "abcd", "T"},
        {"two words: the second starts the next line", 40, true, true, false, {L"abc def"}, "abc |def", "TRT"},
        {"a long word is cut where it stops fitting", 24, true, true, false, {L"abcdefgh"}, "abc|def|gh", "TRTRT"},
        {"without multiline nothing wraps", 24, false, true, false, {L"abcdefgh"}, "abcdefgh", "T"},
        {"hard breaks start lines only with multiline", 200, true, false, false, {L"ab\r\ncd"}, "ab#|cd#", "TNTN"},
        {"hard breaks ignored without multiline", 200, false, false, false, {L"ab\r\ncd"}, "ab#cd#", "TNTN"},
        {"word cut ends in dots, no new line", 40, true, false, true, {L"abcdefgh"}, "ab...", "T"},
        {"width 0 still places a character a line", 0, true, true, false, {L"abc"}, "a|b|c", "TRTRT"},
    };
    for (const Case& c : cases)
    {
        auto box = Box(c.width, 100, c.multiline, c.wrap);
        box->SetWordCut(c.cut);
        for (const wchar_t* run : c.runs)
        {
            box->AppendText(run);
        }
        EXPECT_EQ(Lines(*box), c.lines) << c.what;
        EXPECT_EQ(Kinds(*box), c.kinds) << c.what;
    }

    // A wrapped run and its tail merge again (the soft break removed) before the next wrap.
    auto box = Box(40, 100, true, true, L"abc def");
    box->SetRect(Rect(-100, 50, 200, 100));
    EXPECT_EQ(Lines(*box), "abc def");
    EXPECT_EQ(Kinds(*box), "T");
    EXPECT_EQ(box->GetText(), L"abc def");
    EXPECT_EQ(box->GetTextLenght(), 7);
}

TEST_F(GuiRichText, AdaptSizeWithMaximum)
{
    auto box = Box(10, 10, true, true);
    box->SetAdaptSize(true);
    box->SetText(L"ab\r\ncdef");
    qormath::Rect2<float> r = box->GetRect();
    EXPECT_FLOAT_EQ(r.width, 32.0f);
    EXPECT_FLOAT_EQ(r.height, 20.0f);
    EXPECT_EQ(Lines(*box), "ab#|cdef#");

    // Wider than the maximum: the rectangle takes the maximum and the content wraps inside it.
    box->SetMaxRect(Rect(0, 0, 16, 100));
    box->SetText(L"ab\r\ncdef");
    EXPECT_TRUE(box->GetAdaptSize());
    EXPECT_EQ(Lines(*box), "ab#|cd|ef#");
    r = box->GetRect();
    EXPECT_LE(r.width, 16.0f);
}

TEST_F(GuiRichText, LineWindowScrollAndAlignment)
{
    // Ten lines of 10 units in a box 55 high: five lines fit.
    auto box = Box(200, 55, true, false, L"0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
    ASSERT_EQ(box->GetLinesCount(), 10);
    EXPECT_TRUE(box->CanScroll());
    const struct Step
    {
        const char* what;
        std::function<void(CGUIRichTextBox&)> act;
        int first, last;
        uint32_t orientation;
    } steps[] = {
        {"top anchored from line 0", [](CGUIRichTextBox&) {}, 0, 4, 0},
        {"three lines down", [](CGUIRichTextBox& b) { b.Scroll(3, false, true); }, 3, 7, 0},
        {"disabled scroll does nothing", [](CGUIRichTextBox& b) { b.Scroll(3, false, false); }, 3, 7, 0},
        {"three more: the window keeps its size", [](CGUIRichTextBox& b) { b.Scroll(3, false, true); }, 5, 9, 0},
        {"from the last line it becomes bottom anchored", [](CGUIRichTextBox& b) { b.Scroll(1, false, true); }, 5, 9,
         8},
        {"bottom anchored, up two", [](CGUIRichTextBox& b) { b.Scroll(2, true, true); }, 3, 7, 8},
        {"to the top", [](CGUIRichTextBox& b) { b.ScrollUp(); }, 0, 4, 0},
        {"50 percent", [](CGUIRichTextBox& b) { b.Scroll(50); }, 2, 6, 0},
        {"101 percent does nothing", [](CGUIRichTextBox& b) { b.Scroll(101); }, 2, 6, 0},
        {"100 percent", [](CGUIRichTextBox& b) { b.Scroll(100); }, 5, 9, 8},
        {"0 percent", [](CGUIRichTextBox& b) { b.Scroll(0); }, 0, 4, 0},
        {"to the bottom", [](CGUIRichTextBox& b) { b.ScrollDown(); }, 5, 9, 8},
    };
    for (const Step& s : steps)
    {
        s.act(*box);
        EXPECT_EQ(box->GetFirstVisibleLine(), s.first) << s.what;
        EXPECT_EQ(box->GetLastVisibleLine(), s.last) << s.what;
        EXPECT_EQ(box->GetTextOrientation(), s.orientation) << s.what;
    }
    // Bottom anchored: the last line sits on the bottom edge, the window's first line above it.
    const float bottom = box->GetTextRect().bottom;
    EXPECT_FLOAT_EQ(box->GetBlock(box->GetLineStart(9))->GetBottom(), bottom);
    EXPECT_FLOAT_EQ(box->GetBlock(box->GetLineStart(5))->GetTop(), bottom + 50.0f);
    box->ScrollUp();
    EXPECT_FLOAT_EQ(box->GetBlock(0)->GetTop(), box->GetTextRect().top);
    EXPECT_EQ(box->GetScrollPercent(), 0);
    box->Scroll(50);
    EXPECT_EQ(box->GetScrollPercent(), 44);

    // Drawing covers the window only.
    Widgets().journal.clear();
    box->Render();
    int texts = 0;
    for (const std::string& line : Widgets().journal)
    {
        texts += line.rfind("text ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(texts, 5);

    // Horizontal alignment of a 16-unit line in 200 units from x -100; two lines centred on the middle.
    auto small = Box(200, 100, true, false, L"ab");
    small->SetOrientation(kTextHCenter);
    small->SetRect(small->GetRect());
    EXPECT_FLOAT_EQ(small->GetBlock(0)->GetLeft(), -8.0f);
    small->SetOrientation(kTextRight);
    small->SetRect(small->GetRect());
    EXPECT_FLOAT_EQ(small->GetBlock(0)->GetLeft(), 84.0f);
    small->SetOrientation(kTextLeft);
    small->SetRect(small->GetRect());
    EXPECT_FLOAT_EQ(small->GetBlock(0)->GetLeft(), -100.0f);
    small->SetOrientation(kTextVCenter);
    small->SetText(L"ab\r\ncd");
    const float mid = (small->GetTextRect().top + small->GetTextRect().bottom) / 2.0f;
    EXPECT_FLOAT_EQ(small->GetBlock(0)->GetBottom(), mid);
    EXPECT_FLOAT_EQ(small->GetBlock(small->GetLineStart(1))->GetTop(), mid);

    std::wstring text;
    qorcore::InitAllDebugSystemForConsole();
    {
        qortest::LogCapture log;
        EXPECT_FALSE(small->GetTextFromLines(2, 1, text));
        EXPECT_NE(log.Text().find("GetTextFromLines wrong arguments"), std::string::npos);
    }
    EXPECT_TRUE(small->GetTextFromLines(0, 100, text));
    EXPECT_EQ(text, small->GetText());
    // Content that shrinks under a wide window leaves it inside the lines.
    box->SetText(L"a\r\nb");
    EXPECT_EQ(box->GetFirstVisibleLine(), 0);
    EXPECT_EQ(box->GetLastVisibleLine(), 1);
}

TEST_F(GuiRichText, LoadsFromXmlAndClonesDeeply)
{
    TiXmlDocument document;
    document.Parse(R"(<RichTextBox Name="r"><BaseProperty>
        <TriggerMouse3D><Rect x="-50" y="10" w="100" h="20"/></TriggerMouse3D></BaseProperty>
        <Style Name="s"><DefFont Name="Mono"/></Style>
        <Properties MultiLine="true" WordWrap="true" WordCut="false" HOrientation="LEFT" VOrientation="TOP"/>
        <Content><TextBlock><Style Name="s"><DefFont Name="Mono"/><Color DefValue="0xFF112233" SelValue="0x0"/>
        </Style><Text Value="ab cd"/></TextBlock><NewLineBlock/><Unknown/>
        <TextBlock><Style Name="s"><DefFont Name="Mono"/></Style><Text KeyText="menu" NameText="start"/></TextBlock>
        </Content></RichTextBox>)");
    auto box = std::make_unique<CGUIRichTextBox>();
    ASSERT_TRUE(box->Load(document.RootElement(), 0u));
    EXPECT_FLOAT_EQ(box->GetRect().width, 100.0f);
    EXPECT_TRUE(box->GetMultiline());
    EXPECT_EQ(box->GetText(), L"ab cd\r\nStart");
    EXPECT_EQ(box->GetLinesCount(), 2);
    Widgets().journal.clear();
    box->Render();
    bool drawn = false;
    for (const std::string& line : Widgets().journal)
    {
        drawn = drawn || line.find("'ab cd' ff112233") != std::string::npos;
    }
    EXPECT_TRUE(drawn);

    std::unique_ptr<CGUIRichTextBox> copy(box->Clone());
    EXPECT_EQ(copy->GetText(), box->GetText());
    EXPECT_EQ(copy->GetLinesCount(), box->GetLinesCount());
    EXPECT_NE(copy->GetBlock(0), box->GetBlock(0));
    EXPECT_EQ(copy->GetBlock(0)->GetHolder(), copy.get());
    box.reset();
    copy->AppendText(L"x");
    copy->Render();
    EXPECT_EQ(copy->GetText(), L"ab cd\r\nStartx");

    qorcore::InitAllDebugSystemForConsole();
    qortest::LogCapture log;
    CGUIRichTextBox missing;
    EXPECT_FALSE(missing.Load(L"no/such/file.xml", 0u));
    EXPECT_NE(log.Text().find("No load xml file no/such/file.xml"), std::string::npos);
}

TEST_F(GuiRichText, EditingSequences)
{
    // One character of the script a frame: '<' Left, '>' Right, '^' Home, '$' End, '~' Backspace, '!' Delete,
    // '\n' Enter; anything else is typed.
    const struct Case
    {
        const char* what;
        const wchar_t* text; // '|' a hard line break
        int cursor;
        bool multiline;
        const wchar_t* script;
        const wchar_t* result;
        int cursorAfter;
    } cases[] = {
        // Typing
        {"into an empty box", L"", 0, true, L"ab", L"ab", 2},
        {"inside a run", L"ab", 1, true, L"c", L"acb", 2},
        {"at the start of the second line", L"ab|cd", 3, true, L"e", L"ab\r\necd", 4},
        {"at the end of a line", L"ab|cd", 2, true, L"e", L"abe\r\ncd", 3},
        {"a character the font lacks, and Tab", L"ab", 2, true, L"z\t", L"ab", 2},
        // Deleting
        {"Backspace at 0", L"ab", 0, true, L"~", L"ab", 0},
        {"Delete at the end", L"ab", 2, true, L"!", L"ab", 2},
        {"Delete joins lines", L"ab|cd", 2, true, L"!", L"abcd", 2},
        {"Backspace joins lines", L"ab|cd", 3, true, L"~", L"abcd", 2},
        {"Backspace inside", L"abc", 2, true, L"~~", L"c", 0},
        {"Delete everything", L"ab", 0, true, L"!!!", L"", 0},
        // Enter
        {"Enter splits a run", L"abcd", 2, true, L"\n", L"ab\r\ncd", 3},
        {"Enter at the end, then type", L"abcd", 4, true, L"\ne", L"abcd\r\ne", 6},
        {"Enter without multiline", L"ab", 2, false, L"\n", L"ab", 2},
        {"Enter refused in an empty box", L"", 0, true, L"\n", L"", 0},
        // Moving
        {"Right stops at the end", L"ab", 0, true, L">>>", L"ab", 2},
        {"Left stops at 0", L"ab", 2, true, L"<<<", L"ab", 0},
        {"Home on the second line", L"ab|cd", 4, true, L"^", L"ab\r\ncd", 3},
        {"End on the second line", L"ab|cd", 4, true, L"$", L"ab\r\ncd", 5},
        {"End on the first line stops before the break", L"ab|cd", 1, true, L"$", L"ab\r\ncd", 2},
        {"Home then type", L"ab|cd", 5, true, L"^0", L"ab\r\n0cd", 4},
    };
    const std::map<wchar_t, unsigned char> keys = {{L'<', kVkLeft},   {L'>', kVkRight}, {L'^', kVkHome},
                                                   {L'$', kVkEnd},    {L'~', kVkBack},  {L'!', kVkDelete},
                                                   {L'\n', kVkReturn}};
    for (const Case& c : cases)
    {
        // '|' in the text is a hard line break between runs.
        auto box = Box(200, 100, c.multiline, false);
        std::wstring text = c.text;
        for (size_t bar = text.find(L'|'); !text.empty(); bar = text.find(L'|'))
        {
            box->AppendText(text.substr(0, bar).c_str());
            if (bar == std::wstring::npos)
            {
                break;
            }
            box->AppendNewLine();
            text.erase(0, bar + 1);
        }
        box->SetFocus(true);
        box->SetCursorPos(c.cursor);
        for (const wchar_t* p = c.script; *p != L'\0'; ++p)
        {
            auto key = keys.find(*p);
            if (key != keys.end())
            {
                Frame(*box, {{key->second, {kKeyPressed}}});
            }
            else
            {
                Frame(*box, {}, std::wstring(1, *p));
            }
        }
        EXPECT_EQ(box->GetText(), c.result) << c.what;
        EXPECT_EQ(box->GetCursorPos(), c.cursorAfter) << c.what;
    }

    // Backspace over a soft line break deletes the character before it.
    auto box = Box(40, 100, true, true, L"abc def");
    ASSERT_EQ(Lines(*box), "abc |def");
    box->SetFocus(true);
    box->SetCursorPos(5);
    Frame(*box, {{kVkBack, {kKeyPressed}}});
    EXPECT_EQ(box->GetText(), L"abcdef");
    EXPECT_EQ(box->GetCursorPos(), 3);
    // An unfocused box ignores the keyboard.
    box->SetFocus(false);
    Frame(*box, {}, L"a");
    EXPECT_EQ(box->GetText(), L"abcdef");
}

TEST_F(GuiRichText, CursorBlinksAndRestoresTheDepthTest)
{
    auto box = Box(200, 100, true, false);
    box->SetFocus(true);
    std::string phases;
    for (int i = 0; i < 6; ++i)
    {
        Frame(*box, {}, L"", 0.3f);
        phases += box->GetCursorShown() ? 'S' : 'H';
    }
    EXPECT_EQ(phases, "SSHHHS") << "a phase ends once more than 0.7 s has gathered";
    box->SetFocus(true);
    EXPECT_TRUE(box->GetCursorShown()) << "a focus change shows the cursor at once";
    // With no blocks the cursor is 1 wide and 16 high at the rectangle's top-left corner.
    Frame(*box);
    const float* v = box->GetCursorVertices();
    EXPECT_FLOAT_EQ(v[0], -100.0f);
    EXPECT_FLOAT_EQ(v[2], 50.0f);
    EXPECT_FLOAT_EQ(v[9], 34.0f);
    EXPECT_FLOAT_EQ(v[14], -99.0f);

    auto depthBalanced = [&]()
    {
        int pushes = 0;
        int pops = 0;
        for (const std::string& line : Widgets().journal)
        {
            pushes += line == "z off push" ? 1 : 0;
            pops += line == "z pop" ? 1 : 0;
        }
        return pushes == 1 && pops == 1;
    };
    Widgets().journal.clear();
    box->Render();
    EXPECT_TRUE(depthBalanced());
    Widgets().failDeclaration = true;
    Widgets().journal.clear();
    box->Render();
    EXPECT_TRUE(depthBalanced()) << "a failed bind still restores the depth test";
}

// Appending lays out only the paragraph the new block joins; after every append the box must be what a whole layout
// makes of the same blocks: the same blocks, lines, window and block rectangles.
TEST_F(GuiRichText, AppendingLaysOutAsAWholeLayoutWould)
{
    const CBaseTextBlockStyle plain = Style();
    const CBaseTextBlockStyle red =
        Style(R"(<Style Name="r"><DefFont Name="Mono"/><Color DefValue="0xFFFF0000"/></Style>)");
    const struct Setting
    {
        const char* what;
        bool wrap;
        uint32_t orientation;
        bool editable;
    } settings[] = {
        {"wrapping, top", true, 0, true},
        {"wrapping, bottom, centred across", true, kTextBottom | kTextHCenter, false},
        {"not wrapping, right", false, kTextRight, true},
        {"word cut", false, 0, true},
        {"wrapping, vertical centre", true, kTextVCenter, true},
    };
    // Runs that merge with the run before them, that wrap over several lines, that differ in style, and breaks.
    const struct Piece
    {
        const wchar_t* text;
        bool red;
        bool newLine;
    } pieces[] = {
        {L"ab", false, false},     {L"cd efgh", false, false},
        {L"", false, true},        {L"abcdefghij abc", false, false},
        {L"de", true, false},      {L"f", true, false},
        {L"", false, true},        {L"0123 4567 89", false, false},
        {L"a\r\nb", false, false}, {L"", false, true},
        {L"", false, true},        {L"aaaa bbbb cccc dddd", true, false},
        {L"ee", false, false},     {L"", false, true},
        {L"hij", false, false},
    };
    for (const Setting& setting : settings)
    {
        auto incremental = Box(60, 45, true, setting.wrap);
        auto whole = Box(60, 45, true, setting.wrap);
        for (auto* box : {incremental.get(), whole.get()})
        {
            box->SetWordCut(std::string(setting.what) == "word cut");
            box->SetEditable(setting.editable);
            box->SetOrientation(setting.orientation);
            box->ReInit();
        }
        int step = 0;
        for (const Piece& piece : pieces)
        {
            for (auto* box : {incremental.get(), whole.get()})
            {
                if (piece.newLine)
                {
                    box->AppendNewLine();
                }
                else
                {
                    box->AppendText(piece.text, piece.red ? red : plain);
                }
            }
            whole->ReInit();
            const std::string where = std::string(setting.what) + ", step " + std::to_string(step++);
            ASSERT_EQ(Kinds(*incremental), Kinds(*whole)) << where;
            EXPECT_EQ(Lines(*incremental), Lines(*whole)) << where;
            EXPECT_EQ(incremental->GetFirstVisibleLine(), whole->GetFirstVisibleLine()) << where;
            EXPECT_EQ(incremental->GetLastVisibleLine(), whole->GetLastVisibleLine()) << where;
            EXPECT_EQ(incremental->GetCursorPositions(), whole->GetCursorPositions()) << where;
            for (int32_t i = 0; i < whole->GetBlocksCount(); ++i)
            {
                const qormath::Rect2<float> a = incremental->GetBlock(i)->GetRect();
                const qormath::Rect2<float> b = whole->GetBlock(i)->GetRect();
                EXPECT_TRUE(a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom)
                    << where << ", block " << i << ": " << a.left << " " << a.top << " " << a.right << " " << a.bottom
                    << " against " << b.left << " " << b.top << " " << b.right << " " << b.bottom;
            }
        }
        // Scrolling and appending again.
        for (auto* box : {incremental.get(), whole.get()})
        {
            box->ScrollDown();
            box->AppendText(L"abc", plain);
        }
        whole->ReInit();
        EXPECT_EQ(Lines(*incremental), Lines(*whole)) << setting.what;
        EXPECT_EQ(incremental->GetFirstVisibleLine(), whole->GetFirstVisibleLine()) << setting.what;
        for (int32_t i = 0; i < whole->GetBlocksCount(); ++i)
        {
            EXPECT_EQ(incremental->GetBlock(i)->GetRect().top, whole->GetBlock(i)->GetRect().top)
                << setting.what << ", block " << i;
        }
    }
}

TEST_F(GuiRichText, PressFocusesAndSamplesLoad)
{
    // A left press inside an editable box focuses it; a press elsewhere takes the focus away.
    auto box = Box(200, 100, true, false, L"ab");
    const struct Step
    {
        float x, z;
        const char* mouse;
        bool editable;
        bool focus;
    } steps[] = {
        {0, 0, "", true, false},    // over it, no press
        {0, 0, "1", true, true},    // pressed inside
        {0, 0, "2", true, true},    // held: no change
        {150, 0, "1", true, false}, // pressed outside
        {0, 0, "1", false, false},  // pressed inside a box that is not editable
    };
    for (const Step& s : steps)
    {
        box->SetEditable(s.editable);
        mouse.position = Pixel(s.x, s.z);
        mouse.frame = s.mouse;
        Frame(*box);
        EXPECT_EQ(box->GetFocus(), s.focus) << s.x << " " << s.mouse;
    }
    EXPECT_TRUE(box->GetHovered());

    // The samples the fuzz target starts from load and lay out.
    for (const auto& [name, xml] : SampleRichTextBoxes())
    {
        TiXmlDocument document;
        document.Parse(xml.c_str());
        CGUIRichTextBox sample;
        EXPECT_TRUE(sample.Load(document.RootElement(), 0u)) << name;
        EXPECT_GT(sample.GetLinesCount(), 0) << name;
        EXPECT_TRUE(sample.Render()) << name;
    }
}

} // namespace
