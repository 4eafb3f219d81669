#include "interface/MessageWindowMakers.h"

#include "interface/BadWindowModeMenu.h"
#include "interface/BeyondMenu.h"
#include "interface/CongratulationsMenu.h"
#include "interface/ExitMenu.h"
#include "interface/GameMsgWnd.h"
#include "interface/NoSoundMenu.h"
#include "interface/UserDestroyMenu.h"
#include "interface/WinMenu.h"
#include "shell/ShellWindows.h"

namespace qorgame
{

void InstallMessageWindowMakers()
{
    SetShellWindowMaker<CGameMsgWnd>(CGameMsgWnd::kWindowName);
    SetShellWindowMaker<CExitMenu>(CExitMenu::kWindowName);
    SetShellWindowMaker<CUserDestroyMenu>(CUserDestroyMenu::kWindowName);
    SetShellWindowMaker<CNoSoundMenu>(CNoSoundMenu::kWindowName);
    SetShellWindowMaker<CBadWindowModeMenu>(CBadWindowModeMenu::kWindowName);
    SetShellWindowMaker<CBeyondMenu>(CBeyondMenu::kWindowName);
    SetShellWindowMaker<CCongratulationsMenu>(CCongratulationsMenu::kWindowName);
    SetShellWindowMaker<CWinMenu>(CWinMenu::kWindowName);
}

} // namespace qorgame
