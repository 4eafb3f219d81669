// The picture writer's recipes drawn into a folder and read back through the engine's own loaders: TGA pixels
// exactly as drawn (alpha kept, the top row first), JPEG colours within the codec's tolerance; recipes that are
// wrong stop with a message naming the picture and leave no file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PictureWriter.h"
#include "PictureWriterXml.h"
#include "engine/render/GpuManagerTestSupport.h"
#include "render/TexturePlatformWinClassic.h"
#include "render/TypeTextureLoaderJpgWinClassic.h"
#include "render/TypeTextureLoaderTgaWinClassic.h"
#include "support/TempDir.h"

namespace
{

struct SPixel
{
    int x, y;
    uint8_t r, g, b, a;
};

class PictureWriter : public rendertest::GpuManagerTest
{
protected:
    void TearDown() override
    {
        delete info.pPlatformTexture;
        info.pPlatformTexture = nullptr;
        rendertest::GpuManagerTest::TearDown();
    }

    // Draws one picture of `width` x `height` from the operations into the folder; the error when it fails.
    std::string Draw(const std::string& name, int width, int height, const std::string& operations)
    {
        const std::string recipe = "<Pictures><Picture Name=\"" + name + "\" Width=\"" + std::to_string(width) +
                                   "\" Height=\"" + std::to_string(height) + "\" Quality=\"95\">" + operations +
                                   "</Picture></Pictures>";
        std::string error;
        return qorpicturewriter::WritePicturesFromText(recipe, out.Path(), QOR_DEJAVU_DIR, error) ? std::string()
                                                                                                  : error;
    }
    // Reads the picture back through the engine's loader for its kind.
    bool Load(const std::string& name)
    {
        const std::string bytes = qortest::ReadFileBytes(out / name);
        delete info.pPlatformTexture;
        info = qorcore::STextureManagedInfo();
        qorcore::CBaseTypeTextureLoader& loader =
            name.ends_with(".jpg") ? static_cast<qorcore::CBaseTypeTextureLoader&>(jpg) : tga;
        return loader.CreateTextureFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), QOR_USAGE_DEFAULT,
                                              &info, 0);
    }
    // B, G, R, A of level 0 at (x, y).
    const uint8_t* At(int x, int y)
    {
        auto* platform = dynamic_cast<qorcore::CTexturePlatformWinClassic*>(info.pPlatformTexture);
        return platform->Pixels.data() + (static_cast<size_t>(y) * platform->iWidth + x) * 4;
    }

    qortest::TempDir out;
    qorcore::STextureManagedInfo info;
    qorcore::CTypeTextureLoaderTgaWinClassic tga;
    qorcore::CTypeTextureLoaderJpgWinClassic jpg;
};

} // namespace

TEST_F(PictureWriter, PixelsReadBackThroughTheEnginesLoaders)
{
    struct Case
    {
        const char* what;
        int width, height;
        const char* operations;
        std::vector<SPixel> probes;
    };
    // JPEG blurs colour over 16 x 16 pixel blocks, so the shapes are large and the probes far from their edges.
    const Case cases[] = {
        // Fills and blending keep alpha; a shape blends over what is there.
        {"a translucent fill",
         8,
         8,
         R"(<Fill Colour="#10203080"/>)",
         {{0, 0, 16, 32, 48, 128}, {7, 7, 16, 32, 48, 128}}},
        {"a half-transparent square on nothing",
         32,
         32,
         R"(<Fill Colour="#00000000"/><Rect X="0" Y="0" W="16" H="16" Colour="#FF000080"/>)",
         {{4, 4, 255, 0, 0, 128}, {28, 28, 0, 0, 0, 0}}},
        // Rows the right way up: the band at the top of the recipe is at the top of the texture.
        {"a band across the top rows",
         32,
         32,
         R"(<Fill Colour="#000000"/><Rect X="0" Y="0" W="32" H="16" Colour="#FF8000"/>)",
         {{4, 4, 255, 128, 0, 255}, {27, 11, 255, 128, 0, 255}, {4, 27, 0, 0, 0, 255}}},
        {"a gradient from the top down",
         8,
         16,
         R"(<Gradient X0="0" Y0="0" X1="0" Y1="16" From="#000000" To="#FFFFFF"/>)",
         {{4, 0, 8, 8, 8, 255}, {4, 15, 247, 247, 247, 255}}},
        // Shapes: their inside, and what they leave alone.
        {"an ellipse",
         32,
         32,
         R"(<Fill Colour="#000000"/><Ellipse CX="16" CY="16" RX="14" RY="12" Colour="#00FF00"/>)",
         {{15, 15, 0, 255, 0, 255}, {0, 0, 0, 0, 0, 255}, {31, 31, 0, 0, 0, 255}}},
        {"a ring",
         32,
         32,
         R"(<Fill Colour="#FFFFFF"/><Ring CX="16" CY="16" R="10" Width="8" Colour="#0000FF"/>)",
         {{16, 16, 255, 255, 255, 255}, {26, 16, 0, 0, 255, 255}, {16, 6, 0, 0, 255, 255}, {0, 0, 255, 255, 255, 255}}},
        {"a star",
         32,
         32,
         R"(<Fill Colour="#000000"/><Star CX="16" CY="16" Outer="15" Inner="8" Points="5" Colour="#FFFF00"/>)",
         {{15, 15, 255, 255, 0, 255}, {0, 31, 0, 0, 0, 255}, {31, 31, 0, 0, 0, 255}}},
    };
    for (const Case& c : cases)
    {
        for (const char* kind : {".tga", ".jpg"})
        {
            const std::string name = std::string("p") + kind;
            ASSERT_EQ(Draw(name, c.width, c.height, c.operations), "") << c.what;
            ASSERT_TRUE(Load(name)) << c.what << kind;
            ASSERT_EQ(info.iImageWidth, c.width) << c.what << kind;
            ASSERT_EQ(info.iImageHeight, c.height) << c.what << kind;
            const bool exact = name.ends_with(".tga");
            for (const SPixel& p : c.probes)
            {
                const uint8_t* got = At(p.x, p.y);
                const int expected[4] = {p.b, p.g, p.r, exact ? p.a : 255};
                for (int i = 0; i < 4; ++i)
                {
                    const int tolerance = exact ? 0 : 10;
                    EXPECT_LE(std::abs(got[i] - expected[i]), tolerance)
                        << c.what << kind << " at " << p.x << "," << p.y << " byte " << i << " is " << int(got[i])
                        << ", expected " << expected[i];
                }
            }
        }
    }
}

