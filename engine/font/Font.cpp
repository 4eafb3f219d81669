#include "font/Font.h"

#include "font/BaseFontManager.h"

namespace qorcore
{

CFont::CFont()
{
    m_sText.reserve(500);
}

CFont::~CFont()
{
    Release(0);
}

void CFont::Release(int32_t mode)
{
    if (m_pManager)
    {
        m_pManager->DeleteFont(*this, mode);
    }
    m_VertexBuffer.Release(mode);
    if (m_pVertexBufferRect)
    {
        m_pVertexBufferRect->Release(mode);
        m_pVertexBufferRect.reset();
    }

    m_sFontName.clear();
    m_pInfo.reset();
    m_fScaleX = 1.0f;
    m_fScaleY = 1.0f;
    m_fKoef = 1.0f;
    m_iIntervalX = 1;
    m_iIntervalY = 1;
    m_iMaxSymbols = 0;
    m_iCountDrawSymbols = 0;
    m_fMaxHeight = 0.0f;
    m_pManager = nullptr;
    m_rtText = qormath::Rect2<float>();
    m_sText.clear();
    m_dwColor = 0xFFFFFFFFu;
    m_dwColorEffect = 0xFFFFFFFFu;
    m_dwTypeEffect = 0;
    m_dwFlags = 0;
    m_bClip = false;
    m_Material = SColorMaterial();
    m_MaterialEffect = SColorMaterial();
    m_iRenderSettingsID = -1;
    m_iRenderSettingsEffectID = -1;
    m_iRenderSettingsShadowID = -1;
    m_bChange = true;
    m_iScaleRaster = 1;
    m_bEnableRTLWriting = false;
    m_vTextureRanges.clear();
    m_vLanguageParameters.clear();
}

} // namespace qorcore
