// The panel's construction and release, its records, the small accessors, the recharge rescaling and the placement
// rule.

#include "shell/GamePanel.h"

#include <algorithm>
#include <cmath>

#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "core/Timer.h"
#include "gui/GUILabel.h"
#include "logic/LogicGlobals.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/ParticleEffect.h"
#include "play/BaseEpisod.h"
#include "render/Texture.h"
#include "saves/InfoPlayer.h"
#include "shell/GamePanelAnim.h"
#include "shell/GamePanelCompanions.h"

// The profile keeps the three timers: they are saved with it, and the episode restarts them as well.
float& g_fHintRechargeTimer = qorgame::GetCurrentPlayer().HintRecharge[0];
float& g_fHogHintRechargeTimer = qorgame::GetCurrentPlayer().HintRecharge[1];
float& g_fSkipRechargeTimer = qorgame::GetCurrentPlayer().HintRecharge[2];
int32_t g_nPanelSlideDepth = 0;

SPanelItem::SPanelItem() = default;
SPanelItem::~SPanelItem() = default;

void SPanelItem::FreeModels()
{
    pModel.reset();
    pSmall.reset();
    pForm.reset();
    pPlacePicture.reset();
    pPlacePictureLit.reset();
    pCountLabel.reset();
}

CGamePanel::SHintMark::SHintMark() = default;
CGamePanel::SHintMark::~SHintMark() = default;
CGamePanel::SHogLine::SHogLine() = default;
CGamePanel::SHogLine::~SHogLine() = default;
CGamePanel::SHogLine::SHogLine(SHogLine&&) noexcept = default;
CGamePanel::SHogLine& CGamePanel::SHogLine::operator=(SHogLine&&) noexcept = default;

CGamePanel::CGamePanel() : qorgame::CGUIForm(nullptr)
{
    for (int i = 0; i < kListSize; ++i)
    {
        m_apItems[i] = std::make_unique<SPanelItem>();
        m_apHpush[i] = std::make_unique<SPanelItem>();
        m_apHog2Push[i] = std::make_unique<SPanelItem>();
    }
    for (std::unique_ptr<qorcore::CBaseTimer>& timer : m_apTimers)
    {
        timer = std::make_unique<qorcore::CTimerWinClassic>();
    }
    m_texArrowsSystem = std::make_unique<qorcore::CTexture>();
    m_texArrows = std::make_unique<qorcore::CTexture>();
}

CGamePanel::~CGamePanel()
{
    Release(0);
    m_pPredmetMenu.reset();
    m_pDialog.reset();
    m_pLine.reset();
    m_vecCursorModels.clear();
    m_vecReturning.clear();
    m_vecExitArrows.clear();
    m_vecSlide.clear();
    m_vecFoundFlights.clear();
    m_vecOverlayForms.clear();
    m_vecModeStack.clear();
}

