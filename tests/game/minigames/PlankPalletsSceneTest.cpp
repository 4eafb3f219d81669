// The plank pallets of back 4 played headless through the wing's door in slot 30 (DemoClassTest.h): the three
// stages solved by dragging every plank onto its cell with the mouse, the change of stage, the stored stage after a
// save and resume, the win once with "b4_mg"; a drop outside the bounds, a drop whose feet do not fit, the right
// button's cancel, the refill after a placed plank is taken; the reload and the skip; the drawing, call by call, in
// the main and the plain mode. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "support/wing/PlankPalletsDrags.h"
#include "minigames/Level_e8B4_mg.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "support/DemoClassTest.h"

namespace
{

using PalletsPlank = CLevel_e8B4_mg::Plank;

// A plank's model, decoration or highlight that writes each drawing into a list: "<entry><part>" for a drawing,
// "<entry><part>~<dx>,<dz>,<alpha>" for a shadow (hundredths).
class CPalletsCallModel : public qorgame::CStaticObject3D
{
public:
    CPalletsCallModel(const qorgame::CStaticObject3D& from, std::vector<std::string>* calls, int32_t entry, char part)
        : qorgame::CStaticObject3D(from), m_calls(calls), m_name(std::to_string(entry) + part)
    {
    }
    using qorgame::CStaticObject3D::RenderShadow;
    bool Render() override
    {
        m_calls->push_back(m_name);
        return qorgame::CStaticObject3D::Render();
    }
    void RenderShadow(float dx, float dz, float alpha) override
    {
        m_calls->push_back(Shadow(m_name, dx, dz, alpha));
        qorgame::CStaticObject3D::RenderShadow(dx, dz, alpha);
    }
    static std::string Shadow(const std::string& name, float dx, float dz, float alpha)
    {
        const auto hundredths = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 100.0f))); };
        return name + "~" + hundredths(dx) + "," + hundredths(dz) + "," + hundredths(alpha);
    }

private:
    std::vector<std::string>* m_calls;
    std::string m_name;
};

class PlankPalletsSceneTest : public qortest::DemoClassTest<CLevel_e8B4_mg>
{
protected:
    CLevel_e8B4_mg* Board() { return Level(); } // namespace
    // Into the wing and through the door as the wing's row opens it, with the panel serving the mini-game.
    void OpenPallets()
    {
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Board(), nullptr) << "the factory made no plank pallets";
    }
    qorgame::Vec3f GrabPoint(const std::shared_ptr<PalletsPlank>& plank) { return pallets::GrabPoint(plank); }
    void DragPlankTo(const std::shared_ptr<PalletsPlank>& plank, const qorgame::Vec3f& to)
    {
        pallets::DragPlankTo(*this, plank, to);
    }
    void SolveStage() { pallets::SolveStage(*this); }
    void WaitForPlay() { pallets::WaitForPlay(*this); }
    // Every plank's models replaced by copies that write their drawings into `calls`.
    void RecordPlankDrawings()
    {
        for (const auto& pallet : Board()->GetPallets())
        {
            for (const auto& plank : pallet->m_Planks)
            {
                for (auto [model, part] : {std::pair{&plank->m_Model, 'm'}, std::pair{&plank->m_FurnitureModel, 'f'},
                                           std::pair{&plank->m_SelModel, 'h'}})
                {
                    if (*model)
                    {
                        *model = std::make_shared<CPalletsCallModel>(**model, &calls, plank->m_iEntry, part);
                    }
                }
            }
        }
    }
    std::vector<std::string> DrawingsOfAFrame()
    {
        calls.clear();
        Frame(kFrameSeconds);
        return calls;
    }
    std::vector<std::string> calls;
    int32_t SavedStage()
    {
        int32_t value = -1;
        return Board()->GetSaveInt(CLevel_e8B4_mg::kEntryName, value) ? value : -1;
    }
};

