#include "render/VertexBuffer.h"

#include "core/DebugLog.h"
#include "render/BaseVertexBufferManager.h"

namespace qorcore
{

CVertexBuffer::CVertexBuffer() : m_pVertexBufferManager(nullptr) {}

CVertexBuffer::CVertexBuffer(const CVertexBuffer& other) : m_pVertexBufferManager(nullptr)
{
    if (other.m_pVertexBufferManager)
    {
        other.m_pVertexBufferManager->AddRefVertexBuffer(other, *this);
    }
}

CVertexBuffer& CVertexBuffer::operator=(const CVertexBuffer& other)
{
    if (this == &other)
    {
        return *this;
    }
    if (other.m_pVertexBufferManager)
    {
        other.m_pVertexBufferManager->AddRefVertexBuffer(other, *this);
    }
    else
    {
        Release(0);
        Zero();
    }
    return *this;
}

CVertexBuffer::~CVertexBuffer()
{
    Release(0);
}

bool CVertexBuffer::Clone(const CVertexBuffer& source)
{
    if (this == &source)
    {
        return true;
    }
    if (m_pVertexBufferManager)
    {
        m_pVertexBufferManager->DeleteVertexBuffer(*this, 0);
    }
    if (!source.m_pVertexBufferManager)
    {
        Zero();
        return true;
    }
    // The copy's own result: a clone that could not be made is not reported as made.
    return source.m_pVertexBufferManager->CloneVertexBuffer(source, *this);
}

bool CVertexBuffer::Release(int32_t freeNow)
{
    if (m_pVertexBufferManager)
    {
        return m_pVertexBufferManager->DeleteVertexBuffer(*this, freeNow);
    }
    m_pBufferInfo.reset();
    return true;
}

void CVertexBuffer::Zero()
{
    m_pBufferInfo.reset();
    m_pVertexBufferManager = nullptr;
}

uint32_t CVertexBuffer::GetFVF() const
{
    return m_pVertexBufferManager ? m_pVertexBufferManager->GetFVF(*this) : 0;
}

uint32_t CVertexBuffer::GetLength() const
{
    return m_pVertexBufferManager ? m_pVertexBufferManager->GetLength(*this) : 0;
}

uint32_t CVertexBuffer::GetSizeElement() const
{
    return m_pVertexBufferManager ? m_pVertexBufferManager->GetSizeElement(*this) : 0;
}

uint32_t CVertexBuffer::GetNumElements() const
{
    const uint32_t sizeElement = GetSizeElement();
    return sizeElement == 0 ? 0 : GetLength() / sizeElement;
}

bool CVertexBuffer::Empty() const
{
    if (!m_pBufferInfo || !m_pVertexBufferManager)
    {
        return true;
    }
    return m_pVertexBufferManager->IsEmpty(*this);
}

bool CVertexBuffer::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags)
{
    if (!m_pVertexBufferManager)
    {
        QOR_LOG_ERROR("", L"CVertexBuffer::Lock. Lock buffer.");
        return false;
    }
    return m_pVertexBufferManager->LockBuffer(*this, offset, size, data, flags);
}

bool CVertexBuffer::Lock(void** data, uint32_t flags)
{
    if (!m_pVertexBufferManager)
    {
        QOR_LOG_ERROR("", L"CVertexBuffer::Lock. Lock buffer.");
        return false;
    }
    return m_pVertexBufferManager->LockBuffer(*this, data, flags);
}

bool CVertexBuffer::SetData(uint32_t offset, const void* data, uint32_t length)
{
    if (!m_pVertexBufferManager)
    {
        QOR_LOG_ERROR("", L"VertexBuffer. SetData buffer.");
        return false;
    }
    return m_pVertexBufferManager->SetDataBuffer(*this, offset, data, length);
}

bool CVertexBuffer::Unlock()
{
    if (!m_pVertexBufferManager)
    {
        QOR_LOG_ERROR("", L"VertexBuffer. Unlock buffer.");
        return false;
    }
    return m_pVertexBufferManager->UnlockBuffer(*this);
}

} // namespace qorcore
