#include "saves/InfoPlayer.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "core/DebugLog.h"
#include "core/TextCase.h"

namespace qorgame
{

int32_t UnsavedChanges = 0;
bool SaveRequested = false;

namespace
{
// A record as a cleared profile holds it: empty, with no music track, no timer and no progress yet.
SEpisodeSaveInfo ClearedEpisode()
{
    SEpisodeSaveInfo record;
    record.MusicIndex = -1;
    record.MusicVolume = 1.0f;
    record.MusicTime = -1.0f;
    record.ProgressCount = -1;
    return record;
}

template <class Entry> Entry* FindByName(std::vector<Entry>& entries, const std::wstring& name)
{
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.Name == name; });
    return it == entries.end() ? nullptr : &*it;
}

template <class Container> bool AppendUnlessPresent(Container& names, const std::wstring& name)
{
    if (std::find(names.begin(), names.end(), name) != names.end())
    {
        return false;
    }
    names.push_back(name);
    return true;
}
} // namespace

void SEpisodeSaveInfo::AddSosed(const std::wstring& name, const std::wstring& param1, const std::wstring& param2,
                                int32_t value)
{
    SosedList.push_back({name, param1, param2, value});
}

void SEpisodeSaveInfo::GetSosedList(std::vector<SSosedInfo>& out) const
{
    out = SosedList;
}

bool SEpisodeSaveInfo::AddLoadedPackage(const std::wstring& name)
{
    return AppendUnlessPresent(LoadedPackages, name);
}

bool SDifficultyInfo::IsExpertEquivalent() const
{
    return Level == 3 && !Tutor && !Map && !Sparkle && !Morph && !MorphHover && (!Hint || HintTime >= 60) &&
           (!Skip || SkipTime >= 120);
}

SInfoPlayer::SInfoPlayer()
{
    Clear();
}

SInfoPlayer::SInfoPlayer(const SInfoPlayer& other) : SInfoPlayerFields(other)
{
    // The fields a copy leaves out take their cleared values.
    const SInfoPlayerFields defaults;
    StoreSlot0AsSlot3 = defaults.StoreSlot0AsSlot3;
    StoreSlot1AsSlot4 = defaults.StoreSlot1AsSlot4;
    TempEpisodeName = defaults.TempEpisodeName;
    PauseTime = defaults.PauseTime;
    ReservedFlag2 = defaults.ReservedFlag2;
    ReservedFlag3 = defaults.ReservedFlag3;
    Reserved = defaults.Reserved;
}

SInfoPlayer& SInfoPlayer::operator=(const SInfoPlayer& other)
{
    if (this == &other)
    {
        return *this;
    }
    const bool storeSlot0 = StoreSlot0AsSlot3;
    const bool storeSlot1 = StoreSlot1AsSlot4;
    std::wstring tempEpisodeName = std::move(TempEpisodeName);
    const int32_t pauseTime = PauseTime;
    const uint8_t reservedFlag2 = ReservedFlag2;
    const uint8_t reservedFlag3 = ReservedFlag3;
    const int32_t reserved = Reserved;
    SInfoPlayerFields::operator=(other);
    StoreSlot0AsSlot3 = storeSlot0;
    StoreSlot1AsSlot4 = storeSlot1;
    TempEpisodeName = std::move(tempEpisodeName);
    PauseTime = pauseTime;
    ReservedFlag2 = reservedFlag2;
    ReservedFlag3 = reservedFlag3;
    Reserved = reserved;
    return *this;
}

void SInfoPlayer::Clear()
{
    // Every record is emptied whole, not only the current one: a cleared profile (the default player, or one about
    // to be read from a file) must carry nothing of another game, and a file read into it adds map entries that
    // stale ones would otherwise shadow.
    static_cast<SInfoPlayerFields&>(*this) = SInfoPlayerFields();
    for (SEpisodeSaveInfo& record : Episodes)
    {
        record = ClearedEpisode();
    }
    const auto now = static_cast<int64_t>(std::time(nullptr));
    CreatedTime = now;
    LastTime = now;
    ResetProgress();
}

void SInfoPlayer::ResetCurrentEpisode()
{
    SEpisodeSaveInfo& record = GetCurrentEpisode();
    record.EpisodeName.clear();
    record.StepName.clear();
    record.LogicInfo.Clear();
    record.BackSaves.clear();
    record.GlobalSaves.clear();
    record.Predmets.clear();
    record.TaskList.clear();
    record.TaskGroups.clear();
    record.PendingPredmets.clear();
    record.WaitingAction1.clear();
    record.WaitingAction2.clear();
    record.WaitingAction3.clear();
    record.DnevnikPages.clear();
    record.DnevnikPage = 0;
    record.BookPages.clear();
    record.BookPage = 0;
    record.MapLevels.clear();
    record.MapLocation.clear();
    record.TempRolikName.clear();
    record.ProgressCount = -1;
    record.MapEnabled = false;
    record.DnevnikEnabled = false;
    record.HelpMessages.clear();
    record.NamedCounts.clear();
    record.SlotReserved = 0;
    record.LoadedPackages.clear();
    record.MusicIndex = -1;
    record.MusicVolume = 1.0f;
    record.MusicTime = -1.0f;
    record.SosedList.clear();

    HintTimeA = 0.0f;
    HintTimeB = 0.0f;
    HintRecharge.fill(0.0f);
    ReservedFlag1 = 0;
    ParrentList.clear();
    SaveCounter = 0;
    ActivePackages.clear();
}

