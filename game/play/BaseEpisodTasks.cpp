// The episode's tasks, pieces and items: the simple task objects (logic values) and the tasks made of pieces of the
// game slot, the queue of piece deletions, the queries the action conditions ask, the hidden-object list the panel
// shows, and the inventory. Every change is told to the episode's scenes, so they show, hide and arm the objects.

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>
#include <set>
#include <tuple>

#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "logic/LogicGlobals.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"

namespace
{

const uint32_t kTaskNoMatchFlags = 0xffffffffu;

// A find item asks for at most this many pieces: one wrong number must not make a task of millions.
const int32_t kTaskFindCountBound = 1000;

qorgame::SEpisodeSaveInfo& TaskSlot()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode();
}

qorgame::SLogicInfo& TaskInfo()
{
    return TaskSlot().LogicInfo;
}

std::shared_ptr<CLogicGamePanelLink> TaskPanel()
{
    return g_pCurrentLogic != nullptr ? g_pCurrentLogic->m_pGamePanel : nullptr;
}

bool TaskNoCase(const std::wstring& text, const wchar_t* word)
{
    return qorgame::EqualsAsciiNoCase(text.c_str(), word);
}

qorgame::SLogicSadanieKusok* TaskFindKusok(qorgame::SLogicSadanie& task, int32_t number)
{
    for (qorgame::SLogicSadanieKusok& piece : task.kuski)
    {
        if (piece.number == number)
        {
            return &piece;
        }
    }
    return nullptr;
}

// The task replaced by a done record without pieces, and every scene told.
void TaskMarkDone(CBaseEpisod& episode, const std::wstring& group, const std::wstring& name)
{
    qorgame::SLogicInfo& info = TaskInfo();
    info.RemoveSadanie(group, name);
    qorgame::SLogicSadanie done;
    done.Name = name;
    done.state = 3;
    done.flag = false;
    done.mark = 0;
    info.AddSadanie(group, done);
    for (size_t i = 0; i < episode.vPtrEpisodeLevels.size(); ++i)
    {
        if (CBaseLevel* level = episode.vPtrEpisodeLevels[i])
        {
            level->SolveComplexObject(group, name);
        }
    }
}

// The digits after the last "_" as a piece number; false unless they are all digits and fit an int32.
bool TaskParsePieceNumber(const std::wstring& digits, int32_t& number)
{
    if (digits.empty())
    {
        return false;
    }
    int64_t value = 0;
    for (wchar_t c : digits)
    {
        if (c < L'0' || c > L'9')
        {
            return false;
        }
        value = value * 10 + (c - L'0');
        if (value > std::numeric_limits<int32_t>::max())
        {
            return false;
        }
    }
    number = static_cast<int32_t>(value);
    return true;
}

// "hk_" + scene + the piece number in two digits at least.
std::wstring TaskHogObjectName(const std::wstring& scene, int32_t number)
{
    wchar_t digits[32];
    std::swprintf(digits, std::size(digits), L"_%.2d", number);
    return L"hk_" + scene + digits;
}

// The logic value that keeps a hidden-object piece found: "was_find_" + its pick object's name ("thk_" + task + the
// piece number in two digits at least), in the group "find".
std::wstring TaskHogFoundValueName(const std::wstring& task, int32_t number)
{
    wchar_t digits[32];
    std::swprintf(digits, std::size(digits), L"_%.2d", number);
    return L"was_find_thk_" + task + digits;
}

// The item names of a complex task or of a simple value, by kind; null when the kind is neither or the entry is
// missing.
qorgame::SLogicNameSet* TaskInteractiveNames(const std::wstring& kind, const std::wstring& group,
                                             const std::wstring& name)
{
    qorgame::SLogicInfo& info = TaskInfo();
    if (TaskNoCase(kind, L"complex"))
    {
        qorgame::SLogicSadanie* task = nullptr;
        return info.FindSadanie(group, name, task) && task != nullptr ? &task->names : nullptr;
    }
    if (TaskNoCase(kind, L"simple"))
    {
        qorgame::SLogicValue* value = nullptr;
        return info.FindValue(group, name, value) && value != nullptr ? &value->names : nullptr;
    }
    return nullptr;
}

} // namespace

