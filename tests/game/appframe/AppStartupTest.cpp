#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

#include "AppFrameFixture.h"
#include "app/AppConfig.h"
#include "app/BaseGameApp.h"
#include "app/EngineGlobals.h"
#include "app/DirectoryHelpers.h"
#include "app/LoadProgress.h"
#include "core/PathHelpers.h"
#include "core/TextConvert.h"
#include "support/TempDir.h"
#include "window/WindowSystemWinClassic.h"

using namespace apptest;
using namespace qorgame;

namespace
{
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// Every file below the folder, links not followed.
std::set<std::string> StartupFilesBelow(const std::filesystem::path& folder)
{
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        files.insert(entry.path().string());
    }
    return files;
}
} // namespace

TEST_F(AppFrameTest, StartUpInitRunAndReleaseLogInOrder)
{
    const std::string log = RunProgram();
    const std::string user = dir / "appdata" + "\\Vandrel Games\\Karvath_Solmarin_CE";
    std::string missing;
    EXPECT_TRUE(ContainsInOrder(log,
                                {"App path - " + EngineForm(dir / "game"),
                                 "App save path - " + user,
                                 "No load config app!!!",
                                 "No load config app for windows!!!",
                                 "WinMain. Beg.",
                                 "New App. OK.",
                                 "New Game Ok.",
                                 "Init. Beg",
                                 ">>WakeScreen DISABLED<<",
                                 "Found best mode. w = 1920 h = 1080",
                                 "Init Render Params. Init best mode. w = 1920 h = 1080",
                                 "Init window [OK].",
                                 "Init input [OK].",
                                 "CalculateFovXFovY. FovX = 1536 FovY = 864",
                                 "Init render [OK].",
                                 "Load Wide Back model.",
                                 "Init Load Progress. OK.",
                                 "Init sound [OK].",
                                 "Init video [OK].",
                                 "Init. OK.",
                                 "CBaseGameApp::Init. Load m_darknessLeft. Model is needed for a testing.",
                                 "Game init [OK].",
                                 "Start game. Ok!",
                                 "Game Release Beg."},
                                missing))
        << missing << "\n"
        << log;
    EXPECT_TRUE(ContainsInOrder(log, ReleaseLines(), missing)) << missing << "\n" << log;
    EXPECT_EQ(CountOf(log, "Social Release OK."), 1u);
    EXPECT_EQ(CountOf(log, "Game Release OK."), 2u); // the game's own line and the application's
    EXPECT_TRUE(ContainsInOrder(log, {"Social Release OK.", "WinApp. OK."}, missing));
    EXPECT_EQ(CountOf(log, "Init sound."), 0u);
    EXPECT_EQ(CountOf(log, "Init game app!!!"), 0u);
    ASSERT_EQ(game->calls.size(), 5u);
    EXPECT_EQ(game->calls[0], "Init");
    EXPECT_EQ(game->calls[1], "StartGame");
    EXPECT_EQ(game->calls[2].rfind("Update ", 0), 0u);
    EXPECT_EQ(game->calls[3], "Release");
    EXPECT_EQ(game->calls[4], "Deleted");

    // The per-user folder holds the three logs and the choice of the first start: full screen at the desktop size.
    const std::string folder = dir / "appdata/Vandrel Games/Karvath_Solmarin_CE";
    for (const char* file : {"log.html", "soundlog.html", "videolog.html"})
    {
        EXPECT_TRUE(qortest::FileExists(folder + "/" + file)) << file;
    }
    const std::string settings = qortest::ReadFileBytes(folder + "/gameini.xml");
    EXPECT_NE(settings.find("<FullScreen Value=\"1\""), std::string::npos) << settings;
    EXPECT_NE(settings.find("<Width Value=\"1920\""), std::string::npos) << settings;
    EXPECT_NE(qortest::ReadFileBytes(folder + "/log.html").find("Social Release OK."), std::string::npos);
    EXPECT_EQ(g_pBaseGameApp, nullptr);
    EXPECT_EQ(g_pGameAppWinClassic, nullptr);
    EXPECT_EQ(g_pLoadProgress, nullptr);
}

