#include "menus/MenuWindowMakers.h"

#include "menus/GameStartOverMenu.h"
#include "menus/MainMenu.h"
#include "menus/PlayMenu.h"
#include "shell/ShellWindows.h"

namespace qorgame
{

void InstallMenuWindowMakers()
{
    SetShellWindowMaker<CPlayMenu>(CPlayMenu::kWindowName);
    SetShellWindowMaker<CGameStartOverMenu>(CGameStartOverMenu::kWindowName);
    SetShellWindowMaker<CMainMenu>(CMainMenu::kWindowName);
}

} // namespace qorgame
