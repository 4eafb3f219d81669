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

    // Hints, glows and developer commands: each call writes one line ("RunAction a_x 0", "AddPredmet coin 2 0",
    // "ShowItemMenu coin 2 0 '' 0"); AddPredmet answers addAnswer.
    bool RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                   qorgame::SLogicAction* out) override
    {
        calls.push_back(L"RunAction " + name + L" " + std::to_wstring(mode));
        return true;
    }
    bool AddPredmet(const std::wstring& name, int32_t count, int32_t total) override
    {
        calls.push_back(L"AddPredmet " + name + L" " + std::to_wstring(count) + L" " + std::to_wstring(total));
        return addAnswer;
    }
    void ShowItemMenu(const std::wstring& item, int32_t count, int32_t total, const std::wstring& menu,
                      bool quiet) override
    {
        calls.push_back(L"ShowItemMenu " + item + L" " + std::to_wstring(count) + L" " + std::to_wstring(total) +
                        L" '" + menu + (quiet ? L"' 1" : L"' 0"));
    }
    bool addAnswer = true;
    std::vector<std::wstring> calls;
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
    std::wstring GetHeldItem() override { return heldItem; }
    bool IsInHogList(const std::wstring& item) override { return hogList.count(item) != 0; }
    bool IsInHog2PushList(const std::wstring& item) override { return hog2PushList.count(item) != 0; }
    void AddHogPushPredmet(const std::wstring& item, bool flag, const qormath::Vec3<float>& position) override
    {
        m_journal.push_back(L"AddHogPushPredmet " + item + (flag ? L" 1" : L" 0"));
    }
    void RunDeleteHpushActions() override { m_journal.push_back(L"RunDeleteHpushActions"); }
    // What the tests set: the held item, the two lists, and names for the points hint pointers may be shown at.
    std::wstring heldItem;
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

// Hints, glows and developer commands: the help message window and the hint menu, each call one journal line
// ("Close 0", "ClearDisplayQueue", "CloseMessageBox", "ClearShownFlag", "Update", "Render").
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

class CRecordingSceneHintMenu : public CSceneHintMenuLink
{
public:
    explicit CRecordingSceneHintMenu(std::vector<std::wstring>& journal) : m_journal(journal) {}
    uint32_t Update(float seconds, qorgame::CMouseCursor* cursor) override
    {
        m_journal.push_back(L"Update");
        return finished ? 0x80000000u : 0u;
    }
    void Render() override { m_journal.push_back(L"Render"); }
    void ClearDisplayQueue() override { m_journal.push_back(L"ClearDisplayQueue"); }
    bool IsMessageBoxChecked() override { return checked; }
    void CloseMessageBox() override { m_journal.push_back(L"CloseMessageBox"); }
    void ClearShownFlag() override { m_journal.push_back(L"ClearShownFlag"); }
    // What the tests set: the update reports the message finished; the check box is ticked.
    bool finished = false;
    bool checked = false;

private:
    std::vector<std::wstring>& m_journal;
};
