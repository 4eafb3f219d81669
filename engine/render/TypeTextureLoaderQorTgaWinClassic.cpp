#include "render/TypeTextureLoaderQorTgaWinClassic.h"

#include <utility>
#include <vector>

#include "core/DebugLog.h"
#include "render/BaseTextureLoader.h"
#include "render/TypeTextureLoaderJpgWinClassic.h"

namespace qorcore
{

namespace
{
// Type code, three unread bytes, the alpha offset.
constexpr uint32_t kHeadSize = 11;
constexpr uint32_t kAlphaOffsetAt = 7;

uint32_t ReadAlphaOffset(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[kAlphaOffsetAt]) | (static_cast<uint32_t>(bytes[kAlphaOffsetAt + 1]) << 8) |
           (static_cast<uint32_t>(bytes[kAlphaOffsetAt + 2]) << 16) |
           (static_cast<uint32_t>(bytes[kAlphaOffsetAt + 3]) << 24);
}

void LogQorTgaLibraryError(const char* prefix, const std::string& message, int line)
{
    qorcore::LockDebugLog("");
    qorcore::InitErrorA("", "%slibjpeg error: %s", prefix, message.c_str());
    qorcore::ErrorAddFileAndLineA("", __FILE__, line);
    qorcore::AddDebugErrorA("");
    qorcore::UnlockDebugLog("");
}
} // namespace

bool CTypeTextureLoaderQorTgaWinClassic::CreateTextureFromMemory(const void* data, uint32_t size, ED3D_USAGE usage,
                                                                 STextureManagedInfo* info, uint32_t flags)
{
    if (data == nullptr || info == nullptr || size <= kHeadSize)
    {
        return false;
    }
    qorplatform::CGpuDevice* device = GetRenderDevice();
    if (device == nullptr)
    {
        QOR_LOG_ERROR("", L"CTextureLoaderWinClassic::LoadJpgFileTga. D3D Device null!");
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    const uint32_t alphaOffset = ReadAlphaOffset(bytes);
    SDecodedTextureLayout layout;
    PixelBuffer pixels;
    std::string message;
    switch (DecodeJpegImage(bytes + kHeadSize, size - kHeadSize, true, flags, layout, pixels, message))
    {
        case EJpegResult::Ok:
            break;
        case EJpegResult::Progressive:
            return false;
        case EJpegResult::InvalidSize:
            QOR_LOG_ERROR("", L"CTextureLoaderWinClassic::LoadJpgFileTga. Invalid height width texture");
            return false;
        case EJpegResult::UnsupportedColor:
            QOR_LOG_ERROR("", L"CTextureLoaderWinClassic::LoadJpgFileTga. Unsupported color space (CMYK).");
            return false;
        case EJpegResult::LibraryError:
            LogQorTgaLibraryError("", message, __LINE__);
            return false;
    }
    // The alpha plane must lie wholly within the file; a plane that is cut off would be read past its end.
    const uint64_t planeEnd =
        static_cast<uint64_t>(alphaOffset) + static_cast<uint64_t>(layout.uiImageWidth) * layout.uiImageHeight;
    if (alphaOffset < kHeadSize || planeEnd > size)
    {
        QOR_LOG_ERROR("", L"CTextureLoaderWinClassic::LoadJpgFileTga. Invalid alpha plane offset %u.", alphaOffset);
        return false;
    }
    const size_t pitch = static_cast<size_t>(layout.uiTextureWidth) * 4;
    const uint8_t* alpha = bytes + alphaOffset;
    for (uint32_t y = 0; y < layout.uiImageHeight; ++y)
    {
        uint8_t* row = pixels.data() + static_cast<size_t>(y) * pitch;
        const uint8_t* source = alpha + static_cast<size_t>(y) * layout.uiImageWidth;
        for (uint32_t x = 0; x < layout.uiImageWidth; ++x)
        {
            row[static_cast<size_t>(x) * 4 + 3] = source[x];
        }
    }
    return ReportFinishedTexture(
        FinishDecodedTexture(device, std::move(pixels), layout, QOR_IMAGE_FORMAT_B8G8R8A8, usage, info),
        L"CTextureLoaderWinClassic::LoadJpgFileTga");
}

bool CTypeTextureLoaderQorTgaWinClassic::GetTextureRealSizeFromMemory(const void* data, uint32_t size, int32_t& width,
                                                                      int32_t& height)
{
    if (data == nullptr || size <= kHeadSize)
    {
        return false;
    }
    uint32_t imageWidth = 0;
    uint32_t imageHeight = 0;
    std::string message;
    const EJpegResult result = ReadJpegImageSize(static_cast<const uint8_t*>(data) + kHeadSize, size - kHeadSize, false,
                                                 imageWidth, imageHeight, message);
    if (result == EJpegResult::LibraryError)
    {
        LogQorTgaLibraryError("CTypeTextureLoaderQorTgaWinClassic::GetTextureRealSizeFromMemory. ", message, __LINE__);
        return false;
    }
    if (result != EJpegResult::Ok)
    {
        return false;
    }
    if (imageWidth == 0 || imageHeight == 0)
    {
        QOR_LOG_ERROR("", L"CTypeTextureLoaderQorTgaWinClassic::GetTextureRealSizeFromMemory. Invalid height width "
                          L"texture");
        return true;
    }
    width = static_cast<int32_t>(imageWidth);
    height = static_cast<int32_t>(imageHeight);
    return true;
}

bool CTypeTextureLoaderQorTgaWinClassic::IsSupportedTypeFile(uint32_t typeCode)
{
    return typeCode == TEXTURE_TYPE_CODE_QOR_TGA;
}

bool CTypeTextureLoaderQorTgaWinClassic::IsSupportedExtensionTypeFile(const std::wstring& extension)
{
    return IsSameExtension(extension, L".tga");
}

} // namespace qorcore
