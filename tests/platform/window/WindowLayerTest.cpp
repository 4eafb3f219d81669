#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "window/SdlKeyMap.h"
#include "window/VirtualKeys.h"
#include "window/WindowPlatformNull.h"

using namespace qorplatform;

namespace
{
std::vector<SWindowMessage> g_layerMessages;
CWindowPlatform* g_platform = nullptr;

int64_t RecordLayer(WindowHandle window, const SWindowMessage& message)
{
    g_layerMessages.push_back(message);
    if (message.code == kMsgKeyDown && message.key == kVkSpace)
    {
        // A procedure that posts in reply: the reply waits for the next pump.
        SWindowMessage reply;
        reply.code = kMsgPaint;
        g_platform->Post(window, reply);
    }
    return DefaultWindowProcedure(window, message);
}

std::vector<uint32_t> Codes()
{
    std::vector<uint32_t> codes;
    for (const SWindowMessage& m : g_layerMessages)
    {
        codes.push_back(m.code);
    }
    return codes;
}
} // namespace

TEST(KeyMap, ScancodesAndAltCharacters)
{
    struct Case
    {
        int scancode;
        uint8_t key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, 0x41},
        {SDL_SCANCODE_Z, 0x5A},
        {SDL_SCANCODE_1, 0x31},
        {SDL_SCANCODE_9, 0x39},
        {SDL_SCANCODE_0, 0x30},
        {SDL_SCANCODE_KP_0, 0x60},
        {SDL_SCANCODE_KP_7, 0x67},
        {SDL_SCANCODE_F1, 0x70},
        {SDL_SCANCODE_F12, 0x7B},
        {SDL_SCANCODE_F13, 0x7C},
        {SDL_SCANCODE_F24, 0x87},
        {SDL_SCANCODE_RETURN, 0x0D},
        {SDL_SCANCODE_KP_ENTER, 0x0D},
        {SDL_SCANCODE_GRAVE, 0xC0},
        {SDL_SCANCODE_LSHIFT, 0xA0},
        {SDL_SCANCODE_RALT, 0xA5},
        {SDL_SCANCODE_PAUSE, 0x13},
        {SDL_SCANCODE_CAPSLOCK, 0x14},
        {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
        {SDL_SCANCODE_UNKNOWN, 0},
        {-1, 0},
        {SDL_NUM_SCANCODES, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(VirtualKeyFromScancode(c.scancode), c.key) << c.scancode;
    }
    EXPECT_EQ(AltCharacterFromKeycode(SDLK_RETURN, false), 13);
    EXPECT_EQ(AltCharacterFromKeycode(SDLK_KP_ENTER, false), 13);
    EXPECT_EQ(AltCharacterFromKeycode('r', false), L'r');
    EXPECT_EQ(AltCharacterFromKeycode('r', true), L'R');
    EXPECT_EQ(AltCharacterFromKeycode(0x043A, false), 0x043A);
    EXPECT_EQ(AltCharacterFromKeycode(SDLK_F4, false), 0);
    EXPECT_EQ(AltCharacterFromKeycode(SDLK_DELETE, false), 0);
}

// Held keys are found wherever they lie in SDL's scancode table: either side of a 64-code span, in its last
// span, and in a tail shorter than eight codes.
TEST(WindowLayer, HeldScancodesMarkTheirKeys)
{
    struct Case
    {
        int count;
        std::vector<int> held;
        std::vector<uint8_t> keys;
    };
    const Case cases[] = {
        {SDL_NUM_SCANCODES, {}, {}},
        {SDL_NUM_SCANCODES, {SDL_SCANCODE_A}, {0x41}},
        {SDL_NUM_SCANCODES, {SDL_SCANCODE_F6, SDL_SCANCODE_F7}, {0x75, 0x76}}, // codes 63 and 64
        {SDL_NUM_SCANCODES, {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RALT}, {0xA0, 0xA5}},
        {SDL_NUM_SCANCODES, {SDL_SCANCODE_UNKNOWN, 511}, {}}, // held, but no key of ours
        {SDL_SCANCODE_F13 + 3, {SDL_SCANCODE_F13}, {0x7C}},   // alone in a short tail
        {SDL_SCANCODE_F13 + 3, {SDL_SCANCODE_A, SDL_SCANCODE_F13}, {0x41, 0x7C}},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> scancodes(SDL_NUM_SCANCODES, 0);
        for (int code : c.held)
        {
            scancodes[static_cast<size_t>(code)] = 1;
        }
        uint8_t table[256] = {};
        MarkHeldScancodes(scancodes.data(), c.count, table);
        std::vector<uint8_t> marked;
        for (int key = 0; key < 256; ++key)
        {
            if (table[key] != 0)
            {
                EXPECT_EQ(table[key], kKeyDownBit);
                marked.push_back(static_cast<uint8_t>(key));
            }
        }
        EXPECT_EQ(marked, c.keys) << c.count << " codes, " << c.held.size() << " held";
    }
}

TEST(WindowLayer, ClassesPostedMessagesAndTheDefaultProcedure)
{
    CWindowPlatformNull platform;
    g_platform = &platform;
    SetWindowPlatform(&platform);
    g_layerMessages.clear();
    EXPECT_FALSE(platform.AddWindowClass(SWindowClass{"NoProcedure", 0, nullptr}));
    ASSERT_TRUE(platform.AddWindowClass(SWindowClass{"Test", kClassStyleDoubleClicks, &RecordLayer}));
    EXPECT_FALSE(platform.AddWindowClass(SWindowClass{"Test", 0, &RecordLayer}));
    EXPECT_EQ(platform.NewWindow("Missing", "t", 0, SRect{}, WindowHandle::None), WindowHandle::None);
    WindowHandle window = platform.NewWindow("Test", "t", kStyleCaption, SRect{0, 0, 100, 100}, WindowHandle::None);
    ASSERT_NE(window, WindowHandle::None);
    EXPECT_FALSE(platform.RemoveWindowClass("Test")); // a window of the class exists

    // Posted messages go first, in order; what a procedure posts waits for the next pump.
    SWindowMessage key;
    key.code = kMsgKeyDown;
    key.key = kVkSpace;
    SWindowMessage move;
    move.code = kMsgMouseMove;
    platform.Inject(window, move);
    platform.Post(window, key);
    EXPECT_EQ(platform.PumpMessages(), 2);
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{kMsgKeyDown, kMsgMouseMove}));
    g_layerMessages.clear();
    EXPECT_EQ(platform.PumpMessages(), 1);
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{kMsgPaint}));

    // A key typed with Alt becomes the key-menu command; a close request destroys the window.
    g_layerMessages.clear();
    SWindowMessage sysChar;
    sysChar.code = kMsgSysChar;
    sysChar.character = 13;
    SWindowMessage close;
    close.code = kMsgClose;
    platform.Post(window, sysChar);
    platform.Post(window, close);
    platform.Post(window, move); // the window is gone by then: dropped
    EXPECT_EQ(platform.PumpMessages(), 2);
    ASSERT_EQ(Codes(), (std::vector<uint32_t>{kMsgSysChar, kMsgSysCommand, kMsgClose, kMsgDestroy}));
    EXPECT_EQ(g_layerMessages[1].param, kSysCommandKeyMenu);
    EXPECT_EQ(g_layerMessages[1].character, 13);
    EXPECT_FALSE(platform.IsWindow(window));
    EXPECT_FALSE(platform.Post(window, move));
    EXPECT_TRUE(platform.RemoveWindowClass("Test"));
    SetWindowPlatform(nullptr);
}
