#pragma once
// The player manager: the binary save file of a profile. WritePlayer writes version 3; ReadPlayer reads versions 1 to
// 3 (version 2 has no LoadedPackages in its records, version 1 neither those nor Markers); IsValidPlayerFile is the
// head check (a version 1 to 3 and a FileSize equal to the file's length).
//
// The file, little-endian with no padding: Version, FileSize, then for positions 0 to 4 the pair ProgressCount,
// CompletionCount (48 bytes of head), Name, the five record bodies and the profile's tail. Position 3 holds record 0
// while StoreSlot0AsSlot3 is set, position 4 record 1 while StoreSlot1AsSlot4 is set; the reader fills record i from
// position i. Texts are counted UTF-16LE (at most 259 units kept), lists an int32 count and their entries (maps in
// the UTF-16 order of their keys), a bool32 an int32 read as true when not 0, a flag one byte read likewise.
//
// Both routines reach the file only through Read, Write, Seek and Tell, so an in-memory engine file serves as well
// as a disk file. They log nothing: the messages and the recovery are the caller's. Main thread only.

#include "logic/WideStringStream.h"
#include "saves/InfoPlayer.h"

namespace qorgame
{

class CBasePlayers
{
public:
    // The version the writer writes.
    static constexpr int32_t kSaveVersion = 3;

    // Writes the whole profile from the file's position, then stores the position reached as FileSize at offset 4
    // and seeks back to the end. A profile with an empty Name writes nothing and succeeds. False at the first failed
    // write or seek; the file then holds a part of the profile with FileSize 0.
    static bool WritePlayer(const SInfoPlayer& player, const FilePtr& file);
    // Clears `player` and reads a whole file into it. False for an empty file, a version outside 1 to 3, a FileSize
    // other than the length, a short read, a negative text count, a list count that the remaining bytes cannot hold
    // at the smallest size of its entries, a CurrentEpisode outside 0 to 4 or a failed embedded record; `player` is
    // then partly filled and is to be discarded. A list count of 0 or less reads no entries; a map key met twice
    // keeps its first value; Difficulty.Level is clamped to -1 .. 3.
    static bool ReadPlayer(SInfoPlayer& player, const FilePtr& file);
    // The head check: false when the file cannot say its length, is shorter than its head, or its head is not valid.
    // The file is left after its head.
    static bool IsValidPlayerFile(const FilePtr& file);
};

} // namespace qorgame
