#include "render/RenderSystemWinClassic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/DebugLog.h"
#include "core/GlobalInstance.h"
#include "font/BaseFontManager.h"
#include "mesh/BaseMeshManager.h"
#include "render/AddapterInfoWinClassic.h"
#include "render/ConstantBufferNames.h"
#include "render/LightManagerWinClassic.h"
#include "render/RenderSettingsManagerWinClassic.h"
#include "render/Texture.h"
#include "render/TextureManagerWinClassic.h"
#include "render/VertexBufferManagerWinClassic.h"
#include "system/FrameCode.h"
#include "window/WindowSystemWinClassic.h"

namespace qorcore
{

namespace
{

CRenderSystemWinClassic* g_pRenderSystem = nullptr;
// The instance the engine's managers reach: the newest one alive (the singleton, or one a test made itself).
CRenderSystemWinClassic* g_pInstalled = nullptr;

CBaseRenderSystem* InstalledRenderSystem()
{
    return g_pInstalled;
}

CRenderSystemLink* InstalledLink()
{
    return g_pInstalled;
}

// A size from the parameters: taken as unsigned, at least 1, rounded to the nearest whole number.
uint32_t SwapChainSide(int32_t value)
{
    const float side = std::max(1.0f, static_cast<float>(static_cast<uint32_t>(value)));
    return static_cast<uint32_t>(std::lround(side));
}

bool IsDeviceGone(qorplatform::GpuResult result)
{
    return result == qorplatform::kGpuErrorDeviceRemoved || result == qorplatform::kGpuErrorDeviceReset;
}

} // namespace

QOR_FRAME_CODE CBaseRenderSystem* CGlobalRenderSystemGetInstance()
{
    return CGlobalRenderSystemGetInstance2();
}

QOR_FRAME_CODE CRenderSystemWinClassic* CGlobalRenderSystemGetInstance2()
{
    return qorcore::GlobalInstance(g_pRenderSystem);
}

void GlobalRenderSystemDestroy()
{
    if (g_pRenderSystem != nullptr)
    {
        CRenderSystemWinClassic* renderSystem = g_pRenderSystem;
        g_pRenderSystem = nullptr;
        delete renderSystem;
    }
}

void SetGlobalRenderSystem(CRenderSystemWinClassic* renderSystem)
{
    if (renderSystem != g_pRenderSystem)
    {
        GlobalRenderSystemDestroy();
        g_pRenderSystem = renderSystem;
    }
}

CRenderSystemWinClassic::CRenderSystemWinClassic()
{
    m_pAddapterInfo = new CAddapterInfoWinClassic();
    m_fPixelAddX = 0.0f;
    m_fPixelAddY = 0.0f;
    MarkAllConstantsStale();
    ClearTempVariable();
    g_pInstalled = this;
    SetRenderSystemAccessor(&InstalledRenderSystem);
    SetRenderSystemLinkAccessor(&InstalledLink);
}

CRenderSystemWinClassic::~CRenderSystemWinClassic()
{
    CRenderSystemWinClassic::Release();
    // The base destructor releases the base state again and deletes the adapter information; the managers it
    // deletes no longer reach this object.
    if (g_pInstalled == this)
    {
        g_pInstalled = nullptr;
        SetRenderSystemAccessor(nullptr);
        SetRenderSystemLinkAccessor(nullptr);
    }
    if (g_pRenderSystem == this)
    {
        g_pRenderSystem = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Managers

CBaseVertexBufferManager* CRenderSystemWinClassic::NewVertexBufferManager()
{
    return new CVertexBufferManagerWinClassic();
}

CBaseTextureManager* CRenderSystemWinClassic::NewTextureManager()
{
    return new CTextureManagerWinClassic();
}

CBaseRenderSettingsManager* CRenderSystemWinClassic::NewRenderSettingsManager()
{
    return new CRenderSettingsManagerWinClassic();
}

CBaseMeshManager* CRenderSystemWinClassic::NewMeshManager()
{
    return new CBaseMeshManager();
}

CBaseLightManager* CRenderSystemWinClassic::NewLightManager()
{
    return new CLightManagerWinClassic();
}

CBaseFontManager* CRenderSystemWinClassic::NewFontManager()
{
    return new CBaseFontManager();
}

bool CRenderSystemWinClassic::NewMemoryForManagers()
{
    // The vertex buffer manager makes its layouts on the device as it is built, so the device exists by now.
    m_pVertexBufferManager = NewVertexBufferManager();
    m_pTextureManager = NewTextureManager();
    m_pRenderSettingsManager = NewRenderSettingsManager();
    m_pMeshManager = NewMeshManager();
    m_pLightManager = NewLightManager();
    m_pFontManager = NewFontManager();
    if (!m_pFontManager->Init())
    {
        QOR_LOG_ERROR("", L"Init. Init font manager.");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Life cycle

void CRenderSystemWinClassic::InitDefaultMatrix()
{
    CBaseRenderSystem::InitDefaultMatrix();
    // Back-buffer pixels, origin top-left and y down, to coordinates centred on the screen with y up.
    const float width = static_cast<float>(m_iModeWidth);
    const float height = static_cast<float>(m_iModeHeight);
    m_mView2D.Identity();
    m_mView2D.m[1][1] = -1.0f;
    m_mView2D.m[3][0] = -width / 2.0f;
    m_mView2D.m[3][1] = height / 2.0f;
    MarkAllConstantsStale();
}

bool CRenderSystemWinClassic::Init(qorplatform::WindowHandle* window, SDevInitParams& params)
{
    if (!Release())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::Init. Release.");
        return false;
    }
    m_hWnd = window != nullptr ? *window : CGlobalWindowSystemGetInstance2()->GetHWND();
    if (!CreateDeviceResources(params))
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::Init. Create device resources.");
        return false;
    }
    m_iModeWidth = params.iWidth;
    m_iModeHeight = params.iHeight;
    m_mWorld.Identity();
    if (!NewMemoryForManagers())
    {
        return false;
    }
    ClearTempVariable();
    return CBaseRenderSystem::Init(window, params);
}

void CRenderSystemWinClassic::InitDeviceParameters(qorplatform::SGpuSwapChainDesc& desc, const SDevInitParams& params)
{
    desc = qorplatform::SGpuSwapChainDesc();
    desc.width = SwapChainSide(params.iWidth);
    desc.height = SwapChainSide(params.iHeight);
    desc.format = qorplatform::EGpuFormat::B8G8R8A8Unorm;
    desc.bufferCount = 2;
    desc.window = m_hWnd;
    desc.windowed = true;
    // Flip-sequential, what every supported system gets; the layer only records it.
    desc.swapEffect = 3;
    // Mode switches are allowed.
    desc.flags = 2;
}

bool CRenderSystemWinClassic::CreateDeviceResources(SDevInitParams& params)
{
    ReleaseDeviceResources();
    qorplatform::SGpuSwapChainDesc desc;
    InitDeviceParameters(desc, params);

    static const qorplatform::EGpuDriverType kDriverTypes[] = {qorplatform::EGpuDriverType::Hardware,
                                                               qorplatform::EGpuDriverType::Software,
                                                               qorplatform::EGpuDriverType::Reference};
    bool created = false;
    for (qorplatform::EGpuDriverType driverType : kDriverTypes)
    {
        m_iDriverType = driverType;
        const qorplatform::GpuResult result = qorplatform::GetGpuPlatform()->CreateDeviceAndSwapChain(
            driverType, desc, m_swapChain, m_d3dDevice, m_d3dContext);
        if (!qorplatform::GpuFailed(result) && m_swapChain && m_d3dDevice && m_d3dContext)
        {
            created = true;
            break;
        }
    }
    if (!created)
    {
        m_swapChain.reset();
        m_d3dDevice.reset();
        m_d3dContext.reset();
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::CreateDeviceResource. Create device or context.");
        return false;
    }
    // The window association and the full-screen state belong to the window layer here.
    if (!CreateWindowSizeDependentResources(false))
    {
        return false;
    }
    CreateConstantBuffers();
    m_DevInitParams = params;
    m_SwapChainDesc = desc;
    m_iScreenOrientation = static_cast<uint32_t>(params.iScreenOrientation);
    return true;
}

bool CRenderSystemWinClassic::CreateWindowSizeDependentResources(bool reset)
{
    std::shared_ptr<qorplatform::CGpuTexture2D> backBuffer;
    if (qorplatform::GpuFailed(m_swapChain->GetBuffer(0, backBuffer)) || !backBuffer)
    {
        if (reset)
        {
            QOR_LOG_ERROR("", L"CRenderSystemWinClassic::Reset. Call m_swapChain->GetBuffer.");
        }
        else
        {
            QOR_LOG_ERROR("",
                          L"CRenderSystemWinClassic::CreateWindowSizeDependentResources. Call m_swapChain->GetBuffer.");
        }
        return false;
    }
    if (qorplatform::GpuFailed(m_d3dDevice->CreateRenderTargetView(backBuffer, m_pRenderTargetView)) ||
        !m_pRenderTargetView)
    {
        if (reset)
        {
            QOR_LOG_ERROR("", L"CRenderSystemWinClassic::Reset. Call m_d3dDevice->CreateRenderTargetView.");
        }
        else
        {
            QOR_LOG_ERROR("", L"CRenderSystemWinClassic::CreateWindowSizeDependentResources. Call "
                              L"m_d3dDevice->CreateRenderTargetView.");
        }
        return false;
    }
    const uint32_t width = backBuffer->GetDesc().width;
    const uint32_t height = backBuffer->GetDesc().height;
    backBuffer.reset();
    if (reset)
    {
        QOR_LOG_INFO("", L"CRenderSystemWinClassic::Reset. SwapChain sizebuffer w = %i h = %i", static_cast<int>(width),
                     static_cast<int>(height));
    }

    qorplatform::SGpuTexture2DDesc depthDesc;
    depthDesc.width = width;
    depthDesc.height = height;
    depthDesc.mipLevels = 1;
    depthDesc.format = qorplatform::EGpuFormat::D24UnormS8Uint;
    depthDesc.usage = qorplatform::kGpuUsageDefault;
    depthDesc.bindFlags = qorplatform::kGpuBindDepthStencil;
    std::shared_ptr<qorplatform::CGpuTexture2D> depth;
    if (qorplatform::GpuFailed(m_d3dDevice->CreateTexture2D(depthDesc, nullptr, depth)) || !depth)
    {
        if (reset)
        {
            QOR_LOG_ERROR("", L"CRenderSystemWinClassic::Reset. Call m_d3dDevice->CreateTexture2D. Create depth "
                              L"stencil.");
        }
        else
        {
            QOR_LOG_ERROR("", L"CRenderSystemWinClassic::CreateWindowSizeDependentResources. Call "
                              L"m_d3dDevice->CreateTexture2D. Create depth stencil.");
        }
        return false;
    }
    if (qorplatform::GpuFailed(m_d3dDevice->CreateDepthStencilView(depth, m_pDepthStencilView)) || !m_pDepthStencilView)
    {
        if (reset)
        {
            QOR_LOG_ERROR("", L"CRenderSystemWinClassic::Reset. Call m_d3dDevice->CreateDepthStencilView. Create "
                              L"depth stencil view.");
        }
        else
        {
            QOR_LOG_ERROR("", L"CRenderSystemWinClassic::CreateWindowSizeDependentResources. Call "
                              L"m_d3dDevice->CreateDepthStencilView. Create depth stencil view.");
        }
        return false;
    }

    m_Viewport = qorplatform::SGpuViewport();
    m_Viewport.width = static_cast<float>(width);
    m_Viewport.height = static_cast<float>(height);
    m_Viewport.minDepth = 0.0f;
    m_Viewport.maxDepth = 1.0f;
    m_d3dContext->RSSetViewports(1, &m_Viewport);
    return true;
}

bool CRenderSystemWinClassic::ReleaseDeviceResources()
{
    ReleaseDeviceObjects();
    return true;
}

void CRenderSystemWinClassic::ReleaseDeviceObjects()
{
    if (m_d3dContext)
    {
        m_d3dContext->ClearState();
        m_d3dContext->OMSetRenderTargets(nullptr, nullptr);
        m_d3dContext->Flush();
    }
    ReleaseConstantBuffers();
    MarkAllConstantsStale();
    m_pRenderTargetView.reset();
    m_pDepthStencilView.reset();
    m_swapChain.reset();
    m_d3dContext.reset();
    m_d3dDevice.reset();
}

void CRenderSystemWinClassic::PrepareManagersForNewDevice()
{
    if (m_pFontManager && !m_pFontManager->PreReInit())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::ReInit. PreReInit Font Manager.");
    }
    if (m_pLightManager && !m_pLightManager->PreReInit())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::ReInit. PreReInit Light Manager.");
    }
    if (m_pRenderSettingsManager && !m_pRenderSettingsManager->PreReInit())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::ReInit. PreReInit Render Setings Manager.");
    }
    if (m_pVertexBufferManager && !m_pVertexBufferManager->PreReInit())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::ReInit. PreReInit Vertex Buffer Manager.");
    }
    if (m_pTextureManager && !m_pTextureManager->PreReInit())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::ReInit. PreReInit Texture Manager.");
    }
    m_bManagersPrepared = true;
}

