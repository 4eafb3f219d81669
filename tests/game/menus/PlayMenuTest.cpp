// The play menu as the game object opens it: what each mode shows and enables from the profile, the dimmed bonus
// caption through the fades, the fade to dark that enters the game, each choice (slot, names, difficulty choice,
// closing), the gamepad's focus moves, repeat and A-button, and the cheat key that opens the bonus part.

#include <gtest/gtest.h>

#include <cmath>

#include "MenusFixture.h"

using namespace menutest;

namespace
{


const std::initializer_list<const wchar_t*> kNormalButtons = {L"BGame", L"BBonus", L"BStartNewSE", L"BStartNewCE"};
const std::initializer_list<const wchar_t*> kRunButtons = {L"BGameCollection", L"BBonusCollection"};

} // namespace

TEST_F(MenuWindows, ModeAndProfileDecideWhatTheMenuShowsAndEnables)
{
    struct Case
    {
        bool extras;
        bool partFinished;
        int32_t bonusCompletions;
        bool slot0Game, slot1Game;
        // Expected: the bonus choice of the mode enabled (BBonus, or the bonus run), the image, the start-overs.
        bool bonusChoice, bonusImage, startOverMain, startOverBonus;
    };
    const Case cases[] = {
        {false, false, 0, false, false, false, false, false, false},
        {false, true, 0, true, false, true, true, true, false},
        {false, true, 2, true, true, true, true, true, true},
        {false, false, 1, false, true, false, false, false, true},
        {true, true, 0, true, true, false, false, true, true},
        {true, true, 1, false, false, true, true, false, false},
        {true, false, 1, false, false, true, true, false, false},
    };
    for (const Case& c : cases)
    {
        const std::string what = std::string(c.extras ? "extras" : "normal") + " bonus " +
                                 std::to_string(c.partFinished) + " completions " +
                                 std::to_string(c.bonusCompletions) + " slots " + std::to_string(c.slot0Game) +
                                 std::to_string(c.slot1Game);
        qorgame::GetCurrentPlayer().Clear();
        qorgame::GetCurrentPlayer().PartFinished = c.partFinished;
        qorgame::GetCurrentPlayer().FinishState2 = c.bonusCompletions;
        if (c.slot0Game)
        {
            HoldsGame(0);
        }
        if (c.slot1Game)
        {
            HoldsGame(1);
        }
        // A slot with only one of its names holds no game.
        qorgame::GetCurrentPlayer().Episodes[2].StepName = L"Step_001";
        buttons.clear();
        CTestPlayMenu& menu = OpenPlay(c.extras);
        EXPECT_EQ(menu.GetShowState(), qorgame::CPlayMenu::kShowStill) << what;
        for (const wchar_t* name : kNormalButtons)
        {
            EXPECT_EQ(buttons[name].GetVisible(), !c.extras) << what;
        }
        for (const wchar_t* name : kRunButtons)
        {
            EXPECT_EQ(buttons[name].GetVisible(), c.extras) << what;
        }
        EXPECT_EQ(buttons[c.extras ? L"BBonusCollection" : L"BBonus"].GetEnable(), c.bonusChoice) << what;
        EXPECT_TRUE(buttons[L"BGameCollection"].GetEnable()) << what;
        EXPECT_EQ(menu.GetChild(L"BonusImage")->GetVisible(), c.bonusImage) << what;
        EXPECT_EQ(buttons[L"BStartNewSE"].GetEnable(), c.startOverMain) << what;
        EXPECT_EQ(buttons[L"BStartNewCE"].GetEnable(), c.startOverBonus) << what;
        // The caption follows the bonus part's lock in both modes.
        EXPECT_EQ(menu.GetChild(L"TextBonus")->GetVisible(), c.partFinished) << what;
        EXPECT_EQ(menu.GetChild(L"TextBonus_dis")->GetVisible(), !c.partFinished) << what;
        game->CloseWindow(L"PlayWindow");
    }
}

