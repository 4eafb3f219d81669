#pragma once
// Recording stand-ins of the links a scene reaches upward through (game/scene/SceneLinks.h): the episode, and the
// game logic with its panel, map, game and windows. A CRecordingSceneLogic installs itself as the scene's game
// logic while it lives; each call of the panel and the map writes one journal line ("ForgetObject s_box",
// "RefreshMarks"), objects named by their names. Shared by every scene test and by the later subsystems' tests.

#include <algorithm>
#include <cwchar>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "logic/LogicAction.h"
#include "objects/BaseObject.h"
#include "objects/StaticObject3D.h"
#include "saves/InfoPlayer.h"
#include "scene/SceneLinks.h"
#include "support/SceneEpisodeFake.h"

class CRecordingScenePanel : public CScenePanelLink
{
public:
    explicit CRecordingScenePanel(std::vector<std::wstring>& journal) : m_journal(journal) {}

    qorgame::CStaticObject3D* GetDimLayer() override
    {
        m_journal.push_back(L"GetDimLayer");
        return dimLayer;
    }
    qorgame::CStaticObject3D* GetSubSceneDimLayer() override
    {
        m_journal.push_back(L"GetSubSceneDimLayer");
        return subSceneDimLayer;
    }
    qorgame::CBaseGeometryObject* GetZoomFrame() override
    {
        m_journal.push_back(L"GetZoomFrame");
        return zoomFrame;
    }
    qorgame::CBaseGeometryObject* GetEventOverlay() override
    {
        m_journal.push_back(L"GetEventOverlay");
        return eventOverlay;
    }
    uint8_t IsScrollAllowed() override
    {
        m_journal.push_back(L"IsScrollAllowed");
        return scrollAllowed;
    }
    void ForgetObject(qorgame::CBaseObject* object) override
    {
        m_journal.push_back(std::wstring(L"ForgetObject ") + (object != nullptr ? object->GetName() : L"(null)"));
        forgotten.push_back(object);
    }
    qorgame::CBaseGeometryObject* GetItemSlotObject() override
    {
        m_journal.push_back(L"GetItemSlotObject");
        return itemSlot;
    }

    // What the tests set (the objects are not owned).
    qorgame::CStaticObject3D* dimLayer = nullptr;
    qorgame::CStaticObject3D* subSceneDimLayer = nullptr;
    qorgame::CBaseGeometryObject* zoomFrame = nullptr;
    qorgame::CBaseGeometryObject* eventOverlay = nullptr;
    uint8_t scrollAllowed = 0;
    qorgame::CBaseGeometryObject* itemSlot = nullptr;

    // What the tests read: the objects the panel was told to forget, in order (they may have been deleted since).
    std::vector<qorgame::CBaseObject*> forgotten;

    // Pointer dispatch and object states: queries answer the fields below; commands write journal lines
    // ("RequestCursor 2", "SetZoneMarkerFlag 1", "SetHogListRows 6", "AddHogListObject k_vase 3" with the number
    // of pieces in play, "RebuildHogListLayout").
    bool IsPointerOverPanel(qorgame::CMouseCursor* cursor) override { return pointerOver; }
    bool IsDialogMode() override { return mode == 3 || mode == 7 || mode == 8 || mode == 9; }
    int32_t GetPanelMode() override { return mode; }
    std::wstring GetHeldItem() override { return heldItem; }
    bool IsHandEmpty() override { return heldItem.empty(); }
    void RequestCursor(int32_t kind, qorgame::CBaseObject* object, qorgame::CBaseObject* pickMesh) override
    {
        m_journal.push_back(L"RequestCursor " + std::to_wstring(kind));
        requestedCursor = kind;
    }
    int32_t GetRequestedCursorKind() override { return requestedCursor; }
    void SetZoneMarkerFlag(bool flag) override
    {
        m_journal.push_back(flag ? L"SetZoneMarkerFlag 1" : L"SetZoneMarkerFlag 0");
    }
    int32_t GetHogListSize() override { return hogListSize; }
    void SetHogListSize(int32_t count) override
    {
        m_journal.push_back(L"SetHogListSize " + std::to_wstring(count));
        hogListSize = count;
    }
    int32_t GetHogListRows() override { return hogListRows; }
    void SetHogListRows(int32_t rows) override
    {
        m_journal.push_back(L"SetHogListRows " + std::to_wstring(rows));
        hogListRows = rows;
    }
    void RebuildHogListLayout() override { m_journal.push_back(L"RebuildHogListLayout"); }
    void AddHogListObject(const SInfoKusokObject& object) override
    {
        m_journal.push_back(L"AddHogListObject " + object.name + L" " + std::to_wstring(object.piecesInPlay.size()));
    }
    // What the tests set (the requested kind is also what RequestCursor last recorded).
    bool pointerOver = false;
    int32_t mode = 0;
    std::wstring heldItem;
    int32_t requestedCursor = 0;
    int32_t hogListSize = 0;
    int32_t hogListRows = 0;

