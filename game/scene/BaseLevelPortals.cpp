// Portals and zoom regions: the scene's start and reset, the region window and its zoom in and out, the back-arrow
// zone, the portal arrows, and the activation, hover, click and cursor of "region" and "portal" objects.

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "app/AppGlobals.h"
#include "factory/QORFactory.h"
#include "gui/GUIBaseObject.h"
#include "input/BaseInputGamepad.h"
#include "input/InputMouseWinClassic.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/ParticleSystem.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "sound/GameSoundSystem.h"

namespace
{
constexpr float kLevelHalfPi = 1.5707964f;

// The entry of that kind and name in the scene's logic info, null when none.
const SInfoObject* LevelFindEntry(CBaseBack& back, const std::wstring& kind, const std::wstring& name)
{
    auto group = back.m_mapInfo.find(kind);
    if (group == back.m_mapInfo.end())
    {
        return nullptr;
    }
    for (const SInfoObject& entry : group->second)
    {
        if (entry.name == name)
        {
            return &entry;
        }
    }
    return nullptr;
}

// The entry of that kind whose object or selection record is the record, null when none.
const SInfoObject* LevelFindEntryByRecord(CBaseBack& back, const std::wstring& kind, int32_t record)
{
    auto group = back.m_mapInfo.find(kind);
    if (group == back.m_mapInfo.end())
    {
        return nullptr;
    }
    for (const SInfoObject& entry : group->second)
    {
        if (entry.ind == record || (entry.ind_sel != -1 && entry.ind_sel == record))
        {
            return &entry;
        }
    }
    return nullptr;
}

SBackObject* LevelRecordAt(CBaseBack& back, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < back.m_arObjects.size()
               ? &back.m_arObjects[static_cast<size_t>(index)]
               : nullptr;
}

qorgame::CBaseGeometryObject* LevelGeometry(qorgame::CBaseObject* object)
{
    return dynamic_cast<qorgame::CBaseGeometryObject*>(object);
}

// The record index of the zone prefix + name, tried with the upper-case prefix first.
int32_t LevelFindZone(CBaseBack& back, const wchar_t* upper, const wchar_t* lower, const std::wstring& name)
{
    const int32_t found = back.FindTriangleIndex(upper + name, true);
    return found != -1 ? found : back.FindTriangleIndex(lower + name, true);
}

// The logic value (kind, name) of the current game slot is there and equals 1.
bool LevelValueIsOne(const std::wstring& kind, const std::wstring& name)
{
    qorgame::SLogicValue* value = nullptr;
    return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.FindValue(kind, name, value) && value != nullptr &&
           value->value == 1;
}

// The world matrix's X and Z scale.
void LevelSetScale(qorgame::Mat4f& world, float scale)
{
    world.m[0][0] = scale;
    world.m[2][2] = scale;
}

// A copy of the window's dimming model, with the background's own matrix reset so the copy draws where the
// window was laid out.
std::unique_ptr<qorgame::CStaticObject3D> LevelCloneDimModel(CSceneRegionWindowLink* window)
{
    qorgame::CGUIBaseObject* child = window->GetChild(L"S_ScreenAlpha");
    if (child == nullptr)
    {
        return nullptr;
    }
    child->SetWorldMatrix3D(qorgame::IdentityMatrix());
    qorgame::CStaticObject3D* model = window->GetChildModel(L"S_ScreenAlpha");
    if (model == nullptr)
    {
        return nullptr;
    }
    return std::unique_ptr<qorgame::CStaticObject3D>(qorgame::QORFactory::GetInst()->Clone(model));
}
} // namespace

// --- Portal point map.

static void LevelBuildPortalPoints(CBaseLevel& level)
{
    level.m_mapPortalPoints.clear();
    auto portals = level.m_mapInfo.find(L"portal");
    if (portals == level.m_mapInfo.end())
    {
        return;
    }
    for (const SInfoObject& entry : portals->second)
    {
        const int32_t zone = LevelFindZone(level, L"TPOC_", L"tpoc_", entry.name);
        if (zone != -1)
        {
            level.m_mapPortalPoints[entry.ind] = zone;
        }
    }
}

