// The texture manager of this platform over the recording GPU layer: files reach their type loader, textures made
// in code, locks and uploads, binding before a draw, device loss and the texture memory count.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TextureFileSupport.h"
#include "TextureGpuSupport.h"

using namespace qorcore;
using rendertest::LogCapture;
using rendertest::Pattern;
using rendertest::Px;
using rendertest::STgaHeader;
using rendertest::Tga;
using ::testing::HasSubstr;

namespace
{

class TextureManagerGpu : public rendertest::TextureGpuTest
{
protected:
    std::string TgaOf(uint16_t width, uint16_t height, const std::string& pixel)
    {
        STgaHeader head;
        head.width = width;
        head.height = height;
        std::string pixels;
        for (int i = 0; i < width * height; ++i)
        {
            pixels += pixel;
        }
        return Tga(head, pixels);
    }
    // Pixel (x, y) of a level of the GPU texture.
    static std::string GpuAt(const CTexture& texture, uint32_t x, uint32_t y, uint32_t level = 0)
    {
        qorplatform::CGpuTexture2DNull* gpu = Gpu(texture);
        const uint32_t width = std::max(1u, gpu->GetDesc().width >> level);
        return std::string(reinterpret_cast<const char*>(gpu->levels[level].data() + (y * width + x) * 4), 4);
    }
};

} // namespace

TEST_F(TextureManagerGpu, FilesReachTheirTypeLoaderByCodeThenExtension)
{
    rendertest::SJpegImage image;
    const std::string jpeg = rendertest::EncodeJpeg(image, rendertest::Quarters(8, 8));
    Make("photo.jpg", jpeg);
    Make("plain.tga", TgaOf(2, 2, Px(1, 2, 3, 4)));
    Make("variant.tga", rendertest::QorTga(jpeg, 1000, std::string(64, '\x40')));
    Make("odd.jpg", std::string("\x02\x00\x00\x00", 4) + std::string(40, 'x'));
    CTexture photo, plain, variant, odd;
    ASSERT_TRUE(Load(photo, L"photo.jpg"));
    ASSERT_TRUE(Load(plain, L"plain.tga"));
    ASSERT_TRUE(Load(variant, L"variant.tga"));
    EXPECT_EQ(photo.GetFormat(), QOR_IMAGE_FORMAT_B8G8R8X8);
    EXPECT_FALSE(photo.IsAlpha());
    EXPECT_TRUE(plain.IsAlpha());
    EXPECT_TRUE(variant.IsAlpha());
    EXPECT_EQ(GpuAt(plain, 1, 1), Px(1, 2, 3, 4));
    EXPECT_EQ(GpuAt(variant, 0, 0)[3], '\x40');

    // A ".jpg" whose first bytes read 2 is handed to the TGA loader, which finds no image type it knows.
    LogCapture log;
    EXPECT_FALSE(Load(odd, L"odd.jpg"));
    EXPECT_THAT(log.Text(), HasSubstr("CTextureLoaderWinClassic::LoadTgaFile. Invalid type file tga."));
    EXPECT_TRUE(odd.Empty());
}

TEST_F(TextureManagerGpu, PaddedTextureReportsImageSizeAndMaxCoordinates)
{
    Make("pad.tga", TgaOf(100, 60, Px(9, 9, 9, 9)));
    CTexture texture;
    ASSERT_TRUE(Load(texture, L"pad.tga", TEXTURE_LOAD_NOW | TEXTURE_LOAD_POW2));
    EXPECT_EQ(texture.GetWidth(), 128);
    EXPECT_EQ(texture.GetHeight(), 64);
    EXPECT_EQ(texture.GetRealWidth(), 100);
    EXPECT_EQ(texture.GetRealHeight(), 60);
    EXPECT_FLOAT_EQ(texture.GetMaxU(), 0.78125f);
    EXPECT_FLOAT_EQ(texture.GetMaxV(), 0.9375f);
    EXPECT_EQ(GpuAt(texture, 100, 0), std::string(4, '\0'));
    EXPECT_EQ(GpuAt(texture, 0, 60), std::string(4, '\0'));
    STextureLevelDesc desc;
    ASSERT_TRUE(texture.GetDesc(desc));
    EXPECT_EQ(desc.Width, 128);
    EXPECT_EQ(desc.Format, QOR_IMAGE_FORMAT_B8G8R8A8);
}

