// The item in the hand: taking it from a scene or a list, giving it back, the queries the scenes ask, forgetting a
// scene object that goes away; and the two push lists of the hidden-object scenes.

#include <algorithm>

#include "core/DebugLog.h"
#include "logic/LogicGlobals.h"
#include "objects/StaticObject3D.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelCompanions.h"
#include "shell/GamePanelItemsShared.h"

using namespace gamepanelitems;

namespace
{

constexpr int32_t kHog2Size = 4;
constexpr uint32_t kSmallModelFlags = 0x10001;

SPanelItem* FindEntry(ItemList& list, int32_t count, const std::wstring& name)
{
    for (int32_t i = 0; i < ListCount(count); ++i)
    {
        SPanelItem* item = list[static_cast<size_t>(i)].get();
        if (item != nullptr && item->sName == name)
        {
            return item;
        }
    }
    return nullptr;
}

qorgame::SLogicInfo& PartLogic()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
}

const SPredmetPush* FindTableItem(const std::wstring& name)
{
    if (g_pCurrentLogic == nullptr)
    {
        return nullptr;
    }
    auto found = g_pCurrentLogic->m_PredmetsPush.find(name);
    return found != g_pCurrentLogic->m_PredmetsPush.end() ? &found->second : nullptr;
}

std::unique_ptr<qorgame::CStaticObject3D> ShareMesh(const SPredmetPush& table)
{
    auto model = std::make_unique<qorgame::CStaticObject3D>();
    if (table.Model)
    {
        model->GetMesh() = *table.Model;
    }
    return model;
}

// The list picture "p_<name><suffix>" from its own model file; a copy of the item's model when it cannot be loaded.
std::unique_ptr<qorgame::CStaticObject3D> LoadListModel(const std::wstring& name, const wchar_t* suffix,
                                                        const SPredmetPush& table)
{
    const std::wstring model = L"p_" + name + suffix;
    const std::wstring file = model + L".qorm";
    auto loaded = std::make_unique<qorgame::CStaticObject3D>();
    if (loaded->LoadModel(file.c_str(), model.c_str(), kSmallModelFlags))
    {
        return loaded;
    }
    auto copy = ShareMesh(table);
    copy->SetScale(1.0f, 1.0f, 1.0f);
    return copy;
}

// Puts the held entry of one list back; false when the list does not hold the name.
bool ReturnToList(CGamePanel& panel, ItemList& list, int32_t count, int32_t kind, bool inventory, bool touch)
{
    SPanelItem* item = FindEntry(list, count, panel.m_sHeldName);
    if (item == nullptr)
    {
        return false;
    }
    item->fFlight = touch ? 1.0f : 0.0f;
    if (panel.m_pHeldModel != nullptr)
    {
        item->vStart = panel.m_vHeldPos;
        item->vPos = panel.m_vHeldPos;
    }
    if (inventory)
    {
        item->nShown = item->nCount;
    }
    if (kind == 1)
    {
        item->eState = 0;
    }
    else if (item->eState == 4 && (kind == 0 || (kind == 2 && inventory && item->nShown > 1)))
    {
        item->eState = 1;
    }
    return true;
}

} // namespace

