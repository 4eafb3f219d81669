#pragma once
// What the menus on the road into the game share: the gamepad's repeat timer and directions, the pointer moved out
// of the way when the pad takes over, and the fade of the game's dark overlay that comes before entering the game.
// Main thread only.

#include <cstdint>

namespace qorgame
{
class CMouseCursor;

// Pad buttons by the engine's numbering: 1 accept, 2 back, 11 to 14 the right stick (left, up, right, down) held,
// 21 to 24 the pad's directions on release.
constexpr uint8_t kMenuPadA = 1;
constexpr uint8_t kMenuPadB = 2;
constexpr int kMenuPadHeld = 2;
constexpr int kMenuPadReleased = 4;
// A held stick acts again after this many seconds.
constexpr float kMenuPadRepeat = 0.2f;

enum class EMenuDirection : int32_t
{
    Left = 0,
    Up = 1,
    Right = 2,
    Down = 3,
};

// The repeat timer of one frame: below 0 it becomes 0, above 0 it runs down by dt.
void StepMenuPadRepeat(float& repeat, float dt);
// The direction counts this frame: its pad button was released, or its stick is held and the repeat timer has run
// out.
bool MenuPadDirection(EMenuDirection direction, float repeat);
bool MenuPadReleased(uint8_t button);
// The pad takes interface control, the repeat timer restarts and the pointer moves to that height (X kept).
void MenuPadTookOver(float& repeat, CMouseCursor* cursor, float height);
bool MenuPadHasInterfaceControl();
// The key went down this frame.
bool MenuKeyPressed(uint8_t key);
// The cheat mode of the application's configuration.
bool MenuCheatOn();
// One frame of the fade to dark: the game's overlay at min(phase, 1), shown; at phase 0 or less it is first hidden.
// Nothing without a game object.
void MenuDriveDarkOverlay(float phase);

} // namespace qorgame
