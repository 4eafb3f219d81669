// The game object's start-up (the profile it chooses, the volumes it routes, the start's failures), its pause and
// resume, and its release, in a temporary per-user folder and data root.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "ShellFixture.h"
#include "app/AppGlobals.h"
#include "app/EngineGlobals.h"
#include "app/LoadProgress.h"
#include "app/UserSettingsXml.h"
#include "audio/AudioPlatformNull.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "input/InputMouseWinClassic.h"
#include "particles/ParticleEmiterStateManager.h"
#include "resources/BaseResourcesManager.h"
#include "sound/GameSoundSystem.h"
#include "sound/SoundSystemWinClassic.h"
#include "support/LogCapture.h"
#include "support/StoppingLoadScreen.h"
#include "support/TempDir.h"
#include "video/VideoPlayer.h"

using shelltest::Narrow;
using shelltest::ShellTest;

namespace
{

namespace fs = std::filesystem;

// The sounds list's load answers what the test says and writes the list's name.
class CShellLifecycleSounds : public qorgame::CGameSoundSystem
{
public:
    bool Load(const wchar_t* name, bool, LoadCallback) override
    {
        loaded.push_back(name);
        return loads;
    }
    bool PlayLoop(const std::wstring& name, float, bool) override
    {
        loaded.push_back(L"PlayLoop " + name);
        return true;
    }
    void Stop(const std::wstring& name, float fade) override
    {
        loaded.push_back(L"Stop " + name + L" " + qortest::ShellNumber(fade));
    }
    int IsState(const std::wstring&) override { return 4; }

    bool loads = true;
    std::vector<std::wstring> loaded;
};

class CShellLifecycleCursor : public qorgame::CMouseCursor
{
public:
    bool IsExistRenderCursorSystemState() override { return hasSystemLook; }
    bool hasSystemLook = false;
};

// An episode that notes its pause and resume.
class CShellLifecycleEpisod : public CBaseEpisod
{
public:
    explicit CShellLifecycleEpisod(std::vector<std::wstring>* journal) : m_journal(journal) {}
    void OnPause(bool flush) override { m_journal->push_back(flush ? L"OnPause 1" : L"OnPause 0"); }
    void OnUnPause(bool restart) override { m_journal->push_back(restart ? L"OnUnPause 1" : L"OnUnPause 0"); }
    void FlushForSave() override { m_journal->push_back(L"FlushForSave"); }
    void Stop() override { m_journal->push_back(L"Stop"); }

private:
    std::vector<std::wstring>* m_journal;
};

std::shared_ptr<CLogicMapLink> ShellLifecycleNoMap()
{
    return nullptr;
}

class ShellLifecycleTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        savedDisplay = g_DisplayParams;
        savedSettingsPath = g_sUserSettingsPath;
        g_sUserSettingsPath = dir.Wide("gameini.xml");
        fs::create_directories(dir / "user");
        qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(dir.Wide("user").c_str());
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(dir.Wide("").c_str(), qorfile::RESOURCE_ALL);
        qorplatform::SetAudioPlatform(&audio);
        qorsound::CBaseInitParamSoundSystem params;
        params.SetMaxIndexVolume(5);
        ASSERT_TRUE(qorsound::CGlobalSoundSystemGetInstance2()->Init(&params));
        qorsound::CGlobalSoundSystemGetInstance2()->StopWorkLoop();
        SetLogicGameSoundSystem(&sounds);
    }
    void TearDown() override
    {
        game.reset();
        g_pLoadProgress.reset();
        SetLogicGameSoundSystem(nullptr);
        GetShellLogicCreators() = SLogicCreators();
        SetLogicCreators(SLogicCreators());
        qorvideo::GlobalVideoSystemDestroy();
        qorsound::GlobalSoundSystemDestroy();
        qorplatform::SetAudioPlatform(nullptr);
        qorgame::GlobalParticleEmiterStateManagerDestroy();
        g_DisplayParams = savedDisplay;
        g_sUserSettingsPath = savedSettingsPath;
        ShellTest::TearDown();
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
    }
    // A stored profile, written by a player manager.
    void StoreProfile(const std::wstring& name, float volume)
    {
        qorgame::CBasePlayers writer;
        writer.LoadPlayers();
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.Clear();
        player.Name = name;
        player.SoundVolume = player.MusikVolume = player.EffectVolume = player.VoiceoverVolume = volume;
        writer.SaveCurrentPlayer(false);
        player.Clear();
    }
    void WriteSettings(const std::string& gameKeys)
    {
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "gameini.xml", "<Config><Game>" + gameKeys + "</Game></Config>"));
    }
    std::wstring SettingsPlayerName()
    {
        CUserSettingsXml settings;
        return settings.GetValue(L"Game", L"PlayerName").value_or(L"(none)");
    }

    qortest::TempDir dir;
    qorplatform::CAudioPlatformNull audio;
    CShellLifecycleSounds sounds;
    qorcore::SDevInitParams savedDisplay;
    std::wstring savedSettingsPath;
};

} // namespace

