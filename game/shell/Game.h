#pragma once
// The game object: one instance from the application's start to its release. It keeps the game's states (a queue
// of requested states, one entered per frame), runs the game's share of every frame (the logic, the windows, the
// developer console) and draws it (the loading screen or the cut-scene, the windows, the dim overlay), owns every
// menu window under a registered name, creates and owns the logic and the player manager, and keeps the settings.
//
// It is the application frame's game object (CAppGameLink; main.cpp installs its maker) and the logic's and the
// scenes' game object (CLogicGameLink, installed while the object lives). Sources by concern: GameLifecycle.cpp
// (start-up, pause, re-initialisation, release), GameStates.cpp (states, frame update and drawing), GameWindows.cpp
// (the window registry), GameWindowTable.cpp (the registered windows, their makers and commands),
// GameObjectTypes.cpp (the scene-object types), GameAchievements.cpp (achievements, markers, settings) and
// GameConsole.cpp (the developer console). Main thread only.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppGameLink.h"
#include "core/QorMath.h"
#include "gui/GUIForm.h"
#include "objects/BaseObject.h"
#include "objects/FabrikObject.h"
#include "play/PlayLinks.h"

class CLogic;

namespace qorgame
{
class CStaticObject3D;
}

// Game states.
enum EGameState : int32_t
{
    G_LOADING = 1,
    G_AFTER_LOADING = 2,
    G_MAIN_MENU = 4,
    G_EXIT_GAME = 5,
    G_START_GAME = 6,
    G_GAME_PROCESS = 7,
    G_BACK_TO_MENU = 8,
    G_MAIN_MENU_EXTRAS = 9,
};

class CGame : public CAppGameLink, public CLogicGameLink
{
public:
    // One registered window; shared by the registry and the lists of open windows.
    class CGameWindowInfo
    {
    public:
        // Empty until the window is made.
        std::shared_ptr<qorgame::CGUIForm> m_window;
        std::wstring m_name;
        std::wstring m_path;
        // Passed unchanged to the form's Load.
        uint32_t m_flags = 0;
        // Lower draws first; lower updates first.
        int32_t m_renderPriority = 0;
        int32_t m_updatePriority = 0;
    };
    using WindowInfoPtr = std::shared_ptr<CGameWindowInfo>;

    // Empty lists, state 0, no overlay; the player manager's pointer cleared. Becomes the current game object and the
    // logic's game link.
    CGame();
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;
    ~CGame() override;

    // --- Lifecycle (GameLifecycle.cpp)
    // Volumes, scene-object types, profiles and the current profile, volumes passed on, transforms, the logic with
    // the shell's creators, the windows registered. False only when the loading screen reports the application
    // closing.
    bool Init() override;
    // Sounds list (a failure is only logged), particle emitters, the interface and every window behind the loading
    // screen, then state 1. False, logged, when the emitters, the interface or a window do not load, or when the
    // loading screen reports the application closing.
    bool StartGame() override;
    // The dim overlay (tolerated when missing), the logic's global interface and every registered window.
    bool LoadInterface();
    // Called by the game sound system while it loads a list: the first call does nothing, every later one steps the
    // loading screen.
    static void OnSoundLoadProgress();
    void Pause() override;
    void UnPause() override;
    // Each logs a window that fails and goes on; true.
    bool ReInit() override;
    bool ReInitChangeFov() override;
    // The logic's texts, then every loaded window's, in name order; true.
    bool ReLoadTexts() override;
    // Saves as the game is quit (SaveAtQuit), empties the registry, destroys the logic and the player manager, drops
    // the overlay and writes the settings last. True.
    bool Release() override;
    // The quit's save, whichever way the player quits (the exit question's yes, the window's close, the session's
    // end): a mini-game still open is recorded as left where it is played, as the way to the menus records it, then
    // the game and the profile are saved.
    void SaveAtQuit();
    void SaveProgress() override;