TEST_F(PlankPalletsSceneTest, ThreeStagesDraggedToTheWinResumeAtTheStoredStageAndWinOnce)
{
    OpenPallets();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B4_mg* board = Board();
    ASSERT_EQ(board->GetLevel(), 0);
    EXPECT_EQ(board->GetPrevPallet(), nullptr);
    EXPECT_EQ(board->GetStairObjects().size(), 6u);
    ASSERT_NE(board->GetBack(), nullptr);
    for (const auto& pallet : board->GetPallets())
    {
        ASSERT_NE(pallet->m_Model, nullptr);
        for (const auto& plank : pallet->m_Planks)
        {
            EXPECT_TRUE(plank->m_Model && plank->m_SelModel && plank->m_PickMesh) << plank->m_iEntry;
            EXPECT_EQ(plank->m_FurnitureModel == nullptr, plank->m_iEntry == 20) << plank->m_iEntry;
        }
    }
    // Loose planks lie at 0.85 in the home row.
    const auto& first = board->GetPallet()->m_Planks.front();
    EXPECT_FLOAT_EQ(CLevel_e8B4_mg::PlankPosition(*first).x, 200.0f);
    EXPECT_FLOAT_EQ(*first->m_Squash->m_current, 0.85f);

    // The wing's scripted solve, a stage a step; left after the first stage and resumed at the second.
    const auto onStep = [&](size_t stage)
    {
        if (stage == 1)
        {
            EXPECT_EQ(board->GetLevel(), 2);
        }
        if (stage != 0)
        {
            return;
        }
        // The last slide ended the stage: the stage stored, the stairs zooming, then the middle pallet's
        // planks fade in.
        EXPECT_EQ(board->GetLevel(), 1);
        EXPECT_EQ(SavedStage(), 1);
        EXPECT_TRUE(SoundPlayed(L"b4mg_berem"));
        EXPECT_TRUE(SoundPlayed(L"b4mg_otpuskaem"));
        WaitForPlay();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NEAR(board->GetBack()->GetScaleX(), SPlankPallets::kBackScales[1], 1e-4f);
        for (const auto& plank : board->GetPrevPallet()->m_Planks)
        {
            EXPECT_NEAR(*plank->m_Shrink->m_current, 0.5f, 1e-4f);
        }
        EXPECT_EQ(WinsRun(), 0);

        // Left after the first stage: the visit resumes at the second, the first pallet placed small and
        // shaded.
        SaveAndResume();
        ASSERT_FALSE(HasFatalFailure());
        if (Shown() == qortest::demoscene::kWing)
        {
            OpenDoor(SceneFile());
            ASSERT_FALSE(HasFatalFailure());
        }
        ASSERT_EQ(Shown(), SceneFile());
        board = Board();
        ASSERT_EQ(board->GetLevel(), 1);
        ASSERT_NE(board->GetPrevPallet(), nullptr);
        for (const auto& plank : board->GetPrevPallet()->m_Planks)
        {
            EXPECT_EQ(plank->m_Slot, 200);
            EXPECT_NEAR(*plank->m_PlacedShade->m_current, 0.2f, 1e-4f);
            const qorgame::Vec3f target = SPlankPallets::TargetPoint(plank->m_iEntry, 1);
            EXPECT_NEAR(CLevel_e8B4_mg::PlankPosition(*plank).x, target.x, 1e-3f);
        }
        // A second start within one load puts the pallets where the first did, not one offset further.
        std::vector<qorgame::Vec3f> pallets;
        for (const auto& pallet : board->GetPallets())
        {
            pallets.push_back(pallet->m_Model->GetPosition3D());
        }
        RunAction(SceneFile(), L"a_back_start");
        board = Board();
        for (size_t i = 0; i < pallets.size(); ++i)
        {
            EXPECT_FLOAT_EQ(board->GetPallets()[i]->m_Model->GetPosition3D().z, pallets[i].z) << i;
        }
        EXPECT_FLOAT_EQ(pallets[1].z, SPlankPallets::PalletOffset(1, 1).z);
    };
    Solve(onStep);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(board->IsFinished());
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    EXPECT_EQ(SavedStage(), 2);
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(WinsRun(), 1);
    ExpectNoErrors();
}

