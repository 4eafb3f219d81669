#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "render/BaseAddapterInfo.h"

using namespace qorcore;

namespace
{

// Stands in for the platform: "enumerates" the list it was given and counts how often it was asked.
class CFakeAddapterInfo : public CBaseAddapterInfo
{
public:
    explicit CFakeAddapterInfo(std::vector<SBackBufferFormatInfo> modes) : m_Source(std::move(modes)) {}

    using CBaseAddapterInfo::FindMode;
    void FindMode() override
    {
        ++m_iEnumerations;
        m_Modes.Zero();
        m_Modes.Modes = m_Source;
        if (!m_Source.empty())
        {
            m_Modes.Max = m_Source.back();
            m_Modes.Max.Values.clear();
        }
    }
    void Reset() override { FindMode(); }

    std::vector<SBackBufferFormatInfo> m_Source;
    int m_iEnumerations = 0;
};

SBackBufferFormatInfo Size(int32_t w, int32_t h, std::vector<uint32_t> rates)
{
    SBackBufferFormatInfo size(w, h);
    size.Values = std::move(rates);
    return size;
}

// "WxH:r,r WxH:" for compact comparisons.
std::string Describe(const SDisplayModes& modes)
{
    std::string text;
    for (const SBackBufferFormatInfo& m : modes.Modes)
    {
        if (!text.empty())
        {
            text += ' ';
        }
        text += std::to_string(m.iWidth) + "x" + std::to_string(m.iHeight) + ":";
        for (size_t i = 0; i < m.Values.size(); ++i)
        {
            text += (i ? "," : "") + std::to_string(m.Values[i]);
        }
    }
    return text;
}

SFindModeParams Params(int32_t selection, int32_t minW, int32_t maxW, int32_t minH, int32_t maxH, bool fourToThree)
{
    SFindModeParams p;
    p.iRefreshSelection = selection;
    p.iFormat = 1095;
    p.iMinWidth = minW;
    p.iMaxWidth = maxW;
    p.iMinHeight = minH;
    p.iMaxHeight = maxH;
    p.bFourToThree = fourToThree;
    return p;
}

} // namespace

TEST(AddapterInfo, SearchesFilterTheEnumeratedList)
{
    CFakeAddapterInfo adapter({Size(640, 480, {60}), Size(800, 600, {60, 75}), Size(1024, 768, {50, 60, 75}),
                               Size(1280, 960, {}), Size(1280, 1024, {60}), Size(1281, 961, {60}),
                               Size(1366, 768, {60}), Size(1920, 1080, {50, 60})});
    struct Case
    {
        const char* what;
        SFindModeParams params;
        const char* expected;
    };
    const Case cases[] = {
        {"highest rate from 800 x 600", Params(1, 800, 0, 600, 0, false),
         "800x600:75 1024x768:75 1280x960: 1280x1024:60 1281x961:60 1366x768:60 1920x1080:60"},
        {"all rates, bounded", Params(0, 800, 1024, 600, 768, false), "800x600:60,75 1024x768:50,60,75"},
        {"two last rates", Params(2, 640, 1024, 0, 0, false), "640x480:60 800x600:60,75 1024x768:60,75"},
        {"unknown selection keeps sizes without rates", Params(3, 1900, 0, 0, 0, false), "1920x1080:"},
        {"four to three", Params(1, 1000, 0, 0, 0, true), "1024x768:75 1280x960: 1281x961:60"},
        {"maximum height only", Params(1, 0, 0, 0, 600, false), "640x480:60 800x600:75"},
        {"nothing fits", Params(0, 4000, 0, 0, 0, false), ""},
    };
    for (const Case& c : cases)
    {
        SDisplayModes* result = adapter.FindMode(c.params);
        ASSERT_NE(result, nullptr) << c.what;
        EXPECT_EQ(Describe(*result), c.expected) << c.what;
        EXPECT_EQ(result->Max.iWidth, 0) << c.what << ": a search result has no maximum";
        adapter.ReleaseMode(&result);
        EXPECT_EQ(result, nullptr);
    }
    EXPECT_EQ(adapter.m_iEnumerations, 1) << "the output is enumerated once";
    EXPECT_EQ(adapter.GetMaxMode().iWidth, 1920);
    EXPECT_EQ(adapter.GetMaxMode().iHeight, 1080);

    // Portrait sizes test 3:4 the other way round.
    CFakeAddapterInfo portrait({Size(768, 1024, {60}), Size(768, 1366, {60})});
    SDisplayModes* result = portrait.FindMode(Params(0, 0, 0, 0, 0, true));
    EXPECT_EQ(Describe(*result), "768x1024:60");
    portrait.ReleaseMode(&result);
}

TEST(AddapterInfo, IsFindModeLooksForTheExactRate)
{
    CFakeAddapterInfo adapter({Size(1024, 768, {60, 75}), Size(1280, 720, {})});
    EXPECT_FALSE(adapter.IsFindMode(SDisplayMode{1024, 768, 60})) << "nothing is enumerated before a search";
    EXPECT_EQ(adapter.m_iEnumerations, 0);

    SDisplayModes* all = adapter.FindMode(SFindModeParams());
    adapter.ReleaseMode(&all);
    struct Case
    {
        SDisplayMode mode;
        bool found;
    };
    const Case cases[] = {
        {{1024, 768, 60}, true}, {{1024, 768, 75}, true}, {{1024, 768, 61}, false},
        {{1280, 720, 0}, false}, {{800, 600, 60}, false}, {{768, 1024, 60}, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(adapter.IsFindMode(c.mode), c.found)
            << c.mode.iWidth << "x" << c.mode.iHeight << "@" << c.mode.iRefreshRate;
    }

    // Releasing nothing is harmless; a copy carries the list and the enumerated flag.
    adapter.ReleaseMode(nullptr);
    SDisplayModes* none = nullptr;
    adapter.ReleaseMode(&none);
    CFakeAddapterInfo copy = adapter;
    EXPECT_TRUE(copy.IsEnumerated());
    EXPECT_TRUE(copy.IsFindMode(SDisplayMode{1024, 768, 75}));
    SDisplayModes modes = copy.GetModes();
    modes.Zero();
    EXPECT_TRUE(modes.Modes.empty());
    EXPECT_EQ(modes.Max.iWidth, 0);
}
