#pragma once
// Recording stand-ins of the links a scene reaches upward through (game/scene/SceneLinks.h): the episode, and the
// game logic with its panel, map, game and windows. A CRecordingSceneLogic installs itself as the scene's game
// logic while it lives; each call of the panel and the map writes one journal line ("ForgetObject s_box",
// "RefreshMarks"), objects named by their names. Shared by every scene test and by the later subsystems' tests.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "objects/BaseObject.h"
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

    // Pointer dispatch and object states
    void PrepareHogList(const std::wstring& scene, const std::wstring& task) override
    {
        calls.push_back(L"PrepareHogList " + scene + L" " + task);
    }
    // What the tests read: the runs and list preparations asked of the episode, in order.
    std::vector<std::wstring> calls;
    // Action runner and executor: each call writes one line into `calls` ("IsObjectVisibleInScene e8 '' box",
    // texts as they came, flags as 0 or 1); a query answers true when its line is in `trueAnswers`.
    bool IsLevelActive(const std::wstring& name) override { return GetActiveScenePlace(name) >= 0; }
    void SetObjectVisibleInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                 bool flag, const std::wstring& effect, bool reload) override
    {
        Call(L"SetObjectVisibleInScene " + scene + L" '" + subScene + L"' " + name + Flag(flag) + L" '" + effect +
             L"'" + Flag(reload));
    }
    void SetTriangleVisibleInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                   bool value) override
    {
        Call(L"SetTriangleVisibleInScene " + scene + L" '" + subScene + L"' " + name + Flag(value));
    }
    void SetObjectVisibleMaskInScene(const std::wstring& scene, const std::wstring& subScene,
                                     const std::wstring& prefix, bool flag, const std::wstring& effect, bool reload,
                                     int32_t first, int32_t last) override
    {
        Call(L"SetObjectVisibleMaskInScene " + scene + L" '" + subScene + L"' " + prefix + Flag(flag) + L" '" + effect +
             L"'" + Flag(reload) + L" " + std::to_wstring(first) + L" " + std::to_wstring(last));
    }
    void SetTriangleVisibleMaskInScene(const std::wstring& scene, const std::wstring& subScene,
                                       const std::wstring& prefix, bool value, int32_t first, int32_t last) override
    {
        Call(L"SetTriangleVisibleMaskInScene " + scene + L" '" + subScene + L"' " + prefix + Flag(value) + L" " +
             std::to_wstring(first) + L" " + std::to_wstring(last));
    }
    void SetObjectUpdateInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                bool value) override
    {
        Call(L"SetObjectUpdateInScene " + scene + L" '" + subScene + L"' " + name + Flag(value));
    }
    void SetTriangleUpdateInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                  bool value) override
    {
        Call(L"SetTriangleUpdateInScene " + scene + L" '" + subScene + L"' " + name + Flag(value));
    }
    void SetObjectRender2DInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                  bool value) override
    {
        Call(L"SetObjectRender2DInScene " + scene + L" '" + subScene + L"' " + name + Flag(value));
    }
    void SetObjectTopRenderInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                   int32_t mode) override
    {
        Call(L"SetObjectTopRenderInScene " + scene + L" '" + subScene + L"' " + name + L" " + std::to_wstring(mode));
    }
    bool IsObjectUpdateInScene(const std::wstring& scene, const std::wstring& subScene,
                               const std::wstring& name) override
    {
        return Ask(L"IsObjectUpdateInScene " + scene + L" '" + subScene + L"' " + name);
    }
    bool IsTriangleUpdateInScene(const std::wstring& scene, const std::wstring& subScene,
                                 const std::wstring& name) override
    {
        return Ask(L"IsTriangleUpdateInScene " + scene + L" '" + subScene + L"' " + name);
    }
    bool IsObjectVisibleInScene(const std::wstring& scene, const std::wstring& subScene,
                                const std::wstring& name) override
    {
        return Ask(L"IsObjectVisibleInScene " + scene + L" '" + subScene + L"' " + name);
    }
    bool IsTriangleVisibleInScene(const std::wstring& scene, const std::wstring& subScene,
                                  const std::wstring& name) override
    {
        return Ask(L"IsTriangleVisibleInScene " + scene + L" '" + subScene + L"' " + name);
    }
    bool IsSimpleTaskVisible(const std::wstring& group, const std::wstring& name) override
    {
        return Ask(L"IsSimpleTaskVisible " + group + L" " + name);
    }
    bool IsComplexTaskVisible(const std::wstring& group, const std::wstring& name) override
    {
        return Ask(L"IsComplexTaskVisible " + group + L" " + name);
    }
    bool IsSimpleTaskOpen(const std::wstring& group, const std::wstring& name) override
    {
        return Ask(L"IsSimpleTaskOpen " + group + L" " + name);
    }
    bool IsComplexTaskOpen(const std::wstring& group, const std::wstring& name) override
    {
        return Ask(L"IsComplexTaskOpen " + group + L" " + name);
    }
    bool IsSimpleTaskDone(const std::wstring& group, const std::wstring& name) override
    {
        return Ask(L"IsSimpleTaskDone " + group + L" " + name);
    }
    bool IsComplexTaskDone(const std::wstring& group, const std::wstring& name) override
    {
        return Ask(L"IsComplexTaskDone " + group + L" " + name);
    }
    bool IsPieceOpen(const std::wstring& group, const std::wstring& name, int32_t piece) override
    {
        return Ask(L"IsPieceOpen " + group + L" " + name + L" " + std::to_wstring(piece));
    }
    bool CountRestPieces(const std::wstring& group, const std::wstring& name, int32_t number) override
    {
        return Ask(L"CountRestPieces " + group + L" " + name + L" " + std::to_wstring(number));
    }
    bool IsInTaskList(const std::wstring& group, const std::wstring& name) override
    {
        return Ask(L"IsInTaskList " + group + L" " + name);
    }
    void FadeMusic(float level, float seconds) override
    {
        Call(L"FadeMusic " + std::to_wstring(level) + L" " + std::to_wstring(seconds));
    }

    std::set<std::wstring> trueAnswers;

