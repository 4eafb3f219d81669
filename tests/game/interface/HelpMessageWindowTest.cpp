// The help message window over the recording render system: a chain of two voiced messages played through frame by
// frame, the ways a message closes, replaced and empty chains and a long pending list, the background for the text's
// height, the texts' groups, the portraits from the character list, the dialogue per message, the links and the
// panel's frame through them.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "engine/gui/GuiWidgetSupport.h"
#include "gui/GUILabel.h"
#include "interface/HelpMessageWindow.h"
#include "logic/LogicGlobals.h"
#include "objects/MouseCursor.h"
#include "objects/ScriptFunctions.h"
#include "play/Logic.h"
#include "play/LogicRecords.h"
#include "saves/InfoPlayer.h"
#include "sound/GameSoundSystem.h"
#include "support/EpisodFakes.h"
#include "support/LogCapture.h"

using namespace guitest;
using qormeshwriter::EMeshFormat;

namespace
{

std::string HelpNarrow(const std::wstring& text)
{
    return qorcore::WideToUtf8String(text);
}

// The render system, noting the textures asked for by name.
class CPortraitRecorder : public CWidgetRecorder
{
public:
    bool LoadTexture(const wchar_t* name, qorcore::CTexture& texture, uint32_t flags, ED3D_USAGE usage) override
    {
        textures.push_back(HelpNarrow(name) + " " + std::to_string(flags));
        return CWidgetRecorder::LoadTexture(name, texture, flags, usage);
    }
    std::vector<std::string> textures;
};

// Voice states by script: each IsState of a name answers the next value of its script, the last one repeating; a
// name without a script answers 4 (no such sound). Stops write "Stop v_01 0.5" to the journal.
class CScriptedVoices : public qorgame::CGameSoundSystem
{
public:
    explicit CScriptedVoices(std::vector<std::wstring>* journal) : journal(journal) {}

    int IsState(const std::wstring& name) override
    {
        auto found = scripts.find(name);
        if (found == scripts.end() || found->second.empty())
        {
            return 4;
        }
        const int state = found->second.front();
        if (found->second.size() > 1)
        {
            found->second.erase(found->second.begin());
        }
        return state;
    }
    void Stop(const std::wstring& name, float fadeOut) override
    {
        journal->push_back(L"Stop " + name + (fadeOut == 0.5f ? L" 0.5" : L" ?"));
    }

    std::map<std::wstring, std::vector<int>> scripts;
    std::vector<std::wstring>* journal;
};

// The window, noting its unloads.
class CTestHelpWindow : public CHelpMessageWindow
{
public:
    bool UnLoad(uint32_t flags) override
    {
        unloads.push_back(flags);
        return CHelpMessageWindow::UnLoad(flags);
    }
    std::vector<uint32_t> unloads;
};

const char* const kHelpForm = R"(<Form Name="help"><BaseProperty/><Component>
  <Label Name="LHelpMessage"><Font Name="Mono"/><Text Value=""/></Label>
  <Background Name="Close"><BaseProperty Notify="false"/></Background>
  <Background Name="Window_01"><BaseProperty Notify="false"/></Background>
  <Background Name="Window_02"><BaseProperty Notify="false"/></Background>
  <Background Name="Window_03"><BaseProperty Notify="false"/></Background>
  <Background Name="Window_04"><BaseProperty Notify="false"/></Background>
</Component></Form>)";

const char* const kHelpTexts = R"(<texts><group Name="k_help_message_window_cut"><phrase Name="hello" text="Cut hello"/>
  </group><group Name="k_help_message_window"><phrase Name="hello" text="Full hello"/>
  <phrase Name="only" text="Only full"/></group>
  <group Name="tips"><phrase Name="hello" text="Tips hello"/></group></texts>)";

const char* const kHelpCharacters = R"(<CharacterList>
 <Character Name="Ann" ID="7"/>
 <Character Name="Bob" ID="123"/>
 <Character Name="Mute"/>
</CharacterList>)";

const char* const kHelpPartFolder = "game/dataepisode_08_01/data/";

qorgame::SHelpMessage HelpLine(const std::wstring& character, const std::wstring& key, const std::wstring& sound,
                               float lifeTime = 0.0f)
{
    qorgame::SHelpMessage message;
    message.NameCharacter = character;
    message.TextName = key;
    message.SoundName = sound;
    message.LifeTime = lifeTime;
    return message;
}

