#include "system/HeapSettings.h"

#include <malloc.h>

namespace qorplatform
{

bool FixHeapSettings()
{
    // A fixed trim threshold or map threshold turns off the allocator's own adjustment of both, so all three are
    // set together.
    const bool trim = mallopt(M_TRIM_THRESHOLD, static_cast<int>(kHeapTrimThreshold)) == 1;
    const bool pad = mallopt(M_TOP_PAD, static_cast<int>(kHeapTopPad)) == 1;
    const bool map = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHeapMapThreshold)) == 1;
    return trim && pad && map;
}

namespace
{
// At load, before any frame or load allocates.
[[maybe_unused]] const bool g_HeapFixed = FixHeapSettings();
} // namespace

} // namespace qorplatform