TEST_F(PlankPalletsSceneTest, DropsOutOfBoundsOrUnfitCancelRefillReloadAndSkip)
{
    OpenPallets();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B4_mg* board = Board();
    auto find = [&](int32_t entry)
    {
        for (const auto& plank : board->GetPallet()->m_Planks)
        {
            if (plank->m_iEntry == entry)
            {
                return plank;
            }
        }
        return std::shared_ptr<PalletsPlank>();
    };
    const auto& slots = board->GetSlots();
    // Plank 1 (feet 0 and 2) onto cell 9; plank 4 (feet 0 and 4) dropped on cell 9 too does not fit and stays loose
    // where it was let go; dropped above the row's front it stays loose too.
    const std::shared_ptr<PalletsPlank> one = find(0);
    const std::shared_ptr<PalletsPlank> four = find(3);
    DragPlankTo(one, slots[9]);
    ASSERT_EQ(one->m_Slot, 9);
    DragPlankTo(four, slots[9]);
    EXPECT_EQ(four->m_Slot, -1);
    EXPECT_NEAR(CLevel_e8B4_mg::PlankPosition(*four).x, slots[9].x, 1.0f);
    DragPlankTo(four, qorgame::Vec3f(slots[5].x, 0.0f, 200.0f));
    EXPECT_EQ(four->m_Slot, -1);
    // Plank 4 let go 60 units above cell 9, which plank 1 holds; taking plank 1 off frees cells 9 and 11, and plank
    // 4, loose within 100 units of where plank 1 lay, now fits cell 9: it slides in.
    DragPlankTo(four, qorgame::Vec3f(slots[9].x, 0.0f, slots[9].z + 60.0f));
    EXPECT_EQ(four->m_Slot, -1) << "cell 9 is taken";
    const qorgame::Vec3f grab = GrabPoint(one);
    Press(ScenePoint(SceneFile(), grab));
    EXPECT_EQ(board->GetHeld(), one);
    EXPECT_EQ(one->m_Slot, -1);
    EXPECT_EQ(board->GetDisplaced(), four) << "the loose plank within reach slides into the freed cells";
    EXPECT_EQ(four->m_Slot, 9);
    // The right button sends plank 1 back onto its cells and plank 4 back where it lay.
    MoveTo(ScenePoint(SceneFile(), qorgame::Vec3f(grab.x + 100.0f, 0.0f, grab.z + 150.0f)));
    PointerButton(kRight, true);
    Frame(kFrameSeconds);
    PointerButton(kRight, false);
    Release();
    RunUntil(40, [&] { return !board->IsSliding(); });
    EXPECT_EQ(one->m_Slot, 9);
    EXPECT_EQ(four->m_Slot, -1);
    EXPECT_NEAR(CLevel_e8B4_mg::PlankPosition(*one).x, slots[9].x, 1e-2f);
    EXPECT_NEAR(CLevel_e8B4_mg::PlankPosition(*four).z, slots[9].z + 60.0f, 1e-2f);
    EXPECT_TRUE(board->GetPallet()->m_Cells.occupied[9] && board->GetPallet()->m_Cells.occupied[11]);

    // The reload flies every plank home and clears the cells; the skip flies them to their places, no win.
    WaitForSkip();
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b4mg_reset"));
    RunUntil(40, [&] { return !board->IsReloading(); });
    EXPECT_EQ(one->m_Slot, -1);
    EXPECT_NEAR(CLevel_e8B4_mg::PlankPosition(*one).x, one->m_Home.x, 1e-2f);
    EXPECT_FALSE(board->GetPallet()->m_Cells.occupied[9]);
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    RunUntil(40, [&] { return one->m_Slot == 100; });
    EXPECT_NEAR(CLevel_e8B4_mg::PlankPosition(*one).x, one->m_Target.x, 1e-2f);
    EXPECT_EQ(WinsRun(), 0);
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(PlankPalletsSceneTest, TheThreeDrawingModesAndThePickMeshesWhileTabIsHeld)
{
    OpenPallets();
    ASSERT_FALSE(HasFatalFailure());
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -330.0f}));
    Frames(2);
    const auto draws = [&] { return DrawsInOneFrame(); };
    const int64_t main = draws();
    EXPECT_EQ(draws(), main) << "frames at rest draw alike";
    // Tab held: every drawn plank adds its pick mesh.
    KeyState(CLevel_e8B4_mg::kPickKey, true);
    Frame(kFrameSeconds);
    EXPECT_EQ(draws() - main, static_cast<int64_t>(Board()->GetPallet()->m_Planks.size()));
    KeyState(CLevel_e8B4_mg::kPickKey, false);
    Frames(2);
    // Neither 1 nor 3 while playing: the stage's planks alone, without the pallet; at 3 the pallet and its placed
    // planks (none yet).
    SetValue(L"find", GatingName(), 2);
    const int64_t plain = draws();
    EXPECT_LT(plain, main);
    EXPECT_GE(plain, static_cast<int64_t>(3 * Board()->GetPallet()->m_Planks.size()));
    SetValue(L"find", GatingName(), 3);
    const int64_t solved = draws();
    EXPECT_LT(solved, plain);
    SetValue(L"find", GatingName(), 1);
    EXPECT_EQ(draws(), main);
    ExpectNoErrors();
}