    // Event queue, item menu and sounds: the item menu writes "StartItemMenu key 0", "UpdateItemMenu",
    // "RenderItemMenu"; start answers `itemMenuStarts`, update `itemMenuCode`.
    bool StartItemMenu(const std::wstring& item, int32_t number) override
    {
        m_journal.push_back(L"StartItemMenu " + item + L" " + std::to_wstring(number));
        return itemMenuStarts;
    }
    int32_t UpdateItemMenu(float seconds, qorgame::CMouseCursor* cursor) override
    {
        m_journal.push_back(L"UpdateItemMenu");
        return itemMenuCode;
    }
    void RenderItemMenu() override { m_journal.push_back(L"RenderItemMenu"); }
    bool itemMenuStarts = true;
    int32_t itemMenuCode = 0;
    // Executor: flow, sounds and game state. The mode setter takes the number in its first word (0 for none).
    void SetPanelMode(const std::wstring& par1, const std::wstring& par2, const std::wstring& par3,
                      const std::wstring& par4) override
    {
        m_journal.push_back(L"SetPanelMode " + par1 + L" " + par2 + L" " + par3 + L" " + par4);
        mode = static_cast<int32_t>(std::wcstol(par1.c_str(), nullptr, 10));
    }
    void PushPanelMode(int32_t value) override { m_journal.push_back(L"PushPanelMode " + std::to_wstring(value)); }
    void AddHogPushPredmet(const std::wstring& name, bool flag, const qormath::Vec3<float>& position) override
    {
        m_journal.push_back(L"AddHogPushPredmet " + name + (flag ? L" 1 " : L" 0 ") + Position(position));
    }
    void AddHog2PushPredmet(const std::wstring& name, bool flag, const qormath::Vec3<float>& position) override
    {
        m_journal.push_back(L"AddHog2PushPredmet " + name + (flag ? L" 1 " : L" 0 ") + Position(position));
    }
    void RemovePredmet(const std::wstring& name, int32_t count) override
    {
        m_journal.push_back(L"RemovePredmet " + name + L" " + std::to_wstring(count));
    }
    void ClearHeldItem(int32_t value) override { m_journal.push_back(L"ClearHeldItem " + std::to_wstring(value)); }
    void SetItemType(const std::wstring& name) override { m_journal.push_back(L"SetItemType " + name); }
    void PutItemInHand(const std::wstring& name) override { m_journal.push_back(L"PutItemInHand " + name); }
    void StartDialog(const std::wstring& file) override { m_journal.push_back(L"StartDialog " + file); }
    void RunDialog() override { m_journal.push_back(L"RunDialog"); }
    void StopDialog() override { m_journal.push_back(L"StopDialog"); }
    void StartNewPage() override { m_journal.push_back(L"StartNewPage"); }
    static std::wstring Position(const qormath::Vec3<float>& p)
    {
        return L"(" + std::to_wstring(static_cast<int>(p.x)) + L"," + std::to_wstring(static_cast<int>(p.y)) + L"," +
               std::to_wstring(static_cast<int>(p.z)) + L")";
    }
    // Object pass, names and kind handlers. Queries answer the fields below without a journal line; the rest write
    // one ("UpdateCursor", "PickUpItem vase s_vase t_vase", "ReleaseHand 2", "PopPanelMode").
    int32_t GetCursorKind() override { return cursorKind; }
    void UpdateCursor(float seconds, qorgame::CMouseCursor* cursor) override { m_journal.push_back(L"UpdateCursor"); }
    void PickUpItem(const std::wstring& item, qorgame::CBaseObject* model, qorgame::CBaseObject* triangle) override
    {
        m_journal.push_back(L"PickUpItem " + item + L" " + (model != nullptr ? model->GetName() : L"(null)") + L" " +
                            (triangle != nullptr ? triangle->GetName() : L"(null)"));
        heldItem = item;
    }
    void ReleaseHand(int32_t mode) override
    {
        m_journal.push_back(L"ReleaseHand " + std::to_wstring(mode));
        heldItem.clear();
    }
    bool IsPanelModeStackEmpty() override { return modeStack.empty(); }
    int32_t GetPanelModeTop() override { return modeStack.empty() ? -1 : modeStack.back(); }
    void PopPanelMode() override
    {
        m_journal.push_back(L"PopPanelMode");
        if (!modeStack.empty())
        {
            modeStack.pop_back();
        }
    }
    // What the tests set: the cursor kind shown, the item in the hand (empty: none) and the mode stack (top last).
    int32_t cursorKind = 0;
    std::vector<int32_t> modeStack;
    // Level base, portals and passes: each call writes one line ("SetCursorShape 6 portal_m tpo_a", "Update",
    // "Render", "ReturnHandItem 1"); the queries answer the fields below.
    void SetCursorShape(int32_t shape, qorgame::CBaseObject* model, qorgame::CBaseObject* triangle) override
    {
        m_journal.push_back(L"SetCursorShape " + std::to_wstring(shape) + L" " + NameOf(model) + L" " +
                            NameOf(triangle));
        cursorShape = shape;
    }
    int32_t GetCursorShape() override { return cursorShape; }
    void ClearCursorObject() override { m_journal.push_back(L"ClearCursorObject"); }
    bool IsCursorBusy() override { return cursorBusy; }
    bool CapturesCursor(qorgame::CMouseCursor* cursor, int32_t a, int32_t b, int32_t c) override
    {
        return capturesCursor;
    }
    bool AllowsSceneZoom() override { return allowsZoom; }
    bool AllowsSceneInput() override { return allowsInput; }
    bool HasSelectedItem() override { return selectedItem; }
    bool IsItemDragged() override { return itemDragged; }
    void ReturnHandItem(bool animate) override
    {
        m_journal.push_back(animate ? L"ReturnHandItem 1" : L"ReturnHandItem 0");
    }
    void HideHints() override { m_journal.push_back(L"HideHints"); }
    void ResetForScene() override { m_journal.push_back(L"ResetForScene"); }
    qorgame::CParticleSystem* GetParticleSystem(int32_t which) override { return particles[which == 0 ? 0 : 1]; }
    bool AreParticlesOn() override { return particlesOn; }
    void FollowScene(float seconds, qorgame::CMouseCursor* cursor) override { m_journal.push_back(L"FollowScene"); }
    void SetRegionAlpha(float alpha) override
    {
        m_journal.push_back(L"SetRegionAlpha");
        regionAlpha = alpha;
    }
    void SetFollowedScene(CBaseBack* scene) override { followedScene = scene; }
    void Update(float seconds, qorgame::CMouseCursor* cursor) override { m_journal.push_back(L"Update"); }
    void Render() override { m_journal.push_back(L"Render"); }
    void RenderOverlayLayer() override { m_journal.push_back(L"RenderOverlayLayer"); }
    void RenderTop() override { m_journal.push_back(L"RenderTop"); }
    bool AnimateFlyingItem(int32_t menu, const qorgame::Mat4f& world, bool& running) override
    {
        m_journal.push_back(L"AnimateFlyingItem " + std::to_wstring(menu));
        running = flightRunning;
        return hasMoveMenus;
    }
    void UpdateDialogs(float seconds, qorgame::CMouseCursor* cursor) override { m_journal.push_back(L"UpdateDialogs"); }
    void RenderDialogs() override { m_journal.push_back(L"RenderDialogs"); }
    void AnchorToBottom(qorgame::CBaseGeometryObject* object, float factor) override
    {
        m_journal.push_back(L"AnchorToBottom");
    }
    int32_t cursorShape = 0;
    bool cursorBusy = false;
    bool capturesCursor = false;
    bool allowsZoom = true;
    bool allowsInput = true;
    bool selectedItem = false;
    bool itemDragged = false;
    bool particlesOn = false;
    bool hasMoveMenus = false;
    bool flightRunning = false;
    float regionAlpha = -1.0f;
    CBaseBack* followedScene = nullptr;
    qorgame::CParticleSystem* particles[2] = {nullptr, nullptr};

private:
    static std::wstring NameOf(qorgame::CBaseObject* object)
    {
        return object != nullptr ? std::wstring(object->GetName()) : std::wstring(L"-");
    }

public:
    // Hints, glows and developer commands: each call writes one line ("ClearHintPointers",
    // "ShowHintPointer 1 lamp" naming the record's model or pick mesh at the point, "ShowInventoryHint coin").
    void ClearHintPointers() override { m_journal.push_back(L"ClearHintPointers"); }
    void ShowHintPointer(int32_t pointer, const qormath::Vec3<float>& point, CBaseBack* scene,
                         qorgame::CBaseObject* model) override
    {
        m_journal.push_back(L"ShowHintPointer " + std::to_wstring(pointer) + L" " + PointName(point));
        hintPoints.push_back(point);
    }
    void ShowInventoryHint(const std::wstring& item) override { m_journal.push_back(L"ShowInventoryHint " + item); }
    bool IsInHogList(const std::wstring& item) override { return hogList.count(item) != 0; }
    bool IsInHog2PushList(const std::wstring& item) override { return hog2PushList.count(item) != 0; }
    void RunDeleteHpushActions() override { m_journal.push_back(L"RunDeleteHpushActions"); }
    // What the tests set: the two lists, and names for the points hint pointers may be shown at.
    std::set<std::wstring> hogList;
    std::set<std::wstring> hog2PushList;
    std::vector<std::pair<qormath::Vec3<float>, std::wstring>> pointNames;
    // What the tests read: the points hint pointers were shown at.
    std::vector<qormath::Vec3<float>> hintPoints;

