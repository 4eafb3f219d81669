// Scene objects held in the cursor: dropped near home they fly back to their place; the panel's bottom offset, the
// saved flag a returning object restores, and the gamepad's shoulder navigation through the strip and the push list.

#include <algorithm>
#include <cmath>

#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelItemsShared.h"

using namespace gamepanelitems;

float CGamePanel::GetPanelBottomOffset()
{
    const float h = (std::min(FovY, MaxViewHeight) - MinViewHeight) / 2.0f;
    bool plain = m_eMode != kPanelModeMiniGame && m_bIsMenuScene == 0;
    if (plain)
    {
        if (CBaseEpisod* episode = Episod(*this))
        {
            const int32_t state = episode->GetState();
            plain = state != 8 && state != 13 && !episode->IsLevelActive(L"e8back_8_reg_2.xml") &&
                    !episode->IsLevelActive(L"e8back_29.xml");
        }
    }
    return plain ? h - ScreenInsets.bottom : h;
}

bool CGamePanel::ReadReturnFlag(const std::wstring& name)
{
    CBaseEpisod* episode = Episod(*this);
    if (episode == nullptr)
    {
        return false;
    }
    const std::wstring flag = L"sf_" + name;
    const std::wstring alt = L"tsf_" + name;
    qorgame::SEpisodeSaveInfo& slot = qorgame::GetCurrentPlayer().GetCurrentEpisode();
    const qorgame::SBaseSaveInfo* record = nullptr;
    if (episode->IsTopLevelGlobal())
    {
        auto found = slot.GlobalSaves.find(L"global");
        record = found != slot.GlobalSaves.end() ? &found->second : nullptr;
    }
    else
    {
        auto found = slot.BackSaves.find(episode->GetTopLevelName());
        record = found != slot.BackSaves.end() ? &found->second.SceneValues : nullptr;
    }
    bool value = false;
    if (record != nullptr)
    {
        record->GetVisible(flag.c_str(), alt.c_str(), value);
    }
    return value;
}

namespace
{

void ReturnHeldObjectHome(CGamePanel& panel)
{
    const std::wstring name = panel.m_sHeldName;
    CBaseEpisod* episode = Episod(panel);
    if (episode != nullptr)
    {
        episode->ClearPanelItem(name);
    }
    if (auto* model = dynamic_cast<qorgame::CStaticObject3D*>(panel.m_pHeldModel))
    {
        SReturningObject record;
        record.pObject = model;
        record.vHome = panel.m_vHeldHome;
        record.vPos = model->GetPosition3D();
        record.fFlight = 0.0f;
        record.sName = name;
        record.sScene = episode != nullptr ? episode->GetTopLevelName() : std::wstring();
        record.bSaved = panel.ReadReturnFlag(name) ? 1 : 0;
        panel.m_vecReturning.push_back(record);
    }
    PlainRun(panel, L"a_return_sfind_" + name);
}

} // namespace

