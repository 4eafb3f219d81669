#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "AppLoopFixture.h"
#include "core/AverageFPS.h"
#include "input/InputKeyboardWinClassic.h"
#include "sound/SoundSystemWinClassic.h"
#include "support/WaitFor.h"
#include "video/VideoPlayer.h"
#include "window/VirtualKeys.h"

using namespace apptest;
using namespace qorplatform;

namespace
{
constexpr int kPointerRight = 1;

void Press(int code)
{
    qorcore::SUpdatePointerInfo info{code, 100, 100, qorcore::kPointerPress};
    qorcore::CGlobalMouseGetInstance()->OnPointer(&info);
}

// Just pressed or held.
bool IsDown(unsigned char button)
{
    return qorcore::CGlobalMouseGetInstance()->IsButton(button, 1) ||
           qorcore::CGlobalMouseGetInstance()->IsButton(button, 2);
}
} // namespace

TEST_F(AppLoopTest, TheLimiterTicksAtTheIntervalOfItsRate)
{
    SetFpsLimit(60);
    EXPECT_EQ(LimiterInterval.load(), 16u);
    ASSERT_TRUE(LimiterThread);
    ASSERT_TRUE(LimiterEvent);
    std::thread::id ticker = LimiterThread->get_id();
    SetFpsLimit(30);
    EXPECT_EQ(LimiterInterval.load(), 33u);
    EXPECT_EQ(LimiterThread->get_id(), ticker); // a running limiter keeps its thread
    SetFpsLimit(0);
    EXPECT_EQ(LimiterInterval.load(), 0u);
    EXPECT_FALSE(LimiterThread);
    EXPECT_FALSE(LimiterEvent); // the event goes only after the ticker has ended
}

// The process ended by exit() while the limiter ticks (a library's own end, Xlib's for a lost display among them)
// ends with the code it was given: the ticker is stopped and waited for, never destroyed while it runs
// (std::terminate, an abort).
TEST(FrameLimiterDeathTest, TheProcessEndsAsAskedWhileTheLimiterTicks)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SetFpsLimit(60);
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}

TEST_F(AppLoopTest, LimiterCorrectionFollowsTheFramesOfASecond)
{
    Start();
    RecordingLimiter();
    struct Case
    {
        uint32_t before;
        int frames;
        uint32_t after;
    };
    // The nominal rate of a 16 ms interval is 62 frames a second; more than 5 frames off moves the correction.
    const Case cases[] = {
        {0, 68, 1}, {0, 67, 0}, {5, 54, 4}, {5, 57, 5}, {0, 54, 0}, {100, 68, 100}, {3, 62, 3},
    };
    for (const Case& c : cases)
    {
        LimiterAdjust = c.before;
        // The first frames take 0.4 s together, the last one brings the second past its end.
        const float carried = app->GetSecondAccumulator();
        for (int i = 0; i < c.frames - 1; ++i)
        {
            ASSERT_TRUE(Frame(0.4 / (c.frames - 1)));
        }
        EXPECT_EQ(app->GetFrameCount(), c.frames - 1) << c.frames;
        ASSERT_TRUE(Frame(1.05 - 0.4 - carried));
        EXPECT_EQ(app->GetFrameCount(), 0) << c.frames;
        EXPECT_EQ(LimiterAdjust, c.after) << c.before << " with " << c.frames << " frames";
    }
}

