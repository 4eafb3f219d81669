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
#include "objects/GeometryMath.h"
#include "scene/InfoObject.h"

class CBaseBack;

namespace qorgame
{
class CBaseObject;
class CBaseGeometryObject;
class CDialogManager;
class CMouseCursor;
class CGUIBaseObject;
class CParticleSystem;
class CStaticObject3D;
class CTriangleObject3D;
struct SLogicAction;
} // namespace qorgame

class CBaseBack;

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
    // Executor: flow, sounds and game state
    // An empty scene name runs the episode's own action; "global" and an unknown scene run nothing (false); mode 0
    // becomes 8 for a scene that is not active. The Pr form runs through the scene's second runner.
    virtual bool RunActionInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                  int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                                  qorgame::SLogicAction* out) = 0;
    virtual bool RunActionInScenePr(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                    int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                                    qorgame::SLogicAction* out) = 0;
    // The first-entry and remaining counters of another scene (its region when named).
    virtual void DecBeginCountInScene(const std::wstring& scene, const std::wstring& region) = 0;
    virtual void DecActiveCountInScene(const std::wstring& scene, const std::wstring& region) = 0;
    virtual void SetNamedValueInScene(const std::wstring& name, float value, const std::wstring& scene) = 0;
    virtual void RemoveNamedValueInScene(const std::wstring& name, const std::wstring& scene) = 0;
    virtual void StartCutScene(const std::wstring& name, bool flag1, bool flag2) = 0;
    // Stops the episode's ambient group and fades out its music.
    virtual void StopEpisodeSounds() = 0;
    virtual void PlayMusic(const std::wstring& name) = 0;
    virtual void StopMusic(float fade) = 0;
    // Tasks of the current slot by group and name.
    virtual void AddSimpleTask(const std::wstring& group, const std::wstring& name, const std::wstring& keyTips,
                               const std::wstring& effect, bool reload, int32_t flag) = 0;
    virtual void AddComplexObject(const std::wstring& group, const std::wstring& name, const std::wstring& keyTips,
                                  const std::wstring& effect, bool reload, bool flag) = 0;
    virtual void DeleteSimpleTask(const std::wstring& group, const std::wstring& name) = 0;
    virtual void DeleteComplexTask(const std::wstring& group, const std::wstring& name) = 0;
    virtual void DeleteComplexPiece(const std::wstring& group, const std::wstring& name, int32_t piece) = 0;
    virtual void SetSimpleTaskTips(const std::wstring& group, const std::wstring& name, const std::wstring& key) = 0;
    virtual void SetComplexTaskTips(const std::wstring& group, const std::wstring& name, const std::wstring& key) = 0;
    virtual void SetPieceTips(const std::wstring& group, const std::wstring& name, int32_t piece,
                              const std::wstring& key) = 0;
    // Items: true when the logic knows the item and the inventory took it.
    virtual bool AddPredmet(const std::wstring& name, int32_t count, int32_t total) = 0;
    // Keeps the item as a gift of the current scene, handed over later.
    virtual void AddPendingGift(const std::wstring& name, int32_t count, int32_t total) = 0;
    virtual bool AddInteractivePredmet(const std::wstring& name, const std::wstring& second, const std::wstring& group,
                                       const std::wstring& scene) = 0;
    virtual bool DeleteInteractivePredmet(const std::wstring& name, const std::wstring& second,
                                          const std::wstring& group, const std::wstring& scene) = 0;
    // Object pass, names and kind handlers.
    // The logic value (group, name) of the current game part becomes 3; with count the found-object counters go up.
    // The model is not read.
    virtual void MarkSolved(const std::wstring& group, const std::wstring& name, qorgame::CBaseObject* model,
                            bool count) = 0;
    // Marks the piece taken in its task (the task done when none is left); scene and model may be null.
    virtual bool TakeComplexPiece(const std::wstring& group, const std::wstring& name, int32_t number, CBaseBack* scene,
                                  qorgame::CBaseObject* model, bool count) = 0;
    // Whether a piece of a "find" object made of pieces may be taken by a click.
    virtual bool CanTakePiece(const std::wstring& group, const std::wstring& name, int32_t number) = 0;
    // Level base, portals and passes
    // Opens the scene of that name as the episode's current scene (from: the scene it is opened from, may be empty).
    virtual bool OpenLevel(const std::wstring& name, const std::wstring& from, bool flag) = 0;
    // The episode is leaving its current scene; the transition sound of that move was played already.
    virtual bool IsClosing() = 0;
    virtual bool IsTransitionSoundPlayed() = 0;
    virtual void SetTransitionSoundPlayed(bool played) = 0;
    // The top scene of the stack is a region of type 2 ("global").
    virtual bool IsTopLevelGlobal() = 0;
    // The name of the top scene of the stack; empty when none.
    virtual std::wstring GetTopLevelName() = 0;
    // Marks the object of that kind and name solved in the scene below the top one.
    virtual void DelSimpleObject(const std::wstring& kind, const std::wstring& name) = 0;
    // Logic manager: the episode's share of the interface walks after a screen or field-of-view change; true.
    virtual bool ReInit() { return true; }
    virtual bool ReInitChangeFov() { return true; }
    // Level actions and hints
    // Closes every open region; closes the region on top of the stack.
    virtual void CloseRegions() = 0;
    virtual void CloseTopRegion() = 0;
    // Opens the region scene of that name zooming from the point, as opened by the region object of that name
    // (may be empty); true when it opens.
    virtual bool OpenRegion(const std::wstring& name, const qorgame::Vec3f& point, const std::wstring& region,
                            const std::wstring& extra) = 0;
    virtual void OpenMap() = 0;
    // The episode's hint search with these flags, as the panel's hint button starts it; the code of the kind of
    // target found, 0 for none.
    virtual int32_t FindHint(int32_t flags) { return 0; }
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
    // Executor: flow, sounds and game state
    // The panel's mode set from four words (2 and 11 are mini-game modes); the mode stack takes 0 to 3 or -1.
    virtual void SetPanelMode(const std::wstring& par1, const std::wstring& par2, const std::wstring& par3,
                              const std::wstring& par4) = 0;
    virtual void PushPanelMode(int32_t mode) = 0;
    // The first and second hidden-object push lists.
    virtual void AddHogPushPredmet(const std::wstring& name, bool flag, const qormath::Vec3<float>& position) = 0;
    virtual void AddHog2PushPredmet(const std::wstring& name, bool flag, const qormath::Vec3<float>& position) = 0;
    // The hand and the inventory.
    virtual void RemovePredmet(const std::wstring& name, int32_t count) = 0;
    virtual void ClearHeldItem(int32_t mode) = 0;
    virtual void SetItemType(const std::wstring& name) = 0;
    virtual void PutItemInHand(const std::wstring& name) = 0;
    // Character dialogues.
    virtual void StartDialog(const std::wstring& file) = 0;
    virtual void RunDialog() = 0;
    virtual void StopDialog() = 0;
    // A diary page was added.
    virtual void StartNewPage() = 0;
    // Object pass, names and kind handlers.
    // The cursor kind the panel shows now (1 and 8 are the gears of a zone that takes a click or the held item).
    virtual int32_t GetCursorKind() = 0;
    // The panel's cursor update (frame time, cursor): shows the cursor of the kind recorded for this frame.
    virtual void UpdateCursor(float seconds, qorgame::CMouseCursor* cursor) = 0;
    // Puts a scene item into the hand (its model and pick mesh are not owned by the panel).
    virtual void PickUpItem(const std::wstring& item, qorgame::CBaseObject* model, qorgame::CBaseObject* triangle) = 0;
    // Empties the hand: 2 when the held item was used up, 1 when it goes back where it came from.
    virtual void ReleaseHand(int32_t mode) = 0;
    // The panel's mode stack: empty, its top (-1 stands for none) and a pop.
    virtual bool IsPanelModeStackEmpty() = 0;
    virtual int32_t GetPanelModeTop() = 0;
    virtual void PopPanelMode() = 0;
    // Level base, portals and passes
    // The cursor: shape 0 plain, 4 zoom, 6 an arrow from the model towards the pick mesh; the shape now; the link to
    // the object under the cursor, cleared.
    virtual void SetCursorShape(int32_t shape, qorgame::CBaseObject* model, qorgame::CBaseObject* triangle) = 0;
    virtual int32_t GetCursorShape() = 0;
    virtual void ClearCursorObject() = 0;
    // The cursor shape is 3, 7, 8 or 9.
    virtual bool IsCursorBusy() = 0;
    // The panel holds the cursor (its three switches are passed on).
    virtual bool CapturesCursor(qorgame::CMouseCursor* cursor, int32_t a, int32_t b, int32_t c) = 0;
    // The scene may zoom and pan; the wheel may reach the scene.
    virtual bool AllowsSceneZoom() = 0;
    virtual bool AllowsSceneInput() = 0;
    // The held item.
    virtual bool HasSelectedItem() = 0;
    virtual bool IsItemDragged() = 0;
    virtual void ReturnHandItem(bool animate) = 0;
    virtual void HideHints() = 0;
    // A new plain scene begins.
    virtual void ResetForScene() = 0;
    // The panel's two particle systems (0 and 1), which a plain scene borrows; null when missing. The panel's
    // switch that lets them draw.
    virtual qorgame::CParticleSystem* GetParticleSystem(int32_t which) = 0;
    virtual bool AreParticlesOn() = 0;
    // The panel follows a scene during a transition or a region's zoom.
    virtual void FollowScene(float seconds, qorgame::CMouseCursor* cursor) = 0;
    virtual void SetRegionAlpha(float alpha) = 0;
    virtual void SetFollowedScene(CBaseBack* scene) = 0;
    // The per-frame update and the drawing layers.
    virtual void Update(float seconds, qorgame::CMouseCursor* cursor) = 0;
    virtual void Render() = 0;
    virtual void RenderOverlayLayer() = 0;
    virtual void RenderTop() = 0;
    // The flying item of a side window (0 the book move menu, 1 the collection move menu) drawn in scene space:
    // false when the panel has no such menu; otherwise running tells whether the flight goes on.
    virtual bool AnimateFlyingItem(int32_t menu, const qorgame::Mat4f& world, bool& running) = 0;
    // The character dialogs, when the panel has them.
    virtual void UpdateDialogs(float seconds, qorgame::CMouseCursor* cursor) = 0;
    virtual void RenderDialogs() = 0;
    // Places an object at the bottom edge of the screen, as the panel's own buttons are placed.
    virtual void AnchorToBottom(qorgame::CBaseGeometryObject* object, float factor) = 0;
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
    // Runs "del_hpush_" + item through the episode for every item of the hidden-object list.
    virtual void RunDeleteHpushActions() = 0;
    // Level actions and hints
    // Stops the hint effects the panel shows; whether the inventory holds that item.
    virtual void ResetHintEffects() = 0;
    virtual bool HasItem(const std::wstring& item) = 0;
    // The diary
    // The go-back portal's pick zones: the panel's own and its big one (null when missing; not owned).
    virtual qorgame::CTriangleObject3D* GetPortalZone() = 0;
    virtual qorgame::CTriangleObject3D* GetPortalBigZone() = 0;
    // The developer's tap-move switch: the diary zooms and pans only while it is on.
    virtual bool IsTapMoveOn() = 0;
    // The diary closes: the animated diary button plays its closing sound.
    virtual void PlayDiaryCloseSound() = 0;
    // The map: the hint pointers toward its locations are drawn over it. Nothing without a panel behind the link.
    virtual void RenderHintTargets() {}
    // The panel's vertical slide while it slides in or out (scenes compare it between frames), and the position of
    // its go-back portal zone; 0 and the zero vector without a panel behind the link.
    virtual float GetSlidePosition() { return 0.0f; }
    virtual qorgame::Vec3f GetPortalZonePosition() { return qorgame::Vec3f(0.0f, 0.0f, 0.0f); }
    // Where the panel's map button stands; the zero vector without a panel or without the button's form.
    virtual qorgame::Vec3f GetMapButtonPosition() { return qorgame::Vec3f(0.0f, 0.0f, 0.0f); }
};

