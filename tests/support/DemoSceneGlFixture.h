#pragma once
// The GL side of the shared scene fixture (DemoSceneFixture.h has the usage): the driver's operations over the whole
// program, started in this process on the demo data root with the program's wiring and drawn on Mesa's software
// renderer, so that a picture is the frame exactly as the game draws it (the scenes, an open region over its
// location, the in-game panel, the windows and the cursor, which only the application frame puts together). Input
// goes through the window layer's messages and the recording input layer; each frame is one pass of the program's
// main loop (0.05 s; a longer frame is several passes). `Picture (name)` writes the frame just presented as a PNG in
// the test's working folder and returns its pixels for probes. The game saves through the shell here, so saving and
// resuming, and touch, are the headless side's; a GL test uses them only there. Programs with this fixture take the
// GL flag (leak detection off).
//
// One program start per process. The start to the main menu is a third of a class test's time, so a test that sets
// `reusesProgram` (the class tests, the walk) plays on the program the previous such test left instead of a new one.
// A test that passed, holds no key or button, and stands in the game or at the main menu hands the program on: the
// game is taken back to the main menu as the pause menu's exit takes it (the logic's fade out, which saves the game
// and stops the episode and its sounds, then the main menu opened), and passes run until the menu stands in its menu
// state with no modal window, as a fresh start leaves it. The next test starts the game over there: the player's
// profile becomes the one the fresh program's player had at its main menu (a player's start-over keeps the
// achievements, the played and found lists, the difficulty and the clocks, which a fresh program has not), the main
// game's slot and the logic's episode state are reset as the start-over menu resets them, the random generator is
// seeded as the program's start seeds it, and the game is entered as before. The logic keeps the part's scenes
// loaded, as a player's start-over does: every scene starts a visit from its file's state and the saves in the
// profile, which the start-over emptied; the new game empties the in-game panel, which lives as long as the program.
// The null audio layer never ends a sound, so the one-shots of the game before, which sound output would have ended,
// are stopped at the menu (else they fill the sound system's sixteen slots over a few tests and a later sound cannot
// start). A test that failed, or a game left anywhere else (a modal window, a clip the fade cannot end, an error or
// a warning logged while going back, a loop of the game still playing at the menu), ends the program and the next
// test starts a fresh one; so does a test without `reusesProgram` (the start screen, the menus, the options), and a
// test that sets up its own render system calls `ReleaseKeptProgram()` first. The picture a test writes is the one a
// fresh program writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "GameWiring.h"
#include "core/Random.h"
#include "sound/BaseSoundSystem.h"
#include "sound/Sound.h"
#include "sound/SoundSystemWinClassic.h"
#include "core/TextConvert.h"
#include "menus/MainMenu.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "support/DemoProgram.h"
#include "support/DemoSceneFixture.h"

namespace qortest
{

// The program a passed test handed on, and the profile its player had when the fresh program reached its main menu.
struct SKeptDemoProgram
{
    std::unique_ptr<CDemoProgram> program;
    qorgame::SInfoPlayer freshPlayer;
    // The looping sounds the fresh program played at its main menu (its music).
    std::set<std::wstring> freshLoops;
    bool releaseAtEnd = false;
};
// The files of the looping sounds that hold a slot of the sound system and play.
inline std::set<std::wstring> PlayingLoops()
{
    std::set<std::wstring> loops;
    qorsound::CBaseSoundSystem* sound = qorsound::CGlobalSoundSystemGetInstance();
    for (int slot = 0; sound != nullptr && slot < sound->GetNumSources(); ++slot)
    {
        const qorsound::SSoundSource source = sound->GetSourceInfo(slot);
        if (!source.bFree && source.pSound != nullptr && source.pSound->IsLoop() &&
            source.pSound->IsState() == qorsound::SOURCE_PLAY)
        {
            loops.insert(source.pSound->GetFileName());
        }
    }
    return loops;
}
inline SKeptDemoProgram& KeptDemoProgram()
{
    static SKeptDemoProgram kept;
    return kept;
}
// The handed-on program ended, and the program's wiring removed with it; nothing when none is kept.
inline void ReleaseKeptProgram()
{
    SKeptDemoProgram& kept = KeptDemoProgram();
    if (kept.program)
    {
        kept.program.reset();
        RemoveGameWiring();
    }
}
// Ends the handed-on program when the test program ends, before the process's own objects go.
class CKeptDemoProgramRelease : public ::testing::EmptyTestEventListener
{
    void OnTestProgramEnd(const ::testing::UnitTest&) override { ReleaseKeptProgram(); }
};

class DemoSceneGlTest : public ::testing::Test, public CDemoSceneDriver
{
protected:
    void SetUp() override
    {
        const std::filesystem::path root = DataRootDir();
        ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
        SKeptDemoProgram& kept = KeptDemoProgram();
        if (reusesProgram && kept.program)
        {
            program = std::move(kept.program);
            reused = true;
        }
        else
        {
            ReleaseKeptProgram();
            InstallGameWiring();
            program = std::make_unique<CDemoProgram>(root);
        }
        log = std::make_unique<LogCapture>();
    }
    void TearDown() override
    {
        log.reset();
        if (reusesProgram && !HasFailure() && HandOn())
        {
            return;
        }
        program.reset();
        RemoveGameWiring();
    }

