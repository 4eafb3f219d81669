// The 24 registered windows: their records, the registration's refusals, the makers installed or stood in, the
// commands each window binds as it is made, and those commands over recording windows.

#include <gtest/gtest.h>

#include <set>

#include "ShellFixture.h"
#include "audio/AudioPlatformNull.h"
#include "objects/ScriptFunctions.h"
#include "shell/ShellWindows.h"
#include "sound/SoundSystemWinClassic.h"
#include "support/LogCapture.h"
#include "video/VideoPlayer.h"

using shelltest::Narrow;
using shelltest::ShellTest;

namespace
{

// A recording window that also answers the commands' interfaces ("EscWindow CloseWithChoice 1").
class CShellCommandWindow : public qortest::CRecordingShellWindow,
                            public CShellPauseWindow,
                            public CShellAnswerWindow,
                            public CShellHintModeWindow,
                            public CShellOptionsWindow
{
public:
    void CloseWithChoice(int32_t choice) override { Note(L"CloseWithChoice " + std::to_wstring(choice)); }
    void CloseAndOpen(int32_t which) override { Note(L"CloseAndOpen " + std::to_wstring(which)); }
    void CloseWithAnswer(int32_t answer) override { Note(L"CloseWithAnswer " + std::to_wstring(answer)); }
    void SelectHintMode(bool casual) override { Note(casual ? L"SelectHintMode 1" : L"SelectHintMode 0"); }
    void Apply() override { Note(L"Apply"); }
    void Cancel() override { Note(L"Cancel"); }
    void SelectPreviousLanguage() override { Note(L"SelectPreviousLanguage"); }
    void SelectNextLanguage() override { Note(L"SelectNextLanguage"); }

private:
    void Note(const std::wstring& line)
    {
        if (qortest::ShellWindowJournal() != nullptr)
        {
            qortest::ShellWindowJournal()->lines.push_back(std::wstring(GetName()) + L" " + line);
        }
    }
};

struct SShellTableRow
{
    const wchar_t* name;
    const wchar_t* path;
    std::vector<const wchar_t*> commands;
};

const std::vector<SShellTableRow>& ShellTableRows()
{
    static const std::vector<SShellTableRow> rows = {
        {L"MainMenuWindow", L"data\\interface\\mainmenu\\mainmenu.xml", {}},
        {L"OptionsWindow",
         L"data\\interface\\windows\\optionsmenu.xml",
         {L"OptionsBCApply", L"OptionsBCCancel", L"OptionsBCCredits", L"OptionsBCLangLeft", L"OptionsBCLangRight",
          L"OptionsCheckFullClickDisable", L"OptionsCheckStoreClickDisable"}},
        {L"BadWindowModeWindow", L"data\\interface\\windows\\badwindowmode.xml", {}},
        {L"CreditsWindow", L"data\\interface\\windows\\creditsmenu.xml", {}},
        {L"ExitWindow", L"data\\interface\\windows\\exitmenu.xml", {L"ExitBCYes", L"ExitBCNo"}},
        {L"UserDestroyWindow", L"data\\interface\\windows\\userdestroymenu.xml", {}},
        {L"NoSoundWindow", L"data\\interface\\windows\\nosound.xml", {}},
        {L"SelectDifficultyWindow", L"data\\interface\\windows\\selectdifficultymenu.xml", {}},
        {L"CustomDifficultyWindow",
         L"data\\interface\\windows\\customdifficultymenu.xml",
         {L"CustomDifficultyApply", L"CustomDifficultyClose"}},
        {L"WinWindow", L"data\\interface\\windows\\winmenu.xml", {}},
        {L"PlayWindow", L"data\\interface\\windows\\playmenu.xml", {L"PMStartNewGameSE", L"PMStartNewGameCE"}},
        {L"ExtrasExtWindow", L"data\\interface\\windows\\extrasmenuext.xml", {}},
        {L"GuideWindow", L"data\\interface\\windows\\guidewnd.xml", {}},
        {L"SelectHintWindow", L"data\\interface\\windows\\selecthintmenu.xml", {L"BCasualClick", L"BExpertClick"}},
        {L"EscWindow",
         L"data\\interface\\windows\\escmenu.xml",
         {L"EscBCContinue", L"EscBCOptions", L"EscBCSelectDifficulty", L"EscBCExit", L"EscBCStrategy", L"EscBCTasks",
          L"EscBCCollection", L"EscBCAchievements", L"EscBCMagicMachine"}},
        {L"TasksWindow", L"data\\interface\\windows\\taskmenu.xml", {}},
        {L"AchievementWindow", L"data\\interface\\windows\\achievementmenu.xml", {}},
        {L"AchievementMoveWindow", L"data\\interface\\sidebarwindow\\achievementmovemenu.xml", {}},
        {L"DialogInterface", L"data\\interface\\text\\dialoginterface.xml", {}},
        {L"RolikInterface", L"data\\interface\\text\\rolikinterfacemenu.xml", {}},
        {L"BeyondWindow", L"data\\interface\\windows\\beyondmenu.xml", {}},
        {L"GameMsgWindow", L"data\\interface\\windows\\gamemessagewindow.xml", {}},
        {L"CongratulationsWindow", L"data\\interface\\windows\\congratulationsmenu.xml", {}},
        {L"GameStartOverWindow", L"data\\interface\\windows\\gamestartovermenu.xml", {}},
    };
    return rows;
}

class ShellWindowTableTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        qorgame::GlobalScriptSystemDestroy();
        g_pCurrentLogic = new CLogic();
    }
    void TearDown() override
    {
        GetShellWindowMakers().clear();
        qorgame::GlobalScriptSystemDestroy();
        ShellTest::TearDown();
    }
    // Every window of the table made by its installed maker: the recording command window.
    void InstallRecordingMakers()
    {
        for (const SShellTableRow& row : ShellTableRows())
        {
            SetShellWindowMaker<CShellCommandWindow>(row.name);
        }
    }
    // Registers the table and loads every window, each taking its registered name as its form file.
    void RegisterAndLoad()
    {
        ASSERT_TRUE(game->RegisterWindows());
        for (const CGame::WindowInfoPtr& info : game->m_registeredWindows)
        {
            info->m_path = info->m_name;
            ASSERT_TRUE(game->LoadWindowPr(info)) << Narrow(info->m_name);
        }
        TakeLines();
    }
    static bool Bound(const wchar_t* command)
    {
        return qorgame::CGlobalScriptSystemGetInstance()->CommandBinded(command);
    }
    static void Fire(const wchar_t* command) { qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(command); }
};

} // namespace