bool CBaseLevel::LoadLogicInfo(TiXmlElement* level)
{
    if (!CBaseBack::LoadLogicInfo(level))
    {
        return false;
    }
    LevelBuildPortalPoints(*this);
    return true;
}

bool CBaseLevel::LoadLogicInfoFromBin(const FilePtr& file)
{
    if (!CBaseBack::LoadLogicInfoFromBin(file))
    {
        return false;
    }
    LevelBuildPortalPoints(*this);
    return true;
}

// --- Entries.

void CBaseLevel::HideInfoSelection(const std::wstring& group, const SInfoObject& object)
{
    if (group != L"region")
    {
        CBaseBack::HideInfoSelection(group, object);
        return;
    }
    SBackObject* record = LevelRecordAt(*this, object.ind);
    auto* zone = record != nullptr ? dynamic_cast<qorgame::CTriangleObject3D*>(record->m_pTriangle) : nullptr;
    if (zone != nullptr)
    {
        // Rebuilding a region that exists gives the same region; the zone's region is not reachable to ask first.
        zone->CreateRegion();
    }
}

void CBaseLevel::ShowInfoEffects(const std::wstring& group, const SInfoObject& object, bool withEffects)
{
    if (group != L"region")
    {
        CBaseBack::ShowInfoEffects(group, object, withEffects);
        return;
    }
    AddHighlight(object.ind, 0);
}

// --- Start and reset.

bool CBaseLevel::OpenBack(CSceneEpisodeLink* episode, CBaseBack* parent)
{
    const bool opened = CBaseBack::OpenBack(episode, parent);
    if (opened)
    {
        m_sOpeningRegion.clear();
        if (m_pRegionWindow != nullptr)
        {
            m_pCloseButton = m_pRegionWindow->GetChild(L"B_Close");
            if (m_pRegionWindow->GetChild(L"S_ScreenAlpha") != nullptr)
            {
                m_pDimModel = LevelCloneDimModel(m_pRegionWindow);
            }
            if (m_pDimModel)
            {
                m_pDimModel->SetAlpha(0.0f);
            }
            m_pRegionWindow->SetWindowAlpha(0.0f, 0.0f);
            m_bIsRegion = true;
        }
    }
    m_bUseZoomOrigin = false;
    return opened;
}

bool CBaseLevel::OpenBackKeepSounds(CSceneEpisodeLink* episode, CBaseBack* parent)
{
    m_pEpisode = episode;
    return OpenBack(episode, parent);
}

void CBaseLevel::OpenBackAlone()
{
    CBaseBack::OpenBack(nullptr, nullptr);
    m_sOpeningRegion.clear();
    m_pCloseButton = nullptr;
    // The copy is the level's own; dropping the link alone would leak it.
    m_pDimModel.reset();
}

void CBaseLevel::SetRegionWindow(CSceneRegionWindowLink* window, bool flag)
{
    m_pDimModel.reset();
    m_pRegionWindow = window;
    m_bIsRegion = true;
    if (window != nullptr)
    {
        m_pCloseButton = window->GetChild(L"B_Close");
        m_pDimModel = LevelCloneDimModel(window);
    }
    if (m_pDimModel)
    {
        m_pDimModel->SetVisible(true);
        m_pDimModel->SetAlpha(0.0f);
    }
    m_bWindowAfterPass = flag;
}

