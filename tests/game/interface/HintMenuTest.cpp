// The hint menu over the recording render system: its file read as a table (defaults, first definition, keyed and
// literal texts, the arrow), the request queue and its fades with the sounds, the placement of box and arrow by the
// corners, Hide, the rectangles and the pointer test, and the scene's and logic's links reaching it.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "engine/gui/GuiWidgetSupport.h"
#include "gui/GUIButton.h"
#include "gui/GUIMessageBox.h"
#include "interface/HintMenu.h"
#include "objects/ModelAnimation3D.h"
#include "objects/ModelAnimationManager.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "play/Logic.h"
#include "sound/GameSoundSystem.h"
#include "support/LogCapture.h"

using namespace guitest;
using qormeshwriter::EMeshFormat;
using V3 = qormath::Vec3<float>;

namespace
{

// A frame's time: an eighth of a second keeps the fades exact.
constexpr float kHintFrame = 0.125f;

qormeshwriter::SModelDesc HintPiece(const std::string& name, float w, float h)
{
    qormeshwriter::SModelDesc model = objtest::OneTriangleModel(name);
    model.positions = {-w / 2, 0, -h / 2, w / 2, 0, -h / 2, 0, 0, h / 2};
    qormeshwriter::ComputeBox(model);
    return model;
}

// The sounds the menu plays, by name.
class CHintMenuSounds : public qorgame::CGameSoundSystem
{
public:
    bool Play(const std::wstring& name, float fadeIn, bool restart) override
    {
        played.push_back(name + (fadeIn == 0.0f && restart ? L"" : L" ?"));
        return true;
    }
    std::vector<std::wstring> played;
};

// A cursor at a pixel of the test's choosing.
class CHintMenuCursor : public qorgame::CMouseCursor
{
public:
    qormath::Vec2<float> GetPosition2D(bool) override { return at; }
    qormath::Vec2<float> at;
};

// The menu with its messages open, so a test can make one vanish.
class CTestHintMenu : public CHintMenu
{
public:
    using CHintMenu::m_Texts;
};

// A message box with three buttons and a check box, its models and keyed texts in the group "hints".
const char* const kHintBox = R"(<MessageBox Name="mb"><BaseProperty Default_FileName_Model="m/box.qorm"
  Default_Key_Text="hints"/><Property>
  <Ramka N_TL="tl" N_TC="tc" N_TR="tr" N_CL="cl" N_CC="cc" N_CR="cr" N_BL="bl" N_BC="bc" N_BR="br"/>
  <Interval TextTop="5" TextBottom="6" TextX="10" TitleTop="4" TitleBottom="3" ButtonX="2" ButtonBottom="7"
    ButtonCenter="8" CheckX="9" CheckBottom="1"/>
  <FontText Name="Mono"/><FontTitle Name="Mono"/><Text/><TextTitle/>
  <Button Name="yes"><BaseProperty Notify="false"><TriggerMouse3D><Rect x="-20" y="10" w="40" h="20"/></TriggerMouse3D>
    </BaseProperty></Button>
  <Button Name="no"><BaseProperty Notify="false"><TriggerMouse3D><Rect x="-20" y="10" w="40" h="20"/></TriggerMouse3D>
    </BaseProperty></Button>
  <CheckBox Name="again"><BaseProperty Notify="false"><TriggerMouse3D><Rect x="-10" y="10" w="20" h="20"/>
    </TriggerMouse3D></BaseProperty><Property><Title><Text Value="x"/></Title></Property></CheckBox>
</Property></MessageBox>)";

const char* const kHintTextsEn = R"(<texts><group Name="hints"><phrase Name="body" text="Body en"/>
  <phrase Name="head" text="Head en"/><phrase Name="again" text="Again en"/></group>
  <group Name="menu"><phrase Name="start" text="Start en"/></group></texts>)";
const char* const kHintTextsFr = R"(<texts><group Name="hints"><phrase Name="body" text="Body fr"/>
  <phrase Name="head" text="Head fr"/><phrase Name="again" text="Again fr"/></group>
  <group Name="menu"><phrase Name="start" text="Start fr"/></group></texts>)";

// Three messages with buttons, the second with a check box, the third with keyed texts, and an arrow 30 units long that
// bobs 10 units once a second.
const char* const kHintTwoMessages = R"(<DefaultProperty ButtonOk="yes" SoundOpen="s_open" SoundClose="s_close"/>
  <Text Name="hint_region_close" Value="Close the region" Title="Hint"/>
  <Text Name="other" Value="Other text" ButtonCancel="no" CheckText="Never again"/>
  <Text Name="keyed" NameText="body" NameTitle="head"/>
  <Arrow><Object3D NameModel="arrow"/><Move Delta="10" Speed="1"/></Arrow>)";