// The map window.
class CSceneMapLink
{
public:
    virtual ~CSceneMapLink() = default;
    // Recomputes the map's location marks from the current save slot.
    virtual void RefreshMarks() = 0;
    // Executor: flow, sounds and game state
    // The map's acceptance checks of a neighbour entry, of its removal and of a parent pair.
    virtual bool AcceptSosed(const std::wstring& name, const std::wstring& param1, const std::wstring& param2) = 0;
    virtual bool AcceptSosedRemoval(const std::wstring& name, const std::wstring& param1) = 0;
    virtual bool AcceptParrent(const std::wstring& key, const std::wstring& value) = 0;
    // Level base, portals and passes
    // The map level name of a region, empty when none; the map redraws from the profile; whether a location with
    // something to do can be reached from that scene.
    virtual std::wstring GetLevelNameForRegion(const std::wstring& name) = 0;
    virtual void Refresh() = 0;
    virtual bool HasReachableActiveLocation(const std::wstring& scene) = 0;
    // Level actions and hints
    // The nearest location with something to do for the episode (the zone name that leads there with zones set),
    // empty when none; the search keeps its distance, which the second query answers.
    virtual std::wstring FindNearestHintLocation(CSceneEpisodeLink* episode, int32_t flags, bool zones) = 0;
    virtual float GetHintDistance() = 0;
    // The scene the last search leads to; empty when none.
    virtual std::wstring GetHintSceneName() = 0;
    // Shows the way to the location the last search found.
    virtual void StartLocationHint() = 0;
    // The location of that name: false when the table has none; otherwise whether it has a location object, and
    // that object's active flag and type.
    virtual bool FindLocation(const std::wstring& name, bool& hasObject, bool& active, int32_t& type) = 0;
};

