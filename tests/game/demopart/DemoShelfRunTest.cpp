// The hall's shelf of the first part's demo content, played headless by the real logic, scenes, episode, in-game
// panel, map and region frame over the data root the build assembles: the shelf's zone opens its zoom region in its
// frame window, the panel lists the six hidden objects, each one clicked crosses its line out, and the last one gives
// the diary page, the title book's page and the goal, and the quick-finish achievement when the list took less than
// two minutes of searching; the region then closes back to the hall, and a saved game resumes with the shelf
// searched. The recording diary, help window and hint menu stand in for those windows; a shell game object takes the
// achievements. Nothing may log an error.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "support/DemoPartFixture.h"
#include "gui/GUILabel.h"
#include "interface/BookKSMove.h"
#include "interface/TaskMove.h"
#include "logic/LogicGlobals.h"
#include "play/BaseEpisod.h"
#include "scene/BaseLevel.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelCompanions.h"
#include "shell/GamePanelLinks.h"
#include "shell/Map.h"

namespace
{

const wchar_t* const kShelfHall = L"demo_hall.xml";
const wchar_t* const kShelfRegion = L"demo_shelf.xml";
// The hall's record of the shelf's zone; the region's records of the six objects are 1 to 6.
constexpr int32_t kHallShelfZone = 6;
const wchar_t* const kShelfNames[] = {L"Cup", L"Ring", L"Candle", L"Book", L"Apple", L"Coin"};

class DemoShelfRunTest : public qortest::DemoPartFixture
{
protected:
    void SetUp() override
    {
        // The shell's game object takes the panel's achievements. Made first: its construction replaces the
        // players manager and the logic's game link, which the fixture then installs again.
        shell = std::make_unique<CGame>();
        DemoPartFixture::SetUp();
        SetLogicGameLink(&game);
        // The real panel and map (the map tells a finished region whether anything else waits).
        creators.gamePanel = &MakeGamePanel;
        creators.map = &MakeMap;
        // The panel's goal and book-page notices, as the program installs them.
        GetGamePanelCompanionMakers().taskNotice = &qorgame::MakeTaskMove;
        GetGamePanelCompanionMakers().bookNotice = &qorgame::MakeBookKSMove;
    }
    void TearDown() override
    {
        DemoPartFixture::TearDown();
        GetGamePanelCompanionMakers() = SGamePanelCompanionMakers();
        shell.reset();
        qorgame::HogItemCount = 15;
        qorgame::HogListLines = 6;
    }
    // Frames of `dt` seconds, the logic's updates and the episode's drawing: the long waits of the list's clock.
    void Wait(int count, float dt)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            logic.Update(dt);
            if (logic.m_pEpisod)
            {
                logic.m_pEpisod->Render();
            }
        }
    }
    std::wstring Top()
    {
        CBaseLevel* level = logic.m_pEpisod ? logic.m_pEpisod->GetTopLevel() : nullptr;
        return level != nullptr && level->GetName() != nullptr ? level->GetName() : L"";
    }
    // The intro played, the hall shown, and the shelf's region opened from its zone.
    void OpenShelf()
    {
        StartGame();
        ASSERT_FALSE(HasFatalFailure());
        RunUntil(200, [&] { return logic.m_StepState == 3; });
        RunUntil(60, [&] { return Top() == kShelfHall; });
        ASSERT_EQ(Top(), kShelfHall);
        panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr);
        OpenAgain();
    }
    void OpenAgain()
    {
        Scene(kShelfHall)->ClickObject(kHallShelfZone, L"simple", L"region", L"shelf");
        RunUntil(60, [&] { return Top() == kShelfRegion && Scene(kShelfRegion)->m_nRegionState == 1; });
        ASSERT_EQ(Top(), kShelfRegion);
        ASSERT_EQ(Scene(kShelfRegion)->m_nRegionState, 1) << "the region opened";
    }
    std::vector<std::wstring> Lines()
    {
        std::vector<std::wstring> lines;
        for (const CGamePanel::SHogLine& line : panel->m_vecHogLines)
        {
            lines.push_back(line.pLabel ? line.pLabel->GetText() : L"(no label)");
        }
        return lines;
    }
    void Find(int32_t piece)
    {
        EXPECT_EQ(Scene(kShelfRegion)->ClickObject(piece, L"complex", L"hog", L"shelf"), 0) << piece;
        RunUntil(4, [] { return false; });
    }
    qorgame::SEpisodeSaveInfo& Slot() { return qorgame::GetCurrentPlayer().GetCurrentEpisode(); }

    std::unique_ptr<CGame> shell;
    CGamePanel* panel = nullptr;
};

} // namespace

