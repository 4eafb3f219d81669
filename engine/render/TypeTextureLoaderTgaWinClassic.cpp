#include "render/TypeTextureLoaderTgaWinClassic.h"

#include <cstring>
#include <utility>
#include <vector>

#include "core/DebugLog.h"
#include "render/TexturePlatformWinClassic.h"

namespace qorcore
{

namespace
{
constexpr uint32_t kHeaderSize = 18;
constexpr uint32_t kColorMapSize = 768;
constexpr uint32_t kTgaBytesPerPixel = 4;
// Bit 5 of the image descriptor: rows are stored top row first.
constexpr uint8_t kTopFirst = 0x20;

struct STgaHeader
{
    uint8_t idLength = 0;
    uint8_t colorMapType = 0;
    uint8_t imageType = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t depth = 0;
    uint8_t descriptor = 0;
};

STgaHeader ReadHeader(const uint8_t* bytes)
{
    STgaHeader header;
    header.idLength = bytes[0];
    header.colorMapType = bytes[1];
    header.imageType = bytes[2];
    header.width = static_cast<uint16_t>(bytes[12] | (bytes[13] << 8));
    header.height = static_cast<uint16_t>(bytes[14] | (bytes[15] << 8));
    header.depth = bytes[16];
    header.descriptor = bytes[17];
    return header;
}

bool IsKnownType(uint8_t type)
{
    return type == 2 || type == 3 || type == 10 || type == 11;
}

bool IsRunLength(uint8_t type)
{
    return type == 10 || type == 11;
}

// Rows copied one after another while each lies wholly within the data.
void CopyPlainRows(const uint8_t* data, uint32_t size, uint32_t start, uint32_t width, uint32_t height, uint8_t* pixels,
                   size_t pitch)
{
    const size_t rowBytes = static_cast<size_t>(width) * kTgaBytesPerPixel;
    size_t position = start;
    for (uint32_t row = 0; row < height; ++row)
    {
        if (position + rowBytes > size)
        {
            break;
        }
        std::memcpy(pixels + static_cast<size_t>(row) * pitch, data + position, rowBytes);
        position += rowBytes;
    }
}

// Packets until the image is full or the data ends; a packet whose pixels would reach past the end stops it.
void DecodeRunLength(const uint8_t* data, uint32_t size, uint32_t start, uint32_t width, uint32_t height,
                     uint8_t* pixels, size_t pitch)
{
    const uint64_t total = static_cast<uint64_t>(width) * height;
    uint64_t written = 0;
    uint32_t x = 0;
    uint32_t y = 0;
    size_t position = start;
    auto put = [&](const uint8_t* pixel)
    {
        std::memcpy(pixels + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * kTgaBytesPerPixel, pixel,
                    kTgaBytesPerPixel);
        ++written;
        if (++x == width)
        {
            x = 0;
            ++y;
        }
    };
    while (written < total)
    {
        if (position + 1 > size)
        {
            break;
        }
        const uint8_t head = data[position++];
        if (head >= 128)
        {
            if (position + kTgaBytesPerPixel > size)
            {
                break;
            }
            const uint8_t* pixel = data + position;
            position += kTgaBytesPerPixel;
            for (uint32_t i = 0; i < static_cast<uint32_t>(head) - 127 && written < total; ++i)
            {
                put(pixel);
            }
        }
        else
        {
            const size_t count = static_cast<size_t>(head) + 1;
            if (position + count * kTgaBytesPerPixel > size)
            {
                break;
            }
            for (size_t i = 0; i < count && written < total; ++i)
            {
                put(data + position + i * kTgaBytesPerPixel);
            }
            position += count * kTgaBytesPerPixel;
        }
    }
}

// The image's rows in reverse order; the padding rows below stay where they are.
void FlipRows(uint8_t* pixels, size_t pitch, uint32_t height)
{
    std::vector<uint8_t> swap(pitch);
    for (uint32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    {
        uint8_t* a = pixels + static_cast<size_t>(top) * pitch;
        uint8_t* b = pixels + static_cast<size_t>(bottom) * pitch;
        std::memcpy(swap.data(), a, pitch);
        std::memcpy(a, b, pitch);
        std::memcpy(b, swap.data(), pitch);
    }
}
} // namespace

bool CTypeTextureLoaderTgaWinClassic::CreateTextureFromMemory(const void* data, uint32_t size, ED3D_USAGE usage,
                                                              STextureManagedInfo* info, uint32_t flags)
{
    if (data == nullptr || info == nullptr || size < kHeaderSize)
    {
        return false;
    }
    qorplatform::CGpuDevice* device = GetRenderDevice();
    if (device == nullptr)
    {
        QOR_LOG_ERROR("", L"CTextureLoaderWinClassic::LoadTgaFile. D3D Device null!");
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    const STgaHeader header = ReadHeader(bytes);
    if (!IsKnownType(header.imageType))
    {
        QOR_LOG_ERROR("", L"CTextureLoaderWinClassic::LoadTgaFile. Invalid type file tga.");
        return false;
    }
    const uint32_t start = kHeaderSize + header.idLength + (header.colorMapType == 1 ? kColorMapSize : 0);
    if (start >= size || header.depth / 8 != kTgaBytesPerPixel)
    {
        return false;
    }
    SDecodedTextureLayout layout;
    if (!PlanDecodedTexture(header.width, header.height, flags, layout))
    {
        // An empty image, or one beyond the largest texture, would load as nothing: it is a failed load.
        QOR_LOG_ERROR("", L"CTextureLoaderWinClassic::LoadTgaFile. Invalid height width texture");
        return false;
    }
    const size_t pitch = static_cast<size_t>(layout.uiTextureWidth) * kTgaBytesPerPixel;
    // Zeroed: the padding columns and rows, and whatever the data does not reach, stay transparent black.
    PixelBuffer pixels(pitch * layout.uiTextureHeight, 0);
    if (IsRunLength(header.imageType))
    {
        DecodeRunLength(bytes, size, start, header.width, header.height, pixels.data(), pitch);
    }
    else
    {
        CopyPlainRows(bytes, size, start, header.width, header.height, pixels.data(), pitch);
    }
    if ((header.descriptor & kTopFirst) == 0)
    {
        FlipRows(pixels.data(), pitch, header.height);
    }
    return ReportFinishedTexture(
        FinishDecodedTexture(device, std::move(pixels), layout, QOR_IMAGE_FORMAT_B8G8R8A8, usage, info),
        L"CTextureLoaderWinClassic::LoadTgaFile");
}

bool CTypeTextureLoaderTgaWinClassic::GetTextureRealSizeFromMemory(const void* data, uint32_t size, int32_t& width,
                                                                   int32_t& height)
{
    if (data == nullptr || size < kHeaderSize)
    {
        return false;
    }
    const STgaHeader header = ReadHeader(static_cast<const uint8_t*>(data));
    if (!IsKnownType(header.imageType))
    {
        QOR_LOG_ERROR("", L"CTypeTextureLoaderTgaWinClassic::GetTextureRealSizeFromMemory. Invalid type file tga.");
        return false;
    }
    width = header.width;
    height = header.height;
    return true;
}

bool CTypeTextureLoaderTgaWinClassic::IsSupportedTypeFile(uint32_t typeCode)
{
    return typeCode == 2;
}

bool CTypeTextureLoaderTgaWinClassic::IsSupportedExtensionTypeFile(const std::wstring& extension)
{
    return IsSameExtension(extension, L".tga");
}

} // namespace qorcore
