#pragma once
// What the logic manager and its episode ask of the layers above them: the in-game panel, the map, the diary, the
// help-message window, the hint menu, the cut-scene window and the region forms belong to the game shell and its
// windows, which include this folder. The logic declares here the operations it and the episode call on them and the
// creators it makes them with; the game's start-up installs the creators, tests install the recording stand-ins of
// tests/support. A missing creator makes nothing, which counts as a failed load. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scene/BaseRolik.h"
#include "saves/InfoPlayer.h"
#include "scene/SceneLinks.h"

class CBaseEpisod;
class CBaseLevel;
struct SHogListLine;

// An interface window the logic walks after a screen change, a field-of-view change or a language change.
class CLogicWindowLink
{
public:
    virtual ~CLogicWindowLink() = default;
    virtual bool ReInit() = 0;
    virtual bool ReInitChangeFov() = 0;
    virtual void ReLoadTexts() = 0;
    // The episode is about to be deleted: the window drops every link it holds to it.
    virtual void ForgetEpisode(CSceneEpisodeLink* episode) = 0;
};

// The in-game panel with its four side windows (each null when the panel has none).
class CLogicGamePanelLink : public CLogicWindowLink
{
public:
    virtual std::shared_ptr<CSceneBookKSMoveLink> GetBookKSMove() = 0;
    virtual std::shared_ptr<CSceneTaskMoveLink> GetTaskMove() = 0;
    virtual std::shared_ptr<CSceneCollectionMoveLink> GetCollectionMove() = 0;
    virtual std::shared_ptr<CSceneGhostObjectMoveLink> GetGhostObjectMove() = 0;

    // --- The episode object and the global interface.
    // Loads the panel from its form file with those load flags; false when the file is missing or broken.
    virtual bool LoadForm(const std::wstring& file, uint32_t flags) = 0;
    // Clears the panel's state and binds the episode (null: none, which also resets the episode's sub-window).
    virtual void SetEpisod(CBaseEpisod* episode) = 0;
    // Clears the panel's state, its link to the object on the cursor and its episode sub-window (mode 0).
    virtual void Clear(int32_t mode) = 0;
    // Releases the item held on the cursor (0 back to normal, 1 its state cleared, 2 normal while more remain).
    virtual void ClearHeldItem(int32_t mode) = 0;
    // The panel's model, which the episode uses as its black cover; null when none.
    virtual qorgame::CStaticObject3D* GetModel() = 0;
    // A region opens: the panel resets its two marker groups.
    virtual void OnRegionOpen() = 0;
    // A new game begins: the panel is emptied of the game before (its face, lists, timers and fades). Nothing
    // without a panel behind the link.
    virtual void ResetForNewGame() {}
    // --- The episode's states and transitions. Without a panel behind the link nothing is pending and no lock
    // holds a menu back.
    // Runs the pending items of the sliding list to their end ("a_return_end_sfind_" + item on their scene).
    virtual void FinishSlideItems() {}
    // Whether the panel lets a menu open now.
    virtual bool AllowsMenu() { return true; }