TEST_F(ShellLifecycleTest, InitChoosesTheProfileAndRoutesItsVolumes)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::wstring, float>> profiles;
        std::string settings;
        const wchar_t* current;
        float volumes[4]; // sound, music, effects, voice-over
        int32_t cursorWindows;
        const wchar_t* writtenName;
    };
    const Case cases[] = {
        {"no profile: a default one with the settings' values",
         {},
         R"(<SoundVolume Value="0.3"/><MusikVolume Value="0.4"/><VoiceoverVolume Value=""/><CursorWindows Value="1"/>)",
         L"player",
         {0.3f, 0.4f, 0.8f, 0.8f},
         1,
         L"player"},
        {"a name in other letter case",
         {{L"Anna", 0.1f}, {L"Boris", 0.2f}},
         R"(<PlayerName Value="BORIS"/><SoundVolume Value="0.9"/>)",
         L"Boris",
         {0.2f, 0.2f, 0.2f, 0.2f},
         0,
         L"Boris"},
        {"an unknown name gives the first profile, written back",
         {{L"Boris", 0.2f}, {L"Anna", 0.1f}},
         R"(<PlayerName Value="Zed"/>)",
         L"Anna",
         {0.1f, 0.1f, 0.1f, 0.1f},
         0,
         L"Anna"},
        {"volumes of the settings as the sound system uses them",
         {},
         R"(<SoundVolume Value="-5"/><MusikVolume Value="1e30"/><EffectVolume Value="-1e30"/>)"
         R"(<VoiceoverVolume Value="nan"/>)",
         L"player",
         {0.0f, 1.0f, 0.0f, 0.8f},
         0,
         L"player"},
        {"volumes of a profile the game never writes are a new game's, refused where the profile is read",
         {{L"Anna", -5.0f}},
         R"(<SoundVolume Value="0.5"/>)",
         L"Anna",
         {0.8f, 0.8f, 0.8f, 0.8f},
         0,
         L"Anna"},
    };
    for (const Case& row : cases)
    {
        fs::remove_all(dir / "user");
        fs::create_directories(dir / "user");
        for (const auto& [name, volume] : row.profiles)
        {
            StoreProfile(name, volume);
        }
        WriteSettings(row.settings);
        g_DisplayParams.bFullScreen = true;
        g_DisplayParams.iWidth = 1280;
        g_DisplayParams.iHeight = 720;
        game = std::make_unique<CGame>();
        {
            qortest::LogCapture log;
            ASSERT_TRUE(game->Init()) << row.name;
        }
        const qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        EXPECT_EQ(player.Name, row.current) << row.name;
        EXPECT_EQ(SettingsPlayerName(), row.writtenName) << row.name;
        EXPECT_EQ(player.CursorWindows, row.cursorWindows) << row.name;
        EXPECT_EQ(game->IsWindowsCursor(), row.cursorWindows != 0) << row.name;
        EXPECT_EQ(g_fSoundVolume, row.volumes[0]) << row.name;
        EXPECT_EQ(g_fMusikVolume, row.volumes[1]) << row.name;
        EXPECT_EQ(g_fEffectVolume, row.volumes[2]) << row.name;
        EXPECT_EQ(g_fVoiceoverVolume, row.volumes[3]) << row.name;
        // The profile and the settings hold the volumes as they are used, for every later save.
        EXPECT_EQ(player.SoundVolume, row.volumes[0]) << row.name;
        EXPECT_EQ(player.MusikVolume, row.volumes[1]) << row.name;
        EXPECT_EQ(player.EffectVolume, row.volumes[2]) << row.name;
        EXPECT_EQ(player.VoiceoverVolume, row.volumes[3]) << row.name;
        if (row.profiles.empty())
        {
            EXPECT_TRUE(player.FullScreen);
            EXPECT_EQ(player.ScreenWidth, 1280);
            EXPECT_EQ(player.ScreenHeight, 720);
            CUserSettingsXml settings;
            EXPECT_EQ(settings.GetGameFloat(L"SoundVolume", 0.8f), row.volumes[0]) << row.name;
            EXPECT_EQ(settings.GetGameFloat(L"MusikVolume", 0.8f), row.volumes[1]) << row.name;
            EXPECT_EQ(settings.GetGameFloat(L"EffectVolume", 0.8f), row.volumes[2]) << row.name;
            EXPECT_EQ(settings.GetGameFloat(L"VoiceoverVolume", 0.8f), row.volumes[3]) << row.name;
        }
        // Groups 0, 2, 1, 3 take sound, effects, music and voice-over; group 4 is full.
        qorsound::CBaseSoundSystem* sound = qorsound::CGlobalSoundSystemGetInstance();
        EXPECT_FLOAT_EQ(sound->GetTypeVolume(0), row.volumes[0]) << row.name;
        EXPECT_FLOAT_EQ(sound->GetTypeVolume(1), row.volumes[1]) << row.name;
        EXPECT_FLOAT_EQ(sound->GetTypeVolume(2), row.volumes[2]) << row.name;
        EXPECT_FLOAT_EQ(sound->GetTypeVolume(3), row.volumes[3]) << row.name;
        EXPECT_FLOAT_EQ(sound->GetTypeVolume(4), 1.0f) << row.name;
        qorvideo::CVideoPlayer* video = qorvideo::CGlobalVideoSystemGetInstance();
        ASSERT_GE(video->GetVolumeTableSize(), 4u) << row.name;
        for (int group = 0; group < 4; ++group)
        {
            EXPECT_FLOAT_EQ(video->GetIndexVolumeValue(group), row.volumes[group]) << row.name << " video " << group;
        }
        game->Release();
    }
}

