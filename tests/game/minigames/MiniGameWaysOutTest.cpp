// A mini-game, full-screen or a region with a mini-game's face over its location, left by each way out the game
// offers besides its own end: the map to the wing, the garden or the hall, the pause menu's Magic machine and its way
// to the main menu (then Continue), a region's close button, and the quit (the exit question's yes, the window's
// close and the session's end all quit through the shell's release; then Continue at the next start). Every way
// closes the mini-game's record in the mini-game's own scene, as its end does: the slot counts one more finished
// mini-game, the record "Name|<scene>|Text|<name>|Time|<seconds>" goes out once with the time played, the panel shows
// its plain face where the player arrives, and no warning of a mini-game left unfinished ("Started, but not finished
// minigame") or finished nowhere ("Finished MiniGame without name at Location") is written.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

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

// The mini-games played: their scene (the wing's row that opens it) and the name their start gives their record.
struct SWaysOutPuzzle
{
    const char* name;
    const char* tag;
    std::wstring scene;
    std::string record;
    bool region;
};

const SWaysOutPuzzle kPuzzles[] = {
    {"back 24's rays, full-screen", "Rays24", L"e8back_24_mg.xml", "Name|e8back_24_mg.xml|Text|t_e8b24mg|Time|", false},
    {"back 23's beetle, full-screen", "Beetle23", L"e8back_23_mg.xml", "Name|e8back_23_mg.xml|Text|t_e8b23mg|Time|",
     false},
    {"back 30's ray chips, region 7", "Region30r7", L"e8back_30_reg_7.xml",
     "Name|e8back_30_reg_7.xml|Text|t_e8b30reg7|Time|", true},
    {"back 24's region 8", "Region24r8", L"e8back_24_reg_8.xml", "Name|e8back_24_reg_8.xml|Text|t_e8b24r8|Time|", true},
};

constexpr float kWaysOutPlayed = 4.5f;
// The episode's state while the map is open and steady.
constexpr int32_t kWaysOutMapOpen = 13;

class MiniGameWaysOutTest : public qortest::DemoSceneLogTest
{
public:
    using qortest::DemoSceneLogTest::QuitAndResume;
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

// Where a way out leaves the player.
enum class EArrives
{
    // The scene named in the row.
    Scene,
    // The location the region stands over, still shown.
    Location,
    // The menus, then Continue.
    Menus,
    // The program quit, then Continue at the next start.
    Quit,
};

struct SWayOut
{
    const char* name;
    const char* tag;
    std::function<void(MiniGameWaysOutTest&)> leave;
    EArrives arrives;
    std::wstring scene;
    // A region's own way out, which a full-screen mini-game has not.
    bool regionOnly = false;
};

const SWayOut kWaysOut[] = {
    {"the map to the wing", "MapWing", [](MiniGameWaysOutTest& t) { t.ThroughTheMap(L"demo_wing"); }, EArrives::Scene,
     L"demo_wing.xml"},
    {"the map to the garden", "MapGarden", [](MiniGameWaysOutTest& t) { t.ThroughTheMap(L"demo_garden"); },
     EArrives::Scene, L"demo_garden.xml"},
    {"the map to the hall", "MapHall", [](MiniGameWaysOutTest& t) { t.ThroughTheMap(L"demo_hall"); }, EArrives::Scene,
     L"demo_hall.xml"},
    // What the pause menu's buttons run once it has closed.
    {"the pause menu to the magic machine's room", "MagicMachine",
     [](MiniGameWaysOutTest&) { g_pCurrentLogic->m_pEpisod->GoToLevel(L"e8back_mm.xml"); }, EArrives::Scene,
     L"e8back_mm.xml"},
    {"the pause menu to the main menu", "MainMenu",
     [](MiniGameWaysOutTest&) { g_pCurrentLogic->RequestBackToMainMenu(); }, EArrives::Menus, L""},
    {"the region's close button", "CloseButton", [](MiniGameWaysOutTest& t) { t.CloseRegion(); }, EArrives::Location,
     L"", true},
    {"the quit", "Quit", [](MiniGameWaysOutTest& t) { t.QuitAndResume(); }, EArrives::Quit, L""},
};

class MiniGameWaysOut : public MiniGameWaysOutTest, public ::testing::WithParamInterface<std::tuple<int, int>>
{
};

} // namespace

