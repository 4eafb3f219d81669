// The object pass: once a frame the scene that has the pointer updates and swings its records, hit-tests the
// pointer against the pick meshes and hands the result to the pointer dispatch, with the press and release
// bookkeeping that makes a click.
//
// A dispatch runs actions, and an action may reload the scene (a mini-game's hook calls LoadBack), which releases
// the table in the middle of the walk. So the walk goes by index, reads the table's size again after every call
// that may run actions, and keeps no record reference or pointer across such a call.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "app/EngineGlobals.h"
#include "gui/GUIForm.h"
#include "input/BaseInputGamepad.h"
#include "input/InputMouseWinClassic.h"
#include "logic/LogicGlobals.h"
#include "objects/BaseGeometryObject.h"
#include "objects/MouseCursor.h"
#include "objects/TriangleObject3D.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"

qorgame::CTriangleObject3D* g_pBackArrowZone = nullptr;
uint8_t g_bUpperZoneOpen = 0;

namespace
{
constexpr float kPickTwoPi = 6.2831855f;
// The left mouse button and the gamepad button that clicks while an item is held.
constexpr unsigned char kPickLeftButton = 0;
constexpr unsigned char kPickGamepadButton = 3;
constexpr int32_t kPickButtonDown = 1;
constexpr int32_t kPickButtonUp = 4;

bool PickAutoSkipOn()
{
    return qorgame::DebugSkipMode != 0;
}

// The record takes part in the current scene mode: no modes means every mode.
bool PickPassesMode(const SBackObject& record)
{
    if (record.m_arModes.empty())
    {
        return true;
    }
    const int32_t mode = qorgame::GetCurrentPlayer().SceneMode;
    return std::find(record.m_arModes.begin(), record.m_arModes.end(), mode) != record.m_arModes.end();
}

// The one-shot request of the effect command "find" takes the pick meshes named like "xK..." or "xHK...".
bool PickIsFindPattern(const std::wstring& name)
{
    return (name.size() >= 2 && name[1] == L'K') || (name.size() >= 3 && name[1] == L'H' && name[2] == L'K');
}

// The gamepad stands in for the left button only while the player holds an item under a gear cursor.
bool PickGamepadButton(CScenePanelLink* panel, int32_t state)
{
    if (panel == nullptr)
    {
        return false;
    }
    const int32_t kind = panel->GetCursorKind();
    if (kind != 1 && kind != 8)
    {
        return false;
    }
    qorcore::CBaseInputGamepad* gamepad = qorcore::CGlobalGamepadGetInstance();
    return gamepad != nullptr && gamepad->IsButton(kPickGamepadButton, state) && !panel->IsHandEmpty();
}

bool PickButton(int32_t state)
{
    return qorcore::CGlobalMouseGetInstance()->IsButton(kPickLeftButton, state) ||
           PickGamepadButton(GetSceneGamePanel(), state);
}
} // namespace