class HelpWindow : public GuiWidgetTest
{
protected:
    std::unique_ptr<qorcore::CRenderSystemWinClassic> MakeRenderSystem() override
    {
        return std::make_unique<CPortraitRecorder>();
    }
    CPortraitRecorder& Portraits() { return static_cast<CPortraitRecorder&>(*rs); }

    void SetUp() override
    {
        GuiWidgetTest::SetUp();
        qorcore::InitAllDebugSystemForConsole();
        qormeshwriter::SModelDesc icon = objtest::OneTriangleModel("ico_01");
        WriteMesh("help_text.qorm", EMeshFormat::Model, {icon});
        Write("game/help.xml", kHelpForm);
        Write(std::string(kHelpPartFolder) + "text/help_message/character_list.xml", kHelpCharacters);
        TiXmlDocument texts;
        texts.Parse(kHelpTexts);
        qorgame::CGlobalTextManagerGetInstance()->Release();
        qorgame::CGlobalTextManagerGetInstance()->Load(texts.RootElement());

        logic.m_GamePart = 1;
        g_pCurrentLogic = &logic;
        SetLogicGameSoundSystem(&voices);
        Pending().clear();
        window = std::make_shared<CTestHelpWindow>();
        logic.m_pHelpMessageWindow = window;
        ASSERT_TRUE(window->LoadForm(L"help.xml", 9));
    }
    void TearDown() override
    {
        logic.m_pHelpMessageWindow.reset();
        window.reset();
        Pending().clear();
        SetLogicGameSoundSystem(nullptr);
        g_pCurrentLogic = nullptr;
        logic.Clear();
        qorgame::DebugSkipMode = 0;
        if (CAppConfig* config = CAppConfig::GetExisting())
        {
            config->SetCheatOn(false, true);
        }
        CAppConfig::ReleaseInstance();
        GuiWidgetTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text)
    {
        const std::string path = dir / name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path, text));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    static std::vector<std::wstring>& Pending() { return qorgame::GetCurrentPlayer().GetCurrentEpisode().HelpMessages; }
    void AddChain(const std::wstring& name, std::vector<qorgame::SHelpMessage> messages, const std::wstring& action,
                  int32_t index = 0)
    {
        SHelpMessageChain chain;
        chain.Messages.assign(messages.begin(), messages.end());
        chain.Index = index;
        chain.ActionAfter = action;
        logic.m_HelpMessageChains.emplace(name, chain);
    }
    // One character a frame: '_' hidden, 'i' fading in, 'o' fading out, 's' still; 'V' when the frame started a
    // voice.
    std::string Frames(int count, float dt)
    {
        std::string line;
        for (int i = 0; i < count; ++i)
        {
            const size_t before = journal.size();
            window->Update(dt, nullptr);
            bool voiced = false;
            for (size_t j = before; j < journal.size(); ++j)
            {
                voiced = voiced || journal[j].rfind(L"PlaySound", 0) == 0;
            }
            const int32_t fade = window->GetFadeState();
            line += voiced ? 'V' : !window->GetVisible() ? '_' : fade == 1 ? 'i' : fade == -1 ? 'o' : 's';
        }
        return line;
    }
    // The journal since the last call, "; " between entries.
    std::string Take()
    {
        std::string text;
        for (const std::wstring& entry : journal)
        {
            text += (text.empty() ? "" : "; ") + HelpNarrow(entry);
        }
        journal.clear();
        return text;
    }

    CLogic logic;
    std::vector<std::wstring> journal;
    CScriptedVoices voices{&journal};
    qortest::CRecordingSoundEpisod episode{&journal};
    std::shared_ptr<CTestHelpWindow> window;
};

