// The first part's demo content played by the real logic, scenes and episode over the data root the build
// assembles, headless (the recording GPU layer), with the recording panel, map, diary, hint menu and help window
// installed explicitly and a temporary save folder. The story runs as the player plays it: the intro clip with its
// track, the hall, the garden through the door, the three stars (the third shows the key), the key onto the
// inventory strip, the chest opened with the key taken from the strip, the episode's end and the fade to the menus with
// the part marked finished in the saved profile; a second run saves after two stars and a new logic resumes in the
// garden. Clicks go to the objects' pick records as the pointer's dispatch hands them on. Nothing may log an error or a
// missing sound, model or picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DemoPartFixture.h"
#include "core/TextConvert.h"

using namespace qortest::demoscene;
using qortest::DemoPartFixture;

namespace
{

class DemoPartRunTest : public DemoPartFixture
{
};

} // namespace

TEST_F(DemoPartRunTest, TheStoryPlaysFromTheIntroToTheMenus)
{
    qortest::LogCapture log;
    StartGame();

    // The intro clip with its track, then the episode prepared and started in the hall.
    EXPECT_EQ(logic.m_StepState, 1);
    ASSERT_TRUE(logic.m_pRolik);
    ASSERT_NE(logic.m_pRolik->Video, nullptr);
    EXPECT_EQ(logic.m_pRolik->m_vTexts.size(), 2u);
    // The level list's scenes, loaded with the part: the story's, the shelf, the magic machine's room and the puzzle wing (whose door scenes
    // follow it as they are added).
    for (const wchar_t* scene : {L"demo_hall.xml", L"demo_garden.xml", L"demo_shelf.xml", L"demo_wing.xml",
                                 L"e8back_mm.xml"})
    {
        EXPECT_NE(Scene(scene), nullptr) << qorcore::WideToUtf8String(scene);
    }
    const int clipFrames = RunUntil(200, [&] { return logic.m_StepState == 3; });
    EXPECT_GE(clipFrames, 80); // the clip's 4 s at 0.05 s a frame
    ASSERT_TRUE(logic.m_pEpisod);
    RunUntil(40, [&] { return Shown() == L"demo_hall.xml"; });
    EXPECT_EQ(Shown(), L"demo_hall.xml");
    EXPECT_FALSE(Visible(L"demo_hall.xml", kHallChestOpen));

    // The garden through the door; each star taken when clicked; the third one shows the key.
    Portal(L"demo_hall.xml", kHallDoor, L"demo_garden.xml");
    EXPECT_FALSE(Visible(L"demo_garden.xml", kGardenKey));
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Value(L"find", kStars[i]), 1);
        Click(L"demo_garden.xml", kGardenStars[i], L"find", kStars[i]);
        EXPECT_EQ(Value(L"find", kStars[i]), 3);
        EXPECT_FALSE(Visible(L"demo_garden.xml", kGardenStars[i]));
        EXPECT_EQ(Visible(L"demo_garden.xml", kGardenKey), i == 2);
    }

    // The key into the inventory; back in the hall the key, held on the cursor, opens the chest.
    Click(L"demo_garden.xml", kGardenKey, L"mouse", L"key");
    EXPECT_EQ(Value(L"mouse", L"key"), 3);
    EXPECT_FALSE(Visible(L"demo_garden.xml", kGardenKey));
    EXPECT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(L"key"), 1);
    EXPECT_EQ(DemoPanel()->strip, std::vector<std::wstring>{L"key"});
    Portal(L"demo_garden.xml", kGardenPath, L"demo_hall.xml");
    // The key comes from the panel's strip into the hand.
    ASSERT_TRUE(DemoPanel()->TakeFromStrip(L"key"));
    // Checked at once: the episode ends within the next frames and the slot is emptied for a new start.
    EXPECT_EQ(Scene(L"demo_hall.xml")->ClickObject(kHallChest, L"simple", L"push", L"chest"), 0);
    EXPECT_EQ(Value(L"push", L"chest"), 3);
    EXPECT_TRUE(Visible(L"demo_hall.xml", kHallChestOpen));
    EXPECT_TRUE(DemoPanel()->strip.empty()) << "the key leaves the strip";

    // Every counter is down: the episode ends, the part is finished and the game fades back to the menus.
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{4});
    EXPECT_FALSE(logic.m_pEpisod);
    const qorgame::SInfoPlayer stored = Stored();
    EXPECT_EQ(stored.Episodes[0].CompletionCount, 1);
    EXPECT_TRUE(stored.PartFinished);
    EXPECT_EQ(stored.FinishState1, 1);

    ExpectNoErrors(log);
}

TEST_F(DemoPartRunTest, ASavedGameResumesInTheGardenWithTwoStarsGone)
{
    qortest::LogCapture log;
    StartGame();
    RunUntil(200, [&] { return logic.m_StepState == 3; });
    RunUntil(40, [&] { return Shown() == L"demo_hall.xml"; });
    Portal(L"demo_hall.xml", kHallDoor, L"demo_garden.xml");
    for (int i = 0; i < 2; ++i)
    {
        Click(L"demo_garden.xml", kGardenStars[i], L"find", kStars[i]);
    }
    // The game's release: the logic's save, then the profile.
    logic.SaveGame();
    players.SaveCurrentPlayer(false);
    logic.Clear();
    qorgame::GetCurrentPlayer().Clear();
    ASSERT_EQ(players.GetPlayerByName(L"player", qorgame::GetCurrentPlayer()), 0);
    EXPECT_EQ(qorgame::GetCurrentPlayer().Episodes[0].StepName, L"Step_003");

    // A new logic resumes at the saved step, in the garden, with the first two stars gone and the third there.
    CLogic resumed;
    g_pCurrentLogic = &resumed;
    ASSERT_TRUE(resumed.LoadGlobalInterface());
    ASSERT_TRUE(resumed.Play());
    EXPECT_EQ(resumed.m_CurrentStep, 2);
    EXPECT_EQ(resumed.m_StepState, 3);
    ASSERT_TRUE(resumed.m_pEpisod);
    RunUntil(resumed, 40, [&] { return Shown(resumed) == L"demo_garden.xml"; });
    CBaseLevel* shown = resumed.m_pEpisod->GetBaseLevel();
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->GetName(), L"demo_garden.xml");
    CBaseLevel* garden = Scene(L"demo_garden.xml");
    ASSERT_NE(garden, nullptr);
    EXPECT_EQ(Value(L"find", L"star_1"), 3);
    EXPECT_EQ(Value(L"find", L"star_2"), 3);
    EXPECT_EQ(Value(L"find", L"star_3"), 1);
    EXPECT_FALSE(garden->m_arObjects[kGardenStars[0]].m_bVisible);
    EXPECT_FALSE(garden->m_arObjects[kGardenStars[1]].m_bVisible);
    EXPECT_TRUE(garden->m_arObjects[kGardenStars[2]].m_bVisible);
    EXPECT_FALSE(garden->m_arObjects[kGardenKey].m_bVisible);
    resumed.Clear();
    g_pCurrentLogic = &logic;

    ExpectNoErrors(log);
}
