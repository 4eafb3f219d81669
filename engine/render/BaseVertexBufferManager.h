#pragma once
// The pooled vertex buffers: handles refer to sub buffers, byte ranges packed into shared big buffers of one
// format, usage and element size; freed ranges come back by compacting a big buffer in place. The manager also
// keeps the eight vertex stream stages, the big buffers whose CPU copy waits to be sent, and the vertex
// declarations by name. Everything that touches the device is left to the platform subclass.

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "render/PreDrawInfo.h"
#include "render/RenderTypes.h"
#include "render/VertexBuffer.h"

namespace qorcore
{

// A device buffer with its CPU copy, as the manager sees it.
class CBaseVertexBufferPlatform
{
public:
    virtual bool IsLock() { return iRefLock > 0; }
    virtual bool IsUpdate() { return bUpdate; }
    virtual ~CBaseVertexBufferPlatform() = default;
    // A lock through the handle whose sub buffer is `holder` handed out the bytes from `begin` to `end`; the
    // manager tells the platform so, whose copy may change there until that handle gives the lock back.
    virtual void Held(const void* /*holder*/, uint32_t /*begin*/, uint32_t /*end*/) {}
    // The handle whose sub buffer is `holder` gave one lock back; `all`: the sub buffer is gone with all its locks.
    // The locks are counted by holder, apart from the lock count, which unlocks of all buffers set back to 0.
    virtual void GivenBack(const void* /*holder*/, bool /*all*/) {}

    uint32_t uiSizeElement = 0;
    uint32_t uiLength = 0;
    int32_t iRefLock = 0;
    // The CPU copy has changes not yet sent to the device.
    bool bUpdate = false;
};

class CBaseVertexDeclaration
{
public:
    virtual ~CBaseVertexDeclaration() = default;
};

struct SVertexSubBufferManagedInfo;

// A big buffer: one platform buffer shared by sub buffers of one kind.
struct SVertexBufferManagedInfo
{
    CBaseVertexBufferPlatform* pPlatformBuffer = nullptr;
    uint32_t uiFVF = 0;
    ED3D_USAGE Usage = QOR_USAGE_DEFAULT;
    uint32_t uiLength = 0;
    // Free bytes after the highest sub buffer still in use.
    uint32_t uiTailFree = 0;
    // All free bytes, holes included.
    uint32_t uiTotalFree = 0;
    uint32_t uiSizeElement = 0;
    std::list<std::shared_ptr<SVertexSubBufferManagedInfo>> SubBuffers;
};

// A byte range of a big buffer, shared by the handles that count in iRefCount.
struct SVertexSubBufferManagedInfo
{
    std::shared_ptr<SVertexBufferManagedInfo> pBigBuffer;
    int32_t iRefCount = 0;
    uint32_t uiOffset = 0;
    uint32_t uiLength = 0;
    int32_t iRefLock = 0;
    // From this vertex on, the buffer's triangle list repeats the triangles before it wound the other way (the same
    // corners and texture coordinates, normals free to face the other way), so that a quad seen from either side
    // under culling is drawn once when nothing culls; 0 when it does not, and after any lock, which may write.
    uint32_t uiMirroredFrom = 0;
    // With uiMirroredFrom: the first half's triangles lie in one plane, no two over one point of it, so that no
    // view puts two of them over one pixel (a blended draw of that half then blends each pixel once at most).
    bool bHalfApart = false;
};

// The bookkeeping of one format and usage.
struct SVertexBufferTypeInfo
{
    uint32_t uiFVF = 0;
    uint32_t uiUsage = 0;
    // The length to give a new big buffer of this kind.
    uint32_t uiHeapLength = 0;
    uint32_t uiCountBuffers = 0;
    uint32_t uiSizeElement = 0;
    uint32_t uiTempRealSize = 0;
    uint32_t uiMaxRealSize = 0;
    uint32_t uiMaxBufferLength = 0;
};

struct SVertexStreamStage
{
    std::shared_ptr<SVertexSubBufferManagedInfo> pSubBuffer;
    uint32_t uiOffset = 0;
    bool bChanged = false;
};

struct SVertexDeclarationInfo
{
    std::wstring Name;
    CBaseVertexDeclaration* pDeclaration = nullptr;
    // The declaration of the same name with "_Blend" appended, or null.
    CBaseVertexDeclaration* pBlendDeclaration = nullptr;
};

class CBaseVertexBufferManager
{
public:
    static constexpr int kStreamStages = 8;