TEST_F(MenuWindows, DimmedBonusCaptionKeepsItsShareOfTheWindowThroughBothFades)
{
    ASSERT_TRUE(game->OpenModalWindow(L"PlayWindow", L""));
    auto* menu = dynamic_cast<CTestPlayMenu*>(game->GetWindow(L"PlayWindow").get());
    ASSERT_NE(menu, nullptr);
    qorgame::CGUIBaseObject* caption = menu->GetChild(L"TextBonus_dis");
    EXPECT_FLOAT_EQ(menu->GetAlpha(), 0.0f);
    Frame();
    int frames = 0;
    while (menu->GetShowState() == qorgame::CPlayMenu::kShowAppearing && frames < 100)
    {
        menu->Update(kFrame, &cursor);
        ++frames;
        ASSERT_NEAR(caption->GetAlpha(), 0.55f * menu->GetAlpha(), 1e-6f) << "appear frame " << frames;
        ASSERT_NEAR(menu->GetScreenDim()->GetAlpha(), 0.7f * menu->GetAlpha(), 1e-6f);
        // The play menu only fades.
        ASSERT_FLOAT_EQ(menu->GetScaleX(), 1.0f);
    }
    EXPECT_EQ(frames, kAppearFrames);
    EXPECT_FLOAT_EQ(caption->GetAlpha(), 0.55f);
    menu->Close(qorgame::CPlayMenu::kCloseOnly);
    frames = 0;
    while (menu->GetShowState() == qorgame::CPlayMenu::kShowDisappearing && frames < 100)
    {
        menu->Update(kFrame, &cursor);
        ++frames;
        ASSERT_NEAR(caption->GetAlpha(), 0.55f * menu->GetAlpha(), 1e-6f) << "disappear frame " << frames;
    }
    EXPECT_EQ(frames, kDisappearFrames);
    EXPECT_FALSE(menu->GetVisible());
    EXPECT_FALSE(IsOpen(L"PlayWindow"));
    EXPECT_EQ(sounds.played, (std::vector<std::wstring>{L"I_Otkrytie_okna", L"I_Zakrytie_okna"}));
}

TEST_F(MenuWindows, FadeToDarkDrivesTheOverlayAndEntersTheGameWhenThePhaseReachesOne)
{
    // dt 1/16 reaches 1 exactly in the eighth frame; 0.3 overshoots and the overlay stays at 1.
    for (const float dt : {0.0625f, 0.3f})
    {
        game->m_stateQueue.clear();
        qorgame::GetCurrentPlayer().PartFinished = true;
        sounds.played.clear();
        CTestPlayMenu& menu = OpenPlay(false);
        sounds.played.clear();
        buttons[L"BBonus"].released = true;
        Run(menu, 1);
        EXPECT_EQ(qorgame::GetCurrentPlayer().CurrentEpisode, 1);
        EXPECT_EQ(menu.GetShowState(), qorgame::CPlayMenu::kShowFadingToDark);
        EXPECT_TRUE(sounds.played.empty()) << "the fade to dark is silent";
        EXPECT_FLOAT_EQ(game->m_globalDark->GetAlpha(), 0.0f);
        EXPECT_FLOAT_EQ(game->m_globalDarkVisible, 1.0f);
        const int frames = static_cast<int>(std::ceil(0.5f / dt));
        for (int i = 1; i <= frames; ++i)
        {
            EXPECT_TRUE(Queued().empty()) << dt << " frame " << i;
            EXPECT_TRUE(IsOpen(L"PlayWindow")) << dt << " frame " << i;
            menu.Update(dt, &cursor);
            EXPECT_FLOAT_EQ(game->m_globalDark->GetAlpha(), std::min(2.0f * dt * static_cast<float>(i), 1.0f))
                << dt << " frame " << i;
            EXPECT_FLOAT_EQ(game->m_globalDarkVisible, 1.0f);
        }
        EXPECT_EQ(Queued(), std::vector<int32_t>{G_START_GAME}) << dt;
        EXPECT_FALSE(IsOpen(L"PlayWindow")) << dt;
        EXPECT_EQ(menu.GetShowState(), qorgame::CPlayMenu::kShowStill);
    }
}

TEST_F(MenuWindows, ReturnToTheStateMachineQueuesOnlyFromTheMenuOrThePlayingGame)
{
    const struct
    {
        int32_t state;
        std::vector<int32_t> queued;
    } cases[] = {{G_MAIN_MENU, {G_BACK_TO_MENU}}, {G_GAME_PROCESS, {G_BACK_TO_MENU}}, {G_START_GAME, {}}};
    for (const auto& c : cases)
    {
        game->m_stateQueue.clear();
        game->m_state = c.state;
        CTestPlayMenu& menu = OpenPlay(false);
        menu.Close(qorgame::CPlayMenu::kCloseToMainMenu);
        Run(menu, 8, 0.0625f);
        EXPECT_EQ(Queued(), c.queued) << c.state;
        EXPECT_FALSE(IsOpen(L"PlayWindow")) << c.state;
    }
}