    // Level actions and hints: "ResetHintEffects" is written; the inventory holds the names in `items`.
    void ResetHintEffects() override { m_journal.push_back(L"ResetHintEffects"); }
    bool HasItem(const std::wstring& item) override { return items.count(item) != 0; }
    std::set<std::wstring> items;

    // The diary: the zones and the tap-move switch answer the fields below; "PlayDiaryCloseSound" is written.
    qorgame::CTriangleObject3D* GetPortalZone() override { return portalZone; }
    qorgame::CTriangleObject3D* GetPortalBigZone() override { return portalBigZone; }
    bool IsTapMoveOn() override { return tapMove; }
    void PlayDiaryCloseSound() override { m_journal.push_back(L"PlayDiaryCloseSound"); }
    qorgame::CTriangleObject3D* portalZone = nullptr;
    qorgame::CTriangleObject3D* portalBigZone = nullptr;
    bool tapMove = false;
    // The map: "RenderHintTargets" is written.
    void RenderHintTargets() override { m_journal.push_back(L"RenderHintTargets"); }

private:
    std::wstring PointName(const qormath::Vec3<float>& point) const
    {
        for (const auto& [at, name] : pointNames)
        {
            if (at.x == point.x && at.y == point.y && at.z == point.z)
            {
                return name;
            }
        }
        return L"?";
    }

