// The panel's frame: its buttons (menu, hint, skip, reload, show-exits) with the rules for when the hint and skip
// may be pressed, the side windows, the gear at the pointer and the exit arrows; and the pointer test with which
// the scenes ask whether a click belongs to the interface.

#include <algorithm>
#include <cmath>

#include "app/AppConfig.h"
#include "input/BaseInputGamepad.h"
#include "input/DeviceBackLightWinClassic.h"
#include "input/InputKeyboardWinClassic.h"
#include "logic/LogicGlobals.h"
#include "objects/MouseCursor.h"
#include "objects/ObjectInput.h"
#include "objects/StaticObject3D.h"
#include "particles/ParticleEffect.h"
#include "objects/TriangleObject3D.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"
#include "scene/BaseLevel.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelAnim.h"
#include "shell/GamePanelCompanions.h"
#include "shell/GamePanelFrame.h"
#include "shell/ShellWindows.h"
#include "window/VirtualKeys.h"

namespace gamepanelframe
{

CBaseEpisod* Episod(CSceneEpisodeLink* link)
{
    return GamePanelEpisod(link);
}

bool IsOneOf(int32_t value, std::initializer_list<int32_t> values)
{
    for (int32_t v : values)
    {
        if (v == value)
        {
            return true;
        }
    }
    return false;
}

bool IsPlayingState(int32_t state)
{
    return state == 1 || (state >= 15 && state <= 18);
}

bool IsHogMode(int32_t mode)
{
    return IsOneOf(mode, {1, 4, 5, 6, 10});
}

CBaseLevel* CurrentScene(CBaseEpisod* episode)
{
    return episode != nullptr ? episode->GetTopLevel() : nullptr;
}

std::wstring SceneName(CBaseLevel* scene)
{
    const wchar_t* name = scene != nullptr ? scene->GetName() : nullptr;
    return name != nullptr ? std::wstring(name) : std::wstring();
}

int32_t CurrentRegionType(CBaseEpisod* episode)
{
    CBaseLevel* scene = CurrentScene(episode);
    return scene != nullptr ? scene->GetRegionType() : 0;
}

bool IsPlayingAndSettled(CBaseEpisod* episode)
{
    if (episode == nullptr || !IsPlayingState(episode->GetState()) || episode->GetNextState() != episode->GetState())
    {
        return false;
    }
    const int32_t region = CurrentRegionType(episode);
    return region != 2 && region != 3;
}

bool IsEpisodeBusy(CBaseEpisod* episode)
{
    CBaseLevel* scene = CurrentScene(episode);
    return scene != nullptr && (!scene->m_arEvents.empty() || scene->m_iBusyCount > 0);
}

// The game part is the profile's current slot (0 main game, 1 bonus chapter, 2 extras replays, 3 and 4 the replays of
// the main game and the bonus chapter), not the number of the mounted data folder, which is 1 for both 0 and 3.
int32_t GamePart()
{
    return g_pCurrentLogic != nullptr ? qorgame::GetCurrentPlayer().CurrentEpisode : 0;
}

bool IsCheatOn()
{
    CAppConfig* config = CAppConfig::GetExisting();
    return config != nullptr && config->IsCheatOn();
}

bool IsFastPlay()
{
    return qorgame::DebugSkipMode == 2;
}

bool IsTouch()
{
    qorcore::CBaseInputMouse* mouse = qorgame::GetObjectMouse();
    return mouse != nullptr && mouse->IsActiveTouch();
}

bool IsGamepad()
{
    qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
    return pad != nullptr && pad->IsActive();
}

bool IsWindowsCursorOption()
{
    return qorgame::GetCurrentPlayer().CursorWindows != 0;
}

bool InZone(qorgame::CTriangleObject3D* zone, qorgame::CMouseCursor* cursor)
{
    return zone != nullptr && cursor != nullptr && zone->PickOrthoPointY(cursor->GetPosition3D(true), 0);
}

bool Over(qorgame::CGUIBaseObject* widget, qorgame::CMouseCursor* cursor)
{
    return widget != nullptr && cursor != nullptr && widget->TestPickCursor(cursor, false, 0);
}

} // namespace gamepanelframe

using namespace gamepanelframe;

float g_fTimeSinceHint = 1000.0f;

