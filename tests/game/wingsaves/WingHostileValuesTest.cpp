// The main game resumed from a profile that holds values the game never writes: the zone of back 26's jug region and
// the boat of back 5 at numbers no state of the game has (the region would never open again, the boat could not be
// taken), and a current scene that no scene of the game part bears (a name of no scene, the bonus chapter's scene).
// After the resume the player goes on: the region opens and its puzzle ends, the boat is taken, the game shows the
// hall with every value as saved. Each refused value says so once, and nothing is reported as an error.
//
// Then the damaged saves that locked play: no current scene in a game whose start no longer opens one, a region
// saved as the current scene, a lost scene whose start search meets an Open of a scene the part lacks first, a
// wing door's saved record holding a state or flags the game never writes (2, past 3, INT_MIN), a collection counter
// at the int32 limits with items of its own kind or another handed out, the wing's counter outside what the game
// counts. Each is saved, read back from the file as the next start reads it, continues at a scene the game shows,
// the boat's door plays, and the damage is reported by one warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "core/TextConvert.h"
#include "saves/InfoPlayer.h"
#include "saves/SaveAccessors.h"
#include "scenes/Level_e8B5.h"
#include "support/DemoSceneFixture.h"
#include "support/LogCapture.h"
#include "support/WingDoors.h"

namespace
{

using qortest::SWingDoor;

std::string ValuesAscii(const std::wstring& text)
{
    return qorcore::WideToUtf8String(text);
}

class WingHostileValuesTest : public qortest::DemoSceneLogTest
{
protected:
    // The End and Beg counters of every scene and of its regions, by name (the files they came from are not saved).
    static std::map<std::wstring, std::pair<int32_t, int32_t>> Counters(const qorgame::SLogicInfo& info)
    {
        std::map<std::wstring, std::pair<int32_t, int32_t>> counters;
        for (const auto& [scene, counter] : info.backCounters)
        {
            counters[scene] = {counter.End, counter.Beg};
            for (const auto& [region, inner] : counter.regions)
            {
                counters[scene + L"/" + region] = {inner.End, inner.Beg};
            }
        }
        return counters;
    }
    // Every error line but the collection notice's, which the headless shell does not register (the whole-game walk on
    // Mesa opens it).
    std::string FaultLines() { return ErrorLinesBut({"Not register window - BeyondWindow"}); }
    // The row's class opened from the wing, played as the whole-game walk plays it, done, and left to the wing.
    void PlayDoor(const SWingDoor& row)
    {
        SCOPED_TRACE(ValuesAscii(row.className));
        ASSERT_EQ(Shown(), qortest::demoscene::kWing);
        row.open(*this);
        ASSERT_FALSE(HasFatalFailure()) << "the door did not open";
        Frames(10);
        qortest::CloseTutorialMessage(*this);
        row.solve(*this, {});
        ASSERT_FALSE(HasFatalFailure());
        RunUntil(200, [&] { return row.done(*this); });
        EXPECT_TRUE(row.done(*this)) << "the class is not done";
        row.leave(*this);
        ASSERT_FALSE(HasFatalFailure()) << "not back in the wing";
    }
};

struct SZoneValues
{
    int32_t region;
    int32_t boat;
};

void PrintTo(const SZoneValues& values, std::ostream* out)
{
    *out << "region " << values.region << ", boat " << values.boat;
}

class WingHostileZoneValuesTest : public WingHostileValuesTest, public ::testing::WithParamInterface<SZoneValues>
{
};

TEST_P(WingHostileZoneValuesTest, TheJugsRegionAndTheBoatOpenAgainAfterTheResume)
{
    OpenClientWindow();
    ASSERT_FALSE(HasFatalFailure());
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Value(L"region", L"e8b26hog_reg2"), 1);
    ASSERT_EQ(Value(L"mouse", CLevel_e8B5::kBoat), 1);
    SetValue(L"region", L"e8b26hog_reg2", GetParam().region);
    SetValue(L"mouse", CLevel_e8B5::kBoat, GetParam().boat);
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Shown(), qortest::demoscene::kWing);

    PlayDoor(qortest::WingDoor(L"CLevel_e8B26_hog_reg_2"));
    ASSERT_FALSE(HasFatalFailure());
    PlayDoor(qortest::WingDoor(L"CLevel_e8B5"));
    ASSERT_FALSE(HasFatalFailure());

    const std::string& text = LogText();
    EXPECT_EQ(FaultLines(), "");
    const std::string refused = " is no state the game writes (0 to 3), open (1) kept";
    EXPECT_EQ(qortest::CountOf(text, "saved region e8b26hog_reg2 " + std::to_string(GetParam().region) + refused), 1u);
    EXPECT_EQ(qortest::CountOf(text, "saved mouse " + ValuesAscii(CLevel_e8B5::kBoat) + " " +
                                         std::to_string(GetParam().boat) + refused),
              1u);
}