TEST_F(HelpWindow, ChainOfTwoMessagesPlaysThroughToItsEndAction)
{
    AddChain(L"intro", {HelpLine(L"Ann", L"hello", L"v_01"), HelpLine(L"Bob", L"only", L"v_02")}, L"a_intro_end");
    voices.scripts[L"v_01"] = {0, 0, 0, 2};
    voices.scripts[L"v_02"] = {0, 0, 2};
    Pending() = {L"intro"};

    window->StartChain(&episode, L"intro");
    ASSERT_TRUE(window->GetVisible());
    EXPECT_TRUE(window->IsChainActive());
    EXPECT_EQ(HelpNarrow(window->GetLabel()->GetText()), "Cut hello");
    // Frames of 0.05 s: the fade (3 a second) is at 0.9 after 0.3 s and ends in the next frame; the voice starts 0.1 s
    // after that, it ends (0 to 2) two frames on, the fade-out takes as long as the fade-in, and the second message
    // follows in the same frame.
    EXPECT_EQ(Frames(18, 0.05f), "iiiiiissVs"
                                 "ooooooo"
                                 "i");
    EXPECT_EQ(Take(), "PlaySound v_01 1 0 0");
    EXPECT_EQ(window->unloads, std::vector<uint32_t>{0x10000});
    EXPECT_EQ(HelpNarrow(window->GetMessage().TextName), "only");
    EXPECT_EQ(window->GetChainIndex(), 1);

    EXPECT_EQ(Frames(18, 0.05f), "iiiiiissV"
                                 "ooooooo"
                                 "__");
    EXPECT_EQ(Take(), "PlaySound v_02 1 0 0; RunAction a_intro_end 0");
    EXPECT_TRUE(Pending().empty());
    EXPECT_FALSE(window->IsChainActive());
    EXPECT_EQ(window->Update(0.05f, nullptr), 0);
}

TEST_F(HelpWindow, CloseButtonStopsTheVoiceAndShowsTheNextAtOnce)
{
    AddChain(L"intro", {HelpLine(L"Ann", L"hello", L"v_01"), HelpLine(L"Bob", L"only", L"v_02")}, L"a_intro_end");
    voices.scripts[L"v_01"] = {0};
    Pending() = {L"intro"};
    window->StartChain(&episode, L"intro");
    EXPECT_EQ(Frames(9, 0.05f), "iiiiiissV");
    Take();

    qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(L"CloseHelpMessage");
    EXPECT_EQ(Take(), "Stop v_01 0.5");
    EXPECT_TRUE(window->GetVisible());
    EXPECT_EQ(HelpNarrow(window->GetMessage().TextName), "only");
    EXPECT_EQ(window->GetFadeState(), 1);
    EXPECT_FLOAT_EQ(window->GetFade(), 0.0f);
    // No fade-out: nothing was unloaded.
    EXPECT_TRUE(window->unloads.empty());
}

TEST_F(HelpWindow, ThePanelsDialogueFaceEndsTheMessageWithoutTheNext)
{
    AddChain(L"intro", {HelpLine(L"Ann", L"hello", L"v_01"), HelpLine(L"Bob", L"only", L"v_02")}, L"a_intro_end");
    Pending() = {L"intro"};
    window->StartChain(&episode, L"intro");
    ASSERT_TRUE(window->GetVisible());
    Take();

    CLogicHelpMessageWindowLink& link = *window;
    link.EndCurrentMessage();
    EXPECT_FALSE(window->GetVisible());
    EXPECT_EQ(HelpNarrow(window->GetMessage().TextName), "hello") << "the chain's next message does not follow";
    EXPECT_EQ(Frames(4, 0.05f), "____");
    EXPECT_EQ(Take(), "") << "the chain's end action waits";
    EXPECT_EQ(Pending(), std::vector<std::wstring>{L"intro"});
}

