#pragma once
// The handle through which callers hold a vertex buffer: a shared sub buffer of the manager that made it.

#include <cstdint>
#include <memory>

namespace qorcore
{

class CBaseVertexBufferManager;
struct SVertexSubBufferManagedInfo;

class CVertexBuffer
{
public:
    CVertexBuffer();
    // The copy shares the source's sub buffer (through the source's manager).
    CVertexBuffer(const CVertexBuffer& other);
    // Releases this handle's own buffer and shares the source's; an empty source leaves this handle empty.
    CVertexBuffer& operator=(const CVertexBuffer& other);
    virtual ~CVertexBuffer();

    // Releases its own buffer and takes a separate copy of the source's.
    bool Clone(const CVertexBuffer& source);
    // Gives up the sub buffer (the manager's DeleteVertexBuffer); without a manager it only forgets it.
    bool Release(int32_t freeNow = 0);

    uint32_t GetFVF() const;
    uint32_t GetLength() const;
    uint32_t GetSizeElement() const;
    uint32_t GetNumElements() const;
    bool Empty() const;

    bool Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
    bool Lock(void** data, uint32_t flags);
    bool SetData(uint32_t offset, const void* data, uint32_t length);
    bool Unlock();

    const std::shared_ptr<SVertexSubBufferManagedInfo>& GetBufferInfo() const { return m_pBufferInfo; }
    CBaseVertexBufferManager* GetVertexBufferManager() const { return m_pVertexBufferManager; }

protected:
    // Drops the sub buffer and the manager without telling the manager.
    void Zero();

private:
    friend class CBaseVertexBufferManager;

    std::shared_ptr<SVertexSubBufferManagedInfo> m_pBufferInfo;
    CBaseVertexBufferManager* m_pVertexBufferManager;
};

} // namespace qorcore