bool CRenderSystemWinClassic::RebuildDevice(SDevInitParams& params)
{
    if (!CreateDeviceResources(params))
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::ReInit. CreateDeviceResource.");
        return false;
    }
    m_iModeWidth = params.iWidth;
    m_iModeHeight = params.iHeight;
    m_iScreenOrientation = static_cast<uint32_t>(params.iScreenOrientation);
    if (m_pFontManager && !m_pFontManager->ReInit())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::ReInit. ReInit Font Manager.");
    }
    if (m_pLightManager && !m_pLightManager->ReInit())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::ReInit. ReInit Light Manager.");
    }
    if (m_pRenderSettingsManager && !m_pRenderSettingsManager->ReInit())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::ReInit. ReInit Render Setings Manager.");
    }
    if (m_pVertexBufferManager && !m_pVertexBufferManager->ReInit())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::ReInit. ReInit Vertex Buffer Manager.");
    }
    if (m_pTextureManager && !m_pTextureManager->ReInit())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::ReInit. ReInit Texture Manager.");
    }
    m_bManagersPrepared = false;
    m_iRecoveryFrames = 0;
    ClearTempVariable();
    QOR_LOG_INFO("", L"CRenderSystemWinClassic::ReInit: [OK]!");
    InitDefaultMatrix();
    m_bWorldIdentity = false;
    SetGlobalAmbient(m_GlobalAmbient);
    return true;
}

