#pragma once
// Folder chores of the application frame on engine paths ('\' or '/' separators, any letter case): the per-user
// folder at start-up, the data roots and the gallery export's subfolders. Paths are whole strings, never cut to a
// buffer. Main thread only.

#include <string>

namespace qorgame
{

// Makes one folder whose parent exists. True at once when the folder exists; otherwise whether it exists after
// the attempt (false for an empty path).
bool CreateDirectoryIfMissing(const std::wstring& path);

// Makes the folder with every missing parent, from the top down; a folder exists when the resources manager finds
// it. True when the folder exists at the end; false for an empty path.
bool CreateDirectoryRecursive(const std::wstring& path);

// Removes the trailing separators, the last component and the separators before it: "a\b\c\" becomes "a\b", a
// single name becomes empty.
void RemoveLastPathComponent(std::wstring& path);
// Removes up to seven components the same way, stopping when the path is used up.
void RemoveLastPathComponents(std::wstring& path);

// The base with each non-empty part appended after one '\' (trailing separators trimmed before each '\' and at
// the end).
std::wstring JoinPath4(const std::wstring& base, const std::wstring& first, const std::wstring& second,
                       const std::wstring& third);

} // namespace qorgame
