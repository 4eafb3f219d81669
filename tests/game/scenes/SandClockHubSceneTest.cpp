// The sand-clock hub of back 30 through the real scene behind the wing's door in slot 37 (DemoSceneFixture.h): its
// actions run as the game runs them, logic values set as the regions' actions set them, and time advanced. The
// regions' follow-up in its four forms and under a region, a clock's run-out, the quest's completion and finale,
// the restart, a hub started complete, the displays' anchoring and missing models, and the values kept over a save.
// Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "app/AppScreenEdges.h"
#include "effects/ROLuchi.h"
#include "objects/StaticObject3D.h"
#include "scenes/Level_e8B30.h"
#include "support/DemoClassTest.h"

namespace
{

const wchar_t* const kClockRegion = L"e8back_30_reg_7.xml";
const wchar_t* const kQuestComplete = L"complete_tuvon_quest_e8b30";

enum EClock
{
    kBlue,
    kYellow,
    kGreen,
    kRed
};
const wchar_t* const kHubColours[] = {L"blue", L"yellow", L"green", L"red"};

class SandClockHubSceneTest : public qortest::DemoClassTest<CLevel_e8B30>
{
protected:
    CLevel_e8B30* Hub() { return Level(); }
    // The row's door into the hub, the tutor off (the first collection item of all would open the tutorial's pop-up,
    // a window the headless shell does not register); four clocks.
    void OpenFourClocks()
    {
        OpenClass([] { qorgame::GetCurrentPlayer().Difficulty.Tutor = false; });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Hub(), nullptr);
        ASSERT_EQ(Hub()->Clocks().size(), 4u);
    }
    const CLevel_e8B30::SSandClock& Clock(EClock clock) { return Hub()->Clocks()[static_cast<size_t>(clock)]; }
    void StartCount(EClock clock)
    {
        RunAction(SceneFile(), CScenePuzzleLevel::FormatName(L"a_active_count_chasi_%ls_e8b30", kHubColours[clock]));
    }
    void ShowDisplay(EClock clock)
    {
        RunAction(SceneFile(), CScenePuzzleLevel::FormatName(L"a_active_alpha_chasi_%ls_e8b30", kHubColours[clock]));
    }
    // The names the hub ran since the mark, in order.
    std::vector<std::wstring> RunSince(size_t mark)
    {
        const std::vector<std::wstring> run = ActionsRun(SceneFile());
        return std::vector<std::wstring>(run.begin() + static_cast<std::ptrdiff_t>(std::min(mark, run.size())),
                                         run.end());
    }
    int32_t HubRuns(const wchar_t* action) { return ActionCount(SceneFile(), action); }
    static bool Has(const std::vector<std::wstring>& run, const std::wstring& name)
    {
        return std::find(run.begin(), run.end(), name) != run.end();
    }
};