void CGamePanel::UpdateDrop(float dt, qorgame::CMouseCursor* cursor)
{
    CBaseEpisod* episode = Episod(*this);
    if (cursor != nullptr && episode != nullptr)
    {
        const SInput input = ReadInput();
        const bool cancel = (input.Mouse(1, kReleased) && !input.Mouse(0, kReleased)) ||
                            (input.Pad(kPadB, kReleased) && IsHoldingSceneObject());
        if (cancel && !m_sHeldName.empty())
        {
            ReturnHeldObjectHome(*this);
            m_sHeldName.clear();
            m_pHeldModel = nullptr;
        }
        else if (m_bHoldStarted != 0)
        {
            m_bHoldStarted = 0;
        }
        else if (input.Mouse(0, kReleased) && !m_sHeldName.empty() && m_pHeldModel != nullptr && m_bHeldFromList == 0)
        {
            const qorgame::Vec3f pointer = cursor->GetPosition3D(false);
            qorgame::Vec3f home = m_vHeldHome;
            CBaseLevel* top = episode->GetTopLevel();
            if (top != nullptr)
            {
                home.z += top->m_vScrollOffset.z;
            }
            bool back = DistanceXZ(pointer, home) < 25.0f;
            auto* held = dynamic_cast<qorgame::CBaseGeometryObject*>(m_pHeldModel);
            if (!back && !input.Touch() && held != nullptr)
            {
                back = DistanceXZ(held->GetPosition3D(), home) < 25.0f;
            }
            if (!back && m_pHeldAttached != nullptr)
            {
                const qorgame::Vec3f moved(pointer.x + 47.0f, pointer.y, pointer.z - 30.0f);
                auto* zone = dynamic_cast<qorgame::CTriangleObject3D*>(m_pHeldAttached);
                back = zone != nullptr && (zone->PickOrthoPointY(pointer, 0) || zone->PickOrthoPointY(moved, 0));
            }
            if (back)
            {
                ReturnHeldObjectHome(*this);
                m_sHeldName.clear();
                m_pHeldAttached = nullptr;
                m_pHeldModel = nullptr;
            }
        }
    }

    qorgame::SLogicInfo& info = qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
    for (size_t i = 0; i < m_vecReturning.size();)
    {
        SReturningObject& record = m_vecReturning[i];
        record.fFlight += 3.0f * dt;
        const float t = std::min(record.fFlight, 1.0f);
        const float d = DistanceXZ(record.vPos, record.vHome);
        qorgame::Vec3f at = Lerp(record.vPos, record.vHome, t);
        at.z += (1.0f - t) * record.fFlight * 4.0f * 0.3f * d;
        if (auto* object = dynamic_cast<qorgame::CBaseGeometryObject*>(record.pObject))
        {
            object->SetPosition3D(at);
        }
        if (record.fFlight <= 1.0f)
        {
            ++i;
            continue;
        }
        if (info.GetValue(L"sfind", record.sName) == 1)
        {
            // The value stays found; the scenes hear of it again through the episode's state record.
            info.SetValue(L"sfind", record.sName, 1);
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
            else if (m_pEpisode != nullptr)
            {
                PlainRun(*this, action);
            }
        }
        PlaySound(L"I_Popadanie_obekta");
        m_vecReturning.erase(m_vecReturning.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CGamePanel::NavigateItemsWithGamepad(float dt, qorgame::CMouseCursor* cursor)
{
    m_bPadUsed = 1;
    const SInput input = ReadInput();
    CBaseEpisod* episode = Episod(*this);
    if (episode != nullptr && input.Pad(kPadDown, kReleased))
    {
        const int32_t state = episode->GetState();
        CBaseLevel* top = episode->GetTopLevel();
        if (state != 8 && state != 9 && state != 13 && state != 14 && top != nullptr)
        {
            top->ClickGamepadHighlight();
        }
    }
    const bool pushList = IsMode(*this, kPanelModeHpush) || IsMode(*this, kPanelModeHpushForm);
    int32_t& selected = pushList ? m_nHpushSelected : m_nSelected;
    if (selected < 0)
    {
        return;
    }
    int32_t step = 0;
    if (input.Pad(kPadR, kPressed))
    {
        m_fPadRepeat = m_fPadRepeatDelay;
        step = 1;
    }
    else if (input.Pad(kPadL, kPressed))
    {
        m_fPadRepeat = m_fPadRepeatDelay;
        step = -1;
    }
    else if (input.Pad(kPadR, 2) || input.Pad(kPadL, 2))
    {
        m_fPadRepeat -= dt;
        if (m_fPadRepeat <= 0.0f)
        {
            m_fPadRepeat = 0.2f * m_fPadRepeatDelay;
            step = input.Pad(kPadR, 2) ? 1 : -1;
        }
    }
    if (input.Pad(kPadR, kReleased) || input.Pad(kPadL, kReleased))
    {
        m_fPadRepeat = m_fPadRepeatDelay;
    }

    const int32_t before = selected;
    const bool heldFromPanel = !m_sHeldName.empty() && m_bHeldFromList != 0;
    if (step != 0 && IsMode(*this, kPanelModePush) &&
        ((m_sHeldName.empty() && GetPrevCursorKind() == 1) || heldFromPanel))
    {
        if (step > 0)
        {
            m_nSelected = std::min(m_nSelected + 1, m_nItems - 1);
            if (m_nSelected >= m_nFirstVisible + kVisible)
            {
                ScrollItems(m_nFirstVisible + 1);
            }
        }
        else
        {
            m_nSelected = std::max(m_nSelected - 1, 0);
            if (m_nSelected < m_nFirstVisible)
            {
                ScrollItems(m_nFirstVisible - 1);
            }
        }
    }
    else if (step != 0 && pushList && heldFromPanel)
    {
        for (int32_t i = m_nHpushSelected + step; i >= 0 && i < ListCount(m_nHpush); i += step)
        {
            const SPanelItem& item = *m_apHpush[static_cast<size_t>(i)];
            if (item.eState == 1 && item.bToFind == 0)
            {
                m_nHpushSelected = i;
                break;
            }
        }
    }

    ItemList& list = pushList ? m_apHpush : m_apItems;
    const int32_t count = pushList ? m_nHpush : m_nItems;
    if (selected != before && !m_sHeldName.empty())
    {
        const int32_t now = selected;
        if (before >= 0 && before < ListCount(count) && list[static_cast<size_t>(before)]->sName == m_sHeldName)
        {
            PutBack(*this, list, count, !pushList, input);
        }
        if (now >= 0 && now < ListCount(count) && list[static_cast<size_t>(now)]->eState != 4)
        {
            TakeEntry(*this, *list[static_cast<size_t>(now)], now, !pushList, false);
        }
    }
    if (input.PadActive() && selected >= 0 && selected < ListCount(count))
    {
        ShowLabel(*this, cursor, *list[static_cast<size_t>(selected)]);
    }
}