bool CRenderSystemWinClassic::ReInit(SDevInitParams& params)
{
    QOR_LOG_INFO("", L"CRenderSystemWinClassic::ReInit. Beg.");
    if (!m_d3dContext || !m_d3dDevice)
    {
        return false;
    }
    // Managers left waiting by a failed attempt already gave up their device objects.
    if (!m_bManagersPrepared)
    {
        PrepareManagersForNewDevice();
    }
    return RebuildDevice(params);
}

int32_t CRenderSystemWinClassic::RetryRecovery()
{
    if (++m_iRecoveryFrames < kRecoveryRetryFrames)
    {
        return 0;
    }
    m_iRecoveryFrames = 0;
    QOR_LOG_INFO("", L"CRenderSystemWinClassic::BeginRender. Retry device recovery.");
    SDevInitParams params = m_DevInitParams;
    return RebuildDevice(params) ? 1 : -1;
}

bool CRenderSystemWinClassic::Reset()
{
    QOR_LOG_INFO("", L"CRenderSystemWinClassic::Reset. Begin.");
    if (!m_swapChain || !m_d3dContext || !m_d3dDevice)
    {
        return false;
    }
    if (m_pLightManager && !m_pLightManager->PreReset())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::Reset. PreReset Light Manager.");
    }
    if (m_pVertexBufferManager && !m_pVertexBufferManager->PreReset())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::Reset. PreReset Vertex Buffer Manager.");
    }
    if (m_pTextureManager && !m_pTextureManager->PreReset())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::Reset. PreReset Texture Manager.");
    }
    if (m_pRenderSettingsManager && !m_pRenderSettingsManager->PreReset())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::Reset. PreReset Render Setings Manager.");
    }

    m_d3dContext->ClearState();
    m_d3dContext->OMSetRenderTargets(nullptr, nullptr);
    m_pDepthStencilView.reset();
    m_pRenderTargetView.reset();
    m_d3dContext->Flush();

    const qorplatform::GpuResult result =
        m_swapChain->ResizeBuffers(2, m_SwapChainDesc.width, m_SwapChainDesc.height, m_SwapChainDesc.format, 0);
    if (qorplatform::GpuFailed(result))
    {
        return false;
    }
    if (!CreateWindowSizeDependentResources(true))
    {
        return false;
    }
    m_iModeWidth = static_cast<int32_t>(m_SwapChainDesc.width);
    m_iModeHeight = static_cast<int32_t>(m_SwapChainDesc.height);

    if (m_pLightManager && !m_pLightManager->Reset())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::Reset. Reset Light Manager.");
    }
    if (m_pVertexBufferManager && !m_pVertexBufferManager->Reset())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::Reset. Reset Vertex Buffer Manager.");
    }
    if (m_pTextureManager && !m_pTextureManager->Reset())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::Reset. Reset Texture Manager.");
    }
    if (m_pRenderSettingsManager && !m_pRenderSettingsManager->Reset())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::Reset. Reset Render Setings Manager.");
    }
    QOR_LOG_INFO("", L"CRenderSystemWinClassic::Reset: [OK]!");
    InitDefaultMatrix();
    m_bWorldIdentity = false;
    SetGlobalAmbient(m_GlobalAmbient);
    return true;
}

