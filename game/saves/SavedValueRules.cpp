#include "saves/SavedValueRules.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/DebugLog.h"
#include "logic/LogicVocabulary.h"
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

// The game counts End and Beg down from the episode's numbers with no floor: only a number above the episode's own is
// out of its reach.
bool WrittenCounter(int32_t saved, int32_t fresh)
{
    return saved <= fresh;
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

// What the episode's actions do to one scene's own End: the finds that lower it, by their value's group and name, and
// whether anything else may lower it too.
struct SSceneEndSteps
{
    std::vector<std::pair<std::wstring, std::wstring>> finds;
    bool other = false;
};

// Whether the step may lower the scene's own End: "End" run on the scene by name, or, inside the scene's own actions
// (`own`), on no scene (the running scene's own). A region's counter is another counter.
bool LowersSceneEnd(const SLogicAction& action, const std::wstring& scene, bool own)
{
    static const int32_t endType = GetLogicTypeCode(L"End");
    if (action.verb != LOGIC_VERB_RUN || action.type != endType || !action.par2.empty())
    {
        return false;
    }
    return action.par1.empty() ? own : EqualsAsciiNoCase(action.par1.c_str(), scene.c_str());
}

// The value a deletion action "del_<group>_<name>" stands for; false for any other name, and for the deletion of a
// task's pieces ("..._kus"), which stands for no one value.
bool FindOfDeletion(const std::wstring& action, std::wstring& group, std::wstring& name)
{
    const std::wstring prefix = L"del_";
    const std::wstring pieces = L"_kus";
    if (action.compare(0, prefix.size(), prefix) != 0)
    {
        return false;
    }
    const size_t split = action.find(L'_', prefix.size());
    if (split == std::wstring::npos || split == prefix.size() || split + 1 >= action.size() ||
        (action.size() >= pieces.size() && action.compare(action.size() - pieces.size(), pieces.size(), pieces) == 0))
    {
        return false;
    }
    group = action.substr(prefix.size(), split - prefix.size());
    name = action.substr(split + 1);
    return true;
}

// `name` is the group's key, the name the runners find it by.
void ScanGroup(const std::wstring& name, const SLogicActionGroup& group, const std::wstring& scene, bool own,
               SSceneEndSteps& steps)
{
    int32_t plain = 0;
    bool immediate = true;
    for (const SLogicAction& action : group.actions)
    {
        if (LowersSceneEnd(action, scene, own))
        {
            ++plain;
            immediate = immediate && action.time == 0.0f && action.time2 == 0.0f;
        }
    }
    bool inBlocks = false;
    for (const SLogicIf& block : group.ifs)
    {
        for (const SLogicAction& action : block.actions)
        {
            inBlocks = inBlocks || LowersSceneEnd(action, scene, own);
        }
    }
    if (plain == 0 && !inBlocks)
    {
        return;
    }
    std::wstring valueGroup;
    std::wstring valueName;
    // A find: an action of the scene's own with one step at once among its plain actions, which its one run takes (a
    // run counter of 2 or more runs blocks only).
    if (own && plain == 1 && immediate && !inBlocks && group.Ref < 2 && FindOfDeletion(name, valueGroup, valueName))
    {
        steps.finds.emplace_back(std::move(valueGroup), std::move(valueName));
        return;
    }
    steps.other = true;
}

void ScanMap(const SLogicActionMap& map, const std::wstring& scene, bool own, SSceneEndSteps& steps)
{
    for (const auto& [key, group] : map)
    {
        ScanGroup(key, group, scene, own, steps);
    }
}

SSceneEndSteps SceneEndSteps(const SLogicActionTables& tables, const std::wstring& scene)
{
    SSceneEndSteps steps;
    ScanMap(tables.actions, scene, false, steps);
    for (const auto& [name, back] : tables.backs)
    {
        ScanMap(back.actions, scene, name == scene, steps);
        // A region's actions on no scene lower the region's own counter; on the scene by name, the scene's, which is
        // no find.
        for (const auto& [region, map] : back.regions)
        {
            ScanMap(map, scene, false, steps);
        }
    }
    for (const auto& [region, map] : tables.regions)
    {
        ScanMap(map, scene, false, steps);
    }
    return steps;
}

// A scene's End as its finds leave it, when the episode counts the scene by its finds alone (see CheckSavedCounters).
bool FindsLeft(const SLogicInfo& fresh, const SLogicInfo& saved, const std::wstring& scene, int32_t own, int32_t& left)
{
    if (own < 1)
    {
        return false;
    }
    const SSceneEndSteps steps = SceneEndSteps(fresh.tables, scene);
    if (steps.other || steps.finds.size() != static_cast<size_t>(own))
    {
        return false;
    }
    left = own;
    for (const auto& [group, name] : steps.finds)
    {
        if (saved.GetValue(group, name) == 3)
        {
            --left;
        }
    }
    return true;
}

template <class Map> const typename Map::mapped_type* FindIn(const Map& map, const std::wstring& name)
{
    const auto found = map.find(name);
    return found != map.end() ? &found->second : nullptr;
}
} // namespace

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

