// The object toggles of back 8's hidden-object region 1, without a scene: the lock, the free toggles before the
// mini-game is active, the solution test after each fade, the reload during a fade and after the win, the skip and
// the clamped drawing alpha.

#include <gtest/gtest.h>

#include <vector>

#include "scenes/ObjectToggles.h"

namespace
{
constexpr float kFrame = 1.0f / 60.0f;
constexpr int32_t kJug = 7;
constexpr int32_t kHat = 9;
constexpr int32_t kBroom = 11;

// Frames until the running fade has ended; the last frame's answer.
SObjectToggles::EStep Settle(SObjectToggles& toggles)
{
    SObjectToggles::EStep step = SObjectToggles::EStep::Busy;
    for (int32_t i = 0; i < 100 && (toggles.fading || toggles.skipping); ++i)
    {
        step = toggles.Step(kFrame, false);
    }
    return step;
}

// Toggles each object in turn, active; the answers of the fades' last frames.
std::vector<SObjectToggles::EStep> ToggleAll(SObjectToggles& toggles, const std::vector<int32_t>& objects)
{
    std::vector<SObjectToggles::EStep> answers;
    for (int32_t object : objects)
    {
        EXPECT_EQ(toggles.Press(object, true), SObjectToggles::EPress::Toggle);
        answers.push_back(Settle(toggles));
    }
    return answers;
}
} // namespace

TEST(ObjectTogglesRules, NothingReactsUntilThePieceIsInPlaceAndTwoTogglesComeBeforeTheText)
{
    SObjectToggles toggles;
    toggles.Start(false);
    ASSERT_EQ(toggles.items.size(), 12u);
    for (const SToggleItem& item : toggles.items)
    {
        EXPECT_FALSE(item.clickable || item.shown);
        EXPECT_EQ(item.alpha, 0.0f);
    }
    EXPECT_EQ(toggles.Step(kFrame, false), SObjectToggles::EStep::Idle);
    toggles.Unlock();
    for (const SToggleItem& item : toggles.items)
    {
        EXPECT_TRUE(item.clickable);
    }
    toggles.Start(true);
    EXPECT_TRUE(toggles.items[0].clickable) << "a start with the piece in place";

    // Not active: two toggles, then the text; once active, toggles again.
    EXPECT_EQ(toggles.Press(kJug, false), SObjectToggles::EPress::Toggle);
    EXPECT_EQ(toggles.Step(kFrame, false), SObjectToggles::EStep::Busy) << "no clicks during a fade";
    EXPECT_NEAR(toggles.items[kJug].alpha, 4.0f * kFrame, 1e-6f);
    Settle(toggles);
    EXPECT_EQ(toggles.Press(kHat, false), SObjectToggles::EPress::Toggle);
    Settle(toggles);
    EXPECT_EQ(toggles.toggles, 2);
    EXPECT_EQ(toggles.Press(kBroom, false), SObjectToggles::EPress::Text);
    EXPECT_FALSE(toggles.fading);
    EXPECT_EQ(toggles.Press(kBroom, true), SObjectToggles::EPress::Toggle);

    // The done value stops everything, a running fade included.
    const float alpha = toggles.items[kBroom].alpha;
    EXPECT_EQ(toggles.Step(kFrame, true), SObjectToggles::EStep::Busy);
    EXPECT_EQ(toggles.items[kBroom].alpha, alpha);
}

TEST(ObjectTogglesRules, OnlyTheJugHatAndBroomWinAndOnlyWhenAFadeEnds)
{
    struct SCase
    {
        std::vector<int32_t> objects;
        SObjectToggles::EStep last;
    };
    const SCase cases[] = {
        {{kJug, kHat, kBroom}, SObjectToggles::EStep::Solved},
        {{kBroom, kJug, kHat}, SObjectToggles::EStep::Solved},
        {{kJug, kHat}, SObjectToggles::EStep::Busy},
        {{0, kJug, kHat, kBroom}, SObjectToggles::EStep::Busy},
        {{kJug, 3, kHat, kBroom, 3}, SObjectToggles::EStep::Solved},
        {{kJug, kJug, kHat, kBroom}, SObjectToggles::EStep::Busy},
    };
    for (const SCase& c : cases)
    {
        SObjectToggles toggles;
        toggles.Start(true);
        const std::vector<SObjectToggles::EStep> answers = ToggleAll(toggles, c.objects);
        for (size_t i = 0; i + 1 < answers.size(); ++i)
        {
            EXPECT_EQ(answers[i], SObjectToggles::EStep::Busy) << c.objects.size() << " objects, step " << i;
        }
        EXPECT_EQ(answers.back(), c.last) << c.objects.size() << " objects";
        EXPECT_EQ(toggles.solved, c.last == SObjectToggles::EStep::Solved);
        EXPECT_EQ(toggles.toggles, static_cast<int32_t>(c.objects.size()));
    }
}