TEST_F(SandClockHubSceneTest, SolvedRegionsAreFollowedUpByTheirClocksStateOnceThePlayerIsBack)
{
    OpenFourClocks();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Hub()->QuestState(), 0);
    // The spheres pulse and glow: scale and alpha follow the clock's phases.
    for (EClock clock : {kBlue, kYellow, kGreen, kRed})
    {
        qorgame::CStaticObject3D* sphere = Clock(clock).sphere;
        ASSERT_NE(sphere, nullptr) << clock;
        const float pulse = Clock(clock).pulse;
        const float glow = Clock(clock).sphereAlpha;
        Frames(4);
        EXPECT_NE(Clock(clock).pulse, pulse) << clock;
        EXPECT_NE(Clock(clock).sphereAlpha, glow) << clock;
        EXPECT_FLOAT_EQ(sphere->GetScaleX(), 1.0f + Clock(clock).pulse * 0.083f) << clock;
        EXPECT_FLOAT_EQ(sphere->GetScaleZ(), sphere->GetScaleX()) << clock;
        EXPECT_FLOAT_EQ(sphere->GetAlpha(), Clock(clock).sphereAlpha) << clock;
    }
    StartCount(kGreen);

    // Region 9 solved while region 7 lies over the hub: nothing until the first frame back.
    ASSERT_EQ(OpenRegion(SceneFile(), L"e8b30_reg_7_zone"), kClockRegion);
    SetValue(L"find", L"after_complite_minigame_e8b30_reg_9", 1);
    Frames(5);
    EXPECT_EQ(Value(L"find", L"after_complite_minigame_e8b30_reg_9"), 1) << "not followed up under a region";
    EXPECT_EQ(Clock(kGreen).state, 0) << "the clocks count on under the region";
    CloseRegion();
    ASSERT_FALSE(HasFatalFailure());
    Frame(kFrameSeconds);
    EXPECT_EQ(Value(L"find", L"after_complite_minigame_e8b30_reg_9"), 3);
    EXPECT_EQ(Clock(kRed).sphereAlphaMode, 2);

    struct Case
    {
        const char* what;
        EClock clock;
        int32_t region;
        const wchar_t* firstOpen; // set to 1 before, or null
        std::vector<std::wstring> expected;
    };
    const Case cases[] = {
        {"red (no next region) idle: the ray off, then after", kRed, 9, nullptr,
         {L"a_inactive_luch_red_e8b30", L"a_after_complite_minigame_e8b30_reg_9"}},
        {"yellow's first solve opens region 8 and nothing else", kYellow, 7, L"first_open_e8b30_reg_8",
         {L"a_open_region_e1b30_reg_8"}},
        {"blue's first solve opens region 9 and nothing else", kBlue, 6, L"first_open_e8b30_reg_9",
         {L"a_open_region_e1b30_reg_9"}},
        {"blue idle, solved again: the ray off, then after", kBlue, 6, nullptr,
         {L"a_inactive_luch_blue_e8b30", L"a_after_complite_minigame_e8b30_reg_6"}},
        {"green's first solve opens region 6 and nothing else", kGreen, 8, L"first_open_e8b30_reg_6",
         {L"a_open_region_e1b30_reg_6"}},
        {"green counting, solved again: after only", kGreen, 8, nullptr, {L"a_after_complite_minigame_e8b30_reg_8"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The red row was followed up already above; it is checked from the run so far.
        const size_t mark = c.clock == kRed ? 0 : ActionsRun(SceneFile()).size();
        if (c.clock != kRed)
        {
            if (c.firstOpen != nullptr)
            {
                SetValue(L"find", c.firstOpen, 1);
            }
            SetValue(L"find", CScenePuzzleLevel::FormatName(L"after_complite_minigame_e8b30_reg_%i", c.region), 1);
            Frame(kFrameSeconds);
        }
        std::vector<std::wstring> run = RunSince(mark);
        run.erase(std::remove_if(run.begin(), run.end(),
                                 [](const std::wstring& name)
                                 {
                                     return name.rfind(L"a_inactive_luch_", 0) != 0 &&
                                            name.rfind(L"a_after_complite_", 0) != 0 &&
                                            name.rfind(L"a_open_region_", 0) != 0;
                                 }),
                  run.end());
        EXPECT_EQ(run, c.expected);
        EXPECT_EQ(Value(L"find", CScenePuzzleLevel::FormatName(L"after_complite_minigame_e8b30_reg_%i", c.region)),
                  3);
        if (c.firstOpen != nullptr)
        {
            EXPECT_EQ(Value(L"find", c.firstOpen), 3);
        }
        EXPECT_EQ(Clock(c.clock).sphereAlphaMode, 2) << "the sphere fades out and stays dark";
    }
    EXPECT_EQ(Value(L"find", L"first_open_e8b30_reg_-1"), 0) << "red looks for a flag nothing sets";
    // The chain's openings: each region's zone open and its board free.
    for (int32_t region : {8, 6, 9})
    {
        EXPECT_EQ(Value(L"region", CScenePuzzleLevel::FormatName(L"e8b30_reg_%i", region)), 1) << region;
        EXPECT_EQ(Value(L"find", CScenePuzzleLevel::FormatName(L"activate_mg_e8b30r%i", region)), 1) << region;
    }
    ExpectNoErrors();
}

TEST_F(SandClockHubSceneTest, AClockRunsOutTheFrameAfterItsTimeAndARestartRefillsIt)
{
    OpenFourClocks();
    ASSERT_FALSE(HasFatalFailure());
    const CLevel_e8B30::SSandClock& green = Clock(kGreen);
    ShowDisplay(kGreen);
    StartCount(kGreen);
    EXPECT_FLOAT_EQ(green.timeLeft, 240.0f);
    EXPECT_FLOAT_EQ(green.progress.level, 1.0f);
    ASSERT_NE(green.progress.mask, nullptr);
    const qorgame::Vec3f raised = green.progress.raisedPos;
    EXPECT_GT(raised.z, green.progress.restPos.z) << "the mask starts raised";

    // A restart refills the time and raises the mask again.
    Advance(10.0f, 0.5f);
    EXPECT_NEAR(green.timeLeft, 230.0f, 0.01f);
    EXPECT_LT(green.progress.mask->GetPosition3D().z, raised.z - 1.0f) << "the sand runs down";
    StartCount(kGreen);
    EXPECT_FLOAT_EQ(green.timeLeft, 240.0f);
    EXPECT_FLOAT_EQ(green.progress.level, 1.0f);
    EXPECT_FLOAT_EQ(green.progress.mask->GetPosition3D().z, raised.z);

    // Run down to the last frame with time left, then one frame reaches 0 and the next runs the clock out.
    SetValue(L"find", L"activate_mg_e8b30r8", 3);
    Advance(239.5f, 0.5f);
    ASSERT_GT(green.timeLeft, 0.0f);
    RunUntil(40, [&] { return green.timeLeft <= 0.0f; });
    EXPECT_EQ(green.state, 0) << "still counting in the frame its time reaches 0";
    const size_t mark = ActionsRun(SceneFile()).size();
    Frame(kFrameSeconds);
    EXPECT_EQ(green.state, 1);
    EXPECT_FLOAT_EQ(green.timeLeft, 0.0f);
    EXPECT_EQ(RunSince(mark), (std::vector<std::wstring>{L"a_active_luch_green_e8b30", L"a_inactive_chasi_green_e8b30",
                                                         L"a_active_minigame_e8b30_reg_8"}));
    EXPECT_EQ(Value(L"find", L"activate_mg_e8b30r8"), 1) << "the episode's action sets the board free";
    EXPECT_EQ(green.progress.fadeMode, 1);
    EXPECT_EQ(green.sphereAlphaMode, 0);
    EXPECT_NEAR(green.progress.fadeAlpha, 1.0f - kFrameSeconds * 4.33f, 1e-4f) << "the display fades at 4.33/s";
    EXPECT_NEAR(green.progress.mask->GetPosition3D().z, green.progress.restPos.z, 0.01f);
    Frames(5);
    EXPECT_EQ(green.progress.fadeMode, 2) << "hidden once faded";
    ExpectNoErrors();
}

TEST_F(SandClockHubSceneTest, FourClocksCountingCompleteTheQuestAndTheFinaleRunsItsTwoPhases)
{
    OpenFourClocks();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B30* hub = Hub();
    for (EClock clock : {kBlue, kYellow, kGreen})
    {
        StartCount(clock);
        Advance(1.0f);
    }
    EXPECT_EQ(hub->QuestState(), 0);
    StartCount(kRed);
    Frame(kFrameSeconds);
    EXPECT_EQ(hub->QuestState(), 2) << "complete in the first step after the fourth starts";
    EXPECT_EQ(Value(L"find", kQuestComplete), 1);
    EXPECT_EQ(Value(L"find", L"control_complete_tuvon_quest_e8b30"), 1);
    EXPECT_EQ(SoundCount(L"b30_chuvak_opuskaetsya"), 1);
    EXPECT_EQ(ActionCount(SceneFile(), L"a_complete_tuvon_quest_e8b30"), 1);
    for (const auto& clock : hub->Clocks())
    {
        EXPECT_EQ(clock.state, 1);
        EXPECT_EQ(clock.progress.fadeMode, 1);
    }
    EXPECT_FLOAT_EQ(hub->Clocks()[2].pulseAmp, 10.84f);
    // The hint search ends with nothing shown while the finale runs.
    EXPECT_EQ(hub->ProcessHint(0x10000000), 0x100000);

    // The first phase lasts 1 / 0.33 s of frame time, the second (2 - 1) / 2.1 s.
    float first = 0.0f;
    while (!ActionRan(SceneFile(), L"a_final_particle_tuvon_quest_e8b30") && first < 5.0f)
    {
        Frame(kFrameSeconds);
        first += kFrameSeconds;
    }
    EXPECT_NEAR(first, 1.0f / 0.33f, 0.06f);
    EXPECT_EQ(hub->Clocks()[0].sphereAlphaMode, 2);
    EXPECT_FLOAT_EQ(hub->Clocks()[0].pulseAmp, 147.33f);
    float second = 0.0f;
    while (hub->QuestState() == 2 && second < 2.0f)
    {
        Frame(kFrameSeconds);
        second += kFrameSeconds;
    }
    // The end is seen in the frame after the time passes 2.
    EXPECT_NEAR(second, 1.0f / 2.1f + kFrameSeconds, 0.06f);
    EXPECT_EQ(hub->QuestState(), 3);
    EXPECT_EQ(ActionCount(SceneFile(), L"a_final_tuvon_quest_e8b30"), 1);
    EXPECT_FLOAT_EQ(hub->FinaleTime(), 0.0f);
    EXPECT_FALSE(hub->RenderOnTop()) << "nothing on top once inactive";

    // Saved and resumed, the hub starts complete: nothing moves, only the clock pictures are switched off.
    const int32_t raysOn = ActionCount(SceneFile(), L"a_active_global_luch_blue_e8b30");
    const int32_t clocksOff = ActionCount(SceneFile(), L"a_inactive_global_chasi_blue_e8b30");
    SaveAndResume();
    EXPECT_EQ(Value(L"find", kQuestComplete), 1);
    EXPECT_EQ(Value(L"find", L"control_complete_tuvon_quest_e8b30"), 1);
    ASSERT_EQ(Shown(), SceneFile());
    hub = Hub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->QuestState(), 1);
    EXPECT_EQ(ActionCount(SceneFile(), L"a_active_global_luch_blue_e8b30"), raysOn);
    EXPECT_EQ(ActionCount(SceneFile(), L"a_inactive_global_chasi_blue_e8b30"), clocksOff + 1);
    const float pulse = hub->Clocks()[1].pulse;
    StartCount(kYellow);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(hub->Clocks()[1].pulse, pulse) << "a hub started complete moves nothing";
    EXPECT_FLOAT_EQ(hub->Clocks()[1].timeLeft, 240.0f);
    ExpectNoErrors();
}