TEST_F(AppFrameTest, AFailingStepStopsInitAndTheReleaseStillRunsOnce)
{
    struct Case
    {
        const char* name;
        std::function<void(AppFrameTest&)> arrange;
        const char* line;
        bool baseInitDone = false;
    };
    const Case cases[] = {
        {"no cursor description",
         [](AppFrameTest& t) { std::filesystem::remove(t.dir / "game/data/cursors/cursors.xml"); },
         "init mouse cursor."},
        {"no loading-screen layout",
         [](AppFrameTest& t) { std::filesystem::remove(t.dir / "game/data/interface/windows/loadprogress.xml"); },
         "Init load progress"},
        {"no window", [](AppFrameTest& t) { t.window.failNewWindow = true; }, "Init window."},
        {"no device",
         [](AppFrameTest& t)
         {
             t.gpu.refusedDrivers = {qorplatform::EGpuDriverType::Hardware, qorplatform::EGpuDriverType::Software,
                                     qorplatform::EGpuDriverType::Reference};
         },
         "Init render."},
        {"no shaders", [](AppFrameTest& t) { std::filesystem::remove(t.dir / "game/data/shaders"); },
         "Init Render. Empty list shaders!!!"},
        {"no display mode",
         [](AppFrameTest& t)
         {
             t.window.failDesktopQuery = true;
             t.gpu.modes.clear();
         },
         "Init Render Params. Not found video mode."},
        {"the game's init fails", [](AppFrameTest& t) { t.game->failing.insert("Init"); }, "Init game.", true},
    };
    for (const Case& c : cases)
    {
        TearDown();
        SetUp();
        c.arrange(*this);
        const std::string log = RunProgram(kStartFailedExitCode);
        std::string missing;
        EXPECT_TRUE(ContainsInOrder(log,
                                    {"Init. Beg", c.line, "Init game app!!!",
                                     "WinMain. The game cannot start and ends; the errors above say why."},
                                    missing))
            << c.name << ": " << missing << "\n"
            << log;
        EXPECT_TRUE(ContainsInOrder(log, ReleaseLines(), missing)) << c.name << ": " << missing;
        EXPECT_EQ(CountOf(log, "Social Release OK."), 1u) << c.name;
        EXPECT_EQ(CountOf(log, "Init. OK."), c.baseInitDone ? 1u : 0u) << c.name;
    }
}

