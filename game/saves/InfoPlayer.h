#pragma once
// The player profile: everything the game keeps about one player. SInfoPlayer holds the player's name, one saved
// game state (SEpisodeSaveInfo) for each of the five game parts, the player's options, difficulty, achievements,
// extras and statistics. The program keeps one current profile (GetCurrentPlayer) that the logic, the episode,
// the scenes, the game panel and the windows change in place; the player manager copies it into its list and writes
// it to the save file. `CurrentEpisode` selects the record being played; GetCurrentEpisode reaches it and never
// reaches outside the five records.
//
// Maps are ordered by the UTF-16 code units of their keys. Only GetCurrentEpisode logs (a current index outside 0 to
// 4). Main thread only.

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "logic/LogicInfo.h"
#include "logic/LogicItems.h"
#include "saves/BackSaveInfo.h"
#include "saves/BaseSaveInfo.h"

namespace qorgame
{

// Changes since the last checkpoint save: the inventory and the episode raise it, the episode's update saves the
// profile when it reaches 3 and zeroes it.
extern int32_t UnsavedChanges;
// A save is wanted at the episode's next update.
extern bool SaveRequested;

// One inventory entry: how many are held and how many exist.
struct SPredmetSave
{
    std::wstring Name;
    int32_t Count = 0;
    int32_t Total = 0;

    bool operator==(const SPredmetSave&) const = default;
};

// An item waiting to be handed to the game panel when the scene `SceneName` (any scene when empty) is entered.
struct SPendingPredmet
{
    std::wstring Name;
    int32_t Value1 = 0;
    int32_t Value2 = 0;
    std::wstring SceneName;

    bool operator==(const SPendingPredmet&) const = default;
};

// A task of the task window, and a map location with its state.
struct STaskSave
{
    std::wstring Name;
    int32_t Value = 0;

    bool operator==(const STaskSave&) const = default;
};

struct SMapLevel
{
    std::wstring Name;
    int32_t State = 0;

    bool operator==(const SMapLevel&) const = default;
};

// An entry the action Open on the target Sosed adds, read by the map window.
struct SSosedInfo
{
    std::wstring Name;
    std::wstring Param1;
    std::wstring Param2;
    int32_t Value = -1;

    bool operator==(const SSosedInfo&) const = default;
};

// One game part's saved state.
struct SEpisodeSaveInfo
{
    std::wstring StepName;
    std::wstring EpisodeName;
    SLogicInfo LogicInfo;
    SLogicNameMap<int32_t> NamedCounts;
    SLogicNameMap<SBackSaveInfo> BackSaves;
    SLogicNameMap<SBaseSaveInfo> GlobalSaves;
    std::vector<SPredmetSave> Predmets;
    std::vector<SPendingPredmet> PendingPredmets;
    std::wstring WaitingAction1;
    std::wstring WaitingAction2;
    std::wstring WaitingAction3;
    std::vector<std::wstring> DnevnikPages;
    int32_t DnevnikPage = 0;
    std::vector<std::wstring> BookPages;
    int32_t BookPage = 0;
    std::wstring MapLocation;
    std::wstring TempRolikName;
    std::vector<STaskSave> TaskList;
    SLogicNameMap<std::vector<STaskSave>> TaskGroups;
    std::vector<std::wstring> HelpMessages;
    std::vector<SSosedInfo> SosedList;
    int32_t MusicIndex = 0;
    float MusicVolume = 0.0f;
    float MusicTime = 0.0f;
    bool MapEnabled = false;
    bool DnevnikEnabled = false;
    int32_t ProgressCount = 0;
    int32_t CompletionCount = 0;
    int32_t SlotReserved = 0;
    std::vector<SMapLevel> MapLevels;
    std::list<std::wstring> LoadedPackages;

    // Empty strings, empty containers, numbers 0 (a cleared profile's records differ: see SInfoPlayer::Clear).
    SEpisodeSaveInfo() = default;

    // Appends; duplicates are kept in order.
    void AddSosed(const std::wstring& name, const std::wstring& param1, const std::wstring& param2, int32_t value);
    void GetSosedList(std::vector<SSosedInfo>& out) const;
    // Appends unless present; true when appended.
    bool AddLoadedPackage(const std::wstring& name);

