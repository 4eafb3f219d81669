// The loading screen on a clock moved by hand over the recording layers: when a step redraws (its own frames and
// embedded in the game's), when it tells loading to stop, its state, the performance level its end sets, and the
// screen's layout with its bar.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LoadProgressTestSupport.h"
#include "app/BaseLoadProgress.h"
#include "app/LoadProgress.h"
#include "core/DevicePerformance.h"
#include "objects/StaticObject3D.h"
#include "support/LogCapture.h"

namespace
{

using loadprogresstest::ProgressFile;

// The screen with its state open to the tests and its drawing counted.
template <typename Base> class CTestLoadProgress : public Base
{
public:
    bool Render(float) override
    {
        ++renders;
        return true;
    }
    void Set(float progress, float first, bool started)
    {
        this->m_fProgress = progress;
        this->m_fFirstProgress = first;
        this->m_bStarted = started;
    }
    void SetLogo(bool on)
    {
        this->m_pLogo = on ? std::make_shared<CBaseLogoApp>(0.5f, 2.0f, 0.5f, false) : nullptr;
    }
    int renders = 0;
};

class LoadProgress : public loadprogresstest::LoadProgressTest
{
protected:
    // The screen's "back" and "bar" with a picture, as a loading screen's models are: an untextured model loaded
    // without its file's colours has alpha 0 and draws no pixel.
    void WriteScreenModels()
    {
        WriteGameFile("data/interface/windows/screen.tga", loadprogresstest::Picture(4, 4, false));
        WriteGameFile(
            "data/interface/windows/screen.qorm",
            qormeshwriter::WriteMeshFile(
                qormeshwriter::EMeshFormat::Model,
                {loadprogresstest::Rectangle("back", -100, -50, 100, 50, 0, "data\\interface\\windows\\screen.tga"),
                 loadprogresstest::Rectangle("bar", -80, -10, 0, 10, 1, "data\\interface\\windows\\screen.tga")}));
    }
};

} // namespace

// One character a step: 'D' drawn, '.' not. The previous run's file gives each point its target in percent.
TEST_F(LoadProgress, AStepRedrawsWhenItIsDueOrTheBarMovesAWholePercent)
{
    struct Step
    {
        double dt;
        float target; // this point's previous time, of a total of 100
    };
    const Step steps[] = {
        {0.01, 10},    // the first point only fixes where the bar starts
        {0.05, 10.5},  // less than a percent ahead, 0.06 s since the last redraw
        {0.05, 12},    // 0.11 s: due
        {0.05, 14},    // two percent ahead, the step took 0.05 s
        {0.02, 16},    // two percent ahead, but the step took only 0.02 s
        {0.02, 16.5},  // less than a percent
        {0.005, 16.6}, // within 0.01 s of the last point: no new target, a short step
        {0.06, 17},    // 0.105 s: due
        {0.05, 100},   // far ahead
        {0.01, 100},   // the bar is full; a short step
    };
    std::vector<float> file;
    for (const Step& s : steps)
    {
        file.push_back(s.target);
    }
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "user/progressInfo", ProgressFile(file)));
    for (bool embedded : {false, true})
    {
        SCOPED_TRACE(embedded ? "embedded" : "own frames");
        CTestLoadProgress<CBaseLoadProgress> screen;
        ASSERT_TRUE(screen.Init(false, nullptr, nullptr));
        screen.SetEmbedded(embedded);
        std::string timeline;
        for (const Step& s : steps)
        {
            const int before = screen.renders;
            Advance(s.dt);
            ASSERT_TRUE(screen.Step());
            timeline += screen.renders > before ? 'D' : '.';
        }
        EXPECT_EQ(timeline, embedded ? ".DDDDDDDDD" : "..DD...DD.");
        EXPECT_FLOAT_EQ(screen.GetFirstProgress(), 10.0f);
        EXPECT_FLOAT_EQ(screen.GetProgress(), 100.0f);
    }
}

