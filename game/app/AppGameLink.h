#pragma once
// The game object as the application frame sees it. The game shell sits above the frame, so the frame declares the
// operations it calls here and the shell (through main.cpp) installs a maker; the application makes the game
// object with it and owns it. Without a maker there is no game object and the frame runs its branches for that
// case. Tests install a recording stand-in. Main thread only.

#include <memory>
#include <string>

class CAppGameLink
{
public:
    virtual ~CAppGameLink() = default;

    // False on failure.
    virtual bool Init() = 0;
    virtual bool StartGame() = 0;
    // The game's share of a frame; false ends the main loop.
    virtual bool Update(float seconds) = 0;
    // Whether the game has asked for the program's end (the player's quit): the false answer of Update that
    // follows ends the loop as asked and is not a fault.
    virtual bool HasEnded() { return false; }
    virtual bool Render() = 0;
    // False when releasing failed.
    virtual bool Release() = 0;
    // Writes the player's progress now, as play has recorded it so far, and does nothing else: no scene's pending
    // actions run and nothing stops or is released, so the window, the sound and the render systems are not touched.
    // For an end of the program that leaves no room for the release (the display gone).
    virtual void SaveProgress() {}
    // The game's own pause and resume around the application's.
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    // After the render device or the view size changed, and after a language change.
    virtual bool ReInit() = 0;
    virtual bool ReInitChangeFov() = 0;
    virtual bool ReLoadTexts() = 0;

    // The number of the game's current state.
    virtual int GetState() = 0;
    // Whether the developers' automatic skip mode is on.
    virtual bool IsSkipMode() = 0;
    // The user's option to show the system's cursor images.
    virtual bool IsWindowsCursor() = 0;

    // Windows of the game by name: registered, in the list of shown windows, opened as a modal window (false when
    // it could not be opened).
    virtual bool IsRegisteredWindow(const std::wstring& name) = 0;
    virtual bool IsInOrderList(const std::wstring& name) = 0;
    virtual bool OpenModalWindow(const std::wstring& name, const std::wstring& parameter) = 0;
};

// Makes the game object; installed by the program before the application is made.
using AppGameMaker = std::unique_ptr<CAppGameLink> (*)();
// Installs the maker (null: no game object).
void SetAppGameMaker(AppGameMaker maker);
AppGameMaker GetAppGameMaker();