    bool operator==(const SEpisodeSaveInfo&) const = default;
};

struct SDifficultyInfo
{
    // -1 none chosen yet; 0 to 3 the chosen level (2 the expert preset, 3 the custom setting).
    int32_t Level = -1;
    bool Tutor = true;
    bool Map = true;
    bool Morph = true;
    bool MorphHover = true;
    bool Sparkle = true;
    bool Hog = true;
    bool Hint = true;
    bool Skip = true;
    bool ItemGlow = true;
    // Recharge times in seconds.
    int32_t HintTime = 15;
    int32_t SkipTime = 30;

    // A custom setting as hard as the expert preset: level 3 with tutorial, map, sparkles and both morph helps off,
    // hints off or recharging in 60 s or more, skip off or recharging in 120 s or more. The hidden-object help is not
    // looked at.
    bool IsExpertEquivalent() const;

    bool operator==(const SDifficultyInfo&) const = default;
};

struct SAchievementCounter
{
    int32_t Value = 0;
    bool Reached = false;

    bool operator==(const SAchievementCounter&) const = default;
};

struct SParrentPair
{
    std::wstring Key;
    std::wstring Value;

    bool operator==(const SParrentPair&) const = default;
};

constexpr int32_t kEpisodeSaveCount = 5;
constexpr size_t kAchievementCounterCount = 11;
constexpr size_t kTipFlagCount = 16;
constexpr size_t kStepFlagCount = 6;
constexpr size_t kHintRechargeCount = 3;

// The five game-part records of a profile. Assigning copies only the records that differ: the records hold every
// scene's saved objects, and a save stores the current profile into the list of profiles, where most records are
// already what they were at the last save.
struct SEpisodeRecords : std::array<SEpisodeSaveInfo, kEpisodeSaveCount>
{
    SEpisodeRecords() = default;
    SEpisodeRecords(const SEpisodeRecords&) = default;
    SEpisodeRecords(SEpisodeRecords&&) = default;
    SEpisodeRecords& operator=(SEpisodeRecords&&) = default;
    ~SEpisodeRecords() = default;
    SEpisodeRecords& operator=(const SEpisodeRecords& other)
    {
        for (size_t i = 0; i < size(); ++i)
        {
            if (!((*this)[i] == other[i]))
            {
                (*this)[i] = other[i];
            }
        }
        return *this;
    }
    bool operator==(const SEpisodeRecords& other) const
    {
        return static_cast<const std::array<SEpisodeSaveInfo, kEpisodeSaveCount>&>(*this) == other;
    }
};

// The fields of a profile, in their order; SInfoPlayer adds the operations and the copy that leaves some out.
struct SInfoPlayerFields
{
    std::wstring Name;
    SEpisodeRecords Episodes;
    // Not saved: the next save stores record 0 in place of record 3 (record 1 in place of record 4).
    bool StoreSlot0AsSlot3 = false;
    bool StoreSlot1AsSlot4 = false;
    float SoundVolume = 1.0f;
    float EffectVolume = 1.0f;
    float MusikVolume = 1.0f;
    float VoiceoverVolume = 1.0f;
    int32_t HintTutorial = 1;
    int32_t CursorWindows = 0;
    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;
    uint8_t ScreenReserved = 0;
    bool FullScreen = false;
    bool GameCompleted = false;
    std::vector<int32_t> Achievements;
    SDifficultyInfo Difficulty;
    std::array<SAchievementCounter, kAchievementCounterCount> AchievementCounters{};
    std::vector<SParrentPair> ParrentList;
    uint8_t ReservedFlag1 = 0;
    int32_t ExtrasCounter = 0;
    std::vector<std::wstring> BonusMiniGames;
    std::vector<std::wstring> BonusPuzzles;
    bool MagicMachineShown = false;
    uint8_t ReservedFlag2 = 0;
    uint8_t ReservedFlag3 = 0;
    std::array<bool, kTipFlagCount> TipFlags{};
    std::vector<std::wstring> CollectionItems;
    std::vector<std::wstring> MorphItems;
    float HintTimeA = 0.0f;
    float HintTimeB = 0.0f;
    int32_t ActionCounter = 0;
    std::array<bool, kStepFlagCount> StepFlags{};
    int32_t StepCount = 0;
    bool QuickPlay = true;
    std::array<float, kHintRechargeCount> HintRecharge{};
    bool PartFinished = false;
    int32_t CurrentEpisode = 0;
    int32_t FinishState1 = 0;
    int32_t FinishState2 = 0;
    int32_t ExtrasIndex = -1;
    bool PanelFlag = true;
    float Time = 0.0f;
    float PartTime = 0.0f;
    float GlobalTime = 0.0f;
    // Seconds since 1970.
    int64_t CreatedTime = 0;
    int64_t LastTime = 0;
    std::wstring PredmetMenuName;
    bool MenuFlag = false;
    // Not saved: saves since the last periodic read-back.
    int32_t SaveCounter = 0;
    int32_t Reserved = 0;
    std::list<std::wstring> Markers;
    // Not saved: data packages active for the current game part.
    std::list<std::wstring> ActivePackages;
    // Not saved.
    std::wstring TempEpisodeName;
    std::vector<std::wstring> PlayedMiniGames;
    std::vector<std::wstring> PlayedRoliki;
    // Not saved: low 32 bits of the time stamp taken when the game pauses.
    int32_t PauseTime = 0;
    int32_t SceneMode = 1;

