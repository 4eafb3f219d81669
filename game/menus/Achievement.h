#pragma once
// The achievements book ("AchievementWindow"): every achievement of the game on turning pages, with its icon, title
// and text; the ones the player has won carry the finished mark and are drawn at full strength, the others faded.
// Paging wraps around at both ends. Opened modally from the pause menu, which it reopens when it closes. Main
// thread only.

#include <string>
#include <vector>

#include "menus/PagedBook.h"
#include "play/PlayLinks.h"

namespace qorgame
{

struct SAchievementItem : SBookItem
{
    bool completed = false;
    std::wstring titleKey;
    std::wstring textKey;
};

class CAchievement : public CPagedBook, public CLogicAchievementListLink
{
public:
    static constexpr const wchar_t* kWindowName = L"AchievementWindow";
    static constexpr const wchar_t* kModelFile = L"achievements_window.qorm";
    static constexpr const wchar_t* kPointFile = L"achievements_window.qorp";
    static constexpr const wchar_t* kTextGroup = L"k_achievement_window";
    static constexpr int32_t kDefaultItemCount = 21;
    // A won item at full strength; one not won has its texts and icon dimmed.
    static constexpr float kFadedTextShare = 0.55f;
    static constexpr float kFadedIconShare = 0.45f;

    CAchievement() = default;
    ~CAchievement() override;

    // The number of achievements; the logic's developer command awards them all by it.
    virtual int32_t GetItemCount() { return m_itemCount; }
    // Items, point set, dim and form released.
    virtual bool ReleaseWindow(int32_t mode) { return Release(mode); }

    // Page 0, completion read anew from the profile's earned list, every piece at alpha 0, the fade-in started
    // (no sound). True.
    bool Show(int32_t openedFrom) override;
    using CPagedBook::Show;
    // The form again, the items laid out again and the label clones re-initialised. True.
    bool ReInit() override;
    // Every item's models, then the form.
    bool UnLoad(uint32_t flags) override;
    // The form's texts, the page number and every label clone's text from its key.
    void ReLoadTexts() override;

    int32_t GetAchievementCount() override { return GetItemCount(); }

    size_t GetBookItemCount() const override { return m_items.size(); }
    SBookItem& GetBookItem(size_t index) override { return m_items[index]; }
    const std::vector<SAchievementItem>& GetItems() const { return m_items; }

protected:
    // The base's loading, the children, the slot points, the count ("AchievementCount"), the items with their
    // models, icons and labels; hidden.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CPagedBook::LoadProperty;

    const wchar_t* GetBookName() const override { return kWindowName; }
    void ApplyItemsAlpha(float alpha) override;
    // Back and forward, wrapping at both ends; after a turn the page number and the labels of the page shown.
    void UpdatePages(float dt, CMouseCursor* cursor) override;
    // The items of the page: bottom, icon, top, line, title, text, mark backing and (won only) the mark.
    void RenderItems() override;
    void ClearBookItems() override { m_items.clear(); }

    void LayOut();
    void ApplyItemAlpha(SAchievementItem& item, float alpha);

    std::vector<SAchievementItem> m_items;
};

} // namespace qorgame
