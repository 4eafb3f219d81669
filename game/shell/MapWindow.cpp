// The map window's life on screen: the fade in and out, the frame while it is open (hovering and clicking locations,
// explanations of closed ones, the exit area, Escape and the pad), the drawing of pages, models, markers, effects
// and the name plate, and the map's one-time tutorial message.

#include <algorithm>
#include <cmath>

#include "dialogs/DialogManager.h"
#include "gui/InitInfoText.h"
#include "input/BaseInputGamepad.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "render/BaseRenderSystem.h"
#include "saves/InfoPlayer.h"
#include "scene/SceneLinks.h"
#include "shell/HelpPage.h"
#include "shell/Map.h"
#include "shell/MapAnimation.h"
#include "shell/MapGlobalIco.h"
#include "shell/MapPage.h"
#include "sound/GameSoundSystem.h"
#include "text/TextManager.h"
#include "window/VirtualKeys.h"

namespace
{

// Mouse and pad states: went down this frame, released this frame.
constexpr int kMapWinPressed = 1;
constexpr int kMapWinReleased = 4;
constexpr unsigned char kMapWinPadB = 2;
constexpr unsigned char kMapWinPadDown = 24;
// The panel's cursor: plain, and the arrow from the go-back model toward its zone.
constexpr int32_t kMapWinCursorPlain = 0;
constexpr int32_t kMapWinCursorPortal = 6;
// Fade speeds per second: the bonus parts fade slower.
constexpr float kMapWinFadeSpeed = 3.0f;
constexpr float kMapWinFadeSpeedBonus = 1.5f;
// The name plate stays inside the design width.
constexpr float kMapWinPlateEdge = 512.0f;
constexpr float kMapWinPlateInset = 500.0f;
constexpr float kMapWinPlateRaise = 75.0f;
constexpr float kMapWinPlateEndsRaise = 10.0f;
constexpr float kMapWinPlateCapInset = 3.0f;
constexpr const wchar_t* kMapWinTutorialName = L"hint_map_location";
constexpr const wchar_t* kMapWinTutorialValue = L"active_hint_map_location_e8tutorial";

// The game part is the profile's current slot (0 main game, 1 bonus chapter, 2 extras replays, 3 and 4 their
// collection runs), not the number of the mounted data folder, which is 1 for both the main game and its run.
int32_t MapWinGamePart()
{
    return g_pCurrentLogic != nullptr ? qorgame::GetCurrentPlayer().CurrentEpisode : 0;
}

// The decoration set moves only in the main game and its replay.
bool MapWinPartAnimates()
{
    const int32_t part = MapWinGamePart();
    return part == 0 || part == 3;
}

bool MapWinShown(const SMapLocation& l)
{
    return l.m_bInMap != 0 && (l.m_eState == 2 || l.m_eState == 5);
}

bool MapWinClosed(const SMapLocation& l)
{
    return l.m_bInMap != 0 && l.m_eState == 3;
}

void MapWinPlay(const wchar_t* name)
{
    if (qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem())
    {
        sounds->Play(name, 0.0f, false);
    }
}

qorgame::CDialogManager* MapWinDialogs()
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    return logic != nullptr ? logic->GetDialogManager() : nullptr;
}

CSceneHintMenuLink* MapWinHintMenu()
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    return logic != nullptr ? logic->GetHintMenu() : nullptr;
}

bool MapWinPicked(qorgame::CTriangleObject3D* triangle, qorgame::CMouseCursor* cursor)
{
    return triangle != nullptr && cursor != nullptr && triangle->PickOrthoPointY(cursor->GetPosition3D(false), 0);
}

void MapWinResetCursor(CScenePanelLink* panel)
{
    if (panel != nullptr)
    {
        panel->SetCursorShape(kMapWinCursorPlain, nullptr, nullptr);
    }
}

template <class T> void MapWinAlpha(const std::unique_ptr<T>& object, float alpha)
{
    if (object)
    {
        object->SetAlpha(alpha);
    }
}

template <class T> void MapWinDraw(const std::unique_ptr<T>& object)
{
    if (object)
    {
        object->Render();
    }
}