TEST_F(AppLoopTest, TheLoopWaitsForTheTickUnlessLateOrLimiterOff)
{
    Start();
    CRecordingLimiterEvent* event = RecordingLimiter();
    // Short frames wait; a frame that took the interval already does not.
    ASSERT_TRUE(Frame(0.005));
    ASSERT_TRUE(Frame(0.005));
    EXPECT_EQ(event->waits.load(), 2);
    ASSERT_TRUE(Frame(0.020));
    EXPECT_EQ(event->waits.load(), 2);
    // Late on average (one long frame in this second): short frames skip the wait.
    ASSERT_TRUE(Frame(0.5));
    const int resets = event->resets.load();
    for (int i = 0; i < 10; ++i)
    {
        ASSERT_TRUE(Frame(0.005));
    }
    EXPECT_EQ(event->waits.load(), 2);
    EXPECT_EQ(event->resets.load(), resets + 10);

    // With the limiter switched off nothing waits, while the ticker keeps ticking.
    SetFpsLimit(60);
    ASSERT_TRUE(LimiterThread);
    app->SetFpsLimiterOn(false);
    for (int i = 0; i < 10; ++i)
    {
        ASSERT_TRUE(Frame(0.001));
    }
    EXPECT_EQ(event->waits.load(), 2);
    EXPECT_TRUE(qortest::WaitFor([event] { return event->sets.load() >= 3; }));
}

TEST_F(AppLoopTest, ALongFrameReachesTheGameCapped)
{
    Start();
    RecordingLimiter();
    qorcore::GlobalAverageFPSDestroy();
    ASSERT_TRUE(Frame(0.5));
    ASSERT_GE(game->calls.size(), 1u);
    EXPECT_EQ(game->Count("Update 0.050"), 1u);
    qorcore::CAverageFPS expected;
    expected.PushTimeFrame(0.5f);
    EXPECT_EQ(qorcore::CGlobalAverageFPSGetInstance()->GetAverageFPS(), expected.GetAverageFPS());
    EXPECT_EQ(qorcore::CGlobalAverageFPSGetInstance()->GetWindowCount(), expected.GetWindowCount());
    ASSERT_TRUE(Frame(0.02));
    EXPECT_EQ(game->Count("Update 0.020"), 1u);
}

TEST_F(AppLoopTest, AFrameUpdatesTheEngineThenTheGameThenDraws)
{
    Start();
    RecordingLimiter();
    ASSERT_TRUE(Frame());
    game->calls.clear();
    input.cursorX = 321;
    input.cursorY = 123;
    rs->probeX = 321;
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game->calls, (std::vector<std::string>{"rs Update (mouse updated)", "Update 0.016", "rs Clear",
                                                     "rs BeginRender", "Render", "rs EndRender"}));

    struct Case
    {
        const char* name;
        std::optional<int32_t> begin;
        const char* failing;
        bool goesOn;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"a device not ready skips the drawing",
         0,
         nullptr,
         true,
         {"rs Update", "Update 0.016", "rs Clear", "rs BeginRender"}},
        {"a device lost for good ends the loop",
         -1,
         nullptr,
         false,
         {"rs Update", "Update 0.016", "rs Clear", "rs BeginRender"}},
        {"a failed game update ends the loop", std::nullopt, "Update", false, {"rs Update", "Update 0.016"}},
        {"a failed game drawing is logged",
         std::nullopt,
         "Render",
         true,
         {"rs Update", "Update 0.016", "rs Clear", "rs BeginRender", "Render", "rs EndRender"}},
    };
    rs->probeX = -1;
    for (const Case& c : cases)
    {
        rs->beginAnswer = c.begin;
        game->failing.clear();
        if (c.failing != nullptr)
        {
            game->failing.insert(c.failing);
        }
        game->calls.clear();
        EXPECT_EQ(Frame(), c.goesOn) << c.name;
        EXPECT_EQ(game->calls, c.calls) << c.name;
    }
}