bool CBaseLevel::StartBack(int32_t flags)
{
    m_arDeferredClicks.clear();
    if (flags != 0)
    {
        // Set again below for a region that shows.
        m_bRegionShown = false;
    }
    if (ShowsAsRegion())
    {
        m_bIsRegion = true;
    }
    m_bHasReturnTarget = false;
    m_sReturnTarget.clear();
    if (!m_bIsRegion)
    {
        if (flags != 0)
        {
            g_sCurrentSceneName = GetName();
        }
        g_sCurrentRegionName.clear();
    }
    else if (flags != 0)
    {
        g_sCurrentRegionName = GetName();
    }
    if (m_pCloseButton != nullptr)
    {
        m_pCloseButton->ClearState();
    }
    m_pParticles = nullptr;
    m_pLevelPanelObject = nullptr;
    m_sOpeningRegion.clear();

    CSceneLogicLink* logic = GetSceneLogicLink();
    CSceneHintMenuLink* hintMenu = logic != nullptr ? logic->GetHintMenu() : nullptr;
    // The shell owns the hint menu; the scene's link never deletes it.
    m_pHintMenu = std::shared_ptr<CSceneHintMenuLink>(hintMenu, [](CSceneHintMenuLink*) {});
    if (hintMenu != nullptr)
    {
        hintMenu->ClearDisplayQueue();
        hintMenu->ResetChild();
        hintMenu->SetShown(false);
    }

    CScenePanelLink* panel = GetSceneGamePanel();
    if (!m_bIsRegion && flags != 0 && panel != nullptr)
    {
        panel->ResetForScene();
        qorgame::CParticleSystem* first = panel->GetParticleSystem(0);
        qorgame::CParticleSystem* second = panel->GetParticleSystem(1);
        m_pParticles = first;
        m_pLevelPanelObject = second;
        if (first != nullptr)
        {
            first->Clear();
        }
        if (second != nullptr)
        {
            second->Clear();
            second->SetWorldMatrix3D(qorgame::IdentityMatrix());
        }
        g_pBackArrowZone = nullptr;
    }

    if (!CBaseBack::StartBack(flags))
    {
        return false;
    }

    if ((flags & 0x10) != 0 && m_nRegionType != 0 && m_nRegionType != 3 && m_arEvents.empty())
    {
        // The opening zoom is the region's first event; the update ends it once the region shows.
        m_arEvents.push_back(4);
        ++m_iBusyCount;
        qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
        mouse->ClearStateButton(0, 1);
        mouse->ClearStateButton(0, 4);
        ShowDim(0.7f);
    }

    if (flags != 0)
    {
        m_vPortalArrows.clear();
        auto portals = m_mapInfo.find(L"portal");
        if (portals != m_mapInfo.end())
        {
            for (const SInfoObject& entry : portals->second)
            {
                const SBackObject* record = LevelRecordAt(*this, entry.ind);
                if (record != nullptr && record->m_iState == 1)
                {
                    AddPortalArrow(entry.ind);
                }
            }
        }
        for (const auto& point : m_mapPortalPoints)
        {
            if (SBackObject* zone = LevelRecordAt(*this, point.second))
            {
                zone->m_bVisible = 0;
                zone->m_bActive = 0;
            }
        }
        if (m_bIsRegion)
        {
            if (m_nRegionType == 3)
            {
                m_bRegionShown = true;
            }
            else
            {
                StartRegionOpening();
                if (m_bIsRegion)
                {
                    m_bRegionShown = true;
                }
            }
        }
        ApplyWorldMatrix();
    }
    m_bUseZoomOrigin = false;
    return true;
}

bool CBaseLevel::BeginSceneWithReturn(const std::wstring& returnScene, int32_t flags)
{
    if (!StartBack(flags))
    {
        return false;
    }
    m_bHasReturnTarget = true;
    m_sReturnTarget = returnScene;
    return true;
}

void CBaseLevel::PublishSceneName()
{
    if (m_bIsRegion)
    {
        g_sCurrentRegionName = GetName();
        return;
    }
    g_sCurrentSceneName = GetName();
    g_sCurrentRegionName.clear();
}

// --- The region's zoom.

