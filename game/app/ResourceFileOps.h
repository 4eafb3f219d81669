#pragma once
// File operations of the game program over the engine's files and resources managers: seeking a held file,
// the disk path of a resource, deleting a loose file found by name, and listing a folder's files. They reach the
// managers through their singletons (made on first use). Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/BaseFile.h"

// Seeks the held file (origin 0 start, 1 current, 2 end); the file's answer (0 on success), -1 for an empty
// pointer.
int SeekInFile(const std::shared_ptr<qorfile::CBaseFile>& file, unsigned origin, int64_t offset);

// The full disk path of the resource that the name resolves to (every type, packs included), whole however long;
// empty when no resource has that name.
std::wstring GetFullResourcePath(const std::wstring& name);

// Deletes the loose file that the name resolves to, wherever its root lies; its buffered copy is dropped from the
// write cache and the lookup cache is cleared first. False, deleting nothing, for an unknown name, a member of a
// pack, or a name with a ".." part (refused with a warning naming it).
bool DeleteUserFile(const std::wstring& name);

// The files that the resources manager lists in the folder for the wildcard mask, each joined to the folder, in
// listing order; empty when there is nothing to list.
std::vector<std::wstring> GetFileList(const std::wstring& folder, const std::wstring& mask);
