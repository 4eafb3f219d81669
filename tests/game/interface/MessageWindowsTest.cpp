// The message windows and pop-ups as the game object makes, opens and closes them: the show animation's timing,
// place and sounds with no cursor for the buttons while it runs, each window's click and end action, the message
// box's texts, keys and folder to show, the exit question's answer, the profile removal's label and files, the
// pop-ups' texts and the end-of-game window's counters and saving.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "MessageWindowsFixture.h"
#include "app/TaskQueue.h"
#include "interface/SaveFailedNotice.h"
#include "objects/ScriptFunctions.h"
#include "support/LogCapture.h"

using namespace msgtest;

namespace
{

struct SMsgCase
{
    const wchar_t* name;
    // The click: the OK button, or the command the exit question's buttons run.
    const wchar_t* command;
    bool moves;
    float startX, startZ, endX, endZ;
};

} // namespace

TEST_F(MessageWindows, EachWindowAppearsTakesItsClickAndDisappears)
{
    players.AddDamaged(L"anna.sav");
    const SMsgCase cases[] = {
        {L"GameMsgWindow", nullptr, false, 0, 0, 0, 0},
        {L"ExitWindow", L"ExitBCNo", true, 4, 584, -512, 4},
        {L"UserDestroyWindow", nullptr, true, 124, -36, -362, -64},
        {L"NoSoundWindow", nullptr, false, 0, 0, 0, 0},
        {L"BadWindowModeWindow", nullptr, true, 124, -36, -362, -64},
        {L"BeyondWindow", nullptr, false, 0, 0, 0, 0},
        {L"CongratulationsWindow", nullptr, false, 0, 0, 0, 0},
        {L"WinWindow", nullptr, false, 0, 0, 0, 0},
    };
    for (const SMsgCase& c : cases)
    {
        const std::string what = guitest::Narrow(c.name);
        sounds.played.clear();
        button = CMsgButton();
        std::shared_ptr<qorgame::CGUIForm> window = Open(c.name);
        ASSERT_TRUE(window) << what;
        auto* base = dynamic_cast<qorgame::CBaseWindowAnimation*>(window.get());
        ASSERT_NE(base, nullptr) << what;
        EXPECT_TRUE(window->GetVisible()) << what;
        EXPECT_EQ(sounds.played, std::vector<std::wstring>{L"I_Otkrytie_okna"}) << what;
        EXPECT_FLOAT_EQ(window->GetAlpha(), 0.0f) << what;
        EXPECT_FLOAT_EQ(window->GetScaleX(), 0.2f) << what;
        EXPECT_EQ(base->GetFeatherPush(), 1) << what;
        const qorgame::Vec3f start = window->GetPosition3D();
        if (c.moves)
        {
            EXPECT_FLOAT_EQ(start.x, c.startX) << what;
            EXPECT_FLOAT_EQ(start.z, c.startZ) << what;
        }

        // 0.63 s to appear; the buttons get no cursor meanwhile, and a click is not taken.
        button.clicked = true;
        Run(*window, kAppearFrames - 1);
        EXPECT_EQ(State(*window), 1) << what;
        EXPECT_EQ(button.cursorUpdates, 0) << what;
        Run(*window, 1);
        EXPECT_NE(State(*window), 1) << what;
        EXPECT_FLOAT_EQ(window->GetAlpha(), 1.0f) << what;
        EXPECT_FLOAT_EQ(window->GetScaleZ(), 1.0f) << what;
        EXPECT_EQ(base->GetFeatherPush(), 0) << what;
        if (c.moves)
        {
            EXPECT_NEAR(window->GetPosition3D().x, 0.0f, 1e-4f) << what;
        }

        // The click starts the disappear animation with the close sound.
        button.clicked = c.command == nullptr;
        Run(*window, 1);
        if (c.command != nullptr)
        {
            qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(c.command);
        }
        else
        {
            EXPECT_EQ(button.cursorUpdates, 1) << what;
        }
        EXPECT_EQ(sounds.played.back(), L"I_Zakrytie_okna") << what;
        const int updatesAtClose = button.cursorUpdates;

        // 0.45 s to disappear, then the window hides and the game object closes it.
        Run(*window, kDisappearFrames - 1);
        EXPECT_TRUE(window->GetVisible()) << what;
        EXPECT_TRUE(game->IsInOrderList(c.name)) << what;
        Run(*window, 1);
        EXPECT_FALSE(window->GetVisible()) << what;
        EXPECT_FALSE(game->IsInOrderList(c.name)) << what;
        EXPECT_EQ(button.cursorUpdates, updatesAtClose) << what;
        EXPECT_FLOAT_EQ(window->GetAlpha(), 0.0f) << what;
        EXPECT_FLOAT_EQ(window->GetScaleX(), 0.2f) << what;
        const qorgame::Vec3f end = window->GetPosition3D();
        EXPECT_FLOAT_EQ(end.x, c.moves ? c.endX : start.x) << what;
        EXPECT_FLOAT_EQ(end.z, c.moves ? c.endZ : start.z) << what;
        // Hidden, it does nothing.
        Run(*window, 1);
        EXPECT_EQ(button.cursorUpdates, updatesAtClose) << what;
    }
}