float CBaseLevel::GetDepthShift()
{
    if (m_nRegionType != 1 && m_nRegionType != 4 && m_nRegionType != 5 && m_nRegionType != 6)
    {
        return 0.0f;
    }
    if (FovY >= MinViewHeight)
    {
        return 50.0f;
    }
    return 50.0f + (MinViewHeight - FovY) * 5.0f * 0.0078125f;
}

void CBaseLevel::StartRegionOpening()
{
    m_fRegionAlpha = 0.0f;
    m_fRegionPhase = 0.0f;
    m_fScaleFrom = 0.5f;
    m_fScaleTo = 1.0f;
    SetSceneAlpha(0.0f);
    if (m_bUseZoomOrigin)
    {
        m_matWorld.m[3][0] = m_vZoomOrigin.x;
        m_matWorld.m[3][2] = m_vZoomOrigin.z;
        m_nRegionState = 2;
    }
    else
    {
        // An origin is given for one opening only; without one the region grows from the centre.
        m_vZoomOrigin = Vec3f();
    }
    LevelSetScale(m_matWorld, m_fScaleFrom);
    m_matWorld.m[3][2] = GetDepthShift();
    if (m_pEpisode != nullptr)
    {
        const int32_t place = m_pEpisode->GetActiveScenePlace(GetName());
        if (m_nRegionType != 2 && place > 0)
        {
            m_matWorld.m[3][1] = static_cast<float>(place + 1) * 100.0f;
        }
    }
    if (m_pRegionWindow != nullptr)
    {
        m_pRegionWindow->SetWorldMatrix(m_matWorld);
        m_pRegionWindow->SetWindowAlpha(m_fRegionAlpha, 0.0f);
        if (m_pDimModel)
        {
            m_pDimModel->SetAlpha(0.0f);
        }
        if (m_pCloseButton == nullptr)
        {
            m_pCloseButton = m_pRegionWindow->GetChild(L"B_close");
        }
    }
    if (m_pCloseButton != nullptr)
    {
        m_pCloseButton->ClearState();
    }
}

void CBaseLevel::ApplyRegionPhase(float t, float alpha, bool opening, float seconds)
{
    m_fRegionAlpha = alpha;
    LevelSetScale(m_matWorld, (1.0f - t) * m_fScaleFrom + t * m_fScaleTo);
    const float depth = GetDepthShift();
    if (opening)
    {
        m_matWorld.m[3][0] = (1.0f - t) * m_vZoomOrigin.x;
        m_matWorld.m[3][2] = (1.0f - t) * m_vZoomOrigin.z + t * depth;
    }
    else
    {
        m_matWorld.m[3][0] = t * m_vZoomOrigin.x;
        m_matWorld.m[3][2] = (1.0f - t) * depth + t * m_vZoomOrigin.z;
    }
    if (m_pDimModel)
    {
        m_pDimModel->SetAlpha(alpha * 0.7f);
    }
    if (m_pRegionWindow != nullptr)
    {
        m_pRegionWindow->SetWorldMatrix(m_matWorld);
        m_pRegionWindow->SetWindowAlpha(alpha, 0.0f);
        m_pRegionWindow->Update(seconds, nullptr);
    }
}

bool CBaseLevel::UpdateRegionOpening(float seconds, qorgame::CMouseCursor* cursor)
{
    m_fRegionPhase += 3.0f * seconds;
    float t = 0.0f;
    if (m_fRegionPhase > kLevelHalfPi)
    {
        m_fRegionPhase = kLevelHalfPi;
        m_nRegionState = 1;
        if (m_pRegionWindow != nullptr)
        {
            m_pRegionWindow->SetAppearState(1);
        }
        t = 1.0f;
    }
    else
    {
        t = std::sin(m_fRegionPhase);
    }
    ApplyRegionPhase(t, t, true, seconds);
    UpdateDim(seconds);
    SetSceneAlpha(m_fRegionAlpha);
    ApplyWorldMatrix();
    UpdateObjects(seconds);
    UpdateSounds(seconds);
    UpdateSecondAmbient(seconds);
    UpdateManagedSounds();
    if (CScenePanelLink* panel = GetSceneGamePanel())
    {
        panel->SetRegionAlpha(m_fRegionAlpha);
        panel->SetFollowedScene(this);
        panel->Update(seconds, cursor);
    }
    return m_nRegionState != 1;
}

