// The level class itself: construction, the end of its life, the scoped forms and its small queries.

#include "scene/BaseLevel.h"

#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "sound/GameSoundSystem.h"

std::wstring g_sCurrentSceneName;
std::wstring g_sCurrentRegionName;
std::wstring g_sBackArrowPortal;

namespace
{
// A scoped form acts on the scene itself only when no other scene is named.
bool LevelScopeIsOwn(const wchar_t* subScene)
{
    return subScene == nullptr || subScene[0] == L'\0';
}
} // namespace

CBaseLevel::CBaseLevel()
{
    m_sTypeBack = L"BaseLevel";
}

CBaseLevel::~CBaseLevel()
{
    // The base's destruction deletes the pick meshes; the process-wide link must not outlive them.
    ForgetOwnBackArrow();
    m_mapPortalPoints.clear();
    m_vPortalArrows.clear();
    if (m_pRegionWindow != nullptr)
    {
        m_pRegionWindow->Release(0);
    }
    m_pDimModel.reset();
}

bool CBaseLevel::Load(uint32_t flags)
{
    if (m_bIsRegion && m_pRegionWindow != nullptr)
    {
        m_pRegionWindow->SetWorldMatrix(m_matWorld);
        m_pRegionWindow->SetWindowAlpha(1.0f, 0.0f);
        m_pRegionWindow->SetAppearState(0);
    }
    return CBaseBack::Load(flags);
}

bool CBaseLevel::ReInitOnChangeActiveTouch()
{
    OnRestart();
    return false;
}

bool CBaseLevel::OnRestart()
{
    return SetupBackArrow();
}

bool CBaseLevel::Release(int32_t mode)
{
    m_mapPortalPoints.clear();
    m_vPortalArrows.clear();
    m_setBackArrowRecords.clear();
    if (m_pRegionWindow != nullptr)
    {
        m_pRegionWindow->Release(0);
    }
    m_pDimModel.reset();
    // The base empties the table and deletes the pick meshes (a reload of the scene calls this first).
    ForgetOwnBackArrow();
    CBaseBack::Release(mode);
    return true;
}

bool CBaseLevel::UnLoad(uint32_t flags)
{
    if (qorgame::CGameSoundSystem* sounds = qorgame::CGlobalGameSoundSystemGetInstance())
    {
        for (const wchar_t* name :
             {L"I_CollectionMoveMenuPredmet", L"I_MorfingMoveMenuPredmet", L"I_MagicMashineMoveMenuPredmet"})
        {
            if (sounds->IsState(name) == 0)
            {
                sounds->Stop(name, 2.0f);
            }
        }
    }
    if (!m_bIsRegion)
    {
        g_pBackArrowZone = nullptr;
    }
    else
    {
        // A region keeps the plain scene's arrow; only a link into its own meshes, which go now, is dropped.
        ForgetOwnBackArrow();
    }
    m_pDimModel.reset();
    return CBaseBack::UnLoad(flags);
}

void CBaseLevel::ReLoadTexts()
{
    if (m_pRegionWindow != nullptr)
    {
        m_pRegionWindow->ReLoadTexts();
    }
    CBaseBack::ReLoadTexts();
}

int32_t CBaseLevel::CountMorphObjects(bool clickableOnly)
{
    return CountMouseObjects(clickableOnly);
}

int32_t CBaseLevel::CountCollectionObjects(bool clickableOnly)
{
    return CountMouseObjects(clickableOnly);
}

void CBaseLevel::SetObjectUpdateIn(const wchar_t* subScene, const std::wstring& name, bool value)
{
    if (LevelScopeIsOwn(subScene))
    {
        SetObjectUpdate(name, value);
    }
}

void CBaseLevel::SetTriangleUpdateIn(const wchar_t* subScene, const std::wstring& name, bool value)
{
    if (LevelScopeIsOwn(subScene))
    {
        SetTriangleUpdate(name, value);
    }
}

void CBaseLevel::SetObjectRender2DIn(const wchar_t* subScene, const std::wstring& name, bool value)
{
    if (LevelScopeIsOwn(subScene))
    {
        SetObjectRender2D(name, value);
    }
}

void CBaseLevel::SetObjectTopRenderIn(const wchar_t* subScene, const std::wstring& name, int32_t mode)
{
    if (LevelScopeIsOwn(subScene))
    {
        SetObjectTopRender(name, mode);
    }
}

void CBaseLevel::SetObjectVisibleIn(const wchar_t* subScene, const std::wstring& name, bool flag,
                                    const std::wstring& effect, bool reload)
{
    if (LevelScopeIsOwn(subScene))
    {
        SetObjectVisible(name, flag, effect, reload);
    }
}

void CBaseLevel::SetTriangleVisibleIn(const wchar_t* subScene, const std::wstring& name, bool value)
{
    if (LevelScopeIsOwn(subScene))
    {
        SetTriangleVisible(name, value);
    }
}

