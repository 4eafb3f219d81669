// The windows of the game's menus: the input is a form file and the shared decoration file (separated by a zero
// byte), written to the scratch folder, where the logic's general data folder finds the second. A window on the
// animated base loads them over the null GPU layer, opens (decorations started, alpha with its dim), runs frames of
// a scripted mouse with a cursor and without one, closes, loads again, draws and is released. The first byte picks
// the pointer's path (bits 0 to 2), the load flags (bit 3: 0x8) and whether a logic exists (bit 4). With bit 5 the
// window is one of the message windows and pop-ups, picked by the next byte, opened through the shell's opening
// with a game object beside it (over the recording shell layer, so a folder to show is only checked), given texts,
// closed by the pad, the skip mode and code, and driven through its whole show animation; a kind byte with bits 6
// and 7 at 10 picks the title book instead, its spreads and page list in place of the decoration file.
// Otherwise bits 6 and 7 pick: neither, the window on the animated base and then the text layers (dialog window and
// cut-scene interface) over the same form; both, the same with the developer skip on for the text layers and the
// slide-in notices over the form as well; bit 7 alone, the play menu, the start-over question or the main menu
// instead, picked by the next byte (with its bits 4 to 7 all set, the strategy guide, its page file in place of the
// decoration file); bit 6 alone, the input is instead the help message window's form, the character list, a help
// chain file and a voice-state script (zero bytes between them): every chain of the file is started and played
// through frames whose voice states follow the script, with the Close button's command, other messages asked for
// and shown, a language reload and the chains finished.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/objects/ScriptedMouse.h"
#include "input/BaseInputGamepad.h"
#include "interface/BadWindowModeMenu.h"
#include "interface/BaseWindowAnimation.h"
#include "interface/BeyondMenu.h"
#include "interface/CongratulationsMenu.h"
#include "interface/ExitMenu.h"
#include "interface/GameMsgWnd.h"
#include "interface/HelpMessageWindow.h"
#include "interface/NoSoundMenu.h"
#include "interface/UserDestroyMenu.h"
#include "interface/WinMenu.h"
#include "logic/LogicGlobals.h"
#include "objects/MouseCursor.h"
#include "objects/ScriptFunctions.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "resources/BaseResourcesManager.h"
#include "saves/InfoPlayer.h"
#include "sound/GameSoundSystem.h"
#include "shell/Game.h"
#include "shell/ShellPlatformNull.h"
#include "support/FontRenderSystem.h"
#include "support/FuzzSupport.h"

// The text layers' windows over the same form (TextWindowsFuzz.cpp).
void RunTextWindows(uint8_t pick, uint32_t flags);
// The slide-in notices over the same form (NoticesFuzz.cpp).
void RunNotices(uint8_t pick, uint32_t flags);
// The panel's book-page and goal notices, with the notices above.
void RunPanelNotices(uint8_t pick, uint32_t flags);
// The panel's collection, morphing-object and magic-machine notices, with the notices above.
void RunCollectionNotices(uint8_t pick, uint32_t flags);
// The play menu and the start-over question over the same form (MenuWindowsFuzz.cpp).
void RunMenuWindows(uint8_t kind, uint32_t flags);
// The title book over the same form, with its spreads and page list in the rest (TitleBookFuzz.cpp).
void RunTitleBook(uint8_t kind, uint32_t flags, const std::string& rest);
// The in-game panel's found-object counter and bonus-game window over the same form, in place of the message
// windows when bits 6 and 7 of the message windows' kind byte are 01 (PanelWindowsFuzz.cpp).
void RunPanelWindows(uint8_t kind, uint32_t flags);
// The strategy guide over the same form, with its page file in the rest (GuideFuzz.cpp).
void RunGuide(uint8_t kind, uint32_t flags, const std::string& pages);
// The extras window over the same form, in place of the message windows when bits 6 and 7 of their kind byte are
// 11 (ExtrasFuzz.cpp).
void RunExtras(uint8_t kind, uint32_t flags);

