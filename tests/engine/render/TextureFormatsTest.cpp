// The three type loaders of this platform over the recording GPU layer: TGA bytes written by the tests, JPEG streams
// encoded with libjpeg, and the engine's TGA variant made from both.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GpuManagerTestSupport.h"
#include "TextureFileSupport.h"
#include "gpu/GpuPlatformNull.h"
#include "render/TexturePlatformWinClassic.h"
#include "render/TypeTextureLoaderJpgWinClassic.h"
#include "render/TypeTextureLoaderQorTgaWinClassic.h"
#include "render/TypeTextureLoaderTgaWinClassic.h"

using namespace qorcore;
using rendertest::LogCapture;
using rendertest::Pattern;
using rendertest::Px;
using rendertest::STgaHeader;
using rendertest::Tga;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{

class TextureFormats : public rendertest::GpuManagerTest
{
protected:
    void TearDown() override
    {
        delete info.pPlatformTexture;
        info.pPlatformTexture = nullptr;
        rendertest::GpuManagerTest::TearDown();
    }

    bool Decode(CBaseTypeTextureLoader& loader, const std::string& bytes, uint32_t flags = 0)
    {
        delete info.pPlatformTexture;
        info = STextureManagedInfo();
        return loader.CreateTextureFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), QOR_USAGE_DEFAULT,
                                              &info, flags);
    }
    CTexturePlatformWinClassic* Platform() { return dynamic_cast<CTexturePlatformWinClassic*>(info.pPlatformTexture); }
    // Pixel (x, y) of level 0 of the CPU copy, as 4 bytes.
    std::string At(int x, int y)
    {
        CTexturePlatformWinClassic* platform = Platform();
        const size_t offset = (static_cast<size_t>(y) * platform->iWidth + x) * 4;
        return std::string(reinterpret_cast<const char*>(platform->Pixels.data() + offset), 4);
    }
    // The same pixel as the GPU texture holds it.
    std::string GpuAt(int x, int y, uint32_t level = 0)
    {
        auto* texture = dynamic_cast<qorplatform::CGpuTexture2DNull*>(Platform()->pTexture.get());
        const uint32_t width = std::max(1u, texture->GetDesc().width >> level);
        const size_t offset = (static_cast<size_t>(y) * width + x) * 4;
        return std::string(reinterpret_cast<const char*>(texture->levels[level].data() + offset), 4);
    }
    static ::testing::AssertionResult Close(const std::string& pixel, uint8_t b, uint8_t g, uint8_t r, uint8_t a)
    {
        const uint8_t expected[4] = {b, g, r, a};
        for (int i = 0; i < 4; ++i)
        {
            const int difference = static_cast<uint8_t>(pixel[i]) - expected[i];
            if (difference > 6 || difference < -6)
            {
                return ::testing::AssertionFailure()
                       << "byte " << i << " is " << static_cast<int>(static_cast<uint8_t>(pixel[i]))
                       << ", expected about " << static_cast<int>(expected[i]);
            }
        }
        return ::testing::AssertionSuccess();
    }

    STextureManagedInfo info;
    CTypeTextureLoaderTgaWinClassic tga;
    CTypeTextureLoaderJpgWinClassic jpg;
    CTypeTextureLoaderQorTgaWinClassic qortga;
};

std::string Rows(int width, int height)
{
    std::string pixels;
    for (int i = 0; i < width * height; ++i)
    {
        pixels += Pattern(i);
    }
    return pixels;
}

const std::string kZero(4, '\0');

} // namespace