    std::vector<std::wstring>& m_journal;
};

// Pointer dispatch and object states: a hint menu whose pointer test answers a field.
class CRecordingSceneHintMenu : public CSceneHintMenuLink
{
public:
    bool IsPointerOver(qorgame::CMouseCursor* cursor) override { return pointerOver; }
    // What the tests set.
    bool pointerOver = false;

    // Event queue, item menu and sounds: each command writes "ClearDisplayQueue", "CloseMessageBox" or "SetShown 0".
    void ClearDisplayQueue() override { calls.push_back(L"ClearDisplayQueue"); }
    void CloseMessageBox() override { calls.push_back(L"CloseMessageBox"); }
    void SetShown(bool shown) override { calls.push_back(shown ? L"SetShown 1" : L"SetShown 0"); }
    std::vector<std::wstring> calls;

    // Level base, portals and passes: "ResetChild" is written; the current hint name is `currentHint`.
    void ResetChild() override { calls.push_back(L"ResetChild"); }
    std::wstring GetCurrentHintName() override { return currentHint; }
    std::wstring currentHint;
    // Hints, glows and developer commands: "Update" (answering the box's close word 0x80 | 2 | 1 when `finished`,
    // else 1, a box still up) and "Render"; the check box answers `checked`.
    uint32_t Update(float seconds, qorgame::CMouseCursor* cursor) override
    {
        calls.push_back(L"Update");
        return finished ? 0x80u | 2u | 1u : 1u;
    }
    void Render() override { calls.push_back(L"Render"); }
    bool IsMessageBoxChecked() override { return checked; }
    bool finished = false;
    bool checked = false;

