#pragma once
// The makers of the message windows and information pop-ups, installed into the shell's window makers by name
// (the message box, the exit question, the profile removal, no-sound and display-mode notices, the two information
// pop-ups and the end-of-game window). The program calls it before the game object registers its windows.

namespace qorgame
{

void InstallMessageWindowMakers();

} // namespace qorgame
