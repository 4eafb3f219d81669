#include "menus/MenuWindowMakers.h"

#include "menus/GameStartOverMenu.h"
#include "menus/GuideWnd.h"
#include "menus/MainMenu.h"
#include "menus/PlayMenu.h"
#include "menus/CustomDifficultyMenu.h"
#include "menus/SelectDifficultyMenu.h"
#include "menus/SelectHintMenu.h"
#include "shell/ShellWindows.h"

namespace qorgame
{

void InstallMenuWindowMakers()
{
    SetShellWindowMaker<CPlayMenu>(CPlayMenu::kWindowName);
    SetShellWindowMaker<CGameStartOverMenu>(CGameStartOverMenu::kWindowName);
    SetShellWindowMaker<CSelectDifficultyMenu>(CSelectDifficultyMenu::kWindowName);
    SetShellWindowMaker<CCustomDifficultyMenu>(CCustomDifficultyMenu::kWindowName);
    SetShellWindowMaker<CSelectHintMenu>(CSelectHintMenu::kWindowName);
    SetShellWindowMaker<CMainMenu>(CMainMenu::kWindowName);
    SetShellWindowMaker<CGuideWnd>(CGuideWnd::kWindowName);
}

} // namespace qorgame