TEST(ObjectTogglesRules, AReloadHidesAllButTheRunningFadeEndsShownAndOnceSolvedTheReloadIsRefused)
{
    SObjectToggles toggles;
    toggles.Start(true);
    ToggleAll(toggles, {kJug, kHat});
    // Two presses in one click (overlapping triangles): the last in list order is the one that fades.
    toggles.Press(3, true);
    toggles.Press(kBroom, true);
    toggles.Step(kFrame, false);
    EXPECT_TRUE(toggles.Reload());
    for (const SToggleItem& item : toggles.items)
    {
        EXPECT_FALSE(item.shown);
        EXPECT_EQ(item.alpha, 0.0f);
    }
    EXPECT_EQ(Settle(toggles), SObjectToggles::EStep::Busy);
    for (int32_t i = 0; i < SObjectToggles::kItems; ++i)
    {
        EXPECT_EQ(toggles.items[static_cast<size_t>(i)].shown, i == kBroom) << i;
    }
    EXPECT_EQ(toggles.items[kBroom].alpha, 1.0f);

    // Solved: the reload would leave a blank cupboard that takes no clicks, so it changes nothing.
    ToggleAll(toggles, {kJug, kHat});
    ASSERT_TRUE(toggles.solved);
    EXPECT_FALSE(toggles.Reload());
    EXPECT_TRUE(toggles.items[kJug].shown && toggles.items[kHat].shown && toggles.items[kBroom].shown);
    EXPECT_EQ(toggles.items[kJug].alpha, 1.0f);
}

TEST(ObjectTogglesRules, TheSkipBringsTheSolutionInAThirdOfASecondWithoutAWinAndTheDrawingClampsItsAlphas)
{
    SObjectToggles toggles;
    toggles.Start(true);
    ToggleAll(toggles, {0, kJug});
    toggles.Skip();
    int32_t frames = 0;
    while (toggles.skipping && frames < 100)
    {
        EXPECT_EQ(toggles.Step(kFrame, false), SObjectToggles::EStep::Busy) << "the skip is no win";
        ++frames;
        if (frames == 15)
        {
            // A quarter second in: the shown jug was driven past 1, the shown picture is still above 0, the hidden
            // hat on its way up.
            EXPECT_GT(toggles.items[kJug].alpha, 1.0f);
            EXPECT_EQ(toggles.DrawAlpha(kJug, 1.0f), 1.0f);
            EXPECT_EQ(toggles.DrawAlpha(kJug, 0.5f), 0.5f) << "the entry's alpha is the lower";
            EXPECT_LT(toggles.items[5].alpha, 0.0f);
            EXPECT_EQ(toggles.DrawAlpha(5, 1.0f), 0.0f);
            EXPECT_NEAR(toggles.items[kHat].alpha, 1.0f, 0.02f);
        }
    }
    EXPECT_EQ(frames, 20) << "a third of a second";
    EXPECT_TRUE(toggles.solved);
    for (int32_t i = 0; i < SObjectToggles::kItems; ++i)
    {
        const SToggleItem& item = toggles.items[static_cast<size_t>(i)];
        EXPECT_EQ(item.alpha, item.target ? 1.0f : 0.0f) << i;
    }
    EXPECT_FALSE(toggles.items[kHat].shown) << "the skip shows, it does not toggle";
    EXPECT_EQ(toggles.DrawAlpha(-1, 1.0f), 0.0f);
}
