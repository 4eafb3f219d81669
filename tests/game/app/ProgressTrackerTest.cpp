// The progress tracker on a clock moved by hand: the share of the bar each point stands for (previous run, curve,
// guarded totals, points too close together), the file it writes at the end of a run, and the first-launch flag.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "LoadProgressTestSupport.h"
#include "app/ProgressTracker.h"
#include "support/LogCapture.h"

namespace
{

using loadprogresstest::ProgressFile;

class ProgressTracker : public loadprogresstest::LoadProgressTest
{
};

} // namespace

TEST_F(ProgressTracker, EachPointShowsItsShareOfThePreviousRunOrOfTheCurve)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        std::optional<std::string> userFile;
        std::optional<std::string> appFile;
        std::vector<double> times;      // of the points, from the tracker's start
        std::vector<float> expected;    // fractions; -1 for no new target
        size_t moreLines;               // "more load progress points detected!"
    } cases[] = {
        // No file anywhere: 1 - 1 / (e / 5 + 1).
        {"first launch", {}, {}, {5.0, 15.0}, {0.5f, 0.75f}, 0},
        {"points within 0.01 s", {}, {}, {5.0, 5.005, 5.012}, {0.5f, -1.0f, 1.0f - 1.0f / (5.012f / 5.0f + 1.0f)}, 0},
        // Point i at its previous time over the previous total, whatever this run's clock says.
        {"previous run", ProgressFile({1, 2, 4}), {}, {0.5, 1.0, 1.5}, {0.25f, 0.5f, 1.0f}, 0},
        {"shipped file only", {}, ProgressFile({3, 6}), {0.5, 1.0}, {0.5f, 1.0f}, 0},
        {"per-user file first", ProgressFile({1, 2}), ProgressFile({3, 6}), {0.5}, {0.5f}, 0},
        {"more points than the file", ProgressFile({1, 2}), {}, {1, 2, 3, 4}, {0.5f, 1.0f, 0.99f, 0.99f}, 1},
        {"cut short after two values", ProgressFile({1, 2}) + "\x01\x02", {}, {1, 2, 3}, {0.5f, 1.0f, 0.99f}, 1},
        // An empty file divides by nothing: every point is past its end.
        {"empty file", std::string(), {}, {1, 2}, {0.99f, 0.99f}, 1},
        // A total that is no positive number would give no usable share: the curve instead.
        {"last value 0", ProgressFile({1, 0}), {}, {5.0}, {0.5f}, 0},
        {"last value negative", ProgressFile({1, -2}), {}, {5.0}, {0.5f}, 0},
        {"last value not a number", ProgressFile({1, nan}), {}, {5.0}, {0.5f}, 0},
        {"last value infinite", ProgressFile({1, inf}), {}, {5.0}, {0.5f}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dir / "user/progressInfo");
        std::filesystem::remove(dir / "app/progressInfo");
        if (c.userFile)
        {
            ASSERT_TRUE(qortest::WriteFileBytes(dir / "user/progressInfo", *c.userFile));
        }
        if (c.appFile)
        {
            ASSERT_TRUE(qortest::WriteFileBytes(dir / "app/progressInfo", *c.appFile));
        }
        qortest::LogCapture log;
        CProgressTracker tracker;
        tracker.Begin();
        const int64_t start = loadprogresstest::g_nowMicroseconds;
        for (size_t i = 0; i < c.times.size(); ++i)
        {
            loadprogresstest::g_nowMicroseconds = start + static_cast<int64_t>(std::llround(c.times[i] * 1e6));
            EXPECT_NEAR(tracker.TakePoint(), c.expected[i], 1e-4) << "point " << i;
        }
        EXPECT_EQ(qortest::CountOf(log.Text(), "more load progress points detected!"), c.moreLines);
    }
}

TEST_F(ProgressTracker, TheEndOfARunWritesOneFloatPerPointForTheNextRun)
{
    {
        // No point taken: nothing written.
        CProgressTracker tracker;
        tracker.Begin();
        tracker.Save();
        EXPECT_FALSE(qortest::FileExists(dir / "user/progressInfo"));
    }
    CProgressTracker tracker;
    tracker.Begin();
    for (double t : {0.5, 1.25, 3.0})
    {
        Advance(t - (tracker.GetTimes().empty() ? 0.0 : tracker.GetTimes().back()));
        tracker.TakePoint();
    }
    tracker.Save();
    EXPECT_EQ(qortest::ReadFileBytes(dir / "user/progressInfo"), ProgressFile({0.5f, 1.25f, 3.0f}));

    CProgressTracker next;
    next.Begin();
    EXPECT_EQ(next.GetPrevTimes(), (std::vector<float>{0.5f, 1.25f, 3.0f}));
    EXPECT_FLOAT_EQ(next.GetPrevTotal(), 3.0f);
}

TEST_F(ProgressTracker, ManyPointsWarnAndAreAllWrittenAnUnwritableFolderWarns)
{
    CProgressTracker tracker;
    tracker.Begin();
    std::vector<float> expected;
    for (int i = 0; i < 201; ++i)
    {
        Advance(0.25);
        tracker.TakePoint();
        expected.push_back(0.25f * static_cast<float>(i + 1));
    }
    {
        qortest::LogCapture log;
        tracker.Save();
        const std::string text = log.Text();
        EXPECT_NE(text.find("ProgressTracker. A lot of load progress points! (201)"), std::string::npos) << text;
    }
    EXPECT_EQ(qortest::ReadFileBytes(dir / "user/progressInfo"), ProgressFile(expected));

    // A per-user "folder" that is a file cannot take the progress file.
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "blocker", "x"));
    host.userFolder = dir.Wide("blocker/inside");
    qortest::LogCapture log;
    tracker.Save();
    const std::string text = log.Text();
    EXPECT_NE(text.find("can't open file"), std::string::npos) << text;
    EXPECT_NE(text.find("for save load progress"), std::string::npos) << text;
}

TEST_F(ProgressTracker, OnlyAPerUserFileEndsTheFirstLaunch)
{
    const struct
    {
        const char* what;
        bool user;
        bool app;
        bool firstLaunch;
    } cases[] = {
        {"no file", false, false, true},
        {"shipped file only", false, true, true},
        {"per-user file", true, false, false},
        {"both", true, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        g_bFirstLaunch = true;
        std::filesystem::remove(dir / "user/progressInfo");
        std::filesystem::remove(dir / "app/progressInfo");
        if (c.user)
        {
            ASSERT_TRUE(qortest::WriteFileBytes(dir / "user/progressInfo", ProgressFile({1})));
        }
        if (c.app)
        {
            ASSERT_TRUE(qortest::WriteFileBytes(dir / "app/progressInfo", ProgressFile({1})));
        }
        CProgressTracker tracker;
        tracker.Begin();
        EXPECT_EQ(g_bFirstLaunch, c.firstLaunch);
        EXPECT_EQ(tracker.HasPrevious(), c.user || c.app);
    }
}
