// The main game resumed from a profile that holds values the game never writes: the zone of back 26's jug region and
// the boat of back 5 at numbers no state of the game has (the region would never open again, the boat could not be
// taken), and a current scene that no scene of the game part bears (a name of no scene, the bonus chapter's scene).
// After the resume the player goes on: the region opens and its puzzle ends, the boat is taken, the game shows the
// hall with every value as saved. Each refused value says so once, and nothing is reported as an error.

#include <gtest/gtest.h>

#include <climits>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "core/TextConvert.h"
#include "saves/InfoPlayer.h"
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

} // namespace
