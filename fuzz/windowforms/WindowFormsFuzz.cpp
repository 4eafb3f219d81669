// The windows of the game's menus: the input is a form file and the shared decoration file (separated by a zero
// byte), written to the scratch folder, where the logic's general data folder finds the second. A window on the
// animated base loads them over the null GPU layer, opens (decorations started, alpha with its dim), runs frames of
// a scripted mouse with a cursor and without one, closes, loads again, draws and is released. The first byte picks
// the pointer's path (bits 0 to 2), the load flags (bit 3: 0x8) and whether a logic exists (bit 4);
// bit 5 turns the developer skip on for the text layers.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/objects/ScriptedMouse.h"
#include "input/BaseInputGamepad.h"
#include "interface/BaseWindowAnimation.h"
#include "objects/MouseCursor.h"
#include "objects/ScriptFunctions.h"
#include "play/Logic.h"
#include "support/FontRenderSystem.h"
#include "support/FuzzSupport.h"

// The text layers' windows over the same form (TextWindowsFuzz.cpp).
void RunTextWindows(uint8_t pick, uint32_t flags);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    const std::string form = input.Until('\0');
    const std::string decorations = input.Rest();
    if (qorfuzz::WriteScratch("form.xml", form).empty() ||
        qorfuzz::WriteScratch("data/Interface/windows/basewindowanimation.xml", decorations).empty())
    {
        return 0;
    }
    {
        qorfuzz::CFontRenderSystem rs(nullptr);
        if (rs.Get() != nullptr)
        {
            qorcore::CGlobalGamepadGetInstance()->Init(1);
            std::unique_ptr<CLogic> logic;
            if ((pick & 16) != 0)
            {
                logic = std::make_unique<CLogic>();
                g_pCurrentLogic = logic.get();
            }
            const uint32_t flags = (pick & 8) != 0 ? 0x9u : 0x1u;
            auto window = std::make_unique<qorgame::CBaseWindowAnimation>();
            window->Load(L"form.xml", flags);
            window->SetVisible(true);
            window->Show(0);
            window->SetAlphaWithDim(0.0f, 0.0f);

            objtest::CScriptedMouse mouse;
            qorgame::CMouseCursor cursor;
            const char* const frames[] = {"", "1", "23", "4", "15", "r", "1", ""};
            for (int i = 0; i < 8; ++i)
            {
                mouse.position = qormath::Vec3<float>(static_cast<float>((pick & 7) * 8 + i), 24.0f, 0.0f);
                mouse.frame = frames[i];
                window->SetAlpha(static_cast<float>(i) / 8.0f);
                window->Update(0.1f, (i & 1) != 0 ? &cursor : nullptr);
                window->Render();
            }
            window->Show(1);
            window->Update(0.0f, &cursor);
            window->Show(2);
            window->Update(0.5f, nullptr);
            window->Load(L"form.xml", flags);
            window->Show(0);
            window->Update(3.0f, &cursor);
            window->Render();
            window->Release(0);
            window->Render();
            window.reset();
            RunTextWindows(pick, flags);
            g_pCurrentLogic = nullptr;
        }
    }
    qorcore::GlobalGamepadDestroy();
    qorgame::GlobalScriptSystemDestroy();
    qorfuzz::EndInput();
    return 0;
}
