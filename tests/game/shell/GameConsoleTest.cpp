// The developer console of the game object: the speed and fast-play commands, the marker commands, the cheat
// switch, junk numbers, and the cheat mode's F1 speed keys on a scripted keyboard.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "app/EngineGlobals.h"
#include "app/GameApp.h"
#include "audio/AudioPlatformNull.h"
#include "gpu/GpuPlatformNull.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputPlatformNull.h"
#include "shell/ShellPlatformNull.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "window/VirtualKeys.h"
#include "window/WindowPlatformNull.h"

using shelltest::Narrow;
using shelltest::ShellTest;

namespace
{

// A cursor that counts being made current (its update and placing).
class CShellConsoleCursor : public qorgame::CMouseCursor
{
public:
    int32_t Update(float) override
    {
        ++updates;
        return 0;
    }
    void UpdatePosition() override { ++placed; }
    int updates = 0;
    int placed = 0;
};

class ShellConsoleTest : public ShellTest
{
protected:
    void TearDown() override
    {
        PendingCommand.clear();
        if (CAppConfig* config = CAppConfig::GetExisting())
        {
            config->SetCheatOn(false, true);
        }
        CAppConfig::ReleaseInstance();
        ShellTest::TearDown();
    }
    // One frame's console command, and the log it wrote.
    std::string Run(const std::wstring& command)
    {
        PendingCommand = command;
        qortest::LogCapture log;
        game->CalculateCode();
        PendingCommand.clear();
        return log.Text();
    }
    static std::string Markers()
    {
        std::string joined;
        for (const std::wstring& name : qorgame::GetCurrentPlayer().Markers)
        {
            joined += (joined.empty() ? "" : " ") + Narrow(name);
        }
        return joined;
    }
};

} // namespace

TEST_F(ShellConsoleTest, SpeedAndFastPlayCommands)
{
    struct Case
    {
        const wchar_t* command;
        float speedBefore;
        int32_t skipBefore;
        float speedAfter;
        int32_t skipAfter;
    };
    const Case cases[] = {
        // The "t" commands, in any letter case.
        {L"t+", 1.0f, 0, 1.33f, 0},
        {L"T+", 1.0f, 0, 1.33f, 0},
        {L"t1", 1.0f, 0, 1.33f, 0},
        {L"t-", 0.2f, 0, 0.0f, 0},
        {L"T-", 1.0f, 0, 0.67f, 0},
        {L"t0", 2.5f, 0, 1.0f, 0},
        // Single steps: down never reaches 0.
        {L"up", 1.0f, 0, 1.33f, 0},
        {L"U", 1.0f, 0, 1.33f, 0},
        {L"down", 0.2f, 0, 0.01f, 0},
        {L"d", 1.0f, 0, 0.67f, 0},
        {L"HOME", 3.0f, 0, 1.0f, 0},
        {L"h", 0.5f, 0, 1.0f, 0},
        // Counted steps.
        {L"up.3", 1.0f, 0, 1.99f, 0},
        {L"u.2", 1.0f, 0, 1.66f, 0},
        {L"up.0", 1.0f, 0, 1.0f, 0},
        {L"down.2", 1.0f, 0, 0.34f, 0},
        {L"d.5", 1.0f, 0, 0.01f, 0},
        {L"down.0", 0.0f, 0, 0.01f, 0},
        // Junk numbers count as 0.
        {L"up.x", 1.0f, 0, 1.0f, 0},
        {L"up.3x", 1.0f, 0, 1.0f, 0},
        {L"up.-3", 1.0f, 0, 1.0f, 0},
        {L"up.99999999999999999999", 1.0f, 0, 1.0f, 0},
        {L"down.junk", 1.0f, 0, 1.0f, 0},
        // Fast play: "skip" switches 2 and 0; a click's state 1 ends first, whatever the command.
        {L"skip", 1.0f, 0, 1.0f, 2},
        {L"skip", 1.0f, 2, 1.0f, 0},
        {L"SKIP", 1.0f, 1, 1.0f, 2},
        {L"", 1.0f, 1, 1.0f, 0},
        // Nothing else moves them.
        {L"Cheat on", 1.0f, 0, 1.0f, 0},
        {L"t+ ", 1.0f, 0, 1.0f, 0},
        {L"nonsense", 1.0f, 2, 1.0f, 2},
    };
    for (const Case& row : cases)
    {
        qorgame::GameSpeed = row.speedBefore;
        qorgame::DebugSkipMode = row.skipBefore;
        Run(row.command);
        EXPECT_NEAR(qorgame::GameSpeed, row.speedAfter, 1e-5f) << Narrow(row.command);
        EXPECT_EQ(qorgame::DebugSkipMode, row.skipAfter) << Narrow(row.command);
    }
}

