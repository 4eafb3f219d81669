// The ships and harbours of back 5 played headless through the wing's door in slot 2
// (tests/support/DemoSceneFixture.h): the item taken in the wing and used in the scene, the kept drag list dragged
// on screen to the win with achievement 13, the marked door after a save and resume; the 100th and the 101st move;
// the green ship hidden through a move before its item; the skip during a move; the panel's reload; the lights and
// fires; and the extras' replay. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Random.h"
#include "minigames/Level_e8B5_mg.h"
#include "objects/StaticObject3D.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/DemoClassTest.h"
#include "support/wing/ShipsMoves.h"

namespace
{

constexpr int32_t kShipsGreen = 2;

// Drags that lead from a board back to it: two from the start, nine (an odd count) after the kept list's fourth
// drag.
const std::vector<int32_t> kShipsStartCycle = {0, 2};
const std::vector<int32_t> kShipsOddCycle = {0, 1, 2, 3, 0, 3, 2, 1, 0};

// The kept list made `count` drags long by cycles that change nothing (facings aside); count 100 or 101.
std::vector<int32_t> ShipsSolvingIn(size_t count)
{
    const std::vector<int32_t> solution(shipsearch::kSolutionDrags.begin(), shipsearch::kSolutionDrags.end());
    std::vector<int32_t> drags;
    size_t rest = count - solution.size();
    const bool odd = rest % 2 == 1;
    if (odd)
    {
        rest -= kShipsOddCycle.size();
    }
    for (size_t i = 0; i < rest / 2; ++i)
    {
        drags.insert(drags.end(), kShipsStartCycle.begin(), kShipsStartCycle.end());
    }
    drags.insert(drags.end(), solution.begin(), solution.begin() + 4);
    if (odd)
    {
        drags.insert(drags.end(), kShipsOddCycle.begin(), kShipsOddCycle.end());
    }
    drags.insert(drags.end(), solution.begin() + 4, solution.end());
    return drags;
}

class ShipsSceneTest : public qortest::DemoClassTest<CLevel_e8B5_mg>
{
protected:
    CLevel_e8B5_mg* Ships() { return Level(); }
    // Into the wing, the item (which lies in the wing) taken there when asked (else on the row's way in), and through
    // the door; the panel in its mini-game mode that offers the item, until it is placed.
    void OpenShips(bool takeItem)
    {
        OpenClass(
            [&]
            {
                if (takeItem)
                {
                    Click(RecordPoint(qortest::demoscene::kWing, L"e8b5chastmg_zone"));
                    EXPECT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(CLevel_e8B5_mg::kItem), 1)
                        << "in the inventory";
                }
            });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Ships(), nullptr);
        EXPECT_EQ(Gating(), 1) << "the door's gating value";
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->m_eMode, 11) << "the panel's mini-game mode that offers items";
    }
    // A drag in the board direction from the middle of the sea, as a player drags; then frames until the move shown
    // has ended.
    void DragBoard(int32_t direction) { shipsearch::PlayDrag(*this, direction); }
    // A move through the scene's own steps, for long lists.
    void Step(int32_t direction)
    {
        ASSERT_TRUE(Ships()->StartMove(direction)) << direction;
        Ships()->UpdateMove(0.4f);
    }
    int64_t Awarded() const
    {
        return std::count(game.achievements.begin(), game.achievements.end(), CLevel_e8B5_mg::kAchievement);
    }
    void ExpectShipsAt(const std::array<SShipsBoard::SCell, 4>& cells)
    {
        CLevel_e8B5_mg* ships = Ships();
        for (int32_t s = 0; s < 4; ++s)
        {
            const CLevel_e8B5_mg::Chip& ship = ships->GetShips()[s];
            EXPECT_EQ(ship.x, cells[s].x) << s;
            EXPECT_EQ(ship.y, cells[s].y) << s;
            const qorgame::Vec3f at = ships->CellPosition(cells[s].x, cells[s].y);
            EXPECT_NEAR(ship.GetPosition().x, at.x, 1e-3f) << s;
            EXPECT_NEAR(ship.GetPosition().z, at.z, 1e-3f) << s;
        }
    }
    static std::array<float, 4> Rest(int32_t facing)
    {
        std::array<float, 4> layers{};
        layers[facing] = 1.0f;
        return layers;
    }
    // The board drawn once at "s_meb" with the journal on; what was drawn, in order.
    std::vector<CLevel_e8B5_mg::SDrawn> Drawn()
    {
        CLevel_e8B5_mg* ships = Ships();
        std::vector<CLevel_e8B5_mg::SDrawn> journal;
        ships->SetDrawJournal(&journal);
        ships->RenderEntry(ships->m_arObjects[RecordIndex(SceneFile(), L"s_meb")]);
        ships->SetDrawJournal(nullptr);
        return journal;
    }
    // The objects of `wanted` in the order the journal drew them (each at its first drawing).
    static std::vector<const qorgame::CBaseObject*> Order(const std::vector<CLevel_e8B5_mg::SDrawn>& journal,
                                                          const std::vector<const qorgame::CBaseObject*>& wanted)
    {
        std::vector<const qorgame::CBaseObject*> order;
        for (const CLevel_e8B5_mg::SDrawn& drawn : journal)
        {
            if (std::find(wanted.begin(), wanted.end(), drawn.object) != wanted.end() &&
                std::find(order.begin(), order.end(), drawn.object) == order.end())
            {
                order.push_back(drawn.object);
            }
        }
        return order;
    }
    // A harbour's parts' hulls (or shadow reflections) in the part order given (1 to 4), with the ship's object
    // between the first two and the last two when one is given.
    static std::vector<const qorgame::CBaseObject*> HarbourOrder(const CLevel_e8B5_mg::Harbour& harbour,
                                                                 std::array<int32_t, 4> parts, bool reflections,
                                                                 const qorgame::CBaseObject* ship)
    {
        std::vector<const qorgame::CBaseObject*> order;
        for (size_t i = 0; i < parts.size(); ++i)
        {
            if (i == 2 && ship != nullptr)
            {
                order.push_back(ship);
            }
            const CLevel_e8B5_mg::HarbourPart& part = harbour.parts[parts[i] - 1];
            order.push_back(reflections ? static_cast<const qorgame::CBaseObject*>(part.shadowReflection)
                                        : static_cast<const qorgame::CBaseObject*>(part.hull));
        }
        return order;
    }
};