TEST_F(PlankPalletsSceneTest, ShadowsLayersHighlightsAndTheHeldPlankInTheMainAndThePlainDrawing)
{
    OpenPallets();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B4_mg* board = Board();
    CLevel_e8B4_mg::Pallet* pallet = board->GetPallet();
    // One plank placed, so that the stage holds placed and loose planks; the pointer off the planks.
    const std::shared_ptr<PalletsPlank> placed = pallet->m_Planks.front();
    DragPlankTo(placed, board->GetSlots()[static_cast<size_t>(SPlankPallets::kPlankTable[0].target)]);
    ASSERT_NE(placed->m_Slot, -1);
    MoveTo(ScenePoint(SceneFile(), {0.0f, 0.0f, -330.0f}));
    Frames(20);
    RecordPlankDrawings();
    // The loose plank on top of the others, the one taken below.
    const std::shared_ptr<PalletsPlank> held = pallet->m_Planks[1];
    ASSERT_EQ(held->m_Slot, -1);
    bool holding = false;

    // A plank's drawings as the rules give them: drop shadows at (3, -2.1) with alpha 0.5 at rest and at (7, -5.1)
    // with 0.4 lifted; a placed plank's shade on the current pallet is 0.
    const auto name = [](const PalletsPlank& plank, char part) { return std::to_string(plank.m_iEntry) + part; };
    const auto shadows = [&](const PalletsPlank& plank, std::vector<std::string>& out)
    {
        // Out of the main drawing a held plank's lift no longer rises: its shadow wherever the lift stands.
        const bool lifted = holding && &plank == held.get();
        const qorgame::Vec3f lift = !lifted         ? qorgame::Vec3f(0.0f, 0.0f, 0.0f)
                                    : Gating() == 1 ? qorgame::Vec3f(4.0f, -3.0f, -0.1f)
                                                    : *plank.m_Lift->m_current;
        for (char part : {'m', 'f'})
        {
            if ((part == 'm' ? plank.m_Model : plank.m_FurnitureModel) != nullptr)
            {
                out.push_back(
                    CPalletsCallModel::Shadow(name(plank, part), 3.0f + lift.x, lift.y - 2.1f, lift.z + 0.5f));
            }
        }
    };
    const auto part = [&](const PalletsPlank& plank, char which, std::vector<std::string>& out)
    {
        if ((which == 'm' ? plank.m_Model : which == 'f' ? plank.m_FurnitureModel : plank.m_SelModel) == nullptr)
        {
            return;
        }
        out.push_back(name(plank, which));
        if (which != 'h' && plank.m_Slot != -1)
        {
            out.push_back(CPalletsCallModel::Shadow(name(plank, which), 0.0f, 0.0f, 0.0f));
        }
    };
    const auto whole = [&](const PalletsPlank& plank, bool highlight, std::vector<std::string>& out)
    {
        shadows(plank, out);
        for (char which : {'m', 'f', 'h'})
        {
            if (which != 'h' || highlight)
            {
                part(plank, which, out);
            }
        }
    };
    // The placed or the loose planks but the held one, from the list's last to its first, so that the front plank
    // lies on top.
    const auto lastToFirst = [&](bool placedOnes)
    {
        std::vector<const PalletsPlank*> planks;
        for (auto it = pallet->m_Planks.rbegin(); it != pallet->m_Planks.rend(); ++it)
        {
            if (((*it)->m_Slot != -1) == placedOnes && (!holding || *it != held))
            {
                planks.push_back(it->get());
            }
        }
        return planks;
    };
    const auto mainDrawing = [&]
    {
        std::vector<std::string> out;
        const std::vector<const PalletsPlank*> layered = lastToFirst(true);
        for (const PalletsPlank* plank : layered)
        {
            shadows(*plank, out);
        }
        for (char which : {'m', 'f', 'h'})
        {
            for (const PalletsPlank* plank : layered)
            {
                part(*plank, which, out);
            }
        }
        for (const PalletsPlank* plank : lastToFirst(false))
        {
            whole(*plank, true, out);
        }
        if (holding)
        {
            whole(*held, true, out);
        }
        return out;
    };
    const auto plainDrawing = [&]
    {
        std::vector<std::string> out;
        for (auto it = pallet->m_Planks.rbegin(); it != pallet->m_Planks.rend(); ++it)
        {
            whole(**it, false, out);
        }
        return out;
    };

    struct Case
    {
        const char* name;
        int32_t value;
        bool holding;
    };
    const Case cases[] = {
        {"main drawing at rest", 1, false},
        {"plain drawing at rest", 2, false},
        {"main drawing with a plank held and lifted", 1, true},
        {"plain drawing with a plank held and lifted", 2, true},
    };
    for (const Case& c : cases)
    {
        SetValue(L"find", GatingName(), 1);
        holding = c.holding;
        if (c.holding && !board->IsHolding())
        {
            Press(ScenePoint(SceneFile(), GrabPoint(held)));
            Frames(20);
            ASSERT_EQ(board->GetHeld(), held) << c.name;
            ASSERT_EQ(pallet->m_Planks.front(), held) << "a taken plank goes to the front";
        }
        SetValue(L"find", GatingName(), c.value);
        const std::vector<std::string> drawn = DrawingsOfAFrame();
        EXPECT_EQ(drawn, c.value == 1 ? mainDrawing() : plainDrawing()) << c.name;
    }
    SetValue(L"find", GatingName(), 1);
    Release();
    ExpectNoErrors();
}