TEST_F(MessageWindows, MessageBoxShowsTheStoredTextsOfItsGroup)
{
    auto box = game->GetWindow<qorgame::CGameMsgWnd>(L"GameMsgWindow");
    ASSERT_FALSE(box) << "made on first use";
    ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(L"GameMsgWindow")));
    box = game->GetWindow<qorgame::CGameMsgWnd>(L"GameMsgWindow");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetShowState(), -1);
    EXPECT_FALSE(box->GetVisible());

    // The panel's setter reaches the two-name form: the form's default group.
    auto* setter = dynamic_cast<CShellGameMessageWindow*>(box.get());
    ASSERT_NE(setter, nullptr);
    setter->SetKeys(L"title", L"body");
    EXPECT_EQ(LabelText(*box, L"GameMsgWnd_LTitleWnd"), L"msg/title en");
    Open(L"GameMsgWindow");
    EXPECT_EQ(LabelText(*box, L"GameMsgWnd_LTitleWnd"), L"msg/title en");
    EXPECT_EQ(LabelText(*box, L"GameMsgWnd_LGameMsg"), L"msg/body en");
    Run(*box, kAppearFrames);
    box->Close();
    Run(*box, kDisappearFrames);

    // Opened again with other texts it shows them; Open reads the stored names again after a language change.
    box->SetMessage(L"other", L"title2", L"body2");
    Language("de");
    Open(L"GameMsgWindow");
    EXPECT_EQ(LabelText(*box, L"GameMsgWnd_LTitleWnd"), L"other/title2 de");
    EXPECT_EQ(LabelText(*box, L"GameMsgWnd_LGameMsg"), L"other/body2 de");
    Language("en");
    box->ReLoadTexts();
    EXPECT_EQ(LabelText(*box, L"GameMsgWnd_LGameMsg"), L"other/body2 en");
}