INSTANTIATE_TEST_SUITE_P(Numbers, WingHostileZoneValuesTest,
                         ::testing::Values(SZoneValues{-1, INT_MAX}, SZoneValues{INT_MIN, 4}));

// A saved current scene that none of the main game's scenes bears continues in the hall, where a fresh game starts,
// every value as saved; the slot names the hall from then on.
TEST_F(WingHostileValuesTest, ASavedSceneTheGamePartLacksContinuesInTheHall)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    const qorgame::SLogicInfo saved = qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
    for (const wchar_t* missing : {L"e8back_99_gone.xml", L"demo_tower.xml"})
    {
        SCOPED_TRACE(ValuesAscii(missing));
        qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.currentBack = missing;
        SaveAndResume();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Shown(), qortest::demoscene::kHall);
        const qorgame::SLogicInfo& now = qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
        EXPECT_EQ(now.currentBack, qortest::demoscene::kHall);
        EXPECT_TRUE(now.values == saved.values) << "a value changed";
        EXPECT_TRUE(now.tasks == saved.tasks) << "a task changed";
        EXPECT_EQ(Counters(now), Counters(saved));
    }
    const std::string& text = LogText();
    EXPECT_EQ(FaultLines(), "");
    for (const char* missing : {"e8back_99_gone.xml", "demo_tower.xml"})
    {
        EXPECT_EQ(qortest::CountOf(text, std::string("Saved scene ") + missing +
                                             " is none of the game part's scenes, continued at the start scene "
                                             "demo_hall.xml"),
                  1u)
            << missing;
    }
}

// One damage of the saved game, made after the wing is entered (the episode's edit before the game starts).
struct SDamagedSave
{
    const char* what;
    // The episode's start names a scene the part lacks first, in a block a fresh run never meets.
    bool lostFirstOpen = false;
    // The saved current scene, when given.
    const wchar_t* currentScene = nullptr;
    // The saved flags (the state in bits 28 to 31), when `damagedDoor`, of a door: the boat's in the wing, or a
    // location's way back to the wing; the class played after the resume is the one that door leads to or from.
    bool damagedDoor = false;
    int32_t doorFlags = 0;
    const wchar_t* doorScene = qortest::demoscene::kWing;
    const wchar_t* doorRecord = L"TPO_e8back_5.xml";
    const wchar_t* played = L"CLevel_e8B5";
    // A progress counter (-1 none) saved at `counterValue`, a hand-out run after the resume (of its kind or another),
    // and what the counter holds then.
    int32_t fullCounter = -1;
    int32_t counterValue = INT_MAX;
    const wchar_t* handOutScene = nullptr;
    const wchar_t* handOutAction = nullptr;
    int32_t counterAfter = INT_MAX;
    // The wing's saved counter of what remains to be done, when `damagedWingCounter`.
    bool damagedWingCounter = false;
    int32_t wingEnd = 0;
    // The scene the resumed game shows, and its one warning.
    const wchar_t* shown = qortest::demoscene::kWing;
    std::string warning;
};

void PrintTo(const SDamagedSave& damage, std::ostream* out)
{
    *out << damage.what;
}

const std::string kAtTheHall = ", continued at the start scene demo_hall.xml";
// The door's record is dropped whole where the file is read; the row's warning is made from its mask and flags.
const std::string kDoorRefused = "CBasePlayers::ReadPlayer. Saved record ";
const std::string kNeverWritten = ", which the game never writes; the object starts as in a new game";
const std::string kWingCounter = "CLogic::CalculateEpisod. Saved counter of demo_wing.xml holds ";
const std::string kCounterTaken = " to do (End), which the game never writes; the episode's 0 taken";