TEST_F(PlankPalletsSceneTest, TheExtrasReplayTakesInputAndEndsAfterTheSkip)
{
    OpenPallets();
    ASSERT_FALSE(HasFatalFailure());
    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Gating(), 1);
    const std::shared_ptr<PalletsPlank> first = Board()->GetPallet()->m_Planks.front();
    DragPlankTo(first, Board()->GetSlots()[static_cast<size_t>(SPlankPallets::kPlankTable[0].target)]);
    EXPECT_NE(first->m_Slot, -1) << "the extras' panel mode takes input";
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

TEST_F(PlankPalletsSceneTest, TouchThePauseOfAnItemAndAReloadOrSkipDuringAStageChange)
{
    OpenPallets();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B4_mg* board = Board();
    const std::shared_ptr<PalletsPlank> first = board->GetPallet()->m_Planks.front();
    const Point grab = ScenePoint(SceneFile(), GrabPoint(first));
    // With touch a plank under the finger shows no highlight, but a press takes it.
    SetTouch(true);
    MoveTo(grab);
    Frames(4);
    EXPECT_EQ(*first->m_Highlight->m_current, 0.0f);
    PointerButton(kLeft, true);
    Frame(kFrameSeconds);
    EXPECT_TRUE(board->IsHolding());
    Release();
    Frames(kClickGap);
    SetTouch(false);
    EXPECT_FALSE(board->IsHolding());
    // An item's push pauses input for 0.2 s.
    RunAction(SceneFile(), L"del_push_e6b3doska");
    Press(grab);
    EXPECT_FALSE(board->IsHolding()) << "paused";
    Release();
    Frames(kClickGap);
    Press(grab);
    EXPECT_TRUE(board->IsHolding());
    Release();
    Frames(kClickGap);

    // The stage solved: no reload while the stairs zoom or the next pallet fades in; a skip then waits for the
    // fade-in and flies the new stage's planks to their places.
    SolveStage();
    ASSERT_EQ(board->GetLevel(), 1);
    ASSERT_TRUE(board->IsChangingStage());
    const auto resets = [&] { return std::count(SoundsPlayed().begin(), SoundsPlayed().end(), L"b4mg_reset"); };
    const auto before = resets();
    RunAction(SceneFile(), L"a_reload_minigame");
    EXPECT_EQ(resets(), before);
    EXPECT_FALSE(board->IsReloading());
    RunAction(SceneFile(), L"a_skip");
    EXPECT_TRUE(board->IsSkipping());
    // A reload once the skip has begun is refused, during its flight and after it: the planks still land on their
    // places, and no reload is left running.
    RunUntil(80, [&] { return board->IsPlaying() && board->GetPallet()->m_Planks.front()->m_Fly->m_forward; });
    RunAction(SceneFile(), L"a_reload_minigame");
    EXPECT_EQ(resets(), before);
    EXPECT_FALSE(board->IsReloading());
    RunUntil(80, [&] { return board->GetPallet()->m_Planks.front()->m_Slot == 100; });
    RunAction(SceneFile(), L"a_reload_minigame");
    Frames(6);
    EXPECT_EQ(resets(), before);
    EXPECT_FALSE(board->IsReloading());
    for (const auto& plank : board->GetPallet()->m_Planks)
    {
        EXPECT_EQ(plank->m_Slot, 100);
        EXPECT_NEAR(CLevel_e8B4_mg::PlankPosition(*plank).x, plank->m_Target.x, 1e-2f);
    }
    EXPECT_EQ(SavedStage(), 1) << "the skip keeps the stage";
    EXPECT_EQ(WinsRun(), 0);
    ExpectNoErrors();
}

} // namespace