TEST_F(DemoShelfRunTest, TheShelfsSixObjectsAreFoundLineByLineForItsRewards)
{
    qortest::LogCapture log;
    OpenShelf();
    ASSERT_FALSE(HasFatalFailure());

    // The region in its frame window over the hall; the panel lists the six objects by their texts.
    CBaseLevel* shelf = Scene(kShelfRegion);
    EXPECT_TRUE(shelf->m_bIsRegion);
    EXPECT_NE(shelf->m_pRegionWindow, nullptr);
    EXPECT_EQ(panel->m_eMode, 1);
    EXPECT_EQ(Lines(), std::vector<std::wstring>(std::begin(kShelfNames), std::end(kShelfNames)));

    // Each object found takes its line: the line is done and crossed out, the object leaves the shelf.
    for (int32_t piece = 1; piece <= 6; ++piece)
    {
        SCOPED_TRACE(piece);
        EXPECT_EQ(panel->m_vecHogLines[static_cast<size_t>(piece - 1)].bDone, 0);
        Find(piece);
        EXPECT_EQ(panel->m_vecHogLines[static_cast<size_t>(piece - 1)].bDone, 1);
        EXPECT_FALSE(shelf->m_arObjects[static_cast<size_t>(piece)].m_bVisible);
        if (piece < 6)
        {
            ASSERT_FALSE(panel->m_vecFoundFlights.empty());
            EXPECT_EQ(panel->m_vecFoundFlights.back().sName, kShelfNames[piece - 1]);
        }
    }

    // The rewards, in the profile.
    EXPECT_EQ(Slot().DnevnikPages, std::vector<std::wstring>({L"p001", L"p003"}));
    EXPECT_EQ(Slot().BookPages, std::vector<std::wstring>{L"p002"});
    EXPECT_EQ(Slot().TaskList, (std::vector<qorgame::STaskSave>{{L"g005", 1}}));
    EXPECT_EQ(qorgame::GetCurrentPlayer().Achievements, std::vector<int32_t>{18});

    // The finished region closes back to the hall, whose shelf zone is solved; the story goes on.
    RunUntil(80, [&] { return Top() == kShelfHall; });
    EXPECT_EQ(Top(), kShelfHall);
    EXPECT_EQ(shelf->m_nRegionState, 4) << "completed";
    EXPECT_EQ(panel->m_eMode, 0);
    EXPECT_EQ(Slot().LogicInfo.GetValue(L"region", L"shelf"), 3);
    EXPECT_TRUE(logic.m_pEpisod);

    // Saved and read back.
    logic.SaveGame();
    players.SaveCurrentPlayer(false);
    const qorgame::SInfoPlayer stored = Stored();
    EXPECT_EQ(stored.Episodes[0].DnevnikPages, std::vector<std::wstring>({L"p001", L"p003"}));
    EXPECT_EQ(stored.Episodes[0].BookPages, std::vector<std::wstring>{L"p002"});
    EXPECT_EQ(stored.Achievements, std::vector<int32_t>{18});

    // A new logic resumes in the hall with the shelf searched: the shelf is still drawn, its zone opens nothing.
    logic.Clear();
    qorgame::GetCurrentPlayer().Clear();
    ASSERT_EQ(players.GetPlayerByName(L"player", qorgame::GetCurrentPlayer()), 0);
    CLogic resumed;
    g_pCurrentLogic = &resumed;
    ASSERT_TRUE(resumed.LoadGlobalInterface());
    ASSERT_TRUE(resumed.Play());
    ASSERT_TRUE(resumed.m_pEpisod);
    for (int i = 0; i < 40 && resumed.m_pEpisod->GetTopLevel() != Scene(kShelfHall); ++i)
    {
        resumed.Update(0.05f);
        resumed.m_pEpisod->Render();
    }
    EXPECT_EQ(resumed.m_pEpisod->GetTopLevel(), Scene(kShelfHall));
    const SBackObject& zone = Scene(kShelfHall)->m_arObjects[kHallShelfZone];
    EXPECT_FALSE(zone.m_bActive);
    EXPECT_EQ(zone.m_iState, 3);
    EXPECT_TRUE(Scene(kShelfHall)->m_arObjects[kHallShelfZone - 1].m_bVisible) << "the shelf's picture";
    EXPECT_EQ(Slot().DnevnikPages, std::vector<std::wstring>({L"p001", L"p003"}));
    resumed.Clear();
    g_pCurrentLogic = &logic;

    const std::string text = log.Text();
    EXPECT_EQ(qortest::ErrorLines(text), "");
    if (HasFailure())
    {
        std::cout << text;
    }
}