    // --- States, frame update and drawing (GameStates.cpp)
    void PushState(int32_t state) override;
    // Enters at most one queued state.
    void ProcessStates();
    // False when the game is to end (state 5).
    bool Update(float seconds) override;
    // Always true.
    bool Render() override;
    // True, with state 8 queued, in states 4 and 7; false otherwise.
    bool GoToMainMenu();
    static void PlayMainMenuMusic();
    // Unloads the window's resources (0x80000); the window and its record stay.
    void UnLoadWindow(const std::wstring& name);

    // --- Window registry (GameWindows.cpp)
    // False for an empty name (no message), a name registered already or an empty path (logged).
    bool RegisterWindowPr(const std::wstring& name, const std::wstring& path, uint32_t flags, int32_t updatePriority,
                          int32_t renderPriority);
    // Makes the window through the factory and loads it; false (logged, no window kept) on failure.
    bool LoadWindowPr(const WindowInfoPtr& info);
    // Empty for an empty or unregistered name.
    WindowInfoPtr GetWindowInfo(const std::wstring& name);
    std::shared_ptr<qorgame::CGUIForm> GetWindow(const std::wstring& name) override;
    // The current game object's window of that name as a T; empty when missing or not a T.
    template <class T> static std::shared_ptr<T> GetWindow(const std::wstring& name);
    bool OpenWindow(const std::wstring& name, const std::wstring& parameter);
    bool OpenModalWindow(const std::wstring& name, const std::wstring& parameter) override;
    // True for a registered name, open or not; the window is not told and stays loaded.
    bool CloseWindow(const std::wstring& name);
    // The active window: the top modal window while one is open, else any plain open window.
    static bool IsWindowOpen(const std::wstring& name);
    // Open at all.
    bool IsInOrderList(const std::wstring& name) override;
    bool IsRegisteredWindow(const std::wstring& name) override;
    // The top modal window, then every plain open window, over a copy of the list.
    void UpdateWindows(float seconds);

    // --- Achievements and settings (GameAchievements.cpp), the developer console (GameConsole.cpp).
    // Records the achievement once per profile and queues it on the new-achievement notice when there is one (the
    // number is recorded without it).
    void AddAchievement(int32_t id) override;
    // Advances progress counter 0 to 10 (others are ignored) and awards the counter's achievement when the count
    // reaches the target, 0 never; counter 10 awards when the game part's book pages number the target, whatever its
    // count. A count at the greatest int32 (a damaged profile's) stays there, with one warning a counter. Nothing
    // without a game object.
    static void AddAchievementProgress(int32_t counter, int32_t target);
    // The four volumes, the profile's name and cursor option into the user settings.
    void SaveConfig() override;
    // With the settings-changed flag: SaveConfig, the flag cleared, the options stored in the profile's file.
    void SaveSettingsIfChanged();
    // False when the profile holds the marker already (exact comparison).
    bool AddPlayerMarker(const std::wstring& name);
    // The developer console: the end of the fast play's click, the cheat mode's speed keys, then the frame's
    // console command.
    void CalculateCode();

    // --- The registered windows (GameWindowTable.cpp) and the scene-object types (GameObjectTypes.cpp).
    // The 24 menu windows, each with the maker installed for its name (GetShellWindowMakers) or a stand-in; creating
    // a window binds its commands. False, registering nothing, without the logic (the paths come from it).
    bool RegisterWindows();
    // False for an empty name (no message), a name that has a maker (logged) or a null maker; then the record, whose
    // refusal leaves the maker in the factory.
    bool RegisterWindow(const std::wstring& name, const std::wstring& path,
                        std::shared_ptr<qorgame::CFabrikObjectAbstract<qorgame::CGUIForm>> maker);
    template <class T> bool RegisterWindow(const std::wstring& name, const std::wstring& path)
    {
        return RegisterWindow(name, path, std::make_shared<qorgame::CBaseFabrikObject<qorgame::CGUIForm, T>>());
    }
    // The 33 type words of the scene effect objects into the object factory; the number newly registered (a word
    // that has a maker keeps it). Nothing for a null factory.
    static int32_t RegisterObjectTypes(qorgame::CFabrikObject<qorgame::CBaseObject>* factory);
    // The volumes and the cursor option as the options window opens, and putting them back (applied to the sound
    // groups and the video player) when it is cancelled; nothing to put back before an opening.
    void SaveOptionsAtOpening();
    void RestoreOptionsAtOpening();

