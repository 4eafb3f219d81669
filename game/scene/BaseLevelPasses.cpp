// The per-frame passes the episode runs on the scenes it shows: the top scene's update with its input and its
// region close and completion, the scenes below it, the scenes in a transition; the event queue's rules; the zoom
// and pan input; the drawing passes.

#include <algorithm>
#include <cmath>

#include "gui/GUIBaseObject.h"
#include "input/BaseInputGamepad.h"
#include "input/InputMouseWinClassic.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "particles/ParticleSystem.h"
#include "render/BaseRenderSystem.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "scene/SceneClip.h"

namespace
{
// The cursor's place in the view; the origin without a cursor.
qorgame::Vec3f LevelCursorPosition(qorgame::CMouseCursor* cursor)
{
    return cursor != nullptr ? cursor->GetPosition3D(false) : qorgame::Vec3f();
}

bool LevelSceneNamesEqual(const std::wstring& a, const std::wstring& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](wchar_t x, wchar_t y)
                      { return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y)); });
}

// The record takes part in the current scene mode.
bool LevelRecordInMode(const SBackObject& record)
{
    return record.m_arModes.empty() || std::find(record.m_arModes.begin(), record.m_arModes.end(),
                                                 qorgame::GetCurrentPlayer().SceneMode) != record.m_arModes.end();
}
} // namespace

// --- Helpers of the update.

bool CBaseLevel::DelayedWorkIsOwn()
{
    const std::wstring name = GetName();
    for (const STimedAction& entry : m_arTimedActions)
    {
        if (entry.action.par2 != name)
        {
            return false;
        }
    }
    return true;
}

int32_t CBaseLevel::RemainingObjects()
{
    return CountCollectionObjects(false) + CountMorphObjects(false) + CountMouseObjects(false) + CountUseZones() +
           CountFindItems();
}

void CBaseLevel::CloseRegionByPlayer()
{
    StartRegionClosing(0.0f);
    if (CScenePanelLink* panel = GetSceneGamePanel())
    {
        if (panel->IsItemDragged())
        {
            panel->ReturnHandItem(true);
        }
        panel->HideHints();
    }
    if (m_pEpisode != nullptr)
    {
        m_pEpisode->RunAction(L"a_delete_hint_region_close", 0, nullptr, static_cast<uint32_t>(-1), nullptr);
    }
}

// The scene's scroll ends after its second; both update passes count it down.
static void LevelUpdateCameraMove(CBaseLevel& level, float seconds)
{
    if (level.m_bScrolling == 0)
    {
        return;
    }
    level.m_fScrollT -= seconds;
    if (level.m_fScrollT < 0.0f)
    {
        level.m_fScrollT = 0.0f;
        level.m_vScrollOffset = level.m_vScrollTo;
        level.m_vScrollScale = qorgame::Vec3f(1.0f, 1.0f, 1.0f);
        level.m_bScrolling = 0;
        qorcore::CGlobalMouseGetInstance()->ClearStateButtons(false);
    }
    level.UpdateWorldMatrix();
}

// --- Update passes.