TEST_F(ShellLifecycleTest, InitMakesThePlayerManagerAndTheLogicWithTheShellsCreators)
{
    StoreProfile(L"Anna", 0.5f);
    GetShellLogicCreators().map = &ShellLifecycleNoMap;
    qortest::LogCapture log;
    ASSERT_TRUE(game->Init());
    ASSERT_NE(qorgame::GetPlayersManager(), nullptr);
    EXPECT_EQ(qorgame::GetPlayersManager()->GetPlayerCount(), 1);
    EXPECT_NE(g_pCurrentLogic, nullptr);
    EXPECT_EQ(GetLogicCreators().map, &ShellLifecycleNoMap);
    // The logic and the scenes reach the game object through the logic's game link.
    EXPECT_EQ(GetLogicGameLink(), game.get());
}

TEST_F(ShellLifecycleTest, InitStopsWhenTheApplicationCloses)
{
    g_pLoadProgress = std::make_unique<qortest::CStoppingLoadScreen>(1);
    qortest::LogCapture log;
    EXPECT_FALSE(game->Init());
    EXPECT_EQ(g_pCurrentLogic, nullptr) << "the logic is made after the loading screen's step";
}

TEST_F(ShellLifecycleTest, StartGameOutcomes)
{
    struct Case
    {
        const char* name;
        bool soundsLoad;
        bool emitters;
        bool brokenWindow;
        // The step at which the loading screen stops the load; 0: never.
        int stopAt;
        bool result;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {"a sounds list that does not load is only logged", false, true, false, 0, true, {"Load games sound."}},
        {"missing emitters stop the start",
         true,
         false,
         false,
         0,
         false,
         {"Load particle emiter info from file", "Load particles info"}},
        {"a window that does not load stops the start",
         true,
         true,
         true,
         0,
         false,
         {"LoadWindowPr. Load window BrokenWindow.", "Load interface !!!"}},
        {"a closing loading screen stops the start", true, true, false, 1, false, {}},
    };
    for (const Case& row : cases)
    {
        fs::remove_all(dir / "data");
        if (row.emitters)
        {
            fs::create_directories(dir / "data/particles");
            ASSERT_TRUE(qortest::WriteFileBytes(dir / "data/particles/emiters.xml", "<Emiters/>"));
        }
        game = std::make_unique<CGame>();
        journal.failingLoads.clear();
        Register(L"GoodWindow");
        if (row.brokenWindow)
        {
            Register(L"BrokenWindow");
            journal.failingLoads.insert(L"BrokenWindow");
        }
        sounds.loads = row.soundsLoad;
        sounds.loaded.clear();
        g_pLoadProgress = std::make_unique<qortest::CStoppingLoadScreen>(row.stopAt);
        qortest::LogCapture log;
        EXPECT_EQ(game->StartGame(), row.result) << row.name;
        const std::string text = log.Text();
        for (const char* line : row.lines)
        {
            EXPECT_NE(text.find(line), std::string::npos) << row.name << ": " << line << "\n" << text;
        }
        EXPECT_TRUE(game->m_started) << row.name;
        EXPECT_EQ(sounds.loaded.front(), L"dataunpack\\sounds\\sounds.xml") << row.name;
        if (row.result)
        {
            EXPECT_EQ(game->GetState(), 1) << row.name;
            EXPECT_TRUE(game->GetWindowInfo(L"GoodWindow")->m_window) << "every window is loaded before the game";
            EXPECT_NE(text.find("COMMENT :   Start-End"), std::string::npos) << text;
        }
    }
}