TEST_F(MenuWindows, EachChoiceSelectsItsSlotAndLeavesItsWay)
{
    enum class EWay
    {
        Dark,       // fades to dark, the game entered
        Difficulty, // stays still under the difficulty choice
        Close,      // disappears, nothing entered
    };
    struct Case
    {
        const char* what;
        bool extras;
        const wchar_t* button; // released; null for a key or pad button
        unsigned char key;
        uint8_t padButton;
        bool newGamePending;
        int32_t slot;
        EWay way;
    };
    const Case cases[] = {
        {"BGame", false, L"BGame", 0, 0, false, 0, EWay::Dark},
        {"BGame new game", false, L"BGame", 0, 0, true, 0, EWay::Difficulty},
        {"BBonus", false, L"BBonus", 0, 0, false, 1, EWay::Dark},
        {"main run", true, L"BGameCollection", 0, 0, false, 3, EWay::Dark},
        {"bonus run", true, L"BBonusCollection", 0, 0, false, 4, EWay::Dark},
        {"BClose", false, L"BClose", 0, 0, false, 2, EWay::Close},
        {"Escape", false, nullptr, qorplatform::kVkEscape, 0, false, 2, EWay::Close},
        {"pad B", true, nullptr, 0, kPadB, false, 2, EWay::Close},
    };
    for (const Case& c : cases)
    {
        qorgame::GetCurrentPlayer().Clear();
        qorgame::GetCurrentPlayer().PartFinished = true;
        qorgame::GetCurrentPlayer().FinishState2 = 1;
        qorgame::GetCurrentPlayer().MenuFlag = c.newGamePending;
        // Slot 2 marks "no slot chosen".
        qorgame::GetCurrentPlayer().CurrentEpisode = 2;
        game->m_stateQueue.clear();
        buttons.clear();
        CTestPlayMenu& menu = OpenPlay(c.extras);
        if (c.button != nullptr)
        {
            buttons[c.button].released = true;
        }
        Frame(c.key != 0 ? std::initializer_list<unsigned char>{c.key} : std::initializer_list<unsigned char>{},
              c.padButton);
        menu.Update(kFrame, &cursor);
        EXPECT_EQ(qorgame::GetCurrentPlayer().CurrentEpisode, c.slot) << c.what;
        const bool run = c.slot >= 3;
        EXPECT_EQ(qorgame::GetCurrentPlayer().Episodes[static_cast<size_t>(c.slot)].StepName,
                  run ? L"Step_002" : L"")
            << c.what;
        EXPECT_EQ(qorgame::GetCurrentPlayer().TempEpisodeName, run ? L"BonusPart" : L"") << c.what;
        EXPECT_EQ(IsOpen(L"SelectDifficultyWindow"), c.way == EWay::Difficulty) << c.what;
        switch (c.way)
        {
            case EWay::Dark:
                EXPECT_EQ(menu.GetShowState(), qorgame::CPlayMenu::kShowFadingToDark) << c.what;
                break;
            case EWay::Difficulty:
                EXPECT_EQ(menu.GetShowState(), qorgame::CPlayMenu::kShowStill) << c.what;
                Run(menu, 5);
                EXPECT_TRUE(IsOpen(L"PlayWindow")) << c.what;
                EXPECT_TRUE(menu.GetVisible()) << c.what;
                break;
            case EWay::Close:
                EXPECT_EQ(menu.GetShowState(), qorgame::CPlayMenu::kShowDisappearing) << c.what;
                Run(menu, kDisappearFrames);
                EXPECT_FALSE(IsOpen(L"PlayWindow")) << c.what;
                EXPECT_TRUE(Queued().empty()) << c.what;
                break;
        }
        game->CloseWindow(L"SelectDifficultyWindow");
        game->CloseWindow(L"PlayWindow");
    }
}

