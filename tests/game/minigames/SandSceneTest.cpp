// The footprints in the sand of back 28 played headless through the wing's door in slot 14
// (tests/support/DemoSceneFixture.h): the route's 28 clicks with the first move's walk frame by frame, the win once,
// the marked door after a save and resume; the field's rules (the rays to the edges, the refused diagonals past the
// blocked cell and the longer ones allowed, moves in one direction joined, the blocked cell walked through but never
// a target, a deviating record that never wins, touch, the values that freeze the field, the note at two screen
// sizes), the reload and the skip (the sound slots are the GL test's: only the whole program has a sound device).
// Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/AppGlobals.h"
#include "effects/SimpleFrameAnim.h"
#include "input/BaseInputMouse.h"
#include "input/InputMouseWinClassic.h"
#include "minigames/Level_e8B28_mg.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/ParticleEffect.h"
#include "scene/BackObject.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/DemoClassTest.h"
#include "support/wing/SandMoves.h"

namespace
{

using Sand = CLevel_e8B28_mg;
using Move = footprints::Move;
using footprints::Walk;

class SandSceneTest : public qortest::DemoClassTest<CLevel_e8B28_mg>
{
protected:
    Sand* Field() { return Level(); }
    void OpenSand()
    {
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Field(), nullptr);
        EXPECT_EQ(Gating(), 1);
    }
    qorgame::Vec3f CellAt(int32_t cell)
    {
        return Field()->GetCells()[static_cast<size_t>(cell)].m_zone->GetPosition3D();
    }
    Point Cell(int32_t cell) { return ScenePoint(SceneFile(), CellAt(cell)); }
    // The move clicked and walked to its end.
    void Go(const Move& move) { footprints::Go(*this, move); }
    qorgame::Vec3f Walker() { return Field()->GetWalker()->m_figures.front()->GetPosition3D(); }
    int32_t Count(const std::wstring& sound)
    {
        const std::vector<std::wstring>& sounds = SoundsPlayed();
        return static_cast<int32_t>(std::count(sounds.begin(), sounds.end(), sound));
    }
    std::vector<Move> Route() { return std::vector<Move>(Sand::kRoute.begin(), Sand::kRoute.end()); }
};

TEST_F(SandSceneTest, TheRouteOnTheNeighbourTableStaysInsideAvoidsTheBlockedCellAndCloses)
{
    // Neighbours at the field's corners and edges: -1 past them.
    const struct
    {
        int32_t cell;
        std::vector<int32_t> neighbours;
    } cases[] = {
        {0, {15, -1, -1, -1, -1, -1, 1, 16}},     {14, {29, 28, 13, -1, -1, -1, -1, -1}},
        {105, {-1, -1, -1, -1, 90, 91, 106, -1}}, {119, {-1, -1, 118, 103, 104, -1, -1, -1}},
        {32, {47, 46, 31, 16, 17, 18, 33, 48}},
    };
    for (const auto& c : cases)
    {
        for (int32_t d = 0; d < Sand::kDirections; ++d)
        {
            EXPECT_EQ(Sand::Neighbour(c.cell, d), c.neighbours[static_cast<size_t>(d)]) << c.cell << " " << d;
        }
    }
    int32_t cell = Sand::kStartCell;
    for (const Move& move : Sand::kRoute)
    {
        cell = Walk(cell, move);
        ASSERT_GE(cell, 0) << "inside";
        EXPECT_NE(cell, Sand::kBlockedCell) << "never the blocked cell";
    }
    EXPECT_EQ(cell, Sand::kStartCell) << "the route closes on the start cell";
}

