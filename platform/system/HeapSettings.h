#pragma once
// The C library allocator's settings for a game's pattern of use, fixed once when the engine library is loaded:
// every frame and every load allocates and frees the same large blocks again (vertex data, decoded images, read
// buffers). With the allocator's defaults the freed top of the heap is given back to the system and taken again,
// and blocks from 128 KB up are mapped and unmapped on each use, so each use pays for fresh zeroed pages.

#include <cstddef>

namespace qorplatform
{

// Freed memory at the top of the heap is kept up to this much before it is given back.
constexpr size_t kHeapTrimThreshold = 64u << 20;
// The heap grows by this much more than asked, so that growing is rare.
constexpr size_t kHeapTopPad = 16u << 20;
// Blocks below this size come from the heap (and are reused) rather than from a mapping of their own.
constexpr size_t kHeapMapThreshold = 32u << 20;

// Applies the three settings; false when the allocator refused one (an allocator other than the C library's, as
// under a sanitizer, keeps its own). Called once at load; calling it again changes nothing.
bool FixHeapSettings();

} // namespace qorplatform
