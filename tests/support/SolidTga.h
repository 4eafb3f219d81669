#pragma once
// An uncompressed 32-bit TGA of one colour, rows top to bottom: the smallest picture the texture loader takes, for
// fixtures that need a texture of a known colour.

#include <cstdint>
#include <string>

namespace qortest
{

// width x height pixels, every pixel `argb` (0xAARRGGBB).
inline std::string SolidTga(int width, int height, uint32_t argb)
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28;
    for (int i = 0; i < width * height; ++i)
    {
        bytes.push_back(static_cast<char>(argb & 0xFF));
        bytes.push_back(static_cast<char>((argb >> 8) & 0xFF));
        bytes.push_back(static_cast<char>((argb >> 16) & 0xFF));
        bytes.push_back(static_cast<char>(argb >> 24));
    }
    return bytes;
}

} // namespace qortest