bool CRenderSystemWinClassic::Reset(SDevInitParams& params)
{
    const qorplatform::SGpuSwapChainDesc saved = m_SwapChainDesc;
    InitDeviceParameters(m_SwapChainDesc, params);
    if (Reset())
    {
        params.iWidth = m_iModeWidth;
        params.iHeight = m_iModeHeight;
        m_iScreenOrientation = static_cast<uint32_t>(params.iScreenOrientation);
        ClearTempVariable();
        return true;
    }
    m_SwapChainDesc = saved;
    return ReInit(params);
}

bool CRenderSystemWinClassic::ReInitChangeSizeWindow(qorplatform::WindowHandle* window, SDevInitParams& params)
{
    if (!m_d3dContext || !m_d3dDevice)
    {
        if (!m_bManagersPrepared)
        {
            return Init(window, params);
        }
        // A recovery that could not make its device: the managers keep their data and wait for one, so the
        // device is made again for them instead of starting over (which would delete what handles still use).
        const qorplatform::SGpuSwapChainDesc saved = m_SwapChainDesc;
        if (!RebuildDevice(params))
        {
            m_SwapChainDesc = saved;
            QOR_LOG_ERROR("", L"CRenderSystemWinClassic::ReInitChangeSizeWindow. ReInit error!!!");
            return false;
        }
    }
    else
    {
        const qorplatform::SGpuSwapChainDesc saved = m_SwapChainDesc;
        if (!m_bDeviceLost && static_cast<uint32_t>(params.iScreenOrientation) == m_iScreenOrientation)
        {
            if (!Reset(params))
            {
                m_SwapChainDesc = saved;
                QOR_LOG_ERROR("", L"CRenderSystemWinClassic::ReInitChangeSizeWindow. Reset error!!!");
                return false;
            }
        }
        else if (!ReInit(params))
        {
            m_SwapChainDesc = saved;
            QOR_LOG_ERROR("", L"CRenderSystemWinClassic::ReInitChangeSizeWindow. ReInit error!!!");
            return false;
        }
    }
    m_DevInitParams = params;
    m_DevInitParams.iWidth = m_iModeWidth;
    m_DevInitParams.iHeight = m_iModeHeight;
    return true;
}

