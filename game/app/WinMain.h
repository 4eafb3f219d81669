#pragma once
// The program's start: the process-wide values, the per-user folder with its three logs, the data roots, the
// shared engine objects and the configuration, then the application object's init, main loop and release. The
// platform services are made first and destroyed last (a backend a test installed is kept). Main thread only.

#include <string>

// The program's entry; the command line is not read. Answers 0 in every case.
int WinMain();

// AppFolder: the program file's folder, also the resources manager's application root.
void InitAppFolder();
// UserFolder: "Vandrel Games\<application name>" in the user's application-data folder ("Vandrel Games" alone for
// an empty name), made when missing; the application-data folder itself when it cannot be made. It becomes the
// resources manager's save root and holds the three logs ("log.html", "soundlog.html", "videolog.html").
void InitUserFolderAndLogs(const std::wstring& applicationName);
// The data roots, searched in the order pushed: the program folder, the development tree's asset folders when the
// program runs inside one, and the program's "shaders" folder for shaders.
void PushDataRoots();
// "win_pc".
const std::string& GetPlatformName();
// The size "750x560" prepared by the "Fullscreen" advertising placement; 0, as no placement exists here.
int PrepareFullscreenBanner();