TEST_F(SandClockHubSceneTest, AFourthStartAfterTheFirstRanOutDoesNotComplete)
{
    OpenFourClocks();
    ASSERT_FALSE(HasFatalFailure());
    StartCount(kBlue);
    Advance(200.0f, 0.5f);
    StartCount(kYellow);
    StartCount(kGreen);
    Advance(40.5f, 0.5f);
    EXPECT_EQ(Clock(kBlue).state, 1) << "blue ran out";
    StartCount(kRed);
    Frames(2);
    EXPECT_EQ(Hub()->QuestState(), 0);
    EXPECT_EQ(Value(L"find", kQuestComplete), 0);

    // Left while region 8's clock counted (its board locked, the chain past it), the hub starts its clocks idle
    // when the player comes back: the region plays again. Region 6 (its board locked after blue's run-out let it
    // play), which the chain has not reached, stays locked.
    SetValue(L"find", L"activate_mg_e8b30r8", 3);
    SetValue(L"find", L"first_open_e8b30_reg_8", 3);
    SetValue(L"find", L"activate_mg_e8b30r6", 3);
    OpenDoor(qortest::demoscene::kWing, SceneFile());
    ASSERT_FALSE(HasFatalFailure());
    OpenDoor(SceneFile());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Clock(kGreen).state, 1);
    EXPECT_EQ(Value(L"find", L"activate_mg_e8b30r8"), 1);
    EXPECT_EQ(Value(L"region", L"e8b30_reg_8"), 1);
    EXPECT_EQ(Value(L"find", L"activate_mg_e8b30r6"), 3);
    ExpectNoErrors();
}

