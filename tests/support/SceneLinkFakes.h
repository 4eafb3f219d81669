#pragma once
// Recording stand-ins of the links a scene reaches upward through (game/scene/SceneLinks.h): the episode, and the
// game logic with its panel, map, game and windows. A CRecordingSceneLogic installs itself as the scene's game
// logic while it lives; each call of the panel and the map writes one journal line ("ForgetObject s_box",
// "RefreshMarks"), objects named by their names. Shared by every scene test and by the later subsystems' tests.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "logic/LogicAction.h"
#include "objects/BaseObject.h"
#include "saves/InfoPlayer.h"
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

    // Object pass, names and kind handlers: each call writes one line into `calls` ("RunAction del_find_lamp",
    // "MarkSolved find lamp 1", "TakeComplexPiece hog vase 2 scene 1", "CanTakePiece find vase 2"). MarkSolved sets
    // the current slot's logic value to 3, as the episode does.
    bool RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                   qorgame::SLogicAction* out) override
    {
        calls.push_back(L"RunAction " + name);
        return consumedActions.count(name) == 0;
    }
    void MarkSolved(const std::wstring& group, const std::wstring& name, qorgame::CBaseObject* model,
                    bool count) override
    {
        calls.push_back(L"MarkSolved " + group + L" " + name + (count ? L" 1" : L" 0"));
        qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.SetValue(group, name, 3);
    }
    bool TakeComplexPiece(const std::wstring& group, const std::wstring& name, int32_t number, CBaseBack* scene,
                          qorgame::CBaseObject* model, bool count) override
    {
        calls.push_back(L"TakeComplexPiece " + group + L" " + name + L" " + std::to_wstring(number) +
                        (scene != nullptr ? L" scene" : L" -") + (count ? L" 1" : L" 0"));
        return true;
    }
    bool CanTakePiece(const std::wstring& group, const std::wstring& name, int32_t number) override
    {
        calls.push_back(L"CanTakePiece " + group + L" " + name + L" " + std::to_wstring(number));
        return canTakePiece;
    }
    // What the tests set: the names the episode's runner consumes, and the answer of CanTakePiece (the episode's
    // own answer is false). What they read: the calls.
    std::set<std::wstring> consumedActions;
    bool canTakePiece = false;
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

    // Object pass, names and kind handlers. Queries answer the fields below without a journal line; the rest write
    // one ("UpdateCursor", "PickUpItem vase s_vase t_vase", "ReleaseHand 2", "PopPanelMode").
    int32_t GetCursorKind() override { return cursorKind; }
    void UpdateCursor(float seconds, qorgame::CMouseCursor* cursor) override { m_journal.push_back(L"UpdateCursor"); }
    bool IsHandEmpty() override { return heldItem.empty(); }
    std::wstring GetHeldItem() override { return heldItem; }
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
    std::wstring heldItem;
    std::vector<int32_t> modeStack;

private:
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
    CSceneGameLink* GetGame() override { return nullptr; }
    CSceneHelpMessageWindowLink* GetHelpMessageWindow() override { return nullptr; }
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

private:
    static CRecordingSceneLogic*& Current()
    {
        static CRecordingSceneLogic* current = nullptr;
        return current;
    }
};
