#include "render/BaseVertexBufferManager.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "render/VertexBufferMirror.h"

namespace qorcore
{

namespace
{
// Bytes in big buffers, over every manager of the process (the render system reports it).
uint32_t g_uiUseVertexMemory = 0;

void AddVertexMemory(uint32_t bytes)
{
    g_uiUseVertexMemory += bytes;
}

void SubVertexMemory(uint32_t bytes)
{
    g_uiUseVertexMemory = bytes > g_uiUseVertexMemory ? 0 : g_uiUseVertexMemory - bytes;
}

// The low four bits of TypeFreeMemory: 0 frees and compacts at once, anything else waits for FreeNullMemory.
constexpr uint32_t kFreeMemoryModeMask = 0xF;
} // namespace

CBaseVertexBufferManager::CBaseVertexBufferManager()
    : m_uiTypeFreeMemory(0), m_uiMaxVertexHeap(2), m_iCurrentDeclaration(-1), m_bChangeStreams(false),
      m_bChangeDeclaration(false)
{
    m_TypeInfos.reserve(10);
}

CBaseVertexBufferManager::~CBaseVertexBufferManager()
{
    // The platform part is gone by now: what it left is destroyed here without asking it.
    for (const std::shared_ptr<SVertexBufferManagedInfo>& big : m_BigBuffers)
    {
        if (!big)
        {
            continue;
        }
        delete big->pPlatformBuffer;
        big->pPlatformBuffer = nullptr;
        for (const std::shared_ptr<SVertexSubBufferManagedInfo>& sub : big->SubBuffers)
        {
            if (sub)
            {
                sub->pBigBuffer.reset();
            }
        }
    }
    if (!m_BigBuffers.empty())
    {
        g_uiUseVertexMemory = 0;
    }
    m_BigBuffers.clear();
    m_PendingBuffers.clear();
    for (SVertexDeclarationInfo& info : m_Declarations)
    {
        delete info.pDeclaration;
    }
    m_Declarations.clear();
    m_DeclarationMap.clear();
}

uint32_t CBaseVertexBufferManager::GetUseVertexMemory()
{
    return g_uiUseVertexMemory;
}

SVertexBufferTypeInfo* CBaseVertexBufferManager::FindTypeInfo(uint32_t fvf, uint32_t usage)
{
    for (SVertexBufferTypeInfo& info : m_TypeInfos)
    {
        if (info.uiFVF == fvf && info.uiUsage == usage)
        {
            return &info;
        }
    }
    return nullptr;
}

void CBaseVertexBufferManager::AttachHandle(CVertexBuffer& buffer,
                                            const std::shared_ptr<SVertexSubBufferManagedInfo>& subBuffer,
                                            CBaseVertexBufferManager* manager)
{
    buffer.m_pBufferInfo = subBuffer;
    buffer.m_pVertexBufferManager = manager;
}

void CBaseVertexBufferManager::NotePending(const std::shared_ptr<SVertexBufferManagedInfo>& bigBuffer, bool wasUpdate)
{
    if (!wasUpdate && bigBuffer->pPlatformBuffer && bigBuffer->pPlatformBuffer->IsUpdate())
    {
        m_PendingBuffers.insert(bigBuffer);
    }
}

void CBaseVertexBufferManager::DestroyBigBuffer(const std::shared_ptr<SVertexBufferManagedInfo>& bigBuffer)
{
    SubVertexMemory(bigBuffer->uiLength);
    if (bigBuffer->pPlatformBuffer)
    {
        DeletePlatformVertexBuffer(bigBuffer->pPlatformBuffer);
        delete bigBuffer->pPlatformBuffer;
        bigBuffer->pPlatformBuffer = nullptr;
    }
    m_PendingBuffers.erase(bigBuffer);
}

bool CBaseVertexBufferManager::IsValidBufferPointers(const CVertexBuffer& buffer, const char* callerName)
{
    // Every draw asks this; the caller's name is made wide only for a message.
    const auto fail = [callerName](const wchar_t* reason)
    {
        const std::wstring caller = Utf8ToWideString(callerName ? callerName : "");
        QOR_LOG_ERROR("", L"%ls. %ls", caller.c_str(), reason);
        return false;
    };
    if (buffer.m_pVertexBufferManager != this)
    {
        return fail(L"Invalid pointer vertex buffer manager.");
    }
    const std::shared_ptr<SVertexSubBufferManagedInfo>& sub = buffer.m_pBufferInfo;
    if (!sub)
    {
        return fail(L"Invalid vertex buffer. Null pointer");
    }
    if (sub->iRefCount <= 0)
    {
        return fail(L"Invalid vertex buffer. Invalid RefCount");
    }
    if (!sub->pBigBuffer)
    {
        return fail(L"Invalid vertex buffer. Null pointer big buffer");
    }
    if (!sub->pBigBuffer->pPlatformBuffer)
    {
        return fail(L"Invalid vertex buffer. Null pointer platform buffer");
    }
    return true;
}

void CBaseVertexBufferManager::ClearBufferPointerForBuffersStage(
    const std::shared_ptr<SVertexBufferManagedInfo>& bigBuffer)
{
    for (SVertexStreamStage& stage : m_Stages)
    {
        if (stage.pSubBuffer && stage.pSubBuffer->pBigBuffer == bigBuffer)
        {
            stage.pSubBuffer.reset();
            stage.uiOffset = 0;
            stage.bChanged = true;
            m_bChangeStreams = true;
        }
    }
}

void CBaseVertexBufferManager::ClearBufferPointerForBuffersStage(
    const std::shared_ptr<SVertexSubBufferManagedInfo>& subBuffer)
{
    for (SVertexStreamStage& stage : m_Stages)
    {
        if (stage.pSubBuffer && stage.pSubBuffer == subBuffer)
        {
            stage.pSubBuffer.reset();
            stage.uiOffset = 0;
            stage.bChanged = true;
            m_bChangeStreams = true;
        }
    }
}

void CBaseVertexBufferManager::SetUpdateActiveBuffersStage()
{
    for (SVertexStreamStage& stage : m_Stages)
    {
        stage.pSubBuffer.reset();
        stage.uiOffset = 0;
        stage.bChanged = true;
    }
    m_bChangeStreams = true;
}

bool CBaseVertexBufferManager::Init()
{
    return true;
}

bool CBaseVertexBufferManager::ReInit()
{
    return true;
}

bool CBaseVertexBufferManager::PreReInit()
{
    return true;
}

bool CBaseVertexBufferManager::PreReset()
{
    return true;
}

bool CBaseVertexBufferManager::Reset()
{
    return true;
}

void CBaseVertexBufferManager::SetTypeFreeMemory(uint32_t type)
{
    m_uiTypeFreeMemory = type;
}

void CBaseVertexBufferManager::SetMaxVertexHeap(uint32_t count)
{
    m_uiMaxVertexHeap = count;
}

bool CBaseVertexBufferManager::CreateVertexBuffer(uint32_t length, uint32_t sizeElement, uint32_t fvf, const void* data,
                                                  CVertexBuffer& buffer, bool pooled)
{
    return CreateVertexBuffer(length, sizeElement, QOR_USAGE_DEFAULT, fvf, data, buffer, pooled);
}

bool CBaseVertexBufferManager::CreateVertexBuffer(uint32_t length, uint32_t sizeElement, ED3D_USAGE usage, uint32_t fvf,
                                                  const void* data, CVertexBuffer& buffer, bool pooled)
{
    DeleteVertexBuffer(buffer, 0);

    SVertexBufferTypeInfo* typeInfo = FindTypeInfo(fvf, usage);
    if (pooled && typeInfo && typeInfo->uiMaxBufferLength >= length)
    {
        for (const std::shared_ptr<SVertexBufferManagedInfo>& big : m_BigBuffers)
        {
            if (!big || big->uiFVF != fvf || big->Usage != usage)
            {
                continue;
            }
            if (big->uiSizeElement != sizeElement)
            {
                QOR_LOG_ERROR("", L"CBaseVertexBufferManager::CreateVertexBuffer. Invalid size element.");
                return false;
            }
            if (big->uiTailFree < length && big->uiTotalFree >= length)
            {
                DeleteNullPoint(big);
            }
            if (big->uiTailFree < length)
            {
                continue;
            }
            auto sub = std::make_shared<SVertexSubBufferManagedInfo>();
            sub->pBigBuffer = big;
            sub->iRefCount = 1;
            sub->uiOffset = big->uiLength - big->uiTailFree;
            sub->uiLength = length;
            sub->iRefLock = 0;
            big->SubBuffers.push_back(sub);
            big->uiTailFree -= length;
            big->uiTotalFree -= length;
            AttachHandle(buffer, sub, this);
            typeInfo->uiTempRealSize += length;
            typeInfo->uiMaxRealSize = std::max(typeInfo->uiMaxRealSize, typeInfo->uiTempRealSize);
            typeInfo->uiSizeElement = sizeElement;
            if (data && big->pPlatformBuffer)
            {
                const bool wasUpdate = big->pPlatformBuffer->IsUpdate();
                SetDataPlatformVertexBuffer(sub->uiOffset, data, length, false, big->pPlatformBuffer);
                NotePending(big, wasUpdate);
                sub->uiMirroredFrom = MirroredFrom(data, length, sizeElement, fvf);
                sub->bHalfApart = sub->uiMirroredFrom != 0 && HalfApart(data, sizeElement, fvf, sub->uiMirroredFrom);
            }
            return true;
        }
    }

    const uint32_t bigLength = (typeInfo && typeInfo->uiHeapLength >= length) ? typeInfo->uiHeapLength : length;
    CBaseVertexBufferPlatform* platformBuffer = nullptr;
    if (!CreatePlatformVertexBuffer(bigLength, sizeElement, usage, fvf, &platformBuffer) || !platformBuffer)
    {
        QOR_LOG_ERROR("", L"CBaseVertexBufferManager::CreateVertexBuffer. Create platform vertex buffer.");
        return false;
    }
    auto big = std::make_shared<SVertexBufferManagedInfo>();
    big->pPlatformBuffer = platformBuffer;
    big->uiFVF = fvf;
    big->Usage = usage;
    big->uiLength = bigLength;
    big->uiTailFree = bigLength - length;
    big->uiTotalFree = bigLength - length;
    big->uiSizeElement = sizeElement;
    m_BigBuffers.push_back(big);
    AddVertexMemory(bigLength);

    if (typeInfo)
    {
        typeInfo->uiCountBuffers += 1;
        typeInfo->uiTempRealSize += length;
        typeInfo->uiMaxRealSize = std::max(typeInfo->uiMaxRealSize, typeInfo->uiTempRealSize);
        typeInfo->uiMaxBufferLength = std::max(typeInfo->uiMaxBufferLength, bigLength);
    }
    else
    {
        SVertexBufferTypeInfo info;
        info.uiFVF = fvf;
        info.uiUsage = usage;
        info.uiHeapLength = 0;
        info.uiCountBuffers = 1;
        info.uiSizeElement = sizeElement;
        info.uiTempRealSize = length;
        info.uiMaxRealSize = length;
        info.uiMaxBufferLength = bigLength;
        m_TypeInfos.push_back(info);
    }

    auto sub = std::make_shared<SVertexSubBufferManagedInfo>();
    sub->pBigBuffer = big;
    sub->iRefCount = 1;
    sub->uiOffset = 0;
    sub->uiLength = length;
    sub->iRefLock = 0;
    big->SubBuffers.push_back(sub);
    AttachHandle(buffer, sub, this);
    if (data)
    {
        SetDataPlatformVertexBuffer(0, data, length, false, platformBuffer);
        m_PendingBuffers.insert(big);
        sub->uiMirroredFrom = MirroredFrom(data, length, sizeElement, fvf);
        sub->bHalfApart = sub->uiMirroredFrom != 0 && HalfApart(data, sizeElement, fvf, sub->uiMirroredFrom);
    }
    return true;
}

bool CBaseVertexBufferManager::DeleteVertexBuffer(CVertexBuffer& buffer, int32_t freeNow)
{
    if (!buffer.m_pBufferInfo)
    {
        return true;
    }
    if (!IsValidBufferPointers(buffer, "CBaseVertexBufferManager::DeleteVertexBuffer"))
    {
        return false;
    }
    const std::shared_ptr<SVertexSubBufferManagedInfo> sub = buffer.m_pBufferInfo;
    const std::shared_ptr<SVertexBufferManagedInfo> big = sub->pBigBuffer;

    sub->iRefCount -= 1;
    if (sub->iRefCount < 1)
    {
        if (sub->iRefCount < 0)
        {
            QOR_LOG_ERROR("", L"CBaseVertexBufferManager::DeleteVertexBuffer. Invalid vertex buffer. RefCount < 0");
        }
        sub->iRefLock = 0;
        big->pPlatformBuffer->GivenBack(sub.get(), true);
        auto it = std::find(big->SubBuffers.begin(), big->SubBuffers.end(), sub);
        if (it == big->SubBuffers.end())
        {
            QOR_LOG_ERROR("", L"CBaseVertexBufferManager::DeleteVertexBuffer. Invalid vertex buffer. Not find "
                              L"subbuffer in big buffer.");
            return false;
        }
        big->SubBuffers.erase(it);
        uint32_t highestEnd = 0;
        for (const std::shared_ptr<SVertexSubBufferManagedInfo>& other : big->SubBuffers)
        {
            if (other)
            {
                highestEnd = std::max(highestEnd, other->uiOffset + other->uiLength);
            }
        }
        big->uiTailFree = big->uiLength - std::min(highestEnd, big->uiLength);
        big->uiTotalFree += sub->uiLength;

        SVertexBufferTypeInfo* typeInfo = FindTypeInfo(big->uiFVF, big->Usage);
        if (typeInfo)
        {
            if (typeInfo->uiTempRealSize < sub->uiLength)
            {
                typeInfo->uiTempRealSize = 0;
                QOR_LOG_ERROR("", L"CBaseVertexBufferManager::DeleteVertexBuffer. Bug s uiTempRealSize!!!");
            }
            else
            {
                typeInfo->uiTempRealSize -= sub->uiLength;
            }
        }
    }

    const bool freeAtOnce = (m_uiTypeFreeMemory & kFreeMemoryModeMask) == 0;
    if (freeAtOnce || freeNow != 0)
    {
        DeleteNullPoint(big);
    }
    if (freeAtOnce && big->SubBuffers.empty())
    {
        DestroyBigBuffer(big);
        m_BigBuffers.remove(big);
    }

    ClearBufferPointerForBuffersStage(sub);
    if (sub->iRefCount < 1)
    {
        sub->pBigBuffer.reset();
    }
    buffer.Zero();
    return true;
}

bool CBaseVertexBufferManager::AddRefVertexBuffer(const CVertexBuffer& source, CVertexBuffer& target)
{
    if (!DeleteVertexBuffer(target, 0))
    {
        QOR_LOG_ERROR("", L"CBaseVertexBufferManager::AddRefVertexBuffer. Delete clone buffer.");
        return false;
    }
    if (!IsValidBufferPointers(source, "CBaseVertexBufferManager::AddRefVertexBuffer"))
    {
        return false;
    }
    source.m_pBufferInfo->iRefCount += 1;
    AttachHandle(target, source.m_pBufferInfo, this);
    return true;
}

bool CBaseVertexBufferManager::CloneVertexBuffer(const CVertexBuffer& source, CVertexBuffer& target)
{
    if (!DeleteVertexBuffer(target, 0))
    {
        QOR_LOG_ERROR("", L"CBaseVertexBufferManager::CloneVertexBuffer. Delete clone buffer.");
        return false;
    }
    if (!IsValidBufferPointers(source, "CBaseVertexBufferManager::CloneVertexBuffer"))
    {
        return false;
    }
    // The source stays referenced while it is read, even if the target shared it.
    CVertexBuffer& lockable = const_cast<CVertexBuffer&>(source);
    void* data = nullptr;
    if (!LockBuffer(lockable, &data, 0))
    {
        QOR_LOG_ERROR("", L"CBaseVertexBufferManager::CloneVertexBuffer. Lock buffer.");
        return false;
    }
    const std::shared_ptr<SVertexSubBufferManagedInfo> sub = source.m_pBufferInfo;
    const std::shared_ptr<SVertexBufferManagedInfo> big = sub->pBigBuffer;
    const bool created =
        CreateVertexBuffer(sub->uiLength, big->uiSizeElement, big->Usage, big->uiFVF, data, target, true);
    if (!created)
    {
        QOR_LOG_ERROR("", L"CBaseVertexBufferManager::CloneVertexBuffer. Create new buffer.");
    }
    UnlockBuffer(lockable);
    return created;
}

bool CBaseVertexBufferManager::DeleteNullPoint()
{
    for (const std::shared_ptr<SVertexBufferManagedInfo>& big : m_BigBuffers)
    {
        DeleteNullPoint(big);
    }
    return true;
}

bool CBaseVertexBufferManager::DeleteNullPoint(const std::shared_ptr<SVertexBufferManagedInfo>& bigBuffer)
{
    if (!bigBuffer || bigBuffer->SubBuffers.empty())
    {
        return true;
    }
    CBaseVertexBufferPlatform* platform = bigBuffer->pPlatformBuffer;
    if (!platform)
    {
        QOR_LOG_ERROR("", L"CBaseVertexBufferManager::DeleteNullPoint. Null point platform buffer.");
        return false;
    }
    if (platform->IsLock())
    {
        return false;
    }

    uint32_t writePosition = 0;
    uint8_t* bytes = nullptr;
    bool lockTried = false;
    bool stopped = false;
    auto& subs = bigBuffer->SubBuffers;
    for (auto it = subs.begin(); it != subs.end();)
    {
        const std::shared_ptr<SVertexSubBufferManagedInfo>& sub = *it;
        if (!sub)
        {
            QOR_LOG_ERROR("", L"CBaseVertexBufferManager::DeleteNullPoint. Null point sub buffer.");
            it = subs.erase(it);
            continue;
        }
        if (sub->iRefCount <= 0)
        {
            QOR_LOG_WARNING("", L"CBaseVertexBufferManager::DeleteNullPoint. RefCount <= 0 sub buffer.");
            ++it;
            continue;
        }
        if (sub->uiOffset > writePosition)
        {
            if (sub->iRefLock > 0)
            {
                stopped = true;
                break;
            }
            if (!lockTried)
            {
                lockTried = true;
                void* data = nullptr;
                const bool locked = LockPlatformVertexBuffer(0, 0, &data, 0, platform);
                if (!data)
                {
                    if (locked)
                    {
                        UnlockPlatformVertexBuffer(false, platform);
                    }
                    ClearBufferPointerForBuffersStage(bigBuffer);
                    return true;
                }
                bytes = static_cast<uint8_t*>(data);
            }
            std::memmove(bytes + writePosition, bytes + sub->uiOffset, sub->uiLength);
            sub->uiOffset = writePosition;
        }
        writePosition += sub->uiLength;
        ++it;
    }

    if (bytes)
    {
        UnlockPlatformVertexBuffer(false, platform);
        m_PendingBuffers.insert(bigBuffer);
    }
    if (!stopped)
    {
        bigBuffer->uiTailFree = bigBuffer->uiLength - std::min(writePosition, bigBuffer->uiLength);
        bigBuffer->uiTotalFree = bigBuffer->uiTailFree;
    }
    ClearBufferPointerForBuffersStage(bigBuffer);
    return true;
}

bool CBaseVertexBufferManager::FreeNullMemory()
{
    if (m_BigBuffers.empty())
    {
        return true;
    }
    for (auto it = m_BigBuffers.begin(); it != m_BigBuffers.end();)
    {
        if (!*it)
        {
            it = m_BigBuffers.erase(it);
            continue;
        }
        if (!(*it)->SubBuffers.empty())
        {
            ++it;
            continue;
        }
        const std::shared_ptr<SVertexBufferManagedInfo> big = *it;
        DestroyBigBuffer(big);
        it = m_BigBuffers.erase(it);
    }
    SetUpdateActiveBuffersStage();
    return true;
}

bool CBaseVertexBufferManager::SetVertexBuffer(uint32_t stage, const CVertexBuffer& buffer, uint32_t offset)
{
    if (!buffer.m_pBufferInfo)
    {
        QOR_LOG_ERROR("", L"CBaseVertexBufferManager::SetVertexBuffer. Invalid pointer vertex sub buffer.");
        return false;
    }
    if (stage >= static_cast<uint32_t>(kStreamStages))
    {
        return true;
    }
    SVertexStreamStage& slot = m_Stages[stage];
    if (slot.pSubBuffer == buffer.m_pBufferInfo && slot.uiOffset == offset)
    {
        return true;
    }
    if (!IsValidBufferPointers(buffer, "CBaseVertexBufferManager::SetVertexBuffer"))
    {
        return false;
    }
    slot.pSubBuffer = buffer.m_pBufferInfo;
    slot.uiOffset = offset;
    slot.bChanged = true;
    m_bChangeStreams = true;
    return true;
}

bool CBaseVertexBufferManager::SetDataBuffer(CVertexBuffer& buffer, uint32_t offset, const void* data, uint32_t length)
{
    if (!data)
    {
        QOR_LOG_ERROR("", L"CBaseVertexBufferManager::SetDataBuffer. input data null.");
        return false;
    }
    if (!IsValidBufferPointers(buffer, "CBaseVertexBufferManager::SetDataBuffer"))
    {
        return false;
    }
    const std::shared_ptr<SVertexSubBufferManagedInfo> sub = buffer.m_pBufferInfo;
    const std::shared_ptr<SVertexBufferManagedInfo> big = sub->pBigBuffer;
    if (length == 0)
    {
        length = sub->uiLength;
    }
    // Computed in 64 bits so that no sum wraps past the checks.
    const uint64_t end = static_cast<uint64_t>(offset) + length;
    if (end > sub->uiLength || static_cast<uint64_t>(sub->uiOffset) + end > big->uiLength)
    {
        QOR_LOG_ERROR("", L"CBaseVertexBufferManager::SetDataBuffer. Invalid input data.");
        return false;
    }
    CBaseVertexBufferPlatform* platform = big->pPlatformBuffer;
    const bool wasUpdate = platform->IsUpdate();
    void* target = nullptr;
    // Only the bytes written are locked, so that the platform sends only those to the device.
    const uint32_t start = length > 0 ? static_cast<uint32_t>(sub->uiOffset + offset) : 0;
    const bool locked = LockPlatformVertexBuffer(start, length, &target, 0, platform);
    if (!target)
    {
        if (locked)
        {
            UnlockPlatformVertexBuffer(false, platform);
        }
        QOR_LOG_ERROR("", L"SetDataBuffer. LockPlatformVertexBuffer. Null buffer data");
        return false;
    }
    if (length > 0)
    {
        std::memcpy(target, data, length);
    }
    UnlockPlatformVertexBuffer(false, platform);
    sub->uiMirroredFrom = 0;
    sub->bHalfApart = false;
    NotePending(big, wasUpdate);
    ClearBufferPointerForBuffersStage(sub);
    return true;
}

bool CBaseVertexBufferManager::LockBuffer(CVertexBuffer& buffer, void** data, uint32_t flags)
{
    return LockBuffer(buffer, 0, 0, data, flags);
}

bool CBaseVertexBufferManager::LockBuffer(CVertexBuffer& buffer, uint32_t offset, uint32_t size, void** data,
                                          uint32_t flags)
{
    if (!IsValidBufferPointers(buffer, "CBaseVertexBufferManager::LockBuffer"))
    {
        return false;
    }
    const std::shared_ptr<SVertexSubBufferManagedInfo> sub = buffer.m_pBufferInfo;
    const std::shared_ptr<SVertexBufferManagedInfo> big = sub->pBigBuffer;
    CBaseVertexBufferPlatform* platform = big->pPlatformBuffer;
    const uint64_t platformOffset = static_cast<uint64_t>(sub->uiOffset) + offset;
    const bool wasUpdate = platform->IsUpdate();
    // A size of 0 locks the rest of the sub buffer, not the rest of the big buffer it lies in: the platform sends
    // what a lock hands out, and the holder of a handle writes only its own bytes.
    const uint32_t lockSize = size == 0 && offset < sub->uiLength ? sub->uiLength - offset : size;
    if (platformOffset > std::numeric_limits<uint32_t>::max() ||
        !LockPlatformVertexBuffer(static_cast<uint32_t>(platformOffset), lockSize, data, flags, platform))
    {
        QOR_LOG_ERROR("", L"CBaseVertexBufferManager::LockBuffer. LockPlatformVertexBuffer.");
        return false;
    }
    // The holder may write anywhere in what it locked, until it gives the lock back.
    platform->Held(sub.get(), static_cast<uint32_t>(platformOffset),
                   lockSize == 0 ? platform->uiLength : static_cast<uint32_t>(platformOffset) + lockSize);
    sub->iRefLock += 1;
    sub->uiMirroredFrom = 0;
    sub->bHalfApart = false;
    NotePending(big, wasUpdate);
    ClearBufferPointerForBuffersStage(sub);
    return true;
}

bool CBaseVertexBufferManager::UnlockBuffer(CVertexBuffer& buffer)
{
    if (!IsValidBufferPointers(buffer, "CBaseVertexBufferManager::UnlockBuffer"))
    {
        return false;
    }
    const std::shared_ptr<SVertexSubBufferManagedInfo> sub = buffer.m_pBufferInfo;
    // The holder is done writing, even when its lock was ended by force and the unlock is refused below.
    sub->pBigBuffer->pPlatformBuffer->GivenBack(sub.get(), false);
    // Checked before the platform is asked, so that an unlock of a sub buffer that holds no lock cannot release
    // a lock that another sub buffer of the same big buffer holds.
    if (sub->iRefLock <= 0)
    {
        QOR_LOG_ERROR("", L"CBaseVertexBufferManager::UnlockBuffer. Invalid iRefLock");
        return false;
    }
    if (!UnlockPlatformVertexBuffer(false, sub->pBigBuffer->pPlatformBuffer))
    {
        QOR_LOG_ERROR("", L"CBaseVertexBufferManager::UnlockBuffer. UnlockPlatformVertexBuffer.");
        return false;
    }
    sub->iRefLock -= 1;
    ClearBufferPointerForBuffersStage(sub);
    return true;
}

void CBaseVertexBufferManager::UnlockAllBuffers(bool warn)
{
    if (m_PendingBuffers.empty())
    {
        return;
    }
    for (const std::shared_ptr<SVertexBufferManagedInfo>& big : m_PendingBuffers)
    {
        CBaseVertexBufferPlatform* platform = big ? big->pPlatformBuffer : nullptr;
        if (!platform)
        {
            continue;
        }
        if (platform->IsLock())
        {
            for (const std::shared_ptr<SVertexSubBufferManagedInfo>& sub : big->SubBuffers)
            {
                if (!sub)
                {
                    continue;
                }
                if (sub->iRefLock > 0 && warn)
                {
                    QOR_LOG_WARNING("", L"CBaseVertexBufferManager::UnlockAllBuffers. iRefLock > 0");
                }
                sub->iRefLock = 0;
            }
        }
        if (platform->IsUpdate())
        {
            UnlockPlatformVertexBuffer(true, platform);
        }
    }
    m_PendingBuffers.clear();
}

void CBaseVertexBufferManager::AddInfoBuffer(ED3D_USAGE usage, uint32_t fvf, uint32_t heapLength)
{
    SVertexBufferTypeInfo* typeInfo = FindTypeInfo(fvf, usage);
    if (typeInfo)
    {
        typeInfo->uiHeapLength = heapLength;
        return;
    }
    SVertexBufferTypeInfo info;
    info.uiFVF = fvf;
    info.uiUsage = usage;
    info.uiHeapLength = heapLength;
    m_TypeInfos.push_back(info);
}

void CBaseVertexBufferManager::AddLogInfoForBuffers() {}

void CBaseVertexBufferManager::ClearTempInfo()
{
    for (SVertexStreamStage& stage : m_Stages)
    {
        stage.pSubBuffer.reset();
        stage.uiOffset = 0;
        stage.bChanged = false;
    }
    m_bChangeStreams = false;
    m_bChangeDeclaration = false;
    m_iCurrentDeclaration = -1;
}

uint32_t CBaseVertexBufferManager::GetFVF(const CVertexBuffer& buffer)
{
    const auto& sub = buffer.m_pBufferInfo;
    return (sub && sub->pBigBuffer) ? sub->pBigBuffer->uiFVF : 0;
}

uint32_t CBaseVertexBufferManager::GetLength(const CVertexBuffer& buffer)
{
    return buffer.m_pBufferInfo ? buffer.m_pBufferInfo->uiLength : 0;
}

uint32_t CBaseVertexBufferManager::GetSizeElement(const CVertexBuffer& buffer)
{
    const auto& sub = buffer.m_pBufferInfo;
    return (sub && sub->pBigBuffer) ? sub->pBigBuffer->uiSizeElement : 0;
}

bool CBaseVertexBufferManager::IsEmpty(const CVertexBuffer& buffer)
{
    const auto& sub = buffer.m_pBufferInfo;
    return !(sub && sub->pBigBuffer && sub->pBigBuffer->pPlatformBuffer);
}

bool CBaseVertexBufferManager::Release()
{
    DeleteNullPoint();
    FreeNullMemory();
    if (!m_BigBuffers.empty())
    {
        QOR_LOG_ERROR("", L"CBaseVertexBufferManager::Release. No free memory!!!");
    }
    for (const std::shared_ptr<SVertexBufferManagedInfo>& big : m_BigBuffers)
    {
        if (!big)
        {
            continue;
        }
        if (big->pPlatformBuffer)
        {
            DeletePlatformVertexBuffer(big->pPlatformBuffer);
            delete big->pPlatformBuffer;
            big->pPlatformBuffer = nullptr;
        }
        for (const std::shared_ptr<SVertexSubBufferManagedInfo>& sub : big->SubBuffers)
        {
            if (sub)
            {
                sub->pBigBuffer.reset();
            }
        }
    }
    m_BigBuffers.clear();
    AddLogInfoForBuffers();
    m_TypeInfos.clear();
    m_PendingBuffers.clear();
    g_uiUseVertexMemory = 0;
    return false;
}

} // namespace qorcore
