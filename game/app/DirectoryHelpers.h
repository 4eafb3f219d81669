#pragma once
// Folder chores of the application frame on engine paths ('\' or '/' separators, any letter case): the per-user
// folder at start-up and the gallery export's subfolders. Main thread only.

#include <string>

namespace qorgame
{

// Makes one folder whose parent exists. True at once when the folder exists; otherwise whether it exists after
// the attempt (false for an empty path).
bool CreateDirectoryIfMissing(const std::wstring& path);

} // namespace qorgame
