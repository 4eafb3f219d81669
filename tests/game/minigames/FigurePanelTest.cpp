// The turning figures' rules without a scene, as timelines in 0.05 s frames: a turn takes half a second; a figure
// turned twice is as before; reload sends a figure turning down back up and lets one turning up finish; skip sends a
// figure turning away from its pattern position back and turns every other figure to the pattern; a figure sent
// back is counted where it rests. The win only on the exact pattern.

#include <gtest/gtest.h>

#include <cstdint>

#include "minigames/FigurePanel.h"

namespace
{

constexpr float kFrame = 0.05f;

// Frames of a player's turn of figure i (selected); true when it ended within them.
bool PlayerFrames(SFigurePanel& panel, int32_t i, int32_t frames)
{
    bool ended = false;
    for (int32_t f = 0; f < frames && !ended; ++f)
    {
        ended = panel.figures[i].Step(kFrame, true);
    }
    return ended;
}

void RunningFrames(SFigurePanel& panel, int32_t frames)
{
    for (int32_t f = 0; f < frames; ++f)
    {
        panel.StepRunning(kFrame);
    }
}

void ExpectRest(const SFigure& figure, bool down, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_FALSE(figure.IsTurning());
    EXPECT_EQ(figure.isDown, down);
    EXPECT_FLOAT_EQ(figure.Alpha(), down ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(*figure.turn.m_start, down ? 1.0f : 0.0f) << "the next turn starts from the rest alpha";
    EXPECT_FLOAT_EQ(*figure.turn.m_end, down ? 0.0f : 1.0f);
}

TEST(FigurePanelTest, PlayerTurnsTakeHalfASecondAndTwiceIsAsBefore)
{
    SFigurePanel panel;
    panel.Reset();
    EXPECT_FALSE(PlayerFrames(panel, 3, 5));
    EXPECT_TRUE(panel.figures[3].IsTurning());
    EXPECT_NEAR(panel.figures[3].Alpha(), 0.5f, 1e-4f);
    EXPECT_FALSE(panel.figures[3].isDown) << "counted down only when the turn ends";
    EXPECT_TRUE(PlayerFrames(panel, 3, 6));
    ExpectRest(panel.figures[3], true, "down after 0.5 s");
    EXPECT_TRUE(PlayerFrames(panel, 3, 11));
    ExpectRest(panel.figures[3], false, "turned twice");
    // A figure not selected does not advance.
    panel.figures[4].turn.m_forward = true;
    EXPECT_FALSE(panel.figures[4].Step(kFrame, false));
    ExpectRest(panel.figures[4], false, "not selected");
}

TEST(FigurePanelTest, ReloadAndSkipTimelines)
{
    struct Case
    {
        const char* what;
        bool startsDown;
        int32_t framesBefore;
        bool skip;
        bool endsDown;
    };
    // Figure 0's pattern position is down.
    const Case cases[] = {
        {"reload while turning down", false, 4, false, false},
        {"reload while turning up", true, 4, false, false},
        {"reload of a down figure at rest", true, 0, false, false},
        {"skip while turning up, away from the pattern", true, 3, true, true},
        {"skip while turning down, toward it", false, 3, true, true},
        {"skip of an up figure at rest", false, 0, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SFigurePanel panel;
        panel.Reset();
        if (c.startsDown)
        {
            ASSERT_TRUE(PlayerFrames(panel, 0, 11));
        }
        if (c.framesBefore > 0)
        {
            EXPECT_FALSE(PlayerFrames(panel, 0, c.framesBefore));
        }
        if (c.skip)
        {
            panel.StartSkip();
        }
        else
        {
            EXPECT_TRUE(panel.StartReload());
        }
        RunningFrames(panel, 12);
        EXPECT_FALSE(panel.AnyTurning());
        ExpectRest(panel.figures[0], c.endsDown, "figure 0");
        EXPECT_EQ(panel.IsSolved(), c.skip) << "skip turns every figure to the pattern";
    }
    // A reload with nothing down starts nothing.
    SFigurePanel idle;
    idle.Reset();
    EXPECT_FALSE(idle.StartReload());
}

TEST(FigurePanelTest, WinOnlyOnTheExactPattern)
{
    SFigurePanel panel;
    panel.Reset();
    EXPECT_FALSE(panel.IsSolved());
    int32_t down = 0;
    for (int32_t i = 0; i < SFigurePanel::kFigures; ++i)
    {
        if (SFigurePanel::kPattern[i])
        {
            ++down;
            EXPECT_TRUE(PlayerFrames(panel, i, 11)) << i;
        }
    }
    EXPECT_EQ(down, 10);
    EXPECT_TRUE(panel.IsSolved());
    EXPECT_TRUE(PlayerFrames(panel, 2, 11));
    EXPECT_FALSE(panel.IsSolved()) << "one figure too many down";
}

} // namespace
