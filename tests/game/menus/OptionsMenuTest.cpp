// The options window over the shell's commands, the platform sound system, the video player and a settings file in a
// temporary folder: live volumes, Cancel and the file, the volumes of the next start, the screen-mode decision and
// when it runs, the full-screen box, the languages (arrows, the picture list with a missing picture, hostile codes)
// and the gamepad chain.

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/AppGlobals.h"
#include "app/UserSettingsXml.h"
#include "audio/AudioPlatformNull.h"
#include "engine/objects/ScriptedMouse.h"
#include "gui/GUICheckBox.h"
#include "gui/GUIListBox.h"
#include "gui/GUISlayder.h"
#include "menus/OptionsMenu.h"
#include "objects/ScriptFunctions.h"
#include "saves/BasePlayers.h"
#include "sound/SoundSystemWinClassic.h"
#include "support/LogCapture.h"
#include "MenusFixture.h"
#include "video/VideoPlayer.h"

namespace menutest
{
namespace
{

using qorcore::SDevInitParams;
using guitest::Vec3f;
using qorgame::COptionsMenu;

std::string Point(const Vec3f& v)
{
    return std::to_string(static_cast<int>(v.x)) + " " + std::to_string(static_cast<int>(v.y)) + " " +
           std::to_string(static_cast<int>(v.z));
}

// The options window appears in 63 frames of 0.01 s and disappears in 45.
constexpr int kOptionsAppear = 63;
constexpr int kOptionsDisappear = 45;
constexpr uint8_t kStickUp = 12;

// What the options window asks of the application, written to one journal. The re-initialisation also prints a
// marker, so the captured log shows where it ran between the two log lines.
struct SOptionsRecord
{
    std::vector<std::wstring> journal;
    bool application = true;
};
SOptionsRecord g_optionsRecord;

class CTestOptionsMenu : public COptionsMenu
{
protected:
    void SwitchLanguage(const std::wstring& code) override { g_optionsRecord.journal.push_back(L"language " + code); }
    bool HasApplication() override { return g_optionsRecord.application; }
    void ReInitScreen(SDevInitParams& params) override
    {
        g_optionsRecord.journal.push_back(L"reinit " + std::to_wstring(params.bFullScreen) + L" " +
                                          std::to_wstring(params.iWidth) + L"x" + std::to_wstring(params.iHeight));
        std::printf("REINIT\n");
        std::fflush(stdout);
    }
};

std::string OptionsForm(const std::string& images, bool withIcon)
{
    std::string slider;
    std::string xml = "<Form Name='optionsmenu.xml'><BaseProperty Default_FileName_Model='i_game_panel.qorm'/>"
                      "<Component><Background Name='Back' LoadName='back'/>";
    for (const char* name : {"SlayderMusik", "SlayderSound", "SlayderSreda", "SlayderVoiceover"})
    {
        xml += std::string("<Slayder Name='") + name + "'><Property PointMax='1'/></Slayder>";
    }
    xml += "<Button Name='BApply'/><Button Name='BCancel'/><Button Name='BCredits'/>"
           "<Button Name='BLangMinus'/><Button Name='BLangPlus'/>"
           "<CheckBox Name='CheckFull' LoadName='back'><BaseProperty><TriggerMouse3D>"
           "<Rect x='-10' y='10' w='20' h='20'/></TriggerMouse3D></BaseProperty></CheckBox><CheckBox Name='CheckCursor'/>"
           "<ListBox Name='ListLanguage'><Property><Images>" +
           images + "</Images></Property></ListBox>";
    if (withIcon)
    {
        xml += "<Background Name='IcoLanguage' LoadName='flag'/>";
    }
    return xml + "</Component></Form>";
}

std::string LanguageImage(const char* code)
{
    return std::string("<Image><Default><Static3D NameModel='Lang_") + code + "'/></Default></Image>";
}

class OptionsMenuTest : public MenuWindows
{
protected:
    void SetUp() override
    {
        MenuWindows::SetUp();
        qorplatform::SetAudioPlatform(&audio);
        qorsound::CBaseInitParamSoundSystem params;
        params.SetMaxIndexVolume(5);
        ASSERT_TRUE(qorsound::CGlobalSoundSystemGetInstance2()->Init(&params));
        qorsound::CGlobalSoundSystemGetInstance2()->StopWorkLoop();
        WriteMesh("i_game_panel.qorm", EMeshFormat::Model,
                  {objtest::OneTriangleModel("S_ScreenAlpha"), objtest::OneTriangleModel("back"),
                   objtest::OneTriangleModel("flag"), objtest::OneTriangleModel("Lang_en"),
                   objtest::OneTriangleModel("Lang_de"), objtest::OneTriangleModel("Lang_fr"),
                   objtest::OneTriangleModel("Lang_it")});
        for (const char* file : {"escmenu.xml", "badwindowmode.xml", "creditsmenu.xml"})
        {
            WriteForm(file, "");
        }
        g_optionsRecord = SOptionsRecord();
        g_arLanguages = {L"en", L"de", L"fr"};
        g_sLanguage = L"de";
        g_DisplayParams = SDevInitParams();
        g_DisplayParams.iWidth = 1280;
        g_DisplayParams.iHeight = 720;
        BestWindowedMode = SAppDisplayMode{1280, 720, 0, 0};
        BestFullscreenMode = SAppDisplayMode{1920, 1080, 60, 22};
        g_fSoundVolume = 0.8f;
        g_fMusikVolume = 0.7f;
        g_fEffectVolume = 0.6f;
        g_fVoiceoverVolume = 0.5f;

        MakeGame();
    }
    // A game object whose options window is the recording one, made again (with its windows) on the next Open.
    void MakeGame()
    {
        game.reset();
        GetShellWindowMakers().clear();
        game = std::make_unique<CGame>();
        game->m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
        qorgame::InstallMenuWindowMakers();
        SetShellWindowMaker<CTestOptionsMenu>(COptionsMenu::kWindowName);
        ASSERT_TRUE(game->RegisterWindows());
    }
    void TearDown() override
    {
        game.reset();
        g_arLanguages.clear();
        g_sLanguage = L"en";
        g_DisplayParams = SDevInitParams();
        g_NewDisplayParams = SDevInitParams();
        g_PrevDisplayParams = SDevInitParams();
        g_bShownFullScreen = false;
        BestWindowedMode = SAppDisplayMode();
        BestFullscreenMode = SAppDisplayMode();
        g_fSoundVolume = g_fMusikVolume = g_fEffectVolume = g_fVoiceoverVolume = 0.8f;
        qorvideo::GlobalVideoSystemDestroy();
        qorsound::GlobalSoundSystemDestroy();
        qorplatform::SetAudioPlatform(nullptr);
        MenuWindows::TearDown();
    }

