#pragma once
// The shared record behind every texture handle, the platform texture it owns, and the codes that the texture
// manager, its loader and the platform half agree on.

#include <cstdint>
#include <string>

#include "render/RenderTypes.h"

namespace qorcore
{

struct STextureIdleGroup;

// Pixel formats of textures (the numbering of the classic DXGI formats).
enum EImageFormat : int32_t
{
    QOR_IMAGE_FORMAT_UNKNOWN = 0,
    // 32-bit blue, green, red, alpha.
    QOR_IMAGE_FORMAT_B8G8R8A8 = 13,
    // 32-bit blue, green, red and a fourth byte that carries no alpha.
    QOR_IMAGE_FORMAT_B8G8R8X8 = 14,
};

// Load flags: the flags argument of the texture manager's create, load and unload operations, also handed to the
// type loaders.
constexpr uint32_t TEXTURE_LOAD_NOW = 0x10000;
constexpr uint32_t TEXTURE_LOAD_UNIQUE = 0x20000;
constexpr uint32_t TEXTURE_LOAD_POW2 = 0x40000;
constexpr uint32_t TEXTURE_LOAD_RESIDENT = 0x80000;
constexpr uint32_t TEXTURE_LOAD_MIPMAPS = 0x100000;
constexpr uint32_t TEXTURE_LOAD_REQUIRE_FILE = 0x200000;
// Added by the manager when it hands an image already in memory to the loader.
constexpr uint32_t TEXTURE_LOAD_FROM_MEMORY = 0x800000;

// Record flags.
constexpr uint32_t TEXTURE_INFO_UNIQUE = 0x2;
constexpr uint32_t TEXTURE_INFO_POW2 = 0x4;
constexpr uint32_t TEXTURE_INFO_MIPMAPS = 0x8;
// Locked for CPU access at least once since the last (re)load.
constexpr uint32_t TEXTURE_INFO_LOCKED = 0x10;
constexpr uint32_t TEXTURE_INFO_LOCALIZED = 0x20;
// Exempt from the idle-time freeing.
constexpr uint32_t TEXTURE_INFO_RESIDENT = 0x40;
constexpr uint32_t TEXTURE_INFO_FROM_MEMORY = 0x80;
// Format, size and max U/V have been read from the platform texture.
constexpr uint32_t TEXTURE_INFO_LEVEL_DESC = 0x100;
constexpr uint32_t TEXTURE_INFO_LOAD_FAILED = 0x200;

// The record flags that decide whether two requests of one name may share a record.
constexpr uint32_t TEXTURE_SHARE_KEY_MASK = TEXTURE_INFO_POW2 | TEXTURE_INFO_MIPMAPS | TEXTURE_INFO_RESIDENT;

// Handle flags besides the copied record flags.
constexpr uint32_t TEXTURE_HANDLE_LOADED = 0x1;
constexpr uint32_t TEXTURE_HANDLE_NOT_FOUND = 0x400;

// No image side beyond this is accepted: larger ones come from broken files and would only ask for huge memory.
constexpr int32_t kMaxTextureSide = 16384;

// The byte size of a width x height image in 64-bit arithmetic; false for a side below 1 or above
// kMaxTextureSide.
inline bool GetTextureByteSize(int32_t width, int32_t height, uint32_t bytesPerPixel, uint64_t& bytes)
{
    if (width < 1 || height < 1 || width > kMaxTextureSide || height > kMaxTextureSide)
    {
        bytes = 0;
        return false;
    }
    bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * bytesPerPixel;
    return true;
}

struct STextureLevelDesc
{
    EImageFormat Format = QOR_IMAGE_FORMAT_UNKNOWN;
    int32_t Width = 0;
    int32_t Height = 0;
};

// A device texture as the manager sees it; the platform derives its own with the device objects.
class CBaseTexturePlatform
{
public:
    virtual int32_t GetCountSubTextures() = 0;
    virtual ~CBaseTexturePlatform() = default;

    int32_t iRefLock = 0;
    ED3D_USAGE Usage = QOR_USAGE_DEFAULT;
};

// One texture, shared by the handles counted in iRefCount. The platform texture comes and goes with the pixels;
// the manager creates and deletes it through the platform.
struct STextureManagedInfo
{
    virtual ~STextureManagedInfo() = default;

    // The part after the last separator of the full name, or of the request name while the full name is empty.
    std::wstring FileName;
    // The resolved path the pixels came from; empty for records made from memory.
    std::wstring FullName;
    // The name exactly as the caller passed it.
    std::wstring RequestName;
    int32_t iRefCount = 0;
    // Handles that hold a load reference.
    int32_t iRefLoad = 0;
    CBaseTexturePlatform* pPlatformTexture = nullptr;
    uint32_t uiFlags = 0;
    EImageFormat Format = QOR_IMAGE_FORMAT_UNKNOWN;
    // Size of the platform texture (after rounding up to powers of two).
    int32_t iWidth = 0;
    int32_t iHeight = 0;
    // The part of the platform texture the image covers.
    float fMaxU = 1.0f;
    float fMaxV = 1.0f;
    // Size of the image itself.
    int32_t iImageWidth = 0;
    int32_t iImageHeight = 0;
    ED3D_USAGE Usage = QOR_USAGE_DEFAULT;
    // Seconds the record gathered as a candidate for idle freeing since it was last bound to a stage; while it is
    // a candidate, the count goes on in its idle group (CBaseTextureManager::GetIdleTime).
    float fIdleTime = 0.0f;
    // The group of candidates whose counts are one and the same sum, while the record is a candidate.
    STextureIdleGroup* pIdleGroup = nullptr;
    // The record is a candidate now: loaded from a named file, with pixels, handles and load references, neither
    // resident nor unique.
    bool bIdleCandidate = false;
    // Only the newest entry of the record in an idle group counts: every join and leave moves it on.
    uint32_t uiIdleTicket = 0;
    // Place in the manager's list (records are only ever appended).
    uint64_t uiListOrder = 0;

    uint32_t GetShareKey() const { return uiFlags & TEXTURE_SHARE_KEY_MASK; }
};

} // namespace qorcore