bool CRenderSystemWinClassic::Release()
{
    const bool result = CBaseRenderSystem::Release();
    ReleaseDeviceObjects();
    m_iLastPrimitiveType = 0;
    m_iScreenOrientation = 1;
    m_bSyncInterval = true;
    m_bManagersPrepared = false;
    m_iRecoveryFrames = 0;
    return result;
}

// ---------------------------------------------------------------------------------------------------------------
// The frame

QOR_FRAME_CODE bool CRenderSystemWinClassic::Clear()
{
    CBaseRenderSystem::Clear();
    m_bMaterialChanged = true;
    // Every frame writes its constants afresh; within the frame equal contents are not written twice.
    std::fill(std::begin(m_bLastConstantsValid), std::end(m_bLastConstantsValid), false);
    if (!m_d3dContext || m_bDeviceLost)
    {
        return true;
    }
    if ((m_uiFlagClear & QOR_CLEAR_TARGET) != 0 && m_pRenderTargetView)
    {
        const float color[4] = {m_ColorClear.r, m_ColorClear.g, m_ColorClear.b, m_ColorClear.a};
        m_d3dContext->ClearRenderTargetView(m_pRenderTargetView.get(), color);
    }
    if ((m_uiFlagClear & QOR_CLEAR_ZBUFFER) != 0 && m_pDepthStencilView)
    {
        m_d3dContext->ClearDepthStencilView(m_pDepthStencilView.get(), qorplatform::kGpuClearDepth, 1.0f, 0);
    }
    return true;
}

