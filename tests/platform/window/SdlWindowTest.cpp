#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <csignal>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/DebugLog.h"
#include "input/InputPlatformSdl.h"
#include "window/SdlPointer.h"
#include "window/VirtualKeys.h"
#include "window/WindowPlatformSdl.h"
#include "window/WindowSystemWinClassic.h"

using namespace qorplatform;

namespace
{
std::vector<SWindowMessage> g_messages;

int64_t Record(WindowHandle window, const SWindowMessage& message)
{
    g_messages.push_back(message);
    return DefaultWindowProcedure(window, message);
}

const SWindowMessage* Find(uint32_t code)
{
    for (const SWindowMessage& m : g_messages)
    {
        if (m.code == code)
        {
            return &m;
        }
    }
    return nullptr;
}

// The pointer's place on the screen as XTest input moves it: SDL's driver would read it, but no motion event tells
// SDL's window state. Installed for one test's life.
int g_screenPointerX = 0;
int g_screenPointerY = 0;
bool StandInScreenPointer(int& x, int& y)
{
    x = g_screenPointerX;
    y = g_screenPointerY;
    return true;
}
struct SStandInScreenPointer
{
    SStandInScreenPointer() { SetScreenPointerReader(&StandInScreenPointer); }
    ~SStandInScreenPointer() { SetScreenPointerReader(nullptr); }
};

// Every test here runs on the real SDL layer (SDL_VIDEODRIVER=offscreen in the tests' environment).
class SdlLayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_messages.clear();
        platform = std::make_unique<CWindowPlatformSdl>();
        SetWindowPlatform(platform.get());
        ASSERT_TRUE(platform->AddWindowClass(SWindowClass{"Sdl test", 0, &Record}));
    }
    void TearDown() override
    {
        qorcore::GlobalWindowSystemDestroy();
        SetWindowPlatform(nullptr);
        platform.reset();
    }
    WindowHandle Open(uint32_t style, SRect rect = SRect{10, 20, 330, 260})
    {
        WindowHandle window = platform->NewWindow("Sdl test", "\xC3\x9C title", style, rect, WindowHandle::None);
        platform->PumpMessages();
        g_messages.clear();
        return window;
    }
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // SDL moves its key state as a key event enters its queue: the bytes are written and the event queued.
    static void QueueKeyEvent()
    {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.scancode = SDL_SCANCODE_A;
        ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
    }

    std::unique_ptr<CWindowPlatformSdl> platform;
};
} // namespace