namespace
{

// The panel's own buttons are picked exactly; the scene's generous touch radius would let them steal clicks. Every
// way out of the update puts the radius back.
class CTouchRadiusScope
{
public:
    CTouchRadiusScope() : m_mouse(qorgame::GetObjectMouse())
    {
        if (m_mouse != nullptr)
        {
            m_saved = m_mouse->GetRadiusTouchPick();
            m_mouse->SetRadiusTouchPick(0.0f, false);
        }
    }
    ~CTouchRadiusScope()
    {
        if (m_mouse != nullptr)
        {
            m_mouse->SetRadiusTouchPick(m_saved, false);
        }
    }
    CTouchRadiusScope(const CTouchRadiusScope&) = delete;
    CTouchRadiusScope& operator=(const CTouchRadiusScope&) = delete;

private:
    qorcore::CBaseInputMouse* m_mouse;
    float m_saved = 0.0f;
};

constexpr float kNotReadyShown = 1.33f;
constexpr float kNotReadyTail = 0.33f;
// The key that opens the pause window on devices that have it (a desktop keyboard has none).
constexpr unsigned char kMenuKey = 210;
// A desktop keyboard's key for it is Escape, taken only while the scene is in plain play, so an Escape that closes
// the map, the diary or a window does not open the pause window as well.

bool PanelClicked(qorgame::CGUIBaseObject* widget)
{
    return (widget->GetEvent() & 0x10) != 0;
}

// The states in which the exits are neither offered nor kept on screen.
bool HidesExits(int32_t state)
{
    return IsOneOf(state, {7, 8, 9, 12, 13, 14, 19, 20, 21});
}

void ShowGameMessage(const wchar_t* title, const wchar_t* message)
{
    if (auto window = CGame::GetWindow<CShellGameMessageWindow>(L"GameMsgWindow"))
    {
        window->SetKeys(title, message);
    }
    g_pGame->OpenModalWindow(L"GameMsgWindow", L"");
}

qorgame::Vec3f Scaled(const qorgame::Vec3f& v, float k)
{
    return qorgame::Vec3f(v.x * k, v.y * k, v.z * k);
}

qorgame::Vec3f Sum(const qorgame::Vec3f& a, const qorgame::Vec3f& b)
{
    return qorgame::Vec3f(a.x + b.x, a.y + b.y, a.z + b.z);
}

} // namespace

// One disabled-look button (the hint's or the skip's): its click explains why the button cannot be used, or shows
// the not-ready label while it recharges; any frame without the disabled look shortens the label to its fade-out.
static void UpdateDisabledLook(bool applies, bool optionOn, bool menuScene, qorgame::CGUIBaseObject* button,
                               float dt, qorgame::CMouseCursor* cursor, float& notReady, const wchar_t* title,
                               const wchar_t* message)
{
    if (applies)
    {
        if (!menuScene)
        {
            button->Update(dt, cursor);
            if (PanelClicked(button) && g_pGame != nullptr)
            {
                if (!optionOn)
                {
                    ShowGameMessage(title, message);
                }
                else
                {
                    notReady = kNotReadyShown;
                }
            }
        }
    }
    else if (notReady > kNotReadyTail)
    {
        notReady = kNotReadyTail;
    }
}

static void CountDownNotReady(bool optionOn, float dt, float& notReady)
{
    notReady = optionOn ? std::max(0.0f, notReady - dt) : 0.0f;
}

