// The handlers of a click on an object the scene's logic info lists, by its group: items to find are taken and
// counted, an item to pick up goes into the hand, a zone takes the item the player holds, a piece of an object made
// of pieces is crossed off. A deletion action ("del_" + group + "_" + item) that consumes the click replaces the
// standard behaviour.
//
// Every deletion action may change the lists or release the table, so a record is reached by index again after
// each action (a record the table no longer holds ends the handler) and a piece is looked up again.

#include <algorithm>
#include <string>

#include "core/DebugLog.h"
#include "input/InputMouseWinClassic.h"
#include "logic/LogicInfo.h"
#include "objects/BaseGeometryObject.h"
#include "particles/BaseParamInitEmiter.h"
#include "particles/ParticleSystem.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"
#include "sound/GManagerSound.h"

namespace
{
const wchar_t* const kKindsSourceName = L"GameSource\\Source\\Levels\\BaseBack";
constexpr uint32_t kKindsAllFields = static_cast<uint32_t>(-1);

SBackObject* KindsRecord(std::vector<SBackObject>& table, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)] : nullptr;
}

qorgame::SLogicInfo& KindsLogic()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
}

// The needed count of a use zone's logic value is more than the player has of the item.
bool KindsNotEnough(const qorgame::SLogicValue& value, const std::wstring& item)
{
    return value.param > 1 && value.param > qorgame::GetCurrentPlayer().GetPredmetCount(item);
}
} // namespace