bool IsWrittenSavePosition(const qormath::Vec3<float>& position)
{
    constexpr float kReach = 1.0e6f;
    for (const float c : {position.x, position.y, position.z})
    {
        if (!std::isfinite(c) || std::fabs(c) > kReach)
        {
            return false;
        }
    }
    return true;
}

bool IsWrittenObjectNumber(int32_t number)
{
    return number >= 0 && number <= 3;
}

bool IsWrittenVolume(float volume)
{
    return volume >= 0.0f && volume <= 1.0f;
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

int32_t DropUnwrittenSaveValues(const wchar_t* who, const std::wstring& scene, SBaseSaveInfo& values)
{
    int32_t dropped = 0;
    SSaveValue first;
    for (SSaveValue& value : values.Values)
    {
        if (IsWrittenSaveValue(value))
        {
            continue;
        }
        if (dropped++ == 0)
        {
            first = value;
        }
        // The record keeps its name and nothing else: the object starts as in a new game, and the scene's start
        // still finds which record lost its values (an open object whose record holds no state opens again).
        SSaveValue emptied;
        emptied.Name = std::move(value.Name);
        value = std::move(emptied);
    }
    // One line for the list, however many records it refuses: a profile may hold any number of them.
    ReportUnwrittenSaveValues(who, scene, first, dropped);
    return dropped;
}

int32_t RefuseUnwrittenSavePositions(const std::wstring& scene, SBaseSaveInfo& values, std::wstring& firstRefused)
{
    // One pass, the records kept closing up behind one another: an erase a record would move the rest of the list
    // each time, and a profile may hold any number of records whose only field is such a position.
    std::vector<SSaveValue>& list = values.Values;
    int32_t refused = 0;
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i)
    {
        SSaveValue& value = list[i];
        if ((value.Mask & SAVE_MASK_POSITION) != 0 && !IsWrittenSavePosition(value.Position))
        {
            if (refused++ == 0)
            {
                firstRefused = value.Name + L" of " + scene;
            }
            // As the game's own ClearPosition: the value leaves the record, and a record left with nothing goes.
            value.Mask &= ~SAVE_MASK_POSITION;
            value.Position = qormath::Vec3<float>();
            if (value.Mask == 0)
            {
                continue;
            }
        }
        if (kept != i)
        {
            list[kept] = std::move(value);
        }
        ++kept;
    }
    list.resize(kept);
    return refused;
}

void RefuseUnwrittenSavedValues(SInfoPlayer& player)
{
    const wchar_t* const who = L"CBasePlayers::ReadPlayer";
    int64_t refusedPositions = 0;
    std::wstring firstRefused;
    const auto check = [&](const std::wstring& scene, SBaseSaveInfo& values)
    {
        DropUnwrittenSaveValues(who, scene, values);
        std::wstring first;
        const int32_t refused = RefuseUnwrittenSavePositions(scene, values, first);
        if (refused > 0 && refusedPositions == 0)
        {
            firstRefused = std::move(first);
        }
        refusedPositions += refused;
    };
    for (SEpisodeSaveInfo& episode : player.Episodes)
    {
        for (auto& [scene, info] : episode.BackSaves)
        {
            check(scene, info.SceneValues);
            for (auto& [region, values] : info.Regions)
            {
                check(scene + L"/" + region, values);
            }
        }
        for (auto& [name, values] : episode.GlobalSaves)
        {
            check(name, values);
        }
    }
    // A hostile profile may hold any number of them: said once, with their count.
    if (refusedPositions > 0)
    {
        QOR_LOG_WARNING("", L"%ls. %lld saved positions not finite or out of reach, the scenes' own kept (first: %ls)",
                        who, static_cast<long long>(refusedPositions), firstRefused.c_str());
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
    const struct
    {
        const wchar_t* what;
        float& volume;
    } volumes[] = {{L"sound", player.SoundVolume},
                   {L"effects", player.EffectVolume},
                   {L"music", player.MusikVolume},
                   {L"voice", player.VoiceoverVolume}};
    for (const auto& saved : volumes)
    {
        if (!IsWrittenVolume(saved.volume))
        {
            QOR_LOG_WARNING("",
                            L"%ls. Saved %ls volume holds %g, which the game never writes; %g taken as in a new game",
                            who, saved.what, static_cast<double>(saved.volume), static_cast<double>(kNewGameVolume));
            saved.volume = kNewGameVolume;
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
        int32_t left = 0;
        if (FindsLeft(fresh, saved, scene, own->End, left))
        {
            if (counter.End != left)
            {
                QOR_LOG_WARNING("", L"%ls. Saved counter of %ls holds %d to do (End), but its finds leave %d; %d taken",
                                who, scene.c_str(), counter.End, left, left);
                counter.End = left;
            }
            // Its End is settled; the first entry is checked as any other.
            ownCounter.End = counter.End;
        }
        TakeFreshCounter(who, scene, &ownCounter, counter.End, counter.Beg);
        for (auto& [region, inner] : counter.regions)
        {
            TakeFreshCounter(who, scene + L"/" + region, FindIn(own->regions, region), inner.End, inner.Beg);
        }
    }
}

} // namespace qorgame