qorgame::Vec3f MapWinPosition(qorgame::CTriangleObject3D* triangle)
{
    return triangle != nullptr ? triangle->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

SMapDrawPlace MapWinPlace(qorgame::CTriangleObject3D* triangle)
{
    SMapDrawPlace place;
    place.position = MapWinPosition(triangle);
    return place;
}

// The way to a location is drawn once the location it comes from is opened (or when it names none).
bool MapWinWayOpen(const SMapLocation& l)
{
    return l.m_bOpened != 0 && l.m_pDefaultTri && (l.m_sPrevLocation.empty() || l.m_bPrevOpened != 0);
}

} // namespace

bool CMap::OnItsPage(const SMapLocation& location)
{
    if (MapWinGamePart() == 2)
    {
        return false;
    }
    return !m_pPage || m_pPage->IsPageCurrent(location.m_nPage - 1);
}

void CMap::SetHighlightTimes(float time)
{
    for (const auto& location : m_vecLocations)
    {
        location->m_fHover = time;
    }
}

void CMap::Open(int32_t)
{
    m_fPhase = 0.0f;
    m_bHelpOpen = false;
    m_sPendingAction.clear();
    m_eFade = 1;
    m_fFade = 0.0f;
    m_nHovered = -1;
    UpdateFade(0.0f);
    UpdateMapView(nullptr, 0);
    if (MapWinPartAnimates() && m_pAnimation)
    {
        m_pAnimation->RestartKeyframeAnimations();
        m_pAnimation->StartParticleEffects(false);
    }
    ShowMapTutorialHint();
}

int32_t CMap::UpdateFade(float seconds)
{
    if (m_pAnimation)
    {
        m_pAnimation->Update(seconds);
    }
    m_fPhase += seconds * kMapWinFadeSpeed;
    const int32_t part = MapWinGamePart();
    const float step = (part == 1 || part == 4 ? kMapWinFadeSpeedBonus : kMapWinFadeSpeed) * seconds;
    if (m_eFade == 1)
    {
        m_fFade += step;
        if (m_fFade > 1.0f)
        {
            m_fFade = 1.0f;
            m_eFade = 0;
            SetMapAlpha(1.0f);
            return 1;
        }
        SetMapAlpha(1.0f);
        return 0;
    }
    if (m_eFade < 0)
    {
        m_fFade -= step;
        if (m_fFade < 0.0f)
        {
            m_fFade = 0.0f;
            SetMapAlpha(1.0f);
            UnLoad(0x10000);
            return m_eFade == -2 ? 2 : 1;
        }
        SetMapAlpha(1.0f);
        return 0;
    }
    return 0;
}

void CMap::SetMapAlpha(float factor)
{
    const float a = factor * m_fFade;
    m_fAlpha = a;
    float b = 0.0f;
    if (m_eFade == 0)
    {
        b = 1.0f;
    }
    else if (m_eFade == 1)
    {
        b = a < 0.8f ? a * a * a * a : a * a * a;
    }
    else if (m_eFade < 0)
    {
        b = std::max(0.0f, a * a * a * a * a);
    }
    if (m_pPage)
    {
        m_pPage->SetAlpha(a, b);
    }
    if (m_pHelpPage)
    {
        const int32_t part = MapWinGamePart();
        m_pHelpPage->SetTableAlpha(part == 1 || part == 4 ? b : a, b);
    }
    if (m_pMarkers)
    {
        m_pMarkers->SetAlpha(b);
    }
    if (m_pAnimation)
    {
        m_pAnimation->SetAlpha(a);
    }
    for (const auto& owned : m_vecLocations)
    {
        SMapLocation& l = *owned;
        if (MapWinShown(l))
        {
            MapWinAlpha(l.m_pActiveEffect, a * a);
            MapWinAlpha(l.m_pPlayerEffect, a * a);
            MapWinAlpha(l.m_pActivePlayerEffect, a * a);
            MapWinAlpha(l.m_pOpenModel, a);
            MapWinAlpha(l.m_pWayModel, a);
        }
        else if (MapWinClosed(l))
        {
            MapWinAlpha(l.m_pClosedModel, a);
        }
        else if (l.m_bInMap != 0 && (l.m_eState == 0 || l.m_eState == 4))
        {
            MapWinAlpha(l.m_pNoOpenModel, a);
        }
    }
    for (const auto& owned : m_vecLocations)
    {
        SMapLocation& l = *owned;
        if (!MapWinClosed(l))
        {
            continue;
        }
        // Only a negative alpha gives the factor a value: in play it stays 0, so a closed location shows neither
        // its plain marker nor a way without a closed-way model of its own.
        m_fClosedWayFactor = a < 0.0f ? a : 0.0f;
        if (l.m_pWayClosedModel)
        {
            l.m_pWayClosedModel->SetAlpha(a);
        }
        else
        {
            MapWinAlpha(l.m_pWayModel, m_fClosedWayFactor * a);
        }
    }
    if (qorgame::CDialogManager* dialogs = MapWinDialogs())
    {
        dialogs->SetAlpha(a);
    }
}

