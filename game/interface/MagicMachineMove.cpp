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

// While the tutorial is on.
void OpenMachinePopup(const wchar_t* title, const wchar_t* text)
{
    if (GetCurrentPlayer().Difficulty.Tutor)
    {
        OpenCongratulationsPopup(title, text);
    }
}
} // namespace

CMagicMachineMove::CMagicMachineMove() : CFoundNoticeForm(MagicMachineLook(), kTextGroup) {}

CMagicMachineMove::~CMagicMachineMove() = default;

bool CMagicMachineMove::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CGUIForm::LoadProperty(element, root, flags);
    std::vector<SNoticeElement>& elements =
        BeginElements(kElementCount, L"ICOBottom", L"CloseWindow", L"MagicMachineText", L"MagicMachineCount");
    elements[5].pBack = m_notice.FindBack(L"ICO");
    m_notice.EndLoad();
    return result;
}

std::wstring CMagicMachineMove::CountText()
{
    return FoundCountText(FoundCounter(kCounter), kPartCount);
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
    StartShow();
    FinishShow();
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
