#pragma once
// The scene class of the game: every scene class derives from it, and a scene file without a class of its own runs
// as a plain level. On top of the scene base it adds the exits of a scene: portals (clickable ways to another scene,
// with an arrow cursor, transition sounds, camera moves and, in a plain scene, a back-arrow zone at the bottom of
// the screen) and zoomed regions (a sub-scene shown in a window over its parent, zooming in from the point that was
// clicked, dimming the parent, and zooming out again). It also holds the per-frame passes the episode runs on the
// scenes it shows: the top scene's update with its input, the scenes below it, the scenes in a transition, and the
// drawing passes.
//
// Operations of the scene base keep their names here; what the level does on top of them is its own. The episode,
// the panel, the map, the hint menu and the region window are reached through the links of SceneLinks.h; the
// region window belongs to the shell, the level keeps a link only. Main thread only.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "scene/BaseBack.h"

namespace qorgame
{
class CGUIBaseObject;
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

// One portal whose logic state is active: its object record, the record of its point zone ("TPOC_" + name, -1 when
// none) and the offset from its model towards its click zone, along which the arrow cursor points.
struct SPortalArrow
{
    bool hovered = false;
    int32_t object = 0;
    int32_t pointZone = -1;
    float offsetX = 0.0f;
    float offsetZ = 0.0f;
};

// The plain scene that was begun last.
extern std::wstring g_sCurrentSceneName;
// The region scene that was begun last; empty while a plain scene is current.
extern std::wstring g_sCurrentRegionName;
// The name of the portal whose zone serves as the back arrow now (g_pBackArrowZone of the scene base).
extern std::wstring g_sBackArrowPortal;

class CBaseLevel : public CBaseBack
{
public:
    // Type name "BaseLevel"; a black cover is drawn over it while a fade runs.
    CBaseLevel();
    // Forgets the portal tables, releases the region window's link, deletes the dim model and clears the back-arrow
    // link when it points into this scene.
    ~CBaseLevel() override;

