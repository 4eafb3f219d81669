// The window messages of the platform application: activation and minimising, closing, desktop changes, the
// paused frame's repaint, the title-bar buttons, characters, the Alt key combinations and the pointer.

#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "app/GameAppWinClassic.h"
#include "app/LoadProgress.h"
#include "core/DebugLog.h"
#include "input/BaseInputMouse.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "window/VirtualKeys.h"

namespace
{
// The default handling is still wanted.
constexpr int64_t kNotHandled = -1;

// The pointer's kinds of event.
constexpr uint8_t kPointerMove = 0;
constexpr uint8_t kPointerDown = 1;
constexpr uint8_t kPointerUp = 2;
constexpr int kPointerRightButton = 1;
constexpr int kPointerMiddleButton = 2;

bool IsCheatOn()
{
    CAppConfig* config = CAppConfig::GetExisting();
    return config != nullptr && config->IsCheatOn();
}
} // namespace

void CGameAppWinClassic::StopStartLoad()
{
    // The loading screen draws its own frames for exactly as long as the start-up load runs; once the main loop
    // draws it, no load is running that a close could stop (the loads inside the loop pump no messages), and a stop
    // set then would refuse the next load.
    if (g_pLoadProgress && !g_pLoadProgress->IsEmbedded())
    {
        g_pLoadProgress->Abort();
    }
}

void CGameAppWinClassic::ToMouse(int code, int32_t x, int32_t y, uint8_t kind)
{
    qorcore::SUpdatePointerInfo info;
    info.id = code;
    info.x = x;
    info.y = y;
    info.flags = kind;
    qorcore::CGlobalMouseGetInstance()->OnPointer(&info);
}

void CGameAppWinClassic::OnAltCharacter(wchar_t character)
{
    switch (character)
    {
        case 13:
            ChangeScreenModeSwapWindowedFullscreen();
            break;
        case L'r':
        case L'R':
        case 0x043A:
        case 0x041A:
            if (IsCheatOn())
            {
                ChangeScreenModeForTestRamka();
            }
            break;
        case L'm':
        case L'M':
        case 0x044C:
        case 0x042C:
            if (IsCheatOn())
            {
                ChangeScreenModeForTestRamkaMin();
            }
            break;
        default:
            break;
    }
}