TEST_F(SandSceneTest, TheRoutesClicksLayTheFootprintsAndWinOnce)
{
    OpenSand();
    ASSERT_FALSE(HasFatalFailure());
    Sand* sand = Field();
    ASSERT_EQ(sand->GetCells().size(), 120u);
    for (const Sand::SCell& cell : sand->GetCells())
    {
        ASSERT_NE(cell.m_zone, nullptr);
        ASSERT_NE(cell.m_highlight, nullptr);
        ASSERT_NE(cell.m_dot, nullptr);
    }
    const Sand::SWalker* walker = sand->GetWalker();
    ASSERT_NE(walker, nullptr);
    for (CSimpleFrameAnim* figure : walker->m_figures)
    {
        ASSERT_NE(figure, nullptr);
    }
    ASSERT_NE(walker->m_shadow, nullptr);
    ASSERT_NE(walker->m_sandEffect, nullptr) << "the sand's folder, written from the root, loads";
    EXPECT_EQ(sand->GetCurrentCell(), 32);
    EXPECT_FLOAT_EQ(Walker().x, CellAt(32).x);
    EXPECT_FLOAT_EQ(Walker().z, CellAt(32).z);
    EXPECT_FLOAT_EQ(CellAt(1).x, CellAt(0).x - 76.0f) << "columns towards -x";
    EXPECT_FLOAT_EQ(CellAt(15).z, CellAt(0).z + 76.0f) << "rows towards +z";

    // The first move frame by frame: the step sound, a footprint where it starts, the figure facing direction 1,
    // a cell every 0.5 s.
    const qorgame::Vec3f from = Walker();
    const int32_t steps = Count(L"b28mg_shagaem");
    Press(Cell(Walk(32, Sand::kRoute[0])));
    ASSERT_TRUE(sand->IsWalking());
    EXPECT_EQ(Count(L"b28mg_shagaem"), steps + 1);
    EXPECT_EQ(sand->GetFootprintCount(), 1);
    EXPECT_EQ(walker->m_visible, 1u << 1);
    EXPECT_EQ(sand->GetPath(), std::vector<Move>{Sand::kRoute[0]});
    ASSERT_NE(sand->GetFootprints().front().m_sprite, nullptr);
    EXPECT_FLOAT_EQ(sand->GetFootprints().front().m_sprite->GetPosition3D().x, from.x);
    Release();
    Frames(3);
    EXPECT_GT(Walker().z, from.z) << "on its way up";
    ASSERT_TRUE(RunUntil(10, [&] { return !sand->IsWalking(); }));
    EXPECT_FLOAT_EQ(Walker().x, CellAt(Walk(32, Sand::kRoute[0])).x);
    Frames(6);

    // The wing's scripted solve walks the rest of the route.
    ASSERT_EQ(WinsRun(), 0);
    const auto onStep = [&](size_t i)
    {
        ASSERT_EQ(sand->GetPath().size(), i + 1) << i;
        if (i + 1 < Sand::kRoute.size())
        {
            ASSERT_EQ(WinsRun(), 0) << i;
        }
    };
    Solve(onStep);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(sand->GetPath(), Route());
    EXPECT_EQ(sand->GetCurrentCell(), 32);
    EXPECT_EQ(WinsRun(), 1);
    // A later move while the record still begins with the route runs no second win (the value put back to 1
    // before the scene's actions leave).
    SetValue(L"find", GatingName(), 1);
    Press(Cell(Walk(32, {6, 1})));
    Release();
    ASSERT_TRUE(sand->IsWalking());
    ASSERT_TRUE(RunUntil(12, [&] { return !sand->IsWalking(); }));
    EXPECT_EQ(sand->GetPath().size(), 29u);
    EXPECT_EQ(WinsRun(), 1) << "once per start";
    SetValue(L"find", GatingName(), 3);
    EXPECT_EQ(sand->GetFootprintCount(), 49) << "one for every cell left";
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(WinsRun(), 1) << "the win once";
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(Played().empty()) << "the sand keeps no replay id";
    EXPECT_TRUE(DoorMarked());
    Click(RecordPoint(qortest::demoscene::kWing, Row().door));
    Frames(20);
    EXPECT_EQ(Top(), qortest::demoscene::kWing) << "a solved door no longer opens";

    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(SandSceneTest, TheFieldsRulesTouchAndTheFreezingValues)
{
    OpenSand();
    ASSERT_FALSE(HasFatalFailure());
    Sand* sand = Field();

    // The rays from the start cell run to the field's edges, nearest first.
    ASSERT_EQ(sand->GetRays().size(), 8u);
    EXPECT_EQ(sand->GetRays()[4], (std::vector<int32_t>{17, 2}));
    EXPECT_EQ(sand->GetRays()[3], (std::vector<int32_t>{16, 0}));
    EXPECT_EQ(sand->GetRays()[6].size(), 12u);
    EXPECT_EQ(sand->GetRays()[2], (std::vector<int32_t>{31, 30}));

    // The blocked cell is never highlighted nor a target.
    MoveTo(Cell(2));
    Frames(4);
    EXPECT_FLOAT_EQ(sand->GetCells()[2].m_highlightAlpha, 0.0f);
    Click(Cell(2));
    EXPECT_FALSE(sand->IsWalking());
    EXPECT_EQ(sand->GetCurrentCell(), 32);
    // A cell on a ray lights under the pointer.
    MoveTo(Cell(17));
    Frames(4);
    EXPECT_FLOAT_EQ(sand->GetCells()[17].m_highlightAlpha, 1.0f);

    // From 17 the diagonal steps to 1 and 3 pass the blocked cell's corner: refused, with no highlight.
    Go({4, 1});
    ASSERT_FALSE(HasFatalFailure());
    for (int32_t refused : {1, 3})
    {
        MoveTo(Cell(refused));
        Frames(4);
        EXPECT_FLOAT_EQ(sand->GetCells()[static_cast<size_t>(refused)].m_highlightAlpha, 0.0f) << refused;
        Click(Cell(refused));
        EXPECT_FALSE(sand->IsWalking()) << refused;
        EXPECT_EQ(sand->GetCurrentCell(), 17) << refused;
    }
    // Over 16 to 1; from 1 the step to 17 is refused, the longer move to 33 through it allowed.
    Go({2, 1});
    Go({4, 1});
    ASSERT_FALSE(HasFatalFailure());
    Click(Cell(17));
    EXPECT_FALSE(sand->IsWalking());
    EXPECT_EQ(sand->GetCurrentCell(), 1);
    Go({7, 2});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(sand->GetPath(), (std::vector<Move>{{4, 1}, {2, 1}, {4, 1}, {7, 2}}));

    // Along row 0 the figure walks through the blocked cell, leaving a footprint there.
    PanelButton(L"reload");
    EXPECT_EQ(Count(L"b28mg_reset"), 1);
    EXPECT_EQ(sand->GetCurrentCell(), 32);
    EXPECT_TRUE(sand->GetPath().empty());
    EXPECT_EQ(sand->GetFootprintCount(), 0);
    Go({3, 2});
    Go({6, 4});
    ASSERT_FALSE(HasFatalFailure());
    const qorgame::Vec3f blocked = CellAt(2);
    const auto& prints = sand->GetFootprints();
    EXPECT_TRUE(std::any_of(prints.begin(), prints.end(),
                            [&](const Sand::SFootprint& f) { return f.m_sprite->GetPosition3D().x == blocked.x; }))
        << "walked through cell 2";
    Click(Cell(2));
    EXPECT_FALSE(sand->IsWalking()) << "never a target";

    // Two moves in one direction are recorded as one: (6, 3) then (6, 1) give (6, 4).
    PanelButton(L"reload");
    Go({6, 3});
    Go({6, 1});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(sand->GetPath(), (std::vector<Move>{{6, 4}}));

    // The freezing values: with "dont_touch_e8b28mg" 1, or the puzzle's value not 1, nothing walks or fades.
    Press(Cell(Walk(sand->GetCurrentCell(), {2, 3})));
    Release();
    ASSERT_TRUE(sand->IsWalking());
    for (const auto& [name, value] :
         std::vector<std::pair<std::wstring, int32_t>>{{L"dont_touch_e8b28mg", 1}, {GatingName(), 2}})
    {
        const int32_t before = Value(L"find", name);
        SetValue(L"find", name, value);
        const qorgame::Vec3f at = Walker();
        const float alpha = sand->GetFootprints().back().m_alpha;
        Frames(6);
        EXPECT_FLOAT_EQ(Walker().x, at.x) << qorcore::WideToUtf8String(name);
        EXPECT_FLOAT_EQ(sand->GetFootprints().back().m_alpha, alpha) << qorcore::WideToUtf8String(name);
        SetValue(L"find", name, before);
        Frames(2);
        EXPECT_NE(Walker().x, at.x) << qorcore::WideToUtf8String(name);
    }

    ASSERT_TRUE(RunUntil(60, [&] { return !sand->IsWalking(); }));

    // Touch: no highlight fades in.
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance2();
    mouse->SetEmulationActiveTouch(true);
    const int32_t near = Walk(sand->GetCurrentCell(), {4, 1});
    MoveTo(Cell(near));
    Frames(4);
    EXPECT_FLOAT_EQ(sand->GetCells()[static_cast<size_t>(near)].m_highlightAlpha, 0.0f);
    mouse->SetEmulationActiveTouch(false);
    Frames(4);
    EXPECT_GE(sand->GetCells()[static_cast<size_t>(near)].m_highlightAlpha, 1.0f) << "the mouse's highlight";
    ExpectNoErrors();
}

TEST_F(SandSceneTest, ADeviatingRecordNeverWinsTheNoteKeepsItsCornerAndTheSkipLaysTheRoute)
{
    OpenSand();
    ASSERT_FALSE(HasFatalFailure());
    Sand* sand = Field();

    // The note and its zone at the lower right corner, placed again for the view: the same place twice, further out
    // on a wider and taller view.
    ASSERT_NE(sand->GetNote(), nullptr);
    ASSERT_NE(sand->GetNoteZone(), nullptr);
    const qorgame::Vec3f note = sand->GetNote()->GetPosition3D();
    const qorgame::Vec3f zone = sand->GetNoteZone()->GetPosition3D();
    EXPECT_FLOAT_EQ(note.x, zone.x);
    EXPECT_FLOAT_EQ(note.z, zone.z);
    EXPECT_TRUE(sand->ReInitChangeFov());
    EXPECT_FLOAT_EQ(sand->GetNote()->GetPosition3D().x, note.x);
    EXPECT_FLOAT_EQ(sand->GetNote()->GetPosition3D().z, note.z);
    const float savedX = FovX;
    const float savedY = FovY;
    FovX = MaxViewWidth;
    FovY = MaxViewHeight;
    sand->ReInitChangeFov();
    const qorgame::Vec3f wide = sand->GetNote()->GetPosition3D();
    EXPECT_GE(wide.x, note.x);
    EXPECT_LE(wide.z, note.z);
    EXPECT_TRUE(wide.x > note.x || wide.z < note.z) << "the wider view moves it out";
    EXPECT_FLOAT_EQ(sand->GetNoteZone()->GetPosition3D().x, wide.x);
    EXPECT_FLOAT_EQ(sand->GetNoteZone()->GetPosition3D().z, wide.z);
    FovX = savedX;
    FovY = savedY;
    sand->ReInitChangeFov();
    EXPECT_FLOAT_EQ(sand->GetNote()->GetPosition3D().x, note.x);

    // A detour back to the start, then the whole route: the record does not begin with the route, so no win.
    Go({6, 1});
    Go({2, 1});
    footprints::PlayRoute(*this, 0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(sand->GetPath().size(), 30u);
    EXPECT_EQ(WinsRun(), 0) << "a deviating record never wins";

    // The skip: the route's footprints laid at 40 steps a second, one a frame at most (47 steps and the last move's
    // first), the figure
    // staying on the start cell, nothing recorded; the scene then marks the door and goes back.
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b28mg_skip"));
    EXPECT_TRUE(sand->IsSkipping());
    EXPECT_TRUE(sand->GetPath().empty());
    ASSERT_TRUE(RunUntil(60, [&] { return sand->GetSkipMove() == Sand::kRouteMoves - 1; }));
    EXPECT_EQ(sand->GetFootprintCount(), 48);
    EXPECT_FLOAT_EQ(Walker().x, CellAt(32).x) << "the figure stays";
    EXPECT_EQ(WinsRun(), 0) << "the skip runs no win";
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(SandSceneTest, ANewStartTakesTheStartCellsPlaceReplacesTheSandAndNeedsTheNotesZone)
{
    OpenSand();
    ASSERT_FALSE(HasFatalFailure());
    Sand* sand = Field();
    Go({6, 3});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(sand->GetWalker()->m_sandEffect, nullptr);
    const std::weak_ptr<ParticleEngine::CParticleEffect> oldSand = sand->GetWalker()->m_sandEffect;

    // The note's zone gone from the scene: the next start leaves the note where it stands.
    CBaseLevel* scene = Scene(SceneFile());
    const int32_t noteRecord = RecordIndex(SceneFile(), L"s_zapiska_smal");
    SBackObject& record = scene->m_arObjects[static_cast<size_t>(noteRecord)];
    qorgame::CBaseObject* zone = record.m_pTriangle;
    ASSERT_NE(zone, nullptr);
    qorgame::Vec3f moved = sand->GetNote()->GetPosition3D();
    moved.x += 50.0f;
    sand->GetNote()->SetPosition3D(moved);
    record.m_pTriangle = nullptr;
    EXPECT_TRUE(RunAction(SceneFile(), L"a_back_start"));
    record.m_pTriangle = zone;
    EXPECT_EQ(sand->GetNoteZone(), nullptr);
    ASSERT_NE(sand->GetNote(), nullptr);
    EXPECT_FLOAT_EQ(sand->GetNote()->GetPosition3D().x, moved.x) << "not placed without its zone";

    // The walker stands on cell 32 again, though it stood on 35; the last start's sand is gone, a new one made.
    EXPECT_EQ(sand->GetCurrentCell(), 32);
    EXPECT_FLOAT_EQ(Walker().x, CellAt(32).x);
    EXPECT_FLOAT_EQ(Walker().z, CellAt(32).z);
    EXPECT_TRUE(oldSand.expired()) << "the sand is the walker's own";
    EXPECT_NE(sand->GetWalker()->m_sandEffect, nullptr);
    EXPECT_TRUE(sand->GetPath().empty());
    Frames(4);
    ExpectNoErrors();
}

} // namespace
