// The button sequence's rules without a scene: what is left of the presses after a run of them and when the last
// one wins, a press's flash and its end, and the glows' rise and fall with their limits.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "scenes/ButtonSequenceBoard.h"

namespace
{

using SequenceBoard = SButtonSequenceBoard;

// Button n (1 to 9) pressed and its press run to its end; the step that ended it.
SequenceBoard::SPressStep PressToEnd(SequenceBoard& board, int32_t n)
{
    board.StartPress(n - 1);
    SequenceBoard::SPressStep step = board.AdvancePress(0.2f);
    EXPECT_FALSE(step.ended) << "button " << n << ": a press runs a third of a second";
    step = board.AdvancePress(0.2f);
    EXPECT_TRUE(step.ended) << "button " << n;
    return step;
}

TEST(ButtonSequenceRulesTest, PressesKeepOnlyAPrefixOfTheSequenceAndTheNinthRightOneWins)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> buttons; // 1 to 9
        std::vector<int32_t> left;    // indices
        bool solved;                  // by the last press
    };
    const std::vector<Case> cases = {
        {"the right nine", {1, 1, 1, 1, 5, 5, 5, 2, 2}, {0, 0, 0, 0, 4, 4, 4, 1, 1}, true},
        {"a fifth 1", {1, 1, 1, 1, 1}, {}, false},
        {"a fifth 1 starts nothing", {1, 1, 1, 1, 1, 5}, {}, false},
        {"5 first", {5}, {}, false},
        {"right so far", {1, 1, 1, 1, 5}, {0, 0, 0, 0, 4}, false},
        {"a wrong one, then a right start", {3, 1}, {0}, false},
        {"a 2 too early", {1, 1, 1, 1, 5, 5, 2}, {}, false},
        {"the last one wrong", {1, 1, 1, 1, 5, 5, 5, 2, 9}, {}, false},
    };
    for (const Case& c : cases)
    {
        SequenceBoard board;
        board.Reset();
        SequenceBoard::SPressStep last;
        for (int32_t n : c.buttons)
        {
            last = PressToEnd(board, n);
        }
        EXPECT_EQ(board.presses, c.left) << c.name;
        EXPECT_EQ(last.solved, c.solved) << c.name;
        EXPECT_EQ(last.button, c.buttons.back() - 1) << c.name;
        EXPECT_FALSE(board.pressing) << c.name;
        EXPECT_EQ(board.pressed, -1) << c.name;
        // The pressed button stays hovered after its press, except after the win.
        EXPECT_EQ(board.hovered, c.solved ? -1 : c.buttons.back() - 1) << c.name;
    }
}

TEST(ButtonSequenceRulesTest, APressFlashesUpToOneAtItsHalfAndBackWithinAThirdOfASecond)
{
    struct Step
    {
        float seconds; // since the previous step
        float flash;
        bool ended;
    };
    const std::vector<Step> steps = {
        {0.05f, 0.3f, false}, {0.1f, 0.9f, false}, {0.05f, 0.8f, false}, {0.1f, 0.2f, false}, {0.05f, 0.0f, true},
    };
    SequenceBoard board;
    board.Reset();
    board.StartPress(4);
    float elapsed = 0.0f;
    for (const Step& s : steps)
    {
        elapsed += s.seconds;
        const SequenceBoard::SPressStep step = board.AdvancePress(s.seconds);
        EXPECT_EQ(step.ended, s.ended) << elapsed;
        EXPECT_EQ(step.button, 4) << elapsed;
        if (!s.ended)
        {
            EXPECT_NEAR(step.flash, s.flash, 1e-5f) << elapsed;
            EXPECT_TRUE(board.pressing) << elapsed;
        }
    }
    EXPECT_FLOAT_EQ(SequenceBoard::FlashAlpha(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(SequenceBoard::FlashAlpha(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(SequenceBoard::FlashAlpha(0.75f), 0.5f);
    // A new press starts its flash over.
    board.StartPress(1);
    EXPECT_FLOAT_EQ(board.pressTime, 0.0f);
    EXPECT_EQ(board.pressed, 1);
}

TEST(ButtonSequenceRulesTest, GlowsRiseAndFallAtTheirRateWithinZeroAndTheirMaximum)
{
    struct Case
    {
        const char* name;
        float alpha;
        bool lit;
        float seconds;
        float after;
    };
    const std::vector<Case> cases = {
        {"rises", 0.0f, true, 0.1f, 0.7f},
        {"stops at the maximum", 0.7f, true, 0.1f, SequenceBoard::kGlowMax},
        {"falls", 0.8f, false, 0.1f, 0.1f},
        {"stops at 0", 0.1f, false, 0.1f, 0.0f},
        {"an out glow stays out", 0.0f, false, 0.5f, 0.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(SequenceBoard::StepGlow(c.alpha, c.lit, c.seconds), c.after, 1e-5f) << c.name;
    }
}

} // namespace
