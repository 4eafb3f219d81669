#pragma once
// Where the pointer stands in a window before SDL can say. SDL places its window-relative pointer only from the
// motion events it takes in (entering a window sends one); until the first of them it answers (0, 0), and a button
// event carries that point too. A first click made without a move (XTest input on virtual and remote desktops, a
// window that opened under a pointer that never left it) would then land in the window's corner. Until SDL has
// its own answer, the pointer's place on the screen, made relative to the window, stands in where the video driver
// can read it.

union SDL_Event;
struct SDL_Window;

namespace qorplatform
{

// Called by the layers' event watches for every event SDL queues: a motion event means SDL's window-relative
// pointer has a value from now on.
void NoteSdlPointerEvent(const SDL_Event& event);
// Called just before SDL's video starts: a new start knows no pointer yet.
void ForgetSdlPointer();
// Whether SDL's window-relative pointer has a value.
bool IsSdlPointerPlaced();
// Before SDL's pointer has a value: the pointer's client point in the window, from its place on the screen. False
// once SDL's has one, or when the screen pointer cannot be read (then SDL's answer is all there is).
bool SdlPointerBeforeFirstMotion(SDL_Window* window, int& x, int& y);

// Reads the pointer's place on the screen; false when it cannot.
using ScreenPointerReader = bool (*)(int& x, int& y);
// Tests put a stand-in here (null: the video driver's own, which only x11 has).
void SetScreenPointerReader(ScreenPointerReader reader);

} // namespace qorplatform
