#pragma once
// Owns every texture of the engine. Callers hold handles (CTexture) on shared records; the manager decides when two
// requests share a record (same request name, or resolved path, and the same share key), counts the handles and
// the load references of each record, creates and frees the platform texture behind it, keeps the eight texture
// stages that the platform binds before a draw, frees the pixels of textures that were not drawn for a while and
// reloads localised textures when the language changes. Decoding is the loader's; the device is the platform
// subclass's.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/BaseTextureLoader.h"
#include "render/PreDrawInfo.h"
#include "render/RenderTypes.h"
#include "render/Texture.h"
#include "render/TextureManagedInfo.h"

namespace qorcore
{

// TypeFreeMemory: the low four bits choose what a delete does with a record left without handles (0 free it,
// 1 free it only when asked to free now, others keep it); this bit turns on the idle-time freeing.
constexpr uint32_t TEXTURE_FREE_MEMORY_MODE_MASK = 0xF;
constexpr uint32_t TEXTURE_FREE_MEMORY_IDLE = 0x1000;

// Candidates for idle freeing whose idle counts are one sum: each update adds its time to it once for all of them.
struct STextureIdleGroup
{
    float fIdle = 0.0f;
    // Members still in the group.
    uint32_t uiMembers = 0;
    struct SEntry
    {
        std::weak_ptr<STextureManagedInfo> info;
        uint32_t ticket;
    };
    std::vector<SEntry> entries;
};

struct STextureStage
{
    std::shared_ptr<STextureManagedInfo> pInfo;
    // The stage must be sent to the device again.
    bool bChanged = false;
    // The stage has been set since the last clear.
    bool bUsed = false;
    // The stage shows the error texture.
    bool bError = false;
};

class CBaseTextureManager
{
public:
    static constexpr int kTextureStages = 8;
    using InfoPtr = std::shared_ptr<STextureManagedInfo>;
    // Share key -> record, under one name.
    using KeyMap = std::map<uint32_t, InfoPtr>;
    using NameMap = std::map<std::wstring, KeyMap>;

    CBaseTextureManager();
    CBaseTextureManager(const CBaseTextureManager&) = delete;
    CBaseTextureManager& operator=(const CBaseTextureManager&) = delete;

    // A new record without pixels for the handle; and the plain white texture of empty and error stages.
    virtual bool CreateEmptyTexture(CTexture& texture);
    virtual bool CreateEmptyTexture();

    virtual InfoPtr FindTextureName(const wchar_t* name, uint32_t key);
    virtual InfoPtr FindTextureFullName(const wchar_t* fullName, uint32_t key);

    virtual void AddTextureInfoToList(const wchar_t* fullName, const wchar_t* requestName, const InfoPtr& info);
    virtual void AddTextureInfoToMapes(const InfoPtr& info);
    // Enters map[name][key of the record]; with `check` an existing entry stays and the result is false.
    virtual bool AddTextureInfoToNameMap(const std::wstring& name, const InfoPtr& info, bool check);
    virtual bool AddTextureInfoToFullNameMap(const std::wstring& fullName, const InfoPtr& info, bool check);
    virtual bool DelTextureInfoOfNameMap(const wchar_t* name, const InfoPtr& info);
    virtual bool DelTextureInfoOfFullNameMap(const wchar_t* fullName, const InfoPtr& info);
    // Moves the record's map entries to its new share key after its residency changed.
    virtual void ChangeTextureInfoToMapes(const InfoPtr& info);

    virtual bool IsValidTextureInfo(const InfoPtr& info, const char* callerName);
    // Loads the record's pixels when it has none; a handle without a load reference then takes one.
    virtual bool TestLoadTexture(CTexture& texture);
    // True at once when the record knows its level description, else TestLoadTexture.
    virtual bool TestInitTextureInfo(CTexture& texture);

    // Copies format, size and max U/V from the platform texture into the record.
    virtual void ReloadPlatfromLevelDesc(const InfoPtr& info) = 0;
    virtual bool GetPlatformTextureLevelDesc(CBaseTexturePlatform* platformTexture, STextureLevelDesc& desc) = 0;

    virtual void InitTextureFromManagedInfo(const InfoPtr& info, CTexture& texture);
    // (Re)loads the record's pixels from its file.
    virtual bool LoadTextureForTextureInfo(const InfoPtr& info);