// A close stops the start's load at whichever step it comes: the start fails quietly, since the program closes as
// it was asked to; the application logs the stop. (The fixture's own faults, which the whole start logs too, aside.)
TEST_F(ShellLifecycleTest, AStartStoppedAtAnyStepLogsNoError)
{
    fs::create_directories(dir / "data/particles");
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "data/particles/emiters.xml", "<Emiters/>"));
    const auto start = [this](int stopAt, int& steps, std::string& errors)
    {
        game = std::make_unique<CGame>();
        Register(L"FirstWindow");
        Register(L"SecondWindow");
        auto* screen = new qortest::CStoppingLoadScreen(stopAt);
        g_pLoadProgress.reset(screen);
        qortest::LogCapture log;
        const bool started = game->StartGame();
        steps = screen->steps;
        errors = qortest::ErrorLines(log.Text());
        return started;
    };
    int steps = 0;
    std::string wholeErrors;
    ASSERT_TRUE(start(0, steps, wholeErrors));
    ASSERT_GE(steps, 5) << "a step after each window";
    for (int stopAt = 1; stopAt <= steps; ++stopAt)
    {
        int taken = 0;
        std::string errors;
        EXPECT_FALSE(start(stopAt, taken, errors)) << stopAt;
        std::istringstream lines(errors);
        for (std::string line; std::getline(lines, line);)
        {
            EXPECT_NE(wholeErrors.find(line), std::string::npos) << stopAt << ": " << line;
        }
    }
}

TEST_F(ShellLifecycleTest, OnlyTheFirstSoundLoadNoticeStepsNothing)
{
    auto* loading = new qortest::CStoppingLoadScreen();
    g_pLoadProgress.reset(loading);
    CGame::OnSoundLoadProgress();
    EXPECT_EQ(loading->steps, 0);
    CGame::OnSoundLoadProgress();
    CGame::OnSoundLoadProgress();
    EXPECT_EQ(loading->steps, 2);
    EXPECT_EQ(loading->refreshes, 2);
}