TEST_F(SdlLayer, WindowsStylesPlacementAndStacking)
{
    WindowHandle window = Open(kStyleCaption | kStyleSysMenu | kStyleMinimizeBox);
    ASSERT_NE(window, WindowHandle::None) << SDL_GetError();
    SDL_Window* sdl = SdlWindowFromHandle(window);
    ASSERT_NE(sdl, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(sdl), "\xC3\x9C title");
    EXPECT_FALSE(platform->IsVisible(window)); // made hidden, like a window without the visible style
    EXPECT_EQ(SDL_GetWindowFlags(sdl) & SDL_WINDOW_RESIZABLE, 0u);
    SRect client;
    ASSERT_TRUE(platform->GetClientRect(window, client));
    EXPECT_EQ(client, (SRect{0, 0, 320, 240}));

    EXPECT_TRUE(platform->Show(window, kShowShow));
    EXPECT_TRUE(platform->IsVisible(window));
    EXPECT_NE(platform->GetStyle(window) & kStyleVisible, 0u);

    // Full screen: a borderless window over the display.
    SWindowPlacement saved;
    ASSERT_TRUE(platform->GetPlacement(window, saved));
    EXPECT_EQ(saved.showCommand, kShowNormal);
    EXPECT_TRUE(platform->SetStyle(window, kStylePopup));
    EXPECT_EQ(platform->GetStyle(window) & ~kStyleVisible, kStylePopup);
    EXPECT_TRUE(platform->Place(window, EZOrder::TopMost, SRect{0, 0, 640, 480}, kPlaceFrameChanged));
    int x = -1, y = -1, w = 0, h = 0;
    SDL_GetWindowPosition(sdl, &x, &y);
    SDL_GetWindowSize(sdl, &w, &h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_EQ(platform->GetExtendedStyle(window), kExStyleTopMost);

    // And back: the saved style and placement.
    EXPECT_TRUE(platform->SetStyle(window, kStyleCaption | kStyleSysMenu | kStyleMinimizeBox));
    EXPECT_TRUE(platform->SetPlacement(window, saved));
    EXPECT_TRUE(platform->Place(window, EZOrder::NotTopMost, SRect{}, kPlaceNoMove | kPlaceNoSize | kPlaceNoRedraw));
    EXPECT_EQ(platform->GetExtendedStyle(window), 0u);
    SRect outer;
    ASSERT_TRUE(platform->GetWindowRect(window, outer));
    EXPECT_EQ(outer, saved.normalRect);
    EXPECT_TRUE(platform->Place(window, EZOrder::Top, SRect{0, 0, 200, 100}, kPlaceNoMove | kPlaceNoZOrder));
    ASSERT_TRUE(platform->GetClientRect(window, client));
    EXPECT_EQ(client, (SRect{0, 0, 200, 100}));

    EXPECT_TRUE(platform->DeleteWindow(window));
    EXPECT_EQ(SdlWindowFromHandle(window), nullptr);
    ASSERT_FALSE(g_messages.empty());
    EXPECT_EQ(g_messages.back().code, kMsgDestroy);
    EXPECT_FALSE(platform->DeleteWindow(window));
}

TEST_F(SdlLayer, EventsBecomeMessages)
{
    WindowHandle window = Open(kStyleCaption | kStyleVisible);
    ASSERT_NE(window, WindowHandle::None);
    const Uint32 id = static_cast<Uint32>(window);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = id;
    key.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    key.key.keysym.sym = SDLK_BACKSPACE;
    Push(key);
    key.key.keysym.scancode = SDL_SCANCODE_RETURN;
    key.key.keysym.sym = SDLK_RETURN;
    key.key.keysym.mod = KMOD_LALT; // Alt+Enter: a system key and the key-menu command
    Push(key);
    key.type = SDL_KEYUP;
    key.key.keysym.mod = 0;
    Push(key);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = id;
    std::strcpy(text.text.text, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    Push(text);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = id;
    wheel.wheel.y = -1;
    wheel.wheel.preciseY = -1.0f;
    wheel.wheel.mouseX = 5;
    wheel.wheel.mouseY = 6;
    Push(wheel);

    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.windowID = id;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.x = 12;
    button.button.y = 34;
    Push(button);
    button.type = SDL_MOUSEBUTTONUP;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.x = -50; // let go outside the window while the mouse was captured
    Push(button);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = id;
    motion.motion.x = 7;
    motion.motion.y = 8;
    Push(motion);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = id;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);

    SDL_Event other{};
    other.type = SDL_KEYDOWN;
    other.key.windowID = id + 1000; // not our window
    other.key.keysym.scancode = SDL_SCANCODE_A;
    Push(other);

    platform->PumpMessages();

    std::vector<uint32_t> codes;
    for (const SWindowMessage& m : g_messages)
    {
        codes.push_back(m.code);
    }
    const std::vector<uint32_t> expected = {
        kMsgKeyDown,    kMsgChar,                                                 // Backspace and its character 8
        kMsgSysKeyDown, kMsgSysChar,     kMsgSysCommand,                          // Alt+Enter
        kMsgKeyUp,      kMsgChar,        kMsgChar,       kMsgChar,      kMsgChar, // four characters typed
        kMsgMouseWheel, kMsgRButtonDown, kMsgLButtonUp,  kMsgMouseMove,           // the mouse
        kMsgActivate,   kMsgActivateApp, kMsgKillFocus,                           // focus lost
    };
    ASSERT_EQ(codes, expected);
    EXPECT_EQ(g_messages[0].key, kVkBack);
    EXPECT_EQ(g_messages[1].character, 8);
    EXPECT_EQ(g_messages[2].key, kVkReturn);
    EXPECT_EQ(g_messages[4].param, kSysCommandKeyMenu);
    EXPECT_EQ(g_messages[4].character, 13);
    EXPECT_EQ(g_messages[6].character, L'a');
    EXPECT_EQ(g_messages[7].character, 0xE9);
    EXPECT_EQ(g_messages[8].character, 0x20AC);
    EXPECT_EQ(static_cast<uint32_t>(g_messages[9].character), 0x1F600u); // one code point, not two halves
    EXPECT_EQ(g_messages[10].wheelDelta, -120);
    EXPECT_EQ(g_messages[10].x, 5);
    EXPECT_EQ(g_messages[11].x, 12);
    EXPECT_EQ(g_messages[11].y, 34);
    EXPECT_EQ(g_messages[12].x, -50);
    EXPECT_EQ(g_messages[14].param, 0u);

    // Shift, Control and Alt keep their side in the key table but not in key messages.
    g_messages.clear();
    SDL_Event modifier{};
    modifier.type = SDL_KEYDOWN;
    modifier.key.windowID = id;
    for (SDL_Scancode scancode : {SDL_SCANCODE_RSHIFT, SDL_SCANCODE_LCTRL, SDL_SCANCODE_RALT})
    {
        modifier.key.keysym.scancode = scancode;
        Push(modifier);
    }
    platform->PumpMessages();
    ASSERT_EQ(g_messages.size(), 3u);
    EXPECT_EQ(g_messages[0].code, kMsgKeyDown);
    EXPECT_EQ(g_messages[0].key, kVkShift);
    EXPECT_EQ(g_messages[1].key, kVkControl);
    EXPECT_EQ(g_messages[2].code, kMsgSysKeyDown);
    EXPECT_EQ(g_messages[2].key, kVkMenu);

    // A close request from the window manager destroys the window through the default procedure.
    g_messages.clear();
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = id;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(close);
    platform->PumpMessages();
    ASSERT_NE(Find(kMsgClose), nullptr);
    EXPECT_NE(Find(kMsgDestroy), nullptr);
    EXPECT_EQ(Find(kMsgEndSession), nullptr);
    EXPECT_FALSE(platform->IsWindow(window));
}

// The terminate, interrupt and hang-up signals (a shutdown, a logout, Ctrl+C, a closed terminal) reach the window as
// the session's request to end, never as a close, which would ask the player; closing the last window is no request
// of the session. A signal that comes before the first window waits for it.
TEST_F(SdlLayer, SignalsEndTheSessionAndAreNoClose)
{
    platform->PrepareMessageQueue();
    EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, SDL_TRUE));
    const auto handled = [](int signal)
    {
        struct sigaction current = {};
        return sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_DFL &&
               current.sa_handler != SIG_IGN;
    };
    ASSERT_TRUE(handled(SIGTERM));
    ASSERT_EQ(raise(SIGTERM), 0);
    platform->PumpMessages();
    const WindowHandle window =
        platform->NewWindow("Sdl test", "t", kStyleVisible, SRect{10, 20, 330, 260}, WindowHandle::None);
    platform->PumpMessages();
    ASSERT_NE(Find(kMsgEndSession), nullptr);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
    {
        if (!handled(signal))
        {
            // Started in the background by a shell, which ignores interrupts there, as SDL then does; or with the
            // hang-up ignored (nohup), which the window layer keeps ignoring.
            struct sigaction current = {};
            ASSERT_EQ(sigaction(signal, nullptr, &current), 0);
            EXPECT_EQ(current.sa_handler, SIG_IGN) << signal;
            continue;
        }
        g_messages.clear();
        ASSERT_EQ(raise(signal), 0);
        platform->PumpMessages();
        int ends = 0;
        for (const SWindowMessage& m : g_messages)
        {
            ends += m.code == kMsgEndSession ? 1 : 0;
        }
        EXPECT_EQ(ends, 1) << signal;
        EXPECT_EQ(Find(kMsgClose), nullptr) << signal;
        EXPECT_TRUE(platform->IsWindow(window)) << signal;
    }
}

