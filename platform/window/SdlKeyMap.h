#pragma once
// Translation of SDL's physical key positions (scancodes) into virtual-key codes, and of SDL key symbols into the
// character that a key typed with Alt stands for. Used by the window and input backends.

#include <cstdint>

namespace qorplatform
{

// The virtual-key code of an SDL scancode; 0 for keys that have none.
uint8_t VirtualKeyFromScancode(int scancode);

// Sets kKeyDownBit in the 256-byte virtual-key table for every key held in SDL's table of `count` scancodes.
void MarkHeldScancodes(const uint8_t* keys, int count, uint8_t* table);

// The character of an SDL key symbol for a key typed together with Alt: Return and keypad Enter give 13, a
// printable symbol gives itself (an ASCII letter in upper case when `shift` is set); anything else 0.
wchar_t AltCharacterFromKeycode(int32_t keycode, bool shift);

} // namespace qorplatform
