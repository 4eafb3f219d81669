// The panel's drawing: the plate and face of its mode, the go-back portal, the objects flying back into the scene,
// the not-ready labels, the pointer layer (held item, gear, go-back arrow) and the overlays above the scene.
// Plates and labels are moved to their draw positions and back rather than copied, so a frame allocates nothing.

#include <cmath>
#include <cstdio>

#include "app/EngineGlobals.h"
#include "gui/GUILabel.h"
#include "input/BaseInputMouse.h"
#include "logic/LogicGlobals.h"
#include "objects/MouseCursor.h"
#include "objects/ObjectInput.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/ParticleEffect.h"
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

using namespace gamepanelframe;

namespace
{

const SRGBColor kCountPartial{1.0f, 0.0f, 0.0f, 1.0f};
const SRGBColor kCountComplete{1.0f, 1.0f, 1.0f, 1.0f};

// Draws the object raised by dz on z with that opacity, then puts it back where it was.
void DrawRaised(qorgame::CBaseObject* object, float dz, float alpha)
{
    auto* geometry = dynamic_cast<qorgame::CBaseGeometryObject*>(object);
    if (geometry == nullptr)
    {
        return;
    }
    const qorgame::Vec3f at = geometry->GetPosition3D();
    geometry->SetPosition3D(qorgame::Vec3f(at.x, at.y, at.z + dz));
    geometry->SetAlpha(alpha);
    geometry->Render();
    geometry->SetPosition3D(at);
}

// The reload button already stands raised by the slide: the panel's motion puts it there each frame, so that it
// answers the pointer where the panel is. It is drawn where it answers; raising it again would draw its caption a
// slide lower than its hit area, over the skip button on any view taller than the design.
void DrawInPlace(qorgame::CBaseObject* object)
{
    if (auto* geometry = dynamic_cast<qorgame::CBaseGeometryObject*>(object))
    {
        geometry->SetAlpha(1.0f);
        geometry->Render();
    }
}

void DrawIf(qorgame::CBaseObject* object)
{
    if (object != nullptr)
    {
        object->Render();
    }
}

std::shared_ptr<CShellDialogWindow> CurrentDialogWindow()
{
    return g_pGame != nullptr ? CGame::GetWindow<CShellDialogWindow>(L"DialogInterface") : nullptr;
}

void RenderDialogWindow()
{
    if (auto window = CurrentDialogWindow())
    {
        window->Render();
    }
}

std::wstring WithoutXml(std::wstring name)
{
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, L".xml") == 0)
    {
        name.resize(name.size() - 4);
    }
    return name;
}

} // namespace

float CGamePanel::NotReadyAlpha(float t)
{
    if (t > 1.0f)
    {
        return 1.0f - (t - 1.0f) / 0.33f;
    }
    if (t >= 0.33f)
    {
        return 1.0f;
    }
    return t > 0.0f ? t : 0.0f;
}

bool CGamePanel::IsPortalShown(bool* forced)
{
    CBaseEpisod* episode = Episod(m_pEpisode);
    CBaseLevel* scene = CurrentScene(episode);
    bool shown = false;
    if (scene != nullptr)
    {
        shown = qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.GetValue(L"portal",
                                                                                  WithoutXml(SceneName(scene))) == 1;
    }
    bool force = false;
    if (episode != nullptr)
    {
        const int32_t s = episode->GetState();
        const int32_t scenes = episode->GetActiveLevelsCount();
        int32_t frontKind = 0;
        if (scenes >= 2 && scene != nullptr)
        {
            frontKind = scene->GetRegionType();
        }
        force = IsOneOf(s, {8, 13, 16, 20, 23}) ||
                ((scenes > 2 || episode->GetNextState() == 16) && IsOneOf(s, {15, 17, 18})) ||
                (scenes >= 2 && IsOneOf(s, {7, 9, 12, 14, 19, 21, 22, 24})) ||
                (s == 18 && IsOneOf(frontKind, {1, 4, 5, 6}));
    }
    if (forced != nullptr)
    {
        *forced = force;
    }
    return shown || force;
}

