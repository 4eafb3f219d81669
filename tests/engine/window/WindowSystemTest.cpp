#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "window/WindowPlatformNull.h"
#include "window/WindowSystemWinClassic.h"

using namespace qorcore;
using namespace qorplatform;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace
{
std::vector<uint32_t> g_received;
int64_t g_closeResult = -1;

// The game's procedure as the game writes it: it records, and leaves unhandled messages to the default.
int64_t GameProcedure(WindowHandle window, const SWindowMessage& message)
{
    g_received.push_back(message.code);
    if (message.code == kMsgClose && g_closeResult != -1)
    {
        return g_closeResult;
    }
    return DefaultWindowProcedure(window, message);
}

class WindowSystem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetWindowPlatform(&platform);
        DestroyGlobalDebugLogs();
        InitAllDebugSystemForConsole();
        g_received.clear();
        g_closeResult = -1;
    }
    void TearDown() override
    {
        GlobalWindowSystemDestroy();
        SetWindowPlatform(nullptr);
        DestroyGlobalDebugLogs();
    }

    CWindowSystemWinClassic* Make(int desktopW = 1920, int desktopH = 1080)
    {
        CWindowSystemWinClassic* ws = CGlobalWindowSystemGetInstance2();
        ws->SetSizeDesktop(desktopW, desktopH, SRect{0, 0, desktopW, desktopH});
        return ws;
    }
    CWindowPlatformNull::SWindowRecord& Record()
    {
        return *platform.Record(CGlobalWindowSystemGetInstance2()->GetHWND());
    }

    CWindowPlatformNull platform;
};
} // namespace

TEST_F(WindowSystem, WindowedInitCentresTheFramedWindowOnTheDesktop)
{
    struct Case
    {
        bool setDesktop;
        SRect desktop;
        SRect expected; // outer rectangle: client 800 x 600 plus the frame 3, 26, 3, 3 = 806 x 629
    };
    const Case cases[] = {
        {true, {0, 0, 1920, 1080}, {557, 226, 1363, 855}},
        {false, {}, {-403, -314, 403, 315}}, // no desktop given: centred on (0, 0)
        {true, {-1920, 0, 0, 1080}, {-1363, 226, -557, 855}},
        {true, {0, 0, 1001, 801}, {97, 86, 903, 715}}, // odd sizes: the centre truncates
    };
    for (const Case& c : cases)
    {
        GlobalWindowSystemDestroy();
        CWindowSystemWinClassic* ws = CGlobalWindowSystemGetInstance2();
        if (c.setDesktop)
        {
            ws->SetSizeDesktop(c.desktop.Width(), c.desktop.Height(), c.desktop);
        }
        ASSERT_TRUE(ws->Init(L"Game", 101, 800, 600, false, &GameProcedure, WindowHandle::None));
        EXPECT_EQ(Record().rect, c.expected);
        EXPECT_EQ(Record().style, 0x00CA0000u);
        EXPECT_TRUE(Record().visible);
        EXPECT_FALSE(ws->IsFullScreen());
    }

    qormath::Rect2<int> client = CGlobalWindowSystemGetInstance2()->GetClientRect();
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);
    EXPECT_EQ(client.width, 800);
    EXPECT_EQ(client.height, 600);
    EXPECT_EQ(client.factor1, 1);
    EXPECT_EQ(client.factor2, 1);
    EXPECT_EQ(client.depth, 0);
    EXPECT_GE(platform.prepareCount, 1);
}

TEST_F(WindowSystem, InitReportsTheRectanglesAndTheTouchScreens)
{
    struct Case
    {
        uint32_t caps;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {0x00, {"Integrated touch not found!!!"}},
        {0x40, {"Multitouch found!!!"}},
        {0x01, {"Integrated touch found!!!"}},
        {0x41, {"Multitouch found!!!", "Integrated touch found!!!"}},
    };
    for (const Case& c : cases)
    {
        GlobalWindowSystemDestroy();
        platform.touchCapabilities = c.caps;
        CWindowSystemWinClassic* ws = Make();
        CaptureStdout();
        ASSERT_TRUE(ws->Init(L"Game", 101, 800, 600, false, &GameProcedure, WindowHandle::None));
        std::string out = GetCapturedStdout();
        EXPECT_NE(out.find("INFO: CWindowSystemWinClassic::ReInit. Beg\n"), std::string::npos);
        EXPECT_NE(out.find("INFO: CWindowSystemWinClassic::InitializeRectWindow. rDesktop left = 0 top = 0 right = "
                           "1920 bottom = 1080\n"),
                  std::string::npos);
        EXPECT_NE(out.find("INFO: CWindowSystemWinClassic::InitializeRectWindow. rect_tray cx = 960 cy = 540\n"),
                  std::string::npos);
        EXPECT_NE(out.find("INFO: CWindowSystemWinClassic::InitializeRectWindow. WinRect left = 557 top = 226 right "
                           "= 1363 bottom = 855\n"),
                  std::string::npos);
        int touchLines = 0;
        for (const std::string& line : c.found)
        {
            EXPECT_NE(out.find("INFO: CWindowSystemWinClassic::ReInit. " + line + "\n"), std::string::npos) << line;
        }
        for (size_t at = out.find("touch"); at != std::string::npos; at = out.find("touch", at + 1))
        {
            ++touchLines;
        }
        EXPECT_EQ(touchLines, static_cast<int>(c.found.size())) << out;
    }
}

