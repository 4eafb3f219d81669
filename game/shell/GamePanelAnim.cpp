// The animated buttons' form: construction, the load with the decoration file, release, drawing of the fixed parts,
// the pointer test and the small forwarders.

#include "shell/GamePanelAnim.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/DebugLog.h"
#include "effects/MaxAnim2.h"
#include "effects/ROSimpleDerevo.h"
#include "objects/ObjectInput.h"
#include "objects/StaticObject3D.h"
#include "particles/ParticleEffect.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "sound/GameSoundSystem.h"
#include "xml/XmlAccess.h"

const wchar_t* const kGamePanelAnimFile = L"data\\interface\\gamepanel\\game_panel_anim.xml";

namespace
{

constexpr const wchar_t* kPanelModelFile = L"i_game_panel.qorm";
constexpr uint32_t kDecorationFlags = 0x10009;

void PlayPanelSound(const wchar_t* name)
{
    if (qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem())
    {
        sounds->Play(name, 0.0f, true);
    }
}

void RenderWidget(qorgame::CGUIBaseObject* widget)
{
    if (widget != nullptr)
    {
        widget->Render();
    }
}

} // namespace

// The diary opening, open or closing.
bool IsDiaryOnScreen(int32_t state)
{
    return state == 7 || state == 8 || state == 9;
}

CBaseEpisod* GamePanelEpisod(CSceneEpisodeLink* episode)
{
    return dynamic_cast<CBaseEpisod*>(episode);
}

CGamePanelAnim::CGamePanelAnim() : qorgame::CGUIForm(nullptr) {}

CGamePanelAnim::~CGamePanelAnim()
{
    ReleaseParts();
}

void CGamePanelAnim::ReleaseParts()
{
    m_diaryButton.Reset();
    m_diaryEffect.Release();
    m_mapButton.Reset();
    m_mapEffect.Release();
    m_tasksButton.Reset();
    m_hint.Release();
    m_skip.Release();
    m_vecSway.clear();
    // The records point into what was just freed and into the form's widgets; the panel builds the list again.
    m_vecSlideRecords.clear();
    m_pLeftDecorShadow = m_pLeftSide = m_pRightDecorShadow = m_pRightSide = nullptr;
    m_pLeftSideTop = m_pRightSideTop = m_pBStrategy = nullptr;
}

bool CGamePanelAnim::Release(int32_t mode)
{
    ReleaseParts();
    return qorgame::CGUIForm::Release(mode);
}