int32_t CMap::Update(float seconds, qorgame::CMouseCursor* cursor)
{
    m_nHovered = -1;
    if (m_pMarkers)
    {
        m_pMarkers->Update(seconds);
    }
    if (m_pAnimation)
    {
        m_pAnimation->Update(seconds);
    }
    if (m_eFade != 0)
    {
        return 0;
    }
    if (UpdateMapTutorialHint(kMapWinTutorialName, seconds, cursor))
    {
        return 0;
    }
    CScenePanelLink* panel = GetSceneGamePanel();
    if (m_eHintFlash == 1)
    {
        m_fHintTimer += seconds;
        if (m_fHintTimer > 0.01f)
        {
            m_eHintFlash = 2;
            if (panel != nullptr)
            {
                panel->ShowHintPointer(0, m_vHintTarget, nullptr, nullptr);
            }
        }
    }
    m_bNothingHovered = 1;
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();

    CSceneLogicLink* logic = GetSceneLogicLink();
    for (const auto& owned : m_vecLocations)
    {
        SMapLocation& l = *owned;
        if (!MapWinClosed(l) || l.m_bOpened == 0 || l.m_bValid == 0 || !OnItsPage(l) || !l.m_pDefaultTri ||
            cursor == nullptr || !MapWinPicked(l.m_pDefaultTri.get(), cursor))
        {
            continue;
        }
        MapWinResetCursor(panel);
        if (!mouse->IsButton(0, kMapWinPressed))
        {
            continue;
        }
        for (const SMapCloseCondition& condition : l.m_vecCloseConditions)
        {
            if (qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.GetValue(condition.m_sGroup,
                                                                                   condition.m_sCondition) != 1)
            {
                continue;
            }
            CSceneHelpMessageWindowLink* help = logic != nullptr ? logic->GetHelpMessageWindow() : nullptr;
            qorgame::CDialogManager* dialogs = MapWinDialogs();
            if (help == nullptr || help->GetVisible() || dialogs == nullptr)
            {
                continue;
            }
            const wchar_t* text =
                qorgame::CGlobalTextManagerGetInstance()->GetText(condition.m_sTextGroup, condition.m_sText);
            qorgame::SInitInfoKeyText key;
            qorgame::CopyFixedText(key.m_KeyText, condition.m_sTextGroup);
            qorgame::CopyFixedText(key.m_NameText, condition.m_sText);
            dialogs->StartDialog(L"tips2_gp", text != nullptr ? text : L"", &key);
        }
    }

    for (const auto& owned : m_vecLocations)
    {
        SMapLocation& l = *owned;
        if (!(MapWinShown(l) || MapWinClosed(l)) || l.m_bOpened == 0 || l.m_bValid == 0)
        {
            continue;
        }
        if (l.m_bHintNear != 0 && l.m_bPlayerHere == 0 && l.m_pActiveEffect)
        {
            l.m_pActiveEffect->Update(seconds, nullptr);
        }
        else if (l.m_bHintNear != 0 && l.m_bPlayerHere != 0 && l.m_pActivePlayerEffect)
        {
            l.m_pActivePlayerEffect->Update(seconds, nullptr);
        }
        else if (l.m_bHintNear == 0 && l.m_bPlayerHere != 0 && l.m_pPlayerEffect)
        {
            l.m_pPlayerEffect->Update(seconds, nullptr);
        }
        if (cursor == nullptr || !l.m_pDefaultTri || !OnItsPage(l))
        {
            continue;
        }
        if (!MapWinPicked(l.m_pDefaultTri.get(), cursor))
        {
            l.m_fHover = std::max(-1.0f, l.m_fHover - 10.0f * seconds);
            continue;
        }
        MapWinResetCursor(panel);
        m_bNothingHovered = 0;
        m_nHovered = l.m_nIndex;
        if (!mouse->IsActiveTouch())
        {
            const float before = l.m_fHover;
            l.m_fHover = std::min(1.01f, l.m_fHover + 5.0f * seconds);
            if (before < 0.0f && l.m_fHover >= 0.0f && seconds != 0.0f)
            {
                MapWinPlay(L"I_Vydelenie_stroki");
            }
        }
        else
        {
            l.m_fHover = 0.0f;
        }
        if (mouse->IsButton(0, kMapWinPressed))
        {
            MapWinPlay(L"I_Nazhimaem_knopku_2");
        }
        if (mouse->IsButton(0, kMapWinReleased))
        {
            MapWinPlay(L"I_Otpuskanie_knopki_2");
            if (l.m_sOpenAction.size() > 1 && MapWinShown(l))
            {
                const bool here = l.m_bPlayerHere != 0 && CurrentSceneName(m_pEpisode) == l.m_sName + L".xml";
                if (!here)
                {
                    m_sPendingAction = L"a_open_back_" + l.m_sOpenAction;
                }
                Close();
                return 1;
            }
        }
    }

    if (m_eFade == 0 && cursor != nullptr && panel != nullptr && m_bNothingHovered != 0)
    {
        MapWinResetCursor(panel);
        if (MapWinPicked(m_pBackZone, cursor) && !panel->CapturesCursor(cursor, 0, 0, 0))
        {
            panel->SetCursorShape(kMapWinCursorPortal, m_pBackModel.get(), m_pBackZone);
            if (mouse->IsButton(0, kMapWinPressed))
            {
                MapWinResetCursor(panel);
                Close();
                return 1;
            }
        }
    }

    // The legend's button that shows (open or close) turns the legend over on its click.
    if (m_pHelpPage && m_pHelpPage->UpdateButtons(seconds, cursor, m_bHelpOpen) == 0)
    {
        m_bHelpOpen = !m_bHelpOpen;
    }
    if (m_pPage && m_pPage->Update(seconds, cursor) == CMapPage::kClosed)
    {
        Close();
        return 1;
    }
    if (qorgame::CDialogManager* dialogs = MapWinDialogs())
    {
        dialogs->Update(seconds, cursor);
    }
    qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
    if (qorcore::CGlobalKeyboardGetInstance()->IsVKey(qorplatform::kVkEscape, kMapWinPressed) ||
        pad->IsButton(kMapWinPadDown, kMapWinReleased) || pad->IsButton(kMapWinPadB, kMapWinReleased))
    {
        Close();
        return 1;
    }
    return 0;
}

