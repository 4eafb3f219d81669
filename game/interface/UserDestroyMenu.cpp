#include "interface/UserDestroyMenu.h"

#include "saves/BasePlayers.h"

namespace qorgame
{

CUserDestroyMenu::CUserDestroyMenu() : COkNoticeWindow(kWindowName, NoticeFlyingShow(124.0f, -36.0f, -362.0f, -64.0f))
{
}

std::wstring CUserDestroyMenu::ProfileLabel(const std::wstring& profileName)
{
    size_t start = 0;
    while (start < profileName.size())
    {
        const size_t dot = profileName.find(L'.', start);
        const size_t end = dot == std::wstring::npos ? profileName.size() : dot;
        if (end > start)
        {
            return profileName.substr(start, end - start);
        }
        start = end + 1;
    }
    return std::wstring();
}

bool CUserDestroyMenu::Open(const std::wstring& profileName)
{
    OkNoticeOpen();
    SetWindowLabelText(GetChild(L"Name"), ProfileLabel(profileName).c_str());
    return true;
}

void CUserDestroyMenu::OnDisappearEnd()
{
    if (CBasePlayers* players = GetPlayersManager())
    {
        players->DeletePendingPlayerFiles();
    }
}

} // namespace qorgame