    // --- Object and scene-base operations.
    using CBaseBack::Load;
    // A region with a window hands the window the scene's matrix and shows it before the base load.
    bool Load(uint32_t flags) override;
    // Level drawing: the region window, the passes, the panel.
    bool Render() override;
    // Reruns the restart hook (the arrow's mesh depends on touch input); false.
    bool ReInitOnChangeActiveTouch() override;
    bool Release(int32_t mode) override;
    // Stops the side windows' item sounds, forgets the back arrow of a plain scene and the dim model, then the base.
    bool UnLoad(uint32_t flags) override;
    // Base loading, then the portal point map.
    bool LoadLogicInfo(TiXmlElement* level) override;
    bool LoadLogicInfoFromBin(const FilePtr& file) override;
    // Region entries build their zone's random-point region; other kinds go to the base.
    void HideInfoSelection(const std::wstring& group, const SInfoObject& object) override;
    // Region entries are always enabled without a highlight; other kinds go to the base.
    void ShowInfoEffects(const std::wstring& group, const SInfoObject& object, bool withEffects) override;
    int32_t HoverObject(int32_t index, const wchar_t* kind, const wchar_t* group, const wchar_t* item) override;
    int32_t ClickObject(int32_t index, const wchar_t* kind, const wchar_t* group, const wchar_t* item) override;
    void SetSimpleObjectCursor(const std::wstring& group, const std::wstring& item, int32_t index,
                               bool canUse) override;
    // Event queue rules: a second camera-zoom event (8) behind a running one is dropped; starting and ending do
    // nothing on an empty queue.
    void PushEvent(int32_t code, bool skip) override;
    void StartEvent(bool skip) override;
    void EndEvent(bool skip) override;
    // True when the event queue and the delayed records are both empty (running counts are not asked).
    bool IsIdle() override;
    bool RenderOverlay() override;
    // The region window's texts, then the form's.
    void ReLoadTexts() override;
    // Both answer the number of "mouse" objects still to click.
    int32_t CountMorphObjects(bool clickableOnly) override;
    int32_t CountCollectionObjects(bool clickableOnly) override;
    // The scene start and reset.
    bool OpenBack(CSceneEpisodeLink* episode, CBaseBack* parent) override;
    // The attach of a restored game: stores the episode link, then OpenBack (the level's reset in full).
    bool OpenBackKeepSounds(CSceneEpisodeLink* episode, CBaseBack* parent) override;
    void OpenBackAlone() override;
    bool StartBack(int32_t flags) override;
    // Region and portal activation.
    void ActivateInfoObject(const std::wstring& group, const std::wstring& name, const wchar_t* extra,
                            bool activateFlag) override;
    void SolveInfoObject(const std::wstring& group, const std::wstring& name) override;
    // The twelve scoped forms: with a null or empty target the plain form runs on this scene; any other target
    // does nothing (queries answer false).
    void SetObjectUpdateIn(const wchar_t* subScene, const std::wstring& name, bool value) override;
    void SetTriangleUpdateIn(const wchar_t* subScene, const std::wstring& name, bool value) override;
    void SetObjectRender2DIn(const wchar_t* subScene, const std::wstring& name, bool value) override;
    void SetObjectTopRenderIn(const wchar_t* subScene, const std::wstring& name, int32_t mode) override;
    void SetObjectVisibleIn(const wchar_t* subScene, const std::wstring& name, bool flag, const std::wstring& effect,
                            bool reload) override;
    void SetTriangleVisibleIn(const wchar_t* subScene, const std::wstring& name, bool value) override;
    void SetObjectVisibleMaskIn(const wchar_t* subScene, const std::wstring& prefix, bool flag,
                                const std::wstring& effect, bool reload, int32_t first, int32_t last) override;
    void SetTriangleVisibleMaskIn(const wchar_t* subScene, const std::wstring& prefix, bool value, int32_t first,
                                  int32_t last) override;
    bool IsObjectUpdateIn(const wchar_t* subScene, const std::wstring& name) override;
    bool IsTriangleUpdateIn(const wchar_t* subScene, const std::wstring& name) override;
    bool IsObjectVisibleIn(const wchar_t* subScene, const std::wstring& name) override;
    bool IsTriangleVisibleIn(const wchar_t* subScene, const std::wstring& name) override;
    // A logic entry's object shown or hidden as the base does, but never with a camera move or a fade.
    void SetSimpleTaskVisible(const std::wstring& group, const std::wstring& name, bool flag,
                              const std::wstring& effect, bool reload) override;
    void SetComplexTaskVisible(const std::wstring& group, const std::wstring& name, bool flag,
                               const std::wstring& effect, bool reload) override;
    // The value of that name in the scene's named values; -1.0 when absent.
    float GetNamedValue(const std::wstring& name) override;
    // Both ambient groups.
    void UpdateSceneSounds(float seconds) override;
    // The depth of a zoom region above its parent.
    float GetDepthShift() override;

