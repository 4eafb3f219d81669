#pragma once
// The platform render system as the widget, rich text, dialog and cursor targets need it: the demo shaders and the
// scratch folder mounted as resource folders, the null GPU layer installed, the render system brought up on a
// made-up window of 64 x 48 (full screen when asked), the interface factors worked out and, unless no glyphs are
// asked for, a fixed-width font "Mono" of those glyphs (every one 8 units wide, lines 10 high) written into the
// scratch folder and registered for the language "en". Make one per input, before the objects that draw with it;
// it releases the render system and puts the GPU layer back when it goes.

#include <memory>
#include <string>

#include "engine/font/FontFixture.h"
#include "font/BaseFontManager.h"
#include "gpu/GpuPlatformNull.h"
#include "gui/GUIGlobals.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/FuzzSupport.h"

namespace qorfuzz
{

class CFontRenderSystem
{
public:
    // The glyphs of "Mono"; null registers no font.
    static constexpr const wchar_t* kGlyphs = L"abcdefghij 0123456789.";

    explicit CFontRenderSystem(const wchar_t* glyphs = kGlyphs, bool fullScreen = false)
    {
        if (glyphs != nullptr &&
            (WriteScratch("mono.xml", fonttest::MetricXml(fonttest::FixedWidthFont(glyphs))).empty() ||
             WriteScratch("mono.tga", fonttest::Tga(64, 64)).empty()))
        {
            return;
        }
        const std::string shaders = std::string(SourceDir()) + "/data/shaders";
        qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
        resources->PushFolderResources(std::wstring(shaders.begin(), shaders.end()).c_str(), qorfile::RESOURCE_SHADERS);
        resources->PushFolderResources(std::wstring(ScratchDir().begin(), ScratchDir().end()).c_str(),
                                       qorfile::RESOURCE_ALL);
        qorplatform::SetGpuPlatform(&m_platform);
        m_bPlatform = true;
        m_render = std::make_unique<qorcore::CRenderSystemWinClassic>();
        qorcore::SDevInitParams params;
        params.iWidth = 64;
        params.iHeight = 48;
        params.bFullScreen = fullScreen;
        if (!m_render->Init(&m_window, params))
        {
            return;
        }
        m_bReady = true;
        qorgame::CalculateInterfaceKoef();
        if (glyphs != nullptr)
        {
            m_render->GetFontManager()->AddResourceFont(L"", L"mono.tga", L"mono.xml", L"en", 1.0f, 0);
        }
    }
    ~CFontRenderSystem()
    {
        if (m_render)
        {
            m_render->Release();
            m_render.reset();
        }
        if (m_bPlatform)
        {
            qorplatform::SetGpuPlatform(nullptr);
        }
    }
    CFontRenderSystem(const CFontRenderSystem&) = delete;
    CFontRenderSystem& operator=(const CFontRenderSystem&) = delete;

    // The render system once it is up, else null (the input is then skipped).
    qorcore::CRenderSystemWinClassic* Get() { return m_bReady ? m_render.get() : nullptr; }

private:
    qorplatform::CGpuPlatformNull m_platform;
    qorplatform::WindowHandle m_window = static_cast<qorplatform::WindowHandle>(7);
    std::unique_ptr<qorcore::CRenderSystemWinClassic> m_render;
    bool m_bPlatform = false;
    bool m_bReady = false;
};

} // namespace qorfuzz