TEST_F(ShellLifecycleTest, PauseAndResume)
{
    Register(L"OptionsWindow");
    ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(L"OptionsWindow")));
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();

    // Fast play outside full screen does not pause the game.
    qorgame::DebugSkipMode = 1;
    player.PauseTime = 7;
    {
        qortest::LogCapture log;
        game->Pause();
        EXPECT_EQ(log.Text().find("CGame::Pause start"), std::string::npos);
    }
    EXPECT_EQ(player.PauseTime, 7);
    qorgame::DebugSkipMode = 0;
    {
        qortest::LogCapture log;
        game->Pause();
        EXPECT_NE(log.Text().find("CGame::Pause start"), std::string::npos);
    }
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_LE(std::abs(static_cast<int64_t>(static_cast<uint32_t>(player.PauseTime)) -
                       static_cast<int64_t>(static_cast<uint32_t>(now))),
              5);

    // The options window refreshes its screen-mode control only while open; the system pointer shows exactly when
    // the cursor has no look of its own for it.
    CShellLifecycleCursor cursor;
    qorgame::CMouseCursor* savedCursor = g_pCurrentCursor;
    g_pCurrentCursor = &cursor;
    struct Case
    {
        bool optionsOpen;
        bool hasSystemLook;
    };
    for (const Case row : {Case{false, false}, Case{true, true}, Case{true, false}})
    {
        if (row.optionsOpen)
        {
            ASSERT_TRUE(game->OpenModalWindow(L"OptionsWindow", L""));
        }
        cursor.hasSystemLook = row.hasSystemLook;
        TakeLines();
        qortest::LogCapture log;
        game->UnPause();
        const std::vector<std::wstring> lines = TakeLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), L"OptionsWindow RefreshScreenModeControl"),
                  row.optionsOpen ? 1 : 0);
        EXPECT_EQ(qorcore::CGlobalMouseGetInstance()->GetVisibleSystemCursor(), !row.hasSystemLook);
    }
    g_pCurrentCursor = savedCursor;
    qorcore::GlobalMouseDestroy();
}

// The running episode pauses and resumes with the application only in game, for a named profile, while the logic's
// game runs an episode step.
TEST_F(ShellLifecycleTest, TheEpisodePausesAndResumesOnlyInGame)
{
    struct Case
    {
        const char* name;
        int32_t state;
        const wchar_t* profile;
        bool running;
        int32_t stepState;
        bool reached;
    };
    const Case cases[] = {
        {"in game", 7, L"Anna", true, 3, true},
        {"in the main menu", 4, L"Anna", true, 3, false},
        {"without a profile", 7, L"", true, 3, false},
        {"the game not running", 7, L"Anna", false, 3, false},
        {"a cut-scene step", 7, L"Anna", true, 1, false},
    };
    for (const Case& row : cases)
    {
        std::vector<std::wstring> calls;
        game = std::make_unique<CGame>();
        game->m_state = row.state;
        delete g_pCurrentLogic;
        g_pCurrentLogic = new CLogic();
        g_pCurrentLogic->m_bGameRunning = row.running;
        g_pCurrentLogic->m_StepState = row.stepState;
        g_pCurrentLogic->m_pEpisod = std::make_unique<CShellLifecycleEpisod>(&calls);
        qorgame::GetCurrentPlayer().Name = row.profile;
        qortest::LogCapture log;
        game->Pause();
        game->UnPause();
        EXPECT_EQ(calls, row.reached ? (std::vector<std::wstring>{L"OnPause 0", L"OnUnPause 0"})
                                     : std::vector<std::wstring>{})
            << row.name;
        g_pCurrentLogic->m_pEpisod.reset();
    }
    qorcore::GlobalMouseDestroy();
}