void CMap::Close()
{
    m_eHintFlash = 0;
    m_fHintTimer = 0.0f;
    m_vHintTarget = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    MapWinPlay(L"I_Zakrytie_karty");
    if (g_pCurrentLogic != nullptr && g_pCurrentLogic->m_pGamePanel)
    {
        g_pCurrentLogic->m_pGamePanel->StopHintMarks();
    }
    m_eFade = -1;
    m_fFade = 1.0f;
    if (qorgame::CDialogManager* dialogs = MapWinDialogs())
    {
        dialogs->Stop(0);
        dialogs->ClearListEvent();
    }
    HideMapTutorialHint();
}

bool CMap::Render()
{
    if (m_fAlpha < 0.01f)
    {
        return true;
    }
    const bool animates = MapWinPartAnimates() && m_pAnimation;
    if (m_pPage)
    {
        m_pPage->Render(m_pMarkers.get());
    }
    if (animates)
    {
        m_pAnimation->RenderStatic(1);
        m_pAnimation->RenderStatic(2);
    }

    for (const auto& owned : m_vecLocations)
    {
        SMapLocation& l = *owned;
        if (l.m_bValid == 0 || !OnItsPage(l))
        {
            continue;
        }
        const bool shown = MapWinShown(l);
        if (shown && l.m_bOpened != 0)
        {
            MapWinDraw(l.m_pOpenModel);
        }
        if ((!shown || l.m_bOpened == 0) && l.m_pNoOpenModel)
        {
            l.m_pNoOpenModel->SetRender2D(false);
            l.m_pNoOpenModel->Render();
            l.m_pNoOpenModel->Render();
        }
        if (MapWinClosed(l) && l.m_bOpened != 0)
        {
            MapWinDraw(l.m_pClosedModel);
        }
    }
    for (const auto& owned : m_vecLocations)
    {
        SMapLocation& l = *owned;
        if (!(MapWinShown(l) || MapWinClosed(l)) || l.m_bValid == 0 || l.m_sPrevLocation.empty())
        {
            continue;
        }
        l.m_bPrevOpened = 0;
        for (const auto& other : m_vecLocations)
        {
            if (other->m_sModel == l.m_sPrevLocation)
            {
                l.m_bPrevOpened = other->m_bOpened;
                break;
            }
        }
    }
    if (m_pPage)
    {
        m_pPage->RenderTopLists();
        m_pPage->RenderArrows();
    }

    for (const auto& owned : m_vecLocations)
    {
        SMapLocation& l = *owned;
        if (!MapWinClosed(l) || l.m_bValid == 0 || !OnItsPage(l))
        {
            continue;
        }
        if (MapWinWayOpen(l))
        {
            MapWinDraw(l.m_pWayClosedModel ? l.m_pWayClosedModel : l.m_pWayModel);
        }
        if (l.m_pDefaultTri && m_pMarkers)
        {
            const float alpha = m_pMarkers->GetOpenMarkerAlpha();
            m_pMarkers->SetAlpha(alpha * m_fClosedWayFactor);
            m_pMarkers->RenderLocationMarkers(true, false, true, MapWinPlace(l.m_pPlayerTri.get()));
            m_pMarkers->SetAlpha(alpha);
        }
    }

    const qorgame::SDifficultyInfo& difficulty = qorgame::GetCurrentPlayer().Difficulty;
    const bool m = difficulty.Map;
    for (const auto& owned : m_vecLocations)
    {
        SMapLocation& l = *owned;
        if (!MapWinShown(l) || l.m_bValid == 0 || !OnItsPage(l))
        {
            continue;
        }
        if (MapWinWayOpen(l))
        {
            MapWinDraw(l.m_pWayModel);
        }
        const bool near = l.m_bHintNear != 0;
        const bool here = l.m_bPlayerHere != 0;
        if (m_pMarkers)
        {
            const SMapDrawPlace player = MapWinPlace(l.m_pPlayerTri.get());
            const SMapDrawPlace action = MapWinPlace(l.m_pActionTri.get());
            if (near || here)
            {
                m_pMarkers->RenderLocationMarkers(m, false, true, player);
            }
            if (near)
            {
                m_pMarkers->RenderLocationMarkers(m, true, false, action);
            }
            if (here)
            {
                m_pMarkers->RenderPlayer(player);
            }
            if (!near && !here)
            {
                m_pMarkers->RenderLocationMarkers(true, false, true, player);
            }
        }
        if (here && !near)
        {
            MapWinDraw(l.m_pPlayerEffect);
        }
        else if (near && !here && m)
        {
            MapWinDraw(l.m_pActiveEffect);
        }
        else if (near && here)
        {
            if (m && l.m_pActivePlayerEffect)
            {
                l.m_pActivePlayerEffect->Render();
            }
            else
            {
                MapWinDraw(l.m_pPlayerEffect);
            }
        }
    }

    for (const auto& owned : m_vecLocations)
    {
        SMapLocation& l = *owned;
        if (!MapWinShown(l) || l.m_bValid == 0 || l.m_bOpened == 0 || !OnItsPage(l) || !m_pMarkers)
        {
            continue;
        }
        if (l.m_bHasMorph != 0)
        {
            m_pMarkers->RenderMorph(difficulty.Morph, MapWinPlace(l.m_pMorphTri.get()));
        }
        if (l.m_bHasCollection != 0)
        {
            m_pMarkers->RenderCollection(difficulty.Morph, MapWinPlace(l.m_pCollectionTri.get()));
        }
    }

    if (m_eHintFlash != 0)
    {
        if (CScenePanelLink* panel = GetSceneGamePanel())
        {
            panel->RenderHintTargets();
        }
    }
    if (animates)
    {
        m_pAnimation->RenderEffects();
    }
    if (m_pHelpPage && m_bHelpOpen)
    {
        m_pHelpPage->RenderTable(m_pMarkers.get());
    }
    else if (m_pHelpPage)
    {
        m_pHelpPage->Render();
    }
    if (animates)
    {
        m_pAnimation->RenderStatic(3);
    }

    for (const auto& owned : m_vecLocations)
    {
        SMapLocation& l = *owned;
        if ((MapWinShown(l) || MapWinClosed(l)) && l.m_bValid != 0 && l.m_fHover > 0.01f)
        {
            RenderPlate(l);
        }
    }

    if (qorgame::CDialogManager* dialogs = MapWinDialogs())
    {
        dialogs->Render();
    }
    if (CSceneHintMenuLink* hint = MapWinHintMenu())
    {
        if (hint->IsShown())
        {
            hint->Render();
        }
    }
    return true;
}

