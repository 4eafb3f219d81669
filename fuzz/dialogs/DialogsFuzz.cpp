// Dialog files: the input is a dialog file, loaded by the dialog manager from a file through the engine's files (bit
// 0 of the first byte) or from a document parsed in memory, over the platform render system on the null GPU layer,
// with a fixed-width font "Mono" and a text group "menu" for the balloons. Every dialog of the file is then started
// (every other one with a replacement text and its key) and played for a run of frames of a scripted left button
// (bits 1 and 2 pick the click pattern) with NextMessage, a screen change, a language reload and drawing between
// them; then the manager is stopped, unloaded, loaded and released. Bit 3 picks the load flags (9 or 0).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/DialogManager.h"
#include "engine/objects/ScriptedMouse.h"
#include "support/FontRenderSystem.h"
#include "support/FuzzSupport.h"
#include "text/TextManager.h"

namespace
{

void PlayDialogs(qorgame::CDialogManager& manager, uint8_t pick)
{
    objtest::CScriptedMouse mouse;
    const std::string clicks[] = {"1.....1.", "1", "..1", "11.1...."};
    const std::string& pattern = clicks[(pick >> 1) & 3];
    std::vector<std::wstring> names;
    for (const auto& entry : manager.GetDialogs())
    {
        names.push_back(entry.first);
    }
    qorgame::SInitInfoKeyText key;
    qorgame::CopyFixedText(key.m_KeyText, std::wstring(L"menu"));
    qorgame::CopyFixedText(key.m_NameText, std::wstring(L"start"));
    for (size_t n = 0; n < names.size(); ++n)
    {
        if (n % 2 == 1)
        {
            manager.StartDialog(names[n].c_str(), L"replaced text for the first balloon", &key);
        }
        else
        {
            manager.StartDialog(names[n].c_str(), nullptr, nullptr);
        }
        for (int frame = 0; frame < 24; ++frame)
        {
            mouse.frame = pattern[static_cast<size_t>(frame) % pattern.size()] == '1' ? "1" : "";
            if (frame % 5 == 4)
            {
                manager.NextMessage();
            }
            manager.Update(0.2f, nullptr);
            if (frame == 7)
            {
                manager.ReInit();
            }
            if (frame == 9)
            {
                manager.ReLoadTexts();
            }
            manager.Render();
        }
    }
    manager.StartDialog(L"", nullptr, nullptr);
    manager.Stop(0);
    manager.ClearListEvent();
    manager.UnLoad(0x10000);
    manager.Load(0x10000);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    const std::string xml = input.Rest();
    const bool fromFile = (pick & 1) != 0;
    if (fromFile && qorfuzz::WriteScratch("dialogs.xml", xml).empty())
    {
        return 0;
    }
    {
        qorfuzz::CFontRenderSystem rs;
        if (rs.Get() != nullptr)
        {
            TiXmlDocument texts;
            texts.Parse(R"(<texts><group Name="menu"><phrase Name="start" text="Start"/></group></texts>)");
            qorgame::CGlobalTextManagerGetInstance()->Load(texts.RootElement());
            const uint32_t flags = (pick & 8) != 0 ? 9u : 0u;
            {
                qorgame::CDialogManager manager;
                if (fromFile)
                {
                    manager.Load(qorfuzz::ScratchPath("dialogs.xml").c_str(), flags);
                }
                else
                {
                    TiXmlDocument document;
                    document.Parse(xml.c_str());
                    manager.LoadFromDocument(&document, flags);
                }
                PlayDialogs(manager, pick);
                manager.Release(0);
            }
            qorgame::GlobalTextManagerDestroy();
        }
    }
    qorfuzz::EndInput();
    return 0;
}
