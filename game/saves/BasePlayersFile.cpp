// The save file's writer, reader and head check (declared in saves/BasePlayers.h).
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

#include "core/DebugLog.h"
#include "files/BaseFile.h"
#include "files/FieldStream.h"
#include "saves/BasePlayers.h"
#include "saves/SavedValueRules.h"

namespace qorgame
{

namespace
{
// Version and FileSize.
constexpr size_t kVersionBytes = 8;
// The smallest entry of each list: a text is at least its count, a scene record its two record counts.
constexpr size_t kTextBytes = 4;
constexpr size_t kTextIntBytes = 8;
constexpr size_t kPredmetBytes = 12;
constexpr size_t kPendingBytes = 16;
constexpr size_t kSceneSaveBytes = 12;
constexpr size_t kValuesSaveBytes = 8;
constexpr size_t kTaskGroupBytes = 8;
constexpr size_t kSosedBytes = 16;
constexpr size_t kIntBytes = 4;
constexpr size_t kPairBytes = 8;

// ---- writing

// The stream form of a text (WriteWString's), written in one pass.
bool WriteText(qorfile::CFieldWriter& w, const std::wstring& text)
{
    return w.WriteCountedUtf16(text);
}

bool WriteCount(qorfile::CFieldWriter& w, size_t count)
{
    return w.WriteI32(static_cast<int32_t>(count));
}

template <class List, class WriteOne> bool WriteList(qorfile::CFieldWriter& w, const List& list, WriteOne&& writeOne)
{
    if (!WriteCount(w, list.size()))
    {
        return false;
    }
    for (const auto& entry : list)
    {
        if (!writeOne(entry))
        {
            return false;
        }
    }
    return true;
}

template <class List> bool WriteTexts(qorfile::CFieldWriter& w, const List& texts)
{
    return WriteList(w, texts, [&](const std::wstring& text) { return WriteText(w, text); });
}

bool WriteTasks(qorfile::CFieldWriter& w, const std::vector<STaskSave>& tasks)
{
    return WriteList(w, tasks, [&](const STaskSave& t) { return WriteText(w, t.Name) && w.WriteI32(t.Value); });
}

bool WriteEpisode(qorfile::CFieldWriter& w, const SEpisodeSaveInfo& r)
{
    return WriteText(w, r.StepName) && WriteText(w, r.EpisodeName) &&
           WriteList(w, r.PendingPredmets,
                     [&](const SPendingPredmet& p) {
                         return WriteText(w, p.Name) && w.WriteI32(p.Value1) && w.WriteI32(p.Value2) &&
                                WriteText(w, p.SceneName);
                     }) &&
           WriteText(w, r.WaitingAction1) && WriteText(w, r.WaitingAction2) && WriteText(w, r.WaitingAction3) &&
           r.LogicInfo.Write(w) &&
           WriteList(w, r.BackSaves,
                     [&](const auto& entry)
                     { return WriteText(w, entry.first) && WriteBackSaveInfo(entry.second, w); }) &&
           WriteList(w, r.GlobalSaves,
                     [&](const auto& entry) { return WriteText(w, entry.first) && entry.second.Write(w); }) &&
           WriteList(w, r.Predmets,
                     [&](const SPredmetSave& p)
                     { return WriteText(w, p.Name) && w.WriteI32(p.Count) && w.WriteI32(p.Total); }) &&
           WriteTexts(w, r.DnevnikPages) && w.WriteI32(r.DnevnikPage) && WriteTexts(w, r.BookPages) &&
           w.WriteI32(r.BookPage) &&
           WriteList(w, r.MapLevels, [&](const SMapLevel& l) { return WriteText(w, l.Name) && w.WriteI32(l.State); }) &&
           WriteText(w, r.MapLocation) && WriteText(w, r.TempRolikName) && w.WriteI32(r.MusicIndex) &&
           w.WriteF32(r.MusicVolume) && w.WriteF32(r.MusicTime) && w.WriteBool(r.MapEnabled) &&
           w.WriteBool(r.DnevnikEnabled) && WriteTasks(w, r.TaskList) &&
           WriteList(w, r.TaskGroups,
                     [&](const auto& entry) { return WriteText(w, entry.first) && WriteTasks(w, entry.second); }) &&
           WriteTexts(w, r.HelpMessages) &&
           WriteList(w, r.NamedCounts,
                     [&](const auto& entry) { return WriteText(w, entry.first) && w.WriteI32(entry.second); }) &&
           WriteList(w, r.SosedList,
                     [&](const SSosedInfo& s) {
                         return WriteText(w, s.Name) && WriteText(w, s.Param1) && WriteText(w, s.Param2) &&
                                w.WriteI32(s.Value);
                     }) &&
           w.WriteI32(r.SlotReserved) && WriteTexts(w, r.LoadedPackages);
}

bool WriteTail(qorfile::CFieldWriter& w, const SInfoPlayer& p)
{
    bool ok = w.WriteI32(p.HintTutorial) && w.WriteI32(p.CursorWindows) && w.WriteF32(p.SoundVolume) &&
              w.WriteF32(p.EffectVolume) && w.WriteF32(p.MusikVolume) && w.WriteF32(p.VoiceoverVolume) &&
              w.WriteI32(p.ScreenWidth) && w.WriteI32(p.ScreenHeight) && w.WriteU8(p.ScreenReserved) &&
              w.WriteBool(p.FullScreen) && w.WriteBool(p.MagicMachineShown) && w.WriteBool(p.GameCompleted) &&
              WriteList(w, p.Achievements, [&](int32_t id) { return w.WriteI32(id); });
    for (const SAchievementCounter& counter : p.AchievementCounters)
    {
        ok = ok && w.WriteI32(counter.Value) && w.WriteBool(counter.Reached);
    }
    const SDifficultyInfo& d = p.Difficulty;
    ok = ok && w.WriteI32(d.Level);
    for (bool flag : {d.Tutor, d.Map, d.Morph, d.MorphHover, d.ItemGlow, d.Sparkle, d.Hog, d.Hint, d.Skip})
    {
        ok = ok && w.WriteBool(flag);
    }
    ok = ok && w.WriteI32(d.HintTime) && w.WriteI32(d.SkipTime) && w.WriteU8(p.ReservedFlag2) &&
         w.WriteU8(p.ReservedFlag3) && w.WriteI32(0) && w.WriteI32(p.ExtrasCounter) && w.WriteU8(p.ReservedFlag1);
    for (bool flag : p.TipFlags)
    {
        ok = ok && w.WriteBool(flag);
    }
    ok = ok && w.WriteF32(p.HintTimeA) && w.WriteF32(p.HintTimeB) && w.WriteI32(p.ActionCounter);
    for (bool flag : p.StepFlags)
    {
        ok = ok && w.WriteBool(flag);
    }
    ok = ok && w.WriteI32(p.StepCount) && w.WriteI32(p.QuickPlay ? 1 : 0);
    for (float timer : p.HintRecharge)
    {
        ok = ok && w.WriteF32(timer);
    }
    return ok && w.WriteBool(p.PartFinished) && w.WriteI32(p.CurrentEpisode) && w.WriteI32(p.FinishState1) &&
           w.WriteI32(p.FinishState2) && w.WriteI32(p.ExtrasIndex) && w.WriteBool(p.PanelFlag) && w.WriteF32(p.Time) &&
           w.WriteF32(p.PartTime) && w.WriteF32(p.GlobalTime) && w.WriteBool(p.MenuFlag) &&
           WriteList(w, p.ParrentList,
                     [&](const SParrentPair& pair) { return WriteText(w, pair.Key) && WriteText(w, pair.Value); }) &&
           w.WriteI64(p.LastTime) && w.WriteI64(p.CreatedTime) && WriteText(w, p.PredmetMenuName) &&
           WriteTexts(w, p.PlayedMiniGames) && WriteTexts(w, p.CollectionItems) && WriteTexts(w, p.MorphItems) &&
           WriteTexts(w, p.BonusMiniGames) && WriteTexts(w, p.BonusPuzzles) && WriteTexts(w, p.PlayedRoliki) &&
           w.WriteI32(p.SceneMode) && WriteTexts(w, p.Markers) &&
           w.WriteU32(static_cast<uint32_t>(static_cast<uint64_t>(std::time(nullptr))));
}

// The record stored at a position: record 0 stands in for record 3, and record 1 for record 4, while their flags
// are set.
const SEpisodeSaveInfo& RecordAtPosition(const SInfoPlayer& p, size_t position)
{
    if (position == 3 && p.StoreSlot0AsSlot3)
    {
        return p.Episodes[0];
    }
    if (position == 4 && p.StoreSlot1AsSlot4)
    {
        return p.Episodes[1];
    }
    return p.Episodes[position];
}

// ---- reading

// The stream form of a text (ReadWString's), read in one pass.
bool ReadText(qorfile::CFieldReader& r, std::wstring& text)
{
    return r.ReadCountedUtf16(text, kStreamTextCapacity - 1);
}

// A list count: 0 or less reads no entries; more entries than the remaining bytes hold at `minEntryBytes` each fail.
bool ReadListCount(qorfile::CFieldReader& r, int32_t& count, size_t minEntryBytes)
{
    if (!r.ReadI32(count))
    {
        return false;
    }
    if (count <= 0)
    {
        count = 0;
        return true;
    }
    if (static_cast<size_t>(count) > r.Remaining() / minEntryBytes)
    {
        r.Fail();
        return false;
    }
    return true;
}

// Entries are appended one by one as they read; nothing is reserved from the count.
template <class List, class ReadOne>
bool ReadList(qorfile::CFieldReader& r, List& list, size_t minEntryBytes, ReadOne&& readOne)
{
    int32_t count = 0;
    if (!ReadListCount(r, count, minEntryBytes))
    {
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        typename List::value_type entry{};
        if (!readOne(entry))
        {
            return false;
        }
        list.push_back(std::move(entry));
    }
    return true;
}

// A key met twice keeps its first value, as written (the later one is read and dropped, and noted in `repeated` as
// `what`).
template <class Map, class ReadValue>
bool ReadMap(qorfile::CFieldReader& r, Map& map, size_t minEntryBytes, SRepeatedNames& repeated, const wchar_t* what,
             ReadValue&& readValue)
{
    int32_t count = 0;
    if (!ReadListCount(r, count, minEntryBytes))
    {
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        std::wstring key;
        typename Map::mapped_type value{};
        if (!ReadText(r, key) || !readValue(value))
        {
            return false;
        }
        // Keys are stored in order: the end is the place, found with one comparison (a key met again still keeps
        // its first value).
        const size_t before = map.size();
        const auto at = map.emplace_hint(map.end(), std::move(key), std::move(value));
        if (map.size() == before)
        {
            repeated.Note(what, at->first);
        }
    }
    return true;
}

template <class List> bool ReadTexts(qorfile::CFieldReader& r, List& texts)
{
    return ReadList(r, texts, kTextBytes, [&](std::wstring& text) { return ReadText(r, text); });
}

bool ReadTasks(qorfile::CFieldReader& r, std::vector<STaskSave>& tasks)
{
    return ReadList(r, tasks, kTextIntBytes, [&](STaskSave& t) { return ReadText(r, t.Name) && r.ReadI32(t.Value); });
}

bool ReadEpisode(qorfile::CFieldReader& r, SEpisodeSaveInfo& e, int32_t version, SRepeatedNames& repeated)
{
    const bool ok =
        ReadText(r, e.StepName) && ReadText(r, e.EpisodeName) &&
        ReadList(r, e.PendingPredmets, kPendingBytes,
                 [&](SPendingPredmet& p) {
                     return ReadText(r, p.Name) && r.ReadI32(p.Value1) && r.ReadI32(p.Value2) &&
                            ReadText(r, p.SceneName);
                 }) &&
        ReadText(r, e.WaitingAction1) && ReadText(r, e.WaitingAction2) && ReadText(r, e.WaitingAction3) &&
        e.LogicInfo.Read(r, &repeated) &&
        ReadMap(r, e.BackSaves, kSceneSaveBytes, repeated, L"scene",
                [&](SBackSaveInfo& info) { return info.Read(r, &repeated); }) &&
        ReadMap(r, e.GlobalSaves, kValuesSaveBytes, repeated, L"global list",
                [&](SBaseSaveInfo& info) { return info.Read(r); }) &&
        ReadList(r, e.Predmets, kPredmetBytes,
                 [&](SPredmetSave& p) { return ReadText(r, p.Name) && r.ReadI32(p.Count) && r.ReadI32(p.Total); }) &&
        ReadTexts(r, e.DnevnikPages) && r.ReadI32(e.DnevnikPage) && ReadTexts(r, e.BookPages) &&
        r.ReadI32(e.BookPage) &&
        ReadList(r, e.MapLevels, kTextIntBytes,
                 [&](SMapLevel& l) { return ReadText(r, l.Name) && r.ReadI32(l.State); }) &&
        ReadText(r, e.MapLocation) && ReadText(r, e.TempRolikName) && r.ReadI32(e.MusicIndex) &&
        r.ReadF32(e.MusicVolume) && r.ReadF32(e.MusicTime) && r.ReadBool(e.MapEnabled) &&
        r.ReadBool(e.DnevnikEnabled) && ReadTasks(r, e.TaskList) &&
        ReadMap(r, e.TaskGroups, kTaskGroupBytes, repeated, L"task group",
                [&](std::vector<STaskSave>& tasks) { return ReadTasks(r, tasks); }) &&
        ReadTexts(r, e.HelpMessages) &&
        ReadMap(r, e.NamedCounts, kTextIntBytes, repeated, L"count",
                [&](int32_t& value) { return r.ReadI32(value); }) &&
        ReadList(r, e.SosedList, kSosedBytes,
                 [&](SSosedInfo& s) {
                     return ReadText(r, s.Name) && ReadText(r, s.Param1) && ReadText(r, s.Param2) && r.ReadI32(s.Value);
                 }) &&
        r.ReadI32(e.SlotReserved);
    return ok && (version < 3 || ReadTexts(r, e.LoadedPackages));
}

bool ReadTail(qorfile::CFieldReader& r, SInfoPlayer& p, int32_t version)
{
    bool ok = r.ReadI32(p.HintTutorial) && r.ReadI32(p.CursorWindows) && r.ReadF32(p.SoundVolume) &&
              r.ReadF32(p.EffectVolume) && r.ReadF32(p.MusikVolume) && r.ReadF32(p.VoiceoverVolume) &&
              r.ReadI32(p.ScreenWidth) && r.ReadI32(p.ScreenHeight) && r.ReadU8(p.ScreenReserved) &&
              r.ReadBool(p.FullScreen) && r.ReadBool(p.MagicMachineShown) && r.ReadBool(p.GameCompleted) &&
              ReadList(r, p.Achievements, kIntBytes, [&](int32_t& id) { return r.ReadI32(id); });
    for (SAchievementCounter& counter : p.AchievementCounters)
    {
        ok = ok && r.ReadI32(counter.Value) && r.ReadBool(counter.Reached);
    }
    SDifficultyInfo& d = p.Difficulty;
    ok = ok && r.ReadI32(d.Level);
    if (d.Level >= 4)
    {
        d.Level = 3;
    }
    else if (d.Level < -1)
    {
        d.Level = -1;
    }
    for (bool* flag : {&d.Tutor, &d.Map, &d.Morph, &d.MorphHover, &d.ItemGlow, &d.Sparkle, &d.Hog, &d.Hint, &d.Skip})
    {
        ok = ok && r.ReadBool(*flag);
    }
    ok = ok && r.ReadI32(d.HintTime) && r.ReadI32(d.SkipTime) && r.ReadU8(p.ReservedFlag2) &&
         r.ReadU8(p.ReservedFlag3) && r.ReadI32(p.Reserved) && r.ReadI32(p.ExtrasCounter) && r.ReadU8(p.ReservedFlag1);
    for (bool& flag : p.TipFlags)
    {
        ok = ok && r.ReadBool(flag);
    }
    ok = ok && r.ReadF32(p.HintTimeA) && r.ReadF32(p.HintTimeB) && r.ReadI32(p.ActionCounter);
    for (bool& flag : p.StepFlags)
    {
        ok = ok && r.ReadBool(flag);
    }
    int32_t quickPlay = 0;
    ok = ok && r.ReadI32(p.StepCount) && r.ReadI32(quickPlay);
    p.QuickPlay = quickPlay != 0;
    // Stops at the first failed field: g++ 12 at -O3 otherwise peels the loop's short-circuit into a write it
    // believes lands past the array.
    for (size_t i = 0; ok && i < p.HintRecharge.size(); ++i)
    {
        ok = r.ReadF32(p.HintRecharge[i]);
    }
    ok = ok && r.ReadBool(p.PartFinished) && r.ReadI32(p.CurrentEpisode);
    // The index selects one of the five records everywhere after the read: a damaged one is a damaged file.
    if (ok && (p.CurrentEpisode < 0 || p.CurrentEpisode >= kEpisodeSaveCount))
    {
        r.Fail();
        return false;
    }
    ok = ok && r.ReadI32(p.FinishState1) && r.ReadI32(p.FinishState2) && r.ReadI32(p.ExtrasIndex) &&
         r.ReadBool(p.PanelFlag) && r.ReadF32(p.Time) && r.ReadF32(p.PartTime) && r.ReadF32(p.GlobalTime) &&
         r.ReadBool(p.MenuFlag) &&
         ReadList(r, p.ParrentList, kPairBytes,
                  [&](SParrentPair& pair) { return ReadText(r, pair.Key) && ReadText(r, pair.Value); }) &&
         r.ReadI64(p.LastTime) && r.ReadI64(p.CreatedTime) && ReadText(r, p.PredmetMenuName) &&
         ReadTexts(r, p.PlayedMiniGames) && ReadTexts(r, p.CollectionItems) && ReadTexts(r, p.MorphItems) &&
         ReadTexts(r, p.BonusMiniGames) && ReadTexts(r, p.BonusPuzzles) && ReadTexts(r, p.PlayedRoliki) &&
         r.ReadI32(p.SceneMode) && (version < 2 || ReadTexts(r, p.Markers));
    uint32_t saveTime = 0;
    return ok && r.ReadU32(saveTime);
}

// The file's length through Seek and Tell, the file left at its start; -1 when it cannot be told.
int64_t FileLength(qorfile::CBaseFile& file)
{
    if (file.Seek(0, SEEK_END) != 0)
    {
        return -1;
    }
    const int64_t length = file.Tell();
    if (length < 0 || file.Seek(0, SEEK_SET) != 0)
    {
        return -1;
    }
    return length;
}

// Reads Version and FileSize and checks them against the length (compared in 64 bits, so no length wraps).
bool ReadHead(qorfile::CBaseFile& file, int64_t length, int32_t& version)
{
    uint8_t head[kVersionBytes] = {};
    if (length < static_cast<int64_t>(kVersionBytes) || file.Read(head, 1, kVersionBytes) != kVersionBytes)
    {
        return false;
    }
    qorfile::CFieldReader r(head, sizeof(head));
    int32_t fileSize = 0;
    r.ReadI32(version);
    r.ReadI32(fileSize);
    return version >= 1 && version <= CBasePlayers::kSaveVersion && static_cast<int64_t>(fileSize) == length;
}

// The fields of the image in their order, the size field 0.
bool WriteImageFields(qorfile::CFieldWriter& w, const SInfoPlayer& player)
{
    bool ok = w.WriteI32(CBasePlayers::kSaveVersion) && w.WriteI32(0);
    for (size_t position = 0; position < kEpisodeSaveCount; ++position)
    {
        const SEpisodeSaveInfo& record = RecordAtPosition(player, position);
        ok = ok && w.WriteI32(record.ProgressCount) && w.WriteI32(record.CompletionCount);
    }
    ok = ok && WriteText(w, player.Name);
    for (size_t position = 0; position < kEpisodeSaveCount; ++position)
    {
        ok = ok && WriteEpisode(w, RecordAtPosition(player, position));
    }
    ok = ok && WriteTail(w, player);
    return ok;
}
} // namespace

bool CBasePlayers::MakePlayerImage(const SInfoPlayer& player, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (player.Name.empty())
    {
        return true;
    }
    // The fields go straight into `bytes`, reusing its room.
    qorfile::CFieldWriter w(std::move(bytes));
    const bool ok = WriteImageFields(w, player);
    bytes = w.TakeBytes();
    if (!ok || bytes.size() > UINT32_MAX)
    {
        bytes.clear();
        return false;
    }
    const auto size = static_cast<uint32_t>(bytes.size());
    for (size_t i = 0; i < 4; ++i)
    {
        bytes[4 + i] = static_cast<uint8_t>(size >> (8 * i));
    }
    return true;
}

bool CBasePlayers::WritePlayer(const SInfoPlayer& player, const FilePtr& file)
{
    if (!file)
    {
        return false;
    }
    if (player.Name.empty())
    {
        return true;
    }
    qorfile::CFieldWriter w;
    const bool ok = WriteImageFields(w, player);
    const std::vector<uint8_t>& bytes = w.Bytes();
    if (!ok || bytes.size() > UINT32_MAX || file->Write(bytes.data(), static_cast<unsigned>(bytes.size()), 1) != 1)
    {
        return false;
    }
    const int64_t end = file->Tell();
    if (end < 0 || file->Seek(4, SEEK_SET) != 0)
    {
        return false;
    }
    qorfile::CFieldWriter size;
    size.WriteU32(static_cast<uint32_t>(static_cast<uint64_t>(end)));
    return file->Write(size.Bytes().data(), 1, 4) == 4 && file->Seek(0, SEEK_END) == 0;
}

bool CBasePlayers::ReadPlayer(SInfoPlayer& player, const FilePtr& file)
{
    player.Clear();
    if (!file)
    {
        return false;
    }
    const int64_t length = FileLength(*file);
    int32_t version = 0;
    if (length <= 0 || !ReadHead(*file, length, version))
    {
        return false;
    }
    // FileSize equals the length, so the rest is below 2 GiB and all of it belongs to the file.
    std::vector<uint8_t> rest(static_cast<size_t>(length) - kVersionBytes);
    if (!rest.empty() && file->Read(rest.data(), static_cast<unsigned>(rest.size()), 1) != 1)
    {
        return false;
    }
    qorfile::CFieldReader r(rest.data(), rest.size());
    bool ok = true;
    for (SEpisodeSaveInfo& record : player.Episodes)
    {
        ok = ok && r.ReadI32(record.ProgressCount) && r.ReadI32(record.CompletionCount);
    }
    ok = ok && ReadText(r, player.Name);
    SRepeatedNames repeated;
    for (SEpisodeSaveInfo& record : player.Episodes)
    {
        ok = ok && ReadEpisode(r, record, version, repeated);
    }
    if (!ok || !ReadTail(r, player, version))
    {
        return false;
    }
    // The game writes each name once a list: a name met again is an edited or damaged file. The first of each stands,
    // as written, and the rest is said once, whatever their number.
    if (repeated.count > 0)
    {
        QOR_LOG_WARNING("",
                        L"CBasePlayers::ReadPlayer. %d saved records name a place read before in the same list (first: "
                        L"%ls); the first of each, as written, kept",
                        repeated.count, repeated.first.c_str());
    }
    // The one check of what the profile holds against what the game writes.
    RefuseUnwrittenSavedValues(player);
    return true;
}

bool CBasePlayers::IsValidPlayerFile(const FilePtr& file)
{
    if (!file)
    {
        return false;
    }
    const int64_t length = FileLength(*file);
    int32_t version = 0;
    return length > 0 && ReadHead(*file, length, version);
}

} // namespace qorgame
