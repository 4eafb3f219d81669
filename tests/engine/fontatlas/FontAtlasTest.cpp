// A font made by tools/fontatlas (DejaVu Sans, 16 pixels, printable ASCII) registers through the engine, and its
// glyph rectangles hold exactly the ink that the tool rendered into the texture.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/font/FontTestSupport.h"
#include "font/Font.h"
#include "render/TextureManagedInfo.h"
#include "support/DemoGame.h"

using namespace qorcore;

namespace
{

struct SImage
{
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    uint8_t At(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

// The alpha of a 32-bit TGA whose rows run top to bottom, as the tool writes it.
SImage ReadAlpha(const std::string& bytes)
{
    SImage image;
    if (bytes.size() < 18 || bytes[16] != 32 || (bytes[17] & 0x20) == 0)
    {
        return image;
    }
    image.width = static_cast<uint8_t>(bytes[12]) | static_cast<uint8_t>(bytes[13]) << 8;
    image.height = static_cast<uint8_t>(bytes[14]) | static_cast<uint8_t>(bytes[15]) << 8;
    if (bytes.size() < 18 + static_cast<size_t>(image.width) * image.height * 4)
    {
        return {};
    }
    for (int i = 0; i < image.width * image.height; ++i)
    {
        image.alpha.push_back(static_cast<uint8_t>(bytes[18 + i * 4 + 3]));
    }
    return image;
}

struct SCell
{
    uint16_t code;
    int left, top, width, height;
};

class FontAtlas : public fonttest::FontSystemTest
{
};

} // namespace

TEST_F(FontAtlas, TheToolsFontLoadsAndItsRectanglesHoldItsGlyphs)
{
    const std::string tga = qortest::ReadFileBytes(qortest::AtlasDir() + "/Sans.tga");
    Write("Sans.tga", tga);
    Write("Sans.xml", qortest::ReadFileBytes(qortest::AtlasDir() + "/Sans.xml"));
    ASSERT_TRUE(Fonts().AddResourceFont(L"Sans.tga", L"Sans.xml", L"en", 1.0f, TEXTURE_LOAD_NOW));
    CFont font;
    ASSERT_TRUE(rs->CreateFontW(font, L"Sans", false, 64, 1));
    // The 95 printable characters and the copyright sign drawn as a space.
    EXPECT_EQ(font.GetCountSymbols(), 96u);
    EXPECT_TRUE(font.IsChar(L'~'));
    EXPECT_TRUE(font.IsChar(0xA9));
    const auto info = Info(L"Sans");
    ASSERT_EQ(info->m_vTextures.size(), 1u);
    EXPECT_FALSE(info->m_vTextures[0].m_Texture.Empty());

    const SImage image = ReadAlpha(tga);
    ASSERT_EQ(image.width, 256);
    ASSERT_EQ(image.height, 256);
    std::vector<SCell> cells;
    for (const SFontSymbolInfo& g : info->m_vSymbols)
    {
        if (g.m_wCode == 0xA9)
        {
            continue;
        }
        const SCell cell{g.m_wCode, static_cast<int>(g.m_fU * 256.0f + 0.5f), static_cast<int>(g.m_fV * 256.0f + 0.5f),
                         static_cast<int>(g.m_fWidth), static_cast<int>(g.m_fHeight)};
        ASSERT_GE(cell.left, 0);
        ASSERT_LE(cell.left + cell.width, 256) << cell.code;
        ASSERT_LE(cell.top + cell.height, 256) << cell.code;
        EXPECT_EQ(cell.height, info->m_vTextures[0].m_iMaxH);
        cells.push_back(cell);
    }
    ASSERT_EQ(cells.size(), 95u);

    // Every inked pixel lies in exactly one cell, and every visible character has ink in its own.
    std::vector<int> owner(256 * 256, -1);
    for (size_t i = 0; i < cells.size(); ++i)
    {
        for (int y = cells[i].top; y < cells[i].top + cells[i].height; ++y)
        {
            for (int x = cells[i].left; x < cells[i].left + cells[i].width; ++x)
            {
                ASSERT_EQ(owner[y * 256 + x], -1) << "cells overlap at " << x << "," << y;
                owner[y * 256 + x] = static_cast<int>(i);
            }
        }
    }
    std::vector<int> ink(cells.size(), 0);
    std::vector<int> inkTop(cells.size(), 1000);
    std::vector<int> inkBottom(cells.size(), -1);
    for (int y = 0; y < 256; ++y)
    {
        for (int x = 0; x < 256; ++x)
        {
            if (image.At(x, y) == 0)
            {
                continue;
            }
            const int i = owner[y * 256 + x];
            ASSERT_GE(i, 0) << "ink outside every cell at " << x << "," << y;
            ++ink[i];
            inkTop[i] = std::min(inkTop[i], y - cells[i].top);
            inkBottom[i] = std::max(inkBottom[i], y - cells[i].top);
        }
    }
    int period = -1, apostrophe = -1, capitalW = -1, smallI = -1;
    for (size_t i = 0; i < cells.size(); ++i)
    {
        EXPECT_EQ(ink[i] > 0, cells[i].code != ' ') << "U+" << std::hex << cells[i].code;
        period = cells[i].code == '.' ? static_cast<int>(i) : period;
        apostrophe = cells[i].code == '\'' ? static_cast<int>(i) : apostrophe;
        capitalW = cells[i].code == 'W' ? static_cast<int>(i) : capitalW;
        smallI = cells[i].code == 'i' ? static_cast<int>(i) : smallI;
    }
    // Glyphs sit on one baseline: a full stop low in its cell, an apostrophe high; advances differ per glyph.
    ASSERT_TRUE(period >= 0 && apostrophe >= 0 && capitalW >= 0 && smallI >= 0);
    const int line = info->m_vTextures[0].m_iMaxH;
    EXPECT_GT(inkTop[period], line / 2);
    EXPECT_LT(inkBottom[apostrophe], line / 2);
    EXPECT_GT(cells[capitalW].width, 2 * cells[smallI].width);
}
