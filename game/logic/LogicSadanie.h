#pragma once
// Tasks ("sadanie"): something the player completes in pieces (a complex item assembled from parts, an object
// pushed together from several items, a hidden-object list). They live in the `tasks` map of SLogicInfo, by group
// ("find", "push", "hog", ...); the operations on them are SLogicInfo's (LogicInfo.h). Stream form inside the save
// file: little-endian int32, texts in the wide-string form. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "logic/LogicItems.h"
#include "logic/WideStringStream.h"

namespace qorgame
{

// One piece: plain data of fixed size, its name at most 49 characters.
struct SLogicSadanieKusok
{
    // Numbered from 1 by the episode.
    int32_t number = 0;
    // True while the piece still has to be done.
    bool active = false;
    int32_t value = 0;
    wchar_t Name[kStreamPieceNameCapacity] = {};

    bool operator==(const SLogicSadanieKusok&) const = default;
};

struct SLogicSadanie
{
    std::wstring Name;
    // 1 while active, 3 when done; 0 is what a missing task reads as.
    int32_t state = 0;
    bool flag = false;
    // One byte in the stream; the hidden-object list reads it.
    uint8_t mark = 0;
    std::vector<SLogicSadanieKusok> kuski;
    std::wstring text;
    SLogicNameSet names;

    // Name, state, flag, mark, the pieces (number, active, value, name), text, the names.
    bool Write(qorfile::CFieldWriter& writer) const;
    // Replaces the whole record; a piece name keeps 49 units, the rest of it is skipped.
    bool Read(qorfile::CFieldReader& reader);

    bool operator==(const SLogicSadanie&) const = default;
};

using SLogicSadanieList = std::vector<SLogicSadanie>;

// A task list: int32 number, then each task. The reader empties the list and appends each task read; it stops with
// false at the first task that does not read.
bool WriteSadanieList(const SLogicSadanieList& list, qorfile::CFieldWriter& writer);
bool ReadSadanieList(SLogicSadanieList& list, qorfile::CFieldReader& reader);
bool WriteSadanieList(const SLogicSadanieList& list, const FilePtr& file);
bool ReadSadanieList(SLogicSadanieList& list, const FilePtr& file);

} // namespace qorgame