TEST_F(TextureFormats, PlainTgaRowsFollowTheDescriptorsOrigin)
{
    STgaHeader head;
    head.width = 3;
    head.height = 2;
    head.descriptor = 0x20;
    ASSERT_TRUE(Decode(tga, Tga(head, Rows(3, 2))));
    EXPECT_EQ(At(0, 0), Pattern(0));
    EXPECT_EQ(At(2, 1), Pattern(5));
    EXPECT_EQ(GpuAt(2, 1), Pattern(5));
    EXPECT_EQ(info.iImageWidth, 3);
    EXPECT_EQ(info.iImageHeight, 2);
    EXPECT_EQ(Platform()->Format, QOR_IMAGE_FORMAT_B8G8R8A8);

    // Bottom row stored first: the last stored row is the top of the texture. Types 3 and 11 read like 2 and 10.
    head.descriptor = 0;
    head.imageType = 3;
    ASSERT_TRUE(Decode(tga, Tga(head, Rows(3, 2))));
    EXPECT_EQ(At(0, 0), Pattern(3));
    EXPECT_EQ(At(2, 1), Pattern(2));
}

TEST_F(TextureFormats, RunLengthPacketsRunAcrossRowEnds)
{
    STgaHeader head;
    head.imageType = 10;
    head.width = 3;
    head.height = 2;
    // A run of 4 (crosses the end of row 0), then 2 literal pixels.
    const std::string payload = std::string(1, static_cast<char>(128 + 3)) + Pattern(7) +
                                std::string(1, static_cast<char>(1)) + Pattern(8) + Pattern(9);
    ASSERT_TRUE(Decode(tga, Tga(head, payload)));
    EXPECT_EQ(At(2, 0), Pattern(7));
    EXPECT_EQ(At(0, 1), Pattern(7));
    EXPECT_EQ(At(1, 1), Pattern(8));
    EXPECT_EQ(At(2, 1), Pattern(9));

    // A literal packet that would reach past the end stops decoding; what was written stays.
    head.imageType = 11;
    const std::string cut =
        std::string(1, static_cast<char>(128 + 1)) + Pattern(7) + std::string(1, static_cast<char>(3)) + Pattern(8);
    ASSERT_TRUE(Decode(tga, Tga(head, cut)));
    EXPECT_EQ(At(1, 0), Pattern(7));
    EXPECT_EQ(At(2, 0), kZero);
    EXPECT_EQ(At(2, 1), kZero);
}

TEST_F(TextureFormats, TgaHeadersThatAreRefused)
{
    STgaHeader head;
    head.width = 2;
    head.height = 2;
    struct SCase
    {
        const char* what;
        uint8_t type;
        uint8_t depth;
        bool logs;
    };
    const SCase cases[] = {
        {"24-bit", 2, 24, false},
        {"colour-mapped", 1, 32, true},
        {"run-length colour-mapped", 9, 32, true},
    };
    for (const SCase& c : cases)
    {
        head.imageType = c.type;
        head.depth = c.depth;
        LogCapture log;
        EXPECT_FALSE(Decode(tga, Tga(head, Rows(2, 2)))) << c.what;
        const std::string text = log.Text();
        EXPECT_EQ(text.find("CTextureLoaderWinClassic::LoadTgaFile. Invalid type file tga.") != std::string::npos,
                  c.logs)
            << c.what;
        EXPECT_EQ(info.pPlatformTexture, nullptr);
    }

    // Too short for the header, pixels that would start at the end, and an empty image.
    head.imageType = 2;
    head.depth = 32;
    EXPECT_FALSE(Decode(tga, Tga(head, "").substr(0, 17)));
    EXPECT_FALSE(Decode(tga, Tga(head, "")));
    head.width = 0;
    LogCapture log;
    EXPECT_FALSE(Decode(tga, Tga(head, Rows(2, 2))));
    EXPECT_THAT(log.Text(), HasSubstr("CTextureLoaderWinClassic::LoadTgaFile. Invalid height width texture"));
}

TEST_F(TextureFormats, TgaColourMapAndIdFieldAreSkipped)
{
    STgaHeader head;
    head.width = 2;
    head.height = 1;
    head.idLength = 5;
    head.colorMapType = 1;
    ASSERT_TRUE(Decode(tga, Tga(head, Pattern(1) + Pattern(2))));
    EXPECT_EQ(At(0, 0), Pattern(1));
    EXPECT_EQ(At(1, 0), Pattern(2));
}

