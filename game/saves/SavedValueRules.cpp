#include "saves/SavedValueRules.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "core/DebugLog.h"
#include "saves/InfoPlayer.h"

namespace qorgame
{

namespace
{
// Each flag bit and the mask bit without which the game never sets it.
struct SFlagOfMask
{
    uint32_t flag;
    int32_t mask;
};
constexpr SFlagOfMask kFlagsOfMasks[] = {
    {SAVE_FLAG_VISIBLE, SAVE_MASK_VISIBLE},         {SAVE_FLAG_ACTIVE, SAVE_MASK_ACTIVE},
    {SAVE_FLAG_UPDATE, SAVE_MASK_UPDATE},           {SAVE_FLAG_RENDER_2D, SAVE_MASK_RENDER_2D},
    {SAVE_FLAG_TOP_RENDER_1, SAVE_MASK_TOP_RENDER}, {SAVE_FLAG_TOP_RENDER_2, SAVE_MASK_TOP_RENDER},
    {SAVE_FLAG_ACTIVATE, SAVE_MASK_ACTIVATE},
};
constexpr int32_t kAllMasks = SAVE_MASK_VISIBLE | SAVE_MASK_ACTIVE | SAVE_MASK_POSITION | SAVE_MASK_UPDATE |
                              SAVE_MASK_INT | SAVE_MASK_STATE | SAVE_MASK_FLOAT | SAVE_MASK_RENDER_2D |
                              SAVE_MASK_TOP_RENDER | SAVE_MASK_ACTIVATE;
constexpr uint32_t kStateShift = 28;
constexpr uint32_t kStateField = 0xF0000000u;
constexpr uint32_t kAllFlags = SAVE_FLAG_VISIBLE | SAVE_FLAG_ACTIVE | SAVE_FLAG_UPDATE | SAVE_FLAG_RENDER_2D |
                               SAVE_FLAG_TOP_RENDER_1 | SAVE_FLAG_ACTIVATE | SAVE_FLAG_TOP_RENDER_2 | kStateField;

bool WrittenCounter(int32_t saved, int32_t fresh)
{
    return saved >= 0 && saved <= fresh;
}

// Each of a saved counter's two numbers the game never writes takes the episode's, with its warning.
void TakeFreshCounter(const wchar_t* who, const std::wstring& place, const SLogicCounter* fresh, int32_t& end,
                      int32_t& beg)
{
    if (fresh == nullptr)
    {
        return;
    }
    const struct
    {
        const wchar_t* what;
        int32_t& saved;
        int32_t own;
    } numbers[] = {{L"to do (End)", end, fresh->End}, {L"to begin (Beg)", beg, fresh->Beg}};
    for (const auto& number : numbers)
    {
        if (WrittenCounter(number.saved, number.own))
        {
            continue;
        }
        QOR_LOG_WARNING("",
                        L"%ls. Saved counter of %ls holds %d %ls, which the game never writes; the episode's %d taken",
                        who, place.c_str(), number.saved, number.what, number.own);
        number.saved = number.own;
    }
}

std::set<std::pair<std::wstring, std::wstring>>& DroppedRecords()
{
    static std::set<std::pair<std::wstring, std::wstring>> records;
    return records;
}

template <class Map> const typename Map::mapped_type* FindIn(const Map& map, const std::wstring& name)
{
    const auto found = map.find(name);
    return found != map.end() ? &found->second : nullptr;
}
} // namespace

void NoteDroppedRecord(const std::wstring& scene, const std::wstring& name)
{
    DroppedRecords().emplace(scene, name);
}

bool TakeDroppedRecord(const std::wstring& scene, const std::wstring& name)
{
    return DroppedRecords().erase({scene, name}) > 0;
}

bool IsWrittenRecordState(int32_t state)
{
    return state == 0 || state == 1 || state == 3;
}

bool IsWrittenSaveValue(const SSaveValue& value)
{
    const uint32_t flags = static_cast<uint32_t>(value.Flags);
    if ((value.Mask & ~kAllMasks) != 0 || (flags & ~kAllFlags) != 0)
    {
        return false;
    }
    for (const SFlagOfMask& pair : kFlagsOfMasks)
    {
        if ((flags & pair.flag) != 0 && (value.Mask & pair.mask) == 0)
        {
            return false;
        }
    }
    if ((flags & SAVE_FLAG_TOP_RENDER_1) != 0 && (flags & SAVE_FLAG_TOP_RENDER_2) != 0)
    {
        return false;
    }
    const int32_t state = static_cast<int32_t>(flags >> kStateShift);
    return (value.Mask & SAVE_MASK_STATE) != 0 ? IsWrittenRecordState(state) : state == 0;
}

void ReportUnwrittenSaveValue(const wchar_t* who, const std::wstring& scene, const SSaveValue& value)
{
    QOR_LOG_WARNING("",
                    L"%ls. Saved record %ls of %ls holds mask %d and flags %d, which the game never writes; the "
                    L"object starts as in a new game",
                    who, value.Name.c_str(), scene.c_str(), value.Mask, value.Flags);
}

void ReportUnwrittenSaveValues(const wchar_t* who, const std::wstring& scene, const SSaveValue& first, int32_t count)
{
    if (count == 1)
    {
        ReportUnwrittenSaveValue(who, scene, first);
    }
    else if (count > 1)
    {
        QOR_LOG_WARNING("",
                        L"%ls. %d saved records of %ls hold what the game never writes (first: %ls, mask %d and flags "
                        L"%d); their objects start as in a new game",
                        who, count, scene.c_str(), first.Name.c_str(), first.Mask, first.Flags);
    }
}

int32_t DropUnwrittenSaveValues(const wchar_t* who, const std::wstring& scene, SBaseSaveInfo& values,
                                const std::wstring& owner)
{
    // One pass, the records kept closing up behind one another: an erase a record moved the rest of the list each
    // time, so a list of many damaged records cost the square of its length.
    std::vector<SSaveValue>& list = values.Values;
    int32_t dropped = 0;
    SSaveValue first;
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (IsWrittenSaveValue(list[i]))
        {
            if (kept != i)
            {
                list[kept] = std::move(list[i]);
            }
            ++kept;
            continue;
        }
        if (dropped++ == 0)
        {
            first = list[i];
        }
        if (!owner.empty())
        {
            NoteDroppedRecord(owner, list[i].Name);
        }
    }
    list.resize(kept);
    ReportUnwrittenSaveValues(who, scene, first, dropped);
    return dropped;
}