// The window closed, the session ended or the loop ended during the start-up load stops the loading screen, and the
// game's init or start that then fails ends the program as it was asked to: logged as information, with no error
// line; a failure with the load still running stays an error.
TEST_F(AppFrameTest, AStartStoppedOnPurposeIsNoError)
{
    enum class EStop
    {
        None,
        Close,
        SessionEnd,
        LoopEnd
    };
    struct Case
    {
        const char* name;
        const char* failing;
        EStop stop;
        const char* line;
    };
    const Case cases[] = {
        {"init, closed", "Init", EStop::Close, "Init game. Stopped: the program is closing."},
        {"start, closed", "StartGame", EStop::Close, "Start game. Stopped: the program is closing."},
        {"init, session ended", "Init", EStop::SessionEnd, "Init game. Stopped: the program is closing."},
        {"start, session ended", "StartGame", EStop::SessionEnd, "Start game. Stopped: the program is closing."},
        {"init, loop ended", "Init", EStop::LoopEnd, "Init game. Stopped: the program is closing."},
        {"start, loop ended", "StartGame", EStop::LoopEnd, "Start game. Stopped: the program is closing."},
        {"init failed", "Init", EStop::None, "ERROR: Init game."},
        {"start failed", "StartGame", EStop::None, "ERROR: Start game."},
    };
    for (const Case& c : cases)
    {
        TearDown();
        SetUp();
        game->failing.insert(c.failing);
        // The stop comes during the game's load, as the loading screen's pump would deliver it; the load then fails
        // as a stopped one does.
        game->onCall = [&c](const std::string& call)
        {
            if (call != c.failing)
            {
                return;
            }
            if (c.stop == EStop::LoopEnd)
            {
                g_pBaseGameApp->RequestExit();
            }
            else if (c.stop != EStop::None)
            {
                qorplatform::SWindowMessage message;
                message.code = c.stop == EStop::Close ? qorplatform::kMsgClose : qorplatform::kMsgEndSession;
                AppWindowProc(qorcore::CGlobalWindowSystemGetInstance2()->GetHWND(), message);
            }
        };
        const bool stopped = c.stop != EStop::None;
        // A start that failed answers so; one stopped by a quit is a quit.
        const std::string log = RunProgram(stopped ? 0 : kStartFailedExitCode);
        std::string missing;
        EXPECT_TRUE(ContainsInOrder(log, {c.line}, missing)) << c.name << "\n" << log;
        EXPECT_TRUE(ContainsInOrder(log, ReleaseLines(), missing)) << c.name << ": " << missing;
        // (The fixture's small data root has faults of its own: only the start's lines count here.)
        EXPECT_EQ(CountOf(log, "ERROR: Init game.") + CountOf(log, "ERROR: Start game."), stopped ? 0u : 1u)
            << c.name << "\n"
            << log;
        EXPECT_EQ(CountOf(log, "ERROR: Init game app!!!"), std::strcmp(c.failing, "Init") == 0 && !stopped ? 1u : 0u)
            << c.name;
        EXPECT_EQ(CountOf(log, "The program closes before its first frame."),
                  std::strcmp(c.failing, "Init") == 0 && stopped ? 1u : 0u)
            << c.name;
        EXPECT_EQ(CountOf(log, "The game cannot start and ends"), stopped ? 0u : 1u) << c.name;
    }
}

TEST_F(AppFrameTest, AFailingSoundStartStillInitialises)
{
    audio.journal->failing.insert("CreateEngine");
    const std::string log = RunProgram();
    std::string missing;
    EXPECT_TRUE(ContainsInOrder(log, {"Init sound.", "Init sound [OK].", "Init video [OK].", "Init. OK."}, missing))
        << missing << "\n"
        << log;
    EXPECT_EQ(CountOf(log, "Init game app!!!"), 0u);
}

TEST_F(AppFrameTest, WithoutAGameObjectInitWarnsAndSucceeds)
{
    qortest::CRecordingAppGame::Uninstall();
    qortest::LogCapture capture;
    ResetProcessValues();
    InitAppFolder();
    InitUserFolderAndLogs(L"Karvath_Solmarin_CE");
    PushDataRoots();
    CreateLoadProgress();
    {
        SAppInstanceGuard guard;
        EXPECT_TRUE(CGameApp::GetInstance()->Init(L"gameini.xml", L"data/xml/fps.xml"));
        EXPECT_TRUE(CGameApp::GetInstance()->IsGameMissing(0));
    }
    const std::string log = capture.Text();
    std::string missing;
    EXPECT_TRUE(
        ContainsInOrder(log, {"Init. OK.", "CGameApp::Init. No game object; the game is not initialised."}, missing))
        << missing << "\n"
        << log;
    EXPECT_EQ(CountOf(log, "New Game Ok."), 0u);
    EXPECT_TRUE(ContainsInOrder(log, ReleaseLines(), missing)) << missing;
}

