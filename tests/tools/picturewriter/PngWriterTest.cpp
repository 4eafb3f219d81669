// The tests' PNG writer, read back by hand: the signature, the chunks with their lengths and checksums, and the
// inflated rows (RGBA from the B, G, R, A given, the top row first, no filter).

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/PngWriter.h"

namespace
{

uint32_t U32(const std::string& bytes, size_t at)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
}

} // namespace

TEST(PngWriter, ChunksAndRowsReadBack)
{
    // 3 x 2 pixels, each a different B, G, R, A; once as given and once made opaque.
    constexpr int kWidth = 3;
    constexpr int kHeight = 2;
    std::vector<uint8_t> bgra;
    for (int i = 0; i < kWidth * kHeight; ++i)
    {
        bgra.insert(bgra.end(), {uint8_t(i), uint8_t(10 + i), uint8_t(20 + i), uint8_t(200 + i)});
    }
    for (const bool opaque : {false, true})
    {
        SCOPED_TRACE(opaque ? "made opaque" : "as given");
        const std::string png = qortest::EncodePng(kWidth, kHeight, bgra.data(), opaque);
        ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));

        std::vector<std::string> types;
        std::string header, packed;
        for (size_t at = 8; at + 12 <= png.size();)
        {
            const uint32_t length = U32(png, at);
            ASSERT_LE(at + 12 + length, png.size());
            const std::string body = png.substr(at + 4, 4 + length);
            EXPECT_EQ(U32(png, at + 8 + length),
                      static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())))
                << body.substr(0, 4);
            types.push_back(body.substr(0, 4));
            if (types.back() == "IHDR")
            {
                header = body.substr(4);
            }
            else if (types.back() == "IDAT")
            {
                packed = body.substr(4);
            }
            at += 12 + length;
        }
        EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
        ASSERT_EQ(header.size(), 13u);
        EXPECT_EQ(U32(header, 0), static_cast<uint32_t>(kWidth));
        EXPECT_EQ(U32(header, 4), static_cast<uint32_t>(kHeight));
        EXPECT_EQ(header.substr(8), std::string("\x08\x06\x00\x00\x00", 5)) << "8-bit RGBA, no interlace";

        const size_t rowBytes = 1 + static_cast<size_t>(kWidth) * 4;
        std::vector<uint8_t> raw(rowBytes * kHeight + 1);
        uLongf size = raw.size();
        ASSERT_EQ(uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(packed.data()), packed.size()), Z_OK);
        ASSERT_EQ(size, rowBytes * kHeight);
        for (int y = 0; y < kHeight; ++y)
        {
            ASSERT_EQ(raw[y * rowBytes], 0) << "row " << y << " is unfiltered";
            for (int x = 0; x < kWidth; ++x)
            {
                const uint8_t* in = &bgra[(static_cast<size_t>(y) * kWidth + x) * 4];
                const uint8_t* p = &raw[y * rowBytes + 1 + x * 4];
                ASSERT_EQ(std::vector<uint8_t>(p, p + 4),
                          (std::vector<uint8_t>{in[2], in[1], in[0], opaque ? uint8_t(255) : in[3]}))
                    << "pixel " << x << "," << y;
            }
        }
    }
}
