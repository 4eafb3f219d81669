#pragma once
// What the game writes into a profile's scene records and progress counters, checked once where a profile is read
// back: a record holding a value the game never writes (a flag without its mask bit, a bit of no field, two
// top-render modes, a state other than 0, 1 and 3) is dropped whole, so its object starts as in a new game, never
// with part of a damaged word applied; a progress counter below 0 (the game counts up from 0) starts at 0 again. Each
// refusal is one warning. The scene's counters are checked against the episode's own where the saved game meets the
// episode (CheckSavedCounters).

#include <string>

#include "logic/LogicInfo.h"
#include "saves/BaseSaveInfo.h"

namespace qorgame
{

class SInfoPlayer;

// The object states a scene writes into its records: 0 (closed), 1 (open) and 3 (done).
bool IsWrittenRecordState(int32_t state);
// Whether the game writes such a record: every flag with its mask bit, no bit of no field, at most one top-render
// mode, a state the game writes.
bool IsWrittenSaveValue(const SSaveValue& value);
// The warning for a record refused: "<who>. Saved record <name> of <scene> holds mask <m> and flags <f>, which the
// game never writes; the object starts as in a new game".
void ReportUnwrittenSaveValue(const wchar_t* who, const std::wstring& scene, const SSaveValue& value);
// The records of one list refused together, said in one line: for one, the warning above; for more, "<who>. <n> saved
// records of <scene> hold what the game never writes (first: <name>, mask <m> and flags <f>); their objects start as
// in a new game". A profile may hold any number of them.
void ReportUnwrittenSaveValues(const wchar_t* who, const std::wstring& scene, const SSaveValue& first, int32_t count);
// The records dropped since the last read, by the scene (or region) whose list held them and the record's name: the
// scene's start opens such an object again when its logic value is open, as the logic's Open did in a new game
// (its record was its only way to show). A read starts the list afresh. Main thread only.
void NoteDroppedRecord(const std::wstring& scene, const std::wstring& name);
// Whether the record was dropped, forgetting it.
bool TakeDroppedRecord(const std::wstring& scene, const std::wstring& name);
// Drops the records the game never writes from the list in one pass, said together (ReportUnwrittenSaveValues), each
// noted (NoteDroppedRecord) under `owner` unless it is empty; how many were dropped.
int32_t DropUnwrittenSaveValues(const wchar_t* who, const std::wstring& scene, SBaseSaveInfo& values,
                                const std::wstring& owner);
// The profile's scene records of all five game parts (scene, region and global records) and its progress counters,
// checked as above.
void RefuseUnwrittenSavedValues(SInfoPlayer& player);
// The saved counters of the scenes and regions (what remains to be done, End, and the pending first entry, Beg) meet
// the episode's own, `fresh`: the game only counts them down from those, to 0, so a saved number above its
// episode's or below 0 takes the episode's, with one warning ("<who>. Saved counter of <place> holds <n> to do (End),
// which the game never writes; the episode's <m> taken", or "to begin (Beg)"). A place the episode does not count
// keeps its numbers: nothing of the game reads them.
void CheckSavedCounters(const wchar_t* who, const SLogicInfo& fresh, SLogicInfo& saved);

} // namespace qorgame