    // --- What the application frame, the logic and the scenes ask.
    int GetState() override { return m_state; }
    bool HasEnded() override { return m_state == G_EXIT_GAME; }
    bool IsSkipMode() override;
    bool IsWindowsCursor() override;
    bool IsModalWindowOpen() override { return !m_modalWindows.empty(); }
    qorgame::CStaticObject3D* GetGlobalDark() override { return m_globalDark.get(); }
    float GetGlobalDarkVisible() override { return m_globalDarkVisible; }
    void SetGlobalDarkVisible(float visible) override { m_globalDarkVisible = visible; }
    bool IsSettingsChanged() override { return m_settingsChanged; }
    void SetSettingsChanged(bool changed) override { m_settingsChanged = changed; }

    // --- Members, in their order.
    qorgame::CFabrikObject<qorgame::CGUIForm> m_windowFactory;
    std::map<std::wstring, WindowInfoPtr> m_windows;
    std::list<WindowInfoPtr> m_registeredWindows;
    std::list<WindowInfoPtr> m_openWindows;
    std::list<WindowInfoPtr> m_modalWindows;
    std::list<WindowInfoPtr> m_renderOrder;
    int32_t m_state = 0;
    std::list<int32_t> m_stateQueue;
    bool m_started = false;
    bool m_hideInterface = false;
    std::shared_ptr<qorgame::CStaticObject3D> m_globalDark;
    float m_globalDarkVisible = 0.0f;
    bool m_settingsChanged = false;
    std::vector<std::wstring> m_markerNames;
    // One bit a progress counter whose count could not grow any more, reported once.
    uint32_t m_fullCountersReported = 0;
    // What the options window's cancel puts back.
    struct SOptionsAtOpening
    {
        bool saved = false;
        float soundVolume = 0.0f;
        float musikVolume = 0.0f;
        float effectVolume = 0.0f;
        float voiceoverVolume = 0.0f;
        int32_t cursorWindows = 0;
    };
    SOptionsAtOpening m_optionsAtOpening;

private:
    bool OnWindowOpened(const WindowInfoPtr& info, const std::wstring& parameter);
    void RemoveWindowFromLists(const WindowInfoPtr& info);
    void AddWindowToLists(bool modal, const WindowInfoPtr& info);
    // Moves the record in the drawing order in front of the first record of its priority that is not in
    // `drawnBefore` (one its own opening opened).
    void KeepBelowWindowsItOpened(const WindowInfoPtr& info, const std::list<WindowInfoPtr>& drawnBefore);
    // Makes and loads the record's window; false (the window dropped) when the factory gives none or it fails.
    bool MakeWindow(CGameWindowInfo& info);
};

// The game object; null while none exists (set and cleared by the object itself).
extern CGame* g_pGame;

// Game-wide values of the shell: the four volumes (0.8 until the settings are read) and the developer fast play's
// simulated click (a request flag and the point of the scene to click).
extern float g_fSoundVolume;
extern float g_fMusikVolume;
extern float g_fEffectVolume;
extern float g_fVoiceoverVolume;
extern bool g_bSimulatedClick;
extern qormath::Vec3<float> g_vSimulatedClickPoint;

// The creators of the shell's windows that the logic makes (the panel, the map, the diary and the others); the game
// object installs them into the logic when it makes it. Filled by main.cpp and the shell's window code; an empty
// entry leaves the logic without that window.
SLogicCreators& GetShellLogicCreators();

template <class T> std::shared_ptr<T> CGame::GetWindow(const std::wstring& name)
{
    if (g_pGame == nullptr)
    {
        return nullptr;
    }
    return std::dynamic_pointer_cast<T>(g_pGame->GetWindow(name));
}

// The game object's maker for the application frame.
std::unique_ptr<CAppGameLink> MakeGame();