TEST_F(LoadProgress, AStepFailsOnceLoadingIsToStop)
{
    struct Case
    {
        const char* what;
        bool pump;
        bool abort;
        bool loopEndedBefore;
        bool loopEndsInPump;
        bool expected;
        int pumps;
    } cases[] = {
        {"running", true, false, false, false, true, 1},
        {"aborted", true, true, false, false, false, 0},
        {"loop ended before the pump", true, false, true, false, false, 0},
        {"loop ends while pumping", true, false, false, true, false, 1},
        // Without its own pump the screen still notices the end after it redrew.
        {"loop ended, no pump", false, false, true, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        host.pumps = 0;
        host.loopEnded = false;
        host.onPump = nullptr;
        CTestLoadProgress<CBaseLoadProgress> screen;
        ASSERT_TRUE(screen.Init(false, nullptr, nullptr));
        screen.SetEmbedded(true);
        Advance(0.2);
        ASSERT_TRUE(screen.Step()); // the first point
        screen.SetPumpMessages(c.pump);
        if (c.abort)
        {
            screen.Abort();
        }
        host.loopEnded = c.loopEndedBefore;
        if (c.loopEndsInPump)
        {
            host.onPump = [this] { host.loopEnded = true; };
        }
        Advance(0.2);
        EXPECT_EQ(screen.Step(), c.expected);
        EXPECT_EQ(host.pumps, c.pumps);
        // A step refused says the load was stopped on purpose.
        EXPECT_EQ(screen.IsStopped(), !c.expected);
    }
    host.onPump = nullptr;
    host.loopEnded = false;

    // Waiting while inactive pumps until the application is active again.
    host.pumps = 0;
    host.active = false;
    host.onPump = [this] { host.active = host.pumps >= 3; };
    CTestLoadProgress<CBaseLoadProgress> screen;
    ASSERT_TRUE(screen.Init(true, nullptr, nullptr));
    EXPECT_TRUE(screen.PumpMessages());
    EXPECT_EQ(host.pumps, 3);
    host.onPump = nullptr;
}

// A stop belongs to the run it stopped: once that run ends, or a new one starts, the screen steps again and says
// nothing was stopped, so the loads that come later are not refused.
TEST_F(LoadProgress, AStopEndsWithItsRun)
{
    for (const bool newRun : {false, true})
    {
        SCOPED_TRACE(newRun ? "a new run" : "the run ends");
        CTestLoadProgress<CBaseLoadProgress> screen;
        ASSERT_TRUE(screen.Init(false, nullptr, nullptr));
        screen.SetEmbedded(true);
        Advance(0.2);
        ASSERT_TRUE(screen.Step());
        screen.Abort();
        Advance(0.2);
        ASSERT_FALSE(screen.Step());
        ASSERT_TRUE(screen.IsStopped());
        if (newRun)
        {
            ASSERT_TRUE(screen.Init(false, nullptr, nullptr));
        }
        else
        {
            screen.End();
        }
        EXPECT_FALSE(screen.IsStopped());
        Advance(0.2);
        EXPECT_TRUE(screen.Step());
    }
}

TEST_F(LoadProgress, StateTellsTheGameWhetherTheScreenIsDone)
{
    const struct
    {
        float progress;
        float first;
        bool started;
        bool logo;
        int expected;
    } cases[] = {
        {100, 100, true, false, 2}, {100, 100, true, true, 2}, {100, 100, false, true, 2}, {100, 40, true, false, 1},
        {100, 40, true, true, 0},   {100, 40, false, false, 0}, {99.9f, 0, true, false, 0}, {0, 0, false, false, 0},
    };
    for (const auto& c : cases)
    {
        CTestLoadProgress<CBaseLoadProgress> screen;
        screen.Set(c.progress, c.first, c.started);
        screen.SetLogo(c.logo);
        EXPECT_EQ(screen.GetState(), c.expected)
            << c.progress << " " << c.first << " started " << c.started << " logo " << c.logo;
    }
}

TEST_F(LoadProgress, TheEndSetsThePerformanceLevelFromTheTotalTime)
{
    const struct
    {
        double seconds;
        EPerformanceOfTheDevice level;
    } cases[] = {{1.4, EPOD_NORMAL}, {1.6, EPOD_AVERAGE}, {4.1, EPOD_LOW}, {5.6, EPOD_VERY_LOW}};
    qorcore::CDevicePerformance* performance = qorcore::CGlobalDevicePerformanceGetInstance();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        performance->SetPerformance(1, EPOD_HIGH);
        performance->SetPerformance(3, EPOD_HIGH);
        CLoadProgress screen;
        Advance(c.seconds);
        qortest::LogCapture log;
        screen.End();
        const std::string text = log.Text();
        EXPECT_NE(text.find("Total load time = "), std::string::npos) << text;
        EXPECT_FLOAT_EQ(screen.GetProgress(), 100.0f);
        performance->SetActiveDynamicDevicePerformance(false);
        EXPECT_EQ(performance->GetPerformance(1), c.level);
        performance->SetActiveDynamicDevicePerformance(true);
        EXPECT_EQ(performance->GetPerformance(3), c.level);
    }
    qorcore::GlobalDevicePerformanceDestroy();
}