int32_t CGamePanel::Update(float dt, qorgame::CMouseCursor* cursor)
{
    if (m_pEpisode == nullptr)
    {
        return 0;
    }
    CBaseEpisod* episode = Episod(m_pEpisode);
    if (IsCheatOn())
    {
        RunDeveloperCommands();
    }
    std::shared_ptr<CLogicHelpMessageWindowLink> help;
    std::shared_ptr<CLogicHintMenuLink> hintMenu;
    std::shared_ptr<CLogicDnevnikLink> diary;
    if (g_pCurrentLogic != nullptr)
    {
        help = g_pCurrentLogic->m_pHelpMessageWindow;
        hintMenu = g_pCurrentLogic->m_pHintMenu;
        diary = g_pCurrentLogic->m_pDnevnik;
    }
    std::shared_ptr<CShellDialogWindow> dialogWindow;
    if (g_pGame != nullptr)
    {
        dialogWindow = CGame::GetWindow<CShellDialogWindow>(L"DialogInterface");
    }
    CBaseLevel* scene = CurrentScene(episode);
    m_bIsMenuScene = scene != nullptr && SceneName(scene) == L"e8back_mm.xml" ? 1 : 0;

    const CTouchRadiusScope touchRadius;

    for (SHintMark& mark : m_aHintMarks)
    {
        if (mark.eState == 0)
        {
            continue;
        }
        qorgame::Vec3f target = mark.vPos;
        if (mark.eState == 1)
        {
            if (auto* object = dynamic_cast<qorgame::CBaseGeometryObject*>(mark.pTarget))
            {
                target = qorgame::TransformPoint(mark.vPos, object->GetWorldMatrix3D());
            }
            else if (scene != nullptr)
            {
                target = qorgame::TransformPoint(mark.vPos, scene->GetWorldMatrix());
            }
        }
        // The developer fast play clicks the published target; the game's frame takes the request.
        g_vSimulatedClickPoint = target;
        g_bSimulatedClick = true;
        mark.eState = 0;
        break;
    }

    if (help)
    {
        help->UpdateWindow(dt, cursor);
    }
    if (m_eMode == 7)
    {
        if (qorcore::CBaseDeviceBackLight* light = qorcore::CGlobalDeviceBackLightGetInstance())
        {
            light->On();
        }
        if (dialogWindow)
        {
            dialogWindow->Update(dt, cursor);
        }
    }
    if (m_eMode == 3)
    {
        UpdateDialogFrame(dt, cursor);
        return 0;
    }
    if (m_eMode == 8 || m_eMode == 9)
    {
        UpdateSlideFrame(dt);
        UpdateMotion(dt, cursor);
        return 0;
    }
    if (m_eMode == 7)
    {
        return 0;
    }

    std::wstring hintMessage = hintMenu ? hintMenu->GetShownMessageName() : std::wstring();
    const bool blockingMessage = !hintMessage.empty() && hintMessage != L"hint_button_hint";
    if (m_pTaskMove && m_pTaskMove->GetTimeLeft() > 0.0f)
    {
        m_pTaskMove->UpdateNotice(dt, cursor, hintMessage);
    }

    UpdateHook(dt, cursor);
    UpdateMotion(dt, cursor);
    const float fadeTarget = m_eMode == 0 ? 1.0f : 0.0f;
    m_fPushFade = fadeTarget > m_fPushFade ? std::min(1.0f, m_fPushFade + dt) : std::max(0.0f, m_fPushFade - dt);
    UpdateHogLineColours(dt);
    UpdateFoundFlights(dt);
    m_bHeldVisible = 1;
    UpdateCursor(dt, cursor);
    m_fArrowPhase += kPanelTwoPi * dt;
    if (m_fArrowPhase >= kPanelTwoPi)
    {
        m_fArrowPhase = std::fmod(m_fArrowPhase, kPanelTwoPi);
    }
    UpdateRecharge(dt);

    bool menuClicked = false;
    if (m_pBMenu != nullptr)
    {
        m_pBMenu->Update(dt, cursor);
        menuClicked = PanelClicked(m_pBMenu);
    }
    qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
    const bool menuKey =
        keyboard != nullptr &&
        (keyboard->IsVKey(kMenuKey, 1) || (keyboard->IsVKey(qorplatform::kVkEscape, 1) && episode != nullptr &&
                                           episode->IsPlayState() && episode->GetNextState() == episode->GetState()));
    if (menuClicked || menuKey)
    {
        if (g_pGame != nullptr)
        {
            g_pGame->OpenModalWindow(L"EscWindow", L"");
        }
        if (m_pBMenu != nullptr)
        {
            m_pBMenu->ClearState();
        }
    }
    if (!menuClicked && m_pAnim)
    {
        m_pAnim->UpdateSwayObjects(dt);
        m_pAnim->UpdateButtons(dt, cursor, m_pEpisode, hintMessage, !hintMessage.empty(),
                               qorgame::DebugSkipMode);
    }

    if (m_pGhostObjectMove)
    {
        m_pGhostObjectMove->Update(dt, cursor);
    }
    if (m_pCollectionMove)
    {
        m_pCollectionMove->Update(dt, cursor);
    }
    if (m_pBookKSMove)
    {
        m_pBookKSMove->Update(dt, cursor);
        m_pBookKSMove->UpdateFlight(m_pEpisode, dt);
    }
    if (m_pMagicMachineMove && GamePart() != 2)
    {
        m_pMagicMachineMove->Update(dt, cursor);
    }

    const bool diaryOpening = diary && diary->GetFade() > 0.01f;
    const bool blocked = diaryOpening || IsEpisodeBusy(episode) || blockingMessage;
    m_bButtonsActive = 1;
    const int32_t state = episode != nullptr ? episode->GetState() : 0;
    const bool playing = IsPlayingState(state);
    const bool settled = IsPlayingAndSettled(episode);

    if (IsOneOf(m_eMode, {1, 2, 6, 10, 11, 12}) && playing && m_bFastHogRun != 0)
    {
        m_fHogListTime += dt;
    }

    const qorgame::SDifficultyInfo& difficulty = qorgame::GetCurrentPlayer().Difficulty;
    if (IsOneOf(m_eMode, {0, 1, 4, 5, 6, 10, 12}))
    {
        const bool hogHint = IsHogMode(m_eMode);
        const float elapsed = hogHint ? g_fHogHintRechargeTimer : g_fHintRechargeTimer;
        const float maximum = hogHint ? m_fHogHintRecharge : m_fHintRecharge;
        const bool recharging = elapsed <= maximum;
        UpdateDisabledLook((!difficulty.Hint || recharging) && m_pBHintDisable != nullptr && !blocked && settled,
                           difficulty.Hint, m_bIsMenuScene != 0, m_pBHintDisable, dt, cursor, m_fNotReadyHintTime,
                           L"t_gmsgwnd_title_dis_hint", L"t_gmsgwnd_msg_dis_hint");
        if (difficulty.Hint && m_pBHint != nullptr && !blocked && settled)
        {
            if (m_eMode == 6)
            {
                for (float& clock : m_afHintClocks)
                {
                    clock += dt;
                    if (clock > 10000.0f)
                    {
                        clock = 0.0f;
                    }
                }
                qorcore::CBaseInputMouse* mouse = qorgame::GetObjectMouse();
                if (mouse != nullptr && mouse->IsButton(0, 4))
                {
                    RotateRecentPickTimes();
                }
            }
            g_fTimeSinceHint += dt;
            bool clicked = false;
            if (m_bIsMenuScene == 0)
            {
                m_pBHint->Update(dt, cursor);
                clicked = PanelClicked(m_pBHint);
            }
            const bool marksIdle = m_aHintMarks[0].bRunning == 0 && m_aHintMarks[1].bRunning == 0;
            const bool allows = episode != nullptr && episode->IsTopLevelUnlocked();
            if (((allows && clicked) || IsFastPlay()) && g_fTimeSinceHint > 0.5f && marksIdle &&
                !g_bSimulatedClick)
            {
                g_fTimeSinceHint = 0.0f;
                OnHintButton(L"", IsFastPlay() && !clicked);
            }
        }
        else
        {
            m_bButtonsActive = 0;
        }
        CountDownNotReady(difficulty.Hint, dt, m_fNotReadyHintTime);
    }

    const bool skipState = (state >= 7 && state <= 9) || (state >= 12 && state <= 14);
    if ((m_eMode == 2 || m_eMode == 11) && !skipState)
    {
        if (m_pBReload != nullptr && m_pBReload->GetVisible())
        {
            m_pBReload->Update(dt, cursor);
            if (PanelClicked(m_pBReload))
            {
                m_pBReload->ClearState();
                if (scene != nullptr)
                {
                    scene->RunAction(L"a_reload_minigame", 0, nullptr, static_cast<uint32_t>(-1), nullptr);
                }
            }
        }
        const bool recharging = g_fSkipRechargeTimer <= m_fSkipRecharge;
        UpdateDisabledLook((!difficulty.Skip || recharging) && m_pBSkipDisable != nullptr && !blocked && settled,
                           difficulty.Skip, m_bIsMenuScene != 0, m_pBSkipDisable, dt, cursor, m_fNotReadySkipTime,
                           L"t_gmsgwnd_title_dis_skip", L"t_gmsgwnd_msg_dis_skip");
        const int32_t region = CurrentRegionType(episode);
        const int32_t part = GamePart();
        if (difficulty.Skip && m_pBSkip != nullptr && !blocked && playing && region != 5 && region != 11 &&
            part != 3 && part != 4)
        {
            g_fTimeSinceHint += dt;
            m_pBSkip->Update(dt, cursor);
            const bool clicked = PanelClicked(m_pBSkip);
            if (clicked || (IsFastPlay() && g_fTimeSinceHint > 0.1f))
            {
                g_fTimeSinceHint = 0.0f;
                OnSkipButton(!clicked);
            }
        }
        else
        {
            m_bButtonsActive = 0;
        }
        CountDownNotReady(difficulty.Skip, dt, m_fNotReadySkipTime);
    }

    m_fGearTime += dt * m_fGearRate;
    if (m_fGearTime >= 1.0f)
    {
        m_fGearTime = 0.0f;
        m_nGearFrame = m_nGearFrame >= 3 ? 0 : m_nGearFrame + 1;
    }
    if (cursor != nullptr && static_cast<size_t>(m_nGearFrame) < m_vecCursorModels.size())
    {
        if (qorgame::CStaticObject3D* gear = m_vecCursorModels[static_cast<size_t>(m_nGearFrame)].get())
        {
            gear->SetPosition3D(Sum(cursor->GetPosition3D(true), m_vGearOffset));
            gear->SetScaleX(0.8f);
            gear->SetScaleZ(0.8f);
        }
    }

    UpdateExitArrows(dt, cursor, episode);

    UpdateItems(dt, cursor);
    if ((GamePart() == 3 || GamePart() == 4) && m_pBonusGameWindow)
    {
        m_pBonusGameWindow->Update(dt, cursor);
    }
    return 0;
}