// A profile that kept a first opening of the chain at a value the hub never writes (neither pending, 1, nor done, 3):
// the hub takes it as pending when it starts, says so, and the region before it opens it when solved, so the chain
// reaches region 9 whatever was saved.
TEST_F(SandClockHubSceneTest, SavedFirstOpeningsOfUnknownValueArePendingAgain)
{
    OpenFourClocks();
    ASSERT_FALSE(HasFatalFailure());
    struct Link
    {
        int32_t solved;
        int32_t opened;
    };
    // The chain 7 -> 8 -> 6 -> 9.
    const Link links[] = {{7, 8}, {8, 6}, {6, 9}};
    const int32_t hostile[] = {0, 2, 4, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    for (size_t round = 0; round < 3; ++round)
    {
        OpenDoor(qortest::demoscene::kWing, SceneFile());
        ASSERT_FALSE(HasFatalFailure());
        for (size_t i = 0; i < std::size(links); ++i)
        {
            SetValue(L"find", CScenePuzzleLevel::FormatName(L"first_open_e8b30_reg_%i", links[i].opened),
                     hostile[(2 * round + i) % std::size(hostile)]);
        }
        SaveAndResume();
        ASSERT_FALSE(HasFatalFailure());
        OpenDoor(SceneFile());
        ASSERT_FALSE(HasFatalFailure());
        for (const Link& link : links)
        {
            SCOPED_TRACE(testing::Message() << "round " << round << ", region " << link.solved << " solved");
            const std::wstring firstOpen = CScenePuzzleLevel::FormatName(L"first_open_e8b30_reg_%i", link.opened);
            EXPECT_EQ(Value(L"find", firstOpen), 1) << "pending again";
            const std::wstring opening = CScenePuzzleLevel::FormatName(L"a_open_region_e1b30_reg_%i", link.opened);
            const int32_t opened = HubRuns(opening.c_str());
            SetValue(L"find", CScenePuzzleLevel::FormatName(L"after_complite_minigame_e8b30_reg_%i", link.solved), 1);
            Frame(kFrameSeconds);
            EXPECT_EQ(HubRuns(opening.c_str()), opened + 1) << "the next region opened";
            EXPECT_EQ(Value(L"find", firstOpen), 3);
            EXPECT_EQ(Value(L"region", CScenePuzzleLevel::FormatName(L"e8b30_reg_%i", link.opened)), 1);
        }
    }
    // Each refused value said once, and nothing else reported.
    const std::string text = log->Text();
    size_t said = 0;
    for (size_t at = text.find("is neither pending (1) nor done (3)"); at != std::string::npos;
         at = text.find("is neither pending (1) nor done (3)", at + 1))
    {
        ++said;
    }
    EXPECT_EQ(said, 3 * std::size(links));
    EXPECT_EQ(qortest::ErrorLines(text), "");
}

TEST_F(SandClockHubSceneTest, DisplaysStandAtTheirEdgesAndMissingModelsAreSkipped)
{
    OpenFourClocks();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B30* hub = Hub();
    // Every display loaded: the flask ends at D + 3, the rays at D + 4; blue and yellow at the left edge, green and
    // red at the right, each from the X its models were loaded at.
    const float depths[] = {700.0f, 710.0f, 720.0f, 730.0f};
    for (size_t i = 0; i < 4; ++i)
    {
        const auto& p = hub->Clocks()[i].progress;
        ASSERT_TRUE(p.flask && p.sand && p.mask && p.crystal && p.rays) << i;
        EXPECT_FLOAT_EQ(p.flask->GetPosition3D().y, depths[i] + 3.0f) << i;
        EXPECT_FLOAT_EQ(p.rays->GetPosition3D().y, depths[i] + 4.0f) << i;
        EXPECT_FLOAT_EQ(p.restPos.y, depths[i] + 3.0f) << "the mask's places from the flask's final depth";
        EXPECT_FLOAT_EQ(p.raisedPos.z - p.restPos.z, p.flask->GetRect(2, 1).height - 24.0f) << i;
    }
    struct Case
    {
        const char* what;
        float fovX;
        SScreenInsets insets;
    };
    const Case cases[] = {
        {"the smallest view", 1366, {}},
        {"a wider view", 1536, {}},
        {"a wider view with margins", 1536, {40, 0, 25, 0}},
    };
    const float savedFov = FovX;
    const SScreenInsets savedInsets = ScreenInsets;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FovX = c.fovX;
        ScreenInsets = c.insets;
        EXPECT_TRUE(hub->ReInitChangeFov());
        for (size_t i = 0; i < 4; ++i)
        {
            const auto& p = hub->Clocks()[i].progress;
            const float factor = i < 2 ? -1.0f : 1.0f;
            const float z = p.flask->GetPosition3D().z;
            EXPECT_FLOAT_EQ(p.flask->GetPosition3D().x, p.flask->GetSavePosX() + ScreenEdgeOffsetX(factor)) << i;
            EXPECT_FLOAT_EQ(p.restPos.x, p.flask->GetPosition3D().x) << i;
            EXPECT_FLOAT_EQ(p.flask->GetPosition3D().z, z) << "Z stays";
            EXPECT_FLOAT_EQ(p.rays->GetModel()->GetPosition3D().x, p.crystal->GetPosition3D().x) << i;
        }
    }
    FovX = savedFov;
    ScreenInsets = savedInsets;

    // A display without models, and one with a mask but no flask: every use skips what is missing.
    CLevel_e8B30::SClockProgress none;
    none.Load(L"data/level/e8back_30.xml", L"violet", 700.0f, 240.0f);
    EXPECT_TRUE(!none.flask && !none.sand && !none.mask && !none.crystal && !none.rays);
    EXPECT_FLOAT_EQ(none.duration, 240.0f);
    none.AnchorToEdge(1.0f);
    CLevel_e8B30::SClockProgress maskOnly;
    maskOnly.mask = hub->Clocks()[2].progress.mask;
    maskOnly.AnchorToEdge(1.0f);
    EXPECT_FLOAT_EQ(maskOnly.restPos.x, 0.0f) << "no flask: the mask's places stay";
    CLevel_e8B30::SSandClock clock;
    clock.progress = none;
    clock.state = 0;
    clock.progress.fadeMode = 0;
    clock.progress.level = 1.0f;
    clock.progress.levelRate = 1.0f / 240.0f;
    clock.UpdateProgress(1.0f);
    clock.UpdateSphere(1.0f);
    EXPECT_LT(clock.progress.level, 1.0f);
    // The only errors are the violet models' failed loads.
    const std::string errors = qortest::ErrorLines(log->Text());
    EXPECT_NE(errors.find("violet"), std::string::npos);
    for (size_t at = 0, end = 0; at < errors.size(); at = end + 1)
    {
        end = errors.find('\n', at);
        end = end == std::string::npos ? errors.size() : end;
        const std::string line = errors.substr(at, end - at);
        EXPECT_TRUE(line.find("violet") != std::string::npos || line.find("e8back_30.qorm") != std::string::npos ||
                    line.find("File:") == 0)
            << line;
    }

    // Before its start a hub has no clocks: it ignores their actions and draws nothing on top.
    CLevel_e8B30 fresh;
    EXPECT_TRUE(fresh.OnAction(L"a_active_count_chasi_green_e8b30", 0));
    EXPECT_TRUE(fresh.OnAction(L"A_Active_Alpha_Chasi_Green_E8B30", 0));
    EXPECT_TRUE(fresh.Clocks().empty());
    EXPECT_EQ(fresh.QuestState(), 3);
    EXPECT_FALSE(fresh.RenderOnTop());
}

