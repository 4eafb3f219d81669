#include "interface/MagicMachineMove.h"

#include "interface/CongratulationsMenu.h"
#include "interface/FoundNotices.h"
#include "interface/OkNoticeWindow.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"

namespace qorgame
{

namespace
{
SSlideNoticeLook MagicMachineLook()
{
    SSlideNoticeLook look;
    look.windowChild = L"Window";
    look.leftSide = false;
    look.openSounds = {L"I_MagicMashineMoveMenuPredmet", L"I_MagicMashineMoveMenu"};
    look.closeSound = L"I_MagicMashineMoveMenu_close";
    look.frozenBy = CCongratulationsMenu::kWindowName;
    return look;
}

void OpenMachinePopup(const wchar_t* title, const wchar_t* text)
{
    if (g_pGame == nullptr || !GetCurrentPlayer().Difficulty.Tutor)
    {
        return;
    }
    auto window = CGame::GetWindow<CCongratulationsMenu>(CCongratulationsMenu::kWindowName);
    if (window)
    {
        window->SetText(title, text);
        g_pGame->OpenModalWindow(CCongratulationsMenu::kWindowName, L"");
    }
}
} // namespace

CMagicMachineMove::CMagicMachineMove() : m_notice(*this, MagicMachineLook()) {}

CMagicMachineMove::~CMagicMachineMove()
{
    m_notice.ReleaseElements();
}

bool CMagicMachineMove::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CGUIForm::LoadProperty(element, root, flags);
    m_notice.BeginLoad(kElementCount);
    std::vector<SNoticeElement>& elements = m_notice.m_vecElements;
    elements[0].pBack = m_notice.m_pWindow;
    elements[1].pBack = m_notice.FindBack(L"ICOBottom");
    elements[2].pBack = m_notice.FindBack(L"CloseWindow");
    elements[3].pLabel = m_notice.FindLabel(L"MagicMachineText");
    elements[3].sKey = L"t_text";
    elements[4].pLabel = m_notice.FindLabel(L"MagicMachineCount");
    elements[5].pBack = m_notice.FindBack(L"ICO");
    m_notice.EndLoad();
    return result;
}

bool CMagicMachineMove::Render()
{
    if (GetVisible())
    {
        m_notice.RenderAll();
    }
    return true;
}

int32_t CMagicMachineMove::Update(float dt, CMouseCursor* cursor)
{
    if (m_notice.Update(dt, cursor) == CSlideNotice::EStep::Ended)
    {
        Hide();
    }
    return 0;
}

bool CMagicMachineMove::ReInitChangeFov()
{
    m_notice.ReInitChangeFov();
    return true;
}

bool CMagicMachineMove::UnLoad(uint32_t flags)
{
    m_notice.UnLoadModels(flags);
    return CGUIForm::UnLoad(flags);
}

bool CMagicMachineMove::Release(int32_t mode)
{
    return ReleaseElements(mode);
}

bool CMagicMachineMove::ReleaseElements(int32_t mode)
{
    m_notice.ReleaseElements();
    return CGUIForm::Release(mode);
}

void CMagicMachineMove::SetTexts()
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
        element.pLabel->SetText(FoundCountText(FoundCounter(kCounter), kPartCount).c_str());
    }
}

void CMagicMachineMove::ReLoadTexts()
{
    CGUIForm::ReLoadTexts();
    SetTexts();
}

void CMagicMachineMove::OnPartFound(CSceneEpisodeLink* episode)
{
    if (g_pGame != nullptr)
    {
        // The counter only counts: it awards nothing.
        CGame::AddAchievementProgress(kCounter, 0);
    }
    RefreshBonusGameCounters();
    const int32_t found = FoundCounter(kCounter);
    if (found == 1)
    {
        RunFoundAction(episode, L"a_hide_HintMagicMachine");
        OpenMachinePopup(L"t_title_mm", L"t_text_mm");
    }
    if (kPartCount > 0 && found == kPartCount)
    {
        OpenMachinePopup(L"t_title_mm_all", L"t_text_mm_all");
    }
    Show();
}

bool CMagicMachineMove::Show()
{
    ClearState();
    m_notice.Start(1.0f);
    SetTexts();
    ReInitChangeFov();
    SetVisible(true);
    return true;
}

bool CMagicMachineMove::Hide()
{
    SetVisible(false);
    ClearState();
    return true;
}

void CMagicMachineMove::PlaceAt(float dx, float dz)
{
    for (SNoticeElement& element : m_notice.m_vecElements)
    {
        const Vec3f place(element.vShown.x + dx, element.vShown.y, element.vShown.z + dz);
        if (element.pBack != nullptr)
        {
            element.pBack->SetPosition3D(place);
        }
        if (element.pLabel != nullptr)
        {
            element.pLabel->SetPosition3D(place);
        }
        if (element.pModel)
        {
            element.pModel->SetPosition3D(place);
        }
    }
}

void CMagicMachineMove::RenderElements()
{
    m_notice.RenderAll();
}

bool CMagicMachineMove::IsCursorOverItems(CMouseCursor* cursor)
{
    return cursor != nullptr && m_notice.IsCursorOverBacks(cursor);
}

std::shared_ptr<CGamePanelMagicMachineNotice> MakeMagicMachineMove()
{
    return std::make_shared<CMagicMachineMove>();
}

} // namespace qorgame