// The game object.
class CSceneGameLink
{
public:
    virtual ~CSceneGameLink() = default;
    // Executor: flow, sounds and game state
    // Records the achievement once and shows its notice.
    virtual void AddAchievement(int32_t id) = 0;
};

// The windows the scenes reach through the game logic.
class CSceneHelpMessageWindowLink
{
public:
    virtual ~CSceneHelpMessageWindowLink() = default;
    // Executor: flow, sounds and game state
    // Whether the window shows exactly that message.
    virtual bool IsShowing(const std::wstring& par1, const std::wstring& par2, const std::wstring& par3) = 0;
    virtual void ShowMessage(CSceneEpisodeLink* episode, const std::wstring& par1, const std::wstring& par2,
                             const std::wstring& par3, const std::wstring& par4, const std::wstring& par5, float time,
                             bool flag) = 0;
    // Starts the logic's chain of that name for the episode.
    virtual void StartChain(CSceneEpisodeLink* episode, const std::wstring& name) = 0;
    virtual void StopChain() = 0;
    virtual void CloseMessage(bool reopen) = 0;
    // Hints, glows and developer commands
    virtual bool GetVisible() = 0;
    // A visible window with this flag holds tips back.
    virtual bool IsBlocking() = 0;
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
    // Level base, portals and passes
    // Resets its child; the name of the current hint.
    virtual void ResetChild() = 0;
    virtual std::wstring GetCurrentHintName() = 0;
    // Hints, glows and developer commands
    // The menu's frame: the message box's result word, bit 0x80 set once the player closed the box or while no
    // message is queued.
    virtual uint32_t Update(float seconds, qorgame::CMouseCursor* cursor) = 0;
    virtual void Render() = 0;
    // The message box's check box ("do not show hints again") is ticked.
    virtual bool IsMessageBoxChecked() = 0;
    // The diary
    // A message is showing (the shown flag that SetShown sets).
    virtual bool IsShown() = 0;
    // The map's tutorial message: selects the named message and shows it at the anchor (arrow, gap, fade speed and
    // the two placement values as the menu's own show); false when the menu has no such message. Hides the front
    // message at that fade speed.
    virtual bool ShowNamedMessage(const std::wstring& name, const qormath::Vec3<float>& anchor, bool arrow, float gap,
                                  float fadeSpeed, int32_t h, int32_t v)
    {
        return false;
    }
    virtual void HideMessage(float fadeSpeed) {}
};