TEST_F(SdlLayer, TheMainWindowOpensSwitchesAndCloses)
{
    qorcore::CWindowSystemWinClassic* ws = qorcore::CGlobalWindowSystemGetInstance2();
    ws->SetSizeDesktop(1024, 768, SRect{0, 0, 1024, 768});
    ASSERT_TRUE(ws->Init(L"Main", 101, 640, 480, false, &Record, WindowHandle::None));
    SDL_Window* sdl = SdlWindowFromHandle(ws->GetHWND());
    ASSERT_NE(sdl, nullptr);
    EXPECT_TRUE(platform->IsVisible(ws->GetHWND()));
    EXPECT_EQ(ws->GetClientRect().width, 640);
    EXPECT_EQ(ws->GetClientRect().height, 480);

    ASSERT_TRUE(ws->ReInit(800, 600, true, true, WindowHandle::None));
    EXPECT_TRUE(ws->IsFullScreen());
    EXPECT_EQ(platform->GetStyle(ws->GetHWND()) & kStylePopup, kStylePopup);
    EXPECT_EQ(ws->GetClientRect().width, 800);
    int x = -1, y = -1;
    SDL_GetWindowPosition(sdl, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    ASSERT_TRUE(ws->ReInit(640, 480, false, true, WindowHandle::None));
    EXPECT_EQ(platform->GetStyle(ws->GetHWND()) & ~kStyleVisible, 0x00CA0000u);
    EXPECT_EQ(ws->GetClientRect().width, 640);
    EXPECT_EQ(ws->GetClientRect().height, 480);
    SDL_GetWindowPosition(sdl, &x, &y);
    EXPECT_EQ(x, 192); // centred again
    EXPECT_EQ(y, 144);
    EXPECT_TRUE(ws->ShowWindow());

    g_messages.clear();
    SWindowMessage close;
    close.code = kMsgClose;
    platform->Post(ws->GetHWND(), close);
    platform->PumpMessages();
    EXPECT_NE(Find(kMsgClose), nullptr);
    EXPECT_EQ(ws->GetHWND(), WindowHandle::None);
}

TEST_F(SdlLayer, KeyTableCursorAndClipboard)
{
    WindowHandle window = Open(kStyleCaption | kStyleVisible);
    CInputPlatformSdl input;

    SDL_SetModState(static_cast<SDL_Keymod>(KMOD_CAPS | KMOD_NUM));
    uint8_t table[kKeyStateTableSize];
    ASSERT_TRUE(input.GetKeyboardState(table));
    EXPECT_EQ(table[kVkCapital], kKeyToggledBit);
    EXPECT_EQ(table[kVkNumLock], kKeyToggledBit);
    EXPECT_EQ(table[kVkScroll], 0);
    EXPECT_EQ(table[0x41], 0);
    SDL_SetModState(KMOD_NONE);

    // The show count over SDL's on/off cursor.
    bool showing = false;
    ASSERT_TRUE(input.GetCursorShowing(showing));
    EXPECT_TRUE(showing);
    EXPECT_EQ(input.ShowCursor(false), -1);
    EXPECT_EQ(input.ShowCursor(false), -2);
    ASSERT_TRUE(input.GetCursorShowing(showing));
    EXPECT_FALSE(showing);
    EXPECT_EQ(input.ShowCursor(true), -1);
    ASSERT_TRUE(input.GetCursorShowing(showing));
    EXPECT_FALSE(showing);
    EXPECT_EQ(input.ShowCursor(true), 0);
    ASSERT_TRUE(input.GetCursorShowing(showing));
    EXPECT_TRUE(showing);
    {
        // SDL's cursor is one for the process: another layer object sees what this one did, and the reverse.
        CInputPlatformSdl other;
        ASSERT_TRUE(other.GetCursorShowing(showing));
        EXPECT_TRUE(showing);
        EXPECT_EQ(input.ShowCursor(false), -1);
        ASSERT_TRUE(other.GetCursorShowing(showing));
        EXPECT_FALSE(showing);
        EXPECT_EQ(other.ShowCursor(true), 1);
        ASSERT_TRUE(input.GetCursorShowing(showing));
        EXPECT_TRUE(showing);
        EXPECT_EQ(input.ShowCursor(true), 0);
    }
    CursorHandle arrow = input.LoadArrowCursor();
    EXPECT_EQ(input.LoadArrowCursor(), arrow);
    input.SetCursor(arrow);

    // Screen and client points differ by the client origin.
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(SdlWindowFromHandle(window), &wx, &wy);
    int32_t px = wx + 15, py = wy + 25;
    ASSERT_TRUE(input.ScreenToClient(window, px, py));
    EXPECT_EQ(px, 15);
    EXPECT_EQ(py, 25);
    EXPECT_FALSE(input.ScreenToClient(WindowHandle::None, px, py));
    // The cursor's client point in one call is the screen point made a client point.
    for (WindowHandle target : {window, WindowHandle::None})
    {
        int32_t sx = 0, sy = 0, cx = -1, cy = -1;
        ASSERT_TRUE(input.GetCursorPos(sx, sy));
        input.ScreenToClient(target, sx, sy);
        ASSERT_TRUE(input.GetCursorPosInWindow(target, cx, cy));
        EXPECT_EQ(cx, sx);
        EXPECT_EQ(cy, sy);
    }
    EXPECT_TRUE(input.SetCursorPosInWindow(window, 30, 40));
    EXPECT_FALSE(input.IsMouseButtonDown(kVkLButton));

    std::string text;
    ASSERT_EQ(SDL_SetClipboardText("Gr\xC3\xBC\xC3\x9F"
                                   "e"),
              0);
    ASSERT_TRUE(input.GetClipboardText(text));
    EXPECT_EQ(text, "Gr\xC3\xBC\xC3\x9F"
                    "e");
    SDL_SetClipboardText("");
    EXPECT_FALSE(input.GetClipboardText(text));
    EXPECT_TRUE(text.empty());
}

TEST_F(SdlLayer, DesktopMetricsOfTheDisplay)
{
    int32_t width = 0, height = 0;
    ASSERT_TRUE(platform->GetDesktopSize(width, height));
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    EXPECT_EQ(width, mode.w);
    EXPECT_EQ(height, mode.h);

    SRect area;
    ASSERT_TRUE(platform->GetWorkArea(area));
    EXPECT_GT(area.Width(), 0);
    EXPECT_LE(area.Width(), width);
    EXPECT_LE(area.Height(), height);

    float x = 0.0f, y = 0.0f;
    platform->GetDpiScale(x, y);
    EXPECT_GT(x, 0.0f);
    EXPECT_GT(y, 0.0f);
    // Before any captioned window reported its frame.
    EXPECT_EQ(platform->GetCaptionFrame(), kDefaultCaptionFrame);
}

TEST_F(SdlLayer, KeyTableFollowsEveryChangeOfSdlsKeyState)
{
    Open(kStyleCaption | kStyleVisible);
    CInputPlatformSdl input;
    // SDL's key bytes are moved by its event sources; the test writes them as a press or a release would.
    int count = 0;
    auto* keys = const_cast<Uint8*>(SDL_GetKeyboardState(&count));
    ASSERT_GT(count, static_cast<int>(SDL_SCANCODE_RSHIFT));
    struct Step
    {
        std::vector<SDL_Scancode> held;
        int mod;
        std::vector<std::pair<int, uint8_t>> expected; // key, table byte
    };
    const Step steps[] = {
        {{}, KMOD_NONE, {{0x41, 0}, {kVkShift, 0}, {kVkCapital, 0}}},
        {{SDL_SCANCODE_A}, KMOD_NONE, {{0x41, kKeyDownBit}, {kVkShift, 0}}},
        {{SDL_SCANCODE_A, SDL_SCANCODE_RSHIFT},
         KMOD_CAPS,
         {{0x41, kKeyDownBit}, {kVkRShift, kKeyDownBit}, {kVkShift, kKeyDownBit}, {kVkCapital, kKeyToggledBit}}},
        {{SDL_SCANCODE_RSHIFT}, KMOD_CAPS, {{0x41, 0}, {kVkShift, kKeyDownBit}, {kVkCapital, kKeyToggledBit}}},
        {{SDL_SCANCODE_RSHIFT}, KMOD_NONE, {{kVkShift, kKeyDownBit}, {kVkCapital, 0}}},
        {{}, KMOD_NONE, {{0x41, 0}, {kVkRShift, 0}, {kVkShift, 0}, {kVkCapital, 0}}},
    };
    int index = 0;
    for (const Step& step : steps)
    {
        std::memset(keys, 0, static_cast<size_t>(count));
        for (SDL_Scancode code : step.held)
        {
            keys[code] = 1;
        }
        SDL_SetModState(static_cast<SDL_Keymod>(step.mod));
        QueueKeyEvent();
        // Twice: the second read finds SDL's state as the first left it.
        for (int read = 0; read < 2; ++read)
        {
            uint8_t table[kKeyStateTableSize];
            std::memset(table, 0xEE, sizeof(table));
            ASSERT_TRUE(input.GetKeyboardState(table));
            for (const auto& [key, byte] : step.expected)
            {
                EXPECT_EQ(table[key], byte) << "step " << index << ", read " << read << ", key " << key;
            }
            EXPECT_EQ(table[0x42], 0) << "step " << index;
        }
        ++index;
    }
    std::memset(keys, 0, static_cast<size_t>(count));
    SDL_SetModState(KMOD_NONE);
    SDL_FlushEvent(SDL_KEYDOWN);
}

TEST_F(SdlLayer, EventsArriveHoweverLongTheQueueStayedEmpty)
{
    WindowHandle window = Open(kStyleCaption | kStyleVisible);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = static_cast<Uint32>(window);
    key.key.keysym.scancode = SDL_SCANCODE_B;
    key.key.keysym.sym = SDLK_b;
    auto keyDowns = []()
    {
        int n = 0;
        for (const SWindowMessage& m : g_messages)
        {
            n += m.code == kMsgKeyDown ? 1 : 0;
        }
        return n;
    };
    for (int quiet : {0, 1, 15, 16, 17, 40})
    {
        for (int i = 0; i < quiet; ++i)
        {
            platform->PumpMessages();
        }
        g_messages.clear();
        Push(key);
        platform->PumpMessages();
        EXPECT_EQ(keyDowns(), 1) << "after " << quiet << " quiet pumps";
    }

    // Events queued by another thread while this one pumps: none is lost or kept back for long.
    g_messages.clear();
    constexpr int kPushed = 200;
    std::thread pusher(
        [&key]()
        {
            for (int i = 0; i < kPushed; ++i)
            {
                SDL_Event copy = key;
                SDL_PushEvent(&copy);
                std::this_thread::yield();
            }
        });
    for (int i = 0; i < 1000000 && keyDowns() < kPushed / 2; ++i)
    {
        platform->PumpMessages();
    }
    pusher.join();
    for (int i = 0; i < 20; ++i)
    {
        platform->PumpMessages();
    }
    EXPECT_EQ(keyDowns(), kPushed);

    // An event put straight into SDL's queue is not counted on its way in; it still arrives within a few pumps.
    g_messages.clear();
    ASSERT_EQ(SDL_PeepEvents(&key, 1, SDL_ADDEVENT, 0, 0), 1);
    for (int i = 0; i < 40 && keyDowns() == 0; ++i)
    {
        platform->PumpMessages();
    }
    EXPECT_EQ(keyDowns(), 1);
}

TEST_F(SdlLayer, CursorReadsFollowEveryPointerMoveHoweverLongItRested)
{
    WindowHandle window = Open(kStyleCaption | kStyleVisible);
    CInputPlatformSdl input;
    SDL_Window* sdlWindow = SdlWindowFromHandle(window);
    int step = 0;
    int32_t previous = -1000;
    for (int quiet : {0, 1, 2, 15, 16, 17, 40})
    {
        int32_t x = -1, y = -1;
        for (int i = 0; i < quiet; ++i)
        {
            ASSERT_TRUE(input.GetCursorPosInWindow(window, x, y));
        }
        // Moved by SDL itself, as its event sources move it, and not through the layer.
        SDL_WarpMouseInWindow(sdlWindow, 20 + step * 7, 30 + step * 5);
        int32_t sx = 0, sy = 0;
        ASSERT_TRUE(input.GetCursorPos(sx, sy));
        ASSERT_TRUE(input.ScreenToClient(window, sx, sy));
        ASSERT_TRUE(input.GetCursorPosInWindow(window, x, y));
        EXPECT_EQ(x, sx) << "after " << quiet << " quiet reads";
        EXPECT_EQ(y, sy) << "after " << quiet << " quiet reads";
        EXPECT_NE(x, previous) << "after " << quiet << " quiet reads";
        previous = x;
        ++step;
    }
    // Moved through the layer: the next read has it at once.
    int32_t before = 0, y = 0;
    ASSERT_TRUE(input.GetCursorPosInWindow(window, before, y));
    ASSERT_TRUE(input.SetCursorPosInWindow(window, 5, 6));
    int32_t x = 0, sx = 0, sy = 0;
    ASSERT_TRUE(input.GetCursorPos(sx, sy));
    ASSERT_TRUE(input.ScreenToClient(window, sx, sy));
    ASSERT_TRUE(input.GetCursorPosInWindow(window, x, y));
    EXPECT_EQ(x, sx);
    EXPECT_EQ(y, sy);
    EXPECT_NE(x, before);
}

TEST_F(SdlLayer, FirstClickWithoutAMoveLandsWhereThePointerIs)
{
    WindowHandle window = Open(kStyleCaption | kStyleVisible);
    SDL_Window* sdlWindow = SdlWindowFromHandle(window);
    ASSERT_NE(sdlWindow, nullptr);
    const Uint32 id = static_cast<Uint32>(window);
    CInputPlatformSdl input;
    SStandInScreenPointer standIn;
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(sdlWindow, &wx, &wy);
    auto click = [&](int32_t x, int32_t y)
    {
        g_messages.clear();
        SDL_Event button{};
        button.button.windowID = id;
        button.button.button = SDL_BUTTON_LEFT;
        button.button.x = x;
        button.button.y = y;
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
        {
            button.type = type;
            Push(button);
        }
        platform->PumpMessages();
    };

    // No motion came yet: SDL's own pointer and the button events it makes say (0, 0); the pointer stands at
    // (110, 70) of the window, and moves there again without a motion event. Every read follows it.
    for (int step = 0; step < 3; ++step)
    {
        g_screenPointerX = wx + 110 + step;
        g_screenPointerY = wy + 70;
        int32_t x = -1, y = -1;
        ASSERT_TRUE(input.GetCursorPosInWindow(window, x, y));
        EXPECT_EQ(x, 110 + step);
        EXPECT_EQ(y, 70);
        click(0, 0);
        ASSERT_EQ(g_messages.size(), 2u);
        for (uint32_t code : {kMsgLButtonDown, kMsgLButtonUp})
        {
            const SWindowMessage* message = Find(code);
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->x, 110 + step);
            EXPECT_EQ(message->y, 70);
        }
    }

    // From SDL's first motion on, its own pointer is the answer, for reads and buttons alike.
    SDL_WarpMouseInWindow(sdlWindow, 40, 50);
    platform->PumpMessages();
    int32_t x = -1, y = -1, sx = 0, sy = 0;
    ASSERT_TRUE(input.GetCursorPos(sx, sy));
    ASSERT_TRUE(input.ScreenToClient(window, sx, sy));
    ASSERT_TRUE(input.GetCursorPosInWindow(window, x, y));
    EXPECT_EQ(x, sx);
    EXPECT_EQ(y, sy);
    EXPECT_NE(x, g_screenPointerX - wx);
    click(40, 50);
    const SWindowMessage* down = Find(kMsgLButtonDown);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->x, 40);
    EXPECT_EQ(down->y, 50);
}

