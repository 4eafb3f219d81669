// The start-over question: its text by part, its own dim and show animation, what yes does for each part (the slot
// reset, the difficulty choice after the main game's, the fade to dark before the bonus part), no and pad B, and the
// pad's focus moves.

#include <gtest/gtest.h>

#include "MenusFixture.h"

using namespace menutest;

namespace
{


std::wstring QuestionText(qorgame::CGUIForm& window)
{
    return dynamic_cast<qorgame::CGUILabel*>(window.GetChild(L"LText"))->GetText();
}

} // namespace

TEST_F(MenuWindows, StartOverAsksByPartAndScalesInWithItsDim)
{
    const struct
    {
        const wchar_t* parameter;
        int32_t part;
        const wchar_t* text;
    } cases[] = {{L"0", 0, L"main?"}, {L"1", 1, L"bonus?"}, {L"", 0, L"main?"}, {L"2", 0, L"main?"}};
    for (const auto& c : cases)
    {
        CTestStartOverMenu& question = OpenStartOver(c.parameter);
        EXPECT_EQ(question.GetPart(), c.part);
        EXPECT_EQ(QuestionText(question), c.text);
        game->CloseWindow(L"GameStartOverWindow");
    }
    // Another part has no question, and a yes to it does nothing.
    CTestStartOverMenu& question = OpenStartOver(L"0");
    sounds.played.clear();
    question.Open(2);
    EXPECT_EQ(QuestionText(question), L"");
    EXPECT_EQ(sounds.played, std::vector<std::wstring>{L"I_Otkrytie_okna"});
    ASSERT_NE(question.GetScreenDim(), nullptr);
    EXPECT_FLOAT_EQ(question.GetScaleX(), 0.2f);
    EXPECT_FLOAT_EQ(question.GetAlpha(), 0.0f);
    Frame();
    int frames = 0;
    while (question.GetShowState() == qorgame::CGameStartOverMenu::kShowAppearing && frames < 100)
    {
        question.Update(kFrame, &cursor);
        ++frames;
        ASSERT_NEAR(question.GetScaleZ(), 0.2f * (1.0f - question.GetAlpha()) + question.GetAlpha(), 1e-5f);
        ASSERT_NEAR(question.GetScreenDim()->GetAlpha(), 0.7f * question.GetAlpha(), 1e-6f);
    }
    EXPECT_EQ(frames, kAppearFrames);
    EXPECT_FLOAT_EQ(question.GetScaleX(), 1.0f);
    buttons[L"BYes"].released = true;
    Run(question, 1);
    EXPECT_EQ(question.GetShowState(), qorgame::CGameStartOverMenu::kShowStill);
    EXPECT_TRUE(question.GetVisible());
}

TEST_F(MenuWindows, StartOverYesWipesThePartsSlotAndLeadsOn)
{
    struct Case
    {
        const char* what;
        const wchar_t* parameter;
        bool pad; // yes by pad A on the focused BYes instead of a click
        int32_t slot;
    };
    const Case cases[] = {
        {"main game", L"0", false, 0},
        {"main game by pad", L"0", true, 0},
        {"bonus part", L"1", false, 1},
        {"bonus part by pad", L"1", true, 1},
    };
    for (const Case& c : cases)
    {
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.Clear();
        HoldsGame(0);
        HoldsGame(1);
        player.Episodes[0].CompletionCount = 3;
        player.ReservedFlag1 = 1;
        player.CurrentEpisode = 4;
        game->m_stateQueue.clear();
        buttons.clear();
        CTestStartOverMenu& question = OpenStartOver(c.parameter);
        Run(question, kAppearFrames);
        sounds.played.clear();
        if (c.pad)
        {
            pad->SetIsInterfaceControl(true);
            buttons[L"BYes"].SetFocus(true);
            Frame({}, kPadA);
            question.Update(kFrame, &cursor);
        }
        else
        {
            buttons[L"BYes"].released = true;
            Run(question, 1);
        }
        EXPECT_EQ(player.CurrentEpisode, c.slot) << c.what;
        EXPECT_EQ(player.Episodes[static_cast<size_t>(c.slot)].StepName, L"") << c.what;
        EXPECT_EQ(player.Episodes[static_cast<size_t>(1 - c.slot)].StepName, L"Step_005") << c.what;
        EXPECT_EQ(player.ReservedFlag1, 0) << c.what;
        EXPECT_EQ(question.GetAnswer(), qorgame::CGameStartOverMenu::kAnswerYes) << c.what;
        if (c.slot == 0)
        {
            // The main game's difficulty choice is compulsory and opens once the question has gone.
            EXPECT_TRUE(player.MenuFlag) << c.what;
            EXPECT_EQ(player.Episodes[0].CompletionCount, 3) << c.what;
            EXPECT_EQ(question.GetShowState(), qorgame::CGameStartOverMenu::kShowDisappearing) << c.what;
            EXPECT_EQ(sounds.played, std::vector<std::wstring>{L"I_Zakrytie_okna"}) << c.what;
            Run(question, kDisappearFrames - 1);
            EXPECT_FALSE(IsOpen(L"SelectDifficultyWindow")) << c.what;
            Run(question, 1);
            EXPECT_TRUE(IsOpen(L"SelectDifficultyWindow")) << c.what;
            EXPECT_TRUE(Queued().empty()) << c.what;
        }
        else
        {
            EXPECT_FALSE(player.MenuFlag) << c.what;
            EXPECT_EQ(question.GetShowState(), qorgame::CGameStartOverMenu::kShowFadingToDark) << c.what;
            EXPECT_TRUE(sounds.played.empty()) << c.what;
            Run(question, 7, 0.0625f);
            EXPECT_TRUE(Queued().empty()) << c.what;
            EXPECT_FLOAT_EQ(game->m_globalDark->GetAlpha(), 0.875f) << c.what;
            Run(question, 1, 0.0625f);
            EXPECT_EQ(Queued(), std::vector<int32_t>{G_START_GAME}) << c.what;
            EXPECT_FLOAT_EQ(game->m_globalDark->GetAlpha(), 1.0f) << c.what;
            EXPECT_FALSE(IsOpen(L"SelectDifficultyWindow")) << c.what;
        }
        EXPECT_FALSE(IsOpen(L"GameStartOverWindow")) << c.what;
        EXPECT_FALSE(question.GetVisible()) << c.what;
        EXPECT_EQ(question.GetAnswer(), qorgame::CGameStartOverMenu::kAnswerNone) << c.what;
        game->CloseWindow(L"SelectDifficultyWindow");
    }
}

