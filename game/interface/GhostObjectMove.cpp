#include "interface/GhostObjectMove.h"

#include "interface/BeyondMenu.h"
#include "interface/OkNoticeWindow.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"

namespace qorgame
{

namespace
{
SSlideNoticeLook GhostLook()
{
    SSlideNoticeLook look;
    look.windowChild = L"Window";
    look.leftSide = true;
    look.openSounds = {L"I_MorfingMoveMenuPredmet", L"I_MorfingMoveMenu"};
    look.closeSound = L"I_MorfingMoveMenu_close";
    look.frozenBy = CBeyondMenu::kWindowName;
    return look;
}

// The pop-up's texts are of its own default group, the morphing notice's.
void OpenGhostPopup(const wchar_t* title, const wchar_t* text)
{
    if (g_pGame == nullptr || !GetCurrentPlayer().Difficulty.Tutor)
    {
        return;
    }
    if (auto window = CGame::GetWindow<CBeyondMenu>(CBeyondMenu::kWindowName))
    {
        window->SetText(title, text);
    }
    g_pGame->OpenModalWindow(CBeyondMenu::kWindowName, L"");
}
} // namespace

CGhostObjectMove::CGhostObjectMove()
    : CFoundNoticeGlowForm(GhostLook(), kTextGroup, CNoticeGlow::EOrder::OverlaysFirst)
{
}

CGhostObjectMove::~CGhostObjectMove() = default;

bool CGhostObjectMove::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CGUIForm::LoadProperty(element, root, flags);
    std::vector<SNoticeElement>& elements =
        BeginElements(kElementCount, L"ICOBottom", L"CloseWindow", L"GhostText", L"GhostCount");
    elements[5].pBack = m_notice.FindBack(L"ICO_01");
    elements[5].nKind = 1;
    elements[6].pBack = m_notice.FindBack(L"ICO_02");
    elements[6].nKind = 2;
    m_glow.LoadOverlays(flags);
    m_notice.EndLoad();
    return result;
}

std::wstring CGhostObjectMove::CountText()
{
    return FoundCountText(FoundCounter(kCounter), kObjectCount);
}

void CGhostObjectMove::SetIconAlphas(float first, float second)
{
    for (SNoticeElement& element : m_notice.m_vecElements)
    {
        if (element.pBack != nullptr && (element.nKind == 1 || element.nKind == 2))
        {
            element.pBack->SetAlpha(element.nKind == 1 ? first : second);
        }
    }
}

void CGhostObjectMove::UpdateIconBlend(float dt)
{
    const float before = m_fBlend;
    if (before >= 2.0f)
    {
        m_fBlend = 0.0f;
        SetIconAlphas(1.0f, 0.0f);
        return;
    }
    m_fBlend = before + dt * m_fBlendSpeed;
    if (before < 1.0f)
    {
        SetIconAlphas(1.0f - m_fBlend, m_fBlend);
    }
    else
    {
        SetIconAlphas(m_fBlend - 1.0f, 2.0f - m_fBlend);
    }
}

void CGhostObjectMove::OnObjectFound(CSceneEpisodeLink* episode)
{
    if (g_pGame != nullptr)
    {
        CGame::AddAchievementProgress(kCounter, kObjectCount);
    }
    RefreshBonusGameCounters();
    const int32_t found = FoundCounter(kCounter);
    if (found == 1)
    {
        RunFoundAction(episode, L"a_hide_HintMorph");
        OpenGhostPopup(L"t_titleFirst", L"t_textFirst");
    }
    if (found == kObjectCount)
    {
        OpenGhostPopup(L"t_titleAll", L"t_textAll");
    }
    Show();
}

bool CGhostObjectMove::Show()
{
    StartShow();
    m_fBlend = 0.0f;
    m_fBlendSpeed = kBlendSpeed;
    SetIconAlphas(1.0f, 0.0f);
    FinishShow();
    return true;
}

std::shared_ptr<CGamePanelGhostNotice> MakeGhostObjectMove()
{
    return std::make_shared<CGhostObjectMove>();
}

} // namespace qorgame