TEST_F(ShellLifecycleTest, ReleaseSavesTheProfileAndFreesInOrder)
{
    WriteSettings("");
    {
        qortest::LogCapture log;
        ASSERT_TRUE(game->Init());
    }
    Register(L"OpenWindow");
    Register(L"ClosedWindow");
    ASSERT_TRUE(game->OpenWindow(L"OpenWindow", L""));
    ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(L"ClosedWindow")));
    std::weak_ptr<qorgame::CGUIForm> open = game->GetWindow(L"OpenWindow");
    std::weak_ptr<qorgame::CGUIForm> closed = game->GetWindow(L"ClosedWindow");
    const std::wstring file = qorgame::CBasePlayers::PlayerFileName(L"player");
    fs::remove(dir / ("user/save/" + Narrow(file)));
    // A game in progress is saved by the logic first.
    std::vector<std::wstring> calls;
    g_pCurrentLogic->m_bGameRunning = true;
    g_pCurrentLogic->m_pEpisod = std::make_unique<CShellLifecycleEpisod>(&calls);
    g_fSoundVolume = 0.25f;

    EXPECT_TRUE(game->Release());
    EXPECT_EQ(calls, std::vector<std::wstring>{L"FlushForSave"});
    EXPECT_EQ(CUserSettingsXml().GetGameFloat(L"SoundVolume", 0.8f), 0.25f) << "the settings are written";
    EXPECT_TRUE(fs::exists(dir / ("user/save/" + Narrow(file)))) << "the profile is saved";
    EXPECT_TRUE(game->m_windows.empty());
    EXPECT_TRUE(game->m_registeredWindows.empty());
    EXPECT_TRUE(closed.expired());
    EXPECT_FALSE(open.expired()) << "an open window lives until the object goes";
    EXPECT_EQ(g_pCurrentLogic, nullptr);
    EXPECT_EQ(qorgame::GetPlayersManager(), nullptr);
    game.reset();
    EXPECT_TRUE(open.expired());
}

// The save when the display is gone writes the settings and the profile with the running step, and runs nothing of
// the episode: a flush runs the scene's pending actions and a stop its sounds and textures, none of which may be
// touched once the display is lost. The sound system hears nothing; the game object stays whole for nobody's release.
TEST_F(ShellLifecycleTest, TheLostDisplaysSaveOnlyWrites)
{
    WriteSettings("");
    {
        qortest::LogCapture log;
        ASSERT_TRUE(game->Init());
    }
    const std::wstring file = qorgame::CBasePlayers::PlayerFileName(L"player");
    fs::remove(dir / ("user/save/" + Narrow(file)));
    std::vector<std::wstring> calls;
    g_pCurrentLogic->m_bGameRunning = true;
    // A running episode step, which the release's save stops.
    g_pCurrentLogic->m_StepState = 3;
    g_pCurrentLogic->m_pEpisod = std::make_unique<CShellLifecycleEpisod>(&calls);
    game->SetSettingsChanged(true);
    g_fSoundVolume = 0.25f;
    const size_t audioCalls = audio.journal->calls.size();
    const size_t soundCalls = sounds.loaded.size();

    game->SaveProgress();
    EXPECT_EQ(calls, std::vector<std::wstring>{});
    EXPECT_EQ(audio.journal->calls.size(), audioCalls);
    EXPECT_EQ(sounds.loaded.size(), soundCalls);
    EXPECT_TRUE(fs::exists(dir / ("user/save/" + Narrow(file)))) << "the profile is saved";
    EXPECT_EQ(CUserSettingsXml().GetGameFloat(L"SoundVolume", 0.8f), 0.25f) << "the settings are written";
    EXPECT_NE(g_pCurrentLogic, nullptr);
    EXPECT_TRUE(g_pCurrentLogic->m_bGameRunning);
    g_pCurrentLogic->m_pEpisod.reset();
}

// A start of a game that the logic refuses (its part has no steps): the menus close, their music fades and the
// part's sounds list is asked for, then the main menu comes back in the next frame.
TEST_F(ShellLifecycleTest, StartingAGameLeavesTheMenus)
{
    for (const wchar_t* name : {L"MainMenuWindow", L"PlayWindow", L"ExtrasExtWindow"})
    {
        Register(name);
        ASSERT_TRUE(game->OpenWindow(name, L""));
    }
    g_pCurrentLogic = new CLogic();
    game->PushState(6);
    game->Update(0.02f);
    EXPECT_EQ(game->GetState(), 6);
    EXPECT_TRUE(game->m_renderOrder.empty());
    EXPECT_EQ(sounds.loaded,
              (std::vector<std::wstring>{L"Stop MainMenu 2", L"Stop IntroSound 2", L"Stop AS_MainMenu2 2",
                                         L"dataepisode_08_01\\dataunpack\\sounds\\sounds.xml"}));
    sounds.loaded.clear();
    game->Update(0.02f);
    EXPECT_EQ(game->GetState(), 4);
    EXPECT_TRUE(game->IsInOrderList(L"MainMenuWindow"));
    EXPECT_EQ(sounds.loaded, (std::vector<std::wstring>{L"PlayLoop MainMenu", L"PlayLoop AS_MainMenu2"}));
}