TEST_F(TextureManagerGpu, TexturesMadeInCode)
{
    struct SCase
    {
        int32_t width, height;
        bool pow2, mipmaps;
        uint32_t gpuWidth, gpuHeight, levels;
    };
    const SCase cases[] = {
        {64, 64, false, true, 64, 64, 7},
        {65, 3, true, true, 128, 4, 8},
        {256, 64, false, true, 256, 64, 9},
        {5, 3, false, false, 5, 3, 1},
    };
    for (const SCase& c : cases)
    {
        CTexture texture;
        ASSERT_TRUE(manager->CreateTexture(texture, c.width, c.height, QOR_IMAGE_FORMAT_B8G8R8A8, nullptr,
                                           QOR_USAGE_DEFAULT, c.pow2, c.mipmaps));
        EXPECT_EQ(Gpu(texture)->GetDesc().width, c.gpuWidth);
        EXPECT_EQ(Gpu(texture)->GetDesc().height, c.gpuHeight);
        EXPECT_EQ(Gpu(texture)->GetDesc().mipLevels, c.levels);
        EXPECT_EQ(texture.IsMipMaps(), c.levels > 1);
    }

    // Given pixels fill the top-left corner; format 14 without pixels is black.
    const std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    CTexture corner, black;
    ASSERT_TRUE(
        manager->CreateTexture(corner, 3, 1, QOR_IMAGE_FORMAT_B8G8R8A8, pixels.data(), QOR_USAGE_DEFAULT, true, false));
    EXPECT_EQ(GpuAt(corner, 2, 0), Px(9, 10, 11, 12));
    EXPECT_EQ(GpuAt(corner, 3, 0), std::string(4, '\0'));
    ASSERT_TRUE(
        manager->CreateTexture(black, 4, 4, QOR_IMAGE_FORMAT_B8G8R8X8, nullptr, QOR_USAGE_DEFAULT, false, false));
    EXPECT_EQ(Gpu(black)->GetDesc().format, qorplatform::EGpuFormat::B8G8R8X8Unorm);
    EXPECT_EQ(GpuAt(black, 3, 3), std::string(4, '\0'));
    EXPECT_FALSE(black.IsAlpha());

    LogCapture log;
    CTexture wrong;
    EXPECT_FALSE(
        manager->CreateTexture(wrong, 4, 4, static_cast<EImageFormat>(12), nullptr, QOR_USAGE_DEFAULT, false, false));
    EXPECT_THAT(log.Text(), HasSubstr("CTextureManagerWinClassic::CreatePlatformTexture. Invalid Image Format 12"));
}