    // --- The side's frame.
    void Frame(float seconds) override
    {
        const int passes = std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
        elapsed += passes * kFrameSeconds;
        ASSERT_TRUE(program->harness.Frames(passes)) << "the program's loop ended";
    }
    void PointerTo(Point at) override
    {
        EXPECT_FALSE(touch) << "touch runs on the headless side";
        ASSERT_TRUE(program->harness.MovePointer(at.first, at.second));
    }
    void PointerButton(int button, bool down) override
    {
        EXPECT_FALSE(touch) << "touch runs on the headless side";
        qorplatform::SWindowMessage message;
        message.code = button == kRight ? (down ? qorplatform::kMsgRButtonDown : qorplatform::kMsgRButtonUp)
                                        : (down ? qorplatform::kMsgLButtonDown : qorplatform::kMsgLButtonUp);
        message.x = program->harness.Input().cursorX;
        message.y = program->harness.Input().cursorY;
        (button == kRight ? program->harness.Input().rightDown : program->harness.Input().leftDown) = down;
        ASSERT_TRUE(program->harness.Post(message));
    }
    void KeyState(uint8_t key, bool down) override
    {
        qorplatform::SWindowMessage message;
        message.code = down ? qorplatform::kMsgKeyDown : qorplatform::kMsgKeyUp;
        message.key = key;
        program->harness.Input().keys[key] = down ? 0x80 : 0;
        ASSERT_TRUE(program->harness.Post(message));
    }
    CLogic& Running() override { return *g_pCurrentLogic; }
    // Started, past the start screen and the menu's intro, into the main game, past its intro clip, to the hall.
    void StartToHall() override
    {
        if (reused)
        {
            StartOver();
        }
        else
        {
            program->StartToMenu();
            ASSERT_FALSE(HasFatalFailure());
            KeptDemoProgram().freshPlayer = qorgame::GetCurrentPlayer();
            KeptDemoProgram().freshLoops = PlayingLoops();
        }
        program->EnterGame();
        ASSERT_FALSE(HasFatalFailure());
        // Clips decode on the video worker in real time, and passes that are not drawn go by fast: the bound is in
        // passes, so it is wide enough for a loaded machine.
        RunUntil(1200, [&] { return Running().m_StepState == 3 && Settled(demoscene::kHall); });
        ASSERT_TRUE(Settled(demoscene::kHall)) << "the hall did not show";
    }

    // The frame just presented, written as `name` (a PNG in the working folder); its pixels.
    SAppFrame Picture(const std::string& name) { return program->Screen(name.c_str()); }
    // No error and no warning line in the run's log (the log shown when the test failed).
    void ExpectNoErrors() { ExpectCleanLog(log->Text()); }

