// The scene's lifecycle: the open hooks, the start, the refresh of its objects, unload, release and re-init.

#include "app/AppDebugOverlay.h"
#include "app/BaseGameApp.h"
#include "gui/GUIForm.h"
#include "gui/GUIListBox.h"
#include "objects/StaticObject3D.h"
#include "scene/BaseBack.h"
#include "sound/GManagerAmbientSound.h"
#include "sound/GManagerSound.h"

namespace
{
qorgame::Mat4f Identity()
{
    qorgame::Mat4f matrix;
    matrix.Identity();
    return matrix;
}
} // namespace

void CBaseBack::ResetVisit(CSceneEpisodeLink* episode, CBaseBack* parent)
{
    m_matWorld = Identity();
    m_bNoBlend = 0;
    m_iLock = 0;
    m_arDelayedActions.clear();
    m_arEvents.clear();
    m_iBusyCount = 0;
    m_arItemMenus.clear();
    m_arHighlights.clear();
    m_arGlows.clear();

    m_iDimState = 0;
    m_fDimAlpha = 1.0f;
    m_fDimMaxAlpha = 1.0f;
    m_fDimFactor = 1.0f;
    m_iEventOverlayState = 0;
    m_fEventOverlayAlpha = 1.0f;

    m_arTimedActions.clear();
    m_bPickFindObjects = 0;
    m_iZoomState = 0;
    m_fZoomScaleX = 1.0f;
    m_fZoomFrameScale = 1.0f;
    m_arCameraObjects.clear();
    m_arCameraMoves.clear();
    m_iZoomHintState = 0;
    m_fZoomHintTimer = 0.0f;
    m_sHintObject.clear();

    m_pEpisode = episode;
    m_pParent = parent;
}

bool CBaseBack::OpenBack(CSceneEpisodeLink* episode, CBaseBack* parent)
{
    ResetVisit(episode, parent);
    m_arRandomSounds.clear();
    m_arNamedValues.clear();
    return true;
}

bool CBaseBack::OpenBackKeepSounds(CSceneEpisodeLink* episode, CBaseBack* parent)
{
    ResetVisit(episode, parent);
    return true;
}

void CBaseBack::OpenBackAlone()
{
    OpenBack(nullptr, nullptr);
}

// The developers' debug list shows the scene's objects; a scene that starts or goes away takes it down, so it never
// lists another scene's objects. Either may be missing (no application, or no list loaded).
static void HideSceneDebugList()
{
    if (g_pBaseGameApp != nullptr)
    {
        g_pBaseGameApp->SetDebugListEnabled(false);
    }
    if (g_pDebugListBox != nullptr)
    {
        g_pDebugListBox->Clear();
    }
}

bool CBaseBack::StartBack(int32_t flags)
{
    CScenePanelLink* panel = GetSceneGamePanel();

    ClearTip(false);
    m_bShowAllTriangles = 0;
    m_bShowActiveTriangles = 0;
    m_bItemUsed = 0;
    m_iSelectedModel = -1;
    m_iSelectedTriangle = -1;
    m_iSkipTarget = -1;
    m_matWorld = Identity();
    if (flags != 0)
    {
        m_sMiniGameName.clear();
    }

    m_vScrollOffset = Vec3f();
    m_vScrollTo = Vec3f();
    m_vLevelPosition = Vec3f();
    m_vScrollScale = Vec3f(1.0f, 1.0f, 1.0f);
    m_dwLevelWord = 0;
    m_bScrollLock = 1;
    if (panel != nullptr && panel->IsScrollAllowed() != 0)
    {
        m_bScrollLock = 0;
    }

    m_fZoomFrom = 1.0f;
    m_fZoomTo = 1.0f;
    m_fZoom = 1.0f;
    m_vZoomCentre = Vec3f();
    m_vZoomCentreFrom = Vec3f();
    m_vZoomCentreTo = Vec3f();
    m_matBase = Identity();
    m_bNoBlend = 0;
    m_iLock = 0;
    m_arDrawnAttachments.reserve(10);

    m_arDelayedActions.clear();
    m_iBusyCount = 0;
    m_arEvents.clear();
    m_arItemMenus.clear();
    m_arHighlights.clear();
    m_iDimState = 0;
    m_fDimAlpha = 1.0f;
    m_fDimMaxAlpha = 1.0f;
    m_fDimFactor = 1.0f;
    m_iEventOverlayState = 0;
    m_fEventOverlayAlpha = 1.0f;
    m_arGlows.clear();
    m_arTimedActions.clear();
    m_bPickFindObjects = 0;

    if (panel != nullptr)
    {
        m_pDimOverlay = m_pParent != nullptr ? panel->GetSubSceneDimLayer() : panel->GetDimLayer();
        m_pZoomFrame = panel->GetZoomFrame();
        if (m_pZoomFrame != nullptr)
        {
            m_pZoomFrame->SetPosition3D(Vec3f(0.0f, 250.0f, 0.0f));
            m_pZoomFrame->SetRender2D(false);
        }
        m_pEventOverlay = panel->GetEventOverlay();
    }

    m_iZoomState = 0;
    m_fZoomScaleX = 1.0f;
    m_fZoomFrameScale = 1.0f;
    m_fZoomSpeed = 1.0f;
    m_bDrawZoomFrame = 1;
    SetCameraObjectsAlpha(1.0f);
    m_arCameraObjects.clear();
    m_arCameraMoves.clear();
    m_arPressedObjects.clear();
    m_arDeferredClicks.clear();
    m_iZoomHintState = 0;
    m_fZoomHintTimer = 0.0f;

    ResetObjectStates();
    ResetFades();
    HideInfoObjects();
    RestoreSavedStates();
    ShowInfoObjects(true);
    SetRender2DAll(true);

    m_sHintObject.clear();
    if (m_pFirstAmbient != nullptr)
    {
        m_pFirstAmbient->Clear();
    }
    if (m_pSecondAmbient != nullptr)
    {
        m_pSecondAmbient->Clear();
    }
    if (m_pManagedSounds != nullptr)
    {
        m_pManagedSounds->Clear();
    }
    m_arNamedValues.clear();
    m_arRandomSounds.clear();

    RunActionPr(L"a_global_ambient", 0, nullptr, static_cast<uint32_t>(-1), nullptr);

    if ((flags & 4) != 0)
    {
        for (SBackObject& record : m_arObjects)
        {
            if (record.m_iTopRender == 0)
            {
                record.m_iTopRender = 2;
            }
        }
    }

    if ((flags & 1) != 0)
    {
        RunActionPr(L"a_back_start", 0, nullptr, static_cast<uint32_t>(-1), nullptr);
        RunActionPr(L"a_after_win_f2p_zone", 0, nullptr, static_cast<uint32_t>(-1), nullptr);
        EnterFirstTime();
        if (CSceneMapLink* map = GetSceneMap())
        {
            map->RefreshMarks();
        }
    }

    HideCollectedObjects();

    if (flags != 0)
    {
        OnRestart();
    }

    m_bMorphCaught = 0;
    m_bCollectionCaught = 0;
    HideSceneDebugList();
    m_bSelectModel = 0;
    m_bSelectTriangle = 0;
    return true;
}

