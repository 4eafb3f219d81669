#include "interface/CollectionMove.h"

#include <array>
#include <cstdint>

#include "interface/BeyondMenu.h"
#include "interface/OkNoticeWindow.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"

namespace qorgame
{

namespace
{
// The totals of kinds 1 to 8; counter k counts kind k.
constexpr std::array<int32_t, CCollectionMove::kKindCount> kKindTotals = {8, 7, 7, 8, 12, 0, 0, 0};

SSlideNoticeLook CollectionLook()
{
    SSlideNoticeLook look;
    look.windowChild = L"Window";
    look.leftSide = true;
    look.openSounds = {L"I_CollectionMoveMenuPredmet", L"I_CollectionMoveMenu"};
    look.closeSound = L"I_CollectionMoveMenu_close";
    look.frozenBy = CBeyondMenu::kWindowName;
    return look;
}

// The count of every kind is exactly `counts`.
bool CountsAre(const std::array<int32_t, CCollectionMove::kKindCount>& counts)
{
    for (int32_t kind = 1; kind <= CCollectionMove::kKindCount; ++kind)
    {
        if (FoundCounter(kind) != counts[static_cast<size_t>(kind - 1)])
        {
            return false;
        }
    }
    return true;
}

// The items found of every kind together. The counters are the profile's, read back: the sum is taken wide, so a
// counter at the int32 limits (a damaged or edited profile) cannot overflow it, and it only answers whether one
// item has been found in all.
int64_t CountOfAllKinds()
{
    int64_t sum = 0;
    for (int32_t kind = 1; kind <= CCollectionMove::kKindCount; ++kind)
    {
        sum += FoundCounter(kind);
    }
    return sum;
}

void OpenCollectionPopup(const wchar_t* title, const wchar_t* text)
{
    if (g_pGame == nullptr || !GetCurrentPlayer().Difficulty.Tutor)
    {
        return;
    }
    if (auto window = CGame::GetWindow<CBeyondMenu>(CBeyondMenu::kWindowName))
    {
        window->SetTexts(CCollectionMove::kTextGroup, title, CCollectionMove::kTextGroup, text);
    }
    g_pGame->OpenModalWindow(CBeyondMenu::kWindowName, L"");
}
} // namespace

CCollectionMove::CCollectionMove()
    : CFoundNoticeGlowForm(CollectionLook(), kTextGroup, CNoticeGlow::EOrder::ObjectFirst)
{
}

CCollectionMove::~CCollectionMove() = default;

int32_t CCollectionMove::KindTotal(int32_t kind)
{
    if (kind < 1 || kind > kKindCount)
    {
        return -1;
    }
    return kKindTotals[static_cast<size_t>(kind - 1)];
}

bool CCollectionMove::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CGUIForm::LoadProperty(element, root, flags);
    std::vector<SNoticeElement>& elements =
        BeginElements(kElementCount, L"ICOBottom", L"CloseWindow", L"CollectionText", L"CollectionCount");
    // Kind 7 has no icon of its own.
    const wchar_t* const icons[] = {L"ICO_01", L"ICO_02", L"ICO_03", L"ICO_04", L"ICO_05", L"ICO_06", L"ICO_08"};
    const int32_t kinds[] = {1, 2, 3, 4, 5, 6, 8};
    for (size_t i = 0; i < 7; ++i)
    {
        elements[5 + i].pBack = m_notice.FindBack(icons[i]);
        elements[5 + i].nKind = kinds[i];
    }
    m_glow.LoadOverlays(flags);
    m_notice.EndLoad();
    return result;
}

bool CCollectionMove::Render()
{
    if (!GetVisible())
    {
        return true;
    }
    for (const SNoticeElement& element : m_notice.m_vecElements)
    {
        CSlideNotice::RenderElement(element, element.nKind == 0 || element.nKind == m_nKind);
    }
    return true;
}

std::wstring CCollectionMove::CountText()
{
    const int32_t total = KindTotal(m_nKind);
    return total < 0 ? std::wstring() : FoundCountText(FoundCounter(m_nKind), total);
}

void CCollectionMove::OnItemFound(CSceneEpisodeLink* episode, int32_t kind)
{
    OnItemFound(episode, kind, std::wstring());
}

void CCollectionMove::OnItemFound(CSceneEpisodeLink*, int32_t kind, const std::wstring&)
{
    const int32_t total = KindTotal(kind);
    if (total >= 0)
    {
        if (g_pGame != nullptr)
        {
            CGame::AddAchievementProgress(kind, total);
        }
        Show(kind);
    }
    RefreshBonusGameCounters();
    if (CountOfAllKinds() == 1)
    {
        OpenCollectionPopup(L"t_title_collection", L"t_text_collection");
    }
    if (CountsAre(kKindTotals))
    {
        OpenCollectionPopup(L"t_title_collection_all", L"t_text_collection_all");
    }
}

bool CCollectionMove::Show(int32_t kind)
{
    StartShow();
    m_nKind = kind;
    FinishShow();
    return true;
}

std::shared_ptr<CGamePanelCollectionNotice> MakeCollectionMove()
{
    return std::make_shared<CCollectionMove>();
}

} // namespace qorgame