TEST_F(AppFrameTest, TheLanguageChosenLastIsTakenAtStartWhileTheConfigurationOffersIt)
{
    // The configuration offers the languages whose folders are there (the root known through a localised picture).
    Write("dataunpack/config.xml", "<Config><DefaultLanguage Name=\"en\"/><Localisation><DefPath Value=\"loc\">"
                                   "<TexturesPath Value=\"tex\"><Texture name=\"logo.tga\"/></TexturesPath>"
                                   "</DefPath></Localisation></Config>");
    std::filesystem::create_directories(dir / "game/loc/en");
    std::filesystem::create_directories(dir / "game/loc/de");
    ResetProcessValues();
    InitAppFolder();
    InitUserFolderAndLogs(L"Karvath_Solmarin_CE");
    PushDataRoots();
    CAppConfig* config = CreateLoadProgress();
    ASSERT_TRUE(config->Load(L"dataunpack\\config.xml", true));
    ASSERT_TRUE(config->InitResourcesManager(nullptr));
    ASSERT_TRUE(config->IsLanguage(L"de"));
    const std::string folder = dir / "appdata/Vandrel Games/Karvath_Solmarin_CE";
    g_sUserSettingsPath = qorcore::Utf8ToWideString(folder + "/gameini.xml");
    struct SCase
    {
        const char* settings; // null: no settings file
        const wchar_t* language;
    };
    const SCase cases[] = {
        {nullptr, L"en"}, // the first start
        {"<Config><Language><TempLanguage Value=\"de\"/></Language></Config>", L"de"},
        {"<Config><Language><TempLanguage Value=\"fr\"/></Language></Config>", L"en"}, // not offered any more
        {"<Config><Language><TempLanguage Value=\"\"/></Language></Config>", L"en"},
        {"<Config><Video/></Config>", L"en"},
    };
    SAppInstanceGuard guard;
    for (const SCase& c : cases)
    {
        std::filesystem::remove(folder + "/gameini.xml");
        if (c.settings != nullptr)
        {
            ASSERT_TRUE(qortest::WriteFileBytes(folder + "/gameini.xml", c.settings));
        }
        g_sLanguage = L"it";
        EXPECT_TRUE(CGameApp::GetInstance()->InitLanguage());
        EXPECT_EQ(g_sLanguage, c.language) << (c.settings != nullptr ? c.settings : "no settings file");
    }
}

// The per-user folder cannot be made: with an application-data folder, the logs and saves go there (its error names
// the folder that could not be made); without one (it cannot be made either: no XDG_DATA_HOME and a read-only home),
// the error says nothing is saved. Either way nothing is written into the current folder, here the program's own
// (settings, logs, the lock, "save"), and the start says so once.
TEST_F(AppFrameTest, PerUserFolderThatCannotBeMadeIsOneErrorAndNothingLandsInTheCurrentFolder)
{
    struct Case
    {
        const char* what;
        const char* appData;   // below the temporary folder
        const char* blocker;   // a regular file made there first
        const char* savePath;  // the folder the log names as the save path, below the temporary folder
        const char* error;     // the error's text before the folder
        const char* logFolder; // where log.html is, below the temporary folder; null: nowhere
    };
    const Case cases[] = {
        {"\"Vandrel Games\" is a file", "appdata", "appdata/Vandrel Games", "appdata",
         "ERROR: WinMain. The user folder cannot be made; the logs, settings and saves go to the application-data "
         "folder - ",
         "appdata"},
        {"the application-data folder cannot be made", "home/.local/share", "home/.local",
         "home/.local/share\\Vandrel Games\\Karvath_Solmarin_CE",
         "ERROR: WinMain. The user folder cannot be made; nothing is saved - ", nullptr},
    };
    const std::filesystem::path before = std::filesystem::current_path();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        std::filesystem::create_directories(std::filesystem::path(dir / c.blocker).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(dir / c.blocker, "in the way"));
        shell.appDataFolder = dir / c.appData;
        const std::set<std::string> programFiles = StartupFilesBelow(dir / "game");
        std::filesystem::current_path(dir / "game");
        const std::string log = RunProgram();
        std::filesystem::current_path(before);
        EXPECT_NE(log.find("App save path - " + dir / (std::string(c.savePath) + "\n")), std::string::npos) << log;
        const std::string folder = dir / (std::string(c.appData) + "\\Vandrel Games\\Karvath_Solmarin_CE");
        EXPECT_NE(log.find(c.error + folder + "\n"), std::string::npos) << log;
        EXPECT_EQ(CountOf(log, "ERROR: WinMain."), 1u) << log;
        EXPECT_EQ(CountOf(log, "cannot be locked"), 0u) << log;
        EXPECT_NE(log.find("WinApp. OK."), std::string::npos) << log;
        EXPECT_EQ(StartupFilesBelow(dir / "game"), programFiles);
        if (c.logFolder != nullptr)
        {
            EXPECT_TRUE(qortest::FileExists(dir / (std::string(c.logFolder) + "/log.html")));
        }
        else
        {
            EXPECT_FALSE(std::filesystem::exists(dir / c.appData));
        }
    }
}

