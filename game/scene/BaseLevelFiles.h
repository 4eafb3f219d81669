#pragma once
// When a resource was last changed, for the caches that must know whether their XML is newer than they are.

#include <cstdint>
#include <string>

// The modification time of a resource in seconds since 1970: a pack member's DOS date and time read as local time,
// else the time of the file the resources manager finds for the name (or of a full path). False with time 0 when
// neither is known.
bool GetFileModificationTime(const std::wstring& name, int64_t& time);

// Whether two modification times lie more than `tolerance` seconds apart. Either time may come from a file the
// player can edit (a cache's stored time), so the distance is taken without a signed subtraction that could
// overflow.
bool ModificationTimesDiffer(int64_t a, int64_t b, int64_t tolerance);
