#pragma once
// What a scene asks of the layers above it: the episode that owns it, and the game logic with its in-game panel,
// map, game object and windows. Those live in higher folders that include the scene, so the scene declares the
// small interfaces it needs here and the higher layers implement them; the game's start-up installs the accessor
// of the game logic. Without an accessor, or when it answers null, the scene behaves as if the game logic did not
// exist, and every part the logic answers may itself be null: the scene skips what is missing. Tests install the
// recording stand-ins of tests/support. Operations are added here as the scene comes to call them. Main thread only.

#include <cstdint>
#include <string>

#include "objects/GeometryMath.h"

namespace qorgame
{
class CBaseObject;
class CBaseGeometryObject;
class CStaticObject3D;
// Level base, portals and passes
class CGUIBaseObject;
class CMouseCursor;
class CParticleSystem;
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
    // Level base, portals and passes
    // The episode's action runner: false when the name was consumed, true when the caller goes on. match and out
    // may be null; mask is the IsEqual mask (-1: every field).
    virtual bool RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                           qorgame::SLogicAction* out) = 0;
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
    virtual bool IsHandEmpty() = 0;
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
};

// The map window.
class CSceneMapLink
{
public:
    virtual ~CSceneMapLink() = default;
    // Recomputes the map's location marks from the current save slot.
    virtual void RefreshMarks() = 0;
    // Level base, portals and passes
    // The map level name of a region, empty when none; the map redraws from the profile; whether a location with
    // something to do can be reached from that scene.
    virtual std::wstring GetLevelNameForRegion(const std::wstring& name) = 0;
    virtual void Refresh() = 0;
    virtual bool HasReachableActiveLocation(const std::wstring& scene) = 0;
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
};

class CSceneHintMenuLink
{
public:
    virtual ~CSceneHintMenuLink() = default;
    // Level base, portals and passes
    // Forgets the hint entries waiting to be shown; resets its child; its shown flag; the name of the current hint.
    virtual void ClearDisplayQueue() = 0;
    virtual void ResetChild() = 0;
    virtual void SetShown(bool shown) = 0;
    virtual std::wstring GetCurrentHintName() = 0;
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
    // Cut-scene object: whether the loaders log every text they read (the developer's "logs" switch); off.
    virtual bool IsLogTextsForSound() { return false; }
};

using SceneLogicLinkAccessor = CSceneLogicLink* (*)();

// Installs the accessor (null removes it).
void SetSceneLogicLinkAccessor(SceneLogicLinkAccessor accessor);
// The game logic through the installed accessor; null without one.
CSceneLogicLink* GetSceneLogicLink();
// Its panel and map, null when the logic or the part is missing.
CScenePanelLink* GetSceneGamePanel();
CSceneMapLink* GetSceneMap();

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
