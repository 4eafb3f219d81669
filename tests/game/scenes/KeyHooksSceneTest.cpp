// The key hooks of back 8's hidden-object region 2 played headless through the wing's door in slot 44 and the key
// board's zone of the location (tests/support/DemoSceneFixture.h): keys hung by drags and by click pairs, a key on a
// taken hook sent home, the win once (values, the collection item, the door's mark, the region closed, the hung keys
// shown by the scene's own records), a save and resume keeping the door's mark; the panel's reload and skip; a start
// with the keys already hung, whose hooks keep their alpha through the region's fade. Nothing may log an error.

#include <gtest/gtest.h>

#include <string>

#include "objects/StaticObject3D.h"
#include "scenes/Level_e8B8_hog_reg_2.h"
#include "support/DemoClassTest.h"
#include "support/wing/KeyHooksMoves.h"

namespace
{

const wchar_t* const kKeysLocation = L"e8back_8_hog.xml";
const wchar_t* const kKeysZone = L"b8hog_reg2_zone";
const wchar_t* const kKeysDoorZone = L"TPO_e8back_8_hog_keys";

class KeyHooksSceneTest : public qortest::DemoClassTest<CLevel_e8B8_hog_reg_2>
{
protected:
    CLevel_e8B8_hog_reg_2* Keys() { return Level(); }
    const SKeyHooksBoard& Board() { return Keys()->GetBoard(); }
    // The wing, the door in slot 44 into back 8's location, and the key board's region: the wing's row's way.
    void OpenKeys()
    {
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        // The first collection item of all opens the tutorial's pop-up, which the fixture's shell does not register.
        qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
        ASSERT_EQ(Top(), SceneFile());
        ASSERT_NE(Keys(), nullptr);
    }
    Point KeyPoint(int32_t key) { return keyhooks::KeyPoint(*this, key); }
    void HangByDrag(int32_t key, int32_t hook) { keyhooks::HangByDrag(*this, key, hook); }
    void HangByClicks(int32_t key, int32_t hook) { keyhooks::HangByClicks(*this, key, hook); }
    bool RecordShown(const std::wstring& model)
    {
        return Scene(SceneFile())->m_arObjects[static_cast<size_t>(RecordIndex(SceneFile(), model))].m_bVisible != 0;
    }
    bool HangingShown(int32_t key) { return RecordShown(Keys()->FormatName(L"s_e8b8kluch%d_1", key + 1)); }
};

} // namespace

