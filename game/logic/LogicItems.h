#pragma once
// Two small records of the logic. SLogicPredmetInfo: what the actions of a game part say about items, filled while
// the actions load (needed counts of "push" tasks, and which items may be used on which zone) and asked by the scenes
// when the player uses an item on a zone; never saved, rebuilt with the actions. SHelpMessage: one message of a
// help-message chain. Main thread only.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "files/FieldStream.h"

namespace qorgame
{

// Names and keys ordered by their UTF-16 code units, the order the game's files keep.
using SLogicNameSet = std::set<std::wstring, qorfile::SUtf16Less>;
template <class T> using SLogicNameMap = std::map<std::wstring, T, qorfile::SUtf16Less>;

struct SLogicPredmetInfo
{
    // Links: link group A (the scenes use "push" and "hpush") -> zone or object B -> item names.
    using LinkTable = SLogicNameMap<SLogicNameMap<SLogicNameSet>>;

    // Pieces of an item the player must gather; only counts above 1 are stored.
    SLogicNameMap<int32_t> neededCounts;
    LinkTable complexLinks;
    LinkTable simpleLinks;

    // The item's count becomes `count` unless the stored one is at least as large.
    void SetNeededCount(const std::wstring& item, int32_t count);
    // 0 when the item has no count.
    int32_t GetNeededCount(const std::wstring& item) const;
    // Adds the item under A and B of the simple links for the kind "simple", of the complex links for "complex"
    // (either in any ASCII letter case); any other kind adds nothing.
    void AddLink(const std::wstring& item, const std::wstring& kind, const std::wstring& a, const std::wstring& b);
    // The simple links under A and B, replacing `names`; false (and `names` untouched) when A or B is absent.
    bool GetLinkedNames(const std::wstring& a, const std::wstring& b, SLogicNameSet& names) const;
    // The same on the complex links under "push" and B.
    bool GetPushLinkedNames(const std::wstring& b, SLogicNameSet& names) const;
    void Clear();

    bool operator==(const SLogicPredmetInfo&) const = default;
};

struct SHelpMessage
{
    std::wstring NameCharacter;
    std::wstring TextName;
    std::wstring TextGroup;
    std::wstring SoundName;
    std::wstring DialogPath;
    float LifeTime = 0.0f;
    bool Overwrite = false;

    SHelpMessage() { Clear(); }
    // Empty texts in the text group "k_help_message_window", no life time, no overwrite.
    void Clear();
};

} // namespace qorgame
