#include "menus/Tasks.h"

#include <algorithm>
#include <cstdio>

#include "app/AppGlobals.h"
#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "interface/OkNoticeWindow.h"
#include "menus/MenuInput.h"
#include "play/Logic.h"
#include "shell/GamePanelCompanions.h"

namespace qorgame
{

namespace
{

const wchar_t* const kTasksSourceName = L"GameSource\\Source\\Interface\\windows\\TaskMenu";

const SBookForm kTasksForm = {L"BClose",   L"BLeft",       L"BRight",          L"TitleGoal",
                              L"TextGoal", L"NumPageText", CTasks::kPointFile, kTasksSourceName};

// Goals of the main game live in parts 0 and 3, those of the bonus chapter in 1 and 4.
bool TasksMainGameSlot(int32_t slot)
{
    return slot == 0 || slot == 3;
}

bool TasksBonusSlot(int32_t slot)
{
    return slot == 1 || slot == 4;
}

std::wstring TasksNumbered(const wchar_t* format, int32_t number)
{
    wchar_t text[64];
    std::swprintf(text, sizeof(text) / sizeof(text[0]), format, number);
    return text;
}

// A goal's number part may only name a file beside the others: letters and digits, nothing else.
bool TasksPlainName(const std::wstring& part)
{
    if (part.empty())
    {
        return false;
    }
    return std::all_of(part.begin(), part.end(),
                       [](wchar_t c)
                       { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); });
}

void TasksAlpha(CBaseObject* piece, float alpha)
{
    if (piece != nullptr)
    {
        piece->SetAlpha(alpha);
    }
}

} // namespace

CTasks::~CTasks()
{
    Release(0);
}

std::vector<STaskSave>& CTasks::Goals()
{
    return GetCurrentPlayer().GetCurrentEpisode().TaskList;
}

int32_t CTasks::GoalStatus(size_t index) const
{
    const std::vector<STaskSave>& goals = Goals();
    return index < goals.size() ? goals[index].Value : 0;
}

bool CTasks::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = LoadBook(element, root, flags, kTasksForm);
    m_items.clear();
    const int32_t main = ReadItemCount(element, "TaskCount", kDefaultTaskCount);
    m_bonusTaskCount = ReadItemCount(element, "TaskCECount", kDefaultBonusTaskCount);
    m_itemCount = main + m_bonusTaskCount;
    m_items.resize(static_cast<size_t>(m_itemCount));
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        STaskItem& item = m_items[i];
        item.ico = LoadItemModel(kModelFile, L"ico", flags);
        SetItemIcon(item.ico.get(), TasksNumbered(L"tasks_window_zadanie_%.2d.tga", static_cast<int32_t>(i) + 1), 0);
        if (item.ico)
        {
            item.ico->SetVisible(false);
        }
        item.icoTop = LoadItemModel(kModelFile, L"icotop", flags);
        item.icoFinBottom = LoadItemModel(kModelFile, L"icofinbottom", flags);
        item.icoFin = LoadItemModel(kModelFile, L"icofin", flags);
        item.line = LoadItemModel(kModelFile, L"s_line", flags);
        item.titleLabel = CloneLabel(m_titleTemplate);
        SetWindowLabelText(item.titleLabel.get(), L"");
        item.textLabel = CloneLabel(m_textTemplate);
        SetWindowLabelText(item.textLabel.get(), L"");
    }
    SetVisible(false);
    return result;
}

void CTasks::PlaceItem(int32_t index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_items.size())
    {
        PlaceBookItem(m_items[static_cast<size_t>(index)]);
    }
}

void CTasks::UpdatePageButtons()
{
    for (CGUIBaseObject* button : {m_leftButton, m_rightButton})
    {
        if (button != nullptr)
        {
            button->SetEnable(true);
        }
    }
    if (m_leftButton != nullptr && m_page <= 0)
    {
        m_leftButton->SetEnable(false);
    }
    if (m_rightButton != nullptr && m_page >= GetLastLaidOutPage())
    {
        m_rightButton->SetEnable(false);
    }
}

