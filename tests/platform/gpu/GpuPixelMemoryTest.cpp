// Large pixel blocks released and handed out again, within the limit of what is kept.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "gpu/GpuPixelMemory.h"

using namespace qorplatform;

TEST(GpuPixelMemory, ReleasedLargeBlocksServeTheNextRequestOfTheirRoundedSize)
{
    ReleaseKeptPixelMemory();
    const size_t texture = size_t(1024) * 768 * 4;
    auto* first = static_cast<uint8_t*>(AllocatePixelMemory(texture));
    ASSERT_NE(first, nullptr);
    first[texture - 1] = 7;
    FreePixelMemory(first, texture);
    EXPECT_EQ(GetKeptPixelMemory(), size_t(4) << 20);
    // Any size that rounds to the same 2 MB multiple takes it; another size does not.
    void* other = AllocatePixelMemory(size_t(6) << 20);
    EXPECT_NE(other, first);
    EXPECT_EQ(AllocatePixelMemory(texture - 1000), first);
    EXPECT_EQ(GetKeptPixelMemory(), 0u);
    FreePixelMemory(first, texture - 1000);
    FreePixelMemory(other, size_t(6) << 20);
    EXPECT_EQ(GetKeptPixelMemory(), size_t(10) << 20);

    // Small blocks go straight back to the heap.
    void* small = AllocatePixelMemory(64);
    ASSERT_NE(small, nullptr);
    FreePixelMemory(small, 64);
    FreePixelMemory(nullptr, size_t(4) << 20);
    EXPECT_EQ(GetKeptPixelMemory(), size_t(10) << 20);

    ReleaseKeptPixelMemory();
    EXPECT_EQ(GetKeptPixelMemory(), 0u);
}

TEST(GpuPixelMemory, WhatIsKeptStaysWithinItsLimit)
{
    ReleaseKeptPixelMemory();
    const size_t large = size_t(130) << 20;
    void* a = AllocatePixelMemory(large);
    void* b = AllocatePixelMemory(large);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    FreePixelMemory(a, large);
    FreePixelMemory(b, large);
    EXPECT_EQ(GetKeptPixelMemory(), large);
    ReleaseKeptPixelMemory();
}

TEST(GpuPixelMemory, BlocksKeepTheirBytesWhenTheyGrowAndGiveLargeMemoryBackWhenShrunk)
{
    ReleaseKeptPixelMemory();
    CPixelBlock block(16, 0xAB);
    ASSERT_EQ(block.size(), 16u);
    block.data()[15] = 1;
    // Growing past the memory moves the bytes into a larger block.
    const size_t texture = size_t(1024) * 768 * 4;
    block.resize(texture);
    ASSERT_EQ(block.size(), texture);
    EXPECT_EQ(block.data()[0], 0xAB);
    EXPECT_EQ(block.data()[14], 0xAB);
    EXPECT_EQ(block.data()[15], 1);
    block.data()[texture - 1] = 2;

    CPixelBlock moved(std::move(block));
    EXPECT_TRUE(block.empty());
    EXPECT_EQ(block.data(), nullptr);
    ASSERT_EQ(moved.size(), texture);
    EXPECT_EQ(moved.data()[texture - 1], 2);

    // Cleared, the memory stays for the next resize; shrunk, the large block goes to the kept ones.
    uint8_t* const memory = moved.data();
    moved.clear();
    EXPECT_TRUE(moved.empty());
    moved.resize(texture - 1000);
    EXPECT_EQ(moved.data(), memory);
    EXPECT_EQ(GetKeptPixelMemory(), 0u);
    moved.clear();
    moved.shrink_to_fit();
    EXPECT_EQ(moved.data(), nullptr);
    EXPECT_EQ(GetKeptPixelMemory(), size_t(4) << 20);

    // A block given a new one by assignment lets its own memory go.
    CPixelBlock other(size_t(6) << 20, 0);
    other = CPixelBlock(8, 3);
    EXPECT_EQ(other.size(), 8u);
    EXPECT_EQ(other.data()[7], 3);
    EXPECT_EQ(GetKeptPixelMemory(), size_t(10) << 20);
    ReleaseKeptPixelMemory();
}
