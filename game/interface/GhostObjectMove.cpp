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

CGhostObjectMove::CGhostObjectMove() : m_notice(*this, GhostLook()), m_glow(CNoticeGlow::EOrder::OverlaysFirst) {}

CGhostObjectMove::~CGhostObjectMove()
{
    m_notice.ReleaseElements();
    m_glow.Release();
}

bool CGhostObjectMove::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CGUIForm::LoadProperty(element, root, flags);
    m_notice.BeginLoad(kElementCount);
    std::vector<SNoticeElement>& elements = m_notice.m_vecElements;
    elements[0].pBack = m_notice.m_pWindow;
    elements[1].pBack = m_notice.FindBack(L"ICOBottom");
    elements[2].pBack = m_notice.FindBack(L"CloseWindow");
    elements[3].pLabel = m_notice.FindLabel(L"GhostText");
    elements[3].sKey = L"t_text";
    elements[4].pLabel = m_notice.FindLabel(L"GhostCount");
    elements[5].pBack = m_notice.FindBack(L"ICO_01");
    elements[5].nKind = 1;
    elements[6].pBack = m_notice.FindBack(L"ICO_02");
    elements[6].nKind = 2;
    m_glow.LoadOverlays(flags);
    m_notice.EndLoad();
    return result;
}

bool CGhostObjectMove::Render()
{
    if (GetVisible())
    {
        m_notice.RenderAll();
    }
    return true;
}

int32_t CGhostObjectMove::Update(float dt, CMouseCursor* cursor)
{
    const CSlideNotice::EStep step = m_notice.Update(dt, cursor);
    if (step == CSlideNotice::EStep::Running)
    {
        UpdateIconBlend(dt);
    }
    else if (step == CSlideNotice::EStep::Ended)
    {
        Hide();
    }
    return 0;
}

bool CGhostObjectMove::ReInitChangeFov()
{
    m_notice.ReInitChangeFov();
    return true;
}

bool CGhostObjectMove::UnLoad(uint32_t flags)
{
    m_notice.UnLoadModels(flags);
    m_glow.UnLoad(flags);
    return CGUIForm::UnLoad(flags);
}

bool CGhostObjectMove::Release(int32_t mode)
{
    return ReleaseElements(mode);
}

bool CGhostObjectMove::ReleaseElements(int32_t mode)
{
    m_notice.ReleaseElements();
    m_glow.Release();
    return CGUIForm::Release(mode);
}

void CGhostObjectMove::SetTexts()
{
    for (SNoticeElement& element : m_notice.m_vecElements)
    {
        if (element.pLabel == nullptr)
        {
            continue;
        }
        if (!element.sKey.empty())
        {
            element.pLabel->SetText(WindowText(kTextGroup, element.sKey).c_str());
            continue;
        }
        element.pLabel->SetText(FoundCountText(FoundCounter(kCounter), kObjectCount).c_str());
    }
}

void CGhostObjectMove::ReLoadTexts()
{
    CGUIForm::ReLoadTexts();
    SetTexts();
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
    ClearState();
    m_notice.Start(1.0f);
    m_fBlend = 0.0f;
    m_fBlendSpeed = kBlendSpeed;
    SetTexts();
    SetIconAlphas(1.0f, 0.0f);
    ReInitChangeFov();
    SetVisible(true);
    return true;
}

bool CGhostObjectMove::Hide()
{
    SetVisible(false);
    ClearState();
    return true;
}

void CGhostObjectMove::UpdateEffect(float dt)
{
    m_glow.Update(dt);
}

void CGhostObjectMove::StartEffect(const Vec3f& position, CBaseObject* object)
{
    m_glow.Start(position, object);
}

void CGhostObjectMove::StopEffect()
{
    m_glow.Stop();
}

bool CGhostObjectMove::RenderEffect(const Mat4f& world)
{
    return m_glow.Render(world);
}

bool CGhostObjectMove::IsCursorOver(CMouseCursor* cursor)
{
    return cursor != nullptr && m_notice.IsCursorOverBacks(cursor);
}

void CGhostObjectMove::ForgetObject(CBaseObject* object)
{
    m_glow.Forget(object);
}

std::shared_ptr<CGamePanelGhostNotice> MakeGhostObjectMove()
{
    return std::make_shared<CGhostObjectMove>();
}

} // namespace qorgame
