// The diary's open frame: the hint menu and dialogs, the go-back zone, the book, the buttons and page turns, the
// keys and pad buttons that close it, and the zoom and pan of tap-move mode.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "app/EngineGlobals.h"
#include "dialogs/DialogManager.h"
#include "input/BaseInputGamepad.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "objects/GeometryMath.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/SceneLinks.h"
#include "shell/Dnevnik.h"
#include "sound/GameSoundSystem.h"
#include "window/VirtualKeys.h"

namespace
{

// Mouse and pad states: went down this frame, held, released this frame.
constexpr int kDnevnikPressed = 1;
constexpr int kDnevnikHeld = 2;
constexpr int kDnevnikReleased = 4;
// Pad buttons.
constexpr unsigned char kDnevnikPadB = 2;
constexpr unsigned char kDnevnikPadMinus = 20;
constexpr unsigned char kDnevnikPadLeft = 21;
constexpr unsigned char kDnevnikPadRight = 23;
constexpr unsigned char kDnevnikPadDown = 24;
// A widget's completed click; the hint menu's "no message queued".
constexpr uint32_t kDnevnikClickEvent = 0x10;
constexpr uint32_t kDnevnikHintIdle = 0x80;
// Past these a release ends a drag or a zoom rather than a click.
constexpr float kDnevnikDragDistance = 40.0f;
constexpr float kDnevnikZoomChange = 0.1f;
// Half the design height: the least half height the page may be panned over.
constexpr float kDnevnikHalfDesignHeight = 384.0f;

bool DnevnikClicked(qorgame::CGUIBaseObject* widget)
{
    return (widget->GetEvent() & kDnevnikClickEvent) != 0;
}

} // namespace

int32_t CDnevnik::Update(float seconds, qorgame::CMouseCursor* cursor)
{
    if (PartShowsEffects() && m_pAnimation)
    {
        m_pAnimation->Update(seconds);
    }
    if (m_nState == kStateCloseRequested)
    {
        m_nState = kStateClosing;
        m_fFade = 1.0f;
        return 1;
    }
    if (m_nState != kStateOpen)
    {
        return 0;
    }

    CSceneLogicLink* logic = GetSceneLogicLink();
    bool blocked = false;
    if (CSceneHintMenuLink* hint = logic != nullptr ? logic->GetHintMenu() : nullptr)
    {
        const uint32_t result = hint->Update(seconds, cursor);
        if ((result & kDnevnikHintIdle) != 0 && hint->IsMessageBoxChecked())
        {
            qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
        }
        blocked = hint->IsShown();
    }

    qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
    CAppConfig* config = CAppConfig::GetExisting();
    if (config != nullptr && config->IsCheatOn() && keyboard->IsVKey(qorplatform::kVkF1, kDnevnikHeld) &&
        keyboard->IsVKey(qorplatform::kVkEnd, kDnevnikPressed))
    {
        std::vector<std::wstring>& pages = qorgame::GetCurrentPlayer().GetCurrentEpisode().DnevnikPages;
        pages.clear();
        for (int number = 1; number <= 16; ++number)
        {
            wchar_t name[16];
            std::swprintf(name, std::size(name), L"p%.3d", number);
            pages.emplace_back(name);
        }
    }

    if (qorgame::CDialogManager* dialogs = logic != nullptr ? logic->GetDialogManager() : nullptr)
    {
        dialogs->Update(seconds, cursor);
    }

    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
    CScenePanelLink* panel = GetSceneGamePanel();
    if (m_pBackZone != nullptr && cursor != nullptr && panel != nullptr)
    {
        panel->SetCursorShape(0, nullptr, nullptr);
        if (m_pBackZone->PickOrthoPointY(cursor->GetPosition3D(false), 0) && !panel->IsPointerOverPanel(cursor))
        {
            panel->SetCursorShape(6, m_pBackModel.get(), m_pBackZone);
            if (mouse->IsButton(0, kDnevnikPressed))
            {
                panel->SetCursorShape(0, nullptr, nullptr);
                Close();
                m_fFade = 1.0f;
                return 1;
            }
        }
    }

    UpdateView(seconds, cursor);

    m_bBookBusy = false;
    if (m_pBook)
    {
        const int32_t mode = m_pBook->GetViewMode();
        if (mode >= 2 && mode <= 4)
        {
            // The book opens, is open or closes over the diary: it takes all input.
            m_bBookBusy = true;
            m_pBook->Update(seconds, cursor);
            return 0;
        }
        m_pBook->Update(seconds, cursor);
    }

    if (panel == nullptr || !panel->IsPointerOverPanel(cursor))
    {
        // A click on "BClose" is reported by the next frame's state check.
        UpdateControls(seconds, cursor, blocked);
    }

    qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
    if (keyboard->IsVKey(qorplatform::kVkEscape, kDnevnikPressed) || pad->IsButton(kDnevnikPadB, kDnevnikReleased) ||
        pad->IsButton(kDnevnikPadDown, kDnevnikReleased) || pad->IsButton(kDnevnikPadMinus, kDnevnikReleased))
    {
        Close();
        m_fFade = 1.0f;
        return 1;
    }
    return 0;
}

