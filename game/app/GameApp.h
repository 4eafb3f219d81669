#pragma once
// This game's application: the platform application plus the game object (made through the installed maker and
// owned here), the game's models and cursors in the render step, and the game's share of the release. One object
// per process, made by the first GetInstance. Without a game object the frame runs on its own: Init warns and
// skips the game's init, Run goes straight to the main loop. Main thread only.

#include <memory>

#include "app/AppGameLink.h"
#include "app/GameAppWinClassic.h"

class CGameApp : public CGameAppWinClassic
{
public:
    // The one application, made on the first call (also held in g_pBaseGameApp and g_pGameAppWinClassic).
    static CGameApp* GetInstance();
    // Deletes the application (its destructor runs the release) and clears the three pointers.
    static void ReleaseInstance();
    // The application when one is made; null otherwise (nothing is made).
    static CGameApp* GetExisting();

    // Makes the game object with the installed maker.
    CGameApp();

    // The base render step, then the vertex-buffer reservations, the wide-background and pause models and the
    // cursors.
    bool InitRender() override;
    // The base sequence, then the game's init.
    bool Init(const wchar_t* settingsFile, const wchar_t* overlayFile) override;
    // The frame clock restarted and the game started (false, and no loop, when that fails), then the platform's
    // loop start.
    bool BeginMainLoop() override;
    // The game's release, the configuration, then the platform release.
    void Release() override;
    bool ReInitChangeFov() override;
    bool ReInit() override;
    bool ReLoadTexts() override;
    // An impossible switch opens the game's "BadWindowModeWindow".
    int ChangeScreenModeSwapWindowedFullscreen() override;
    bool IsGameMissing(int value) override;
    // The platform's info text, then the three debug lines of the game and the scenes (AppDebugOverlay.cpp).
    void UpdateInfoText() override;
    // The cursor reset for the frame, the game's update and the cursor's update (true without a game object).
    bool UpdateGame(float seconds) override;
    // The game's drawing, the wide background, the hint and, while inactive, the pause picture.
    bool RenderGame(float seconds) override;
    // The cursor (or only its hint) and the system pointer shown or hidden to match.
    bool UpdateCursorVisibility(float seconds) override;
    // Closes without a game or without an exit window; otherwise shows the exit window instead.
    bool CanCloseWindow() override;
    // Also active while the skip mode plays in a window.
    bool IsActive() override;
    // The game's own pause (unless the skip mode plays in a window), then the platform pause.
    bool Pause() override;
    // The game resumes first, then the platform resume.
    bool UnPause(bool unfreeze) override;
    ~CGameApp() override;

    // The game object; null without one.
    CAppGameLink* GetGame() const { return m_pGame.get(); }

private:
    std::unique_ptr<CAppGameLink> m_pGame;
};