int64_t CGameAppWinClassic::OnWindowMessage(qorplatform::WindowHandle, const qorplatform::SWindowMessage& message)
{
    using namespace qorplatform;
    // Input messages are dropped until the mouse and the keyboard have been set up, and after they are gone.
    const bool input = m_bInitInput && !IsReleased();
    switch (message.code)
    {
        case kMsgSize:
            m_bMinimized = message.param == kSizeMinimized;
            OnActivateChanged();
            return kNotHandled;
        case kMsgActivateApp:
            m_bWindowActive = message.param != 0;
            OnActivateChanged();
            return kNotHandled;
        case kMsgClose:
            if (m_bBeforeFirstFrame)
            {
                // Before the first frame no question is asked (nothing has been drawn to ask it in; a game started
                // in the background stays so until the player brings it up): the close ends the program as the
                // session's end does.
                StopStartLoad();
                m_bQuitRequested = true;
                return 0;
            }
            if (m_bLoopEnded)
            {
                m_bQuitRequested = true;
                return kNotHandled;
            }
            if (g_pLoadProgress)
            {
                // Nor while the start-up's loading screen still shows in the loop's frames (the logos): the game
                // draws no window over it, so a question opened then would wait unseen and the close would be lost.
                m_bQuitRequested = true;
                return 0;
            }
            if (CanCloseWindow())
            {
                m_bQuitRequested = true;
                return kNotHandled;
            }
            return 1;
        case kMsgEndSession:
            // The session ends the program (the terminate or interrupt signal of a shutdown, a logout or Ctrl+C):
            // no question can wait for an answer, so the loop ends as after the exit window's yes, and the release
            // saves what that saves. During the start-up load the load stops first.
            if (m_bBeforeFirstFrame)
            {
                StopStartLoad();
            }
            if (!m_bQuitRequested)
            {
                QOR_LOG_INFO("", L"The session ends the game.");
            }
            m_bQuitRequested = true;
            return 0;
        case kMsgPaint:
        case kMsgNcPaint:
            if (!m_bBeforeFirstFrame && !IsActive() && !m_bLoopEnded)
            {
                Render(0.0f);
            }
            return kNotHandled;
        case kMsgDisplayChange:
            if (message.width != DesktopWidth || message.height != DesktopHeight)
            {
                ++iMessageChangeDisplaySetting;
                QOR_LOG_INFO("", L"WM_DISPLAYCHANGE w = %i h = %i", message.width, message.height);
                ++m_iDisplayCorrectionRequest;
            }
            return kNotHandled;
        case kMsgNcLButtonDown:
            if (message.param == kHitMinButton || message.param == kHitMaxButton || message.param == kHitClose)
            {
                m_bWindowActive = false;
                m_iCaptureState = 1;
                OnActivateChanged();
            }
            return kNotHandled;
        case kMsgCaptureChanged:
            if (m_iCaptureState == 1)
            {
                m_iCaptureState = 2;
            }
            return kNotHandled;
        case kMsgEnterMenuLoop:
        case kMsgEnterSizeMove:
            m_bWindowActive = false;
            OnActivateChanged();
            return kNotHandled;
        case kMsgExitMenuLoop:
        case kMsgExitSizeMove:
            m_bWindowActive = true;
            OnActivateChanged();
            return kNotHandled;
        case kMsgChar:
            if (input)
            {
                qorcore::CGlobalKeyboardGetInstance()->OnChar(message.character);
            }
            return kNotHandled;
        case kMsgSysKeyDown:
            // Alt and F10 would open the system menu.
            return message.key == kVkMenu || message.key == kVkF10 ? 0 : kNotHandled;
        case kMsgSysCommand:
            if (message.param != kSysCommandKeyMenu)
            {
                return kNotHandled;
            }
            OnAltCharacter(message.character);
            return 0;
        case kMsgMouseMove:
            if (input)
            {
                ToMouse(qorcore::kPointerMouse, message.x, message.y, kPointerMove);
            }
            return kNotHandled;
        case kMsgLButtonDown:
        case kMsgRButtonDown:
        case kMsgMButtonDown:
            if (input)
            {
                const int code = message.code == kMsgLButtonDown   ? qorcore::kPointerMouse
                                 : message.code == kMsgRButtonDown ? kPointerRightButton
                                                                   : kPointerMiddleButton;
                ToMouse(code, message.x, message.y, kPointerDown);
            }
            return kNotHandled;
        case kMsgLButtonUp:
        case kMsgRButtonUp:
        case kMsgMButtonUp:
        case kMsgNcLButtonUp:
        case kMsgNcRButtonUp:
        case kMsgNcMButtonUp:
            if (input)
            {
                const bool left = message.code == kMsgLButtonUp || message.code == kMsgNcLButtonUp;
                const bool right = message.code == kMsgRButtonUp || message.code == kMsgNcRButtonUp;
                const int code = left ? qorcore::kPointerMouse : right ? kPointerRightButton : kPointerMiddleButton;
                ToMouse(code, message.x, message.y, kPointerUp);
                if (!m_bWindowActive)
                {
                    m_bWindowActive = true;
                    OnActivateChanged();
                }
            }
            return kNotHandled;
        case kMsgMouseWheel:
            if (input)
            {
                ToMouse(qorcore::kPointerWheel, message.wheelDelta, 0, kPointerDown);
            }
            return kNotHandled;
        case kMsgHotKey:
            return 0;
        default:
            return kNotHandled;
    }
}