    std::unique_ptr<CDemoProgram> program;
    std::unique_ptr<LogCapture> log;
    // Whether this test plays on a program an earlier test handed on.
    bool reused = false;

private:
    // A new game on the handed-on program, which stands at its main menu: the fresh program's profile, the main
    // game's slot started over as the start-over menu does it, and the random generator seeded as the start seeds
    // it.
    void StartOver()
    {
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player = KeptDemoProgram().freshPlayer;
        player.CurrentEpisode = 0;
        player.ResetCurrentEpisode();
        ASSERT_NE(g_pCurrentLogic, nullptr);
        g_pCurrentLogic->ResetEpisodeState();
        qorcore::SeedRand(static_cast<unsigned>(std::time(nullptr)));
        program->clicksAbovePanel = true;
    }
    // The game taken back to its main menu and the program kept for the next test; false (nothing kept) when the
    // program cannot go on from where the test left it.
    bool HandOn()
    {
        const int passes = program->harness.FrameCount();
        std::string why = ReturnToMainMenu();
        if (why.empty())
        {
            std::cout << "[ program  ] handed on, back at the main menu in "
                      << program->harness.FrameCount() - passes << " passes" << std::endl;
            SKeptDemoProgram& kept = KeptDemoProgram();
            kept.program = std::move(program);
            if (!kept.releaseAtEnd)
            {
                kept.releaseAtEnd = true;
                ::testing::UnitTest::GetInstance()->listeners().Append(new CKeptDemoProgramRelease);
            }
            return true;
        }
        std::cout << "[ program  ] not handed on: " << why << std::endl;
        return false;
    }
    // Empty when the game is back at its main menu as a fresh start leaves it; else what stood in the way.
    std::string ReturnToMainMenu()
    {
        CAppHarness& harness = program->harness;
        if (g_pGame == nullptr || harness.App() == nullptr)
        {
            return "the program did not start";
        }
        const qorplatform::CInputPlatformNull& input = harness.Input();
        if (input.leftDown || input.rightDown ||
            std::any_of(std::begin(input.keys), std::end(input.keys), [](uint8_t key) { return key != 0; }))
        {
            return "a key or a button is held";
        }
        LogCapture returning;
        if (g_pGame->GetState() == G_GAME_PROCESS)
        {
            if (g_pCurrentLogic == nullptr || g_pGame->IsModalWindowOpen())
            {
                return "a modal window is open over the game";
            }
            g_pCurrentLogic->RequestBackToMainMenu();
        }
        else if (g_pGame->GetState() == G_MAIN_MENU && g_pGame->IsModalWindowOpen())
        {
            return "a modal window is open over the main menu";
        }
        else if (g_pGame->GetState() != G_MAIN_MENU)
        {
            return "the game is in state " + std::to_string(g_pGame->GetState());
        }
        const auto atMenu = []
        {
            auto* menu = CGame::GetWindow<qorgame::CMainMenu>(qorgame::CMainMenu::kWindowName).get();
            return g_pGame->GetState() == G_MAIN_MENU && !g_pGame->IsModalWindowOpen() && menu != nullptr &&
                   menu->GetState() == qorgame::CMainMenu::kStateMenu;
        };
        for (int guard = 0; guard < 400 && !atMenu(); ++guard)
        {
            if (!harness.Frame())
            {
                return "the program's loop ended";
            }
        }
        if (!atMenu())
        {
            return "the main menu did not come back";
        }
        if (!harness.MovePointer(program->rest.first, program->rest.second) || !harness.Frames(10))
        {
            return "the program's loop ended";
        }
        // The null audio layer never ends a sound, so every one-shot the game played still holds one of the sound
        // system's slots, where sound output would have ended it long ago; a fresh program has played only a few.
        // They end here, the menu's loops go on.
        qorsound::CBaseSoundSystem* sound = qorsound::CGlobalSoundSystemGetInstance();
        for (int slot = 0; sound != nullptr && slot < sound->GetNumSources(); ++slot)
        {
            const qorsound::SSoundSource source = sound->GetSourceInfo(slot);
            if (!source.bFree && source.pSound != nullptr && !source.pSound->IsLoop())
            {
                source.pSound->Stop(0.0f);
            }
        }
        // A loop of the game that still plays over the main menu is not the menu a fresh start shows.
        for (const std::wstring& loop : PlayingLoops())
        {
            if (KeptDemoProgram().freshLoops.count(loop) == 0)
            {
                return "the game's loop " + qorcore::WideToUtf8String(loop) + " plays at the main menu";
            }
        }
        std::istringstream lines(returning.Text());
        std::string line, faults;
        while (std::getline(lines, line))
        {
            // A mini-game left unsolved says so as the game leaves it, as it does for a player who quits there.
            const bool unsolvedLeft = line.find("Started, but not finished minigame") != std::string::npos;
            if ((line.find("WARNING") != std::string::npos && !unsolvedLeft) || !ErrorLines(line).empty())
            {
                faults += "\n" + line;
            }
        }
        return faults.empty() ? std::string() : "going back logged:" + faults;
    }
};

} // namespace qortest