    // Pixels are 4 bytes each in rows of `width`; null data makes a blank texture.
    virtual bool CreatePlatformTexture(int32_t width, int32_t height, EImageFormat format, const void* data,
                                       ED3D_USAGE usage, bool pow2, bool mipmaps,
                                       CBaseTexturePlatform** platformTexture) = 0;
    // Destroys the platform texture and nulls the pointer; nothing for null.
    virtual void DeletePlatformTexture(CBaseTexturePlatform** platformTexture) = 0;
    virtual bool LockLevelPlatformTexture(uint32_t level, void** bits, uint32_t flags,
                                          CBaseTexturePlatform* platformTexture) = 0;
    virtual bool UnlockLevelPlatformTexture(uint32_t level, CBaseTexturePlatform* platformTexture) = 0;
    // True when something was still locked.
    virtual bool UnlockAllLevelPlatformTexture(CBaseTexturePlatform* platformTexture) = 0;
    virtual bool IsPlatformTextureMipMapLevels(CBaseTexturePlatform* platformTexture) = 0;
    virtual bool IsPlatformTextureAlpha(CBaseTexturePlatform* platformTexture) = 0;

    // Empties every stage holding the record.
    virtual void ClearTexturePointForTextureStage(const InfoPtr& info);
    // Marks every used stage changed, after a platform texture was created or replaced.
    virtual void SetUpdateActiveTextureStage();
    // Resolves the record's request name again (after a language change).
    virtual void ReLoadTextureFullPath(const InfoPtr& info);

    virtual void SetTypeManagedFiles(uint32_t type);
    virtual void SetTypeFreeMemory(uint32_t type);
    virtual void SetTimeFreeMemory(float seconds);

    virtual bool ReInit();
    virtual bool PreReInit();

    // A unique record from an image file in memory; `name` only labels it.
    virtual bool CreateTextureFromFile(const wchar_t* name, const void* data, uint32_t length, CTexture& texture,
                                       uint32_t flags, ED3D_USAGE usage);
    // The texture of a file, shared with an existing record where the name and share key allow.
    virtual bool CreateTextureFromFile(const wchar_t* name, CTexture& texture, uint32_t flags, ED3D_USAGE usage);
    virtual bool GetTextureRealSize(const wchar_t* name, int32_t& width, int32_t& height);
    // A unique record from raw pixels (4 bytes each, rows of `width`); null data makes a blank texture.
    virtual bool CreateTexture(CTexture& texture, int32_t width, int32_t height, EImageFormat format, const void* data,
                               ED3D_USAGE usage, bool pow2, bool mipmaps);

    virtual bool Lock(CTexture& texture, void** bits, uint32_t flags);
    virtual bool Unlock(CTexture& texture);
    virtual bool LockLevel(uint32_t level, CTexture& texture, void** bits, uint32_t flags);
    virtual bool UnlockLevel(uint32_t level, CTexture& texture);
    virtual bool LockD3D(CTexture& texture, CBaseTexturePlatform** platformTexture);
    virtual bool UnlockD3D(CTexture& texture);

    virtual int32_t GetWidth(CTexture& texture);
    virtual int32_t GetHeight(CTexture& texture);
    virtual int32_t GetRealWidth(CTexture& texture);
    virtual int32_t GetRealHeight(CTexture& texture);
    virtual EImageFormat GetFormat(CTexture& texture);
    virtual const wchar_t* GetFileName(CTexture& texture);
    virtual const wchar_t* GetFullFileName(CTexture& texture);
    virtual const wchar_t* GetFileNameRequestLoad(CTexture& texture);
    virtual float GetMaxU(CTexture& texture);
    virtual float GetMaxV(CTexture& texture);

    virtual bool GetLevelDesc(CTexture& texture, uint32_t level, STextureLevelDesc& desc);
    virtual bool GetDesc(CTexture& texture, STextureLevelDesc& desc);

    virtual bool AddRefTexture(const CTexture& source, CTexture& target);
    // A new record: a pixel copy of a loaded source, else an empty record with the source's names.
    virtual bool CloneTexture(const CTexture& source, CTexture& target);
    virtual bool Load(CTexture& texture, uint32_t flags);
    virtual bool UnLoad(CTexture& texture, uint32_t flags);

    virtual bool IsMipMapTexture(CTexture& texture);
    virtual bool IsAlphaTexture(CTexture& texture);
    virtual bool DeleteTexture(CTexture& texture, int32_t freeNow);

    virtual bool BindTexture(uint32_t stage, CTexture& texture);
    virtual bool BindEmptyTexture(uint32_t stage);
    // Destroys the records that no handle refers to.
    virtual bool FreeNullMemory();
    virtual bool Release();

    virtual bool PreReset();
    virtual bool Reset();
    virtual void ReLoadTexturesLanguage();
    virtual CBaseTextureLoader* GetLoader();
    virtual void CloseOpenFiles();

    virtual bool SaveTexture(const wchar_t* path, uint32_t type, CTexture& texture, int32_t quality);
    // Once a frame with the frame time: restarts the bind count and, when on, frees idle pixels. Its work is in
    // proportion to the idle groups, not to all records: the candidates that were last bound (or became
    // candidates with a count of 0) between the same two updates have one count, to which each update adds its
    // time as it would to each record's own count, rounding included.
    virtual void Update(float seconds);
    virtual void UnlockAllTextures(bool warn);
    virtual bool PreDraw(SPreDrawInfo& info, bool force) = 0;
    // Whether every stage a draw may read now (each in use up to the highest active one) shows a texture of one slot
    // whose every texel has alpha 255. False here: the base knows no texels.
    virtual bool ActiveStagesOpaque() const { return false; }