int32_t CBaseLevel::UpdateActive(float seconds, qorgame::CMouseCursor* cursor, bool noPick)
{
    m_iBusyCount = std::max(m_iBusyCount, 0);
    m_iLock = std::max(m_iLock, 0);
    const bool topGlobal = m_pEpisode != nullptr && m_pEpisode->IsTopLevelGlobal();
    bool input = !topGlobal;
    CScenePanelLink* panel = GetSceneGamePanel();
    const bool own = DelayedWorkIsOwn();

    if (m_bIsRegion && m_pCloseButton != nullptr && panel != nullptr && !panel->CapturesCursor(cursor, 1, 0, 1) &&
        !panel->IsCursorBusy() && (m_pParent == nullptr || !topGlobal))
    {
        m_pCloseButton->Update(seconds, cursor);
        const uint32_t event = m_pCloseButton->GetEvent();
        const bool clicked = (event & 0x10) != 0;
        const bool padBack = qorcore::CGlobalGamepadGetInstance()->IsButton(static_cast<unsigned char>(2), 4);
        if ((m_arEvents.empty() && clicked && own) || m_bCloseRequest)
        {
            m_bCloseRequest = false;
            m_bHasReturnTarget = false;
            m_sReturnTarget.clear();
            CloseRegionByPlayer();
            return 1;
        }
        if (m_arEvents.empty() && padBack && (panel->IsHandEmpty() || panel->HasSelectedItem()))
        {
            CloseRegionByPlayer();
            return 1;
        }
        if (m_pHintMenu && !m_arEvents.empty() && m_arEvents.front() == 12 &&
            m_pHintMenu->GetCurrentHintName() == L"hint_region_close" && (clicked || padBack))
        {
            m_bHasReturnTarget = false;
            CloseRegionByPlayer();
            m_pHintMenu->ClearDisplayQueue();
            m_pHintMenu->ResetChild();
            m_pHintMenu->SetShown(false);
            return 1;
        }
    }

    if (!m_arEvents.empty() && m_arEvents.front() == 4)
    {
        PopEvent(false);
    }
    if (!m_arEvents.empty())
    {
        const int32_t head = m_arEvents.front();
        if (head == 2 || head == 4 || head == 5 || head == 6 || (head >= 8 && head <= 12))
        {
            input = false;
        }
    }
    LevelUpdateCameraMove(*this, seconds);
    if (input && UpdateZoomInput(seconds, cursor))
    {
        UpdateWorldMatrix();
    }
    if (m_bIsRegion && m_pRegionWindow != nullptr)
    {
        m_pRegionWindow->Update(seconds, cursor);
    }

    ResetPanelCursor();
    UpdateTimedActions(seconds);
    UpdateDelayedActions(seconds);
    UpdateHighlights(seconds);
    UpdatePicking(seconds, cursor, noPick);
    UpdateScene(seconds, cursor);
    UpdateZoom(seconds, false);
    UpdateFades(seconds, 1.0f);
    UpdateGlows(seconds);
    UpdateDim(seconds);
    UpdateZoomHint(seconds);
    UpdateEventOverlay(seconds);
    UpdateMoves(seconds);
    UpdateSounds(seconds);
    UpdateSecondAmbient(seconds);
    UpdateManagedSounds();
    UpdateHint(seconds, cursor);
    UpdateItemMenu(seconds, cursor);
    FlushTip();

    if (panel != nullptr)
    {
        panel->Update(seconds, cursor);
        if (m_pEpisode != nullptr && LevelSceneNamesEqual(m_pEpisode->GetTopLevelName(), GetName()))
        {
            panel->UpdateDialogs(seconds, cursor);
        }
    }
    UpdateDeveloperKeys();

    if (m_bIsRegion && m_arEvents.empty() && DelayedWorkIsOwn() && m_arMoves.empty() &&
        (m_iDimState == 0 || m_iDimState == 2) && !m_bAlwaysActive)
    {
        const qorgame::SLogicInfo& logic = qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
        const bool ended = m_pParent != nullptr ? logic.IsSubRegionEnded(m_pParent->GetName(), GetName())
                                                : logic.IsRegionEnded(GetName());
        if (ended && RemainingObjects() == 0)
        {
            return 3;
        }
    }
    return 0;
}

void CBaseLevel::UpdateUnderlying(float seconds, qorgame::CMouseCursor* cursor, bool unused)
{
    m_iBusyCount = std::max(m_iBusyCount, 0);
    m_iLock = std::max(m_iLock, 0);
    LevelUpdateCameraMove(*this, seconds);
    ResetPanelCursor();
    UpdateTimedActions(seconds);
    UpdateHighlights(seconds);
    UpdatePicking(seconds, cursor, true);
    UpdateScene(seconds, cursor);
    UpdateFades(seconds, 1.0f);
    UpdateZoomHint(seconds);
    UpdateMoves(seconds);
    UpdateSounds(seconds);
    UpdateSecondAmbient(seconds);
    UpdateManagedSounds();
}

