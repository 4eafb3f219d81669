#pragma once
// What the menus' tests share: the recording render system with the two windows' forms below its data root, a
// logic, the game object with the menus' makers installed (so the shell binds their commands), a dark overlay, the
// recording sound system and input layer, the start-over question's texts, and buttons whose click, hover, enabled
// state and focus the test sets in place of the windows' buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "core/DebugLog.h"
#include "engine/gui/GuiTestSupport.h"
#include "gui/GUILabel.h"
#include "input/BaseInputGamepad.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "input/InputPlatformNull.h"
#include "logic/LogicGlobals.h"
#include "menus/GameStartOverMenu.h"
#include "menus/MenuWindowMakers.h"
#include "menus/PlayMenu.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "play/Logic.h"
#include "resources/BaseResourcesManager.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/ShellWindows.h"
#include "sound/GameSoundSystem.h"
#include "support/TempDir.h"
#include "text/TextManager.h"
#include "window/VirtualKeys.h"

namespace menutest
{

using qormeshwriter::EMeshFormat;

// A hundredth of a second: the play menu appears in 63 frames and disappears in 45.
constexpr float kFrame = 0.01f;
constexpr int kAppearFrames = 63;
constexpr int kDisappearFrames = 45;
// Pad buttons: A, B, the right stick held to the right, the pad's directions released.
constexpr uint8_t kPadA = 1;
constexpr uint8_t kPadB = 2;
constexpr uint8_t kStickRight = 13;
constexpr uint8_t kPadLeft = 21;
constexpr uint8_t kPadUp = 22;
constexpr uint8_t kPadRight = 23;
constexpr uint8_t kPadDown = 24;

class CMenuSounds : public qorgame::CGameSoundSystem
{
public:
    bool Play(const std::wstring& name, float, bool) override
    {
        played.push_back(name);
        return true;
    }
    std::vector<std::wstring> played;
};

// A button whose release and hover the test sets; enabled state, visibility and focus are the widget's own.
class CMenuButton : public qorgame::CGUIBaseObject
{
public:
    int32_t Update(float, qorgame::CMouseCursor*) override { return 0; }
    uint32_t GetEvent() override { return released ? qorgame::kGuiMouseUp : 0u; }
    void ClearState() override { released = false; }
    bool released = false;
};

// The play menu with the test's buttons in place of its own.
class CTestPlayMenu : public qorgame::CPlayMenu
{
public:
    void UseButtons(std::map<std::wstring, CMenuButton>& buttons)
    {
        m_pBGame = &buttons[L"BGame"];
        m_pBBonus = &buttons[L"BBonus"];
        m_pBGameCollection = &buttons[L"BGameCollection"];
        m_pBBonusCollection = &buttons[L"BBonusCollection"];
        m_pBClose = &buttons[L"BClose"];
        m_pBStartNewSE = &buttons[L"BStartNewSE"];
        m_pBStartNewCE = &buttons[L"BStartNewCE"];
        // A-button on a start-over button runs the command its form gives it.
        m_pBStartNewSE->SetCommand(qorgame::kGuiMouseUp, L"PMStartNewGameSE");
        m_pBStartNewCE->SetCommand(qorgame::kGuiMouseUp, L"PMStartNewGameCE");
    }
};

class CTestStartOverMenu : public qorgame::CGameStartOverMenu
{
public:
    void UseButtons(std::map<std::wstring, CMenuButton>& buttons)
    {
        m_pBYes = &buttons[L"BYes"];
        m_pBNo = &buttons[L"BNo"];
    }
};

// The two forms with the widgets the windows look for; the start-over buttons carry the shell's commands.
constexpr const char* kPlayForm =
    "<Background Name='BonusImage'/><Label Name='TextBonus'/><Label Name='TextBonus_dis'/>"
    "<Background Name='Game_sel'/><Background Name='Bonus_sel'/>"
    "<Button Name='BGame'/><Button Name='BBonus'/><Button Name='BGameCollection'/><Button Name='BBonusCollection'/>"
    "<Button Name='BClose'/>"
    "<Button Name='BStartNewSE'><BaseProperty><Event><EMouseUp NameFunc='PMStartNewGameSE'/></Event></BaseProperty>"
    "</Button>"
    "<Button Name='BStartNewCE'><BaseProperty><Event><EMouseUp NameFunc='PMStartNewGameCE'/></Event></BaseProperty>"
    "</Button>";
constexpr const char* kStartOverForm = "<Label Name='LText'/><Button Name='BYes'/><Button Name='BNo'/>";

class MenuWindows : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        qorplatform::SetInputPlatform(&input);
        GuiTest::SetUp();
        qorcore::InitAllDebugSystemForConsole();
        WriteMesh("i_game_panel.qorm", EMeshFormat::Model, {objtest::OneTriangleModel("S_ScreenAlpha")});
        WriteForm("playmenu.xml", kPlayForm);
        WriteForm("gamestartovermenu.xml", kStartOverForm);
        // The difficulty choice is a stand-in here; it only has to open.
        WriteForm("selectdifficultymenu.xml", "");
        Texts();
        qorgame::GetCurrentPlayer().Clear();
        logic = std::make_unique<CLogic>();
        g_pCurrentLogic = logic.get();
        SetLogicGameSoundSystem(&sounds);
        savedSettingsPath = g_sUserSettingsPath;
        g_sUserSettingsPath = dir.Wide("gameini.xml");

