// The diary, map and strategy buttons: their records, the per-frame behaviour that follows the episode's diary and
// map states, the diary book's attention run and the drawing of both buttons.

#include <algorithm>
#include <cstdio>

#include "effects/MaxAnim2.h"
#include "objects/ObjectInput.h"
#include "objects/StaticObject3D.h"
#include "particles/ParticleEffect.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/GamePanelAnim.h"
#include "shell/ShellWindows.h"
#include "sound/GameSoundSystem.h"
#include "xml/XmlAccess.h"

namespace
{

void PlayButtonSound(const wchar_t* name)
{
    if (qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem())
    {
        sounds->Play(name, 0.0f, true);
    }
}

bool Clicked(qorgame::CGUIBaseObject* widget)
{
    return (widget->GetEvent() & 0x10) != 0;
}

bool IsButtonsTouch()
{
    return qorgame::GetObjectMouse()->IsActiveTouch();
}

bool IsPlaying(int32_t state)
{
    return state == 1 || state == 16;
}

void RunButtonAction(CBaseEpisod* episode, const wchar_t* name)
{
    episode->RunAction(name, 0, nullptr, static_cast<uint32_t>(-1), nullptr);
}

// The book opens half again as fast as the window fades, so it is fully open before the window is.
int32_t FrameFromFade(int32_t count, float fade)
{
    return static_cast<int32_t>((static_cast<float>(count) - 0.01f) * fade * 1.5f);
}

} // namespace

// --- SGamePanelButton

void CGamePanelAnim::SGamePanelButton::Init(uint32_t, qorgame::CGUIBaseObject* main, qorgame::CGUIBaseObject* second,
                                            qorgame::CGUIBaseObject* label, qorgame::CGUIBaseObject* extra,
                                            uint8_t visible, uint8_t pickable)
{
    m_pMain = main;
    m_pSecond = second;
    m_pNameLabel = label;
    m_pExtra = extra;
    m_bVisible = visible;
    m_bPickable = pickable;
    if (m_pNameLabel != nullptr)
    {
        m_pNameLabel->SetAlpha(0.0f);
    }
}

void CGamePanelAnim::SGamePanelButton::RegisterSlide(CGamePanelAnim& owner, int32_t sign)
{
    owner.AddSlideObject(m_pMain, sign);
    owner.AddSlideObject(m_pSecond, sign);
    owner.AddSlideObject(m_pNameLabel, sign);
    owner.AddSlideObject(m_pExtra, sign);
}

void CGamePanelAnim::SGamePanelButton::RenderNameLabel()
{
    if (m_pNameLabel != nullptr && m_pNameLabel->GetAlpha() != 0.0f && !IsButtonsTouch())
    {
        m_pNameLabel->Render();
    }
}

qorgame::Vec3f CGamePanelAnim::SGamePanelButton::GetPosition(int32_t which)
{
    qorgame::CGUIBaseObject* widget = which == 0 ? m_pMain : which == 1 ? m_pSecond : nullptr;
    return widget != nullptr ? widget->GetPosition3D() : qorgame::Vec3f();
}

void CGamePanelAnim::SGamePanelButton::UpdateNameLabel(float dt)
{
    if (m_pNameLabel == nullptr)
    {
        return;
    }
    float alpha = m_pNameLabel->GetAlpha();
    if (IsButtonsTouch())
    {
        alpha = 0.0f;
    }
    else if (m_pMain != nullptr)
    {
        const bool over = m_pMain->GetActive() || (m_pSecond != nullptr && m_pSecond->GetActive());
        alpha = over ? std::min(1.0f, alpha + 1.5f * dt) : std::max(0.0f, alpha - 2.5f * dt);
    }
    m_pNameLabel->SetAlpha(alpha);
}

void CGamePanelAnim::SGamePanelButton::ReleaseSecond()
{
    if (m_pSecond != nullptr && m_pSecond->GetActive())
    {
        m_pSecond->ClearState();
    }
}

void CGamePanelAnim::SGamePanelButton::SetNameAlpha(float alpha)
{
    if (m_pNameLabel != nullptr)
    {
        m_pNameLabel->SetAlpha(alpha);
    }
}

bool CGamePanelAnim::SGamePanelButton::Pick(qorgame::CMouseCursor* cursor, int32_t which)
{
    if (m_bPickable == 0)
    {
        return false;
    }
    qorgame::CGUIBaseObject* widget = which == 0 ? m_pMain : which == 1 ? m_pSecond : nullptr;
    return widget != nullptr && widget->TestPickCursor(cursor, false, 0);
}