    // --- The episode's frame update.
    // A region closed and left the active stack.
    virtual void OnRegionClose() {}
    // The panel's hint marks stop (its animated buttons open the diary or the map).
    virtual void StopHintMarks() = 0;
    // --- The episode's actions, tasks and items. Neutral answers until the panel overrides them; the names the
    // scene link shares (the hand, the inventory, the list layout) reach the same panel operations.
    // The episode bound to the panel; null when none.
    virtual CBaseEpisod* GetEpisod() { return nullptr; }
    // The held item's name (empty when the hand is empty), and whether the hand is empty.
    virtual std::wstring GetHeldItem() { return std::wstring(); }
    virtual bool IsHandEmpty() { return true; }
    // The slot's inventory item loses count (the entry goes when that leaves none); a held one of it is released.
    virtual void RemovePredmet(const std::wstring& name, int32_t count) {}
    // The cursor type by its word; the named inventory item put on the cursor.
    virtual void SetItemType(const std::wstring& name) {}
    virtual void PutItemInHand(const std::wstring& name) {}
    // Presents a new item (kind 2: its arrival in the panel); the episode passes 0 for the last two values.
    virtual void ShowNewPredmet(int32_t kind, const std::wstring& name, int32_t count, int32_t total,
                                const std::wstring& word, int32_t value1, int32_t value2)
    {
    }
    // The hidden-object list the episode builds (null when the panel keeps none); whether some line still lists
    // the piece number; a piece of the current task found (false when the name is not the panel's current task);
    // the end-of-task check; the refresh of the line showing that item name; the rebuild after the lines changed.
    virtual std::vector<SHogListLine>* GetHogList() { return nullptr; }
    virtual bool IsHogPieceListed(int32_t number) { return false; }
    virtual bool OnHogPieceFound(const std::wstring& name, int32_t number, int32_t value1, int32_t value2)
    {
        return false;
    }
    virtual void CheckHogTaskEnd() {}
    virtual void RefreshHogLine(const std::wstring& name) {}
    virtual void RebuildHogListLayout() {}
    // --- The difficulty record changed: the hint and skip recharge timers take its new maxima (each running timer
    // keeps the fraction done), then the periods and the buttons shown are taken from the record again.
    virtual void RescaleHintTimer() {}
    virtual void RescaleSkipTimer() {}
    virtual void ApplyDifficulty() {}
};

class CLogicMapLink : public CLogicWindowLink
{
public:
    // --- The episode object and the global interface.
    // Binds the episode (null: none).
    virtual void SetEpisod(CBaseEpisod* episode) = 0;
    // Restores the map's links from a copy of the slot's neighbour list, last entry first.
    virtual void RestoreSosedLinks(std::vector<qorgame::SSosedInfo> list) = 0;
    // Copies each location's stored name back to its current name.
    virtual void ResetLocationNames() = 0;
    // The scene table (scene name -> scene, not owned), which the episode empties and fills when it starts.
    virtual std::map<std::wstring, CBaseLevel*>& GetSceneTable() = 0;
    // --- The episode's states and transitions. Without a map behind the link nothing is stored, collected or
    // opened, and no hint is reachable.
    // The on-map location of that scene file becomes the slot's current map location.
    virtual void StoreCurrentLocation(const std::wstring& sceneFile) {}
    // Appends the scenes of the off-map locations reachable from the named one.
    virtual void CollectReachableScenes(const std::wstring& name, std::vector<CBaseLevel*>& out) {}
    // Recomputes every location's flags for the episode.
    virtual void UpdateLocations(CBaseEpisod* episode) {}
    // The selected location (-1: none).
    virtual void SetSelectedLocation(int32_t index) {}
    // Every location's highlight time.
    virtual void SetHighlightTimes(float time) {}
    // Chooses the page set (0 the main game's, 1 the bonus chapter's, -1 keeps the map's own) and starts opening.
    virtual void Open(int32_t pageSet) {}
    // Starts closing.
    virtual void Close() {}
    // --- Music.
    // A region scene reachable from that scene through usable links has a hint.
    virtual bool HasReachableHintLocation(const std::wstring& scene) { return false; }
    // --- The game flow.
    // The map form from its file (the engine's form load); false when the file is missing or broken.
    virtual bool Load(const wchar_t* file, uint32_t flags) = 0;
    // Refreshes the locations after the links were restored.
    virtual void Refresh() = 0;
    // Switches the developer's debug display.
    virtual void ToggleDebugDisplay() = 0;

