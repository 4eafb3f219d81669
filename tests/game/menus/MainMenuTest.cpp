// The main menu over the menus' fixture: a small form with two start-screen pieces and three caption lines, a
// recording scene and recording intro clips, opened through the game object as after loading or back from the game.

#include <cmath>
#include <set>

#include "MenusFixture.h"
#include "core/DevicePerformance.h"
#include "core/Random.h"
#include "menus/MainMenu.h"
#include "menus/MainMenuAnim.h"
#include "menus/MenuLinks.h"
#include "interface/WinMenu.h"
#include "interface/RolikInterfaceMenu.h"
#include "app/UserSettingsXml.h"
#include "saves/BasePlayers.h"
#include "shell/ShellPlatformNull.h"
#include "support/LogCapture.h"
#include "support/RecordingShellWindow.h"
#include "support/SolidTga.h"
#include "video/VideoObject3D.h"

namespace menutest
{
namespace
{

using qorgame::CMainMenu;

std::vector<std::string>* g_journal = nullptr;
std::set<std::wstring> g_missingClips;

void Note(const std::string& line)
{
    if (g_journal != nullptr)
    {
        g_journal->push_back(line);
    }
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

class CRecordingScene : public qorgame::CMainMenuAnim
{
public:
    int32_t Update(float dt, qorgame::CMouseCursor*) override
    {
        Note("scene update " + std::to_string(dt).substr(0, 3));
        return 0;
    }
    void StartAnimations() override { Note("scene start"); }
    void SetClickState(int32_t state) override { Note("scene click " + std::to_string(state)); }
    void PlayVideos() override { Note("scene play"); }
    void PauseVideos() override { Note("scene pause"); }
    void ResumeVideos() override { Note("scene resume"); }
    void DeleteMarkedObjects() override { Note("scene delete"); }
};

class CRecordingClip : public qorgame::CVideoObject3D
{
public:
    bool CreateClip(int32_t, int32_t, const wchar_t* name, const wchar_t*, const wchar_t*) override
    {
        clip = name;
        return g_missingClips.count(name) == 0;
    }
    void Play(float) override { Note("play " + Narrow(clip)); }
    void Stop(int32_t) override { Note("stop " + Narrow(clip)); }
    void SetAlpha(float value) override { alpha = value; }
    int32_t Update(float, qorgame::CMouseCursor*) override { return 0; }
    std::wstring clip;
    float alpha = -1.0f;
};

class CTestMainMenu : public CMainMenu
{
protected:
    std::unique_ptr<qorgame::CMainMenuAnim> NewScene() override { return std::make_unique<CRecordingScene>(); }
    std::unique_ptr<qorgame::CVideoObject3D> NewVideo() override { return std::make_unique<CRecordingClip>(); }
};

// The sounds started, looped and stopped, in order.
class CIntroSounds : public CMenuSounds
{
public:
    bool Play(const std::wstring& name, float, bool) override
    {
        Note("sound " + Narrow(name));
        return true;
    }
    bool PlayLoop(const std::wstring& name, float fade, bool) override
    {
        Note("loop " + Narrow(name) + " " + std::to_string(fade).substr(0, 3));
        return true;
    }
    void Stop(const std::wstring& name, float fade) override
    {
        Note("stop " + Narrow(name) + " " + std::to_string(fade).substr(0, 3));
    }
};

constexpr const char* kMainForm =
    "<Label Name='NameUser'/><Label Name='Privet'/>"
    "<LoaderComponent><Static Name='S_ScreenAlpha' Render2D='0' XMove='2' ZMove='3'/></LoaderComponent>"
    "<LoaderComponent><TextScale Name='S_ScreenAlpha'/></LoaderComponent>"
    "<Rolik><Voiceover Name='IntroVoice'/>"
    "<Text Key='first'/>"
    "<Text Key='one' Time1='1' Time2='3'/>"
    "<Text Key='two' Time1='2' Time2='4' demoendtrailer='1'/>"
    "<Text Key='' Time1='4.5'/>"
    "</Rolik>";

class MainMenuTest : public MenuWindows
{
protected:
    void SetUp() override
    {
        MenuWindows::SetUp();
        g_journal = &journal;
        g_missingClips.clear();
        WriteMesh("main_menu.qorm", EMeshFormat::Model, {objtest::OneTriangleModel("S_ScreenAlpha")});
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/mm_start_screenline.tga", qortest::SolidTga(4, 4, ~0u)));
        const std::string form = dir / "game/data/interface/mainmenu/mainmenu.xml";
        std::filesystem::create_directories(std::filesystem::path(form).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(form, std::string("<Form Name='mainmenu'><Component>") + kMainForm +
                                                      "</Component></Form>"));
        SetLogicGameSoundSystem(&introSounds);
        SetShellWindowMaker<CTestMainMenu>(CMainMenu::kWindowName);
        qorcore::CGlobalDevicePerformanceGetInstance()->SetPerformance(1, EPOD_HIGH);
        // The caption window, made and loaded as the interface does before the menu opens.
        SetShellWindowMaker<CRolikInterfaceMenu>(L"RolikInterface");
        WriteCaptionForm();
        CaptionTexts(L"One", L"Two");
        NewGame();
        qorgame::GetCurrentPlayer().Name = L"Ann";
        qorgame::GetCurrentPlayer().Difficulty.Level = 1;
    }
    void TearDown() override
    {
        g_journal = nullptr;
        MenuWindows::TearDown();
    }

    // The game object again, so that its window table takes the recording menu and the menu loads afresh.
    void NewGame()
    {
        game.reset();
        game = std::make_unique<CGame>();
        game->m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
        ASSERT_TRUE(game->RegisterWindows());
        ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(L"RolikInterface")));
    }
    void WriteCaptionForm()
    {
        const std::string form = dir / "game/data/interface/text/rolikinterfacemenu.xml";
        std::filesystem::create_directories(std::filesystem::path(form).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(form, "<Form Name='rolik'><Component/></Form>"));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    static void CaptionTexts(const wchar_t* one, const wchar_t* two)
    {
        const std::string xml = "<texts><group Name='Video'><phrase Name='one' text='" + Narrow(one) +
                                "'/><phrase Name='two' text='" + Narrow(two) + "'/></group></texts>";
        TiXmlDocument document;
        document.Parse(xml.c_str());
        qorgame::CGlobalTextManagerGetInstance()->Release();
        qorgame::CGlobalTextManagerGetInstance()->Load(document.RootElement());
    }
    std::wstring Caption() const
    {
        auto window = CGame::GetWindow<CRolikInterfaceMenu>(L"RolikInterface");
        return window ? window->GetCurrentLine() : L"<none>";
    }
    CMainMenu& Open(const wchar_t* parameter)
    {
        EXPECT_TRUE(game->OpenWindow(CMainMenu::kWindowName, parameter));
        auto* menu = dynamic_cast<CMainMenu*>(game->GetWindow(CMainMenu::kWindowName).get());
        EXPECT_NE(menu, nullptr);
        journal.clear();
        return *menu;
    }
    // One frame of the menu with the left button pressed or not.
    void Step(CMainMenu& menu, float dt, bool click = false)
    {
        Frame();
        qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
        mouse->ClearStateButtons(true);
        if (click)
        {
            mouse->SetStateButton(0, 1, true);
        }
        menu.Update(dt, &cursor);
    }
    size_t Count(const std::string& line) const { return std::count(journal.begin(), journal.end(), line); }
    bool Has(const std::string& line) const { return Count(line) > 0; }

    CIntroSounds introSounds;
    std::vector<std::string> journal;
};

TEST_F(MainMenuTest, FormEntriesAreRead)
{
    CMainMenu& menu = Open(L"StartAfterLoad");
    ASSERT_EQ(menu.GetComponents().size(), 2u);
    EXPECT_FALSE(menu.GetComponents()[0].textScale);
    EXPECT_FLOAT_EQ(menu.GetComponents()[0].xMove, 2.0f);
    EXPECT_FLOAT_EQ(menu.GetComponents()[0].zMove, 3.0f);
    EXPECT_TRUE(menu.GetComponents()[1].textScale);
    EXPECT_EQ(menu.GetVoiceoverName(), L"IntroVoice");
    const auto& lines = menu.GetCaptionLines();
    ASSERT_EQ(lines.size(), 4u);
    // The first line without times starts at 0; a later one takes the times of the line before.
    EXPECT_FLOAT_EQ(lines[0].time1, 0.0f);
    EXPECT_FLOAT_EQ(lines[0].time2, 0.0f);
    EXPECT_FLOAT_EQ(lines[3].time1, 4.5f);
    EXPECT_FLOAT_EQ(lines[3].time2, 4.0f);
    EXPECT_TRUE(lines[2].endFlag);
    EXPECT_FALSE(lines[1].endFlag);
}

// On a view taller than the design the buttons and the player's name go down to the bottom edge, and the greeting
// above the name goes with it.
TEST_F(MainMenuTest, TheGreetingStaysAboveTheNameAtTheBottomEdge)
{
    CMainMenu& menu = Open(L"StartAfterLoad");
    qorgame::CGUIBaseObject* name = menu.GetChild(L"NameUser");
    qorgame::CGUIBaseObject* greeting = menu.GetChild(L"Privet");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(greeting, nullptr);
    const float keptFovY = FovY;
    FovY = MinViewHeight + 200.0f;
    menu.Init();
    const float nameDrop = name->GetPosition3D().z;
    const float greetingDrop = greeting->GetPosition3D().z;
    FovY = MinViewHeight;
    menu.Init();
    EXPECT_LT(nameDrop, name->GetPosition3D().z) << "the name follows the bottom edge";
    EXPECT_FLOAT_EQ(greetingDrop - greeting->GetPosition3D().z, nameDrop - name->GetPosition3D().z);
    FovY = keptFovY;
}

TEST_F(MainMenuTest, IntroWithoutSkipRunsTheTimeline)
{
    CMainMenu& menu = Open(L"StartAfterLoad");
    EXPECT_EQ(menu.GetState(), CMainMenu::kStateStartScreen);
    for (int i = 0; i < 20; ++i)
    {
        Step(menu, 0.1f);
    }
    EXPECT_EQ(menu.GetState(), CMainMenu::kStateStartScreen) << "nothing happens without a click or a key";

    // The starting click restarts the timer and does not skip the intro.
    Step(menu, 0.1f, true);
    EXPECT_EQ(menu.GetState(), CMainMenu::kStateStartFading);
    EXPECT_FLOAT_EQ(menu.GetIntroTime(), 0.0f);

    struct Row
    {
        float until;
        int32_t state;
    };
    const Row rows[] = {{0.8f, 2}, {0.9f, 3}, {4.9f, 3}, {5.0f, 4}, {5.9f, 4}, {6.0f, 5}, {6.1f, 6}};
    for (const Row& row : rows)
    {
        while (menu.GetIntroTime() < row.until - 1e-4f)
        {
            Step(menu, 0.1f);
        }
        EXPECT_EQ(menu.GetState(), row.state) << "t " << row.until;
    }
    EXPECT_EQ(Count("play Main_Menu"), 1u);
    EXPECT_TRUE(Has("sound IntroVoice"));
    EXPECT_TRUE(Has("sound IntroSound"));
    EXPECT_FALSE(Has("stop IntroSound 1.0"));
    EXPECT_EQ(Count("scene click 0"), 1u) << "the cross-fade advances the scene once";
    EXPECT_FALSE(Has("scene delete"));
    EXPECT_TRUE(Has("stop Main_Menu"));
    EXPECT_TRUE(Has("scene play"));
    EXPECT_EQ(menu.GetVideo(), nullptr);
}

TEST_F(MainMenuTest, ClickDuringTheIntroSkipsToTheMenu)
{
    CMainMenu& menu = Open(L"StartAfterLoad");
    Step(menu, 0.1f, true);
    while (menu.GetIntroTime() < 2.0f)
    {
        Step(menu, 0.1f);
    }
    ASSERT_EQ(menu.GetState(), CMainMenu::kStateIntro);
    journal.clear();
    Step(menu, 0.1f, true);
    EXPECT_EQ(menu.GetState(), CMainMenu::kStateSceneStarting);
    EXPECT_FLOAT_EQ(menu.GetIntroTime(), CMainMenu::kIntroSkipTo);
    EXPECT_TRUE(Has("stop IntroSound 1.0"));
    EXPECT_TRUE(Has("loop AS_MainMenu2 5.0"));
    EXPECT_TRUE(Has("stop IntroVoice 0.0"));
    EXPECT_TRUE(Has("scene delete"));
    EXPECT_EQ(Count("scene update 0.1"), 10u);
    EXPECT_TRUE(Has("scene click 0"));
    Step(menu, 0.1f);
    EXPECT_EQ(menu.GetState(), CMainMenu::kStateMenu);
}

TEST_F(MainMenuTest, WithoutAnyClipTheClickGoesThroughToTheEnd)
{
    g_missingClips = {L"Main_Menu", L"Main_Menu_small"};
    CMainMenu& menu = Open(L"StartAfterLoad");
    Step(menu, 0.5f);
    EXPECT_EQ(menu.GetState(), CMainMenu::kStateStartScreen);
    Step(menu, 0.5f, true);
    EXPECT_EQ(menu.GetState(), CMainMenu::kStateStartFading);
    Step(menu, 0.1f);
    EXPECT_EQ(menu.GetState(), CMainMenu::kStateIntro);
    Step(menu, 0.1f);
    EXPECT_EQ(menu.GetState(), CMainMenu::kStateSceneStarting);
    EXPECT_FALSE(Has("sound IntroSound"));
}

TEST_F(MainMenuTest, ClipChoice)
{
    struct Row
    {
        EPerformanceOfTheDevice level;
        std::set<std::wstring> missing;
        const wchar_t* played;
    };
    const Row rows[] = {
        {EPOD_VERY_LOW, {}, L"Main_Menu_small"},
        {EPOD_LOW, {}, L"Main_Menu_small"},
        {EPOD_AVERAGE, {}, L"Main_Menu"},
        {EPOD_LOW, {L"Main_Menu_small"}, L"Main_Menu"},
        {EPOD_HIGH, {L"Main_Menu"}, L"Main_Menu_small"},
    };
    for (const Row& row : rows)
    {
        g_missingClips = row.missing;
        NewGame();
        qorcore::CGlobalDevicePerformanceGetInstance()->SetPerformance(1, row.level);
        CMainMenu& menu = Open(L"StartAfterLoad");
        auto* clip = dynamic_cast<CRecordingClip*>(menu.GetVideo());
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->clip, row.played) << row.level;
        EXPECT_FLOAT_EQ(clip->alpha, 1.0f);
    }
}

TEST_F(MainMenuTest, CaptionLines)
{
    CMainMenu& menu = Open(L"StartAfterLoad");
    Step(menu, 0.1f, true);
    // t on the intro timer -> the line shown (the later of two overlapping lines wins) and the caption window's
    // line; the second line is a trailer line, which the caption window keeps back before the game is completed.
    struct Row
    {
        float t;
        int32_t line;
        const wchar_t* caption;
    };
    const Row rows[] = {{0.5f, -1, L""}, {1.5f, 1, L"One"}, {2.5f, 2, L""}, {3.5f, 2, L""}, {4.5f, -1, L""}};
    for (const Row& row : rows)
    {
        while (menu.GetIntroTime() < row.t - 1e-4f)
        {
            Step(menu, 0.1f);
        }
        EXPECT_EQ(menu.GetCurrentText(), row.line) << "t " << row.t;
        EXPECT_EQ(Caption(), row.caption) << "t " << row.t;
    }
}

TEST_F(MainMenuTest, NewTextsReachTheShownCaptionWithItsTrailerFlag)
{
    CMainMenu& menu = Open(L"StartAfterLoad");
    Step(menu, 0.1f, true);
    while (menu.GetIntroTime() < 1.5f)
    {
        Step(menu, 0.1f);
    }
    ASSERT_EQ(Caption(), L"One");
    CaptionTexts(L"Uno", L"Dos");
    menu.ReLoadTexts();
    EXPECT_EQ(menu.GetCaptionLines()[1].text, L"Uno");
    EXPECT_EQ(Caption(), L"Uno");

    // The trailer line shown: its flag goes with it, so it stays back until the game is completed.
    while (menu.GetIntroTime() < 2.5f)
    {
        Step(menu, 0.1f);
    }
    ASSERT_EQ(menu.GetCurrentText(), 2);
    menu.ReLoadTexts();
    EXPECT_EQ(Caption(), L"");
    qorgame::GetCurrentPlayer().GameCompleted = true;
    menu.ReLoadTexts();
    EXPECT_EQ(Caption(), L"Dos");
}

TEST_F(MainMenuTest, GlintSweepsAndWaits)
{
    qorcore::SeedRand(7);
    CMainMenu& menu = Open(L"StartPreMainState");
    ASSERT_EQ(menu.GetState(), CMainMenu::kStateMenu);
    const float dt = 0.01f;
    // Measure sweeps (timer below 1) and the gaps after them.
    std::vector<float> sweeps;
    std::vector<float> gaps;
    bool sweeping = menu.GetGlintTime() < 1.0f;
    float run = 0.0f;
    for (int i = 0; i < 4000; ++i)
    {
        Step(menu, dt);
        const bool now = menu.GetGlintTime() < 1.0f;
        run += dt;
        if (now != sweeping)
        {
            (sweeping ? sweeps : gaps).push_back(run);
            run = 0.0f;
            sweeping = now;
        }
    }
    ASSERT_GE(sweeps.size(), 3u);
    for (size_t i = 1; i < sweeps.size(); ++i)
    {
        EXPECT_NEAR(sweeps[i], 1.25f, 0.02f);
    }
    for (size_t i = 1; i < gaps.size(); ++i)
    {
        EXPECT_GE(gaps[i], 5.0f - 0.02f);
        EXPECT_LE(gaps[i], 6.5f + 0.02f);
    }
}

TEST_F(MainMenuTest, PlayOpensTheDifficultyChoiceOnAFirstStart)
{
    struct Row
    {
        const wchar_t* name;
        int32_t level;
        const wchar_t* opened;
    };
    const Row rows[] = {
        {L"", -1, L"SelectDifficultyWindow"},
        {L"", 2, L"PlayWindow"},
        {L"Ann", -1, L"SelectDifficultyWindow"},
        {L"Ann", 1, L"PlayWindow"},
    };
    for (const Row& row : rows)
    {
        game->CloseWindow(L"SelectDifficultyWindow");
        game->CloseWindow(L"PlayWindow");
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.Clear();
        player.Name = row.name;
        player.Difficulty.Level = row.level;
        player.CurrentEpisode = 2;
        CMainMenu::Play();
        // A first start resets the profile, whose difficulty is then not chosen.
        const bool first = std::wstring(row.name).empty();
        const wchar_t* opened = first ? L"SelectDifficultyWindow" : row.opened;
        EXPECT_TRUE(IsOpen(opened)) << Narrow(row.name) << row.level;
        EXPECT_EQ(player.Name, first ? L"Player" : row.name);
        EXPECT_EQ(player.CurrentEpisode, std::wstring(opened) == L"PlayWindow" ? 2 : 0);
    }
    CUserSettingsXml settings;
    EXPECT_EQ(settings.GetValue(L"Game", L"PlayerName").value_or(L""), L"Player");
}

TEST_F(MainMenuTest, ReturnFromTheGameOpensThePlayAndWinWindows)
{
    WriteForm("winmenu.xml", "");
    SetShellWindowMaker<qorgame::CWinMenu>(qorgame::CWinMenu::kWindowName);
    struct Row
    {
        int32_t mainCompletions;
        int32_t bonusCompletions;
        bool winActive;
        bool playRefused;
        bool play;
        bool win;
        // The completions afterwards: the win window marks them seen when it opens. One already on top is not opened
        // again; the play menu opened over it hides it, and it opens again above.
        int32_t mainAfter;
        int32_t bonusAfter;
    };
    const Row rows[] = {
        {0, 0, false, false, false, false, 0, 0}, {1, 0, false, false, true, true, 2, 0},
        {2, 0, false, false, false, false, 2, 0}, {0, 1, false, false, false, true, 0, 2},
        {1, 1, false, false, true, true, 2, 2},   {0, 1, true, false, false, true, 0, 1},
        {1, 0, true, false, true, true, 2, 0},    {1, 1, true, false, true, true, 2, 2},
        {1, 0, true, true, false, true, 1, 0},    {1, 1, true, true, false, true, 1, 1},
    };
    for (const Row& row : rows)
    {
        NewGame();
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        if (row.winActive)
        {
            ASSERT_TRUE(game->OpenModalWindow(L"WinWindow", L""));
        }
        player.FinishState1 = row.mainCompletions;
        player.FinishState2 = row.bonusCompletions;
        const std::string playForm = dir / "game/data/interface/windows/playmenu.xml";
        if (row.playRefused)
        {
            // A play menu whose form is gone does not open.
            std::filesystem::rename(playForm, playForm + ".away");
            qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
            game->GetWindowInfo(L"PlayWindow")->m_window.reset();
        }
        CMainMenu& menu = Open(L"StartPreMainState");
        if (row.playRefused)
        {
            std::filesystem::rename(playForm + ".away", playForm);
            qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
        }
        SCOPED_TRACE(testing::Message() << row.mainCompletions << " " << row.bonusCompletions << " " << row.winActive
                                        << " " << row.playRefused);
        EXPECT_EQ(menu.GetState(), CMainMenu::kStateMenu);
        EXPECT_EQ(IsOpen(L"PlayWindow"), row.play);
        EXPECT_EQ(IsOpen(L"WinWindow"), row.win);
        // The win window opens once, over the play menu.
        EXPECT_EQ(game->m_modalWindows.size(), static_cast<size_t>(row.play) + static_cast<size_t>(row.win));
        EXPECT_EQ(player.FinishState1, row.mainAfter);
        EXPECT_EQ(player.FinishState2, row.bonusAfter);
    }
}

TEST_F(MainMenuTest, ReturnFromTheGameOpensTheWinWindowAndFadesIn)
{
    WriteForm("playmenu.xml", kPlayForm);
    qorgame::GetCurrentPlayer().FinishState1 = 1;
    CMainMenu& menu = Open(L"StartPreMainState");
    EXPECT_EQ(menu.GetState(), CMainMenu::kStateMenu);
    EXPECT_TRUE(IsOpen(L"PlayWindow"));
    EXPECT_EQ(menu.GetFadeState(), -1);
    EXPECT_FLOAT_EQ(game->m_globalDarkVisible, 1.0f);
    // Overlay alpha over one second.
    const std::pair<float, float> rows[] = {{0.25f, 0.75f}, {0.5f, 0.5f}, {0.75f, 0.25f}, {1.0f, 0.0f}};
    float t = 0.0f;
    for (const auto& [until, alpha] : rows)
    {
        while (t < until - 1e-4f)
        {
            menu.UpdateFade(0.05f);
            t += 0.05f;
        }
        EXPECT_NEAR(menu.GetFadeValue(), alpha, 1e-4f) << until;
        EXPECT_NEAR(game->m_globalDark->GetAlpha(), alpha, 1e-4f) << until;
    }
    EXPECT_EQ(menu.GetFadeState(), 0);
    EXPECT_FLOAT_EQ(game->m_globalDarkVisible, 1.0f);

    // Without an overlay object the visibility is left alone until the fade ends.
    game->m_globalDark.reset();
    menu.StartFadeIn();
    menu.UpdateFade(0.5f);
    EXPECT_FLOAT_EQ(game->m_globalDarkVisible, 1.0f);
    menu.UpdateFade(0.6f);
    EXPECT_FLOAT_EQ(game->m_globalDarkVisible, 0.0f);
}

TEST_F(MainMenuTest, ExitKeyAndCommands)
{
    CMainMenu& menu = Open(L"StartPreMainState");
    ASSERT_FALSE(game->IsModalWindowOpen());
    // No platform key maps to it; the key event is the only way it comes.
    Frame();
    const qorcore::SUpdateKeyInfo press{CMainMenu::kExitKey, 1};
    qorcore::CGlobalKeyboardGetInstance()->OnKey(&press);
    qorcore::CGlobalKeyboardGetInstance()->Update();
    menu.Update(kFrame, &cursor);
    EXPECT_TRUE(Has("scene pause")) << "the exit question pauses the scene's videos";

    // The two names outside the window table fail in the registry, and the social button does nothing.
    qortest::LogCapture log;
    qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(L"MainBCChange");
    qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(L"MainBSocial");
    const std::string text = log.Text();
    EXPECT_NE(text.find("Not register window - UserWindow"), std::string::npos) << text;
}

// A player manager whose queue of damaged profiles the test fills.
class CDamagedProfiles : public qorgame::CBasePlayers
{
public:
    void AddDamaged(const std::wstring& name) { PendingDeletes.push_back(name); }
};

TEST_F(MainMenuTest, CommandsOpenTheirWindowsAndTheDamagedProfileQuestionWaitsForTheMenu)
{
    qortest::SShellWindowJournal windows;
    qortest::ShellWindowJournal() = &windows;
    for (const wchar_t* name :
         {L"OptionsWindow", L"ExtrasExtWindow", L"ExitWindow", L"CreditsWindow", L"UserDestroyWindow"})
    {
        SetShellWindowMaker<qortest::CRecordingShellWindow>(name);
    }
    NewGame();
    CDamagedProfiles players;
    qorgame::SetPlayersManager(&players);

    struct Row
    {
        const wchar_t* command;
        const wchar_t* window;
        const wchar_t* opening;
        bool pausesVideos;
    };
    // Each window is told how it was opened: the extras from the main menu, the options not from the pause menu.
    const Row rows[] = {
        {L"MainBCOptions", L"OptionsWindow", L"Show 0", true},
        {L"MainBCExtras", L"ExtrasExtWindow", L"Show 0", true},
        {L"MainBCExit", L"ExitWindow", L"Show", true},
        {L"MainBCCredits", L"CreditsWindow", L"Show", false},
    };
    // The opening calls the windows were given (a recording window is named by its form's path).
    auto openings = [&windows]()
    {
        std::vector<std::wstring> out;
        for (const std::wstring& line : windows.lines)
        {
            const size_t at = line.rfind(L" Show");
            if (at != std::wstring::npos)
            {
                out.push_back(line.substr(at + 1));
            }
        }
        return out;
    };
    CMainMenu& menu = Open(L"StartPreMainState");
    for (const Row& row : rows)
    {
        journal.clear();
        windows.lines.clear();
        qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(row.command);
        EXPECT_TRUE(IsOpen(row.window)) << Narrow(row.command);
        EXPECT_TRUE(game->IsModalWindowOpen()) << Narrow(row.command);
        EXPECT_EQ(openings(), std::vector<std::wstring>{row.opening}) << Narrow(row.command);
        EXPECT_EQ(Has("scene pause"), row.pausesVideos) << Narrow(row.command);
        game->CloseWindow(row.window);
    }

    // The question about a damaged profile comes only once the intro is over and no other window is in front.
    players.AddDamaged(L"bob");
    menu.Update(kFrame, &cursor);
    EXPECT_FALSE(IsOpen(L"UserDestroyWindow")) << "not during the intro";
    CMainMenu& shown = Open(L"StartAfterLoad");
    Step(shown, 0.1f, true);
    while (shown.GetIntroTime() < 2.0f)
    {
        Step(shown, 0.1f);
    }
    EXPECT_FALSE(IsOpen(L"UserDestroyWindow")) << "not during the intro";
    ASSERT_TRUE(game->OpenModalWindow(L"ExitWindow", L""));
    Step(shown, 0.1f, true);
    Step(shown, 0.1f);
    EXPECT_FALSE(IsOpen(L"UserDestroyWindow")) << "not while another window is in front";
    game->CloseWindow(L"ExitWindow");
    windows.lines.clear();
    Step(shown, 0.1f);
    EXPECT_TRUE(IsOpen(L"UserDestroyWindow"));
    EXPECT_EQ(openings(), std::vector<std::wstring>{L"Show bob"});

    qorgame::SetPlayersManager(nullptr);
    qortest::ShellWindowJournal() = nullptr;
}

TEST(MainMenuLinks, OnlyWebAddressesReachTheShell)
{
    qorcore::InitAllDebugSystemForConsole();
    qorplatform::CShellPlatformNull shell;
    qorplatform::SetShellPlatform(&shell);
    const std::pair<const char*, bool> rows[] = {
        {"http://example.org/guide", true},
        {"HTTPS://example.org/more", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"ftp://example.org", false},
        {"http://example.org/a b", false},
        {"http://", false},
        {"", false},
    };
    for (const auto& [address, opened] : rows)
    {
        shell.calls.clear();
        EXPECT_EQ(qorgame::OpenMenuWebLink(L"MainBCGuide", address), opened) << address;
        EXPECT_EQ(shell.Count("StartLinkOpener " + std::string(address)), opened ? 1u : 0u) << address;
    }
    qorplatform::SetShellPlatform(nullptr);
    qorcore::DestroyGlobalDebugLogs();
}

} // namespace
} // namespace menutest