TEST_F(TextureFormats, AShortTgaLoadsTheRowsItHoldsWhole)
{
    STgaHeader head;
    head.width = 2;
    head.height = 3;
    std::string bytes = Tga(head, Rows(2, 3));
    ASSERT_TRUE(Decode(tga, bytes));
    EXPECT_EQ(At(1, 2), Pattern(5));
    bytes.pop_back();
    ASSERT_TRUE(Decode(tga, bytes));
    EXPECT_EQ(At(1, 1), Pattern(3));
    EXPECT_EQ(At(0, 2), kZero);
    EXPECT_EQ(At(1, 2), kZero);
}

TEST_F(TextureFormats, PaddingAndMipChainOfADecodedTexture)
{
    STgaHeader head;
    head.width = 100;
    head.height = 60;
    std::string pixels;
    for (int i = 0; i < 100 * 60; ++i)
    {
        pixels += Px(40, 80, 120, 255);
    }
    ASSERT_TRUE(Decode(tga, Tga(head, pixels), TEXTURE_LOAD_POW2));
    EXPECT_EQ(Platform()->iWidth, 128);
    EXPECT_EQ(Platform()->iHeight, 64);
    EXPECT_EQ(info.iImageWidth, 100);
    EXPECT_EQ(info.iImageHeight, 60);
    EXPECT_EQ(info.uiFlags & (TEXTURE_INFO_POW2 | TEXTURE_INFO_MIPMAPS), TEXTURE_INFO_POW2);
    EXPECT_EQ(At(99, 59), Px(40, 80, 120, 255));
    EXPECT_EQ(At(100, 0), kZero);
    EXPECT_EQ(At(127, 10), kZero);
    EXPECT_EQ(At(5, 60), kZero);
    EXPECT_EQ(At(5, 63), kZero);
    EXPECT_FALSE(Platform()->bMipMapped);

    // With mip-maps: 128 x 64 has 8 levels, each the 2 x 2 average of the one above.
    ASSERT_TRUE(Decode(tga, Tga(head, pixels), TEXTURE_LOAD_POW2 | TEXTURE_LOAD_MIPMAPS));
    EXPECT_TRUE(Platform()->bMipMapped);
    EXPECT_EQ(info.uiFlags & TEXTURE_INFO_MIPMAPS, TEXTURE_INFO_MIPMAPS);
    EXPECT_EQ(Platform()->pTexture->GetDesc().mipLevels, 8u);
    // Level 1 pixel (49, 0) averages image columns 98, 99 with nothing; (50, 0) only padding.
    EXPECT_EQ(GpuAt(49, 0, 1), Px(40, 80, 120, 255));
    EXPECT_EQ(GpuAt(50, 0, 1), kZero);
    EXPECT_EQ(Platform()->uiMipSize, (64u * 32 + 32 * 16 + 16 * 8 + 8 * 4 + 4 * 2 + 2 * 1 + 1 * 1) * 4);
}

TEST_F(TextureFormats, JpegDecodesToOpaqueBgr)
{
    rendertest::SJpegImage image;
    image.width = 16;
    image.height = 16;
    const std::string stream = rendertest::EncodeJpeg(image, rendertest::Quarters(16, 16));
    ASSERT_FALSE(stream.empty());
    ASSERT_TRUE(Decode(jpg, stream, TEXTURE_LOAD_POW2));
    EXPECT_EQ(Platform()->Format, QOR_IMAGE_FORMAT_B8G8R8X8);
    EXPECT_TRUE(Close(At(2, 2), 0, 0, 255, 255));
    EXPECT_TRUE(Close(At(13, 2), 0, 255, 0, 255));
    EXPECT_TRUE(Close(At(2, 13), 255, 0, 0, 255));
    EXPECT_TRUE(Close(At(13, 13), 255, 255, 255, 255));
    int32_t width = 0, height = 0;
    EXPECT_TRUE(jpg.GetTextureRealSizeFromMemory(stream.data(), static_cast<uint32_t>(stream.size()), width, height));
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);

    // An image that is not a multiple of the block size, padded.
    image.width = 10;
    image.height = 5;
    ASSERT_TRUE(Decode(jpg, rendertest::EncodeJpeg(image, rendertest::Quarters(10, 5)), TEXTURE_LOAD_POW2));
    EXPECT_EQ(Platform()->iWidth, 16);
    EXPECT_EQ(Platform()->iHeight, 8);
    EXPECT_TRUE(Close(At(9, 4), 255, 255, 255, 255));
    EXPECT_EQ(At(10, 0), kZero);
    EXPECT_EQ(At(0, 5), kZero);
}