void CBaseEpisod::AddSimpleObject(const std::wstring& group, const std::wstring& name, const std::wstring& text,
                                  const std::wstring& word, bool alwaysPick, int32_t param)
{
    qorgame::SLogicInfo& info = TaskInfo();
    info.DeleteValue(group, name);
    qorgame::SLogicValue value;
    value.Name = name;
    value.value = 1;
    value.text = text;
    value.param = param < 0 ? 0 : param;
    info.PutValue(group, value);

    // A camera move belongs to the scene the player looks at; the others only arm the object.
    const bool cameraOnBase = TaskNoCase(word, L"camera") && IsLevelState();
    CBaseLevel* base = vPtrActiveLevels.empty() ? nullptr : vPtrActiveLevels.front();
    for (size_t i = 0; i < vPtrEpisodeLevels.size(); ++i)
    {
        CBaseLevel* level = vPtrEpisodeLevels[i];
        if (level == nullptr)
        {
            continue;
        }
        const std::wstring levelWord = cameraOnBase ? std::wstring(level == base ? L"camera" : L"") : word;
        level->ActivateInfoObject(group, name, levelWord.c_str(), alwaysPick);
    }

    const std::shared_ptr<CLogicMapLink> map = g_pCurrentLogic != nullptr ? g_pCurrentLogic->m_pMap : nullptr;
    if (TaskNoCase(group, L"region") && map)
    {
        const std::wstring location = map->FindLocationForScene(name);
        if (!location.empty() && qorgame::GetCurrentPlayer().AddMapLevelOpened(location))
        {
            map->SetLocationState(location, 2);
        }
    }
}

void CBaseEpisod::DelSimpleObject(const std::wstring& group, const std::wstring& name)
{
    bChanged = true;
    TaskInfo().SetValue(group, name, 3);
    if (TaskNoCase(group, L"f2phog") || TaskNoCase(group, L"f2pmg"))
    {
        RunAction(L"a_unactiv_on_back_" + name, kEpisodRunNormal, nullptr, kTaskNoMatchFlags, nullptr);
    }
    for (size_t i = 0; i < vPtrEpisodeLevels.size(); ++i)
    {
        if (CBaseLevel* level = vPtrEpisodeLevels[i])
        {
            level->SolveInfoObject(group, name);
        }
    }
}

void CBaseEpisod::OnObjectFound(const std::wstring& group, const std::wstring& name, int32_t unused, bool count)
{
    bChanged = true;
    TaskInfo().SetValue(group, name, 3);
    if (count)
    {
        ++TaskSlot().ProgressCount;
        ++qorgame::UnsavedChanges;
    }
}

void CBaseEpisod::SetValueText(const std::wstring& group, const std::wstring& name, const std::wstring& text)
{
    qorgame::SLogicValue* value = nullptr;
    if (TaskInfo().FindValue(group, name, value) && value != nullptr)
    {
        value->text = text;
    }
}

void CBaseEpisod::SetSadanieText(const std::wstring& group, const std::wstring& name, const std::wstring& text)
{
    qorgame::SLogicSadanie* task = nullptr;
    if (TaskInfo().FindSadanie(group, name, task) && task != nullptr)
    {
        task->text = text;
    }
}

void CBaseEpisod::SetKusokText(const std::wstring& group, const std::wstring& name, int32_t number,
                               const std::wstring& text)
{
    qorgame::SLogicSadanie* task = nullptr;
    if (!TaskInfo().FindSadanie(group, name, task) || task == nullptr)
    {
        return;
    }
    qorgame::SLogicSadanieKusok* piece = TaskFindKusok(*task, number);
    if (piece == nullptr)
    {
        return;
    }
    // The field keeps its terminator: a longer text is cut.
    const size_t capacity = std::size(piece->Name);
    const size_t length = std::min(text.size(), capacity - 1);
    std::fill(std::begin(piece->Name), std::end(piece->Name), L'\0');
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), piece->Name);
}

bool CBaseEpisod::IsSimpleVisible(const std::wstring& group, const std::wstring& name)
{
    const int32_t value = TaskInfo().GetValue(group, name);
    return value == 1 || value == 2;
}

bool CBaseEpisod::IsSimpleOpen(const std::wstring& group, const std::wstring& name)
{
    return TaskInfo().GetValue(group, name) == 1;
}

bool CBaseEpisod::IsSimpleDone(const std::wstring& group, const std::wstring& name)
{
    return TaskInfo().GetValue(group, name) == 3;
}