TEST_F(MenuWindows, StartOverNoAndPadBOnlyCloseTheQuestion)
{
    const struct
    {
        const char* what;
        const wchar_t* button;
        uint8_t padButton;
        bool focusNo;
    } cases[] = {{"BNo", L"BNo", 0, false}, {"pad B", nullptr, kPadB, false}, {"pad A on BNo", nullptr, kPadA, true}};
    for (const auto& c : cases)
    {
        qorgame::GetCurrentPlayer().Clear();
        HoldsGame(0);
        game->m_stateQueue.clear();
        buttons.clear();
        CTestStartOverMenu& question = OpenStartOver(L"0");
        Run(question, kAppearFrames);
        if (c.button != nullptr)
        {
            buttons[c.button].released = true;
        }
        if (c.focusNo)
        {
            pad->SetIsInterfaceControl(true);
            buttons[L"BNo"].SetFocus(true);
        }
        Frame({}, c.padButton);
        question.Update(kFrame, &cursor);
        EXPECT_EQ(question.GetAnswer(), qorgame::CGameStartOverMenu::kAnswerNo) << c.what;
        EXPECT_EQ(question.GetShowState(), qorgame::CGameStartOverMenu::kShowDisappearing) << c.what;
        Run(question, kDisappearFrames);
        EXPECT_FALSE(IsOpen(L"GameStartOverWindow")) << c.what;
        EXPECT_FALSE(IsOpen(L"SelectDifficultyWindow")) << c.what;
        EXPECT_TRUE(Queued().empty()) << c.what;
        EXPECT_EQ(qorgame::GetCurrentPlayer().Episodes[0].StepName, L"Step_005") << c.what;
        EXPECT_FALSE(qorgame::GetCurrentPlayer().MenuFlag) << c.what;
    }
}

TEST_F(MenuWindows, StartOverPadMovesTheFocusBetweenYesAndNo)
{
    CTestStartOverMenu& question = OpenStartOver(L"1");
    Run(question, kAppearFrames);
    const struct
    {
        int released, held;
        const wchar_t* focused;
    } steps[] = {{0, kStickRight, L"BNo"}, {kPadLeft, 0, L"BYes"}, {0, kStickRight, L"BYes"}};
    for (const auto& step : steps)
    {
        cursor.SetPosition3D(qormath::Vec3<float>(-30.0f, 0.0f, 0.0f), true);
        Frame({}, step.released, step.held);
        question.Update(0.05f, &cursor);
        EXPECT_EQ(Focused({L"BYes", L"BNo"}), step.focused);
    }
    // The held stick waits for its repeat; the moves before took the pointer to height 300.
    EXPECT_NEAR(cursor.GetPosition3D(true).z, 0.0f, 1.0f);
    EXPECT_TRUE(pad->IsInterfaceControl());
    Frame({}, kPadLeft);
    question.Update(0.05f, &cursor);
    EXPECT_NEAR(cursor.GetPosition3D(true).z, 300.0f, 1.0f);
    EXPECT_NEAR(cursor.GetPosition3D(true).x, -30.0f, 1.0f);
}
