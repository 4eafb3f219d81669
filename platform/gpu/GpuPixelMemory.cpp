#include "gpu/GpuPixelMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <mutex>
#include <vector>

namespace qorplatform
{

namespace
{
constexpr size_t kLargePage = size_t(2) << 20;
// The most that released blocks may hold, waiting to be handed out again.
constexpr size_t kKeptLimit = size_t(256) << 20;

size_t RoundUp(size_t bytes)
{
    return (bytes + kLargePage - 1) / kLargePage * kLargePage;
}

struct SKeptBlock
{
    size_t bytes;
    void* memory;
};

// Released large blocks. A fresh block costs a page fault and the system's zeroing for every page the first time
// it is written; a kept one has its pages already. Made once and never destroyed, so that a block freed during
// the program's exit still finds it.
struct SKeptBlocks
{
    std::mutex mutex;
    std::vector<SKeptBlock> blocks;
    size_t bytes = 0;
};

SKeptBlocks& Kept()
{
    static SKeptBlocks* kept = new SKeptBlocks();
    return *kept;
}
} // namespace

void* AllocatePixelMemory(size_t bytes)
{
    if (bytes < kLargePage)
    {
        return std::malloc(bytes > 0 ? bytes : 1);
    }
    const size_t rounded = RoundUp(bytes);
    {
        SKeptBlocks& kept = Kept();
        std::lock_guard<std::mutex> lock(kept.mutex);
        // The most recently released block first: its pages are the likeliest still in the caches.
        for (size_t i = kept.blocks.size(); i-- > 0;)
        {
            if (kept.blocks[i].bytes == rounded)
            {
                void* memory = kept.blocks[i].memory;
                kept.blocks.erase(kept.blocks.begin() + static_cast<std::ptrdiff_t>(i));
                kept.bytes -= rounded;
                return memory;
            }
        }
    }
    // From the ordinary heap, where memory a scene released is handed out again with its pages: a block aligned
    // for large pages splits the heap around it, and the pages of what is released there went back to the system,
    // so every later scene paid a fault and a clear for each page again (of its blocks and of the driver's textures).
    return std::malloc(rounded);
}

void FreePixelMemory(void* memory, size_t bytes)
{
    if (memory == nullptr)
    {
        return;
    }
    if (bytes >= kLargePage)
    {
        const size_t rounded = RoundUp(bytes);
        SKeptBlocks& kept = Kept();
        std::lock_guard<std::mutex> lock(kept.mutex);
        if (kept.bytes + rounded <= kKeptLimit)
        {
            kept.blocks.push_back(SKeptBlock{rounded, memory});
            kept.bytes += rounded;
            return;
        }
    }
    std::free(memory);
}

size_t GetKeptPixelMemory()
{
    SKeptBlocks& kept = Kept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    return kept.bytes;
}

void ReleaseKeptPixelMemory()
{
    std::vector<SKeptBlock> blocks;
    {
        SKeptBlocks& kept = Kept();
        std::lock_guard<std::mutex> lock(kept.mutex);
        blocks.swap(kept.blocks);
        kept.bytes = 0;
    }
    for (const SKeptBlock& block : blocks)
    {
        std::free(block.memory);
    }
}

CPixelBlock::CPixelBlock(size_t bytes, uint8_t value)
{
    resize(bytes);
    if (bytes > 0)
    {
        std::memset(m_pBytes, value, bytes);
    }
}

CPixelBlock::CPixelBlock(CPixelBlock&& other) noexcept
    : m_pBytes(std::exchange(other.m_pBytes, nullptr)), m_Size(std::exchange(other.m_Size, 0)),
      m_Capacity(std::exchange(other.m_Capacity, 0))
{
}

CPixelBlock& CPixelBlock::operator=(CPixelBlock&& other) noexcept
{
    if (this != &other)
    {
        FreePixelMemory(m_pBytes, m_Capacity);
        m_pBytes = std::exchange(other.m_pBytes, nullptr);
        m_Size = std::exchange(other.m_Size, 0);
        m_Capacity = std::exchange(other.m_Capacity, 0);
    }
    return *this;
}

CPixelBlock::~CPixelBlock()
{
    FreePixelMemory(m_pBytes, m_Capacity);
}

void CPixelBlock::resize(size_t bytes)
{
    if (bytes > m_Capacity)
    {
        auto* memory = static_cast<uint8_t*>(AllocatePixelMemory(bytes));
        if (memory == nullptr)
        {
            throw std::bad_alloc();
        }
        if (m_Size > 0)
        {
            std::memcpy(memory, m_pBytes, m_Size);
        }
        FreePixelMemory(m_pBytes, m_Capacity);
        m_pBytes = memory;
        m_Capacity = bytes;
    }
    m_Size = bytes;
}

void CPixelBlock::shrink_to_fit()
{
    if (m_Size == m_Capacity)
    {
        return;
    }
    if (m_Size == 0)
    {
        FreePixelMemory(m_pBytes, m_Capacity);
        m_pBytes = nullptr;
        m_Capacity = 0;
        return;
    }
    auto* memory = static_cast<uint8_t*>(AllocatePixelMemory(m_Size));
    if (memory == nullptr)
    {
        // The larger block still holds the bytes.
        return;
    }
    std::memcpy(memory, m_pBytes, m_Size);
    FreePixelMemory(m_pBytes, m_Capacity);
    m_pBytes = memory;
    m_Capacity = m_Size;
}

} // namespace qorplatform