bool CBaseEpisod::IsComplexVisible(const std::wstring& group, const std::wstring& name)
{
    const int32_t state = TaskInfo().GetSadanieState(group, name);
    return state == 1 || state == 2;
}

bool CBaseEpisod::IsComplexOpen(const std::wstring& group, const std::wstring& name)
{
    return TaskInfo().GetSadanieState(group, name) == 1;
}

bool CBaseEpisod::IsComplexDone(const std::wstring& group, const std::wstring& name)
{
    return TaskInfo().GetSadanieState(group, name) == 3;
}

bool CBaseEpisod::CountRestKus(const std::wstring& group, const std::wstring& name, int32_t number)
{
    qorgame::SLogicSadanie* task = nullptr;
    if (!TaskInfo().FindSadanie(group, name, task) || task == nullptr || (task->state != 1 && task->state != 2))
    {
        return false;
    }
    const auto active = std::count_if(task->kuski.begin(), task->kuski.end(),
                                      [](const qorgame::SLogicSadanieKusok& piece) { return piece.active; });
    return active == number;
}

bool CBaseEpisod::IsKusokOpen(const std::wstring& group, const std::wstring& name, int32_t number)
{
    qorgame::SLogicSadanie* task = nullptr;
    if (!TaskInfo().FindSadanie(group, name, task) || task == nullptr)
    {
        return false;
    }
    const qorgame::SLogicSadanieKusok* piece = TaskFindKusok(*task, number);
    if (piece == nullptr)
    {
        return false;
    }
    if (piece->active)
    {
        return true;
    }
    // A hidden-object piece without a panel line yet is still to be found.
    return TaskNoCase(group, L"hog") && piece->value == 0;
}

bool CBaseEpisod::IsHogItemOpen(const std::wstring& group, const std::wstring& name)
{
    if (!TaskNoCase(group, L"hog"))
    {
        return false;
    }
    const std::wstring::size_type cut = name.rfind(L'_');
    if (cut == std::wstring::npos)
    {
        return false;
    }
    int32_t number = 0;
    if (!TaskParsePieceNumber(name.substr(cut + 1), number))
    {
        return false;
    }
    const std::shared_ptr<CLogicGamePanelLink> panel = TaskPanel();
    if (TaskInfo().GetSadanieState(group, name.substr(0, cut)) != 1 || !panel)
    {
        return false;
    }
    return panel->IsHogPieceListed(number);
}

void CBaseEpisod::AddComplexObject(const std::wstring& group, const std::wstring& name, const std::wstring& text,
                                   const std::wstring& word, bool alwaysPick, bool mark)
{
    if (g_pCurrentLogic == nullptr)
    {
        return;
    }
    qorgame::SLogicInfo& info = TaskInfo();
    info.RemoveSadanie(group, name);
    qorgame::SLogicSadanie record;
    record.Name = name;
    record.state = 1;
    record.flag = true;
    record.mark = mark ? 1 : 0;
    record.text = text;

    const bool isFind = group == L"find";
    const bool isPieces = group == L"push" || group == L"hog";
    if (isFind)
    {
        const auto found = g_pCurrentLogic->m_PredmetsFind.find(name);
        if (found == g_pCurrentLogic->m_PredmetsFind.end())
        {
            QOR_LOG_ERROR("", L"No find complex predmet %ls", name.c_str());
            return;
        }
        const SPredmetFind& item = found->second;
        if (item.Count > kTaskFindCountBound)
        {
            QOR_LOG_ERROR("", L"AddComplexObject. Find predmet %ls asks for %d pieces, more than %d", name.c_str(),
                          item.Count, kTaskFindCountBound);
            return;
        }
        const int32_t count = item.Count != 0 ? item.Count : static_cast<int32_t>(item.Kuski.size());
        for (int32_t number = 1; number <= count; ++number)
        {
            qorgame::SLogicSadanieKusok piece;
            piece.number = number;
            piece.active = true;
            piece.value = 0;
            record.kuski.push_back(piece);
        }
    }
    else if (isPieces)
    {
        for (size_t i = 0; i < vPtrEpisodeLevels.size(); ++i)
        {
            if (CBaseLevel* level = vPtrEpisodeLevels[i])
            {
                level->BuildTaskElements(group, record);
            }
        }
        if (record.kuski.empty())
        {
            QOR_LOG_ERROR("", L"AddComplexObject. No find kuski sadanie %ls %ls", group.c_str(), name.c_str());
            return;
        }
    }
    if (isFind || isPieces)
    {
        info.AddSadanie(group, record);
    }

    const bool cameraOnTop = TaskNoCase(word, L"camera") && (IsLevelState() || iState == 2);
    CBaseLevel* top = vPtrActiveLevels.empty() ? nullptr : vPtrActiveLevels.back();
    for (size_t i = 0; i < vPtrEpisodeLevels.size(); ++i)
    {
        CBaseLevel* level = vPtrEpisodeLevels[i];
        if (level == nullptr)
        {
            continue;
        }
        const std::wstring levelWord = cameraOnTop ? std::wstring(level == top ? L"camera" : L"") : word;
        level->ActivateComplexObject(group, name, levelWord.c_str(), alwaysPick);
    }
}