TEST_F(WindowSystem, InitFailuresAreReportedAndLeaveTheStateReached)
{
    struct Case
    {
        bool failClass;
        bool failWindow;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {true,
         false,
         {"ERROR: CWindowSystemWinClassic::InitializeClassex. Register class window QOR Class name\n",
          "ERROR: CWindowSystemWinClassic::Init. Init class window Vandrel class\n"}},
        {false,
         true,
         {"ERROR: CWindowSystemWinClassic::InitializeWindow. Create window Game\n",
          "ERROR: CWindowSystemWinClassic::ReInit. Init window Game\n", "ERROR: ReInit. Init rect window Game\n"}},
    };
    for (const Case& c : cases)
    {
        GlobalWindowSystemDestroy();
        platform.failAddClass = c.failClass;
        platform.failNewWindow = c.failWindow;
        CWindowSystemWinClassic* ws = Make();
        CaptureStdout();
        EXPECT_FALSE(ws->Init(L"Game", 101, 800, 600, false, &GameProcedure, WindowHandle::None));
        std::string out = GetCapturedStdout();
        size_t at = 0;
        for (const std::string& error : c.errors)
        {
            at = out.find(error, at);
            EXPECT_NE(at, std::string::npos) << error << out;
        }
        EXPECT_EQ(ws->GetHWND(), WindowHandle::None);
        // A registered class stays registered after a failed window.
        EXPECT_EQ(platform.HasWindowClass(CWindowSystemWinClassic::kClassName), !c.failClass);
    }
}

TEST_F(WindowSystem, FullScreenAndBackRestoresStylePlacementAndTopMost)
{
    CWindowSystemWinClassic* ws = Make();
    ASSERT_TRUE(ws->Init(L"Game", 101, 800, 600, false, &GameProcedure, WindowHandle::None));
    WindowHandle hwnd = ws->GetHWND();
    platform.Place(hwnd, EZOrder::TopMost, SRect{}, kPlaceNoMove | kPlaceNoSize);
    const SRect windowed = Record().rect;

    platform.calls.clear();
    ASSERT_TRUE(ws->ReInit(1024, 768, true, true, WindowHandle::None));
    EXPECT_TRUE(ws->IsFullScreen());
    EXPECT_EQ(Record().style, kStylePopup);
    EXPECT_EQ(Record().rect, (SRect{0, 0, 1024, 768}));
    EXPECT_EQ(platform.calls.back(), "Place 0 0 0 1024 768 0x20");

    // A second full-screen call (a new resolution) keeps what the first one saved.
    platform.Place(hwnd, EZOrder::NotTopMost, SRect{}, kPlaceNoMove | kPlaceNoSize);
    ASSERT_TRUE(ws->ReInit(1280, 720, true, true, WindowHandle::None));
    EXPECT_EQ(Record().rect, (SRect{0, 0, 1280, 720}));

    ASSERT_TRUE(ws->ReInit(640, 480, false, true, WindowHandle::None));
    EXPECT_FALSE(ws->IsFullScreen());
    EXPECT_EQ(Record().style, 0x00CA0000u);
    EXPECT_TRUE(Record().topMost);
    // The saved position, with the outer size of the new client size.
    EXPECT_EQ(Record().rect, (SRect{windowed.left, windowed.top, windowed.left + 646, windowed.top + 509}));
    qormath::Rect2<int> client = ws->GetClientRect();
    EXPECT_EQ(client.width, 640);
    EXPECT_EQ(client.height, 480);
    EXPECT_TRUE(Record().visible);
}

TEST_F(WindowSystem, AMaximisedOrMinimisedWindowComesBackRestored)
{
    for (int command : {kShowMaximized, kShowMinimized})
    {
        GlobalWindowSystemDestroy();
        CWindowSystemWinClassic* ws = Make();
        ASSERT_TRUE(ws->Init(L"Game", 101, 800, 600, false, &GameProcedure, WindowHandle::None));
        WindowHandle hwnd = ws->GetHWND();
        if (command == kShowMinimized)
        {
            platform.Show(hwnd, kShowMaximized); // minimised from maximised: restores to maximised
        }
        platform.Show(hwnd, command);
        ASSERT_TRUE(ws->ReInit(1024, 768, true, true, WindowHandle::None));
        EXPECT_EQ(Record().style & kStyleMaximize, 0u);
        ASSERT_TRUE(ws->ReInit(800, 600, false, true, WindowHandle::None));
        EXPECT_FALSE(Record().maximized) << command;
        EXPECT_FALSE(Record().minimized) << command;
        EXPECT_EQ(ws->GetClientRect().width, 800);
        EXPECT_EQ(ws->GetClientRect().height, 600);
    }
}

