#include "window/SdlKeyMap.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "window/VirtualKeys.h"

namespace qorplatform
{

namespace
{
struct SKeyPair
{
    SDL_Scancode scancode;
    uint8_t key;
};

// Keys whose virtual-key code is not a simple run of letters, digits or function keys.
constexpr SKeyPair kKeyPairs[] = {
    {SDL_SCANCODE_RETURN, kVkReturn},
    {SDL_SCANCODE_ESCAPE, kVkEscape},
    {SDL_SCANCODE_BACKSPACE, kVkBack},
    {SDL_SCANCODE_TAB, kVkTab},
    {SDL_SCANCODE_SPACE, kVkSpace},
    {SDL_SCANCODE_MINUS, kVkOemMinus},
    {SDL_SCANCODE_EQUALS, kVkOemPlus},
    {SDL_SCANCODE_LEFTBRACKET, kVkOem4},
    {SDL_SCANCODE_RIGHTBRACKET, kVkOem6},
    {SDL_SCANCODE_BACKSLASH, kVkOem5},
    {SDL_SCANCODE_NONUSHASH, kVkOem5},
    {SDL_SCANCODE_SEMICOLON, kVkOem1},
    {SDL_SCANCODE_APOSTROPHE, kVkOem7},
    {SDL_SCANCODE_GRAVE, kVkOem3},
    {SDL_SCANCODE_COMMA, kVkOemComma},
    {SDL_SCANCODE_PERIOD, kVkOemPeriod},
    {SDL_SCANCODE_SLASH, kVkOem2},
    {SDL_SCANCODE_CAPSLOCK, kVkCapital},
    {SDL_SCANCODE_PRINTSCREEN, kVkSnapshot},
    {SDL_SCANCODE_SCROLLLOCK, kVkScroll},
    {SDL_SCANCODE_PAUSE, kVkPause},
    {SDL_SCANCODE_INSERT, kVkInsert},
    {SDL_SCANCODE_HOME, kVkHome},
    {SDL_SCANCODE_PAGEUP, kVkPrior},
    {SDL_SCANCODE_DELETE, kVkDelete},
    {SDL_SCANCODE_END, kVkEnd},
    {SDL_SCANCODE_PAGEDOWN, kVkNext},
    {SDL_SCANCODE_RIGHT, kVkRight},
    {SDL_SCANCODE_LEFT, kVkLeft},
    {SDL_SCANCODE_DOWN, kVkDown},
    {SDL_SCANCODE_UP, kVkUp},
    {SDL_SCANCODE_NUMLOCKCLEAR, kVkNumLock},
    {SDL_SCANCODE_KP_DIVIDE, kVkDivide},
    {SDL_SCANCODE_KP_MULTIPLY, kVkMultiply},
    {SDL_SCANCODE_KP_MINUS, kVkSubtract},
    {SDL_SCANCODE_KP_PLUS, kVkAdd},
    {SDL_SCANCODE_KP_ENTER, kVkReturn},
    {SDL_SCANCODE_KP_PERIOD, kVkDecimal},
    {SDL_SCANCODE_KP_COMMA, kVkSeparator},
    {SDL_SCANCODE_NONUSBACKSLASH, kVkOem102},
    {SDL_SCANCODE_APPLICATION, kVkApps},
    {SDL_SCANCODE_EXECUTE, kVkExecute},
    {SDL_SCANCODE_HELP, kVkHelp},
    {SDL_SCANCODE_SELECT, kVkSelect},
    {SDL_SCANCODE_MUTE, kVkVolumeMute},
    {SDL_SCANCODE_VOLUMEUP, kVkVolumeUp},
    {SDL_SCANCODE_VOLUMEDOWN, kVkVolumeDown},
    {SDL_SCANCODE_CANCEL, kVkCancel},
    {SDL_SCANCODE_CLEAR, kVkClear},
    {SDL_SCANCODE_LCTRL, kVkLControl},
    {SDL_SCANCODE_LSHIFT, kVkLShift},
    {SDL_SCANCODE_LALT, kVkLMenu},
    {SDL_SCANCODE_LGUI, kVkLWin},
    {SDL_SCANCODE_RCTRL, kVkRControl},
    {SDL_SCANCODE_RSHIFT, kVkRShift},
    {SDL_SCANCODE_RALT, kVkRMenu},
    {SDL_SCANCODE_RGUI, kVkRWin},
    {SDL_SCANCODE_AUDIONEXT, kVkMediaNextTrack},
    {SDL_SCANCODE_AUDIOPREV, kVkMediaPrevTrack},
    {SDL_SCANCODE_AUDIOSTOP, kVkMediaStop},
    {SDL_SCANCODE_AUDIOPLAY, kVkMediaPlayPause},
    {SDL_SCANCODE_MEDIASELECT, kVkLaunchMediaSelect},
    {SDL_SCANCODE_MAIL, kVkLaunchMail},
    {SDL_SCANCODE_CALCULATOR, kVkLaunchApp2},
    {SDL_SCANCODE_COMPUTER, kVkLaunchApp1},
    {SDL_SCANCODE_AC_SEARCH, kVkBrowserSearch},
    {SDL_SCANCODE_AC_HOME, kVkBrowserHome},
    {SDL_SCANCODE_AC_BACK, kVkBrowserBack},
    {SDL_SCANCODE_AC_FORWARD, kVkBrowserForward},
    {SDL_SCANCODE_AC_STOP, kVkBrowserStop},
    {SDL_SCANCODE_AC_REFRESH, kVkBrowserRefresh},
    {SDL_SCANCODE_AC_BOOKMARKS, kVkBrowserFavorites},
    {SDL_SCANCODE_SLEEP, kVkSleep},
};

struct SKeyTable
{
    uint8_t keys[SDL_NUM_SCANCODES] = {};