    // --- The level's own operations.
    // The per-frame hook of scene classes: the two borrowed panel particle systems.
    virtual void UpdateScene(float seconds, qorgame::CMouseCursor* cursor);
    virtual void ResetPanelCursor();
    virtual void RenderPanelTop();
    virtual void AddPortalArrow(int32_t record);
    virtual void RemovePortalArrow(int32_t record);
    virtual void MarkPortalArrow(int32_t record);
    virtual void ClearPortalArrowMarks();
    virtual void StartRegionOpening();
    virtual bool RenderCovered();
    virtual bool RenderOverlayCovered();
    // Drawing over everything the scenes draw: the episode calls it for every active scene once all of them and
    // their overlays are drawn. Nothing here; false.
    virtual bool RenderOnTop() { return false; }
    // The top scene's update: 0 nothing, 1 the player closed the region, 3 the region has nothing left to do.
    virtual int32_t UpdateActive(float seconds, qorgame::CMouseCursor* cursor, bool noPick);
    virtual void UpdateUnderlying(float seconds, qorgame::CMouseCursor* cursor, bool unused);
    // True while the region opens.
    virtual bool UpdateRegionOpening(float seconds, qorgame::CMouseCursor* cursor);
    // True while the region closes (states 3 and 4).
    virtual bool UpdateRegionClosing(float seconds);
    virtual void SetRegionWindow(CSceneRegionWindowLink* window, bool flag);
    virtual void SetFrameName(const std::wstring& name);
    virtual std::wstring GetFrameName();
    virtual void RequestRegionClose(bool request);
    virtual bool BeginSceneWithReturn(const std::wstring& returnScene, int32_t flags);
    virtual bool RenderWithPanel();
    virtual int32_t UpdateWhileCovered(float seconds, qorgame::CMouseCursor* cursor);
    virtual void UpdateInactive(float seconds, qorgame::CMouseCursor* cursor);
    virtual void SetZoomOrigin(float x, float y, float z);
    virtual void SetWindowAfterPass(bool after);
    virtual bool IsObjectActive(const std::wstring& name);
    virtual void PublishSceneName();
    // Zooms out after delay seconds.
    virtual void StartRegionClosing(float delay);
    virtual bool GetDrawBlackCover();
    virtual void SetDrawBlackCover(bool draw);
    // Zoom and pan with the wheel, a pinch or a drag; true when the world matrix must be rebuilt.
    virtual bool UpdateZoomInput(float seconds, qorgame::CMouseCursor* cursor);
    virtual bool HasClickActionByName(const std::wstring& name, const std::wstring& match, const std::wstring& kind);
    virtual bool IsInCurrentMode(const std::wstring& name);
    virtual bool TestCloseButton(qorgame::CMouseCursor* cursor);
    virtual bool HasReturnTarget();
    virtual std::wstring GetReturnTarget();
    virtual void SetParentRegionName(const std::wstring& name);
    virtual std::wstring GetParentRegionName();
    virtual void SetAlwaysActive(bool always);
    virtual bool IsAlwaysActive();
    virtual void SetRegionType(int32_t type);
    virtual int32_t GetRegionType();
    // Whether the level list makes the scene a region (a zoom region, a big one, a global region): it opens in a frame
    // over another scene and is never the one scene the game shows. A global back scene is a scene of its own.
    bool ShowsAsRegion() const;
    virtual std::vector<CBaseLevel*> GetLinkedScenes();
    virtual void SetLinkedScenes(const std::vector<CBaseLevel*>& scenes);
    // Whether the scene must restart its delayed work when the application pauses.
    virtual bool MustRestartOnPause();
    virtual int32_t GetRegionState();
    virtual void SetRegionState(int32_t state);
    // The scene base's restart hook, run at the end of every real start and by ReInit: SetupBackArrow.
    bool OnRestart() override;
    // The back-arrow zone of a plain scene; true.
    bool SetupBackArrow();
    // Called by the episode when the scene starts updating: the start action and the region's completion.
    virtual void OnUpdateStart();
    // The episode closes the scene (it leaves the stack, the episode ends or saves): the closing actions, and a
    // finished region marks its zone solved in the scene it opens from.
    void CloseBack(const std::wstring& episodeName) override;

    // --- Level actions, commands and hints.
    // The scoped runners run on this scene with a null or empty target; any other target answers false.
    bool RunActionInBack(const wchar_t* backName, const std::wstring& name, int32_t mode,
                         const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out) override;
    bool RunActionInBackPr(const wchar_t* backName, const std::wstring& name, int32_t mode,
                           const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out) override;
    // The level's runner: the "_if" blocks, the Ref countdown, the hook (also in mode 4) and the recursion guard.
    bool RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                   qorgame::SLogicAction* out) override;
    // Modes 0 and 4: the level's delay, then regions, hints and the back level before the base executor.
    bool ExecuteAction(qorgame::SLogicAction& action, int32_t mode, bool rollDelay) override;
    // The scene's group in the current game slot's action tables.
    bool FindAction(const std::wstring& name, qorgame::SLogicActionGroup*& out) override;
    // "win" answers the developer command "win"; "add" first gives the scene's items; then the base table.
    bool RunConsoleCommand(const std::vector<std::wstring>& words) override;
    // The hint entry: busy scene, the base's search, the inventory, region and mouse search, the map, then the
    // delayed work. Flags and codes as the base's, with 0x4 "mouse" and 0x10 "region" entries.
    int32_t ProcessHint(int32_t flags) override;
    int32_t FindLevelHint(int32_t flags) override;
    // The base's held-item search while the game exists; 0 otherwise.
    int32_t FindHeldItemHint(int32_t flags) override;
    // Whether anything can be done in the scene; a non-zero argument refreshes the pick data first. Shows nothing.
    bool FindHint(int32_t refresh) override;
    // The way out of the scene (4096 through the back arrow or a portal, 0x200000 on the map) and the map's
    // transition zone in this scene (2048); 0 when search-only or without a map.
    virtual int32_t FindExitHint(int32_t flags);
    virtual int32_t FindMapHint(int32_t flags);
    virtual bool FindMorphHint();
    virtual bool FindCollectionHint();

