#include "font/BaseFontManager.h"

#include <algorithm>
#include <cstdint>

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "font/FontMetricReader.h"
#include "render/BaseRenderSystem.h"
#include "xml/TiXmlDocumentW.h"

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

void SortSymbols(SFontManagedInfo& info)
{
    std::stable_sort(info.m_vSymbols.begin(), info.m_vSymbols.end(),
                     [](const SFontSymbolInfo& a, const SFontSymbolInfo& b) { return a.m_wCode < b.m_wCode; });
}

CBaseFontManager::~CBaseFontManager()
{
    CBaseFontManager::Release(0);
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

bool CBaseFontManager::AddResourceFontProt(const std::wstring& fontName, const std::wstring& texture,
                                           const std::wstring& textureEffect, const std::wstring& metricFile,
                                           const std::wstring& language, float scale, uint32_t flags)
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

    TiXmlDocumentW document;
    if (!document.LoadFile(metricFile))
    {
        QOR_LOG_ERROR("", L"CBaseFontManager. Load file info for font.");
        return false;
    }
    const TiXmlElement* root = FindFontMetricRoot(document);
    if (!root)
    {
        QOR_LOG_ERROR("", L"CBaseFontManager. No find teg <Font>");
        return false;
    }
    std::wstring name = fontName;
    if (name.empty() && !ReadFontMetricName(root, name))
    {
        return false;
    }

    // A new record joins the registry only once everything below has succeeded.
    InfoPtr info;
    bool isNew = false;
    const auto found = m_mapFonts.find(name);
    if (found != m_mapFonts.end() && found->second)
    {
        info = found->second;
    }
    else
    {
        info = std::make_shared<SFontManagedInfo>();
        info->m_sName = name;
        isNew = true;
    }
    const int32_t slot = GetIndexLanguage(info, language);
    if (slot < 0)
    {
        QOR_LOG_ERROR("", L"CBaseFontManager. Not free language.");
        return false;
    }
    SFontMetricHeader header;
    if (!ReadFontMetricHeader(root, header))
    {
        return false;
    }

    // The loaded textures stay with these handles until the entry takes them; a failure gives them back.
    CBaseRenderSystem* renderSystem = GetRenderSystem();
    CTexture glyphTexture;
    CTexture effectTexture;
    if (!renderSystem || !renderSystem->LoadTexture(texture.c_str(), glyphTexture, flags, QOR_USAGE_DEFAULT))
    {
        QOR_LOG_ERROR("", L"CBaseFontManager. Load texture for font.");
        return false;
    }
    if (!textureEffect.empty() &&
        !renderSystem->LoadTexture(textureEffect.c_str(), effectTexture, flags, QOR_USAGE_DEFAULT))
    {
        QOR_LOG_ERROR("", L"CBaseFontManager. Load texture effect for font.");
        return false;
    }

    // A texture the font already has shares its entry; else the first entry emptied by a language deletion.
    size_t entry = info->m_vTextures.size();
    bool sharedEntry = false;
    if (!glyphTexture.Empty())
    {
        for (size_t i = 0; i < info->m_vTextures.size(); ++i)
        {
            if (info->m_vTextures[i].m_Texture.Equal(glyphTexture))
            {
                entry = i;
                sharedEntry = true;
                break;
            }
        }
    }
    if (sharedEntry)
    {
        const CTexture& kept = info->m_vTextures[entry].m_TextureEffect;
        const bool same = (kept.Empty() && effectTexture.Empty()) ||
                          (!kept.Empty() && !effectTexture.Empty() && kept.Equal(effectTexture));
        if (!same)
        {
            QOR_LOG_ERROR("", L"CBaseFontManager. Incorrect texture effect.");
            return false;
        }
    }
    else
    {
        for (size_t i = 0; i < info->m_vTextures.size(); ++i)
        {
            if (info->m_vTextures[i].m_Texture.Empty())
            {
                entry = i;
                break;
            }
        }
    }
    if (entry > static_cast<size_t>(INT16_MAX))
    {
        QOR_LOG_ERROR("", L"CBaseFontManager. Load texture for font.");
        return false;
    }

    std::vector<SFontSymbolInfo> pending;
    if (!ReadFontMetricSymbols(root, header, !effectTexture.Empty(), static_cast<int16_t>(slot),
                               static_cast<int16_t>(entry), pending))
    {
        return false;
    }

    // A code the file brings replaces one glyph of that code, whichever language brought it.
    std::vector<SFontSymbolInfo>& symbols = info->m_vSymbols;
    if (!isNew)
    {
        for (const SFontSymbolInfo& glyph : pending)
        {
            const auto at = std::lower_bound(symbols.begin(), symbols.end(), glyph.m_wCode,
                                             [](const SFontSymbolInfo& s, uint16_t code) { return s.m_wCode < code; });
            if (at != symbols.end() && at->m_wCode == glyph.m_wCode)
            {
                symbols.erase(at);
            }
        }
    }
    symbols.insert(symbols.end(), pending.begin(), pending.end());
    SortSymbols(*info);
    AddNotExistSymbol(0xA9, 0x20, info, static_cast<int16_t>(slot));

    if (entry == info->m_vTextures.size())
    {
        info->m_vTextures.emplace_back();
    }
    SFontTextureInfo& page = info->m_vTextures[entry];
    page.m_iMaxH = header.iMaxH;
    page.m_fDTop = static_cast<float>(header.iDTop);
    page.m_fDBottom = static_cast<float>(header.iDBottom);
    page.m_fIntervalX = static_cast<float>(header.iIntervalX);
    page.m_fIntervalY = static_cast<float>(header.iIntervalY);
    page.m_fScale = scale;
    page.m_bRTL = header.bRTL;
    page.m_fTempScaleX = 1.0f;
    page.m_fTempScaleY = 1.0f;
    page.m_fTempIntervalX = 1.0f;
    page.m_fTempIntervalY = 1.0f;
    // A handle without a manager releases the entry's texture; otherwise the entry joins the new one.
    page.m_Texture = glyphTexture;
    page.m_TextureEffect = effectTexture;

    info->m_aLanguages[slot] = language;
    info->m_fMaxHeight = 0.0f;
    for (const SFontTextureInfo& each : info->m_vTextures)
    {
        if (!each.m_Texture.Empty())
        {
            info->m_fMaxHeight = std::max(info->m_fMaxHeight, static_cast<float>(each.m_iMaxH));
        }
    }
    if (isNew)
    {
        m_listFonts.push_back(info);
        m_mapFonts[name] = info;
    }
    return true;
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
    std::vector<bool> touched(info->m_vTextures.size(), false);
    std::vector<bool> stillUsed(info->m_vTextures.size(), false);
    for (const SFontSymbolInfo& symbol : symbols)
    {
        const bool entry = symbol.m_wTexture >= 0 && static_cast<size_t>(symbol.m_wTexture) < touched.size();
        if (symbol.m_wLanguage != slot)
        {
            kept.push_back(symbol);
            if (entry)
            {
                stillUsed[static_cast<size_t>(symbol.m_wTexture)] = true;
            }
            continue;
        }
        if (entry)
        {
            touched[static_cast<size_t>(symbol.m_wTexture)] = true;
        }
    }
    // An entry that glyphs of another language still use (one texture registered for two languages, or the
    // copyright sign copied from another language's space) keeps its textures.
    for (size_t i = 0; i < touched.size(); ++i)
    {
        if (!touched[i] || stillUsed[i])
        {
            continue;
        }
        SFontTextureInfo& page = info->m_vTextures[i];
        if (!page.m_Texture.Empty())
        {
            page.m_Texture.Release(1);
        }
        if (!page.m_TextureEffect.Empty())
        {
            page.m_TextureEffect.Release(1);
        }
    }
    symbols.swap(kept);
    SortSymbols(*info);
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
    if (!CreateGlyphBuffer(font))
    {
        QOR_LOG_ERROR("", L"CreateFont. Create font buffer.");
        return false;
    }
    return true;
}

