#pragma once
// Texture files made by the tests: TGA bytes written field by field, JPEG streams encoded with libjpeg, and the
// engine's TGA variant put together from the two.

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace rendertest
{

// The fields of an 18-byte TGA header that the tests vary; the rest stay zero.
struct STgaHeader
{
    uint8_t imageType = 2;
    uint8_t colorMapType = 0;
    uint8_t idLength = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t depth = 32;
    uint8_t descriptor = 0x20;
};

// The header, the ID field and the colour map (when asked), then `payload` as it is.
inline std::string Tga(const STgaHeader& head, const std::string& payload)
{
    std::string bytes(18, '\0');
    bytes[0] = static_cast<char>(head.idLength);
    bytes[1] = static_cast<char>(head.colorMapType);
    bytes[2] = static_cast<char>(head.imageType);
    bytes[12] = static_cast<char>(head.width & 0xFF);
    bytes[13] = static_cast<char>(head.width >> 8);
    bytes[14] = static_cast<char>(head.height & 0xFF);
    bytes[15] = static_cast<char>(head.height >> 8);
    bytes[16] = static_cast<char>(head.depth);
    bytes[17] = static_cast<char>(head.descriptor);
    bytes.append(head.idLength, 'i');
    if (head.colorMapType == 1)
    {
        bytes.append(768, 'm');
    }
    return bytes + payload;
}

// One B, G, R, A pixel.
inline std::string Px(uint8_t b, uint8_t g, uint8_t r, uint8_t a)
{
    return std::string{static_cast<char>(b), static_cast<char>(g), static_cast<char>(r), static_cast<char>(a)};
}

// Pixel i of an image: distinct bytes per pixel, so that a misplaced pixel shows.
inline std::string Pattern(int i)
{
    return Px(static_cast<uint8_t>(i), static_cast<uint8_t>(100 + i), static_cast<uint8_t>(200 - i),
              static_cast<uint8_t>(10 + i));
}

// What EncodeJpeg makes: size, colour layout, progressive or baseline, quality.
struct SJpegImage
{
    int width = 8;
    int height = 8;
    // 3 colour, 1 grey, 4 CMYK.
    int components = 3;
    bool progressive = false;
    int quality = 100;
};

struct STestJpegError
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

inline void TestJpegErrorExit(j_common_ptr common)
{
    std::longjmp(reinterpret_cast<STestJpegError*>(common->err)->jump, 1);
}

// Encodes samples (components bytes a pixel, rows from the top) into a JPEG stream; empty on failure.
inline std::string EncodeJpeg(const SJpegImage& image, const std::vector<uint8_t>& samples)
{
    jpeg_compress_struct cinfo;
    STestJpegError error;
    cinfo.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = &TestJpegErrorExit;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(error.jump) != 0)
    {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return std::string();
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(image.width);
    cinfo.image_height = static_cast<JDIMENSION>(image.height);
    cinfo.input_components = image.components;
    cinfo.in_color_space = image.components == 1 ? JCS_GRAYSCALE : (image.components == 4 ? JCS_CMYK : JCS_RGB);
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, image.quality, TRUE);
    if (image.progressive)
    {
        jpeg_simple_progression(&cinfo);
    }
    jpeg_start_compress(&cinfo, TRUE);
    const size_t pitch = static_cast<size_t>(image.width) * image.components;
    while (cinfo.next_scanline < cinfo.image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + cinfo.next_scanline * pitch);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string stream(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return stream;
}

// The stream with the size in its frame header (the first SOF0 or SOF2 marker) replaced by a claimed one; the
// stream as it was when it has no such header.
inline std::string ClaimJpegSize(std::string stream, uint16_t width, uint16_t height)
{
    for (size_t i = 0; i + 9 <= stream.size(); ++i)
    {
        if (static_cast<uint8_t>(stream[i]) == 0xFF &&
            (static_cast<uint8_t>(stream[i + 1]) == 0xC0 || static_cast<uint8_t>(stream[i + 1]) == 0xC2))
        {
            stream[i + 5] = static_cast<char>(height >> 8);
            stream[i + 6] = static_cast<char>(height & 0xFF);
            stream[i + 7] = static_cast<char>(width >> 8);
            stream[i + 8] = static_cast<char>(width & 0xFF);
            break;
        }
    }
    return stream;
}

// R, G, B samples of a picture in four flat quarters (red, green, blue, white), which a JPEG keeps nearly exact.
inline std::vector<uint8_t> Quarters(int width, int height)
{
    std::vector<uint8_t> samples;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            uint8_t r = 0, g = 0, b = 0;
            if (!right && !bottom)
            {
                r = 255;
            }
            else if (right && !bottom)
            {
                g = 255;
            }
            else if (!right && bottom)
            {
                b = 255;
            }
            else
            {
                r = g = b = 255;
            }
            samples.push_back(r);
            samples.push_back(g);
            samples.push_back(b);
        }
    }
    return samples;
}

// The engine's TGA variant: type code 3290, three filler bytes, the alpha offset, the JPEG stream, then whatever
// lies between the stream and the offset, then the alpha plane.
inline std::string QorTga(const std::string& jpeg, uint32_t alphaOffset, const std::string& alphaPlane)
{
    std::string bytes;
    const uint32_t code = 3290;
    for (int i = 0; i < 4; ++i)
    {
        bytes.push_back(static_cast<char>((code >> (8 * i)) & 0xFF));
    }
    bytes.append("QOR");
    for (int i = 0; i < 4; ++i)
    {
        bytes.push_back(static_cast<char>((alphaOffset >> (8 * i)) & 0xFF));
    }
    bytes += jpeg;
    if (bytes.size() < alphaOffset)
    {
        bytes.append(alphaOffset - bytes.size(), '\0');
    }
    bytes.resize(alphaOffset);
    return bytes + alphaPlane;
}

} // namespace rendertest