void CGamePanel::UpdateExitArrows(float dt, qorgame::CMouseCursor* cursor, CBaseEpisod* episode)
{
    const int32_t state = episode != nullptr ? episode->GetState() : 0;
    if (IsTouch() && m_pBMove != nullptr && !HidesExits(state))
    {
        m_pBMove->Update(dt, cursor);
        if (PanelClicked(m_pBMove))
        {
            m_bShowExits = 1;
        }
    }
    CBaseLevel* scene = CurrentScene(episode);
    if (CurrentRegionType(episode) == 4)
    {
        m_bShowExits = 0;
    }
    if (m_bShowExits == 0)
    {
        return;
    }
    if (m_vecExitArrows.empty() && scene != nullptr)
    {
        for (const SPortalArrow& portal : scene->m_vPortalArrows)
        {
            if (portal.object < 0 || static_cast<size_t>(portal.object) >= scene->m_arObjects.size())
            {
                continue;
            }
            const SBackObject& record = scene->m_arObjects[static_cast<size_t>(portal.object)];
            auto* model = dynamic_cast<qorgame::CBaseGeometryObject*>(record.m_pModel);
            auto* linked = dynamic_cast<qorgame::CBaseGeometryObject*>(record.m_pTriangle);
            if (model == nullptr || linked == nullptr)
            {
                continue;
            }
            SExitArrow arrow;
            arrow.pObject = model;
            arrow.vPos = model->GetPosition3D();
            model->SetRender2D(false);
            ApplyArrowTexture(model);
            if (arrow.vPos.z < -230.0f)
            {
                arrow.bAbovePanel = 1;
                arrow.vDir = qorgame::Vec3f(0.0f, 0.0f, -1.0f);
            }
            else
            {
                arrow.vDir = FlatDirection(arrow.vPos, linked->GetPosition3D());
            }
            m_vecExitArrows.push_back(arrow);
        }
    }
    const float swing = 5.0f * std::sin(m_fArrowPhase);
    for (SExitArrow& arrow : m_vecExitArrows)
    {
        if (auto* object = dynamic_cast<qorgame::CBaseGeometryObject*>(arrow.pObject))
        {
            qorgame::Vec3f at = Sum(arrow.vPos, Scaled(arrow.vDir, swing));
            at.y = 249.0f;
            object->SetPosition3D(at);
        }
    }
    m_fShowExitsTime += dt;
    if (m_fShowExitsTime >= 5.0f || HidesExits(state))
    {
        m_vecExitArrows.clear();
        m_bShowExits = 0;
        m_fShowExitsTime = 0.0f;
    }
}

