// The library of back 11 drawn on Mesa as the game draws it, inside the whole program: the first bay, with the bays
// behind it framed in its open middle and the tiled floor running into the depth, and the fourth bay after a walk
// of three, the passed bays' hazy copies over the edges; each written as a PNG and probed. The perspective stays
// inside the design screen: the window's band above it stays black. The nearest bay's upper inner corners show its
// top shelf's books, with no pale pane over them.

#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/Level_e8B11_1.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The floor tile's two squares.
constexpr uint32_t kTileLight = 0x8A6440;
constexpr uint32_t kTileDark = 0x6A4A2E;

// Along a row near the picture's bottom edge, between the nearest bay's shelves: how often the floor turns from one
// square's colour to the other. A stretched, unrepeated tile shows one square there; the repeated floor several.
int FloorChanges(const qortest::SAppFrame& frame)
{
    const int y = frame.PlaneRow(-330.0f);
    int changes = 0;
    int last = 0;
    for (int x = frame.width * 30 / 100; x < frame.width * 70 / 100; x += 2)
    {
        const qortest::SPixel p = Probe(frame, x, y);
        const int kind = Near(p, ProbeRgb(kTileLight), 20) ? 1 : Near(p, ProbeRgb(kTileDark), 20) ? 2 : 0;
        if (kind != 0 && last != 0 && kind != last)
        {
            ++changes;
        }
        last = kind != 0 ? kind : last;
    }
    return changes;
}

// The spread of brightness at the nearest bay's two upper inner corners (the top shelf's last books beside the
// opening, left and right), which fills the view; the smaller of the two.
double CornerSpread(const qortest::SAppFrame& frame)
{
    double smallest = 1e9;
    for (const float x : {-480.0f, 445.0f})
    {
        smallest = std::min(smallest, qortest::BrightnessSpread(frame, frame.PlaneColumn(x), frame.PlaneRow(380.0f),
                                                                frame.PlaneColumn(x + 35.0f), frame.PlaneRow(300.0f)));
    }
    return smallest;
}

class LibraryWalkGlTest : public qortest::DemoClassTest<CLevel_e8B11_1, qortest::DemoSceneGlTest>
{
};

} // namespace

TEST_F(LibraryWalkGlTest, TheFirstAndTheFourthBayInPerspective)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B11_1* library = Level();
    ASSERT_NE(library, nullptr);
    MoveTo({683, 100});
    Frames(4);
    const qortest::SAppFrame first = Picture("library-bay-0.png");
    EXPECT_GE(FloorChanges(first), 2) << "the floor's tile repeats";
    EXPECT_GT(CornerSpread(first), 30.0) << "a pane over the first bay's upper corners";
    const auto band = qortest::TopBandPoints(first);
    ASSERT_FALSE(band.empty()) << "the window shows no band";
    for (const auto& [x, z] : band)
    {
        EXPECT_TRUE(Near(first.AtPlane(x, z), ProbeRgb(0x000000), 4)) << "the band at x " << x;
    }
    library->MoveSections(3);
    RunUntil(40, [&] { return library->GetMoveProgress() == 0.0f; });
    Frames(4);
    const qortest::SAppFrame fourth = Picture("library-bay-3.png");
    EXPECT_GE(FloorChanges(fourth), 2) << "the floor runs on under the fourth bay";
    EXPECT_GT(CornerSpread(fourth), 30.0) << "a pane over the fourth bay's upper corners";
    EXPECT_EQ(library->GetSection(), 3);
    ExpectNoErrors();
}