bool CGamePanelAnim::Load(const wchar_t* path, uint32_t flags)
{
    Release(0);
    if (!qorgame::CGUIForm::Load(path, flags))
    {
        QOR_LOG_ERROR("", L"Init form GamePanelAnim");
        return false;
    }
    m_tasksButton.Init(flags, GetChild(L"BTasks"), nullptr, GetChild(L"BTasksName"), nullptr, 1, 1);

    TiXmlDocument document;
    if (!qorfile::LoadFile(document, std::wstring(kGamePanelAnimFile)))
    {
        return true;
    }
    const TiXmlElement* objects = FirstChildElementUpper(&document, "Objects");
    if (objects == nullptr)
    {
        return true;
    }

    m_vecSway.clear();
    for (const TiXmlElement* object = FirstChildElementUpper(objects, "Object"); object != nullptr;
         object = NextSiblingElementUpper(object, "Object"))
    {
        TiXmlElement* properties = const_cast<TiXmlElement*>(FirstChildElementUpper(object, "Properties"));
        if (properties == nullptr)
        {
            continue;
        }
        auto sway = std::make_unique<CROSimpleDerevo>();
        if (!sway->Load(properties, std::wstring(kPanelModelFile), kDecorationFlags))
        {
            continue;
        }
        sway->SavePos();
        const std::optional<std::wstring> side = AttributeUpper(properties, L"Side");
        if (!side)
        {
            // Without a side the decoration could never be placed, updated or drawn: it is not kept.
            QOR_LOG_WARNING("", L"CGamePanelAnim::Load. Object %ls has no Side in its Properties; not used.",
                            sway->GetName());
            continue;
        }
        m_vecSway.push_back({std::move(sway), *side == L"Left" ? -1 : 1});
    }

    m_pLeftDecorShadow = GetChild(L"gp_left_side_decor_shadow");
    m_pLeftSide = GetChild(L"gp_left_side");
    m_pRightDecorShadow = GetChild(L"gp_right_side_decor_shadow");
    m_pRightSide = GetChild(L"gp_right_side");
    m_pLeftSideTop = GetChild(L"gp_left_side_top");
    m_pRightSideTop = GetChild(L"gp_right_side_top");
    for (qorgame::CGUIBaseObject* shadow : {m_pLeftDecorShadow, m_pRightDecorShadow})
    {
        if (shadow != nullptr)
        {
            shadow->SetRender2D(false);
        }
    }

    float fillWidth = 0.0f;
    if (qorgame::CGUIBaseObject* size = GetChild(L"HintSkipSizeModel"))
    {
        const qormath::Rect2<float> rect = size->GetRectTrigger(2, 0);
        fillWidth = std::fabs(rect.right - rect.left) + 1.5f;
    }
    m_hint.Init(flags, {L"", L"S_RightPanelTop", L"S_Hint", L"S_HintLoader", L"S_HintAlpha", L""}, fillWidth);
    m_hint.SetDepth(800.0f);
    m_skip.Init(flags, {L"", L"S_RightPanelTop", L"S_Skip", L"S_SkipLoader", L"S_SkipAlpha", L""}, fillWidth);
    m_skip.SetDepth(850.0f);

    m_pBStrategy = GetChild(L"BStrategy");
    m_bStrategyShown = 1;
    Layout();
    return true;
}

bool CGamePanelAnim::ReInitChangeFov()
{
    Layout();
    return true;
}

void CGamePanelAnim::InitButtons(uint32_t flags)
{
    const qorgame::SEpisodeSaveInfo& save = qorgame::GetCurrentPlayer().GetCurrentEpisode();
    const uint8_t diary = save.DnevnikEnabled ? 1 : 0;
    const uint8_t map = save.MapEnabled ? 1 : 0;
    m_diaryButton.Init(flags, GetChild(L"BDnevnik"), GetChild(L"BDnevnikClose"), GetChild(L"BDnevnikName"), nullptr,
                       diary, diary);
    m_diaryEffect.Init(kDecorationFlags, L"O_DnevnikAnim", 24, L"", L"MaxAnim2");
    m_mapButton.Init(flags, GetChild(L"BMap"), GetChild(L"BMapClose"), GetChild(L"BMapName"), nullptr, map, map);
    m_mapEffect.Init(kDecorationFlags, L"", 0, L"", L"MapMaxAnim2");
    Layout();
}

void CGamePanelAnim::OnEpisodeChanged(CSceneEpisodeLink* episode)
{
    m_bStrategyShown = 1;
    if (episode != nullptr && qorgame::GetObjectMouse()->IsActiveTouch() &&
        episode->GetTopLevelName() == L"e1back_mm.xml")
    {
        m_bStrategyShown = 0;
    }
    m_mapEffect.RestartAnims();
    m_diaryEffect.RestartAnims();
}

bool CGamePanelAnim::IsCursorOverButtons(qorgame::CMouseCursor* cursor, bool, bool, bool, CSceneEpisodeLink* link)
{
    if (CBaseEpisod* episode = GamePanelEpisod(link))
    {
        if (m_diaryButton.Pick(cursor, IsDiaryOnScreen(episode->GetState()) ? 1 : 0))
        {
            return true;
        }
    }
    if (m_diaryEffect.m_fTime > 0.0f && m_diaryButton.Pick(cursor, 1))
    {
        return true;
    }
    if (m_pBStrategy != nullptr && m_bStrategyShown != 0 && m_pBStrategy->TestPickCursor(cursor, false, 0))
    {
        return true;
    }
    return m_mapButton.Pick(cursor, 0) || m_tasksButton.Pick(cursor, 0);
}

qorgame::Vec3f CGamePanelAnim::GetMapButtonPosition()
{
    return m_mapButton.GetPosition(0);
}

