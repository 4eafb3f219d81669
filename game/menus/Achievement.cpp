#include "menus/Achievement.h"

#include <algorithm>
#include <cstdio>

#include "interface/OkNoticeWindow.h"
#include "saves/InfoPlayer.h"

namespace qorgame
{

namespace
{

const wchar_t* const kAchievementSourceName = L"GameSource\\Source\\Interface\\windows\\AchievementMenu";

const SBookForm kAchievementForm = {L"bclose",
                                    L"bleft",
                                    L"bright",
                                    L"titleachievements",
                                    L"textachievements",
                                    L"numpagetext",
                                    CAchievement::kPointFile,
                                    kAchievementSourceName};

std::wstring AchievementKey(const wchar_t* format, int32_t number)
{
    wchar_t text[64];
    std::swprintf(text, sizeof(text) / sizeof(text[0]), format, number);
    return text;
}

void AchievementAlpha(CBaseObject* piece, float alpha)
{
    if (piece != nullptr)
    {
        piece->SetAlpha(alpha);
    }
}

void AchievementRender(CBaseObject* piece)
{
    if (piece != nullptr)
    {
        piece->Render();
    }
}

} // namespace

CAchievement::~CAchievement()
{
    ReleaseWindow(0);
}

bool CAchievement::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = LoadBook(element, root, flags, kAchievementForm);
    // The form says which of the optional pieces its items have.
    const bool hasFinBottom = GetChild(L"icofinbottom") != nullptr;
    const bool hasFin = GetChild(L"icofin") != nullptr;
    const bool hasBottom = GetChild(L"icobottom") != nullptr;
    const bool hasTop = GetChild(L"icotop") != nullptr;

    m_items.clear();
    m_itemCount = ReadItemCount(element, "AchievementCount", kDefaultItemCount);
    m_items.resize(static_cast<size_t>(m_itemCount));
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        SAchievementItem& item = m_items[i];
        const int32_t number = static_cast<int32_t>(i) + 1;
        item.ico = LoadItemModel(kModelFile, L"ico", flags);
        SetItemIcon(item.ico.get(), AchievementKey(L"achievements_window_ico_%.1d.tga", number), 0);
        if (hasFinBottom)
        {
            item.icoFinBottom = LoadItemModel(kModelFile, L"icofinbottom", flags);
        }
        if (hasFin)
        {
            item.icoFin = LoadItemModel(kModelFile, L"icofin", flags);
        }
        if (hasBottom)
        {
            item.icoBottom = LoadItemModel(kModelFile, L"icobottom", flags);
        }
        if (hasTop)
        {
            item.icoTop = LoadItemModel(kModelFile, L"icotop", flags);
        }
        item.line = LoadItemModel(kModelFile, L"s_line", flags);
        item.titleKey = AchievementKey(L"t_title_%.3d", number);
        item.textKey = AchievementKey(L"t_text_%.3d", number);
        item.titleLabel = CloneLabel(m_titleTemplate);
        SetWindowLabelText(item.titleLabel.get(), WindowText(kTextGroup, item.titleKey).c_str());
        item.textLabel = CloneLabel(m_textTemplate);
        SetWindowLabelText(item.textLabel.get(), WindowText(kTextGroup, item.textKey).c_str());
    }
    SetVisible(false);
    return result;
}

bool CAchievement::Show(int32_t openedFrom)
{
    BeginOpening(openedFrom);
    m_page = 0;
    ShowPageNumber();
    ApplyShowAlpha();
    UpdateShowAnimation(0.0f);
    m_featherPush = 1;
    m_gearPower = 1.0f;

    LayOut();
    const std::vector<int32_t>& earned = GetCurrentPlayer().Achievements;
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        SAchievementItem& item = m_items[i];
        const int32_t number = static_cast<int32_t>(i) + 1;
        item.completed = std::find(earned.begin(), earned.end(), number) != earned.end();
        const bool onPage = item.page == 0;
        for (CGUILabel* label : {item.titleLabel.get(), item.textLabel.get()})
        {
            if (label != nullptr)
            {
                label->SetVisible(onPage);
            }
        }
        for (CBaseGeometryObject* piece : item.Pieces())
        {
            AchievementAlpha(piece, 0.0f);
        }
    }
    return true;
}

