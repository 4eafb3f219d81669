// The options window over a fuzzed form and fuzzed language codes: the decoration part of the input may end in a
// unit separator (0x1F) followed by the configured language codes, comma-separated, which are taken off before the
// decoration file is read. The window is loaded beside a game object, opened from the main menu and from the pause
// menu, run through frames of pad directions, held sticks, A and B with scripted slider values and box checks, the
// language stepped both ways, then applied or cancelled and run to the end of its disappear animation; refreshed,
// drawn, loaded again and released. The kind byte picks the windowed mode (bit 0), the current screen (bit 1), the
// current language (bits 2 and 3) and whether Apply or Cancel ends the first opening (bit 0 again, crossed with the
// opening).
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "gui/GUICheckBox.h"
#include "gui/GUISlayder.h"
#include "input/BaseInputGamepad.h"
#include "menus/OptionsMenu.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "support/FuzzSupport.h"
#include "video/VideoPlayer.h"

namespace
{

constexpr const char* kOptionsDecorations = "data/Interface/windows/basewindowanimation.xml";

// The codes after the separator, and the decoration file written again without them.
std::vector<std::wstring> TakeLanguageCodes()
{
    std::ifstream in(qorfuzz::ScratchDir() + "/" + kOptionsDecorations, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    const size_t cut = text.find('\x1f');
    std::vector<std::wstring> codes;
    if (cut == std::string::npos)
    {
        return codes;
    }
    std::wstring code;
    for (size_t i = cut + 1; i <= text.size(); ++i)
    {
        if (i == text.size() || text[i] == ',')
        {
            codes.push_back(code);
            code.clear();
        }
        else
        {
            code += static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
        }
    }
    qorfuzz::WriteScratch(kOptionsDecorations, text.substr(0, cut));
    return codes;
}

void OptionsFuzzFrames(qorgame::COptionsMenu& window, uint8_t kind, int frames)
{
    qorgame::CMouseCursor cursor;
    qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
    const unsigned char inputs[] = {21, 22, 23, 24, 11, 12, 13, 14, 1, 2, 22, 24};
    const wchar_t* const sliders[] = {L"SlayderSound", L"SlayderMusik", L"SlayderSreda", L"SlayderVoiceover"};
    for (int i = 0; i < frames; ++i)
    {
        pad->ClearStateButtons(true);
        // A and B start commands that the shell binds; here none is bound, so they act only on the focus.
        const unsigned char button = inputs[(i + kind) % 12];
        pad->SetStateButton(button, button >= 11 && button <= 14 ? 2 : 4, true);
        if (auto* slider = dynamic_cast<qorgame::CGUISlayder*>(window.GetChild(sliders[i % 4])))
        {
            slider->SetPoint(static_cast<float>((i * 7 + kind) % 11) / 10.0f);
        }
        for (const wchar_t* name : {L"CheckFull", L"CheckCursor"})
        {
            if (auto* box = dynamic_cast<qorgame::CGUICheckBox*>(window.GetChild(name)))
            {
                box->SetCheck(((i + kind) & 2) != 0);
            }
        }
        window.Update(0.125f, (i & 1) != 0 ? &cursor : nullptr);
        window.Render();
    }
}

} // namespace

void RunOptions(uint8_t kind, uint32_t flags)
{
    const std::vector<std::wstring> codes = TakeLanguageCodes();
    const std::wstring savedPath = g_sUserSettingsPath;
    g_sUserSettingsPath = qorfuzz::ScratchPath("gameini.xml");
    g_arLanguages = codes;
    g_sLanguage = codes.empty() ? L"en" : codes[((kind >> 2) & 3) % codes.size()];
    BestWindowedMode = (kind & 1) != 0 ? SAppDisplayMode{1280, 720, 60, 22} : SAppDisplayMode();
    BestFullscreenMode = SAppDisplayMode{1920, 1080, 60, 22};
    g_DisplayParams = qorcore::SDevInitParams();
    g_DisplayParams.bFullScreen = (kind & 2) != 0;
    g_DisplayParams.iWidth = 1280;
    g_DisplayParams.iHeight = 720;
    qorgame::GetCurrentPlayer().Clear();
    {
        CGame game;
        game.m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
        auto window = std::make_unique<qorgame::COptionsMenu>();
        window->Load(L"form.xml", flags);
        for (int opening = 0; opening < 2; ++opening)
        {
            window->Open(opening);
            OptionsFuzzFrames(*window, static_cast<uint8_t>(kind + opening), 30);
            window->SelectNextLanguage();
            window->SelectNextLanguage();
            window->SelectPreviousLanguage();
            window->UnPause();
            if (((kind + opening) & 1) != 0)
            {
                window->Apply();
            }
            else
            {
                window->Cancel();
            }
            OptionsFuzzFrames(*window, kind, 30);
        }
        window->ReInit();
        window->ReLoadTexts();
        window->Load(L"form.xml", flags);
        window->Show(true);
        window->Render();
        window->Release(0);
        window->Update(0.1f, nullptr);
        window->Render();
    }
    qorgame::GetCurrentPlayer().Clear();
    g_arLanguages.clear();
    g_sLanguage = L"en";
    BestWindowedMode = SAppDisplayMode();
    BestFullscreenMode = SAppDisplayMode();
    g_DisplayParams = qorcore::SDevInitParams();
    g_NewDisplayParams = qorcore::SDevInitParams();
    g_PrevDisplayParams = qorcore::SDevInitParams();
    g_bShownFullScreen = false;
    g_sUserSettingsPath = savedPath;
    qorvideo::GlobalVideoSystemDestroy();
}
