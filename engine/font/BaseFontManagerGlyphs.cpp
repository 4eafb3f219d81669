// Glyph lookup, the © fallback and the glyph inventory of the font manager.

#include <algorithm>
#include <cwctype>

#include "core/DebugLog.h"
#include "font/BaseFontManager.h"

namespace qorcore
{

namespace
{

constexpr uint16_t kCodeSpace = 0x20;
constexpr uint16_t kCodeWhiteSquare = 0x25A1;

// The glyph of exactly that code, or null. Codes past 16 bits have none.
const SFontSymbolInfo* FindGlyph(const std::vector<SFontSymbolInfo>& symbols, uint32_t code, int32_t& index)
{
    if (code > 0xFFFFu)
    {
        return nullptr;
    }
    const auto at = std::lower_bound(symbols.begin(), symbols.end(), code,
                                     [](const SFontSymbolInfo& s, uint32_t c) { return s.m_wCode < c; });
    if (at == symbols.end() || at->m_wCode != code)
    {
        return nullptr;
    }
    index = static_cast<int32_t>(at - symbols.begin());
    return &*at;
}

bool IsSpaceCharacter(wchar_t c)
{
    const uint32_t code = static_cast<uint32_t>(c);
    return code == 32 || code == 160 || code == 5760 || (code >= 8192 && code <= 8202) || code == 8239 ||
           code == 8287 || code == 12288 || std::iswspace(static_cast<wint_t>(c)) != 0;
}

} // namespace

int32_t CBaseFontManager::GetNumberChar(wchar_t character, int32_t& index, const InfoPtr& info, bool log)
{
    if (!info)
    {
        return FONT_CHAR_NO_GLYPH;
    }
    if (character == L'\r')
    {
        return FONT_CHAR_RETURN;
    }
    if (character == L'\n')
    {
        return FONT_CHAR_LINE_FEED;
    }
    // A language deletion can leave a table with nothing to fall back on.
    const std::vector<SFontSymbolInfo>& symbols = info->m_vSymbols;
    if (symbols.empty())
    {
        return FONT_CHAR_NO_GLYPH;
    }
    if (FindGlyph(symbols, static_cast<uint32_t>(character), index))
    {
        return FONT_CHAR_GLYPH;
    }
    if (IsSpaceCharacter(character) && FindGlyph(symbols, kCodeSpace, index))
    {
        return FONT_CHAR_GLYPH;
    }
    if (log)
    {
        QOR_LOG_ERROR("", L"No find symbol code = %i FontName = %ls temp language = %ls!!!",
                      static_cast<int>(character), info->m_sName.c_str(), m_sTempLanguage.c_str());
    }
    if (!FindGlyph(symbols, kCodeWhiteSquare, index))
    {
        index = 0;
    }
    return FONT_CHAR_GLYPH;
}

void CBaseFontManager::AddNotExistSymbol(uint16_t newCode, uint16_t sourceCode, const InfoPtr& info,
                                         int16_t languageSlot)
{
    if (!info)
    {
        return;
    }
    int32_t index = 0;
    if (FindGlyph(info->m_vSymbols, newCode, index))
    {
        return;
    }
    const SFontSymbolInfo* source = FindGlyph(info->m_vSymbols, sourceCode, index);
    if (!source)
    {
        return;
    }
    SFontSymbolInfo copy = *source;
    copy.m_wCode = newCode;
    copy.m_wLanguage = languageSlot;
    info->m_vSymbols.push_back(copy);
    SortSymbols(*info);
}

bool CBaseFontManager::IsCharFont(CFont& font, wchar_t character)
{
    if (font.m_pManager != this || !IsValidFontPointer(font.m_pInfo, "IsCharFont"))
    {
        return false;
    }
    int32_t index = 0;
    if (FindGlyph(font.m_pInfo->m_vSymbols, static_cast<uint32_t>(character), index))
    {
        return true;
    }
    return IsSpaceCharacter(character) && FindGlyph(font.m_pInfo->m_vSymbols, kCodeSpace, index);
}

// ---------------------------------------------------------------------------------------------------------------
// Inventory

uint32_t CBaseFontManager::GetCountSymbols(CFont& font)
{
    if (!IsValidFontPointer(font.m_pInfo, "GetCountSymbols"))
    {
        return 0;
    }
    return static_cast<uint32_t>(font.m_pInfo->m_vSymbols.size());
}

std::wstring CBaseFontManager::GetSymbols(CFont& font)
{
    std::wstring codes;
    if (!IsValidFontPointer(font.m_pInfo, "GetSymbols"))
    {
        return codes;
    }
    for (const SFontSymbolInfo& symbol : font.m_pInfo->m_vSymbols)
    {
        codes.push_back(static_cast<wchar_t>(symbol.m_wCode));
    }
    return codes;
}

uint32_t CBaseFontManager::GetCountTextures(CFont& font)
{
    if (!IsValidFontPointer(font.m_pInfo, "GetCountTextures"))
    {
        return 0;
    }
    return static_cast<uint32_t>(font.m_pInfo->m_vTextures.size());
}

uint32_t CBaseFontManager::GetCountSymbolsTexture(CFont& font, uint32_t texture)
{
    if (!IsValidFontPointer(font.m_pInfo, "GetCountSymbolsTexture"))
    {
        return 0;
    }
    if (texture >= font.m_pInfo->m_vTextures.size())
    {
        QOR_LOG_ERROR("", L"CBaseFontManager::GetCountSymbolsTexture. Invaild number texture %i font %ls",
                      static_cast<int>(texture), font.m_pInfo->m_sName.c_str());
        return 0;
    }
    return static_cast<uint32_t>(std::count_if(font.m_pInfo->m_vSymbols.begin(), font.m_pInfo->m_vSymbols.end(),
                                               [texture](const SFontSymbolInfo& s)
                                               { return s.m_wTexture == static_cast<int32_t>(texture); }));
}

std::wstring CBaseFontManager::GetSymbolsTexture(CFont& font, uint32_t texture)
{
    std::wstring codes;
    if (!IsValidFontPointer(font.m_pInfo, "GetSymbolsTexture"))
    {
        return codes;
    }
    if (texture >= font.m_pInfo->m_vTextures.size())
    {
        QOR_LOG_ERROR("", L"CBaseFontManager::GetSymbolsTexture. Invaild number texture %i font %ls",
                      static_cast<int>(texture), font.m_pInfo->m_sName.c_str());
        return codes;
    }
    for (const SFontSymbolInfo& symbol : font.m_pInfo->m_vSymbols)
    {
        if (symbol.m_wTexture == static_cast<int32_t>(texture))
        {
            codes.push_back(static_cast<wchar_t>(symbol.m_wCode));
        }
    }
    return codes;
}

} // namespace qorcore