    SKeyTable()
    {
        for (int i = 0; i < 26; ++i)
        {
            keys[SDL_SCANCODE_A + i] = static_cast<uint8_t>(kVkA + i);
        }
        // SDL orders the digit row 1 to 9, then 0.
        for (int i = 0; i < 9; ++i)
        {
            keys[SDL_SCANCODE_1 + i] = static_cast<uint8_t>(kVk0 + 1 + i);
            keys[SDL_SCANCODE_KP_1 + i] = static_cast<uint8_t>(kVkNumpad0 + 1 + i);
        }
        keys[SDL_SCANCODE_0] = kVk0;
        keys[SDL_SCANCODE_KP_0] = kVkNumpad0;
        for (int i = 0; i < 12; ++i)
        {
            keys[SDL_SCANCODE_F1 + i] = static_cast<uint8_t>(kVkF1 + i);
            keys[SDL_SCANCODE_F13 + i] = static_cast<uint8_t>(kVkF1 + 12 + i);
        }
        for (const SKeyPair& pair : kKeyPairs)
        {
            keys[pair.scancode] = pair.key;
        }
    }
};
} // namespace

uint8_t VirtualKeyFromScancode(int scancode)
{
    static const SKeyTable table;
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
    {
        return 0;
    }
    return table.keys[scancode];
}

void MarkHeldScancodes(const uint8_t* keys, int count, uint8_t* table)
{
    auto mark = [keys, table](int scancode)
    {
        const uint8_t key = keys[scancode] != 0 ? VirtualKeyFromScancode(scancode) : 0;
        if (key != 0)
        {
            table[key] |= kKeyDownBit;
        }
    };
    // Almost every scancode is up: 64 at a time are skipped while all read zero, so the mapping runs only for the
    // few keys held.
    constexpr int kSpan = 64;
    int scancode = 0;
    for (; scancode + kSpan <= count; scancode += kSpan)
    {
        uint64_t any = 0;
        for (int at = 0; at < kSpan; at += 8)
        {
            uint64_t eight = 0;
            std::memcpy(&eight, keys + scancode + at, sizeof(eight));
            any |= eight;
        }
        for (int i = scancode; any != 0 && i < scancode + kSpan; ++i)
        {
            mark(i);
        }
    }
    for (; scancode < count; ++scancode)
    {
        mark(scancode);
    }
}

wchar_t AltCharacterFromKeycode(int32_t keycode, bool shift)
{
    if (keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER)
    {
        return 13;
    }
    if ((keycode & SDLK_SCANCODE_MASK) != 0 || keycode < 32 || keycode == SDLK_DELETE || keycode > 0x10FFFF)
    {
        return 0;
    }
    if (shift && keycode >= 'a' && keycode <= 'z')
    {
        return static_cast<wchar_t>(keycode - 'a' + 'A');
    }
    return static_cast<wchar_t>(keycode);
}

} // namespace qorplatform
