// The information pop-ups' texts and their ways of closing, and the end-of-game window's completion counters, texts
// and saving, as the game object opens them.

#include <gtest/gtest.h>

#include "MessageWindowsFixture.h"

using namespace msgtest;

TEST_F(MessageWindows, PopupsShowTheirTextsWhenTheyOpen)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* group;
    };
    for (const Case& c : {Case{L"BeyondWindow", L"k_ghost_window"}, Case{L"CongratulationsWindow", L"k_mm_bonus"}})
    {
        const std::string what = guitest::Narrow(c.name);
        ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(c.name)));
        auto popup = game->GetWindow<qorgame::CInfoPopupWindow>(c.name);
        ASSERT_TRUE(popup) << what;
        EXPECT_EQ(popup->GetDefaultGroup(), c.group);

        // Two names: the pop-up's own group; nothing shows before the opening.
        popup->SetText(L"title", L"body");
        EXPECT_EQ(LabelText(*popup, L"Title"), L"") << what;
        Open(c.name);
        EXPECT_EQ(LabelText(*popup, L"Title"), std::wstring(c.group) + L"/title en") << what;
        EXPECT_EQ(LabelText(*popup, L"Text"), std::wstring(c.group) + L"/body en") << what;

        // Four: a group each. Set while it is open they wait for a language change or the next opening.
        popup->SetTexts(L"msg", L"title2", L"other", L"body2");
        EXPECT_EQ(LabelText(*popup, L"Text"), std::wstring(c.group) + L"/body en") << what;
        Language("de");
        popup->ReLoadTexts();
        EXPECT_EQ(LabelText(*popup, L"Title"), L"msg/title2 de") << what;
        EXPECT_EQ(LabelText(*popup, L"Text"), L"other/body2 de") << what;
        Language("en");
        Run(*popup, kAppearFrames);
        popup->Close();
        Run(*popup, kDisappearFrames);
        Open(c.name);
        EXPECT_EQ(LabelText(*popup, L"Text"), L"other/body2 en") << what;
    }
}

TEST_F(MessageWindows, PopupsAndTheEndWindowCloseByOkPadAndSkipBesideTheirButton)
{
    struct Case
    {
        const char* what;
        bool click;
        int pad;
        int32_t skip;
        bool withButton;
        bool popupCloses;
        bool winCloses;
    };
    const Case cases[] = {
        {"OK", true, 0, 0, true, true, true},
        {"pad A", false, 1, 0, true, true, true},
        {"pad B", false, 2, 0, true, true, true},
        {"skip mode", false, 0, 2, true, true, false},
        {"pad X", false, 3, 0, true, false, false},
        {"pad B without a button", false, 2, 0, false, false, false},
        {"skip mode without a button", false, 0, 2, false, false, false},
    };
    for (const wchar_t* name : {L"BeyondWindow", L"CongratulationsWindow", L"WinWindow"})
    {
        const bool win = std::wstring(name) == L"WinWindow";
        for (const Case& c : cases)
        {
            const std::string what = guitest::Narrow(name) + " " + c.what;
            std::shared_ptr<qorgame::CGUIForm> window = Open(name);
            ASSERT_TRUE(window) << what;
            if (!c.withButton)
            {
                dynamic_cast<CMsgTestHooks&>(*window).UseButton(nullptr);
            }
            Run(*window, kAppearFrames);
            button.clicked = c.click;
            qorgame::DebugSkipMode = c.skip;
            Frame({}, c.pad);
            window->Update(kFrame, &cursor);
            qorgame::DebugSkipMode = 0;
            button.clicked = false;
            const bool closes = win ? c.winCloses : c.popupCloses;
            EXPECT_EQ(State(*window), closes ? -1 : 0) << what;
            auto* notice = dynamic_cast<qorgame::COkNoticeWindow*>(window.get());
            if (!closes)
            {
                if (auto* popup = dynamic_cast<qorgame::CInfoPopupWindow*>(window.get()))
                {
                    popup->Close();
                }
                else
                {
                    dynamic_cast<qorgame::CWinMenu&>(*window).Close();
                }
            }
            Run(*window, kDisappearFrames);
            EXPECT_FALSE(game->IsInOrderList(name)) << what;
            ASSERT_NE(notice, nullptr);
        }
    }
}

TEST_F(MessageWindows, EndWindowMarksNewCompletionsAndSavesThem)
{
    struct Case
    {
        const char* what;
        int32_t main, bonus;
        int32_t mainAfter, bonusAfter;
        // Visible afterwards: "Text", "Text2", "TextSE" (from all visible).
        const char* shown;
    };
    const Case cases[] = {
        {"both new: the bonus text wins", 1, 1, 2, 2, "100"},
        {"main game new", 1, 0, 2, 0, "010"},
        {"bonus chapter new", 0, 1, 0, 2, "100"},
        {"later completions", 2, 3, 2, 3, "111"},
        {"none", 0, 0, 0, 0, "111"},
    };
    for (const Case& c : cases)
    {
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.FinishState1 = c.main;
        player.FinishState2 = c.bonus;
        ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(L"WinWindow")));
        auto win = game->GetWindow<qorgame::CWinMenu>(L"WinWindow");
        for (const wchar_t* label : {L"Text", L"Text2", L"TextSE"})
        {
            win->GetChild(label)->SetVisible(true);
        }
        Open(L"WinWindow");
        EXPECT_EQ(player.FinishState1, c.mainAfter) << c.what;
        EXPECT_EQ(player.FinishState2, c.bonusAfter) << c.what;
        std::string shown;
        for (const wchar_t* label : {L"Text", L"Text2", L"TextSE"})
        {
            shown += win->GetChild(label)->GetVisible() ? '1' : '0';
        }
        EXPECT_EQ(shown, c.shown) << c.what;
        win->Close();
        Run(*win, kDisappearFrames);
    }
}