bool CBaseFontManager::CreateGlyphBuffer(CFont& font)
{
    // The buffer's byte size must fit its 32-bit length.
    CBaseRenderSystem* renderSystem = GetRenderSystem();
    const uint64_t bytes = static_cast<uint64_t>(std::max(font.m_iMaxSymbols, 0)) * kGlyphBytes;
    return renderSystem && font.m_iMaxSymbols >= 0 && bytes <= UINT32_MAX &&
           renderSystem->CreateVertexBuffer(static_cast<uint32_t>(bytes), kGlyphVertexBytes,
                                            font.m_bDynamic ? QOR_USAGE_REWRITTEN : QOR_USAGE_DEFAULT, kFvfGlyph,
                                            nullptr, font.m_VertexBuffer);
}

bool CBaseFontManager::CloneFont(const CFont& source, CFont& target)
{
    if (!DeleteFont(target, 0))
    {
        QOR_LOG_ERROR("", L"CloneFont. Delete clone font.");
        return false;
    }
    if (!IsValidFontPointer(source.m_pInfo, "CloneFont"))
    {
        return false;
    }
    ++source.m_pInfo->m_iRefCount;
    target.m_pInfo = source.m_pInfo;
    target.m_sFontName = source.m_sFontName;
    target.m_iRenderSettingsID = source.m_iRenderSettingsID;
    target.m_iRenderSettingsEffectID = source.m_iRenderSettingsEffectID;
    target.m_iRenderSettingsShadowID = source.m_iRenderSettingsShadowID;
    target.m_iIntervalX = source.m_iIntervalX;
    target.m_iIntervalY = source.m_iIntervalY;
    target.m_fScaleX = source.m_fScaleX;
    target.m_fScaleY = source.m_fScaleY;
    target.m_fKoef = source.m_fKoef;
    target.m_fMaxHeight = source.m_fMaxHeight;
    target.m_iScaleRaster = source.m_iScaleRaster;
    target.m_iMaxSymbols = source.m_iMaxSymbols;
    target.m_bDynamic = source.m_bDynamic;
    target.m_vLanguageParameters = source.m_vLanguageParameters;
    target.m_bEnableRTLWriting = source.m_bEnableRTLWriting;
    target.m_iChangeCounter = source.m_iChangeCounter;
    target.m_pManager = this;
    target.m_sText.clear();
    target.m_iCountDrawSymbols = 0;
    target.m_bChange = true;
    if (!CreateGlyphBuffer(target))
    {
        QOR_LOG_ERROR("", L"CloneFont. Create font buffer.");
        return false;
    }
    return true;
}