TEST_F(AppLoopTest, ActivationTimeline)
{
    Start();
    RecordingLimiter();
    qortest::LogCapture capture;
    // Before the first frame a message that changes nothing clears no input.
    Press(qorcore::kPointerMouse);
    qorcore::CGlobalMouseGetInstance()->Update();
    ASSERT_TRUE(IsDown(0));
    Send(kMsgActivateApp, 1);
    EXPECT_TRUE(IsDown(0));
    ASSERT_TRUE(Frame());
    // After it, the same message clears the buttons.
    Press(kPointerRight);
    qorcore::CGlobalMouseGetInstance()->Update();
    ASSERT_TRUE(IsDown(1));
    Send(kMsgActivateApp, 1);
    EXPECT_FALSE(IsDown(1));

    // The first start plays full screen: losing the focus draws one last frame, pauses, freezes and shows the
    // system pointer; the device counts as lost.
    game->calls.clear();
    input.calls.clear();
    Send(kMsgActivateApp, 0);
    Send(kMsgActivateApp, 0);
    EXPECT_EQ(game->calls, (std::vector<std::string>{"Pause", "rs Clear", "rs BeginRender", "Render", "rs EndRender"}));
    EXPECT_TRUE(qorvideo::CGlobalVideoSystemGetInstance()->IsFrozen());
    EXPECT_TRUE(qorsound::CGlobalSoundSystemGetInstance()->IsFrozen());
    EXPECT_TRUE(rs->IsDeviceLost());
    EXPECT_EQ(input.calls, (std::vector<std::string>{"ShowCursor 1"}));
    EXPECT_FALSE(app->IsActive());

    // The window repaints with the paused frame.
    game->calls.clear();
    Send(kMsgPaint);
    EXPECT_EQ(game->Count("Render"), 1u);

    // While inactive a pass rests 10 ms and still delivers the messages.
    SWindowMessage change;
    change.code = kMsgDisplayChange;
    change.width = 1600;
    change.height = 900;
    window.Inject(Hwnd(), change);
    game->calls.clear();
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(Frame());
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(10));
    EXPECT_EQ(app->iMessageChangeDisplaySetting, 1);
    EXPECT_TRUE(game->calls.empty());
    app->iMessageChangeDisplaySetting = 0;

    // The focus comes back: resumed, unfrozen, and a forced display correction waits for the next frame, which
    // makes the device again and draws.
    Send(kMsgActivateApp, 1);
    EXPECT_FALSE(qorvideo::CGlobalVideoSystemGetInstance()->IsFrozen());
    EXPECT_EQ(app->GetDisplayCorrectionRequest(), 100);
    game->calls.clear();
    ASSERT_TRUE(Frame());
    EXPECT_EQ(app->GetDisplayCorrectionRequest(), 0);
    EXPECT_FALSE(rs->IsDeviceLost());
    EXPECT_EQ(game->Count("rs EndRender"), 1u);

    // Minimised with the focus kept: paused, and the line still says active.
    Send(kMsgSize, kSizeMinimized);
    Send(kMsgSize, kSizeRestored);
    const std::string log = capture.Text();
    std::string missing;
    EXPECT_TRUE(ContainsInOrder(log,
                                {"Activate. Active = false", "CBaseGameApp::Pause", "CBaseGameApp::Pause End",
                                 "Activate. Active = true", "Beg UnPause", "UnPause. Frozen", "Activate. Active = true",
                                 "CBaseGameApp::Pause", "Activate. Active = true", "Beg UnPause"},
                                missing))
        << missing << "\n"
        << log;
    EXPECT_EQ(CountOf(log, "CBaseGameApp::Pause End"), 2u);
    EXPECT_EQ(CountOf(log, "Activate. Active = false"), 1u);
    EXPECT_EQ(game->Count("Pause"), 1u);
    EXPECT_EQ(game->Count("UnPause"), 1u);
}

TEST_F(AppLoopTest, ATitleBarButtonPressIsGivenBackAfterTheCapture)
{
    Start();
    RecordingLimiter();
    ASSERT_TRUE(Frame());
    SWindowMessage press;
    press.code = kMsgNcLButtonDown;
    press.param = kHitMinButton;
    Send(press);
    EXPECT_FALSE(app->IsActive());
    EXPECT_EQ(app->GetCaptureState(), 1);
    Send(kMsgCaptureChanged);
    EXPECT_EQ(app->GetCaptureState(), 2);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(app->GetCaptureState(), 0);
    EXPECT_TRUE(app->IsActive());
    // A menu loop or a drag pauses until it ends.
    Send(kMsgEnterSizeMove);
    EXPECT_FALSE(app->IsActive());
    Send(kMsgExitSizeMove);
    EXPECT_TRUE(app->IsActive());
    Send(kMsgEnterMenuLoop);
    EXPECT_FALSE(app->IsActive());
    // A button released over the window brings it back too.
    SWindowMessage release;
    release.code = kMsgLButtonUp;
    Send(release);
    EXPECT_TRUE(app->IsActive());
}

