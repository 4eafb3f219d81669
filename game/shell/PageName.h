#pragma once
// Page names come from the player's save file and are joined into file paths ("interface\dnevnik\page\" + name +
// ".xml"), so a crafted save must not lead the game to read outside its data folders. The diary and the title book
// ask this one check before they join a name.

#include <string>

// False for a name with a path separator ('\' or '/'), a drive colon or a ".." component, and for an empty name.
bool IsPageNameSafe(const std::wstring& name);