void CGamePanel::ApplyArrowTexture(qorgame::CBaseObject* object)
{
    auto* model = dynamic_cast<qorgame::CBaseStaticObject*>(object);
    const std::unique_ptr<qorcore::CTexture>& texture = IsWindowsCursorOption() ? m_texArrowsSystem : m_texArrows;
    if (model != nullptr && texture)
    {
        model->GetMesh().SetTexture(0, 0, *texture);
    }
}

bool CGamePanel::IsPointerOverPanel(qorgame::CMouseCursor* cursor, bool checkPortal, bool checkScene, bool forHint)
{
    if (cursor == nullptr || !cursor->IsWindow())
    {
        return false;
    }
    CBaseEpisod* episode = Episod(m_pEpisode);
    if ((m_eMode == 2 || m_eMode == 11) && m_pBReload != nullptr && m_pBReload->GetVisible() &&
        Over(m_pBReload, cursor))
    {
        return true;
    }
    if (m_pAnim && m_pAnim->IsCursorOverButtons(cursor, checkPortal, checkScene, forHint, m_pEpisode))
    {
        return true;
    }
    qorgame::CTriangleObject3D* centre =
        IsOneOf(m_eMode, {1, 2, 4, 5, 6, 10, 11, 12}) ? m_pZoneCenterHog.get() : m_pZoneCenter.get();
    if (checkPortal && InZone(centre, cursor))
    {
        return true;
    }
    if (checkPortal && g_bUpperZoneOpen == 0 && InZone(m_pZoneUp.get(), cursor))
    {
        return true;
    }
    if ((m_pMagicMachineMove && m_pMagicMachineMove->GetVisible() && m_pMagicMachineMove->IsCursorOverItems(cursor)) ||
        (m_pBookKSMove && m_pBookKSMove->GetVisible() && m_pBookKSMove->IsCursorOverItems(cursor)))
    {
        return true;
    }
    if ((m_pCollectionMove && m_pCollectionMove->GetVisible() && m_pCollectionMove->IsCursorOver(cursor)) ||
        (m_pGhostObjectMove && m_pGhostObjectMove->GetVisible() && m_pGhostObjectMove->IsCursorOver(cursor)) ||
        (m_pTaskMove && m_pTaskMove->GetVisible() && m_pTaskMove->IsCursorOver(cursor) && !IsFastPlay()))
    {
        return true;
    }
    if (g_pGame != nullptr && g_pGame->IsInOrderList(L"AchievementMoveWindow"))
    {
        auto notice = CGame::GetWindow<CShellAchievementNoticeWindow>(L"AchievementMoveWindow");
        if (notice && notice->IsCursorOverItems(cursor))
        {
            return true;
        }
    }
    if (g_pCurrentLogic != nullptr && g_pCurrentLogic->m_pHelpMessageWindow)
    {
        const auto& help = g_pCurrentLogic->m_pHelpMessageWindow;
        if (help->IsShown() && help->IsCursorOverClose(cursor))
        {
            return true;
        }
    }
    if (InZone(m_pZoneRight.get(), cursor))
    {
        if (forHint || !qorgame::GetCurrentPlayer().Difficulty.Hint)
        {
            return true;
        }
        if (Over(m_pBHint, cursor))
        {
            return false;
        }
        return !Over(m_pBHintDisable, cursor);
    }
    if ((m_pBRight != nullptr && m_pBRight->GetVisible() && Over(m_pBRight, cursor)) ||
        (m_pBLeft != nullptr && m_pBLeft->GetVisible() && Over(m_pBLeft, cursor)))
    {
        return true;
    }
    // The menu button's click opens the pause menu only: on a wide screen the scene reaches under the button, and a
    // zone there (a way out of the scene) would take the same click and move the player behind the menu.
    if (m_pBMenu != nullptr && m_pBMenu->GetVisible() && Over(m_pBMenu, cursor))
    {
        return true;
    }
    if (checkScene && episode != nullptr)
    {
        CBaseLevel* scene = CurrentScene(episode);
        if (scene != nullptr && scene->TestCloseButton(cursor))
        {
            return true;
        }
    }
    return false;
}

void CGamePanel::ClearInput()
{
    ClearState();
    m_pHeldModel = nullptr;
}

void CGamePanel::StopHintMarks()
{
    for (SHintMark& mark : m_aHintMarks)
    {
        for (auto& effect : mark.apEffects)
        {
            if (effect)
            {
                effect->Stop(0);
            }
        }
    }
    m_bItemHintRun = 0;
    m_fItemHintTime = 0.0f;
}

void CGamePanel::UpdateHook(float, qorgame::CMouseCursor*) {}
