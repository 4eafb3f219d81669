#include "interface/ExitMenu.h"

#include "objects/ScriptFunctions.h"
#include "shell/Game.h"

namespace qorgame
{

CExitMenu::CExitMenu() : COkNoticeWindow(kWindowName, NoticeFlyingShow(4.0f, 584.0f, -512.0f, 4.0f)) {}

bool CExitMenu::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CBaseWindowAnimation::LoadProperty(element, root, flags);
    m_showState = kShowStill;
    SetVisible(false);
    return result;
}

bool CExitMenu::Open()
{
    m_quit = 0;
    OkNoticeOpen();
    return true;
}

bool CExitMenu::Close(int32_t quit)
{
    OkNoticeClose();
    m_quit = quit;
    return true;
}

void CExitMenu::OnDisappearEnd()
{
    if (m_quit == 1 && g_pGame != nullptr)
    {
        g_pGame->PushState(kLeaveGameState);
    }
}

int32_t CExitMenu::Update(float dt, CMouseCursor* cursor)
{
    if (!GetVisible())
    {
        return 0;
    }
    if (UpdateWhileAnimating(dt))
    {
        return 0;
    }
    return CBaseWindowAnimation::Update(dt, cursor);
}

void CExitMenu::CloseByEscape()
{
    CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(L"ExitBCNo");
}

} // namespace qorgame
