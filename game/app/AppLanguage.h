#pragma once
// Switching the interface language while the game runs. Main thread only, from the frame's update (a window
// command, a hotkey or the console), never from drawing.

#include <string>

// Drops the old language's fonts and texts, makes the code the current language (files, fonts, texts), reloads the
// language's textures and every text on screen, and keeps the choice in the user settings at once. Nothing without
// a configuration or an application, for the current code, or for a code the configuration does not know.
void ChangeLanguage(const std::wstring& code);