    // --- The episode's frame update, drawing and hint search. Without a map behind the link nothing opens, closes
    // or is chosen, and no scene has a portal link.
    // One step of the opening: non-zero once it has ended.
    virtual int32_t UpdateOpening(float seconds) { return 1; }
    // The frame while the map is open: non-zero when it asks to close.
    virtual int32_t Update(float seconds, qorgame::CMouseCursor* cursor) { return 0; }
    // One step of the closing: 1 or 2 once it has ended, 0 while it runs.
    virtual int32_t UpdateClosing(float seconds) { return 1; }
    // Draws the map (the name keeps clear of a window's own drawing).
    virtual void RenderMap() {}
    // The episode bound last (null: none).
    virtual CBaseEpisod* GetEpisod() { return nullptr; }
    // The action the player chose on the map (empty: none), and its removal once run.
    virtual std::wstring GetChosenAction() { return std::wstring(); }
    virtual void ClearChosenAction() {}
    // Whether a portal of the map leads out of that scene.
    virtual bool HasPortalLink(const std::wstring& scene) { return false; }
    // The open/close fade (0 to 1) that the panel's map button follows; 0 for a map without one. The panel's reset
    // for a new game zeroes it.
    virtual float GetFade() { return 0.0f; }
    virtual void SetFade(float fade) {}
    // --- The episode's tasks. Neutral answers until the map overrides them.
    // The location whose scene is that one; empty when none.
    virtual std::wstring FindLocationForScene(const std::wstring& scene) { return std::wstring(); }
    // The state of a location (2: just opened).
    virtual void SetLocationState(const std::wstring& name, int32_t state) {}
};

class CLogicDnevnikLink : public CLogicWindowLink
{
public:
    // --- The diary (its window, its episode states and the panel's readings of its fade).
    // The diary form from its file (the engine's form load); false when the file or the book window fails.
    virtual bool Load(const wchar_t* file, uint32_t flags) = 0;
    // The episode enters its diary-opening state; the episode is not owned.
    virtual void Open(CSceneEpisodeLink* episode) = 0;
    // One step of the opening or closing fade; true when that fade has ended.
    virtual bool UpdateFade(float seconds) = 0;
    // The frame while the diary is open; non-zero when it asks to close.
    virtual int32_t Update(float seconds, qorgame::CMouseCursor* cursor) = 0;
    virtual bool Render() = 0;
    // The episode's close request.
    virtual void Close() = 0;
    // A developer console command while open (its words); false when the diary does not know it.
    virtual bool ExecuteCommand(const std::vector<std::wstring>& words) = 0;
    // Forgets the episode and resets the book window's pending flag (the episode binding with none).
    virtual void ResetState() = 0;
    // The open/close fade (0 to 1) that the panel's diary button follows; the panel's reset for a new game zeroes it.
    virtual float GetFade() = 0;
    virtual void SetFade(float fade) = 0;
    // --- The episode object and the global interface.
    // Binds the episode (null: none, which also sets the diary's state 0 and resets its book window).
    virtual void SetEpisod(CBaseEpisod* episode) = 0;
    // --- The episode's states and transitions.
    // The page set of the game slot (0 the main game's, 1 the bonus chapter's), chosen before Open. The diary picks
    // its pages by the current game part itself, so by default it keeps nothing.
    virtual void SetPageSet(int32_t pageSet) {}
};

class CLogicHelpMessageWindowLink : public CLogicWindowLink
{
public:
    // --- The episode object and the global interface.
    // Loads the window from its form file with those load flags; false when the file is missing or broken.
    virtual bool LoadForm(const std::wstring& file, uint32_t flags) = 0;
    // The episode the window runs its actions on (null: none).
    virtual void SetEpisod(CBaseEpisod* episode) = 0;
    // Resumes the slot's pending help messages through the bound episode.
    virtual void ResumeHelpMessages() = 0;
    // --- The episode's states and transitions.
    // Hides the window (a cut-scene starts); nothing without a window behind the link.
    virtual void Hide() {}

    // --- The episode's frame update.
    // Shows the next help message queued in the current game slot.
    virtual void ShowNextMessage() {}

    // --- The in-game panel's frame: the window's own frame, whether it shows, and whether the pointer is over its
    // close button (so the click does not reach the scene).
    virtual void UpdateWindow(float seconds, qorgame::CMouseCursor* cursor) {}
    virtual bool IsShown() { return false; }
    virtual bool IsCursorOverClose(qorgame::CMouseCursor* cursor) { return false; }
    // Ends the message it shows now (the panel enters a dialogue face).
    virtual void EndCurrentMessage() {}
    // Draws the window when it shows; the panel, which updates it, draws it with its overlays.
    virtual void RenderWindow() {}
};