TEST_F(AppLoopTest, ClosingTheWindow)
{
    struct Case
    {
        const char* name;
        bool withGame;
        bool exitWindowRegistered;
        bool exitWindowShown;
        bool openSucceeds;
        bool firstFrameRun;
        bool startScreenShown; // the start-up's loading screen (its logos) still drawn in the loop's frames
        bool loopEnded;
        int64_t result; // of the window procedure: 0 where the default handling closed the window
        bool quits;
        bool windowCloses; // at once; otherwise the release closes it
    };
    const Case cases[] = {
        {"no game object", false, false, false, true, true, false, false, 0, true, true},
        {"no exit window", true, false, false, true, true, false, false, 0, true, true},
        {"the exit window is already shown", true, true, true, true, true, false, false, 1, false, false},
        {"the exit window opens instead", true, true, false, true, true, false, false, 1, false, false},
        {"the exit window cannot open", true, true, false, false, true, false, false, 0, true, true},
        {"the loop has ended", true, true, false, true, true, false, true, 0, true, true},
        // No question before the first frame, nor while the start's logos play on in the loop (the game shows no
        // window over them): the program ends.
        {"before the first frame", true, true, false, true, false, true, false, 0, true, false},
        {"during the start-up logos", true, true, false, true, true, true, false, 0, true, false},
    };
    for (const Case& c : cases)
    {
        CGameApp::ReleaseInstance();
        TearDown();
        SetUp();
        if (!c.withGame)
        {
            qortest::CRecordingAppGame::Uninstall();
        }
        Start();
        RecordingLimiter();
        if (c.exitWindowRegistered)
        {
            game->registeredWindows.insert(L"ExitWindow");
        }
        if (c.exitWindowShown)
        {
            game->shownWindows.insert(L"ExitWindow");
        }
        game->openSucceeds = c.openSucceeds;
        if (c.firstFrameRun)
        {
            ASSERT_TRUE(app->BeginMainLoop()) << c.name;
            ASSERT_TRUE(Frame()) << c.name;
        }
        if (!c.startScreenShown)
        {
            // The game lets the loading screen go when its start's load and logos are over.
            g_pLoadProgress.reset();
        }
        if (c.loopEnded)
        {
            app->RequestExit();
        }
        const WindowHandle hwnd = Hwnd();
        game->calls.clear();
        qortest::LogCapture capture;
        EXPECT_EQ(Send(kMsgClose), c.result) << c.name;
        EXPECT_EQ(app->IsQuitRequested(), c.quits) << c.name;
        EXPECT_EQ(window.IsWindow(hwnd), !c.windowCloses) << c.name;
        EXPECT_EQ(game->Count("OpenModalWindow ExitWindow"),
                  c.exitWindowRegistered && !c.exitWindowShown && !c.loopEnded && !c.startScreenShown ? 1u : 0u)
            << c.name;
        if (c.quits)
        {
            EXPECT_FALSE(Frame()) << c.name; // the loop sees the quit request
            CGameApp::ReleaseInstance();
            EXPECT_EQ(game->Count("Release"), c.withGame ? 1u : 0u) << c.name; // the release saves
        }
        EXPECT_EQ(qortest::ErrorLines(capture.Text()), "") << c.name;
    }
}