bool CTasks::CheckAllGoalsCommand()
{
    if (PendingCommand.empty() || CompareNoCase(PendingCommand, kCheatCommand) != 0)
    {
        return true;
    }
    const int32_t slot = GetCurrentPlayer().CurrentEpisode;
    std::vector<STaskSave>& goals = Goals();
    goals.clear();
    int32_t first = 1;
    int32_t last = 0;
    if (TasksMainGameSlot(slot))
    {
        last = m_itemCount - m_bonusTaskCount;
    }
    else if (TasksBonusSlot(slot))
    {
        first = m_itemCount - m_bonusTaskCount + 1;
        last = m_itemCount;
    }
    for (int32_t number = first; number <= last; ++number)
    {
        STaskSave goal;
        goal.Name = TasksNumbered(L"g%.3d", number);
        goal.Value = kGoalGiven;
        goals.push_back(goal);
    }
    return true;
}

bool CTasks::Close()
{
    ClearState();
    m_showState = kShowClosing;
    if (g_pCurrentLogic != nullptr)
    {
        if (auto notice = std::dynamic_pointer_cast<CGamePanelTaskNotice>(g_pCurrentLogic->GetTaskMove()))
        {
            notice->ShortenToEnd();
        }
    }
    m_featherPush = 0;
    m_gearPower = 0.0f;
    return true;
}

void CTasks::LayOut(bool reInitLabels)
{
    ResetLayout();
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        if (GoalStatus(i) == kGoalDone)
        {
            PlaceItem(static_cast<int32_t>(i));
        }
        if (reInitLabels)
        {
            for (CGUILabel* label : {m_items[i].titleLabel.get(), m_items[i].textLabel.get()})
            {
                if (label != nullptr)
                {
                    label->ReInit();
                }
            }
        }
    }
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        if (GoalStatus(i) == kGoalGiven)
        {
            PlaceItem(static_cast<int32_t>(i));
        }
    }
}

bool CTasks::Show(int32_t openedFrom)
{
    BeginOpening(openedFrom);
    const size_t goals = Goals().size();
    m_page = 0;
    if (goals > 0 && m_itemsPerPage > 0)
    {
        m_page = static_cast<int32_t>((goals - 1) / static_cast<size_t>(m_itemsPerPage));
    }
    UpdateShowAnimation(0.0f);
    m_featherPush = 1;
    m_gearPower = 1.0f;
    SetAlphaWithDim(0.0f, 0.0f);

    LayOut(false);
    // Goals that are neither given nor done, and goals beyond the book's items, take no slot: the page of the
    // whole list may lie past the pages laid out.
    m_page = std::max(0, std::min(m_page, GetLastLaidOutPage()));
    ShowPageNumber();
    RefreshItems();
    UpdatePageButtons();
    return true;
}

void CTasks::ClearTexts(STaskItem& item)
{
    SetWindowLabelText(item.titleLabel.get(), L"");
    SetWindowLabelText(item.textLabel.get(), L"");
}

void CTasks::SetGoalTexts(size_t index)
{
    STaskItem& item = m_items[index];
    const std::wstring& name = Goals()[index].Name;
    if (name.size() < 2)
    {
        QOR_LOG_WARNING("", L"CTasks: the goal name \"%ls\" is shorter than two characters; it shows no texts.",
                        name.c_str());
        ClearTexts(item);
        return;
    }
    const std::wstring number = name.substr(1);
    SetWindowLabelText(item.titleLabel.get(), WindowText(kTextGroup, L"t_title_" + number).c_str());
    SetWindowLabelText(item.textLabel.get(), WindowText(kTextGroup, L"t_text_" + number).c_str());
    const std::wstring part = name.substr(2);
    if (!TasksPlainName(part))
    {
        QOR_LOG_WARNING("", L"CTasks: the goal name \"%ls\" gives no icon file name; the icon stays as it was.",
                        name.c_str());
        return;
    }
    SetItemIcon(item.ico.get(), L"Tasks_window_zadanie_" + part + L".tga", kGoalIconFlags);
}