TEST_F(ShipsSceneTest, TheKeptDragsWinWithTheAchievementAndMarkTheDoor)
{
    OpenShips(true);
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B5_mg* ships = Ships();
    // The board from the scene's objects: 40 zones, the harbours on their cells, every fire loaded, the lights
    // between their bounds, the green ship hidden before its item.
    ASSERT_EQ(ships->GetCells().size(), 40u);
    const int32_t harbourCells[4] = {35, 11, 19, 14};
    for (int32_t h = 0; h < 4; ++h)
    {
        EXPECT_EQ(ships->GetHarbours()[h].cell, harbourCells[h]) << h;
        for (const CLevel_e8B5_mg::HarbourPart& part : ships->GetHarbours()[h].parts)
        {
            EXPECT_TRUE(part.fire) << "the fire of harbour " << h;
            EXPECT_GE(part.lightAlpha, CLevel_e8B5_mg::kLightMin);
            EXPECT_LE(part.lightAlpha, CLevel_e8B5_mg::kLightMax);
            for (qorgame::CStaticObject3D* light : part.lights)
            {
                EXPECT_NE(light, nullptr);
            }
        }
    }
    ExpectShipsAt(SShipsBoard::kShipStart);
    EXPECT_TRUE(ships->IsGreenHidden());
    EXPECT_EQ(ships->GetShips()[kShipsGreen].layers, (std::array<float, 4>{}));
    EXPECT_EQ(ships->GetShips()[0].layers, Rest(0));

    // The item used on its place: the value 3, the item gone, the green ship fading in over a third of a second.
    RunAction(SceneFile(), L"del_push_e8b5chastmg");
    EXPECT_EQ(Value(L"push", CLevel_e8B5_mg::kItem), 3);
    EXPECT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(CLevel_e8B5_mg::kItem), 0) << "the item used up";
    EXPECT_TRUE(ships->IsGreenFading());
    Frames(2);
    EXPECT_GT(ships->GetShips()[kShipsGreen].layers[2], 0.0f);
    EXPECT_LT(ships->GetShips()[kShipsGreen].layers[2], 1.0f);
    Frames(6);
    EXPECT_FALSE(ships->IsGreenFading());
    EXPECT_EQ(ships->GetShips()[kShipsGreen].layers, Rest(2));

    // A drag within the threshold moves nothing.
    const Point middle = ScenePoint(SceneFile(), qorgame::Vec3f(-40.0f, 0.0f, 0.0f));
    Drag(middle, ScenePoint(SceneFile(), qorgame::Vec3f(-40.0f + 40.0f, 0.0f, 40.0f)));
    EXPECT_FALSE(ships->IsAnimating());
    EXPECT_EQ(ships->GetMoveCount(), 0);
    EXPECT_FALSE(SoundPlayed(L"b5mg_dvizhenie"));

    // The wing's scripted solve, the board checked against the rules' after every drag and no win before the last.
    SShipsBoard board;
    ASSERT_EQ(WinsRun(), 0);
    Solve(
        [&](size_t i)
        {
            ASSERT_LT(i, shipsearch::kSolutionDrags.size());
            board.Move(shipsearch::kSolutionDrags[i]);
            ASSERT_EQ(ships->GetMoveCount(), static_cast<int32_t>(i + 1)) << i;
            ASSERT_EQ(ships->GetBoard().ships, board.ships) << i;
            ASSERT_EQ(ships->GetBoard().debris, board.debris) << i;
            ASSERT_EQ(ships->GetDirection(), shipsearch::kSolutionDrags[i]);
            ASSERT_EQ(WinsRun(), i + 1 < shipsearch::kSolutionDrags.size() ? 0 : 1) << i;
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ships->GetMoveCount(), 20);
    EXPECT_TRUE(SoundPlayed(L"b5mg_dvizhenie"));
    ExpectShipsAt(SShipsBoard::kHarbours);
    for (const CLevel_e8B5_mg::Chip& ship : ships->GetShips())
    {
        EXPECT_EQ(ship.layers, Rest(ship.facing));
    }
    EXPECT_TRUE(ships->IsSolved());
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Awarded(), 1);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    // Solved, the board takes no drags.
    Drag(middle, ScenePoint(SceneFile(), qorgame::Vec3f(30.0f, 0.0f, -70.0f)));
    EXPECT_EQ(ships->GetMoveCount(), 20);

    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(WinsRun(), 1) << "the win once";
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(DoorMarked());
    Click(RecordPoint(qortest::demoscene::kWing, Row().door));
    Frames(20);
    EXPECT_EQ(Top(), qortest::demoscene::kWing) << "a solved door no longer opens";

    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown(), qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    EXPECT_EQ(Awarded(), 1);
    ExpectNoErrors();
}