QOR_FRAME_CODE int32_t CRenderSystemWinClassic::BeginRender()
{
    if (m_pVertexBufferManager)
    {
        m_pVertexBufferManager->UnlockAllBuffers(true);
    }
    auto* settings = dynamic_cast<CRenderSettingsManagerWinClassic*>(m_pRenderSettingsManager);
    if (m_pRenderSettingsManager)
    {
        m_pRenderSettingsManager->ClearCountBindRenderSettingsForFrame();
    }
    if (settings)
    {
        settings->ClearCountBindPSShadersForFrame();
        settings->ClearCountBindVSShadersForFrame();
    }
    if (m_bDeviceLost && m_bManagersPrepared)
    {
        // The last recovery failed; without a retry every later frame would stay black.
        const int32_t retry = RetryRecovery();
        if (retry != 1)
        {
            return retry;
        }
    }
    if (!m_swapChain || !m_pDepthStencilView || !m_pRenderTargetView || !m_d3dContext)
    {
        return 0;
    }
    if (IsDeviceGone(m_swapChain->Present(0, qorplatform::kGpuPresentTest)))
    {
        m_bDeviceLost = true;
        SDevInitParams params = m_DevInitParams;
        if (!ReInit(params))
        {
            return -1;
        }
    }
    m_bDeviceLost = false;
    m_d3dContext->OMSetRenderTargets(m_pRenderTargetView.get(), m_pDepthStencilView.get());
    if (m_bTextureFrameLog && m_pTextureManager)
    {
        m_pTextureManager->StartAddLogInfoTexturesFrame();
    }
    return 1;
}

bool CRenderSystemWinClassic::EndRender(const qormath::Rect2<int>& presentRect)
{
    return EndRenderPr(&presentRect);
}

QOR_FRAME_CODE bool CRenderSystemWinClassic::EndRender()
{
    return EndRenderPr(nullptr);
}

