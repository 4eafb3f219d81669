#pragma once
// The render system of this platform: the GPU layer's device, immediate context and swap chain on the game window,
// the back buffer's render target with its depth buffer and viewport, the sixteen shader constant buffers, and the
// six managers of the base. It runs the frame (clear, begin with the lost-device probe and recovery, present) and
// every draw's chain: the managers put their state on the context, changed transforms, material, lights and helper
// values become constant buffers, and only the stale buffers that the bound shaders name are written and bound.
//
// It is the process's one render system: the accessors below make it on first use, and it installs itself as the
// render system that the mesh and font managers reach and as the link that the platform managers reach.

#include <cstdint>
#include <memory>

#include "gpu/GpuDevice.h"
#include "render/BaseRenderSystem.h"
#include "render/RenderSystemLink.h"

namespace qorcore
{

class CRenderSystemWinClassic : public CBaseRenderSystem, public CRenderSystemLink
{
public:
    // Register slots per shader stage whose bound constant buffer is remembered.
    static constexpr int kRegisterSlots = kConstantBufferRegisterSlots;
    // BeginRender calls between two attempts to recover a device whose re-creation failed.
    static constexpr int32_t kRecoveryRetryFrames = 30;
    // Floats of the largest constant buffer.
    static constexpr uint32_t kMaxConstantBufferFloats = 160;

    CRenderSystemWinClassic();
    ~CRenderSystemWinClassic() override;

protected:
    bool NewMemoryForManagers() override;

public:
    void InitDefaultMatrix() override;

protected:
    void PreDrawTransform(SPreDrawInfo& info) override;
    void PreDrawMaterial() override;

public:
    bool Init(qorplatform::WindowHandle* window, SDevInitParams& params) override;
    bool ReInitChangeSizeWindow(qorplatform::WindowHandle* window, SDevInitParams& params) override;
    // Writes the mode size now in effect back into the parameters.
    bool Reset(SDevInitParams& params) override;
    bool Reset() override;
    bool ReInit(SDevInitParams& params) override;
    bool SetMaterial(const SColorMaterial* material) override;
    void SetEnableTransformTexture(uint32_t stage, bool on) override;
    bool DrawPrimitive(ED3D_PRIMITIVETYPE type, uint32_t firstVertex, uint32_t primitiveCount) override;
    bool RenderBlendingMesh(CMesh& first, CMesh& second, float factor) override;
    void SetGlobalAmbient(SRGBColor color) override;
    bool IsHardwareTweenBlending() override;
    uint32_t GetScreenOrientation() override;
    // The back buffer into the texture (32-bit B, G, R, A); false when there is nothing to read or no texture
    // could be made.
    bool CreateScreenShot(CTexture& texture, uint32_t fileType) override;
    using CBaseRenderSystem::CreateScreenShot;
    bool Release() override;
    bool Clear() override;
    // 1 ready, 0 not ready (no device objects), -1 a lost device could not be made again.
    int32_t BeginRender() override;
    bool EndRender(const qormath::Rect2<int>& presentRect) override;
    bool EndRender() override;
    bool IsActiveReInitRender() override;

    // Device objects are released at the start of every creation; false when the device cannot be made.
    virtual bool CreateDeviceResources(SDevInitParams& params);
    virtual bool ReleaseDeviceResources();
    // Not add-referenced; null while no device exists.
    qorplatform::CGpuDevice* GetDevice() override;
    qorplatform::CGpuContext* GetDeviceContext() override;

protected:
    virtual void SetShadersConst(SPreDrawInfo& info);

public:
    // Writes the buffer of a constant-buffer index when it is stale (or when forced) and binds it to a register
    // slot of a stage (0 vertex, 1 pixel); false for an unknown index or a slot out of range.
    virtual bool UpdateShaderConstBuffer(int32_t stage, int32_t slot, int32_t index, bool force);
    virtual void InitDeviceParameters(qorplatform::SGpuSwapChainDesc& desc, const SDevInitParams& params);

protected:
    // The present: with a rectangle or without, which only the caller tells apart.
    virtual bool EndRenderPr(const qormath::Rect2<int>* presentRect);
    // Forgets the last topology, the per-draw record and the bound constant buffers.
    virtual void ClearTempVariable();

public:
    virtual bool ReInitChangeDpi(float dpi);
    virtual void SetSyncInterval(bool sync);
    virtual bool GetSyncInterval();
    virtual int32_t GetIndexConstanBufferForName(const std::wstring& name);
    virtual int32_t GetCountBindPSShadersForFrame();
    virtual int32_t GetCountBindVSShadersForFrame();
    virtual bool IsEmptyListShaders();

    // The link of the platform managers.
    void SetConstantBufferStale(int32_t position) override;
    void SetUpdateShaderConstants(bool vertexShader, bool pixelShader) override;
    bool IsWideDisplay() override;