class HintMenu : public GuiWidgetTest
{
protected:
    void SetUp() override
    {
        GuiWidgetTest::SetUp();
        qorcore::InitAllDebugSystemForConsole();
        WriteMesh("m/box.qorm", EMeshFormat::Model,
                  {HintPiece("tl", 10, 12), HintPiece("tc", 100, 12), HintPiece("tr", 10, 12), HintPiece("cl", 10, 40),
                   HintPiece("cc", 100, 40), HintPiece("cr", 10, 40), HintPiece("bl", 10, 12), HintPiece("bc", 100, 12),
                   HintPiece("br", 10, 12), HintPiece("arrow", 6, 30), HintPiece("arrow_frame", 6, 44)});
        Language(kHintTextsEn);
        SetLogicGameSoundSystem(&sounds);
        menu = std::make_unique<CTestHintMenu>();
    }
    void TearDown() override
    {
        menu.reset();
        SetLogicGameSoundSystem(nullptr);
        qorgame::GlobalModelAnimationManagerDestroy();
        GuiWidgetTest::TearDown();
    }
    void Language(const char* texts)
    {
        TiXmlDocument document;
        document.Parse(texts);
        qorgame::CGlobalTextManagerGetInstance()->Release();
        qorgame::CGlobalTextManagerGetInstance()->Load(document.RootElement());
    }
    void WriteGameFile(const std::string& name, const std::string& text)
    {
        const std::string path = dir / ("game/" + name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path, text));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    // The file as "interface\text\hintmenu.xml": the box, then the body.
    bool LoadMenu(const std::string& body, bool withBox = true)
    {
        WriteGameFile("interface/text/hintmenu.xml",
                      "<HintMenu>" + (withBox ? std::string(kHintBox) : std::string()) + body + "</HintMenu>");
        return menu->Load(L"interface\\text\\hintmenu.xml");
    }
    const CHintMenu::SHintText& Message(const wchar_t* name)
    {
        static const CHintMenu::SHintText none;
        auto found = menu->GetTexts().find(name);
        return found != menu->GetTexts().end() ? found->second : none;
    }
    qorgame::CGUIMessageBox& Box() { return *menu->GetMessageBox(); }
    // The centre pixel of a named button of the shown box.
    qormath::Vec3<float> ButtonPixel(int index)
    {
        const int named = Box().GetNamedIndex(index);
        EXPECT_GE(named, 0);
        // The button's drawn place: its own offset moved with the box.
        const qorgame::Mat4f at = Box().GetButtons()[static_cast<size_t>(named)].button->GetTempMatrix3D();
        return Pixel(at.m[3][0], at.m[3][2]);
    }
    // One frame with a click (press and release) on the box's first named button.
    uint32_t ClickOk()
    {
        mouse.position = ButtonPixel(0);
        mouse.frame = "1";
        menu->Update(0.0f, nullptr);
        mouse.frame = "4";
        const uint32_t result = menu->Update(kHintFrame, nullptr);
        mouse.frame = "";
        return result;
    }
    // The texts the box draws, joined with "|".
    std::string DrawnTexts()
    {
        Recorder().Take();
        menu->Render();
        std::string out;
        for (const std::string& line : Recorder().journal)
        {
            const size_t open = line.find('\'');
            if (line.rfind("text", 0) == 0 && open != std::string::npos)
            {
                out += (out.empty() ? "" : "|") + line.substr(open + 1, line.find('\'', open + 1) - open - 1);
            }
        }
        Recorder().Take();
        return out;
    }
    std::wstring Played()
    {
        std::wstring out;
        for (const std::wstring& name : sounds.played)
        {
            out += (out.empty() ? L"" : L",") + name;
        }
        sounds.played.clear();
        return out;
    }

    CHintMenuSounds sounds;
    std::unique_ptr<CTestHintMenu> menu;
};

std::string HintNarrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

