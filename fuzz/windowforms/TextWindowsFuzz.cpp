// The dialog window and the cut-scene interface over the same form file: each loads it, runs every mode or a whole
// cut-scene (lines, a trailer line, the skip button under the scripted mouse, the developer skip, the closing fade,
// both drawings, the cut-scene object's link), is re-anchored for a taller interface with margins, re-initialised,
// given its texts again, loaded a second time and released. Called by the window target with its render system
// and logic in place; bit 6 of the pick byte turns the developer skip on. A scripted mouse of its own presses
// where the skip buttons stand.
#include <cstdint>
#include <memory>
#include <string>

#include "app/AppGlobals.h"
#include "engine/objects/ScriptedMouse.h"
#include "interface/DialogInterface.h"
#include "interface/RolikInterfaceMenu.h"
#include "logic/LogicGlobals.h"
#include "play/Dialog.h"
#include "saves/InfoPlayer.h"

void RunTextWindows(uint8_t pick, uint32_t flags)
{
    const float savedFovY = FovY;
    const SScreenInsets savedInsets = ScreenInsets;
    // The 64 x 48 window's centre, where the skip buttons of the seeds stand, moved by the pick.
    objtest::CScriptedMouse mouse;
    mouse.position = qormath::Vec3<float>(static_cast<float>(28 + (pick & 7)), 24.0f, 0.0f);
    {
        auto dialog = std::make_unique<CDialogInterface>();
        dialog->Load(L"form.xml", flags);
        auto running = std::make_shared<CDialog>();
        for (int32_t mode = 0; mode <= 6; ++mode)
        {
            dialog->Open(mode);
            dialog->SetText(L"first line", 1);
            mouse.frame = "1";
            dialog->Update(0.25f, nullptr);
            mouse.frame = "4";
            dialog->SetText(L"first line", 1);
            dialog->EndLine(running);
            dialog->Update(0.5f, nullptr);
            dialog->SetText(L"", 0);
            dialog->Update(2.0f, nullptr);
            dialog->IsSkipped();
            dialog->Render();
        }
        FovY = 1100.0f;
        ScreenInsets.bottom = 12.0f;
        ScreenInsets.top = 4.0f;
        dialog->ReInitChangeFov();
        dialog->ReInit();
        dialog->ReLoadTexts();
        dialog->Close();
        dialog->Load(L"form.xml", flags);
        dialog->Open(0);
        dialog->SetText(L"again", 2);
        dialog->Render();
        dialog->UnLoad(flags);
        dialog->Release(0);
        dialog->Render();
    }
    {
        qorgame::DebugSkipMode = (pick & 64) != 0 ? 2 : 0;
        auto window = std::make_shared<CRolikInterfaceMenu>();
        window->Load(L"form.xml", flags);
        const std::shared_ptr<CSceneRolikWindowLink> link = CRolikInterfaceMenu::GetSceneLink(window);
        window->Start(L"", L"skip");
        window->SetText(L"a line", false);
        window->SetText(L"a trailer line", true);
        for (int frame = 0; frame < 6; ++frame)
        {
            mouse.frame = (frame & 1) != 0 ? "4" : "1";
            link->Update(0.25f, nullptr);
            link->Render();
            link->RenderWithoutBlackEnd();
        }
        window->StartClosing();
        window->Update(1.5f, nullptr);
        window->IsDark();
        window->Render();
        link->SetSkipButton(L"Video", L"");
        link->SetFadeOpacity(0.5f);
        link->Open();
        link->StopSecondary();
        link->ClearCurrentText();
        link->SetClosingFade(1.0f, false, true);
        link->SetText(L"through the link");
        window->ReInitChangeFov();
        window->ReInit();
        window->ReLoadTexts();
        window->Load(L"form.xml", flags);
        window->Release(0);
        window->Render();
        qorgame::DebugSkipMode = 0;
    }
    FovY = savedFovY;
    ScreenInsets = savedInsets;
}