void CBaseLevel::UpdateInactive(float seconds, qorgame::CMouseCursor* cursor)
{
    UpdateObjects(seconds);
    UpdateScene(seconds, nullptr);
    UpdateZoom(seconds, true);
    if (CScenePanelLink* panel = GetSceneGamePanel())
    {
        panel->FollowScene(seconds, cursor);
    }
}

int32_t CBaseLevel::UpdateWhileCovered(float seconds, qorgame::CMouseCursor* cursor)
{
    UpdateObjects(seconds);
    return 0;
}

void CBaseLevel::UpdateScene(float seconds, qorgame::CMouseCursor* cursor)
{
    if (m_pParticles != nullptr)
    {
        m_pParticles->Update(seconds, nullptr);
    }
    if (auto* second = dynamic_cast<qorgame::CParticleSystem*>(m_pLevelPanelObject))
    {
        second->Update(seconds, nullptr);
    }
}

void CBaseLevel::OnUpdateStart()
{
    const uint32_t all = static_cast<uint32_t>(-1);
    RunActionPr(L"a_start_update", 0, nullptr, all, nullptr);
    if (m_nRegionType == 0 || m_nRegionType == 3)
    {
        RunActionPr(L"close_back_" + std::wstring(GetName()), 0, nullptr, all, nullptr);
    }
    else if (m_nRegionType == 1 || m_nRegionType == 2 || m_nRegionType == 5)
    {
        RunActionPr(L"close_region_" + std::wstring(GetName()), 0, nullptr, all, nullptr);
        SkipEvents();
        bool done = m_nRegionState == 4;
        if (!done)
        {
            qorgame::SLogicInfo& logic = qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
            qorgame::SLogicValue* value = nullptr;
            CSceneMapLink* map = GetSceneMap();
            done = logic.IsRegionEnded(GetName()) && logic.FindValue(L"region", m_sParentRegionName, value) &&
                   value != nullptr && value->value == 1 && !m_bAlwaysActive && RemainingObjects() == 0 &&
                   map != nullptr && !map->HasReachableActiveLocation(GetName());
        }
        if (done)
        {
            m_nRegionState = 4;
            if (m_pEpisode != nullptr)
            {
                m_pEpisode->DelSimpleObject(L"region", m_sParentRegionName);
            }
        }
    }
    SkipEvents();
}

void CBaseLevel::CloseBack(const std::wstring& episodeName)
{
    OnUpdateStart();
}

// --- Input.

bool CBaseLevel::UpdateZoomInput(float seconds, qorgame::CMouseCursor* cursor)
{
    CScenePanelLink* panel = GetSceneGamePanel();
    if (m_bScrolling != 0 || panel == nullptr || panel->GetCursorShape() == 3 || !panel->AllowsSceneZoom() ||
        (m_nRegionType != 0 && m_nRegionType != 3))
    {
        return false;
    }
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
    const Vec3f at = LevelCursorPosition(cursor);
    bool rebuild = false;
    if (mouse->IsButton(0, 1))
    {
        m_vLevelPosition = at;
        m_vScrollFromOffset = m_vScrollOffset;
        m_vScrollFromScale = m_vScrollScale;
        m_dwLevelWord = 0;
    }
    float z = 0.0f;
    if (!m_bRegionShown)
    {
        if (mouse->IsZoom() && mouse->IsActiveTouch())
        {
            z = mouse->GetDeltaZoom();
        }
        else
        {
            const float wheel = mouse->GetDeltaMouseMove().z;
            if (wheel != 0.0f && panel->AllowsSceneInput())
            {
                z = wheel / 120.0f / 5.0f;
            }
        }
    }
    if (std::fabs(z) > 0.001f)
    {
        const float oldX = m_vScrollScale.x;
        const float oldZ = m_vScrollScale.z;
        // The scene point under the cursor, which must stay under it at the new zoom.
        const float sceneX = (at.x - m_vScrollOffset.x) / oldX;
        const float sceneZ = (at.z - m_vScrollOffset.z) / oldZ;
        m_vScrollScale.x = std::clamp(oldX + z, 1.0f, 2.0f);
        m_vScrollScale.z = std::clamp(oldZ + z, 1.0f, 2.0f);
        m_vScrollOffset.x += (oldX - m_vScrollScale.x) * sceneX;
        m_vScrollOffset.z += (oldZ - m_vScrollScale.z) * sceneZ;
        rebuild = true;
    }
    const int32_t touches = mouse->GetNumTouches();
    if (mouse->IsButton(0, 2))
    {
        if (static_cast<uint32_t>(touches) < m_dwLevelWord)
        {
            m_vLevelPosition = at;
        }
        else
        {
            const float dx = at.x - m_vLevelPosition.x;
            const float dz = at.z - m_vLevelPosition.z;
            m_vLevelPosition = at;
            if (std::sqrt(dx * dx + dz * dz) > 0.1f)
            {
                rebuild = true;
            }
            if (touches < 2 && !panel->CapturesCursor(cursor, 1, 1, 1))
            {
                m_vScrollOffset.x += dx;
                m_vScrollOffset.z += dz;
            }
        }
    }
    m_dwLevelWord = static_cast<uint32_t>(std::max(touches, 0));
    if (mouse->IsButton(0, 4))
    {
        const float px = m_vScrollOffset.x - m_vScrollFromOffset.x;
        const float pz = m_vScrollOffset.z - m_vScrollFromOffset.z;
        if (std::sqrt(px * px + pz * pz) > 40.0f || std::fabs(m_vScrollScale.x - m_vScrollFromScale.x) > 0.1f)
        {
            // A pan or a zoom between press and release is not a click.
            mouse->ClearStateButton(0, 4);
        }
    }
    return rebuild;
}