TEST_P(MiniGameWaysOut, EveryWayOutClosesTheMiniGamesRecord)
{
    const SWaysOutPuzzle& puzzle = kPuzzles[std::get<0>(GetParam())];
    const SWayOut& way = kWaysOut[std::get<1>(GetParam())];
    SCOPED_TRACE(std::string(puzzle.name) + ", left by " + way.name);
    if (way.regionOnly && !puzzle.region)
    {
        GTEST_SKIP() << "a full-screen mini-game has no " << way.name;
    }
    qortest::CRecordingAnalytics analytics;
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    const qortest::SWingDoor* row = nullptr;
    for (const qortest::SWingDoor& door : qortest::WingDoors())
    {
        row = door.scene == puzzle.scene ? &door : row;
    }
    ASSERT_NE(row, nullptr);
    row->open(*this);
    ASSERT_FALSE(HasFatalFailure());
    qortest::CloseTutorialMessage(*this);
    ASSERT_EQ(Top(), puzzle.scene);
    const std::wstring location = Shown();
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->m_eMode, 2) << "the mini-game's face";
    const int32_t finished = qorgame::GetCurrentPlayer().GetCurrentEpisode().SlotReserved;
    Advance(kWaysOutPlayed);

    way.leave(*this);
    ASSERT_FALSE(HasFatalFailure());
    switch (way.arrives)
    {
        case EArrives::Menus:
            RunUntil(100, [&] { return !game.states.empty(); });
            ASSERT_FALSE(game.states.empty()) << "the game did not go back to the menus";
            // The record is closed as the game leaves; Continue then resumes in the mini-game's place, where it
            // starts anew.
            EXPECT_EQ(qorgame::GetCurrentPlayer().GetCurrentEpisode().SlotReserved, finished + 1);
            ASSERT_EQ(analytics.events.size(), 1u);
            SaveAndResume();
            ASSERT_FALSE(HasFatalFailure());
            break;
        case EArrives::Quit:
            // The profile the quit wrote holds the count.
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(qorgame::GetCurrentPlayer().GetCurrentEpisode().SlotReserved, finished + 1)
                << "the slot's count of finished mini-games, as saved at the quit";
            break;
        case EArrives::Location:
            EXPECT_EQ(Top(), location) << "the region's location on top";
            Frames(10);
            EXPECT_EQ(panel->m_eMode, 0) << "the panel kept the mini-game's face";
            EXPECT_EQ(qorgame::GetCurrentPlayer().GetCurrentEpisode().SlotReserved, finished + 1)
                << "the slot's count of finished mini-games";
            break;
        case EArrives::Scene:
            WaitForScene(way.scene);
            ASSERT_FALSE(HasFatalFailure());
            Frames(10);
            EXPECT_EQ(panel->m_eMode, 0) << "the panel kept the mini-game's face";
            EXPECT_EQ(qorgame::GetCurrentPlayer().GetCurrentEpisode().SlotReserved, finished + 1)
                << "the slot's count of finished mini-games";
            break;
    }
    if (way.arrives == EArrives::Menus || way.arrives == EArrives::Quit)
    {
        EXPECT_FALSE(Shown().empty()) << "Continue shows no scene";
        if (!puzzle.region)
        {
            EXPECT_EQ(Shown(), puzzle.scene) << "Continue resumes in the mini-game";
            EXPECT_EQ(GetLogicGamePanel()->m_eMode, 2) << "the resumed mini-game's face";
        }
    }
    ASSERT_EQ(analytics.events.size(), 1u) << "the mini-game's record goes out once";
    const std::string& record = analytics.events.front();
    ASSERT_EQ(record.rfind(puzzle.record, 0), 0u) << record;
    const int seconds = std::stoi(record.substr(puzzle.record.size()));
    EXPECT_GE(seconds, static_cast<int>(kWaysOutPlayed)) << record;
    EXPECT_LE(seconds, static_cast<int>(kWaysOutPlayed) + 3) << record;
    EXPECT_EQ(LogText().find("Started, but not finished minigame"), std::string::npos);
    EXPECT_EQ(LogText().find("Finished MiniGame without name"), std::string::npos);
    EXPECT_EQ(ErrorLinesBut({}), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, MiniGameWaysOut,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kPuzzles))),
                                            ::testing::Range(0, static_cast<int>(std::size(kWaysOut)))),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::string(kPuzzles[std::get<0>(info.param)].tag) + "_" +
                                    kWaysOut[std::get<1>(info.param)].tag;
                         });