    // The diary: the shown flag answers `shown`.
    bool IsShown() override { return shown; }
    bool shown = false;

    // The map's tutorial message: "ShowNamedMessage <name>" (the message shows and becomes the current hint) and
    // "HideMessage" (it no longer shows).
    bool ShowNamedMessage(const std::wstring& name, const qormath::Vec3<float>&, bool, float, float, int32_t,
                          int32_t) override
    {
        calls.push_back(L"ShowNamedMessage " + name);
        currentHint = name;
        shown = true;
        return true;
    }
    void HideMessage(float) override
    {
        calls.push_back(L"HideMessage");
        shown = false;
    }
};

class CRecordingSceneMap : public CSceneMapLink
{
public:
    explicit CRecordingSceneMap(std::vector<std::wstring>& journal) : m_journal(journal) {}

    void RefreshMarks() override { m_journal.push_back(L"RefreshMarks"); }

    // Executor: flow, sounds and game state.
    bool AcceptSosed(const std::wstring& name, const std::wstring& param1, const std::wstring& param2) override
    {
        m_journal.push_back(L"AcceptSosed " + name + L" " + param1 + L" " + param2);
        return accept;
    }
    bool AcceptSosedRemoval(const std::wstring& name, const std::wstring& param1) override
    {
        m_journal.push_back(L"AcceptSosedRemoval " + name + L" " + param1);
        return accept;
    }
    bool AcceptParrent(const std::wstring& key, const std::wstring& value) override
    {
        m_journal.push_back(L"AcceptParrent " + key + L" " + value);
        return accept;
    }
    // What the tests set: the answer of the three checks.
    bool accept = true;
    // Level base, portals and passes: "Refresh" is written; the queries answer the fields below.
    std::wstring GetLevelNameForRegion(const std::wstring& name) override
    {
        auto found = regionLevels.find(name);
        return found != regionLevels.end() ? found->second : std::wstring();
    }
    void Refresh() override { m_journal.push_back(L"Refresh"); }
    bool HasReachableActiveLocation(const std::wstring& scene) override { return reachableActive; }
    std::map<std::wstring, std::wstring> regionLevels;
    bool reachableActive = false;

    // Level actions and hints: a search writes "FindNearestHintLocation 5 1" (flags, zones) and answers
    // `nearestZone` with zones set, else `nearestLocation`; "StartLocationHint" is written; the locations are
    // looked up in `locations`.
    struct SLocation
    {
        bool hasObject = true;
        bool active = true;
        int32_t type = 0;
    };
    std::wstring FindNearestHintLocation(CSceneEpisodeLink* episode, int32_t flags, bool zones) override
    {
        m_journal.push_back(L"FindNearestHintLocation " + std::to_wstring(flags) + (zones ? L" 1" : L" 0"));
        return zones ? nearestZone : nearestLocation;
    }
    float GetHintDistance() override { return hintDistance; }
    std::wstring GetHintSceneName() override { return hintScene; }
    void StartLocationHint() override { m_journal.push_back(L"StartLocationHint"); }
    bool FindLocation(const std::wstring& name, bool& hasObject, bool& active, int32_t& type) override
    {
        const auto found = locations.find(name);
        if (found == locations.end())
        {
            return false;
        }
        hasObject = found->second.hasObject;
        active = found->second.active;
        type = found->second.type;
        return true;
    }
    std::wstring nearestZone;
    std::wstring nearestLocation;
    float hintDistance = 0.0f;
    std::wstring hintScene;
    std::map<std::wstring, SLocation> locations;

private:
    std::vector<std::wstring>& m_journal;
};

