#include "interface/InfoPopupWindow.h"

namespace qorgame
{

CInfoPopupWindow::CInfoPopupWindow(const wchar_t* windowName, const wchar_t* defaultGroup)
    : COkNoticeWindow(windowName, NoticeStandingShow()), m_defaultGroup(defaultGroup)
{
}

bool CInfoPopupWindow::InfoPopupLoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CBaseWindowAnimation::LoadProperty(element, root, flags);
    m_pBOk = GetChild(L"BOk");
    m_pTitle = GetChild(L"Title");
    m_pText = GetChild(L"Text");
    m_showState = kShowStill;
    SetVisible(false);
    return result;
}

void CInfoPopupWindow::SetText(const std::wstring& title, const std::wstring& text)
{
    SetTexts(m_defaultGroup, title, m_defaultGroup, text);
}

void CInfoPopupWindow::SetTexts(const std::wstring& titleGroup, const std::wstring& title,
                                const std::wstring& textGroup, const std::wstring& text)
{
    m_titleGroup = titleGroup;
    m_titleName = title;
    m_textGroup = textGroup;
    m_textName = text;
}

void CInfoPopupWindow::ShowTexts()
{
    SetWindowLabelText(m_pTitle, WindowText(m_titleGroup, m_titleName).c_str());
    SetWindowLabelText(m_pText, WindowText(m_textGroup, m_textName).c_str());
}

void CInfoPopupWindow::ReLoadTexts()
{
    CBaseWindowAnimation::ReLoadTexts();
    ShowTexts();
}

bool CInfoPopupWindow::Open()
{
    ShowTexts();
    OkNoticeOpen();
    return true;
}

int32_t CInfoPopupWindow::InfoPopupUpdate(float dt, CMouseCursor* cursor)
{
    if (!GetVisible())
    {
        return 0;
    }
    if (UpdateWhileAnimating(dt))
    {
        return 0;
    }
    // Skip mode and pad close only beside the button: a form without "BOk" stays until code closes it.
    if (m_pBOk != nullptr)
    {
        const bool clicked = UpdateOkButton(dt, cursor);
        if (clicked || WindowSkipMode() || WindowPadReleased(kWindowPadBack) || WindowPadReleased(kWindowPadAccept))
        {
            OkNoticeClose();
        }
    }
    return CBaseWindowAnimation::Update(dt, cursor);
}

} // namespace qorgame