bool CGamePanel::Release(int32_t mode)
{
    m_pAnim.reset();
    m_pBookKSMove.reset();
    m_pCollectionMove.reset();
    m_pGhostObjectMove.reset();
    m_pMagicMachineMove.reset();
    m_pTaskMove.reset();
    m_pBonusGameWindow.reset();
    if (m_texArrowsSystem)
    {
        m_texArrowsSystem->Release();
    }
    if (m_texArrows)
    {
        m_texArrows->Release();
    }
    m_pFrameTest.reset();
    m_pDark.reset();
    for (std::unique_ptr<qorgame::CStaticObject3D>& copy : m_apDarkCopy)
    {
        copy.reset();
    }
    m_pHole.reset();
    for (int i = 0; i < kListSize; ++i)
    {
        m_apItems[i]->FreeModels();
        m_apHpush[i]->FreeModels();
        m_apHog2Push[i]->FreeModels();
    }
    // The held model and the returning objects may have been entries' models.
    m_pHeldModel = nullptr;
    m_pZoneCenter.reset();
    m_pZoneCenterHog.reset();
    m_pZoneUp.reset();
    m_pZoneLeft.reset();
    m_pZoneRight.reset();
    for (SHintMark& mark : m_aHintMarks)
    {
        mark.apEffects[0].reset();
        mark.apEffects[1].reset();
    }
    m_pPortalDef.reset();
    m_pPortalSel.reset();
    m_pPortalZone.reset();
    m_pPortalBigZone.reset();
    for (SHogLine& line : m_vecHogLines)
    {
        line.pLabel.reset();
    }
    m_pHogNameExtra.reset();
    m_pHintBackBack.reset();
    m_pHintBack.reset();
    m_pMenuBack.reset();
    // The slide records and the bound children point into what was just freed and into the form the base releases.
    m_vecSlide.clear();
    qorgame::CGUIBaseObject** children[] = {&m_pHpushBack,     &m_pHogBack,
                                            &m_pHog2Back,      &m_pHogSameBack,
                                            &m_pHpushFormBack, &m_pBottom,
                                            &m_pMiniGameBack,  &m_pMiniGamePushBack,
                                            &m_pRightTop,      &m_pMiniGamePushDecor,
                                            &m_pBRight,        &m_pBLeft,
                                            &m_pBMenu,         &m_pBHint,
                                            &m_pBHintDisable,  &m_pBSkip,
                                            &m_pBSkipDisable,  &m_pBPlus,
                                            &m_pBPlusInactive, &m_pNotReadyHint,
                                            &m_pNotReadySkip,  &m_pBReload,
                                            &m_pBMove,         &m_pBLockClose,
                                            &m_pBLockOpen,     &m_pHogListCountBack};
    for (qorgame::CGUIBaseObject** child : children)
    {
        *child = nullptr;
    }
    m_pTextMiniGame = nullptr;
    m_pTipsMiniGame = nullptr;
    m_pCountPredmets = nullptr;
    m_pTextMiniGamePush = nullptr;
    m_pHogListCount = nullptr;
    m_vecOverlayForms.clear();
    qorgame::CGUIForm::Release(mode);
    return true;
}

bool CGamePanel::ReInitOnChangeActiveTouch()
{
    if (m_pAnim)
    {
        m_pAnim->ReInitOnChangeActiveTouch();
    }
    return true;
}

void CGamePanel::SyncLayoutFromAnim()
{
    if (!m_pAnim)
    {
        return;
    }
    m_vItemOffset = m_pAnim->m_vItemOffset;
    m_vItemOffsetWin = m_pAnim->m_vItemOffsetWin;
    m_fHintSpeed = m_pAnim->m_fHintSpeed;
    m_fSlideDistance = m_pAnim->m_fSlideDistance;
    m_afAnimLayout = m_pAnim->m_afAnimLayout;
    m_cHogLineColour = m_pAnim->m_cHogLineColour;
    m_cHogLineColourOff = m_pAnim->m_cHogLineColourOff;
    g_nPanelSlideDepth = m_pAnim->m_nSlideDepth;
}

void CGamePanel::SetEpisode(CSceneEpisodeLink* episode)
{
    ClearState();
    m_pEpisode = episode;
    if (episode == nullptr && m_pAnim)
    {
        m_pAnim->EpisodeLostHook();
    }
}

CSceneEpisodeLink* CGamePanel::GetEpisode()
{
    return m_pEpisode;
}

bool CGamePanel::ReservedFalse()
{
    return false;
}

bool CGamePanel::ReservedTrue()
{
    return true;
}

void CGamePanel::EmptyHook1() {}

void CGamePanel::EmptyHook2() {}

qorgame::CStaticObject3D* CGamePanel::GetDark()
{
    return m_pDark.get();
}

qorgame::CStaticObject3D* CGamePanel::GetDarkCopy(int32_t n)
{
    return n >= 1 && n <= 4 ? m_apDarkCopy[n - 1].get() : nullptr;
}

qorgame::CStaticObject3D* CGamePanel::GetHole()
{
    return m_pHole.get();
}

bool CGamePanel::ForwardToPredmetMenu(const std::wstring& item, int32_t number)
{
    if (m_pPredmetMenu && m_pEpisode != nullptr)
    {
        return m_pPredmetMenu->StartItem(item, number);
    }
    return false;
}

int32_t CGamePanel::UpdatePredmetMenu(float dt, qorgame::CMouseCursor* cursor)
{
    return m_pPredmetMenu ? m_pPredmetMenu->Update(dt, cursor) : -2;
}

