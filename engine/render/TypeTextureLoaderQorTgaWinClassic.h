#pragma once
// The engine's own TGA variant (type code 3290): after an 11-byte head whose bytes 7 to 10 give the offset of the
// alpha plane, the colour image as a JPEG stream, and at that offset one alpha byte per pixel, rows from the top.
// Decoded into B, G, R, A, format 13.

#include "render/TypeTextureLoaderWinClassic.h"

namespace qorcore
{

class CTypeTextureLoaderQorTgaWinClassic : public CTypeTextureLoaderWinClassic
{
public:
    bool CreateTextureFromMemory(const void* data, uint32_t size, ED3D_USAGE usage, STextureManagedInfo* info,
                                 uint32_t flags) override;
    bool GetTextureRealSizeFromMemory(const void* data, uint32_t size, int32_t& width, int32_t& height) override;
    // Type code 3290.
    bool IsSupportedTypeFile(uint32_t typeCode) override;
    // ".tga"; files of this kind are found by their type code first.
    bool IsSupportedExtensionTypeFile(const std::wstring& extension) override;
};

} // namespace qorcore
