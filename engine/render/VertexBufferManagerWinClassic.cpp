#include "render/VertexBufferManagerWinClassic.h"

#include <algorithm>
#include <cstring>

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "files/BaseFile.h"
#include "files/BaseGlobalFilesManager.h"
#include "gpu/GpuDevice.h"
#include "gpu/GpuVertexDeclarations.h"
#include "render/RenderSystemLink.h"
#include "resources/BaseResourcesManager.h"
#include "system/FrameCode.h"

namespace qorcore
{

namespace
{
qorplatform::CGpuDevice* Device()
{
    CRenderSystemLink* link = GetRenderSystemLink();
    return link != nullptr ? link->GetDevice() : nullptr;
}

qorplatform::CGpuContext* Context()
{
    CRenderSystemLink* link = GetRenderSystemLink();
    return link != nullptr ? link->GetDeviceContext() : nullptr;
}

qorplatform::GpuResult CreateDeviceBuffer(qorplatform::CGpuDevice* device, uint32_t length, const void* data,
                                          std::shared_ptr<qorplatform::CGpuBuffer>& buffer)
{
    qorplatform::SGpuBufferDesc desc;
    desc.byteWidth = length;
    desc.usage = qorplatform::kGpuUsageDefault;
    desc.bindFlags = qorplatform::kGpuBindVertexBuffer;
    desc.cpuAccessFlags = 0;
    return device->CreateBuffer(desc, data, buffer);
}
} // namespace

void CVertexBufferPlatformWinClassic::Widen(uint32_t& first, uint32_t& last, uint32_t begin, uint32_t end)
{
    if (begin >= end)
    {
        return;
    }
    if (first >= last)
    {
        first = begin;
        last = end;
        return;
    }
    first = std::min(first, begin);
    last = std::max(last, end);
}

void CVertexBufferPlatformWinClassic::Held(const void* holder, uint32_t begin, uint32_t end)
{
    for (SHeld& held : m_Held)
    {
        if (held.holder == holder)
        {
            ++held.count;
            Widen(held.begin, held.end, begin, end);
            return;
        }
    }
    m_Held.push_back({holder, 1, begin, end});
}

void CVertexBufferPlatformWinClassic::GivenBack(const void* holder, bool all)
{
    for (auto it = m_Held.begin(); it != m_Held.end(); ++it)
    {
        if (it->holder != holder)
        {
            continue;
        }
        if (!all && --it->count > 0)
        {
            return;
        }
        // Its holder is done: what it wrote since the last upload goes with the next one.
        WidenDirty(it->begin, it->end);
        m_Held.erase(it);
        return;
    }
}

void CVertexBufferPlatformWinClassic::TakeDirty(uint32_t& begin, uint32_t& end)
{
    for (const SHeld& held : m_Held)
    {
        WidenDirty(held.begin, held.end);
    }
    begin = uiDirtyBegin;
    end = uiDirtyEnd;
    uiDirtyBegin = uiDirtyEnd = 0;
}

void CVertexBufferPlatformWinClassic::ForgetRanges(bool held)
{
    uiDirtyBegin = uiDirtyEnd = 0;
    if (held)
    {
        m_Held.clear();
    }
}

CVertexBufferManagerWinClassic::CVertexBufferManagerWinClassic()
{
    if (!BuildVertexDeclarations())
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic. No build vertex declaration.");
    }
}

CVertexBufferManagerWinClassic::~CVertexBufferManagerWinClassic()
{
    DeleteVertexDeclarations();
    CBaseVertexBufferManager::Release();
}

bool CVertexBufferManagerWinClassic::BuildVertexDeclarations()
{
    qorplatform::CGpuDevice* device = Device();
    if (device == nullptr)
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::BuildVertexDeclaration. Null device!!!");
        return false;
    }
    for (const qorplatform::SGpuVertexDeclaration& entry : qorplatform::GetGpuVertexDeclarations())
    {
        const std::wstring name = Utf8ToWideString(entry.name.c_str());
        auto* declaration = new CVertexDeclarationWinClassic();
        if (LoadAndCreateDeclaration(L"VD_" + name + L".cso", entry.elements.data(),
                                     static_cast<uint32_t>(entry.elements.size()), device, declaration->pInputLayout))
        {
            AddDeclaration(name, declaration);
        }
        else
        {
            QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::BuildVertexDeclarations. Create vertex declaration %ls",
                          name.c_str());
            delete declaration;
        }
    }
    LinkBlendDeclarations();
    return true;
}

