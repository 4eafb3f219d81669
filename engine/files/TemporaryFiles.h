#pragma once
// The temporary files through which a file is replaced: every writer that puts a new file in place of an old one
// (the disk stream, and through it the settings, profiles, logs, caches and archives) takes its temporary file here,
// so that one rule names them all and the start's sweep knows every one of them, and nothing else.
//
// A temporary file is "." + the target's name + ".tmp-" + 16 random hexadecimal digits, beside the target, made by
// an exclusive create: a name that is taken (a leftover of a write cut short, whatever its number) is never opened,
// only passed over for another random one, so no number of leftovers can make a write fail.

#include <string>
#include <vector>

namespace qorfile
{

// Makes a new, empty file beside `targetOsPath` under a fresh temporary name (never an existing file, never through
// a link). Its descriptor, open for reading and writing and closed on exec, with its path in `tempOsPath`; -1 with
// errno set when no file can be made there (`tempOsPath` then empty).
int CreateTemporaryFileBeside(const std::string& targetOsPath, std::string& tempOsPath);

// Whether a file name (without its folder) is one that CreateTemporaryFileBeside makes, or one that the earlier
// form of the disk stream made (a process id and a counter in place of the random digits: "." + the target's name
// + ".tmp" + digits + "-" + digits). Nothing else: a user's own file of any other name is never taken for one.
bool IsTemporaryFileName(const std::string& name);

// Whether a file name is one IsTemporaryFileName takes that was made for the file `target` (a name without its
// folder): ".gameini.xml.tmp-..." is the settings file's, never "gameini.xml.bak"'s.
bool IsTemporaryFileNameOf(const std::string& name, const std::string& target);

// Flushes the folder that holds `osPath` to the disk, so that a rename made in it outlives a power loss. True when
// flushed, or when the file system keeps no flush of a folder (it answers the request as unsupported); false with
// errno set when the folder cannot be opened or its flush fails.
bool SyncFolderOf(const std::string& osPath);

// Removes every temporary file that a write cut short left in `folder` (an engine path) and, with `subfolders`, in
// every folder below it (links are never followed): regular files whose name IsTemporaryFileName takes. Each
// removal is logged as a warning, each file that cannot be removed as an error. With `targets`, only the temporary
// files made for those names (IsTemporaryFileNameOf): a folder other programs write into too. The number of files
// removed.
//
// Only a program that holds the folder's lock may call it: a file another live program is writing under such a name
// would be taken from under it, and that program's write lost.
unsigned RemoveLeftoverTemporaryFiles(const std::wstring& folder, bool subfolders,
                                      const std::vector<std::string>& targets = {});

} // namespace qorfile