void CBaseBack::UpdatePicking(float seconds, qorgame::CMouseCursor* cursor, bool noPick)
{
    Vec3f point;
    if (cursor != nullptr && g_pCamera != nullptr)
    {
        point = g_pCamera->OrthoScreenToWorld(FovX, FovY, cursor->GetPosition2D(true), true);
    }

    float bestHeight = -10000.0f;
    int32_t best = -1;
    bool bestClickThrough = false;
    m_iTipState = -1;
    m_sTipItem.clear();
    m_bItemUsed = 0;

    const int32_t clicked = PickButton(kPickButtonUp) ? 1 : 0;
    if (!PickAutoSkipOn())
    {
        m_iSkipTarget = -1;
    }

    UpdateDeveloperSelection();
    if (m_bSelectModel != 0 || m_bSelectTriangle != 0)
    {
        noPick = true;
    }

    for (size_t i = 0; i < m_arObjects.size(); ++i)
    {
        const int32_t index = static_cast<int32_t>(i);
        {
            SBackObject& record = m_arObjects[i];
            if (record.m_bVisible != 0 && record.m_pModel != nullptr && record.m_bUpdate != 0 &&
                record.m_bNoUpdate == 0 && PickPassesMode(record))
            {
                if (record.m_fSpeed != 0.0f)
                {
                    if (auto* geometry = dynamic_cast<qorgame::CBaseGeometryObject*>(record.m_pModel))
                    {
                        geometry->RotateAxisY(record.m_fSpeed * seconds);
                    }
                }
                if (record.m_bFormObject == 0)
                {
                    record.m_pModel->Update(seconds, cursor);
                }
            }
        }
        if (i >= m_arObjects.size())
        {
            break;
        }

        if (m_iLock == 0 && !noPick)
        {
            const SBackObject& record = m_arObjects[i];
            const bool pickable = record.m_bUpdate != 0 && record.m_pTriangle != nullptr && record.m_bActive != 0 &&
                                  record.m_iState == 1 && PickPassesMode(record);
            if (pickable && m_bPickFindObjects != 0 && PickIsFindPattern(record.m_sTriangleModel))
            {
                DispatchPointer(index, 1, cursor);
            }
            // A record's pick mesh is always a triangle object (the loader makes no other kind), so the cast
            // needs no type test; one per record and frame would cost more than the pick itself.
            auto* triangle = pickable && i < m_arObjects.size()
                                 ? static_cast<qorgame::CTriangleObject3D*>(m_arObjects[i].m_pTriangle)
                                 : nullptr;
            float height = 0.0f;
            if (triangle != nullptr && triangle->PickOrthoPointY(point, height, 0))
            {
                const bool clickThrough = m_arObjects[i].m_bActivateFlag != 0;
                if (height <= bestHeight)
                {
                    if (clickThrough)
                    {
                        PickObject(index, clicked, cursor, false);
                    }
                }
                else
                {
                    bestHeight = height;
                    // Judged before the previous best's dispatch, which may change the table.
                    const bool heldBack = PickAutoSkipOn() && clicked == 1 && g_pBackArrowZone != nullptr &&
                                          triangle == g_pBackArrowZone && index != m_iSkipTarget;
                    if (best != -1 && bestClickThrough)
                    {
                        PickObject(best, clicked, cursor, false);
                    }
                    if (!heldBack)
                    {
                        best = index;
                    }
                    bestClickThrough = clickThrough;
                }
            }
        }
        if (i >= m_arObjects.size())
        {
            break;
        }

        if (m_arObjects[i].m_fSwingFreq != 0.0f)
        {
            const std::wstring name = m_arObjects[i].m_sNameModel;
            UpdateSwing(name, seconds);
        }
    }

    m_bPickFindObjects = 0;

    if (m_iLock == 0 && !noPick)
    {
        PickObject(best, clicked, cursor, clicked == 1);
        CScenePanelLink* panel = GetSceneGamePanel();
        if (panel != nullptr && !m_arEvents.empty() && m_arEvents.front() == 8 && best != -1 &&
            best == m_iPanelCursorObject)
        {
            panel->UpdateCursor(seconds, cursor);
        }
    }

    if (clicked == 1)
    {
        // Taken out first: a dispatch may release the scene's lists.
        std::vector<int32_t> deferred;
        deferred.swap(m_arDeferredClicks);
        std::reverse(deferred.begin(), deferred.end());
        for (int32_t index : deferred)
        {
            if (m_iLock != 0 || noPick)
            {
                break;
            }
            PickObject(index, 1, cursor, true);
        }
        m_arDeferredClicks.clear();
        m_arPressedObjects.clear();
    }

    if (m_iTipState == 1)
    {
        ShowItemTip(m_sTipItem, true, false);
    }
    else if (m_iTipState == 2)
    {
        ShowItemTip(m_sTipItem, true, true);
    }

    if (m_pForm != nullptr)
    {
        m_pForm->Update(seconds, cursor);
    }

    if (clicked == 1)
    {
        m_iSkipTarget = -1;
    }

    m_fPhase += seconds;
    if (m_fPhase > kPickTwoPi)
    {
        m_fPhase -= kPickTwoPi;
    }
}

uint32_t CBaseBack::PickObject(int32_t index, int32_t clicked, qorgame::CMouseCursor* cursor, bool direct)
{
    if (PickButton(kPickButtonDown))
    {
        m_arPressedObjects.push_back(index);
        return DispatchPointer(index, clicked, cursor);
    }
    if (clicked != 1)
    {
        return DispatchPointer(index, clicked, cursor);
    }
    if (!direct)
    {
        m_arDeferredClicks.push_back(index);
        return 0;
    }
    if (index == -1)
    {
        return DispatchPointer(-1, 0, cursor);
    }
    // While the auto-skip runs, only its chosen target may click the skip portal.
    if (PickAutoSkipOn() && g_pBackArrowZone != nullptr && index >= 0 &&
        static_cast<size_t>(index) < m_arObjects.size() &&
        m_arObjects[static_cast<size_t>(index)].m_pTriangle == g_pBackArrowZone && m_iSkipTarget != index)
    {
        return 0;
    }
    const bool pressed =
        std::find(m_arPressedObjects.begin(), m_arPressedObjects.end(), index) != m_arPressedObjects.end();
    return DispatchPointer(index, pressed ? 1 : 0, cursor);
}

void CBaseBack::UpdateSwing(const std::wstring& modelName, float seconds)
{
    auto found = m_mapModels.find(modelName);
    if (found == m_mapModels.end() || found->second < 0 || static_cast<size_t>(found->second) >= m_arObjects.size())
    {
        return;
    }
    SBackObject& record = m_arObjects[static_cast<size_t>(found->second)];
    record.m_fSwingPhase1 += seconds * record.m_fSwingFreq;
    if (record.m_fSwingPhase1 > kPickTwoPi)
    {
        record.m_fSwingPhase1 -= kPickTwoPi;
    }
    record.m_fSwingPhase2 += seconds * record.m_fSwingFreq;
    if (record.m_fSwingPhase2 > kPickTwoPi)
    {
        record.m_fSwingPhase2 -= kPickTwoPi;
    }
    if (auto* model = dynamic_cast<qorgame::CBaseGeometryObject*>(record.m_pModel))
    {
        model->SetPosition3D(Vec3f(
            record.m_vSwingBase.x + record.m_fSwingOffsetX + record.m_fSwingAmplitude * std::sin(record.m_fSwingPhase1),
            record.m_vSwingBase.y, record.m_vSwingBase.z + record.m_fSwingOffsetZ + std::sin(record.m_fSwingPhase2)));
    }
}

bool CBaseBack::GetHeldItemOffset(float& offset)
{
    offset = 0.0f;
    return false;
}

void CBaseBack::ClickGamepadHighlight() {}