TEST_F(SdlLayer, KeptKeyTableIsRewrittenAfterEveryChangeOfSdlsKeyState)
{
    Open(kStyleCaption | kStyleVisible);
    CInputPlatformSdl input;
    int count = 0;
    auto* keys = const_cast<Uint8*>(SDL_GetKeyboardState(&count));
    ASSERT_GT(count, static_cast<int>(SDL_SCANCODE_A));
    std::memset(keys, 0, static_cast<size_t>(count));
    uint8_t table[kKeyStateTableSize];
    uint32_t version = 0;
    ASSERT_TRUE(input.ReadKeyboardStateIfChanged(table, version));
    EXPECT_NE(version, 0u);
    // Each change of SDL's state after some quiet reads, then a second read that finds it as the first left it.
    const struct
    {
        bool a;
        int mod;
        uint8_t aByte, capsByte;
        int quiet;
    } steps[] = {{true, KMOD_NONE, kKeyDownBit, 0, 0},      {true, KMOD_CAPS, kKeyDownBit, kKeyToggledBit, 1},
                 {false, KMOD_CAPS, 0, kKeyToggledBit, 15}, {false, KMOD_NONE, 0, 0, 16},
                 {true, KMOD_NONE, kKeyDownBit, 0, 17},     {false, KMOD_NONE, 0, 0, 40}};
    for (const auto& step : steps)
    {
        for (int i = 0; i < step.quiet; ++i)
        {
            input.ReadKeyboardStateIfChanged(table, version);
        }
        keys[SDL_SCANCODE_A] = step.a ? 1 : 0;
        SDL_SetModState(static_cast<SDL_Keymod>(step.mod));
        QueueKeyEvent();
        std::memset(table, 0xEE, sizeof(table));
        const uint32_t before = version;
        ASSERT_TRUE(input.ReadKeyboardStateIfChanged(table, version));
        EXPECT_NE(version, before);
        EXPECT_EQ(table[0x41], step.aByte);
        EXPECT_EQ(table[kVkCapital], step.capsByte);
        std::memset(table, 0xEE, sizeof(table));
        EXPECT_FALSE(input.ReadKeyboardStateIfChanged(table, version));
        EXPECT_EQ(table[0x41], 0xEE); // left alone
        uint32_t none = 0;
        ASSERT_TRUE(input.ReadKeyboardStateIfChanged(table, none));
        EXPECT_EQ(none, version);
        EXPECT_EQ(table[0x41], step.aByte);
    }
    // A change with no event counted on its way (none that SDL makes itself) still shows within a few reads.
    keys[SDL_SCANCODE_A] = 1;
    bool seen = false;
    for (int i = 0; i < 16 && !seen; ++i)
    {
        seen = input.ReadKeyboardStateIfChanged(table, version);
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(table[0x41], kKeyDownBit);
    std::memset(keys, 0, static_cast<size_t>(count));
    SDL_SetModState(KMOD_NONE);
    SDL_FlushEvent(SDL_KEYDOWN);
}

// A key pressed and let go between two reads of the key table (a tap shorter than a frame) reads down once, then up;
// a repeat or a key-down event whose key SDL does not hold is no press.
TEST_F(SdlLayer, AKeyPressedAndLetGoBetweenTwoReadsReadsDownOnce)
{
    WindowHandle window = Open(kStyleCaption | kStyleVisible);
    int count = 0;
    auto* keys = const_cast<Uint8*>(SDL_GetKeyboardState(&count));
    ASSERT_GT(count, static_cast<int>(SDL_SCANCODE_ESCAPE));
    auto queue = [window](Uint32 type, Uint8 repeat)
    {
        SDL_Event key{};
        key.type = type;
        key.key.windowID = static_cast<Uint32>(window);
        key.key.repeat = repeat;
        key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        key.key.keysym.sym = SDLK_ESCAPE;
        ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
    };
    const struct
    {
        const char* what;
        bool heldAtPress; // SDL's byte while the key-down event is queued
        Uint8 repeat;
        uint8_t firstRead;
    } cases[] = {{"a tap", true, 0, kKeyDownBit}, {"a repeat", true, 1, 0}, {"a made-up key-down", false, 0, 0}};
    for (const auto& c : cases)
    {
        CInputPlatformSdl input;
        // One read of the key table, whole (a caller without a kept table gets it whatever changed).
        auto escape = [&input]()
        {
            uint8_t table[kKeyStateTableSize];
            std::memset(table, 0xEE, sizeof(table));
            uint32_t fresh = 0;
            EXPECT_TRUE(input.ReadKeyboardStateIfChanged(table, fresh));
            return table[kVkEscape];
        };
        std::memset(keys, 0, static_cast<size_t>(count));
        ASSERT_EQ(escape(), 0) << c.what;
        // As SDL does it: the byte set, then the press queued; the byte cleared, then the release queued.
        keys[SDL_SCANCODE_ESCAPE] = c.heldAtPress ? 1 : 0;
        queue(SDL_KEYDOWN, c.repeat);
        keys[SDL_SCANCODE_ESCAPE] = 0;
        queue(SDL_KEYUP, 0);
        EXPECT_EQ(escape(), c.firstRead) << c.what << ": the read after the press";
        // The next reads, with no event in between, find the key up.
        EXPECT_EQ(escape(), 0) << c.what << ": the second read";
        EXPECT_EQ(escape(), 0) << c.what << ": the third read";
        // A key still held at the read reads down, and stays down.
        keys[SDL_SCANCODE_ESCAPE] = 1;
        queue(SDL_KEYDOWN, 0);
        EXPECT_EQ(escape(), kKeyDownBit) << c.what << ": held";
        EXPECT_EQ(escape(), kKeyDownBit) << c.what << ": still held";
        keys[SDL_SCANCODE_ESCAPE] = 0;
        queue(SDL_KEYUP, 0);
        EXPECT_EQ(escape(), 0) << c.what << ": let go";
    }
    std::memset(keys, 0, static_cast<size_t>(count));
    SDL_FlushEvent(SDL_KEYDOWN);
    SDL_FlushEvent(SDL_KEYUP);
}

TEST_F(SdlLayer, ClientRectFollowsEverySizeChangeHoweverLongItRested)
{
    WindowHandle window = Open(kStyleCaption | kStyleVisible);
    SDL_Window* sdlWindow = SdlWindowFromHandle(window);
    int step = 0;
    for (int quiet : {0, 1, 2, 15, 16, 17, 40})
    {
        SRect client;
        for (int i = 0; i < quiet; ++i)
        {
            ASSERT_TRUE(platform->GetClientRect(window, client));
        }
        // Resized by SDL itself, as the window manager's events resize it, and not through the layer.
        SDL_SetWindowSize(sdlWindow, 200 + step * 7, 150 + step * 5);
        int w = 0, h = 0;
        SDL_GetWindowSize(sdlWindow, &w, &h);
        ASSERT_TRUE(platform->GetClientRect(window, client));
        EXPECT_EQ(client, (SRect{0, 0, w, h})) << "after " << quiet << " quiet reads";
        EXPECT_EQ(w, 200 + step * 7) << "after " << quiet << " quiet reads";
        ++step;
    }
    // Resized through the layer, and another window asked between: each read has its own window's size at once.
    WindowHandle other = Open(kStyleCaption | kStyleVisible, SRect{0, 0, 100, 90});
    SRect client, otherClient;
    ASSERT_TRUE(platform->GetClientRect(window, client));
    ASSERT_TRUE(platform->Place(window, EZOrder::Top, SRect{0, 0, 321, 234}, kPlaceNoMove | kPlaceNoZOrder));
    ASSERT_TRUE(platform->GetClientRect(other, otherClient));
    ASSERT_TRUE(platform->GetClientRect(window, client));
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlWindow, &w, &h);
    EXPECT_EQ(client, (SRect{0, 0, w, h}));
    SDL_GetWindowSize(SdlWindowFromHandle(other), &w, &h);
    EXPECT_EQ(otherClient, (SRect{0, 0, w, h}));
    // A closed window has no client rectangle, however recently it was read.
    ASSERT_TRUE(platform->DeleteWindow(other));
    EXPECT_FALSE(platform->GetClientRect(other, otherClient));
}
