// The main menu over a fuzzed form: its own reading of the start-screen pieces and the intro's voice-over and
// caption lines, then the whole intro frame by frame with a scripted mouse (the click that ends the start screen, a
// click during the intro when the kind asks for it), the menu state with its glint, a return from the game with its
// fade-in, its texts again and the release. The line texture the menu needs is written beside the form so that the
// load goes through. Called by the window target's menu branch with its render system and logic in place.
#include <cstdint>
#include <memory>

#include "engine/objects/ScriptedMouse.h"
#include "menus/MainMenu.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "support/FuzzSupport.h"

namespace
{

// A 2 x 2 white picture, uncompressed true colour with alpha.
std::string WhiteTga()
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = 2;
    bytes[14] = 2;
    bytes[16] = 32;
    bytes[17] = 8;
    bytes.append(2 * 2 * 4, '\xff');
    return bytes;
}

} // namespace

void RunMainMenu(uint8_t kind, uint32_t flags)
{
    if (qorfuzz::WriteScratch("mm_start_screenline.tga", WhiteTga()).empty())
    {
        return;
    }
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    player.Clear();
    player.Name = (kind & 1) != 0 ? L"Ann" : L"";
    player.FinishState1 = (kind & 2) != 0 ? 1 : 0;
    {
        CGame game;
        game.m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
        auto menu = std::make_unique<qorgame::CMainMenu>();
        menu->Load(L"form.xml", flags);
        objtest::CScriptedMouse mouse;
        qorgame::CMouseCursor cursor;
        menu->SetState(qorgame::CMainMenu::kStateStartScreen);
        menu->OnReopen();
        menu->PrepareIntro();
        menu->UpdateIntro(0.0f, nullptr);
        const bool skip = (kind & 4) != 0;
        for (int i = 0; i < 90; ++i)
        {
            mouse.frame = i == 3 || (skip && i == 30) ? "1" : "";
            menu->Update(0.1f, (i & 1) != 0 ? &cursor : nullptr);
            menu->Render();
        }
        menu->SetState(qorgame::CMainMenu::kStateSceneStarting);
        menu->OnReopen();
        menu->StartFadeIn();
        menu->Update(0.6f, &cursor);
        menu->Update(0.6f, nullptr);
        menu->Render();
        menu->ReLoadTexts();
        menu->Release(0);
        menu->Update(0.1f, nullptr);
        menu->Render();
    }
    player.Clear();
}
