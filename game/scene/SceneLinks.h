#pragma once
// What a scene asks of the layers above it: the episode that owns it, and the game logic with its in-game panel,
// map, game object and windows. Those live in higher folders that include the scene, so the scene declares the
// small interfaces it needs here and the higher layers implement them; the game's start-up installs the accessor
// of the game logic. Without an accessor, or when it answers null, the scene behaves as if the game logic did not
// exist, and every part the logic answers may itself be null: the scene skips what is missing. Tests install the
// recording stand-ins of tests/support. Operations are added here as the scene comes to call them. Main thread only.

#include <cstdint>
#include <string>

#include "core/QorMath.h"
#include "scene/InfoObject.h"

class CBaseBack;

namespace qorgame
{
struct SLogicAction;
class CMouseCursor;
class CBaseObject;
class CBaseGeometryObject;
class CDialogManager;
class CStaticObject3D;
} // namespace qorgame

// The episode that owns a scene; the scene keeps it and hands it on.
class CSceneEpisodeLink
{
public:
    virtual ~CSceneEpisodeLink() = default;
    // The place of the active scene of that name in the episode's stack (0 the first), -1 when none is active.
    virtual int32_t GetActiveScenePlace(const std::wstring& name) = 0;
    // The region type of the active scene of that name; 0 for a scene that is not a level.
    virtual int32_t GetActiveSceneRegionType(const std::wstring& name) = 0;

    // Pointer dispatch and object states
    // Fills the panel's hidden-object list from the "hog" task of that name, for the scene of that name.
    virtual void PrepareHogList(const std::wstring& scene, const std::wstring& task) = 0;
    // Action runner and executor: whether a scene of that name is in the stack of active scenes; the object
    // commands and queries for a scene found by name (nothing, or false, when none), which reach that scene's
    // "In" form with the sub-scene name given; the task queries of the conditions (group, name); the music fade.
    virtual bool IsLevelActive(const std::wstring& name) = 0;
    virtual void SetObjectVisibleInScene(const std::wstring& scene, const std::wstring& subScene,
                                         const std::wstring& name, bool flag, const std::wstring& effect,
                                         bool reload) = 0;
    virtual void SetTriangleVisibleInScene(const std::wstring& scene, const std::wstring& subScene,
                                           const std::wstring& name, bool value) = 0;
    virtual void SetObjectVisibleMaskInScene(const std::wstring& scene, const std::wstring& subScene,
                                             const std::wstring& prefix, bool flag, const std::wstring& effect,
                                             bool reload, int32_t first, int32_t last) = 0;
    virtual void SetTriangleVisibleMaskInScene(const std::wstring& scene, const std::wstring& subScene,
                                               const std::wstring& prefix, bool value, int32_t first, int32_t last) = 0;
    virtual void SetObjectUpdateInScene(const std::wstring& scene, const std::wstring& subScene,
                                        const std::wstring& name, bool value) = 0;
    virtual void SetTriangleUpdateInScene(const std::wstring& scene, const std::wstring& subScene,
                                          const std::wstring& name, bool value) = 0;
    virtual void SetObjectRender2DInScene(const std::wstring& scene, const std::wstring& subScene,
                                          const std::wstring& name, bool value) = 0;
    virtual void SetObjectTopRenderInScene(const std::wstring& scene, const std::wstring& subScene,
                                           const std::wstring& name, int32_t mode) = 0;
    virtual bool IsObjectUpdateInScene(const std::wstring& scene, const std::wstring& subScene,
                                       const std::wstring& name) = 0;
    virtual bool IsTriangleUpdateInScene(const std::wstring& scene, const std::wstring& subScene,
                                         const std::wstring& name) = 0;
    virtual bool IsObjectVisibleInScene(const std::wstring& scene, const std::wstring& subScene,
                                        const std::wstring& name) = 0;
    virtual bool IsTriangleVisibleInScene(const std::wstring& scene, const std::wstring& subScene,
                                          const std::wstring& name) = 0;
    // Visible: state 1 or 2; open: state 1; done: state 3.
    virtual bool IsSimpleTaskVisible(const std::wstring& group, const std::wstring& name) = 0;
    virtual bool IsComplexTaskVisible(const std::wstring& group, const std::wstring& name) = 0;
    virtual bool IsSimpleTaskOpen(const std::wstring& group, const std::wstring& name) = 0;
    virtual bool IsComplexTaskOpen(const std::wstring& group, const std::wstring& name) = 0;
    virtual bool IsSimpleTaskDone(const std::wstring& group, const std::wstring& name) = 0;
    virtual bool IsComplexTaskDone(const std::wstring& group, const std::wstring& name) = 0;
    virtual bool IsPieceOpen(const std::wstring& group, const std::wstring& name, int32_t piece) = 0;
    // Whether the count of the task's remaining pieces matches the number.
    virtual bool CountRestPieces(const std::wstring& group, const std::wstring& name, int32_t number) = 0;
    virtual bool IsInTaskList(const std::wstring& group, const std::wstring& name) = 0;
    // Fades the episode's music to the level over that many seconds.
    virtual void FadeMusic(float level, float seconds) = 0;
    // Event queue, item menu and sounds
    // The episode's action runner: false when the name was consumed, true when the caller goes on. match and out
    // may be null; mask is the IsEqual mask (-1: every field).
    virtual bool RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                           qorgame::SLogicAction* out) = 0;
    // Runs "del_" + group + "_" + name with that mode for each pending deletion not yet solved.
    virtual void RunPendingDeletions(int32_t mode) = 0;
    // Hands a found item to the panel's item display from a screen place (x, y) with the menu of that name.
    virtual void ShowItemMenu(const std::wstring& item, int32_t x, int32_t y, const std::wstring& menu,
                              bool quiet) = 0;
    // Hints, glows and developer commands
    // Puts a known item into the current slot's inventory; false for an item the logic does not know.
    virtual bool AddPredmet(const std::wstring& name, int32_t count, int32_t total) = 0;
};