// Until the first active frame no question can be asked, and a close ends the program wherever it comes: during
// the start-up load it stops the load, after the start (a game started in the background passes inactive until the
// player brings it up) the loop ends at its next pass. A stop belongs to the load it stopped: with the start's load
// over, no later load would be refused.
TEST_F(AppLoopTest, ACloseBeforeTheFirstFrameQuits)
{
    struct Case
    {
        const char* name;
        bool startDone;
        bool inactivePass;
    };
    const Case cases[] = {
        {"during the start-up load", false, false},
        {"after the start", true, false},
        {"after inactive passes", true, true},
    };
    for (const Case& c : cases)
    {
        CGameApp::ReleaseInstance();
        TearDown();
        SetUp();
        Start();
        RecordingLimiter();
        game->registeredWindows.insert(L"ExitWindow");
        qortest::LogCapture capture;
        if (c.startDone)
        {
            ASSERT_TRUE(app->BeginMainLoop()) << c.name;
        }
        if (c.inactivePass)
        {
            Send(kMsgActivateApp, 0);
            ASSERT_TRUE(Frame()) << c.name;
            ASSERT_TRUE(Frame()) << c.name;
            ASSERT_TRUE(app->IsBeforeFirstFrame()) << c.name;
        }
        game->calls.clear();
        EXPECT_EQ(Send(kMsgClose), 0) << c.name;
        EXPECT_TRUE(app->IsQuitRequested()) << c.name;
        EXPECT_EQ(game->Count("OpenModalWindow ExitWindow"), 0u) << c.name;
        EXPECT_EQ(IsLoadStopped(), !c.startDone) << c.name;
        ASSERT_TRUE(g_pLoadProgress) << c.name;
        EXPECT_EQ(g_pLoadProgress->Step(), c.startDone) << c.name;
        EXPECT_FALSE(Frame()) << c.name; // the loop sees the quit request
        EXPECT_EQ(game->Count("Update 0.016"), 0u) << c.name;
        CGameApp::ReleaseInstance();
        EXPECT_EQ(game->Count("Release"), 1u) << c.name;
        EXPECT_EQ(qortest::ErrorLines(capture.Text()), "") << c.name;
    }
}

// The session's end (the terminate or interrupt signal) quits without the exit question, wherever it comes: the loop
// ends at its next pass, or the start-up load stops, and the game is released, which saves.
TEST_F(AppLoopTest, TheSessionsEndQuitsWithoutAQuestion)
{
    struct Case
    {
        const char* name;
        bool firstFrameRun;
        bool exitWindowShown;
    };
    const Case cases[] = {
        {"while the game runs", true, false},
        {"while the exit question is shown", true, true},
        {"during the start-up load", false, false},
    };
    for (const Case& c : cases)
    {
        CGameApp::ReleaseInstance();
        TearDown();
        SetUp();
        Start();
        RecordingLimiter();
        game->registeredWindows.insert(L"ExitWindow");
        if (c.exitWindowShown)
        {
            game->shownWindows.insert(L"ExitWindow");
        }
        if (c.firstFrameRun)
        {
            ASSERT_TRUE(Frame()) << c.name;
        }
        game->calls.clear();
        EXPECT_EQ(Send(kMsgEndSession), 0) << c.name;
        ASSERT_TRUE(app->IsQuitRequested()) << c.name; // else the loop below would not end
        EXPECT_EQ(game->Count("OpenModalWindow ExitWindow"), 0u) << c.name;
        if (c.firstFrameRun)
        {
            EXPECT_FALSE(Frame()) << c.name;
        }
        else
        {
            ASSERT_TRUE(g_pLoadProgress) << c.name;
            EXPECT_FALSE(g_pLoadProgress->Step()) << c.name; // the load stops
        }
        app->Run();
        EXPECT_TRUE(app->IsLoopEnded()) << c.name;
        EXPECT_EQ(game->Count("Update 0.016"), 0u) << c.name;
        CGameApp::ReleaseInstance();
        EXPECT_EQ(game->Count("Release"), 1u) << c.name;
    }
}

TEST_F(AppLoopTest, TheLoopEndsByClosingItsWindowThroughTheProcedure)
{
    Start();
    RecordingLimiter();
    game->failing.insert("Update");
    const WindowHandle hwnd = Hwnd();
    app->Run();
    EXPECT_TRUE(app->IsLoopEnded());
    EXPECT_TRUE(app->IsQuitRequested());
    EXPECT_FALSE(window.IsWindow(hwnd));
}

