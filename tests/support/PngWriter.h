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
    out.append(type, 4);
    out += data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    PutU32(out, static_cast<uint32_t>(crc));
}

} // namespace png

// The PNG file's bytes; empty when zlib fails. `opaque` writes every alpha as 255: a frame read back holds whatever
// alpha blending left, which a viewer would show over its own ground.
inline std::string EncodePng(int width, int height, const uint8_t* bgra, bool opaque = false)
{
    // Row by row through one row's buffer, deflated at zlib's fastest level: a test program writes a few hundred
    // full-screen pictures, and the whole-frame copies each took (the reordered rows, the packed bytes, an opaque
    // copy), every one of them fresh pages, cost the picture-heavy GL tests about a tenth of their time.
    const size_t rowBytes = static_cast<size_t>(width) * 4 + 1;
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK)
    {
        return std::string();
    }
    std::string packed;
    std::vector<Bytef> row(rowBytes);
    Bytef chunk[1 << 16];
    const auto pump = [&](int flush)
    {
        int result = Z_OK;
        do
        {
            stream.next_out = chunk;
            stream.avail_out = sizeof(chunk);
            result = deflate(&stream, flush);
            if (result == Z_STREAM_ERROR)
            {
                return false;
            }
            packed.append(reinterpret_cast<const char*>(chunk), sizeof(chunk) - stream.avail_out);
        } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
        return true;
    };
    bool good = true;
    for (int y = 0; y < height && good; ++y)
    {
        row[0] = 0;
        const uint8_t* p = bgra + static_cast<size_t>(y) * width * 4;
        Bytef* q = row.data() + 1;
        for (int x = 0; x < width; ++x, p += 4, q += 4)
        {
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
            q[3] = opaque ? 255 : p[3];
        }
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(rowBytes);
        good = pump(Z_NO_FLUSH);
    }
    good = good && pump(Z_FINISH);
    deflateEnd(&stream);
    if (!good)
    {
        return std::string();
    }
    std::string header;
    png::PutU32(header, static_cast<uint32_t>(width));
    png::PutU32(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string out = "\x89PNG\r\n\x1a\n";
    out.reserve(packed.size() + 64);
    png::Chunk(out, "IHDR", header);
    png::Chunk(out, "IDAT", packed);
    png::Chunk(out, "IEND", std::string());
    return out;
}

// Writes the picture (`opaque` as for EncodePng); false when it cannot be encoded or written whole.
inline bool WritePng(const std::string& path, int width, int height, const uint8_t* bgra, bool opaque = false)
{
    const std::string bytes = EncodePng(width, height, bgra, opaque);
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
