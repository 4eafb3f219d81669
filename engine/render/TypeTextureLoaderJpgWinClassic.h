#pragma once
// JPEG textures, decoded by libjpeg from memory into B, G, R and an opaque fourth byte, format 14. Colour and
// greyscale streams are accepted (grey becomes equal blue, green and red); CMYK streams are refused.
//
// The decoder below is shared with the engine's TGA variant, whose colour part is a JPEG stream. libjpeg reports
// its errors by jumping out of the library; that jump only ever crosses the library's own frames and two small
// functions that hold no C++ objects, so no destructor is skipped.

#include <cstdint>
#include <string>
#include <vector>

#include "render/TexturePlatformWinClassic.h"
#include "render/TypeTextureLoaderWinClassic.h"

namespace qorcore
{

class CTypeTextureLoaderJpgWinClassic : public CTypeTextureLoaderWinClassic
{
public:
    bool CreateTextureFromMemory(const void* data, uint32_t size, ED3D_USAGE usage, STextureManagedInfo* info,
                                 uint32_t flags) override;
    bool GetTextureRealSizeFromMemory(const void* data, uint32_t size, int32_t& width, int32_t& height) override;
    // Type code 1.
    bool IsSupportedTypeFile(uint32_t typeCode) override;
    // ".jpg" and ".jpeg".
    bool IsSupportedExtensionTypeFile(const std::wstring& extension) override;
};

enum class EJpegResult
{
    Ok,
    // A progressive stream where only sequential ones are taken.
    Progressive,
    // A width or height of 0, a side beyond the largest texture, or a size the stream's bytes cannot hold.
    InvalidSize,
    // Neither colour nor greyscale (CMYK, YCCK).
    UnsupportedColor,
    // libjpeg gave up; the message tells why.
    LibraryError,
};

// Decodes a JPEG stream into level 0 of the texture that the load flags plan for its size: each image row
// B, G, R, 255 from the top-left corner, the rest zero. `message` receives libjpeg's words on LibraryError.
EJpegResult DecodeJpegImage(const uint8_t* data, uint32_t size, bool acceptProgressive, uint32_t loadFlags,
                            SDecodedTextureLayout& layout, PixelBuffer& pixels, std::string& message);
// The image size from the stream's header, without decoding a scanline.
EJpegResult ReadJpegImageSize(const uint8_t* data, uint32_t size, bool acceptProgressive, uint32_t& width,
                              uint32_t& height, std::string& message);

} // namespace qorcore