bool CBaseLevel::MustRestartOnPause()
{
    if (CScenePanelLink* panel = GetSceneGamePanel())
    {
        const int32_t shape = panel->GetCursorShape();
        if (shape == 2 || shape == 11 || shape == 12)
        {
            return false;
        }
    }
    return HasCollectingRunAction();
}

bool CBaseLevel::IsInCurrentMode(const std::wstring& name)
{
    const int32_t zone = FindTriangleIndex(name, true);
    if (zone >= 0 && static_cast<size_t>(zone) < m_arObjects.size() &&
        LevelRecordInMode(m_arObjects[static_cast<size_t>(zone)]))
    {
        return true;
    }
    const int32_t model = FindObjectIndex(name, true);
    return model >= 0 && static_cast<size_t>(model) < m_arObjects.size() &&
           LevelRecordInMode(m_arObjects[static_cast<size_t>(model)]);
}

bool CBaseLevel::HasClickActionByName(const std::wstring& name, const std::wstring& match, const std::wstring& kind)
{
    int32_t record = FindTriangleIndex(name, true);
    if (record == -1)
    {
        record = FindObjectIndex(name, true);
    }
    if (record == -1)
    {
        return false;
    }
    return QueryClickObject(record, L"simple", match.c_str(), kind.c_str(), nullptr, static_cast<uint32_t>(-1),
                            nullptr);
}

bool CBaseLevel::TestCloseButton(qorgame::CMouseCursor* cursor)
{
    return m_pCloseButton != nullptr && m_pCloseButton->TestPickCursor(cursor, false, 0);
}

// --- Event queue.

void CBaseLevel::PushEvent(int32_t code, bool skip)
{
    if (m_arEvents.empty())
    {
        m_arEvents.push_back(code);
        StartEvent(skip);
        return;
    }
    // One camera zoom on a hint at a time.
    if (code == 8 && m_arEvents.front() == 8)
    {
        return;
    }
    m_arEvents.push_back(code);
}

void CBaseLevel::StartEvent(bool skip)
{
    if (!m_arEvents.empty())
    {
        CBaseBack::StartEvent(skip);
    }
}

void CBaseLevel::EndEvent(bool skip)
{
    if (!m_arEvents.empty())
    {
        CBaseBack::EndEvent(skip);
    }
}

bool CBaseLevel::IsIdle()
{
    return m_arEvents.empty() && m_arTimedActions.empty();
}

// --- Drawing.

