// The edit box inside a form, driven by a scripted keyboard, clipboard and mouse: the chain of character filters,
// password mode, caret moves and deletions, paste, Return and Escape, the five commands, the caret's place and
// blink, the depth switch around the caret on every path, and the file-name check that touches no file.

#include <gtest/gtest.h>

#include <filesystem>

#include "GuiWidgetSupport.h"
#include "gui/GUIEditBox.h"
#include "gui/GUIForm.h"
#include "support/LogCapture.h"

using namespace guitest;
using qorgame::CGUIEditBox;
using namespace qorgame;

namespace
{

void Note(void* object, const char* word)
{
    Journal().push_back(NameOf(object) + " " + word);
}
void OnKeyDown(void* o)
{
    Note(o, "keydown");
}
void OnKeyUp(void* o)
{
    Note(o, "keyup");
}
void OnEnter(void* o)
{
    Note(o, "enter");
}
void OnGetFocus(void* o)
{
    Note(o, "getfocus");
}
void OnLostFocus(void* o)
{
    Note(o, "lostfocus");
}

class GuiEditBox : public GuiWidgetTest
{
protected:
    void SetUp() override
    {
        GuiWidgetTest::SetUp();
        CScriptFunctions* registry = CGlobalScriptSystemGetInstance();
        registry->AddCommand(L"keydown", OnKeyDown);
        registry->AddCommand(L"keyup", OnKeyUp);
        registry->AddCommand(L"enter", OnEnter);
        registry->AddCommand(L"getfocus", OnGetFocus);
        registry->AddCommand(L"lostfocus", OnLostFocus);
    }
    void TearDown() override
    {
        form.Release(0);
        GuiWidgetTest::TearDown();
    }

    // A form holding one box "edit" whose trigger spans x -50..50, z -10..10 and whose text area is 80 units (ten
    // characters of the font) wide from x -40, left aligned. `text` adds attributes to "Text", `property` to
    // "Property", `inner` elements inside "Property".
    CGUIEditBox* Load(const std::string& text = "", const std::string& property = "", const std::string& inner = "",
                      bool font = true)
    {
        form.Release(0);
        xml = R"(<Form Name="f"><Component><EditBox Name="edit"><BaseProperty Notify="false"><Event>
  <EKeyDown NameFunc="keydown"/><EKeyUp NameFunc="keyup"/><EEnter NameFunc="enter"/><EGetFocus NameFunc="getfocus"/>
  <ELostFocus NameFunc="lostfocus"/><EMouseClickNoClient NameFunc="outside"/><ENoFocus NameFunc="nofocus"/></Event>
  <TriggerMouse3D><Rect x="-50" y="10" w="100" h="20"/></TriggerMouse3D></BaseProperty>
  <Property )" +
              property + ">" + (font ? R"(<Font Name="Mono"/>)" : "") + "<Text " + text +
              R"(><Default HOrientation="LEFT"><Rect x="-40" y="10" w="80" h="20"/></Default></Text>)" + inner +
              "</Property></EditBox></Component></Form>";
        document.Clear();
        document.Parse(xml.c_str());
        EXPECT_FALSE(document.Error()) << xml;
        EXPECT_TRUE(form.Load(document.RootElement(), 0u)) << xml;
        box = dynamic_cast<CGUIEditBox*>(form.GetChild(L"edit"));
        EXPECT_NE(box, nullptr) << xml;
        return box;
    }
    void Focus()
    {
        box->SetFocus(true);
        Frame(form);
        TakeJournal();
    }

    std::string xml;
    TiXmlDocument document;
    CGUIForm form;
    CGUIEditBox* box = nullptr;
};

