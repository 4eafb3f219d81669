#pragma once
// The makers of the menus on the road into the game (the play menu and the start-over question), installed into the
// shell's window makers by name. The program calls it before the game object registers its windows.

namespace qorgame
{

void InstallMenuWindowMakers();

} // namespace qorgame
