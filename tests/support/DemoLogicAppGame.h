#pragma once
// The game object's stand-in for runs that play a part's content inside the whole program. To the application it
// is the game: while the test has made a logic current and the logic has asked for no other state, each frame
// updates that logic and draws the cut-scene or the episode, as the game's play state does. To the logic it is the
// recording game of LogicFlowFakes.h: the states it asks for are kept, and asking for one ends the play state (the
// game leaves play for the menus). The application makes it through the maker Install() sets and owns it;
// Current() reaches it while it lives.

#include <memory>
#include <string>

#include "app/AppGameLink.h"
#include "play/Logic.h"
#include "render/RenderSystemWinClassic.h"
#include "support/LogicFlowFakes.h"

namespace qortest
{

class CDemoLogicAppGame : public CAppGameLink, public CRecordingLogicGame
{
public:
    // The game's play state, as the application asks for it (the cursor is drawn in every state but loading).
    static constexpr int kPlayState = 7;

    CDemoLogicAppGame() { Instance() = this; }
    ~CDemoLogicAppGame() override
    {
        if (Instance() == this)
        {
            Instance() = nullptr;
        }
    }

    static void Install()
    {
        SetAppGameMaker([]() -> std::unique_ptr<CAppGameLink> { return std::make_unique<CDemoLogicAppGame>(); });
    }
    static void Uninstall() { SetAppGameMaker(nullptr); }
    static CDemoLogicAppGame* Current() { return Instance(); }

    bool Init() override { return true; }
    bool StartGame() override { return true; }
    bool Update(float seconds) override
    {
        if (Playing())
        {
            g_pCurrentLogic->Update(seconds);
        }
        return true;
    }
    bool Render() override
    {
        CLogic* logic = g_pCurrentLogic;
        if (!Playing() || logic->m_FadeMode == 2)
        {
            return true;
        }
        if (logic->m_StepState == 1 && logic->m_pRolik)
        {
            // The clip is drawn without the depth test, and the test stays off after it without a push.
            qorcore::CBaseRenderSystem* rs = qorcore::CGlobalRenderSystemGetInstance();
            rs->SetGlobalZEnable(false, false);
            logic->m_pRolik->Render();
            rs->SetGlobalZEnable(false, false);
        }
        else if (logic->m_StepState == 3 && logic->m_pEpisod)
        {
            logic->m_pEpisod->Render();
        }
        return true;
    }
    bool Release() override { return true; }
    void Pause() override {}
    void UnPause() override {}
    bool ReInit() override { return true; }
    bool ReInitChangeFov() override { return true; }
    bool ReLoadTexts() override { return true; }
    int GetState() override { return kPlayState; }
    bool IsSkipMode() override { return false; }
    bool IsWindowsCursor() override { return false; }
    bool IsRegisteredWindow(const std::wstring&) override { return false; }
    // The one set of window questions answers both the application and the logic: no window is shown or opened.
    bool IsInOrderList(const std::wstring&) override { return false; }
    bool OpenModalWindow(const std::wstring&, const std::wstring&) override { return false; }

private:
    bool Playing() const { return g_pCurrentLogic != nullptr && states.empty(); }
    static CDemoLogicAppGame*& Instance()
    {
        static CDemoLogicAppGame* instance = nullptr;
        return instance;
    }
};

} // namespace qortest
