// The pause menu and the credits over a fuzzed form, beside a game object with a dark overlay. The pause menu opens,
// takes pad directions, held sticks, A, B, button 5 and Escape over its frames, and is closed by each of its nine
// choices in turn, each shrink run to its end (the windows it would open are not registered here). The credits take
// the form as their description too (it lies in the same file), read with and without the publisher's file, are
// opened, paged both ways, given their texts again in two languages, closed and released. Called by the window
// target's menu branch with its render system and logic in place; the kind byte picks the window (bit 0), the first
// language (bit 1) and the publisher's file (bit 2).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/AppGlobals.h"
#include "input/BaseInputGamepad.h"
#include "menus/CreditsMenu.h"
#include "menus/EscMenu.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "resources/BaseResourcesManager.h"
#include "shell/Game.h"
#include "support/FuzzSupport.h"

namespace
{

void PauseCreditsFrames(qorgame::CGUIForm& window, uint8_t kind, int frames)
{
    qorgame::CMouseCursor cursor;
    qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
    const unsigned char inputs[] = {21, 22, 23, 24, 11, 12, 13, 14, 1, 5, 2};
    for (int i = 0; i < frames; ++i)
    {
        pad->ClearStateButtons(true);
        const unsigned char button = inputs[(i + kind) % 11];
        const int state = button >= 11 && button <= 14 ? 2 : (button == 5 ? 1 : 4);
        pad->SetStateButton(button, state, true);
        window.Update(0.07f, (i & 1) != 0 ? &cursor : nullptr);
        window.Render();
    }
}

void RunPauseMenu(uint8_t kind, uint32_t flags)
{
    auto menu = std::make_unique<qorgame::CEscMenu>();
    menu->Load(L"form.xml", flags);
    for (int choice = 0; choice < 9; ++choice)
    {
        menu->Open();
        PauseCreditsFrames(*menu, static_cast<uint8_t>(kind + choice), 12);
        if (choice < 4)
        {
            menu->Close(choice);
        }
        else
        {
            menu->CloseAndOpen(choice - 4);
        }
        PauseCreditsFrames(*menu, kind, 8);
    }
    menu->ReLoadTexts();
    menu->Reset();
    menu->Load(L"form.xml", flags);
    menu->Open();
    menu->Render();
    menu->Release(0);
    menu->Update(0.1f, nullptr);
    menu->Render();
}

void RunCredits(uint8_t kind, uint32_t flags)
{
    // The description lies in the form's file.
    std::ifstream formFile(qorfuzz::ScratchDir() + "/form.xml", std::ios::binary);
    const std::string form((std::istreambuf_iterator<char>(formFile)), std::istreambuf_iterator<char>());
    const std::string description = qorfuzz::WriteScratch("data/Interface/windows/CreditsMenu.xml", form);
    const std::string publisher =
        (kind & 4) != 0 ? qorfuzz::WriteScratch("data/XML/QorCredits.xml", "<Credits/>") : std::string();
    if (qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance())
    {
        resources->ClearCache();
    }
    const std::wstring savedLanguage = g_sLanguage;
    const wchar_t* languages[] = {L"en", L"de"};
    g_sLanguage = languages[(kind >> 1) & 1];

    auto menu = std::make_unique<qorgame::CCreditsMenu>();
    menu->Load(L"form.xml", flags);
    for (int round = 0; round < 2; ++round)
    {
        menu->Open();
        PauseCreditsFrames(*menu, kind, 10);
        for (int i = 0; i < 4; ++i)
        {
            menu->NextPage();
            menu->Render();
        }
        for (int i = 0; i < 5; ++i)
        {
            menu->PreviousPage();
            menu->Render();
        }
        g_sLanguage = languages[((kind >> 1) + round + 1) & 1];
        menu->ReLoadTexts();
        menu->Render();
        menu->Close();
        PauseCreditsFrames(*menu, kind, 8);
    }
    menu->Release(0);
    menu->NextPage();
    menu->Update(0.1f, nullptr);
    menu->Render();
    menu.reset();

    g_sLanguage = savedLanguage;
    std::remove(description.c_str());
    if (!publisher.empty())
    {
        std::remove(publisher.c_str());
    }
}

} // namespace

void RunPauseAndCredits(uint8_t kind, uint32_t flags)
{
    CGame game;
    game.m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
    if ((kind & 1) == 0)
    {
        RunPauseMenu(kind, flags);
    }
    else
    {
        RunCredits(kind, flags);
    }
}
