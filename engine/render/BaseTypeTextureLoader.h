#pragma once
// One image format: a type loader decodes it and fills a texture record's pixels (its platform texture, its image
// size and the padding and mip-map flags). The texture loader picks one by the file's type code or, failing that,
// by the extension of its name.

#include <cstdint>
#include <memory>
#include <string>

#include "files/BaseFile.h"
#include "render/TextureManagedInfo.h"

namespace qorcore
{

class CBaseTypeTextureLoader
{
public:
    virtual bool CreateTextureFromFile(const std::shared_ptr<qorfile::CBaseFile>& file, ED3D_USAGE usage,
                                       STextureManagedInfo* info, uint32_t flags) = 0;
    virtual bool CreateTextureFromMemory(const void* data, uint32_t size, ED3D_USAGE usage, STextureManagedInfo* info,
                                         uint32_t flags) = 0;
    virtual bool GetTextureRealSizeFromFile(const std::shared_ptr<qorfile::CBaseFile>& file, int32_t& width,
                                            int32_t& height) = 0;
    virtual bool GetTextureRealSizeFromMemory(const void* data, uint32_t size, int32_t& width, int32_t& height) = 0;
    virtual bool SaveTextureToFile(const std::shared_ptr<qorfile::CBaseFile>& file, uint32_t type,
                                   STextureManagedInfo* info, int32_t quality) = 0;
    // The 32-bit code at the start of a file of this format.
    virtual bool IsSupportedTypeFile(uint32_t typeCode) = 0;
    // The extension with its dot; letter case does not matter.
    virtual bool IsSupportedExtensionTypeFile(const std::wstring& extension) = 0;
    virtual bool IsSupportedSaveTypeFile(uint32_t type) = 0;
    virtual ~CBaseTypeTextureLoader() = default;
};

} // namespace qorcore
