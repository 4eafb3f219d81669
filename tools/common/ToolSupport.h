#pragma once
// What the content tools share: whole-file reads of their descriptions, whole-file writes that never leave half a
// file behind, and UTF-8 decoding for the texts their descriptions carry. Header only, so each tool's library stays
// one target.

#include <cstdio>
#include <fstream>
#include <string>

namespace qortools
{

// The whole file at `path` into `text` (emptied first); false when it cannot be opened.
inline bool ReadWholeFile(const std::string& path, std::string& text)
{
    text.clear();
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr)
    {
        return false;
    }
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
    {
        text.append(buffer, got);
    }
    std::fclose(in);
    return true;
}

// Writes `bytes` to "<path>.tmp" and renames it over `path`, so that a failed or interrupted write leaves the old
// file (or none), never a truncated one. False, with the temporary file removed, when any step fails.
inline bool WriteFileReplacing(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (file.fail())
        {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// UTF-8 to code points; false for malformed text (a bad lead byte, a missing or bad continuation byte).
inline bool DecodeUtf8(const std::string& text, std::u32string& out)
{
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80)
        {
            c = lead;
        }
        else if ((lead & 0xE0) == 0xC0)
        {
            c = lead & 0x1F;
            extra = 1;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            c = lead & 0x0F;
            extra = 2;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            c = lead & 0x07;
            extra = 3;
        }
        else
        {
            return false;
        }
        if (extra > 0 && i + extra >= text.size())
        {
            return false;
        }
        for (int k = 1; k <= extra; ++k)
        {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
            {
                return false;
            }
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(c);
        i += 1 + extra;
    }
    return true;
}

} // namespace qortools