void CBaseLevel::SetObjectVisibleMaskIn(const wchar_t* subScene, const std::wstring& prefix, bool flag,
                                        const std::wstring& effect, bool reload, int32_t first, int32_t last)
{
    if (LevelScopeIsOwn(subScene))
    {
        SetObjectVisibleMask(prefix, flag, effect, reload, first, last);
    }
}

void CBaseLevel::SetTriangleVisibleMaskIn(const wchar_t* subScene, const std::wstring& prefix, bool value,
                                          int32_t first, int32_t last)
{
    if (LevelScopeIsOwn(subScene))
    {
        SetTriangleVisibleMask(prefix, value, first, last);
    }
}

bool CBaseLevel::IsObjectUpdateIn(const wchar_t* subScene, const std::wstring& name)
{
    return LevelScopeIsOwn(subScene) && IsObjectUpdate(name);
}

bool CBaseLevel::IsTriangleUpdateIn(const wchar_t* subScene, const std::wstring& name)
{
    return LevelScopeIsOwn(subScene) && IsTriangleUpdate(name);
}

bool CBaseLevel::IsObjectVisibleIn(const wchar_t* subScene, const std::wstring& name)
{
    return LevelScopeIsOwn(subScene) && IsObjectVisible(name);
}

bool CBaseLevel::IsTriangleVisibleIn(const wchar_t* subScene, const std::wstring& name)
{
    return LevelScopeIsOwn(subScene) && IsTriangleVisible(name);
}

void CBaseLevel::SetSimpleTaskVisible(const std::wstring& group, const std::wstring& name, bool flag,
                                      const std::wstring& effect, bool reload)
{
    CBaseBack::SetSimpleTaskVisible(group, name, flag, std::wstring(), reload);
}

void CBaseLevel::SetComplexTaskVisible(const std::wstring& group, const std::wstring& name, bool flag,
                                       const std::wstring& effect, bool reload)
{
    CBaseBack::SetComplexTaskVisible(group, name, flag, std::wstring(), reload);
}

float CBaseLevel::GetNamedValue(const std::wstring& name)
{
    for (const SNamedValue& value : m_arNamedValues)
    {
        if (value.name == name)
        {
            return value.value;
        }
    }
    return -1.0f;
}

void CBaseLevel::UpdateSceneSounds(float seconds)
{
    UpdateSounds(seconds);
    UpdateSecondAmbient(seconds);
}

void CBaseLevel::SetFrameName(const std::wstring& name)
{
    m_sFrameName = name;
}

std::wstring CBaseLevel::GetFrameName()
{
    return m_sFrameName;
}

void CBaseLevel::RequestRegionClose(bool request)
{
    m_bCloseRequest = request;
}

void CBaseLevel::SetZoomOrigin(float x, float y, float z)
{
    m_vZoomOrigin = Vec3f(x, y, z);
    m_bUseZoomOrigin = true;
}

void CBaseLevel::SetWindowAfterPass(bool after)
{
    m_bWindowAfterPass = after;
}

bool CBaseLevel::IsObjectActive(const std::wstring& name)
{
    return IsTriangleVisible(name);
}

bool CBaseLevel::GetDrawBlackCover()
{
    return m_bDrawBlackCover;
}

void CBaseLevel::SetDrawBlackCover(bool draw)
{
    m_bDrawBlackCover = draw;
}

bool CBaseLevel::HasReturnTarget()
{
    return m_bHasReturnTarget;
}

std::wstring CBaseLevel::GetReturnTarget()
{
    return m_sReturnTarget;
}

void CBaseLevel::SetParentRegionName(const std::wstring& name)
{
    m_sParentRegionName = name;
}

std::wstring CBaseLevel::GetParentRegionName()
{
    return m_sParentRegionName;
}

void CBaseLevel::SetAlwaysActive(bool always)
{
    m_bAlwaysActive = always;
}

bool CBaseLevel::IsAlwaysActive()
{
    return m_bAlwaysActive;
}

void CBaseLevel::SetRegionType(int32_t type)
{
    m_nRegionType = type;
}

int32_t CBaseLevel::GetRegionType()
{
    return m_nRegionType;
}

bool CBaseLevel::ShowsAsRegion() const
{
    return m_nRegionType > 0 && m_nRegionType != 3;
}

std::vector<CBaseLevel*> CBaseLevel::GetLinkedScenes()
{
    return m_vLinkedScenes;
}

void CBaseLevel::SetLinkedScenes(const std::vector<CBaseLevel*>& scenes)
{
    m_vLinkedScenes = scenes;
}

int32_t CBaseLevel::GetRegionState()
{
    return m_nRegionState;
}

void CBaseLevel::SetRegionState(int32_t state)
{
    m_nRegionState = state;
}

void CBaseLevel::ForgetOwnBackArrow()
{
    if (g_pBackArrowZone == nullptr)
    {
        return;
    }
    for (const SBackObject& record : m_arObjects)
    {
        if (record.m_pTriangle != nullptr && record.m_pTriangle == g_pBackArrowZone)
        {
            g_pBackArrowZone = nullptr;
            return;
        }
    }
}