bool CGamePanel::Render()
{
    if ((IsCheatOn() && m_bHiddenByDeveloper != 0) || (g_pGame != nullptr && g_pGame->m_hideInterface))
    {
        return true;
    }
    if (m_bShowFrameTest != 0 && m_pFrameTest)
    {
        for (int i = 0; i < 3; ++i)
        {
            m_pFrameTest->Render();
        }
    }
    if (m_bShowExits != 0)
    {
        for (const SExitArrow& arrow : m_vecExitArrows)
        {
            if (arrow.bAbovePanel == 0)
            {
                DrawIf(arrow.pObject);
            }
        }
    }
    if (m_eMode == 3)
    {
        RenderDialogWindow();
        return true;
    }
    if (m_eMode == 8 || m_eMode == 9)
    {
        for (const SSlideRecord& record : m_vecSlide)
        {
            if (record.pObject == nullptr)
            {
                continue;
            }
            const float sign = static_cast<float>(record.nSign);
            const qorgame::Vec3f hidden(record.vBase.x + sign * record.vDir.x, record.vBase.y + sign * record.vDir.y,
                                        record.vBase.z + sign * record.vDir.z);
            if (m_eMode == 8)
            {
                record.pObject->SetPosition3D(
                    qorgame::Vec3f(record.vBase.x + sign * record.vDir.x * m_fSlide,
                                   record.vBase.y + sign * record.vDir.y * m_fSlide,
                                   record.vBase.z + sign * record.vDir.z * m_fSlide));
            }
            else
            {
                record.pObject->SetPosition3D(qorgame::Vec3f(hidden.x + (record.vBase.x - hidden.x) * m_fSlide,
                                                             hidden.y + (record.vBase.y - hidden.y) * m_fSlide,
                                                             hidden.z + (record.vBase.z - hidden.z) * m_fSlide));
            }
        }
        if (m_pAnim)
        {
            if (m_eMode == 8)
            {
                m_pAnim->SlideOut(m_fSlide);
            }
            else
            {
                m_pAnim->SlideIn(m_fSlide);
            }
        }
    }

    bool forced = false;
    const bool portalShown = IsPortalShown(&forced);
    const bool portalPlate = (g_pBackArrowZone != nullptr || forced) && m_pPortalDef && m_pPortalSel && portalShown;
    DrawIf(m_pMenuBack.get());
    DrawIf(portalPlate ? m_pHintBackBack.get() : m_pHintBack.get());

    CBaseEpisod* episode = Episod(m_pEpisode);
    if (episode != nullptr && IsPlayingState(episode->GetState()))
    {
        for (const SReturningObject& record : m_vecReturning)
        {
            if (record.pObject == nullptr)
            {
                continue;
            }
            const float t = record.fFlight;
            const float dx = record.vHome.x - record.vPos.x;
            const float dz = record.vHome.z - record.vPos.z;
            const float d = std::sqrt(dx * dx + dz * dz);
            qorgame::Vec3f p(t * record.vHome.x + (1.0f - t) * record.vPos.x,
                             t * record.vHome.y + (1.0f - t) * record.vPos.y,
                             t * record.vHome.z + (1.0f - t) * record.vPos.z);
            p.z += (1.0f - t) * t * 4.0f * 0.3f * d;
            record.pObject->SetPosition3D(p);
            record.pObject->Render();
        }
    }

    const float dz = m_fSlideY;
    const float faded = 1.0f - m_fPushFade;
    switch (m_eMode)
    {
    case 0:
    case 8:
    case 9:
        DrawRaised(m_pBottom, dz, 1.0f);
        RenderItems();
        break;
    case 1:
        DrawRaised(m_pHogBack, dz, 1.0f);
        for (SHogLine& line : m_vecHogLines)
        {
            DrawRaised(line.pLabel.get(), dz, 1.0f);
        }
        DrawRaised(m_pHogListCountBack, dz, 1.0f);
        DrawRaised(m_pHogListCount, dz, 1.0f);
        break;
    case 2:
        DrawRaised(m_pMiniGameBack, dz, 1.0f);
        DrawInPlace(m_pBReload);
        DrawRaised(m_pTextMiniGame, dz, faded);
        break;
    case 4:
        DrawRaised(m_pHpushBack, dz, faded);
        RenderHpushItems();
        break;
    case 5:
        DrawRaised(m_pHog2Back, dz, 1.0f);
        RenderHog2Items();
        for (size_t i = 0; i < m_vecHogLines.size() && i < 4; ++i)
        {
            DrawRaised(m_vecHogLines[i].pLabel.get(), dz, faded);
        }
        break;
    case 6:
        DrawRaised(m_pHpushFormBack, dz, 1.0f);
        RenderHpushItems();
        break;
    case 10:
        DrawRaised(m_pHogSameBack, dz, 1.0f);
        DrawRaised(m_pTextMiniGame, dz, faded);
        break;
    case 11:
        DrawRaised(m_pMiniGamePushBack, dz, 1.0f);
        DrawRaised(m_pMiniGamePushDecor, dz, 1.0f);
        DrawInPlace(m_pBReload);
        DrawRaised(m_pTextMiniGamePush, dz, faded);
        RenderItems();
        break;
    case 12:
        DrawRaised(m_pMiniGameBack, dz, 1.0f);
        DrawRaised(m_pTextMiniGame, dz, faded);
        break;
    default:
        break;
    }

    if (m_pAnim)
    {
        m_pAnim->RenderBack();
        m_pAnim->RenderDiaryButton(m_pEpisode);
        m_pAnim->RenderMapButton(m_pEpisode);
        m_pAnim->RenderTop();
    }
    if (m_bIsMenuScene != 0)
    {
        m_bButtonsActive = 0;
    }
    if (m_pAnim)
    {
        const bool active = m_bButtonsActive != 0;
        if (IsOneOf(m_eMode, {0, 7, 8, 9, 12}))
        {
            m_pAnim->RenderHintDisplay(active, m_pBHint, m_fHintRecharge, g_fHintRechargeTimer);
        }
        else if (IsOneOf(m_eMode, {1, 4, 6, 10}))
        {
            m_pAnim->RenderHintDisplay(active, m_pBHint, m_fHogHintRecharge, g_fHogHintRechargeTimer);
        }
        else if (m_eMode == 2 || m_eMode == 11)
        {
            m_pAnim->RenderSkipDisplay(active, m_pBSkip, m_fSkipRecharge, g_fSkipRechargeTimer);
        }
    }

    DrawIf(m_pRightTop);
    const bool sideButtons = IsOneOf(m_eMode, {0, 7, 8, 9});
    for (qorgame::CGUIBaseObject* side : {m_pBRight, m_pBLeft})
    {
        if (side == nullptr)
        {
            continue;
        }
        if (!sideButtons)
        {
            side->SetVisible(false);
        }
        else if (side->GetVisible())
        {
            DrawRaised(side, dz, 1.0f);
        }
    }
    DrawIf(m_pBMenu);

    if (m_eMode == 7)
    {
        RenderDialogWindow();
        return true;
    }
    RenderMovingItems();
    if (portalPlate)
    {
        m_bPortalHover = 0;
        qorcore::CBaseInputMouse* mouse = qorgame::GetObjectMouse();
        qorgame::CMouseCursor* cursor = g_pCurrentCursor;
        const bool inZone = InZone(g_pBackArrowZone, cursor);
        const bool overPanel = inZone && IsPointerOverPanel(cursor, true, true, true);
        if (inZone && !overPanel && mouse != nullptr && mouse->IsButton(0, 1))
        {
            m_bPortalHover = 1;
        }
        DrawIf(inZone && !overPanel ? m_pPortalSel.get() : m_pPortalDef.get());
    }
    if (g_pBackArrowZone != nullptr && m_pPortalZone)
    {
        g_pBackArrowZone->SetPosition3D(m_pPortalZone->GetPosition3D());
    }

    struct SLabel
    {
        float time;
        qorgame::CGUIBaseObject* label;
        qorgame::CGUIBaseObject* button;
    };
    for (const SLabel& entry : {SLabel{m_fNotReadyHintTime, m_pNotReadyHint, m_pBHintDisable},
                                SLabel{m_fNotReadySkipTime, m_pNotReadySkip, m_pBSkipDisable}})
    {
        if (entry.time <= 0.0f || entry.label == nullptr || entry.button == nullptr)
        {
            continue;
        }
        const qormath::Rect2<float> box = entry.button->GetRectRender(0, 0);
        const float width = box.right - box.left;
        const qorgame::Vec3f home = entry.label->GetPosition3D();
        const qorgame::Vec3f beside = entry.button->GetPosition3D();
        entry.label->SetPosition3D(qorgame::Vec3f(beside.x - width, home.y, beside.z));
        entry.label->SetAlpha(NotReadyAlpha(entry.time));
        entry.label->Render();
        entry.label->SetPosition3D(home);
    }

    if (m_eMode == 8 || m_eMode == 9)
    {
        for (const SSlideRecord& record : m_vecSlide)
        {
            if (record.pObject != nullptr)
            {
                record.pObject->SetPosition3D(record.vBase);
            }
        }
        if (m_pAnim)
        {
            m_pAnim->SetShownPositions();
        }
    }
    return true;
}