void CBaseLevel::StartRegionClosing(float delay)
{
    if (!m_bIsRegion)
    {
        StopSounds();
    }
    StopAmbientSounds();
    StopSecondAmbientSounds();
    m_fRegionAlpha = 1.0f;
    m_fRegionPhase = -3.0f * delay;
    m_fScaleFrom = 1.0f;
    m_fScaleTo = 0.3f;
    m_nRegionState = 3;
    m_bHasReturnTarget = false;
    m_sReturnTarget.clear();
    if (m_bIsRegion)
    {
        RunActionPr(L"close_region", 0, nullptr, static_cast<uint32_t>(-1), nullptr);
    }
}

bool CBaseLevel::UpdateRegionClosing(float seconds)
{
    if (m_nRegionState != 3 && m_nRegionState != 4)
    {
        return m_nRegionState != 0;
    }
    m_fRegionPhase += 3.0f * seconds;
    CScenePanelLink* panel = GetSceneGamePanel();
    float alpha = 1.0f;
    if (m_fRegionPhase >= 0.0f)
    {
        float t = 0.0f;
        if (m_fRegionPhase > kLevelHalfPi)
        {
            m_fRegionPhase = kLevelHalfPi;
            g_sCurrentRegionName.clear();
            FadeOutAmbientSounds();
            FadeOutSecondAmbientSounds();
            if (panel != nullptr && panel->IsItemDragged())
            {
                panel->ReturnHandItem(true);
            }
            PopEvent(false);
            FlushTimedActions();
            m_nRegionState = 0;
            t = 1.0f;
        }
        else
        {
            t = std::sin(m_fRegionPhase);
        }
        alpha = 1.0f - t;
        ApplyRegionPhase(t, alpha, false, seconds);
        SetSceneAlpha(alpha);
    }
    UpdateFades(seconds, alpha);
    UpdateDim(seconds);
    ApplyWorldMatrix();
    UpdateObjects(seconds);
    UpdateHighlights(seconds);
    UpdateMoves(seconds);
    if (panel != nullptr)
    {
        panel->SetRegionAlpha(alpha);
        panel->SetFollowedScene(this);
        panel->Update(seconds, nullptr);
    }
    return m_nRegionState != 0;
}

// --- Back arrow.

void CBaseLevel::ForgetTriangle(int32_t record)
{
    SBackObject* entry = LevelRecordAt(*this, record);
    if (entry == nullptr || entry->m_pTriangle == nullptr)
    {
        return;
    }
    qorgame::CBaseObject* old = entry->m_pTriangle;
    if (CScenePanelLink* panel = GetSceneGamePanel())
    {
        panel->ForgetObject(old);
    }
    if (m_iPanelCursorObject == record)
    {
        m_iPanelCursorObject = -1;
    }
    // A press on the old mesh must not turn into a click on its replacement.
    m_arPressedObjects.erase(std::remove(m_arPressedObjects.begin(), m_arPressedObjects.end(), record),
                             m_arPressedObjects.end());
    m_arDeferredClicks.erase(std::remove(m_arDeferredClicks.begin(), m_arDeferredClicks.end(), record),
                             m_arDeferredClicks.end());
    if (g_pBackArrowZone != nullptr && old == g_pBackArrowZone)
    {
        g_pBackArrowZone = nullptr;
    }
}

