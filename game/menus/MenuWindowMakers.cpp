#include "menus/MenuWindowMakers.h"

#include "menus/Achievement.h"
#include "menus/GameStartOverMenu.h"
#include "menus/GuideWnd.h"
#include "menus/MainMenu.h"
#include "menus/OptionsMenu.h"
#include "menus/PlayMenu.h"
#include "menus/CustomDifficultyMenu.h"
#include "menus/CreditsMenu.h"
#include "menus/EscMenu.h"
#include "menus/ExtrasMenuExt.h"
#include "menus/SelectDifficultyMenu.h"
#include "menus/SelectHintMenu.h"
#include "menus/Tasks.h"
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
    SetShellWindowMaker<CAchievement>(CAchievement::kWindowName);
    SetShellWindowMaker<CTasks>(CTasks::kWindowName);
    SetShellWindowMaker<CEscMenu>(CEscMenu::kWindowName);
    SetShellWindowMaker<CCreditsMenu>(CCreditsMenu::kWindowName);
    SetShellWindowMaker<COptionsMenu>(COptionsMenu::kWindowName);
    SetShellWindowMaker<CGuideWnd>(CGuideWnd::kWindowName);
    SetShellWindowMaker<CExtrasMenuExt>(CExtrasMenuExt::kWindowName);
}

} // namespace qorgame
