// Font metric files: the input is a metric file, registered by the font manager of the platform render system over
// the null GPU layer as the game registers its fonts (a glyph texture and, when picked, an effect texture beside
// it, both small valid TGA files). A registered font is bound to a handle and asked what widgets ask: its glyphs,
// glyph lookups with their fallbacks, a few texts laid out in both render spaces, measured, hit-tested and wrapped
// with scale fitting; then a second language replaces and a language deletion removes glyphs, and the handle is
// asked again. The first byte picks the effect texture (bit 0), a font name from the caller instead
// of the file (bit 1), the second language (bit 2), textures loaded at once (bit 3) and the glyph-rectangle
// switch (bit 4); the rest is the file.
#include <cstdint>
#include <string>

#include "font/BaseFontManager.h"
#include "font/Font.h"
#include "gpu/GpuPlatformNull.h"
#include "render/BaseRenderSystem.h"
#include "render/RenderSystemWinClassic.h"
#include "render/TextureManagedInfo.h"
#include "resources/BaseResourcesManager.h"
#include "support/FuzzSupport.h"

namespace
{

// A 2 x 2 white TGA, 32 bits, rows top to bottom.
std::string SmallTga()
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = 2;
    bytes[14] = 2;
    bytes[16] = 32;
    bytes[17] = 0x28;
    return bytes + std::string(16, '\xFF');
}

void Ask(qorcore::CFont& font, qorcore::CBaseFontManager& fonts)
{
    font.GetCountSymbols();
    font.GetSymbols();
    const uint32_t textures = font.GetCountTextures();
    for (uint32_t i = 0; i <= textures; ++i)
    {
        font.GetCountSymbolsTexture(i);
        font.GetSymbolsTexture(i);
    }
    for (wchar_t c : std::wstring(L"Az 9\r\n\u00A0\u00A9\u25A1\u3000\U0001F600"))
    {
        font.IsChar(c);
        int32_t index = -1;
        if (fonts.GetNumberChar(c, index, font.m_pInfo, true) == qorcore::FONT_CHAR_GLYPH &&
            static_cast<size_t>(index) >= font.m_pInfo->m_vSymbols.size())
        {
            __builtin_trap();
        }
    }
    qormath::Rect2<float> rect;
    rect.left = 3.0f;
    rect.top = 4.0f;
    rect.right = 120.0f;
    rect.bottom = 90.0f;
    const std::wstring texts[] = {L"Az 9\r\n\u00A0(\u05D0\u05D1) \u00A9\u3000\U0001F600 x",
                                  L"word, 12.5 \u4E00\u4E8C\u4E09\u30A2\u00AD\u30A4.\nnext line"};
    for (const std::wstring& text : texts)
    {
        for (int32_t space = 0; space < 2; ++space)
        {
            fonts.RenderText(font, space, space * 2, rect, text, space == 0, rect, 0xFFFFFFFFu, 1, 0, 0x5u << space);
            qormath::Vec3<float> center;
            for (int32_t i = 0; i < static_cast<int32_t>(text.size()); i += 3)
            {
                fonts.GetCenterSymbol(font, space, 0, 1, rect, text, false, rect, 0xA, i, center);
            }
            float width = 0.0f;
            float height = 0.0f;
            font.GetTextLength(space, 1, text, width, height);
            font.TestTextWidth(space, 0, text, 40.0f);
            font.TestTextHeight(space, 0, text, 20.0f);
            font.GetXChar(space, 0, 1, text, 4, 100.0f, 1);
            font.GetIndexChar(space, 0, text, 30.0f, 100.0f, 2);
            font.GetYLine(space, 0, 2, text, 1, 100.0f, 4);
            font.GetIndexLine(space, 0, text, 15.0f, 100.0f, 8);
        }
        for (int32_t mode = 1; mode <= 4; ++mode)
        {
            font.InsertPerenos(0, 0, text, 30.0f, mode, L"> ", 0, 0.0f, 1.0f);
        }
        font.InsertPerenos(0, 0, text, rect, 2, L"", 2, 0.3f, 3.0f);
        font.CorrectFontScale(0, 0, text, rect, 1, 0.0f, 1.0f);
        font.SetScaleX(1.0f);
        font.SetScaleY(1.0f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    if (qorfuzz::WriteScratch("fonts/metric.xml", input.Rest()).empty() ||
        qorfuzz::WriteScratch("fonts/glyph.tga", SmallTga()).empty() ||
        qorfuzz::WriteScratch("fonts/effect.tga", SmallTga()).empty())
    {
        return 0;
    }
    {
        qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
        resources->PushFolderResources(qorfuzz::ScratchPath("fonts").c_str(), qorfile::RESOURCE_ALL);
        const std::string shaders = std::string(qorfuzz::SourceDir()) + "/data/data/shaders";
        resources->PushFolderResources(std::wstring(shaders.begin(), shaders.end()).c_str(), qorfile::RESOURCE_SHADERS);
        qorplatform::CGpuPlatformNull platform;
        qorplatform::SetGpuPlatform(&platform);
        {
            qorcore::CRenderSystemWinClassic rs;
            qorcore::SDevInitParams params;
            params.iWidth = 64;
            params.iHeight = 48;
            qorplatform::WindowHandle window = static_cast<qorplatform::WindowHandle>(7);
            qorcore::SetRenderRectCharFont((pick & 16) != 0);
            if (rs.Init(&window, params))
            {
                qorcore::CBaseFontManager& fonts = *rs.GetFontManager();
                const std::wstring effect = (pick & 1) ? L"effect.tga" : L"";
                const std::wstring name = (pick & 2) ? L"Caller" : L"";
                const uint32_t flags = (pick & 8) ? qorcore::TEXTURE_LOAD_NOW : 0;
                fonts.AddResourceFontEffect(name, L"glyph.tga", effect, L"metric.xml", L"en", 1.0f, flags);
                if (!fonts.GetListFonts().empty())
                {
                    const std::wstring registered = fonts.GetListFonts().front()->m_sName;
                    qorcore::CFont font;
                    if (rs.CreateFontW(font, registered.c_str(), false, 64, 1))
                    {
                        Ask(font, fonts);
                        if (pick & 4)
                        {
                            fonts.AddResourceFontEffect(name, L"effect.tga", effect, L"metric.xml", L"de", 2.0f, flags);
                            Ask(font, fonts);
                            fonts.DeleteLanguageFont(registered, L"en");
                            Ask(font, fonts);
                        }
                        qorcore::CFont copy(font);
                        Ask(copy, fonts);
                    }
                }
                fonts.DeleteLanguageFontAll(L"de");
                fonts.DeleteFreePointer();
            }
            rs.Release();
            qorcore::SetRenderRectCharFont(false);
        }
        qorplatform::SetGpuPlatform(nullptr);
    }
    qorfuzz::EndInput();
    return 0;
}