// Level base, portals and passes: the region window of a region scene; each call writes one line into the journal
// ("SetAppearState 0", "SetWindowAlpha", "Render", "Release 0"); children are found in `children`, the dimming
// background's model is `screenAlphaModel` and the other backgrounds' models are in `childModels`.
class CRecordingSceneRegionWindow : public CSceneRegionWindowLink
{
public:
    explicit CRecordingSceneRegionWindow(std::vector<std::wstring>& journal) : m_journal(journal) {}

    void SetAppearState(int32_t state) override
    {
        m_journal.push_back(L"SetAppearState " + std::to_wstring(state));
        appearState = state;
    }
    void SetWindowAlpha(float alpha, float shadowAlpha) override
    {
        m_journal.push_back(L"SetWindowAlpha");
        windowAlpha = alpha;
        this->shadowAlpha = shadowAlpha;
    }
    void SetWorldMatrix(const qorgame::Mat4f& matrix) override { world = matrix; }
    void Update(float seconds, qorgame::CMouseCursor* cursor) override { m_journal.push_back(L"WindowUpdate"); }
    void Render() override { m_journal.push_back(L"WindowRender"); }
    void Release(int32_t mode) override { m_journal.push_back(L"WindowRelease " + std::to_wstring(mode)); }
    void ReLoadTexts() override { m_journal.push_back(L"WindowReLoadTexts"); }
    qorgame::CGUIBaseObject* GetChild(const wchar_t* name) override
    {
        auto found = children.find(name);
        return found != children.end() ? found->second : nullptr;
    }
    qorgame::CStaticObject3D* GetChildModel(const wchar_t* name) override
    {
        if (std::wstring(name) == L"S_ScreenAlpha")
        {
            return screenAlphaModel;
        }
        auto found = childModels.find(name);
        return found != childModels.end() ? found->second : nullptr;
    }

    int32_t appearState = -1;
    float windowAlpha = -1.0f;
    float shadowAlpha = -1.0f;
    qorgame::Mat4f world;
    std::map<std::wstring, qorgame::CGUIBaseObject*> children;
    qorgame::CStaticObject3D* screenAlphaModel = nullptr;
    // The models of the other background children, by name.
    std::map<std::wstring, qorgame::CStaticObject3D*> childModels;

private:
    std::vector<std::wstring>& m_journal;
};

// Hints, glows and developer commands: a game object that exists and does nothing.
class CNullSceneGame : public CSceneGameLink
{
public:
    void AddAchievement(int32_t) override {}
};

class CRecordingSceneLogic : public CSceneLogicLink
{
public:
    CRecordingSceneLogic() : panel(journal), map(journal)
    {
        Current() = this;
        SetSceneLogicLinkAccessor([]() -> CSceneLogicLink* { return Current(); });
    }
    ~CRecordingSceneLogic() override
    {
        SetSceneLogicLinkAccessor(nullptr);
        Current() = nullptr;
    }
    CRecordingSceneLogic(const CRecordingSceneLogic&) = delete;
    CRecordingSceneLogic& operator=(const CRecordingSceneLogic&) = delete;

    CScenePanelLink* GetGamePanel() override { return hasPanel ? &panel : nullptr; }
    CSceneMapLink* GetMap() override { return hasMap ? &map : nullptr; }
    CSceneGameLink* GetGame() override { return hasGame ? &game : nullptr; }
    CSceneHelpMessageWindowLink* GetHelpMessageWindow() override { return helpWindow; }
    CSceneHintMenuLink* GetHintMenu() override { return hasHintMenu ? &hintMenu : nullptr; }
    CSceneTaskMoveLink* GetTaskMove() override { return nullptr; }
    CSceneBookKSMoveLink* GetBookKSMove() override { return nullptr; }
    CSceneGhostObjectMoveLink* GetGhostObjectMove() override { return nullptr; }
    CSceneCollectionMoveLink* GetCollectionMove() override { return nullptr; }

    // What the tests read: every call of the panel and the map, in order.
    std::vector<std::wstring> journal;
    CRecordingScenePanel panel;
    CRecordingSceneMap map;
    // What the tests set: whether the logic answers its panel and its map.
    bool hasPanel = true;
    bool hasMap = true;
    // Level base, portals and passes: the hint menu, answered while hasHintMenu is set.
    CRecordingSceneHintMenu hintMenu;
    bool hasHintMenu = false;