// The user folder's lock file cannot be made (a folder lies in its place): nobody could be kept out, so the program
// says so and runs as ever.
TEST_F(AppFrameTest, AUserFolderThatCannotBeLockedIsLoggedAndTheProgramRuns)
{
    std::filesystem::create_directories(dir / "appdata/Vandrel Games/Karvath_Solmarin_CE/running.lock");
    const std::string log = RunProgram();
    std::string missing;
    EXPECT_TRUE(ContainsInOrder(log,
                                {"WARNING: WinMain. The user folder cannot be locked; a second copy of the game would "
                                 "not be noticed - ",
                                 "Init window [OK].", "WinApp. OK."},
                                missing))
        << missing << "\n"
        << log;
    EXPECT_EQ(CountOf(log, "already running"), 0u) << log;
}

// Leftovers of writes cut short (a temporary file of the settings, of a log, of a save, of a cache below its folders,
// in the names the writers give them now and gave before) are removed by a start that holds the user folder's lock,
// each with its warning. A start that cannot have the lock (a folder lies in the lock file's place) touches none of
// them: each may be another copy's write in progress, and that copy's save would fail without its file. A user's own
// files stay either way.
TEST_F(AppFrameTest, OnlyAStartThatHoldsTheLockRemovesLeftovers)
{
    const std::vector<std::string> leftovers = {
        ".gameini.xml.tmp-0123456789abcdef",
        ".log.html.tmp-00000000000000ff",
        "save/.player.dat.tmp-fedcba9876543210",
        "save/.player.dat.olds.tmp4242-7",
        "tempdata/data/xml/.scene.dat.tmp-0a0a0a0a0a0a0a0a",
    };
    const std::vector<std::string> own = {"notes.txt", "save/.player.dat.tmp", "save/player.dat.tmp-0123456789abcdef"};
    for (const bool locked : {false, true})
    {
        SCOPED_TRACE(locked ? "the lock held" : "no lock to be had");
        TearDown();
        SetUp();
        const std::string user = dir / "appdata/Vandrel Games/Karvath_Solmarin_CE";
        std::filesystem::create_directories(user + "/save");
        std::filesystem::create_directories(user + "/tempdata/data/xml");
        if (!locked)
        {
            std::filesystem::create_directories(user + "/running.lock");
        }
        for (const std::string& name : leftovers)
        {
            ASSERT_TRUE(qortest::WriteFileBytes(user + "/" + name, "cut short"));
        }
        for (const std::string& name : own)
        {
            ASSERT_TRUE(qortest::WriteFileBytes(user + "/" + name, "the user's"));
        }
        const std::string log = RunProgram();
        EXPECT_NE(log.find("WinApp. OK."), std::string::npos) << log;
        EXPECT_EQ(CountOf(log, "cannot be locked"), locked ? 0u : 1u) << log;
        for (const std::string& name : leftovers)
        {
            EXPECT_EQ(std::filesystem::exists(user + "/" + name), !locked) << name;
            EXPECT_EQ(CountOf(log, "WARNING: Files. Temporary file of an interrupted write removed - " + user + "/" +
                                       name + "\n"),
                      locked ? 1u : 0u)
                << name << "\n"
                << log;
        }
        for (const std::string& name : own)
        {
            EXPECT_EQ(qortest::ReadFileBytes(user + "/" + name), "the user's") << name;
        }
    }
}

