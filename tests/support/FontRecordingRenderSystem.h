#pragma once
// A render system that notes what the application configuration asks of it (fonts registered, the language set,
// render-settings files loaded) in a journal instead of doing it, so that the configuration's font and settings
// steps are checked without a device. Calls whose file (the metric file of a font, the settings file) is in
// `failing` answer false. It is never initialised; install it with qorcore::SetGlobalRenderSystem.

#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "render/RenderSystemWinClassic.h"

namespace qortest
{

class CFontRecordingRenderSystem : public qorcore::CRenderSystemWinClassic
{
public:
    // One line a call: "font <name> <texture> <metric> <language> <scale>", "effect <name> <texture> <effect>
    // <metric> <language> <scale>" (a single-file font has the name "-"), "language <code>", "settings <file>",
    // and the two steps of a language change below.
    std::vector<std::wstring> journal;
    std::set<std::wstring> failing;

    bool AddResourceFont(const wchar_t* fontName, const wchar_t* texture, const wchar_t* metricFile,
                         const wchar_t* language, float scale, uint32_t flags) override
    {
        return Note(L"font " + Text(fontName) + L" " + Text(texture) + L" " + Text(metricFile) + L" " + Text(language) +
                        L" " + Scale(scale),
                    metricFile);
    }
    bool AddResourceFont(const wchar_t* texture, const wchar_t* metricFile, const wchar_t* language, float scale,
                         uint32_t flags) override
    {
        return AddResourceFont(L"-", texture, metricFile, language, scale, flags);
    }
    bool AddResourceFontEffect(const wchar_t* fontName, const wchar_t* texture, const wchar_t* textureEffect,
                               const wchar_t* metricFile, const wchar_t* language, float scale, uint32_t flags) override
    {
        return Note(L"effect " + Text(fontName) + L" " + Text(texture) + L" " + Text(textureEffect) + L" " +
                        Text(metricFile) + L" " + Text(language) + L" " + Scale(scale),
                    metricFile);
    }
    bool AddResourceFontEffect(const wchar_t* texture, const wchar_t* textureEffect, const wchar_t* metricFile,
                               const wchar_t* language, float scale, uint32_t flags) override
    {
        return AddResourceFontEffect(L"-", texture, textureEffect, metricFile, language, scale, flags);
    }
    void SetTempLanguage(const wchar_t* language) override { Note(L"language " + Text(language), nullptr); }
    bool LoadRenderSettingsFromXml(const wchar_t* path, bool clearFirst) override
    {
        return Note(L"settings " + Text(path), path);
    }
    // A language change: "delete fonts <language>" and "reload language textures".
    bool DeleteLanguageFontAll(const wchar_t* language) override
    {
        return Note(L"delete fonts " + Text(language), nullptr);
    }
    void ReLoadTexturesLanguage() override { Note(L"reload language textures", nullptr); }

private:
    static std::wstring Text(const wchar_t* text) { return text != nullptr ? text : L"(null)"; }
    static std::wstring Scale(float scale)
    {
        wchar_t buffer[32];
        std::swprintf(buffer, 32, L"%g", static_cast<double>(scale));
        return buffer;
    }
    bool Note(const std::wstring& line, const wchar_t* file)
    {
        journal.push_back(line);
        return file == nullptr || failing.count(file) == 0;
    }
};

} // namespace qortest
