#include "PictureWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include "common/ToolSupport.h"

namespace qorpicturewriter
{

namespace
{

constexpr float kPi = 3.14159265358979f;

uint8_t ToByte(float value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SColour Mix(const SColour& a, const SColour& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

struct SJpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<SJpegError*>(info->err)->jump, 1);
}

// The compression itself, apart from every C++ object, so that libjpeg's jump out of an error skips no destructor.
bool CompressJpeg(const uint8_t* rgb, int width, int height, int quality, unsigned char** out, unsigned long* size)
{
    jpeg_compress_struct info;
    SJpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegErrorExit;
    if (setjmp(error.jump) != 0)
    {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW row = const_cast<uint8_t*>(rgb + static_cast<size_t>(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

CCanvas::CCanvas(int width, int height)
    : m_iWidth(width), m_iHeight(height), m_Pixels(static_cast<size_t>(width) * height, SColour{0, 0, 0, 0})
{
}

void CCanvas::Fill(const SColour& colour)
{
    std::fill(m_Pixels.begin(), m_Pixels.end(), colour);
}

void CCanvas::Gradient(float x0, float y0, float x1, float y1, const SColour& from, const SColour& to)
{
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float length2 = dx * dx + dy * dy;
    for (int y = 0; y < m_iHeight; ++y)
    {
        for (int x = 0; x < m_iWidth; ++x)
        {
            float t = 0.0f;
            if (length2 > 0.0f)
            {
                t = std::clamp(((x + 0.5f - x0) * dx + (y + 0.5f - y0) * dy) / length2, 0.0f, 1.0f);
            }
            m_Pixels[Index(x, y)] = Mix(from, to, t);
        }
    }
}

void CCanvas::Blend(int x, int y, const SColour& colour, float coverage)
{
    if (x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight || coverage <= 0.0f)
    {
        return;
    }
    SColour& d = m_Pixels[Index(x, y)];
    const float sa = colour.a * coverage;
    const float outA = sa + d.a * (1.0f - sa);
    if (outA <= 0.0f)
    {
        d = SColour{0, 0, 0, 0};
        return;
    }
    const float keep = d.a * (1.0f - sa);
    d.r = (colour.r * sa + d.r * keep) / outA;
    d.g = (colour.g * sa + d.g * keep) / outA;
    d.b = (colour.b * sa + d.b * keep) / outA;
    d.a = outA;
}

template <typename Inside>
void CCanvas::Paint(float left, float top, float right, float bottom, const SColour& colour, Inside inside)
{
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int x1 = std::min(m_iWidth, static_cast<int>(std::ceil(right)) + 1);
    const int y1 = std::min(m_iHeight, static_cast<int>(std::ceil(bottom)) + 1);
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
            {
                for (int sx = 0; sx < 4; ++sx)
                {
                    hits += inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f) ? 1 : 0;
                }
            }
            Blend(x, y, colour, hits / 16.0f);
        }
    }
}

void CCanvas::Rect(float x, float y, float w, float h, const SColour& colour)
{
    Paint(x, y, x + w, y + h, colour,
          [=](float px, float py) { return px >= x && px < x + w && py >= y && py < y + h; });
}

void CCanvas::Ellipse(float cx, float cy, float rx, float ry, const SColour& colour)
{
    if (rx <= 0.0f || ry <= 0.0f)
    {
        return;
    }
    Paint(cx - rx, cy - ry, cx + rx, cy + ry, colour,
          [=](float px, float py)
          {
              const float u = (px - cx) / rx;
              const float v = (py - cy) / ry;
              return u * u + v * v <= 1.0f;
          });
}

void CCanvas::Ring(float cx, float cy, float radius, float width, const SColour& colour)
{
    const float inner = std::max(0.0f, radius - width * 0.5f);
    const float outer = radius + width * 0.5f;
    Paint(cx - outer, cy - outer, cx + outer, cy + outer, colour,
          [=](float px, float py)
          {
              const float d = std::hypot(px - cx, py - cy);
              return d >= inner && d <= outer;
          });
}

void CCanvas::Star(float cx, float cy, float outer, float inner, int points, float rotation, const SColour& colour)
{
    if (points < 2)
    {
        return;
    }
    std::vector<float> xs;
    std::vector<float> ys;
    for (int i = 0; i < points * 2; ++i)
    {
        const float radius = i % 2 == 0 ? outer : inner;
        const float angle = (rotation + i * 180.0f / points) * kPi / 180.0f;
        xs.push_back(cx + radius * std::sin(angle));
        ys.push_back(cy - radius * std::cos(angle));
    }
    const float reach = std::max(outer, inner);
    Paint(cx - reach, cy - reach, cx + reach, cy + reach, colour,
          [&](float px, float py)
          {
              bool in = false;
              for (size_t i = 0, j = xs.size() - 1; i < xs.size(); j = i++)
              {
                  if ((ys[i] > py) != (ys[j] > py) && px < (xs[j] - xs[i]) * (py - ys[i]) / (ys[j] - ys[i]) + xs[i])
                  {
                      in = !in;
                  }
              }
              return in;
          });
}

void CCanvas::Noise(uint32_t seed, float amount)
{
    uint32_t state = seed;
    for (SColour& pixel : m_Pixels)
    {
        state = state * 214013u + 2531011u;
        const float value = (((state >> 16) & 0x7FFF) / 32767.0f * 2.0f - 1.0f) * amount;
        pixel.r = std::clamp(pixel.r + value, 0.0f, 1.0f);
        pixel.g = std::clamp(pixel.g + value, 0.0f, 1.0f);
        pixel.b = std::clamp(pixel.b + value, 0.0f, 1.0f);
    }
}

void CCanvas::BlendMask(int x, int y, const std::vector<uint8_t>& mask, int maskWidth, int maskHeight,
                        const SColour& colour)
{
    for (int row = 0; row < maskHeight; ++row)
    {
        for (int column = 0; column < maskWidth; ++column)
        {
            Blend(x + column, y + row, colour, mask[static_cast<size_t>(row) * maskWidth + column] / 255.0f);
        }
    }
}

std::vector<uint8_t> CCanvas::Bgra() const
{
    std::vector<uint8_t> bytes;
    bytes.reserve(m_Pixels.size() * 4);
    for (const SColour& pixel : m_Pixels)
    {
        bytes.push_back(ToByte(pixel.b));
        bytes.push_back(ToByte(pixel.g));
        bytes.push_back(ToByte(pixel.r));
        bytes.push_back(ToByte(pixel.a));
    }
    return bytes;
}

bool DrawText(CCanvas& canvas, const std::string& fontFile, int size, float x, float y, int align,
              const std::string& text, const SColour& colour, std::string& error)
{
    std::u32string chars;
    if (!qortools::DecodeUtf8(text, chars))
    {
        error = "the text is not UTF-8";
        return false;
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        error = "FreeType does not start";
        return false;
    }
    if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0)
    {
        error = "cannot open " + fontFile + " at " + std::to_string(size) + " pixels";
        if (face != nullptr)
        {
            FT_Done_Face(face);
        }
        FT_Done_FreeType(library);
        return false;
    }
    bool ok = true;
    // First the line's width for the alignment, then the glyphs.
    long width = 0;
    for (char32_t c : chars)
    {
        if (FT_Get_Char_Index(face, c) == 0 || FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0)
        {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            error = std::string(code) + " has no glyph in " + fontFile;
            ok = false;
            break;
        }
        width += face->glyph->advance.x;
    }
    if (ok)
    {
        float pen = x - (align == 0 ? width / 128.0f : align > 0 ? width / 64.0f : 0.0f);
        const int baseline = static_cast<int>(std::lround(y));
        for (char32_t c : chars)
        {
            FT_Load_Char(face, c, FT_LOAD_RENDER);
            const FT_GlyphSlot glyph = face->glyph;
            const FT_Bitmap& bitmap = glyph->bitmap;
            std::vector<uint8_t> mask(static_cast<size_t>(bitmap.width) * bitmap.rows);
            for (unsigned row = 0; row < bitmap.rows; ++row)
            {
                for (unsigned column = 0; column < bitmap.width; ++column)
                {
                    mask[row * bitmap.width + column] = bitmap.buffer[row * bitmap.pitch + column];
                }
            }
            canvas.BlendMask(static_cast<int>(std::lround(pen)) + glyph->bitmap_left, baseline - glyph->bitmap_top,
                             mask, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), colour);
            pen += glyph->advance.x / 64.0f;
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok;
}

std::string EncodeTga(const CCanvas& canvas)
{
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = static_cast<char>(canvas.Width() & 0xFF);
    tga[13] = static_cast<char>(canvas.Width() >> 8);
    tga[14] = static_cast<char>(canvas.Height() & 0xFF);
    tga[15] = static_cast<char>(canvas.Height() >> 8);
    tga[16] = 32;
    tga[17] = 0x28;
    const std::vector<uint8_t> pixels = canvas.Bgra();
    tga.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
    return tga;
}

std::string EncodeJpeg(const CCanvas& canvas, int quality)
{
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(canvas.Width()) * canvas.Height() * 3);
    for (int y = 0; y < canvas.Height(); ++y)
    {
        for (int x = 0; x < canvas.Width(); ++x)
        {
            const SColour pixel = canvas.At(x, y);
            rgb.push_back(ToByte(pixel.r));
            rgb.push_back(ToByte(pixel.g));
            rgb.push_back(ToByte(pixel.b));
        }
    }
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const bool ok = CompressJpeg(rgb.data(), canvas.Width(), canvas.Height(), std::clamp(quality, 1, 100), &out, &size);
    std::string bytes;
    if (ok && out != nullptr)
    {
        bytes.assign(reinterpret_cast<const char*>(out), size);
    }
    std::free(out);
    return bytes;
}

} // namespace qorpicturewriter
