#pragma once
// Turns a texture file, or an image file already in memory, into the pixels of a texture record. The file is
// opened through the loader's own read cache and read whole into memory; its first four bytes are a type code.
// A file wrapped by the engine (code 2798, then "QOR", then the payload with every byte inverted) is unwrapped
// first. The registered type loader that claims the code decodes the data; when none does, the one that claims
// the extension of the file's name.

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "files/BaseFile.h"
#include "files/CacheFilesOpenRead.h"
#include "render/BaseTypeTextureLoader.h"
#include "render/TextureManagedInfo.h"

namespace qorcore
{

// The type code of a file wrapped by the engine, and the code of the engine's own TGA variant.
constexpr uint32_t TEXTURE_TYPE_CODE_WRAPPED = 2798;
constexpr uint32_t TEXTURE_TYPE_CODE_QOR_TGA = 3290;

class CBaseTextureLoader
{
public:
    CBaseTextureLoader();
    CBaseTextureLoader(const CBaseTextureLoader&) = delete;
    CBaseTextureLoader& operator=(const CBaseTextureLoader&) = delete;

    // The pixels of an image file in memory; `path` only names it (for the extension and the reports).
    virtual bool CreateTextureFromFile(const wchar_t* path, const void* data, uint32_t length, ED3D_USAGE usage,
                                       STextureManagedInfo* info, uint32_t flags);
    // The pixels of the file that `path` names. The file stays open and current afterwards.
    virtual bool CreateTextureFromFile(const wchar_t* path, ED3D_USAGE usage, STextureManagedInfo* info,
                                       uint32_t flags);
    // The image's own size without creating a texture; both 0 on failure.
    virtual bool GetTextureRealSize(const wchar_t* path, int32_t& width, int32_t& height);
    // Writes through the first type loader that can save the type.
    virtual bool SaveTexture(const wchar_t* path, uint32_t type, STextureManagedInfo* info, int32_t quality);
    virtual bool Release();
    // Closes the current file and forgets its type loader and unwrapped data.
    virtual void CloseOpenFiles();
    virtual void ClearCache();
    // When off, a file that cannot be opened is not reported.
    virtual void SetEnableErrorFindLog(bool enable);
    virtual ~CBaseTextureLoader();

    // Read-only views for diagnostics and tests.
    uint32_t GetTypeFile() const { return m_uiTypeFile; }
    uint32_t GetSizeData() const { return m_uiSizeData; }
    const uint8_t* GetUnpackData() const { return m_pUnpackData.get(); }
    const std::shared_ptr<qorfile::CBaseFile>& GetCurrentFile() const { return m_pFile; }
    const std::shared_ptr<CBaseTypeTextureLoader>& GetCurrentTypeLoader() const { return m_pTypeLoader; }
    const std::list<std::shared_ptr<CBaseTypeTextureLoader>>& GetTypeLoaders() const { return m_TypeLoaders; }
    bool IsEnableErrorFindLog() const { return m_bErrorFindLog; }

protected:
    // Makes `path` the current file: reads its type code, unwraps it when wrapped and chooses its type loader.
    virtual bool OpenFile(const wchar_t* path);
    // Keeps the inverted copy of `size` bytes; only for the wrapped type code.
    virtual bool UnpackFromMemory(const uint8_t* data, uint32_t size);
    // Reads `size` bytes from the file's position in one read and inverts them; only for the wrapped type code.
    virtual bool UnpackFromFile(const std::shared_ptr<qorfile::CBaseFile>& file, uint32_t size);
    // Fills the registry; the base only empties it.
    virtual bool RegisterTypeLoaders();

    // Forgets the chosen type loader and chooses the first that claims the current type code, else the first
    // that claims the extension of `path`. Returns whether one was chosen.
    bool ChooseTypeLoader(const wchar_t* path);

    uint32_t m_uiTypeFile;
    std::unique_ptr<uint8_t[]> m_pUnpackData;
    uint32_t m_uiSizeData;
    std::shared_ptr<qorfile::CBaseFile> m_pFile;
    bool m_bErrorFindLog;
    std::shared_ptr<CBaseTypeTextureLoader> m_pTypeLoader;
    std::list<std::shared_ptr<CBaseTypeTextureLoader>> m_TypeLoaders;
    // One kept file, kept 10 s; nothing advances its clock, so the kept file waits until the next one replaces it.
    std::shared_ptr<qorfile::CCacheFilesOpenRead> m_pCache;

private:
    void FreeUnpackData();
};

} // namespace qorcore
