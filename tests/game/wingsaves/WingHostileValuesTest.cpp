// The main game resumed from a profile that holds values the game never writes: the zone of back 26's jug region and
// the boat of back 5 at numbers no state of the game has (the region would never open again, the boat could not be
// taken), and a current scene that no scene of the game part bears (a name of no scene, the bonus chapter's scene).
// After the resume the player goes on: the region opens and its puzzle ends, the boat is taken, the game shows the
// hall with every value as saved. Each refused value says so once, and nothing is reported as an error.
//
// Then the damaged saves that locked play: no current scene in a game whose start no longer opens one, a region
// saved as the current scene, a lost scene whose start search meets an Open of a scene the part lacks first, a
// wing door's saved state past 3, a collection counter at the greatest int32. Each continues at a scene the game
// shows, the boat's door plays, and the damage is reported by one warning.
#include <gtest/gtest.h>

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
    // The saved flags of the boat's door in the wing (its state in bits 28 to 31), when `damagedDoor`.
    bool damagedDoor = false;
    int32_t doorFlags = 0;
    // A progress counter saved at the greatest int32 (-1 none), and the hand-out of its kind run after the resume.
    int32_t fullCounter = -1;
    const wchar_t* handOutScene = nullptr;
    const wchar_t* handOutAction = nullptr;
    // The scene the resumed game shows, and its one warning.
    const wchar_t* shown = qortest::demoscene::kWing;
    std::string warning;
};

void PrintTo(const SDamagedSave& damage, std::ostream* out)
{
    *out << damage.what;
}

const std::string kAtTheHall = ", continued at the start scene demo_hall.xml";
const std::string kDoorRefused = " is no state the game writes (0 to 3), open (1) kept";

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
    // A door's state past 3 would leave it unclickable for good.
    {.what = "the door's state 4",
     .damagedDoor = true,
     .doorFlags = (4 << 28) | qorgame::SAVE_FLAG_VISIBLE | qorgame::SAVE_FLAG_ACTIVE,
     .warning = "CBaseBack. demo_wing.xml: saved record TPO_e8back_5.xml 4" + kDoorRefused},
    {.what = "the door's flags -1",
     .damagedDoor = true,
     .doorFlags = -1,
     .warning = "CBaseBack. demo_wing.xml: saved record TPO_e8back_5.xml 15" + kDoorRefused},
    {.what = "the door's flags INT_MAX",
     .damagedDoor = true,
     .doorFlags = INT_MAX,
     .warning = "CBaseBack. demo_wing.xml: saved record TPO_e8back_5.xml 7" + kDoorRefused},
    // A hoard raises its counter seven times: the count stays, said once.
    {.what = "a collection counter at INT_MAX",
     .fullCounter = 3,
     .handOutScene = L"e8back_20_reg_9.xml",
     .handOutAction = L"a_collection_kind3",
     .warning = "CGame::AddAchievementProgress. Counter 3 holds 2147483647, the most it can count; kept"},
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
    if (damage.damagedDoor)
    {
        qorgame::SSaveValue* door = nullptr;
        ASSERT_TRUE(qorgame::GetOrCreateBackSaveInfo(qortest::demoscene::kWing)
                        ->second.SceneValues.FindValue(L"TPO_e8back_5.xml", nullptr, door, true));
        door->Mask |= qorgame::SAVE_MASK_STATE | qorgame::SAVE_MASK_VISIBLE | qorgame::SAVE_MASK_ACTIVE;
        door->Flags = damage.doorFlags;
    }
    if (damage.fullCounter >= 0)
    {
        player.AchievementCounters[static_cast<size_t>(damage.fullCounter)].Value = INT_MAX;
    }
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());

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
    PlayDoor(qortest::WingDoor(L"CLevel_e8B5"));
    ASSERT_FALSE(HasFatalFailure());
    if (damage.fullCounter >= 0)
    {
        ASSERT_TRUE(RunAction(damage.handOutScene, damage.handOutAction));
        EXPECT_EQ(qorgame::GetCurrentPlayer().AchievementCounters[static_cast<size_t>(damage.fullCounter)].Value,
                  INT_MAX);
    }

    EXPECT_EQ(FaultLines(), "");
    EXPECT_EQ(qortest::CountOf(LogText(), damage.warning), 1u) << damage.warning;
}

INSTANTIATE_TEST_SUITE_P(Saves, WingDamagedSavesTest, ::testing::ValuesIn(kDamagedSaves));

} // namespace