const SDamagedSave kDamagedSaves[] = {
    // Scenes the game cannot show as the current one: it continues where a fresh game starts.
    {.what = "no current scene in a started game",
     .currentScene = L"",
     .shown = qortest::demoscene::kHall,
     .warning =
         "CBaseEpisod::Start. The saved game names no current scene and the episode's start opened none" + kAtTheHall},
    {.what = "a region as the current scene",
     .currentScene = L"e8back_30_reg_7.xml",
     .shown = qortest::demoscene::kHall,
     .warning = "CBaseEpisod::Restore. Saved scene e8back_30_reg_7.xml is a region, shown only over its location" +
                kAtTheHall},
    {.what = "the start's first Open names a scene the part lacks",
     .lostFirstOpen = true,
     .currentScene = L"e8back_99_gone.xml",
     .shown = qortest::demoscene::kHall,
     .warning = "CBaseEpisod::Restore. Saved scene e8back_99_gone.xml is none of the game part's scenes" + kAtTheHall},
    // A door's state the game never writes (it writes 0, 1 and 3) would leave it unclickable for good, and flags
    // with the state's bits damaged would hide or deactivate it however the state is mended.
    {.what = "the door's state 2",
     .damagedDoor = true,
     .doorFlags = (2 << 28) | qorgame::SAVE_FLAG_VISIBLE | qorgame::SAVE_FLAG_ACTIVE},
    {.what = "the door's state 4",
     .damagedDoor = true,
     .doorFlags = (4 << 28) | qorgame::SAVE_FLAG_VISIBLE | qorgame::SAVE_FLAG_ACTIVE},
    {.what = "the door's flags -1", .damagedDoor = true, .doorFlags = -1},
    {.what = "the door's flags INT_MAX", .damagedDoor = true, .doorFlags = INT_MAX},
    {.what = "the door's flags INT_MIN", .damagedDoor = true, .doorFlags = INT_MIN},
    // The animated locations' way back to the wing: the player could never leave them.
    {.what = "back 15's way back at state 2",
     .damagedDoor = true,
     .doorFlags = (2 << 28) | qorgame::SAVE_FLAG_VISIBLE | qorgame::SAVE_FLAG_ACTIVE,
     .doorScene = L"e8back_15.xml",
     .doorRecord = L"TPO_demo_wing.xml",
     .played = L"CLevel_e8B15"},
    {.what = "back 30's hub, its way back at state 2",
     .damagedDoor = true,
     .doorFlags = (2 << 28) | qorgame::SAVE_FLAG_VISIBLE | qorgame::SAVE_FLAG_ACTIVE,
     .doorScene = L"e8back_30.xml",
     .doorRecord = L"TPO_demo_wing.xml",
     .played = L"CLevel_e8B30"},
    {.what = "back 42's way back at flags INT_MIN",
     .damagedDoor = true,
     .doorFlags = INT_MIN,
     .doorScene = L"e8back_42.xml",
     .doorRecord = L"TPO_demo_wing.xml",
     .played = L"CLevel_e8B42"},
    // A hoard raises its counter seven times: the count stays, said once.
    {.what = "a collection counter at INT_MAX",
     .fullCounter = 3,
     .handOutScene = L"e8back_20_reg_9.xml",
     .handOutAction = L"a_collection_kind3",
     .warning = "CGame::AddAchievementProgress. Counter 3 holds 2147483647, the most it can count; kept"},
    {.what = "a collection counter at INT_MAX - 1",
     .fullCounter = 3,
     .counterValue = INT_MAX - 1,
     .handOutScene = L"e8back_20_reg_9.xml",
     .handOutAction = L"a_collection_kind3",
     .warning = "CGame::AddAchievementProgress. Counter 3 holds 2147483647, the most it can count; kept"},
    // Items of another kind count all kinds together: the full counter stays as it is, nothing overflows.
    {.what = "a collection counter at INT_MAX, items of another kind",
     .fullCounter = 3,
     .handOutScene = L"e8back_15_hog_reg_6.xml",
     .handOutAction = L"a_collection_kind4"},
    {.what = "a collection counter at INT_MIN, items of another kind",
     .fullCounter = 3,
     .counterValue = INT_MIN,
     .handOutScene = L"e8back_15_hog_reg_6.xml",
     .handOutAction = L"a_collection_kind4",
     .counterAfter = 0,
     .warning = "CBasePlayers::ReadPlayer. Saved progress counter 3 holds -2147483648, which the game never writes; "
                "it starts at 0 as in a new game"},
    {.what = "a collection counter at -1, items of its kind",
     .fullCounter = 3,
     .counterValue = -1,
     .handOutScene = L"e8back_20_reg_9.xml",
     .handOutAction = L"a_collection_kind3",
     .counterAfter = 7,
     .warning = "CBasePlayers::ReadPlayer. Saved progress counter 3 holds -1, which the game never writes; it starts "
                "at 0 as in a new game"},
    // The wing counts nothing to do (the episode's 0): a saved count below it is one the game writes (it counts down
    // with no floor) and stays, unreported; one far above it is the episode's again.
    {.what = "the wing's counter at -1", .damagedWingCounter = true, .wingEnd = -1},
    {.what = "the wing's counter at INT_MIN", .damagedWingCounter = true, .wingEnd = INT_MIN},
    {.what = "the wing's counter at INT_MAX",
     .damagedWingCounter = true,
     .wingEnd = INT_MAX,
     .warning = kWingCounter + "2147483647" + kCounterTaken},
};