bool CVertexBufferManagerWinClassic::LoadAndCreateDeclaration(const std::wstring& fileName,
                                                              const qorplatform::SGpuInputElementDesc* elements,
                                                              uint32_t count, qorplatform::CGpuDevice* device,
                                                              std::shared_ptr<qorplatform::CGpuInputLayout>& layout)
{
    qorfile::CBaseGlobalFilesManager* files = qorfile::CGlobalFilesManagerGetInstance2();
    qorfile::CBaseGlobalFilesManager::FilePtr file =
        files->Open(fileName.c_str(), qorfile::FILE_OPEN_READ, qorfile::RESOURCE_SHADERS);
    if (!file)
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::LoadAndCreateDeclaration. No open file %ls",
                      fileName.c_str());
        return false;
    }
    // One byte more than the file, so that the text always ends in a zero.
    const uint32_t size = file->Size();
    std::vector<uint8_t> code(static_cast<size_t>(size) + 1, 0);
    const bool read = size > 0 && file->Read(code.data(), 1, size) == size;
    // The file is closed on every path.
    files->Close(file, false);
    if (!read)
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::LoadAndCreateDeclaration. Read file %ls", fileName.c_str());
        return false;
    }
    std::shared_ptr<qorplatform::CGpuVertexShader> shader;
    if (qorplatform::GpuFailed(device->CreateVertexShader(code.data(), size, shader)))
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::LoadAndCreateDeclaration. create vertex shader. File %ls",
                      fileName.c_str());
        return false;
    }
    const qorplatform::GpuResult result = device->CreateInputLayout(elements, count, code.data(), size, layout);
    shader.reset();
    if (qorplatform::GpuFailed(result))
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::LoadAndCreateDeclaration. create input layot. File %ls",
                      fileName.c_str());
        return false;
    }
    return true;
}

bool CVertexBufferManagerWinClassic::DeleteVertexDeclarations()
{
    for (SVertexDeclarationInfo& info : m_Declarations)
    {
        auto* declaration = dynamic_cast<CVertexDeclarationWinClassic*>(info.pDeclaration);
        if (declaration != nullptr)
        {
            declaration->pInputLayout.reset();
        }
        delete info.pDeclaration;
        info.pDeclaration = nullptr;
        info.pBlendDeclaration = nullptr;
    }
    m_DeclarationMap.clear();
    m_Declarations.clear();
    m_iCurrentDeclaration = -1;
    return true;
}

bool CVertexBufferManagerWinClassic::CreatePlatformVertexBuffer(uint32_t length, uint32_t sizeElement, ED3D_USAGE usage,
                                                                uint32_t fvf,
                                                                CBaseVertexBufferPlatform** platformBuffer)
{
    qorplatform::CGpuDevice* device = Device();
    if (device == nullptr)
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::CreatePlatformVertexBuffer. D3D Device null!");
        return false;
    }
    auto* buffer = new CVertexBufferPlatformWinClassic();
    buffer->pData.assign(length, 0);
    const qorplatform::GpuResult result = CreateDeviceBuffer(device, length, buffer->pData.data(), buffer->pD3DBuffer);
    if (qorplatform::GpuFailed(result))
    {
        delete buffer;
        QOR_LOG_ERROR("",
                      L"CVertexBufferManagerWinClassic::CreatePlatformVertexBuffer. CreateVertexBuffer d3d! "
                      L"error_code = %x",
                      static_cast<uint32_t>(result));
        return false;
    }
    buffer->uiLength = length;
    buffer->uiSizeElement = sizeElement;
    buffer->iRefLock = 0;
    buffer->bUpdate = false;
    if (platformBuffer != nullptr)
    {
        *platformBuffer = buffer;
    }
    else
    {
        delete buffer;
    }
    return true;
}