bool CBaseLevel::ReplaceWithBackArrow(int32_t record, const wchar_t* file, const wchar_t* model)
{
    ForgetTriangle(record);
    SBackObject& entry = m_arObjects[static_cast<size_t>(record)];
    delete entry.m_pTriangle;
    entry.m_pTriangle = nullptr;
    auto* arrow = new qorgame::CTriangleObject3D();
    if (!arrow->LoadModel(file, model, 0x10009))
    {
        delete arrow;
        return false;
    }
    entry.m_pTriangle = arrow;
    return true;
}

bool CBaseLevel::SetupBackArrow()
{
    if (m_bIsRegion)
    {
        return true;
    }
    g_sBackArrowPortal.clear();
    g_pBackArrowZone = nullptr;
    auto portals = m_mapInfo.find(L"portal");
    if (portals == m_mapInfo.end())
    {
        return true;
    }
    for (const SInfoObject& portal : portals->second)
    {
        const int32_t zone = LevelFindZone(*this, L"TPO_", L"tpo_", portal.name);
        if (zone == -1 || !LevelValueIsOne(L"portal", portal.name))
        {
            continue;
        }
        const wchar_t* file = L"i_game_panel.qort";
        const wchar_t* model = L"B_Portal_T";
        if (!qorcore::CGlobalMouseGetInstance()->IsActiveTouch() && !qorcore::CGlobalGamepadGetInstance()->IsActive())
        {
            file = L"backportalbig.qort";
            model = L"B_PortalBig_T";
        }
        const bool wasArrow = m_setBackArrowRecords.count(zone) != 0;
        bool replace = wasArrow;
        if (!replace)
        {
            auto* triangle = LevelGeometry(m_arObjects[static_cast<size_t>(zone)].m_pTriangle);
            replace = triangle != nullptr && triangle->GetPosition3D().z < -230.0f;
        }
        if (replace)
        {
            if (ReplaceWithBackArrow(zone, file, model))
            {
                m_setBackArrowRecords.insert(zone);
                auto* arrow =
                    static_cast<qorgame::CTriangleObject3D*>(m_arObjects[static_cast<size_t>(zone)].m_pTriangle);
                g_pBackArrowZone = arrow;
                g_sBackArrowPortal = portal.name;
                if (CScenePanelLink* panel = GetSceneGamePanel())
                {
                    panel->AnchorToBottom(arrow, 1.0f);
                }
                arrow->LoadPosZ();
                Vec3f position = arrow->GetPosition3D();
                position.z -= (std::min(FovY, MaxViewHeight) - MinViewHeight) * 0.5f;
                arrow->SetPosition3D(position);
                arrow->SetPositionY3D(1000.0f);
            }
        }
        if (wasArrow)
        {
            break;
        }
    }
    return true;
}

// --- Portal arrows.

void CBaseLevel::AddPortalArrow(int32_t record)
{
    for (const SPortalArrow& arrow : m_vPortalArrows)
    {
        if (arrow.object == record)
        {
            return;
        }
    }
    const SBackObject* entry = LevelRecordAt(*this, record);
    if (entry == nullptr || entry->m_pTriangle == nullptr)
    {
        return;
    }
    SPortalArrow arrow;
    arrow.object = record;
    auto point = m_mapPortalPoints.find(record);
    arrow.pointZone = point != m_mapPortalPoints.end() ? point->second : -1;
    qorgame::CBaseGeometryObject* model = LevelGeometry(entry->m_pModel);
    qorgame::CBaseGeometryObject* zone = LevelGeometry(entry->m_pTriangle);
    if (model != nullptr && zone != nullptr)
    {
        const Vec3f to = zone->GetPosition3D();
        const Vec3f from = model->GetPosition3D();
        float dx = to.x - from.x;
        float dz = to.z - from.z;
        const float squared = dx * dx + dz * dz;
        if (squared != 0.0f && squared != 1.0f)
        {
            const float length = std::sqrt(squared);
            dx /= length;
            dz /= length;
        }
        const float reach = (std::fabs(dx) < 0.05f || std::fabs(dz) < 0.05f) ? 50.0f : 60.0f;
        arrow.offsetX = -dx * reach;
        arrow.offsetZ = -dz * reach;
    }
    m_vPortalArrows.push_back(arrow);
}

