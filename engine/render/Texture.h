#pragma once
// The handle through which callers hold a texture: a shared reference to a record of the texture manager that
// made it. Everything the handle answers comes from that manager; an empty handle answers with defaults.

#include <cstdint>
#include <memory>
#include <string>

#include "render/TextureManagedInfo.h"

namespace qorcore
{

class CBaseTextureManager;

class CTexture
{
public:
    CTexture();
    // The copy joins the source's record through the source's manager (loaded when the source is); a source
    // without a manager gives an empty copy with the same name.
    CTexture(const CTexture& other);
    // Re-attaches this handle to the source's record. A source without a manager releases this handle's texture.
    // Assigning a handle to itself changes nothing.
    CTexture& operator=(const CTexture& other);
    virtual ~CTexture();

    // Gives up the record (the manager's DeleteTexture); without a manager the handle only forgets it.
    bool Release(int32_t freeNow = 0);

    // 0x10000 takes or drops this handle's load reference, 0x80000 sets or clears residency. Without a manager
    // only the loaded bit of the handle changes.
    bool Load(uint32_t flags);
    bool UnLoad(uint32_t flags);

    bool Lock(void** bits, uint32_t flags);
    bool Unlock();
    bool LockLevel(uint32_t level, void** bits, uint32_t flags);
    bool UnlockLevel(uint32_t level);
    bool LockD3D(CBaseTexturePlatform** platformTexture);
    bool UnlockD3D();

    bool GetLevelDesc(uint32_t level, STextureLevelDesc& desc);
    bool GetDesc(STextureLevelDesc& desc);
    // Size of the platform texture, and of the image itself.
    int32_t GetWidth();
    int32_t GetHeight();
    int32_t GetRealWidth();
    int32_t GetRealHeight();
    EImageFormat GetFormat();
    float GetMaxU();
    float GetMaxV();
    // The record's names, or the handle's own name when there is none. The text lives as long as the record.
    const wchar_t* GetFileName();
    const wchar_t* GetFullFileName();
    const wchar_t* GetFileNameRequestLoad();

    // Copies at most count - 1 characters of the record's name and a terminating zero into `buffer`; returns the
    // number of characters copied. A count of 0 writes nothing; without a manager the buffer is left alone.
    uint32_t GetFileName(wchar_t* buffer, uint32_t count);
    uint32_t GetFullFileName(wchar_t* buffer, uint32_t count);

    // The texture's format carries alpha; the texture has a mip chain.
    bool IsAlpha();
    bool IsMipMaps();
    // Through the manager's type loaders; none of them can save, so the answer is false.
    bool Save(const wchar_t* fileName, uint32_t type, int32_t quality);
    // A texture of its own: a pixel copy of a loaded source, else an empty record with the source's names. This
    // handle gives up its own texture first; a source without a manager leaves it empty.
    void Clone(CTexture& source);
    // The same manager and the same record.
    bool Equal(const CTexture& other) const;
    // Marks the handle when its texture has no pixels and its file does not exist; returns the mark.
    bool IsErrorLoad();

    bool GetLoad() const { return (m_Flags & TEXTURE_HANDLE_LOADED) != 0; }
    bool Empty() const { return !m_Info; }

    const std::shared_ptr<STextureManagedInfo>& GetTextureInfo() const { return m_Info; }
    CBaseTextureManager* GetTextureManager() const { return m_Manager; }
    uint32_t GetFlags() const { return m_Flags; }
    const std::wstring& GetName() const { return m_Name; }

protected:
    // Drops the record, the flags and the manager without telling the manager; keeps the name.
    void Zero();

private:
    friend class CBaseTextureManager;

    std::shared_ptr<STextureManagedInfo> m_Info;
    uint32_t m_Flags;
    CBaseTextureManager* m_Manager;
    std::wstring m_Name;
};

} // namespace qorcore