// Every region's zone in the hub is drawn: its record carries a pedestal whose picture covers the zone's middle, so a
// player sees where to click for each of the four regions.
TEST_F(SandClockHubSceneTest, EveryRegionsZoneShowsAPedestal)
{
    OpenFourClocks();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B30* hub = Hub();
    const auto regions = hub->m_mapInfo.find(L"region");
    ASSERT_NE(regions, hub->m_mapInfo.end());
    EXPECT_EQ(regions->second.size(), 4u);
    for (const SInfoObject& entry : regions->second)
    {
        const std::string name = qorcore::WideToUtf8String(entry.name);
        const SBackObject& record = hub->m_arObjects[static_cast<size_t>(entry.ind)];
        auto* pedestal = dynamic_cast<qorgame::CBaseGeometryObject*>(record.m_pModel);
        auto* zone = dynamic_cast<qorgame::CBaseGeometryObject*>(record.m_pTriangle);
        ASSERT_NE(zone, nullptr) << name;
        ASSERT_NE(pedestal, nullptr) << name << " has no picture";
        const qorgame::Vec3f middle = zone->GetAABBoxPos3D();
        const qorgame::Vec3f shown = pedestal->GetAABBoxPos3D();
        EXPECT_NEAR(shown.x, middle.x, 1.0f) << name;
        EXPECT_NEAR(shown.z, middle.z, 1.0f) << name;
    }
    ExpectNoErrors();
}

} // namespace
