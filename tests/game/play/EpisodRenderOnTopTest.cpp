// Drawing over all active scenes: every active scene's RenderOnTop runs once a frame, after every scene and its
// overlay are drawn (before the panel's top layer), in the playing state and while the diary or the map covers the
// scenes; the states that draw no scenes call it for none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EpisodFrameFixture.h"

namespace
{

using playtest::CFrameRolik;
using playtest::EpisodFrameTest;
using Journal = std::vector<std::wstring>;

// A frame level that also notes its drawing on top.
class COnTopFrameLevel : public qortest::CRecordingFrameLevel
{
public:
    using CRecordingFrameLevel::CRecordingFrameLevel;
    bool RenderOnTop() override
    {
        journal->push_back(std::wstring(GetName()) + L" RenderOnTop");
        return false;
    }
};

TEST_F(EpisodFrameTest, EveryActiveSceneDrawsOnTopOnceAFrameAfterTheScenesAndTheirOverlays)
{
    auto* a = new COnTopFrameLevel(L"a", &journal);
    auto* r = new COnTopFrameLevel(L"r", &journal);
    r->SetRegionType(1);
    r->SetRegionState(1);
    g_arLevels.push_back(a);
    g_arLevels.push_back(r);
    const Journal scenes{L"a RenderCovered", L"a RenderOverlayCovered", L"r Render", L"r RenderOverlay"};
    const Journal covered{L"a RenderCovered", L"a RenderOverlayCovered", L"r RenderCovered", L"r RenderOverlayCovered"};
    const Journal onTop{L"a RenderOnTop", L"r RenderOnTop"};
    const Journal panelLayers{L"Render panel", L"RenderOverlayLayer panel", L"RenderTop panel"};
    auto join = [](std::initializer_list<Journal> parts)
    {
        Journal joined;
        for (const Journal& part : parts)
        {
            joined.insert(joined.end(), part.begin(), part.end());
        }
        joined.push_back(L"NextState");
        return joined;
    };
    struct Case
    {
        int32_t state;
        Journal journal;
    };
    const Case cases[] = {
        {1, join({scenes, onTop, {L"RenderTop panel"}})},
        {3, join({scenes, onTop, {L"RenderTop panel", L"RenderBlack"}})},
        {7, join({covered, onTop, {L"Render diary"}, panelLayers})},
        {12, join({covered, onTop, {L"Render map"}, panelLayers})},
        {2, join({{L"a RenderWithPanel", L"RenderBlack"}})},
        {4, join({{L"Render rolik", L"RenderBlack"}})},
        {8, join({{L"Render diary"}, panelLayers})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        Play(c.state, {a, r});
        frame->pTempRolik = std::make_shared<CFrameRolik>(L"clip", &journal);
        Take();
        frame->Render();
        EXPECT_EQ(Take(), c.journal);
    }
}

} // namespace