TEST_F(ShellWindowTableTest, TheTwentyFourRecordsInTableOrder)
{
    ASSERT_TRUE(game->RegisterWindows());
    const std::vector<SShellTableRow>& rows = ShellTableRows();
    ASSERT_EQ(game->m_registeredWindows.size(), rows.size());
    auto info = game->m_registeredWindows.begin();
    for (const SShellTableRow& row : rows)
    {
        EXPECT_EQ((*info)->m_name, row.name);
        EXPECT_EQ((*info)->m_path, row.path) << Narrow(row.name);
        EXPECT_EQ((*info)->m_flags, 0x90009u) << Narrow(row.name);
        EXPECT_EQ((*info)->m_updatePriority, 0) << Narrow(row.name);
        EXPECT_EQ((*info)->m_renderPriority, 0) << Narrow(row.name);
        EXPECT_TRUE(game->m_windowFactory.IsRegistered(row.name)) << Narrow(row.name);
        ++info;
    }
    EXPECT_EQ(game->m_windowFactory.GetCount(), rows.size());

    // The paths come from the logic: without it nothing is registered.
    game = std::make_unique<CGame>();
    delete g_pCurrentLogic;
    g_pCurrentLogic = nullptr;
    EXPECT_FALSE(game->RegisterWindows());
    EXPECT_TRUE(game->m_registeredWindows.empty());
}

TEST_F(ShellWindowTableTest, RegistrationRefusesTakenAndEmptyNames)
{
    ASSERT_TRUE(game->RegisterWindow<qortest::CRecordingShellWindow>(L"MainMenuWindow", L"first.xml"));
    {
        qortest::LogCapture log;
        EXPECT_FALSE(game->RegisterWindow<qortest::CPlainShellForm>(L"MainMenuWindow", L"second.xml"));
        const std::string text = log.Text();
        const std::string line = "CGame::RegisterWindow. Register window name - MainMenuWindow";
        ASSERT_NE(text.find(line), std::string::npos) << text;
        EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << "one error line\n" << text;
    }
    EXPECT_EQ(game->GetWindowInfo(L"MainMenuWindow")->m_path, L"first.xml");
    std::unique_ptr<qorgame::CGUIForm> made(game->m_windowFactory.CreateObject(L"MainMenuWindow"));
    EXPECT_NE(dynamic_cast<qortest::CRecordingShellWindow*>(made.get()), nullptr) << "the first maker stays";

    qortest::LogCapture log;
    EXPECT_FALSE(game->RegisterWindow<qortest::CRecordingShellWindow>(L"", L"x.xml"));
    EXPECT_FALSE(game->RegisterWindow(L"NoMaker", L"x.xml", nullptr));
    EXPECT_EQ(log.Text(), "") << "an empty name is refused without a line";
    EXPECT_FALSE(game->IsRegisteredWindow(L"NoMaker"));
}