private:
    static std::wstring Flag(bool value) { return value ? L" 1" : L" 0"; }
    void Call(const std::wstring& line) { calls.push_back(line); }
    bool Ask(const std::wstring& line)
    {
        calls.push_back(line);
        return trueAnswers.count(line) != 0;
    }

public:
    // Event queue, item menu and sounds: each call writes one line into `calls` ("RunAction a_x 2",
    // "RunPendingDeletions 2", "ShowItemMenu key 300 200 p_menu 1"); RunAction answers `runResult`.
    bool RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                   qorgame::SLogicAction* out) override
    {
        calls.push_back(L"RunAction " + name + L" " + std::to_wstring(mode));
        if (onRunAction)
        {
            onRunAction(name, mode);
        }
        return runResult;
    }
    void RunPendingDeletions(int32_t mode) override
    {
        calls.push_back(L"RunPendingDeletions " + std::to_wstring(mode));
    }
    void ShowItemMenu(const std::wstring& item, int32_t x, int32_t y, const std::wstring& menu, bool quiet) override
    {
        calls.push_back(L"ShowItemMenu " + item + L" " + std::to_wstring(x) + L" " + std::to_wstring(y) + L" " +
                        menu + (quiet ? L" 1" : L" 0"));
    }
    bool runResult = true;
    // Called after a run is written, when set (a test may change the scene from inside a run).
    std::function<void(const std::wstring&, int32_t)> onRunAction;

    // Hints, glows and developer commands: AddPredmet writes "AddPredmet coin 2 0" and answers `addAnswer`.
    bool AddPredmet(const std::wstring& name, int32_t count, int32_t total) override
    {
        calls.push_back(L"AddPredmet " + name + L" " + std::to_wstring(count) + L" " + std::to_wstring(total));
        return addAnswer;
    }
    bool addAnswer = true;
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
    void AddHogPushPredmet(const std::wstring& item, bool flag, const qormath::Vec3<float>& position) override
    {
        m_journal.push_back(L"AddHogPushPredmet " + item + (flag ? L" 1" : L" 0"));
    }
    void RunDeleteHpushActions() override { m_journal.push_back(L"RunDeleteHpushActions"); }
    // What the tests set: the two lists, and names for the points hint pointers may be shown at.
    std::set<std::wstring> hogList;
    std::set<std::wstring> hog2PushList;
    std::vector<std::pair<qormath::Vec3<float>, std::wstring>> pointNames;
    // What the tests read: the points hint pointers were shown at.
    std::vector<qormath::Vec3<float>> hintPoints;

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

    // Hints, glows and developer commands: "Update" (answering the finished bit when `finished`) and "Render";
    // the check box answers `checked`.
    uint32_t Update(float seconds, qorgame::CMouseCursor* cursor) override
    {
        calls.push_back(L"Update");
        return finished ? 0x80000000u : 0u;
    }
    void Render() override { calls.push_back(L"Render"); }
    bool IsMessageBoxChecked() override { return checked; }
    bool finished = false;
    bool checked = false;
};

class CRecordingSceneMap : public CSceneMapLink
{
public:
    explicit CRecordingSceneMap(std::vector<std::wstring>& journal) : m_journal(journal) {}

    void RefreshMarks() override { m_journal.push_back(L"RefreshMarks"); }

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
    CSceneGameLink* GetGame() override { return hasGame ? &game : nullptr; }
    CSceneHelpMessageWindowLink* GetHelpMessageWindow() override { return helpWindow; }
    CSceneHintMenuLink* GetHintMenu() override { return nullptr; }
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
    CSceneGameLink game;
    CSceneHelpMessageWindowLink* helpWindow = nullptr;
    qorgame::CDialogManager* dialogManager = nullptr;
    std::map<std::wstring, std::pair<std::wstring, std::wstring>> itemHints;

private:
    static CRecordingSceneLogic*& Current()
    {
        static CRecordingSceneLogic* current = nullptr;
        return current;
    }
};

// Hints, glows and developer commands: the help message window, whose Close writes "Close 0" or "Close 1".
class CRecordingSceneHelpWindow : public CSceneHelpMessageWindowLink
{
public:
    explicit CRecordingSceneHelpWindow(std::vector<std::wstring>& journal) : m_journal(journal) {}
    bool GetVisible() override { return visible; }
    bool IsBlocking() override { return blocking; }
    void Close(bool reopen) override { m_journal.push_back(reopen ? L"Close 1" : L"Close 0"); }
    bool visible = false;
    bool blocking = false;

private:
    std::vector<std::wstring>& m_journal;
};
