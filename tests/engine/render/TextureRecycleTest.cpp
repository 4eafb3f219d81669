// Released GPU textures taking the next image of their size and format: what is reused, what never is, and that
// the texture memory count and the images stay right.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TextureGpuSupport.h"

using namespace qorcore;

namespace
{

class TextureRecycle : public rendertest::TextureGpuTest
{
protected:
    void SetUp() override
    {
        rendertest::TextureGpuTest::SetUp();
        ReleaseRecycledTextures();
    }
    void TearDown() override
    {
        ReleaseRecycledTextures();
        rendertest::TextureGpuTest::TearDown();
    }
    bool MakeFilled(CTexture& texture, int32_t side, EImageFormat format, uint8_t value, bool mipmaps = false)
    {
        const std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 4, value);
        return manager->CreateTexture(texture, side, side, format, pixels.data(), QOR_USAGE_DEFAULT, false, mipmaps);
    }
    void Drop(CTexture& texture)
    {
        texture.Release(1);
        manager->FreeNullMemory();
    }
};

} // namespace

TEST_F(TextureRecycle, ReleasedTextureTakesTheNextImageOfItsSizeLevelsAndFormat)
{
    const uint32_t memory = GetUseTextureMemoryWinClassic();
    CTexture first;
    ASSERT_TRUE(MakeFilled(first, 8, QOR_IMAGE_FORMAT_B8G8R8A8, 1, true));
    const qorplatform::CGpuTexture2DNull* gpu = Gpu(first);
    Drop(first);
    // Kept, but no longer counted as texture memory in use.
    EXPECT_EQ(GetRecycledTextureBytes(), (64u + 16u + 4u + 1u) * 4u);
    EXPECT_EQ(GetUseTextureMemoryWinClassic(), memory);

    ClearJournal();
    CTexture second;
    ASSERT_TRUE(MakeFilled(second, 8, QOR_IMAGE_FORMAT_B8G8R8A8, 9, true));
    EXPECT_EQ(Gpu(second), gpu);
    EXPECT_EQ(Count("CreateTexture2D"), 0u);
    EXPECT_EQ(Count("UpdateSubresource texture"), 4u);
    EXPECT_EQ(GetRecycledTextureBytes(), 0u);
    // Every level shows the new image, none the old one.
    for (const std::vector<uint8_t>& level : Gpu(second)->levels)
    {
        EXPECT_EQ(level, std::vector<uint8_t>(level.size(), 9));
    }
    EXPECT_EQ(GetUseTextureMemoryWinClassic(), memory + (64u + 16u + 4u + 1u) * 4u);
    Drop(second);

    // Another format, size or level count makes a texture of its own.
    struct SCase
    {
        int32_t side;
        EImageFormat format;
        bool mipmaps;
    };
    const SCase others[] = {
        {8, QOR_IMAGE_FORMAT_B8G8R8X8, true},
        {4, QOR_IMAGE_FORMAT_B8G8R8A8, true},
        {8, QOR_IMAGE_FORMAT_B8G8R8A8, false},
    };
    for (const SCase& c : others)
    {
        ClearJournal();
        CTexture other;
        ASSERT_TRUE(MakeFilled(other, c.side, c.format, 3, c.mipmaps));
        EXPECT_EQ(Count("CreateTexture2D"), 1u) << c.side << " " << c.format << " " << c.mipmaps;
        EXPECT_NE(Gpu(other), gpu);
    }
}

TEST_F(TextureRecycle, TexturesHeldElsewhereOrOfAnotherDeviceAreNeverReused)
{
    // A view that someone else still holds keeps its texture out of the pool.
    CTexture held;
    ASSERT_TRUE(MakeFilled(held, 8, QOR_IMAGE_FORMAT_B8G8R8A8, 1));
    const std::shared_ptr<qorplatform::CGpuShaderResourceView> view = Platform(held)->pView;
    Drop(held);
    EXPECT_EQ(GetRecycledTextureBytes(), 0u);

    // Getting ready for a device loss empties the pool.
    CTexture lost;
    ASSERT_TRUE(MakeFilled(lost, 8, QOR_IMAGE_FORMAT_B8G8R8A8, 1));
    Drop(lost);
    EXPECT_GT(GetRecycledTextureBytes(), 0u);
    link->device->ForceDeviceLoss();
    ASSERT_TRUE(manager->PreReInit());
    EXPECT_EQ(GetRecycledTextureBytes(), 0u);

    // A texture kept from one device is not handed to the next, even at the same address.
    link->NewDevice();
    ASSERT_TRUE(manager->ReInit());
    CTexture old;
    ASSERT_TRUE(MakeFilled(old, 8, QOR_IMAGE_FORMAT_B8G8R8A8, 1));
    Drop(old);
    ASSERT_GT(GetRecycledTextureBytes(), 0u);
    link->NewDevice();
    ClearJournal();
    CTexture fresh;
    ASSERT_TRUE(MakeFilled(fresh, 8, QOR_IMAGE_FORMAT_B8G8R8A8, 5));
    EXPECT_EQ(Count("CreateTexture2D"), 1u);

    // A lost device takes nothing from the pool either: creating reports the loss as before.
    Drop(fresh);
    ASSERT_GT(GetRecycledTextureBytes(), 0u);
    link->device->ForceDeviceLoss();
    rendertest::LogCapture log;
    CTexture none;
    EXPECT_FALSE(MakeFilled(none, 8, QOR_IMAGE_FORMAT_B8G8R8A8, 5));
    EXPECT_THAT(log.Text(),
                ::testing::HasSubstr("CTextureLoaderWinClassic::CreatePlatformTexture. Create d3d texture."));
    EXPECT_GT(GetRecycledTextureBytes(), 0u);
}