class WingDamagedSavesTest : public WingHostileValuesTest, public ::testing::WithParamInterface<SDamagedSave>
{
};

TEST_P(WingDamagedSavesTest, TheGameContinuesAtAShownSceneAndTheWingPlaysOn)
{
    const SDamagedSave& damage = GetParam();
    if (damage.lostFirstOpen)
    {
        // Before the hall's opening, a block of an older data set's prologue, which this data set never opens.
        EditDataFile("dataepisode_08_01/data/episodes/1.xml",
                     [](const std::string& text)
                     {
                         const std::string group = "<Action Name=\"a_open_first_scene\">";
                         const size_t at = text.find(group);
                         EXPECT_NE(at, std::string::npos);
                         return text.substr(0, at + group.size()) +
                                "<if Ret=\"1\"><Open Type=\"Sadanie_simple\" par1=\"find\" par2=\"demo_old_prologue\"/>"
                                "<Actions><Open Type=\"Level\" par1=\"demo_prologue.xml\"/></Actions></if>" +
                                text.substr(at + group.size());
                     });
    }
    OpenClientWindow();
    ASSERT_FALSE(HasFatalFailure());
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    if (damage.currentScene != nullptr)
    {
        player.GetCurrentEpisode().LogicInfo.currentBack = damage.currentScene;
    }
    std::string warning = damage.warning;
    if (damage.damagedDoor)
    {
        qorgame::SSaveValue* door = nullptr;
        ASSERT_TRUE(qorgame::GetOrCreateBackSaveInfo(damage.doorScene)
                        ->second.SceneValues.FindValue(damage.doorRecord, nullptr, door, true));
        door->Mask |= qorgame::SAVE_MASK_STATE | qorgame::SAVE_MASK_VISIBLE | qorgame::SAVE_MASK_ACTIVE;
        door->Flags = damage.doorFlags;
        warning = kDoorRefused + ValuesAscii(damage.doorRecord) + " of " + ValuesAscii(damage.doorScene) +
                  " holds mask " + std::to_string(door->Mask) + " and flags " + std::to_string(door->Flags) +
                  kNeverWritten;
    }
    if (damage.fullCounter >= 0)
    {
        player.AchievementCounters[static_cast<size_t>(damage.fullCounter)].Value = damage.counterValue;
    }
    if (damage.damagedWingCounter)
    {
        auto& counters = player.GetCurrentEpisode().LogicInfo.backCounters;
        ASSERT_NE(counters.find(qortest::demoscene::kWing), counters.end());
        counters[qortest::demoscene::kWing].End = damage.wingEnd;
    }
    SaveAndResume(true);
    ASSERT_FALSE(HasFatalFailure());
    if (damage.damagedWingCounter)
    {
        EXPECT_EQ(qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.backCounters[qortest::demoscene::kWing].End,
                  std::min(damage.wingEnd, 0));
    }

    EXPECT_EQ(ValuesAscii(Shown()), ValuesAscii(damage.shown));
    EXPECT_EQ(ValuesAscii(qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.currentBack),
              ValuesAscii(damage.shown))
        << "the slot's current scene";
    if (Shown() == qortest::demoscene::kHall)
    {
        Click(RecordPoint(qortest::demoscene::kHall, qortest::demoscene::kHallWingArchZone));
        WaitForScene(qortest::demoscene::kWing);
        ASSERT_FALSE(HasFatalFailure());
    }
    PlayDoor(qortest::WingDoor(damage.played));
    ASSERT_FALSE(HasFatalFailure());
    if (damage.fullCounter >= 0)
    {
        ASSERT_TRUE(RunAction(damage.handOutScene, damage.handOutAction));
        EXPECT_EQ(qorgame::GetCurrentPlayer().AchievementCounters[static_cast<size_t>(damage.fullCounter)].Value,
                  damage.counterAfter);
    }

    EXPECT_EQ(FaultLines(), "");
    if (!warning.empty())
    {
        EXPECT_EQ(qortest::CountOf(LogText(), warning), 1u) << warning << "\n" << LogText();
    }
    else if (damage.damagedWingCounter)
    {
        EXPECT_EQ(qortest::CountOf(LogText(), "Saved counter of"), 0u) << LogText();
    }
    // A record the read dropped is in no scene's way any more: the scene start has nothing to refuse.
    EXPECT_EQ(qortest::CountOf(LogText(), "CBaseBack. Saved record"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Saves, WingDamagedSavesTest, ::testing::ValuesIn(kDamagedSaves));

} // namespace