void CGamePanel::RenderPredmetMenu()
{
    if (m_pPredmetMenu)
    {
        m_pPredmetMenu->Render();
    }
}

qorcore::CBaseTimer* CGamePanel::GetTimerFirst()
{
    return m_apTimers[0].get();
}

qorcore::CBaseTimer* CGamePanel::GetTimerThird()
{
    return m_apTimers[2].get();
}

qorcore::CBaseTimer* CGamePanel::GetTimerSecond()
{
    return m_apTimers[1].get();
}

qorcore::CBaseTimer* CGamePanel::GetTimerFourth()
{
    return m_apTimers[3].get();
}

void CGamePanel::PlayDiaryAttention()
{
    if (m_pAnim)
    {
        m_pAnim->PlayDiaryAttention();
    }
}

void CGamePanel::PlayDiaryCloseSound()
{
    if (m_pAnim)
    {
        m_pAnim->PlayDiaryCloseSound();
    }
}

namespace
{

// The timer keeps the fraction of the recharge done when the maximum changes; a maximum of 0 has no fraction.
void PanelRescaleTimer(float& timer, float& maximum, float newMaximum)
{
    if (newMaximum != maximum && maximum > 0.0f)
    {
        timer *= newMaximum / maximum;
    }
    maximum = newMaximum;
}

bool PanelCheatOn()
{
    CAppConfig* config = CAppConfig::GetExisting();
    return config != nullptr && config->IsCheatOn();
}

} // namespace

void CGamePanel::RescaleHintTimer()
{
    PanelRescaleTimer(g_fHintRechargeTimer, m_fHintRecharge,
                      static_cast<float>(qorgame::GetCurrentPlayer().Difficulty.HintTime));
}

void CGamePanel::RescaleHogHintTimer()
{
    PanelRescaleTimer(g_fHogHintRechargeTimer, m_fHogHintRecharge,
                      static_cast<float>(qorgame::GetCurrentPlayer().Difficulty.HintTime));
}

void CGamePanel::RescaleSkipTimer()
{
    PanelRescaleTimer(g_fSkipRechargeTimer, m_fSkipRecharge,
                      static_cast<float>(qorgame::GetCurrentPlayer().Difficulty.SkipTime));
}

void CGamePanel::ResetRechargeTimes()
{
    const qorgame::SDifficultyInfo& difficulty = qorgame::GetCurrentPlayer().Difficulty;
    m_fHintRecharge = static_cast<float>(difficulty.HintTime);
    m_fHogHintRecharge = static_cast<float>(difficulty.HintTime);
    m_fSkipRecharge = static_cast<float>(difficulty.SkipTime);
    if (m_pBHint != nullptr)
    {
        m_pBHint->SetVisible(difficulty.Hint);
    }
    if (m_pBSkip != nullptr)
    {
        m_pBSkip->SetVisible(difficulty.Skip);
    }
    if (!difficulty.Hint)
    {
        g_fHintRechargeTimer = 0.0f;
        g_fHogHintRechargeTimer = 0.0f;
    }
    if (!difficulty.Skip)
    {
        g_fSkipRechargeTimer = 0.0f;
    }
    if (PanelCheatOn() && m_bFastRecharge != 0)
    {
        m_fHintRecharge = 1.1f;
        m_fHogHintRecharge = 1.1f;
        m_fSkipRecharge = 1.1f;
    }
}

void CGamePanel::AnchorToScreenBottom(qorgame::CBaseGeometryObject* object, float sideX)
{
    if (object == nullptr)
    {
        return;
    }
    object->LoadPosX();
    object->LoadPosZ();
    const float halfExtraW = (std::min(FovX, MaxViewWidth) - MinViewWidth) / 2.0f;
    const float halfExtraH = (std::min(FovY, MaxViewHeight) - MinViewHeight) / 2.0f;
    const float left = halfExtraW - ScreenInsets.left;
    const float right = halfExtraW - ScreenInsets.right;
    const float room = std::fabs(left) > std::fabs(right) ? right : left;
    qorgame::Vec3f position = object->GetPosition3D();
    position.x += sideX * room;
    position.z -= halfExtraH - ScreenInsets.bottom;
    object->SetPosition3D(position);
}