    // Executor: flow, sounds and game state.
    void RequestBackToMainMenu(bool flag) override
    {
        journal.push_back(flag ? L"RequestBackToMainMenu 1" : L"RequestBackToMainMenu 0");
    }
    bool HasHelpChain(const std::wstring& name) override
    {
        return std::find(helpChains.begin(), helpChains.end(), name) != helpChains.end();
    }
    // What the tests set: the help-message chains the logic holds.
    std::vector<std::wstring> helpChains;

    // Hints, glows and developer commands. What the tests set: whether the game exists, the help window and the
    // dialog manager (not owned, may be null) and the item table's hint texts (item -> {hint, wrong-item hint}).
    qorgame::CDialogManager* GetDialogManager() override { return dialogManager; }
    bool FindItemHintTexts(const std::wstring& item, std::wstring& hint, std::wstring& wrongItemHint) override
    {
        const auto found = itemHints.find(item);
        if (found == itemHints.end())
        {
            return false;
        }
        hint = found->second.first;
        wrongItemHint = found->second.second;
        return true;
    }
    bool hasGame = true;
    CNullSceneGame game;
    CSceneHelpMessageWindowLink* helpWindow = nullptr;
    qorgame::CDialogManager* dialogManager = nullptr;
    std::map<std::wstring, std::pair<std::wstring, std::wstring>> itemHints;

    // Level actions and hints: the items of the item table that have a panel text reference.
    bool HasItemPanelText(const std::wstring& item) override { return panelTextItems.count(item) != 0; }
    std::set<std::wstring> panelTextItems;

private:
    static CRecordingSceneLogic*& Current()
    {
        static CRecordingSceneLogic* current = nullptr;
        return current;
    }
};

// Executor: flow, sounds and game state
// The game object, the windows and the analytics service; each call writes one journal line.
class CRecordingSceneGame : public CSceneGameLink
{
public:
    explicit CRecordingSceneGame(std::vector<std::wstring>& journal) : m_journal(journal) {}
    void AddAchievement(int32_t id) override { m_journal.push_back(L"AddAchievement " + std::to_wstring(id)); }

private:
    std::vector<std::wstring>& m_journal;
};

class CRecordingSceneHelpWindow : public CSceneHelpMessageWindowLink
{
public:
    explicit CRecordingSceneHelpWindow(std::vector<std::wstring>& journal) : m_journal(journal) {}
    bool IsShowing(const std::wstring& par1, const std::wstring& par2, const std::wstring& par3) override
    {
        return par1 + L"|" + par2 + L"|" + par3 == showing;
    }
    void ShowMessage(CSceneEpisodeLink*, const std::wstring& par1, const std::wstring& par2, const std::wstring& par3,
                     const std::wstring& par4, const std::wstring& par5, float time, bool flag) override
    {
        m_journal.push_back(L"ShowMessage " + par1 + L" " + par2 + L" " + par3 + L" " + par4 + L" " + par5 + L" " +
                            std::to_wstring(static_cast<int>(time)) + (flag ? L" 1" : L" 0"));
    }
    void StartChain(CSceneEpisodeLink*, const std::wstring& name) override
    {
        m_journal.push_back(L"StartChain " + name);
    }
    void StopChain() override { m_journal.push_back(L"StopChain"); }
    void CloseMessage(bool reopen) override { m_journal.push_back(reopen ? L"CloseMessage 1" : L"CloseMessage 0"); }
    // What the tests set: the message shown, as "par1|par2|par3".
    std::wstring showing;
    bool GetVisible() override { return visible; }
    bool IsBlocking() override { return blocking; }
    bool visible = false;
    bool blocking = false;

private:
    std::vector<std::wstring>& m_journal;
};

class CRecordingSceneTaskMove : public CSceneTaskMoveLink
{
public:
    explicit CRecordingSceneTaskMove(std::vector<std::wstring>& journal) : m_journal(journal) {}
    void Show(const std::wstring& name, bool flag) override
    {
        m_journal.push_back(L"TaskNotice " + name + (flag ? L" 1" : L" 0"));
    }

private:
    std::vector<std::wstring>& m_journal;
};

