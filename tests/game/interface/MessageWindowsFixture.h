#pragma once
// What the message windows' tests share, beside the windows' fixture: the message windows' forms and makers, the
// shell layer (documents in the temporary folder), a save root and player manager, a text group of each kind, and a
// button whose click the test sets in place of each window's OK button.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "gui/GUILabel.h"
#include "interface/BadWindowModeMenu.h"
#include "interface/BeyondMenu.h"
#include "interface/CongratulationsMenu.h"
#include "interface/ExitMenu.h"
#include "interface/GameMsgWnd.h"
#include "interface/MessageWindowMakers.h"
#include "interface/NoSoundMenu.h"
#include "interface/UserDestroyMenu.h"
#include "interface/WinMenu.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "shell/ShellPlatformNull.h"
#include "support/TempDir.h"
#include "support/WindowsFixture.h"
#include "window/VirtualKeys.h"

namespace msgtest
{

using qormeshwriter::EMeshFormat;
using wintest::kAppearFrames;
using wintest::kDisappearFrames;
using wintest::kFrame;
using CMsgSounds = wintest::CRecordingWindowSounds;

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

class MessageWindows : public wintest::WindowsTest
{
protected:
    void WriteWindowData() override
    {
        formProperties = "<BaseProperty Default_Key_Text='msg'/>";
        for (const SMsgForm& form : kMsgForms)
        {
            WriteForm(form.file, form.components);
        }
        Language("en");
    }
    void BeforeGame() override
    {
        std::filesystem::create_directories(dir / "docs/Karvath");
        shell.documentsFolder = dir / "docs";
        qorplatform::SetShellPlatform(&shell);
        std::filesystem::create_directories(dir / "user");
        qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(dir.Wide("user").c_str());
    }
    void InstallMakers() override
    {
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
    }
    void AfterGame() override
    {
        qorgame::SetPlayersManager(nullptr);
        qorplatform::SetShellPlatform(nullptr);
        qorgame::DebugSkipMode = 0;
    }

    // Texts of the groups "msg" (the message box's default group), "other", "k_ghost_window" and "k_mm_bonus",
    // each text its key, its group and the language ("msg/title en"); the keys include the failed save's notice.
    static void Language(const std::string& language)
    {
        std::string xml = "<texts>";
        for (const char* group : {"msg", "other", "k_ghost_window", "k_mm_bonus"})
        {
            xml += std::string("<group Name='") + group + "'>";
            for (const char* key : {"title", "body", "title2", "body2", "t_gmsgwnd_title_not_saved",
                                    "t_gmsgwnd_msg_not_saved_disk_full", "t_gmsgwnd_msg_not_saved_no_rights",
                                    "t_gmsgwnd_msg_not_saved_read_only", "t_gmsgwnd_msg_not_saved_other"})
            {
                xml += std::string("<phrase Name='") + key + "' text='" + group + "/" + key + " " + language + "'/>";
            }
            xml += "</group>";
        }
        xml += "</texts>";
        LoadTexts(xml);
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
    static int32_t State(qorgame::CGUIForm& window) { return dynamic_cast<CMsgTestHooks&>(window).ShowState(); }
    static std::wstring LabelText(qorgame::CGUIForm& window, const wchar_t* name)
    {
        auto* label = dynamic_cast<qorgame::CGUILabel*>(window.GetChild(name));
        return label != nullptr ? label->GetText() : L"(no label)";
    }

    qorplatform::CShellPlatformNull shell;
    CMsgPlayers players;
    CMsgButton button;
};

} // namespace msgtest