void CBaseFontManager::LoadFont(CFont& font, uint32_t flags)
{
    if (!IsValidFontPointer(font.m_pInfo, "LoadFont"))
    {
        return;
    }
    if ((flags & 0x1) != 0 && font.m_VertexBuffer.Empty() && !CreateGlyphBuffer(font))
    {
        QOR_LOG_ERROR("", L"LoadFont. Create font buffer.");
    }
}

void CBaseFontManager::UnLoadFont(CFont& font, uint32_t flags)
{
    if (!IsValidFontPointer(font.m_pInfo, "UnloadFont") || (flags & 0x1) == 0)
    {
        return;
    }
    font.m_VertexBuffer.Release(1);
    if (font.m_pVertexBufferRect)
    {
        font.m_pVertexBufferRect->Release(1);
        font.m_pVertexBufferRect.reset();
    }
}

bool CBaseFontManager::DeleteFreePointer()
{
    const auto unused = [](const InfoPtr& info)
    {
        if (info && info->m_iRefCount < 0)
        {
            QOR_LOG_ERROR("", L"DeleteFreePointer. Invalid font info ref %ls", info->m_sName.c_str());
            return false;
        }
        return !info || info->m_iRefCount == 0;
    };
    m_listFonts.remove_if(unused);
    for (auto it = m_mapFonts.begin(); it != m_mapFonts.end();)
    {
        it = unused(it->second) ? m_mapFonts.erase(it) : std::next(it);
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
    font.m_vCharQuads.clear();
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