namespace
{

std::unique_ptr<qorgame::CBaseWindowAnimation> MakeMessageWindow(uint8_t kind)
{
    switch (kind % 8)
    {
        case 0:
            return std::make_unique<qorgame::CGameMsgWnd>();
        case 1:
            return std::make_unique<qorgame::CExitMenu>();
        case 2:
            return std::make_unique<qorgame::CUserDestroyMenu>();
        case 3:
            return std::make_unique<qorgame::CNoSoundMenu>();
        case 4:
            return std::make_unique<qorgame::CBadWindowModeMenu>();
        case 5:
            return std::make_unique<qorgame::CBeyondMenu>();
        case 6:
            return std::make_unique<qorgame::CCongratulationsMenu>();
        default:
            return std::make_unique<qorgame::CWinMenu>();
    }
}

// Opens the window as the shell does, with texts and a folder to show where it takes them.
void OpenMessageWindow(qorgame::CBaseWindowAnimation& window, const std::wstring& text)
{
    if (auto* box = dynamic_cast<qorgame::CGameMsgWnd*>(&window))
    {
        box->SetMessage(text, text);
        box->SetOpenOnClose(text.c_str());
    }
    if (auto* popup = dynamic_cast<qorgame::CInfoPopupWindow*>(&window))
    {
        popup->SetTexts(text, text, L"", text);
    }
    if (auto* show = dynamic_cast<CShellShowWindow*>(&window))
    {
        show->Show();
    }
    if (auto* show = dynamic_cast<CShellShowProfileWindow*>(&window))
    {
        show->Show(text);
    }
}

// Closes the window by code where it still stands.
void CloseMessageWindow(qorgame::CBaseWindowAnimation& window)
{
    if (auto* box = dynamic_cast<qorgame::CGameMsgWnd*>(&window))
    {
        box->Close();
    }
    else if (auto* exit = dynamic_cast<qorgame::CExitMenu*>(&window))
    {
        exit->CloseWithAnswer(1);
    }
    else if (auto* popup = dynamic_cast<qorgame::CInfoPopupWindow*>(&window))
    {
        popup->Close();
    }
    else if (auto* notice = dynamic_cast<qorgame::CUserDestroyMenu*>(&window))
    {
        notice->Close();
    }
    else if (auto* notice = dynamic_cast<qorgame::CNoSoundMenu*>(&window))
    {
        notice->Close();
    }
    else if (auto* notice = dynamic_cast<qorgame::CBadWindowModeMenu*>(&window))
    {
        notice->Close();
    }
    else if (auto* win = dynamic_cast<qorgame::CWinMenu*>(&window))
    {
        win->Close();
    }
}

void RunMessageWindow(uint8_t kind, uint32_t flags, const std::string& form)
{
    qorplatform::CShellPlatformNull shell;
    qorplatform::SetShellPlatform(&shell);
    {
        CGame game;
        auto window = MakeMessageWindow(kind);
        window->Load(L"form.xml", flags);
        std::wstring text;
        for (size_t i = 0; i < form.size() && i < 40; ++i)
        {
            text += static_cast<wchar_t>(form[i] & 0x7f);
        }
        qorgame::CMouseCursor cursor;
        qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
        for (int round = 0; round < 2; ++round)
        {
            OpenMessageWindow(*window, text);
            for (int i = 0; i < 10; ++i)
            {
                pad->ClearStateButtons(true);
                if (i == 8)
                {
                    // Pad A on the first round, pad B and the skip mode on the second.
                    pad->SetStateButton(static_cast<unsigned char>(round + 1), 4, true);
                    qorgame::DebugSkipMode = round * 2;
                }
                window->Update(0.1f, (i & 1) != 0 ? &cursor : nullptr);
                window->Render();
                qorgame::DebugSkipMode = 0;
            }
            CloseMessageWindow(*window);
            window->ReLoadTexts();
            for (int i = 0; i < 6; ++i)
            {
                window->Update(0.1f, &cursor);
                window->Render();
            }
        }
        window->Release(0);
    }
    qorplatform::SetShellPlatform(nullptr);
}

// Voice states from the input's script, one byte a question, the script starting again at its end.
class CHelpFuzzVoices : public qorgame::CGameSoundSystem
{
public:
    explicit CHelpFuzzVoices(std::string script) : m_script(std::move(script)) {}
    int IsState(const std::wstring&) override
    {
        if (m_script.empty())
        {
            return 4;
        }
        const int state = static_cast<uint8_t>(m_script[m_next % m_script.size()]) % 5;
        ++m_next;
        return state;
    }
    void Stop(const std::wstring&, float) override {}

private:
    std::string m_script;
    size_t m_next = 0;
};

void RunHelpWindow(const std::string& form, const std::string& characters, const std::string& chains,
                   const std::string& script)
{
    if (qorfuzz::WriteScratch("data/help.xml", form).empty() ||
        qorfuzz::WriteScratch("data/dataepisode_08_01/data/text/help_message/character_list.xml", characters).empty() ||
        qorfuzz::WriteScratch("data/chains.xml", chains).empty())
    {
        return;
    }
    qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(qorfuzz::ScratchPath("data").c_str(),
                                                                       qorfile::RESOURCE_ALL);
    CHelpFuzzVoices voices(script);
    SetLogicGameSoundSystem(&voices);
    {
        CLogic logic;
        logic.m_GamePart = 1;
        logic.m_bLogTextsForSound = !script.empty() && (script[0] & 1) != 0;
        g_pCurrentLogic = &logic;
        logic.LoadHelpMessageChain(L"chains.xml");
        CBaseEpisod episode;
        auto window = std::make_shared<CHelpMessageWindow>();
        logic.m_pHelpMessageWindow = window;
        window->LoadForm(L"help.xml", 9);
        std::vector<std::wstring>& pending = qorgame::GetCurrentPlayer().GetCurrentEpisode().HelpMessages;
        pending.clear();
        qorgame::CScriptFunctions* commands = qorgame::CGlobalScriptSystemGetInstance();
        int frame = 0;
        for (const auto& [name, chain] : logic.m_HelpMessageChains)
        {
            pending.push_back(name);
            window->StartChain(&episode, name);
            for (int i = 0; i < 40; ++i, ++frame)
            {
                window->Update(0.1f + static_cast<float>(frame % 3), nullptr);
                window->Render();
                if (frame % 11 == 10)
                {
                    commands->ExecuteCommandVoid(L"CloseHelpMessage");
                }
            }
            window->IsShowing(name, name, name);
            window->ReLoadTexts();
        }
        pending.push_back(L"unknown");
        window->ShowMessage(&episode, L"Ann", L"key", L"voice", L"talk", L"", 0.5f, true);
        window->Update(0.5f, nullptr);
        window->Close(false);
        window->SetEpisod(&episode);
        window->FinishChain();
        window->SetEpisod(nullptr);
        pending.clear();
        window->Release(0);
        logic.m_pHelpMessageWindow.reset();
        g_pCurrentLogic = nullptr;
    }
    SetLogicGameSoundSystem(nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    if ((pick & 0xC0) == 0x40)
    {
        const std::string form = input.Until('\0');
        const std::string characters = input.Until('\0');
        const std::string chains = input.Until('\0');
        const std::string script = input.Rest();
        {
            qorfuzz::CFontRenderSystem rs(nullptr);
            if (rs.Get() != nullptr)
            {
                RunHelpWindow(form, characters, chains, script);
            }
        }
        qorgame::GlobalScriptSystemDestroy();
        qorfuzz::EndInput();
        return 0;
    }
    const bool menus = (pick & 32) == 0 && (pick & 0xC0) == 0x80;
    const uint8_t kind = (pick & 32) != 0 || menus ? input.Byte() : 0;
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
            if ((pick & 32) != 0 && (kind & 0xC0) == 0x80)
            {
                RunTitleBook(kind, flags, decorations);
            }
            else if ((pick & 32) != 0 && (kind & 0xC0) == 0x40)
            {
                RunPanelWindows(kind, flags);
            }
            else if ((pick & 32) != 0 && (kind & 0xC0) == 0xC0)
            {
                RunExtras(kind, flags);
            }
            else if ((pick & 32) != 0)
            {
                RunMessageWindow(kind, flags, form);
            }
            else if (menus && (kind & 0xF0) == 0xF0)
            {
                RunGuide(kind, flags, decorations);
            }
            else if (menus)
            {
                RunMenuWindows(kind, flags);
            }
            else
            {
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
                if ((pick & 0xC0) == 0xC0)
                {
                    RunNotices(pick, flags);
                    RunPanelNotices(pick, flags);
                    RunCollectionNotices(pick, flags);
                }
            }
            g_pCurrentLogic = nullptr;
        }
    }
    qorcore::GlobalGamepadDestroy();
    qorgame::GlobalScriptSystemDestroy();
    qorfuzz::EndInput();
    return 0;
}