void CGamePanelAnim::SGamePanelButton::Reset()
{
    m_pMain = m_pSecond = m_pNameLabel = m_pExtra = nullptr;
    m_bVisible = 1;
    m_bPickable = 1;
}

// --- SDiaryButtonEffect

CGamePanelAnim::SDiaryButtonEffect::SDiaryButtonEffect() = default;

CGamePanelAnim::SDiaryButtonEffect::~SDiaryButtonEffect() = default;

void CGamePanelAnim::SDiaryButtonEffect::Init(uint32_t flags, const std::wstring& prefix, int32_t count,
                                              const std::wstring& particleFile, const std::wstring& elementName)
{
    m_nFrameCount = count;
    if (!prefix.empty() && count > 0)
    {
        m_vecFrames.clear();
        m_vecFrames.resize(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
        {
            wchar_t suffix[16];
            std::swprintf(suffix, sizeof(suffix) / sizeof(suffix[0]), L"_%.2d", i + 1);
            auto frame = std::make_unique<qorgame::CStaticObject3D>();
            if (frame->LoadModel(L"i_game_panel.qorm", (prefix + suffix).c_str(), flags))
            {
                // Kept as the design position, so that every layout starts from it.
                frame->SavePos();
                m_vecFrames[static_cast<size_t>(i)] = std::move(frame);
            }
        }
    }
    if (!particleFile.empty())
    {
        m_pParticles = std::make_unique<ParticleEngine::CParticleEffect>();
        if (!m_pParticles->LoadEffect(particleFile, false, nullptr, 0x10009, 1.0f))
        {
            m_pParticles.reset();
        }
    }
    if (elementName.empty())
    {
        return;
    }
    TiXmlDocument document;
    if (!qorfile::LoadFile(document, std::wstring(kGamePanelAnimFile)))
    {
        return;
    }
    const TiXmlElement* objects = FirstChildElementUpper(&document, "Objects");
    if (objects == nullptr)
    {
        return;
    }
    const qorfile::CXmlName name(elementName);
    m_vecAnims.clear();
    for (const TiXmlElement* element = FirstChildElementUpper(objects, name); element != nullptr;
         element = NextSiblingElementUpper(element, name))
    {
        TiXmlElement* properties = const_cast<TiXmlElement*>(FirstChildElementUpper(element, "Properties"));
        if (properties == nullptr)
        {
            continue;
        }
        auto anim = std::make_unique<CMaxAnim2>();
        if (!anim->Load(properties, std::wstring(L"i_game_panel.qorm"), 0x10009u))
        {
            continue;
        }
        anim->SavePos();
        const uint8_t selOnly = FindAttributeUpper(element, "TypeSel") != nullptr ? 1 : 0;
        m_vecAnims.push_back({std::move(anim), selOnly});
    }
}

void CGamePanelAnim::SDiaryButtonEffect::RegisterSlide(CGamePanelAnim& owner, int32_t sign)
{
    for (auto& frame : m_vecFrames)
    {
        owner.AddSlideObject(frame.get(), sign);
    }
    owner.AddSlideObject(m_pParticles.get(), sign);
    for (SAnim& anim : m_vecAnims)
    {
        owner.AddSlideObject(anim.pObject.get(), -1);
    }
}

void CGamePanelAnim::SDiaryButtonEffect::Start()
{
    m_fTime = m_fDuration;
    m_bCloseSoundPending = 1;
    if (m_pParticles)
    {
        m_pParticles->Start(true, 0.1f);
        for (int i = 0; i < 15; ++i)
        {
            m_pParticles->Update(0.1f, nullptr);
        }
    }
    RestartAnims();
}

void CGamePanelAnim::SDiaryButtonEffect::RestartAnims()
{
    for (SAnim& anim : m_vecAnims)
    {
        anim.pObject->Play(1, 0, true, true);
    }
}

void CGamePanelAnim::SDiaryButtonEffect::UpdateParticleAlpha()
{
    if (!m_pParticles)
    {
        return;
    }
    const float c = m_fTime - (m_fDuration - 1.0f);
    m_pParticles->SetAlpha(c > 0.0f ? 1.0f - c : std::min(m_fTime, 1.0f));
}

void CGamePanelAnim::SDiaryButtonEffect::RenderFrame(int32_t mode)
{
    if (m_nFrame >= 0 && static_cast<size_t>(m_nFrame) < m_vecFrames.size() && m_vecFrames[m_nFrame])
    {
        m_vecFrames[m_nFrame]->Render();
    }
    if (mode == 2 && m_pParticles)
    {
        m_pParticles->Render();
    }
}

void CGamePanelAnim::SDiaryButtonEffect::UpdateAnims(bool hovered, float dt)
{
    m_nAnimMode = hovered ? 4 : 3;
    for (SAnim& anim : m_vecAnims)
    {
        anim.pObject->Update(hovered ? dt * 2.1f : dt, nullptr);
    }
}

void CGamePanelAnim::SDiaryButtonEffect::RenderAnims(int32_t mode)
{
    for (SAnim& anim : m_vecAnims)
    {
        if (mode == 4 || (mode == 3 && anim.bSelOnly == 0))
        {
            anim.pObject->Render();
        }
    }
}

void CGamePanelAnim::SDiaryButtonEffect::ClampFrame()
{
    if (m_nFrame < 0)
    {
        m_nFrame = 0;
    }
    if (m_nFrame >= m_nFrameCount - 1)
    {
        m_nFrame = std::max(m_nFrameCount - 1, 0);
    }
}

void CGamePanelAnim::SDiaryButtonEffect::Release()
{
    m_vecFrames.clear();
    m_pParticles.reset();
    m_vecAnims.clear();
}

// --- The buttons

void CGamePanelAnim::UpdateDiaryButton(float dt, qorgame::CMouseCursor* cursor, CSceneEpisodeLink* link,
                                       const std::wstring& allowedTarget, bool restricted, int32_t blockClicks)
{
    m_diaryButton.m_bVisible = qorgame::GetCurrentPlayer().GetCurrentEpisode().DnevnikEnabled ? 1 : 0;
    if (m_diaryButton.m_bVisible == 0 || (restricted && allowedTarget != L"hint_button_dnevnik"))
    {
        return;
    }
    CBaseEpisod* episode = GamePanelEpisod(link);
    if (m_diaryEffect.m_fTime > 0.0f)
    {
        m_diaryEffect.m_fTime -= dt;
        if (m_diaryEffect.m_fTime < 0.0f)
        {
            m_diaryEffect.m_fTime = 0.0f;
        }
        else if (m_diaryEffect.m_fTime > 0.0f && m_diaryEffect.m_fTime <= 0.8f &&
                 m_diaryEffect.m_bCloseSoundPending != 0)
        {
            m_diaryEffect.m_bCloseSoundPending = 0;
            if (episode != nullptr && !IsDiaryOnScreen(episode->GetState()))
            {
                PlayButtonSound(L"I_Zakrytie_dnevnika");
            }
        }
        SetDiaryFrame(2, link);
        m_diaryEffect.UpdateParticleAlpha();
        if (m_diaryEffect.m_pParticles)
        {
            m_diaryEffect.m_pParticles->Update(dt, nullptr);
        }
        if (m_diaryEffect.m_nFrame == m_diaryEffect.m_nFrameCount - 1)
        {
            for (SDiaryButtonEffect::SAnim& anim : m_diaryEffect.m_vecAnims)
            {
                anim.pObject->Update(dt, nullptr);
            }
        }
        if (episode == nullptr || IsDiaryOnScreen(episode->GetState()))
        {
            return;
        }
        qorgame::CGUIBaseObject* open = m_diaryButton.m_pSecond;
        if (open == nullptr)
        {
            return;
        }
        open->Update(dt, cursor);
        m_diaryButton.UpdateNameLabel(dt);
        if (Clicked(open) && blockClicks == 0)
        {
            PlayButtonSound(L"I_Otkrytie_dnevnika");
            RunButtonAction(episode, L"a_delete_hint_dnevnik");
            open->ClearState();
            m_diaryButton.SetNameAlpha(0.0f);
            if (IsPlaying(episode->GetState()))
            {
                OpenFromPanel(episode, true);
            }
        }
        return;
    }

    if (episode == nullptr)
    {
        return;
    }
    const int32_t state = episode->GetState();
    if (state == 7 || state == 9)
    {
        SetDiaryFrame(0, link);
        return;
    }
    if (state == 8)
    {
        qorgame::CGUIBaseObject* close = m_diaryButton.m_pSecond;
        if (close == nullptr)
        {
            return;
        }
        close->Update(dt, cursor);
        m_diaryButton.UpdateNameLabel(dt);
        if (Clicked(close))
        {
            close->ClearState();
            m_diaryButton.SetNameAlpha(0.0f);
            episode->CloseDiary();
        }
        return;
    }
    qorgame::CGUIBaseObject* main = m_diaryButton.m_pMain;
    if (main == nullptr)
    {
        return;
    }
    m_diaryButton.ReleaseSecond();
    main->Update(dt, cursor);
    m_diaryButton.UpdateNameLabel(dt);
    if (!Clicked(main) || blockClicks != 0)
    {
        return;
    }
    PlayButtonSound(L"I_Otkrytie_dnevnika");
    RunButtonAction(episode, L"a_delete_hint_dnevnik");
    main->ClearState();
    m_diaryButton.SetNameAlpha(0.0f);
    if (IsPlaying(state))
    {
        OpenFromPanel(episode, true);
    }
    else if (state == 13)
    {
        // The map closes first; the episode opens the diary after it.
        episode->iWindowAfterClose = 7;
        episode->CloseMap();
    }
}

void CGamePanelAnim::SetDiaryFrame(int32_t kind, CSceneEpisodeLink* link)
{
    SDiaryButtonEffect& effect = m_diaryEffect;
    effect.m_nFrame = 0;
    const float last = static_cast<float>(effect.m_nFrameCount) - 0.01f;
    if (kind == 0 || kind == 1)
    {
        if (g_pCurrentLogic != nullptr && g_pCurrentLogic->m_pDnevnik)
        {
            effect.m_nFrame = FrameFromFade(effect.m_nFrameCount, g_pCurrentLogic->m_pDnevnik->GetFade());
        }
    }
    else if (kind == 2)
    {
        CBaseEpisod* episode = GamePanelEpisod(link);
        if (effect.m_fTime < 0.5f)
        {
            if (episode != nullptr && !IsDiaryOnScreen(episode->GetState()))
            {
                const int32_t f = static_cast<int32_t>(effect.m_fTime * 2.0f * last);
                if (f > 0)
                {
                    effect.m_nFrame = f;
                }
            }
            else
            {
                // The diary took over during the book's closing: the run ends with the book open.
                effect.m_fTime = 0.0f;
                effect.m_nFrame = effect.m_nFrameCount - 1;
            }
        }
        else if (effect.m_fTime > effect.m_fDuration - 0.5f)
        {
            const int32_t g = static_cast<int32_t>((effect.m_fDuration - effect.m_fTime) * 2.0f * last);
            if (g > 0)
            {
                effect.m_nFrame = g;
            }
        }
        else
        {
            effect.m_nFrame = effect.m_nFrameCount - 1;
        }
    }
    effect.ClampFrame();
}

void CGamePanelAnim::UpdateMapButton(float dt, qorgame::CMouseCursor* cursor, CSceneEpisodeLink* link,
                                     const std::wstring& allowedTarget, bool restricted, int32_t)
{
    m_mapButton.m_bVisible = qorgame::GetCurrentPlayer().GetCurrentEpisode().MapEnabled ? 1 : 0;
    if (m_mapButton.m_bVisible == 0 || (restricted && allowedTarget != L"hint_button_map"))
    {
        return;
    }
    CBaseEpisod* episode = GamePanelEpisod(link);
    if (episode == nullptr)
    {
        return;
    }
    const int32_t state = episode->GetState();
    qorgame::CGUIBaseObject* main = m_mapButton.m_pMain;
    if (state == 12 || state == 14)
    {
        SetMapFrame(0);
        if (main != nullptr)
        {
            m_mapEffect.UpdateAnims(main->GetActive(), dt);
        }
        return;
    }
    if (state == 13)
    {
        qorgame::CGUIBaseObject* close = m_mapButton.m_pSecond;
        if (close == nullptr)
        {
            return;
        }
        close->Update(dt, cursor);
        m_mapButton.UpdateNameLabel(dt);
        m_mapEffect.UpdateAnims(close->GetActive(), dt);
        if (Clicked(close))
        {
            close->ClearState();
            m_mapButton.SetNameAlpha(0.0f);
            episode->CloseMap();
        }
        return;
    }
    if (main == nullptr)
    {
        return;
    }
    m_mapButton.ReleaseSecond();
    main->Update(dt, cursor);
    m_mapButton.UpdateNameLabel(dt);
    m_mapEffect.UpdateAnims(main->GetActive(), dt);
    if (!Clicked(main))
    {
        return;
    }
    PlayButtonSound(L"I_Otkrytie_dnevnika");
    RunButtonAction(episode, L"a_delete_hint_button_map");
    main->ClearState();
    m_mapButton.SetNameAlpha(0.0f);
    if (IsPlaying(state))
    {
        OpenFromPanel(episode, false);
    }
    else if (state == 8)
    {
        // The diary closes first; the episode opens the map after it.
        episode->iWindowAfterClose = 12;
        episode->CloseDiary();
    }
}

void CGamePanelAnim::SetMapFrame(int32_t kind)
{
    m_mapEffect.m_nFrame = 0;
    if ((kind == 0 || kind == 1) && g_pCurrentLogic != nullptr && g_pCurrentLogic->m_pMap)
    {
        m_mapEffect.m_nFrame = FrameFromFade(m_mapEffect.m_nFrameCount, g_pCurrentLogic->m_pMap->GetFade());
    }
    m_mapEffect.ClampFrame();
}

void CGamePanelAnim::UpdateStrategyButton(float dt, qorgame::CMouseCursor* cursor, CSceneEpisodeLink* link)
{
    m_bStrategyShown = 1;
    if (CBaseEpisod* episode = GamePanelEpisod(link))
    {
        const int32_t state = episode->GetState();
        if (state == 7 || state == 8 || state == 12 || state == 13)
        {
            m_bStrategyShown = 0;
        }
    }
    if (m_pBStrategy == nullptr || m_bStrategyShown == 0)
    {
        return;
    }
    m_pBStrategy->Update(dt, cursor);
    if (!Clicked(m_pBStrategy))
    {
        return;
    }
    m_pBStrategy->ClearState();
    if (g_pGame == nullptr)
    {
        return;
    }
    if (g_pGame->IsRegisteredWindow(L"GuideWindow"))
    {
        g_pGame->OpenModalWindow(L"GuideWindow", L"");
        return;
    }
    if (auto message = CGame::GetWindow<CShellGameMessageWindow>(L"GameMsgWindow"))
    {
        message->SetKeys(L"t_gmsgwnd_title_caution", L"t_gmsgwnd_msg_content_after_main_game");
    }
    g_pGame->OpenModalWindow(L"GameMsgWindow", L"");
}

void CGamePanelAnim::RenderDiaryButton(CSceneEpisodeLink* link)
{
    m_diaryButton.m_bPickable = qorgame::GetCurrentPlayer().GetCurrentEpisode().DnevnikEnabled ? 1 : 0;
    if (m_diaryButton.m_bPickable == 0)
    {
        return;
    }
    const bool lastFrame = m_diaryEffect.m_nFrame == m_diaryEffect.m_nFrameCount - 1;
    auto renderOpen = [this]
    {
        if (m_diaryButton.m_pSecond != nullptr)
        {
            m_diaryButton.m_pSecond->Render();
        }
        m_diaryEffect.RenderAnims(4);
    };
    auto renderMain = [this]
    {
        if (m_diaryButton.m_pMain != nullptr)
        {
            m_diaryButton.m_pMain->Render();
        }
    };
    CBaseEpisod* episode = GamePanelEpisod(link);
    if (m_diaryEffect.m_fTime != 0.0f)
    {
        if (lastFrame)
        {
            renderOpen();
        }
        else
        {
            m_diaryEffect.RenderFrame(2);
        }
    }
    else if (episode != nullptr)
    {
        const int32_t state = episode->GetState();
        if (state == 8)
        {
            renderOpen();
        }
        else if (state == 7 || state == 9)
        {
            if (lastFrame)
            {
                renderOpen();
            }
            else if (m_diaryEffect.m_nFrame != 0)
            {
                m_diaryEffect.RenderFrame(0);
            }
            else
            {
                renderMain();
            }
        }
        else
        {
            renderMain();
        }
    }
    m_diaryButton.RenderNameLabel();
}

void CGamePanelAnim::RenderMapButton(CSceneEpisodeLink*)
{
    m_mapButton.m_bPickable = qorgame::GetCurrentPlayer().GetCurrentEpisode().MapEnabled ? 1 : 0;
    if (m_mapButton.m_bPickable == 0)
    {
        return;
    }
    if (m_mapButton.m_pMain != nullptr)
    {
        m_mapButton.m_pMain->Render();
    }
    m_mapEffect.RenderAnims(m_mapEffect.m_nAnimMode);
    m_mapButton.RenderNameLabel();
}