TEST_F(PictureWriter, TgaHoldsTheCanvasExactlyAndNoiseFollowsItsSeed)
{
    // A picture with every kind of operation, antialiased edges and all, reads back byte for byte.
    const std::string operations =
        R"(<Gradient X0="0" Y0="0" X1="32" Y1="16" From="#204060" To="#C0A080"/><Noise Seed="5" Amount="0.1"/>)"
        R"(<Ellipse CX="9" CY="8" RX="6" RY="4" Colour="#FF000080"/>)"
        R"(<Ring CX="20" CY="8" R="5" Width="1.5" Colour="#00FF00C0"/>)"
        R"(<Star CX="26" CY="8" Outer="6" Inner="2.5" Points="6" Rotation="15" Colour="#FFFFFF"/>)"
        R"(<Text Font="DejaVuSans.ttf" Size="12" X="16" Y="14" Align="center" Colour="#000000">Ag</Text>)";
    ASSERT_EQ(Draw("all.tga", 32, 16, operations), "");
    ASSERT_TRUE(Load("all.tga"));
    const std::string bytes = qortest::ReadFileBytes(out / "all.tga");
    ASSERT_EQ(bytes.size(), 18u + 32 * 16 * 4);
    for (int y = 0; y < 16; ++y)
    {
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(At(0, y)), 32 * 4), bytes.substr(18 + y * 32 * 4, 32 * 4))
            << "row " << y;
    }

    // The same seed draws the same noise; another seed other noise.
    ASSERT_EQ(Draw("again.tga", 32, 16, operations), "");
    EXPECT_EQ(qortest::ReadFileBytes(out / "again.tga"), bytes);
    std::string other = operations;
    other.replace(other.find("Seed=\"5\""), 8, "Seed=\"6\"");
    ASSERT_EQ(Draw("other.tga", 32, 16, other), "");
    EXPECT_NE(qortest::ReadFileBytes(out / "other.tga"), bytes);
}

TEST_F(PictureWriter, TextInksItsGlyphsWhereAlignmentPutsThem)
{
    // A bar of "l" glyphs left, centred and right aligned on x = 32: ink only on the side the alignment leaves.
    struct Case
    {
        const char* align;
        int inkFrom, inkTo;
    };
    const Case cases[] = {{"left", 32, 63}, {"center", 16, 47}, {"right", 0, 32}};
    for (const Case& c : cases)
    {
        ASSERT_EQ(Draw("t.tga", 64, 24,
                       std::string(R"(<Fill Colour="#000000"/><Text Font="DejaVuSans.ttf" Size="16" X="32" Y="18" )"
                                   R"(Colour="#FFFFFF" Align=")") +
                           c.align + "\">lllll</Text>"),
                  "");
        ASSERT_TRUE(Load("t.tga"));
        int first = 64, last = -1;
        for (int x = 0; x < 64; ++x)
        {
            for (int y = 0; y < 24; ++y)
            {
                if (At(x, y)[2] > 128)
                {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        EXPECT_GE(first, c.inkFrom) << c.align;
        EXPECT_LE(last, c.inkTo) << c.align;
        EXPECT_GT(last - first, 8) << c.align << ": five glyphs ink more than a few columns";
    }
}

TEST_F(PictureWriter, WrongRecipesStopWithTheirReasonAndWriteNothing)
{
    struct Case
    {
        const char* name;
        const char* operations;
        const char* reason;
    };
    const Case cases[] = {
        {"p.tga", "<Blur/>", "Blur (line 1) is not a drawing operation"},
        {"p.tga", R"(<Fill Colour="#123"/>)", "is not #RRGGBB or #RRGGBBAA"},
        {"p.tga", R"(<Rect X="0" Y="0" W="2" Colour="#123456"/>)", "Rect (line 1) needs H"},
        {"p.tga", R"(<Ellipse CX="a" CY="0" RX="1" RY="1" Colour="#123456"/>)", "CX \"a\" is not a number"},
        {"p.tga", R"(<Text Font="DejaVuSans.ttf" Size="12" X="0" Y="8">&#x4E00;</Text>)", "U+4E00 has no glyph"},
        {"p.tga", R"(<Text Font="../DejaVuSans.ttf" Size="12" X="0" Y="8">a</Text>)", "is not a plain name"},
        {"../p.tga", "", "needs a plain Name"},
        {"p.png", "", "ending in .tga or .jpg"},
    };
    for (const Case& c : cases)
    {
        const std::string error = Draw(c.name, 8, 8, c.operations);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.reason << ": " << error;
    }
    EXPECT_TRUE(std::filesystem::is_empty(out.Path())) << "a failed recipe left a file";
}