// The in-game panel.
class CScenePanelLink
{
public:
    virtual ~CScenePanelLink() = default;
    // The dimming layers the panel lends to top scenes and to sub-scenes; not owned by the scene.
    virtual qorgame::CStaticObject3D* GetDimLayer() = 0;
    virtual qorgame::CStaticObject3D* GetSubSceneDimLayer() = 0;
    // The zoom frame and the event overlay the panel lends to the scene it shows.
    virtual qorgame::CBaseGeometryObject* GetZoomFrame() = 0;
    virtual qorgame::CBaseGeometryObject* GetEventOverlay() = 0;
    // Non-zero when hints may scroll a starting scene.
    virtual uint8_t IsScrollAllowed() = 0;
    // Drops every reference the panel holds to the object (the held item, the hint target, its item lists, the
    // dialog object); called before the object is deleted.
    virtual void ForgetObject(qorgame::CBaseObject* object) = 0;
    // The object the panel shows in its item slot, which a scripted move may fly an object into; null when none.
    virtual qorgame::CBaseGeometryObject* GetItemSlotObject() = 0;

    // Pointer dispatch and object states
    // True when the pointer lies over one of the panel's own parts (forms, buttons, open windows, the inventory, the
    // hidden-object list), so that the scene below must not react.
    virtual bool IsPointerOverPanel(qorgame::CMouseCursor* cursor) = 0;
    // True while the panel shows a dialogue (its modes 3, 7, 8 and 9).
    virtual bool IsDialogMode() = 0;
    // 6 while the hidden-object use form is open; 2 and 11 are mini-game modes.
    virtual int32_t GetPanelMode() = 0;
    // The name of the item in the player's hand; empty when the hand is empty.
    virtual std::wstring GetHeldItem() = 0;
    virtual bool IsHandEmpty() = 0;
    // Records the cursor kind of this frame (1 gear, 2 take, 3 click, 4 eye, 8 gear for the held item) for the
    // object and its pick mesh; either may be null.
    virtual void RequestCursor(int32_t kind, qorgame::CBaseObject* object, qorgame::CBaseObject* pickMesh) = 0;
    // The kind requested in this frame so far.
    virtual int32_t GetRequestedCursorKind() = 0;
    // Marks the zone under the pointer as one the held item fits (kept off while the zone-cursor option is off).
    virtual void SetZoneMarkerFlag(bool flag) = 0;
    // The hidden-object list: its number of items and of visible rows, and the rebuild of its layout after the rows
    // changed.
    virtual int32_t GetHogListSize() = 0;
    virtual void SetHogListSize(int32_t count) = 0;
    virtual int32_t GetHogListRows() = 0;
    virtual void SetHogListRows(int32_t rows) = 0;
    virtual void RebuildHogListLayout() = 0;
    // Adds a hidden-object scene's object made of pieces, with its pieces in play, to the list.
    virtual void AddHogListObject(const SInfoKusokObject& object) = 0;
    // Event queue, item menu and sounds
    // Shows the item menu of a found item; false when the panel refuses.
    virtual bool StartItemMenu(const std::wstring& item, int32_t number) = 0;
    // -1: the scene is to hand the item over; -2: the menu is finished or missing; anything else: still showing.
    virtual int32_t UpdateItemMenu(float seconds, qorgame::CMouseCursor* cursor) = 0;
    virtual void RenderItemMenu() = 0;
    // Hints, glows and developer commands
    // Clears both hint pointers.
    virtual void ClearHintPointers() = 0;
    // Shows hint pointer 0 or 1 at a point of the scene for the model (may be null); plays its sound.
    virtual void ShowHintPointer(int32_t pointer, const qormath::Vec3<float>& point, CBaseBack* scene,
                                 qorgame::CBaseObject* model) = 0;
    // Points at the item in the inventory; plays its sound.
    virtual void ShowInventoryHint(const std::wstring& item) = 0;
    // The hidden-object list, and the second push list (the items added by AddHog2PushPredmet).
    virtual bool IsInHogList(const std::wstring& item) = 0;
    virtual bool IsInHog2PushList(const std::wstring& item) = 0;
    virtual void AddHogPushPredmet(const std::wstring& item, bool flag, const qormath::Vec3<float>& position) = 0;
    // Runs "del_hpush_" + item through the episode for every item of the hidden-object list.
    virtual void RunDeleteHpushActions() = 0;
};