class CRecordingSceneBookMove : public CSceneBookKSMoveLink
{
public:
    explicit CRecordingSceneBookMove(std::vector<std::wstring>& journal) : m_journal(journal) {}
    void Show(CSceneEpisodeLink*, bool flag, const std::wstring& par1, const std::wstring& par2,
              const std::wstring& par3) override
    {
        m_journal.push_back(std::wstring(L"BookNotice Show") + (flag ? L" 1 " : L" 0 ") + par1 + L" " + par2 + L" " +
                            par3);
    }
    void Start(CSceneEpisodeLink*) override { m_journal.push_back(L"BookNotice Start"); }

private:
    std::vector<std::wstring>& m_journal;
};

class CRecordingSceneGhostMove : public CSceneGhostObjectMoveLink
{
public:
    explicit CRecordingSceneGhostMove(std::vector<std::wstring>& journal) : m_journal(journal) {}
    void FlyFrom(const qormath::Vec3<float>& position) override
    {
        m_journal.push_back(L"GhostNotice FlyFrom " + CRecordingScenePanel::Position(position));
    }
    void Start(CSceneEpisodeLink*) override { m_journal.push_back(L"GhostNotice Start"); }
    // The glow's objects in turn; the position goes to FlyFrom's line.
    void FlyFromObject(const qormath::Vec3<float>& position, qorgame::CBaseObject* object) override
    {
        objects.push_back(object);
        FlyFrom(position);
    }
    std::vector<qorgame::CBaseObject*> objects;

private:
    std::vector<std::wstring>& m_journal;
};

class CRecordingSceneCollectionMove : public CSceneCollectionMoveLink
{
public:
    explicit CRecordingSceneCollectionMove(std::vector<std::wstring>& journal) : m_journal(journal) {}
    void FlyFrom(const qormath::Vec3<float>& position) override
    {
        m_journal.push_back(L"CollectionNotice FlyFrom " + CRecordingScenePanel::Position(position));
    }
    void Start(CSceneEpisodeLink*, int32_t count, const std::wstring& name) override
    {
        m_journal.push_back(L"CollectionNotice Start " + std::to_wstring(count) + L" " + name);
    }
    // The glow's objects in turn; the position goes to FlyFrom's line.
    void FlyFromObject(const qormath::Vec3<float>& position, qorgame::CBaseObject* object) override
    {
        objects.push_back(object);
        FlyFrom(position);
    }
    std::vector<qorgame::CBaseObject*> objects;

private:
    std::vector<std::wstring>& m_journal;
};

// A recording game logic that also answers the game object and the windows above, and installs a recording
// analytics service while it lives.
class CRecordingSceneLogicWithWindows : public CRecordingSceneLogic, public CSceneAnalyticsLink
{
public:
    CRecordingSceneLogicWithWindows()
        : game(journal), helpWindow(journal), taskMove(journal), bookMove(journal), ghostMove(journal),
          collectionMove(journal)
    {
        SetSceneAnalyticsLink(this);
    }
    ~CRecordingSceneLogicWithWindows() override { SetSceneAnalyticsLink(nullptr); }

    CSceneGameLink* GetGame() override { return hasWindows ? &game : nullptr; }
    CSceneHelpMessageWindowLink* GetHelpMessageWindow() override { return hasWindows ? &helpWindow : nullptr; }
    CSceneTaskMoveLink* GetTaskMove() override { return hasWindows ? &taskMove : nullptr; }
    CSceneBookKSMoveLink* GetBookKSMove() override { return hasWindows ? &bookMove : nullptr; }
    CSceneGhostObjectMoveLink* GetGhostObjectMove() override { return hasWindows ? &ghostMove : nullptr; }
    CSceneCollectionMoveLink* GetCollectionMove() override { return hasWindows ? &collectionMove : nullptr; }
    void SendEvent(const std::string& text) override { analytics.push_back(text); }

    CRecordingSceneGame game;
    CRecordingSceneHelpWindow helpWindow;
    CRecordingSceneTaskMove taskMove;
    CRecordingSceneBookMove bookMove;
    CRecordingSceneGhostMove ghostMove;
    CRecordingSceneCollectionMove collectionMove;
    // What the tests set: whether the game object and the windows exist. What they read: the analytics events.
    bool hasWindows = true;
    std::vector<std::string> analytics;
};
