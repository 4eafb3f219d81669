#pragma once
// The exit question ("ExitWindow"): the player asked to leave the game. Its buttons run "ExitBCYes" and "ExitBCNo"
// (bound by the shell), which close the window with the answer; Escape while it stands runs "ExitBCNo". Yes leaves
// the game only once the disappear animation has ended. It flies in from (4, 584) and out to (-512, 4). Main thread
// only.

#include <cstdint>

#include "interface/OkNoticeWindow.h"
#include "shell/ShellWindows.h"

namespace qorgame
{

class CExitMenu : public COkNoticeWindow, public CShellShowWindow, public CShellAnswerWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"ExitWindow";
    // The game state a Yes queues: leave the game.
    static constexpr int32_t kLeaveGameState = 5;

    CExitMenu();
    ~CExitMenu() override = default;

    // The appear animation with the open sound; no answer yet. True.
    virtual bool Open();
    // The disappear animation with the close sound; quit 1 leaves the game at its end.
    virtual bool Close(int32_t quit);

    // Hidden: 0. Animating: the animation and the decorations without a cursor, 0. Still: the widgets with the
    // cursor, then the base's Escape; the widgets' result.
    int32_t Update(float dt, CMouseCursor* cursor) override;

    // The shell's opening and the commands' answer.
    void Show() override { Open(); }
    using CBaseWindowAnimation::Show;
    void CloseWithAnswer(int32_t answer) override { Close(answer); }

    int32_t GetQuit() const { return m_quit; }

protected:
    // The base's loading; still; hidden.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CBaseWindowAnimation::LoadProperty;
    // Quit 1 queues the leaving of the game, when the game object exists.
    void OnDisappearEnd() override;
    // Escape while it stands answers No.
    bool TakesEscape() const override { return m_showState == kShowStill; }
    void CloseByEscape() override;

    int32_t m_quit = 0;
};

} // namespace qorgame