void RefuseUnwrittenSavedValues(SInfoPlayer& player)
{
    const wchar_t* const who = L"CBasePlayers::ReadPlayer";
    DroppedRecords().clear();
    for (SEpisodeSaveInfo& episode : player.Episodes)
    {
        for (auto& [scene, info] : episode.BackSaves)
        {
            DropUnwrittenSaveValues(who, scene, info.SceneValues, scene);
            for (auto& [region, values] : info.Regions)
            {
                DropUnwrittenSaveValues(who, scene + L"/" + region, values, region);
            }
        }
        for (auto& [name, values] : episode.GlobalSaves)
        {
            DropUnwrittenSaveValues(who, name, values, std::wstring());
        }
    }
    for (size_t i = 0; i < player.AchievementCounters.size(); ++i)
    {
        SAchievementCounter& counter = player.AchievementCounters[i];
        if (counter.Value < 0)
        {
            QOR_LOG_WARNING("",
                            L"%ls. Saved progress counter %d holds %d, which the game never writes; it starts at 0 "
                            L"as in a new game",
                            who, static_cast<int32_t>(i), counter.Value);
            counter = SAchievementCounter();
        }
    }
}

void CheckSavedCounters(const wchar_t* who, const SLogicInfo& fresh, SLogicInfo& saved)
{
    for (auto& [name, counter] : saved.regionCounters)
    {
        TakeFreshCounter(who, name, FindIn(fresh.regionCounters, name), counter.End, counter.Beg);
    }
    for (auto& [scene, counter] : saved.backCounters)
    {
        const SLogicBackCounter* own = FindIn(fresh.backCounters, scene);
        if (own == nullptr)
        {
            continue;
        }
        SLogicCounter ownCounter;
        ownCounter.End = own->End;
        ownCounter.Beg = own->Beg;
        TakeFreshCounter(who, scene, &ownCounter, counter.End, counter.Beg);
        for (auto& [region, inner] : counter.regions)
        {
            TakeFreshCounter(who, scene + L"/" + region, FindIn(own->regions, region), inner.End, inner.Beg);
        }
    }
}

} // namespace qorgame
