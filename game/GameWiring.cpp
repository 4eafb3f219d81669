// The program's wiring: every link and maker that joins the game's layers, installed once before the application
// starts. The program's main runs it, and the tests that start the whole game in-process run the same, so they
// play what the program plays.
#include "GameWiring.h"

#include "app/AppGameLink.h"
#include "interface/AchievementMove.h"
#include "interface/BonusGameWindow.h"
#include "interface/BookKS.h"
#include "interface/BookKSMove.h"
#include "interface/CollectionMove.h"
#include "interface/GhostObjectMove.h"
#include "interface/MagicMachineMove.h"
#include "interface/DialogInterface.h"
#include "interface/HelpMessageWindow.h"
#include "interface/HintMenu.h"
#include "interface/MessageWindowMakers.h"
#include "interface/PanelPredmetMenu.h"
#include "interface/RegionFormWindow.h"
#include "interface/RolikInterfaceMenu.h"
#include "interface/SaveFailedNotice.h"
#include "interface/TaskMove.h"
#include "menus/MenuWindowMakers.h"
#include "minigames/MiniGameCreators.h"
#include "play/Logic.h"
#include "scene/SceneLinks.h"
#include "scenes/SceneCreators.h"
#include "shell/Dnevnik.h"
#include "shell/Game.h"
#include "shell/Map.h"
#include "shell/GamePanelLinks.h"
#include "shell/GamePanelCompanions.h"

void InstallGameWiring()
{
    // The game object for the application frame, the logic for the scenes. The shell's window creators join
    // GetShellLogicCreators as the panel, the map and the diary are built; the game object hands them to the logic.
    SetAppGameMaker(&MakeGame);
    SetSceneLogicLinkAccessor(&GetCurrentLogicSceneLink);
    // Region forms are windows on the animated base, with the dim model and the decorations.
    GetShellLogicCreators().regionForm = &qorgame::MakeRegionFormWindow;
    // The in-game panel behind the logic's and the scenes' panel links.
    GetShellLogicCreators().gamePanel = &MakeGamePanel;
    // The diary, with its book window; the menus install the book's maker (SetBookWindowMaker) when they have it.
    GetShellLogicCreators().dnevnik = &MakeDnevnik;
    // The menus' windows join the shell's window makers (SetShellWindowMaker in shell/ShellWindows.h) as they are
    // built; the game object registers the window table at its init, and stand-ins take the rows still empty.
    // The one hint menu, which the logic loads with its global interface.
    GetShellLogicCreators().hintMenu = &MakeHintMenu;
    // The map, with its pages, icon set and legend.
    GetShellLogicCreators().map = &MakeMap;
    // The message box, the exit question, the notices and the information pop-ups.
    qorgame::InstallMessageWindowMakers();
    // A failed save of the profile is told to the player in the message box.
    qorgame::SetSaveFailureNotice(&qorgame::ShowSaveFailedNotice);
    // The dialogue layer of the in-game panel and the cut-scene layer; cut-scene steps reach the latter by its link.
    SetShellWindowMaker<CDialogInterface>(L"DialogInterface");
    SetShellWindowMaker<CRolikInterfaceMenu>(L"RolikInterface");
    GetShellLogicCreators().rolikWindow = &GetRolikWindowLink;
    // The new-achievement notice, raised from the achievements' queue in the main menu and in play.
    SetShellWindowMaker<qorgame::CAchievementMove>(qorgame::CAchievementMove::kWindowName);
    // The help message window, which the logic loads with its global interface.
    GetShellLogicCreators().helpMessageWindow = &MakeHelpMessageWindow;
    // The play menu and the start-over question.
    qorgame::InstallMenuWindowMakers();
    // The panel's goal notice.
    GetGamePanelCompanionMakers().taskNotice = &qorgame::MakeTaskMove;
    // The panel's book-page notice with the flight into the diary.
    GetGamePanelCompanionMakers().bookNotice = &qorgame::MakeBookKSMove;
    // The diary's title book.
    SetBookWindowMaker(&MakeBookKS);
    // The panel's found-object counter and its bonus-game progress window.
    GetGamePanelCompanionMakers().predmetMenu = &qorgame::MakePredmetMenu;
    GetGamePanelCompanionMakers().bonusGame = &qorgame::MakeBonusGameWindow;
    // The panel's collection, morphing-object and magic-machine notices.
    GetGamePanelCompanionMakers().collectionNotice = &qorgame::MakeCollectionMove;
    GetGamePanelCompanionMakers().ghostNotice = &qorgame::MakeGhostObjectMove;
    GetGamePanelCompanionMakers().magicMachineNotice = &qorgame::MakeMagicMachineMove;
    // The level factory's mini-game classes.
    InstallMiniGameCreators();
    // The level factory's region, location and region-puzzle classes.
    InstallSceneCreators();
}

void RemoveGameWiring()
{
    SetAppGameMaker(nullptr);
    SetSceneLogicLinkAccessor(nullptr);
    GetShellLogicCreators() = SLogicCreators();
    GetShellWindowMakers().clear();
    GetGamePanelCompanionMakers() = SGamePanelCompanionMakers();
    SetBookWindowMaker(nullptr);
    qorgame::SetSaveFailureNotice(nullptr);
    RemoveMiniGameCreators();
    RemoveSceneCreators();
}