qorgame::CBaseObject* CGamePanel::TakeFromScene(const std::wstring& name, qorgame::CBaseObject* model,
                                                qorgame::CBaseObject* attached)
{
    m_bHoldStarted = 1;
    m_sHeldName = name;
    m_pHeldModel = nullptr;
    m_pHeldAttached = nullptr;

    const struct
    {
        ItemList* list;
        int32_t count;
        bool inventory;
    } lists[] = {{&m_apItems, m_nItems, true}, {&m_apHpush, m_nHpush, false}, {&m_apHog2Push, m_nHog2Push, false}};
    for (const auto& entry : lists)
    {
        if (SPanelItem* item = FindEntry(*entry.list, entry.count, name))
        {
            m_pHeldModel = item->pModel.get();
            item->eState = 4;
            m_bHeldFromList = 1;
            if (entry.inventory)
            {
                item->nShown = 0;
            }
            return item->pModel.get();
        }
    }

    auto* object = dynamic_cast<qorgame::CStaticObject3D*>(model);
    if (object == nullptr)
    {
        return nullptr;
    }
    m_pHeldModel = object;
    m_bHeldFromList = 0;
    m_vHeldHome = object->GetPosition3D();
    m_pHeldAttached = attached;
    // An object taken again while it flies home stops flying.
    m_vecReturning.erase(std::remove_if(m_vecReturning.begin(), m_vecReturning.end(),
                                        [object](const SReturningObject& r) { return r.pObject == object; }),
                         m_vecReturning.end());
    return object;
}

std::wstring CGamePanel::GetHeldName()
{
    const SInput input = ReadInput();
    if (input.PadActive() && input.Pad(4, kHeld))
    {
        return std::wstring();
    }
    return m_sHeldName;
}

void CGamePanel::ReturnHeldItem(int32_t kind)
{
    CBaseEpisod* episode = Episod(*this);
    if (!m_sHeldName.empty() && episode != nullptr)
    {
        episode->ClearPanelItem(m_sHeldName);
    }
    const bool touch = ReadInput().Touch();
    bool listed = ReturnToList(*this, m_apItems, m_nItems, kind, true, touch) ||
                  ReturnToList(*this, m_apHpush, m_nHpush, kind, false, touch);
    if (!listed && FindEntry(m_apHog2Push, m_nHog2Push, m_sHeldName) != nullptr)
    {
        ReturnToList(*this, m_apHog2Push, m_nHog2Push, kind, false, touch);
        listed = true;
    }
    if (!listed && kind != 2 && !m_sHeldName.empty() && m_pHeldModel != nullptr)
    {
        SReturningObject record;
        record.pObject = dynamic_cast<qorgame::CStaticObject3D*>(m_pHeldModel);
        record.vHome = m_vHeldHome;
        if (record.pObject != nullptr)
        {
            record.vPos = record.pObject->GetPosition3D();
        }
        record.fFlight = 0.0f;
        record.sName = m_sHeldName;
        record.sScene = episode != nullptr ? episode->GetTopLevelName() : std::wstring();
        record.bSaved = ReadReturnFlag(m_sHeldName) ? 1 : 0;
        m_vecReturning.push_back(record);
        PlainRun(*this, L"a_return_sfind_" + m_sHeldName);
    }
    m_sHeldName.clear();
    m_pHeldModel = nullptr;
    m_pHeldAttached = nullptr;
    m_nSelected = -1;
    m_nHpushSelected = -1;
    m_bItemsChanged = 1;
}

bool CGamePanel::IsHandEmpty()
{
    return m_sHeldName.empty();
}

bool CGamePanel::IsHeldSelected()
{
    if (m_nSelected < 0 || m_nSelected >= ListCount(m_nItems))
    {
        return false;
    }
    const SPanelItem* item = m_apItems[static_cast<size_t>(m_nSelected)].get();
    return item != nullptr && item->sName == m_sHeldName && item->nType != 0;
}

bool CGamePanel::IsHolding(const std::wstring& name)
{
    return m_sHeldName == name;
}

bool CGamePanel::IsHoldingSceneObject()
{
    return !m_sHeldName.empty() && m_pHeldModel != nullptr && m_bHeldFromList == 0;
}

