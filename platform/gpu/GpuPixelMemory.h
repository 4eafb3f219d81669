#pragma once
// Memory for large pixel blocks (the CPU copies of textures). A block of a texture's size is asked for, filled and
// kept for every texture that is loaded; on this system every fresh 4 KB page of it costs a page fault, so blocks
// of 2 MB and more are backed by large pages where the system offers them, and a released large block is kept
// (up to 256 MB in all) to serve the next request of its rounded size, so that loading after releasing finds its
// pages already there. Smaller blocks come from the ordinary heap.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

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

// The allocator of pixel vectors: std::vector<uint8_t, CPixelAllocator<uint8_t>>.
template <typename T> struct CPixelAllocator
{
    using value_type = T;
    CPixelAllocator() = default;
    template <typename U> CPixelAllocator(const CPixelAllocator<U>&) {}
    T* allocate(size_t count)
    {
        void* memory = AllocatePixelMemory(count * sizeof(T));
        if (memory == nullptr)
        {
            throw std::bad_alloc();
        }
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, size_t count) { FreePixelMemory(memory, count * sizeof(T)); }
    // Growing a vector without a value leaves the new elements uninitialised: decoders write every byte they
    // keep, and filling a block first would only touch its pages twice.
    template <typename U> void construct(U* element) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(element)) U;
    }
    template <typename U, typename... Args> void construct(U* element, Args&&... args)
    {
        ::new (static_cast<void*>(element)) U(std::forward<Args>(args)...);
    }
    template <typename U> bool operator==(const CPixelAllocator<U>&) const { return true; }
};

} // namespace qorplatform