bool CVertexBufferManagerWinClassic::LockPlatformVertexBuffer(uint32_t offset, uint32_t size, void** data,
                                                              uint32_t flags, CBaseVertexBufferPlatform* platformBuffer)
{
    if (data == nullptr)
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::LockPlatformVertexBuffer. Invalid ppbData.");
        return false;
    }
    if (platformBuffer == nullptr)
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::LockPlatformVertexBuffer. Invalid pBuffer.");
        return false;
    }
    auto* buffer = dynamic_cast<CVertexBufferPlatformWinClassic*>(platformBuffer);
    if (buffer == nullptr)
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::LockPlatformVertexBuffer. Invalid type platform buffer.");
        return false;
    }
    if (!buffer->pD3DBuffer)
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::LockPlatformVertexBuffer. Null d3d buffer.");
        return false;
    }
    if (buffer->pData.empty())
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::LockPlatformVertexBuffer. Null data buffer.");
        return false;
    }
    // A size of 0 locks from the offset to the end; a given size must fit too.
    if (offset >= buffer->uiLength || static_cast<uint64_t>(offset) + size > buffer->uiLength)
    {
        QOR_LOG_ERROR("",
                      L"CVertexBufferManagerWinClassic::LockPlatformVertexBuffer. Invalid _uiOffsetToLock = %d "
                      L"lenght buffer = %d",
                      static_cast<int>(offset), static_cast<int>(buffer->uiLength));
        return false;
    }
    *data = buffer->pData.data() + offset;
    buffer->iRefLock += 1;
    buffer->bUpdate = true;
    // The caller may write anywhere in what it locked: a size of 0 reaches to the end. A lock through a handle is
    // also noted as held by the manager.
    buffer->WidenDirty(offset, size == 0 ? buffer->uiLength : offset + size);
    return true;
}

bool CVertexBufferManagerWinClassic::UnlockPlatformVertexBuffer(bool force, CBaseVertexBufferPlatform* platformBuffer)
{
    if (platformBuffer == nullptr)
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::UnlockPlatformVertexBuffer. Invalid pBuffer.");
        return false;
    }
    auto* buffer = dynamic_cast<CVertexBufferPlatformWinClassic*>(platformBuffer);
    if (buffer == nullptr)
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::UnlockPlatformVertexBuffer. Invalid type platform buffer.");
        return false;
    }
    if (force)
    {
        buffer->EndLocks();
        UnlockDXBuffer(buffer);
        return true;
    }
    if (buffer->iRefLock > 0)
    {
        buffer->iRefLock -= 1;
        return true;
    }
    QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::UnlockPlatformVertexBuffer. pBuffer->iRefLock <= 0");
    return false;
}

bool CVertexBufferManagerWinClassic::SetDataPlatformVertexBuffer(uint32_t offset, const void* data, uint32_t length,
                                                                 bool immediate,
                                                                 CBaseVertexBufferPlatform* platformBuffer)
{
    if (data == nullptr)
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::SetDataPlatformVertexBuffer. Invalid ppbData.");
        return false;
    }
    if (platformBuffer == nullptr)
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::SetDataPlatformVertexBuffer. Invalid pBuffer.");
        return false;
    }
    auto* buffer = dynamic_cast<CVertexBufferPlatformWinClassic*>(platformBuffer);
    if (buffer == nullptr)
    {
        QOR_LOG_ERROR("",
                      L"CVertexBufferManagerWinClassic::SetDataPlatformVertexBuffer. Invalid type platform buffer.");
        return false;
    }
    if (!buffer->pD3DBuffer)
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::SetDataPlatformVertexBuffer. Null d3d buffer.");
        return false;
    }
    if (buffer->pData.empty())
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::SetDataPlatformVertexBuffer. Null data buffer.");
        return false;
    }
    // The whole write must fit, not only its start.
    if (offset >= buffer->uiLength || static_cast<uint64_t>(offset) + length > buffer->uiLength)
    {
        QOR_LOG_ERROR("",
                      L"CVertexBufferManagerWinClassic::SetDataPlatformVertexBuffer. Invalid _uiOffsetToLock = %d "
                      L"lenght buffer = %d",
                      static_cast<int>(offset), static_cast<int>(buffer->uiLength));
        return false;
    }
    std::memcpy(buffer->pData.data() + offset, data, length);
    buffer->WidenDirty(offset, offset + length);
    if (!immediate)
    {
        buffer->iRefLock += 1;
    }
    buffer->bUpdate = true;
    if (buffer->iRefLock == 0)
    {
        UnlockDXBuffer(buffer);
    }
    return true;
}