class CSceneTaskMoveLink
{
public:
    virtual ~CSceneTaskMoveLink() = default;
    // Executor: flow, sounds and game state
    // The goal notice: a goal opened (true) or done (false).
    virtual void Show(const std::wstring& name, bool flag) = 0;
};

class CSceneBookKSMoveLink
{
public:
    virtual ~CSceneBookKSMoveLink() = default;
    // Executor: flow, sounds and game state
    virtual void Show(CSceneEpisodeLink* episode, bool flag, const std::wstring& par1, const std::wstring& par2,
                      const std::wstring& par3) = 0;
    virtual void Start(CSceneEpisodeLink* episode) = 0;
};

class CSceneGhostObjectMoveLink
{
public:
    virtual ~CSceneGhostObjectMoveLink() = default;
    // Executor: flow, sounds and game state
    virtual void FlyFrom(const qormath::Vec3<float>& position) = 0;
    virtual void Start(CSceneEpisodeLink* episode) = 0;
    // The glow around the caught object (null when the scene has none); without an override only the position
    // goes on.
    virtual void FlyFromObject(const qormath::Vec3<float>& position, qorgame::CBaseObject* object)
    {
        FlyFrom(position);
    }
};

class CSceneCollectionMoveLink
{
public:
    virtual ~CSceneCollectionMoveLink() = default;
    // Executor: flow, sounds and game state
    virtual void FlyFrom(const qormath::Vec3<float>& position) = 0;
    virtual void Start(CSceneEpisodeLink* episode, int32_t count, const std::wstring& name) = 0;
    // The glow around the found object (null when the scene has none); without an override only the position goes
    // on.
    virtual void FlyFromObject(const qormath::Vec3<float>& position, qorgame::CBaseObject* object)
    {
        FlyFrom(position);
    }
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
    // Executor: flow, sounds and game state
    virtual void RequestBackToMainMenu(bool flag) = 0;
    // Whether the logic holds a help-message chain of that name.
    virtual bool HasHelpChain(const std::wstring& name) = 0;
    // Hints, glows and developer commands
    // The dialog manager that shows tips; not owned.
    virtual qorgame::CDialogManager* GetDialogManager() = 0;
    // The ready hint texts of an item of the logic's item table; false (texts untouched) for an item it does not
    // hold.
    virtual bool FindItemHintTexts(const std::wstring& item, std::wstring& hint, std::wstring& wrongItemHint) = 0;
    // Cut-scene object: whether the loaders log every text they read (the developer's "logs" switch); off.
    virtual bool IsLogTextsForSound() { return false; }
    // Level actions and hints
    // Whether the item table holds the item with a panel text reference.
    virtual bool HasItemPanelText(const std::wstring& item) = 0;
};