int32_t CBaseBack::ClickSimpleObject(int32_t index, const wchar_t* group, const wchar_t* item)
{
    CScenePanelLink* panel = GetSceneGamePanel();
    if (panel == nullptr || group == nullptr || item == nullptr || KindsRecord(m_arObjects, index) == nullptr)
    {
        return 0;
    }
    const std::wstring groupName = group;
    const std::wstring itemName = item;
    const std::wstring deletion = L"del_" + groupName + L"_" + itemName;

    // A: touch input always takes the click (dropping what the hand holds); else the hand must be empty.
    auto handCheckA = [&]() -> bool
    {
        if (qorcore::CGlobalMouseGetInstance()->IsActiveTouch())
        {
            if (!panel->IsHandEmpty())
            {
                panel->ReleaseHand(1);
            }
            return true;
        }
        return panel->IsHandEmpty();
    };
    // D: the deletion action on the episode, then the logic value solved. False when the action consumed the click.
    auto deleteAndSolve = [&](bool count) -> bool
    {
        if (m_pEpisode == nullptr)
        {
            return true;
        }
        if (!m_pEpisode->RunAction(deletion, 0, nullptr, kKindsAllFields, nullptr))
        {
            return false;
        }
        if (m_pEpisode != nullptr)
        {
            SBackObject* record = KindsRecord(m_arObjects, index);
            m_pEpisode->MarkSolved(groupName, itemName, record != nullptr ? record->m_pModel : nullptr, count);
        }
        return true;
    };
    // T: the object is taken, in the record and in the saved state.
    auto take = [&]()
    {
        ClearSaveVisible(index);
        ClearSaveActive(index);
        ClearSaveState(index);
        if (SBackObject* record = KindsRecord(m_arObjects, index))
        {
            record->m_bVisible = 0;
            record->m_bActive = 0;
            record->m_iState = 3;
        }
        SetSaveState(index, 3);
    };
    // C: a sub-scene lowers the remaining-object count of its region in the parent.
    auto count = [&]()
    {
        if (m_pParent != nullptr)
        {
            KindsLogic().DecSubRegionEnd(m_pParent->GetName(), GetName());
        }
    };
    auto clickSound = [&]()
    {
        if (m_pManagedSounds != nullptr)
        {
            m_pManagedSounds->AddSound(L"I_Klik_po_iskomomu_obektu", 1.0f, 0.0f, true);
        }
    };
    auto handEmpty = [&]() { return panel->IsHandEmpty(); };
    // After an action: the table may have been released under the handler.
    auto gone = [&]() { return KindsRecord(m_arObjects, index) == nullptr; };

    if (groupName == L"find")
    {
        if (!handCheckA())
        {
            return 0;
        }
        if (!deleteAndSolve(false))
        {
            return 2;
        }
        if (gone())
        {
            return 0;
        }
        take();
        RemoveHighlight(index, false);
        count();
        clickSound();
        return 0;
    }
    if (groupName == L"sfind")
    {
        if (!handCheckA())
        {
            return 0;
        }
        SBackObject& record = *KindsRecord(m_arObjects, index);
        record.m_bVisible = 0;
        record.m_bActive = 0;
        clickSound();
        if (record.m_pModel != nullptr)
        {
            panel->PickUpItem(itemName, record.m_pModel, record.m_pTriangle);
        }
        if (m_pEpisode != nullptr && !m_pEpisode->RunAction(deletion, 0, nullptr, kKindsAllFields, nullptr))
        {
            return 2;
        }
        if (!gone())
        {
            RemoveHighlight(index, false);
        }
        return 0;
    }
    if (groupName == L"free")
    {
        if (!handCheckA())
        {
            return 0;
        }
        if (!deleteAndSolve(true))
        {
            return 2;
        }
        if (gone())
        {
            return 0;
        }
        count();
        take();
        clickSound();
        return 0;
    }
    if (groupName == L"push" || groupName == L"spush" || groupName == L"hpush")
    {
        const std::wstring held = panel->GetHeldItem();
        if (held.empty())
        {
            if (m_bTipLock == 0)
            {
                m_iTipState = 0;
                if (m_bItemUsed == 0)
                {
                    ShowItemTip(itemName, false, false);
                }
            }
            m_bTipLock = 0;
            return 0;
        }
        qorgame::SLogicValue* value = nullptr;
        // 0 accept, 1 wrong item, 2 not enough.
        int32_t message = 0;
        if (held == itemName)
        {
            if (groupName == L"push" && KindsLogic().FindValue(L"push", itemName, value) &&
                KindsNotEnough(*value, itemName))
            {
                message = 2;
            }
        }
        else if (groupName == L"push")
        {
            if (KindsLogic().FindValue(L"push", itemName, value) && value->names.count(held) != 0)
            {
                message = KindsNotEnough(*value, held) ? 2 : 0;
            }
            else
            {
                message = 1;
            }
        }
        else if (groupName == L"hpush")
        {
            message = KindsLogic().FindValue(L"hpush", itemName, value) && value->names.count(held) != 0 ? 0 : 1;
        }
        else
        {
            message = 1;
        }
        if (message != 0)
        {
            if (m_bTipLock == 0 && m_iTipState == -1)
            {
                m_iTipState = message;
                m_sTipItem = itemName;
            }
            return 0;
        }

        m_iTipState = 0;
        if (m_pEpisode != nullptr)
        {
            if (!m_pEpisode->RunAction(deletion, 0, nullptr, kKindsAllFields, nullptr))
            {
                return 2;
            }
            if (groupName == L"spush" && m_pEpisode != nullptr)
            {
                m_pEpisode->MarkSolved(L"sfind", itemName, nullptr, false);
                SolveInfoObject(L"sfind", itemName);
            }
            if (m_pEpisode != nullptr)
            {
                m_pEpisode->MarkSolved(groupName, itemName, nullptr, true);
            }
        }
        if (CScenePanelLink* current = GetSceneGamePanel())
        {
            current->ReleaseHand(2);
        }
        if (gone())
        {
            return 0;
        }
        SetSaveVisible(index, true);
        SetSaveActive(index, false);
        SBackObject& record = *KindsRecord(m_arObjects, index);
        record.m_bVisible = 1;
        record.m_bActive = 0;
        record.m_iState = 3;
        SetSaveState(index, 3);
        EndGlow(index);
        RemoveHighlight(index, false);
        count();
        ClearTip(true);
        m_bItemUsed = 1;
        return 0;
    }

    // The groups taken by a click with an empty hand; "hog" needs no empty hand.
    struct SKindsTakeRule
    {
        const wchar_t* group;
        bool handCheck;
        bool countFound;
        bool highlight;
        bool countRegion;
        bool sound;
    };
    static const SKindsTakeRule kRules[] = {
        {L"mouse", true, false, true, true, false},      {L"hog", false, true, true, true, false},
        {L"click", true, false, false, false, false},    {L"morph", true, true, false, false, true},
        {L"collection", true, true, false, false, true}, {L"lupa", true, false, false, false, false},
    };
    for (const SKindsTakeRule& rule : kRules)
    {
        if (groupName != rule.group)
        {
            continue;
        }
        if (rule.handCheck && !handEmpty())
        {
            return 0;
        }
        if (groupName == L"morph")
        {
            std::vector<std::wstring>& morphs = qorgame::GetCurrentPlayer().MorphItems;
            if (std::find(morphs.begin(), morphs.end(), itemName) == morphs.end())
            {
                morphs.push_back(itemName);
            }
        }
        else if (groupName == L"collection")
        {
            qorgame::GetCurrentPlayer().AddCollectionItem(itemName);
        }
        if (!deleteAndSolve(rule.countFound))
        {
            return 2;
        }
        if (gone())
        {
            return 0;
        }
        take();
        if (rule.highlight)
        {
            RemoveHighlight(index, false);
        }
        if (rule.countRegion)
        {
            count();
        }
        if (rule.sound)
        {
            clickSound();
        }
        return 0;
    }
    return 0;
}