TEST_F(TextureFormats, GreyJpegsBecomeGreyCmykIsRefused)
{
    rendertest::SJpegImage image;
    image.components = 1;
    ASSERT_TRUE(Decode(jpg, rendertest::EncodeJpeg(image, std::vector<uint8_t>(64, 90))));
    EXPECT_TRUE(Close(At(3, 3), 90, 90, 90, 255));

    image.components = 4;
    const std::string cmyk = rendertest::EncodeJpeg(image, std::vector<uint8_t>(256, 30));
    ASSERT_FALSE(cmyk.empty());
    LogCapture log;
    EXPECT_FALSE(Decode(jpg, cmyk));
    EXPECT_THAT(log.Text(), HasSubstr("CTextureLoaderWinClassic::LoadJpgFile. Unsupported color space"));
    EXPECT_EQ(info.pPlatformTexture, nullptr);
}

// A small stream whose header claims a picture its bytes cannot hold (a sequential stream spends at least two bits on
// each 8 x 8 block) is refused before a pixel is decoded; a real large picture, flat so that it compresses best,
// still loads.
TEST_F(TextureFormats, JpegsClaimingMoreThanTheirBytesHoldAreRefused)
{
    rendertest::SJpegImage grey;
    grey.components = 1;
    const std::string tinyGrey = rendertest::EncodeJpeg(grey, std::vector<uint8_t>(64, 90));
    rendertest::SJpegImage colour;
    const std::string tinyColour = rendertest::EncodeJpeg(colour, rendertest::Quarters(8, 8));
    rendertest::SJpegImage largeGrey;
    largeGrey.components = 1;
    largeGrey.width = largeGrey.height = 2048;
    rendertest::SJpegImage largeColour;
    largeColour.width = 1024;
    largeColour.height = 768;
    largeColour.quality = 50;
    const struct Case
    {
        const char* what;
        std::string stream;
        uint32_t width;
        uint32_t height;
        bool loads;
    } cases[] = {
        {"grey, claims 16000 x 16000", rendertest::ClaimJpegSize(tinyGrey, 16000, 16000), 16000, 16000, false},
        {"colour, claims 4000 x 3000", rendertest::ClaimJpegSize(tinyColour, 4000, 3000), 4000, 3000, false},
        {"flat grey 2048 x 2048",
         rendertest::EncodeJpeg(largeGrey, std::vector<uint8_t>(static_cast<size_t>(2048) * 2048, 200)), 2048, 2048,
         true},
        {"flat colour 1024 x 768",
         rendertest::EncodeJpeg(largeColour, std::vector<uint8_t>(static_cast<size_t>(1024) * 768 * 3, 60)), 1024, 768,
         true},
    };
    for (const Case& c : cases)
    {
        ASSERT_FALSE(c.stream.empty()) << c.what;
        // The header is whole: the size query answers the claim.
        int32_t width = 0, height = 0;
        EXPECT_TRUE(
            jpg.GetTextureRealSizeFromMemory(c.stream.data(), static_cast<uint32_t>(c.stream.size()), width, height))
            << c.what;
        EXPECT_EQ(static_cast<uint32_t>(width), c.width) << c.what;
        EXPECT_EQ(static_cast<uint32_t>(height), c.height) << c.what;
        LogCapture log;
        EXPECT_EQ(Decode(jpg, c.stream), c.loads) << c.what << ", " << c.stream.size() << " bytes";
        const std::string text = log.Text();
        EXPECT_EQ(text.find("CTextureLoaderWinClassic::LoadJpgFile. Invalid height width texture") != std::string::npos,
                  !c.loads)
            << c.what << "\n"
            << text;
        if (c.loads)
        {
            EXPECT_EQ(static_cast<uint32_t>(Platform()->iWidth), c.width) << c.what;
        }
    }
    // The engine's variant takes its colour through the same decoder.
    const std::string claimed = rendertest::ClaimJpegSize(tinyGrey, 16000, 16000);
    LogCapture log;
    EXPECT_FALSE(Decode(qortga, rendertest::QorTga(claimed, static_cast<uint32_t>(11 + claimed.size()), "")));
    EXPECT_THAT(log.Text(), HasSubstr("CTextureLoaderWinClassic::LoadJpgFileTga. Invalid height width texture"));
}

