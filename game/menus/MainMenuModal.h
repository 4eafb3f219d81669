#pragma once
// The main menu's way to open a modal window, shared by its commands, its intro (MainMenuIntro.cpp) and its frame.
// Main thread only.

#include "shell/Game.h"

namespace qorgame::mainmenu
{

inline void OpenModal(const wchar_t* name, const wchar_t* parameter)
{
    if (g_pGame != nullptr)
    {
        g_pGame->OpenModalWindow(name, parameter);
    }
}

} // namespace qorgame::mainmenu