void CGamePanel::RenderHeldItem()
{
    CBaseEpisod* episode = Episod(m_pEpisode);
    const bool touch = IsTouch();
    if (episode != nullptr && !m_sHeldName.empty() && IsPlayingState(episode->GetState()) &&
        !episode->DrawsHeldItem())
    {
        const qorgame::Vec3f& offset = IsWindowsCursorOption() ? m_vItemOffsetWin : m_vItemOffset;
        qorgame::Vec3f point(m_vCursorPos.x + offset.x, 249.0f, m_vCursorPos.z + offset.z);
        if (auto* held = dynamic_cast<qorgame::CBaseGeometryObject*>(m_pHeldModel))
        {
            const bool sceneObject = m_bHeldFromList == 0;
            // Some scenes sit their objects higher or lower than the pointer would; only scene objects follow that.
            float extra = 0.0f;
            CBaseLevel* front = episode->GetTopLevel();
            if (!sceneObject || front == nullptr || !front->GetHeldItemOffset(extra))
            {
                extra = 0.0f;
            }
            if ((touch || IsGamepad()) && sceneObject)
            {
                const qorgame::Vec3f home(m_vHeldHome.x, m_vHeldHome.y, m_vHeldHome.z + 20.0f + extra);
                held->SetPosition3D(home);
                held->SetScale(1.2f, 1.0f, 1.2f);
                held->SetAlpha(1.0f);
                held->Render();
                if (auto* model = dynamic_cast<qorgame::CStaticObject3D*>(held))
                {
                    const float glow = 0.4f * std::sin(m_fCursorPhase) + 0.4f;
                    model->RenderColor(glow, SRGBColor{1.0f, 1.0f, 1.0f, glow});
                }
                held->SetScale(1.0f, 1.0f, 1.0f);
                held->SetRender2D(true);
                m_vHeldPos = held->GetPosition3D();
            }
            else
            {
                point.z += extra;
                held->SetPosition3D(point);
                held->SetAlpha(1.0f);
                held->Render();
                m_vHeldPos = held->GetPosition3D();
                for (const std::unique_ptr<SPanelItem>& item : m_apItems)
                {
                    if (!item || item->pModel.get() != m_pHeldModel || !item->pCountLabel)
                    {
                        continue;
                    }
                    wchar_t text[32];
                    const bool partial = item->nTotal > 1 && item->nCount < item->nTotal;
                    if (partial)
                    {
                        std::swprintf(text, 32, L"%i/%i", item->nCount, item->nTotal);
                    }
                    else
                    {
                        std::swprintf(text, 32, L"%i", item->nCount);
                    }
                    item->pCountLabel->SetText(text);
                    item->pCountLabel->SetColorText(partial ? kCountPartial : kCountComplete);
                    item->pCountLabel->SetPosition3D(qorgame::Vec3f(point.x, 250.0f, point.z));
                    item->pCountLabel->Render();
                    break;
                }
            }
        }
    }
    if (m_bZoneMarker != 0 && !touch && static_cast<size_t>(m_nGearFrame) < m_vecCursorModels.size())
    {
        DrawIf(m_vecCursorModels[static_cast<size_t>(m_nGearFrame)].get());
    }
    qorgame::CMouseCursor* cursor = g_pCurrentCursor;
    if (m_eCursorKind == 6 && !IsOneOf(m_eMode, {3, 7, 8, 9}) && cursor != nullptr && cursor->IsWindow() && !touch)
    {
        if (auto* arrow = dynamic_cast<qorgame::CBaseGeometryObject*>(m_pArrowObject))
        {
            arrow->SetWorldMatrix3D(qorgame::IdentityMatrix());
            arrow->Render();
        }
    }
    if (m_bShowExits != 0)
    {
        for (const SExitArrow& arrow : m_vecExitArrows)
        {
            if (arrow.bAbovePanel != 0)
            {
                DrawIf(arrow.pObject);
            }
        }
    }
}

