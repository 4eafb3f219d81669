#include "font/BaseFontManager.h"

#include <algorithm>
#include <cstdint>

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "render/BaseRenderSystem.h"

namespace qorcore
{

namespace
{

// Bytes of one glyph in the glyph buffer: six vertices of position and texture coordinate.
constexpr uint32_t kGlyphBytes = 120;
constexpr uint32_t kGlyphVertexBytes = 20;
// A position and one texture coordinate set.
constexpr uint32_t kFvfGlyph = 258;

} // namespace

CBaseFontManager::~CBaseFontManager()
{
    CBaseFontManager::Release(0);
}

bool CBaseFontManager::ReportNotAvailable(const char* operation)
{
    QOR_LOG_ERROR("", L"CBaseFontManager::%ls. Text layout is not available yet.", Utf8ToWideString(operation).c_str());
    return false;
}

bool CBaseFontManager::IsValidFontPointer(const InfoPtr& info, const char* callerName)
{
    if (info && info->m_iRefCount > 0)
    {
        return true;
    }
    QOR_LOG_ERROR("", L"%ls. Invalid pointer font info.", Utf8ToWideString(callerName ? callerName : "").c_str());
    return false;
}

int32_t CBaseFontManager::GetIndexLanguage(const InfoPtr& info, const std::wstring& language)
{
    if (!info)
    {
        return -1;
    }
    for (int32_t slot = 0; slot < kFontLanguages; ++slot)
    {
        if (info->m_aLanguages[slot] == language)
        {
            return slot;
        }
    }
    for (int32_t slot = 0; slot < kFontLanguages; ++slot)
    {
        if (info->m_aLanguages[slot].empty())
        {
            return slot;
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------------------------
// Registration

bool CBaseFontManager::AddResourceFontProt(const std::wstring& /*fontName*/, const std::wstring& texture,
                                           const std::wstring& /*textureEffect*/, const std::wstring& metricFile,
                                           const std::wstring& language, float /*scale*/, uint32_t /*flags*/)
{
    if (texture.empty())
    {
        QOR_LOG_ERROR("", L"CBaseFontManager. Invalid parametr FileName.");
        return false;
    }
    if (metricFile.empty())
    {
        QOR_LOG_ERROR("", L"CBaseFontManager. Invalid parametr MetrikFileName.");
        return false;
    }
    if (language.empty())
    {
        QOR_LOG_ERROR("", L"CBaseFontManager. Invalid parametr sLanguage.");
        return false;
    }
    QOR_LOG_ERROR("", L"CBaseFontManager. Reading font metric files is not available yet. File %ls",
                  metricFile.c_str());
    return false;
}

bool CBaseFontManager::AddResourceFont(const std::wstring& fontName, const std::wstring& texture,
                                       const std::wstring& metricFile, const std::wstring& language, float scale,
                                       uint32_t flags)
{
    return AddResourceFontProt(fontName, texture, std::wstring(), metricFile, language, scale, flags);
}

bool CBaseFontManager::AddResourceFont(const std::wstring& texture, const std::wstring& metricFile,
                                       const std::wstring& language, float scale, uint32_t flags)
{
    return AddResourceFontProt(std::wstring(), texture, std::wstring(), metricFile, language, scale, flags);
}

bool CBaseFontManager::AddResourceFontEffect(const std::wstring& fontName, const std::wstring& texture,
                                             const std::wstring& textureEffect, const std::wstring& metricFile,
                                             const std::wstring& language, float scale, uint32_t flags)
{
    return AddResourceFontProt(fontName, texture, textureEffect, metricFile, language, scale, flags);
}

bool CBaseFontManager::AddResourceFontEffect(const std::wstring& texture, const std::wstring& textureEffect,
                                             const std::wstring& metricFile, const std::wstring& language, float scale,
                                             uint32_t flags)
{
    return AddResourceFontProt(std::wstring(), texture, textureEffect, metricFile, language, scale, flags);
}

// ---------------------------------------------------------------------------------------------------------------
// Languages and the registry

bool CBaseFontManager::DeleteResourceFont(const std::wstring& fontName)
{
    QOR_LOG_ERROR("", L"DeleteResourceFont. Invalid font %ls.", fontName.c_str());
    return false;
}

bool CBaseFontManager::DeleteLanguageFontPr(const InfoPtr& info, const std::wstring& language)
{
    if (!info)
    {
        return true;
    }
    int32_t slot = -1;
    for (int32_t i = 0; i < kFontLanguages; ++i)
    {
        if (!info->m_aLanguages[i].empty() && info->m_aLanguages[i] == language)
        {
            slot = i;
            break;
        }
    }
    if (slot < 0)
    {
        return true;
    }
    ++info->m_iChangeCounter;
    if (info->m_iChangeCounter > kFontChangeCounterLimit)
    {
        info->m_iChangeCounter = 0;
    }

    std::vector<SFontSymbolInfo>& symbols = info->m_vSymbols;
    std::vector<SFontSymbolInfo> kept;
    kept.reserve(symbols.size());
    for (const SFontSymbolInfo& symbol : symbols)
    {
        if (symbol.m_wLanguage != slot)
        {
            kept.push_back(symbol);
            continue;
        }
        if (symbol.m_wTexture >= 0 && static_cast<size_t>(symbol.m_wTexture) < info->m_vTextures.size())
        {
            SFontTextureInfo& page = info->m_vTextures[symbol.m_wTexture];
            if (!page.m_Texture.Empty())
            {
                page.m_Texture.Release(1);
            }
            if (!page.m_TextureEffect.Empty())
            {
                page.m_TextureEffect.Release(1);
            }
        }
    }
    symbols.swap(kept);
    std::stable_sort(symbols.begin(), symbols.end(),
                     [](const SFontSymbolInfo& a, const SFontSymbolInfo& b) { return a.m_wCode < b.m_wCode; });
    return true;
}

bool CBaseFontManager::DeleteLanguageFont(const std::wstring& fontName, const std::wstring& language)
{
    const auto found = m_mapFonts.find(fontName);
    if (found == m_mapFonts.end())
    {
        return true;
    }
    return DeleteLanguageFontPr(found->second, language);
}

bool CBaseFontManager::DeleteLanguageFontAll(const std::wstring& language)
{
    for (const InfoPtr& info : m_listFonts)
    {
        if (!DeleteLanguageFontPr(info, language))
        {
            return false;
        }
    }
    return true;
}

uint32_t CBaseFontManager::GetCountFonts()
{
    return static_cast<uint32_t>(m_listFonts.size());
}

bool CBaseFontManager::Release(int32_t mode)
{
    for (const InfoPtr& info : m_listFonts)
    {
        if (!info)
        {
            continue;
        }
        if (info->m_iRefCount > 0)
        {
            QOR_LOG_ERROR("", L"No release font. Name %ls.", info->m_sName.c_str());
        }
        for (SFontTextureInfo& page : info->m_vTextures)
        {
            page.m_Texture.Release(mode);
            page.m_TextureEffect.Release(mode);
        }
        if (info->m_iRefCount < 0)
        {
            QOR_LOG_ERROR("", L"Invalid font. Name %ls.", info->m_sName.c_str());
        }
    }
    m_listFonts.clear();
    m_mapFonts.clear();
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Handles

bool CBaseFontManager::CreateFontW(CFont& font, const std::wstring& fontName, bool dynamic, uint32_t maxSymbols,
                                   uint32_t flags)
{
    DeleteFont(font, 0);
    const auto found = m_mapFonts.find(fontName);
    if (found == m_mapFonts.end() || !found->second)
    {
        QOR_LOG_ERROR("", L"No find font %ls in resources.", fontName.c_str());
        return false;
    }
    const InfoPtr& info = found->second;
    font.m_sFontName = info->m_sName;
    font.m_pInfo = info;
    font.m_pManager = this;
    font.m_iIntervalX = 1;
    font.m_iIntervalY = 1;
    font.m_bChange = true;
    font.m_fKoef = 1.0f;
    font.m_fScaleX = 1.0f;
    font.m_fScaleY = 1.0f;
    font.m_fMaxHeight = info->m_fMaxHeight;
    font.m_iMaxSymbols = static_cast<int32_t>(maxSymbols);
    font.m_bDynamic = dynamic;
    ++info->m_iRefCount;

    if ((flags & 0x1) == 0)
    {
        return true;
    }
    // The buffer's byte size must fit its 32-bit length (and the symbol limit its signed field).
    CBaseRenderSystem* renderSystem = GetRenderSystem();
    const uint64_t bytes = static_cast<uint64_t>(maxSymbols) * kGlyphBytes;
    if (!renderSystem || maxSymbols > static_cast<uint32_t>(INT32_MAX) || bytes > UINT32_MAX ||
        !renderSystem->CreateVertexBuffer(static_cast<uint32_t>(bytes), kGlyphVertexBytes,
                                          dynamic ? QOR_USAGE_REWRITTEN : QOR_USAGE_DEFAULT, kFvfGlyph, nullptr,
                                          font.m_VertexBuffer))
    {
        QOR_LOG_ERROR("", L"CreateFont. Create font buffer.");
        return false;
    }
    return true;
}

bool CBaseFontManager::DeleteFont(CFont& font, int32_t /*mode*/)
{
    if (!font.m_pInfo)
    {
        return true;
    }
    font.m_pManager = nullptr;
    if (font.m_pInfo->m_iRefCount < 1)
    {
        QOR_LOG_ERROR("", L"DeleteFont. Invalid ID font.");
        return false;
    }
    --font.m_pInfo->m_iRefCount;
    font.m_pInfo.reset();
    font.m_iMaxSymbols = 0;
    font.m_sFontName.clear();
    font.m_dwColor = 0xFFFFFFFFu;
    font.m_dwColorEffect = 0xFFFFFFFFu;
    font.m_Material = SColorMaterial();
    font.m_MaterialEffect = SColorMaterial();
    font.m_vTextureRanges.clear();
    font.m_vLanguageParameters.clear();
    font.m_bChange = true;
    font.m_iCountDrawSymbols = 0;
    font.m_fKoef = 1.0f;
    font.m_fScaleX = 1.0f;
    font.m_fScaleY = 1.0f;
    font.m_bEnableRTLWriting = false;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Layout

bool CBaseFontManager::RenderText(CFont& /*font*/, int32_t /*renderType*/, int32_t /*coordType*/,
                                  const qormath::Rect2<float>& /*rect*/, const std::wstring& /*text*/, bool /*clip*/,
                                  const qormath::Rect2<float>& /*clipRect*/, uint32_t /*color*/,
                                  uint32_t /*effectType*/, uint32_t /*effectColor*/, uint32_t /*flags*/)
{
    return ReportNotAvailable("RenderText");
}

bool CBaseFontManager::GetCenterSymbol(CFont& /*font*/, int32_t /*renderType*/, int32_t /*unitIn*/, int32_t /*unitOut*/,
                                       const qormath::Rect2<float>& /*rect*/, const std::wstring& /*text*/,
                                       bool /*clip*/, const qormath::Rect2<float>& /*clipRect*/, uint32_t /*flags*/,
                                       int32_t /*index*/, qormath::Vec3<float>& /*center*/)
{
    return ReportNotAvailable("GetCenterSymbol");
}

bool CBaseFontManager::GetTextDepth(CFont& font, const std::wstring& text, float& depth)
{
    depth = 0.0f;
    if (!IsValidFontPointer(font.m_pInfo, "GetTextDepth"))
    {
        return false;
    }
    size_t count = 0;
    for (wchar_t c : text)
    {
        if (c != L'\r' && c != L'\n')
        {
            ++count;
        }
    }
    depth = GetDeltaDepthSymbol() * static_cast<float>(count);
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Textures of registered fonts

void CBaseFontManager::ForEachTexture(const InfoPtr& info, bool load, uint32_t flags)
{
    if (!info)
    {
        return;
    }
    for (SFontTextureInfo& page : info->m_vTextures)
    {
        if (load)
        {
            page.m_Texture.Load(flags);
            page.m_TextureEffect.Load(flags);
        }
        else
        {
            page.m_Texture.UnLoad(flags);
            page.m_TextureEffect.UnLoad(flags);
        }
    }
}

void CBaseFontManager::LoadTexturesFont(const std::wstring& fontName, uint32_t flags)
{
    const auto found = m_mapFonts.find(fontName);
    if (found != m_mapFonts.end())
    {
        ForEachTexture(found->second, true, flags);
    }
}

void CBaseFontManager::UnLoadTexturesFont(const std::wstring& fontName, uint32_t flags)
{
    const auto found = m_mapFonts.find(fontName);
    if (found != m_mapFonts.end())
    {
        ForEachTexture(found->second, false, flags);
    }
}

void CBaseFontManager::LoadAllTexturesFonts(uint32_t flags)
{
    for (const InfoPtr& info : m_listFonts)
    {
        ForEachTexture(info, true, flags);
    }
}

void CBaseFontManager::UnLoadAllTexturesFonts(uint32_t flags)
{
    for (const InfoPtr& info : m_listFonts)
    {
        ForEachTexture(info, false, flags);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Settings

bool CBaseFontManager::Init()
{
    m_fKoefScaleRasterX = 1.0f;
    m_fKoefScaleRasterY = 1.0f;
    m_fKW = 1.0f;
    m_fKH = 1.0f;
    m_sTempLanguage.clear();
    return true;
}

bool CBaseFontManager::PreReInit()
{
    return true;
}

bool CBaseFontManager::ReInit()
{
    return true;
}

void CBaseFontManager::CalculateKoef()
{
    CBaseRenderSystem* renderSystem = GetRenderSystem();
    if (!renderSystem)
    {
        return;
    }
    const float byHeight = static_cast<float>(renderSystem->GetModeHeight()) / renderSystem->GetSize2DY();
    const float byWidth = static_cast<float>(renderSystem->GetModeWidth()) / renderSystem->GetSize2DX();
    const float koef = std::min(byHeight, byWidth);
    m_fKoefScaleRasterX = koef;
    m_fKoefScaleRasterY = koef;
    QOR_LOG_INFO("", L"CalculateInterfaceKoef fKoefW = %f fKoefH = %f", static_cast<double>(koef),
                 static_cast<double>(koef));
    m_fKW = renderSystem->GetKW();
    m_fKH = renderSystem->GetKH();
}

float CBaseFontManager::GetKoefScaleRasterX()
{
    return m_fKoefScaleRasterX;
}

float CBaseFontManager::GetKoefScaleRasterY()
{
    return m_fKoefScaleRasterY;
}

float CBaseFontManager::GetDeltaDepthSymbol()
{
    return 0.001f;
}

void CBaseFontManager::SetTempLanguage(const std::wstring& language)
{
    m_sTempLanguage = language;
}

} // namespace qorcore
