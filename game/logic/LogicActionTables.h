#pragma once
// The action groups of one game part filed by place: the part's own, each scene's ("back") and each of its regions',
// and each global region's. One copy lives in the logic record of every loaded game part; the player's save slot
// keeps a copy, of which the save file stores only each group's run counter, so a saved game resumes with its
// counters over freshly loaded actions (TakeRunCounts). The episode cache stores whole groups (the full form).
//
// Maps are keyed by exact names ordered by their UTF-16 code units, so they are written in the order the game's
// files keep. Names read by the run-count readers keep at most 199 units. Duplicate keys in a stream are reported on
// the default channel ("Duplicate name actions %s", "Duplicate name region %s", "Duplicate name back %s"); the
// first entry stays and reading goes on. Every other fault fails the read, leaving what was read. Main thread only.

#include <list>
#include <string>

#include "logic/LogicAction.h"
#include "logic/LogicItems.h"

namespace qorgame
{

// Groups by name; the map owns them.
using SLogicActionMap = SLogicNameMap<SLogicActionGroup>;

struct SLogicBackActions
{
    // The scene's own groups, and each region's.
    SLogicActionMap actions;
    SLogicNameMap<SLogicActionMap> regions;

    void Clear();
    void Copy(const SLogicBackActions& source);
    // Scene map, then the regions in key order (name, map); clears the record first.
    bool WriteRunCounts(qorfile::CFieldWriter& writer) const;
    bool ReadRunCounts(const FilePtr& file);
    bool ReadRunCounts(qorfile::CFieldReader& reader);

    bool operator==(const SLogicBackActions&) const = default;
};

struct SLogicActionTables
{
    SLogicActionMap actions;
    SLogicNameMap<SLogicBackActions> backs;
    SLogicNameMap<SLogicActionMap> regions;
    // Actions file -> names of the groups read from it, in load order; never streamed.
    SLogicNameMap<std::list<std::wstring>> files;

    void Clear();
    void Copy(const SLogicActionTables& source);
    // For every group present here and in `source` (part, scene, scene region and global region maps alike), takes
    // the source's run counter; nothing is added or removed.
    void TakeRunCounts(const SLogicActionTables& source);
    bool WriteRunCounts(const FilePtr& file) const;
    bool ReadRunCounts(const FilePtr& file);
    bool WriteRunCounts(qorfile::CFieldWriter& writer) const;
    bool ReadRunCounts(qorfile::CFieldReader& reader);

    bool operator==(const SLogicActionTables&) const = default;
};

void ClearActionMap(SLogicActionMap& map);
// Clears the target, then copies every group of the source under its key.
void CopyActionMap(SLogicActionMap& target, const SLogicActionMap& source);
// For every key of `target` that `source` also holds, the target group takes the source group's Ref. A null source
// changes nothing.
void TakeRunCounts(SLogicActionMap& target, const SLogicActionMap* source);

// Run-count form of one map: int32 number, then per entry in key order its key, the group's Name and its Ref. The
// reader clears the map and makes groups holding only Name, Ref and Ret 1.
bool WriteActionRunCounts(const SLogicActionMap& map, const FilePtr& file);
bool ReadActionRunCounts(SLogicActionMap& map, const FilePtr& file);
bool WriteActionRunCounts(const SLogicActionMap& map, qorfile::CFieldWriter& writer);
bool ReadActionRunCounts(SLogicActionMap& map, qorfile::CFieldReader& reader);

// Full form of one map (the episode cache): int32 number, then each group in key order in its full form. The
// reader adds to `map`: a group with no actions, no blocks and Ret other than 0 is dropped, one whose name is held
// already is dropped; every action read feeds `items`. It stops with false at the first group that does not read.
bool WriteActionGroups(const SLogicActionMap& map, const FilePtr& file);
bool ReadActionGroups(SLogicActionMap& map, const FilePtr& file, SLogicPredmetInfo* items);
bool WriteActionGroups(const SLogicActionMap& map, qorfile::CFieldWriter& writer);
bool ReadActionGroups(SLogicActionMap& map, qorfile::CFieldReader& reader, SLogicPredmetInfo* items);

// True and the group's position when `map` holds `name` (exact); false and the end position otherwise.
bool FindActionsByName(SLogicActionMap& map, const std::wstring& name, SLogicActionMap::iterator& position);

// Game-panel actions: keys longer than 8 characters that begin with "gpanel_mc" in any ASCII letter case. With no
// word (null) the first such key answers true. Otherwise a key matches when the first occurrence of `word`
// after the prefix stands after a '_' and before a '_' or the key's end.
bool FindGamePanelAction(const SLogicActionMap& map, const wchar_t* word);
// Over the same keys, the text after the first '_' behind the prefix split at '_' into non-empty pieces: a key of
// exactly two pieces whose first equals `word` gives the second, or whose second equals `word` gives the first.
// False with `name` empty when no key does.
bool GetGamePanelActionName(const SLogicActionMap& map, const std::wstring& word, std::wstring& name);

} // namespace qorgame