bool CBaseLevel::Render()
{
    CScenePanelLink* panel = GetSceneGamePanel();
    ClearDrawnAttachments();
    const uint8_t showAll = m_bShowAllTriangles;
    const uint8_t showActive = m_bShowActiveTriangles;
    if (m_bIsRegion)
    {
        RenderDim();
        if (m_pDimModel)
        {
            m_pDimModel->Render();
        }
        else if (m_pRegionWindow != nullptr)
        {
            m_pRegionWindow->Render();
        }
    }
    {
        // A region's view, zoomed or moved by its camera, stays inside the picture of its frame, which does not zoom
        // with it; the dim behind it and what the higher passes draw are not clipped.
        const CSceneClip clip(RegionFrame());
        RenderPass(0);
    }
    if (m_bIsRegion && m_bWindowAfterPass && m_pDimModel && m_pRegionWindow != nullptr)
    {
        m_pRegionWindow->Render();
    }
    RenderPass(2);
    m_bShowAllTriangles = showAll;
    m_bShowActiveTriangles = showActive;
    RenderSelection();
    if (panel != nullptr)
    {
        bool running = false;
        if (m_bMorphCaught != 0 && panel->AnimateFlyingItem(0, m_matWorld, running))
        {
            m_bMorphCaught = running ? 1 : 0;
        }
        if (m_bCollectionCaught != 0 && panel->AnimateFlyingItem(1, m_matWorld, running))
        {
            m_bCollectionCaught = running ? 1 : 0;
        }
        if (panel->AreParticlesOn() && panel->GetCursorShape() != 6)
        {
            if (m_pParticles != nullptr)
            {
                m_pParticles->Render();
            }
            if (m_pLevelPanelObject != nullptr)
            {
                m_pLevelPanelObject->Render();
            }
        }
    }
    ClearPortalArrowMarks();
    if (!m_bIsRegion)
    {
        RenderDim();
    }
    RenderZoomFrame();
    if (!m_bCovered && panel != nullptr)
    {
        panel->Render();
    }
    RenderPass(1);
    m_bShowAllTriangles = showAll;
    m_bShowActiveTriangles = showActive;
    return true;
}

qorgame::CStaticObject3D* CBaseLevel::RegionFrame()
{
    return m_bIsRegion && m_pRegionWindow != nullptr ? m_pRegionWindow->GetChildModel(L"S_Frame") : nullptr;
}

bool CBaseLevel::RenderOverlay()
{
    CScenePanelLink* panel = GetSceneGamePanel();
    RenderItemMenu();
    if (panel != nullptr)
    {
        if (!m_bCovered)
        {
            panel->RenderOverlayLayer();
        }
        panel->RenderDialogs();
    }
    RenderHint();
    RenderEventOverlay();
    if (!m_bCovered)
    {
        RenderPanelTop();
    }
    return true;
}

bool CBaseLevel::RenderCovered()
{
    m_bCovered = true;
    Render();
    m_bCovered = false;
    return true;
}

bool CBaseLevel::RenderOverlayCovered()
{
    m_bCovered = true;
    RenderOverlay();
    m_bCovered = false;
    return true;
}

bool CBaseLevel::RenderWithPanel()
{
    CScenePanelLink* panel = GetSceneGamePanel();
    ClearDrawnAttachments();
    RenderPass(0);
    RenderPass(2);
    if (panel != nullptr)
    {
        panel->Render();
    }
    RenderPass(1);
    if (panel != nullptr)
    {
        panel->RenderOverlayLayer();
    }
    return true;
}

void CBaseLevel::RenderPanelTop()
{
    if (CScenePanelLink* panel = GetSceneGamePanel())
    {
        panel->RenderTop();
    }
}

void CBaseLevel::ResetPanelCursor()
{
    if (CScenePanelLink* panel = GetSceneGamePanel())
    {
        panel->SetCursorShape(0, nullptr, nullptr);
        panel->ClearCursorObject();
        // The gear beside the pointer belongs to this frame's cursor as well: the picking that follows sets it again
        // while the pointer is over a zone where the held item can be used. Kept, it stayed at the pointer after the
        // item was used, into every scene the player went on to.
        panel->SetZoneMarkerFlag(false);
    }
}