    void WriteOptionsForm(const std::string& xml)
    {
        const std::string path = dir / "game/data/interface/windows/optionsmenu.xml";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path, xml));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    // The window loaded from the form (every language with its picture unless told) and opened through the shell.
    COptionsMenu& Open(const wchar_t* parameter = L"", bool still = true, const std::string* form = nullptr)
    {
        if (!game->GetWindow(COptionsMenu::kWindowName))
        {
            WriteOptionsForm(form != nullptr ? *form
                                             : OptionsForm(LanguageImage("en") + LanguageImage("de") +
                                                               LanguageImage("fr"),
                                                           true));
            EXPECT_TRUE(game->LoadWindowPr(game->GetWindowInfo(COptionsMenu::kWindowName)));
        }
        auto* window = dynamic_cast<COptionsMenu*>(game->GetWindow(COptionsMenu::kWindowName).get());
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(game->OpenModalWindow(COptionsMenu::kWindowName, parameter));
        if (still)
        {
            Run(*window, kOptionsAppear);
            EXPECT_EQ(window->GetShowState(), COptionsMenu::kShowStill);
        }
        return *window;
    }
    template <class T> T* Child(COptionsMenu& window, const wchar_t* name)
    {
        auto* child = dynamic_cast<T*>(window.GetChild(name));
        EXPECT_NE(child, nullptr) << "no child";
        return child;
    }
    static void Fire(const wchar_t* command) { qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(command); }
    // The four volumes on the platform sound system and the video player, in type order.
    static std::vector<float> Heard(bool video)
    {
        std::vector<float> out;
        for (int type = 0; type < 4; ++type)
        {
            out.push_back(video ? qorvideo::CGlobalVideoSystemGetInstance()->GetIndexVolumeValue(type)
                                : qorsound::CGlobalSoundSystemGetInstance()->GetTypeVolume(type));
        }
        return out;
    }
    std::string SettingsText() const
    {
        std::ifstream in(dir / "gameini.xml");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    qorplatform::CAudioPlatformNull audio;
};

TEST_F(OptionsMenuTest, SlidersActAtOnceAndCancelPutsBackAndWritesTheOpeningVolumes)
{
    COptionsMenu& window = Open();
    EXPECT_FLOAT_EQ(Child<qorgame::CGUISlayder>(window, L"SlayderSreda")->GetPoint(), 0.6f) << "effect slider";

    Child<qorgame::CGUISlayder>(window, L"SlayderSound")->SetPoint(0.1f);
    Child<qorgame::CGUISlayder>(window, L"SlayderMusik")->SetPoint(0.2f);
    Child<qorgame::CGUISlayder>(window, L"SlayderSreda")->SetPoint(0.3f);
    Child<qorgame::CGUISlayder>(window, L"SlayderVoiceover")->SetPoint(0.4f);
    Run(window, 1);
    // Types 0 sound, 1 music, 2 effect, 3 voice-over, heard in the same frame.
    const std::vector<float> moved{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(Heard(false), moved);
    EXPECT_EQ(Heard(true), moved);
    EXPECT_FLOAT_EQ(g_fEffectVolume, 0.3f);

    // Escape while still cancels: everything as at the opening, heard and written.
    Frame({qorplatform::kVkEscape});
    window.Update(kFrame, &cursor);
    EXPECT_EQ(window.GetShowState(), COptionsMenu::kShowDisappearing);
    EXPECT_EQ(window.GetCloseAction(), COptionsMenu::kCloseCancel);
    const std::vector<float> opening{0.8f, 0.7f, 0.6f, 0.5f};
    EXPECT_EQ(Heard(false), opening);
    EXPECT_EQ(Heard(true), opening);
    CUserSettingsXml settings;
    EXPECT_FLOAT_EQ(settings.GetGameFloat(L"SoundVolume", 0.0f), 0.8f);
    EXPECT_FLOAT_EQ(settings.GetGameFloat(L"MusikVolume", 0.0f), 0.7f);
    EXPECT_FLOAT_EQ(settings.GetGameFloat(L"EffectVolume", 0.0f), 0.6f);
    EXPECT_FLOAT_EQ(settings.GetGameFloat(L"VoiceoverVolume", 0.0f), 0.5f);
    const std::string text = SettingsText();
    const size_t sound = text.find("SoundVolume");
    const size_t musik = text.find("MusikVolume");
    const size_t effect = text.find("EffectVolume");
    const size_t voice = text.find("VoiceoverVolume");
    EXPECT_TRUE(sound < musik && musik < effect && effect < voice && voice != std::string::npos) << text;

    // Escape while animating is ignored: the disappear animation goes on to its end once.
    Frame({qorplatform::kVkEscape});
    window.Update(kFrame, &cursor);
    Run(window, kOptionsDisappear - 2);
    EXPECT_EQ(window.GetShowState(), COptionsMenu::kShowDisappearing);
    Run(window, 1);
    EXPECT_EQ(window.GetShowState(), COptionsMenu::kShowStill);
    EXPECT_FALSE(IsOpen(COptionsMenu::kWindowName));
}

TEST_F(OptionsMenuTest, CursorOptionFollowsItsBoxAndCancelPutsItBack)
{
    qorgame::GetCurrentPlayer().CursorWindows = 0;
    COptionsMenu& window = Open();
    auto* box = Child<qorgame::CGUICheckBox>(window, L"CheckCursor");
    EXPECT_FALSE(box->GetCheck());
    box->SetCheck(true);
    Run(window, 1);
    EXPECT_EQ(qorgame::GetCurrentPlayer().CursorWindows, 1);
    Fire(L"OptionsBCCancel");
    EXPECT_EQ(qorgame::GetCurrentPlayer().CursorWindows, 0);
}

TEST_F(OptionsMenuTest, CursorOptionAppliedIsWrittenAtOnce)
{
    for (const bool checked : {true, false})
    {
        qorgame::GetCurrentPlayer().CursorWindows = checked ? 0 : 1;
        COptionsMenu& window = Open();
        Child<qorgame::CGUICheckBox>(window, L"CheckCursor")->SetCheck(checked);
        Run(window, 1);
        Fire(L"OptionsBCApply");
        // Before the window has gone and long before the program ends: a kill now keeps the choice.
        CUserSettingsXml settings;
        EXPECT_EQ(settings.GetInt(L"Game", L"CursorWindows", -1), checked ? 1 : 0) << SettingsText();
        Run(window, kOptionsDisappear);
        EXPECT_FALSE(IsOpen(COptionsMenu::kWindowName));
    }
}

// A volume applied in the options is the volume of the next start, the options opened from the main menu or from the
// pause menu, and the program then ended, killed, or killed after the game saved a checkpoint; Cancel leaves the
// start's volumes. Each row starts the game (the shell's own start) on a stored profile at 0.8, moves the four
// sliders, applies or cancels, and starts again.
TEST_F(OptionsMenuTest, AVolumeAppliedIsTheNextStartsVolume)
{
    struct SCase
    {
        const char* name;
        const wchar_t* parameter;
        const wchar_t* command;
        bool checkpoint;
        bool ends;
        float next[4]; // sound, music, effect, voice-over
    };
    const SCase cases[] = {
        {"main menu, killed", L"", L"OptionsBCApply", false, false, {0.1f, 0.2f, 0.3f, 0.4f}},
        {"main menu, the program ends", L"", L"OptionsBCApply", false, true, {0.1f, 0.2f, 0.3f, 0.4f}},
        {"pause menu, a checkpoint saved, killed", L"EscWindow", L"OptionsBCApply", true, false, {0.1f, 0.2f, 0.3f, 0.4f}},
        {"cancelled", L"", L"OptionsBCCancel", false, true, {0.8f, 0.8f, 0.8f, 0.8f}},
    };
    qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(dir.Wide("user").c_str());
    // The fixture's logic goes with the first start, which makes its own.
    logic.release();
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir / "user");
        std::filesystem::create_directories(dir / "user");
        std::filesystem::remove(dir / "gameini.xml");
        {
            qorgame::CBasePlayers writer;
            writer.LoadPlayers();
            qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
            player.Clear();
            player.Name = L"Anna";
            player.SoundVolume = player.MusikVolume = player.EffectVolume = player.VoiceoverVolume = 0.8f;
            writer.SaveCurrentPlayer(false);
            player.Clear();
        }
        // A start: the game object made and started as the program makes it, the profile and its volumes chosen.
        auto start = [&]
        {
            game.reset();
            game = std::make_unique<CGame>();
            game->m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
            qortest::LogCapture log;
            ASSERT_TRUE(game->Init());
            ASSERT_EQ(qorgame::GetCurrentPlayer().Name, L"Anna");
        };
        start();
        ASSERT_FALSE(HasFatalFailure());
        COptionsMenu& window = Open(c.parameter);
        Child<qorgame::CGUISlayder>(window, L"SlayderSound")->SetPoint(0.1f);
        Child<qorgame::CGUISlayder>(window, L"SlayderMusik")->SetPoint(0.2f);
        Child<qorgame::CGUISlayder>(window, L"SlayderSreda")->SetPoint(0.3f);
        Child<qorgame::CGUISlayder>(window, L"SlayderVoiceover")->SetPoint(0.4f);
        Run(window, 1);
        Fire(c.command);
        Run(window, kOptionsDisappear);
        EXPECT_FALSE(IsOpen(COptionsMenu::kWindowName));
        if (c.checkpoint)
        {
            qorgame::GetPlayersManager()->SaveCurrentPlayer(true);
        }
        if (c.ends)
        {
            qortest::LogCapture log;
            game->Release();
        }
        else
        {
            // Killed: nothing more is written; the next start makes its own manager and logic.
            delete qorgame::GetPlayersManager();
            qorgame::SetPlayersManager(nullptr);
        }
        g_fSoundVolume = g_fMusikVolume = g_fEffectVolume = g_fVoiceoverVolume = -1.0f;
        qorgame::GetCurrentPlayer().Clear();
        start();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ((std::vector<float>{g_fSoundVolume, g_fMusikVolume, g_fEffectVolume, g_fVoiceoverVolume}),
                  (std::vector<float>(c.next, c.next + 4)));
        EXPECT_EQ(Heard(false), (std::vector<float>(c.next, c.next + 4)));
        qortest::LogCapture log;
        game->Release();
    }
}

TEST_F(OptionsMenuTest, ScreenChangeDecision)
{
    struct SCase
    {
        bool currentFull;
        int32_t currentWidth;
        bool wantedFull;
        int32_t wantedWidth;
        bool changes;
    };
    const SCase cases[] = {
        {false, 1280, true, 1920, true},   // window to full screen
        {true, 1920, false, 1280, true},   // full screen to window
        {true, 1920, true, 1920, false},   // full screen at the same size
        {true, 1920, true, 2560, true},    // full screen at another desktop size
        {false, 1280, false, 1024, false}, // a window of another size
        {false, 1280, false, 1280, false},
    };
    for (const SCase& c : cases)
    {
        SDevInitParams current;
        current.bFullScreen = c.currentFull;
        current.iWidth = c.currentWidth;
        current.iHeight = 720;
        SDevInitParams wanted = current;
        wanted.bFullScreen = c.wantedFull;
        wanted.iWidth = c.wantedWidth;
        EXPECT_EQ(qorgame::OptionsScreenChangeNeeded(current, wanted), c.changes)
            << c.currentFull << " " << c.currentWidth << " -> " << c.wantedFull << " " << c.wantedWidth;
    }
    // Orientation: bits 0 (landscape) and 2 (landscape turned over) keep the size; the portrait ones turn it.
    for (uint32_t orientation : {1u, 2u, 4u, 8u, 5u})
    {
        SDevInitParams params;
        params.iWidth = 1920;
        params.iHeight = 1080;
        qorgame::OptionsTurnForOrientation(params, orientation);
        const bool turned = (orientation & 5u) == 0;
        EXPECT_EQ(params.iWidth, turned ? 1080 : 1920) << orientation;
        EXPECT_EQ(params.iScreenOrientation, static_cast<int32_t>(orientation));
    }
}

TEST_F(OptionsMenuTest, ApplyChangesTheScreenOnlyAfterTheWindowHasGone)
{
    struct SCase
    {
        const wchar_t* parameter;
        const char* name;
        bool toFullScreen;
        bool application;
        std::vector<std::wstring> journal;
        bool pauseMenuBack;
        Vec3f openFrom;
        Vec3f closeTo;
    };
    const std::vector<SCase> cases = {
        {L"EscWindow", "pause menu", true, true, {L"reinit 1 1920x1080"}, true, Vec3f(4, 0, 584), Vec3f(-362, 0, -64)},
        {L"", "main menu", true, true, {L"reinit 1 1920x1080"}, false, Vec3f(104, 0, -66), Vec3f(-512, 0, 4)},
        {L"", "stays windowed", false, true, {}, false, Vec3f(104, 0, -66), Vec3f(-512, 0, 4)},
        {L"", "no application", true, false, {}, false, Vec3f(104, 0, -66), Vec3f(-512, 0, 4)},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_optionsRecord.journal.clear();
        g_optionsRecord.application = c.application;
        game->CloseWindow(L"EscWindow");
        COptionsMenu& window = Open(c.parameter);
        EXPECT_EQ(Point(window.GetOpenFrom()), Point(c.openFrom));
        EXPECT_EQ(Point(window.GetCloseTo()), Point(c.closeTo));
        Child<qorgame::CGUICheckBox>(window, L"CheckFull")->SetCheck(c.toFullScreen);
        Fire(L"OptionsBCApply");
        EXPECT_EQ(window.GetCloseAction(), COptionsMenu::kCloseApply);
        EXPECT_EQ(g_NewDisplayParams.bFullScreen, c.toFullScreen);
        auto reinits = []
        {
            std::vector<std::wstring> lines;
            for (const std::wstring& line : g_optionsRecord.journal)
            {
                if (line.rfind(L"reinit", 0) == 0)
                {
                    lines.push_back(line);
                }
            }
            return lines;
        };
        Run(window, kOptionsDisappear - 1);
        EXPECT_TRUE(reinits().empty()) << "nothing while the window is on screen";
        qortest::LogCapture log;
        Run(window, 1);
        const std::string text = log.Text();
        EXPECT_EQ(reinits(), c.journal);
        EXPECT_EQ(IsOpen(L"EscWindow"), c.pauseMenuBack);
        EXPECT_FALSE(IsOpen(COptionsMenu::kWindowName));
        if (!c.journal.empty())
        {
            const size_t begin = text.find("ReInitScreenModeFromNewRenderParams Beg.");
            const size_t marker = text.find("REINIT");
            const size_t end = text.find("ReInitScreenModeFromNewRenderParams. Ok!.");
            EXPECT_TRUE(begin < marker && marker < end && end != std::string::npos) << text;
            EXPECT_FALSE(g_PrevDisplayParams.bFullScreen) << "the parameters before the change are kept";
        }
        else
        {
            EXPECT_EQ(text.find("ReInitScreenMode"), std::string::npos) << text;
        }
    }
}

TEST_F(OptionsMenuTest, FullScreenBoxLockedWithoutAWindowedMode)
{
    BestWindowedMode = SAppDisplayMode();
    COptionsMenu& window = Open();
    auto* box = Child<qorgame::CGUICheckBox>(window, L"CheckFull");
    EXPECT_TRUE(box->GetCheck());
    EXPECT_FALSE(box->GetEnable());
    Run(window, 1);
    EXPECT_FLOAT_EQ(box->GetAlpha(), COptionsMenu::kLockedBoxAlpha);
    // Apply takes the locked check: full screen.
    Fire(L"OptionsBCApply");
    EXPECT_TRUE(g_NewDisplayParams.bFullScreen);
    EXPECT_EQ(g_NewDisplayParams.iWidth, 1920);
}

TEST_F(OptionsMenuTest, ClickingTheFullScreenBoxChangesTheShownChoiceOnlyWhileEnabled)
{
    for (const bool windowed : {true, false})
    {
        MakeGame();
        BestWindowedMode = windowed ? SAppDisplayMode{1280, 720, 0, 0} : SAppDisplayMode();
        COptionsMenu& window = Open();
        auto* box = Child<qorgame::CGUICheckBox>(window, L"CheckFull");
        EXPECT_FALSE(g_bShownFullScreen);
        objtest::CScriptedMouse mouse;
        mouse.position = Pixel(0, 0);
        cursor.SetPosition2D(mouse.position.x, mouse.position.y, true);
        for (const char* frame : {"1", "4"})
        {
            mouse.frame = frame;
            window.Update(kFrame, &cursor);
        }
        EXPECT_EQ(g_bShownFullScreen, windowed) << windowed;
        EXPECT_TRUE(box->GetCheck()) << windowed;
        EXPECT_EQ(box->GetEnable(), windowed);
        // A second click takes it back.
        for (const char* frame : {"1", "4"})
        {
            mouse.frame = frame;
            window.Update(kFrame, &cursor);
        }
        EXPECT_FALSE(g_bShownFullScreen) << windowed;
        EXPECT_EQ(box->GetCheck(), !windowed);
    }
}

TEST_F(OptionsMenuTest, UnPauseRefreshesTheFullScreenBox)
{
    COptionsMenu& window = Open();
    auto* box = Child<qorgame::CGUICheckBox>(window, L"CheckFull");
    EXPECT_TRUE(box->GetEnable());
    EXPECT_FALSE(box->GetCheck());
    // The desktop lost its windowed mode while the application was away.
    BestWindowedMode = SAppDisplayMode();
    game->UnPause();
    EXPECT_FALSE(box->GetEnable());
    EXPECT_TRUE(box->GetCheck());
    Run(window, 1);
    EXPECT_FLOAT_EQ(box->GetAlpha(), COptionsMenu::kLockedBoxAlpha);
}

TEST_F(OptionsMenuTest, LanguageArrowsStopAtTheEnds)
{
    struct SCase
    {
        std::vector<std::wstring> languages;
        const wchar_t* current;
        int32_t index;
        bool minus;
        bool plus;
    };
    const SCase cases[] = {
        {{L"en"}, L"en", 0, false, false},
        {{L"en", L"de", L"fr"}, L"en", 0, false, true},
        {{L"en", L"de", L"fr"}, L"de", 1, true, true},
        {{L"en", L"de", L"fr"}, L"fr", 2, true, false},
        {{L"en", L"de", L"fr"}, L"xx", -1, false, true},
    };
    for (const SCase& c : cases)
    {
        g_arLanguages = c.languages;
        g_sLanguage = c.current;
        MakeGame();
        COptionsMenu& window = Open();
        EXPECT_EQ(window.GetLanguageIndex(), c.index) << c.languages.size();
        EXPECT_EQ(window.GetChild(L"BLangMinus")->GetEnable(), c.minus) << c.languages.size() << " " << c.index;
        EXPECT_EQ(window.GetChild(L"BLangPlus")->GetEnable(), c.plus) << c.languages.size() << " " << c.index;
        // The icon's widget stays hidden in the open window: only the icons show.
        EXPECT_TRUE(window.GetVisible());
        EXPECT_FALSE(window.GetChild(L"IcoLanguage")->GetVisible());
    }
    // Stepping stays within the ends.
    Fire(L"OptionsBCLangRight");
    Fire(L"OptionsBCLangRight");
    Fire(L"OptionsBCLangRight");
    auto& window = *dynamic_cast<COptionsMenu*>(game->GetWindow(COptionsMenu::kWindowName).get());
    EXPECT_EQ(window.GetLanguageIndex(), 2);
    EXPECT_FALSE(window.GetChild(L"BLangPlus")->GetEnable());
    for (int i = 0; i < 4; ++i)
    {
        Fire(L"OptionsBCLangLeft");
    }
    EXPECT_EQ(window.GetLanguageIndex(), 0);
    EXPECT_FALSE(window.GetChild(L"BLangMinus")->GetEnable());
}

TEST_F(OptionsMenuTest, LanguageListMapsItsLinesToTheLanguages)
{
    // The second of four languages has no picture: the list shows three lines, for the others.
    g_arLanguages = {L"en", L"de", L"fr", L"it"};
    g_sLanguage = L"fr";
    const std::string form = OptionsForm(LanguageImage("en") + LanguageImage("fr") + LanguageImage("it"), true);
    COptionsMenu& window = Open(L"", true, &form);
    auto* list = Child<qorgame::CGUIListBox>(window, L"ListLanguage");
    EXPECT_EQ(list->GetLineCount(), 3);
    EXPECT_EQ(window.GetLanguageLines(), (std::vector<int32_t>{0, 2, 3}));
    EXPECT_EQ(list->GetSelIndex(), 1) << "the line of the current language";

    // Apply takes the language of the selected line; then the arrows' choice, which is the one that stays.
    Fire(L"OptionsBCLangLeft");
    Fire(L"OptionsBCApply");
    EXPECT_EQ(g_optionsRecord.journal, (std::vector<std::wstring>{L"language fr", L"language de"}));
}

TEST_F(OptionsMenuTest, WithoutTheLanguageIconNoLanguageCanChange)
{
    const std::string form = OptionsForm(LanguageImage("en") + LanguageImage("de"), false);
    COptionsMenu& window = Open(L"", true, &form);
    EXPECT_TRUE(window.GetLanguages().empty());
    EXPECT_EQ(Child<qorgame::CGUIListBox>(window, L"ListLanguage")->GetLineCount(), 0);
    EXPECT_FALSE(window.GetChild(L"BLangMinus")->GetEnable());
    EXPECT_FALSE(window.GetChild(L"BLangPlus")->GetEnable());
    Fire(L"OptionsBCLangRight");
    Fire(L"OptionsBCApply");
    EXPECT_TRUE(g_optionsRecord.journal.empty());
}

TEST_F(OptionsMenuTest, HostileLanguageCodesLoadNoIcon)
{
    for (const wchar_t* code : {L"en", L"de", L"pt-BR", L"zh_CN"})
    {
        EXPECT_TRUE(qorgame::OptionsLanguageCodeUsable(code)) << std::wstring(code).size();
    }
    for (const wchar_t* code : {L"../en", L"..", L"a/b", L"a\\b", L"/etc/x", L"x/..", L"..\\..\\y"})
    {
        EXPECT_FALSE(qorgame::OptionsLanguageCodeUsable(code)) << std::wstring(code).size();
    }
    // Every configured code keeps its icon's place, hostile or not, and each hostile one is reported.
    g_arLanguages = {L"en", L"../../secret", L"a/b"};
    qortest::LogCapture log;
    COptionsMenu& window = Open();
    const std::string text = log.Text();
    EXPECT_EQ(window.GetLanguages().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NE(window.GetLanguageIcon(i), nullptr) << i;
    }
    EXPECT_NE(text.find("../../secret names no icon"), std::string::npos) << text;
    EXPECT_NE(text.find("a/b names no icon"), std::string::npos) << text;
}

} // namespace
} // namespace menutest

