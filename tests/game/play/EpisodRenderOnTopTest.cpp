// Drawing over all active scenes: every active scene's RenderOnTop runs once a frame, after every scene is drawn and
// before the top scene's overlay (the panel's notices and marks stand over the displays), in the playing state; while
// the diary or the map covers the scenes, after the covered scenes; the states that draw no scenes call it for none.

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

TEST_F(EpisodFrameTest, EveryActiveSceneDrawsOnTopOnceAFrameAfterTheScenesUnderTheTopOverlay)
{
    auto* a = new COnTopFrameLevel(L"a", &journal);
    auto* r = new COnTopFrameLevel(L"r", &journal);
    r->SetRegionType(1);
    r->SetRegionState(1);
    g_arLevels.push_back(a);
    g_arLevels.push_back(r);
    const Journal scenes{L"a RenderCovered", L"a RenderOverlayCovered", L"r Render"};
    const Journal topOverlay{L"r RenderOverlay"};
    const Journal covered{L"a RenderCovered", L"a RenderOverlayCovered", L"r RenderCovered", L"r RenderOverlayCovered"};
    const Journal onTop{L"a RenderOnTop", L"r RenderOnTop"};
    const Journal panelLayers{L"Render panel", L"RenderOverlayLayer panel", L"RenderTop panel"};
    struct Case
    {
        int32_t state;
        Journal journal;
    };
    const Case cases[] = {
        {1, DrawnFrame({scenes, onTop, topOverlay, {L"RenderTop panel"}})},
        {3, DrawnFrame({scenes, onTop, topOverlay, {L"RenderTop panel", L"RenderBlack"}})},
        {7, DrawnFrame({covered, onTop, {L"Render diary"}, panelLayers})},
        {12, DrawnFrame({covered, onTop, {L"Render map"}, panelLayers})},
        {2, DrawnFrame({{L"a RenderWithPanel", L"RenderBlack"}})},
        {4, DrawnFrame({{L"Render rolik", L"RenderBlack"}})},
        {8, DrawnFrame({{L"Render diary"}, panelLayers})},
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
