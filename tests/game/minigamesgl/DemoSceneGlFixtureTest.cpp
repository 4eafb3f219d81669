// The GL side of the shared scene fixture, checked on the demo's puzzle wing and the hall's shelf: the wing entered
// through the hall's arch and drawn as the game draws it, written as a PNG with its niches and its arch where the
// fixture's points say; a region's picture over its location. Also the program's registration as several CTest
// entries.

#include <gtest/gtest.h>

#include "support/DemoSceneGlFixture.h"
#include "support/TestShards.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;
using qortest::demoscene::kHall;
using qortest::demoscene::kShelf;
using qortest::demoscene::kWing;

// The wing picture's colours: an empty niche's slate and the hall's wood through the arch; the shelf region's
// background between its boards.
constexpr uint32_t kWingNiche = 0x4A5470;
constexpr uint32_t kWingArchWood = 0x5A3A1C;
constexpr uint32_t kShelfRegionBack = 0x5A3A1B;

class DemoSceneGlFixtureTest : public qortest::DemoSceneGlTest
{
};

} // namespace

TEST(MiniGamesGlProgram, EachCTestEntryRunsItsShareOfTheTests)
{
    qortest::ExpectRunAsCTestShard();
}

// The wing, entered through the hall's arch with the pointer, drawn whole: two empty niches and its arch
// where the scene points lie; then the shelf's region, opened from the hall, drawn over it.
TEST_F(DemoSceneGlFixtureTest, TheWingAndARegionArePicturedAsTheGameDrawsThem)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    const qortest::SAppFrame wing = Picture("demo-scene-wing.png");
    EXPECT_TRUE(Near(Probe(wing, ScenePoint(kWing, {552.0f, 0.0f, 62.0f})), ProbeRgb(kWingNiche), 16))
        << "slot 51's niche (the last of the fourth row)";
    EXPECT_TRUE(Near(Probe(wing, ScenePoint(kWing, {552.0f, 0.0f, -196.0f})), ProbeRgb(kWingNiche), 16))
        << "slot 90's niche";
    EXPECT_TRUE(Near(Probe(wing, RecordPoint(kWing, L"TPO_demo_hall.xml")), ProbeRgb(kWingArchWood), 16))
        << "the arch back to the hall";

    Click(RecordPoint(kWing, L"TPO_demo_hall.xml"));
    WaitForScene(kHall);
    EXPECT_EQ(OpenRegion(kHall, L"shelf_zone"), kShelf);
    Frames(20);
    const qortest::SAppFrame region = Picture("demo-scene-shelf.png");
    EXPECT_TRUE(Near(Probe(region, RecordPoint(kShelf, L"shelf_back")), ProbeRgb(kShelfRegionBack), 24))
        << "the region's background";
    CloseRegion();
    EXPECT_EQ(Top(), kHall);
    ExpectNoErrors();
}