// A failed save of the profile is told in the message box at the next frame, not inside the save (which runs inside a
// window's update or the game's release), with the reason's text in the player's language.
TEST_F(MessageWindows, AFailedSaveIsToldInTheMessageBoxAtTheNextFrame)
{
    const struct Case
    {
        qorgame::ESaveFailure reason;
        const wchar_t* message;
    } cases[] = {
        {qorgame::ESaveFailure::DiskFull, L"msg/t_gmsgwnd_msg_not_saved_disk_full en"},
        {qorgame::ESaveFailure::NoRights, L"msg/t_gmsgwnd_msg_not_saved_no_rights en"},
        {qorgame::ESaveFailure::ReadOnly, L"msg/t_gmsgwnd_msg_not_saved_read_only en"},
        {qorgame::ESaveFailure::Other, L"msg/t_gmsgwnd_msg_not_saved_other en"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(guitest::Narrow(c.message));
        qorgame::ShowSaveFailedNotice(c.reason);
        EXPECT_FALSE(CGame::IsWindowOpen(L"GameMsgWindow")) << "opened inside the save";
        RunQueuedTasks();
        auto box = game->GetWindow<qorgame::CGameMsgWnd>(L"GameMsgWindow");
        ASSERT_TRUE(box);
        EXPECT_TRUE(CGame::IsWindowOpen(L"GameMsgWindow"));
        EXPECT_TRUE(game->IsModalWindowOpen());
        EXPECT_EQ(LabelText(*box, L"GameMsgWnd_LTitleWnd"), L"msg/t_gmsgwnd_title_not_saved en");
        EXPECT_EQ(LabelText(*box, L"GameMsgWnd_LGameMsg"), c.message);
        Run(*box, kAppearFrames);
        box->Close();
        Run(*box, kDisappearFrames);
        EXPECT_FALSE(CGame::IsWindowOpen(L"GameMsgWindow"));
    }
}

TEST_F(MessageWindows, MessageBoxClosesByOkEscapePadBAndSkipMode)
{
    struct Case
    {
        const char* what;
        bool click;
        unsigned char key;
        int pad;
        int32_t skip;
        bool closes;
    };
    const Case cases[] = {
        {"OK", true, 0, 0, 0, true},      {"Escape", false, qorplatform::kVkEscape, 0, 0, true},
        {"pad B", false, 0, 2, 0, true},  {"skip mode", false, 0, 0, 2, true},
        {"pad A", false, 0, 1, 0, false}, {"Enter", false, 0x0D, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        auto box = Open<qorgame::CGameMsgWnd>(L"GameMsgWindow");
        ASSERT_TRUE(box);
        Run(*box, kAppearFrames);
        ASSERT_EQ(box->GetShowState(), 2) << c.what;
        button.clicked = c.click;
        qorgame::DebugSkipMode = c.skip;
        if (c.key != 0)
        {
            Frame({c.key});
        }
        else
        {
            Frame({}, c.pad);
        }
        box->Update(kFrame, &cursor);
        qorgame::DebugSkipMode = 0;
        EXPECT_EQ(box->GetShowState(), c.closes ? 3 : 2) << c.what;
        // Either way it is closed by code before the next case.
        if (!c.closes)
        {
            box->Close();
        }
        Run(*box, kDisappearFrames);
        EXPECT_EQ(box->GetShowState(), -1) << c.what;
        button.clicked = false;
    }

    // With the skip mode on the box closes in the first frame it stands.
    qorgame::DebugSkipMode = 2;
    auto box = Open<qorgame::CGameMsgWnd>(L"GameMsgWindow");
    Run(*box, kAppearFrames);
    EXPECT_EQ(box->GetShowState(), 2);
    Run(*box, 1);
    EXPECT_EQ(box->GetShowState(), 3);
}

TEST_F(MessageWindows, MessageBoxShowsItsFolderOnceAsItStartsToDisappear)
{
    const std::string real = std::filesystem::canonical(dir / "docs/Karvath").string();
    auto box = Open<qorgame::CGameMsgWnd>(L"GameMsgWindow");
    box->SetOpenOnClose(dir.Wide("docs/Karvath").c_str());
    Run(*box, kAppearFrames);
    EXPECT_EQ(shell.Count("StartFolderOpener"), 0u);
    button.clicked = true;
    Run(*box, 1);
    EXPECT_EQ(shell.Count("StartFolderOpener " + real), 1u);
    EXPECT_TRUE(box->GetOpenOnClose().empty());
    Run(*box, kDisappearFrames);
    EXPECT_EQ(shell.Count("StartFolderOpener"), 1u);
    // The next opening does not show it again.
    Open(L"GameMsgWindow");
    Run(*box, kAppearFrames);
    box->Close();
    Run(*box, kDisappearFrames);
    EXPECT_EQ(shell.Count("StartFolderOpener"), 1u);

    // A file, a relative path or a folder outside the documents is refused with a logged error.
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "docs/readme.txt", "x"));
    for (const std::wstring& path : {dir.Wide("docs/readme.txt"), std::wstring(L"docs"), dir.Wide("user")})
    {
        qortest::LogCapture log;
        box->SetOpenOnClose(path.c_str());
        Open(L"GameMsgWindow");
        Run(*box, kAppearFrames);
        box->Close();
        const std::string text = log.Text();
        EXPECT_NE(text.find("CGameMsgWnd::Close. Folder not opened"), std::string::npos) << text;
        Run(*box, kDisappearFrames);
    }
    EXPECT_EQ(shell.Count("StartFolderOpener"), 1u);
}

TEST_F(MessageWindows, ExitQuestionLeavesTheGameOnlyOnYesAndAfterItsAnimation)
{
    struct Case
    {
        const char* what;
        const wchar_t* command; // null: Escape
        bool leaves;
    };
    const Case cases[] = {
        {"Yes", L"ExitBCYes", true},
        {"No", L"ExitBCNo", false},
        {"Escape", nullptr, false},
    };
    for (const Case& c : cases)
    {
        game->m_stateQueue.clear();
        auto exit = Open<qorgame::CExitMenu>(L"ExitWindow");
        ASSERT_TRUE(exit);
        // Escape while it appears is not taken.
        Frame({qorplatform::kVkEscape});
        exit->Update(kFrame, &cursor);
        Run(*exit, kAppearFrames);
        ASSERT_EQ(exit->GetShowState(), 0) << c.what;
        if (c.command != nullptr)
        {
            qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(c.command);
        }
        else
        {
            Frame({qorplatform::kVkEscape});
            exit->Update(kFrame, &cursor);
        }
        EXPECT_EQ(exit->GetShowState(), -1) << c.what;
        Run(*exit, kDisappearFrames - 1);
        EXPECT_TRUE(game->m_stateQueue.empty()) << c.what;
        Run(*exit, 1);
        EXPECT_EQ(game->m_stateQueue, c.leaves ? std::list<int32_t>{5} : std::list<int32_t>{}) << c.what;
        EXPECT_FALSE(game->IsInOrderList(L"ExitWindow")) << c.what;
    }
}

