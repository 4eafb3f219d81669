#include "interface/FoundNotices.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "core/Color.h"
#include "core/DebugLog.h"
#include "interface/CongratulationsMenu.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelCompanions.h"
#include "shell/GamePanelLinks.h"

namespace qorgame
{

namespace
{
constexpr size_t kOverlayCount = 2;
constexpr float kShadowAlpha = 0.1f;
constexpr float kOverlayAlpha = 0.5f;
} // namespace

float CNoticeGlow::Strength(float time)
{
    if (time > kFadeOutFrom)
    {
        // Not below zero: the scene draws once more after the glow ended, a little past its last moment.
        return std::max(0.0f, 1.0f - (time - kFadeOutFrom) * 2.0f);
    }
    return std::min(1.0f, time / kFadeIn);
}

void CNoticeGlow::LoadOverlays(uint32_t flags)
{
    m_vecOverlays.clear();
    for (size_t i = 0; i < kOverlayCount; ++i)
    {
        auto overlay = std::make_unique<CStaticObject3D>();
        if (!overlay->LoadModel(kModelFile, kModelName, flags))
        {
            QOR_LOG_ERROR("", L"Load Morf Model Back Anim");
        }
        overlay->SetRender2D(false);
        m_vecOverlays.push_back(std::move(overlay));
    }
}

void CNoticeGlow::Start(const Vec3f& position, CBaseObject* object)
{
    m_pEffectObject = object;
    m_bEffect = true;
    m_fEffectTime = 0.0f;
    for (const std::unique_ptr<CStaticObject3D>& overlay : m_vecOverlays)
    {
        overlay->SetPosition3D(position);
    }
}

void CNoticeGlow::Update(float dt)
{
    if (!m_bEffect)
    {
        return;
    }
    m_fEffectTime += dt;
    if (m_fEffectTime > kSeconds)
    {
        m_bEffect = false;
    }
}

void CNoticeGlow::Stop()
{
    m_fEffectTime = 0.0f;
    m_bEffect = false;
}

bool CNoticeGlow::Render(const Mat4f& world)
{
    const float t = m_fEffectTime;
    const float a = Strength(t);
    if (m_order == EOrder::ObjectFirst && m_pEffectObject != nullptr)
    {
        m_pEffectObject->Render();
    }
    for (size_t i = 0; i < m_vecOverlays.size(); ++i)
    {
        CStaticObject3D& overlay = *m_vecOverlays[i];
        // The two overlays turn against each other at one radian a second.
        const float angle = i == 0 ? t : -t;
        overlay.SetWorldMatrix3D(world);
        overlay.SetDirection3D(Vec3f(std::cos(angle), 0.0f, std::sin(angle)));
        overlay.RenderShadow(0.0f, 0.0f, a * kShadowAlpha, SRGBColor(0.3f, 0.3f, 1.0f, a * kShadowAlpha));
        overlay.RenderAsOverlay(a * kOverlayAlpha);
    }
    if (m_order == EOrder::OverlaysFirst && m_pEffectObject != nullptr)
    {
        m_pEffectObject->Render();
    }
    return m_bEffect;
}

void CNoticeGlow::Forget(CBaseObject* object)
{
    if (object != nullptr && m_pEffectObject == object)
    {
        m_pEffectObject = nullptr;
    }
}

void CNoticeGlow::Release()
{
    m_vecOverlays.clear();
    m_pEffectObject = nullptr;
}

void CNoticeGlow::UnLoad(uint32_t flags)
{
    for (const std::unique_ptr<CStaticObject3D>& overlay : m_vecOverlays)
    {
        overlay->UnLoad(flags);
    }
}

void RefreshBonusGameCounters()
{
    if (g_pCurrentLogic == nullptr)
    {
        return;
    }
    // The replays are the profile's slots 3 and 4 (the mounted data folder is the main game's or the bonus chapter's).
    const int32_t part = qorgame::GetCurrentPlayer().CurrentEpisode;
    if (part != 3 && part != 4)
    {
        return;
    }
    // The logic holds the panel behind its links object.
    CGamePanel* panel = GetLogicGamePanel();
    if (panel != nullptr && panel->m_pBonusGameWindow)
    {
        panel->m_pBonusGameWindow->RefreshCounters();
    }
}

void RunFoundAction(CSceneEpisodeLink* episode, const wchar_t* action)
{
    if (episode != nullptr)
    {
        episode->RunAction(action, 0, nullptr, 0xFFFFFFFFu, nullptr);
    }
}

void OpenCongratulationsPopup(const wchar_t* title, const wchar_t* text)
{
    if (g_pGame == nullptr)
    {
        return;
    }
    if (auto window = CGame::GetWindow<CCongratulationsMenu>(CCongratulationsMenu::kWindowName))
    {
        window->SetText(title, text);
        g_pGame->OpenModalWindow(CCongratulationsMenu::kWindowName, L"");
    }
}

std::wstring FoundCountText(int32_t found, int32_t total)
{
    wchar_t text[32];
    std::swprintf(text, 32, L"%i/%i", static_cast<int>(found), static_cast<int>(total));
    return text;
}

int32_t FoundCounter(int32_t counter)
{
    const SInfoPlayer& player = GetCurrentPlayer();
    if (counter < 0 || static_cast<size_t>(counter) >= player.AchievementCounters.size())
    {
        return 0;
    }
    return player.AchievementCounters[static_cast<size_t>(counter)].Value;
}

} // namespace qorgame