void CGamePanel::ReturnAllSceneObjects()
{
    ReturnHeldItem(1);
    CBaseEpisod* episode = Episod(*this);
    qorgame::SLogicInfo& info = PartLogic();
    for (size_t i = 0; i < m_vecReturning.size();)
    {
        const SReturningObject record = m_vecReturning[i];
        if (record.pObject == nullptr)
        {
            ++i;
            continue;
        }
        qorgame::SLogicValue* value = nullptr;
        if (m_pEpisode != nullptr && info.FindValue(L"sfind", record.sName, value))
        {
            info.SetValue(L"sfind", record.sName, record.bSaved);
        }
        const std::wstring action = L"a_return_end_sfind_" + record.sName;
        CBaseLevel* scene = nullptr;
        if (episode != nullptr && !record.sScene.empty())
        {
            scene = episode->FindActiveLevel(record.sScene);
            scene = scene != nullptr ? scene : episode->FindLevel(record.sScene);
        }
        if (scene != nullptr)
        {
            scene->RunActionPr(action, 0, nullptr, 0xffffffffu, nullptr);
        }
        else
        {
            PlainRun(*this, action);
        }
        m_vecReturning.erase(m_vecReturning.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CGamePanel::ForgetObject(qorgame::CBaseObject* object)
{
    if (object == nullptr)
    {
        return;
    }
    if (m_pHeldModel == object)
    {
        m_pHeldModel = nullptr;
    }
    if (m_pArrowObject == object)
    {
        m_pArrowObject = nullptr;
    }
    if (m_pHintTarget == object)
    {
        m_pHintTarget = nullptr;
    }
    // Every other pointer the panel keeps into the scene goes too, so none outlives its object.
    if (m_pHeldAttached == object)
    {
        m_pHeldAttached = nullptr;
    }
    for (SHintMark& mark : m_aHintMarks)
    {
        if (mark.pTarget == object)
        {
            mark.pTarget = nullptr;
        }
    }
    m_vecReturning.erase(std::remove_if(m_vecReturning.begin(), m_vecReturning.end(),
                                        [object](const SReturningObject& r) { return r.pObject == object; }),
                         m_vecReturning.end());
    m_vecExitArrows.erase(std::remove_if(m_vecExitArrows.begin(), m_vecExitArrows.end(),
                                         [object](const SExitArrow& a) { return a.pObject == object; }),
                          m_vecExitArrows.end());
    if (m_pCollectionMove)
    {
        m_pCollectionMove->ForgetObject(object);
    }
    if (m_pGhostObjectMove)
    {
        m_pGhostObjectMove->ForgetObject(object);
    }
}

bool CGamePanel::AddHogPushPredmet(const std::wstring& name, bool withForm, const qorgame::Vec3f& start)
{
    if (m_nHpush >= kListSize)
    {
        QOR_LOG_ERROR("", L"Too many HogPushPredmet");
        return false;
    }
    if (SPanelItem* known = FindEntry(m_apHpush, m_nHpush, name))
    {
        known->vStart = start;
        known->vPos = start;
        known->fFlight = 0.0f;
        known->eState = 0;
        ++qorgame::HintRepeatPicks;
        ++qorgame::GetCurrentPlayer().GetCurrentEpisode().ProgressCount;
        RotateRecentPickTimes();
        return false;
    }
    const SPredmetPush* table = FindTableItem(name);
    if (table == nullptr)
    {
        QOR_LOG_ERROR("", L"AddSimpleObject. No find predmet for logic %ls", name.c_str());
        return false;
    }

    const int32_t index = std::max(m_nHpush, 0);
    std::unique_ptr<SPanelItem>& slot = m_apHpush[static_cast<size_t>(index)];
    if (!slot)
    {
        slot = std::make_unique<SPanelItem>();
    }
    SPanelItem& item = *slot;
    m_nHpush = index + 1;
    if (index == 0)
    {
        qorgame::HintPushListOpen = 1;
    }
    const bool sameName = item.sName == name;
    item.bMark = 0;
    item.fMarkTime = 0.0f;
    item.fFlight = 0.0f;
    item.bToFind = 0;
    item.sName = name;
    item.sText = table->KeyTextPanel.m_NameText;
    item.bFlag = table->MiniGamePush ? 1 : 0;

    if (item.pModel && item.pModel.get() == m_pHeldModel)
    {
        m_pHeldModel = nullptr;
        m_pHeldAttached = nullptr;
        m_bHeldFromList = 0;
        m_sHeldName.clear();
    }
    if (!item.pModel || !sameName)
    {
        item.pModel = ShareMesh(*table);
    }
    if (!item.pSmall || !sameName)
    {
        item.pSmall = LoadListModel(name, L"_small", *table);
    }
    if (withForm && (!item.pForm || !sameName))
    {
        item.pForm = LoadListModel(name, L"_form", *table);
    }

    item.vTarget = m_vSmallSlotPos;
    item.vTarget.x += static_cast<float>(index) * m_fSmallSlotStep;
    item.vStart = item.vEnd = item.vPos = item.vTarget;
    item.eState = 1;
    qorgame::SLogicInfo& info = PartLogic();
    if (withForm)
    {
        item.bToFind = 1;
        if (info.GetValue(L"find", name) == 3)
        {
            item.bToFind = 0;
            qorgame::HintPushListOpen = 0;
        }
    }
    bool answer = qorgame::HintPushListOpen != 0;
    if (info.GetValue(L"hpush", name) == 3)
    {
        item.eState = 3;
        item.bToFind = 0;
        qorgame::HintPushListOpen = 0;
        answer = false;
    }
    if (m_nHpush == 10 && answer)
    {
        qorgame::HintLongListOff = 0;
        qorgame::HintLongListOn = 1;
        m_afHintClocks[1] = 0.0f;
    }
    return answer;
}

void CGamePanel::AddHog2PushPredmet(const std::wstring& name, bool withStart, const qorgame::Vec3f& start)
{
    if (m_nHog2Push >= kHog2Size)
    {
        QOR_LOG_ERROR("", L"Too many Hog2PushPredmet");
        return;
    }
    if (FindEntry(m_apHog2Push, m_nHog2Push, name) != nullptr)
    {
        return;
    }
    const SPredmetPush* table = FindTableItem(name);
    if (table == nullptr)
    {
        QOR_LOG_ERROR("", L"AddSimpleObject. No find predmet for logic %ls", name.c_str());
        return;
    }
    if (PartLogic().GetValue(L"push", name) == 3)
    {
        return;
    }
    const int32_t index = std::max(m_nHog2Push, 0);
    std::unique_ptr<SPanelItem>& slot = m_apHog2Push[static_cast<size_t>(index)];
    if (!slot)
    {
        slot = std::make_unique<SPanelItem>();
    }
    SPanelItem& item = *slot;
    m_nHog2Push = index + 1;
    item.bMark = 0;
    item.fMarkTime = 0.0f;
    item.fFlight = 0.0f;
    item.bToFind = 0;
    item.sName = name;
    item.sText = table->KeyTextPanel.m_NameText;
    item.bFlag = table->MiniGamePush ? 1 : 0;
    if (item.pModel && item.pModel.get() == m_pHeldModel)
    {
        // The old model goes; the hand must not keep pointing at it.
        m_pHeldModel = nullptr;
    }
    item.pModel = ShareMesh(*table);
    item.vTarget = qorgame::Vec3f(66.0f * static_cast<float>(index) - 297.0f, 0.0f, -341.0f);
    item.vStart = item.vEnd = item.vPos = item.vTarget;
    item.eState = 1;
    if (withStart)
    {
        item.fFlight = 0.0f;
        item.vStart = item.vPos = start;
        item.eState = 0;
    }
}

bool CGamePanel::IsInHogList(const std::wstring& name)
{
    const SPanelItem* item = FindEntry(m_apHpush, m_nHpush, name);
    return item != nullptr && item->bToFind == 0;
}

void CGamePanel::RotateRecentPickTimes()
{
    qorgame::HintPickTimes[0] = qorgame::HintPickTimes[1];
    qorgame::HintPickTimes[1] = qorgame::HintPickTimes[2];
    qorgame::HintPickTimes[2] = m_afHintClocks[0];
}