bool CDnevnik::UpdateControls(float seconds, qorgame::CMouseCursor* cursor, bool blocked)
{
    if (!blocked && m_pBClose != nullptr && m_pBClose->GetVisible())
    {
        m_pBClose->Update(seconds, cursor);
        if (DnevnikClicked(m_pBClose))
        {
            m_pBClose->ClearState();
            Close();
            m_fFade = 1.0f;
            return true;
        }
    }

    if (m_nTurnDir == 0 && !blocked)
    {
        qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
        auto startTurn = [this](qorgame::CGUIBaseObject* widget, int32_t direction)
        {
            widget->ClearState();
            m_nTurnDir = direction;
            m_fPageFade = 1.0f;
            GetLogicGameSoundSystem()->Play(direction < 0 ? L"I_Perelistyvanie_L" : L"I_Perelistyvanie_R", 0.0f, true);
        };
        struct STurnWidget
        {
            qorgame::CGUIBaseObject* widget;
            int32_t direction;
            // The pad button that turns with it while it is enabled; 0 for none.
            unsigned char padButton;
        };
        const STurnWidget widgets[] = {{m_pBLeft, -1, kDnevnikPadLeft},
                                       {m_pBLeftPage, -1, 0},
                                       {m_pBRight, 1, kDnevnikPadRight},
                                       {m_pBRightPage, 1, 0}};
        for (const STurnWidget& entry : widgets)
        {
            if (entry.widget == nullptr || !entry.widget->GetVisible())
            {
                continue;
            }
            entry.widget->Update(seconds, cursor);
            const bool padTurn =
                entry.padButton != 0 && entry.widget->GetEnable() && pad->IsButton(entry.padButton, kDnevnikReleased);
            if (DnevnikClicked(entry.widget) || padTurn)
            {
                startTurn(entry.widget, entry.direction);
            }
        }
    }

    if (m_nTurnDir != 0)
    {
        m_fPageFade -= kTurnRate * seconds;
        if (m_fPageFade < 0.0f)
        {
            m_nPage += m_nTurnDir;
            ShowPage();
            m_fPageFade = 0.0f;
            m_nTurnDir = 0;
            UpdateView(0.0f, nullptr);
        }
    }
    else if (m_fPageFade < 1.0f)
    {
        m_fPageFade += kTurnRate * seconds;
    }
    else
    {
        return false;
    }
    const float alpha = std::clamp(m_fPageFade, 0.0f, 1.0f);
    for (qorgame::CGUIBaseObject* widget :
         {static_cast<qorgame::CGUIBaseObject*>(m_pLPageLeft), static_cast<qorgame::CGUIBaseObject*>(m_pLPageRight),
          static_cast<qorgame::CGUIBaseObject*>(m_pPage.get())})
    {
        if (widget != nullptr)
        {
            widget->SetAlpha(alpha);
        }
    }
    return false;
}

