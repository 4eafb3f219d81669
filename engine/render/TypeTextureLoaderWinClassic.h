#pragma once
// What the three type loaders of this platform share: the file forms of decoding and measuring, which hand the
// content of a file read whole into memory to the memory forms, and no saving.

#include <memory>

#include "render/BaseTypeTextureLoader.h"
#include "render/TexturePlatformWinClassic.h"

namespace qorcore
{

class CTypeTextureLoaderWinClassic : public CBaseTypeTextureLoader
{
public:
    // False for a file that is empty or was not read whole into memory.
    bool CreateTextureFromFile(const std::shared_ptr<qorfile::CBaseFile>& file, ED3D_USAGE usage,
                               STextureManagedInfo* info, uint32_t flags) override;
    bool GetTextureRealSizeFromFile(const std::shared_ptr<qorfile::CBaseFile>& file, int32_t& width,
                                    int32_t& height) override;
    bool SaveTextureToFile(const std::shared_ptr<qorfile::CBaseFile>& file, uint32_t type, STextureManagedInfo* info,
                           int32_t quality) override;
    bool IsSupportedSaveTypeFile(uint32_t type) override;
};

// Reports a failed device step of making a decoded texture, naming the loading operation; true only for success.
bool ReportFinishedTexture(ETextureDeviceResult result, const wchar_t* operation);

// Extensions compare without regard to ASCII letter case.
bool IsSameExtension(const std::wstring& extension, const wchar_t* expected);

} // namespace qorcore