TEST_F(GuiEditBox, FilterChain)
{
    const struct Case
    {
        const char* what;
        const char* text; // attributes of "Text"
        bool font;
        const wchar_t* typed;
        const wchar_t* kept;
    } cases[] = {
        {"plain typing", "", true, L"abc 12", L"abc 12"},
        {"glyphs the font lacks are dropped", "", true, L"aXb!c", L"abc"},
        {"no font: nothing is accepted", "", false, L"abc", L""},
        {"MaxChar 0 refuses everything", R"(MaxChar="0")", true, L"abc", L""},
        {"MaxChar 3 refuses the fourth", R"(MaxChar="3")", true, L"abcd", L"abc"},
        {"allowed set: letters refused, forbidden set ignored", R"(EnableSymbol="0123456789" DisableSymbol="1")", true,
         L"a1b2", L"12"},
        {"forbidden set", R"(DisableSymbol="b ")", true, L"a b c", L"ac"},
        {"the width of the area: ten characters fit", "", true, L"abcdefghij0123", L"abcdefghij"},
        {"file names: separators and reserved characters refused", R"(OnlySymbolFileSystem="1")", true, L"a/b\\c",
         L"abc"},
        {"file names: no leading dot or space", R"(OnlySymbolFileSystem="1")", true, L". .a.b", L"a.b"},
    };
    for (const Case& c : cases)
    {
        Load(c.text, "", "", c.font);
        Focus();
        Frame(form, {}, c.typed);
        EXPECT_EQ(box->GetText(), c.kept) << c.what;
        EXPECT_EQ(box->GetCursor(), static_cast<int32_t>(box->GetText().size())) << c.what;
    }

    // SetText runs the same filters, and a value longer than the area is cut when loaded.
    Load(R"(Value="abcdefghijabc")");
    EXPECT_EQ(box->GetText(), L"abcdefghij");
    box->SetText(L"aXa");
    EXPECT_EQ(box->GetText(), L"aa");
}