    // The region name a Run on Region in mode 4 records; a "global" region opening passes it on.
    std::wstring m_sRunRegionName;

public:
    std::vector<SPortalArrow> m_vPortalArrows;
    // Object record of a portal -> object record of its point zone.
    std::map<int32_t, int32_t> m_mapPortalPoints;
    std::wstring m_sOpeningRegion;
    std::wstring m_sParentRegionName;
    // Not owned.
    std::vector<CBaseLevel*> m_vLinkedScenes;
    bool m_bDrawBlackCover = true;
    bool m_bCovered = false;
    bool m_bAlwaysActive = false;
    // 0 idle, 1 open, 2 opening, 3 closing, 4 completed.
    int32_t m_nRegionState = 0;
    // 0 plain scene, 1 "reg", 2 "global", 3 "globalback", 5 "regbig".
    int32_t m_nRegionType = 0;
    std::wstring m_sFrameName;
    float m_fRegionAlpha = 0.0f;
    // Radians, 0 to pi/2; negative while a closing waits.
    float m_fRegionPhase = 0.0f;
    float m_fScaleFrom = 0.0f;
    float m_fScaleTo = 0.0f;
    bool m_bCloseRequest = false;
    bool m_bUseZoomOrigin = false;
    bool m_bWindowAfterPass = false;
    bool m_bIsRegion = false;
    Vec3f m_vZoomOrigin;
    // Links only: the window and its close button belong to the shell.
    CSceneRegionWindowLink* m_pRegionWindow = nullptr;
    qorgame::CGUIBaseObject* m_pCloseButton = nullptr;
    // A copy of the window's dimming model; owned.
    std::unique_ptr<qorgame::CStaticObject3D> m_pDimModel;
    bool m_bHasReturnTarget = false;
    std::wstring m_sReturnTarget;
    // The records whose pick mesh was replaced by the back-arrow mesh.
    std::set<int32_t> m_setBackArrowRecords;
    // Set once a region (or a "globalback" scene) shows: the wheel and the pinch no longer zoom it.
    bool m_bRegionShown = false;

    // --- What the map asks a scene about its location (BaseLevelMapQueries.cpp).
    // Active morph objects, respectively collection items, the player can act on now.
    virtual bool HasActiveMorph();
    virtual bool HasActiveCollectionItem();
    // Objects left to pick up, and zones left to use an item on.
    virtual int32_t CountFindableItems();
    virtual int32_t CountUsableItems();
    // The named link object is present and in its usable state.
    virtual bool HasLinkObject(const std::wstring& portal);
    // The object a map link goes through (by the portal's name, else the link object's) is present and usable as a
    // simple object of the link's kind.
    virtual bool IsLinkUsable(const std::wstring& portal, const std::wstring& linkObject, const std::wstring& kind);
    // The scene was opened on behalf of a map location, and that location's name (empty when not).
    virtual bool IsOpenedForMapLocation();
    virtual std::wstring GetMapLocationName();
    std::wstring m_sMapLocationName;

protected:
    // The close of step 2 of the top scene's update.
    void CloseRegionByPlayer();
    // True when every delayed record belongs to this scene (or there is none).
    bool DelayedWorkIsOwn();
    // The five remaining-object counts added up.
    int32_t RemainingObjects();
    // Replaces the pick mesh of a record by the back-arrow mesh; false when the mesh fails to load.
    bool ReplaceWithBackArrow(int32_t record, const wchar_t* file, const wchar_t* model);
    // Clears every link to the pick mesh of a record, which is about to be deleted.
    void ForgetTriangle(int32_t record);
    // Clears the back-arrow link when it points at a pick mesh of this scene.
    void ForgetOwnBackArrow();
    // Applies the region phase to the world matrix, the dim model and the window (opening and closing).
    void ApplyRegionPhase(float t, float alpha, bool opening, float seconds);
    // The picture a region's view keeps inside: its window's frame, the background child "S_Frame"; null for a scene
    // that is no region or a window without it.
    qorgame::CStaticObject3D* RegionFrame();
};