void CMap::RenderPlate(SMapLocation& l)
{
    qorgame::Vec3f base = MapWinPosition(l.m_pDefaultTri.get());
    qorgame::Vec3f plate;
    if (l.m_pMiniature)
    {
        qorgame::Vec3f at = base;
        at.y += l.m_fZOffset;
        l.m_pMiniature->SetPosition3D(at);
        l.m_pMiniature->SetScaleX(1.0f);
        l.m_pMiniature->SetScaleZ(1.0f);
        l.m_pMiniature->SetAlpha(l.m_fHover * m_fAlpha);
        l.m_pMiniature->Render();
        plate = l.m_pMiniature->GetPosition3D();
        plate.y += kMapWinPlateRaise;
    }
    else if (l.m_pLabelTri)
    {
        plate = l.m_pLabelTri->GetPosition3D();
    }
    else
    {
        plate = base;
        plate.y += l.m_fZOffset;
    }
    const float alpha = std::min(l.m_fHover, 1.0f) * m_fAlpha;
    float half = 0.0f;
    if (m_pLabel != nullptr)
    {
        const wchar_t* title = qorgame::CGlobalTextManagerGetInstance()->GetText(L"k_map", l.m_sName);
        if (title == nullptr || *title == L'\0')
        {
            title = qorgame::CGlobalTextManagerGetInstance()->GetText(L"k_map", l.m_sModel);
        }
        l.m_sTitle = title != nullptr ? title : L"";
        m_pLabel->SetText(l.m_sTitle.c_str());
        m_pLabel->SetAlpha(alpha);
        float width = 0.0f;
        float height = 0.0f;
        m_pLabel->GetTextLenght(2, width, height);
        half = width * 0.5f;
        if (plate.x + half > kMapWinPlateEdge)
        {
            plate.x = kMapWinPlateInset - half;
        }
        if (plate.x - half < -kMapWinPlateEdge)
        {
            plate.x = half - kMapWinPlateInset;
        }
        m_pLabel->SetPosition3D(plate);
    }
    const qorgame::Vec3f right(plate.x + half, plate.y + kMapWinPlateEndsRaise, plate.z);
    const qorgame::Vec3f left(plate.x - half, plate.y + kMapWinPlateEndsRaise, plate.z);
    qorcore::CBaseRenderSystem* rs = qorcore::GetRenderSystem();
    if (rs != nullptr)
    {
        rs->SetGlobalZEnable(true, true);
    }
    for (auto [piece, at] : {std::pair{m_pPlateRightFade.get(), right}, std::pair{m_pPlateLeftFade.get(), left}})
    {
        if (piece != nullptr)
        {
            piece->SetPosition3D(at);
            piece->SetAlpha(alpha);
            piece->RenderTruncateTexture();
        }
    }
    if (m_pPlateCentre)
    {
        m_pPlateCentre->SetPosition3D(plate);
        m_pPlateCentre->SetAlpha(alpha);
        m_pPlateCentre->Render();
    }
    if (rs != nullptr)
    {
        rs->PopGlobalZEnable();
    }
    const qorgame::Vec3f rightCap(right.x - kMapWinPlateCapInset, right.y, right.z);
    const qorgame::Vec3f leftCap(left.x + kMapWinPlateCapInset, left.y, left.z);
    for (auto [piece, at] : {std::pair{m_pPlateRight.get(), rightCap}, std::pair{m_pPlateLeft.get(), leftCap}})
    {
        if (piece != nullptr)
        {
            piece->SetPosition3D(at);
            piece->SetAlpha(alpha);
            piece->Render();
        }
    }
    if (m_pLabel != nullptr)
    {
        m_pLabel->Render();
    }
}