bool CVertexBufferManagerWinClassic::UnlockDXBuffer(CVertexBufferPlatformWinClassic* platformBuffer)
{
    if (platformBuffer == nullptr || !platformBuffer->pD3DBuffer)
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::UnlockDXBuffer. Null d3d buffer.");
        return false;
    }
    qorplatform::CGpuContext* context = Context();
    if (context == nullptr)
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::UnlockDXBuffer. Null device context buffer.");
        return false;
    }
    CVertexBufferPlatformWinClassic& buffer = *platformBuffer;
    qorplatform::CGpuBuffer* gpuBuffer = buffer.pD3DBuffer.get();
    const uint32_t size = static_cast<uint32_t>(buffer.pData.size());
    qorplatform::SGpuBox range{0, 0, 0, 1};
    buffer.TakeDirty(range.left, range.right);
    // Without a change noted (an unlock by force of an unchanged buffer) the whole copy goes, as it always did.
    const bool known = range.left < range.right && buffer.bUpdate;
    if (known && (range.left > 0 || range.right < size))
    {
        if (range.right > size || size != gpuBuffer->GetDesc().byteWidth)
        {
            // Never expected: the range is widened only by checked writes. The whole copy goes instead.
            QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::UnlockDXBuffer. Changed range %u..%u past %u bytes.",
                          range.left, range.right, size);
            context->UpdateSubresource(gpuBuffer, buffer.pData.data());
        }
        else
        {
            context->UpdateSubresource(gpuBuffer, &range, buffer.pData.data() + range.left);
        }
    }
    else
    {
        context->UpdateSubresource(gpuBuffer, buffer.pData.data());
    }
    buffer.bUpdate = false;
    return true;
}

bool CVertexBufferManagerWinClassic::DeletePlatformVertexBuffer(CBaseVertexBufferPlatform* platformBuffer)
{
    if (platformBuffer == nullptr)
    {
        return false;
    }
    auto* buffer = dynamic_cast<CVertexBufferPlatformWinClassic*>(platformBuffer);
    if (buffer == nullptr)
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::DeletePlatformVertexBuffer. Invalid type platform buffer.");
        return false;
    }
    // A buffer whose GPU half went with a lost device has nothing to send.
    if (buffer->pD3DBuffer && buffer->IsUpdate())
    {
        UnlockDXBuffer(buffer);
    }
    buffer->iRefLock = 0;
    buffer->uiLength = 0;
    buffer->ForgetRanges(true);
    buffer->pData.clear();
    buffer->pData.shrink_to_fit();
    buffer->pD3DBuffer.reset();
    return true;
}