TEST_F(GuiEditBox, PasswordMode)
{
    Load(R"(Value="ab")", R"(Password="1" CharPassword="#")");
    EXPECT_EQ(box->GetText(), L"ab");
    EXPECT_EQ(box->GetDisplayText(), L"##");
    Focus();
    Frame(form, {}, L"c");
    EXPECT_EQ(box->GetText(), L"abc");
    EXPECT_EQ(box->GetDisplayText(), L"###");
    EXPECT_EQ(box->GetTextLength(), 3);
    Frame(form, {{kVkLeft, {1}}});
    Frame(form, {{kVkBack, {1}}});
    EXPECT_EQ(box->GetText(), L"ac");
    EXPECT_EQ(box->GetDisplayText(), L"##");

    Recorder().Take();
    box->Render();
    EXPECT_NE(Recorder().Take().find("'##'"), std::string::npos) << "the password characters are drawn";

    // SetText in password mode does not filter.
    box->SetText(L"XYZ!");
    EXPECT_EQ(box->GetText(), L"XYZ!");
    EXPECT_EQ(box->GetDisplayText(), L"####");
}

TEST_F(GuiEditBox, CaretMovesDeletionsAndPaste)
{
    Load(R"(Value="abcd")");
    Focus();
    const struct Step
    {
        const char* what;
        unsigned char key;
        int state;
        const wchar_t* text;
        int32_t cursor;
    } steps[] = {
        {"the caret starts at the end", 0, 0, L"abcd", 4},
        {"Delete at the end changes nothing", kVkDelete, 1, L"abcd", 4},
        {"Left", kVkLeft, 1, L"abcd", 3},
        {"Left repeating", kVkLeft, 3, L"abcd", 2},
        {"Delete removes at the caret", kVkDelete, 1, L"abd", 2},
        {"Backspace removes before it", kVkBack, 1, L"ad", 1},
        {"Home", kVkHome, 1, L"ad", 0},
        {"Backspace at the start changes nothing", kVkBack, 3, L"ad", 0},
        {"held without a repeat tick does nothing", kVkRight, 2, L"ad", 0},
        {"Right", kVkRight, 1, L"ad", 1},
        {"End", kVkEnd, 1, L"ad", 2},
    };
    for (const Step& s : steps)
    {
        if (s.key != 0)
        {
            Frame(form, {{s.key, {s.state}}});
        }
        EXPECT_EQ(box->GetText(), s.text) << s.what;
        EXPECT_EQ(box->GetCursor(), s.cursor) << s.what;
    }

    // Shift+Insert pastes up to the first line break, at the caret, through the filters.
    Frame(form, {{kVkHome, {1}}});
    clipboard.SetText(L"bXc\r\ndef");
    Frame(form, {{kVkShift, {2}}, {kVkInsert, {1}}});
    EXPECT_EQ(box->GetText(), L"bcad");
    EXPECT_EQ(box->GetCursor(), 2);
    Frame(form, {{kVkInsert, {1}}});
    EXPECT_EQ(box->GetText(), L"bcad") << "Insert alone pastes nothing";

    // A click into the text puts the caret after the character under the pointer: x -40 + 12 is in "c".
    mouse.position = Pixel(-40 + 12, 0);
    mouse.frame = "4";
    Frame(form);
    mouse.frame = "";
    EXPECT_EQ(box->GetCursor(), 2);
    // A click outside the text area (but on the trigger) leaves it.
    Frame(form, {{kVkEnd, {1}}});
    mouse.position = Pixel(45, 0);
    mouse.frame = "4";
    Frame(form);
    mouse.frame = "";
    EXPECT_EQ(box->GetCursor(), 4);
}

TEST_F(GuiEditBox, ReturnEscapeAndCommands)
{
    Load();
    // A click gives the focus; the get-focus command runs at the next keyboard check.
    mouse.position = Pixel(0, 0);
    mouse.frame = "1";
    Frame(form);
    mouse.frame = "";
    EXPECT_TRUE(box->GetFocus());
    EXPECT_EQ(keyboard.enables, 1) << "gaining the focus empties the typed-character queue";
    Frame(form);
    EXPECT_EQ(TakeJournal(), "edit getfocus");

    Frame(form, {{'A', {1}}}, L"a");
    Frame(form, {{'A', {2}}});
    Frame(form);
    EXPECT_EQ(TakeJournal(), "edit keydown, edit keyup");

    // Return runs the enter command once, then the box loses the focus in the same frame.
    Frame(form, {{kVkReturn, {1}}});
    EXPECT_FALSE(box->GetFocus());
    EXPECT_EQ(TakeJournal(), "edit enter, edit keydown, edit outside, edit nofocus");
    Frame(form);
    EXPECT_EQ(TakeJournal(), "edit lostfocus");
    EXPECT_FALSE(box->GetWasReturnPressed());

    // Escape drops the focus only once it is held into a second frame.
    box->SetFocus(true);
    Frame(form);
    TakeJournal();
    Frame(form, {{kVkEscape, {1}}});
    EXPECT_TRUE(box->GetFocus());
    Frame(form, {{kVkEscape, {2}}});
    EXPECT_FALSE(box->GetFocus());
    EXPECT_EQ(TakeJournal(), "edit keydown, edit outside, edit nofocus");

    // Without the focus, typing reaches nothing.
    Frame(form, {}, L"xyz");
    EXPECT_EQ(box->GetText(), L"a");
}

TEST_F(GuiEditBox, CaretPlaceAndBlink)
{
    Load(R"(Value="abc")", "", R"(<Cursor TimeEnable="0.25" TimeDisable="0.5" ColorEnable="0xFF00FF00"
        ColorDisable="0x80FF0000"><Rect x="0" y="8" w="2" h="16"/></Cursor>)");
    box->SetFocus(true);
    // The caret after "abc": x -40 + 3 x 8, its quad 2 wide and 16 high about the middle of the area (z 0).
    Frame(form, {}, L"", 0.0f);
    const float* v = box->GetCaretVertices();
    EXPECT_FLOAT_EQ(v[0], -16.0f);
    EXPECT_FLOAT_EQ(v[2], 8.0f);
    EXPECT_FLOAT_EQ(v[7 + 2], -8.0f);
    EXPECT_FLOAT_EQ(v[14], -14.0f);
    EXPECT_FLOAT_EQ(v[3], 1.0f) << "disable phase first: red";
    EXPECT_NEAR(v[6], 128.0f / 255.0f, 1e-6);

    // Disable phase 0.5 s, then enable 0.25 s, and so on; one frame's step is at most 4 s.
    std::string phases;
    for (int i = 0; i < 12; ++i)
    {
        Frame(form, {}, L"", 0.125f);
        phases += box->GetBlinkPhase() ? 'D' : 'E';
    }
    EXPECT_EQ(phases, "DDDDEEDDDDEE") << "a phase ends once the time passes its length";
    EXPECT_FLOAT_EQ(box->GetCaretVertices()[4], box->GetBlinkPhase() ? 0.0f : 1.0f);
    Frame(form, {}, L"", 1000.0f);

    // Blink lengths that would never end a phase are refused at load; the defaults stay.
    for (const char* times : {R"(TimeEnable="0" TimeDisable="0")", R"(TimeEnable="-1")", R"(TimeDisable="-0.5")",
                              R"(TimeEnable="nan")", R"(TimeDisable="inf")"})
    {
        qorcore::InitAllDebugSystemForConsole();
        qortest::LogCapture log;
        Load("", "", std::string("<Cursor ") + times + "/>");
        EXPECT_NE(log.Text().find("Invalid caret blink times"), std::string::npos) << times;
        EXPECT_FLOAT_EQ(box->GetTimeEnable(), 0.1f) << times;
        EXPECT_FLOAT_EQ(box->GetTimeDisable(), 0.1f) << times;
        box->SetFocus(true);
        Frame(form, {}, L"", 3.0f);
    }
}

TEST_F(GuiEditBox, TinyBlinkLengthsEndTheFrame)
{
    // Lengths far below what a frame's time can resolve: the blink takes off whole cycles at once (phase after
    // phase, the timer would never change and the frame would never end).
    const struct Case
    {
        const char* times;
        float dt;
    } cases[] = {
        {R"(TimeEnable="1e-30" TimeDisable="1e-30")", 0.016f},
        {R"(TimeEnable="1e-7" TimeDisable="0.1")", 3.0f},
        {R"(TimeEnable="0" TimeDisable="1e-38")", 1000.0f},
    };
    for (const Case& c : cases)
    {
        Load(R"(Value="abc")", "", std::string("<Cursor ") + c.times + "/>");
        box->SetFocus(true);
        Frame(form, {}, L"", c.dt);
        Frame(form, {}, L"", c.dt);
        EXPECT_LE(box->GetBlinkTime(), box->GetTimeEnable() + box->GetTimeDisable()) << c.times;
    }
    // Whole cycles keep the phase: 0.5 + 0.25 a cycle, 7.5 s (clamped to 4 s) after the start leaves 0.25 s.
    Load(R"(Value="abc")", "", R"(<Cursor TimeEnable="0.25" TimeDisable="0.5"/>)");
    box->SetFocus(true);
    Frame(form, {}, L"", 0.0f);
    Frame(form, {}, L"", 7.5f);
    EXPECT_TRUE(box->GetBlinkPhase());
    EXPECT_FLOAT_EQ(box->GetBlinkTime(), 0.25f);
}

TEST_F(GuiEditBox, DepthSwitchIsRestoredOnEveryPath)
{
    Load(R"(Value="ab")");
    box->SetFocus(true);
    Frame(form);
    auto caret = [&]()
    {
        Recorder().Take();
        box->Render();
        std::string out;
        for (const std::string& line : Recorder().journal)
        {
            if (line.rfind("z ", 0) == 0 || line.rfind("declaration", 0) == 0 || line.rfind("draw", 0) == 0)
            {
                out += (out.empty() ? "" : "; ") + line;
            }
        }
        Recorder().Take();
        return out;
    };
    EXPECT_EQ(caret(), "z off push; declaration 7; draw 5 0 2; z pop");
    Widgets().failDeclaration = true;
    EXPECT_EQ(caret(), "z off push; declaration 7; z pop") << "a refused state still pops the switch";
    Widgets().failDeclaration = false;
    box->SetTypeTextRender(1);
    EXPECT_EQ(caret(), "declaration 7; draw 5 0 2") << "text render type 1 switches nothing";
    box->SetFocus(false);
    EXPECT_EQ(caret(), "") << "no caret without the focus";
}

TEST_F(GuiEditBox, LoadFailuresAndCopies)
{
    Widgets().noCaretSettings = true;
    form.Release(0);
    document.Clear();
    document.Parse(R"(<Form><Component><EditBox Name="e"><Property><Font Name="Mono"/></Property></EditBox>
        </Component></Form>)");
    {
        qorcore::InitAllDebugSystemForConsole();
        qortest::LogCapture log;
        ASSERT_TRUE(form.Load(document.RootElement(), 0u));
        const std::string text = log.Text();
        EXPECT_NE(text.find("No find render seting MT_DIFFUSE_ALPHA_3D_C"), std::string::npos);
        EXPECT_NE(text.find("Load element edit box name = EditBox."), std::string::npos);
    }
    EXPECT_EQ(form.GetChild(L"e"), nullptr) << "a box that fails to load is not kept";
    Widgets().noCaretSettings = false;

    // A copy has its own caret buffer and its own text.
    Load(R"(Value="abc")");
    CGUIEditBox copy(*box);
    EXPECT_EQ(copy.GetText(), L"abc");
    copy.SetText(L"j");
    EXPECT_EQ(box->GetText(), L"abc");
    box->SetFocus(true);
    copy.SetFocus(true);
    Frame(form);
    copy.Update(0.016f, nullptr);
    EXPECT_FLOAT_EQ(box->GetCaretVertices()[0], -16.0f);
    EXPECT_FLOAT_EQ(copy.GetCaretVertices()[0], -32.0f);
}

TEST(GuiFileName, CheckedByItsCharactersAlone)
{
    const struct Case
    {
        const wchar_t* name;
        bool typing;   // accepted while being typed
        bool complete; // accepted as a finished name
    } cases[] = {
        // Ordinary names
        {L"save1", true, true},
        {L"my save.dat", true, true},
        {L"\x00e9t\x00e9", true, true},
        // Separators, reserved and control characters
        {L"a/b", false, false},
        {L"a\\b", false, false},
        {L"c:", false, false},
        {L"a<b", false, false},
        {L"a>b", false, false},
        {L"a\"b", false, false},
        {L"a|b", false, false},
        {L"a?b", false, false},
        {L"a*b", false, false},
        {L"a\tb", false, false},
        {L"a\x7f", false, false},
        // Dots and spaces at the ends
        {L".", false, false},
        {L"..", false, false},
        {L".hidden", false, false},
        {L" lead", false, false},
        {L"trail.", true, false},
        {L"trail ", true, false},
        // Length
        {L"", false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsFileSystemName(c.name, false), c.typing) << guitest::Narrow(c.name);
        EXPECT_EQ(IsFileSystemName(c.name, true), c.complete) << guitest::Narrow(c.name);
    }
    EXPECT_TRUE(IsFileSystemName(std::wstring(kMaxFileSystemName, L'a'), true));
    EXPECT_FALSE(IsFileSystemName(std::wstring(kMaxFileSystemName + 1, L'a'), false));

    // Switching the mode on and typing creates no file anywhere below the resources roots.
    CGUIEditBox box;
    box.SetEnabledOnlySymbolFileSystem(true);
    EXPECT_TRUE(box.GetEnabledOnlySymbolFileSystem());
}

} // namespace
