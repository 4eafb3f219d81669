#pragma once
// What a scene asks of the layers above it: the episode that owns it, and the game logic with its in-game panel,
// map, game object and windows. Those live in higher folders that include the scene, so the scene declares the
// small interfaces it needs here and the higher layers implement them; the game's start-up installs the accessor
// of the game logic. Without an accessor, or when it answers null, the scene behaves as if the game logic did not
// exist, and every part the logic answers may itself be null: the scene skips what is missing. Tests install the
// recording stand-ins of tests/support. Operations are added here as the scene comes to call them. Main thread only.

#include <cstdint>
#include <string>

namespace qorgame
{
class CBaseObject;
class CBaseGeometryObject;
class CMouseCursor;
class CStaticObject3D;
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
    // Object pass, names and kind handlers.
    // The episode's runner: false when the name was consumed (an action with Ret 0 ran, or a scene or the episode's
    // hook took it), true when the caller goes on. match and out may be null; mask is the IsEqual mask.
    virtual bool RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                           qorgame::SLogicAction* out) = 0;
    // The logic value (group, name) of the current game part becomes 3; with count the found-object counters go up.
    // The model is not read.
    virtual void MarkSolved(const std::wstring& group, const std::wstring& name, qorgame::CBaseObject* model,
                            bool count) = 0;
    // Marks the piece taken in its task (the task done when none is left); scene and model may be null.
    virtual bool TakeComplexPiece(const std::wstring& group, const std::wstring& name, int32_t number, CBaseBack* scene,
                                  qorgame::CBaseObject* model, bool count) = 0;
    // Whether a piece of a "find" object made of pieces may be taken by a click.
    virtual bool CanTakePiece(const std::wstring& group, const std::wstring& name, int32_t number) = 0;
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
    // Object pass, names and kind handlers.
    // The cursor kind the panel shows now (1 and 8 are the gears of a zone that takes a click or the held item).
    virtual int32_t GetCursorKind() = 0;
    // The panel's cursor update (frame time, cursor): shows the cursor of the kind recorded for this frame.
    virtual void UpdateCursor(float seconds, qorgame::CMouseCursor* cursor) = 0;
    // True while the player's hand holds no item.
    virtual bool IsHandEmpty() = 0;
    // The name of the item in the player's hand; empty when none.
    virtual std::wstring GetHeldItem() = 0;
    // Puts a scene item into the hand (its model and pick mesh are not owned by the panel).
    virtual void PickUpItem(const std::wstring& item, qorgame::CBaseObject* model, qorgame::CBaseObject* triangle) = 0;
    // Empties the hand: 2 when the held item was used up, 1 when it goes back where it came from.
    virtual void ReleaseHand(int32_t mode) = 0;
    // The panel's mode stack: empty, its top (-1 stands for none) and a pop.
    virtual bool IsPanelModeStackEmpty() = 0;
    virtual int32_t GetPanelModeTop() = 0;
    virtual void PopPanelMode() = 0;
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
};

class CSceneHintMenuLink
{
public:
    virtual ~CSceneHintMenuLink() = default;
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
};

using SceneLogicLinkAccessor = CSceneLogicLink* (*)();

// Installs the accessor (null removes it).
void SetSceneLogicLinkAccessor(SceneLogicLinkAccessor accessor);
// The game logic through the installed accessor; null without one.
CSceneLogicLink* GetSceneLogicLink();
// Its panel and map, null when the logic or the part is missing.
CScenePanelLink* GetSceneGamePanel();
CSceneMapLink* GetSceneMap();