namespace menutest
{
namespace
{

constexpr const wchar_t* kChain[] = {L"SlayderMusik", L"SlayderSreda", L"SlayderSound", L"SlayderVoiceover",
                                     L"BLangMinus",   L"BLangPlus",    L"BApply",       L"BCredits",
                                     L"BCancel"};

// The focused widgets of the chain, joined by "+"; "" when none is.
std::wstring ChainFocus(COptionsMenu& window)
{
    std::wstring focused;
    for (const wchar_t* name : kChain)
    {
        if (window.GetChild(name)->GetFocus())
        {
            focused += focused.empty() ? name : std::wstring(L"+") + name;
        }
    }
    return focused;
}

void FocusChain(COptionsMenu& window, const std::wstring& names)
{
    for (const wchar_t* name : kChain)
    {
        window.GetChild(name)->SetFocus(false);
    }
    for (const wchar_t* name : kChain)
    {
        if (!names.empty() && (L"+" + names + L"+").find(L"+" + std::wstring(name) + L"+") != std::wstring::npos)
        {
            window.GetChild(name)->SetFocus(true);
        }
    }
}

TEST_F(OptionsMenuTest, GamepadChain)
{
    // "de" is in the middle, so both arrows are enabled.
    COptionsMenu& window = Open();
    const std::wstring arrows = L"BLangMinus+BLangPlus";
    struct SCase
    {
        std::wstring before;
        uint8_t button;
        std::wstring after;
        int32_t languageIndex;
    };
    const SCase cases[] = {
        {L"SlayderSreda", kPadUp, L"SlayderMusik", 1},
        {L"SlayderMusik", kPadUp, L"SlayderMusik", 1},
        {L"", kPadUp, L"SlayderMusik", 1},
        {L"", kPadDown, L"SlayderMusik", 1},
        {L"SlayderMusik", kPadDown, L"SlayderSreda", 1},
        {L"SlayderSound", kPadDown, L"SlayderVoiceover", 1},
        {L"SlayderVoiceover", kPadDown, arrows, 1},
        {arrows, kPadDown, L"BCancel", 1},
        {arrows, kPadUp, L"SlayderVoiceover", 1},
        {L"BApply", kPadUp, arrows, 1},
        {L"BCredits", kPadDown, L"BCredits", 1},
        {L"BCancel", kPadLeft, L"BCredits", 1},
        {L"BCredits", kPadLeft, L"BApply", 1},
        {L"BApply", kPadLeft, L"BApply", 1},
        {L"BApply", kPadRight, L"BCredits", 1},
        {L"BCredits", kPadRight, L"BCancel", 1},
        {arrows, kPadLeft, L"*", 0},
        {arrows, kPadRight, L"*", 2},
    };
    for (const SCase& c : cases)
    {
        window.SelectCurrentLanguage();
        FocusChain(window, c.before);
        Frame({}, c.button);
        window.Update(kFrame, &cursor);
        const std::string what = "from '" + std::string(c.before.begin(), c.before.end()) + "' button " +
                                 std::to_string(c.button);
        if (c.after != L"*")
        {
            EXPECT_EQ(ChainFocus(window), c.after) << what;
        }
        EXPECT_EQ(window.GetLanguageIndex(), c.languageIndex) << what;
        EXPECT_TRUE(pad->IsInterfaceControl()) << what;
        pad->SetIsInterfaceControl(false);
    }

    // A held stick steps at once, then again only after 0.2 s.
    Run(window, 30);
    window.SelectCurrentLanguage();
    FocusChain(window, L"SlayderVoiceover");
    for (float dt : {0.01f, 0.15f, 0.1f})
    {
        Frame({}, 0, kStickUp);
        window.Update(dt, &cursor);
    }
    EXPECT_EQ(ChainFocus(window), L"SlayderSreda") << "two steps in 0.26 s";
    Frame({}, 0, kStickUp);
    window.Update(0.01f, &cursor);
    EXPECT_EQ(ChainFocus(window), L"SlayderSreda");

    // A on a bottom button runs its command; B cancels.
    FocusChain(window, L"BCredits");
    Frame({}, kPadA);
    window.Update(kFrame, &cursor);
    EXPECT_TRUE(IsOpen(L"CreditsWindow"));
    EXPECT_EQ(window.GetShowState(), COptionsMenu::kShowStill) << "the options stay under the credits";
    game->CloseWindow(L"CreditsWindow");
    FocusChain(window, L"BApply");
    Frame({}, kPadA);
    window.Update(kFrame, &cursor);
    EXPECT_EQ(window.GetShowState(), COptionsMenu::kShowDisappearing);
    EXPECT_EQ(window.GetCloseAction(), COptionsMenu::kCloseApply);
    // A second button while the window goes does not close it again.
    Frame({}, kPadB);
    window.Update(kFrame, &cursor);
    EXPECT_EQ(window.GetCloseAction(), COptionsMenu::kCloseApply);
    Run(window, kOptionsDisappear);
    EXPECT_FALSE(IsOpen(COptionsMenu::kWindowName));

    COptionsMenu& again = Open();
    Frame({}, kPadB);
    again.Update(kFrame, &cursor);
    EXPECT_EQ(again.GetShowState(), COptionsMenu::kShowDisappearing);
    EXPECT_EQ(again.GetCloseAction(), COptionsMenu::kCloseCancel);
}

} // namespace
} // namespace menutest