void CAchievement::LayOut()
{
    ResetLayout();
    for (SAchievementItem& item : m_items)
    {
        PlaceBookItem(item);
    }
}

void CAchievement::ApplyItemAlpha(SAchievementItem& item, float alpha)
{
    if (item.completed)
    {
        AchievementAlpha(item.titleLabel.get(), alpha);
        AchievementAlpha(item.textLabel.get(), alpha);
        AchievementAlpha(item.ico.get(), alpha);
        AchievementAlpha(item.icoFin.get(), alpha);
    }
    else
    {
        AchievementAlpha(item.titleLabel.get(), kFadedTextShare * alpha);
        AchievementAlpha(item.textLabel.get(), kFadedTextShare * alpha);
        AchievementAlpha(item.ico.get(), kFadedIconShare * alpha);
        AchievementAlpha(item.icoFin.get(), 0.0f);
    }
    AchievementAlpha(item.icoBottom.get(), alpha);
    AchievementAlpha(item.icoTop.get(), alpha);
    AchievementAlpha(item.line.get(), alpha);
    AchievementAlpha(item.icoFinBottom.get(), alpha);
}

void CAchievement::ApplyItemsAlpha(float alpha)
{
    for (SAchievementItem& item : m_items)
    {
        ApplyItemAlpha(item, alpha);
    }
}

void CAchievement::UpdatePages(float dt, CMouseCursor* cursor)
{
    const int32_t last = GetLastPage();
    bool turned = false;
    if (PageButtonClicked(m_leftButton, dt, cursor, kPageBackSound))
    {
        turned = true;
        if (--m_page < 0)
        {
            m_page = last;
        }
    }
    if (PageButtonClicked(m_rightButton, dt, cursor, kPageForwardSound))
    {
        turned = true;
        if (++m_page > last)
        {
            m_page = 0;
        }
    }
    if (!turned)
    {
        return;
    }
    ShowPageNumber();
    for (SAchievementItem& item : m_items)
    {
        const bool onPage = item.page == m_page;
        for (CGUILabel* label : {item.titleLabel.get(), item.textLabel.get()})
        {
            if (label != nullptr)
            {
                label->SetVisible(onPage);
            }
        }
    }
}

void CAchievement::RenderItems()
{
    for (SAchievementItem& item : m_items)
    {
        if (item.page != m_page)
        {
            continue;
        }
        AchievementRender(item.icoBottom.get());
        AchievementRender(item.ico.get());
        AchievementRender(item.icoTop.get());
        AchievementRender(item.line.get());
        AchievementRender(item.titleLabel.get());
        AchievementRender(item.textLabel.get());
        AchievementRender(item.icoFinBottom.get());
        if (item.completed)
        {
            AchievementRender(item.icoFin.get());
        }
    }
}

bool CAchievement::ReInit()
{
    CPagedBook::ReInit();
    LayOut();
    for (SAchievementItem& item : m_items)
    {
        for (CGUILabel* label : {item.titleLabel.get(), item.textLabel.get()})
        {
            if (label != nullptr)
            {
                label->ReInit();
            }
        }
    }
    return true;
}

bool CAchievement::UnLoad(uint32_t flags)
{
    for (SAchievementItem& item : m_items)
    {
        item.UnLoadModels(flags);
    }
    return CPagedBook::UnLoad(flags);
}

void CAchievement::ReLoadTexts()
{
    CPagedBook::ReLoadTexts();
    ShowPageNumber();
    for (SAchievementItem& item : m_items)
    {
        SetWindowLabelText(item.titleLabel.get(), WindowText(kTextGroup, item.titleKey).c_str());
        SetWindowLabelText(item.textLabel.get(), WindowText(kTextGroup, item.textKey).c_str());
    }
}

} // namespace qorgame