TEST_F(ShellConsoleTest, SkipTwiceComesBackToTheNormalCursor)
{
    CShellConsoleCursor normal;
    CShellConsoleCursor other;
    qorgame::CMouseCursor* savedNormal = g_pMouseCursor;
    qorgame::CMouseCursor* savedCurrent = g_pCurrentCursor;
    g_pMouseCursor = &normal;
    g_pCurrentCursor = &other;
    Run(L"skip");
    EXPECT_EQ(qorgame::DebugSkipMode, 2);
    EXPECT_EQ(g_pCurrentCursor, &other);
    Run(L"skip");
    EXPECT_EQ(qorgame::DebugSkipMode, 0);
    EXPECT_EQ(g_pCurrentCursor, &normal);
    EXPECT_EQ(normal.updates, 1);
    EXPECT_EQ(normal.placed, 1);
    g_pMouseCursor = savedNormal;
    g_pCurrentCursor = savedCurrent;
}

TEST_F(ShellConsoleTest, MarkerCommands)
{
    struct Step
    {
        const wchar_t* command;
        const char* markers;
        // The log line written (once), or none.
        const char* line;
    };
    const Step withoutNames[] = {
        {L"adddmark Anna", "Anna", "CGame::CalculateCode. Add marker Anna to player."},
        {L"adddmark Anna", "Anna", nullptr},
        {L"adddmark anna", "Anna anna", "CGame::CalculateCode. Add marker anna to player."},
        {L"adddmark", "Anna anna", nullptr},
        {L"Adddmark Bob", "Anna anna", nullptr},
        {L"adddmarkn 0", "Anna anna", nullptr},
        {L"adddmarkall", "Anna anna", nullptr},
        {L"deldmark Anna", "anna", "CGame::CalculateCode. Del marker Anna from player."},
        {L"deldmark Anna", "anna", nullptr},
        {L"deldmarkall", "anna", nullptr},
    };
    const Step withNames[] = {
        {L"adddmarkn 1", "anna m1", "CGame::CalculateCode. Add marker m1 to player."},
        {L"adddmarkn 2", "anna m1", nullptr},
        {L"adddmarkn -1", "anna m1", nullptr},
        {L"adddmarkn x", "anna m1", nullptr},
        {L"adddmarkn 0x0", "anna m1", nullptr},
        {L"adddmarkall extra", "anna m1", nullptr},
        {L"adddmarkall", "anna m1 m0", "CGame::CalculateCode. Add marker m0 to player."},
        {L"deldmarkn 1", "anna m0", "CGame::CalculateCode. Del marker m1 from player."},
        {L"deldmarkn 7", "anna m0", nullptr},
        {L"deldmarkall", "anna", "CGame::CalculateCode. Del marker m0 from player."},
    };
    auto run = [&](const Step& step)
    {
        const std::string text = Run(step.command);
        EXPECT_EQ(Markers(), step.markers) << Narrow(step.command);
        if (step.line != nullptr)
        {
            EXPECT_EQ(qortest::CountOf(text, step.line), 1u) << Narrow(step.command) << "\n" << text;
        }
        EXPECT_EQ(qortest::CountOf(text, "marker"), step.line != nullptr ? 1u : 0u) << Narrow(step.command) << "\n"
                                                                                    << text;
    };
    for (const Step& step : withoutNames)
    {
        run(step);
    }
    game->m_markerNames = {L"m0", L"m1"};
    for (const Step& step : withNames)
    {
        run(step);
    }
}

