#pragma once
// When a resource was last changed, for the caches that must know whether their XML is newer than they are.

#include <cstdint>
#include <string>

// The modification time of a resource in seconds since 1970: a pack member's DOS date and time read as local time,
// else the time of the file the resources manager finds for the name (or of a full path). False with time 0 when
// neither is known.
bool GetFileModificationTime(const std::wstring& name, int64_t& time);
