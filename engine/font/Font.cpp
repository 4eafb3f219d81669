#include "font/Font.h"

#include "font/BaseFontManager.h"

namespace qorcore
{

CFont::CFont()
{
    m_sText.reserve(500);
}

CFont::CFont(const CFont& other) : CFont()
{
    if (other.m_pManager)
    {
        other.m_pManager->CloneFont(other, *this);
    }
}

CFont& CFont::operator=(const CFont& other)
{
    if (this == &other)
    {
        return *this;
    }
    if (m_pManager)
    {
        m_pManager->DeleteFont(*this, 0);
    }
    if (other.m_pManager)
    {
        other.m_pManager->CloneFont(other, *this);
    }
    return *this;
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
    m_vCharQuads.clear();
}

void CFont::Load(uint32_t flags)
{
    if (!m_pManager)
    {
        return;
    }
    m_sText.clear();
    m_iCountDrawSymbols = 0;
    m_pManager->LoadFont(*this, flags);
}

void CFont::UnLoad(uint32_t flags)
{
    if (!m_pManager)
    {
        return;
    }
    m_sText.clear();
    m_iCountDrawSymbols = 0;
    m_pManager->UnLoadFont(*this, flags);
}

bool CFont::ReInit()
{
    m_bChange = true;
    return true;
}

void CFont::ReLoadTexts()
{
    m_bChange = true;
}

namespace
{

template <typename T> void SetDirty(T& field, T value, bool& dirty)
{
    if (field != value)
    {
        field = value;
        dirty = true;
    }
}

SRGBColor ColorOf(uint32_t argb)
{
    return SRGBColor(argb);
}

} // namespace

void CFont::SetScaleX(float scale)
{
    SetDirty(m_fScaleX, scale, m_bChange);
}

void CFont::SetScaleY(float scale)
{
    SetDirty(m_fScaleY, scale, m_bChange);
}

void CFont::SetScaleRaster(int32_t mode)
{
    SetDirty(m_iScaleRaster, mode, m_bChange);
}

void CFont::SetIntervalX(int32_t interval)
{
    SetDirty(m_iIntervalX, interval, m_bChange);
}

void CFont::SetIntervalY(int32_t interval)
{
    SetDirty(m_iIntervalY, interval, m_bChange);
}

SFontLanguageParameters* CFont::FindLanguage(const std::wstring& language)
{
    for (SFontLanguageParameters& entry : m_vLanguageParameters)
    {
        if (entry.m_sLanguage == language)
        {
            return &entry;
        }
    }
    return nullptr;
}

const SFontLanguageParameters* CFont::FindLanguage(const std::wstring& language) const
{
    return const_cast<CFont*>(this)->FindLanguage(language);
}

void CFont::SetScaleLanguage(const std::wstring& language, float scale)
{
    if (scale <= 0.0f)
    {
        scale = 0.01f;
    }
    if (SFontLanguageParameters* entry = FindLanguage(language))
    {
        entry->m_fScale = scale;
    }
    else
    {
        m_vLanguageParameters.push_back({language, scale, 0, 0});
    }
    m_bChange = true;
}

void CFont::SetIntervalXLanguage(const std::wstring& language, int32_t interval)
{
    if (SFontLanguageParameters* entry = FindLanguage(language))
    {
        entry->m_iIntervalX = interval;
    }
    else
    {
        m_vLanguageParameters.push_back({language, 1.0f, interval, 0});
    }
    m_bChange = true;
}

void CFont::SetIntervalYLanguage(const std::wstring& language, int32_t interval)
{
    if (SFontLanguageParameters* entry = FindLanguage(language))
    {
        entry->m_iIntervalY = interval;
    }
    else
    {
        m_vLanguageParameters.push_back({language, 1.0f, 0, interval});
    }
    m_bChange = true;
}

float CFont::GetScaleLanguage(const std::wstring& language) const
{
    const SFontLanguageParameters* entry = FindLanguage(language);
    return entry ? entry->m_fScale : 1.0f;
}

int32_t CFont::GetIntervalXLanguage(const std::wstring& language) const
{
    const SFontLanguageParameters* entry = FindLanguage(language);
    return entry ? entry->m_iIntervalX : 0;
}

int32_t CFont::GetIntervalYLanguage(const std::wstring& language) const
{
    const SFontLanguageParameters* entry = FindLanguage(language);
    return entry ? entry->m_iIntervalY : 0;
}

void CFont::DelLanguageParameters(const std::wstring& language)
{
    for (auto it = m_vLanguageParameters.begin(); it != m_vLanguageParameters.end(); ++it)
    {
        if (it->m_sLanguage == language)
        {
            m_vLanguageParameters.erase(it);
            m_bChange = true;
            return;
        }
    }
}

void CFont::SetColorPr(uint32_t color)
{
    m_dwColor = color;
    m_Material.diffuse = ColorOf(color);
    m_Material.ambient = ColorOf(color);
}

void CFont::SetEffectColorPr(uint32_t color)
{
    m_dwColorEffect = color;
    m_MaterialEffect.diffuse = ColorOf(color);
    m_MaterialEffect.ambient = ColorOf(color);
}

// ---------------------------------------------------------------------------------------------------------------
// Glyph queries

bool CFont::IsChar(wchar_t character)
{
    return m_pManager && m_pManager->IsCharFont(*this, character);
}

float CFont::GetDeltaDepthSymbol()
{
    return m_pManager ? m_pManager->GetDeltaDepthSymbol() : 0.0f;
}

uint32_t CFont::GetCountSymbols()
{
    return m_pManager ? m_pManager->GetCountSymbols(*this) : 0;
}

std::wstring CFont::GetSymbols()
{
    return m_pManager ? m_pManager->GetSymbols(*this) : std::wstring();
}

uint32_t CFont::GetCountTextures()
{
    return m_pManager ? m_pManager->GetCountTextures(*this) : 0;
}

uint32_t CFont::GetCountSymbolsTexture(uint32_t texture)
{
    return m_pManager ? m_pManager->GetCountSymbolsTexture(*this, texture) : 0;
}

std::wstring CFont::GetSymbolsTexture(uint32_t texture)
{
    return m_pManager ? m_pManager->GetSymbolsTexture(*this, texture) : std::wstring();
}

// ---------------------------------------------------------------------------------------------------------------
// Measuring

bool CFont::GetTextLength(int32_t renderType, int32_t units, const std::wstring& text, int32_t count, float& width,
                          float& height)
{
    width = 0.0f;
    height = 0.0f;
    return m_pManager && m_pManager->GetTextLength(*this, renderType, units, text, count, width, height);
}

bool CFont::GetTextLength(int32_t renderType, int32_t units, const std::wstring& text, float& width, float& height)
{
    return GetTextLength(renderType, units, text, 0, width, height);
}

bool CFont::GetTextDepth(const std::wstring& text, int32_t count, float& depth)
{
    depth = 0.0f;
    return m_pManager && m_pManager->GetTextDepth(*this, text, count, depth);
}

bool CFont::GetTextDepth(const std::wstring& text, float& depth)
{
    return GetTextDepth(text, 0, depth);
}

bool CFont::GetCharLength(int32_t renderType, int32_t units, wchar_t character, float& width, float& height)
{
    width = 0.0f;
    height = 0.0f;
    return m_pManager && m_pManager->GetCharLength(*this, renderType, units, character, width, height);
}

int32_t CFont::TestTextWidth(int32_t renderType, int32_t units, const std::wstring& text, float width)
{
    return m_pManager ? m_pManager->TestTextWidth(*this, renderType, units, text, width) : 0;
}

int32_t CFont::TestTextHeight(int32_t renderType, int32_t units, const std::wstring& text, float height)
{
    return m_pManager ? m_pManager->TestTextHeight(*this, renderType, units, text, height) : 0;
}

float CFont::GetXChar(int32_t renderType, int32_t unitIn, int32_t unitOut, const std::wstring& text, int32_t index,
                      float boxWidth, uint32_t flags)
{
    return m_pManager ? m_pManager->GetXChar(*this, renderType, unitIn, unitOut, text, index, boxWidth, flags) : 0.0f;
}

int32_t CFont::GetIndexChar(int32_t renderType, int32_t units, const std::wstring& text, float x, float boxWidth,
                            uint32_t flags)
{
    return m_pManager ? m_pManager->GetIndexChar(*this, renderType, units, text, x, boxWidth, flags) : 0;
}

float CFont::GetYLine(int32_t renderType, int32_t unitIn, int32_t unitOut, const std::wstring& text, int32_t line,
                      float boxHeight, uint32_t flags)
{
    return m_pManager ? m_pManager->GetYLine(*this, renderType, unitIn, unitOut, text, line, boxHeight, flags) : 0.0f;
}

int32_t CFont::GetIndexLine(int32_t renderType, int32_t units, const std::wstring& text, float y, float boxHeight,
                            uint32_t flags)
{
    return m_pManager ? m_pManager->GetIndexLine(*this, renderType, units, text, y, boxHeight, flags) : 0;
}

float CFont::GetIntervalX(int32_t renderType, int32_t units, wchar_t character)
{
    return m_pManager ? m_pManager->GetIntervalX(*this, renderType, units, character) : 0.0f;
}

float CFont::GetIntervalX(int32_t renderType, int32_t units, wchar_t first, wchar_t second)
{
    return m_pManager ? m_pManager->GetIntervalX(*this, renderType, units, first, second) : 0.0f;
}

float CFont::GetIntervalY(int32_t renderType, int32_t units, wchar_t character)
{
    return m_pManager ? m_pManager->GetIntervalY(*this, renderType, units, character) : 0.0f;
}

float CFont::GetHeightFirstChar(int32_t renderType, int32_t units)
{
    return m_pManager ? m_pManager->GetHeightFirstChar(*this, renderType, units) : 0.0f;
}

float CFont::GetIntervalXFirstChar(int32_t renderType, int32_t units)
{
    return m_pManager ? m_pManager->GetIntervalXFirstChar(*this, renderType, units) : 0.0f;
}

float CFont::GetIntervalYFirstChar(int32_t renderType, int32_t units)
{
    return m_pManager ? m_pManager->GetIntervalYFirstChar(*this, renderType, units) : 0.0f;
}

} // namespace qorcore