QOR_FRAME_CODE bool CRenderSystemWinClassic::EndRenderPr(const qormath::Rect2<int>* /*presentRect*/)
{
    if (m_bDeviceLost || !m_swapChain)
    {
        return false;
    }
    if (m_pVertexBufferManager)
    {
        m_pVertexBufferManager->UnlockAllBuffers(true);
    }
    const qorplatform::GpuResult result = m_swapChain->Present(m_bSyncInterval ? 1 : 0, 0);
    if (m_bTextureFrameLog)
    {
        if (m_pTextureManager)
        {
            m_pTextureManager->AddLogInfoTexturesFrame();
        }
        m_bTextureFrameLog = false;
    }
    if (IsDeviceGone(result))
    {
        m_bDeviceLost = true;
        SDevInitParams params = m_DevInitParams;
        return ReInit(params);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Small operations

bool CRenderSystemWinClassic::IsHardwareTweenBlending()
{
    return true;
}

bool CRenderSystemWinClassic::IsActiveReInitRender()
{
    return true;
}

uint32_t CRenderSystemWinClassic::GetScreenOrientation()
{
    return m_iScreenOrientation;
}

bool CRenderSystemWinClassic::ReInitChangeDpi(float /*dpi*/)
{
    return true;
}

void CRenderSystemWinClassic::SetSyncInterval(bool sync)
{
    m_bSyncInterval = sync;
}

bool CRenderSystemWinClassic::GetSyncInterval()
{
    return m_bSyncInterval;
}

qorplatform::CGpuDevice* CRenderSystemWinClassic::GetDevice()
{
    return m_d3dDevice.get();
}

qorplatform::CGpuContext* CRenderSystemWinClassic::GetDeviceContext()
{
    return m_d3dContext.get();
}

int32_t CRenderSystemWinClassic::GetCountBindPSShadersForFrame()
{
    auto* settings = dynamic_cast<CRenderSettingsManagerWinClassic*>(m_pRenderSettingsManager);
    return settings ? settings->GetCountBindPSShadersForFrame() : 0;
}

int32_t CRenderSystemWinClassic::GetCountBindVSShadersForFrame()
{
    auto* settings = dynamic_cast<CRenderSettingsManagerWinClassic*>(m_pRenderSettingsManager);
    return settings ? settings->GetCountBindVSShadersForFrame() : 0;
}

bool CRenderSystemWinClassic::IsEmptyListShaders()
{
    auto* settings = dynamic_cast<CRenderSettingsManagerWinClassic*>(m_pRenderSettingsManager);
    return settings ? settings->IsEmptyListShaders() : true;
}

bool CRenderSystemWinClassic::IsWideDisplay()
{
    return static_cast<float>(m_iModeWidth) > GetSize2DX() && static_cast<float>(m_iModeHeight) > GetSize2DY();
}

void CRenderSystemWinClassic::SetClipPixels(bool on, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (!m_d3dContext)
    {
        return;
    }
    const qorplatform::SGpuRect rect{left, top, right, bottom};
    m_d3dContext->RSSetScissorRect(on ? &rect : nullptr);
}

bool CRenderSystemWinClassic::CreateScreenShot(CTexture& texture, uint32_t /*fileType*/)
{
    if (!m_d3dContext || !m_pRenderTargetView || m_bDeviceLost || !m_pTextureManager)
    {
        return false;
    }
    qorplatform::CGpuTexture2D* backBuffer = m_pRenderTargetView->GetTexture();
    if (backBuffer == nullptr)
    {
        return false;
    }
    const uint32_t width = backBuffer->GetDesc().width;
    const uint32_t height = backBuffer->GetDesc().height;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    if (qorplatform::GpuFailed(m_d3dContext->ReadTexture2D(backBuffer, 0, pixels.data(), width * 4)))
    {
        return false;
    }
    return CreateTexture(texture, static_cast<int32_t>(width), static_cast<int32_t>(height), QOR_IMAGE_FORMAT_B8G8R8A8,
                         pixels.data(), QOR_USAGE_DEFAULT, false, false);
}

} // namespace qorcore