// An update that answers false ends the loop either way; only one that failed is logged as an error, not the
// player's quit.
TEST_F(AppLoopTest, OnlyAFailedUpdateIsLoggedAsAnError)
{
    for (const bool ended : {false, true})
    {
        CGameApp::ReleaseInstance();
        TearDown();
        SetUp();
        Start();
        RecordingLimiter();
        game->failing.insert("Update");
        game->ended = ended;
        qortest::LogCapture capture;
        app->Run();
        const std::string log = capture.Text();
        EXPECT_TRUE(app->IsLoopEnded()) << ended;
        EXPECT_EQ(log.find("ERROR: Update game.") != std::string::npos, !ended) << log;
    }
}

TEST_F(AppLoopTest, ADesktopChangeCorrectsTheDisplayInTheNextFrame)
{
    Start();
    RecordingLimiter();
    ASSERT_TRUE(Frame());
    SWindowMessage same;
    same.code = kMsgDisplayChange;
    same.width = 1920;
    same.height = 1080;
    Send(same);
    EXPECT_EQ(app->iMessageChangeDisplaySetting, 0);
    EXPECT_EQ(app->GetDisplayCorrectionRequest(), 0);

    window.desktopWidth = 1600;
    window.desktopHeight = 900;
    window.workArea = SRect{0, 0, 1600, 860};
    SWindowMessage other = same;
    other.width = 1600;
    other.height = 900;
    qortest::LogCapture capture;
    Send(other);
    EXPECT_EQ(app->iMessageChangeDisplaySetting, 1);
    EXPECT_EQ(app->GetDisplayCorrectionRequest(), 1);
    game->calls.clear();
    ASSERT_TRUE(Frame());
    const std::string log = capture.Text();
    EXPECT_EQ(game->Count("rs SetSizeDesktop 1600 900"), 1u);
    EXPECT_EQ(app->iMessageChangeDisplaySetting, 0);
    EXPECT_EQ(SavedDesktopWidth, 1600);
    std::string missing;
    EXPECT_TRUE(ContainsInOrder(log,
                                {"WM_DISPLAYCHANGE w = 1600 h = 900",
                                 "CorrectDisplaySettings. iMessageChangeDisplaySetting > 0",
                                 "CGameAppWinClassic::CorrectDisplaySettings. OK!"},
                                missing))
        << missing << "\n"
        << log;
}

TEST_F(AppLoopTest, AltCombinations)
{
    Start();
    RecordingLimiter();
    ASSERT_TRUE(Frame());
    auto alt = [this](wchar_t character)
    {
        SWindowMessage message;
        message.code = kMsgSysChar;
        message.character = character;
        return Send(message);
    };
    SWindowMessage menuKey;
    menuKey.code = kMsgSysKeyDown;
    menuKey.key = kVkMenu;
    EXPECT_EQ(Send(menuKey), 0);
    menuKey.key = kVkF10;
    EXPECT_EQ(Send(menuKey), 0);

    // Alt+Enter swaps the full-screen start into a window.
    game->calls.clear();
    EXPECT_EQ(alt(13), 0);
    EXPECT_FALSE(g_DisplayParams.bFullScreen);
    EXPECT_EQ(game->Count("rs ReInitChangeSizeWindow 1536 864"), 1u);

    struct Case
    {
        wchar_t character;
        const char* line;
    };
    const Case cases[] = {
        {L'r', "CGameAppWinClassic::ChangeScreenModeForTestRamka. Begin."},
        {L'R', "CGameAppWinClassic::ChangeScreenModeForTestRamka. Begin."},
        {0x043A, "CGameAppWinClassic::ChangeScreenModeForTestRamka. Begin."},
        {0x041A, "CGameAppWinClassic::ChangeScreenModeForTestRamka. Begin."},
        {L'm', "CGameAppWinClassic::ChangeScreenModeForTestRamkaMin. Begin."},
        {L'M', "CGameAppWinClassic::ChangeScreenModeForTestRamkaMin. Begin."},
        {0x044C, "CGameAppWinClassic::ChangeScreenModeForTestRamkaMin. Begin."},
        {0x042C, "CGameAppWinClassic::ChangeScreenModeForTestRamkaMin. Begin."},
    };
    for (const Case& c : cases)
    {
        for (bool cheat : {false, true})
        {
            CAppConfig::GetInstance()->SetCheatOn(cheat, true);
            qortest::LogCapture capture;
            EXPECT_EQ(alt(c.character), 0);
            const std::string log = capture.Text();
            EXPECT_EQ(CountOf(log, c.line), cheat ? 1u : 0u) << static_cast<int>(c.character) << " cheat " << cheat;
        }
    }
    qortest::LogCapture capture;
    EXPECT_EQ(alt(L'x'), 0);
    EXPECT_EQ(capture.Text().find("ChangeScreenMode"), std::string::npos);
}

