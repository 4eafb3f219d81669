#include "render/BaseRenderSystem.h"

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "font/BaseFontManager.h"
#include "mesh/BaseMeshManager.h"
#include "render/BaseLightManager.h"
#include "render/BaseRenderSettingsManager.h"
#include "render/BaseTextureManager.h"
#include "render/BaseVertexBufferManager.h"
#include "render/TexturePlatformWinClassic.h"
#include "render/VertexBuffer.h"
#include "system/FrameCode.h"

namespace qorcore
{

namespace
{

bool g_bRenderRectCharFont = false;
RenderSystemAccessor g_RenderSystemAccessor = nullptr;

// To the nearest whole number, halves towards zero: the fraction steps away from zero only above one half.
float RoundHalfTowardZero(float value)
{
    const float whole = std::trunc(value);
    const float fraction = value - whole;
    if (fraction > 0.5f)
    {
        return whole + 1.0f;
    }
    if (fraction < -0.5f)
    {
        return whole - 1.0f;
    }
    return whole;
}

qormath::Mat4<float> IdentityMatrix()
{
    qormath::Mat4<float> matrix;
    matrix.Identity();
    return matrix;
}

} // namespace

void SetRenderRectCharFont(bool on)
{
    g_bRenderRectCharFont = on;
}

bool GetRenderRectCharFont()
{
    return g_bRenderRectCharFont;
}

void SetRenderSystemAccessor(RenderSystemAccessor accessor)
{
    g_RenderSystemAccessor = accessor;
}

CBaseRenderSystem* GetRenderSystem()
{
    return g_RenderSystemAccessor ? g_RenderSystemAccessor() : nullptr;
}

CBaseRenderSystem::CBaseRenderSystem()
{
    const qormath::Mat4<float> identity = IdentityMatrix();
    m_mProjection2D = identity;
    m_mProjection2DNoWide = identity;
    m_mView2D = identity;
    m_mProjectionXZ = identity;
    m_mViewXZ = identity;
    m_mIdentity = identity;
    m_mSceneProjection = identity;
    m_mSceneView = identity;
    m_mWorld = identity;
    m_mProjection = identity;
    m_mView = identity;
    for (qormath::Mat4<float>& stage : m_mTextureStage)
    {
        stage = identity;
    }
    const SRGBColor white(1.0f, 1.0f, 1.0f, 1.0f);
    m_Material.diffuse = white;
    m_Material.ambient = white;
    m_Material.specular = white;
    const SRGBColor red(1.0f, 0.0f, 0.0f, 0.4f);
    m_DebugMaterial.diffuse = red;
    m_DebugMaterial.ambient = red;
}

CBaseRenderSystem::~CBaseRenderSystem()
{
    CBaseRenderSystem::Release();
    delete m_pAddapterInfo;
    m_pAddapterInfo = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Default matrices and the life cycle

void CBaseRenderSystem::InitDefaultMatrix()
{
    const float width = static_cast<float>(m_iModeWidth);
    const float height = static_cast<float>(m_iModeHeight);

    qormath::Mat4<float> ortho;
    ortho.m[0][0] = 2.0f / width;
    ortho.m[1][1] = 2.0f / height;
    ortho.m[2][2] = 1.0f;
    ortho.m[3][3] = 1.0f;
    m_mProjection2D = ortho;
    m_mProjection2DNoWide = ortho;

    // The platform completes the 2D view so that 2D coordinates are back-buffer pixels.
    m_mView2D = m_mIdentity;

    const float nearPlane = 0.1f;
    const float farPlane = 1110.0f;
    qormath::Mat4<float> orthoXZ;
    orthoXZ.m[0][0] = 2.0f / width;
    orthoXZ.m[1][1] = 2.0f / height;
    orthoXZ.m[2][2] = 1.0f / (farPlane - nearPlane);
    orthoXZ.m[3][2] = -nearPlane / (farPlane - nearPlane);
    orthoXZ.m[3][3] = 1.0f;
    m_mProjectionXZ = orthoXZ;

    // Looking down on the XZ plane: scene x is screen right, scene z screen up, larger y nearer to the viewer.
    const qormath::Vec3<float> eye(0.0f, 1010.0f, 0.0f);
    const qormath::Vec3<float> direction(0.0f, -1.0f, 0.0f);
    const qormath::Vec3<float> up(0.0f, 0.0f, 1.0f);
    qormath::MatrixLookAtLH(&m_mViewXZ, &eye, &direction, &up);
}

bool CBaseRenderSystem::Init(qorplatform::WindowHandle* /*window*/, SDevInitParams& params)
{
    InitDefaultMatrix();
    if (m_pVertexBufferManager)
    {
        m_iDeclarationXYZTex1 = m_pVertexBufferManager->GetDeclarationID(L"XYZTex1");
        m_iDeclarationXYZNormalTex1 = m_pVertexBufferManager->GetDeclarationID(L"XYZNormal_Tex1");
        m_iDeclarationXYZNormal = m_pVertexBufferManager->GetDeclarationID(L"XYZNormal");
        m_iDeclarationXYZ = m_pVertexBufferManager->GetDeclarationID(L"XYZ");
    }
    m_bWorldIdentity = false;
    m_i2DLevel = 0;
    m_iXZLevel = 0;
    m_DevInitParams = params;
    m_DevInitParams.iWidth = m_iModeWidth;
    m_DevInitParams.iHeight = m_iModeHeight;
    QOR_LOG_INFO("", L"Init. ModeWidth: %i, ModeHeight: %i", m_iModeWidth, m_iModeHeight);
    return true;
}

bool CBaseRenderSystem::ReInitChangeSizeWindow(qorplatform::WindowHandle* /*window*/, SDevInitParams& params)
{
    m_DevInitParams = params;
    m_DevInitParams.iWidth = m_iModeWidth;
    m_DevInitParams.iHeight = m_iModeHeight;
    return true;
}

bool CBaseRenderSystem::Reset(SDevInitParams& /*params*/)
{
    return true;
}

bool CBaseRenderSystem::Reset()
{
    InitDefaultMatrix();
    m_bWorldIdentity = false;
    SetGlobalAmbient(m_GlobalAmbient);
    return true;
}

bool CBaseRenderSystem::ReInit(SDevInitParams& /*params*/)
{
    InitDefaultMatrix();
    m_bWorldIdentity = false;
    SetGlobalAmbient(m_GlobalAmbient);
    return true;
}

QOR_FRAME_CODE bool CBaseRenderSystem::Clear()
{
    if (m_pVertexBufferManager)
    {
        m_pVertexBufferManager->ClearTempInfo();
    }
    if (m_pTextureManager)
    {
        m_pTextureManager->ClearTempInfo(false);
    }
    if (m_pRenderSettingsManager)
    {
        m_pRenderSettingsManager->ClearTempInfo();
    }
    m_bProjectionChanged = true;
    m_bViewChanged = true;
    m_bWorldChanged = true;
    return true;
}

bool CBaseRenderSystem::Release()
{
    m_iRSTextureAlphaOverlay2 = -1;
    m_iRSTextureAlphaOverlay2Z = -1;
    m_iRSTextureAlphaColorModulate = -1;
    m_iRSTruncateAlpha2 = -1;
    m_iRSTruncateAlpha = -1;
    m_iRSRenderRect = -1;

    if (m_pRenderRectBuffer)
    {
        m_pRenderRectBuffer->Release(1);
        delete m_pRenderRectBuffer;
        m_pRenderRectBuffer = nullptr;
    }

    FreeNullMemory();

    // Fonts and meshes hold textures and vertex buffers, so they go before the managers of those.
    delete m_pFontManager;
    m_pFontManager = nullptr;
    delete m_pMeshManager;
    m_pMeshManager = nullptr;
    delete m_pRenderSettingsManager;
    m_pRenderSettingsManager = nullptr;
    delete m_pVertexBufferManager;
    m_pVertexBufferManager = nullptr;
    delete m_pTextureManager;
    m_pTextureManager = nullptr;
    delete m_pLightManager;
    m_pLightManager = nullptr;

    m_iModeWidth = 0;
    m_iModeHeight = 0;
    m_bMaterialChanged = true;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// State kept here

CBaseVertexBufferManager* CBaseRenderSystem::GetVertexBufferManager()
{
    return m_pVertexBufferManager;
}

CBaseRenderSettingsManager* CBaseRenderSystem::GetRenderSettingsManager()
{
    return m_pRenderSettingsManager;
}

CBaseTextureManager* CBaseRenderSystem::GetTextureManager()
{
    return m_pTextureManager;
}

CBaseMeshManager* CBaseRenderSystem::GetMeshManager()
{
    return m_pMeshManager;
}

CBaseFontManager* CBaseRenderSystem::GetFontManager()
{
    return m_pFontManager;
}

void CBaseRenderSystem::SetColorClear(const SRGBColor& color)
{
    m_ColorClear = color;
}

void CBaseRenderSystem::SetColorClear(uint32_t argb)
{
    m_ColorClear = SRGBColor(argb);
}

SRGBColor CBaseRenderSystem::GetColorClear()
{
    return m_ColorClear;
}

void CBaseRenderSystem::SetFlagClear(uint32_t flags)
{
    m_uiFlagClear = flags;
}

uint32_t CBaseRenderSystem::GetFlagClear()
{
    return m_uiFlagClear;
}

void CBaseRenderSystem::SetSizeDesktop(int32_t width, int32_t height)
{
    m_iDesktopWidth = width;
    m_iDesktopHeight = height;
}

int32_t CBaseRenderSystem::GetWidthDesktop()
{
    return m_iDesktopWidth;
}

int32_t CBaseRenderSystem::GetHeightDesktop()
{
    return m_iDesktopHeight;
}

SDisplayModes* CBaseRenderSystem::FindMode(const SFindModeParams& params)
{
    return m_pAddapterInfo ? m_pAddapterInfo->FindMode(params) : nullptr;
}

bool CBaseRenderSystem::IsFindMode(const SDisplayMode& mode)
{
    return m_pAddapterInfo ? m_pAddapterInfo->IsFindMode(mode) : false;
}

int32_t CBaseRenderSystem::GetModeWidth()
{
    return m_iModeWidth;
}

int32_t CBaseRenderSystem::GetModeHeight()
{
    return m_iModeHeight;
}

bool CBaseRenderSystem::GetFullScreen()
{
    return m_DevInitParams.bFullScreen;
}

void CBaseRenderSystem::Set2DOrthoInfo(float x, float y)
{
    m_fOrthoFovX = x;
    m_fOrthoFovY = y;
    InitDefaultMatrix();
}

void CBaseRenderSystem::Set2DSizeInfo(float x, float y)
{
    m_fSize2DX = x;
    m_fSize2DY = y;
}

void CBaseRenderSystem::SetSizeGraphicsInfo(float x, float y)
{
    m_fSizeGraphicsX = x;
    m_fSizeGraphicsY = y;
}

float CBaseRenderSystem::GetOrthoFovX()
{
    return m_fOrthoFovX;
}

float CBaseRenderSystem::GetOrthoFovY()
{
    return m_fOrthoFovY;
}

float CBaseRenderSystem::GetSize2DX()
{
    return m_fSize2DX;
}

float CBaseRenderSystem::GetSize2DY()
{
    return m_fSize2DY;
}

float CBaseRenderSystem::GetSizeGraphicsX()
{
    return m_fSizeGraphicsX;
}

float CBaseRenderSystem::GetSizeGraphicsY()
{
    return m_fSizeGraphicsY;
}

float CBaseRenderSystem::GetKW()
{
    return m_fKW;
}

float CBaseRenderSystem::GetKH()
{
    return m_fKH;
}

float CBaseRenderSystem::GetPixelAddX()
{
    return m_fPixelAddX;
}

float CBaseRenderSystem::GetPixelAddY()
{
    return m_fPixelAddY;
}

void CBaseRenderSystem::SetPixelAddX(float x)
{
    m_fPixelAddX = x;
}

void CBaseRenderSystem::SetPixelAddY(float y)
{
    m_fPixelAddY = y;
}

void CBaseRenderSystem::SetGlobalAmbient(SRGBColor color)
{
    m_GlobalAmbient = color;
}

void CBaseRenderSystem::ReInitGlobalAmbient()
{
    SetGlobalAmbient(m_GlobalAmbient);
}

QOR_FRAME_CODE bool CBaseRenderSystem::IsDeviceLost()
{
    return m_bDeviceLost;
}

void CBaseRenderSystem::SetLostDevice(bool lost)
{
    m_bDeviceLost = lost;
}

void CBaseRenderSystem::AddLogInfoTexturesFrame()
{
    m_bTextureFrameLog = true;
}

bool CBaseRenderSystem::IsActiveReInitRender()
{
    return false;
}

uint32_t CBaseRenderSystem::GetUseTextureMemory()
{
    return GetUseTextureMemoryWinClassic();
}

uint32_t CBaseRenderSystem::GetUseVertexMemory()
{
    return CBaseVertexBufferManager::GetUseVertexMemory();
}

// ---------------------------------------------------------------------------------------------------------------
// Transforms

void CBaseRenderSystem::RestoreSceneMatrices()
{
    m_mView = m_mSceneView;
    m_mProjection = m_mSceneProjection;
    m_bViewChanged = true;
    m_bProjectionChanged = true;
}

QOR_FRAME_CODE bool CBaseRenderSystem::SetTransform(uint32_t state, const qormath::Mat4<float>* matrix)
{
    if (!matrix)
    {
        return false;
    }
    if (state == QOR_TS_VIEW || state == QOR_TS_PROJECTION)
    {
        const bool modeOpen = m_i2DLevel > 0 || m_iXZLevel > 0;
        if (m_i2DLevel > 0)
        {
            End2DDraw(true);
        }
        if (m_iXZLevel > 0)
        {
            End2DDraw3DXZ(true);
        }
        // A new camera is the scene's: its other matrix is the scene's too, whatever mode stays open.
        if (modeOpen)
        {
            RestoreSceneMatrices();
        }
        if (state == QOR_TS_VIEW)
        {
            m_mSceneView = *matrix;
            m_mView = *matrix;
            m_bViewChanged = true;
        }
        else
        {
            m_mSceneProjection = *matrix;
            m_mProjection = *matrix;
            m_bProjectionChanged = true;
        }
    }
    else if (state == QOR_TS_WORLD)
    {
        m_mWorld = *matrix;
        m_bWorldChanged = true;
        m_bWorldIdentity = false;
    }
    else if (state >= QOR_TS_TEXTURE0 && state <= QOR_TS_TEXTURE7)
    {
        m_mTextureStage[state - QOR_TS_TEXTURE0] = *matrix;
        m_bTextureStageChanged[state - QOR_TS_TEXTURE0] = true;
    }
    return true;
}

bool CBaseRenderSystem::SetTransformIdentity(uint32_t state)
{
    if (state != QOR_TS_WORLD)
    {
        return SetTransform(state, &m_mIdentity);
    }
    if (m_bWorldIdentity)
    {
        return true;
    }
    m_mWorld = m_mIdentity;
    m_bWorldChanged = true;
    m_bWorldIdentity = true;
    return true;
}

bool CBaseRenderSystem::SetClipBox(const qormath::AABBox3<float>* box)
{
    if (box == nullptr)
    {
        SetClip(SClipPixels{});
        return true;
    }
    const float width = static_cast<float>(m_iModeWidth);
    const float height = static_cast<float>(m_iModeHeight);
    if (width <= 0.0f || height <= 0.0f)
    {
        return false;
    }
    const qormath::Mat4<float> viewProjection = m_mView * m_mProjection;
    float left = width, top = height, right = 0.0f, bottom = 0.0f;
    for (int corner = 0; corner < 8; ++corner)
    {
        const float p[4] = {(corner & 1) ? box->vMax.x : box->vMin.x, (corner & 2) ? box->vMax.y : box->vMin.y,
                            (corner & 4) ? box->vMax.z : box->vMin.z, 1.0f};
        float clip[4] = {};
        for (int column = 0; column < 4; ++column)
        {
            for (int row = 0; row < 4; ++row)
            {
                clip[column] += p[row] * viewProjection.m[row][column];
            }
        }
        const float w = std::fabs(clip[3]) > 1e-6f ? clip[3] : 1.0f;
        const float x = (clip[0] / w + 1.0f) * 0.5f * width;
        const float y = (1.0f - clip[1] / w) * 0.5f * height;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    const auto pixel = [](float value, float limit)
    { return static_cast<int32_t>(std::lround(std::clamp(value, 0.0f, limit))); };
    const int32_t l = pixel(left, width), t = pixel(top, height), r = pixel(right, width), b = pixel(bottom, height);
    SetClip(SClipPixels{true, l, t, std::max(l, r), std::max(t, b)});
    return true;
}

void CBaseRenderSystem::SetClip(const SClipPixels& clip)
{
    m_Clip = clip.bOn ? clip : SClipPixels{};
    SetClipPixels(m_Clip.bOn, m_Clip.iLeft, m_Clip.iTop, m_Clip.iRight, m_Clip.iBottom);
}

void CBaseRenderSystem::SetClipPixels(bool /*on*/, int32_t /*left*/, int32_t /*top*/, int32_t /*right*/,
                                      int32_t /*bottom*/)
{
}

bool CBaseRenderSystem::GetTransform(uint32_t state, qormath::Mat4<float>* matrix)
{
    if (!matrix)
    {
        return false;
    }
    if (state == QOR_TS_VIEW)
    {
        *matrix = m_mView;
    }
    else if (state == QOR_TS_PROJECTION)
    {
        *matrix = m_mProjection;
    }
    else if (state == QOR_TS_WORLD)
    {
        *matrix = m_mWorld;
    }
    else if (state >= QOR_TS_TEXTURE0 && state <= QOR_TS_TEXTURE7)
    {
        *matrix = m_mTextureStage[state - QOR_TS_TEXTURE0];
    }
    return true;
}

bool CBaseRenderSystem::SetTransform2DWorld2D(const qormath::Mat4<float>* matrix, bool addPixel)
{
    if (!matrix)
    {
        return false;
    }
    qormath::Mat4<float> world = *matrix;
    world.m[3][0] = RoundHalfTowardZero(world.m[3][0]);
    world.m[3][1] = RoundHalfTowardZero(world.m[3][1]);
    if (addPixel)
    {
        world.m[3][0] += m_fPixelAddX;
        world.m[3][1] -= m_fPixelAddY;
    }
    return SetTransform(QOR_TS_WORLD, &world);
}

bool CBaseRenderSystem::SetTransform3DWorld2D(const qormath::Mat4<float>* matrix, bool addPixel)
{
    if (!matrix)
    {
        return false;
    }
    const float fovX = m_fOrthoFovX;
    const float fovY = m_fOrthoFovY;
    const float width = static_cast<float>(m_iModeWidth);
    const float height = static_cast<float>(m_iModeHeight);
    qormath::Mat4<float> world = *matrix;

    float sx = RoundHalfTowardZero((fovX * 0.5f + world.m[3][0]) * width / fovX);
    if (addPixel)
    {
        sx += fovX * m_fPixelAddX / width;
    }
    world.m[3][0] = fovX * sx / width - fovX * 0.5f;

    float sy = RoundHalfTowardZero((fovY * 0.5f - world.m[3][2]) * height / fovY);
    if (addPixel)
    {
        sy -= fovY * m_fPixelAddY / height;
    }
    world.m[3][2] = fovY * 0.5f - fovY * sy / height;
    return SetTransform(QOR_TS_WORLD, &world);
}

// ---------------------------------------------------------------------------------------------------------------
// 2D modes
//
// The 2D mode and the XZ mode nest (interface widgets draw their 2D text inside the XZ mode): when one ends while the
// other is still open, the open one's matrices become current again, not the scene's, or whatever the interface draws
// after a text (a caret, the next widget's skin) would land in the scene's camera.

namespace
{

void MakeCurrent(qormath::Mat4<float>& view, qormath::Mat4<float>& projection, bool& viewChanged,
                 bool& projectionChanged, const qormath::Mat4<float>& modeView,
                 const qormath::Mat4<float>& modeProjection)
{
    view = modeView;
    projection = modeProjection;
    viewChanged = true;
    projectionChanged = true;
}

} // namespace

bool CBaseRenderSystem::Begin2DDraw(bool force)
{
    ++m_i2DLevel;
    if (m_i2DLevel < 1)
    {
        m_i2DLevel = 1;
    }
    if (m_i2DLevel > 1 && !force)
    {
        return true;
    }
    m_mView = m_mView2D;
    m_mProjection = m_mProjection2D;
    m_bViewChanged = true;
    m_bProjectionChanged = true;
    return true;
}

bool CBaseRenderSystem::End2DDraw(bool force)
{
    --m_i2DLevel;
    if (m_i2DLevel < 1)
    {
        m_i2DLevel = 0;
    }
    if (m_i2DLevel >= 1 && !force)
    {
        return true;
    }
    if (m_iXZLevel > 0)
    {
        MakeCurrent(m_mView, m_mProjection, m_bViewChanged, m_bProjectionChanged, m_mViewXZ, m_mProjectionXZ);
    }
    else
    {
        RestoreSceneMatrices();
    }
    return true;
}

bool CBaseRenderSystem::Clear2DDraw()
{
    if (m_i2DLevel > 0)
    {
        m_i2DLevel = 0;
        if (m_iXZLevel > 0)
        {
            MakeCurrent(m_mView, m_mProjection, m_bViewChanged, m_bProjectionChanged, m_mViewXZ, m_mProjectionXZ);
        }
        else
        {
            RestoreSceneMatrices();
        }
    }
    return true;
}

bool CBaseRenderSystem::Begin2DDraw3DXZ(bool force)
{
    ++m_iXZLevel;
    if (m_iXZLevel < 1)
    {
        m_iXZLevel = 1;
    }
    if (m_iXZLevel > 1 && !force)
    {
        return true;
    }
    m_mView = m_mViewXZ;
    m_mProjection = m_mProjectionXZ;
    m_bViewChanged = true;
    m_bProjectionChanged = true;
    return true;
}

bool CBaseRenderSystem::End2DDraw3DXZ(bool force)
{
    --m_iXZLevel;
    if (m_iXZLevel < 1)
    {
        m_iXZLevel = 0;
    }
    if (m_iXZLevel >= 1 && !force)
    {
        return true;
    }
    if (m_i2DLevel > 0)
    {
        MakeCurrent(m_mView, m_mProjection, m_bViewChanged, m_bProjectionChanged, m_mView2D, m_mProjection2D);
    }
    else
    {
        RestoreSceneMatrices();
    }
    return true;
}

bool CBaseRenderSystem::Clear2DDraw3DXZ()
{
    if (m_iXZLevel > 0)
    {
        m_iXZLevel = 0;
        if (m_i2DLevel > 0)
        {
            MakeCurrent(m_mView, m_mProjection, m_bViewChanged, m_bProjectionChanged, m_mView2D, m_mProjection2D);
        }
        else
        {
            RestoreSceneMatrices();
        }
    }
    return true;
}

bool CBaseRenderSystem::Begin2DDrawNoWide()
{
    End2DDraw(true);
    m_mView = m_mView2D;
    m_mProjection = m_mProjection2DNoWide;
    m_bViewChanged = true;
    m_bProjectionChanged = true;
    return true;
}

bool CBaseRenderSystem::End2DDrawNoWide()
{
    if (m_iXZLevel > 0)
    {
        MakeCurrent(m_mView, m_mProjection, m_bViewChanged, m_bProjectionChanged, m_mViewXZ, m_mProjectionXZ);
    }
    else
    {
        RestoreSceneMatrices();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Interface scale and conversions

void CBaseRenderSystem::CalculateInterfaceKoef()
{
    m_fKW = static_cast<float>(GetModeWidth()) / m_fOrthoFovX;
    m_fKH = static_cast<float>(GetModeHeight()) / m_fOrthoFovY;
    if (m_pFontManager)
    {
        m_pFontManager->CalculateKoef();
    }
}

float CBaseRenderSystem::Convert3DToX2D(float x, int32_t interfaceUnits)
{
    float result = m_fSize2DX * 0.5f + x;
    if (interfaceUnits == 0)
    {
        result = ((m_fOrthoFovX - m_fSize2DX) * 0.5f + result) * m_fKW;
    }
    return result;
}

float CBaseRenderSystem::Convert3DToY2D(float z, int32_t interfaceUnits)
{
    float result = m_fSize2DY * 0.5f - z;
    if (interfaceUnits == 0)
    {
        result = ((m_fOrthoFovY - m_fSize2DY) * 0.5f + result) * m_fKH;
    }
    return result;
}

float CBaseRenderSystem::Convert2DToX3D(float x, int32_t interfaceUnits)
{
    if (interfaceUnits != 0)
    {
        return x - m_fSize2DX * 0.5f;
    }
    return x / m_fKW - (m_fOrthoFovX - m_fSize2DX) * 0.5f - m_fSize2DX * 0.5f;
}

float CBaseRenderSystem::Convert2DToZ3D(float y, int32_t interfaceUnits)
{
    if (interfaceUnits != 0)
    {
        return m_fSize2DY * 0.5f - y;
    }
    return m_fSize2DY * 0.5f - (y / m_fKH - (m_fOrthoFovY - m_fSize2DY) * 0.5f);
}

qormath::Vec3<float> CBaseRenderSystem::Convert3DTo2D(const qormath::Vec3<float>& v, int32_t interfaceUnits)
{
    return qormath::Vec3<float>(Convert3DToX2D(v.x, interfaceUnits), Convert3DToY2D(v.z, interfaceUnits), v.y);
}

qormath::Vec3<float> CBaseRenderSystem::Convert2DTo3D(const qormath::Vec3<float>& v, int32_t interfaceUnits)
{
    return qormath::Vec3<float>(Convert2DToX3D(v.x, interfaceUnits), v.z, Convert2DToZ3D(v.y, interfaceUnits));
}

} // namespace qorcore
