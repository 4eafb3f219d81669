#pragma once
// What the message windows' tests share: the recording render system with the windows' forms written below its data
// root, a logic for the paths, the game object with the message windows registered from the shell's table (so the
// shell binds their commands), the recording sound system, input layer and shell layer (documents in the temporary
// folder), a text group of each kind, and a button whose click the test sets in place of each window's OK button.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "core/DebugLog.h"
#include "engine/gui/GuiTestSupport.h"
#include "gui/GUILabel.h"
#include "input/BaseInputGamepad.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "input/InputPlatformNull.h"
#include "interface/BadWindowModeMenu.h"
#include "interface/BeyondMenu.h"
#include "interface/CongratulationsMenu.h"
#include "interface/ExitMenu.h"
#include "interface/GameMsgWnd.h"
#include "interface/MessageWindowMakers.h"
#include "interface/NoSoundMenu.h"
#include "interface/UserDestroyMenu.h"
#include "interface/WinMenu.h"
#include "logic/LogicGlobals.h"
#include "objects/MouseCursor.h"
#include "play/Logic.h"
#include "resources/BaseResourcesManager.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/ShellPlatformNull.h"
#include "shell/ShellWindows.h"
#include "sound/GameSoundSystem.h"
#include "support/TempDir.h"
#include "text/TextManager.h"
#include "window/VirtualKeys.h"

namespace msgtest
{

using qormeshwriter::EMeshFormat;

// A frame: a hundredth of a second, so the appear animation takes 63 frames and the disappear animation 45.
constexpr float kFrame = 0.01f;
constexpr int kAppearFrames = 63;
constexpr int kDisappearFrames = 45;

class CMsgSounds : public qorgame::CGameSoundSystem
{
public:
    bool Play(const std::wstring& name, float, bool) override
    {
        played.push_back(name);
        return true;
    }
    std::vector<std::wstring> played;
};

// A button whose click the test sets; it counts the updates that brought a cursor.
class CMsgButton : public qorgame::CGUIBaseObject
{
public:
    int32_t Update(float, qorgame::CMouseCursor* cursor) override
    {
        cursorUpdates += cursor != nullptr ? 1 : 0;
        return 0;
    }
    uint32_t GetEvent() override { return clicked ? qorgame::kGuiMouseUp : 0u; }
    void ClearState() override { clicked = false; }
    bool clicked = false;
    int cursorUpdates = 0;
};

// The window reached without knowing its class: its OK button replaced and its show state.
class CMsgTestHooks
{
public:
    virtual ~CMsgTestHooks() = default;
    virtual void UseButton(qorgame::CGUIBaseObject* button) = 0;
    virtual int32_t ShowState() = 0;
};

template <class W> class CMsgTestWindow : public W, public CMsgTestHooks
{
public:
    void UseButton(qorgame::CGUIBaseObject* button) override
    {
        if constexpr (std::is_same_v<W, qorgame::CGameMsgWnd>)
        {
            this->m_pBtOk = button;
        }
        else
        {
            this->m_pBOk = button;
        }
    }
    int32_t ShowState() override { return this->GetShowState(); }
};

// A player manager whose queue of damaged profiles the test fills.
class CMsgPlayers : public qorgame::CBasePlayers
{
public:
    void AddDamaged(const std::wstring& name) { PendingDeletes.push_back(name); }
};

// Forms of the eight windows, with the widgets each looks for, below "data\interface\windows".
struct SMsgForm
{
    const char* file;
    const char* components;
};
const SMsgForm kMsgForms[] = {
    {"gamemessagewindow.xml",
     "<Label Name='GameMsgWnd_LTitleWnd'/><Label Name='GameMsgWnd_LGameMsg'/><Button Name='GameMsgWnd_BtOk'/>"},
    {"exitmenu.xml", "<Label Name='question'/><Button Name='BYes'/><Button Name='BNo'/>"},
    {"userdestroymenu.xml", "<Label Name='Name'/><Button Name='BOk'/>"},
    {"nosound.xml", "<Button Name='BOk'/>"},
    {"badwindowmode.xml", "<Button Name='BOk'/>"},
    {"beyondmenu.xml", "<Label Name='Title'/><Label Name='Text'/><Button Name='BOk'/>"},
    {"congratulationsmenu.xml", "<Label Name='Title'/><Label Name='Text'/><Button Name='BOk'/>"},
    {"winmenu.xml", "<Label Name='Text'/><Label Name='Text2'/><Label Name='TextSE'/><Button Name='BOk'/>"},
};

class MessageWindows : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        qorplatform::SetInputPlatform(&input);
        GuiTest::SetUp();
        qorcore::InitAllDebugSystemForConsole();
        WriteMesh("i_game_panel.qorm", EMeshFormat::Model, {objtest::OneTriangleModel("S_ScreenAlpha")});
        for (const SMsgForm& form : kMsgForms)
        {
            WriteForm(form.file, form.components);
        }
        Language("en");
        qorgame::GetCurrentPlayer().Clear();
        logic = std::make_unique<CLogic>();
        g_pCurrentLogic = logic.get();
        SetLogicGameSoundSystem(&sounds);
        std::filesystem::create_directories(dir / "docs/Karvath");
        shell.documentsFolder = dir / "docs";
        qorplatform::SetShellPlatform(&shell);
        savedSettingsPath = g_sUserSettingsPath;
        g_sUserSettingsPath = dir.Wide("gameini.xml");
        std::filesystem::create_directories(dir / "user");
        qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(dir.Wide("user").c_str());