TEST_F(AppLoopTest, PointerMessagesReachTheMouse)
{
    Start();
    RecordingLimiter();
    ASSERT_TRUE(Frame());
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
    struct Case
    {
        uint32_t down;
        uint32_t up;
        unsigned char button;
    };
    const Case cases[] = {
        {kMsgLButtonDown, kMsgLButtonUp, 0},
        {kMsgRButtonDown, kMsgRButtonUp, 1},
        {kMsgMButtonDown, kMsgMButtonUp, 2},
    };
    for (const Case& c : cases)
    {
        SWindowMessage message;
        message.code = c.down;
        message.x = 300;
        message.y = 200;
        Send(message);
        mouse->Update();
        EXPECT_TRUE(IsDown(c.button)) << static_cast<int>(c.button);
        message.code = c.up;
        Send(message);
        mouse->Update();
        mouse->Update();
        EXPECT_FALSE(IsDown(c.button)) << static_cast<int>(c.button);
    }
    SWindowMessage wheel;
    wheel.code = kMsgMouseWheel;
    wheel.wheelDelta = -240;
    Send(wheel);
    mouse->Update();
    EXPECT_FLOAT_EQ(mouse->GetDeltaMouseMove().z, -240.0f);
    SWindowMessage character;
    character.code = kMsgChar;
    character.character = 0x0416;
    Send(character);
    EXPECT_EQ(qorcore::CGlobalKeyboardGetInstance()->GetCharW(), 0x0416);
}

TEST_F(AppLoopTest, TheSkipModeKeepsAWindowedGameActive)
{
    Start();
    RecordingLimiter();
    ASSERT_TRUE(Frame());
    game->skipMode = true;
    g_DisplayParams.bFullScreen = false;
    Send(kMsgActivateApp, 0);
    EXPECT_TRUE(app->IsActive());
    EXPECT_EQ(game->Count("Pause"), 0u);
    // In full screen the skip mode does not keep it active.
    g_DisplayParams.bFullScreen = true;
    EXPECT_FALSE(app->IsActive());
}

TEST_F(AppLoopTest, TheSystemPointerFollowsTheCursorOption)
{
    Start();
    RecordingLimiter();
    ASSERT_TRUE(Frame());
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
    ASSERT_EQ(g_pCurrentCursor, g_pMouseCursor);
    struct Case
    {
        const char* name;
        bool windowsCursor;
        bool cursorVisible;
        bool systemPointerShown;
    };
    // The cursor has no image for the system pointer's state, and the full-screen pointer is over the window.
    const Case cases[] = {
        {"system cursors wanted, the game cursor has none", true, true, true},
        {"system cursors wanted, the game cursor hidden", true, false, false},
        {"game cursors over the window", false, true, false},
    };
    for (const Case& c : cases)
    {
        game->windowsCursor = c.windowsCursor;
        mouse->SetVisibleSystemCursor(!c.systemPointerShown, false);
        g_pCurrentCursor->SetVisible(c.cursorVisible);
        EXPECT_TRUE(app->UpdateCursorVisibility(0.0f));
        EXPECT_EQ(mouse->GetVisibleSystemCursor(), c.systemPointerShown) << c.name;
    }
}
