#pragma once
// The whole logic state of one game part: named integer values grouped by topic (what is found, used, solved,
// active), the End and Beg counters of its scenes and regions, its tasks, its action tables and its item tables.
// The episode loader fills one per game part; the current save slot keeps a copy that every scene, window and
// executor reads and writes, and the save file stores it in the stream form below. A value that is absent reads as
// 0; 1 marks something active, 3 something done. Names and groups are exact; maps are ordered by UTF-16 code units.
// Main thread only.
//
// Stream form: episode, currentBack, hogFlag, flag2, value, episodeEnd, the scene counters, the global region
// counters, the values, the tasks, then the action tables in run-count form. Keys keep at most 199 units, other
// texts 259. The item tables and the counters' `source` are not streamed; a key met twice keeps its first entry.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "logic/LogicActionTables.h"
#include "logic/LogicItems.h"
#include "logic/LogicSadanie.h"
#include "logic/RepeatedNames.h"
#include "logic/WideStringStream.h"

namespace qorgame
{

struct SLogicValue
{
    std::wstring Name;
    int32_t value = 0;
    std::wstring text;
    int32_t param = 0;
    SLogicNameSet names;

    bool operator==(const SLogicValue&) const = default;
};

// Counters of one global region (or of one region of a scene).
struct SLogicCounter
{
    // What remains to be done before the place counts as finished.
    int32_t End = 0;
    // 1 while the place's first-entry action is pending.
    int32_t Beg = 0;
    // Set by the episode loader; not streamed.
    std::wstring source;

    bool operator==(const SLogicCounter&) const = default;
};

struct SLogicBackCounter
{
    int32_t End = 0;
    int32_t Beg = 0;
    SLogicNameMap<SLogicCounter> regions;
    std::wstring source;

    bool operator==(const SLogicBackCounter&) const = default;
};

struct SLogicInfo
{
    std::wstring episode;
    // The scene last opened, reopened when a saved game resumes.
    std::wstring currentBack;
    // The scene was opened with the mode word "hog".
    bool hogFlag = false;
    bool flag2 = false;
    float value = 0.0f;
    SLogicActionTables tables;
    SLogicNameMap<SLogicCounter> regionCounters;
    SLogicNameMap<SLogicBackCounter> backCounters;
    SLogicNameMap<std::vector<SLogicValue>> values;
    SLogicNameMap<SLogicSadanieList> tasks;
    SLogicPredmetInfo items;
    // The game part's End counter; its end checks act while it is 0 or less.
    int32_t episodeEnd = 0;

    // Values. Find answers a pointer into the group's list, valid until the list changes.
    bool FindValue(const std::wstring& group, const std::wstring& name, SLogicValue*& out);
    int32_t GetValue(const std::wstring& group, const std::wstring& name) const;
    // Creates the group when absent; sets the entry or appends {name, value}.
    void SetValue(const std::wstring& group, const std::wstring& name, int32_t value);
    // False when the group or the entry is absent; an emptied group stays.
    bool DeleteValue(const std::wstring& group, const std::wstring& name);
    // Creates the group when absent; replaces the entry of the record's name, or appends the record.
    void PutValue(const std::wstring& group, const SLogicValue& record);

    // Counters: a missing entry is ignored by the decrements, which are not bounded below (CountDown).
    void DecRegionEnd(const std::wstring& name);
    // True when the global region has no counter or its End is below 1.
    bool IsRegionEnded(const std::wstring& name) const;
    void DecRegionBeg(const std::wstring& name);
    void DecBackBeg(const std::wstring& scene);
    // True when the scene has no counter or its Beg is above 0.
    bool HasBackBeg(const std::wstring& scene) const;
    void DecSubRegionEnd(const std::wstring& scene, const std::wstring& region);
    // True when the scene or the region has no counter, or the region's End is below 1.
    bool IsSubRegionEnded(const std::wstring& scene, const std::wstring& region) const;
    void DecSubRegionBeg(const std::wstring& scene, const std::wstring& region);

    // Tasks, by group and exact name; the first task of that name answers.
    bool FindSadanie(const std::wstring& group, const std::wstring& name, SLogicSadanie*& out);
    // 0 when absent.
    int32_t GetSadanieState(const std::wstring& group, const std::wstring& name) const;
    // State 3; creates the group (empty) when absent, never the task.
    void SetSadanieDone(const std::wstring& group, const std::wstring& name);
    // Creates the group when absent; replaces the task of the record's name, or appends the record.
    void AddSadanie(const std::wstring& group, const SLogicSadanie& record);
    bool RemoveSadanie(const std::wstring& group, const std::wstring& name);
    // The first piece of that number becomes inactive; false when the task or the piece is absent.
    bool DeactivateKusok(const std::wstring& group, const std::wstring& name, int32_t number);
    // True when the task exists and no piece is active; false when it is absent.
    bool AreKuskiDone(const std::wstring& group, const std::wstring& name) const;
    bool GetSadanieKusokName(const std::wstring& group, const std::wstring& name, int32_t number,
                             std::wstring& out) const;

    // Empties everything but `episode`.
    void Clear();
    bool Write(const FilePtr& file) const;
    // Clears the record first; a failed read leaves it partly filled.
    bool Read(const FilePtr& file);
    bool Write(qorfile::CFieldWriter& writer) const;
    // A scene, region or group named twice keeps its first entry; the later ones are noted in `repeated` when it is
    // given.
    bool Read(qorfile::CFieldReader& reader, SRepeatedNames* repeated = nullptr);

    bool operator==(const SLogicInfo&) const = default;
};

// One step down of a counter the game counts with no floor (End, Beg, the game part's End): a saved game may hold any
// number below 0, so the step stops at the least int32 rather than overflow; the meaning (ended, no first entry left)
// is the same there.
inline void CountDown(int32_t& counter)
{
    if (counter > INT32_MIN)
    {
        --counter;
    }
}

// A name (at most 259 units kept) and an int32, in that order: the save file's name-and-number lists.
bool ReadNameValue(const FilePtr& file, std::pair<std::wstring, int32_t>& record);
bool ReadNameValue(qorfile::CFieldReader& reader, std::pair<std::wstring, int32_t>& record);

} // namespace qorgame
