#pragma once
// Virtual-key codes: the 256-entry key-state table is indexed by them, and key messages carry them. The values
// are the ones that the game's key bindings and data use.

#include <cstdint>

namespace qorplatform
{

constexpr uint8_t kVkLButton = 0x01;
constexpr uint8_t kVkRButton = 0x02;
constexpr uint8_t kVkCancel = 0x03;
constexpr uint8_t kVkMButton = 0x04;
constexpr uint8_t kVkXButton1 = 0x05;
constexpr uint8_t kVkXButton2 = 0x06;
constexpr uint8_t kVkBack = 0x08;
constexpr uint8_t kVkTab = 0x09;
constexpr uint8_t kVkClear = 0x0C;
constexpr uint8_t kVkReturn = 0x0D;
constexpr uint8_t kVkShift = 0x10;
constexpr uint8_t kVkControl = 0x11;
constexpr uint8_t kVkMenu = 0x12; // Alt
constexpr uint8_t kVkPause = 0x13;
constexpr uint8_t kVkCapital = 0x14; // Caps Lock
constexpr uint8_t kVkEscape = 0x1B;
constexpr uint8_t kVkSpace = 0x20;
constexpr uint8_t kVkPrior = 0x21; // Page Up
constexpr uint8_t kVkNext = 0x22;  // Page Down
constexpr uint8_t kVkEnd = 0x23;
constexpr uint8_t kVkHome = 0x24;
constexpr uint8_t kVkLeft = 0x25;
constexpr uint8_t kVkUp = 0x26;
constexpr uint8_t kVkRight = 0x27;
constexpr uint8_t kVkDown = 0x28;
constexpr uint8_t kVkSelect = 0x29;
constexpr uint8_t kVkExecute = 0x2B;
constexpr uint8_t kVkSnapshot = 0x2C; // Print Screen
constexpr uint8_t kVkInsert = 0x2D;
constexpr uint8_t kVkDelete = 0x2E;
constexpr uint8_t kVkHelp = 0x2F;
constexpr uint8_t kVk0 = 0x30; // '0' to '9' are 0x30 to 0x39
constexpr uint8_t kVkA = 0x41; // 'A' to 'Z' are 0x41 to 0x5A
constexpr uint8_t kVkLWin = 0x5B;
constexpr uint8_t kVkRWin = 0x5C;
constexpr uint8_t kVkApps = 0x5D;
constexpr uint8_t kVkSleep = 0x5F;
constexpr uint8_t kVkNumpad0 = 0x60; // numpad 0 to 9 are 0x60 to 0x69
constexpr uint8_t kVkMultiply = 0x6A;
constexpr uint8_t kVkAdd = 0x6B;
constexpr uint8_t kVkSeparator = 0x6C;
constexpr uint8_t kVkSubtract = 0x6D;
constexpr uint8_t kVkDecimal = 0x6E;
constexpr uint8_t kVkDivide = 0x6F;
constexpr uint8_t kVkF1 = 0x70; // F1 to F24 are 0x70 to 0x87
constexpr uint8_t kVkF10 = 0x79;
constexpr uint8_t kVkNumLock = 0x90;
constexpr uint8_t kVkScroll = 0x91; // Scroll Lock
constexpr uint8_t kVkLShift = 0xA0;
constexpr uint8_t kVkRShift = 0xA1;
constexpr uint8_t kVkLControl = 0xA2;
constexpr uint8_t kVkRControl = 0xA3;
constexpr uint8_t kVkLMenu = 0xA4;
constexpr uint8_t kVkRMenu = 0xA5;
constexpr uint8_t kVkBrowserBack = 0xA6;
constexpr uint8_t kVkBrowserForward = 0xA7;
constexpr uint8_t kVkBrowserRefresh = 0xA8;
constexpr uint8_t kVkBrowserStop = 0xA9;
constexpr uint8_t kVkBrowserSearch = 0xAA;
constexpr uint8_t kVkBrowserFavorites = 0xAB;
constexpr uint8_t kVkBrowserHome = 0xAC;
constexpr uint8_t kVkVolumeMute = 0xAD;
constexpr uint8_t kVkVolumeDown = 0xAE;
constexpr uint8_t kVkVolumeUp = 0xAF;
constexpr uint8_t kVkMediaNextTrack = 0xB0;
constexpr uint8_t kVkMediaPrevTrack = 0xB1;
constexpr uint8_t kVkMediaStop = 0xB2;
constexpr uint8_t kVkMediaPlayPause = 0xB3;
constexpr uint8_t kVkLaunchMail = 0xB4;
constexpr uint8_t kVkLaunchMediaSelect = 0xB5;
constexpr uint8_t kVkLaunchApp1 = 0xB6;
constexpr uint8_t kVkLaunchApp2 = 0xB7;
constexpr uint8_t kVkOem1 = 0xBA;      // ';:' on a US layout
constexpr uint8_t kVkOemPlus = 0xBB;   // '=+'
constexpr uint8_t kVkOemComma = 0xBC;  // ',<'
constexpr uint8_t kVkOemMinus = 0xBD;  // '-_'
constexpr uint8_t kVkOemPeriod = 0xBE; // '.>'
constexpr uint8_t kVkOem2 = 0xBF;      // '/?'
constexpr uint8_t kVkOem3 = 0xC0;      // '`~'
constexpr uint8_t kVkOem4 = 0xDB;      // '[{'
constexpr uint8_t kVkOem5 = 0xDC;      // '\|'
constexpr uint8_t kVkOem6 = 0xDD;      // ']}'
constexpr uint8_t kVkOem7 = 0xDE;      // quote
constexpr uint8_t kVkOem102 = 0xE2;    // the extra key beside left Shift on 102-key layouts

// Bits of a key-state byte.
constexpr uint8_t kKeyDownBit = 0x80;
constexpr uint8_t kKeyToggledBit = 0x01;

} // namespace qorplatform
