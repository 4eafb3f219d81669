#pragma once
// The player manager: the stored profiles in the per-user "save" folder and their files, and the binary save file of
// a profile.
//
// Folder: one file per profile, "<file name>.dat" (PlayerFileName: the name lowered, with the characters that would
// leave the folder or hide the file escaped), its copy ".olds" after every save and ".oldr" after the read-back of
// every 11th save, the marker "last_operation.idat" naming the file being read while profiles load, and
// "backup_error_2023-03-07" with the damaged files set aside and zip archives of the folder. A save is written
// whole into memory first and put on disk in one transfer by the engine's disk stream, which replaces the old file
// only at a successful close, so a failed or interrupted save leaves the previous one. A save's copies are the same
// image written again the same way, and the copies made while loading go through qorfile::CopyDiskFile, so a failed
// copy leaves the previous copy. Damaged files are set aside, never deleted.
//
// The save file: version 3 is written, versions 1 to 3 are read. WritePlayer writes version 3; ReadPlayer reads
// versions 1 to 3 (version 2 has no LoadedPackages in its records, version 1 neither those nor Markers);
// IsValidPlayerFile is the head check (a version 1 to 3 and a FileSize equal to the file's length).
//
// The file, little-endian with no padding: Version, FileSize, then for positions 0 to 4 the pair ProgressCount,
// CompletionCount (48 bytes of head), Name, the five record bodies and the profile's tail. Position 3 holds record 0
// while StoreSlot0AsSlot3 is set, position 4 record 1 while StoreSlot1AsSlot4 is set; the reader fills record i from
// position i. Texts are counted UTF-16LE (at most 259 units kept), lists an int32 count and their entries (maps in
// the UTF-16 order of their keys), a bool32 an int32 read as true when not 0, a flag one byte read likewise.
//
// Both routines reach the file only through Read, Write, Seek and Tell, so an in-memory engine file serves as well
// as a disk file. They log nothing: the messages and the recovery are the caller's. Main thread only.

#include <string>
#include <vector>

#include "core/Mutex.h"
#include "logic/WideStringStream.h"
#include "saves/InfoPlayer.h"

namespace qorgame
{

class CBasePlayers
{
public:
    // The version the writer writes.
    static constexpr int32_t kSaveVersion = 3;

    // Empties the manager's string list of the program and reserves room for 20 profiles.
    CBasePlayers();
    CBasePlayers(const CBasePlayers&) = delete;
    CBasePlayers& operator=(const CBasePlayers&) = delete;
    virtual ~CBasePlayers() = default;

    // Fills Players from the save folder: restores a missing ".dat" from its ".olds" (then ".oldr"), sets aside files
    // whose head is damaged, and reads each profile from the first of its copies that reads, beginning after the copy
    // the marker names (a crash while reading it). A profile none of whose copies reads is queued in PendingDeletes.
    // The folder is archived once when anything was damaged. The marker names a copy only while that copy is read,
    // so a stop at any other moment (the copies made after a good read) costs no file that read.
    void LoadPlayers();
    int32_t GetPlayerCount();
    // Copies the first profile (in the order of the folder's names); false when there is none.
    bool GetFirstPlayer(SInfoPlayer& out);
    // The index of the first profile whose name equals `name` ignoring letter case, copied into `out`; -1 when none.
    int32_t GetPlayerByName(const std::wstring& name, SInfoPlayer& out);
    int32_t FindPlayerIndex(const std::wstring& name);
    // Stores the current profile in Players (a new name also sets aside files left under it) and saves it.
    void SaveCurrentPlayer(bool unlockEarly);
    // Writes the profile's file and its backups (nothing for an empty name). A failure is logged and keeps the old
    // file and its copies. With a slot-copy flag set, the profile takes its records and saved fields back from the
    // file written, keeps its memory-only fields, and both flags are cleared.
    void SavePlayer(SInfoPlayer& player, bool unlockEarly);
    // Rewrites the nine option fields of the current profile into its stored file, which must read in full first.
    void SetOptionsInfoPlayer();
    // Archives the folder when a profile failed to load, then sets aside the files of the first queued profile.
    void DeletePendingPlayerFiles();
    // Sets aside the files stored under the current profile's name.
    void DeletePlayerFiles();
    // The file name (no folder, ".dat" included) of a profile name; names equal ignoring letter case share it.
    static std::wstring PlayerFileName(const std::wstring& name);

