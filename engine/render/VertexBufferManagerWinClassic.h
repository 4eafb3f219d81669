#pragma once
// The vertex buffers of the GPU layer. Every platform buffer keeps a copy of its bytes in ordinary memory: locks
// and writes change the copy, mark it and widen its changed byte range, and the GPU buffer is refreshed from it
// when a stream that holds it is bound for a draw, when all buffers are unlocked (start and end of every frame),
// and before deletion. A refresh sends the changed range only (big pooled buffers change a few vertices a frame),
// or the whole copy when the range is not known. The bytes of a lock still held go with every refresh until its
// handle gives it back, since its holder may write there at any time before.
// After a device loss the GPU buffers and the input layouts are made again from the copies and the table of
// named vertex layouts, so no caller refills its data.

#include <memory>
#include <string>
#include <vector>

#include "render/BaseVertexBufferManager.h"

namespace qorplatform
{
class CGpuBuffer;
class CGpuDevice;
class CGpuInputLayout;
struct SGpuInputElementDesc;
} // namespace qorplatform

namespace qorcore
{

class CVertexBufferPlatformWinClassic : public CBaseVertexBufferPlatform
{
public:
    // The GPU buffer: default usage, bound as a vertex buffer, no CPU access.
    std::shared_ptr<qorplatform::CGpuBuffer> pD3DBuffer;
    // The copy, uiLength bytes.
    std::vector<uint8_t> pData;

    // The bytes of the copy changed since the last refresh: from uiDirtyBegin to uiDirtyEnd (none when equal).
    uint32_t uiDirtyBegin = 0;
    uint32_t uiDirtyEnd = 0;

    // Marks bytes from `begin` to `end` as changed.
    void WidenDirty(uint32_t begin, uint32_t end) { Widen(uiDirtyBegin, uiDirtyEnd, begin, end); }
    // A lock through the handle whose sub buffer is `holder` handed out the bytes from `begin` to `end`. Its holder
    // may write there until it gives the lock back, even after an upload ended the lock count by force, so every
    // upload until then sends those bytes.
    void Held(const void* holder, uint32_t begin, uint32_t end) override;
    // The holder gave one lock back (`all`: its sub buffer is gone, every lock with it). When it holds none any
    // more, what it wrote since the last upload goes with the next one, and later uploads no longer send its bytes.
    void GivenBack(const void* holder, bool all) override;
    // The lock count is set to 0 whatever locks are still held (an upload cannot wait for them); their holders
    // keep their bytes until they give them back.
    void EndLocks() { iRefLock = 0; }
    // The range an upload sends: the changed bytes and those of every lock still held. The changed bytes are clear
    // afterwards.
    void TakeDirty(uint32_t& begin, uint32_t& end);
    // Nothing changed (a new GPU buffer was made from the copy), and with `held` nothing held either (the buffer
    // is gone).
    void ForgetRanges(bool held);

private:
    static void Widen(uint32_t& first, uint32_t& last, uint32_t begin, uint32_t end);

    struct SHeld
    {
        const void* holder;
        int32_t count;
        uint32_t begin;
        uint32_t end;
    };
    // Locks handed out through handles and not yet given back, one entry per holder with the bytes of all its
    // locks (none or a few: most callers give a lock back right after writing).
    std::vector<SHeld> m_Held;
};

class CVertexDeclarationWinClassic : public CBaseVertexDeclaration
{
public:
    std::shared_ptr<qorplatform::CGpuInputLayout> pInputLayout;
};

class CVertexBufferManagerWinClassic : public CBaseVertexBufferManager
{
public:
    // Builds the declarations of the table; the render system makes this manager once its device exists.
    CVertexBufferManagerWinClassic();
    ~CVertexBufferManagerWinClassic() override;

    bool CreatePlatformVertexBuffer(uint32_t length, uint32_t sizeElement, ED3D_USAGE usage, uint32_t fvf,
                                    CBaseVertexBufferPlatform** platformBuffer) override;
    bool LockPlatformVertexBuffer(uint32_t offset, uint32_t size, void** data, uint32_t flags,
                                  CBaseVertexBufferPlatform* platformBuffer) override;
    bool UnlockPlatformVertexBuffer(bool force, CBaseVertexBufferPlatform* platformBuffer) override;
    bool SetDataPlatformVertexBuffer(uint32_t offset, const void* data, uint32_t length, bool immediate,
                                     CBaseVertexBufferPlatform* platformBuffer) override;
    bool DeletePlatformVertexBuffer(CBaseVertexBufferPlatform* platformBuffer) override;
    bool DeleteVertexDeclarations() override;
    bool ReInit() override;
    bool PreReInit() override;
    void ClearTempInfo() override;
    bool Release() override;
    bool Reset() override;
    void PreDraw(SPreDrawInfo& info, bool force) override;

    bool BuildVertexDeclarations();

protected:
    // Reads the declaration shader file whole and makes the input layout from it.
    virtual bool LoadAndCreateDeclaration(const std::wstring& fileName,
                                          const qorplatform::SGpuInputElementDesc* elements, uint32_t count,
                                          qorplatform::CGpuDevice* device,
                                          std::shared_ptr<qorplatform::CGpuInputLayout>& layout);
    // Sends the changed bytes of the copy to the GPU buffer (the whole copy when no range is known).
    virtual bool UnlockDXBuffer(CVertexBufferPlatformWinClassic* platformBuffer);
};

} // namespace qorcore