// A board solved with the 100th move earns the achievement, one solved with the 101st does not.
class ShipsMoveLimitTest : public ShipsSceneTest, public ::testing::WithParamInterface<size_t>
{
};

TEST_P(ShipsMoveLimitTest, SolvedWithTheMove)
{
    const size_t count = GetParam();
    OpenShips(false);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<int32_t> drags = ShipsSolvingIn(count);
    ASSERT_EQ(drags.size(), count);
    for (const int32_t d : drags)
    {
        ASSERT_FALSE(Ships()->IsSolved());
        Step(d);
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(Ships()->GetMoveCount(), static_cast<int32_t>(count));
    EXPECT_TRUE(Ships()->IsSolved());
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Awarded(), count <= 100 ? 1 : 0);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Ships, ShipsMoveLimitTest, ::testing::Values(size_t{100}, size_t{101}));

TEST_F(ShipsSceneTest, TheHiddenGreenShipMovesUnseenAndTheReloadShowsIt)
{
    OpenShips(false);
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B5_mg* ships = Ships();
    ASSERT_TRUE(ships->IsGreenHidden());
    // Direction 1 from the start moves the green ship into the red harbour: unseen through every frame of the move.
    const qorgame::Vec3f vector(70.0f, 0.0f, 70.0f);
    const qorgame::Vec3f from(-40.0f, 0.0f, 0.0f);
    Press(ScenePoint(SceneFile(), from));
    MoveTo(ScenePoint(SceneFile(), qorgame::Add(from, vector)));
    Frames(1);
    ASSERT_TRUE(ships->IsAnimating());
    EXPECT_EQ(ships->GetDirection(), 1);
    EXPECT_EQ(ships->GetShips()[kShipsGreen].x, 6);
    EXPECT_EQ(ships->GetShips()[kShipsGreen].facing, 1);
    while (ships->IsAnimating())
    {
        ASSERT_EQ(ships->GetShips()[kShipsGreen].layers, (std::array<float, 4>{}));
        Frames(1);
    }
    Release();
    EXPECT_EQ(ships->GetShips()[kShipsGreen].layers, (std::array<float, 4>{}));
    EXPECT_EQ(ships->GetShips()[0].layers, Rest(1)) << "the red ship turned to the drag and shows";
    EXPECT_EQ(ships->GetMoveCount(), 1);

    // The panel's reload: the start layout, the count 0, and the green ship shown without its item.
    DragBoard(0);
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b5mg_reset"));
    EXPECT_EQ(ships->GetMoveCount(), 0);
    EXPECT_FALSE(ships->IsAnimating());
    ExpectShipsAt(SShipsBoard::kShipStart);
    EXPECT_EQ(ships->GetBoard().debris, SShipsBoard::kDebrisStart);
    for (int32_t d = 0; d < SShipsBoard::kDebris; ++d)
    {
        const CLevel_e8B5_mg::Musor& piece = ships->GetDebris()[d];
        const qorgame::Vec3f at = ships->CellPosition(SShipsBoard::kDebrisStart[d].x, SShipsBoard::kDebrisStart[d].y);
        EXPECT_NEAR(piece.GetPosition().x, at.x, 1e-3f) << d;
    }
    EXPECT_FALSE(ships->IsGreenHidden());
    EXPECT_EQ(ships->GetShips()[kShipsGreen].layers, Rest(2));
    EXPECT_EQ(Value(L"push", CLevel_e8B5_mg::kItem), 1) << "the item is still to be placed";
    ExpectNoErrors();
}