void CBaseEpisod::DelComplexObject(const std::wstring& group, const std::wstring& name)
{
    bChanged = true;
    TaskMarkDone(*this, group, name);
}

void CBaseEpisod::QueueDelKusok(const std::wstring& group, const std::wstring& name, int32_t number)
{
    SDelKusok entry;
    entry.group = group;
    entry.name = name;
    entry.number = number;
    vDelKusok.push_back(entry);
}

void CBaseEpisod::ProcessDelKusok(int32_t mode)
{
    bChanged = true;
    // Each entry is handled once per walk: a deletion action that queues its own piece again would otherwise lead
    // back to the whole task and run the action without end.
    std::set<std::tuple<std::wstring, std::wstring, int32_t>> handled;
    for (size_t i = 0; i < vDelKusok.size(); ++i)
    {
        const SDelKusok entry = vDelKusok[i];
        if (!handled.emplace(entry.group, entry.name, entry.number).second)
        {
            continue;
        }
        qorgame::SLogicInfo& info = TaskInfo();
        if (entry.number == -1)
        {
            if (info.GetSadanieState(entry.group, entry.name) == 3)
            {
                continue;
            }
            // The task's own deletion action finishes it; without one, or when it fails, it is done here.
            const std::wstring action = L"del_" + entry.group + L"_" + entry.name;
            if (!HasAction(action) || !RunAction(action, mode, nullptr, kTaskNoMatchFlags, nullptr))
            {
                TaskMarkDone(*this, entry.group, entry.name);
            }
            continue;
        }
        info.DeactivateKusok(entry.group, entry.name, entry.number);
        for (size_t j = 0; j < vPtrEpisodeLevels.size(); ++j)
        {
            if (CBaseLevel* level = vPtrEpisodeLevels[j])
            {
                level->TakePiece(entry.group, entry.name, entry.number);
            }
        }
        if (TaskInfo().AreKuskiDone(entry.group, entry.name))
        {
            QueueDelKusok(entry.group, entry.name, -1);
        }
    }
    vDelKusok.clear();
}

bool CBaseEpisod::OnKusokFound(const std::wstring& group, const std::wstring& name, int32_t number, int32_t panel1,
                               int32_t panel2, bool count)
{
    bChanged = true;
    qorgame::SLogicInfo& info = TaskInfo();
    if (group == L"hog")
    {
        const std::shared_ptr<CLogicGamePanelLink> panel = TaskPanel();
        if (!panel || !panel->OnHogPieceFound(name, number, panel1, panel2))
        {
            return false;
        }
        info.DeactivateKusok(group, name, number);
        // The panel's line colour and the scenes read the piece's found state from here, also after a reload.
        info.SetValue(L"find", TaskHogFoundValueName(name, number), 1);
        if (info.AreKuskiDone(group, name))
        {
            info.SetSadanieDone(group, name);
            panel->CheckHogTaskEnd();
        }
        panel->RefreshHogLine(name);
    }
    else
    {
        info.DeactivateKusok(group, name, number);
        if (info.AreKuskiDone(group, name))
        {
            info.SetSadanieDone(group, name);
        }
    }
    if (count)
    {
        ++TaskSlot().ProgressCount;
        ++qorgame::UnsavedChanges;
    }
    return true;
}

bool CBaseEpisod::AddInteractivePredmet(const std::wstring& item, const std::wstring& kind, const std::wstring& group,
                                        const std::wstring& name)
{
    qorgame::SLogicNameSet* names = TaskInteractiveNames(kind, group, name);
    if (names == nullptr)
    {
        return false;
    }
    names->insert(item);
    return true;
}

