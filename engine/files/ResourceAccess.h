#pragma once
// What the file layer asks of the resources manager. The file layer works on its own: while no resources manager
// exists, names are opened as given.

#include <string>
#include <vector>

#include "files/PackFileInfo.h"

namespace qorfile
{
namespace resources
{

// True while the resources-manager singleton exists.
bool ManagerExists();
// The manager's lookup of a file name (packs allowed); null when not found or when there is no manager.
void* GetResource(const wchar_t* name, unsigned long typeMask, bool packs);
void* GetResource(const char* name, unsigned long typeMask, bool packs);
void CloseResource(void* resource);
// The full path of a found resource, whole however long; empty for an invalid handle.
std::wstring GetResourceFullPath(void* resource);
bool IsResourceLocalized(void* resource);
bool IsResourceFilePack(void* resource);
// Fills the pack-member information of a resource found in a pack; false otherwise.
bool GetResourcePackFileInfo(void* resource, SPackFileInfo& info);
// The path of the pack file that holds the resource (at most 259 characters); empty when not in a pack.
std::wstring GetResourcePackFileZipName(void* resource);
// The spelling on disk of an operating-system path ('/' separators) whose exact spelling is missing, from the
// manager's listings of the data folders it has searched (resources/FolderListingCache.h); `clashes` receives the
// names on the way that differ from the ones taken only in letter case. False where the listings cannot tell (no
// manager, a path below no data folder searched): the disk is read then.
bool FindListedSpelling(const std::string& osPath, std::string& onDisk, std::vector<std::string>& clashes);

} // namespace resources
} // namespace qorfile
