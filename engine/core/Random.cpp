#include "core/Random.h"

#include <atomic>
#include <cstdint>

namespace qorcore
{

namespace
{
std::atomic<uint32_t> g_state{1};
}

int Rand()
{
    uint32_t current = g_state.load(std::memory_order_relaxed);
    uint32_t next;
    do
    {
        next = current * 214013u + 2531011u;
    } while (!g_state.compare_exchange_weak(current, next, std::memory_order_relaxed));
    return static_cast<int>((next >> 16) & 0x7FFF);
}

void SeedRand(unsigned seed)
{
    g_state.store(seed, std::memory_order_relaxed);
}

} // namespace qorcore