bool CBaseEpisod::DelInteractivePredmet(const std::wstring& item, const std::wstring& kind, const std::wstring& group,
                                        const std::wstring& name)
{
    qorgame::SLogicNameSet* names = TaskInteractiveNames(kind, group, name);
    if (names == nullptr)
    {
        return false;
    }
    names->erase(item);
    return true;
}

void CBaseEpisod::SetHogTask(const std::wstring& group, const std::wstring& name)
{
    if (group != L"hog" && group != L"hog2")
    {
        return;
    }
    qorgame::SLogicSadanie* task = nullptr;
    if (!TaskInfo().FindSadanie(group, name, task) || task == nullptr)
    {
        return;
    }
    const int32_t pieces = static_cast<int32_t>(task->kuski.size());
    if (pieces != 0)
    {
        qorgame::HogItemCount = pieces;
    }
    const int32_t before = qorgame::HogListLines;
    if (group == L"hog2")
    {
        qorgame::HogListLines = 4;
    }
    else
    {
        // A marked task shows all its pieces at once.
        qorgame::HogListLines = task->mark != 0 && pieces != 0 ? pieces : 6;
    }
    const std::shared_ptr<CLogicGamePanelLink> panel = TaskPanel();
    if (qorgame::HogListLines != before && panel)
    {
        panel->RebuildHogListLayout();
    }
}

void CBaseEpisod::BuildHogList(std::vector<SHogListLine>& list, const std::wstring& scene)
{
    qorgame::SLogicSadanie* task = nullptr;
    if (TaskInfo().FindSadanie(L"hog", scene, task) && task != nullptr)
    {
        const int32_t pieces = static_cast<int32_t>(task->kuski.size());
        for (int32_t number = 1; number <= pieces; ++number)
        {
            const std::wstring lookup = L"hk_" + scene + (number < 10 ? L"_0" : L"_") + std::to_wstring(number);
            qorgame::SLogicSadanieKusok* piece = TaskFindKusok(*task, number);
            if (piece == nullptr)
            {
                continue;
            }
            // The record's text is the name the player reads: the reader stores every record under its own name,
            // so that name is the lookup name itself and would show the internal name on the panel.
            std::wstring shown = lookup;
            if (g_pCurrentLogic != nullptr)
            {
                const auto record = g_pCurrentLogic->m_HogPredmets.find(lookup);
                if (record != g_pCurrentLogic->m_HogPredmets.end())
                {
                    if (!record->second.Text.empty())
                    {
                        shown = record->second.Text;
                    }
                    else if (!record->second.Name.empty())
                    {
                        shown = record->second.Name;
                    }
                }
            }
            auto entry = std::find_if(list.begin(), list.end(),
                                      [&shown](const SHogListLine& line) { return line.strName == shown; });
            if (entry != list.end())
            {
                (piece->active ? entry->vActive : entry->vWaiting).push_back(number);
                piece->value = entry->iLine;
                continue;
            }
            if (piece->value == 0)
            {
                const int32_t next = static_cast<int32_t>(list.size()) + 1;
                piece->value = next > qorgame::HogListLines ? 0 : next;
            }
            SHogListLine line;
            line.iLine = piece->value;
            line.strName = shown;
            (piece->active ? line.vActive : line.vWaiting).push_back(number);
            line.fLineState = 1.0f;
            list.push_back(line);
        }

        // A line whose pieces are all found takes the first name still without a line.
        for (int32_t h = 1; h <= qorgame::HogListLines; ++h)
        {
            const bool busy =
                std::any_of(list.begin(), list.end(),
                            [h](const SHogListLine& line) { return line.iLine == h && !line.vActive.empty(); });
            if (busy)
            {
                continue;
            }
            auto waiting =
                std::find_if(list.begin(), list.end(), [](const SHogListLine& line) { return line.iLine == 0; });
            if (waiting == list.end())
            {
                break;
            }
            waiting->iLine = h;
            waiting->fLineState = -3.0f;
            for (int32_t number : waiting->vWaiting)
            {
                if (qorgame::SLogicSadanieKusok* piece = TaskFindKusok(*task, number))
                {
                    piece->value = h;
                    piece->active = true;
                }
                waiting->vActive.push_back(number);
            }
            waiting->vWaiting.clear();
        }
    }
    ApplyHogList(scene, list);
}

