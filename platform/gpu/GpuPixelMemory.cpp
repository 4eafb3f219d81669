#include "gpu/GpuPixelMemory.h"

#include <sys/mman.h>

#include <cstdlib>

namespace qorplatform
{

namespace
{
constexpr size_t kLargePage = size_t(2) << 20;

size_t RoundUp(size_t bytes)
{
    return (bytes + kLargePage - 1) / kLargePage * kLargePage;
}
} // namespace

void* AllocatePixelMemory(size_t bytes)
{
    if (bytes < kLargePage)
    {
        return std::malloc(bytes > 0 ? bytes : 1);
    }
    const size_t rounded = RoundUp(bytes);
    void* memory = std::aligned_alloc(kLargePage, rounded);
    if (memory != nullptr)
    {
        // Only advice: without large pages the block works the same, page by page.
        madvise(memory, rounded, MADV_HUGEPAGE);
    }
    return memory;
}

void FreePixelMemory(void* memory, size_t)
{
    std::free(memory);
}

} // namespace qorplatform