void CVertexBufferManagerWinClassic::PreDraw(SPreDrawInfo& info, bool force)
{
    if (!force && !m_bChangeStreams)
    {
        return;
    }
    m_bChangeStreams = false;
    qorplatform::CGpuContext* context = Context();
    if (context == nullptr)
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::PreDraw. D3D Device Context null!");
        return;
    }
    if (m_iCurrentDeclaration >= 0 && static_cast<size_t>(m_iCurrentDeclaration) < m_Declarations.size())
    {
        const SVertexDeclarationInfo& record = m_Declarations[static_cast<size_t>(m_iCurrentDeclaration)];
        CBaseVertexDeclaration* chosen = record.pDeclaration;
        if (info.bVertexBlend != 0 && record.pBlendDeclaration != nullptr)
        {
            if (dynamic_cast<CVertexDeclarationWinClassic*>(record.pBlendDeclaration) != nullptr)
            {
                chosen = record.pBlendDeclaration;
            }
            else
            {
                QOR_LOG_ERROR(
                    "", L"CVertexBufferManagerWinClassic::PreDraw. Invalid dynamic cast vertex blend declaration.");
            }
        }
        auto* declaration = dynamic_cast<CVertexDeclarationWinClassic*>(chosen);
        if (declaration == nullptr)
        {
            QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::PreDraw. Invalid dynamic cast vertex declaration.");
            return;
        }
        if (force || m_bChangeDeclaration)
        {
            context->IASetInputLayout(declaration->pInputLayout.get());
        }
    }
    for (uint32_t index = 0; index < static_cast<uint32_t>(kStreamStages); ++index)
    {
        SVertexStreamStage& stage = m_Stages[index];
        if (!stage.bChanged)
        {
            continue;
        }
        stage.bChanged = false;
        const std::shared_ptr<SVertexSubBufferManagedInfo>& sub = stage.pSubBuffer;
        if (!sub || !sub->pBigBuffer)
        {
            continue;
        }
        auto* buffer = dynamic_cast<CVertexBufferPlatformWinClassic*>(sub->pBigBuffer->pPlatformBuffer);
        if (buffer == nullptr)
        {
            continue;
        }
        if (buffer->IsLock())
        {
            buffer->EndLocks();
        }
        if (buffer->IsUpdate())
        {
            UnlockDXBuffer(buffer);
        }
        qorplatform::CGpuBuffer* gpuBuffer = buffer->pD3DBuffer.get();
        const uint32_t stride = sub->pBigBuffer->uiSizeElement;
        const uint32_t offset = sub->uiOffset + stage.uiOffset;
        context->IASetVertexBuffers(index, 1, &gpuBuffer, &stride, &offset);
    }
}

bool CVertexBufferManagerWinClassic::PreReInit()
{
    DeleteVertexDeclarations();
    for (const std::shared_ptr<SVertexBufferManagedInfo>& big : m_BigBuffers)
    {
        auto* buffer = big ? dynamic_cast<CVertexBufferPlatformWinClassic*>(big->pPlatformBuffer) : nullptr;
        if (buffer == nullptr)
        {
            QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::PreReInit. Invalid dynamic_cast buffer.");
            continue;
        }
        if (!buffer->pD3DBuffer)
        {
            QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::PreReInit. Null d3d vertex buffer.");
            continue;
        }
        buffer->pD3DBuffer.reset();
    }
    return true;
}

bool CVertexBufferManagerWinClassic::ReInit()
{
    if (!BuildVertexDeclarations())
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::ReInit. No build vertex declaration.");
    }
    qorplatform::CGpuDevice* device = Device();
    if (device == nullptr)
    {
        QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::ReInit. D3D Device null!");
        return false;
    }
    for (const std::shared_ptr<SVertexBufferManagedInfo>& big : m_BigBuffers)
    {
        auto* buffer = big ? dynamic_cast<CVertexBufferPlatformWinClassic*>(big->pPlatformBuffer) : nullptr;
        if (buffer == nullptr)
        {
            QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::ReInit.. Invalid dynamic_cast buffer.");
            continue;
        }
        buffer->pData.resize(big->uiLength, 0);
        const qorplatform::GpuResult result =
            CreateDeviceBuffer(device, big->uiLength, buffer->pData.data(), buffer->pD3DBuffer);
        if (qorplatform::GpuFailed(result))
        {
            QOR_LOG_ERROR("", L"CVertexBufferManagerWinClassic::ReInit. CreateVertexBuffer d3d! error_code = %x",
                          static_cast<uint32_t>(result));
            continue;
        }
        // The new GPU buffer starts with the whole copy.
        buffer->bUpdate = false;
        buffer->ForgetRanges(false);
    }
    ClearTempInfo();
    return true;
}

QOR_FRAME_CODE void CVertexBufferManagerWinClassic::ClearTempInfo()
{
    CBaseVertexBufferManager::ClearTempInfo();
}

bool CVertexBufferManagerWinClassic::Reset()
{
    ClearTempInfo();
    return true;
}

bool CVertexBufferManagerWinClassic::Release()
{
    DeleteVertexDeclarations();
    return CBaseVertexBufferManager::Release();
}

} // namespace qorcore