TEST_F(TextureManagerGpu, LocksHandOutTheCpuCopyAndTheLastUnlockUploads)
{
    CTexture texture;
    ASSERT_TRUE(
        manager->CreateTexture(texture, 4, 4, QOR_IMAGE_FORMAT_B8G8R8A8, nullptr, QOR_USAGE_DEFAULT, false, true));
    ClearJournal();
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_TRUE(texture.Lock(&first, 0));
    ASSERT_TRUE(texture.Lock(&second, 0));
    EXPECT_EQ(first, second);
    std::memset(first, 200, 4 * 4 * 4);
    ASSERT_TRUE(texture.Unlock());
    EXPECT_EQ(Count("UpdateSubresource texture"), 0u);
    ASSERT_TRUE(texture.Unlock());
    // Level 0 and, for a mip-mapped texture, the two levels below it made again from it.
    EXPECT_EQ(Count("UpdateSubresource texture"), 3u);
    EXPECT_EQ(GpuAt(texture, 3, 3), std::string(4, '\xC8'));
    EXPECT_EQ(GpuAt(texture, 1, 1, 1), std::string(4, '\xC8'));
    EXPECT_EQ(GpuAt(texture, 0, 0, 2), std::string(4, '\xC8'));

    // Only level 0 can be locked, mip chain or not.
    LogCapture log;
    void* bits = nullptr;
    EXPECT_FALSE(texture.LockLevel(1, &bits, 0));
    EXPECT_FALSE(texture.UnlockLevel(1));
    const std::string text = log.Text();
    EXPECT_THAT(text, HasSubstr("CTextureManagerWinClassic::LockLevelPlatformTexture. Unssuported lock level texture. "
                                "For level != 0."));
    EXPECT_THAT(text, HasSubstr("CTextureManagerWinClassic::UnlockLevelPlatformTexture. Unssuported Unlock level "
                                "texture. For level != 0."));

    // A texture left locked is uploaded once by the frame's unlock of everything.
    ASSERT_TRUE(texture.Lock(&bits, 0));
    ClearJournal();
    manager->UnlockAllTextures(false);
    EXPECT_EQ(Count("UpdateSubresource texture"), 3u);
    ClearJournal();
    manager->UnlockAllTextures(false);
    EXPECT_EQ(Count("UpdateSubresource texture"), 0u);
}

TEST_F(TextureManagerGpu, PreDrawBindsOnlyChangedStagesToTheirSlots)
{
    CTexture a, b, none;
    ASSERT_TRUE(manager->CreateTexture(a, 2, 2, QOR_IMAGE_FORMAT_B8G8R8A8, nullptr, QOR_USAGE_DEFAULT, false, true));
    ASSERT_TRUE(manager->CreateTexture(b, 2, 2, QOR_IMAGE_FORMAT_B8G8R8A8, nullptr, QOR_USAGE_DEFAULT, false, false));
    const std::string viewA = std::to_string(Platform(a)->pView->GetId());
    const std::string viewB = std::to_string(Platform(b)->pView->GetId());
    SPreDrawInfo info;
    ASSERT_TRUE(manager->BindTexture(0, a));
    ASSERT_TRUE(manager->BindTexture(1, b));
    ClearJournal();
    ASSERT_TRUE(manager->PreDraw(info, false));
    EXPECT_THAT(link->Calls(),
                ::testing::ElementsAre("PSSetShaderResources 0 " + viewA, "PSSetShaderResources 1 " + viewB));
    EXPECT_EQ(info.iLastStage, 1);
    EXPECT_EQ(info.iTextureSlots[0], 1);
    EXPECT_EQ(info.iTextureSlots[1], 1);
    EXPECT_EQ(info.iTextureSlots[2], 0);
    EXPECT_EQ(info.iTextureFlag[0], 1);
    EXPECT_EQ(info.iTextureFlag[1], 0);
    EXPECT_EQ(manager->GetCountBindTexturesForFrame(), 2);

    // Nothing changed: nothing is bound. Another texture on stage 1: only stage 1.
    ClearJournal();
    ASSERT_TRUE(manager->PreDraw(info, false));
    EXPECT_TRUE(link->Calls().empty());
    ASSERT_TRUE(manager->BindTexture(1, a));
    ASSERT_TRUE(manager->PreDraw(info, false));
    EXPECT_THAT(link->Calls(), ::testing::ElementsAre("PSSetShaderResources 1 " + viewA));
    EXPECT_EQ(info.iPrevTextureSlots[1], 1);

    // An empty handle shows the white stand-in, made on first need.
    ASSERT_TRUE(manager->BindTexture(0, none));
    ClearJournal();
    ASSERT_TRUE(manager->PreDraw(info, false));
    ASSERT_NE(manager->GetEmptyTexture(), nullptr);
    auto* white = dynamic_cast<CTexturePlatformWinClassic*>(manager->GetEmptyTexture());
    EXPECT_EQ(white->Pixels.data()[0], 0xFF);
    EXPECT_THAT(link->Calls(), ::testing::Contains("PSSetShaderResources 0 " + std::to_string(white->pView->GetId())));

    // Without a context nothing is bound and the draw is told so.
    ASSERT_TRUE(manager->BindTexture(1, b));
    link->bNoDevice = true;
    EXPECT_FALSE(manager->PreDraw(info, false));
}