TEST_F(MessageWindows, EndWindowWritesChangedSettingsAndANamedProfile)
{
    struct Case
    {
        const char* what;
        bool changed;
        const wchar_t* name;
        bool settingsWritten;
        bool profileSaved;
    };
    const Case cases[] = {
        {"settings unchanged, no name", false, L"", false, false},
        {"settings changed, no name", true, L"", true, false},
        {"settings unchanged, a name", false, L"Anna", false, true},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove(dir / "gameini.xml");
        qorgame::GetCurrentPlayer().Name = c.name;
        qorgame::GetCurrentPlayer().FinishState1 = 1;
        game->SetSettingsChanged(c.changed);
        const size_t before = players.GetPlayers().size();
        Open(L"WinWindow");
        EXPECT_EQ(std::filesystem::exists(dir / "gameini.xml"), c.settingsWritten) << c.what;
        EXPECT_FALSE(game->IsSettingsChanged()) << c.what;
        EXPECT_EQ(players.GetPlayers().size(), before + (c.profileSaved ? 1u : 0u)) << c.what;
        if (c.profileSaved)
        {
            EXPECT_EQ(players.GetPlayers().back().FinishState1, 2) << c.what;
        }
        auto win = game->GetWindow<qorgame::CWinMenu>(L"WinWindow");
        win->Close();
        Run(*win, kDisappearFrames);
    }
}

TEST_F(MessageWindows, TheProgramsMakersMakeEachWindowWithItsStartingValues)
{
    GetShellWindowMakers().clear();
    qorgame::InstallMessageWindowMakers();
    const std::pair<const wchar_t*, bool (*)(qorgame::CGUIForm*)> rows[] = {
        {L"GameMsgWindow",
         [](qorgame::CGUIForm* w)
         {
             auto* box = dynamic_cast<qorgame::CGameMsgWnd*>(w);
             return box != nullptr && box->GetShowState() == -1 && box->GetOpenOnClose().empty();
         }},
        {L"ExitWindow",
         [](qorgame::CGUIForm* w)
         {
             auto* exit = dynamic_cast<qorgame::CExitMenu*>(w);
             return exit != nullptr && exit->GetQuit() == 0 && exit->GetShowState() == 0;
         }},
        {L"UserDestroyWindow",
         [](qorgame::CGUIForm* w) { return dynamic_cast<qorgame::CUserDestroyMenu*>(w) != nullptr; }},
        {L"NoSoundWindow", [](qorgame::CGUIForm* w) { return dynamic_cast<qorgame::CNoSoundMenu*>(w) != nullptr; }},
        {L"BadWindowModeWindow",
         [](qorgame::CGUIForm* w) { return dynamic_cast<qorgame::CBadWindowModeMenu*>(w) != nullptr; }},
        {L"BeyondWindow",
         [](qorgame::CGUIForm* w)
         {
             auto* popup = dynamic_cast<qorgame::CBeyondMenu*>(w);
             return popup != nullptr && popup->GetDefaultGroup() == L"k_ghost_window";
         }},
        {L"CongratulationsWindow",
         [](qorgame::CGUIForm* w)
         {
             auto* popup = dynamic_cast<qorgame::CCongratulationsMenu*>(w);
             return popup != nullptr && popup->GetDefaultGroup() == L"k_mm_bonus";
         }},
        {L"WinWindow", [](qorgame::CGUIForm* w) { return dynamic_cast<qorgame::CWinMenu*>(w) != nullptr; }},
    };
    EXPECT_EQ(GetShellWindowMakers().size(), std::size(rows));
    for (const auto& [name, check] : rows)
    {
        const auto found = GetShellWindowMakers().find(name);
        ASSERT_NE(found, GetShellWindowMakers().end()) << guitest::Narrow(name);
        std::unique_ptr<qorgame::CGUIForm> window(found->second->Create());
        EXPECT_TRUE(check(window.get())) << guitest::Narrow(name);
        // Each answers the shell's opening of its row.
        if (std::wstring(name) == L"UserDestroyWindow")
        {
            EXPECT_NE(dynamic_cast<CShellShowProfileWindow*>(window.get()), nullptr);
        }
        else
        {
            EXPECT_NE(dynamic_cast<CShellShowWindow*>(window.get()), nullptr) << guitest::Narrow(name);
        }
    }
}
