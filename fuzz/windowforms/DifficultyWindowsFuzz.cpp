// The difficulty choice, the custom difficulty editor and the tutorial's hint-mode question over a fuzzed form, made
// beside a game object with a dark overlay: opened in each of their modes, run through frames of pad directions,
// held sticks, A and B, applied or answered, closed into their disappear animation or fade to dark, given their texts
// again, loaded a second time and released. Called by the menus' part of the window target; the kind byte picks the
// window (bits 0 and 1) and the stored difficulty (bits 2 to 5).
#include <cstdint>
#include <memory>

#include "input/BaseInputGamepad.h"
#include "menus/CustomDifficultyMenu.h"
#include "menus/SelectDifficultyMenu.h"
#include "menus/SelectHintMenu.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"

namespace
{

void DifficultyFuzzFrames(qorgame::CGUIForm& window, uint8_t kind)
{
    qorgame::CMouseCursor cursor;
    qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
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

template <class W> void DifficultyFuzzEnd(W& window, uint32_t flags)
{
    window.ReLoadTexts();
    window.Load(L"form.xml", flags);
    window.Render();
    window.Release(0);
    window.Update(0.1f, nullptr);
    window.Render();
}

} // namespace

void RunDifficultyWindows(uint8_t kind, uint32_t flags)
{
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    player.Clear();
    // Stored levels -1 to 3 and times in and out of the editor's lists.
    player.Difficulty.Level = static_cast<int32_t>((kind >> 2) & 7) % 5 - 1;
    player.Difficulty.HintTime = (kind & 16) != 0 ? 45 : 20;
    player.Difficulty.Hint = (kind & 32) != 0;
    {
        CGame game;
        game.m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
        switch (kind & 3)
        {
            case 0:
            {
                auto window = std::make_unique<qorgame::CSelectDifficultyMenu>();
                window->Load(L"form.xml", flags);
                for (int mode = 0; mode < 4; ++mode)
                {
                    window->Open((mode & 1) != 0, (mode & 2) != 0);
                    DifficultyFuzzFrames(*window, static_cast<uint8_t>(kind + mode));
                    window->Apply();
                    DifficultyFuzzFrames(*window, kind);
                    window->Close(mode & 1);
                    DifficultyFuzzFrames(*window, kind);
                }
                window->ReInit();
                DifficultyFuzzEnd(*window, flags);
                break;
            }
            case 1:
            {
                auto window = std::make_unique<qorgame::CCustomDifficultyMenu>();
                window->Load(L"form.xml", flags);
                for (int apply = 0; apply < 2; ++apply)
                {
                    window->Open();
                    DifficultyFuzzFrames(*window, static_cast<uint8_t>(kind + apply));
                    window->Close(apply);
                    DifficultyFuzzFrames(*window, kind);
                }
                DifficultyFuzzEnd(*window, flags);
                break;
            }
            default:
            {
                auto window = std::make_unique<qorgame::CSelectHintMenu>();
                window->Load(L"form.xml", flags);
                for (int answer = 0; answer < 2; ++answer)
                {
                    window->Open();
                    DifficultyFuzzFrames(*window, static_cast<uint8_t>(kind + answer));
                    window->SelectHintMode(answer == 0);
                    DifficultyFuzzFrames(*window, kind);
                }
                DifficultyFuzzEnd(*window, flags);
                break;
            }
        }
    }
    player.Clear();
}