TEST_F(ShellWindowTableTest, MakingEachWindowBindsItsRowsCommandsOnce)
{
    SetShellWindowMaker<CShellCommandWindow>(L"EscWindow");
    SetShellWindowMaker<CShellCommandWindow>(L"GuideWindow");
    SetShellWindowMaker(L"GuideWindow", nullptr);
    EXPECT_EQ(GetShellWindowMakers().count(L"GuideWindow"), 0u) << "a null maker removes the entry";
    ASSERT_TRUE(game->RegisterWindows());

    std::set<std::wstring> expected;
    qortest::LogCapture log;
    for (const SShellTableRow& row : ShellTableRows())
    {
        std::unique_ptr<qorgame::CGUIForm> window(game->m_windowFactory.CreateObject(row.name));
        ASSERT_TRUE(window) << Narrow(row.name);
        const std::wstring name = row.name;
        // The installed maker makes its window; the exit window's stand-in is a form that cannot open.
        if (name == L"EscWindow")
        {
            EXPECT_NE(dynamic_cast<CShellCommandWindow*>(window.get()), nullptr);
        }
        else if (name == L"ExitWindow")
        {
            EXPECT_EQ(dynamic_cast<CShellShowWindow*>(window.get()), nullptr);
        }
        else
        {
            EXPECT_NE(dynamic_cast<CShellStandInWindow*>(window.get()), nullptr) << Narrow(row.name);
        }
        expected.insert(row.commands.begin(), row.commands.end());
        // Exactly the commands of the rows made so far are bound.
        for (const SShellTableRow& other : ShellTableRows())
        {
            for (const wchar_t* command : other.commands)
            {
                EXPECT_EQ(Bound(command), expected.count(command) != 0)
                    << Narrow(command) << " after making " << Narrow(row.name);
            }
        }
    }
    EXPECT_EQ(log.Text().find("already exists"), std::string::npos) << "each command is bound once";
}

TEST_F(ShellWindowTableTest, CommandsReachTheirWindows)
{
    InstallRecordingMakers();
    RegisterAndLoad();
    struct Case
    {
        const wchar_t* command;
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        // The pause window: closing with a choice, closing and then opening.
        {L"EscBCContinue", {L"EscWindow CloseWithChoice 0"}},
        {L"EscBCOptions", {L"EscWindow CloseWithChoice 1"}},
        {L"EscBCSelectDifficulty", {L"EscWindow CloseWithChoice 2"}},
        {L"EscBCExit", {L"EscWindow CloseWithChoice 3"}},
        {L"EscBCStrategy", {L"EscWindow CloseAndOpen 0"}},
        {L"EscBCTasks", {L"EscWindow CloseAndOpen 1"}},
        {L"EscBCCollection", {L"EscWindow CloseAndOpen 2"}},
        {L"EscBCAchievements", {L"EscWindow CloseAndOpen 3"}},
        {L"EscBCMagicMachine", {L"EscWindow CloseAndOpen 4"}},
        // The hint mode, the answers.
        {L"BCasualClick", {L"SelectHintWindow SelectHintMode 1"}},
        {L"BExpertClick", {L"SelectHintWindow SelectHintMode 0"}},
        {L"CustomDifficultyApply", {L"CustomDifficultyWindow CloseWithAnswer 1"}},
        {L"CustomDifficultyClose", {L"CustomDifficultyWindow CloseWithAnswer 0"}},
        {L"ExitBCYes", {L"ExitWindow CloseWithAnswer 1"}},
        {L"ExitBCNo", {L"ExitWindow CloseWithAnswer 0"}},
        // The options window and the windows it opens.
        {L"OptionsBCApply", {L"OptionsWindow Apply"}},
        {L"OptionsBCLangLeft", {L"OptionsWindow SelectPreviousLanguage"}},
        {L"OptionsBCLangRight", {L"OptionsWindow SelectNextLanguage"}},
        {L"OptionsBCCancel", {L"OptionsWindow Cancel"}},
        {L"OptionsBCCredits", {L"CreditsWindow Show"}},
        {L"OptionsCheckFullClickDisable", {L"BadWindowModeWindow Show"}},
        {L"OptionsCheckStoreClickDisable", {}},
        // The play window opens the start-over window for the main game or the bonus chapter.
        {L"PMStartNewGameSE", {L"GameStartOverWindow Show 0"}},
        {L"PMStartNewGameCE", {L"GameStartOverWindow Show 1"}},
    };
    for (const Case& row : cases)
    {
        Fire(row.command);
        EXPECT_EQ(TakeLines(), row.lines) << Narrow(row.command);
        const bool opens = row.lines.size() == 1 && row.lines[0].find(L" Show") != std::wstring::npos;
        EXPECT_EQ(game->IsModalWindowOpen(), opens) << Narrow(row.command) << ": opened modally";
        for (const CGame::WindowInfoPtr& info : game->m_registeredWindows)
        {
            game->CloseWindow(info->m_name);
        }
    }

    // Windows of no command interface (plain forms), and a game without the windows, do nothing.
    GetShellWindowMakers().clear();
    for (const SShellTableRow& row : ShellTableRows())
    {
        SetShellWindowMaker<qortest::CPlainShellForm>(row.name);
    }
    game = std::make_unique<CGame>();
    RegisterAndLoad();
    auto fireAll = [&](const char* what)
    {
        for (const Case& row : cases)
        {
            Fire(row.command);
            EXPECT_TRUE(TakeLines().empty()) << what << ": " << Narrow(row.command);
            EXPECT_FALSE(game && game->IsModalWindowOpen()) << what << ": " << Narrow(row.command);
        }
    };
    fireAll("plain forms");
    game = std::make_unique<CGame>();
    {
        qortest::LogCapture log;
        fireAll("no windows");
        EXPECT_EQ(log.Text(), "") << "a command without its window opens nothing";
    }
    game.reset();
    fireAll("no game object");
}

