#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/WinMain.h"
#include "audio/AudioPlatformNull.h"
#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "shell/ShellPlatformNull.h"
#include "support/DemoGame.h"
#include "support/LogCapture.h"
#include "support/RecordingAppGame.h"
#include "support/MinimalDataRoot.h"
#include "support/TempDir.h"
#include "video/VideoPlayer.h"
#include "window/WindowPlatformSdl.h"

namespace
{
// The SDL window layer, noting the client size of every window it makes.
class CNotingWindowPlatform : public qorplatform::CWindowPlatformSdl
{
public:
    std::vector<qorplatform::SRect> clientRects;

protected:
    qorplatform::WindowHandle CreateBackendWindow(const std::string& title, uint32_t style,
                                                  const qorplatform::SRect& outerRect) override
    {
        const qorplatform::WindowHandle window = CWindowPlatformSdl::CreateBackendWindow(title, style, outerRect);
        qorplatform::SRect client;
        if (window != qorplatform::WindowHandle::None && GetClientRect(window, client))
        {
            clientRects.push_back(client);
        }
        return window;
    }
};

std::string Between(const std::string& text, const std::string& before, const std::string& after)
{
    const size_t start = text.find(before);
    if (start == std::string::npos)
    {
        return "";
    }
    const size_t end = text.find(after, start + before.size());
    return text.substr(start + before.size(), end - start - before.size());
}
} // namespace

// The program in this process on the real window, input and GPU layers: the window opens at the size start-up
// computed for the desktop, the engine comes up, draws a frame and goes down, and the answer is 0.
TEST(WinMainGl, OpensTheWindowAtTheComputedSizeAndAnswersZero)
{
    qortest::TempDir dir;
    ASSERT_TRUE(qortest::WriteMinimalDataRoot(dir / "game", std::filesystem::path(qortest::DemoDataDir())));

    qorplatform::CShellPlatformNull shell;
    shell.programFile = dir / "game/Karvath_Solmarin";
    shell.appDataFolder = dir / "appdata";
    qorplatform::CAudioPlatformNull audio;
    CNotingWindowPlatform windows;
    qorplatform::SetShellPlatform(&shell);
    qorplatform::SetAudioPlatform(&audio);
    qorplatform::SetWindowPlatform(&windows);
    // The game's first update fails, so the main loop ends after one frame.
    qortest::CRecordingAppGame::Install()->failing.insert("Update");
    int32_t desktopWidth = 0, desktopHeight = 0;
    ASSERT_TRUE(windows.GetDesktopSize(desktopWidth, desktopHeight));

    std::string log;
    {
        qortest::LogCapture capture;
        EXPECT_EQ(WinMain(), 0);
        log = capture.Text();
    }
    qorplatform::SetWindowPlatform(nullptr);
    qorplatform::SetAudioPlatform(nullptr);
    qorplatform::SetShellPlatform(nullptr);
    qortest::CRecordingAppGame::Uninstall();

    EXPECT_NE(log.find("Init render [OK]."), std::string::npos) << log;
    EXPECT_NE(log.find("Init Load Progress. OK."), std::string::npos) << log;
    EXPECT_NE(log.find("Social Release OK."), std::string::npos) << log;
    EXPECT_EQ(log.find("Init game app!!!"), std::string::npos) << log;

    // What start-up chose is kept in the settings; the window's client area has that size.
    const std::string settings = qortest::ReadFileBytes(dir / "appdata/Vandrel Games/Karvath_Solmarin_CE/gameini.xml");
    const int width = std::stoi(Between(settings, "<Width Value=\"", "\""));
    const int height = std::stoi(Between(settings, "<Height Value=\"", "\""));
    ASSERT_EQ(windows.clientRects.size(), 1u) << log;
    EXPECT_EQ(windows.clientRects[0].Width(), width) << settings;
    EXPECT_EQ(windows.clientRects[0].Height(), height) << settings;
    EXPECT_GT(width, 0);
    EXPECT_LE(width, desktopWidth);
    EXPECT_LE(height, desktopHeight);

    qorvideo::GlobalVideoSystemDestroy();
    qorfile::GlobalFilesManagerDestroy();
    qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
}
