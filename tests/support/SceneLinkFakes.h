#pragma once
// Recording stand-ins of the links a scene reaches upward through (game/scene/SceneLinks.h): the episode, and the
// game logic with its panel, map, game and windows. A CRecordingSceneLogic installs itself as the scene's game
// logic while it lives; each call of the panel and the map writes one journal line ("ForgetObject s_box",
// "RefreshMarks"), objects named by their names. Shared by every scene test and by the later subsystems' tests.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "objects/BaseObject.h"
#include "objects/StaticObject3D.h"
#include "scene/SceneLinks.h"

class CRecordingSceneEpisode : public CSceneEpisodeLink
{
public:
    int32_t GetActiveScenePlace(const std::wstring& name) override
    {
        for (size_t i = 0; i < activeScenes.size(); ++i)
        {
            if (activeScenes[i] == name)
            {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }
    int32_t GetActiveSceneRegionType(const std::wstring& name) override
    {
        return GetActiveScenePlace(name) >= 0 ? regionTypes[name] : 0;
    }

    // What the tests set: the names of the active scenes, first first, and the region types of the levels.
    std::vector<std::wstring> activeScenes;
    std::map<std::wstring, int32_t> regionTypes;

    // Level base, portals and passes: runs write "RunAction a_x 0" into `calls` and answer `runResult`; the other
    // calls write "OpenLevel name from 1", "SetTransitionSoundPlayed 0", "DelSimpleObject region r".
    bool RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                   qorgame::SLogicAction* out) override
    {
        calls.push_back(L"RunAction " + name + L" " + std::to_wstring(mode));
        return runResult;
    }
    bool OpenLevel(const std::wstring& name, const std::wstring& from, bool flag) override
    {
        calls.push_back(L"OpenLevel " + name + L" " + from + (flag ? L" 1" : L" 0"));
        return true;
    }
    bool IsClosing() override { return closing; }
    bool IsTransitionSoundPlayed() override { return soundPlayed; }
    void SetTransitionSoundPlayed(bool played) override
    {
        calls.push_back(played ? L"SetTransitionSoundPlayed 1" : L"SetTransitionSoundPlayed 0");
        soundPlayed = played;
    }
    bool IsTopLevelGlobal() override { return topGlobal; }
    std::wstring GetTopLevelName() override { return activeScenes.empty() ? std::wstring() : activeScenes.back(); }
    void DelSimpleObject(const std::wstring& kind, const std::wstring& name) override
    {
        calls.push_back(L"DelSimpleObject " + kind + L" " + name);
    }
    std::vector<std::wstring> calls;
    bool runResult = true;
    bool closing = false;
    bool soundPlayed = false;
    bool topGlobal = false;
};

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
    bool IsHandEmpty() override { return handEmpty; }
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
    bool handEmpty = true;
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

private:
    std::vector<std::wstring>& m_journal;
};

class CRecordingSceneMap : public CSceneMapLink
{
public:
    explicit CRecordingSceneMap(std::vector<std::wstring>& journal) : m_journal(journal) {}

    void RefreshMarks() override { m_journal.push_back(L"RefreshMarks"); }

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

private:
    std::vector<std::wstring>& m_journal;
};

// Level base, portals and passes: a hint menu that writes "ClearDisplayQueue", "ResetChild", "SetShown 0" and answers
// its current hint name.
class CRecordingSceneHintMenu : public CSceneHintMenuLink
{
public:
    void ClearDisplayQueue() override { calls.push_back(L"ClearDisplayQueue"); }
    void ResetChild() override { calls.push_back(L"ResetChild"); }
    void SetShown(bool shown) override { calls.push_back(shown ? L"SetShown 1" : L"SetShown 0"); }
    std::wstring GetCurrentHintName() override { return currentHint; }
    std::vector<std::wstring> calls;
    std::wstring currentHint;
};

// Level base, portals and passes: the region window of a region scene; each call writes one line into the journal
// ("SetAppearState 0", "SetWindowAlpha", "Render", "Release 0"); children are found in `children` and the dimming
// background's model is `screenAlphaModel`.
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
        return std::wstring(name) == L"S_ScreenAlpha" ? screenAlphaModel : nullptr;
    }

    int32_t appearState = -1;
    float windowAlpha = -1.0f;
    float shadowAlpha = -1.0f;
    qorgame::Mat4f world;
    std::map<std::wstring, qorgame::CGUIBaseObject*> children;
    qorgame::CStaticObject3D* screenAlphaModel = nullptr;

private:
    std::vector<std::wstring>& m_journal;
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
    CSceneGameLink* GetGame() override { return nullptr; }
    CSceneHelpMessageWindowLink* GetHelpMessageWindow() override { return nullptr; }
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

private:
    static CRecordingSceneLogic*& Current()
    {
        static CRecordingSceneLogic* current = nullptr;
        return current;
    }
};
