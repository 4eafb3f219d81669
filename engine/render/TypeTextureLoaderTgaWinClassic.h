#pragma once
// TGA textures: 32 bits a pixel, plain (image types 2 and 3) or run-length encoded (10 and 11), stored top row
// first or bottom row first. Decoded into B, G, R, A as stored, format 13.

#include "render/TypeTextureLoaderWinClassic.h"

namespace qorcore
{

class CTypeTextureLoaderTgaWinClassic : public CTypeTextureLoaderWinClassic
{
public:
    bool CreateTextureFromMemory(const void* data, uint32_t size, ED3D_USAGE usage, STextureManagedInfo* info,
                                 uint32_t flags) override;
    bool GetTextureRealSizeFromMemory(const void* data, uint32_t size, int32_t& width, int32_t& height) override;
    // Type code 2.
    bool IsSupportedTypeFile(uint32_t typeCode) override;
    // ".tga".
    bool IsSupportedExtensionTypeFile(const std::wstring& extension) override;
};

} // namespace qorcore
