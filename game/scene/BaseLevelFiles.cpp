// The resource time the scene and episode caches compare with their stored stamp. The engine's resource time
// follows the same rules (a pack member's DOS stamp through mktime with daylight saving left to the system, else the
// file's own time); a time of 0 is what it answers when neither is known.

#include "scene/BaseLevelFiles.h"

#include "resources/ResourceFileUtils.h"

bool GetFileModificationTime(const std::wstring& name, int64_t& time)
{
    time = qorfile::GetResourceModificationTime(name);
    return time != 0;
}

bool ModificationTimesDiffer(int64_t a, int64_t b, int64_t tolerance)
{
    // The unsigned difference of the larger and the smaller is their exact distance, which fits in 64 bits.
    const uint64_t distance = a >= b ? static_cast<uint64_t>(a) - static_cast<uint64_t>(b)
                                     : static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
    return distance > static_cast<uint64_t>(tolerance);
}