    // Read-only views for tests and tools.
    qorplatform::CGpuSwapChain* GetSwapChain() const { return m_swapChain.get(); }
    qorplatform::CGpuRenderTargetView* GetRenderTargetView() const { return m_pRenderTargetView.get(); }
    qorplatform::CGpuDepthStencilView* GetDepthStencilView() const { return m_pDepthStencilView.get(); }
    qorplatform::CGpuBuffer* GetConstantBuffer(int32_t position) const;
    qorplatform::EGpuDriverType GetDriverType() const { return m_iDriverType; }
    const qorplatform::SGpuSwapChainDesc& GetSwapChainDesc() const { return m_SwapChainDesc; }
    const qorplatform::SGpuViewport& GetViewport() const { return m_Viewport; }
    const SPreDrawInfo& GetPreDrawInfo() const { return m_PreDrawInfo; }
    bool IsConstantBufferStale(int32_t position) const;
    int32_t GetBoundConstantBuffer(int32_t stage, int32_t slot) const;
    bool IsEnableTransformTexture(uint32_t stage) const { return stage < 8 && m_bEnableTransformTexture[stage]; }
    const SColorMaterial& GetMaterial() const { return m_Material; }
    const SRGBColor& GetGlobalAmbient() const { return m_GlobalAmbient; }

protected:
    void SetClipPixels(bool on, int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    // The managers NewMemoryForManagers makes, one hook each, so a subclass can stand its own in.
    virtual CBaseVertexBufferManager* NewVertexBufferManager();
    virtual CBaseTextureManager* NewTextureManager();
    virtual CBaseRenderSettingsManager* NewRenderSettingsManager();
    virtual CBaseMeshManager* NewMeshManager();
    virtual CBaseLightManager* NewLightManager();
    virtual CBaseFontManager* NewFontManager();

private:
    // The back buffer's render target, the depth buffer and the viewport; `reset` picks the messages of Reset.
    bool CreateWindowSizeDependentResources(bool reset);
    void CreateConstantBuffers();
    // Every buffer stale and to be bound again in both stages, and every refresh flag raised.
    void MarkAllConstantsStale();
    void ReleaseConstantBuffers();
    // Context, views, swap chain, context and device, in that order.
    void ReleaseDeviceObjects();
    // The managers' PreReInit, in order; they then wait for RebuildDevice.
    void PrepareManagersForNewDevice();
    // A new device and the managers' ReInit; the second half of ReInit, and what a retry after a failed recovery
    // runs again.
    bool RebuildDevice(SDevInitParams& params);
    // A device lost and not recovered: tries again every kRecoveryRetryFrames frames. 1 when it is back, 0 while
    // waiting, -1 when the attempt failed.
    int32_t RetryRecovery();
    std::shared_ptr<qorplatform::CGpuBuffer>& ConstantBufferAt(int32_t position);
    // Builds the contents of a position into `data` (at most 160 floats); the byte size.
    uint32_t BuildConstants(int32_t position, float* data) const;

    qorplatform::WindowHandle m_hWnd = qorplatform::WindowHandle::None;
    std::shared_ptr<qorplatform::CGpuDevice> m_d3dDevice;
    std::shared_ptr<qorplatform::CGpuContext> m_d3dContext;
    std::shared_ptr<qorplatform::CGpuSwapChain> m_swapChain;
    std::shared_ptr<qorplatform::CGpuRenderTargetView> m_pRenderTargetView;
    std::shared_ptr<qorplatform::CGpuDepthStencilView> m_pDepthStencilView;
    qorplatform::SGpuViewport m_Viewport;
    qorplatform::EGpuDriverType m_iDriverType = qorplatform::EGpuDriverType::Hardware;
    qorplatform::SGpuSwapChainDesc m_SwapChainDesc;

    std::shared_ptr<qorplatform::CGpuBuffer> m_pBufferMulWorldProjView;
    std::shared_ptr<qorplatform::CGpuBuffer> m_pBufferMatrixWorldProjView;
    std::shared_ptr<qorplatform::CGpuBuffer> m_pBufferMatrixWorld;
    std::shared_ptr<qorplatform::CGpuBuffer> m_pBufferMaterialGlobal;
    std::shared_ptr<qorplatform::CGpuBuffer> m_pBufferMaterialLight;
    std::shared_ptr<qorplatform::CGpuBuffer> m_pBufferMaterialLightAndGlobal;
    std::shared_ptr<qorplatform::CGpuBuffer> m_pBufferLightDirection;
    std::shared_ptr<qorplatform::CGpuBuffer> m_pBufferHelpers;
    std::shared_ptr<qorplatform::CGpuBuffer> m_pvBuffersTransformTexture[8];

    int32_t m_iBindConstantBuffer[2][kRegisterSlots];
    bool m_bUpdateConstantBuffer[kConstantBufferCount];
    // What each constant buffer last received, so that a stale buffer whose contents come out the same is not
    // written again (a write to a buffer in use makes the software renderer finish its queued draws first).
    float m_aLastConstants[kConstantBufferCount][kMaxConstantBufferFloats] = {};
    bool m_bLastConstantsValid[kConstantBufferCount] = {};
    bool m_bBindConstantBufferVS[kConstantBufferCount];
    bool m_bBindConstantBufferPS[kConstantBufferCount];
    bool m_bChangeConstants = true;
    bool m_bUpdateVSConstants = true;
    bool m_bUpdatePSConstants = true;
    bool m_bEnableTransformTexture[8] = {};

    int32_t m_iLastPrimitiveType = 0;
    uint32_t m_iScreenOrientation = 1;
    bool m_bSyncInterval = true;
    SPreDrawInfo m_PreDrawInfo;

    // The managers went through PreReInit and wait for a device (a recovery failed half way).
    bool m_bManagersPrepared = false;
    int32_t m_iRecoveryFrames = 0;
};

// The process's render system, made on the first call of either accessor.
CBaseRenderSystem* CGlobalRenderSystemGetInstance();
CRenderSystemWinClassic* CGlobalRenderSystemGetInstance2();
// Deletes it (its destructor releases everything); the next accessor call makes a new one.
void GlobalRenderSystemDestroy();
// Makes the given render system the process's one (a test's recording subclass), deleting the current one first;
// owned by the accessor from then on and deleted by GlobalRenderSystemDestroy.
void SetGlobalRenderSystem(CRenderSystemWinClassic* renderSystem);

} // namespace qorcore