// The hint and tutorial message boxes: three forms re-initialised together, and their texts.
class CLogicHintMenuLink
{
public:
    virtual ~CLogicHintMenuLink() = default;
    // ReInit of the menu's three forms, in the menu's order.
    virtual void ReInitForms() = 0;
    virtual void ReLoadTexts() = 0;

    // --- The episode object and the global interface.
    // Reads the message boxes from the menu's file (not a form); false when it is missing or broken.
    virtual bool Load(const std::wstring& file) = 0;
    // The tutorial message box shows a message, and that message's name; nothing is shown until the menu says so.
    virtual bool IsShowingMessage() { return false; }
    virtual std::wstring GetShownMessageName() { return std::wstring(); }
};

// The animated frame window of a region (the episode hands it to the region scene it opens).
class CLogicRegionFormLink : public CSceneRegionWindowLink
{
public:
    // Loads the window from its form file; false when the file is missing or broken.
    virtual bool LoadForm(const std::wstring& file, uint32_t flags) = 0;
    virtual bool ReInit() = 0;
    virtual bool ReInitChangeFov() = 0;
};

// The creators of the windows the logic makes; each may be null.
struct SLogicCreators
{
    std::shared_ptr<CLogicGamePanelLink> (*gamePanel)() = nullptr;
    std::shared_ptr<CLogicMapLink> (*map)() = nullptr;
    std::shared_ptr<CLogicDnevnikLink> (*dnevnik)() = nullptr;
    std::shared_ptr<CLogicHelpMessageWindowLink> (*helpMessageWindow)() = nullptr;
    std::shared_ptr<CLogicHintMenuLink> (*hintMenu)() = nullptr;
    // The cut-scene window a cut-scene step starts its cut-scene with.
    std::shared_ptr<CSceneRolikWindowLink> (*rolikWindow)() = nullptr;
    // A new region form, not loaded; owned by the caller.
    std::unique_ptr<CLogicRegionFormLink> (*regionForm)() = nullptr;
};

// Installs the creators (a default-made table removes them all).
void SetLogicCreators(const SLogicCreators& creators);
const SLogicCreators& GetLogicCreators();

// A new region form through the installed creator; null without one.
std::unique_ptr<CLogicRegionFormLink> CreateLogicRegionForm();

namespace qorgame
{
class CGUIForm;
class CStaticObject3D;
} // namespace qorgame

// The game object as the logic and the scenes see it (the scenes reach it through the logic's scene link). The game
// shell installs it; without it the logic runs as if no game object existed.
class CLogicGameLink : public CSceneGameLink
{
public:
    // A modal window is open.
    virtual bool IsModalWindowOpen() = 0;
    // The full-screen dim overlay (null when it did not load) and its visibility (0.0 hides it).
    virtual qorgame::CStaticObject3D* GetGlobalDark() = 0;
    virtual float GetGlobalDarkVisible() = 0;
    virtual void SetGlobalDarkVisible(float visible) = 0;
    // The settings are to be written at the next save point.
    virtual bool IsSettingsChanged() = 0;
    virtual void SetSettingsChanged(bool changed) = 0;
    // Writes the volumes, the player name and the cursor option to the user settings.
    virtual void SaveConfig() = 0;
    // Queues a game state.
    virtual void PushState(int32_t state) = 0;
    // The registered window of that name; empty when it is not registered or not made.
    virtual std::shared_ptr<qorgame::CGUIForm> GetWindow(const std::wstring& name) = 0;
    virtual bool IsInOrderList(const std::wstring& name) = 0;
    virtual bool OpenModalWindow(const std::wstring& name, const std::wstring& parameter) = 0;
};

// Installs the game object (null removes it; not owned).
void SetLogicGameLink(CLogicGameLink* game);
CLogicGameLink* GetLogicGameLink();

// The achievement window ("AchievementWindow", a form of the shell's registry) as the developer commands read it; the
// window's class implements it beside its form.
class CLogicAchievementListLink
{
public:
    virtual ~CLogicAchievementListLink() = default;
    // The number of achievements the window lists.
    virtual int32_t GetAchievementCount() = 0;
};