void CDnevnik::UpdateView(float seconds, qorgame::CMouseCursor* cursor)
{
    CScenePanelLink* panel = GetSceneGamePanel();
    if (panel == nullptr || !panel->IsTapMoveOn())
    {
        return;
    }
    if (cursor != nullptr)
    {
        qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
        const qorgame::Vec3f at = cursor->GetPosition3D(false);
        if (mouse->IsButton(0, kDnevnikPressed))
        {
            m_vLastCursor = at;
            m_vPressPan = m_vPan;
            m_fPressZoom = m_vZoom.x;
            m_nLastTouches = 0;
        }
        // A pinch zooms about its centre, the wheel (a fifth a notch) about the pointer.
        float step = 0.0f;
        qorgame::Vec3f centre = at;
        if (mouse->IsActiveTouch())
        {
            step = mouse->GetDeltaZoom();
            if (g_pCamera != nullptr)
            {
                const qormath::Vec3<float> screen = mouse->GetZoomCenter();
                centre = g_pCamera->OrthoScreenToWorld(FovX, FovY, qormath::Vec2<float>(screen.x, screen.y), true);
            }
        }
        else if (const float wheel = mouse->GetDeltaMouseMove().z; wheel != 0.0f)
        {
            step = wheel / 120.0f / 5.0f;
        }
        if (std::fabs(step) > 0.001f)
        {
            const float oldX = m_vZoom.x;
            const float oldZ = m_vZoom.z;
            m_vZoom.x = std::clamp(oldX + step, 1.0f, 2.0f);
            m_vZoom.z = std::clamp(oldZ + step, 1.0f, 2.0f);
            // The page point under the centre stays under it.
            m_vPan.x = centre.x - (centre.x - m_vPan.x) * m_vZoom.x / oldX;
            m_vPan.z = centre.z - (centre.z - m_vPan.z) * m_vZoom.z / oldZ;
        }
        const int touches = mouse->GetNumTouches();
        if (mouse->IsButton(0, kDnevnikHeld))
        {
            if (touches >= m_nLastTouches && touches < 2)
            {
                m_vPan.x += at.x - m_vLastCursor.x;
                m_vPan.z += at.z - m_vLastCursor.z;
            }
            m_vLastCursor = at;
        }
        m_nLastTouches = touches;
        if (mouse->IsButton(0, kDnevnikReleased))
        {
            const qorgame::Vec3f moved(m_vPan.x - m_vPressPan.x, m_vPan.y - m_vPressPan.y, m_vPan.z - m_vPressPan.z);
            if (qorgame::VectorLength(moved) > kDnevnikDragDistance ||
                std::fabs(m_vZoom.x - m_fPressZoom) > kDnevnikZoomChange)
            {
                // A drag or a zoom, not a click.
                mouse->ClearStateButton(0, kDnevnikReleased);
            }
        }
    }

    const float halfWidth = (g_pCamera != nullptr ? g_pCamera->GetFovX() : FovX) / 2.0f;
    const float halfHeight = (g_pCamera != nullptr ? g_pCamera->GetFovY() : FovY) / 2.0f;
    const float panHeight = std::max(halfHeight, kDnevnikHalfDesignHeight);
    m_vPan.x = std::clamp(m_vPan.x, halfWidth - m_vZoom.x * halfWidth, m_vZoom.x * halfWidth - halfWidth);
    m_vPan.z = std::clamp(m_vPan.z, halfHeight - m_vZoom.z * panHeight, m_vZoom.z * panHeight - halfHeight);

    qorgame::Mat4f view = qorgame::IdentityMatrix();
    view.m[0][0] = m_vZoom.x;
    view.m[2][2] = m_vZoom.z;
    view.m[3][0] = m_vPan.x;
    view.m[3][2] = m_vPan.z;
    if (m_pPage)
    {
        m_pPage->SetWorldMatrix3D(view);
    }
    if (m_pAnimation)
    {
        m_pAnimation->SetWorldMatrix(view);
    }
    if (m_pBook)
    {
        m_pBook->SetWorldMatrix(view);
    }
    SetWorldMatrix3D(view);
}