// A replay of one cut-scene from the extras, played through the logic: entering 6 leaves the menus, fades their music
// and unloads the main menu's resources as the game starts; the cut-scene (without a clip) ends, and at the end of the
// logic's fade the main menu comes back with the extras window on top.
TEST_F(ShellLifecycleTest, AReplayPlaysThroughTheLogicAndReturnsToTheExtras)
{
    const auto write = [&](const std::string& name, const std::string& text)
    {
        const std::string path = dir / ("dataepisode_08_03/data/" + name);
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path, text)) << name;
    };
    write("logic/steps.xml", R"(<Steps><Map NameStep="e1" GamePart="2"/></Steps>)");
    write("text/roliki/roliki.xml",
          R"(<Roliki><Rolik Name="a_b" File="dataepisode_08_03\data\roliki\a_b.xml"/></Roliki>)");
    write("roliki/a_b.xml", "<Rolik/>");
    write("logic/predmets.xml", "<Panel/>");
    write("logic/hog_predmets.xml", "<Predmets/>");
    write("text/help_message/help_message_chain.xml", "<HelpMessages/>");
    write("level/Levels.xml", "<Levels/>");
    write("logic/logic.xml",
          R"(<Logic><Episodes><Episode Path="dataepisode_08_03\data\ep\" XML="ep1.xml"/></Episodes></Logic>)");
    write("ep/ep1.xml", R"(<Episode Name="ep1"><Back Name="a.xml"/></Episode>)");
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    player.CurrentEpisode = 2;
    player.TempEpisodeName = L"rolik_a_b";

    for (const wchar_t* name : {L"MainMenuWindow", L"PlayWindow", L"ExtrasExtWindow"})
    {
        Register(name);
        ASSERT_TRUE(game->OpenWindow(name, L""));
    }
    TakeLines();
    g_pCurrentLogic = new CLogic();
    qortest::LogCapture log;
    game->PushState(6);
    game->Update(0.25f);
    ASSERT_EQ(game->GetState(), 7) << log.Text();
    EXPECT_TRUE(game->m_renderOrder.empty());
    ASSERT_GE(sounds.loaded.size(), 3u);
    EXPECT_EQ(std::vector<std::wstring>(sounds.loaded.begin(), sounds.loaded.begin() + 3),
              (std::vector<std::wstring>{L"Stop MainMenu 2", L"Stop IntroSound 2", L"Stop AS_MainMenu2 2"}));
    EXPECT_EQ(TakeLines(), std::vector<std::wstring>{L"MainMenuWindow UnLoad 524288"});
    EXPECT_EQ(g_pCurrentLogic->m_StepState, 1);

    std::string timeline;
    for (int frame = 0; frame < 40 && game->GetState() == 7; ++frame)
    {
        game->Update(0.25f);
        timeline += static_cast<char>('0' + game->GetState());
    }
    ASSERT_EQ(game->GetState(), 4) << timeline << "\n" << log.Text();
    EXPECT_EQ(timeline.find_first_not_of('7'), timeline.size() - 1) << "the menus come back in one frame";
    EXPECT_TRUE(game->IsInOrderList(L"MainMenuWindow"));
    EXPECT_TRUE(CGame::IsWindowOpen(L"ExtrasExtWindow"));
    EXPECT_FALSE(game->IsInOrderList(L"PlayWindow"));
    EXPECT_TRUE(player.TempEpisodeName.empty());
    const std::vector<std::wstring> lines = TakeLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), L"MainMenuWindow SetState 5"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), L"ExtrasExtWindow Show 1"), lines.end());
    EXPECT_FALSE(g_pCurrentLogic->m_bGameRunning);
}