bool CBaseBack::RefreshObjects(int32_t unused)
{
    HideInfoObjects();
    RestoreSavedStates();
    ShowInfoObjects(false);
    return true;
}

void CBaseBack::StopAllSounds()
{
    StopSounds();
    StopAmbientSounds();
    StopSecondAmbientSounds();
}

void CBaseBack::DeleteRecordObjects()
{
    CScenePanelLink* panel = GetSceneGamePanel();
    for (SBackObject& record : m_arObjects)
    {
        if (record.m_bFormObject != 0)
        {
            continue;
        }
        // The panel may hold the object as the held item, the hint target or in its lists.
        if (panel != nullptr && record.m_pModel != nullptr)
        {
            panel->ForgetObject(record.m_pModel);
        }
        delete record.m_pModel;
        record.m_pModel = nullptr;
        delete record.m_pTriangle;
        record.m_pTriangle = nullptr;
        record.m_pTruncateModel = nullptr;
        record.m_pTruncateMaxAnim = nullptr;
        record.m_pTruncateMaxAnim2 = nullptr;
    }
}

bool CBaseBack::UnLoad(uint32_t flags)
{
    HideSceneDebugList();
    m_bSelectModel = 0;
    m_bSelectTriangle = 0;
    m_bModelsLoaded = 0;
    m_bObjectsLoaded = 0;
    if (m_pForm != nullptr)
    {
        m_pForm->UnLoad(flags);
    }
    DeleteRecordObjects();
    CheckUnfinishedMiniGame();
    return true;
}

bool CBaseBack::Release(int32_t mode)
{
    DeleteRecordObjects();
    m_arObjects.clear();
    m_mapModels.clear();
    m_mapTriangles.clear();
    m_mapInfo.clear();
    m_mapInfoKusok.clear();

    m_arFades.clear();
    m_arGlows.clear();
    m_pEpisode = nullptr;
    m_pParent = nullptr;
    m_pLevelPanelObject = nullptr;
    m_arEvents.clear();
    m_arDelayedActions.clear();
    m_arItemMenus.clear();
    m_arHighlights.clear();
    m_arCameraObjects.clear();
    m_pZoomFrame = nullptr;
    m_arCameraMoves.clear();

    delete m_pFirstAmbient;
    m_pFirstAmbient = nullptr;
    delete m_pSecondAmbient;
    m_pSecondAmbient = nullptr;
    delete m_pManagedSounds;
    m_pManagedSounds = nullptr;
    return true;
}

bool CBaseBack::ReInit()
{
    if (m_pForm != nullptr)
    {
        m_pForm->ReInit();
    }
    OnRestart();
    return true;
}

void CBaseBack::ReLoadTexts()
{
    if (m_pForm != nullptr)
    {
        m_pForm->ReLoadTexts();
    }
}

bool CBaseBack::IsQueueEmpty()
{
    return m_arEvents.empty() && m_arTimedActions.empty();
}

void CBaseBack::CheckUnfinishedMiniGame()
{
    if (!m_sMiniGameName.empty())
    {
        QOR_LOG_WARNING("", L"Started, but not finished minigame %ls", m_sMiniGameName.c_str());
    }
}
