// The menus on the road into the game over a fuzzed form: the play menu (normal or from the extras, with the bonus
// part open or closed and slots holding games or not) or the start-over question (parts 0, 1 and another), made
// beside a game object with a dark overlay, opened, run through frames of pad directions, held sticks, A and B,
// drawn, closed into its disappear animation or its fade to dark, given its texts again, loaded a second time and
// released. Called by the window target with its render system and logic in place; the kind byte picks the window
// (bit 0), the mode or part (bits 1 and 2) and the profile (bits 3 to 5). Bits 6 and 7 at 01 hand the byte to the
// difficulty windows instead, at 10 to the main menu (its own profile and skip bits below them); the high nibble
// 1100 hands it to the books, 1101 to the pause menu and the credits, 1110 to the options window.
#include <cstdint>
#include <memory>

#include "input/BaseInputGamepad.h"
#include "menus/GameStartOverMenu.h"
#include "menus/PlayMenu.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"

namespace
{

void MenuFuzzFrames(qorgame::CGUIForm& window, uint8_t kind)
{
    qorgame::CMouseCursor cursor;
    qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
    // Directions released and held, then A and B, with the kind shifting which frame gets which.
    const unsigned char inputs[] = {21, 22, 23, 24, 11, 12, 13, 14, 1, 2};
    for (int i = 0; i < 24; ++i)
    {
        pad->ClearStateButtons(true);
        const unsigned char button = inputs[(i + kind) % 10];
        pad->SetStateButton(button, button >= 11 && button <= 14 ? 2 : 4, true);
        pad->SetIsInterfaceControl((i & 4) != 0);
        window.Update(0.125f, (i & 1) != 0 ? &cursor : nullptr);
        window.Render();
    }
}

} // namespace

void RunDifficultyWindows(uint8_t kind, uint32_t flags);
void RunMainMenu(uint8_t kind, uint32_t flags);
// The achievements and tasks books (BooksFuzz.cpp).
void RunBooks(uint8_t kind, uint32_t flags);
// The pause menu and the credits (PauseCreditsFuzz.cpp), for the kind's high half 0xD.
void RunPauseAndCredits(uint8_t kind, uint32_t flags);
// The options window (OptionsFuzz.cpp), for the kind's high half 0xE.
void RunOptions(uint8_t kind, uint32_t flags);

void RunMenuWindows(uint8_t kind, uint32_t flags)
{
    if ((kind & 0xF0) == 0xC0)
    {
        RunBooks(kind, flags);
        return;
    }
    if ((kind & 0xF0) == 0xD0)
    {
        RunPauseAndCredits(kind, flags);
        return;
    }
    if ((kind & 0xF0) == 0xE0)
    {
        RunOptions(kind, flags);
        return;
    }
    if ((kind & 0xC0) == 0x80)
    {
        RunMainMenu(kind, flags);
        return;
    }
    if ((kind & 0xC0) == 0x40)
    {
        RunDifficultyWindows(kind, flags);
        return;
    }
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    player.Clear();
    player.PartFinished = (kind & 8) != 0;
    player.FinishState2 = (kind & 16) != 0 ? 1 : 0;
    player.MenuFlag = (kind & 32) != 0;
    player.Episodes[0].StepName = L"Step_003";
    player.Episodes[0].EpisodeName = L"Episode";
    {
        CGame game;
        game.m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
        if ((kind & 1) == 0)
        {
            auto window = std::make_unique<qorgame::CPlayMenu>();
            window->Load(L"form.xml", flags);
            for (int mode = 0; mode < 3; ++mode)
            {
                window->Open((kind & 2) != 0);
                MenuFuzzFrames(*window, static_cast<uint8_t>(kind + mode));
                window->Close(mode);
                MenuFuzzFrames(*window, kind);
            }
            window->ReLoadTexts();
            window->Load(L"form.xml", flags);
            window->Open((kind & 4) != 0);
            window->Render();
            window->Release(0);
            window->Update(0.1f, nullptr);
            window->Render();
        }
        else
        {
            auto window = std::make_unique<qorgame::CGameStartOverMenu>();
            window->Load(L"form.xml", flags);
            for (int part = 0; part < 3; ++part)
            {
                window->Open((part + (kind >> 1)) % 3);
                MenuFuzzFrames(*window, static_cast<uint8_t>(kind + part));
                window->Confirm();
                MenuFuzzFrames(*window, kind);
                window->Close(part & 1);
                window->ReLoadTexts();
                MenuFuzzFrames(*window, kind);
            }
            window->Load(L"form.xml", flags);
            window->Show(true);
            window->Render();
            window->Release(0);
            window->Update(0.1f, nullptr);
            window->Render();
        }
    }
    player.Clear();
}
