// The panel's operations that are not built yet, grouped by the work that fills them; each answers a neutral value
// (nothing, false, 0, empty) until then, and each group moves out to its own source file when it is built.

#include "shell/GamePanel.h"

// --- Developer commands and switches (issue 90).

void CGamePanel::RunDeveloperCommands() {}
void CGamePanel::SetZoneMarkerFlag(bool) {}
void CGamePanel::SetHiddenByDeveloper(bool) {}
bool CGamePanel::IsHiddenByDeveloper()
{
    return false;
}
bool CGamePanel::IsTapMoveOn()
{
    return false;
}
