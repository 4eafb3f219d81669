#include "interface/OkNoticeWindow.h"

#include "gui/GUILabel.h"
#include "input/BaseInputGamepad.h"
#include "input/InputKeyboardWinClassic.h"
#include "logic/LogicGlobals.h"
#include "play/Logic.h"
#include "shell/Game.h"
#include "sound/GameSoundSystem.h"
#include "text/TextManager.h"
#include "window/VirtualKeys.h"

namespace qorgame
{

namespace
{
// Key and button states: went down this frame, released this frame.
constexpr int kNoticeKeyPressed = 1;
constexpr int kNoticePadReleased = 4;
} // namespace

bool WindowEscapePressed()
{
    qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
    return keyboard != nullptr && keyboard->IsVKey(qorplatform::kVkEscape, kNoticeKeyPressed);
}

bool WindowPadReleased(uint8_t button)
{
    qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
    return pad != nullptr && pad->IsButton(button, kNoticePadReleased);
}

bool WindowSkipMode()
{
    return DebugSkipMode != 0;
}

void PlayWindowSound(const wchar_t* name)
{
    if (CGameSoundSystem* sounds = GetLogicGameSoundSystem())
    {
        sounds->Play(name, 0.0f, true);
    }
}

void SetWindowLabelText(CGUIBaseObject* label, const wchar_t* text)
{
    if (auto* typed = dynamic_cast<CGUILabel*>(label))
    {
        typed->SetText(text);
    }
}

std::wstring WindowText(const std::wstring& group, const std::wstring& name)
{
    const wchar_t* text = CGlobalTextManagerGetInstance()->GetText(group, name);
    return text != nullptr ? std::wstring(text) : std::wstring();
}

SShowAnimationConstants NoticeStandingShow()
{
    SShowAnimationConstants show;
    show.moves = false;
    return show;
}

SShowAnimationConstants NoticeFlyingShow(float startX, float startZ, float endX, float endZ)
{
    SShowAnimationConstants show;
    show.moves = true;
    show.startOffset = Vec3f(startX, 0.0f, startZ);
    show.endOffset = Vec3f(endX, 0.0f, endZ);
    return show;
}

COkNoticeWindow::COkNoticeWindow(const wchar_t* windowName, const SShowAnimationConstants& show)
    : m_windowName(windowName), m_showConstants(show)
{
}

bool COkNoticeWindow::OkNoticeLoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CBaseWindowAnimation::LoadProperty(element, root, flags);
    m_pBOk = GetChild(L"BOk");
    m_showState = kShowStill;
    SetVisible(false);
    return result;
}

void COkNoticeWindow::OkNoticeOpen()
{
    ClearState();
    m_showPhase = 0.0f;
    m_showState = kShowAppearing;
    PlayWindowSound(kOpenSound);
    SetVisible(true);
    UpdateShowAnimation(0.0f);
    m_featherPush = 1;
    m_gearPower = 1.0f;
    SetAlphaWithDim(0.0f, 0.0f);
}

bool COkNoticeWindow::OkNoticeClose()
{
    ClearState();
    m_showPhase = 0.0f;
    m_showState = kShowDisappearing;
    PlayWindowSound(kCloseSound);
    m_featherPush = 0;
    m_gearPower = 0.0f;
    return true;
}

void COkNoticeWindow::UpdateShowAnimation(float dt)
{
    if (m_showState == kShowAppearing)
    {
        const SShowAnimationStep step = StepAppear(m_showConstants, m_showPhase, dt);
        m_showPhase = step.phase;
        if (step.ended)
        {
            m_showState = kShowStill;
            SetRender2D(true);
            m_featherPush = 0;
        }
        ApplyShowStep(step);
    }
    else if (m_showState == kShowDisappearing)
    {
        const SShowAnimationStep step = StepDisappear(m_showConstants, m_showPhase, dt);
        m_showPhase = step.phase;
        ApplyShowStep(step);
        if (step.ended)
        {
            m_showState = kShowStill;
            SetRender2D(true);
            SetVisible(false);
            OnDisappearEnd();
            if (g_pGame != nullptr)
            {
                g_pGame->CloseWindow(m_windowName);
            }
        }
    }
    else
    {
        m_showState = kShowStill;
    }
}

void COkNoticeWindow::ApplyShowStep(const SShowAnimationStep& step)
{
    SetAlphaWithDim(step.alpha, step.alpha);
    SetScaleX(step.scale);
    SetScaleZ(step.scale);
    if (m_showConstants.moves)
    {
        SetPosition3D(step.position);
    }
}

bool COkNoticeWindow::UpdateWhileAnimating(float dt)
{
    if (m_showState != kShowAppearing && m_showState != kShowDisappearing)
    {
        return false;
    }
    UpdateShowAnimation(dt);
    CBaseWindowAnimation::Update(dt, nullptr);
    return true;
}

bool COkNoticeWindow::UpdateOkButton(float dt, CMouseCursor* cursor)
{
    if (m_pBOk == nullptr)
    {
        return false;
    }
    m_pBOk->Update(dt, cursor);
    if ((m_pBOk->GetEvent() & kGuiMouseUp) == 0)
    {
        return false;
    }
    m_pBOk->ClearState();
    return true;
}

int32_t COkNoticeWindow::OkNoticeUpdate(float dt, CMouseCursor* cursor)
{
    if (!GetVisible())
    {
        return 0;
    }
    if (UpdateWhileAnimating(dt))
    {
        return 0;
    }
    if (UpdateOkButton(dt, cursor))
    {
        OkNoticeClose();
    }
    return CBaseWindowAnimation::Update(dt, cursor);
}

} // namespace qorgame