void CBaseLevel::RemovePortalArrow(int32_t record)
{
    for (auto it = m_vPortalArrows.begin(); it != m_vPortalArrows.end(); ++it)
    {
        if (it->object == record)
        {
            m_vPortalArrows.erase(it);
            return;
        }
    }
}

void CBaseLevel::MarkPortalArrow(int32_t record)
{
    for (SPortalArrow& arrow : m_vPortalArrows)
    {
        if (arrow.object == record)
        {
            arrow.hovered = true;
            return;
        }
    }
}

void CBaseLevel::ClearPortalArrowMarks()
{
    for (SPortalArrow& arrow : m_vPortalArrows)
    {
        arrow.hovered = false;
    }
}

// --- Activation.

static void LevelShowRecord(CBaseLevel& level, int32_t index, bool visible, bool activateFlag)
{
    SBackObject& record = level.m_arObjects[static_cast<size_t>(index)];
    record.m_bVisible = visible ? 1 : 0;
    record.m_bActive = 1;
    record.m_iState = 1;
    record.m_bActivateFlag = activateFlag ? 1 : 0;
    if (record.m_iKeepMatrix == 0)
    {
        for (qorgame::CBaseObject* object : {record.m_pModel, record.m_pTriangle})
        {
            if (object == nullptr)
            {
                continue;
            }
            object->LoadTransformForMesh();
            if (auto* geometry = LevelGeometry(object))
            {
                geometry->SetWorldMatrix3D(level.m_matWorld);
            }
        }
    }
}

static void LevelMarkMapLevel(const std::wstring& region, int32_t state)
{
    CSceneMapLink* map = GetSceneMap();
    if (map == nullptr)
    {
        return;
    }
    const std::wstring level = map->GetLevelNameForRegion(region);
    if (!level.empty() && qorgame::GetCurrentPlayer().SetMapLevelState(level, state))
    {
        map->Refresh();
    }
}

void CBaseLevel::ActivateInfoObject(const std::wstring& group, const std::wstring& name, const wchar_t* extra,
                                    bool activateFlag)
{
    const bool region = group == L"region";
    if (!region && group != L"portal")
    {
        CBaseBack::ActivateInfoObject(group, name, extra, activateFlag);
        return;
    }
    const SInfoObject* entry = LevelFindEntry(*this, group, name);
    if (entry == nullptr || LevelRecordAt(*this, entry->ind) == nullptr)
    {
        return;
    }
    const int32_t index = entry->ind;
    LevelShowRecord(*this, index, region, activateFlag);
    if (!region)
    {
        AddPortalArrow(index);
    }
    SetSaveVisible(index, region);
    SetSaveActive(index, true);
    SetSaveState(index, 1);
    SetSaveActivateFlag(index, activateFlag);
    if (region)
    {
        AddHighlight(index, 0);
        LevelMarkMapLevel(name, 2);
    }
}

void CBaseLevel::SolveInfoObject(const std::wstring& group, const std::wstring& name)
{
    const SInfoObject* entry = LevelFindEntry(*this, group, name);
    if (entry != nullptr && group == L"region")
    {
        LevelMarkMapLevel(name, 3);
    }
    else if (entry != nullptr && group == L"portal")
    {
        RemovePortalArrow(entry->ind);
    }
    CBaseBack::SolveInfoObject(group, name);
}

// --- Hover, click and cursor.

