#pragma once
// What the SDL backend watches beside SDL's own events: the hang-up signal, which it treats as SDL treats the
// terminate and interrupt signals (a quit request of the session), and, on SDL's x11 driver, the loss of the display
// connection (DisplayLossX11.cpp), which ends the program through the handler of SetDisplayLostHandler. The hang-up
// watch starts just before SDL's video (whose start installs SDL's own handlers first), the display's watch once it
// runs; both end with the backend. They are process-wide, and the backend's thread takes the flag.

namespace qorplatform
{

// Catches the hang-up signal from now on when it still has its default action (a program started under nohup keeps
// ignoring it). Once a hang-up came, TakeHangup answers true once.
void WatchHangup();
// Gives the hang-up signal its default action back, if the watch put it on.
void UnwatchHangup();
bool TakeHangup();

// Puts Xlib's handler of a lost display connection on (once): it calls the handler installed with
// SetDisplayLostHandler and ends the process with kDisplayLostExitCode, never returning into Xlib. Call it only when
// SDL's video runs on its x11 driver.
void WatchDisplayLoss();
// Puts the handler that was there before back, if the watch put its own on.
void UnwatchDisplayLoss();

} // namespace qorplatform