void SInfoPlayer::ResetProgress()
{
    ResetCurrentEpisode();
    Achievements.clear();
    AchievementCounters.fill(SAchievementCounter());
    PlayedRoliki.clear();
    PlayedMiniGames.clear();
    CollectionItems.clear();
    MorphItems.clear();
    BonusMiniGames.clear();
    BonusPuzzles.clear();
}

SEpisodeSaveInfo& SInfoPlayer::GetCurrentEpisode()
{
    if (CurrentEpisode < 0 || CurrentEpisode >= kEpisodeSaveCount)
    {
        QOR_LOG_ERROR("", L"SInfoPlayer::GetCurrentEpisode. Wrong current episode %d, record 0 is used",
                      CurrentEpisode);
        return Episodes[0];
    }
    return Episodes[static_cast<size_t>(CurrentEpisode)];
}

bool SInfoPlayer::AddPredmet(const std::wstring& name, int32_t count, int32_t total)
{
    SEpisodeSaveInfo& record = GetCurrentEpisode();
    if (SPredmetSave* held = FindByName(record.Predmets, name))
    {
        if (total >= 1)
        {
            held->Total = total;
        }
        if (count < 1)
        {
            return false;
        }
        held->Count += count;
    }
    else
    {
        record.Predmets.push_back({name, std::max(count, 1), total >= 2 ? total : 1});
    }
    ++record.ProgressCount;
    ++UnsavedChanges;
    return true;
}

int32_t SInfoPlayer::GetPredmetCount(const std::wstring& name)
{
    SPredmetSave* held = FindByName(GetCurrentEpisode().Predmets, name);
    if (held == nullptr)
    {
        return 0;
    }
    if (held->Count <= 0)
    {
        held->Count = 1;
    }
    return held->Count;
}

int32_t SInfoPlayer::GetPredmetTotal(const std::wstring& name)
{
    const SPredmetSave* held = FindByName(GetCurrentEpisode().Predmets, name);
    return held != nullptr && held->Total > 0 ? held->Total : 0;
}

bool SInfoPlayer::HasPredmet(const std::wstring& name)
{
    return FindByName(GetCurrentEpisode().Predmets, name) != nullptr;
}

void SInfoPlayer::AddPendingPredmet(const std::wstring& sceneName, const std::wstring& name, int32_t value1,
                                    int32_t value2)
{
    GetCurrentEpisode().PendingPredmets.push_back({name, value1, value2, sceneName});
}

void SInfoPlayer::AddCollectionItem(const std::wstring& name)
{
    AppendUnlessPresent(CollectionItems, name);
}

bool SInfoPlayer::AddMapLevel(const std::wstring& name, int32_t state)
{
    std::vector<SMapLevel>& levels = GetCurrentEpisode().MapLevels;
    if (FindByName(levels, name) != nullptr)
    {
        return false;
    }
    levels.push_back({name, state});
    return true;
}

bool SInfoPlayer::AddMapLevelOpened(const std::wstring& name)
{
    return AddMapLevel(name, 2);
}

void SInfoPlayer::DeleteMapLevel(const std::wstring& name)
{
    std::vector<SMapLevel>& levels = GetCurrentEpisode().MapLevels;
    std::erase_if(levels, [&](const SMapLevel& level) { return level.Name == name; });
}

bool SInfoPlayer::SetMapLevelState(const std::wstring& name, int32_t state)
{
    bool matched = false;
    for (SMapLevel& level : GetCurrentEpisode().MapLevels)
    {
        if (level.Name == name)
        {
            level.State = state;
            matched = true;
        }
    }
    return matched;
}

bool SInfoPlayer::AddActivePackage(const std::wstring& name)
{
    return AppendUnlessPresent(ActivePackages, name);
}

void SInfoPlayer::SetParrent(const std::wstring& key, const std::wstring& value)
{
    if (key.empty() || value.empty())
    {
        return;
    }
    const std::wstring folded = qorcore::FoldCase(key);
    for (SParrentPair& pair : ParrentList)
    {
        if (qorcore::FoldCase(pair.Key) == folded)
        {
            pair.Value = value;
            return;
        }
    }
    ParrentList.push_back({key, value});
}

void SInfoPlayer::GetParrentList(std::vector<SParrentPair>& out) const
{
    out = ParrentList;
}

bool SInfoPlayer::DelPlayerMarker(const std::wstring& name)
{
    return std::erase(Markers, name) > 0;
}

SInfoPlayer& GetCurrentPlayer()
{
    static SInfoPlayer player;
    return player;
}

} // namespace qorgame
