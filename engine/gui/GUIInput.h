#pragma once
// The keyboard and clipboard the text widgets read (edit box, memo, list box keys): one installed by the owner of
// the input (a test's scripted keyboard or clipboard; not owned, null goes back to the singleton), else the
// process's singleton, made on this first use. Main thread.

#include "input/BaseClipboard.h"
#include "input/BaseInputKeyboard.h"

namespace qorgame
{

// Virtual-key codes the widgets test.
constexpr unsigned char kVkBack = 0x08;
constexpr unsigned char kVkReturn = 0x0D;
constexpr unsigned char kVkShift = 0x10;
constexpr unsigned char kVkEscape = 0x1B;
constexpr unsigned char kVkPrior = 0x21;
constexpr unsigned char kVkNext = 0x22;
constexpr unsigned char kVkEnd = 0x23;
constexpr unsigned char kVkHome = 0x24;
constexpr unsigned char kVkLeft = 0x25;
constexpr unsigned char kVkUp = 0x26;
constexpr unsigned char kVkRight = 0x27;
constexpr unsigned char kVkDown = 0x28;
constexpr unsigned char kVkInsert = 0x2D;
constexpr unsigned char kVkDelete = 0x2E;

// Keyboard states of IsVKey.
constexpr int kKeyUp = 0;
constexpr int kKeyPressed = 1;
constexpr int kKeyHeld = 2;
constexpr int kKeyRepeat = 3;
constexpr int kKeyReleased = 4;

qorcore::CBaseInputKeyboard* GetGuiKeyboard();
void SetGuiKeyboard(qorcore::CBaseInputKeyboard* keyboard);
qorcore::CBaseClipboard* GetGuiClipboard();
void SetGuiClipboard(qorcore::CBaseClipboard* clipboard);

// The key went down in this frame or ticks its auto-repeat.
bool IsKeyPressedOrRepeat(qorcore::CBaseInputKeyboard* keyboard, unsigned char key);

} // namespace qorgame