TEST_F(TextureFormats, ProgressiveJpegsAreRefusedQuietlyButLoadInsideTheEngineVariant)
{
    rendertest::SJpegImage image;
    image.progressive = true;
    const std::string stream = rendertest::EncodeJpeg(image, rendertest::Quarters(8, 8));
    {
        LogCapture log;
        EXPECT_FALSE(Decode(jpg, stream));
        EXPECT_EQ(log.Text(), "");
    }
    ASSERT_LT(stream.size() + 11, 2000u);
    ASSERT_TRUE(Decode(qortga, rendertest::QorTga(stream, 2000, std::string(64, '\x80'))));
    EXPECT_TRUE(Close(At(1, 1), 0, 0, 255, 0x80));
}

TEST_F(TextureFormats, BrokenJpegDataIsALibjpegErrorNotACrash)
{
    const std::string garbage = "\xFF\xD8\xFF\xC0 this is not a JPEG stream at all";
    LogCapture log;
    EXPECT_FALSE(Decode(jpg, garbage));
    int32_t width = 7, height = 7;
    EXPECT_FALSE(
        jpg.GetTextureRealSizeFromMemory(garbage.data(), static_cast<uint32_t>(garbage.size()), width, height));
    EXPECT_EQ(width, 7);
    const std::string text = log.Text();
    EXPECT_THAT(text, HasSubstr("libjpeg error: "));
    EXPECT_THAT(text, HasSubstr("GetTextureRealSizeFromMemory. libjpeg error: "));
    EXPECT_EQ(info.pPlatformTexture, nullptr);
}

TEST_F(TextureFormats, EngineVariantTakesItsAlphaFromThePlane)
{
    rendertest::SJpegImage image;
    image.width = 3;
    image.height = 2;
    const std::string stream = rendertest::EncodeJpeg(image, std::vector<uint8_t>(18, 200));
    ASSERT_LT(stream.size() + 11, 1000u);
    const std::string plane = {1, 2, 3, 4, 5, 6};
    const std::string file = rendertest::QorTga(stream, 1000, plane);
    ASSERT_TRUE(Decode(qortga, file));
    EXPECT_EQ(Platform()->Format, QOR_IMAGE_FORMAT_B8G8R8A8);
    // Pixel (2, 1) takes the byte at 1000 + 1 * 3 + 2.
    EXPECT_EQ(At(2, 1)[3], file[1005]);
    EXPECT_TRUE(Close(At(0, 0), 200, 200, 200, 1));
    int32_t width = 0, height = 0;
    EXPECT_TRUE(qortga.GetTextureRealSizeFromMemory(file.data(), static_cast<uint32_t>(file.size()), width, height));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);

    // A plane that the file does not hold whole, or an offset inside the head, is a failed load.
    for (const std::string& broken :
         {file.substr(0, file.size() - 1), rendertest::QorTga(stream, 1000, "").substr(0, 1000),
          std::string(file).replace(7, 4, std::string("\x05\0\0\0", 4))})
    {
        LogCapture log;
        EXPECT_FALSE(Decode(qortga, broken));
        EXPECT_THAT(log.Text(), HasSubstr("CTextureLoaderWinClassic::LoadJpgFileTga. Invalid alpha plane offset"));
        EXPECT_EQ(info.pPlatformTexture, nullptr);
    }
    EXPECT_FALSE(Decode(qortga, file.substr(0, 11)));
}