TEST_F(MenuWindows, GamepadMovesTheFocusAndTakesOverThePointer)
{
    struct Case
    {
        bool extras;
        bool startOverMain; // slot 0 holds a game
        bool bonusOpen;
        const wchar_t* before; // null: nothing focused
        uint8_t direction;
        const wchar_t* after;
        // Right is not taken while the bonus part is closed: no focus given, the pointer stays.
        bool taken = true;
    };
    const Case cases[] = {
        {false, true, true, nullptr, kPadRight, L"BGame"},
        {false, true, true, L"BGame", kPadRight, L"BBonus"},
        {false, true, false, L"BGame", kPadRight, L"BGame", false},
        {false, true, false, nullptr, kPadRight, L"", false},
        {false, true, true, L"BBonus", kPadLeft, L"BGame"},
        {false, true, true, L"BGame", kPadDown, L"BStartNewSE"},
        {false, false, true, L"BGame", kPadDown, L"BStartNewCE"},
        {false, true, true, L"BBonus", kPadDown, L"BStartNewCE"},
        {false, true, true, L"BStartNewCE", kPadLeft, L"BStartNewSE"},
        {false, true, true, L"BStartNewSE", kPadRight, L"BStartNewCE"},
        {false, true, true, L"BStartNewCE", kPadUp, L"BBonus"},
        {false, true, true, L"BStartNewSE", kPadUp, L"BGame"},
        {true, true, true, nullptr, kPadLeft, L"BGameCollection"},
        {true, true, true, L"BGameCollection", kPadRight, L"BBonusCollection"},
        {true, true, true, L"BBonusCollection", kPadLeft, L"BGameCollection"},
    };
    for (const Case& c : cases)
    {
        const std::string what = guitest::Narrow(c.before != nullptr ? c.before : L"none") + " pad " +
                                 std::to_string(c.direction) + (c.extras ? " extras" : "");
        qorgame::GetCurrentPlayer().Clear();
        qorgame::GetCurrentPlayer().PartFinished = c.bonusOpen;
        qorgame::GetCurrentPlayer().FinishState2 = 1;
        if (c.startOverMain)
        {
            HoldsGame(0);
        }
        HoldsGame(1);
        buttons.clear();
        CTestPlayMenu& menu = OpenPlay(c.extras);
        pad->SetIsInterfaceControl(c.before != nullptr);
        if (c.before != nullptr)
        {
            buttons[c.before].SetFocus(true);
        }
        cursor.SetPosition3D(qormath::Vec3<float>(40.0f, 0.0f, -100.0f), true);
        Frame({}, c.direction);
        menu.Update(kFrame, &cursor);
        EXPECT_EQ(Focused(c.extras ? kRunButtons : kNormalButtons), c.after) << what;
        EXPECT_EQ(pad->IsInterfaceControl(), c.taken || c.before != nullptr) << what;
        EXPECT_NEAR(cursor.GetPosition3D(true).z, c.taken ? 350.0f : -100.0f, 1.0f) << what;
        EXPECT_NEAR(cursor.GetPosition3D(true).x, 40.0f, 1.0f) << what;
        game->CloseWindow(L"PlayWindow");
    }
}

TEST_F(MenuWindows, HeldStickRepeatsEveryFifthOfASecondWhileAReleasedPadDirectionActsOnce)
{
    qorgame::GetCurrentPlayer().PartFinished = true;
    CTestPlayMenu& menu = OpenPlay(false);
    // A frame acted when it moved the pointer up to its height.
    const auto acted = [&](int released, int held, float dt) {
        cursor.SetPosition3D(qormath::Vec3<float>(0.0f, 0.0f, -100.0f), true);
        Frame({}, released, held);
        menu.Update(dt, &cursor);
        return std::abs(cursor.GetPosition3D(true).z - 350.0f) < 1.0f;
    };
    std::string held;
    for (int i = 0; i < 10; ++i)
    {
        held += acted(0, kStickRight, 0.0625f) ? 'x' : '.';
    }
    EXPECT_EQ(held, "x...x...x.");
    std::string released;
    released += acted(kPadRight, 0, 0.0625f) ? 'x' : '.';
    released += acted(kPadRight, 0, 0.0625f) ? 'x' : '.';
    released += acted(0, 0, 0.0625f) ? 'x' : '.';
    EXPECT_EQ(released, "xx.");
}

