#pragma once
// Memory for large pixel blocks (the CPU copies of textures). A block of a texture's size is asked for, filled and
// kept for every texture that is loaded; on this system every fresh 4 KB page of it costs a page fault, so a
// released block of 2 MB and more is kept (up to 256 MB in all) to serve the next request of its rounded size, so
// that loading after releasing finds its pages already there. All blocks come from the ordinary heap, which hands
// released memory out again with its pages.

#include <cstddef>
#include <cstdint>

namespace qorplatform
{

// Null when the memory cannot be had.
void* AllocatePixelMemory(size_t bytes);
// `bytes` as given to the allocation.
void FreePixelMemory(void* memory, size_t bytes);
// Bytes of released blocks kept for reuse.
size_t GetKeptPixelMemory();
// Gives every kept block back to the system.
void ReleaseKeptPixelMemory();

// A block of pixel memory, owned: the part of std::vector<uint8_t> that textures use, kept apart from it so that
// nothing is constructed, filled or destroyed one byte at a time. Growing leaves the new bytes uninitialised:
// decoders write every byte they keep, and filling a block first would only touch its pages twice. Throws
// std::bad_alloc when the memory cannot be had.
class CPixelBlock
{
public:
    CPixelBlock() = default;
    // `bytes` bytes, each `value`.
    CPixelBlock(size_t bytes, uint8_t value);
    CPixelBlock(CPixelBlock&& other) noexcept;
    CPixelBlock& operator=(CPixelBlock&& other) noexcept;
    CPixelBlock(const CPixelBlock&) = delete;
    CPixelBlock& operator=(const CPixelBlock&) = delete;
    ~CPixelBlock();

    uint8_t* data() { return m_pBytes; }
    const uint8_t* data() const { return m_pBytes; }
    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    // The first min(size, `bytes`) bytes are kept; the memory is kept when it is large enough.
    void resize(size_t bytes);
    // Size 0; the memory stays for the next resize.
    void clear() { m_Size = 0; }
    // Gives memory beyond the size back.
    void shrink_to_fit();

private:
    uint8_t* m_pBytes = nullptr;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};

} // namespace qorplatform