    virtual void ClearTempInfo(bool flag);
    virtual int32_t GetCountBindTexturesForFrame();
    virtual void AddLogInfoTexturesFrame();
    virtual void StartAddLogInfoTexturesFrame();
    virtual void AddLogInfoLoadedTextures();
    virtual void SetEnableErrorFindLog(bool enable);
    // Marks the handle 0x400 when its texture has no pixels and its file does not exist.
    virtual void TestErrorLoadTexture(CTexture& texture);

    // The platform subclass calls Release in its own destructor: by the time this one runs, the platform
    // operations are gone, and what is left is destroyed without them.
    virtual ~CBaseTextureManager();

    // Read-only views for the platform and for diagnostics.
    uint32_t GetTypeManagedFiles() const { return m_uiTypeManagedFiles; }
    uint32_t GetTypeFreeMemory() const { return m_uiTypeFreeMemory; }
    float GetTimeFreeMemory() const { return m_fTimeFreeMemory; }
    // The idle seconds the record has gathered since it was last bound.
    float GetIdleTime(const STextureManagedInfo& info) const;
    // Entries of the idle groups Update may look at (stale ones included).
    size_t GetCountIdleEntries() const;
    bool IsEnableErrorFindLog() const { return m_bErrorFindLog; }
    const std::list<InfoPtr>& GetTextureList() const { return m_listTextures; }
    const NameMap& GetNameMap() const { return mapNameTexture; }
    const NameMap& GetFullNameMap() const { return mapFullNameTexture; }
    const STextureStage& GetStage(int stage) const { return m_Stages[stage]; }
    int32_t GetMaxActiveStage() const { return m_iMaxActiveStage; }
    int32_t GetCountSubTextures(int stage) const { return m_iCountSubTextures[stage]; }
    bool IsStagesChanged() const { return m_bStagesChanged; }
    CBaseTexturePlatform* GetEmptyTexture() const { return m_pEmptyTexture; }
    bool IsLogFrame() const { return m_bLogFrame; }
    const std::list<std::wstring>& GetLogFrame() const { return m_listLogFrame; }

protected:
    // Starts a creation: the handle gives up what it held (warning `warning` when that fails).
    void EmptyHandleForCreation(CTexture& texture, const wchar_t* warning);
    void DeletePlatformTextureOf(const InfoPtr& info);
    void RemoveFromList(const InfoPtr& info);
    // Lowers the highest active stage past the stages that hold no record.
    void LowerMaxActiveStage();
    // Reads again whether the record is a candidate for idle freeing and starts or stops its idle count; called
    // after anything that may change a reference count, the pixels or the resident and unique flags.
    void NoteIdleState(const InfoPtr& info);
    // The record was bound: its idle count starts again from 0.
    void ResetIdleTime(const InfoPtr& info);
    // Calls NoteIdleState for its record when the scope ends, whatever path the function takes.
    struct SIdleNote
    {
        SIdleNote(CBaseTextureManager& manager, const InfoPtr& info) : manager(manager), info(info) {}
        SIdleNote(const SIdleNote&) = delete;
        SIdleNote& operator=(const SIdleNote&) = delete;
        ~SIdleNote() { manager.NoteIdleState(info); }
        CBaseTextureManager& manager;
        InfoPtr info;
    };

    std::unique_ptr<CBaseTextureLoader> m_pLoader;
    std::list<InfoPtr> m_listTextures;
    STextureStage m_Stages[kTextureStages];
    int32_t m_iMaxActiveStage;
    int32_t m_iCountSubTextures[kTextureStages];
    uint32_t m_uiTypeManagedFiles;
    uint32_t m_uiTypeFreeMemory;
    float m_fTimeFreeMemory;
    bool m_bStagesChanged;
    int32_t m_iCountBindForFrame;
    std::list<std::wstring> m_listLogFrame;
    bool m_bErrorFindLog;
    NameMap mapNameTexture;
    NameMap mapFullNameTexture;
    CBaseTexturePlatform* m_pEmptyTexture;
    bool m_bLogFrame;

private:
    // Joins the record to a group whose count is `idle`: the group of the records whose count went to 0 since the
    // last update when `idle` is 0, else one of its own.
    void JoinIdleGroup(const InfoPtr& info, float idle);
    void LeaveIdleGroup(const InfoPtr& info);

    // Oldest first; a group stays (with stale entries) until no member is left in it.
    std::list<STextureIdleGroup> m_idleGroups;
    // The group of count 0 that records join until the next update, or null.
    STextureIdleGroup* m_pFreshIdleGroup = nullptr;
    uint64_t m_uiNextListOrder = 0;
};

} // namespace qorcore