TEST_F(TextureManagerGpu, DeviceLossKeepsWhatCannotBeReadAgainAndRebuildsIt)
{
    Make("file.tga", TgaOf(2, 2, Px(10, 20, 30, 40)));
    CTexture made, file;
    const std::vector<uint8_t> pixels(2 * 2 * 4, 77);
    ASSERT_TRUE(
        manager->CreateTexture(made, 2, 2, QOR_IMAGE_FORMAT_B8G8R8A8, pixels.data(), QOR_USAGE_DEFAULT, false, true));
    ASSERT_TRUE(Load(file, L"file.tga"));
    manager->SetTypeFreeMemory(1 | TEXTURE_FREE_MEMORY_IDLE);
    const uint32_t memory = GetUseTextureMemoryWinClassic();

    link->device->ForceDeviceLoss();
    ASSERT_TRUE(manager->PreReInit());
    EXPECT_NE(Platform(made), nullptr);
    EXPECT_FALSE(Platform(made)->pTexture);
    EXPECT_EQ(Platform(file), nullptr);
    // Sizes are still answered from the record.
    EXPECT_EQ(made.GetWidth(), 2);

    link->NewDevice();
    ClearJournal();
    ASSERT_TRUE(manager->ReInit());
    ASSERT_NE(Gpu(made), nullptr);
    EXPECT_EQ(Gpu(made)->GetDesc().mipLevels, 2u);
    EXPECT_EQ(GpuAt(made, 1, 1), std::string(4, '\x4D'));
    EXPECT_EQ(GpuAt(made, 0, 0, 1), std::string(4, '\x4D'));
    // The file texture comes back from its file when it is next used.
    EXPECT_EQ(Gpu(file), nullptr);
    ASSERT_TRUE(manager->BindTexture(0, file));
    ASSERT_NE(Gpu(file), nullptr);
    EXPECT_EQ(GpuAt(file, 0, 0), Px(10, 20, 30, 40));
    EXPECT_EQ(GetUseTextureMemoryWinClassic(), memory);

    // Without a device nothing can be rebuilt.
    link->bNoDevice = true;
    LogCapture log;
    EXPECT_FALSE(manager->ReInit());
    EXPECT_THAT(log.Text(), HasSubstr("CTextureManagerWinClassic::ReInit. D3D Device null!"));
}

TEST_F(TextureManagerGpu, MemoryCountFollowsTexturesAndTheirMipChains)
{
    const uint32_t before = GetUseTextureMemoryWinClassic();
    {
        CTexture texture;
        ASSERT_TRUE(
            manager->CreateTexture(texture, 4, 4, QOR_IMAGE_FORMAT_B8G8R8A8, nullptr, QOR_USAGE_DEFAULT, false, true));
        EXPECT_EQ(GetUseTextureMemoryWinClassic() - before, (16u + 4u + 1u) * 4u);
    }
    manager->FreeNullMemory();
    EXPECT_EQ(GetUseTextureMemoryWinClassic(), before);

    link->bNoDevice = true;
    LogCapture log;
    CTexture none;
    EXPECT_FALSE(
        manager->CreateTexture(none, 4, 4, QOR_IMAGE_FORMAT_B8G8R8A8, nullptr, QOR_USAGE_DEFAULT, false, false));
    EXPECT_THAT(log.Text(), HasSubstr("CTextureManagerWinClassic::CreatePlatformTexture. D3D Device null!"));
}
