#pragma once
// The program's start: the process-wide values, the per-user folder with its three logs, the data roots, the
// shared engine objects and the configuration, then the application object's init, main loop and release. The
// platform services are made first and destroyed last (a backend a test installed is kept). Main thread only.

#include <string>

class CGameApp;

// The program's entry; the command line is not read. StartProgram, the application's Run, then EndProgram. Answers
// kStartFailedExitCode when the start failed (NoteStartFailure), with an error saying the game cannot start after the
// errors that say why; 0 otherwise, a start stopped by a quit and a second copy that ends included.
int WinMain();
constexpr int kStartFailedExitCode = 1;
// The start cannot go on (the init or the game's start failed, not stopped by a quit): the program will answer
// kStartFailedExitCode. StartProgram forgets an earlier start's failure.
void NoteStartFailure();
// Everything before the main loop: the platform services, the process-wide values, the folders and logs, the data
// roots, the loading screen and the configuration, then the application object and its init. The application
// ready to run; null when its init failed (logged as "Init game app!!!") or another copy of the program runs on the
// user folder (EndProgram still has to follow).
CGameApp* StartProgram();
// Everything after the main loop: the application object deleted (its release runs), the logs closed, the
// platform services destroyed and the user folder's lock let go.
void EndProgram();

// What the program does when its display is lost for good (installed by StartProgram, see the window layer's
// SetDisplayLostHandler): logs the error "WinApp. The display is lost: the progress is saved and the program ends."
// and has the game write the player's progress (SaveProgress), without the release; the window layer then ends the
// process. Runs on the thread that was using the display.
void EndOnDisplayLost();

// AppFolder: the program file's folder, also the resources manager's application root.
void InitAppFolder();
// UserFolder: "Vandrel Games\<application name>" in the user's application-data folder ("Vandrel Games" alone for
// an empty name), made when missing; the application-data folder itself when it cannot be made, with an error that
// names it. Without an application-data folder (it cannot be made either) it is the folder where it would be, which
// is not there: the error says nothing is saved, no lock is taken and every later write there fails, so nothing goes
// to the current folder or the program's. It becomes the resources manager's save root and holds the three logs
// ("log.html", "soundlog.html", "videolog.html"), and the lock file "running.lock" that this program holds until
// EndProgram. False, with one line on the console and no log
// opened, when another program holds that lock: a second copy of the game on the same folder ends there, leaving
// the first one's saves and log alone. A lock that cannot be had at all is logged and the game runs. Once the logs
// are open, a start that holds the lock removes every temporary file that a write cut short left in the user folder
// and the folders below it (files/TemporaryFiles.h), each with its warning; without the lock nothing is removed.
bool InitUserFolderAndLogs(const std::wstring& applicationName);
// The data roots, searched in the order pushed: the program folder, the development tree's asset folders when the
// program runs inside one, and the program's "shaders" folder for shaders.
void PushDataRoots();
// "win_pc".
const std::string& GetPlatformName();
// The size "750x560" prepared by the "Fullscreen" advertising placement; 0, as no placement exists here.
int PrepareFullscreenBanner();
