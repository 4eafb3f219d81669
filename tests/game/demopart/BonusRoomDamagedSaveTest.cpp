// The bonus chapter's tower room resumed from a save whose values the game never writes: the room's counter at -1,
// INT_MIN, the greatest int32 or a wrong number in range, before any find or after the lamp was found; an object's
// record at state 2 or flags INT_MIN, or gone, the profile then saved again by a start that quits before the room, and
// another profile read after it. The profile is saved, read back from its file as the next start reads it, and resumed:
// the room shows, each object still to find is clickable, the last find ends the chapter, and the damage is said by one
// warning.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/TextConvert.h"
#include "play/Logic.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "support/DemoPartFixture.h"
#include "support/LogCapture.h"

namespace
{

using qortest::demoscene::kTower;
using qortest::demoscene::kTowerHidden;
using qortest::demoscene::kTowerObjects;

class BonusRoomDamagedSaveTest : public qortest::DemoPartFixture
{
protected:
    void SetUp() override
    {
        DemoPartFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        LinkBonusAndExtrasParts();
        PrepareGame();
    }
    // `running` started and played up to the tower room.
    void PlayToTheTower(CLogic& running)
    {
        g_pCurrentLogic = &running;
        ASSERT_TRUE(running.LoadGlobalInterface());
        ASSERT_TRUE(running.Play());
        RunUntil(running, 100, [&] { return running.m_StepState == 3; });
        ASSERT_TRUE(running.m_pEpisod);
        RunUntil(running, 40, [&] { return Shown(running) == kTower; });
        ASSERT_EQ(Shown(running), kTower);
    }
};

struct SBonusDamage
{
    const char* what;
    // The objects found before the save, in the room's order.
    int32_t found = 0;
    // The room's saved counter of what remains to be found, when `counter`.
    bool counter = false;
    int32_t end = 0;
    // The saved flags of the coin's record, when `record`.
    bool record = false;
    int32_t flags = 0;
    // The coin's record gone from the profile, as an earlier version's save of a damaged one left it.
    bool recordGone = false;
    // Starts that read the profile and save it again before the room is entered (a quit at the main menu), and a
    // second profile, whose file sorts after this one's, read by each of them.
    int32_t resaves = 0;
    bool otherProfile = false;
    std::string warning;
};

void PrintTo(const SBonusDamage& damage, std::ostream* out)
{
    *out << damage.what;
}

const std::string kTowerCounter = "CLogic::CalculateEpisod. Saved counter of demo_tower.xml holds ";
// The room counts its finds: what the saved values leave is taken.
std::string TowerCounterWarning(int32_t saved, int32_t left)
{
    return kTowerCounter + std::to_string(saved) + " to do (End), but its finds leave " + std::to_string(left) + "; " +
           std::to_string(left) + " taken";
}

class BonusRoomDamagedSaves : public BonusRoomDamagedSaveTest, public ::testing::WithParamInterface<SBonusDamage>
{
};

TEST_P(BonusRoomDamagedSaves, TheRoomResumesAndTheChapterEnds)
{
    const SBonusDamage& damage = GetParam();
    qortest::LogCapture log;
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    player.Clear();
    player.Name = L"player";
    player.PartFinished = 1;
    player.FinishState1 = 1;
    player.CurrentEpisode = 1;
    std::string warning = damage.warning;
    {
        CLogic first;
        PlayToTheTower(first);
        if (HasFatalFailure())
        {
            first.Clear();
            g_pCurrentLogic = &logic;
            return;
        }
        CBaseLevel* room = Scene(kTower);
        ASSERT_NE(room, nullptr);
        for (int i = 0; i < damage.found; ++i)
        {
            room->ClickObject(kTowerObjects[i], L"simple", L"find", kTowerHidden[i]);
            RunUntil(first, 20, [] { return false; });
            ASSERT_EQ(Value(L"find", kTowerHidden[i]), 3);
        }
        if (damage.counter)
        {
            player.GetCurrentEpisode().LogicInfo.backCounters[kTower].End = damage.end;
        }
        if (damage.record)
        {
            CBaseLevel* tower = Scene(kTower);
            ASSERT_NE(tower, nullptr);
            tower->SetSaveState(kTowerObjects[1], 1);
            const SBackObject& coin = tower->m_arObjects[static_cast<size_t>(kTowerObjects[1])];
            qorgame::SSaveValue* saved = nullptr;
            ASSERT_TRUE(player.GetCurrentEpisode().BackSaves[kTower].SceneValues.FindValue(
                coin.m_sNameModel.c_str(), coin.m_sTriangleModel.c_str(), saved, false));
            ASSERT_NE(saved, nullptr);
            std::vector<qorgame::SSaveValue> one(1);
            auto& values = one;
            values[0] = *saved;
            values[0].Mask |= qorgame::SAVE_MASK_VISIBLE | qorgame::SAVE_MASK_ACTIVE;
            values[0].Flags = damage.flags;
            saved->Mask = values[0].Mask;
            saved->Flags = values[0].Flags;
            warning = "CBasePlayers::ReadPlayer. Saved record " + qorcore::WideToUtf8String(values[0].Name) +
                      " of demo_tower.xml holds mask " + std::to_string(values[0].Mask) + " and flags " +
                      std::to_string(values[0].Flags) +
                      ", which the game never writes; the object starts as in a new game";
        }
        if (damage.recordGone)
        {
            const SBackObject& coin = Scene(kTower)->m_arObjects[static_cast<size_t>(kTowerObjects[1])];
            ASSERT_TRUE(player.GetCurrentEpisode().BackSaves[kTower].SceneValues.DeleteValue(
                coin.m_sNameModel.c_str(), coin.m_sTriangleModel.c_str()));
            warning = "CBaseBack. demo_tower.xml: open find coin has no saved record, opened as in a new game";
        }
        // The game's release, then the next start: the profile read back from its file.
        first.SaveGame();
        players.SaveCurrentPlayer(false);
        first.Clear();
        g_pCurrentLogic = &logic;
    }
    if (damage.otherProfile)
    {
        const qorgame::SInfoPlayer mine = player;
        player.Clear();
        player.Name = L"zed";
        players.SaveCurrentPlayer(false);
        player = mine;
    }
    for (int start = 0; start <= damage.resaves; ++start)
    {
        player.Clear();
        players.LoadPlayers();
        ASSERT_EQ(players.GetPlayerByName(L"player", player), 0);
        if (start < damage.resaves)
        {
            players.SaveCurrentPlayer(false);
        }
    }

    CLogic resumed;
    [&]
    {
        PlayToTheTower(resumed);
        ASSERT_FALSE(HasFatalFailure());
        CBaseLevel* tower = Scene(kTower);
        ASSERT_NE(tower, nullptr);
        for (int i = damage.found; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            const SBackObject& object = tower->m_arObjects[static_cast<size_t>(kTowerObjects[i])];
            // Still to find, and clickable: shown, active, open.
            EXPECT_EQ(Value(L"find", kTowerHidden[i]), 1);
            EXPECT_EQ((std::vector<int32_t>{object.m_bVisible, object.m_bActive, object.m_iState}),
                      (std::vector<int32_t>{1, 1, 1}));
            tower->ClickObject(kTowerObjects[i], L"simple", L"find", kTowerHidden[i]);
            RunUntil(resumed, 20, [] { return false; });
        }
        RunUntil(resumed, 100, [&] { return !game.states.empty(); });
        EXPECT_EQ(game.states, std::vector<int32_t>{4}) << "the chapter did not end";
        EXPECT_EQ(player.FinishState2, 1);
    }();
    resumed.Clear();
    g_pCurrentLogic = &logic;
    const std::string text = log.Text();
    EXPECT_EQ(qortest::ErrorLines(text), "");
    // Said once, at the first read: what the read left is what the game writes.
    EXPECT_EQ(qortest::CountOf(text, warning), 1u) << warning << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(
    Saves, BonusRoomDamagedSaves,
    ::testing::Values(
        SBonusDamage{.what = "counter -1", .counter = true, .end = -1, .warning = TowerCounterWarning(-1, 3)},
        SBonusDamage{
            .what = "counter INT_MIN", .counter = true, .end = INT_MIN, .warning = TowerCounterWarning(INT_MIN, 3)},
        SBonusDamage{
            .what = "counter INT_MAX", .counter = true, .end = INT_MAX, .warning = TowerCounterWarning(INT_MAX, 3)},
        // Damaged after the lamp was found: two finds remain.
        SBonusDamage{.what = "the lamp found, counter -1",
                     .found = 1,
                     .counter = true,
                     .end = -1,
                     .warning = TowerCounterWarning(-1, 2)},
        SBonusDamage{.what = "the lamp found, counter INT_MIN",
                     .found = 1,
                     .counter = true,
                     .end = INT_MIN,
                     .warning = TowerCounterWarning(INT_MIN, 2)},
        SBonusDamage{.what = "the lamp found, counter INT_MAX",
                     .found = 1,
                     .counter = true,
                     .end = INT_MAX,
                     .warning = TowerCounterWarning(INT_MAX, 2)},
        SBonusDamage{.what = "the lamp found, counter 3 (in range, wrong)",
                     .found = 1,
                     .counter = true,
                     .end = 3,
                     .warning = TowerCounterWarning(3, 2)},
        SBonusDamage{.what = "the coin at state 2",
                     .record = true,
                     .flags = (2 << 28) | qorgame::SAVE_FLAG_VISIBLE | qorgame::SAVE_FLAG_ACTIVE},
        SBonusDamage{.what = "the coin's flags INT_MIN", .record = true, .flags = INT_MIN},
        SBonusDamage{.what = "the coin at state 2, saved again before the room",
                     .record = true,
                     .flags = (2 << 28) | qorgame::SAVE_FLAG_VISIBLE | qorgame::SAVE_FLAG_ACTIVE,
                     .resaves = 2},
        SBonusDamage{.what = "the coin at state 2, another profile read after it",
                     .record = true,
                     .flags = (2 << 28) | qorgame::SAVE_FLAG_VISIBLE | qorgame::SAVE_FLAG_ACTIVE,
                     .otherProfile = true},
        SBonusDamage{.what = "the coin's record gone, saved again with another profile read",
                     .recordGone = true,
                     .resaves = 1,
                     .otherProfile = true},
        SBonusDamage{.what = "the coin's flags INT_MIN, saved again with another profile read",
                     .record = true,
                     .flags = INT_MIN,
                     .resaves = 1,
                     .otherProfile = true}));

} // namespace
