#include "render/BaseVertexBufferManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/DebugLog.h"
#include "core/Format.h"
#include "core/TextConvert.h"

namespace qorcore
{

namespace
{

// The vertex from which a triangle list's second half repeats its first half's triangles wound the other way (each
// corner's bytes equal, or a rotation of them; with a normal after the position, the normal may differ), else 0.
uint32_t MirroredFrom(const void* data, uint32_t length, uint32_t stride, uint32_t fvf)
{
    if (data == nullptr || stride == 0 || length % stride != 0)
    {
        return 0;
    }
    const uint32_t vertices = length / stride;
    if (vertices == 0 || vertices % 6 != 0)
    {
        return 0;
    }
    // A position of three floats and a normal after it: the normal's twelve bytes are not compared.
    constexpr uint32_t kPositionBits = 0x0E;
    constexpr uint32_t kPositionXYZ = 0x02;
    constexpr uint32_t kNormal = 0x10;
    const bool normal = (fvf & kPositionBits) == kPositionXYZ && (fvf & kNormal) != 0 && stride >= 24;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const auto same = [&](uint32_t a, uint32_t b)
    {
        const uint8_t* x = bytes + static_cast<size_t>(a) * stride;
        const uint8_t* y = bytes + static_cast<size_t>(b) * stride;
        if (!normal)
        {
            return std::memcmp(x, y, stride) == 0;
        }
        return std::memcmp(x, y, 12) == 0 && std::memcmp(x + 24, y + 24, stride - 24) == 0;
    };
    const uint32_t half = vertices / 2;
    for (uint32_t t = 0; t < half; t += 3)
    {
        const uint32_t m = half + t;
        // (a, b, c) the other way round is (c, b, a), (b, a, c) or (a, c, b).
        const bool mirrored = (same(m, t + 2) && same(m + 1, t + 1) && same(m + 2, t)) ||
                              (same(m, t + 1) && same(m + 1, t) && same(m + 2, t + 2)) ||
                              (same(m, t) && same(m + 1, t + 2) && same(m + 2, t + 1));
        if (!mirrored)
        {
            return 0;
        }
    }
    return half;
}

// Whether the first `half` vertices' triangles (three floats of position first: the fvf's position is x, y, z,
// with or without blend weights) lie in one plane with no two of them sharing an inner point, so that no view puts
// two of them over one pixel: a blend by each of them then meets each pixel once at most. Triangles that meet
// exactly along an edge or at a corner count as apart; degenerate ones cover no pixel and are left out. The pairs are
// compared all against all, so long lists are not looked at.
bool HalfApart(const void* data, uint32_t stride, uint32_t fvf, uint32_t half)
{
    constexpr uint32_t kPositionBits = 0x0E;
    constexpr uint32_t kPositionXYZRHW = 0x04;
    constexpr uint32_t kMaxTriangles = 256;
    const uint32_t position = fvf & kPositionBits;
    if (data == nullptr || position == 0 || position == kPositionXYZRHW || stride < 12 || half % 3 != 0 ||
        half / 3 > kMaxTriangles)
    {
        return false;
    }
    struct SPoint
    {
        double x, y, z;
    };
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::vector<SPoint> points(half);
    for (uint32_t i = 0; i < half; ++i)
    {
        float xyz[3];
        std::memcpy(xyz, bytes + static_cast<size_t>(i) * stride, sizeof(xyz));
        if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2]))
        {
            return false;
        }
        points[i] = {xyz[0], xyz[1], xyz[2]};
    }
    const auto sub = [](const SPoint& a, const SPoint& b) { return SPoint{a.x - b.x, a.y - b.y, a.z - b.z}; };
    const auto cross = [](const SPoint& a, const SPoint& b) {
        return SPoint{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const auto dot = [](const SPoint& a, const SPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    double extent = 0.0;
    for (const SPoint& p : points)
    {
        extent = std::max(
            {extent, std::fabs(p.x - points[0].x), std::fabs(p.y - points[0].y), std::fabs(p.z - points[0].z)});
    }
    // The plane of the largest triangle; every corner within a millionth of the extent of it.
    SPoint normal{0.0, 0.0, 0.0};
    double largest = 0.0;
    for (uint32_t t = 0; t < half; t += 3)
    {
        const SPoint n = cross(sub(points[t + 1], points[t]), sub(points[t + 2], points[t]));
        const double area = dot(n, n);
        if (area > largest)
        {
            largest = area;
            normal = n;
        }
    }
    if (extent == 0.0 || largest == 0.0)
    {
        return true;
    }
    const double length = std::sqrt(largest);
    const double tolerance = extent * 1e-6;
    for (const SPoint& p : points)
    {
        if (std::fabs(dot(sub(p, points[0]), normal)) / length > tolerance)
        {
            return false;
        }
    }
    // In the plane: the two coordinates across the normal's largest one.
    const double ax = std::fabs(normal.x);
    const double ay = std::fabs(normal.y);
    const double az = std::fabs(normal.z);
    const int drop = (ax >= ay && ax >= az) ? 0 : (ay >= az ? 1 : 2);
    struct SFlat
    {
        double u, v;
    };
    std::vector<SFlat> flat(half);
    for (uint32_t i = 0; i < half; ++i)
    {
        const SPoint& p = points[i];
        flat[i] = drop == 0 ? SFlat{p.y, p.z} : (drop == 1 ? SFlat{p.z, p.x} : SFlat{p.x, p.y});
    }
    const double areaTolerance = extent * extent * 1e-9;
    std::vector<uint32_t> kept;
    for (uint32_t t = 0; t < half; t += 3)
    {
        const SFlat& a = flat[t];
        const SFlat& b = flat[t + 1];
        const SFlat& c = flat[t + 2];
        const double area = (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
        if (std::fabs(area) > areaTolerance)
        {
            kept.push_back(t);
        }
    }
    // Two triangles share an inner point unless a line along one of their six edges separates them: exactly on
    // it (an edge or a corner shared with the same coordinates), or clearly apart. Nearly touching counts as meeting:
    // the rasteriser snaps corners to a sub-pixel grid, where two edges a hair apart or a hair across can both take
    // the pixels along their line.
    const double gap = extent * 1e-4;
    const auto separated = [&](uint32_t first, uint32_t second)
    {
        for (const uint32_t owner : {first, second})
        {
            for (uint32_t e = 0; e < 3; ++e)
            {
                const SFlat& p = flat[owner + e];
                const SFlat& q = flat[owner + (e + 1) % 3];
                const double nu = q.v - p.v;
                const double nv = p.u - q.u;
                const double norm = std::sqrt(nu * nu + nv * nv);
                double minA = std::numeric_limits<double>::max();
                double maxA = std::numeric_limits<double>::lowest();
                double minB = minA;
                double maxB = maxA;
                for (uint32_t k = 0; k < 3; ++k)
                {
                    const double a = flat[first + k].u * nu + flat[first + k].v * nv;
                    const double b = flat[second + k].u * nu + flat[second + k].v * nv;
                    minA = std::min(minA, a);
                    maxA = std::max(maxA, a);
                    minB = std::min(minB, b);
                    maxB = std::max(maxB, b);
                }
                const double apartAB = minB - maxA;
                const double apartBA = minA - maxB;
                if (apartAB == 0.0 || apartBA == 0.0 || apartAB > gap * norm || apartBA > gap * norm)
                {
                    return true;
                }
            }
        }
        return false;
    };
    for (size_t i = 0; i < kept.size(); ++i)
    {
        for (size_t j = i + 1; j < kept.size(); ++j)
        {
            if (!separated(kept[i], kept[j]))
            {
                return false;
            }
        }
    }
    return true;
}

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

uint32_t CBaseVertexBufferManager::UnmirroredVertices(uint32_t firstVertex, uint32_t vertices, bool* apart) const
{
    if (apart != nullptr)
    {
        *apart = false;
    }
    if (firstVertex != 0 || vertices == 0 || vertices % 2 != 0)
    {
        return vertices;
    }
    bool any = false;
    // Streams without a position do not place triangles; one that places them must find its half apart.
    constexpr uint32_t kPositionBits = 0x0E;
    bool placed = false;
    bool allApart = true;
    for (const SVertexStreamStage& stage : m_Stages)
    {
        const SVertexSubBufferManagedInfo* sub = stage.pSubBuffer.get();
        if (sub == nullptr)
        {
            continue;
        }
        if (stage.uiOffset != 0 || sub->uiMirroredFrom * 2 != vertices || sub->pBigBuffer == nullptr ||
            sub->pBigBuffer->uiSizeElement == 0 || sub->uiLength / sub->pBigBuffer->uiSizeElement != vertices)
        {
            return vertices;
        }
        any = true;
        if ((sub->pBigBuffer->uiFVF & kPositionBits) != 0)
        {
            placed = true;
            allApart = allApart && sub->bHalfApart;
        }
    }
    if (apart != nullptr)
    {
        *apart = any && placed && allApart;
    }
    return any ? vertices / 2 : vertices;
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

int32_t CBaseVertexBufferManager::AddDeclaration(const std::wstring& name, CBaseVertexDeclaration* declaration)
{
    const int32_t id = static_cast<int32_t>(m_Declarations.size());
    SVertexDeclarationInfo info;
    info.Name = name;
    info.pDeclaration = declaration;
    m_Declarations.push_back(info);
    m_DeclarationMap.emplace(name, id);
    return id;
}

void CBaseVertexBufferManager::LinkBlendDeclarations()
{
    for (SVertexDeclarationInfo& info : m_Declarations)
    {
        auto it = m_DeclarationMap.find(info.Name + L"_Blend");
        info.pBlendDeclaration =
            it != m_DeclarationMap.end() ? m_Declarations[static_cast<size_t>(it->second)].pDeclaration : nullptr;
    }
}

int32_t CBaseVertexBufferManager::GetDeclarationID(const std::wstring& name)
{
    auto it = m_DeclarationMap.find(name);
    return it != m_DeclarationMap.end() ? it->second : -1;
}

bool CBaseVertexBufferManager::GetNameDeclaration(int32_t id, wchar_t* out, size_t size)
{
    if (id < 0 || static_cast<size_t>(id) >= m_Declarations.size())
    {
        QOR_LOG_WARNING("", L"CBaseVertexBufferManager::GetNameDeclaration. Invalid ID vertex declaration. ID = %i",
                        id);
        return false;
    }
    if (!out || size == 0)
    {
        return false;
    }
    CopyInto(out, size, m_Declarations[static_cast<size_t>(id)].Name.c_str());
    return true;
}

bool CBaseVertexBufferManager::BindDeclaration(int32_t id)
{
    if (id == m_iCurrentDeclaration)
    {
        return true;
    }
    if (id >= 0 && static_cast<size_t>(id) < m_Declarations.size())
    {
        m_iCurrentDeclaration = id;
        m_bChangeDeclaration = true;
        m_bChangeStreams = true;
        return true;
    }
    QOR_LOG_ERROR("", L"BindDeclaration. Invalid ID vertex declaration. ID = %i", id);
    return false;
}

} // namespace qorcore