using SceneLogicLinkAccessor = CSceneLogicLink* (*)();

// Installs the accessor (null removes it).
void SetSceneLogicLinkAccessor(SceneLogicLinkAccessor accessor);
// The game logic through the installed accessor; null without one.
CSceneLogicLink* GetSceneLogicLink();
// Its panel and map, null when the logic or the part is missing.
CScenePanelLink* GetSceneGamePanel();
CSceneMapLink* GetSceneMap();

// Executor: flow, sounds and game state
// The analytics service, installed by the game's start-up (null removes it; not owned). It receives event texts in
// UTF-8.
class CSceneAnalyticsLink
{
public:
    virtual ~CSceneAnalyticsLink() = default;
    virtual void SendEvent(const std::string& text) = 0;
};

void SetSceneAnalyticsLink(CSceneAnalyticsLink* link);
CSceneAnalyticsLink* GetSceneAnalyticsLink();

// Level base, portals and passes
// The window a region scene is shown in (an animated window of the shell); the episode hands it to the scene, which
// keeps a link only.
class CSceneRegionWindowLink
{
public:
    virtual ~CSceneRegionWindowLink() = default;
    // 0 shown with its animation, 1 shown, 2 hidden.
    virtual void SetAppearState(int32_t state) = 0;
    // The window's alpha; its shadow takes shadowAlpha x 0.7.
    virtual void SetWindowAlpha(float alpha, float shadowAlpha) = 0;
    virtual void SetWorldMatrix(const qorgame::Mat4f& world) = 0;
    virtual void Update(float seconds, qorgame::CMouseCursor* cursor) = 0;
    virtual void Render() = 0;
    virtual void Release(int32_t mode) = 0;
    virtual void ReLoadTexts() = 0;
    // A child widget by name, null when none; the model of a background child, null when none.
    virtual qorgame::CGUIBaseObject* GetChild(const wchar_t* name) = 0;
    virtual qorgame::CStaticObject3D* GetChildModel(const wchar_t* name) = 0;
};