    // The head check on a file by path (the write cache drops the file first); false when it cannot be opened.
    bool IsValidPlayerFile(const std::wstring& path);
    // Opens the file for reading and reads it into `player`.
    bool LoadPlayerFile(SInfoPlayer& player, const std::wstring& path);
    // The save folder: the root save path joined with SaveSubFolder.
    std::wstring GetSaveFolder() const;

    const std::vector<SInfoPlayer>& GetPlayers() const { return Players; }
    const std::vector<std::wstring>& GetPendingDeletes() const { return PendingDeletes; }

    // Writes the whole profile from the file's position, then stores the position reached as FileSize at offset 4
    // and seeks back to the end. A profile with an empty Name writes nothing and succeeds. False at the first failed
    // write or seek; the file then holds a part of the profile with FileSize 0.
    static bool WritePlayer(const SInfoPlayer& player, const FilePtr& file);
    // The image WritePlayer writes, into `bytes` (its size field set); false when a field cannot be written.
    static bool MakePlayerImage(const SInfoPlayer& player, std::vector<uint8_t>& bytes);
    // Clears `player` and reads a whole file into it. False for an empty file, a version outside 1 to 3, a FileSize
    // other than the length, a short read, a negative text count, a list count that the remaining bytes cannot hold
    // at the smallest size of its entries, a CurrentEpisode outside 0 to 4 or a failed embedded record; `player` is
    // then partly filled and is to be discarded. A list count of 0 or less reads no entries; a map key met twice
    // keeps its first value; Difficulty.Level is clamped to -1 .. 3.
    static bool ReadPlayer(SInfoPlayer& player, const FilePtr& file);
    // The head check: false when the file cannot say its length, is shorter than its head, or its head is not valid.
    // The file is left after its head.
    static bool IsValidPlayerFile(const FilePtr& file);

protected:
    // SaveSubFolder becomes "save" when root\save exists or can be made with its parents, else empty.
    void UpdateSaveFolder();
    // Zips every file of the save folder into the archive folder; a failure is logged.
    void ArchiveBadSaves();
    void WriteLastOperation(const std::wstring& markerPath, const std::wstring& fileName);
    // Copies the file into the archive folder under its name and the date, then deletes it; false (the file kept)
    // when the copy fails. Logged as an error in either case.
    bool SetAside(const std::wstring& path);
    // Writes the profile's image to the path in one transfer and closes it; false when anything fails.
    bool WriteImage(const SInfoPlayer& player, const std::wstring& path);
    // Writes a made image to the path the same way (a new file beside it, renamed into place at a good close),
    // through a file of the given type: the save file's write buffer, or the plain disk stream for a copy.
    bool WriteImageBytes(const std::vector<uint8_t>& bytes, const std::wstring& path, unsigned fileType);
    // The archive folder, made when missing; empty when it cannot be made.
    std::wstring GetArchiveFolder();

    qorcore::CMutex ListMutex;
    qorcore::CMutex FileMutex;
    std::vector<SInfoPlayer> Players;
    std::vector<std::wstring> PendingDeletes;
    std::wstring SaveSubFolder;
    int32_t HasBadSaves = 0;
};

// The program's player manager: null until the game object installs it (not owned).
CBasePlayers* GetPlayersManager();
void SetPlayersManager(CBasePlayers* manager);
// The manager's string list of the program.
std::vector<std::string>& GetPlayersStringList();

} // namespace qorgame