void CTasks::SetItemVisible(STaskItem& item, bool visible)
{
    for (CBaseGeometryObject* piece : item.Pieces())
    {
        if (piece != nullptr)
        {
            piece->SetVisible(visible);
        }
    }
}

void CTasks::SetItemAlpha(STaskItem& item, float alpha)
{
    for (CBaseGeometryObject* piece : item.Pieces())
    {
        TasksAlpha(piece, alpha);
    }
}

void CTasks::ApplyGoalAlpha(size_t index, int32_t page, float alpha)
{
    if (index >= m_items.size() || index >= Goals().size() || m_items[index].page != page)
    {
        return;
    }
    STaskItem& item = m_items[index];
    const int32_t status = GoalStatus(index);
    if (status == kGoalDone)
    {
        TasksAlpha(item.titleLabel.get(), kDoneTextShare * alpha);
        TasksAlpha(item.textLabel.get(), kDoneTextShare * alpha);
        TasksAlpha(item.icoFin.get(), alpha);
    }
    else if (status == kGoalGiven)
    {
        TasksAlpha(item.icoFin.get(), 0.0f);
        TasksAlpha(item.titleLabel.get(), alpha);
        TasksAlpha(item.textLabel.get(), alpha);
    }
    else
    {
        return;
    }
    TasksAlpha(item.icoFinBottom.get(), alpha);
    TasksAlpha(item.ico.get(), alpha);
    TasksAlpha(item.icoTop.get(), alpha);
    TasksAlpha(item.line.get(), alpha);
}

void CTasks::RefreshItems()
{
    const size_t goals = Goals().size();
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        STaskItem& item = m_items[i];
        ClearTexts(item);
        SetItemVisible(item, false);
        SetItemAlpha(item, 0.0f);
        if (i < goals)
        {
            SetGoalTexts(i);
            SetItemVisible(item, item.page == m_page);
        }
    }
}

void CTasks::ApplyItemsAlpha(float alpha)
{
    const size_t goals = std::min(Goals().size(), m_items.size());
    for (size_t i = 0; i < goals; ++i)
    {
        ApplyGoalAlpha(i, m_page, alpha);
    }
}

void CTasks::UpdatePages(float dt, CMouseCursor* cursor)
{
    bool turned = false;
    if (PageButtonClicked(m_leftButton, dt, cursor, kPageBackSound))
    {
        turned = true;
        --m_page;
    }
    if (PageButtonClicked(m_rightButton, dt, cursor, kPageForwardSound))
    {
        turned = true;
        ++m_page;
    }
    if (turned)
    {
        // The end buttons are disabled; a click that still arrives never leaves the laid-out pages.
        m_page = std::max(0, std::min(m_page, GetLastLaidOutPage()));
        ShowPageNumber();
        RefreshItems();
        const size_t goals = std::min(Goals().size(), m_items.size());
        for (size_t i = 0; i < goals; ++i)
        {
            ApplyGoalAlpha(i, m_page, 1.0f);
        }
        UpdatePageButtons();
    }
    if (MenuCheatOn())
    {
        CheckAllGoalsCommand();
    }
}

void CTasks::RenderItems()
{
    // Pieces of other pages are hidden and draw nothing.
    for (STaskItem& item : m_items)
    {
        for (CBaseGeometryObject* piece : item.Pieces())
        {
            if (piece != nullptr)
            {
                piece->Render();
            }
        }
    }
}

bool CTasks::ReInit()
{
    CPagedBook::ReInit();
    LayOut(true);
    return true;
}

bool CTasks::UnLoad(uint32_t flags)
{
    for (STaskItem& item : m_items)
    {
        item.UnLoadModels(flags);
    }
    return CPagedBook::UnLoad(flags);
}

void CTasks::ReLoadTexts()
{
    CPagedBook::ReLoadTexts();
    ShowPageNumber();
    const size_t goals = Goals().size();
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        ClearTexts(m_items[i]);
        if (i < goals)
        {
            SetGoalTexts(i);
        }
    }
}

} // namespace qorgame
