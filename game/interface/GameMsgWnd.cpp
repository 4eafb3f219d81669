#include "interface/GameMsgWnd.h"

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "interface/OkNoticeWindow.h"
#include "interface/ShowAnimation.h"
#include "shell/Game.h"
#include "shell/ShellPlatform.h"

namespace qorgame
{

bool CGameMsgWnd::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CBaseWindowAnimation::LoadProperty(element, root, flags);
    m_pTitle = GetChild(L"GameMsgWnd_LTitleWnd");
    m_pMessage = GetChild(L"GameMsgWnd_LGameMsg");
    m_pBtOk = GetChild(L"GameMsgWnd_BtOk");
    SetVisible(false);
    m_link.clear();
    return result;
}

void CGameMsgWnd::ShowTexts()
{
    SetWindowLabelText(m_pTitle, WindowText(m_group, m_title).c_str());
    SetWindowLabelText(m_pMessage, WindowText(m_group, m_message).c_str());
}

void CGameMsgWnd::SetMessage(const std::wstring& group, const std::wstring& title, const std::wstring& message)
{
    m_group = group;
    m_title = title;
    m_message = message;
    ShowTexts();
}

void CGameMsgWnd::SetMessage(const std::wstring& title, const std::wstring& message)
{
    SetMessage(GetDefaultKeyText(), title, message);
}

void CGameMsgWnd::SetOpenOnClose(const wchar_t* path)
{
    m_link = path != nullptr ? path : L"";
}

void CGameMsgWnd::ReLoadTexts()
{
    CBaseWindowAnimation::ReLoadTexts();
    ShowTexts();
}

bool CGameMsgWnd::Open()
{
    ClearState();
    ShowTexts();
    m_showState = kShowAppearing;
    m_showPhase = 0.0f;
    PlayWindowSound(kOpenSound);
    SetVisible(true);
    UpdateShowAnimation(0.0f);
    m_featherPush = 1;
    m_gearPower = 1.0f;
    SetAlphaWithDim(0.0f, 0.0f);
    return true;
}

bool CGameMsgWnd::Close()
{
    ClearState();
    m_showState = kShowDisappearing;
    m_showPhase = 0.0f;
    PlayWindowSound(kCloseSound);
    if (!m_link.empty())
    {
        // The desktop's opener would start programs and documents as well; only a folder of the documents is shown.
        using EOpenFolder = qorplatform::CShellPlatform::EOpenFolder;
        const EOpenFolder result = qorplatform::GetShellPlatform()->OpenFolder(qorcore::WideToUtf8String(m_link));
        if (result != EOpenFolder::Opened)
        {
            const std::string why = qorplatform::CShellPlatform::OpenFolderText(result);
            QOR_LOG_ERROR("", L"CGameMsgWnd::Close. Folder not opened (%ls) - %ls",
                          std::wstring(why.begin(), why.end()).c_str(), m_link.c_str());
        }
    }
    m_link.clear();
    m_featherPush = 0;
    m_gearPower = 0.0f;
    return true;
}

void CGameMsgWnd::UpdateShowAnimation(float dt)
{
    const SShowAnimationConstants show = NoticeStandingShow();
    SShowAnimationStep step;
    if (m_showState == kShowAppearing)
    {
        step = StepAppear(show, m_showPhase, dt);
        if (step.ended)
        {
            m_showState = kShowShown;
            SetRender2D(true);
            m_featherPush = 0;
        }
    }
    else if (m_showState == kShowDisappearing)
    {
        step = StepDisappear(show, m_showPhase, dt);
    }
    else
    {
        m_showState = kShowShown;
        return;
    }
    m_showPhase = step.phase;
    SetAlphaWithDim(step.alpha, step.alpha);
    SetScaleX(step.scale);
    SetScaleZ(step.scale);
    if (m_showState == kShowDisappearing && step.ended)
    {
        m_showState = kShowClosed;
        SetRender2D(true);
        SetVisible(false);
        if (g_pGame != nullptr)
        {
            g_pGame->CloseWindow(kWindowName);
        }
    }
}

int32_t CGameMsgWnd::Update(float dt, CMouseCursor* cursor)
{
    if (!GetVisible())
    {
        return 0;
    }
    switch (m_showState)
    {
        case kShowAppearing:
            UpdateShowAnimation(dt);
            CBaseWindowAnimation::Update(dt, nullptr);
            return 0;
        case kShowShown:
        {
            bool clicked = false;
            if (m_pBtOk != nullptr)
            {
                m_pBtOk->Update(dt, cursor);
                clicked = (m_pBtOk->GetEvent() & kGuiMouseUp) != 0;
                if (clicked)
                {
                    m_pBtOk->ClearState();
                }
            }
            if (clicked || WindowSkipMode())
            {
                Close();
            }
            return CBaseWindowAnimation::Update(dt, cursor);
        }
        case kShowDisappearing:
            UpdateShowAnimation(dt);
            return 0;
        default:
            return 0;
    }
}

} // namespace qorgame