bool CMap::ShowMapTutorialHint()
{
    CSceneHintMenuLink* hint = MapWinHintMenu();
    if (hint == nullptr)
    {
        return false;
    }
    qorgame::SLogicInfo& values = qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
    if (values.GetValue(L"find", kMapWinTutorialValue) != 1)
    {
        return false;
    }
    values.SetValue(L"find", kMapWinTutorialValue, 3);
    if (!qorgame::GetCurrentPlayer().Difficulty.Tutor)
    {
        return false;
    }
    hint->ShowNamedMessage(kMapWinTutorialName, qormath::Vec3<float>(0.0f, 0.0f, 100.0f), false, 0.0f, 2.0f, 1, 4);
    return true;
}

bool CMap::UpdateMapTutorialHint(const std::wstring& name, float seconds, qorgame::CMouseCursor* cursor)
{
    CSceneHintMenuLink* hint = MapWinHintMenu();
    if (cursor == nullptr || hint == nullptr || !hint->IsShown() || hint->GetCurrentHintName() != name)
    {
        return false;
    }
    hint->Update(seconds, cursor);
    if (qorcore::CGlobalMouseGetInstance()->IsButton(0, kMapWinReleased))
    {
        return hint->IsPointerOver(cursor) ? true : HideMapTutorialHint();
    }
    return true;
}

