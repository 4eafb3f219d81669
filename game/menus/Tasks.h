#pragma once
// The tasks book ("TasksWindow"): the goals the game has given in the current part of the game, done ones first,
// on turning pages that do not wrap; done goals carry the finished mark and show their texts at half strength. It
// opens on its last page. Opened from the pause menu (which it reopens when it closes), the panel's tasks button and
// the goal notice; closing it cuts the goal notice's showing short. Main thread only.

#include <string>
#include <vector>

#include "menus/PagedBook.h"
#include "saves/InfoPlayer.h"

namespace qorgame
{

using STaskItem = SBookItem;

class CTasks : public CPagedBook
{
public:
    static constexpr const wchar_t* kWindowName = L"TasksWindow";
    static constexpr const wchar_t* kModelFile = L"tasks_window.qorm";
    static constexpr const wchar_t* kPointFile = L"tasks_window.qorp";
    static constexpr const wchar_t* kTextGroup = L"k_goal";
    static constexpr const wchar_t* kCheatCommand = L"allg";
    static constexpr int32_t kDefaultTaskCount = 16;
    static constexpr int32_t kDefaultBonusTaskCount = 7;
    static constexpr int32_t kGoalGiven = 1;
    static constexpr int32_t kGoalDone = 2;
    static constexpr float kDoneTextShare = 0.5f;
    static constexpr uint32_t kGoalIconFlags = 0x10000;

    CTasks() = default;
    ~CTasks() override;

    // The item on the next slot of the running layout.
    virtual void PlaceItem(int32_t index);
    // Back disabled on the first page, forward on the last laid-out one; both enabled otherwise.
    virtual void UpdatePageButtons();
    // In cheat mode, the console's "allg" refills the current part's goal list with every goal of that part. True.
    virtual bool CheckAllGoalsCommand();

    // The input state cleared, the fade-out started, the goal notice's showing cut short, the decorations stopped.
    // True.
    bool Close() override;
    // The last page of goals (clamped to the pages laid out), done goals first, the fade-in started (no sound). True.
    bool Show(int32_t openedFrom) override;
    using CPagedBook::Show;
    // The form again, then the items laid out again with their label clones re-initialised. True.
    bool ReInit() override;
    bool UnLoad(uint32_t flags) override;
    // The form's texts, the page number, then every goal's texts and icon again.
    void ReLoadTexts() override;

    int32_t GetItemCount() const { return m_itemCount; }
    int32_t GetBonusTaskCount() const { return m_bonusTaskCount; }
    size_t GetBookItemCount() const override { return m_items.size(); }
    SBookItem& GetBookItem(size_t index) override { return m_items[index]; }

protected:
    // The base's loading, the children, the slot points, the counts ("TaskCount" and "TaskCECount"), the items
    // with their models, numbered icons and empty label clones; hidden.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CPagedBook::LoadProperty;

    const wchar_t* GetBookName() const override { return kWindowName; }
    void ApplyItemsAlpha(float alpha) override;
    // Back and forward within the laid-out pages; after a turn the page shown again; then the goal cheat.
    void UpdatePages(float dt, CMouseCursor* cursor) override;
    void RenderItems() override;
    void ClearBookItems() override { m_items.clear(); }

    // The goals of the current part of the game.
    static std::vector<STaskSave>& Goals();
    // The status of the item's goal; 0 when the item has none.
    int32_t GoalStatus(size_t index) const;
    // Both passes of the layout: done goals, then given ones; label clones re-initialised in the first when asked.
    void LayOut(bool reInitLabels);
    // The item's texts, and its icon from the goal's name (empty texts and a warning for a name too short).
    void SetGoalTexts(size_t index);
    void ClearTexts(STaskItem& item);
    static void SetItemVisible(STaskItem& item, bool visible);
    static void SetItemAlpha(STaskItem& item, float alpha);
    // The goal's alpha for an item on the page; nothing for other pages or statuses.
    void ApplyGoalAlpha(size_t index, int32_t page, float alpha);
    // Every item cleared and hidden at alpha 0; the ones with goals get their texts and their page's visibility.
    void RefreshItems();

    std::vector<STaskItem> m_items;
    int32_t m_bonusTaskCount = 0;
};

} // namespace qorgame