TEST_F(HelpWindow, CloseModesByVoiceStateLifeTimeAndCheat)
{
    struct Case
    {
        const char* name;
        std::vector<int> script;
        float lifeTime;
        bool cheat;
        int32_t skipMode;
        int32_t mode;
        float timer;
        // Frames of 0.5 s after the voice's start until the fade-out; -1 for none within 40.
        int closesAfter;
    };
    const Case cases[] = {
        // No sound to play: a fixed 10 s, whatever the life time.
        {"missing", {4}, 0.0f, false, 0, 0, 10.0f, 20},
        {"missing with life time", {4}, 3.0f, false, 0, 0, 10.0f, 20},
        // A playing voice with a life time: that time.
        {"life time", {0}, 3.0f, false, 0, 1, 3.0f, 6},
        // Otherwise the end of the voice: playing, then stopped.
        {"voice end", {0, 0, 0, 2}, 0.0f, false, 0, 2, 0.0f, 2},
        {"stopped at once", {0, 2}, 0.0f, false, 0, 2, 0.0f, -1},
        // Paused, then stopped, closes only in the cheat skip mode 2.
        {"paused then stopped", {0, 1, 2}, 0.0f, false, 2, 2, 0.0f, -1},
        {"paused then stopped, cheat", {0, 1, 2}, 0.0f, true, 2, 2, 0.0f, 1},
        {"paused then stopped, cheat skip 1", {0, 1, 2}, 0.0f, true, 1, 2, 0.0f, -1},
    };
    for (const Case& c : cases)
    {
        CAppConfig::GetInstance()->SetCheatOn(c.cheat, true);
        qorgame::DebugSkipMode = c.skipMode;
        voices.scripts[L"v"] = c.script;
        window->ShowMessage(&episode, L"Ann", L"hello", L"v", L"", L"", c.lifeTime, false);
        ASSERT_EQ(Frames(9, 0.05f), "iiiiiissV") << c.name;
        EXPECT_EQ(window->GetCloseMode(), c.mode) << c.name;
        if (c.mode != 2)
        {
            // The voice's frame counts down already.
            EXPECT_NEAR(window->GetCloseTimer(), c.timer - 0.05f, 1e-4f) << c.name;
        }
        int closed = -1;
        for (int frame = 1; closed < 0 && frame <= 40; ++frame)
        {
            window->Update(0.5f, nullptr);
            closed = window->GetFadeState() == -1 ? frame : -1;
        }
        EXPECT_EQ(closed, c.closesAfter) << c.name;
        window->Close(false);
        Take();
    }
}

TEST_F(HelpWindow, EmptyReplacedAndLongPendingChains)
{
    AddChain(L"empty", {}, L"a_empty");
    AddChain(L"late", {HelpLine(L"Ann", L"hello", L"")}, L"a_late", 5);
    AddChain(L"first", {HelpLine(L"Ann", L"hello", L"v_01"), HelpLine(L"Ann", L"only", L"v_02")}, L"a_first");
    AddChain(L"second", {HelpLine(L"Bob", L"hello", L"v_03")}, L"a_second");
    AddChain(L"quiet", {}, L"");

    // Nothing pending: not even the name is taken.
    window->StartChain(&episode, L"first");
    EXPECT_EQ(HelpNarrow(window->GetChainName()), "");

    // A chain with nothing to show at its index stays the running one, shown nowhere.
    for (const wchar_t* name : {L"empty", L"late"})
    {
        Pending() = {name};
        window->StartChain(&episode, name);
        EXPECT_FALSE(window->GetVisible()) << HelpNarrow(name);
        EXPECT_FALSE(window->IsChainActive()) << HelpNarrow(name);
        EXPECT_EQ(window->GetChainName(), name);
    }

    // A second chain replaces the first: its end action runs first, then the first's, whose second message never
    // shows.
    Pending() = {L"first"};
    window->StartChain(&episode, L"first");
    Pending().push_back(L"second");
    window->StartChain(&episode, L"second");
    EXPECT_EQ(HelpNarrow(window->GetMessage().NameCharacter), "Bob");
    Take();
    qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(L"CloseHelpMessage");
    EXPECT_EQ(Take(), "Stop v_03 0.5; RunAction a_second 0; RunAction a_first 0");
    EXPECT_FALSE(window->GetVisible());
    EXPECT_TRUE(Pending().empty());

    // A long list from a save file is worked off without recursion, up to the first name the logic does not know.
    Pending().assign(100000, L"quiet");
    Pending().insert(Pending().begin(), L"second");
    Pending().push_back(L"unknown");
    Pending().push_back(L"first");
    window->FinishChain();
    EXPECT_EQ(Take(), "RunAction a_second 0");
    EXPECT_EQ(Pending(), (std::vector<std::wstring>{L"unknown", L"first"}));

    // Without an episode nothing finishes.
    window->SetEpisod(nullptr);
    Pending() = {L"first"};
    window->FinishChain();
    EXPECT_EQ(Pending().size(), 1u);
}

TEST_F(HelpWindow, IsShowingFadesOutAnyOtherMessage)
{
    AddChain(L"first", {HelpLine(L"Ann", L"hello", L"v_01")}, L"a_first");
    EXPECT_FALSE(window->IsShowing(L"hello", L"Ann", L"v_01"));
    Pending() = {L"first"};
    window->StartChain(&episode, L"first");
    EXPECT_TRUE(window->IsShowing(L"hello", L"Ann", L"v_01"));
    EXPECT_EQ(window->GetFadeState(), 1);
    EXPECT_EQ(Take(), "");

    EXPECT_FALSE(window->IsShowing(L"hello", L"Bob", L"v_01"));
    EXPECT_EQ(window->GetFadeState(), -1);
    EXPECT_FLOAT_EQ(window->GetFade(), 1.0f);
    EXPECT_EQ(Take(), "RunAction a_first 0; Stop v_01 0.5");
    EXPECT_TRUE(Pending().empty());
}