    bool operator==(const SInfoPlayerFields&) const = default;
};

class SInfoPlayer : public SInfoPlayerFields
{
public:
    // An empty profile in its cleared state.
    SInfoPlayer();
    // Copies every field but StoreSlot0AsSlot3, StoreSlot1AsSlot4, TempEpisodeName, PauseTime, ReservedFlag2,
    // ReservedFlag3 and Reserved: a copy made gets their cleared values, an assigned profile keeps its own.
    SInfoPlayer(const SInfoPlayer& other);
    SInfoPlayer& operator=(const SInfoPlayer& other);

    // Every field takes its default; all five records are emptied whole (so nothing of another game survives),
    // CreatedTime and LastTime become now.
    void Clear();
    // Empties the current record for a new start of its game part (its CompletionCount stays) and resets the
    // per-game values: hint timers, hint recharge, ReservedFlag1, ParrentList, SaveCounter, ActivePackages.
    void ResetCurrentEpisode();
    // ResetCurrentEpisode, then achievements, their counters, the played and found lists and the extras' lists.
    void ResetProgress();
    // The record of CurrentEpisode; an index outside 0 to 4 is logged as an error and record 0 answers.
    SEpisodeSaveInfo& GetCurrentEpisode();

    // Inventory of the current record. An item held gets `total` when it is 1 or more, and `count` more when that is
    // 1 or more (true); an absent item is appended with at least 1 of at least 1 (true). Each gain raises the
    // record's ProgressCount and UnsavedChanges by one.
    bool AddPredmet(const std::wstring& name, int32_t count, int32_t total);
    // The count held; an entry holding 0 or less is set to 1 and answers 1; 0 for an absent item.
    int32_t GetPredmetCount(const std::wstring& name);
    // The total when above 0, else 0.
    int32_t GetPredmetTotal(const std::wstring& name);
    bool HasPredmet(const std::wstring& name);
    // Appends without a check for duplicates.
    void AddPendingPredmet(const std::wstring& sceneName, const std::wstring& name, int32_t value1, int32_t value2);
    // Appends unless present.
    void AddCollectionItem(const std::wstring& name);
    // Map locations of the current record: add unless present (true when added), state 2, remove every entry of the
    // name, set the state of every entry of the name (true when one matched).
    bool AddMapLevel(const std::wstring& name, int32_t state);
    bool AddMapLevelOpened(const std::wstring& name);
    void DeleteMapLevel(const std::wstring& name);
    bool SetMapLevelState(const std::wstring& name, int32_t state);
    // Appends unless present; true when appended.
    bool AddActivePackage(const std::wstring& name);
    // Nothing when either is empty; the first pair whose key equals `key` ignoring letter case (the engine's fixed
    // folding) takes `value`, else the pair is appended.
    void SetParrent(const std::wstring& key, const std::wstring& value);
    void GetParrentList(std::vector<SParrentPair>& out) const;
    // Removes every marker equal to `name`; true when one was removed.
    bool DelPlayerMarker(const std::wstring& name);
};

// The program's one current profile, built on first use (so no global's construction order matters) and cleared.
SInfoPlayer& GetCurrentPlayer();

} // namespace qorgame