TEST_F(MessageWindows, ProfileRemovalShowsTheNameAndSetsItsFilesAsideOnce)
{
    struct Label
    {
        const wchar_t* profile;
        const wchar_t* label;
    };
    const Label labels[] = {
        {L"anna.sav", L"anna"}, {L"a.b.c", L"a"}, {L".x", L"x"}, {L"", L""}, {L"...", L""}, {L"bob", L"bob"},
    };
    for (const Label& l : labels)
    {
        EXPECT_EQ(qorgame::CUserDestroyMenu::ProfileLabel(l.profile), l.label) << guitest::Narrow(l.profile);
    }

    // No damaged profile: the window does not open.
    EXPECT_FALSE(game->OpenModalWindow(L"UserDestroyWindow", L""));
    EXPECT_FALSE(game->IsInOrderList(L"UserDestroyWindow"));

    players.AddDamaged(L"anna.sav");
    players.AddDamaged(L"bob");
    auto notice = Open<qorgame::CUserDestroyMenu>(L"UserDestroyWindow");
    ASSERT_TRUE(notice);
    EXPECT_EQ(LabelText(*notice, L"Name"), L"anna");
    Run(*notice, kAppearFrames);
    button.clicked = true;
    Run(*notice, kDisappearFrames);
    EXPECT_EQ(players.GetPendingDeletes().size(), 2u) << "not before the animation ends";
    Run(*notice, 1);
    EXPECT_EQ(players.GetPendingDeletes(), std::vector<std::wstring>{L"bob"});
    Run(*notice, 10);
    EXPECT_EQ(players.GetPendingDeletes().size(), 1u);

    // The next opening takes the next name.
    Open(L"UserDestroyWindow");
    EXPECT_EQ(LabelText(*notice, L"Name"), L"bob");
}

TEST_F(MessageWindows, DemoFormsHoldTheWidgetsTheWindowsLookFor)
{
    const char* demo = std::getenv("QOR_DEMO_DATA_DIR");
    ASSERT_NE(demo, nullptr) << "QOR_DEMO_DATA_DIR is not set";
    struct Case
    {
        const wchar_t* name;
        const char* file;
        std::vector<const wchar_t*> widgets;
    };
    const Case cases[] = {
        {L"GameMsgWindow",
         "gamemessagewindow.xml",
         {L"GameMsgWnd_LTitleWnd", L"GameMsgWnd_LGameMsg", L"GameMsgWnd_BtOk"}},
        {L"ExitWindow", "exitmenu.xml", {L"BYes", L"BNo"}},
        {L"UserDestroyWindow", "userdestroymenu.xml", {L"Name", L"BOk"}},
        {L"NoSoundWindow", "nosound.xml", {L"BOk"}},
        {L"BadWindowModeWindow", "badwindowmode.xml", {L"BOk"}},
        {L"BeyondWindow", "beyondmenu.xml", {L"Title", L"Text", L"BOk"}},
        {L"CongratulationsWindow", "congratulationsmenu.xml", {L"Title", L"Text", L"BOk"}},
        {L"WinWindow", "winmenu.xml", {L"Text", L"Text2", L"TextSE", L"BOk"}},
    };
    for (const Case& c : cases)
    {
        const std::string what = guitest::Narrow(c.name);
        const std::string form = qortest::ReadFileBytes(std::string(demo) + "/interface/windows/" + c.file);
        ASSERT_FALSE(form.empty()) << what;
        ASSERT_TRUE(qortest::WriteFileBytes(dir / ("game/data/interface/windows/" + std::string(c.file)), form));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
        ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(c.name))) << what;
        std::shared_ptr<qorgame::CGUIForm> window = game->GetWindow(c.name);
        EXPECT_FALSE(window->GetVisible()) << what;
        for (const wchar_t* widget : c.widgets)
        {
            EXPECT_NE(window->GetChild(widget), nullptr) << what << " " << guitest::Narrow(widget);
        }
    }
    // The exit question's buttons run the commands the shell binds.
    std::shared_ptr<qorgame::CGUIForm> exit = game->GetWindow(L"ExitWindow");
    EXPECT_EQ(exit->GetChild(L"BYes")->GetCommand(qorgame::GUI_EVENT_MOUSE_UP), L"ExitBCYes");
    EXPECT_EQ(exit->GetChild(L"BNo")->GetCommand(qorgame::GUI_EVENT_MOUSE_UP), L"ExitBCNo");
}
