// Back 30's hub drawn on Mesa during the quest's finale: the four clocks started within their time complete the
// quest, the displays fade and the spheres pulse faster and swell (a picture when the green sphere has grown by more
// than a half), and the finale's end marks the wing's door. The PNG is saved to look at.

#include <gtest/gtest.h>

#include "objects/StaticObject3D.h"
#include "saves/InfoPlayer.h"
#include "scenes/Level_e8B30.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

class Back30FinaleGlTest : public qortest::DemoClassTest<CLevel_e8B30, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B30* Hub() { return Level(); }
};

} // namespace

TEST_F(Back30FinaleGlTest, TheSpheresSwellDuringTheFinale)
{
    OpenClass([] { qorgame::GetCurrentPlayer().Difficulty.Tutor = false; });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Hub(), nullptr);
    // The regions' reports, as the four solves send them, a few seconds apart.
    for (const wchar_t* colour : {L"yellow", L"green", L"blue", L"red"})
    {
        RunAction(SceneFile(), CScenePuzzleLevel::FormatName(L"a_active_alpha_chasi_%ls_e8b30", colour));
        RunAction(SceneFile(), CScenePuzzleLevel::FormatName(L"a_active_count_chasi_%ls_e8b30", colour));
        Advance(2.0f);
    }
    ASSERT_TRUE(RunUntil(20, [&] { return Hub()->QuestState() == 2; })) << "the quest did not complete";
    const CLevel_e8B30::SSandClock& green = Hub()->Clocks()[2];
    ASSERT_NE(green.sphere, nullptr);
    ASSERT_TRUE(RunUntil(70, [&] { return green.sphere->GetScaleX() > 1.5f; })) << "the green sphere never swelled";
    const qortest::SAppFrame finale = Picture("b30-hub-finale.png");
    EXPECT_EQ(Hub()->QuestState(), 2);
    // Well outside the sphere's size at rest (45 units about x 90, z 200), the swollen sphere shows green.
    const qortest::SPixel edge = finale.AtPlane(90.0f + 60.0f, 200.0f);
    EXPECT_GT(edge.g, edge.r) << "the green sphere reaches past its rest size";
    ASSERT_TRUE(RunUntil(100, [&] { return Hub()->QuestState() == 3; }));
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_final_tuvon_quest_e8b30"));
    RunUntil(20, [&] { return DoorMarked(); });
    EXPECT_TRUE(DoorMarked()) << "the finale's end marks the wing's door";
    ExpectNoErrors();
}
