#pragma once
// The application frame on the recording platform layers: a null window, input, audio and shell layer and the
// recording GPU layer are installed, the program lies in "<temp>/game" and the user's application-data folder is
// "<temp>/appdata". The data root holds the demo game's render settings and shaders (links to the demo data) and
// the test's cursor description; a test leaves out or adds what its case needs before it starts the program.
// The default log channel echoes to the console, where the test reads it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "app/GameApp.h"
#include "app/WinMain.h"
#include "audio/AudioPlatformNull.h"
#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "gpu/GpuPlatformNull.h"
#include "input/InputPlatformNull.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "shell/ShellPlatformNull.h"
#include "support/DemoGame.h"
#include "support/LogCapture.h"
#include "support/RecordingAppGame.h"
#include "support/TempDir.h"
#include "video/VideoPlayer.h"
#include "window/WindowPlatformNull.h"

namespace apptest
{

using qortest::CountOf;

// A 32-bit uncompressed picture of one colour.
inline std::string TgaBytes(int width, int height)
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28;
    bytes.append(static_cast<size_t>(width * height) * 4, '\x7F');
    return bytes;
}

// The path with '\' separators, as the resources manager reports its roots.
inline std::string EngineForm(std::string path)
{
    for (char& c : path)
    {
        c = c == '/' ? '\\' : c;
    }
    return path;
}

// An application made for one test and deleted (with its release) when the test ends, however it ends.
struct SAppInstanceGuard
{
    ~SAppInstanceGuard() { CGameApp::ReleaseInstance(); }
};

// The lines of the log between the markers, in order, each as its message text.
inline bool ContainsInOrder(const std::string& log, const std::vector<std::string>& lines, std::string& missing)
{
    size_t at = 0;
    for (const std::string& line : lines)
    {
        const size_t found = log.find(line, at);
        if (found == std::string::npos)
        {
            missing = line;
            return false;
        }
        at = found + line.size();
    }
    return true;
}

// The release lines of one run, in order.
inline const std::vector<std::string>& ReleaseLines()
{
    static const std::vector<std::string> lines = {
        "Game Release OK.",
        "LoadProgress Release OK.",
        "WideBack Release OK.",
        "PauseBack Release OK.",
        "ModelAnimationManager Release OK.",
        "SkinnedAnimationManager Release OK.",
        "CGlobalParticleEmiterStateManager Release OK.",
        "CGlobalScriptSystem Release OK.",
        "RenderSys Release OK.",
        "SoundSys Release OK.",
        "WindowSys Release OK.",
        "TextManager Release OK.",
        "ResourcesManager Release OK.",
        "Social Release OK.",
    };
    return lines;
}

class AppFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::DestroyGlobalDebugLogs();
        qorplatform::SetWindowPlatform(&window);
        qorplatform::SetInputPlatform(&input);
        qorplatform::SetGpuPlatform(&gpu);
        qorplatform::SetAudioPlatform(&audio);
        qorplatform::SetShellPlatform(&shell);
        gpu.modes = {Mode(1920, 1080, 60), Mode(1280, 720, 60), Mode(1920, 1080, 75)};
        // A table's rows start again from an empty folder.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        {
            std::filesystem::remove_all(entry.path());
        }
        window.failNewWindow = false;
        window.failDesktopQuery = false;
        gpu.refusedDrivers.clear();
        audio.journal->failing.clear();
        shell.programFile = dir / "game/Karvath_Solmarin";
        shell.appDataFolder = dir / "appdata";
        std::filesystem::create_directories(dir / "game/data");
        LinkDemo("xml");
        LinkDemo("shaders");
        WriteCursors();
        WriteLoadingScreen();
        // The game's first update fails, so that a started program leaves its main loop after one frame.
        game = qortest::CRecordingAppGame::Install();
        game->failing.insert("Update");
    }
    void TearDown() override
    {
        qortest::CRecordingAppGame::Uninstall();
        qorvideo::GlobalVideoSystemDestroy();
        qorcore::GlobalRenderSystemDestroy();
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
        qorcore::DestroyGlobalDebugLogs();
        qorplatform::SetShellPlatform(nullptr);
        qorplatform::SetAudioPlatform(nullptr);
        qorplatform::SetGpuPlatform(nullptr);
        qorplatform::SetInputPlatform(nullptr);
        qorplatform::SetWindowPlatform(nullptr);
    }

    static qorplatform::SGpuModeDesc Mode(uint32_t width, uint32_t height, uint32_t rate)
    {
        qorplatform::SGpuModeDesc mode;
        mode.width = width;
        mode.height = height;
        mode.refreshNumerator = rate;
        mode.refreshDenominator = 1;
        mode.format = qorplatform::EGpuFormat::B8G8R8A8Unorm;
        return mode;
    }
    void LinkDemo(const std::string& folder)
    {
        std::filesystem::create_directory_symlink(std::filesystem::path(qortest::DemoDataDir()) / folder,
                                                  dir / ("game/data/" + folder));
    }
    // Writes a file below the program folder.
    void Write(const std::string& relative, const std::string& bytes)
    {
        const std::string path = dir / ("game/" + relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path, bytes));
    }
    // One cursor, "cur_def", of one picture.
    void WriteCursors()
    {
        Write("data/cursors/cursors.xml", "<?xml version=\"1.0\" ?>\n<Cursors><GameCursor Name=\"cur_def\"><Cursor>"
                                          "<Texture File=\"data\\cursors\\cur_def.tga\"/></Cursor></GameCursor>"
                                          "</Cursors>\n");
        Write("data/cursors/cur_def.tga", TgaBytes(8, 8));
    }
    // The loading screen's layout (no models) and one logo.
    void WriteLoadingScreen()
    {
        Write("data/interface/windows/loadprogress.xml", "<LoadProgress/>");
        Write("dataunpack/logo/logo001.tga", TgaBytes(8, 8));
    }
    // Runs the program in this process, checks the code it answers, and answers its console log.
    std::string RunProgram(int expectedCode = 0)
    {
        qortest::LogCapture capture;
        EXPECT_EQ(WinMain(), expectedCode);
        return capture.Text();
    }

public:
    qortest::TempDir dir;
    std::shared_ptr<qortest::SAppGameJournal> game;
    qorplatform::CWindowPlatformNull window;
    qorplatform::CInputPlatformNull input;
    qorplatform::CGpuPlatformNull gpu;
    qorplatform::CAudioPlatformNull audio;
    qorplatform::CShellPlatformNull shell;
};

} // namespace apptest