void CBaseEpisod::ApplyHogList(const std::wstring& scene, std::vector<SHogListLine> list)
{
    if (list.empty())
    {
        return;
    }
    qorgame::SLogicSadanie* task = nullptr;
    if (static_cast<int64_t>(list.size()) > qorgame::HogListLines && TaskInfo().FindSadanie(L"hog", scene, task) &&
        task != nullptr)
    {
        // Names without a line wait: their pieces are neither shown nor pickable until a line frees.
        for (const SHogListLine& line : list)
        {
            if (line.iLine != 0)
            {
                continue;
            }
            for (int32_t number : line.vActive)
            {
                if (qorgame::SLogicSadanieKusok* piece = TaskFindKusok(*task, number))
                {
                    piece->active = false;
                }
            }
        }
    }
    RunHogItemActions(scene);
}

void CBaseEpisod::RunHogItemActions(const std::wstring& scene)
{
    qorgame::SLogicSadanie* task = nullptr;
    if (!TaskInfo().FindSadanie(L"hog", scene, task) || task == nullptr)
    {
        return;
    }
    // A copy: the scenes' flag setters must not reach a list that changes under them.
    const std::vector<qorgame::SLogicSadanieKusok> pieces = task->kuski;
    for (const qorgame::SLogicSadanieKusok& piece : pieces)
    {
        SetBaseLevelObjectUpdate(TaskHogObjectName(scene, piece.number), piece.active);
    }
}

void CBaseEpisod::PrepareHogList(const std::wstring& scene, const std::wstring& task)
{
    const std::shared_ptr<CLogicGamePanelLink> panel = TaskPanel();
    if (!panel)
    {
        return;
    }
    if (std::vector<SHogListLine>* list = panel->GetHogList())
    {
        BuildHogList(*list, task);
    }
}

bool CBaseEpisod::AddPredmet(const std::wstring& name, int32_t count, int32_t total)
{
    if (g_pCurrentLogic == nullptr)
    {
        return false;
    }
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    if (g_pCurrentLogic->m_PredmetsPush.count(name) != 0)
    {
        return player.AddPredmet(name, count, total);
    }
    // Region and scene items are held once, without counts.
    if (g_pCurrentLogic->m_PredmetsRegion.count(name) != 0 || g_pCurrentLogic->m_PredmetsBack.count(name) != 0)
    {
        return player.AddPredmet(name, 0, 0);
    }
    return false;
}

bool CBaseEpisod::ShowAddedPredmet(const std::wstring& name, int32_t count, int32_t total, const std::wstring& word,
                                   bool quiet)
{
    if (word == L"predmet_menu" || word == L"collectionItem")
    {
        // Presented once, whatever scene state shows it (the region states among them).
        CBaseLevel* top = vPtrActiveLevels.empty() ? nullptr : vPtrActiveLevels.back();
        if ((iState == 2 || IsLevelState()) && top != nullptr)
        {
            top->ShowItemMenu(name, quiet, count, total);
        }
        return true;
    }
    const std::shared_ptr<CLogicGamePanelLink> panel = TaskPanel();
    if (panel)
    {
        panel->ShowNewPredmet(2, name, count, total, word, 0, 0);
    }
    return true;
}

void CBaseEpisod::AddItemRecord(const std::wstring& name, int32_t count, int32_t total)
{
    CBaseLevel* top = vPtrActiveLevels.empty() ? nullptr : vPtrActiveLevels.back();
    qorgame::GetCurrentPlayer().AddPendingPredmet(top != nullptr ? std::wstring(top->GetName()) : std::wstring(), name,
                                                  count, total);
    qorgame::SaveRequested = true;
}

void CBaseEpisod::ResetItemLevels()
{
    if (g_pCurrentLogic == nullptr)
    {
        return;
    }
    CBaseLevel* top = vPtrActiveLevels.empty() ? nullptr : vPtrActiveLevels.back();
    // A copy: a scene's reset must not reach an inventory that changes under it.
    const std::vector<qorgame::SPredmetSave> items = TaskSlot().Predmets;
    for (const qorgame::SPredmetSave& item : items)
    {
        const auto back = g_pCurrentLogic->m_PredmetsBack.find(item.Name);
        if (back == g_pCurrentLogic->m_PredmetsBack.end())
        {
            continue;
        }
        if (top != nullptr && CompareNoCase(top->GetName(), back->second.BackName) == 0)
        {
            continue;
        }
        ResetLevelInput(back->second.BackName);
    }
}
