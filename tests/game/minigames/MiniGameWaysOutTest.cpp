// A mini-game left by each way out the game offers besides its own end: the map to the wing, the garden or the hall,
// the pause menu's Magic machine and its way to the main menu (then Continue). Every way closes the mini-game's
// record in the mini-game's own scene, as its end does: the slot counts one more finished mini-game, the record
// "Name|<scene>|Text|<name>|Time|<seconds>" goes out once with the time played, the panel shows its plain face where
// the player arrives, and no warning of a mini-game left unfinished ("Started, but not finished minigame") or
// finished nowhere ("Finished MiniGame without name at Location") is written.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/TextConvert.h"
#include "play/BaseEpisod.h"
#include "saves/InfoPlayer.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "shell/Map.h"
#include "support/DemoSceneFixture.h"
#include "support/RecordingAnalytics.h"
#include "support/WidgetScreenPoint.h"
#include "support/WingDoors.h"

namespace
{

// The rays of back 24, behind the wing's door in slot 11, and the name its start gives its record.
const std::wstring kWaysOutScene = L"e8back_24_mg.xml";
const std::string kWaysOutRecord = "Name|e8back_24_mg.xml|Text|t_e8b24mg|Time|";
constexpr float kWaysOutPlayed = 4.5f;
// The episode's state while the map is open and steady.
constexpr int32_t kWaysOutMapOpen = 13;

class MiniGameWaysOutTest : public qortest::DemoSceneLogTest
{
public:
    // The map opened from the panel's map button's command, then the place `place` clicked on its page.
    void ThroughTheMap(const wchar_t* place)
    {
        Running().m_pEpisod->OpenMap();
        RunUntil(80, [] { return g_pCurrentLogic->m_pEpisod->GetState() == kWaysOutMapOpen; });
        ASSERT_EQ(Running().m_pEpisod->GetState(), kWaysOutMapOpen) << "the map did not open";
        Frames(20);
        auto* map = dynamic_cast<CMap*>(Running().m_pMap.get());
        ASSERT_NE(map, nullptr);
        SMapLocation* location = map->m_mapLocations[place];
        ASSERT_NE(location, nullptr) << qorcore::WideToUtf8String(place) << " is not on the map";
        ASSERT_NE(location->m_pDefaultTri, nullptr);
        const qorgame::Vec3f at = location->m_pDefaultTri->GetAABBoxPos3D();
        Click(qortest::InterfacePlanePoint(at.x, at.z));
    }
};

struct SWayOut
{
    const char* name;
    std::function<void(MiniGameWaysOutTest&)> leave;
    // The scene the player arrives in; empty for the main menu, after which the game is continued.
    std::wstring arrives;
};

const SWayOut kWaysOut[] = {
    {"the map to the wing", [](MiniGameWaysOutTest& t) { t.ThroughTheMap(L"demo_wing"); }, L"demo_wing.xml"},
    {"the map to the garden", [](MiniGameWaysOutTest& t) { t.ThroughTheMap(L"demo_garden"); }, L"demo_garden.xml"},
    {"the map to the hall", [](MiniGameWaysOutTest& t) { t.ThroughTheMap(L"demo_hall"); }, L"demo_hall.xml"},
    // What the pause menu's buttons run once it has closed.
    {"the pause menu to the magic machine's room",
     [](MiniGameWaysOutTest&) { g_pCurrentLogic->m_pEpisod->GoToLevel(L"e8back_mm.xml"); }, L"e8back_mm.xml"},
    {"the pause menu to the main menu", [](MiniGameWaysOutTest&) { g_pCurrentLogic->RequestBackToMainMenu(); }, L""},
};

class MiniGameWaysOut : public MiniGameWaysOutTest, public ::testing::WithParamInterface<int>
{
};

} // namespace

TEST_P(MiniGameWaysOut, EveryWayOutClosesTheMiniGamesRecord)
{
    const SWayOut& way = kWaysOut[GetParam()];
    SCOPED_TRACE(way.name);
    qortest::CRecordingAnalytics analytics;
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    const qortest::SWingDoor* row = nullptr;
    for (const qortest::SWingDoor& door : qortest::WingDoors())
    {
        row = door.scene == kWaysOutScene ? &door : row;
    }
    ASSERT_NE(row, nullptr);
    row->open(*this);
    ASSERT_FALSE(HasFatalFailure());
    qortest::CloseTutorialMessage(*this);
    ASSERT_EQ(Top(), kWaysOutScene);
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->m_eMode, 2) << "the mini-game's face";
    const int32_t finished = qorgame::GetCurrentPlayer().GetCurrentEpisode().SlotReserved;
    Advance(kWaysOutPlayed);

    way.leave(*this);
    ASSERT_FALSE(HasFatalFailure());
    if (way.arrives.empty())
    {
        RunUntil(100, [&] { return !game.states.empty(); });
        ASSERT_FALSE(game.states.empty()) << "the game did not go back to the menus";
        // The record is closed as the game leaves; Continue then resumes in the mini-game, which starts anew.
        EXPECT_EQ(qorgame::GetCurrentPlayer().GetCurrentEpisode().SlotReserved, finished + 1);
        ASSERT_EQ(analytics.events.size(), 1u);
        SaveAndResume();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Shown(), kWaysOutScene) << "Continue resumes in the mini-game";
        EXPECT_EQ(GetLogicGamePanel()->m_eMode, 2) << "the resumed mini-game's face";
    }
    else
    {
        WaitForScene(way.arrives);
        ASSERT_FALSE(HasFatalFailure());
        Frames(10);
        EXPECT_EQ(panel->m_eMode, 0) << "the panel kept the mini-game's face";
        EXPECT_EQ(qorgame::GetCurrentPlayer().GetCurrentEpisode().SlotReserved, finished + 1)
            << "the slot's count of finished mini-games";
    }
    ASSERT_EQ(analytics.events.size(), 1u) << "the mini-game's record goes out once";
    const std::string& record = analytics.events.front();
    ASSERT_EQ(record.rfind(kWaysOutRecord, 0), 0u) << record;
    const int seconds = std::stoi(record.substr(kWaysOutRecord.size()));
    EXPECT_GE(seconds, static_cast<int>(kWaysOutPlayed)) << record;
    EXPECT_LE(seconds, static_cast<int>(kWaysOutPlayed) + 3) << record;
    EXPECT_EQ(LogText().find("Started, but not finished minigame"), std::string::npos);
    EXPECT_EQ(LogText().find("Finished MiniGame without name"), std::string::npos);
    EXPECT_EQ(ErrorLinesBut({}), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, MiniGameWaysOut, ::testing::Range(0, static_cast<int>(std::size(kWaysOut))));