int32_t CBaseBack::ClickComplexPiece(int32_t index, const wchar_t* group, const wchar_t* item)
{
    CScenePanelLink* panel = GetSceneGamePanel();
    if (panel == nullptr || group == nullptr || item == nullptr)
    {
        return 0;
    }
    const std::wstring groupName = group;
    const std::wstring itemName = item;

    // The piece's number, looked up afresh each time: the actions between may change the lists.
    int32_t number = 0;
    auto lookUp = [&]() -> bool
    {
        InfoKusokMap::value_type* groupEntry = nullptr;
        SInfoKusokObject* object = nullptr;
        SInfoKusok* piece = nullptr;
        if (!FindInfoKusokByIndex(index, groupEntry, object, piece) || KindsRecord(m_arObjects, index) == nullptr)
        {
            QOR_LOG_ERROR_FROM("", kKindsSourceName, L"No find comlex kusok pref = %ls name = %ls ind_obj = %i",
                               groupName.c_str(), itemName.c_str(), static_cast<int>(index));
            return false;
        }
        number = piece->num;
        return true;
    };
    // A taken piece leaves the pieces in play.
    auto removePiece = [&]()
    {
        InfoKusokMap::value_type* groupEntry = nullptr;
        SInfoKusokObject* object = nullptr;
        SInfoKusok* piece = nullptr;
        if (FindInfoKusokByIndex(index, groupEntry, object, piece))
        {
            const auto at = object->piecesInPlay.begin() + (piece - object->piecesInPlay.data());
            if (at >= object->piecesInPlay.begin() && at < object->piecesInPlay.end())
            {
                object->piecesInPlay.erase(at);
            }
        }
    };
    auto take = [&]()
    {
        ClearSaveVisible(index);
        ClearSaveActive(index);
        ClearSaveState(index);
        if (SBackObject* record = KindsRecord(m_arObjects, index))
        {
            record->m_bVisible = 0;
            record->m_bActive = 0;
            record->m_iState = 3;
        }
        SetSaveState(index, 3);
    };
    auto count = [&]()
    {
        if (m_pParent != nullptr)
        {
            KindsLogic().DecSubRegionEnd(m_pParent->GetName(), GetName());
        }
    };
    auto sceneConsumed = [&](const std::wstring& name)
    { return RunActionPr(name, 0, nullptr, kKindsAllFields, nullptr) == 0; };
    auto episodeConsumed = [&](const std::wstring& name)
    { return m_pEpisode != nullptr && !m_pEpisode->RunAction(name, 0, nullptr, kKindsAllFields, nullptr); };
    auto objectName = [&]() { return KindsRecord(m_arObjects, index)->m_sTriangleModel; };
    const std::wstring pieceName = L"del_" + groupName + L"_" + itemName + L"_kus";
    const std::wstring wholeName = L"del_" + groupName + L"_" + itemName;

    if (groupName == L"find")
    {
        if (!panel->IsHandEmpty() || !lookUp())
        {
            return 0;
        }
        // The episode refuses every piece of an item to find, so the click ends here.
        if (m_pEpisode == nullptr || !m_pEpisode->CanTakePiece(groupName, itemName, number))
        {
            return 0;
        }
        return 0;
    }
    if (groupName == L"hog")
    {
        if (!panel->IsHandEmpty() && (panel->IsPanelModeStackEmpty() || panel->GetPanelModeTop() == -1))
        {
            return 0;
        }
        if (!lookUp())
        {
            return 0;
        }
        const std::wstring ownName = L"del_" + objectName();
        if (!IsActionRunning(ownName) && sceneConsumed(ownName))
        {
            return 2;
        }
        if (!lookUp())
        {
            return 0;
        }
        if (m_pEpisode != nullptr)
        {
            if (episodeConsumed(pieceName))
            {
                return 2;
            }
            if (!lookUp())
            {
                return 0;
            }
            if (IsLastPiece(groupName, itemName, index))
            {
                if (episodeConsumed(wholeName))
                {
                    return 2;
                }
                if (!lookUp())
                {
                    return 0;
                }
            }
            if (m_pEpisode != nullptr)
            {
                m_pEpisode->TakeComplexPiece(groupName, itemName, number, this,
                                             KindsRecord(m_arObjects, index)->m_pModel, true);
            }
            if (KindsRecord(m_arObjects, index) == nullptr)
            {
                return 0;
            }
        }
        removePiece();
        take();
        CScenePanelLink* current = GetSceneGamePanel();
        const int32_t top = current != nullptr && !current->IsPanelModeStackEmpty() ? current->GetPanelModeTop() : -1;
        if (current == nullptr || current->IsPanelModeStackEmpty() || (top != 2 && top != 3))
        {
            PlayPieceEffect(index, 0, 0);
        }
        if (current != nullptr && !current->IsPanelModeStackEmpty())
        {
            current->PopPanelMode();
        }
        count();
        if (m_pManagedSounds != nullptr)
        {
            m_pManagedSounds->AddSound(L"I_Klik_po_iskomomu_obektu", 1.0f, 0.0f, true);
            m_pManagedSounds->AddSound(L"I_Vycherkivanie", 1.0f, 0.0f, true);
        }
        return 0;
    }
    if (groupName == L"push")
    {
        const std::wstring held = panel->GetHeldItem();
        if (!lookUp())
        {
            return 0;
        }
        std::wstring needed;
        if (!KindsLogic().GetSadanieKusokName(groupName, itemName, number, needed))
        {
            needed.clear();
        }
        if (held.empty())
        {
            if (m_bTipLock == 0 && m_bItemUsed == 0)
            {
                if (!needed.empty())
                {
                    ShowTips(needed);
                }
                else
                {
                    ShowItemTip(itemName, false, false);
                }
            }
            m_bTipLock = 0;
            return 0;
        }
        qorgame::SLogicSadanie* task = nullptr;
        const bool accepted =
            held == itemName || (KindsLogic().FindSadanie(L"push", itemName, task) && task->names.count(held) != 0);
        if (!accepted)
        {
            if (m_bTipLock == 0 && m_iTipState == -1)
            {
                m_iTipState = 1;
                m_sTipItem = itemName;
            }
            return 0;
        }
        m_iTipState = 0;
        if (!lookUp())
        {
            return 0;
        }
        if (sceneConsumed(L"del_" + objectName()))
        {
            return 2;
        }
        if (!lookUp())
        {
            return 0;
        }
        if (m_pEpisode != nullptr)
        {
            if (episodeConsumed(pieceName))
            {
                return 2;
            }
            if (!lookUp())
            {
                return 0;
            }
            if (IsLastPiece(groupName, itemName, index))
            {
                if (episodeConsumed(wholeName))
                {
                    return 2;
                }
                if (CScenePanelLink* current = GetSceneGamePanel())
                {
                    current->ReleaseHand(2);
                }
                if (!lookUp())
                {
                    return 0;
                }
            }
            if (m_pEpisode != nullptr)
            {
                m_pEpisode->TakeComplexPiece(groupName, itemName, number, nullptr, nullptr, true);
            }
            if (KindsRecord(m_arObjects, index) == nullptr)
            {
                return 0;
            }
        }
        removePiece();
        take();
        RemoveHighlight(index, false);
        EndGlow(index);
        count();
        ClearTip(true);
        m_bItemUsed = 1;
        return 0;
    }
    return 0;
}

