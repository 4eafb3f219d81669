// The stained glass's rules without a scene: set-up from the homes, the drag threshold, the snap and the drop on
// itself on both sides of their distances, the floor for drags, the lift that takes a placed piece out, a lifted
// piece sent home or elsewhere, a drag out of the window, the hop, the pick order, the reload and skip flights and
// the win test.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/StainedGlassBoard.h"

namespace
{

using GlassBoard = SStainedGlassBoard;
using GlassSound = SStainedGlassBoard::ESound;

int GlassRulesMidRandom()
{
    return 16383;
}

// Piece i's home at (10 i, 0, 1000), well away from every scatter point.
GlassBoard GlassRulesBoard()
{
    std::vector<qorgame::Vec3f> homes;
    for (int32_t i = 0; i < GlassBoard::kPieces; ++i)
    {
        homes.emplace_back(static_cast<float>(i) * 10.0f, 0.0f, 1000.0f);
    }
    GlassBoard board;
    board.ResetState();
    board.Setup(homes, &GlassRulesMidRandom);
    return board;
}

TEST(StainedGlassRulesTest, SetupScattersEveryPieceLooseAndFloatingAboutItsScatter)
{
    const GlassBoard board = GlassRulesBoard();
    ASSERT_EQ(board.pieces.size(), static_cast<size_t>(GlassBoard::kPieces));
    for (int32_t i = 0; i < GlassBoard::kPieces; ++i)
    {
        const GlassBoard::SPiece& piece = board.pieces[static_cast<size_t>(i)];
        EXPECT_EQ(board.order[static_cast<size_t>(i)], i);
        EXPECT_FLOAT_EQ(piece.m_vHome.x, static_cast<float>(i) * 10.0f) << "piece " << i;
        EXPECT_FLOAT_EQ(piece.m_vScatter.x, GlassBoard::kScatter[i].x) << "piece " << i;
        EXPECT_FLOAT_EQ(piece.m_vBase.z, GlassBoard::kScatter[i].z) << "piece " << i;
        EXPECT_FALSE(piece.m_bInserted) << "piece " << i;
        EXPECT_TRUE(piece.m_bFloating) << "piece " << i;
        EXPECT_LE(std::fabs(piece.Position().x - piece.m_vBase.x), GlassBoard::kFloatX) << "piece " << i;
        EXPECT_LE(std::fabs(piece.Position().z - piece.m_vBase.z), GlassBoard::kFloatZ) << "piece " << i;
    }
    EXPECT_FALSE(board.AllPlaced());
}

TEST(StainedGlassRulesTest, DistancesDecideTheDragTheSnapAndTheDropOnItself)
{
    struct Case
    {
        const char* name;
        float offset; // from the press point, or from the home
        bool expected;
    };
    const std::vector<Case> drags = {
        {"19 units stays a press", 19.0f, false},
        {"exactly 20 units stays a press", 20.0f, false},
        {"20.1 units drags", 20.1f, true},
    };
    for (const Case& c : drags)
    {
        GlassBoard board = GlassRulesBoard();
        board.Press(3, qorgame::Vec3f(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(board.DragBegins(qorgame::Vec3f(c.offset, 0.0f, 0.0f)), c.expected) << c.name;
    }
    const float snap = std::sqrt(GlassBoard::kSnap);
    const std::vector<Case> snaps = {
        {"let go on the home snaps", 0.0f, true},
        {"just inside the snap distance snaps", snap - 0.01f, true},
        {"just outside the snap distance floats", snap + 0.01f, false},
        {"far away floats", 200.0f, false},
    };
    for (const Case& c : snaps)
    {
        GlassBoard board = GlassRulesBoard();
        board.Press(4, board.pieces[4].Position());
        EXPECT_EQ(board.BeginDrag(board.pieces[4].Position()), GlassSound::Take) << c.name;
        const qorgame::Vec3f home = board.pieces[4].m_vHome;
        board.DragTo(qorgame::Vec3f(home.x + c.offset, 0.0f, home.z));
        EXPECT_EQ(board.ReleaseDrag(), c.expected ? GlassSound::Insert : GlassSound::Release) << c.name;
        EXPECT_EQ(board.pieces[4].m_bInserted, c.expected) << c.name;
        EXPECT_EQ(board.flying, c.expected) << c.name;
        EXPECT_EQ(board.pieces[4].m_bFloating, !c.expected) << c.name;
        EXPECT_EQ(board.carried, c.expected ? 4 : -1) << c.name;
        EXPECT_FALSE(board.dragging) << c.name;
    }
    const float drop = std::sqrt(GlassBoard::kDropInPlace);
    const std::vector<Case> drops = {
        {"dropped over its home is placed", 0.0f, true},
        {"dropped just inside is placed", drop - 0.01f, true},
        {"dropped just outside stays loose", drop + 0.01f, false},
    };
    for (const Case& c : drops)
    {
        GlassBoard board = GlassRulesBoard();
        board.Press(6, board.pieces[6].Position());
        board.LiftPressed(board.pieces[6].Position());
        ASSERT_EQ(board.lifted, 6) << c.name;
        board.pieces[6].m_vAt = qorgame::Vec3f(board.pieces[6].m_vHome.x, 0.0f, board.pieces[6].m_vHome.z + c.offset);
        EXPECT_FALSE(board.DropLiftedOnItself()) << c.name << ": not the last";
        EXPECT_EQ(board.pieces[6].m_bInserted, c.expected) << c.name;
        EXPECT_EQ(board.lifted, -1) << c.name;
        EXPECT_EQ(board.hover, 6) << c.name;
    }
}

TEST(StainedGlassRulesTest, DragsKeepAboveTheFloorAndFlyBackWhenThePointerLeaves)
{
    struct Case
    {
        const char* name;
        float pointerZ;
        float pieceZ;
    };
    // The piece is grabbed at its own point, so it stands where the pointer is, but never below the floor at -330.
    const std::vector<Case> cases = {
        {"above the floor", -100.0f, -100.0f},
        {"on the floor", -330.0f, -330.0f},
        {"below the floor", -500.0f, -330.0f},
    };
    for (const Case& c : cases)
    {
        GlassBoard board = GlassRulesBoard();
        board.minZ = -330.0f;
        const qorgame::Vec3f start = board.pieces[2].Position();
        board.Press(2, start);
        board.BeginDrag(start);
        board.DragTo(qorgame::Vec3f(50.0f, 0.0f, c.pointerZ));
        EXPECT_FLOAT_EQ(board.pieces[2].Position().x, 50.0f) << c.name;
        EXPECT_FLOAT_EQ(board.pieces[2].Position().z, c.pieceZ) << c.name;
        EXPECT_FLOAT_EQ(board.pieces[2].m_vBase.z, c.pieceZ) << c.name;
        EXPECT_EQ(board.order.back(), 2) << c.name << ": a dragged piece comes to the front";
        EXPECT_EQ(board.DragLeftWindow(), GlassSound::Release) << c.name;
        EXPECT_TRUE(board.flying) << c.name;
        EXPECT_TRUE(board.StepFlight(0.25f)) << c.name;
        EXPECT_FLOAT_EQ(board.pieces[2].Position().x, board.pieces[2].m_vScatter.x) << c.name << ": back at the base";
        EXPECT_TRUE(board.pieces[2].m_bFloating) << c.name;
        EXPECT_EQ(board.carried, -1) << c.name;
    }
}

TEST(StainedGlassRulesTest, ALiftedPieceFliesHomeOrToTheClickWithAHop)
{
    struct Case
    {
        const char* name;
        bool startsPlaced;
        bool onHome;
        GlassSound sound;
        bool placed;
    };
    const std::vector<Case> cases = {
        {"a loose piece sent home", false, true, GlassSound::Insert, true},
        {"a loose piece sent elsewhere", false, false, GlassSound::Release, false},
        {"a placed piece lifted out and sent elsewhere", true, false, GlassSound::Release, false},
        {"a placed piece lifted out and sent home again", true, true, GlassSound::Insert, true},
    };
    const qorgame::Vec3f elsewhere(-40.0f, 0.0f, 60.0f);
    for (const Case& c : cases)
    {
        GlassBoard board = GlassRulesBoard();
        GlassBoard::SPiece& piece = board.pieces[9];
        if (c.startsPlaced)
        {
            piece.m_vAt = piece.m_vBase = piece.m_vHome;
            piece.m_bInserted = true;
            piece.m_bFloating = false;
        }
        board.Press(9, piece.Position());
        board.LiftPressed(piece.Position());
        EXPECT_FALSE(piece.m_bInserted) << c.name << ": lifting takes it out";
        EXPECT_EQ(board.order.back(), 9) << c.name;
        const qorgame::Vec3f from = piece.Position();
        EXPECT_EQ(board.SendLifted(c.onHome, elsewhere), c.sound) << c.name;
        const qorgame::Vec3f to = c.onHome ? piece.m_vHome : elsewhere;
        // Half way: above the straight line by the hop's share of the way times a quarter.
        EXPECT_FALSE(board.StepFlight(0.125f)) << c.name;
        const float rise = GlassBoard::kHop * qorgame::Distance(from, to) * 0.25f;
        EXPECT_NEAR(piece.Position().x, (from.x + to.x) / 2.0f, 1e-3f) << c.name;
        EXPECT_NEAR(piece.Position().z, (from.z + to.z) / 2.0f + rise, 1e-2f) << c.name;
        EXPECT_TRUE(board.StepFlight(0.125f)) << c.name;
        EXPECT_FLOAT_EQ(piece.Position().x, to.x) << c.name;
        EXPECT_FLOAT_EQ(piece.Position().z, to.z) << c.name;
        EXPECT_EQ(piece.m_bInserted, c.placed) << c.name;
        EXPECT_EQ(piece.m_bFloating, !c.placed) << c.name;
        EXPECT_FALSE(board.flying) << c.name;
    }
}

TEST(StainedGlassRulesTest, PicksTryLoosePiecesBeforePlacedOnesTopmostFirst)
{
    GlassBoard board = GlassRulesBoard();
    board.pieces.resize(4);
    board.order = {0, 1, 2, 3};
    board.pieces[1].m_bInserted = true;
    board.pieces[3].m_bInserted = true;
    struct Case
    {
        const char* name;
        int32_t front; // brought to the front first; -1 for none
        std::vector<int32_t> picks;
    };
    const std::vector<Case> cases = {
        {"in drawing order", -1, {2, 0, 3, 1}},
        {"a loose piece to the front", 0, {0, 2, 3, 1}},
        {"a placed piece to the front", 1, {0, 2, 1, 3}},
        {"no such piece changes nothing", 7, {0, 2, 1, 3}},
    };
    for (const Case& c : cases)
    {
        if (c.front >= 0)
        {
            board.BringToFront(c.front);
        }
        EXPECT_EQ(board.PickOrder(), c.picks) << c.name;
    }
}

TEST(StainedGlassRulesTest, ReloadScattersSkipPlacesAndTheWinNeedsEveryPiece)
{
    struct Case
    {
        const char* name;
        int32_t placed; // pieces 0 to placed - 1 in their homes
        bool won;
    };
    const std::vector<Case> wins = {
        {"none placed", 0, false},
        {"all but the last", GlassBoard::kPieces - 1, false},
        {"every piece", GlassBoard::kPieces, true},
    };
    for (const Case& c : wins)
    {
        GlassBoard board = GlassRulesBoard();
        for (int32_t i = 0; i < c.placed; ++i)
        {
            board.pieces[static_cast<size_t>(i)].m_bInserted = true;
        }
        EXPECT_EQ(board.AllPlaced(), c.won) << c.name;
        // The reload flies every piece back to its scatter, loose; a second reload during it is refused.
        ASSERT_TRUE(board.StartReload()) << c.name;
        EXPECT_FALSE(board.StartReload()) << c.name;
        board.StepReload(0.2f);
        EXPECT_TRUE(board.reloading) << c.name;
        board.StepReload(0.05f);
        EXPECT_FALSE(board.reloading) << c.name;
        for (const GlassBoard::SPiece& piece : board.pieces)
        {
            EXPECT_FALSE(piece.m_bInserted) << c.name;
            EXPECT_TRUE(piece.m_bFloating) << c.name;
            EXPECT_FLOAT_EQ(piece.Position().z, piece.m_vScatter.z) << c.name;
        }
        // The skip flies every piece home in a third of a second and finishes.
        board.StartSkip();
        board.StepSkip(0.3f);
        EXPECT_FALSE(board.finished) << c.name;
        board.StepSkip(0.04f);
        EXPECT_TRUE(board.finished) << c.name;
        EXPECT_TRUE(board.AllPlaced()) << c.name;
        for (const GlassBoard::SPiece& piece : board.pieces)
        {
            EXPECT_FALSE(piece.m_bFloating) << c.name;
            EXPECT_FLOAT_EQ(piece.Position().x, piece.m_vHome.x) << c.name;
        }
    }
    EXPECT_FALSE(GlassBoard().AllPlaced()) << "an empty board is never won";
}

TEST(StainedGlassRulesTest, TheFadeInTakesAThirdOfASecond)
{
    struct Case
    {
        float seconds;
        float alpha;
        bool fading;
    };
    const std::vector<Case> cases = {{0.1f, 0.3f, true}, {0.2f, 0.9f, true}, {0.1f, 1.0f, false}};
    GlassBoard board = GlassRulesBoard();
    board.StartFadeIn();
    float total = 0.0f;
    for (const Case& c : cases)
    {
        total += c.seconds;
        EXPECT_NEAR(board.StepFadeIn(c.seconds), c.alpha, 1e-5f) << "after " << total << " s";
        EXPECT_EQ(board.fadeIn, c.fading) << "after " << total << " s";
    }
}

} // namespace
