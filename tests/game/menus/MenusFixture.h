#pragma once
// What the menus' tests share, beside the windows' fixture: the two windows' forms, the menus' makers, a dark overlay,
// a pad, the start-over question's texts, and buttons whose click, hover, enabled state and focus the test sets in
// place of the windows' buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "gui/GUILabel.h"
#include "input/BaseInputGamepad.h"
#include "menus/GameStartOverMenu.h"
#include "menus/MenuWindowMakers.h"
#include "menus/PlayMenu.h"
#include "objects/StaticObject3D.h"
#include "resources/BaseResourcesManager.h"
#include "saves/InfoPlayer.h"
#include "support/TempDir.h"
#include "support/WindowsFixture.h"
#include "window/VirtualKeys.h"

namespace menutest
{

using qormeshwriter::EMeshFormat;
using wintest::kAppearFrames;
using wintest::kDisappearFrames;
using wintest::kFrame;
using CMenuSounds = wintest::CRecordingWindowSounds;

// Pad buttons: A, B, the right stick held to the right, the pad's directions released.
constexpr uint8_t kPadA = 1;
constexpr uint8_t kPadB = 2;
constexpr uint8_t kStickRight = 13;
constexpr uint8_t kPadLeft = 21;
constexpr uint8_t kPadUp = 22;
constexpr uint8_t kPadRight = 23;
constexpr uint8_t kPadDown = 24;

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

class MenuWindows : public wintest::WindowsTest
{
protected:
    void WriteWindowData() override
    {
        WriteForm("playmenu.xml", kPlayForm);
        WriteForm("gamestartovermenu.xml", kStartOverForm);
        // The difficulty choice is a stand-in here; it only has to open.
        WriteForm("selectdifficultymenu.xml", "");
        Texts();
    }
    void InstallMakers() override
    {
        game->m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
        qorgame::InstallMenuWindowMakers();
        SetShellWindowMaker<CTestPlayMenu>(L"PlayWindow");
        SetShellWindowMaker<CTestStartOverMenu>(L"GameStartOverWindow");
    }
    void BeforeFirstFrame() override
    {
        pad = qorcore::CGlobalGamepadGetInstance();
        if (pad->GetCountGamepad() == 0)
        {
            pad->Init(1);
        }
        pad->SetIsInterfaceControl(false);
    }
    void AfterGame() override { CAppConfig::ReleaseInstance(); }
    void ReleaseInput() override { qorcore::GlobalGamepadDestroy(); }

    // The start-over question's group, each text its key.
    static void Texts()
    {
        LoadTexts("<texts><group Name='k_game_start_over'>"
                  "<phrase Name='t_start_main_game' text='main?'/><phrase Name='t_start_bonus_game' text='bonus?'/>"
                  "</group></texts>");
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

    std::map<std::wstring, CMenuButton> buttons;
    qorcore::CBaseInputGamepad* pad = nullptr;
};

} // namespace menutest