bool CMap::HideMapTutorialHint()
{
    CSceneHintMenuLink* hint = MapWinHintMenu();
    if (hint == nullptr || !hint->IsShown())
    {
        return false;
    }
    if (hint->IsMessageBoxChecked())
    {
        qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
    }
    hint->HideMessage(6.66f);
    return true;
}

void CMap::UpdateMapView(qorgame::CMouseCursor*, int32_t)
{
    CScenePanelLink* panel = GetSceneGamePanel();
    if (panel == nullptr || !panel->IsTapMoveOn())
    {
        return;
    }
    qorgame::Mat4f view = qorgame::IdentityMatrix();
    view.m[0][0] = m_vZoom.x;
    view.m[2][2] = m_vZoom.z;
    view.m[3][0] = m_vViewOffset.x;
    view.m[3][1] = m_vViewOffset.y;
    view.m[3][2] = m_vViewOffset.z;
    if (m_pPage)
    {
        m_pPage->SetWorldMatrix(view);
    }
    auto place = [&view](qorgame::CBaseGeometryObject* object) {
        if (object != nullptr)
        {
            object->SetWorldMatrix3D(view);
        }
    };
    place(m_pBackModel.get());
    for (qorgame::CBaseGeometryObject* piece : {static_cast<qorgame::CBaseGeometryObject*>(m_pPlateRight.get()),
                                                static_cast<qorgame::CBaseGeometryObject*>(m_pPlateLeft.get()),
                                                static_cast<qorgame::CBaseGeometryObject*>(m_pPlateRightFade.get()),
                                                static_cast<qorgame::CBaseGeometryObject*>(m_pPlateLeftFade.get()),
                                                static_cast<qorgame::CBaseGeometryObject*>(m_pPlateCentre.get())})
    {
        place(piece);
    }
    for (const auto& l : m_vecLocations)
    {
        for (qorgame::CBaseGeometryObject* object :
             {static_cast<qorgame::CBaseGeometryObject*>(l->m_pOpenModel.get()),
              static_cast<qorgame::CBaseGeometryObject*>(l->m_pNoOpenModel.get()),
              static_cast<qorgame::CBaseGeometryObject*>(l->m_pClosedModel.get()),
              static_cast<qorgame::CBaseGeometryObject*>(l->m_pMiniature.get()),
              static_cast<qorgame::CBaseGeometryObject*>(l->m_pWayModel.get()),
              static_cast<qorgame::CBaseGeometryObject*>(l->m_pWayClosedModel.get()),
              static_cast<qorgame::CBaseGeometryObject*>(l->m_pDefaultTri.get()),
              static_cast<qorgame::CBaseGeometryObject*>(l->m_pMorphTri.get()),
              static_cast<qorgame::CBaseGeometryObject*>(l->m_pCollectionTri.get()),
              static_cast<qorgame::CBaseGeometryObject*>(l->m_pActionTri.get()),
              static_cast<qorgame::CBaseGeometryObject*>(l->m_pPlayerTri.get()),
              static_cast<qorgame::CBaseGeometryObject*>(l->m_pLabelTri.get()),
              static_cast<qorgame::CBaseGeometryObject*>(l->m_pActiveEffect.get()),
              static_cast<qorgame::CBaseGeometryObject*>(l->m_pPlayerEffect.get()),
              static_cast<qorgame::CBaseGeometryObject*>(l->m_pActivePlayerEffect.get())})
        {
            place(object);
        }
    }
    if (MapWinPartAnimates() && m_pAnimation)
    {
        m_pAnimation->SetWorldMatrix(view);
    }
    SetWorldMatrix3D(view);
}
