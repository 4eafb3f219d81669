// The flip tiles of back 13's hidden-object region 1 played headless through the wing's door in slot 45 and the
// location's panel of tiles (tests/support/DemoSceneFixture.h): the shuffle leaves every back up, the four corners
// and the centre solve it (the win once, the value 3, the region closed, the door marked, kept after a save and
// resume, one collection item of kind 1 the first time); a click during a turn is ignored; a tap turns without the
// hover frame; the panel's reload reshuffles; the skip shows the fronts without the win and a reload after it changes
// nothing; another panel layout or a timed input block stops the clicks and the turn. Nothing may log an error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/Level_e8B13_hog_reg_1.h"
#include "support/DemoClassTest.h"

namespace
{

const wchar_t* const kTilesLocation = L"e8back_13_hog.xml";
const wchar_t* const kTilesZone = L"b13hog_reg1_zone";

class FlipTilesSceneTest : public qortest::DemoClassTest<CLevel_e8B13_hog_reg_1>
{
protected:
    CLevel_e8B13_hog_reg_1* Tiles() { return Level(); }
    // The wing's door, the location and its panel of tiles, as the wing's row opens them.
    void OpenTiles()
    {
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        // The first collection item of all opens the tutorial's pop-up, which the fixture's shell does not register.
        qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
        EXPECT_EQ(DoneValue(), 1) << "the door's value";
        ASSERT_EQ(Top(), SceneFile());
        ASSERT_NE(Tiles(), nullptr);
        ASSERT_EQ(Tiles()->GetTiles().size(), 9u);
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->m_eMode, 2) << "the region's start puts the panel into its mini-game layout";
    }
    Point TilePoint(int32_t tile)
    {
        return RecordPoint(SceneFile(), CScenePuzzleLevel::FormatName(L"tm_e8h13_pliposhka%d", tile + 1));
    }
    // The tiles showing their fronts, one bit a tile.
    int32_t Fronts()
    {
        int32_t bits = 0;
        for (int32_t i = 0; i < CLevel_e8B13_hog_reg_1::kTiles; ++i)
        {
            bits |= Tiles()->GetTiles()[static_cast<size_t>(i)].frontUp ? 1 << i : 0;
        }
        return bits;
    }
    // The win and the skip hand out the region's one collection item, of kind 1 (the counter of that kind), and the
    // fifth kind's hoard whole; the profile's collection records both.
    static void ExpectTheCollectionItem()
    {
        EXPECT_EQ(qorgame::GetCurrentPlayer().CollectionItems,
                  (std::vector<std::wstring>{L"e8h13r1_kollekciya", L"e8h13r1_kind5_collected"}));
        EXPECT_EQ(qorgame::GetCurrentPlayer().AchievementCounters[1].Value, 1);
        EXPECT_EQ(Collected(5), 12) << "the fifth kind's hoard";
    }
};

} // namespace

TEST_F(FlipTilesSceneTest, TheCornersAndTheCentreSolveItOnce)
{
    OpenTiles();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Fronts(), 0) << "the shuffle turns every tile to its back";
    EXPECT_FALSE(Tiles()->IsWon());

    // The wing's scripted solve: the centre and the four corners, no win before the last turn ends.
    const int32_t turns = SoundCount(L"b13hog_reg1_menyaem");
    Solve([&](size_t i) { ASSERT_EQ(ActionCount(SceneFile(), L"a_win_mg_e8h13r1"), 0) << i; });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Done());
    EXPECT_EQ(Fronts(), 0x1FF);
    EXPECT_TRUE(Tiles()->IsWon());
    EXPECT_EQ(SoundCount(L"b13hog_reg1_menyaem"), turns + 5);
    EXPECT_EQ(ActionCount(SceneFile(), L"a_win_mg_e8h13r1"), 1);
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_TRUE(DoorMarked());
    ExpectTheCollectionItem();

    // A second later the region closes back to the location; the panel comes back with it.
    EXPECT_TRUE(RunUntil(60, [&] { return Top() == kTilesLocation; })) << "the region stayed open";
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->m_eMode, 2);

    // Opened again, the solved value shows the fronts and takes no clicks.
    ASSERT_EQ(OpenRegion(kTilesLocation, kTilesZone), SceneFile());
    EXPECT_EQ(Fronts(), 0x1FF);
    Click(TilePoint(4));
    EXPECT_FALSE(Tiles()->IsAnimating());
    EXPECT_EQ(ActionCount(SceneFile(), L"a_win_mg_e8h13r1"), 1);

    SaveAndResume();
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_TRUE(DoorMarked());
    ExpectTheCollectionItem();
    ExpectNoErrors();
}

