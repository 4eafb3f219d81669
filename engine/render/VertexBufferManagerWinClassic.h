#pragma once
// The vertex buffers of the GPU layer. Every platform buffer keeps a copy of its bytes in ordinary memory: locks
// and writes change the copy and mark it, and the GPU buffer is refreshed from it in one piece when a stream that
// holds it is bound for a draw, when all buffers are unlocked (start and end of every frame), and before deletion.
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
    // Sends the whole copy to the GPU buffer.
    virtual bool UnlockDXBuffer(CVertexBufferPlatformWinClassic* platformBuffer);
};

} // namespace qorcore