    CBaseVertexBufferManager();
    CBaseVertexBufferManager(const CBaseVertexBufferManager&) = delete;
    CBaseVertexBufferManager& operator=(const CBaseVertexBufferManager&) = delete;

    // Compaction of every big buffer, or of one.
    virtual bool DeleteNullPoint();
    virtual bool DeleteNullPoint(const std::shared_ptr<SVertexBufferManagedInfo>& bigBuffer);

    virtual bool CreatePlatformVertexBuffer(uint32_t length, uint32_t sizeElement, ED3D_USAGE usage, uint32_t fvf,
                                            CBaseVertexBufferPlatform** platformBuffer) = 0;
    virtual bool LockPlatformVertexBuffer(uint32_t offset, uint32_t size, void** data, uint32_t flags,
                                          CBaseVertexBufferPlatform* platformBuffer) = 0;
    virtual bool UnlockPlatformVertexBuffer(bool force, CBaseVertexBufferPlatform* platformBuffer) = 0;
    // With `immediate` false the data waits for the next forced unlock.
    virtual bool SetDataPlatformVertexBuffer(uint32_t offset, const void* data, uint32_t length, bool immediate,
                                             CBaseVertexBufferPlatform* platformBuffer) = 0;
    virtual bool DeletePlatformVertexBuffer(CBaseVertexBufferPlatform* platformBuffer) = 0;
    virtual bool DeleteVertexDeclarations() = 0;

    virtual bool IsValidBufferPointers(const CVertexBuffer& buffer, const char* callerName);
    virtual void ClearBufferPointerForBuffersStage(const std::shared_ptr<SVertexBufferManagedInfo>& bigBuffer);
    virtual void ClearBufferPointerForBuffersStage(const std::shared_ptr<SVertexSubBufferManagedInfo>& subBuffer);
    virtual void SetUpdateActiveBuffersStage();

    virtual bool Init();
    virtual bool ReInit();
    virtual bool PreReInit();

    virtual void SetTypeFreeMemory(uint32_t type);
    virtual void SetMaxVertexHeap(uint32_t count);

    virtual bool CreateVertexBuffer(uint32_t length, uint32_t sizeElement, ED3D_USAGE usage, uint32_t fvf,
                                    const void* data, CVertexBuffer& buffer, bool pooled);
    // The same with usage 0.
    bool CreateVertexBuffer(uint32_t length, uint32_t sizeElement, uint32_t fvf, const void* data,
                            CVertexBuffer& buffer, bool pooled);
    virtual bool DeleteVertexBuffer(CVertexBuffer& buffer, int32_t freeNow);
    virtual bool AddRefVertexBuffer(const CVertexBuffer& source, CVertexBuffer& target);
    virtual bool CloneVertexBuffer(const CVertexBuffer& source, CVertexBuffer& target);

    virtual bool SetDataBuffer(CVertexBuffer& buffer, uint32_t offset, const void* data, uint32_t length);
    virtual bool LockBuffer(CVertexBuffer& buffer, void** data, uint32_t flags);
    virtual bool LockBuffer(CVertexBuffer& buffer, uint32_t offset, uint32_t size, void** data, uint32_t flags);
    virtual bool UnlockBuffer(CVertexBuffer& buffer);
    virtual void UnlockAllBuffers(bool warn);

    virtual bool FreeNullMemory();
    virtual bool SetVertexBuffer(uint32_t stage, const CVertexBuffer& buffer, uint32_t offset);
    // The vertices of a triangle list draw of `vertices` from `firstVertex` that paint what the whole draw paints
    // when no triangle is culled, nothing is blended and the normals are not read: half of them when every bound
    // stream is one whole buffer whose second half mirrors its first (uiMirroredFrom), else `vertices`. `apart`,
    // when given, tells whether the half's triangles never meet over one pixel (every stream that holds positions
    // has bHalfApart).
    uint32_t UnmirroredVertices(uint32_t firstVertex, uint32_t vertices, bool* apart = nullptr) const;
    virtual void AddInfoBuffer(ED3D_USAGE usage, uint32_t fvf, uint32_t heapLength);
    virtual void AddLogInfoForBuffers();
    virtual void ClearTempInfo();