void CBaseBack::PlayPieceEffect(int32_t index, int32_t a, int32_t b)
{
    SBackObject* record = KindsRecord(m_arObjects, index);
    auto* model = record != nullptr ? dynamic_cast<qorgame::CBaseGeometryObject*>(record->m_pModel) : nullptr;
    if (model == nullptr || m_pParticles == nullptr)
    {
        return;
    }
    // A small burst over the model's extent in the scene plane, raised above the scene.
    const qormath::AABBox3<float> box = model->GetAABBox(qorgame::kBoxLocal);
    constexpr float kGrow = 50.0f;
    qorgame::CBaseParamInitEmiter block;
    block.m_StateName = L"pm_fv_part1";
    block.m_TextureFile = L"e_part_01.tga";
    block.m_RenderSettingsName = L"MT_PARTICLE_OVERLAY";
    block.m_RenderCount = 2;
    block.m_MaxCount = 1;
    block.m_QuadRect[0] = box.vMin.x - kGrow;
    block.m_QuadRect[1] = box.vMin.z - kGrow;
    block.m_QuadRect[2] = box.vMax.x + kGrow;
    block.m_QuadRect[3] = box.vMax.z + kGrow;
    block.m_RectSize[0] = block.m_QuadRect[2] - block.m_QuadRect[0];
    block.m_RectSize[1] = block.m_QuadRect[3] - block.m_QuadRect[1];
    block.m_Factor1 = 1.0f;
    block.m_Factor2 = 1.0f;
    block.m_Factor3 = 0.0f;
    const Vec3f position = model->GetPosition3D();
    block.m_Position = qorgame::PPVec3(position.x, 100.0f, position.z);
    m_pParticles->AddEmiter(&block, 1.0f);
}