// When the user folder cannot be made and the application-data folder itself takes the game's files, the start
// sweeps only the leftovers of the files the game writes there: the folder and the folders below it are other
// programs' too, and a file of theirs of such a name may be their write in progress, whatever it is named.
TEST_F(AppFrameTest, InTheApplicationDataFolderOnlyItsOwnFilesAreSwept)
{
    std::filesystem::create_directories(dir / "appdata/other program");
    const std::string appdata = dir / "appdata";
    ASSERT_TRUE(qortest::WriteFileBytes(appdata + "/Vandrel Games", "in the way"));
    const std::vector<std::string> ours = {".gameini.xml.tmp-0123456789abcdef", ".log.html.tmp-00000000000000ff",
                                           ".videolog.html.tmp4242-7", ".progressInfo.tmp-fedcba9876543210"};
    const std::vector<std::string> theirs = {"other program/.data.tmp-0123456789abcdef", ".data.tmp-0123456789abcdef",
                                             ".settings.ini.tmp12-3", ".gameini.xml.bak.tmp-0123456789abcdef"};
    for (const std::string& name : ours)
    {
        ASSERT_TRUE(qortest::WriteFileBytes(appdata + "/" + name, "cut short"));
    }
    for (const std::string& name : theirs)
    {
        ASSERT_TRUE(qortest::WriteFileBytes(appdata + "/" + name, "theirs"));
    }
    const std::string log = RunProgram();
    EXPECT_NE(log.find("WinApp. OK."), std::string::npos) << log;
    for (const std::string& name : ours)
    {
        EXPECT_FALSE(std::filesystem::exists(appdata + "/" + name)) << name << "\n" << log;
    }
    for (const std::string& name : theirs)
    {
        EXPECT_EQ(qortest::ReadFileBytes(appdata + "/" + name), "theirs") << name << "\n" << log;
    }
}

TEST_F(AppFrameTest, PerUserFolderOfAnEmptyApplicationName)
{
    InitUserFolderAndLogs(L"");
    EXPECT_EQ(UserFolder, dir.Wide("appdata") + L"\\Vandrel Games");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "appdata/Vandrel Games"));
    const std::string root = EngineForm(dir / "appdata") + "\\Vandrel Games";
    EXPECT_EQ(qorfile::GetRootSavePathString(), std::wstring(root.begin(), root.end()));
}