        game = std::make_unique<CGame>();
        game->m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
        qorgame::InstallMenuWindowMakers();
        SetShellWindowMaker<CTestPlayMenu>(L"PlayWindow");
        SetShellWindowMaker<CTestStartOverMenu>(L"GameStartOverWindow");
        ASSERT_TRUE(game->RegisterWindows());
        qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
        qorcore::SUpdatePointerInfo info{0, 0, 0, qorcore::kPointerRelease};
        mouse->OnPointer(&info);
        mouse->Update();
        mouse->ClearStateButtons(true);
        pad = qorcore::CGlobalGamepadGetInstance();
        if (pad->GetCountGamepad() == 0)
        {
            pad->Init(1);
        }
        pad->SetIsInterfaceControl(false);
        Frame();
    }
    void TearDown() override
    {
        game.reset();
        GetShellWindowMakers().clear();
        g_pCurrentLogic = nullptr;
        logic.reset();
        SetLogicGameSoundSystem(nullptr);
        g_sUserSettingsPath = savedSettingsPath;
        CAppConfig::ReleaseInstance();
        qorgame::GetCurrentPlayer().Clear();
        qorgame::CGlobalTextManagerGetInstance()->Release();
        qorcore::GlobalMouseDestroy();
        qorcore::GlobalKeyboardDestroy();
        qorcore::GlobalGamepadDestroy();
        GuiTest::TearDown();
        qorplatform::SetInputPlatform(nullptr);
        qorcore::DestroyGlobalDebugLogs();
    }

    void WriteForm(const std::string& file, const std::string& components)
    {
        const std::string path = dir / ("game/data/interface/windows/" + file);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path, "<Form Name='" + file + "'><Component>" + components +
                                                      "</Component></Form>"));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    // The start-over question's group, each text its key.
    static void Texts()
    {
        TiXmlDocument document;
        document.Parse("<texts><group Name='k_game_start_over'>"
                       "<phrase Name='t_start_main_game' text='main?'/><phrase Name='t_start_bonus_game' text='bonus?'/>"
                       "</group></texts>");
        qorgame::CGlobalTextManagerGetInstance()->Release();
        qorgame::CGlobalTextManagerGetInstance()->Load(document.RootElement());
    }

    // One input frame: keys that went down, a pad button released and a pad button held.
    void Frame(std::initializer_list<unsigned char> keys = {}, int padReleased = 0, int padHeld = 0)
    {
        input.keys.fill(0);
        for (unsigned char key : keys)
        {
            input.keys[key] = 0x80;
        }
        qorcore::CGlobalKeyboardGetInstance()->PreCallbacksUpdate();
        qorcore::CGlobalKeyboardGetInstance()->Update();
        pad->ClearStateButtons(true);
        if (padReleased != 0)
        {
            pad->SetStateButton(static_cast<unsigned char>(padReleased), 4, true);
        }
        if (padHeld != 0)
        {
            pad->SetStateButton(static_cast<unsigned char>(padHeld), 2, true);
        }
    }

    // The window made and loaded once, with the test's buttons in place of its own.
    template <class W> W& Prepared(const wchar_t* name)
    {
        if (!game->GetWindow(name))
        {
            EXPECT_TRUE(game->LoadWindowPr(game->GetWindowInfo(name)));
        }
        auto* window = dynamic_cast<W*>(game->GetWindow(name).get());
        window->UseButtons(buttons);
        return *window;
    }
    // The play menu opened through the shell and standing still.
    CTestPlayMenu& OpenPlay(bool fromExtras)
    {
        CTestPlayMenu& window = Prepared<CTestPlayMenu>(L"PlayWindow");
        EXPECT_TRUE(game->OpenModalWindow(L"PlayWindow", fromExtras ? L"ExtrasExtWindow" : L""));
        Run(window, kAppearFrames);
        return window;
    }
    // The start-over question opened through the shell, appearing.
    CTestStartOverMenu& OpenStartOver(const wchar_t* parameter)
    {
        CTestStartOverMenu& window = Prepared<CTestStartOverMenu>(L"GameStartOverWindow");
        EXPECT_TRUE(game->OpenModalWindow(L"GameStartOverWindow", parameter));
        return window;
    }
    // Frames of a window with the cursor and no input.
    void Run(qorgame::CGUIForm& window, int frames, float dt = kFrame)
    {
        Frame();
        for (int i = 0; i < frames; ++i)
        {
            window.Update(dt, &cursor);
        }
    }
    static void HoldsGame(size_t slot)
    {
        qorgame::GetCurrentPlayer().Episodes[slot].StepName = L"Step_005";
        qorgame::GetCurrentPlayer().Episodes[slot].EpisodeName = L"Episode";
    }
    std::vector<int32_t> Queued() const { return {game->m_stateQueue.begin(), game->m_stateQueue.end()}; }
    bool IsOpen(const wchar_t* name) const { return game->IsInOrderList(name); }
    // The focused one of these buttons, or "" when none is.
    std::wstring Focused(std::initializer_list<const wchar_t*> names)
    {
        std::wstring focused;
        for (const wchar_t* name : names)
        {
            if (buttons[name].GetFocus())
            {
                focused += focused.empty() ? name : std::wstring(L"+") + name;
            }
        }
        return focused;
    }

    qorplatform::CInputPlatformNull input;
    std::unique_ptr<CLogic> logic;
    std::unique_ptr<CGame> game;
    CMenuSounds sounds;
    std::map<std::wstring, CMenuButton> buttons;
    qorcore::CBaseInputGamepad* pad = nullptr;
    qorgame::CMouseCursor cursor;
    std::wstring savedSettingsPath;
};

} // namespace menutest