TEST_F(ShellConsoleTest, TheCheatSwitchAndTheDiagnosticLog)
{
    std::string text = Run(L"Cheat on");
    EXPECT_TRUE(CAppConfig::GetExisting() == nullptr || !CAppConfig::GetExisting()->IsCheatOn());
    EXPECT_EQ(text.find("Cheating"), std::string::npos);

    text = Run(L"cheat on");
    EXPECT_TRUE(CAppConfig::GetInstance()->IsCheatOn());
    EXPECT_NE(text.find("CGame::CalculateCode. Cheating is turned on."), std::string::npos) << text;

    text = Run(L"cheat off");
    EXPECT_FALSE(CAppConfig::GetInstance()->IsCheatOn());
    EXPECT_NE(text.find("CGame::CalculateCode. Cheating is turned off."), std::string::npos) << text;

    g_pCurrentLogic = new CLogic();
    g_pCurrentLogic->m_LoadedParts = {0, 3};
    text = Run(L"logiclog");
    for (const char* line : {"CGame::CalculateCode. Cheat logiclog.", "CLogic::AddLogInfoActiveLoadEpisodes. Beg.",
                             "Active episod - 0", "Active episod - 3", "CLogic::AddLogInfoActiveLoadEpisodes. End.",
                             "CGameSoundSystem::AddLogInfoLoadFiles. Beg."})
    {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    EXPECT_LT(text.find("Active episod - 0"), text.find("Active episod - 3"));
}

TEST_F(ShellConsoleTest, FunctionKeySpeedKeysInCheatModeOnly)
{
    // The application's function-key query on the recording platform layers.
    qortest::TempDir dir;
    qorplatform::CWindowPlatformNull window;
    qorplatform::CInputPlatformNull input;
    qorplatform::CGpuPlatformNull gpu;
    qorplatform::CAudioPlatformNull audio;
    qorplatform::CShellPlatformNull shell;
    qorplatform::SetWindowPlatform(&window);
    qorplatform::SetInputPlatform(&input);
    qorplatform::SetGpuPlatform(&gpu);
    qorplatform::SetAudioPlatform(&audio);
    qorplatform::SetShellPlatform(&shell);
    CGameApp::GetInstance();

    constexpr unsigned char kF1 = qorplatform::kVkF1;
    constexpr unsigned char kPageUp = 0x21;
    constexpr unsigned char kPageDown = 0x22;
    constexpr unsigned char kHome = 0x24;
    auto frame = [&](std::initializer_list<unsigned char> keys)
    {
        input.keys.fill(0);
        for (unsigned char key : keys)
        {
            input.keys[key] = 0x80;
        }
        qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
        keyboard->PreCallbacksUpdate();
        keyboard->Update();
        game->CalculateCode();
    };
    struct Step
    {
        std::initializer_list<unsigned char> keys;
        float speed;
    };
    // Each key counts in the frame it goes down, while F1 is already held.
    const Step steps[] = {
        {{kF1}, 1.0f},
        {{kF1, kPageUp}, 1.33f},
        {{kF1, kPageUp}, 1.33f},
        {{kF1}, 1.33f},
        {{kF1, kPageDown}, 1.0f},
        {{kF1}, 1.0f},
        {{kF1, kPageDown}, 0.67f},
        {{kF1}, 0.67f},
        {{kF1, kPageDown}, 0.34f},
        {{kF1}, 0.34f},
        {{kF1, kPageDown}, 0.01f},
        {{kF1}, 0.01f},
        {{kF1, kPageDown}, 0.0f},
        {{kF1, kHome}, 1.0f},
        {{}, 1.0f},
        {{kPageUp}, 1.0f},
        {{kF1, kPageUp}, 1.0f},
    };
    auto run = [&](bool cheat)
    {
        qorgame::GameSpeed = 1.0f;
        std::string seen;
        std::string expected;
        for (const Step& step : steps)
        {
            frame(step.keys);
            char text[32];
            std::snprintf(text, sizeof(text), "%.2f ", static_cast<double>(qorgame::GameSpeed));
            seen += text;
            std::snprintf(text, sizeof(text), "%.2f ", cheat ? static_cast<double>(step.speed) : 1.0);
            expected += text;
        }
        EXPECT_EQ(seen, expected) << (cheat ? "cheat mode" : "no cheat mode");
        frame({});
    };
    run(false);
    CAppConfig::GetInstance()->SetCheatOn(true, true);
    run(true);

    CGameApp::ReleaseInstance();
    qorplatform::SetShellPlatform(nullptr);
    qorplatform::SetAudioPlatform(nullptr);
    qorplatform::SetGpuPlatform(nullptr);
    qorplatform::SetInputPlatform(nullptr);
    qorplatform::SetWindowPlatform(nullptr);
}