TEST_F(MenuWindows, GamepadAActsOnTheFocusedButton)
{
    struct Case
    {
        bool extras;
        const wchar_t* focused; // null: none
        int32_t slot;           // 2: no slot chosen
        int32_t showState;
        const wchar_t* startOverPart; // the question's text, null when it is not open
    };
    const Case cases[] = {
        {false, L"BGame", 0, qorgame::CPlayMenu::kShowFadingToDark, nullptr},
        {false, L"BBonus", 1, qorgame::CPlayMenu::kShowFadingToDark, nullptr},
        {false, L"BClose", 2, qorgame::CPlayMenu::kShowDisappearing, nullptr},
        {false, L"BStartNewSE", 2, qorgame::CPlayMenu::kShowStill, L"main?"},
        {false, L"BStartNewCE", 2, qorgame::CPlayMenu::kShowStill, L"bonus?"},
        {false, nullptr, 2, qorgame::CPlayMenu::kShowStill, nullptr},
        {true, L"BGameCollection", 3, qorgame::CPlayMenu::kShowFadingToDark, nullptr},
        {true, L"BBonusCollection", 4, qorgame::CPlayMenu::kShowFadingToDark, nullptr},
    };
    for (const Case& c : cases)
    {
        const std::string what = guitest::Narrow(c.focused != nullptr ? c.focused : L"none");
        qorgame::GetCurrentPlayer().Clear();
        qorgame::GetCurrentPlayer().PartFinished = true;
        qorgame::GetCurrentPlayer().FinishState2 = 1;
        qorgame::GetCurrentPlayer().CurrentEpisode = 2;
        HoldsGame(0);
        HoldsGame(1);
        buttons.clear();
        CTestPlayMenu& menu = OpenPlay(c.extras);
        pad->SetIsInterfaceControl(true);
        if (c.focused != nullptr)
        {
            buttons[c.focused].SetFocus(true);
        }
        Frame({}, kPadA);
        menu.Update(kFrame, &cursor);
        EXPECT_EQ(qorgame::GetCurrentPlayer().CurrentEpisode, c.slot) << what;
        EXPECT_EQ(menu.GetShowState(), c.showState) << what;
        EXPECT_EQ(IsOpen(L"GameStartOverWindow"), c.startOverPart != nullptr) << what;
        if (c.startOverPart != nullptr)
        {
            auto* question = dynamic_cast<qorgame::CGUILabel*>(
                game->GetWindow(L"GameStartOverWindow")->GetChild(L"LText"));
            EXPECT_EQ(question->GetText(), c.startOverPart) << what;
        }
        game->CloseWindow(L"GameStartOverWindow");
        game->CloseWindow(L"PlayWindow");
    }
}

TEST_F(MenuWindows, FocusIsDroppedWhenThePadLosesInterfaceControl)
{
    qorgame::GetCurrentPlayer().PartFinished = true;
    CTestPlayMenu& menu = OpenPlay(false);
    pad->SetIsInterfaceControl(true);
    buttons[L"BBonus"].SetFocus(true);
    Run(menu, 1);
    EXPECT_EQ(Focused(kNormalButtons), L"BBonus");
    pad->SetIsInterfaceControl(false);
    Run(menu, 1);
    EXPECT_EQ(Focused(kNormalButtons), L"");
}

TEST_F(MenuWindows, CheatKeyOpensTheBonusPartAndReopensTheMenuOnlyInCheatMode)
{
    for (const bool cheat : {false, true})
    {
        CAppConfig::GetInstance()->SetCheatOn(cheat, true);
        qorgame::GetCurrentPlayer().PartFinished = false;
        buttons.clear();
        CTestPlayMenu& menu = OpenPlay(false);
        EXPECT_FALSE(buttons[L"BBonus"].GetEnable());
        Frame({85});
        menu.Update(kFrame, &cursor);
        EXPECT_EQ(qorgame::GetCurrentPlayer().PartFinished, cheat) << cheat;
        EXPECT_EQ(menu.GetShowState(), cheat ? qorgame::CPlayMenu::kShowAppearing : qorgame::CPlayMenu::kShowStill)
            << cheat;
        EXPECT_EQ(buttons[L"BBonus"].GetEnable(), cheat) << cheat;
        EXPECT_EQ(menu.GetChild(L"TextBonus")->GetVisible(), cheat) << cheat;
        game->CloseWindow(L"PlayWindow");
    }
}

TEST_F(MenuWindows, ReleasedMenuDropsItsDecorationsWithItsChildren)
{
    const std::string path = dir / "game/data/Interface/windows/basewindowanimation.xml";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(qortest::WriteFileBytes(path, "<BaseWindowAnimation><Element Type='Feather' Name='Game_sel'/>"
                                              "<Element Type='Gear' Name='Bonus_sel'/></BaseWindowAnimation>"));
    qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    CTestPlayMenu& menu = Prepared<CTestPlayMenu>(L"PlayWindow");
    ASSERT_EQ(menu.GetFeathers().size(), 1u);
    ASSERT_EQ(menu.GetGears().size(), 1u);
    ASSERT_TRUE(game->OpenModalWindow(L"PlayWindow", L""));
    menu.Release(0);
    EXPECT_TRUE(menu.GetFeathers().empty());
    EXPECT_TRUE(menu.GetGears().empty());
    // A frame after the release moves nothing that is gone.
    Run(menu, 2);
    EXPECT_TRUE(menu.Render());
}