TEST_F(ShipsSceneTest, SkipDuringAMoveEndsItAndLeavesTheShipsInTheirHarbours)
{
    OpenShips(true);
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B5_mg* ships = Ships();
    RunAction(SceneFile(), L"del_push_e8b5chastmg");
    Frames(8);
    WaitForSkip();
    const qorgame::Vec3f from(-40.0f, 0.0f, 0.0f);
    Press(ScenePoint(SceneFile(), from));
    MoveTo(ScenePoint(SceneFile(), qorgame::Add(from, qorgame::Vec3f(70.0f, 0.0f, -70.0f))));
    Frames(1);
    ASSERT_TRUE(ships->IsAnimating());
    ASSERT_LT(ships->GetDrawProgress(), 1.0f);
    RunAction(SceneFile(), L"a_skip");
    Release();
    EXPECT_TRUE(SoundPlayed(L"b5mg_skip"));
    EXPECT_FALSE(ships->IsAnimating());
    EXPECT_TRUE(ships->IsSolved());
    ExpectShipsAt(SShipsBoard::kHarbours);
    for (const CLevel_e8B5_mg::Chip& ship : ships->GetShips())
    {
        EXPECT_EQ(ship.fromX, ship.toX);
        EXPECT_EQ(ship.fromY, ship.toY);
        EXPECT_EQ(ship.layers, Rest(ship.facing)) << "no half-drawn twins";
    }
    for (const CLevel_e8B5_mg::Musor& piece : ships->GetDebris())
    {
        EXPECT_FALSE(piece.IsMoving());
        const qorgame::Vec3f at = ships->CellPosition(piece.x, piece.y);
        EXPECT_NEAR(piece.GetPosition().x, at.x, 1e-3f);
        EXPECT_NEAR(piece.GetPosition().z, at.z, 1e-3f);
    }
    Frames(10);
    EXPECT_FALSE(ships->IsAnimating()) << "nothing moves on";
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(WinsRun(), 0) << "the skip runs no win";
    EXPECT_EQ(Awarded(), 0);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(ShipsSceneTest, TheExtrasReplayTheShipsWithTheGreenShipShown)
{
    OpenShips(false);
    ASSERT_FALSE(HasFatalFailure());
    WaitForSkip();
    PanelButton(L"skip");
    WaitForScene(qortest::demoscene::kWing);
    ASSERT_EQ(Played(), std::vector<std::wstring>{ReplayId()});

    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    ASSERT_NE(Ships(), nullptr);
    EXPECT_EQ(Gating(), 1);
    EXPECT_FALSE(Ships()->IsGreenHidden());
    ExpectShipsAt(SShipsBoard::kShipStart);
    DragBoard(0);
    EXPECT_EQ(Ships()->GetMoveCount(), 1);
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

TEST_F(ShipsSceneTest, PaintersOrderAtAHarbourFollowsTheDragAndTheShipsFacing)
{
    OpenShips(false);
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B5_mg* ships = Ships();
    RunAction(SceneFile(), L"a_reload_minigame");
    const CLevel_e8B5_mg::Harbour& red = ships->GetHarbours()[0];
    const CLevel_e8B5_mg::Harbour& yellow = ships->GetHarbours()[1];
    auto expectHarbour = [&](const CLevel_e8B5_mg::Harbour& harbour, std::array<int32_t, 4> reflectionParts,
                             const qorgame::CBaseObject* shipReflection, std::array<int32_t, 4> modelParts,
                             const qorgame::CBaseObject* shipModel, const char* what)
    {
        const std::vector<CLevel_e8B5_mg::SDrawn> journal = Drawn();
        const std::vector<const qorgame::CBaseObject*> reflections =
            HarbourOrder(harbour, reflectionParts, true, shipReflection);
        EXPECT_EQ(Order(journal, reflections), reflections) << what << ": the reflections' pass";
        const std::vector<const qorgame::CBaseObject*> models = HarbourOrder(harbour, modelParts, false, shipModel);
        EXPECT_EQ(Order(journal, models), models) << what << ": the models' pass";
    };
    // Without a ship: parts 2, 3, 1, 4 in both passes.
    expectHarbour(red, {2, 3, 1, 4}, nullptr, {2, 3, 1, 4}, nullptr, "the empty red harbour");

    // Direction 0 takes the violet ship into the yellow harbour, facing 0: its reflection and model between parts
    // 2, 3 and 1, 4.
    Step(0);
    const CLevel_e8B5_mg::Chip& violet = ships->GetShips()[3];
    ASSERT_EQ(violet.x, 2);
    ASSERT_EQ(violet.y, 6);
    expectHarbour(yellow, {2, 3, 1, 4}, violet.reflections[0], {2, 3, 1, 4}, violet.models[0], "direction 0");
    // Direction 1 holds the violet ship there (no water beyond) with its facing: the reflections follow the drag
    // (parts 2, 1, then 3, 4), the models the facing layers (0 shows, so 2, 3, then 1, 4).
    Step(1);
    ASSERT_EQ(violet.x, 2);
    ASSERT_EQ(violet.facing, 0);
    expectHarbour(yellow, {2, 1, 3, 4}, violet.reflections[0], {2, 3, 1, 4}, violet.models[0], "direction 1");

    // From the start, direction 1 takes the green ship into the red harbour facing 1: parts 2, 1, then 3, 4 in both.
    RunAction(SceneFile(), L"a_reload_minigame");
    Step(1);
    const CLevel_e8B5_mg::Chip& green = ships->GetShips()[kShipsGreen];
    ASSERT_EQ(green.x, 6);
    ASSERT_EQ(green.layers, Rest(1));
    expectHarbour(red, {2, 1, 3, 4}, green.reflections[1], {2, 1, 3, 4}, green.models[1], "facing 1");
    ExpectNoErrors();
}

TEST_F(ShipsSceneTest, DuringAMoveTheTwoCopiesOfAPieceTogetherShowItsAlpha)
{
    OpenShips(false);
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B5_mg* ships = Ships();
    RunAction(SceneFile(), L"a_reload_minigame");
    for (const int32_t direction : {0, 2, 1, 3})
    {
        ASSERT_TRUE(ships->StartMove(direction)) << direction;
        // The alphas each moving piece's model was drawn with, leaving out copies drawn at 0.
        auto drawnAlphas = [](const std::vector<CLevel_e8B5_mg::SDrawn>& journal, const qorgame::CBaseObject* object)
        {
            std::vector<float> alphas;
            for (const CLevel_e8B5_mg::SDrawn& drawn : journal)
            {
                if (drawn.object == object && drawn.alpha > 0.0f)
                {
                    alphas.push_back(drawn.alpha);
                }
            }
            return alphas;
        };
        // The first frame after the drag: progress 0, so each moving piece of debris shows once, whole.
        std::vector<CLevel_e8B5_mg::SDrawn> journal = Drawn();
        std::vector<const qorgame::CBaseObject*> pieces;
        for (const CLevel_e8B5_mg::Musor& piece : ships->GetDebris())
        {
            if (piece.IsMoving())
            {
                pieces.push_back(piece.model);
                EXPECT_EQ(drawnAlphas(journal, piece.model), std::vector<float>{1.0f}) << "direction " << direction;
            }
        }
        for (const CLevel_e8B5_mg::Chip& ship : ships->GetShips())
        {
            if (ship.IsMoving())
            {
                pieces.push_back(ship.models[ship.facing]);
            }
        }
        ASSERT_FALSE(pieces.empty()) << direction;
        // A third of the way: two copies, the later over the earlier, which together give the piece's alpha, 1 (a
        // moving ship's facing layer has faded fully in by then, at 8 a second).
        ships->UpdateMove(0.1f);
        ships->UpdateMove(0.03f);
        journal = Drawn();
        for (const qorgame::CBaseObject* object : pieces)
        {
            const std::vector<float> alphas = drawnAlphas(journal, object);
            ASSERT_EQ(alphas.size(), 2u) << "direction " << direction;
            const float earlier = alphas[0];
            const float later = alphas[1];
            EXPECT_LT(later, 1.0f) << "direction " << direction;
            EXPECT_NEAR(later + earlier * (1.0f - later), 1.0f, 1e-4f) << "direction " << direction;
        }
        ships->UpdateMove(0.4f);
        ASSERT_FALSE(ships->IsAnimating());
    }
    ExpectNoErrors();
}

TEST_F(ShipsSceneTest, ABlockedDragOnlyTurnsAndTheLightsFlickerWithinTheirBounds)
{
    OpenShips(false);
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B5_mg* ships = Ships();
    for (const int32_t d : {0, 3, 2})
    {
        DragBoard(d);
    }
    ASSERT_EQ(ships->GetMoveCount(), 3);
    // Direction 3 now moves nothing: no sound, no move counted, no piece moved, but the drag's direction is kept for
    // the reflections and the ships that could have stepped turn to it.
    const SShipsBoard before = ships->GetBoard();
    const std::vector<std::wstring> sounds = SoundsPlayed();
    const int64_t moveSounds = std::count(sounds.begin(), sounds.end(), L"b5mg_dvizhenie");
    DragBoard(3);
    const std::vector<std::wstring> after = SoundsPlayed();
    EXPECT_EQ(std::count(after.begin(), after.end(), L"b5mg_dvizhenie"), moveSounds);
    EXPECT_EQ(ships->GetMoveCount(), 3);
    EXPECT_FALSE(ships->IsAnimating());
    EXPECT_EQ(ships->GetBoard().ships, before.ships);
    EXPECT_EQ(ships->GetBoard().debris, before.debris);
    EXPECT_EQ(ships->GetDirection(), 3);
    EXPECT_NE(ships->GetBoard().facings, before.facings);

    // The harbours' lights wander between 0.25 and 0.6 at a sixth a second, turning at the bounds.
    qorcore::SeedRand(7);
    RunAction(SceneFile(), L"a_back_start");
    std::vector<float> last;
    for (const CLevel_e8B5_mg::Harbour& harbour : ships->GetHarbours())
    {
        for (const CLevel_e8B5_mg::HarbourPart& part : harbour.parts)
        {
            last.push_back(part.lightAlpha);
        }
    }
    int32_t turns = 0;
    for (int32_t step = 0; step < 30; ++step)
    {
        std::vector<bool> rising;
        for (const CLevel_e8B5_mg::Harbour& harbour : ships->GetHarbours())
        {
            for (const CLevel_e8B5_mg::HarbourPart& part : harbour.parts)
            {
                rising.push_back(part.rising);
            }
        }
        ships->UpdateAmbient(0.5f);
        size_t i = 0;
        for (const CLevel_e8B5_mg::Harbour& harbour : ships->GetHarbours())
        {
            for (const CLevel_e8B5_mg::HarbourPart& part : harbour.parts)
            {
                ASSERT_GE(part.lightAlpha, CLevel_e8B5_mg::kLightMin);
                ASSERT_LE(part.lightAlpha, CLevel_e8B5_mg::kLightMax);
                ASSERT_LE(std::abs(part.lightAlpha - last[i]), 0.5f / 6.0f + 1e-5f);
                EXPECT_FLOAT_EQ(part.lights[CLevel_e8B5_mg::kLight]->GetAlpha(), part.lightAlpha);
                turns += part.rising != rising[i] ? 1 : 0;
                last[i++] = part.lightAlpha;
            }
        }
    }
    EXPECT_GT(turns, 16) << "every light turns at least once in 15 s";
    ExpectNoErrors();
}

} // namespace