TEST_F(HelpWindow, BackgroundByTextHeight)
{
    struct Case
    {
        float textHeight;
        float lineHeight;
        int32_t index;
    };
    const Case cases[] = {
        {5.0f, 10.0f, 0},
        {10.0f, 10.0f, 1},
        {29.0f, 10.0f, 2},
        {30.0f, 10.0f, 3},
        {40.0f, 10.0f, 3},
        {70.0f, 10.0f, 3},
        // No font measures no line: the first background, not a division by zero.
        {20.0f, 0.0f, 0},
        {20.0f, -4.0f, 0},
        {0.0f, 0.0f, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(HelpMessageBackgroundIndex(c.textHeight, c.lineHeight), c.index)
            << c.textHeight << " / " << c.lineHeight;
    }
}

TEST_F(HelpWindow, TextsPreferTheCutGroupOnlyInTheDefaultGroup)
{
    struct Case
    {
        const wchar_t* group;
        const wchar_t* key;
        const char* text;
    };
    const Case cases[] = {
        {L"", L"hello", "Cut hello"}, {L"k_help_message_window", L"hello", "Cut hello"},
        {L"", L"only", "Only full"},  {L"tips", L"hello", "Tips hello"},
        {L"tips", L"only", ""},
    };
    for (const Case& c : cases)
    {
        window->ShowMessage(&episode, L"Ann", c.key, L"", L"", c.group, 0.0f, false);
        EXPECT_EQ(HelpNarrow(window->GetLabel()->GetText()), c.text) << HelpNarrow(c.group) << HelpNarrow(c.key);
    }
    // With the voice-script switch on, the key is logged for the recording script.
    logic.m_bLogTextsForSound = true;
    qortest::LogCapture log;
    window->ShowMessage(&episode, L"Ann", L"only", L"", L"", L"", 0.0f, false);
    EXPECT_NE(log.Text().find("FOR_MAKE_SOUND HELP_MESSAGE = only"), std::string::npos);
}

TEST_F(HelpWindow, PortraitsFromTheCharacterList)
{
    struct Case
    {
        const wchar_t* character;
        const char* texture;
    };
    const Case cases[] = {
        {L"Ann", "help_text_07.tga 65536"},
        {L"Bob", "help_text_123.tga 65536"},
        {L"Nobody", nullptr},
        {L"Mute", nullptr},
    };
    ASSERT_NE(window->GetIcon(), nullptr);
    for (const Case& c : cases)
    {
        Portraits().textures.clear();
        qortest::LogCapture log;
        window->SetCharacterIcon(c.character);
        const std::string logged = log.Text();
        if (c.texture != nullptr)
        {
            EXPECT_EQ(Portraits().textures, std::vector<std::string>{c.texture});
        }
        else
        {
            EXPECT_TRUE(Portraits().textures.empty()) << HelpNarrow(c.character);
        }
        EXPECT_EQ(logged.find("No ID for character Mute") != std::string::npos, std::wstring(c.character) == L"Mute")
            << logged;
    }
}

TEST_F(HelpWindow, DialogueLoadsPerMessageAndEndsWithIt)
{
    Write(std::string(kHelpPartFolder) + "text/help_message/talk.xml",
          R"(<Dialog><EndAction Name="a_talk_end"/></Dialog>)");
    window->ShowMessage(&episode, L"Ann", L"hello", L"", L"missing", L"", 0.0f, false);
    EXPECT_EQ(window->GetDialog(), nullptr);
    window->ShowMessage(&episode, L"Ann", L"hello", L"", L"talk", L"", 0.0f, false);
    ASSERT_NE(window->GetDialog(), nullptr);
    window->Close(false);
    EXPECT_EQ(window->GetDialog(), nullptr);
    EXPECT_FALSE(window->GetVisible());
}

TEST_F(HelpWindow, LinksReachTheWindow)
{
    AddChain(L"first", {HelpLine(L"Ann", L"hello", L""), HelpLine(L"Bob", L"only", L"")}, L"a_first");
    CSceneHelpMessageWindowLink& scene = *window;
    CLogicHelpMessageWindowLink& logicLink = *window;

    scene.ShowMessage(&episode, L"Ann", L"hello", L"v", L"", L"tips", 2.0f, true);
    EXPECT_EQ(window->GetEpisode(), &episode);
    EXPECT_TRUE(scene.GetVisible());
    EXPECT_TRUE(scene.IsBlocking());
    EXPECT_EQ(HelpNarrow(window->GetMessage().TextGroup), "tips");
    logicLink.ForgetEpisode(&episode);
    EXPECT_EQ(window->GetEpisode(), nullptr);

    // Before a cut-scene the window closes without the chain's next message.
    Pending() = {L"first"};
    scene.StartChain(&episode, L"first");
    logicLink.Hide();
    EXPECT_FALSE(scene.GetVisible());
    EXPECT_EQ(window->GetChainIndex(), 0);
    // The episode's frame shows it later.
    logicLink.ShowNextMessage();
    EXPECT_EQ(HelpNarrow(window->GetMessage().TextName), "only");
    scene.CloseMessage(true);
    EXPECT_EQ(Take(), "RunAction a_first 0");

    // The episode's start resumes what is still pending.
    Pending() = {L"first"};
    logicLink.SetEpisod(&episode);
    logicLink.ResumeHelpMessages();
    EXPECT_EQ(Take(), "RunAction a_first 0");
    EXPECT_TRUE(Pending().empty());
}

// The panel's frame through the logic's link: the window's own update (the fade goes on), its visibility, and the
// pointer over its Close button, whose trigger covers 20 x 20 units about the button's centre.
TEST_F(HelpWindow, PanelFrameReachesTheWindow)
{
    Write("game/help_close.xml", R"(<Form Name="help"><BaseProperty/><Component>
  <Label Name="LHelpMessage"><Font Name="Mono"/><Text Value=""/></Label>
  <Background Name="Close"><BaseProperty Notify="false"><TriggerMouse><Rect x="-10" y="10" w="20" h="20"/>
  </TriggerMouse></BaseProperty></Background></Component></Form>)");
    CHelpMessageWindow framed;
    ASSERT_TRUE(framed.LoadForm(L"help_close.xml", 9));
    CLogicHelpMessageWindowLink& link = framed;
    class CAtCursor : public qorgame::CMouseCursor
    {
    public:
        qormath::Vec2<float> GetPosition2D(bool) override { return at; }
        qormath::Vec2<float> at;
    } cursor;

    EXPECT_FALSE(link.IsShown());
    framed.ShowMessage(&episode, L"Ann", L"hello", L"", L"", L"tips", 2.0f, false);
    EXPECT_TRUE(link.IsShown());
    link.UpdateWindow(0.1f, &cursor);
    EXPECT_NEAR(framed.GetFade(), 0.3f, 1e-5f) << "a tenth of a second of the fade";
    // Four more frames finish the fade-in.
    for (int frame = 0; frame < 4; ++frame)
    {
        link.UpdateWindow(0.1f, &cursor);
    }
    ASSERT_EQ(framed.GetFadeState(), 0);
    // The button keeps to its screen corner; its place is the one it was drawn at.
    framed.Render();
    const qorgame::Mat4f at = framed.GetChild(L"Close")->GetTempMatrix3D();
    struct Case
    {
        float x, z; // interface units from the button's centre
        bool over;
    } cases[] = {{0, 0, true}, {8, -8, true}, {30, 0, false}, {0, 30, false}};
    for (const Case& c : cases)
    {
        const Vec3f pixel = Pixel(at.m[3][0] + c.x, at.m[3][2] + c.z);
        cursor.at = qormath::Vec2<float>(pixel.x, pixel.y);
        EXPECT_EQ(link.IsCursorOverClose(&cursor), c.over) << c.x << "," << c.z;
    }

    // A released window has no button left to be under the pointer.
    cursor.at = qormath::Vec2<float>(Pixel(at.m[3][0], at.m[3][2]).x, Pixel(at.m[3][0], at.m[3][2]).y);
    framed.Release(0);
    EXPECT_FALSE(link.IsCursorOverClose(&cursor));
}

} // namespace
