#pragma once
// Recording stand-ins of the links a scene reaches upward through (game/scene/SceneLinks.h): the episode, and the
// game logic with its panel, map, game and windows. A CRecordingSceneLogic installs itself as the scene's game
// logic while it lives; each call of the panel and the map writes one journal line ("ForgetObject s_box",
// "RefreshMarks"), objects named by their names. Shared by every scene test and by the later subsystems' tests.

#include <string>
#include <vector>

#include "objects/BaseObject.h"
#include "scene/SceneLinks.h"

class CRecordingSceneEpisode : public CSceneEpisodeLink
{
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
