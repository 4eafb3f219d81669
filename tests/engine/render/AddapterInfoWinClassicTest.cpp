// The display-mode enumeration over an injected mode list of the recording GPU layer.

#include "GpuManagerTestSupport.h"
#include "render/AddapterInfoWinClassic.h"
#include "support/LogCapture.h"

using namespace qorcore;
using namespace qorplatform;

namespace rendertest
{

namespace
{
SGpuModeDesc Mode(uint32_t width, uint32_t height, uint32_t numerator, uint32_t denominator,
                  uint32_t scaling = kGpuModeScalingUnspecified)
{
    SGpuModeDesc mode;
    mode.width = width;
    mode.height = height;
    mode.refreshNumerator = numerator;
    mode.refreshDenominator = denominator;
    mode.scaling = scaling;
    return mode;
}

std::string Describe(const SDisplayModes& modes)
{
    std::string text;
    for (const SBackBufferFormatInfo& entry : modes.Modes)
    {
        text += std::to_string(entry.iWidth) + "x" + std::to_string(entry.iHeight) + ":";
        for (uint32_t rate : entry.Values)
        {
            text += " " + std::to_string(rate);
        }
        text += "; ";
    }
    return text + "max " + std::to_string(modes.Max.iWidth) + "x" + std::to_string(modes.Max.iHeight);
}

} // namespace

TEST_F(GpuManagerTest, ModesFoldIntoSortedLandscapeSizesWithEachRateOnce)
{
    link->platform.modes = {
        Mode(1920, 1080, 60000, 1001), Mode(1080, 1920, 60, 1), Mode(1280, 720, 60, 1, kGpuModeScalingCentered),
        Mode(1280, 720, 75, 1),        Mode(800, 600, 0, 1),    Mode(1920, 1080, 60, 1),
        Mode(1024, 768, 60, 0),        Mode(1920, 1200, 60, 1), Mode(1280, 1024, 60, 1, kGpuModeScalingStretched),
        Mode(0, 768, 60, 1),
    };
    CAddapterInfoWinClassic info;
    LogCapture log;
    SFindModeParams params;
    SDisplayModes* found = info.FindMode(params);
    EXPECT_EQ(Describe(info.GetModes()), "1280x720: 75; 1920x1080: 59 60; 1920x1200: 60; max 1920x1200");
    EXPECT_EQ(found->Modes.size(), 3u);
    info.ReleaseMode(&found);
    // The first size is entered silently, each later one with a line.
    EXPECT_EQ(qortest::CountOf(log.Text(), "Screen resolution w = "), 2u);
    EXPECT_TRUE(info.IsFindMode(SDisplayMode{1920, 1080, 59}));
    EXPECT_FALSE(info.IsFindMode(SDisplayMode{1280, 720, 60}));

    // The enumeration runs once; later searches filter the list.
    const size_t lists = link->platform.journal->Count("GetDisplayModeList");
    found = info.FindMode(params);
    info.ReleaseMode(&found);
    EXPECT_EQ(link->platform.journal->Count("GetDisplayModeList"), lists);
}

TEST_F(GpuManagerTest, MoreModesThanTheFirstRequestAreAllRead)
{
    for (uint32_t i = 0; i < 600; ++i)
    {
        link->platform.modes.push_back(Mode(640 + i, 480, 60, 1));
    }
    CAddapterInfoWinClassic info;
    link->Calls().clear();
    info.FindMode();
    EXPECT_EQ(info.GetModes().Modes.size(), 600u);
    EXPECT_EQ(info.GetModes().Max.iWidth, 1239);
    const std::vector<std::string> expected = {"GetDisplayModeList 512", "GetDisplayModeList count",
                                               "GetDisplayModeList 600"};
    EXPECT_EQ(link->Calls(), expected);
}

TEST_F(GpuManagerTest, NoOutputOrNoModesLeaveTheListEmpty)
{
    link->platform.modes = {Mode(800, 600, 60, 1)};
    struct SCase
    {
        bool noAdapter;
        bool noOutput;
        GpuResult result;
    };
    const SCase cases[] = {{true, false, kGpuOk},
                           {false, true, kGpuOk},
                           {false, false, kGpuErrorNotFound},
                           {false, false, kGpuErrorNotCurrentlyAvailable}};
    for (const SCase& c : cases)
    {
        link->platform.bNoAdapter = c.noAdapter;
        link->platform.bNoOutput = c.noOutput;
        link->platform.modeListResult = c.result;
        CAddapterInfoWinClassic info;
        info.FindMode();
        EXPECT_EQ(Describe(info.GetModes()), "max 0x0");
    }
}

TEST_F(GpuManagerTest, ResetEnumeratesAgainIntoAnEmptyList)
{
    link->platform.modes = {Mode(800, 600, 60, 1), Mode(1024, 768, 60, 1)};
    CAddapterInfoWinClassic info;
    info.FindMode();
    link->platform.modes = {Mode(1024, 768, 60, 1), Mode(1024, 768, 75, 1)};
    info.Reset();
    EXPECT_EQ(Describe(info.GetModes()), "1024x768: 60 75; max 1024x768");
}

} // namespace rendertest