TEST_F(DemoShelfRunTest, AClosedRegionKeepsItsFoundObjectsWhenOpenedAgain)
{
    qortest::LogCapture log;
    OpenShelf();
    ASSERT_FALSE(HasFatalFailure());
    Find(1);
    Find(2);

    // Closed as the close button closes it: back to the hall, the panel back to its items.
    Scene(kShelfRegion)->RequestRegionClose(true);
    RunUntil(80, [&] { return Top() == kShelfHall; });
    ASSERT_EQ(Top(), kShelfHall);
    EXPECT_EQ(panel->m_eMode, 0);
    EXPECT_EQ(Slot().LogicInfo.GetValue(L"region", L"shelf"), 1);
    // Three minutes in the hall: the list's clock counts only the time spent searching.
    Wait(360, 0.5f);

    // Opened again: the two found objects stay gone and their lines stay empty; the rest found, the list ends with
    // its rewards and, searched for less than two minutes in all, the quick-finish achievement.
    OpenAgain();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"", L"", L"Candle", L"Book", L"Apple", L"Coin"}));
    EXPECT_FALSE(Scene(kShelfRegion)->m_arObjects[1].m_bVisible);
    EXPECT_FALSE(Scene(kShelfRegion)->m_arObjects[2].m_bVisible);
    EXPECT_TRUE(Scene(kShelfRegion)->m_arObjects[3].m_bVisible);
    for (int32_t piece = 3; piece <= 6; ++piece)
    {
        Find(piece);
    }
    EXPECT_EQ(Slot().DnevnikPages, std::vector<std::wstring>({L"p001", L"p003"}));
    EXPECT_EQ(qorgame::GetCurrentPlayer().Achievements, std::vector<int32_t>{18});
    RunUntil(80, [&] { return Top() == kShelfHall; });
    EXPECT_EQ(Top(), kShelfHall);

    const std::string text = log.Text();
    EXPECT_EQ(qortest::ErrorLines(text), "");
    if (HasFailure())
    {
        std::cout << text;
    }
}

// Game time between the list's start and the last find, and whether the quick-finish achievement is awarded.
struct SShelfQuickRow
{
    float seconds;
    bool awarded;
};

void PrintTo(const SShelfQuickRow& row, std::ostream* out)
{
    *out << row.seconds << " s" << (row.awarded ? ", awarded" : ", not awarded");
}

class DemoShelfQuickTest : public DemoShelfRunTest, public ::testing::WithParamInterface<SShelfQuickRow>
{
};

TEST_P(DemoShelfQuickTest, TheQuickFinishAchievementNeedsTheListDoneWithinTwoMinutes)
{
    const SShelfQuickRow row = GetParam();
    qortest::LogCapture log;
    OpenShelf();
    ASSERT_FALSE(HasFatalFailure());
    for (int32_t piece = 1; piece <= 5; ++piece)
    {
        Find(piece);
    }
    // The list started when the region opened, and the frames since count: the wait fills up to the row's time in
    // frames of 0.5 s.
    const float waited = panel->m_fHogListTime;
    EXPECT_LT(waited, 10.0f);
    Wait(static_cast<int>((row.seconds - waited) / 0.5f), 0.5f);
    Find(6);
    EXPECT_EQ(Slot().DnevnikPages, std::vector<std::wstring>({L"p001", L"p003"}));
    EXPECT_EQ(qorgame::GetCurrentPlayer().Achievements,
              row.awarded ? std::vector<int32_t>{18} : std::vector<int32_t>{});

    const std::string text = log.Text();
    EXPECT_EQ(qortest::ErrorLines(text), "");
    if (HasFailure())
    {
        std::cout << text;
    }
}

INSTANTIATE_TEST_SUITE_P(ListTimes, DemoShelfQuickTest,
                         ::testing::Values(SShelfQuickRow{10.0f, true}, SShelfQuickRow{119.0f, true},
                                           SShelfQuickRow{125.0f, false}));

TEST_F(DemoShelfRunTest, TheFinishedRegionMarksItsZoneSolvedInTheHallAsItCloses)
{
    qortest::LogCapture log;
    OpenShelf();
    ASSERT_FALSE(HasFatalFailure());
    for (int32_t piece = 1; piece <= 5; ++piece)
    {
        Find(piece);
    }
    // Not yet done: the hall's zone still opens the region.
    EXPECT_EQ(Slot().LogicInfo.GetValue(L"region", L"shelf"), 1);
    Find(6);
    RunUntil(80, [&] { return Top() == kShelfHall; });
    ASSERT_EQ(Top(), kShelfHall);

    // Closed with its work done: the zone in the hall is solved at once, and a click on it opens nothing.
    EXPECT_EQ(Slot().LogicInfo.GetValue(L"region", L"shelf"), 3);
    const SBackObject& zone = Scene(kShelfHall)->m_arObjects[kHallShelfZone];
    EXPECT_FALSE(zone.m_bActive);
    EXPECT_EQ(zone.m_iState, 3);
    Scene(kShelfHall)->ClickObject(kHallShelfZone, L"simple", L"region", L"shelf");
    RunUntil(40, [] { return false; });
    EXPECT_EQ(Top(), kShelfHall);
    EXPECT_EQ(logic.m_pEpisod->vPtrActiveLevels.size(), 1u);

    const std::string text = log.Text();
    EXPECT_EQ(qortest::ErrorLines(text), "");
    if (HasFailure())
    {
        std::cout << text;
    }
}