TEST_F(WindowSystem, MessagesReachTheProcedureAndDestructionForgetsTheWindow)
{
    CWindowSystemWinClassic* ws = Make();
    ASSERT_TRUE(ws->Init(L"Game", 101, 800, 600, false, &GameProcedure, WindowHandle::None));
    WindowHandle hwnd = ws->GetHWND();
    SWindowMessage move;
    move.code = kMsgMouseMove;
    platform.Inject(hwnd, move);
    SWindowMessage close;
    close.code = kMsgClose;
    g_closeResult = 1; // the game keeps its window
    platform.Post(hwnd, close);
    EXPECT_EQ(platform.PumpMessages(), 2);
    EXPECT_EQ(g_received, (std::vector<uint32_t>{kMsgClose, kMsgMouseMove}));
    EXPECT_EQ(ws->GetHWND(), hwnd);

    // Left to the default procedure, a close destroys the window, which the window system then forgets.
    g_closeResult = -1;
    g_received.clear();
    platform.Post(hwnd, close);
    platform.PumpMessages();
    EXPECT_EQ(g_received, (std::vector<uint32_t>{kMsgClose, kMsgDestroy}));
    EXPECT_EQ(ws->GetHWND(), WindowHandle::None);
    EXPECT_FALSE(platform.IsWindow(hwnd));
    qormath::Rect2<int> client = ws->GetClientRect();
    EXPECT_EQ(client.right, 0);
    EXPECT_EQ(client.width, 0);
    EXPECT_EQ(client.factor1, 1);
    EXPECT_TRUE(ws->ShowWindow());
    EXPECT_FALSE(ws->IsActive());
}

TEST_F(WindowSystem, WithoutAProcedureMessagesGoToTheDefaultProcedure)
{
    CWindowSystemWinClassic* ws = Make();
    ASSERT_TRUE(ws->Init(L"Game", 0, 320, 200, false, nullptr, WindowHandle::None));
    SWindowMessage close;
    close.code = kMsgClose;
    platform.Post(ws->GetHWND(), close);
    platform.PumpMessages();
    EXPECT_EQ(ws->GetHWND(), WindowHandle::None);
}

TEST_F(WindowSystem, ShowActiveFocusAndLongTitles)
{
    CWindowSystemWinClassic* ws = Make();
    const std::wstring title(1000, L'\x0416'); // well past 300 characters, not ASCII
    ASSERT_TRUE(ws->Init(title.c_str(), 101, 800, 600, false, &GameProcedure, WindowHandle::None));
    EXPECT_EQ(Record().title.size(), 2000u); // the whole title, two UTF-8 bytes a character

    EXPECT_TRUE(ws->ShowWindow()); // already visible
    EXPECT_FALSE(ws->IsActive());
    EXPECT_FALSE(ws->IsFocus());
    platform.activeWindow = platform.focusWindow = ws->GetHWND();
    EXPECT_TRUE(ws->IsActive());
    EXPECT_TRUE(ws->IsFocus());

    platform.failRepaint = true;
    CaptureStdout();
    EXPECT_FALSE(ws->ShowWindow());
    std::string out = GetCapturedStdout();
    EXPECT_NE(out.find("ERROR: CWindowSystemWinClassic::ShowWindow. Update window \xD0\x96\xD0\x96"),
              std::string::npos);

    EXPECT_EQ(ws->GetWindowRect().width, 806);
    EXPECT_EQ(ws->GetWindowRect().height, 629);
}

TEST_F(WindowSystem, DestructionRemovesWindowAndClassSoANewSystemCanStart)
{
    CWindowSystemWinClassic* ws = Make();
    ASSERT_TRUE(ws->Init(L"Game", 101, 800, 600, false, &GameProcedure, WindowHandle::None));
    WindowHandle first = ws->GetHWND();
    GlobalWindowSystemDestroy();
    EXPECT_FALSE(platform.IsWindow(first));
    EXPECT_FALSE(platform.HasWindowClass(CWindowSystemWinClassic::kClassName));

    ws = Make();
    ASSERT_TRUE(ws->Init(L"Game", 101, 800, 600, false, &GameProcedure, WindowHandle::None));
    EXPECT_NE(ws->GetHWND(), WindowHandle::None);

    platform.failDeleteWindow = true;
    platform.failRemoveClass = true;
    CaptureStdout();
    GlobalWindowSystemDestroy();
    std::string out = GetCapturedStdout();
    EXPECT_NE(out.find("ERROR: CWindowSystemWinClassic::~CWindowSystemWinClassic. Destroy window Game\n"),
              std::string::npos);
    EXPECT_NE(out.find("ERROR: CWindowSystemWinClassic::~CWindowSystemWinClassic.  UnregisterClass.\n"),
              std::string::npos);
}