TEST_F(AppFrameTest, DataRootsOfTheProgramFolderAndOfADevelopmentTree)
{
    struct Case
    {
        const char* name;
        std::string program;  // below the temporary folder
        bool developmentTree; // Assets and Platforms\Windows\classic seven levels up
        std::vector<const char*> found;
        std::vector<const char*> notFound;
    };
    const Case cases[] = {
        {"plain program folder", "game/Karvath_Solmarin", false, {"game.txt"}, {"assets.txt", "copy.txt"}},
        {"development tree",
         "dev/a/b/c/d/e/f/bin/Karvath_Solmarin",
         true,
         {"bin.txt", "assets.txt", "copy.txt", "cheat.txt"},
         {}},
        {"tree markers not at the root",
         "dev/a/b/c/d/e/f/g/bin/Karvath_Solmarin",
         true,
         {"bin.txt"},
         {"assets.txt", "copy.txt"}},
    };
    for (const Case& c : cases)
    {
        TearDown();
        SetUp();
        Write("game.txt", "x");
        Write("shaders/Tex.cso", "x");
        const std::string tree = dir / "dev";
        if (c.developmentTree)
        {
            std::filesystem::create_directories(tree + "/Platforms/Windows/classic");
            for (const auto& [file, folder] : std::vector<std::pair<std::string, std::string>>{
                     {"assets.txt", "Assets"},
                     {"copy.txt", "Assets/PlatformData/WinClassicData/DataCopy"},
                     {"cheat.txt", "Engine/assets/cheats"}})
            {
                std::filesystem::create_directories(tree + "/" + folder);
                ASSERT_TRUE(qortest::WriteFileBytes(tree + "/" + folder + "/" + file, "x"));
            }
            std::filesystem::create_directories(std::filesystem::path(dir / c.program).parent_path());
            ASSERT_TRUE(qortest::WriteFileBytes(std::filesystem::path(dir / c.program).parent_path() / "bin.txt", "x"));
        }
        shell.programFile = dir / c.program;
        InitAppFolder();
        PushDataRoots();
        qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
        for (const char* file : c.found)
        {
            EXPECT_TRUE(resources->IsExistResource(file, qorfile::RESOURCE_ALL, true)) << c.name << ": " << file;
        }
        for (const char* file : c.notFound)
        {
            EXPECT_FALSE(resources->IsExistResource(file, qorfile::RESOURCE_ALL, true)) << c.name << ": " << file;
        }
        if (!c.developmentTree)
        {
            EXPECT_TRUE(resources->IsExistResource("Tex.cso", qorfile::RESOURCE_SHADERS, true)) << c.name;
        }
    }
}

TEST(DirectoryHelpers, PathComponentsAndJoins)
{
    struct Case
    {
        std::wstring path;
        std::wstring lastRemoved;
        std::wstring sevenRemoved;
    };
    const Case cases[] = {
        {L"a\\b\\c\\", L"a\\b", L""},
        {L"name", L"", L""},
        {L"", L"", L""},
        {L"/x/1/2/3/4/5/6/7/8", L"/x/1/2/3/4/5/6/7", L"/x/1"},
        {L"c:\\1\\2\\3\\4\\5\\6\\7", L"c:\\1\\2\\3\\4\\5\\6", L"c:"},
        {L"a/b//", L"a", L""},
    };
    for (const Case& c : cases)
    {
        std::wstring one = c.path;
        RemoveLastPathComponent(one);
        EXPECT_EQ(one, c.lastRemoved) << Narrow(c.path);
        std::wstring seven = c.path;
        RemoveLastPathComponents(seven);
        EXPECT_EQ(seven, c.sevenRemoved) << Narrow(c.path);
    }
    EXPECT_EQ(JoinPath4(L"root\\", L"a", L"", L"c\\"), L"root\\a\\c");
    EXPECT_EQ(JoinPath4(L"", L"", L"b", L"c"), L"b\\c");
    EXPECT_EQ(JoinPath4(L"", L"", L"", L""), L"");
    // The one- and three-backslash forms count as absolute here: a leading separator starts at the root.
    for (const wchar_t* path : {L"C:\\x", L"http:x", L"\\\\server\\x", L"\\x", L"\\\\\\x", L"/x"})
    {
        EXPECT_TRUE(qorcore::IsAbsolutePath(path)) << Narrow(path);
    }
    for (const wchar_t* path : {L"a\\b", L"", L"1:x"})
    {
        EXPECT_FALSE(qorcore::IsAbsolutePath(path)) << Narrow(path);
    }
}

TEST(DirectoryHelpers, CreateDirectoryRecursiveMakesEveryMissingLevel)
{
    qortest::TempDir dir;
    EXPECT_FALSE(CreateDirectoryRecursive(L""));
    EXPECT_TRUE(CreateDirectoryRecursive(dir.Wide("a") + L"\\b\\c"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
    EXPECT_TRUE(CreateDirectoryRecursive(dir.Wide("a/b")));
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "file", "x"));
    EXPECT_FALSE(CreateDirectoryRecursive(dir.Wide("file") + L"\\inner"));
    qorfile::GlobalResourcesManagerDestroy();
    qorfile::GlobalFilesManagerDestroy();
}
