#pragma once
// The names of a scene XML's companion files, shared by the scene's loading and its binary cache.

#include <string>

// The path with the suffix inserted before the last "." of its file name ("_anim", "_form"), or, with
// replaceExtension, with everything from that "." replaced by the suffix (".dat"). A dot in a folder name is not
// the file's; a file name without a dot gets the suffix appended.
std::wstring SceneSiblingName(const std::wstring& path, const wchar_t* suffix, bool replaceExtension);