TEST_F(KeyHooksSceneTest, KeysHungByDragsAndClickPairsWinOnceAndMarkTheDoor)
{
    OpenKeys();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(DoorMarked());
    EXPECT_EQ(Value(L"find", L"active_minigame_h8r2"), 1) << "the first entry makes the board playable";
    // The hooks stand on their markers (z 150) plus the table's heights.
    const float heights[SKeyHooksBoard::kKeys] = {0, -2, -2, 3, -4, 0, -2, -2, 1, 2, -4};
    for (int32_t j = 0; j < SKeyHooksBoard::kKeys; ++j)
    {
        EXPECT_FLOAT_EQ(Board().hooks[static_cast<size_t>(j)].position.x, -350.0f + 70.0f * static_cast<float>(j));
        EXPECT_FLOAT_EQ(Board().hooks[static_cast<size_t>(j)].position.z, 150.0f + heights[j]) << j;
        EXPECT_TRUE(Board().keys[static_cast<size_t>(j)].inPlace);
        EXPECT_FALSE(HangingShown(j)) << "in play the class draws the hanging keys";
    }

    // The wing's scripted solve: key k onto hook k, key 1 by a drag, key 2 by a click on it and one on its hook,
    // then drags and click pairs in turn; no win before the last.
    Solve(
        [&](size_t i)
        {
            const int32_t key = static_cast<int32_t>(i);
            ASSERT_EQ(Board().hooks[i].key, key) << key;
            if (key + 1 < SKeyHooksBoard::kKeys)
            {
                EXPECT_EQ(ActionCount(SceneFile(), L"a_win_minigame_h8r2"), 0);
            }
            if (key == 0)
            {
                EXPECT_EQ(SoundCount(L"b8hog_reg2_klyuch_berem"), 1);
            }
            else if (key == 1)
            {
                EXPECT_EQ(SoundCount(L"b8hog_reg2_klyuch_veshaem"), 2);
                EXPECT_NEAR(Board().keys[1].hanging.z, Board().hooks[1].position.z - 10.0f, 1e-3f);
                EXPECT_FLOAT_EQ(Board().keys[1].angle, 0.0f);
                qorgame::CStaticObject3D* hung = Keys()->GetHangingModel(1);
                ASSERT_NE(hung, nullptr);
                EXPECT_NEAR(hung->GetPosition3D().z, Board().hooks[1].position.z - 10.0f, 1e-3f) << "the model follows";
                // Key 4 on hook 2 is wrong; key 3 dropped there (the solve's next move) sends it home.
                HangByDrag(3, 2);
                EXPECT_EQ(Board().hooks[2].key, 3);
            }
            else if (key == 2)
            {
                EXPECT_TRUE(Board().keys[3].inPlace);
                EXPECT_FLOAT_EQ(Board().keys[3].lyingAlpha, 1.0f);
                EXPECT_EQ(SoundCount(L"b8hog_reg2_klyuch_brosaem"), 1);
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Done());
    EXPECT_EQ(ActionCount(SceneFile(), L"a_win_minigame_h8r2"), 1);
    EXPECT_TRUE(Board().solved);
    EXPECT_EQ(DoneValue(), 1);
    // Solved, the scene's own records show the hung keys, and the class draws only the hooks.
    for (int32_t key = 0; key < SKeyHooksBoard::kKeys; ++key)
    {
        EXPECT_TRUE(HangingShown(key)) << key;
    }
    // A reload now keeps the start's latch: a second solve could not run the win again.
    Keys()->OnAction(L"a_reload_minigame", 0);
    EXPECT_TRUE(Keys()->IsWinLatched());

    RunUntil(80, [&] { return Top() != SceneFile(); });
    EXPECT_EQ(Top(), kKeysLocation) << "the region closed";
    EXPECT_EQ(ActionCount(SceneFile(), L"a_win_minigame_h8r2"), 1);
    EXPECT_EQ(qorgame::GetCurrentPlayer().CollectionItems, std::vector<std::wstring>{L"e8h8r2_kollekciya"});
    EXPECT_EQ(Value(L"region", L"e8b8hog_reg2"), 3) << "the key board opens nothing more";
    EXPECT_TRUE(DoorMarked());

    SaveAndResume();
    EXPECT_EQ(DoneValue(), 1);
    EXPECT_EQ(qorgame::GetCurrentPlayer().CollectionItems, std::vector<std::wstring>{L"e8h8r2_kollekciya"});
    OpenDoor(qortest::demoscene::kWing, kKeysLocation);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(DoorMarked()) << "the door stays marked";
    ExpectNoErrors();
}

TEST_F(KeyHooksSceneTest, ThePanelsReloadLaysTheKeysBackAndItsSkipHangsThemWithoutTheWin)
{
    OpenKeys();
    ASSERT_FALSE(HasFatalFailure());
    HangByDrag(0, 0);
    HangByDrag(5, 3);
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b8hog_reg2_reset"));
    for (int32_t j = 0; j < SKeyHooksBoard::kKeys; ++j)
    {
        EXPECT_EQ(Board().hooks[static_cast<size_t>(j)].key, -1) << j;
        EXPECT_TRUE(Board().keys[static_cast<size_t>(j)].inPlace) << j;
        EXPECT_FALSE(HangingShown(j)) << j;
    }
    // Still playable after the reload.
    HangByClicks(4, 4);
    EXPECT_EQ(Board().hooks[4].key, 4);

    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b8hog_reg2_skip"));
    EXPECT_TRUE(Board().solved);
    EXPECT_TRUE(Board().AllHung());
    EXPECT_EQ(ActionCount(SceneFile(), L"a_win_minigame_h8r2"), 0);
    EXPECT_EQ(DoneValue(), 1);
    for (int32_t key = 0; key < SKeyHooksBoard::kKeys; ++key)
    {
        EXPECT_TRUE(HangingShown(key)) << key;
    }
    RunUntil(80, [&] { return Top() != SceneFile(); });
    EXPECT_EQ(Top(), kKeysLocation);
    EXPECT_EQ(qorgame::GetCurrentPlayer().CollectionItems, std::vector<std::wstring>{L"e8h8r2_kollekciya"});
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(KeyHooksSceneTest, AStartWithTheKeysHungShowsThemAndTheHooksOutlastTheFade)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    SetDoneValue(1);
    Click(RecordPoint(qortest::demoscene::kWing, kKeysDoorZone));
    WaitForScene(kKeysLocation);
    ASSERT_EQ(OpenRegion(kKeysLocation, kKeysZone), SceneFile());
    EXPECT_TRUE(Board().solved);
    Frames(2);
    for (int32_t j = 0; j < SKeyHooksBoard::kKeys; ++j)
    {
        EXPECT_TRUE(HangingShown(j)) << j;
        // Drawn through the fade, the hooks keep their own alpha and end at full.
        EXPECT_FLOAT_EQ(Board().hooks[static_cast<size_t>(j)].alpha, 1.0f) << j;
        qorgame::CStaticObject3D* hook = Keys()->GetHookModel(j);
        ASSERT_NE(hook, nullptr);
        EXPECT_FLOAT_EQ(hook->GetAlpha(), 1.0f) << j;
        qorgame::CStaticObject3D* lying = Keys()->GetLyingModel(j);
        ASSERT_NE(lying, nullptr);
        EXPECT_FLOAT_EQ(lying->GetAlpha(), 0.0f) << "each key shows once: " << j;
    }
    // No input once solved.
    Click(KeyPoint(0));
    EXPECT_EQ(Board().selectedKey, -1);
    ExpectNoErrors();
}

TEST_F(KeyHooksSceneTest, AfterASkipAndAReloadTheKeysHungAgainRunNoWin)
{
    OpenKeys();
    ASSERT_FALSE(HasFatalFailure());
    // The class's own answers only (the scene's skip would close the region): the skip, then the reload.
    Keys()->OnAction(L"a_skip", 0);
    EXPECT_TRUE(Board().solved);
    Keys()->OnAction(L"a_reload_minigame", 0);
    EXPECT_FALSE(Board().solved);
    for (int32_t key = 0; key < SKeyHooksBoard::kKeys; ++key)
    {
        HangByDrag(key, key);
    }
    EXPECT_TRUE(Board().AllHung());
    EXPECT_TRUE(Board().solved) << "solved again";
    EXPECT_EQ(ActionCount(SceneFile(), L"a_win_minigame_h8r2"), 0) << "the skip already finished this start";
    ExpectNoErrors();
}
