#pragma once
// What the game writes into a profile, checked once where a profile is read back, and the one place that says so:
// a scene record holding a value the game never writes (a flag without its mask bit, a bit of no field, two
// top-render modes, a state other than 0, 1 and 3) loses every value, its name kept with nothing set, so its object
// starts as in a new game, never with part of a damaged word applied, and the scene's start can tell which record it
// was (an open object whose record holds no state opens as the logic's Open opened it); a saved position the game
// never writes leaves its record (the scene's own placement is kept); a progress counter below 0 (the game counts up
// from 0) and a volume outside 0 to 1 take a new game's value. Each refusal is one warning (the positions' one for
// all, with their count). The scene's counters meet the episode's own where the saved game meets the episode
// (CheckSavedCounters). Nothing here keeps a note in memory: what a refusal leaves is what the profile holds, and the
// next save writes it as read.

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
// Whether a saved position is one the game writes: every coordinate a number within a million units of the origin (a
// scene spans a few thousand; a million is hundreds of screens away). Any other would reach every matrix and distance
// built from the object: pieces placed through it, a travel that never ends.
bool IsWrittenSavePosition(const qormath::Vec3<float>& position);
// Takes out of the list's records each position the game never writes, as the game's own ClearPosition does (a record
// left with nothing goes); how many were taken out, `firstRefused` naming the first ("<record> of <scene>").
int32_t RefuseUnwrittenSavePositions(const std::wstring& scene, SBaseSaveInfo& values, std::wstring& firstRefused);
// The records of one list refused together, said in one line: for one, the warning above; for more, "<who>. <n> saved
// records of <scene> hold what the game never writes (first: <name>, mask <m> and flags <f>); their objects start as
// in a new game". A profile may hold any number of them.
void ReportUnwrittenSaveValues(const wchar_t* who, const std::wstring& scene, const SSaveValue& first, int32_t count);
// Empties the records the game never writes in the list (the name kept, nothing set), in one pass, said together
// (ReportUnwrittenSaveValues); how many were emptied.
int32_t DropUnwrittenSaveValues(const wchar_t* who, const std::wstring& scene, SBaseSaveInfo& values);
// The numbers a logic value of an object's list or a task's state holds as the game writes them: 0 (closed, as an
// absent value reads), 1 open, 3 done, and 2, which the episode's visibility queries count as shown.
bool IsWrittenObjectNumber(int32_t number);
// A volume as the game writes it: 0 to 1. A volume it never writes takes kNewGameVolume, the volume the game's
// settings start with.
constexpr float kNewGameVolume = 0.8f;
bool IsWrittenVolume(float volume);
// The profile's scene records of all five game parts (scene, region and global records), its progress counters and
// its volumes, checked as above.
void RefuseUnwrittenSavedValues(SInfoPlayer& player);
// The saved counters of the scenes and regions (what remains to be done, End, and the pending first entry, Beg) meet
// the episode's own, `fresh`. The game counts them down from the episode's numbers with no floor (a replay lowers the
// End of scenes long ended), so any number below 0 keeps its meaning, unreported; only a number above the episode's
// own, which the game cannot reach, takes the episode's, with one warning ("<who>. Saved counter of <place> holds <n>
// to do (End), which the game never writes; the episode's <m> taken", or "to begin (Beg)"). A scene's End that the
// episode lowers only by its finds (each deletion action "del_<group>_<name>" of the scene lowers it once, at once,
// and the episode starts it at their number) is what the saved values say: the finds whose value is not done (3).
// A saved End other than that takes it, with one warning ("<who>. Saved counter of <place> holds <n> to do (End),
// but its finds leave <m>; <m> taken"). The values are `saved`'s own. A place the episode does not count keeps its
// numbers: nothing of the game reads them.
void CheckSavedCounters(const wchar_t* who, const SLogicInfo& fresh, SLogicInfo& saved);

} // namespace qorgame
