// The footprints in the sand of back 28 drawn on Mesa as the game draws it, inside the whole program (the only side
// with a sound device): the start with the figure on its cell and the field's dots, the first moves walked with
// their footprints (the scene's sound slots pausing and resuming the step sound meanwhile), and the route's
// footprints the skip lays, each written as a PNG and probed.

#include <gtest/gtest.h>

#include "minigames/Level_e8B28_mg.h"
#include "objects/TriangleObject3D.h"
#include "sound/GameSoundSystem.h"
#include "sound/SoundTypes.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;
using Sand = CLevel_e8B28_mg;

// The figure's robe and a cell's dot in the pictures.
constexpr uint32_t kRobe = 0x7A2A30;
constexpr uint32_t kDot = 0x8A6A3A;

class SandGlTest : public qortest::DemoClassTest<CLevel_e8B28_mg, qortest::DemoSceneGlTest>
{
protected:
    Sand* Field() { return Level(); }
    qorgame::Vec3f CellAt(int32_t cell)
    {
        return Field()->GetCells()[static_cast<size_t>(cell)].m_zone->GetPosition3D();
    }
    // A print of an upward footprint on the cell (its right-hand print, a little below the middle).
    Point UpwardPrint(int32_t cell)
    {
        qorgame::Vec3f at = CellAt(cell);
        at.x += 6.0f;
        at.z -= 4.0f;
        return ScenePoint(SceneFile(), at);
    }
    int32_t Target(const std::pair<int32_t, int32_t>& move)
    {
        int32_t cell = Field()->GetCurrentCell();
        for (int32_t i = 0; i < move.second; ++i)
        {
            cell = Sand::Neighbour(cell, move.first);
        }
        return cell;
    }
};

} // namespace

TEST_F(SandGlTest, TheStartTheWalkAndTheLaidRouteArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    Sand* sand = Field();
    ASSERT_NE(sand, nullptr);
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, 340.0f}));
    Frames(4);
    const qortest::SAppFrame start = Picture("sand-start.png");
    EXPECT_TRUE(Near(Probe(start, ScenePoint(SceneFile(), CellAt(32))), ProbeRgb(kRobe), 30)) << "the figure on 32";
    EXPECT_TRUE(Near(Probe(start, ScenePoint(SceneFile(), CellAt(0))), ProbeRgb(kDot), 30)) << "cell 0's dot";
    EXPECT_GT(Probe(start, UpwardPrint(61)).r, 0xB0) << "no footprint yet";

    // The first move: the step sound plays while the figure walks; the scene's sound slots pause and resume it.
    qorgame::CGameSoundSystem* sounds = qorgame::CGlobalGameSoundSystemGetInstance();
    ASSERT_NE(sounds, nullptr);
    Press(ScenePoint(SceneFile(), CellAt(Target(Sand::kRoute[0]))));
    Release();
    ASSERT_TRUE(sand->IsWalking());
    ASSERT_EQ(sounds->IsState(L"b28mg_shagaem"), qorsound::SOURCE_PLAY);
    sand->PauseSounds();
    EXPECT_EQ(sounds->IsState(L"b28mg_shagaem"), qorsound::SOURCE_PAUSE);
    sand->UnPauseSounds();
    EXPECT_EQ(sounds->IsState(L"b28mg_shagaem"), qorsound::SOURCE_PLAY);
    ASSERT_TRUE(RunUntil(20, [&] { return !sand->IsWalking(); }));
    // Idle, the slots leave the step sound alone: played by hand, a pause of the scene does not reach it.
    ASSERT_TRUE(sounds->Play(L"b28mg_shagaem", 0.0f, true));
    Frames(1);
    ASSERT_EQ(sounds->IsState(L"b28mg_shagaem"), qorsound::SOURCE_PLAY);
    sand->PauseSounds();
    EXPECT_EQ(sounds->IsState(L"b28mg_shagaem"), qorsound::SOURCE_PLAY);
    sand->UnPauseSounds();

    for (size_t i = 1; i < 3; ++i)
    {
        Click(ScenePoint(SceneFile(), CellAt(Target(Sand::kRoute[i]))));
        ASSERT_TRUE(RunUntil(40, [&] { return !sand->IsWalking(); })) << i;
    }
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, 340.0f}));
    Advance(1.0f);
    const qortest::SAppFrame walked = Picture("sand-walked.png");
    EXPECT_LT(Probe(walked, UpwardPrint(61)).r, 0xA0) << "the footprint on 61";
    EXPECT_TRUE(Near(Probe(walked, ScenePoint(SceneFile(), CellAt(sand->GetCurrentCell()))), ProbeRgb(kRobe), 30))
        << "the figure where it went";

    // The skip lays the whole route's footprints; the figure is back on its start cell.
    WaitForSkip();
    PanelButton(L"skip");
    ASSERT_TRUE(RunUntil(60, [&] { return sand->GetSkipMove() == Sand::kRouteMoves - 1; }));
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, 340.0f}));
    Frames(4);
    const qortest::SAppFrame laid = Picture("sand-route.png");
    EXPECT_LT(Probe(laid, UpwardPrint(61)).r, 0xA0) << "the route's footprint on 61";
    EXPECT_TRUE(Near(Probe(laid, ScenePoint(SceneFile(), CellAt(32))), ProbeRgb(kRobe), 30)) << "the figure on 32";
    Advance(3.0f);
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}