TEST_F(ShellWindowTableTest, CancellingTheOptionsPutsBackTheVolumesOfTheOpening)
{
    qorplatform::CAudioPlatformNull audio;
    qorplatform::SetAudioPlatform(&audio);
    qorsound::CBaseInitParamSoundSystem params;
    params.SetMaxIndexVolume(5);
    ASSERT_TRUE(qorsound::CGlobalSoundSystemGetInstance2()->Init(&params));
    qorsound::CGlobalSoundSystemGetInstance2()->StopWorkLoop();
    qorsound::CBaseSoundSystem* sound = qorsound::CGlobalSoundSystemGetInstance();

    auto setOptions = [](float volume, int32_t cursor)
    {
        g_fSoundVolume = volume;
        g_fMusikVolume = volume + 0.1f;
        g_fEffectVolume = volume + 0.2f;
        g_fVoiceoverVolume = volume + 0.3f;
        qorgame::GetCurrentPlayer().CursorWindows = cursor;
    };
    auto expectOptions = [&](float volume, int32_t cursor, const char* what)
    {
        EXPECT_FLOAT_EQ(g_fSoundVolume, volume) << what;
        EXPECT_FLOAT_EQ(g_fVoiceoverVolume, volume + 0.3f) << what;
        EXPECT_EQ(qorgame::GetCurrentPlayer().CursorWindows, cursor) << what;
        // Groups 0, 1, 2, 3: sound, music, effects, voice-over.
        EXPECT_FLOAT_EQ(sound->GetTypeVolume(0), volume) << what;
        EXPECT_FLOAT_EQ(sound->GetTypeVolume(1), volume + 0.1f) << what;
        EXPECT_FLOAT_EQ(sound->GetTypeVolume(2), volume + 0.2f) << what;
        EXPECT_FLOAT_EQ(sound->GetTypeVolume(3), volume + 0.3f) << what;
    };

    // An options window that opens but has no options interface to ask.
    SetShellWindowMaker<qortest::CRecordingShellWindow>(L"OptionsWindow");
    ASSERT_TRUE(game->RegisterWindows());
    CGame::WindowInfoPtr options = game->GetWindowInfo(L"OptionsWindow");
    options->m_path = L"OptionsWindow";
    ASSERT_TRUE(game->LoadWindowPr(options));

    // Before any opening there is nothing to put back.
    sound->SetVolume(0, 0.05f);
    setOptions(0.5f, 0);
    Fire(L"OptionsBCCancel");
    EXPECT_FLOAT_EQ(g_fSoundVolume, 0.5f);
    EXPECT_FLOAT_EQ(sound->GetTypeVolume(0), 0.05f);

    // Without the interface the volumes come back all the same.
    setOptions(0.1f, 1);
    ASSERT_TRUE(game->OpenModalWindow(L"OptionsWindow", L"EscWindow"));
    setOptions(0.6f, 0);
    Fire(L"OptionsBCCancel");
    expectOptions(0.1f, 1, "a window without the interface");

    // The options window is asked after the volumes are back.
    InstallRecordingMakers();
    game = std::make_unique<CGame>();
    RegisterAndLoad();
    setOptions(0.2f, 0);
    ASSERT_TRUE(game->OpenModalWindow(L"OptionsWindow", L""));
    setOptions(0.4f, 1);
    TakeLines();
    Fire(L"OptionsBCCancel");
    expectOptions(0.2f, 0, "recording window");
    EXPECT_EQ(TakeLines(), std::vector<std::wstring>{L"OptionsWindow Cancel"});

    g_fSoundVolume = g_fMusikVolume = g_fEffectVolume = g_fVoiceoverVolume = 0.8f;
    qorvideo::GlobalVideoSystemDestroy();
    qorsound::GlobalSoundSystemDestroy();
    qorplatform::SetAudioPlatform(nullptr);
}