TEST_F(HintMenu, FileReadAsTable)
{
    const std::string longKey(150, 'k');
    ASSERT_TRUE(LoadMenu(R"(
      <defaultproperty ButtonOk="yes" ButtonCancel="no" CheckNameText="again" MaxLenghtText="250" PerenosText="1"
        SoundOpen="s_open" SoundClose="s_close"/>
      <Text Name="literal" Value="Literal body" Title="Literal title" NameText="body" NameTitle="head"/>
      <TEXT name="keyed" NameText="body" NameTitle="head" ButtonOk="" ButtonClose="no" SoundOpen="s_other"
        MaxLenghtTitle="120" PerenosText="0" PerenosTitle="2" CheckText="Mine"/>
      <Text Name="keyed" Value="Second definition"/>
      <Text Value="No name"/>
      <Text Name="group" KeyText="menu" NameText="start"/>
      <Text Name="long" NameText=")" +
                         longKey + R"("/>)"));
    ASSERT_NE(menu->GetMessageBox(), nullptr);
    EXPECT_EQ(menu->GetTexts().size(), 4u) << "a Text without Name is ignored, the second \"keyed\" too";

    struct Case
    {
        const wchar_t* name;
        const char* text;
        const char* title;
        const char* buttons; // ok|cancel|close
        const char* check;   // the label, empty when the box has none
        float textWidth;
        float titleWidth;
        bool wrapText;
        bool wrapTitle;
        const char* sounds; // open|close
    } cases[] = {
        // Everything inherited; the literal Value and Title win over keys; the inherited check box is on.
        {L"literal", "Literal body", "Literal title", "yes|no|", "Again en", 250, 300, true, false, "s_open|s_close"},
        // A message's own attributes win; the first definition of a name wins.
        {L"keyed", "Body en", "Head en", "|no|no", "Mine", 250, 120, false, true, "s_other|s_close"},
        // A KeyText names the group of the text key.
        {L"group", "Start en", "", "yes|no|", "Again en", 250, 300, true, false, "s_open|s_close"},
    };
    for (const Case& c : cases)
    {
        const CHintMenu::SHintText& m = Message(c.name);
        const std::string row = HintNarrow(c.name);
        EXPECT_EQ(HintNarrow(m.m_sText), c.text) << row;
        EXPECT_EQ(HintNarrow(m.m_sTitle), c.title) << row;
        EXPECT_EQ(HintNarrow(m.m_sButtonOk + L"|" + m.m_sButtonCancel + L"|" + m.m_sButtonClose), c.buttons) << row;
        EXPECT_TRUE(m.m_bCheck) << row << ": an inherited check box cannot be switched off";
        EXPECT_EQ(HintNarrow(m.m_sCheckText), c.check) << row;
        EXPECT_FLOAT_EQ(m.m_fMaxLenghtText, c.textWidth) << row;
        EXPECT_FLOAT_EQ(m.m_fMaxLenghtTitle, c.titleWidth) << row;
        EXPECT_EQ(m.m_bPerenosText, c.wrapText) << row;
        EXPECT_EQ(m.m_bPerenosTitle, c.wrapTitle) << row;
        EXPECT_EQ(HintNarrow(m.m_sSoundOpen + L"|" + m.m_sSoundClose), c.sounds) << row;
    }
    // A key longer than its field is cut to 99 characters.
    EXPECT_EQ(std::wstring(Message(L"long").m_KeyText.m_NameText), std::wstring(99, L'k'));
    EXPECT_EQ(std::wstring(Message(L"long").m_KeyText.m_KeyText), L"hints");

    // A language change: keyed texts follow it, literal ones stay.
    Language(kHintTextsFr);
    menu->ReLoadTexts();
    EXPECT_EQ(Message(L"literal").m_sText, L"Literal body");
    EXPECT_EQ(Message(L"literal").m_sTitle, L"Literal title");
    EXPECT_EQ(Message(L"literal").m_sCheckText, L"Again fr");
    EXPECT_EQ(Message(L"keyed").m_sText, L"Body fr");
    EXPECT_EQ(Message(L"keyed").m_sTitle, L"Head fr");
    EXPECT_EQ(Message(L"keyed").m_sCheckText, L"Mine");
    EXPECT_EQ(Message(L"group").m_sText, L"Start fr");
    EXPECT_EQ(menu->GetDefaults().m_sCheckText, L"Again fr");

    // Without DefaultProperty the widths are 400 and 300, no wrapping, no check box.
    ASSERT_TRUE(LoadMenu(R"(<Text Name="plain" Value="p"/>)"));
    const CHintMenu::SHintText& plain = Message(L"plain");
    EXPECT_FLOAT_EQ(plain.m_fMaxLenghtText, 400.0f);
    EXPECT_FLOAT_EQ(plain.m_fMaxLenghtTitle, 300.0f);
    EXPECT_FALSE(plain.m_bPerenosText);
    EXPECT_FALSE(plain.m_bCheck);
    EXPECT_EQ(menu->GetArrow(), nullptr);
    EXPECT_EQ(menu->GetArrowAnimation(), nullptr);
}

TEST_F(HintMenu, LoadFailures)
{
    struct Case
    {
        const char* what;
        const char* file; // null: no file
        const char* log;  // expected line, empty for none
    } cases[] = {
        {"no file", nullptr, "Load info hint menu for xml interface\\text\\hintmenu.xml"},
        {"another root", "<Other><MessageBox/></Other>", ""},
        {"no MessageBox", "<HintMenu><Text Name='a' Value='b'/></HintMenu>",
         "No find teg <MessageBox> for xml hint menu"},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove(dir / "game/interface/text/hintmenu.xml");
        if (c.file != nullptr)
        {
            WriteGameFile("interface/text/hintmenu.xml", c.file);
        }
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
        std::string text;
        bool loaded = true;
        {
            qortest::LogCapture log;
            loaded = menu->Load(L"interface\\text\\hintmenu.xml");
            text = log.Text();
        }
        EXPECT_FALSE(loaded) << c.what;
        EXPECT_TRUE(menu->GetTexts().empty()) << c.what;
        if (*c.log == '\0')
        {
            EXPECT_EQ(text.find("hint menu"), std::string::npos) << c.what << ": " << text;
        }
        else
        {
            EXPECT_NE(text.find(c.log), std::string::npos) << c.what << ": " << text;
            EXPECT_NE(text.find("GameSource\\Source\\Interface\\text\\HintMenu"), std::string::npos)
                << c.what << ": " << text;
        }
    }
}

TEST_F(HintMenu, ArrowModelOrAnimation)
{
    WriteGameFile("anim/arrow.xml", R"(<Animations><Animation Name="arrow_anim" FileModel="m\box.qorm">
      <Cadr NameModel="arrow_frame" MinTime="0.1"/></Animation></Animations>)");
    struct Case
    {
        const char* what;
        const char* arrow;
        bool model;
        bool animation;
        float length;
        bool moves;
        float speed;
        float delta;
    } cases[] = {
        {"model", R"(<Arrow><Object3D NameModel="arrow"/><Move Delta="10" Speed="2"/></Arrow>)", true, false, 30, true,
         2, 10},
        {"Object3D wins", R"(<Arrow><Animation3D FileAnim="anim\arrow.xml" NameAnim="arrow_anim"/>
           <Object3D NameModel="arrow"/></Arrow>)",
         true, false, 30, false, 0, 0},
        {"animation",
         R"(<Arrow><Animation3D FileAnim="anim\arrow.xml" NameAnim="arrow_anim"/><Move Delta="4"/></Arrow>)", false,
         true, 44, true, 0, 4},
        {"Width replaces the length", R"(<Arrow Width="70"><Object3D NameModel="arrow"/></Arrow>)", true, false, 70,
         false, 0, 0},
        {"speed only read with a delta", R"(<Arrow><Object3D NameModel="arrow"/><Move Delta="0" Speed="3"/></Arrow>)",
         true, false, 30, false, 0, 0},
        {"missing model", R"(<Arrow><Object3D NameModel="nothing"/></Arrow>)", false, false, 0, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(LoadMenu(std::string(R"(<Text Name="a" Value="x"/>)") + c.arrow)) << c.what;
        EXPECT_EQ(menu->GetArrow() != nullptr, c.model) << c.what;
        EXPECT_EQ(menu->GetArrowAnimation() != nullptr, c.animation) << c.what;
        EXPECT_FLOAT_EQ(menu->GetArrowLength(), c.length) << c.what;
        EXPECT_EQ(menu->IsArrowMoving(), c.moves) << c.what;
        EXPECT_FLOAT_EQ(menu->GetArrowSpeed(), c.speed) << c.what;
        EXPECT_FLOAT_EQ(menu->GetArrowDelta(), c.delta) << c.what;
        // Without an arrow object the box shows without one.
        ASSERT_TRUE(menu->SelectMessage(L"a"));
        ASSERT_TRUE(menu->Show(V3(0, 0, 0), true, 0.0f, 0.0f, 1, 8));
        EXPECT_EQ(menu->IsArrowShown(), c.model || c.animation) << c.what;
        if (c.animation)
        {
            EXPECT_EQ(menu->GetArrowAnimation()->GetTempAnimation(), L"arrow_anim") << c.what << ": plays in a loop";
        }
    }
}

// The request queue: a request made while the menu is in one state, against the front entry and the box.
TEST_F(HintMenu, RequestQueue)
{
    ASSERT_TRUE(LoadMenu(kHintTwoMessages));
    struct Case
    {
        const char* what;
        const wchar_t* upFirst; // shown before the request (null: nothing)
        bool fadeOutFirst;      // the first one is fading out when the request comes
        bool vanish;            // the requested message vanished before its turn
        const wchar_t* request;
        const char* queue;   // name:state of each entry
        const char* boxText; // the texts drawn
    } cases[] = {
        {"empty", nullptr, false, false, L"other", "other:0", "Other text|Never again"},
        {"the same message up", L"other", false, false, L"other", "other:1 other:-1", "Other text|Never again"},
        {"another message up", L"hint_region_close", false, false, L"other", "other:0", "Other text|Never again"},
        {"the front fading out", L"other", true, false, L"other", "other:0", "Other text|Never again"},
        {"opening fails", nullptr, false, true, L"other", "", ""},
    };
    for (const Case& c : cases)
    {
        menu->Hide(true, 0.0f);
        Box().Clear();
        if (c.upFirst != nullptr)
        {
            ASSERT_TRUE(menu->SelectMessage(c.upFirst));
            ASSERT_TRUE(menu->Show(V3(0, 0, 0), false, 0.0f, 2.0f, 1, 4));
            menu->Update(1.0f, nullptr);
            if (c.fadeOutFirst)
            {
                menu->Hide(false, 2.0f);
            }
        }
        ASSERT_TRUE(menu->SelectMessage(c.request)) << c.what;
        CHintMenu::SHintText kept;
        if (c.vanish)
        {
            kept = menu->m_Texts[c.request];
            menu->m_Texts.erase(c.request);
        }
        EXPECT_TRUE(menu->Show(V3(0, 0, 0), false, 0.0f, 2.0f, 1, 4)) << c.what;
        std::string queue;
        for (const CHintMenu::SQueuedHint& entry : menu->GetQueue())
        {
            queue += (queue.empty() ? "" : " ") + HintNarrow(entry.m_sName) + ":" + std::to_string(entry.m_iState);
        }
        EXPECT_EQ(queue, c.queue) << c.what;
        EXPECT_EQ(menu->IsActive(), *c.boxText != '\0') << c.what;
        const std::string drawn = DrawnTexts();
        EXPECT_EQ(drawn, c.boxText) << c.what;
        if (c.vanish)
        {
            menu->m_Texts[c.request] = kept;
        }
    }

    // An unknown name selects nothing, so nothing shows.
    EXPECT_FALSE(menu->SelectMessage(L"unknown"));
    EXPECT_EQ(menu->GetSelectedName(), L"");
    EXPECT_FALSE(menu->Show(V3(0, 0, 0), false, 0.0f, 2.0f, 1, 4));
}

// The same message shown twice reopens once after the player closes it; then the empty menu answers 0x80.
TEST_F(HintMenu, SameMessageTwiceReopensOnce)
{
    ASSERT_TRUE(LoadMenu(kHintTwoMessages));
    ASSERT_TRUE(menu->SelectMessage(L"hint_region_close"));
    ASSERT_TRUE(menu->Show(V3(0, 0, 0), false, 0.0f, 0.0f, 1, 4));
    ASSERT_TRUE(menu->SelectMessage(L"hint_region_close"));
    ASSERT_TRUE(menu->Show(V3(0, 0, 0), false, 0.0f, 0.0f, 1, 4));
    ASSERT_EQ(menu->GetQueue().size(), 2u);
    EXPECT_EQ(menu->Update(0.1f, nullptr), 1u) << "the box is up";

    // Without fading a closed box stays at the front, inactive and unseen, until Hide.
    EXPECT_NE(ClickOk() & 0x80u, 0u);
    EXPECT_FALSE(menu->IsActive());
    EXPECT_EQ(menu->GetQueue().size(), 2u);
    EXPECT_EQ(menu->Update(0.1f, nullptr), 0u);
    menu->Hide(false, 0.0f);
    EXPECT_EQ(menu->Update(0.1f, nullptr), 0u) << "the second request opens";
    EXPECT_TRUE(menu->IsActive());
    EXPECT_NE(ClickOk() & 0x80u, 0u);
    menu->Hide(false, 0.0f);
    EXPECT_TRUE(menu->GetQueue().empty());
    EXPECT_EQ(menu->Update(0.1f, nullptr), 0x80u);
    EXPECT_EQ(menu->Update(0.1f, nullptr), 0x80u);
}

// Fades at 2.0 and 0, a frame an eighth of a second: the front entry's state per frame ('-' when the queue is
// empty) and the sounds of the frame in brackets.
TEST_F(HintMenu, FadeTimelines)
{
    ASSERT_TRUE(LoadMenu(kHintTwoMessages));
    struct Case
    {
        float speed;
        const char* timeline;
        float alphaAtFrame3;
    } cases[] = {
        {2.0f, "0[s_open]0001112[s_close]222---", 0.75f},
        {0.0f, "1[s_open]1111111[s_close]111111", 1.0f},
    };
    for (const Case& c : cases)
    {
        menu->Hide(true, 0.0f);
        ASSERT_TRUE(menu->SelectMessage(L"hint_region_close"));
        ASSERT_TRUE(menu->Show(V3(0, 0, 0), false, 0.0f, c.speed, 1, 4));
        std::string timeline;
        auto note = [&]()
        {
            timeline += menu->GetQueue().empty() ? "-" : std::to_string(menu->GetQueue().front().m_iState);
            const std::wstring played = Played();
            if (!played.empty())
            {
                timeline += "[" + HintNarrow(played) + "]";
            }
        };
        note();
        for (int frame = 1; frame < 14; ++frame)
        {
            if (frame == 7)
            {
                ClickOk();
            }
            else
            {
                menu->Update(kHintFrame, nullptr);
            }
            if (frame == 3)
            {
                EXPECT_NEAR(Box().GetAlpha(), c.alphaAtFrame3, 1e-5) << c.speed;
            }
            note();
        }
        EXPECT_EQ(timeline, c.timeline) << c.speed;
        if (c.speed == 0.0f)
        {
            // Closed without fading: inactive, not drawn, gone with Hide.
            EXPECT_FALSE(menu->IsActive());
            Recorder().Take();
            menu->Render();
            EXPECT_EQ(Recorder().Take(), "");
            menu->Hide(false, 0.0f);
            EXPECT_TRUE(menu->GetQueue().empty());
        }
    }
}

// Placement over the nine corner pairs with and without the arrow (30 long, bobbing 10) at the anchor (100, 0, 50).
TEST_F(HintMenu, PlaceBoxByCorners)
{
    ASSERT_TRUE(LoadMenu(kHintTwoMessages));
    const float r = std::sqrt(0.5f);
    const float a = 100.0f, b = 50.0f;
    struct Case
    {
        int h, v;
        bool arrowShown;
        V3 u;         // the arrow's direction, from the anchor towards the box
        float offset; // of the arrow point from the anchor, in x and z
        V3 gapDir;    // without the arrow, the box moves this way by the gap
    } cases[] = {
        {0, 0, true, V3(r, 0, -r), 0, V3(r, 0, -r)},    {0, 4, true, V3(1, 0, 0), 0, V3(1, 0, 0)},
        {0, 8, true, V3(r, 0, r), 0, V3(r, 0, r)},      {1, 0, true, V3(0, 0, -1), 0, V3(0, 0, -1)},
        {1, 4, false, V3(0, 0, 0), 0, V3(0, 0, 0)},     {1, 8, true, V3(0, 0, 1), 0, V3(0, 0, 1)},
        {2, 0, true, V3(-r, 0, -r), 25, V3(-r, 0, -r)}, {2, 4, true, V3(-1, 0, 0), 0, V3(-1, 0, 0)},
        {2, 8, true, V3(-r, 0, r), 0, V3(-r, 0, r)},
    };
    const float kNear = 1e-4f;
    for (const Case& c : cases)
    {
        const std::string row = std::to_string(c.h) + "," + std::to_string(c.v);
        menu->Hide(true, 0.0f);
        ASSERT_TRUE(menu->SelectMessage(L"other"));
        ASSERT_TRUE(menu->Show(V3(a, 0, b), true, 0.0f, 2.0f, c.h, c.v));
        EXPECT_EQ(menu->IsArrowShown(), c.arrowShown) << row;
        const V3 box = Box().GetPosition3D();
        if (c.arrowShown)
        {
            const V3 p = menu->GetArrow()->GetPosition3D();
            EXPECT_NEAR(p.x, a + c.offset, kNear) << row;
            EXPECT_NEAR(p.z, b + c.offset, kNear) << row;
            const V3 d = menu->GetArrowDirection();
            EXPECT_NEAR(d.x, -c.u.x, kNear) << row;
            EXPECT_NEAR(d.z, -c.u.z, kNear) << row;
            const V3 base = menu->GetArrowBase();
            EXPECT_NEAR(base.x, p.x + 10 * c.u.x, kNear) << row;
            EXPECT_NEAR(base.z, p.z + 10 * c.u.z, kNear) << row;
            EXPECT_NEAR(box.x, a + 30 * c.u.x, kNear) << row << ": one arrow length, without the offset";
            EXPECT_NEAR(box.z, b + 30 * c.u.z, kNear) << row;
        }
        else
        {
            EXPECT_NEAR(box.x, a, kNear) << row << ": centred on the anchor";
            EXPECT_NEAR(box.z, b, kNear) << row;
        }
        // Without the arrow: at the anchor with no gap, else moved away by the gap along the corner's direction.
        ASSERT_TRUE(menu->SelectMessage(L"hint_region_close"));
        ASSERT_TRUE(menu->Show(V3(a, 0, b), false, 0.0f, 2.0f, c.h, c.v));
        EXPECT_FALSE(menu->IsArrowShown()) << row;
        EXPECT_NEAR(Box().GetPosition3D().x, a, kNear) << row;
        EXPECT_NEAR(Box().GetPosition3D().z, b, kNear) << row;
        ASSERT_TRUE(menu->SelectMessage(L"other"));
        ASSERT_TRUE(menu->Show(V3(a, 0, b), false, 20.0f, 2.0f, c.h, c.v));
        EXPECT_NEAR(Box().GetPosition3D().x, a + 20 * c.gapDir.x, kNear) << row;
        EXPECT_NEAR(Box().GetPosition3D().z, b + 20 * c.gapDir.z, kNear) << row;
        EXPECT_TRUE(menu->IsActive()) << row;
    }
}

TEST_F(HintMenu, HideInItsFourCases)
{
    ASSERT_TRUE(LoadMenu(kHintTwoMessages));
    struct Case
    {
        const char* what;
        bool withQueue;
        bool all;
        float speed;
        const char* queueAfter; // the states left, front first
        bool boxShown;
    } cases[] = {
        {"all", true, true, 0.0f, "", false},
        {"nothing queued", false, false, 2.0f, "", false},
        {"at once", true, false, 0.0f, "-1", false},
        {"fade out", true, false, 6.66f, "2 -1", true},
    };
    for (const Case& c : cases)
    {
        menu->Hide(true, 0.0f);
        if (c.withQueue)
        {
            ASSERT_TRUE(menu->SelectMessage(L"other"));
            ASSERT_TRUE(menu->Show(V3(0, 0, 0), false, 0.0f, 2.0f, 1, 4));
            menu->Update(1.0f, nullptr);
            ASSERT_TRUE(menu->Show(V3(0, 0, 0), false, 0.0f, 2.0f, 1, 4));
        }
        menu->Hide(c.all, c.speed);
        std::string states;
        for (const CHintMenu::SQueuedHint& entry : menu->GetQueue())
        {
            states += (states.empty() ? "" : " ") + std::to_string(entry.m_iState);
        }
        EXPECT_EQ(states, c.queueAfter) << c.what;
        EXPECT_FALSE(menu->IsActive()) << c.what;
        EXPECT_EQ(Box().GetVisibleBox(), c.boxShown) << c.what;
    }
    // The fade-out at 6.66 removes the entry within a sixth of a second; the next one opens.
    menu->Update(0.1f, nullptr);
    menu->Update(0.1f, nullptr);
    ASSERT_EQ(menu->GetQueue().size(), 1u);
    EXPECT_EQ(menu->GetQueue().front().m_iState, -1);
    menu->Update(0.1f, nullptr);
    EXPECT_EQ(menu->GetQueue().front().m_iState, 0);
}

TEST_F(HintMenu, RectanglesAndPointerTest)
{
    ASSERT_TRUE(LoadMenu(kHintTwoMessages));
    CHintMenuCursor cursor;
    EXPECT_FALSE(menu->PickCursor(&cursor)) << "nothing shown: an empty box";
    EXPECT_FLOAT_EQ(menu->GetRect(2, 1).width, 0.0f);
    ASSERT_TRUE(menu->SelectMessage(L"other"));
    ASSERT_TRUE(menu->Show(V3(100, 0, 50), false, 0.0f, 0.0f, 0, 0));
    const qormath::Rect2<float> frame = Box().GetRectRender(2, 1);
    // The flag 0 takes the frame as stored, about the box's own origin.
    const qormath::Rect2<float> stored = Box().GetRectRender(2, 0);
    ASSERT_GT(frame.right, frame.left);
    ASSERT_GT(frame.top, frame.bottom);
    const float kw = rs->GetKW(), kh = rs->GetKH();

    struct Case
    {
        int type;
        int flag;
        float left, top, right, bottom;
    } cases[] = {
        {2, 1, frame.left, frame.top, frame.right, frame.bottom},
        {2, 0, stored.left, stored.top, stored.right, stored.bottom},
        {0, 1, rs->Convert3DToX2D(frame.left, 0), rs->Convert3DToY2D(frame.top, 0), rs->Convert3DToX2D(frame.right, 0),
         rs->Convert3DToY2D(frame.bottom, 0)},
        {1, 1, rs->Convert3DToX2D(frame.left, 1), rs->Convert3DToY2D(frame.top, 1), rs->Convert3DToX2D(frame.right, 1),
         rs->Convert3DToY2D(frame.bottom, 1)},
        {0, 0, stored.left * kw, -stored.top * kh, stored.right * kw, -stored.bottom * kh},
        {1, 0, stored.left, -stored.top, stored.right, -stored.bottom},
        {3, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const qormath::Rect2<float> got = menu->GetRect(c.type, c.flag);
        const std::string row = std::to_string(c.type) + " " + std::to_string(c.flag);
        EXPECT_FLOAT_EQ(got.left, c.left) << row;
        EXPECT_FLOAT_EQ(got.top, c.top) << row;
        EXPECT_FLOAT_EQ(got.right, c.right) << row;
        EXPECT_FLOAT_EQ(got.bottom, c.bottom) << row;
        EXPECT_FLOAT_EQ(got.width, std::fabs(c.right - c.left)) << row;
        EXPECT_FLOAT_EQ(got.height, std::fabs(c.bottom - c.top)) << row;
    }
    EXPECT_FLOAT_EQ(menu->GetRect(0, 0).factor1, kh);
    EXPECT_FLOAT_EQ(menu->GetRect(0, 0).factor2, kw);

    // The pointer on each edge is inside; a pixel beyond is outside.
    const qormath::Rect2<float> px = menu->GetRect(0, 1);
    const float mx = (px.left + px.right) / 2, my = (px.top + px.bottom) / 2;
    const struct
    {
        float x, y;
        bool inside;
    } points[] = {
        {px.left, my, true},      {px.right, my, true},      {mx, px.top, true},      {mx, px.bottom, true},
        {px.left - 1, my, false}, {px.right + 1, my, false}, {mx, px.top - 1, false}, {mx, px.bottom + 1, false},
    };
    for (const auto& p : points)
    {
        cursor.at = qormath::Vec2<float>(p.x, p.y);
        EXPECT_EQ(menu->PickCursor(&cursor), p.inside) << p.x << "," << p.y;
    }
    EXPECT_FALSE(menu->PickCursor(nullptr));
}

// A scene asks for "hint_region_close" at an anchor with the arrow and corners (2, 8): the box fades in within half a
// second, the arrow bobs from the anchor towards the box, and a click on OK fades it out with the close word once.
TEST_F(HintMenu, SceneHintFadesInBobsAndClosesOnOk)
{
    ASSERT_TRUE(LoadMenu(kHintTwoMessages));
    CSceneHintMenuLink* scene = menu.get();
    const V3 anchor(390, 0, -25);
    ASSERT_TRUE(menu->SelectMessage(L"hint_region_close"));
    ASSERT_TRUE(menu->Show(anchor, true, 0.0f, 2.0f, 2, 8));
    EXPECT_EQ(scene->GetCurrentHintName(), L"hint_region_close");
    EXPECT_EQ(Played(), L"s_open");
    const float r = std::sqrt(0.5f);
    float farthest = 0.0f;
    for (int frame = 0; frame < 5; ++frame)
    {
        EXPECT_EQ(scene->Update(kHintFrame, nullptr), frame < 3 ? 0u : 1u) << frame;
        // The arrow lies on the line from the anchor towards the box, at most the bob away.
        const V3 at = menu->GetArrow()->GetPosition3D();
        const float along = (at.x - anchor.x) * -r + (at.z - anchor.z) * r;
        EXPECT_NEAR((at.x - anchor.x) * r + (at.z - anchor.z) * r, 0.0f, 1e-3) << frame;
        EXPECT_GE(along, -1e-3) << frame;
        EXPECT_LE(along, 10.0f + 1e-3) << frame;
        farthest = std::fmax(farthest, along);
    }
    EXPECT_GT(farthest, 5.0f) << "it bobs";
    EXPECT_EQ(menu->GetQueue().front().m_iState, 1) << "faded in within half a second";
    EXPECT_FLOAT_EQ(Box().GetAlpha(), 1.0f);
    EXPECT_TRUE(menu->IsActive());
    EXPECT_NEAR(Box().GetPosition3D().x, anchor.x - 30 * r, 1e-3);
    EXPECT_NEAR(Box().GetPosition3D().z, anchor.z + 30 * r, 1e-3);
    Recorder().Take();
    scene->Render();
    EXPECT_NE(Recorder().Take().find("settings"), std::string::npos) << "box and arrow draw";

    const uint32_t closed = ClickOk();
    EXPECT_EQ(closed & (0x80u | 2u), 0x80u | 2u);
    EXPECT_EQ(Played(), L"s_close");
    std::vector<uint32_t> after;
    for (int frame = 0; frame < 7; ++frame)
    {
        after.push_back(scene->Update(kHintFrame, nullptr));
    }
    EXPECT_EQ(after, (std::vector<uint32_t>{0, 0, 0, 0, 0x80, 0x80, 0x80})) << "fading out, then empty";
}

// The logic's tutorial queries follow the box: the selected message while it is up, nothing once it is closed or
// fading out, even while its request is still queued.
TEST_F(HintMenu, LogicSeesTheShownMessage)
{
    ASSERT_TRUE(LoadMenu(kHintTwoMessages));
    CLogicHintMenuLink* logic = menu.get();
    auto show = [this](const wchar_t* name)
    {
        ASSERT_TRUE(menu->SelectMessage(name));
        ASSERT_TRUE(menu->Show(V3(0, 0, 0), false, 0.0f, 0.0f, 1, 4));
        menu->Update(0.1f, nullptr);
    };
    struct Case
    {
        const char* what;
        std::function<void()> step;
        const char* shown; // the name answered; empty: not showing
    } cases[] = {
        {"nothing queued", [] {}, ""},
        {"a message up", [&] { show(L"other"); }, "other"},
        {"closed by the player, still at the front", [this] { ClickOk(); }, ""},
        {"another message up", [&] { show(L"hint_region_close"); }, "hint_region_close"},
        {"fading out", [this] { menu->Hide(false, 2.0f); }, ""},
        {"shown again, then all hidden",
         [&]
         {
             show(L"other");
             menu->Hide(true, 0.0f);
         },
         ""},
    };
    for (const Case& c : cases)
    {
        c.step();
        EXPECT_EQ(logic->IsShowingMessage(), *c.shown != '\0') << c.what;
        EXPECT_EQ(HintNarrow(logic->GetShownMessageName()), c.shown) << c.what;
    }
}

// The scene's and the logic's links reach the menu's own operations.
TEST_F(HintMenu, LinksReachTheMenu)
{
    ASSERT_TRUE(LoadMenu(kHintTwoMessages));
    std::shared_ptr<CLogicHintMenuLink> made = MakeHintMenu();
    ASSERT_NE(dynamic_cast<CSceneHintMenuLink*>(made.get()), nullptr) << "the logic hands the scenes the same object";

    CSceneHintMenuLink* scene = menu.get();
    ASSERT_TRUE(menu->SelectMessage(L"other"));
    ASSERT_TRUE(menu->Show(V3(0, 0, 0), false, 0.0f, 0.0f, 1, 4));
    EXPECT_FALSE(scene->IsMessageBoxChecked());
    Box().SetCheck(true);
    EXPECT_TRUE(scene->IsMessageBoxChecked());
    CHintMenuCursor cursor;
    const qormath::Rect2<float> px = menu->GetRect(0, 1);
    cursor.at = qormath::Vec2<float>((px.left + px.right) / 2, (px.top + px.bottom) / 2);
    EXPECT_TRUE(scene->IsPointerOver(&cursor));

    scene->SetShown(false);
    EXPECT_FALSE(menu->IsActive());
    scene->CloseMessageBox();
    EXPECT_FALSE(Box().GetVisibleBox());
    EXPECT_EQ(menu->GetQueue().size(), 1u);
    scene->ResetChild();
    scene->ClearDisplayQueue();
    EXPECT_TRUE(menu->GetQueue().empty());
    EXPECT_EQ(scene->Update(0.1f, nullptr), 0x80u);

    // A language change reaches the shown box through the logic's link.
    CLogicHintMenuLink* logic = menu.get();
    ASSERT_TRUE(menu->SelectMessage(L"keyed"));
    ASSERT_TRUE(menu->Show(V3(0, 0, 0), false, 0.0f, 0.0f, 1, 4));
    EXPECT_EQ(DrawnTexts(), "Head en|Body en");
    Language(kHintTextsFr);
    logic->ReLoadTexts();
    logic->ReInitForms();
    EXPECT_EQ(DrawnTexts(), "Head fr|Body fr");
}

} // namespace