TEST_F(TextureFormats, WithoutADeviceEveryLoaderReportsIt)
{
    link->bNoDevice = true;
    STgaHeader head;
    head.width = 1;
    head.height = 1;
    LogCapture log;
    EXPECT_FALSE(Decode(tga, Tga(head, Pattern(0))));
    EXPECT_FALSE(Decode(jpg, rendertest::EncodeJpeg(rendertest::SJpegImage(), rendertest::Quarters(8, 8))));
    EXPECT_FALSE(Decode(qortga, std::string(20, 'x')));
    const std::string text = log.Text();
    EXPECT_THAT(text, HasSubstr("CTextureLoaderWinClassic::LoadTgaFile. D3D Device null!"));
    EXPECT_THAT(text, HasSubstr("CTextureLoaderWinClassic::LoadJpgFile. D3D Device null!"));
    EXPECT_THAT(text, HasSubstr("CTextureLoaderWinClassic::LoadJpgFileTga. D3D Device null!"));
}

TEST_F(TextureFormats, DeviceFailuresAreReportedPerStep)
{
    STgaHeader head;
    head.width = 1;
    head.height = 1;
    link->platform.journal->failing.insert("CreateShaderResourceView");
    {
        LogCapture log;
        EXPECT_FALSE(Decode(tga, Tga(head, Pattern(0))));
        EXPECT_THAT(log.Text(), HasSubstr("CTextureLoaderWinClassic::LoadTgaFile. Create Shader Resource view."));
    }
    link->platform.journal->failing.insert("CreateTexture2D");
    LogCapture log;
    EXPECT_FALSE(Decode(tga, Tga(head, Pattern(0))));
    EXPECT_THAT(log.Text(), HasSubstr("CTextureLoaderWinClassic::LoadTgaFile. Create d3d texture."));
    EXPECT_EQ(info.pPlatformTexture, nullptr);
}

TEST_F(TextureFormats, TypeCodesAndExtensions)
{
    EXPECT_TRUE(jpg.IsSupportedTypeFile(1));
    EXPECT_TRUE(tga.IsSupportedTypeFile(2));
    EXPECT_TRUE(qortga.IsSupportedTypeFile(3290));
    EXPECT_FALSE(tga.IsSupportedTypeFile(3290));
    EXPECT_TRUE(jpg.IsSupportedExtensionTypeFile(L".JPEG"));
    EXPECT_TRUE(jpg.IsSupportedExtensionTypeFile(L".jpg"));
    EXPECT_FALSE(jpg.IsSupportedExtensionTypeFile(L".jpgx"));
    EXPECT_TRUE(tga.IsSupportedExtensionTypeFile(L".Tga"));
    EXPECT_TRUE(qortga.IsSupportedExtensionTypeFile(L".TGA"));
    EXPECT_FALSE(tga.IsSupportedSaveTypeFile(2));
    EXPECT_FALSE(jpg.SaveTextureToFile(nullptr, 1, &info, 90));

    STgaHeader head;
    head.width = 300;
    head.height = 7;
    const std::string header = Tga(head, "");
    int32_t width = 0, height = 0;
    EXPECT_TRUE(tga.GetTextureRealSizeFromMemory(header.data(), 18, width, height));
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 7);
    EXPECT_FALSE(tga.GetTextureRealSizeFromMemory(header.data(), 17, width, height));
}