qorgame::Vec3f CGamePanelAnim::GetDiaryButtonPosition()
{
    return m_diaryButton.GetPosition(0);
}

int32_t CGamePanelAnim::Update(float dt, qorgame::CMouseCursor* cursor)
{
    m_dwEvent = 0;
    m_dwReportedEvent = 0;
    m_bActive = false;
    m_bDown = false;
    if (!GetVisible())
    {
        return 0;
    }
    const qorgame::CGUIBaseObject* const ownUpdates[] = {m_diaryButton.m_pMain, m_diaryButton.m_pSecond,
                                                         m_mapButton.m_pMain, m_mapButton.m_pSecond, m_pBStrategy};
    for (size_t i = 0; i < GetCountChildren(); ++i)
    {
        qorgame::CGUIBaseObject* child = GetChildAt(i);
        if (std::find(std::begin(ownUpdates), std::end(ownUpdates), child) == std::end(ownUpdates))
        {
            child->Update(dt, cursor);
        }
    }
    return 0;
}

void CGamePanelAnim::UpdateSwayObjects(float dt)
{
    for (SSwayObject& sway : m_vecSway)
    {
        sway.pObject->Update(dt, nullptr);
    }
}

void CGamePanelAnim::UpdateButtons(float dt, qorgame::CMouseCursor* cursor, CSceneEpisodeLink* episode,
                                   const std::wstring& allowedTarget, bool restricted, int32_t blockClicks)
{
    UpdateStrategyButton(dt, cursor, episode);
    UpdateDiaryButton(dt, cursor, episode, allowedTarget, restricted, blockClicks);
    UpdateMapButton(dt, cursor, episode, allowedTarget, restricted, blockClicks);
}

void CGamePanelAnim::RenderBack()
{
    RenderStrategyButton();
    RenderWidget(m_pLeftSide);
    RenderWidget(m_pRightSide);
}

void CGamePanelAnim::RenderTop()
{
    RenderWidget(m_pLeftSideTop);
    RenderWidget(m_pRightSideTop);
    for (SSwayObject& sway : m_vecSway)
    {
        sway.pObject->Render();
    }
}

void CGamePanelAnim::RenderHook() {}

void CGamePanelAnim::RenderStrategyButton()
{
    if (m_pBStrategy != nullptr && m_bStrategyShown != 0)
    {
        m_pBStrategy->Render();
    }
}

void CGamePanelAnim::RenderHintDisplay(bool show, qorgame::CBaseObject* readyButton, float total, float elapsed)
{
    m_hint.Render(show, readyButton, total, elapsed);
}

void CGamePanelAnim::RenderSkipDisplay(bool show, qorgame::CBaseObject* readyButton, float total, float elapsed)
{
    m_skip.Render(show, readyButton, total, elapsed);
}

void CGamePanelAnim::PlayDiaryAttention()
{
    PlayPanelSound(L"I_Otkrytie_dnevnika");
    m_diaryEffect.Start();
}

void CGamePanelAnim::PlayDiaryCloseSound()
{
    PlayPanelSound(L"I_Zakrytie_dnevnika");
}

void CGamePanelAnim::SetHintReady()
{
    m_hint.SetReady();
}

void CGamePanelAnim::SetSkipReady()
{
    m_skip.SetReady();
}

void CGamePanelAnim::SetHintFill(float fill)
{
    m_hint.SetFill(fill);
}

void CGamePanelAnim::SetSkipFill(float fill)
{
    m_skip.SetFill(fill);
}

void CGamePanelAnim::EpisodeLostHook() {}

void CGamePanelAnim::OpenFromPanel(CBaseEpisod* episode, bool diary)
{
    if (g_pCurrentLogic != nullptr && g_pCurrentLogic->m_pGamePanel)
    {
        g_pCurrentLogic->m_pGamePanel->StopHintMarks();
        g_pCurrentLogic->m_pGamePanel->ClearHeldItem(1);
    }
    if (diary)
    {
        episode->OpenDiary();
    }
    else
    {
        episode->OpenMap();
    }
}