    virtual uint32_t GetFVF(const CVertexBuffer& buffer);
    virtual uint32_t GetLength(const CVertexBuffer& buffer);
    virtual uint32_t GetSizeElement(const CVertexBuffer& buffer);
    virtual bool IsEmpty(const CVertexBuffer& buffer);

    virtual bool Release();
    virtual bool PreReset();
    virtual bool Reset();
    virtual void PreDraw(SPreDrawInfo& info, bool force) = 0;

    virtual int32_t GetDeclarationID(const std::wstring& name);
    // Copies the name into `out` of `size` characters: at most size - 1 characters and a zero.
    virtual bool GetNameDeclaration(int32_t id, wchar_t* out, size_t size);
    virtual bool BindDeclaration(int32_t id);

    virtual ~CBaseVertexBufferManager();

    // The process-wide count of bytes in big buffers.
    static uint32_t GetUseVertexMemory();

    // Read-only views for the platform and for diagnostics.
    uint32_t GetTypeFreeMemory() const { return m_uiTypeFreeMemory; }
    uint32_t GetMaxVertexHeap() const { return m_uiMaxVertexHeap; }
    const std::vector<SVertexBufferTypeInfo>& GetTypeInfos() const { return m_TypeInfos; }
    const std::list<std::shared_ptr<SVertexBufferManagedInfo>>& GetBigBuffers() const { return m_BigBuffers; }
    const SVertexStreamStage& GetStage(int stage) const { return m_Stages[stage]; }
    const std::vector<SVertexDeclarationInfo>& GetDeclarations() const { return m_Declarations; }
    int32_t GetCurrentDeclaration() const { return m_iCurrentDeclaration; }
    bool IsStreamsChanged() const { return m_bChangeStreams; }
    bool IsDeclarationChanged() const { return m_bChangeDeclaration; }
    const std::set<std::shared_ptr<SVertexBufferManagedInfo>>& GetPendingBuffers() const { return m_PendingBuffers; }

protected:
    // Appends a declaration record made by the platform: its ID is its index, and the name is mapped to it.
    // Returns the ID.
    int32_t AddDeclaration(const std::wstring& name, CBaseVertexDeclaration* declaration);
    // Gives every declaration whose name with "_Blend" appended is registered that declaration as its twin.
    void LinkBlendDeclarations();

    uint32_t m_uiTypeFreeMemory;
    std::vector<SVertexBufferTypeInfo> m_TypeInfos;
    std::list<std::shared_ptr<SVertexBufferManagedInfo>> m_BigBuffers;
    uint32_t m_uiMaxVertexHeap;
    SVertexStreamStage m_Stages[kStreamStages];
    std::map<std::wstring, int32_t> m_DeclarationMap;
    std::vector<SVertexDeclarationInfo> m_Declarations;
    int32_t m_iCurrentDeclaration;
    bool m_bChangeStreams;
    bool m_bChangeDeclaration;
    std::set<std::shared_ptr<SVertexBufferManagedInfo>> m_PendingBuffers;

private:
    SVertexBufferTypeInfo* FindTypeInfo(uint32_t fvf, uint32_t usage);
    // Hands the platform buffer back to the platform, destroys it and forgets the big buffer.
    void DestroyBigBuffer(const std::shared_ptr<SVertexBufferManagedInfo>& bigBuffer);
    // Enters a big buffer whose update byte went from clear to set into the pending set.
    void NotePending(const std::shared_ptr<SVertexBufferManagedInfo>& bigBuffer, bool wasUpdate);
    static void AttachHandle(CVertexBuffer& buffer, const std::shared_ptr<SVertexSubBufferManagedInfo>& subBuffer,
                             CBaseVertexBufferManager* manager);
};

} // namespace qorcore
