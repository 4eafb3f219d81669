#include "interface/CollectionMove.h"

#include <array>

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

int32_t CountOfAllKinds()
{
    int32_t sum = 0;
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

CCollectionMove::CCollectionMove() : m_notice(*this, CollectionLook()), m_glow(CNoticeGlow::EOrder::ObjectFirst) {}

CCollectionMove::~CCollectionMove()
{
    m_notice.ReleaseElements();
    m_glow.Release();
}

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
    m_notice.BeginLoad(kElementCount);
    std::vector<SNoticeElement>& elements = m_notice.m_vecElements;
    elements[0].pBack = m_notice.m_pWindow;
    elements[1].pBack = m_notice.FindBack(L"ICOBottom");
    elements[2].pBack = m_notice.FindBack(L"CloseWindow");
    elements[3].pLabel = m_notice.FindLabel(L"CollectionText");
    elements[3].sKey = L"t_text";
    elements[4].pLabel = m_notice.FindLabel(L"CollectionCount");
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

int32_t CCollectionMove::Update(float dt, CMouseCursor* cursor)
{
    if (m_notice.Update(dt, cursor) == CSlideNotice::EStep::Ended)
    {
        Hide();
    }
    return 0;
}

bool CCollectionMove::ReInitChangeFov()
{
    m_notice.ReInitChangeFov();
    return true;
}

bool CCollectionMove::UnLoad(uint32_t flags)
{
    m_notice.UnLoadModels(flags);
    m_glow.UnLoad(flags);
    return CGUIForm::UnLoad(flags);
}

bool CCollectionMove::Release(int32_t mode)
{
    return ReleaseElements(mode);
}

bool CCollectionMove::ReleaseElements(int32_t mode)
{
    m_notice.ReleaseElements();
    m_glow.Release();
    return CGUIForm::Release(mode);
}

void CCollectionMove::SetTexts()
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
        // Before the first item (kind 0) there is no kind to count.
        const int32_t total = KindTotal(m_nKind);
        element.pLabel->SetText(total < 0 ? L"" : FoundCountText(FoundCounter(m_nKind), total).c_str());
    }
}

void CCollectionMove::ReLoadTexts()
{
    CGUIForm::ReLoadTexts();
    SetTexts();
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
    ClearState();
    m_notice.Start(1.0f);
    m_nKind = kind;
    SetTexts();
    ReInitChangeFov();
    SetVisible(true);
    return true;
}

bool CCollectionMove::Hide()
{
    SetVisible(false);
    ClearState();
    return true;
}

void CCollectionMove::UpdateEffect(float dt)
{
    m_glow.Update(dt);
}

void CCollectionMove::StartEffect(const Vec3f& position, CBaseObject* object)
{
    m_glow.Start(position, object);
}

void CCollectionMove::StopEffect()
{
    m_glow.Stop();
}

bool CCollectionMove::RenderEffect(const Mat4f& world)
{
    return m_glow.Render(world);
}

bool CCollectionMove::IsCursorOver(CMouseCursor* cursor)
{
    return cursor != nullptr && m_notice.IsCursorOverBacks(cursor);
}

void CCollectionMove::ForgetObject(CBaseObject* object)
{
    m_glow.Forget(object);
}

std::shared_ptr<CGamePanelCollectionNotice> MakeCollectionMove()
{
    return std::make_shared<CCollectionMove>();
}

} // namespace qorgame
