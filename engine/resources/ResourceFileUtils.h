#pragma once
// Everyday file chores on names that may be resource names or full paths: existence tests, deletion, folder
// creation, path trimming and copying. Each function reaches the resources manager, the files manager and the
// write cache through their singletons, making a missing one on first use. Names with a ".." part are refused
// wherever they would delete or create.

#include <cstdint>
#include <memory>
#include <string>

#include "files/BaseFile.h"

namespace qorfile
{

bool ResourceExists(const std::wstring& name);
// The full path of the file a name resolves to; empty when no root holds it.
std::wstring GetResourceFullPathByName(const std::wstring& name, uint32_t typeMask);
bool IsResourceInPack(const std::wstring& name);
// Deletes the disk file behind a resource name; a member of a pack is never deleted.
bool DeleteResourceFile(const std::wstring& name);
// Creates the folder and its missing parents, outermost first; true when the folder exists afterwards.
bool CreateFolderPath(const std::wstring& path);
// Turns the path into its parent folder: "a\b\c" becomes "a\b", "a" becomes empty.
void RemoveLastPathPart(std::wstring& path);
// Copies a file. The target is written to a temporary file beside it and put in place only when every byte was
// copied and written, so a failed copy leaves the target as it was.
bool CopyDiskFile(const wchar_t* source, const wchar_t* target);
// Closes the file through the files manager.
int GlobalFileCloseDirect(std::shared_ptr<CBaseFile>& file);
// When the file behind a resource name (or a full path) was last changed, in seconds since 1970-01-01 UTC: a disk
// file's last-write time; for a member of a pack, its DOS date and time taken as local time; 0 when neither is
// known.
int64_t GetResourceModificationTime(const std::wstring& name);

} // namespace qorfile