int32_t CBaseLevel::HoverObject(int32_t index, const wchar_t* kind, const wchar_t* group, const wchar_t* item)
{
    m_sOpeningRegion.clear();
    const int32_t result = CBaseBack::HoverObject(index, kind, group, item);
    if (kind != nullptr && group != nullptr && item != nullptr && std::wcscmp(kind, L"simple") == 0 &&
        std::wcscmp(group, L"portal") == 0)
    {
        if (const SInfoObject* entry = LevelFindEntryByRecord(*this, group, index))
        {
            MarkPortalArrow(entry->ind);
        }
    }
    return result;
}

int32_t CBaseLevel::ClickObject(int32_t index, const wchar_t* kind, const wchar_t* group, const wchar_t* item)
{
    m_sOpeningRegion.clear();
    if (kind != nullptr && group != nullptr && item != nullptr && std::wcscmp(group, L"region") == 0)
    {
        m_sOpeningRegion = item;
    }
    const int32_t result = CBaseBack::ClickObject(index, kind, group, item);
    if (group == nullptr || std::wcscmp(group, L"portal") != 0)
    {
        return result;
    }
    const SBackObject* record = LevelRecordAt(*this, index);
    if (m_pEpisode != nullptr && m_bHasReturnTarget && !m_sReturnTarget.empty() && record != nullptr &&
        record->m_pTriangle != nullptr && record->m_pTriangle == g_pBackArrowZone)
    {
        m_pEpisode->OpenLevel(m_sReturnTarget, L"", true);
    }
    if (result != 2 && m_pEpisode != nullptr && m_pEpisode->IsClosing())
    {
        if (!m_pEpisode->IsTransitionSoundPlayed())
        {
            qorgame::CGameSoundSystem* sounds = qorgame::CGlobalGameSoundSystemGetInstance();
            for (int32_t i = 1; i <= 5 && sounds != nullptr; ++i)
            {
                wchar_t name[32];
                std::swprintf(name, 32, L"I_Perehod_na_bek_%.2i", i);
                if (sounds->IsState(name) != 0)
                {
                    sounds->Play(name, 0.0f, false);
                    break;
                }
            }
        }
        m_pEpisode->SetTransitionSoundPlayed(false);
    }
    auto point = m_mapPortalPoints.find(index);
    if (m_bScrollLock == 0 && point != m_mapPortalPoints.end())
    {
        const std::wstring action = L"beg_camera_" + std::wstring(group) + L"_" + (item != nullptr ? item : L"");
        if (m_pEpisode != nullptr && m_pEpisode->RunAction(action, 0, nullptr, static_cast<uint32_t>(-1), nullptr))
        {
            const SBackObject* zone = LevelRecordAt(*this, point->second);
            qorgame::CBaseGeometryObject* target = zone != nullptr ? LevelGeometry(zone->m_pTriangle) : nullptr;
            if (target != nullptr)
            {
                StartZoom(target->GetPosition3D(), 1.5f, 1.5f, 0.5f, false);
            }
        }
    }
    if (CScenePanelLink* panel = GetSceneGamePanel())
    {
        panel->SetCursorShape(0, nullptr, nullptr);
    }
    return result;
}

void CBaseLevel::SetSimpleObjectCursor(const std::wstring& group, const std::wstring& item, int32_t index, bool canUse)
{
    CScenePanelLink* panel = GetSceneGamePanel();
    if (group == L"region")
    {
        if (panel != nullptr && QueryClickObject(index, L"simple", group.c_str(), item.c_str(), nullptr,
                                                 static_cast<uint32_t>(-1), nullptr))
        {
            panel->SetCursorShape(4, nullptr, nullptr);
        }
        return;
    }
    if (group == L"portal")
    {
        if (panel == nullptr)
        {
            return;
        }
        for (const SPortalArrow& arrow : m_vPortalArrows)
        {
            if (arrow.object == index)
            {
                const SBackObject& record = m_arObjects[static_cast<size_t>(index)];
                panel->SetCursorShape(6, record.m_pModel, record.m_pTriangle);
                return;
            }
        }
        return;
    }
    CBaseBack::SetSimpleObjectCursor(group, item, index, canUse);
}