        game = std::make_unique<CGame>();
        qorgame::SetPlayersManager(&players);
        // The program's makers, each then replaced by its test form, which lets the test set the OK button.
        qorgame::InstallMessageWindowMakers();
        SetShellWindowMaker<CMsgTestWindow<qorgame::CGameMsgWnd>>(L"GameMsgWindow");
        SetShellWindowMaker<CMsgTestWindow<qorgame::CExitMenu>>(L"ExitWindow");
        SetShellWindowMaker<CMsgTestWindow<qorgame::CUserDestroyMenu>>(L"UserDestroyWindow");
        SetShellWindowMaker<CMsgTestWindow<qorgame::CNoSoundMenu>>(L"NoSoundWindow");
        SetShellWindowMaker<CMsgTestWindow<qorgame::CBadWindowModeMenu>>(L"BadWindowModeWindow");
        SetShellWindowMaker<CMsgTestWindow<qorgame::CBeyondMenu>>(L"BeyondWindow");
        SetShellWindowMaker<CMsgTestWindow<qorgame::CCongratulationsMenu>>(L"CongratulationsWindow");
        SetShellWindowMaker<CMsgTestWindow<qorgame::CWinMenu>>(L"WinWindow");
        ASSERT_TRUE(game->RegisterWindows());
        // The pointer is a mouse.
        qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
        qorcore::SUpdatePointerInfo info{0, 0, 0, qorcore::kPointerRelease};
        mouse->OnPointer(&info);
        mouse->Update();
        mouse->ClearStateButtons(true);
        Frame();
    }
    void TearDown() override
    {
        game.reset();
        qorgame::SetPlayersManager(nullptr);
        GetShellWindowMakers().clear();
        g_pCurrentLogic = nullptr;
        logic.reset();
        SetLogicGameSoundSystem(nullptr);
        qorplatform::SetShellPlatform(nullptr);
        g_sUserSettingsPath = savedSettingsPath;
        qorgame::DebugSkipMode = 0;
        qorgame::GetCurrentPlayer().Clear();
        qorgame::CGlobalTextManagerGetInstance()->Release();
        qorcore::GlobalMouseDestroy();
        qorcore::GlobalKeyboardDestroy();
        GuiTest::TearDown();
        qorplatform::SetInputPlatform(nullptr);
        qorcore::DestroyGlobalDebugLogs();
    }

    void WriteForm(const std::string& file, const std::string& components)
    {
        const std::string path = dir / ("game/data/interface/windows/" + file);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path, "<Form Name='" + file +
                                                      "'><BaseProperty Default_Key_Text='msg'/><Component>" +
                                                      components + "</Component></Form>"));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    // Texts of the groups "msg" (the message box's default group), "other", "k_ghost_window" and "k_mm_bonus",
    // each text its key, its group and the language ("msg/title en").
    static void Language(const std::string& language)
    {
        std::string xml = "<texts>";
        for (const char* group : {"msg", "other", "k_ghost_window", "k_mm_bonus"})
        {
            xml += std::string("<group Name='") + group + "'>";
            for (const char* key : {"title", "body", "title2", "body2"})
            {
                xml += std::string("<phrase Name='") + key + "' text='" + group + "/" + key + " " + language + "'/>";
            }
            xml += "</group>";
        }
        xml += "</texts>";
        TiXmlDocument document;
        document.Parse(xml.c_str());
        qorgame::CGlobalTextManagerGetInstance()->Release();
        qorgame::CGlobalTextManagerGetInstance()->Load(document.RootElement());
    }

    // One input frame: the keys down (went down this frame) and the pad button released.
    void Frame(std::initializer_list<unsigned char> keys = {}, int padReleased = 0)
    {
        input.keys.fill(0);
        for (unsigned char key : keys)
        {
            input.keys[key] = 0x80;
        }
        qorcore::CGlobalKeyboardGetInstance()->PreCallbacksUpdate();
        qorcore::CGlobalKeyboardGetInstance()->Update();
        qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
        pad->ClearStateButtons(true);
        if (padReleased != 0)
        {
            pad->SetStateButton(static_cast<unsigned char>(padReleased), 4, true);
        }
    }

    // Opens the window modally and puts the test's button in place of its OK button.
    template <class W = qorgame::CGUIForm>
    std::shared_ptr<W> Open(const std::wstring& name, const std::wstring& parameter = L"")
    {
        EXPECT_TRUE(game->OpenModalWindow(name, parameter)) << guitest::Narrow(name);
        std::shared_ptr<qorgame::CGUIForm> window = game->GetWindow(name);
        if (auto* hooks = dynamic_cast<CMsgTestHooks*>(window.get()))
        {
            hooks->UseButton(&button);
        }
        return std::dynamic_pointer_cast<W>(window);
    }
    // Frames of the window with the cursor and no input.
    void Run(qorgame::CGUIForm& window, int frames)
    {
        Frame();
        for (int i = 0; i < frames; ++i)
        {
            window.Update(kFrame, &cursor);
        }
    }
    static int32_t State(qorgame::CGUIForm& window) { return dynamic_cast<CMsgTestHooks&>(window).ShowState(); }
    static std::wstring LabelText(qorgame::CGUIForm& window, const wchar_t* name)
    {
        auto* label = dynamic_cast<qorgame::CGUILabel*>(window.GetChild(name));
        return label != nullptr ? label->GetText() : L"(no label)";
    }

    qorplatform::CInputPlatformNull input;
    qorplatform::CShellPlatformNull shell;
    std::unique_ptr<CLogic> logic;
    std::unique_ptr<CGame> game;
    CMsgPlayers players;
    CMsgSounds sounds;
    CMsgButton button;
    qorgame::CMouseCursor cursor;
    std::wstring savedSettingsPath;
};

} // namespace msgtest
