#pragma once
// A small PNG writer over zlib, so that a test can save what it read back for a person to look at: 8-bit RGBA,
// no filtering, one IDAT chunk. The pixels are B, G, R, A (the read-back order of the GPU layer), rows from the
// top. Programs that include this link zlib.

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace qortest
{

namespace png
{

inline void PutU32(std::string& out, uint32_t value)
{
    out.push_back(static_cast<char>(value >> 24));
    out.push_back(static_cast<char>(value >> 16));
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value));
}

inline void Chunk(std::string& out, const char* type, const std::string& data)
{
    PutU32(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    PutU32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

} // namespace png

// The PNG file's bytes; empty when zlib fails.
inline std::string EncodePng(int width, int height, const uint8_t* bgra)
{
    // The rows are packed through a plain pointer and deflated at zlib's fastest level: a test program writes a few
    // hundred full-screen pictures, and the byte-at-a-time copy and the default level took about 5 % of a GL test.
    const size_t rowBytes = static_cast<size_t>(width) * 4 + 1;
    std::vector<Bytef> raw(rowBytes * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
    {
        Bytef* row = raw.data() + rowBytes * static_cast<size_t>(y);
        row[0] = 0;
        const uint8_t* p = bgra + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, p += 4)
        {
            Bytef* q = row + 1 + static_cast<size_t>(x) * 4;
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
            q[3] = p[3];
        }
    }
    uLongf packedSize = compressBound(raw.size());
    std::vector<Bytef> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), raw.size(), Z_BEST_SPEED) != Z_OK)
    {
        return std::string();
    }
    std::string header;
    png::PutU32(header, static_cast<uint32_t>(width));
    png::PutU32(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string out = "\x89PNG\r\n\x1a\n";
    png::Chunk(out, "IHDR", header);
    png::Chunk(out, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
    png::Chunk(out, "IEND", std::string());
    return out;
}

// Writes the picture; false when it cannot be encoded or written whole.
inline bool WritePng(const std::string& path, int width, int height, const uint8_t* bgra)
{
    const std::string bytes = EncodePng(width, height, bgra);
    if (bytes.empty())
    {
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return !file.fail();
}

} // namespace qortest