TEST_F(LoadProgress, TheLayoutNamesItsModelsAndItsBars)
{
    ASSERT_NO_FATAL_FAILURE(StartRenderSystem());
    WriteScreenModels();
    WriteGameFile("data/interface/windows/loadprogress.xml", R"(<LoadProgress>
  <Models qorm="data\interface\windows\screen.qorm">
    <Model NameCE="back" Name="nowhere"/>
    <Model Name="bar" Alpha="1" Render2D="0" XMove="3.5" ZMove="-2"/>
    <Model Alpha="1"/>
    <Model Name="nowhere"/>
    <Model Name="back" Alpha="0" Render2D="7"/>
  </Models>
</LoadProgress>)");
    CTestLoadProgress<CLoadProgress> screen;
    ASSERT_TRUE(screen.Init(false, nullptr, nullptr));
    const struct
    {
        bool loaded;
        bool bar;
        bool render2D;
        float xMove;
        float zMove;
    } expected[] = {
        {true, false, true, 0, 0},    // NameCE comes first
        {true, true, false, 3.5f, -2}, // a bar drawn in 3D
        {false, true, true, 0, 0},    // no name: nothing to load
        {false, false, true, 0, 0},   // not in the mesh file
        {true, false, true, 0, 0},    // Alpha 0 is no bar; any Render2D but 0 keeps 2D
    };
    const std::vector<SLoadProgressObject>& objects = screen.GetObjects();
    ASSERT_EQ(objects.size(), std::size(expected));
    for (size_t i = 0; i < objects.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(objects[i].m_bLoaded, expected[i].loaded);
        EXPECT_EQ(objects[i].m_pObject != nullptr, expected[i].loaded);
        EXPECT_EQ(objects[i].m_bBar, expected[i].bar);
        EXPECT_EQ(objects[i].m_bRender2D, expected[i].render2D);
        EXPECT_FLOAT_EQ(objects[i].m_fXMove, expected[i].xMove);
        EXPECT_FLOAT_EQ(objects[i].m_fZMove, expected[i].zMove);
    }
    // Only the three loaded models draw.
    const size_t before = gpu.journal->Count("Draw");
    screen.DrawObjects();
    EXPECT_EQ(gpu.journal->Count("Draw") - before, 3u);

    // The bar is full at the first shown value and empty at 100.
    const struct
    {
        float first;
        float progress;
        float scale;
    } bars[] = {{0, 0, 1}, {0, 50, 0.5f}, {0, 100, 0}, {20, 60, 0.5f}, {20, 10, 1}, {99.995f, 99.995f, 0}};
    for (const auto& b : bars)
    {
        screen.Set(b.progress, b.first, true);
        screen.UpdateObjects();
        EXPECT_FLOAT_EQ(objects[1].m_pObject->GetScaleX(), b.scale) << b.first << " " << b.progress;
        EXPECT_FLOAT_EQ(objects[0].m_pObject->GetScaleX(), 1.0f);
    }
    screen.Release();
    EXPECT_TRUE(screen.GetObjects().empty());
}

TEST_F(LoadProgress, WithoutItsLayoutTheScreenDoesNotStart)
{
    ASSERT_NO_FATAL_FAILURE(StartRenderSystem());
    CLoadProgress screen;
    qortest::LogCapture log;
    EXPECT_FALSE(screen.Init(false, nullptr, nullptr));
    const std::string text = log.Text();
    EXPECT_NE(text.find("CBaseLoadProgress. Load objects"), std::string::npos) << text;
}

// Its own frame: the default camera, one frame begun and presented; inside the game's frame: neither. The models
// draw, then the screen-edge mask when the application has one.
TEST_F(LoadProgress, TheScreenDrawsAFrameOfItsOwnOrIntoTheGamesFrame)
{
    ASSERT_NO_FATAL_FAILURE(StartRenderSystem());
    WriteScreenModels();
    WriteGameFile("data/interface/windows/loadprogress.xml", R"(<LoadProgress>
  <Models qorm="data\interface\windows\screen.qorm"><Model Name="back"/><Model Name="bar" Alpha="1"/></Models>
</LoadProgress>)");
    qorgame::CStaticObject3D mask;
    ASSERT_TRUE(mask.LoadModel(L"data\\interface\\windows\\screen.qorm", L"back", 0x1000D));
    const struct
    {
        bool embedded;
        bool mask;
        size_t draws;
        bool presents;
        int cameraResets;
    } cases[] = {{false, false, 2, true, 1}, {false, true, 3, true, 1}, {true, false, 2, false, 0},
                 {true, true, 3, false, 0}};
    CLoadProgress screen;
    ASSERT_TRUE(screen.Init(false, nullptr, nullptr));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.embedded ? "embedded" : "own frame") + (c.mask ? ", mask" : ""));
        screen.SetEmbedded(c.embedded);
        host.mask = c.mask ? &mask : nullptr;
        host.cameraResets = 0;
        const size_t draws = gpu.journal->Count("Draw");
        const size_t presents = gpu.journal->Count("Present");
        EXPECT_TRUE(screen.Render(0.02f));
        EXPECT_EQ(gpu.journal->Count("Draw") - draws, c.draws);
        EXPECT_EQ(gpu.journal->Count("Present") > presents, c.presents);
        EXPECT_EQ(host.cameraResets, c.cameraResets);
    }
    host.mask = nullptr;
    mask.Release(1);
}