TEST_F(FlipTilesSceneTest, TurnsReloadSkipAndTheGates)
{
    OpenTiles();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B13_hog_reg_1* tiles = Tiles();

    // The centre turns itself and its four neighbours; a click at a corner during the turn is ignored.
    const int32_t turns = SoundCount(L"b13hog_reg1_menyaem");
    Click(TilePoint(4));
    ASSERT_TRUE(tiles->IsAnimating());
    Click(TilePoint(0));
    ASSERT_TRUE(RunUntil(20, [&] { return !tiles->IsAnimating(); }));
    EXPECT_EQ(SoundCount(L"b13hog_reg1_menyaem"), turns + 1);
    EXPECT_EQ(Fronts(), (1 << 1) | (1 << 3) | (1 << 4) | (1 << 5) | (1 << 7));

    // Another panel layout, or a timed input block, stops clicks and a running turn.
    Click(TilePoint(0));
    ASSERT_TRUE(tiles->IsAnimating());
    const float progress = tiles->GetFlipProgress();
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    const int32_t mode = panel->m_eMode;
    panel->m_eMode = 0;
    Frames(5);
    EXPECT_FLOAT_EQ(tiles->GetFlipProgress(), progress) << "the turn stands still";
    panel->m_eMode = mode;
    PauseSceneActions(SceneFile(), 500);
    Frames(3);
    EXPECT_FLOAT_EQ(tiles->GetFlipProgress(), progress) << "a timed input block stops it too";
    ASSERT_TRUE(RunUntil(40, [&] { return !tiles->IsAnimating(); }));
    EXPECT_EQ(Fronts(), (1 << 0) | (1 << 4) | (1 << 5) | (1 << 7)) << "tiles 0, 1 and 3 turned";

    // With touch input no hover frame shows, but a tap still turns the tiles; with the mouse the frame shows.
    Frames(CDemoSceneDriver::kClickGap);
    MoveTo(TilePoint(8));
    Frames(2);
    EXPECT_TRUE(tiles->GetTiles()[8].hover);
    SetTouch(true);
    MoveTo(TilePoint(6));
    Frames(2);
    for (const CLevel_e8B13_hog_reg_1::STile& tile : tiles->GetTiles())
    {
        EXPECT_FALSE(tile.hover);
    }
    Click(TilePoint(8));
    EXPECT_TRUE(tiles->IsAnimating());
    ASSERT_TRUE(RunUntil(20, [&] { return !tiles->IsAnimating(); }));
    EXPECT_EQ(Fronts(), (1 << 0) | (1 << 4) | (1 << 8)) << "tiles 5, 7 and 8 turned";
    SetTouch(false);

    // The panel's reload shuffles the solved grid again.
    Frames(CDemoSceneDriver::kClickGap);
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b13hog_reg1_reset"));
    EXPECT_EQ(Fronts(), 0);
    EXPECT_EQ(DoneValue(), 1);

    // The skip shows every front without the win; the value comes from the skip's own action.
    WaitForSkip();
    PanelButton(L"skip");
    ASSERT_TRUE(RunUntil(20, [&] { return tiles->IsWon(); }));
    EXPECT_EQ(Fronts(), 0x1FF);
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    EXPECT_EQ(ActionCount(SceneFile(), L"a_win_mg_e8h13r1"), 0);
    EXPECT_EQ(DoneValue(), 3);
    ExpectTheCollectionItem();
    // A reload now would leave a board nobody can play: it is refused.
    const int32_t resets = SoundCount(L"b13hog_reg1_reset");
    RunAction(SceneFile(), L"a_reload_minigame");
    EXPECT_EQ(SoundCount(L"b13hog_reg1_reset"), resets);
    EXPECT_EQ(Fronts(), 0x1FF);
    ExpectNoErrors();
}

// Overlapping pick meshes: of the tiles hit, the nearer centre wins, the lower index on a tie; tiles not hit never.
TEST(FlipTilesPick, OverlappingMeshesPickTheNearerCentre)
{
    using V = qorgame::Vec3f;
    const std::vector<V> centres = {V(0, 0, 0), V(100, 0, 0), V(50, 0, 0), V(200, 0, 0)};
    struct Case
    {
        std::vector<bool> hit;
        V point;
        int32_t picked;
    };
    const Case cases[] = {
        {{true, true, false, false}, V(40, 0, 0), 0},   // nearer to tile 0
        {{true, true, false, false}, V(60, 0, 5), 1},   // nearer to tile 1
        {{true, true, false, false}, V(50, 0, 0), 0},   // a tie: the lower index
        {{false, true, false, true}, V(0, 0, 0), 1},    // tile 0 not hit, however near
        {{true, true, true, false}, V(49, 0, 0), 2},    // the middle tile nearest
        {{false, false, false, false}, V(0, 0, 0), -1}, // nothing hit
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CLevel_e8B13_hog_reg_1::NearestHitTile(c.hit, centres, c.point), c.picked)
            << c.point.x << "," << c.point.z;
    }
}