bool CGamePanel::RenderOverlays()
{
    RenderHintMarks();
    RenderFoundFlights();
    for (qorgame::CGUIForm* form : m_vecOverlayForms)
    {
        DrawIf(form);
    }
    m_vecOverlayForms.clear();
    DrawIf(m_pTaskMove.get());
    DrawIf(m_pMagicMachineMove.get());
    DrawIf(m_pCollectionMove.get());
    DrawIf(m_pGhostObjectMove.get());
    DrawIf(m_pBookKSMove.get());
    if (m_pBookKSMove)
    {
        m_pBookKSMove->RenderFlight();
    }
    const int32_t part = GamePart();
    if (part == 3 || part == 4)
    {
        CBaseEpisod* episode = Episod(m_pEpisode);
        const int32_t state = episode != nullptr ? episode->GetState() : 0;
        if (m_pBonusGameWindow && !IsOneOf(state, {7, 8, 12, 13}))
        {
            m_pBonusGameWindow->Render();
        }
        if (m_pAnim)
        {
            m_pAnim->RenderHook();
        }
    }
    // The help message window, which the panel updates, over the scene and the notices.
    if (g_pCurrentLogic != nullptr && g_pCurrentLogic->m_pHelpMessageWindow)
    {
        const std::shared_ptr<CLogicHelpMessageWindowLink> help = g_pCurrentLogic->m_pHelpMessageWindow;
        help->RenderWindow();
    }
    return true;
}

bool CGamePanel::RenderHintMarks()
{
    if (qorgame::DebugSkipMode == 2 || qorgame::DebugSkipMode == 5)
    {
        return true;
    }
    for (SHintMark& mark : m_aHintMarks)
    {
        for (auto& effect : mark.apEffects)
        {
            if (effect)
            {
                effect->Render();
            }
        }
    }
    return true;
}
