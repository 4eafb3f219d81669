// The bonus chapter's tower room resumed from a save whose values the game never writes: the room's counter at -1,
// INT_MIN or the greatest int32, an object's record at state 2 or flags INT_MIN. The profile is saved, read back from
// its file as the next start reads it, and resumed: the room shows, each object still to find is clickable, the
// three finds end the chapter, and the damage is said by one warning.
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
    // The room's saved counter of what remains to be found, when `counter`.
    bool counter = false;
    int32_t end = 0;
    // The saved flags of the coin's record, when `record`.
    bool record = false;
    int32_t flags = 0;
    std::string warning;
};

void PrintTo(const SBonusDamage& damage, std::ostream* out)
{
    *out << damage.what;
}

const std::string kTowerCounter = "CLogic::CalculateEpisod. Saved counter of demo_tower.xml holds ";
const std::string kTaken = " to do (End), which the game never writes; the episode's 3 taken";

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
        // The game's release, then the next start: the profile read back from its file.
        first.SaveGame();
        players.SaveCurrentPlayer(false);
        first.Clear();
        g_pCurrentLogic = &logic;
    }
    player.Clear();
    players.LoadPlayers();
    ASSERT_EQ(players.GetPlayerByName(L"player", player), 0);

    CLogic resumed;
    [&]
    {
        PlayToTheTower(resumed);
        ASSERT_FALSE(HasFatalFailure());
        CBaseLevel* tower = Scene(kTower);
        ASSERT_NE(tower, nullptr);
        for (int i = 0; i < 3; ++i)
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
    EXPECT_EQ(qortest::CountOf(text, warning), 1u) << warning << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(
    Saves, BonusRoomDamagedSaves,
    ::testing::Values(
        SBonusDamage{.what = "counter -1", .counter = true, .end = -1, .warning = kTowerCounter + "-1" + kTaken},
        SBonusDamage{.what = "counter INT_MIN",
                     .counter = true,
                     .end = INT_MIN,
                     .warning = kTowerCounter + "-2147483648" + kTaken},
        SBonusDamage{.what = "counter INT_MAX",
                     .counter = true,
                     .end = INT_MAX,
                     .warning = kTowerCounter + "2147483647" + kTaken},
        SBonusDamage{.what = "the coin at state 2",
                     .record = true,
                     .flags = (2 << 28) | qorgame::SAVE_FLAG_VISIBLE | qorgame::SAVE_FLAG_ACTIVE},
        SBonusDamage{.what = "the coin's flags INT_MIN", .record = true, .flags = INT_MIN}));

} // namespace