// The map window.
class CSceneMapLink
{
public:
    virtual ~CSceneMapLink() = default;
    // Recomputes the map's location marks from the current save slot.
    virtual void RefreshMarks() = 0;
};

// The game object.
class CSceneGameLink
{
public:
    virtual ~CSceneGameLink() = default;
};

// The windows the scenes reach through the game logic.
class CSceneHelpMessageWindowLink
{
public:
    virtual ~CSceneHelpMessageWindowLink() = default;
    // Hints, glows and developer commands
    virtual bool GetVisible() = 0;
    // A visible window with this flag holds tips back.
    virtual bool IsBlocking() = 0;
    virtual void Close(bool reopen) = 0;
};

class CSceneHintMenuLink
{
public:
    virtual ~CSceneHintMenuLink() = default;

    // Pointer dispatch and object states
    // True when the pointer lies inside the hint message box.
    virtual bool IsPointerOver(qorgame::CMouseCursor* cursor) = 0;
    // Event queue, item menu and sounds
    // Forgets the messages waiting to be shown.
    virtual void ClearDisplayQueue() = 0;
    // Closes the message box.
    virtual void CloseMessageBox() = 0;
    virtual void SetShown(bool shown) = 0;
    // Hints, glows and developer commands
    // The menu's frame; the top bit of the answer is set when the shown message has finished.
    virtual uint32_t Update(float seconds, qorgame::CMouseCursor* cursor) = 0;
    virtual void Render() = 0;
    // The message box's check box ("do not show hints again") is ticked.
    virtual bool IsMessageBoxChecked() = 0;
};

class CSceneTaskMoveLink
{
public:
    virtual ~CSceneTaskMoveLink() = default;
};

class CSceneBookKSMoveLink
{
public:
    virtual ~CSceneBookKSMoveLink() = default;
};

class CSceneGhostObjectMoveLink
{
public:
    virtual ~CSceneGhostObjectMoveLink() = default;
};

class CSceneCollectionMoveLink
{
public:
    virtual ~CSceneCollectionMoveLink() = default;
};

// The game logic; each part it answers may be null.
class CSceneLogicLink
{
public:
    virtual ~CSceneLogicLink() = default;
    virtual CScenePanelLink* GetGamePanel() = 0;
    virtual CSceneMapLink* GetMap() = 0;
    virtual CSceneGameLink* GetGame() = 0;
    virtual CSceneHelpMessageWindowLink* GetHelpMessageWindow() = 0;
    virtual CSceneHintMenuLink* GetHintMenu() = 0;
    virtual CSceneTaskMoveLink* GetTaskMove() = 0;
    virtual CSceneBookKSMoveLink* GetBookKSMove() = 0;
    virtual CSceneGhostObjectMoveLink* GetGhostObjectMove() = 0;
    virtual CSceneCollectionMoveLink* GetCollectionMove() = 0;
    // Hints, glows and developer commands
    // The dialog manager that shows tips; not owned.
    virtual qorgame::CDialogManager* GetDialogManager() = 0;
    // The ready hint texts of an item of the logic's item table; false (texts untouched) for an item it does not
    // hold.
    virtual bool FindItemHintTexts(const std::wstring& item, std::wstring& hint, std::wstring& wrongItemHint) = 0;
};

using SceneLogicLinkAccessor = CSceneLogicLink* (*)();

// Installs the accessor (null removes it).
void SetSceneLogicLinkAccessor(SceneLogicLinkAccessor accessor);
// The game logic through the installed accessor; null without one.
CSceneLogicLink* GetSceneLogicLink();
// Its panel and map, null when the logic or the part is missing.
CScenePanelLink* GetSceneGamePanel();
CSceneMapLink* GetSceneMap();
