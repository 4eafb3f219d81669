// The flickering stars of back 22 drawn on Mesa as the game draws them, inside the whole program: the reset
// arrangement and the won arrangement after the cycle table's clicks, each written as a PNG and probed at stars of
// known colours (at least half bright through the flicker).

#include <gtest/gtest.h>

#include <vector>

#include "core/Random.h"
#include "minigames/Level_e8B22_mg.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Probe;

class FlickerStarsGlTest : public qortest::DemoClassTest<CLevel_e8B22_mg, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B22_mg* Stars() { return Level(); }
    Point StarPoint(int32_t star) { return ScenePoint(SceneFile(), Stars()->GetStar(star).m_position); }
    // The pixel's strongest channel is the colour's: blue, red, or for gold red and green over blue.
    static void ExpectColour(const qortest::SPixel& p, int32_t colour, const char* what)
    {
        switch (colour)
        {
            case SFlickerStarsBoard::kBlue:
                EXPECT_GT(p.b, p.r + 40) << what;
                break;
            case SFlickerStarsBoard::kRed:
                EXPECT_GT(p.r, p.g + 40) << what;
                EXPECT_GT(p.r, p.b + 40) << what;
                break;
            case SFlickerStarsBoard::kGold:
                EXPECT_GT(p.g, p.b + 40) << what;
                EXPECT_GT(p.r, p.b + 40) << what;
                break;
            default:
                EXPECT_GT(p.b, 90) << what;
                EXPECT_NEAR(p.r, p.b, 30) << what;
                break;
        }
    }
};

} // namespace

TEST_F(FlickerStarsGlTest, TheResetAndTheWonArrangementsArePicturedAsTheGameDrawsThem)
{
    qorcore::SeedRand(22);
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Stars(), nullptr);
    Frames(4);
    // After the reset: star 20 blue, star 1 red, star 2 gold, star 12 white.
    const qortest::SAppFrame start = Picture("flicker-stars-start.png");
    ExpectColour(Probe(start, StarPoint(19)), SFlickerStarsBoard::kBlue, "star 20 blue");
    ExpectColour(Probe(start, StarPoint(0)), SFlickerStarsBoard::kRed, "star 1 red");
    ExpectColour(Probe(start, StarPoint(1)), SFlickerStarsBoard::kGold, "star 2 gold");
    ExpectColour(Probe(start, StarPoint(11)), SFlickerStarsBoard::kWhite, "star 12 white");

    // The manuscript opened at its place: the order of the colours, blue first; a click there closes it.
    Click(RecordPoint(SceneFile(), L"e8b22manuskript"));
    Frames(2);
    const qortest::SAppFrame manuscript = Picture("flicker-stars-manuscript.png");
    ExpectColour(Probe(manuscript, ScenePoint(SceneFile(), {-535.0f, 0.0f, 90.0f})), SFlickerStarsBoard::kBlue,
                 "blue first on the manuscript");
    Click(RecordPoint(SceneFile(), L"e8b22manuskript"));
    EXPECT_NE(Value(L"find", L"open_manuskript_e8b22mg"), 1) << "closed";

    // The wing's scripted solve.
    Solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Stars()->IsWon()) << "the counts did not win";
    MoveTo(Point{5, 5});
    Frames(2);
    const qortest::SAppFrame solved = Picture("flicker-stars-solved.png");
    for (int32_t star : {0, 2, 11, 19})
    {
        ExpectColour(Probe(solved, StarPoint(star)), Stars()->GetBoard().colours[static_cast<size_t>(star)],
                     "a star in its won colour");
    }
    ExpectNoErrors();
}
