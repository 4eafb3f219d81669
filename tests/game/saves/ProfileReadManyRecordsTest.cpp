// A profile that holds a great many scene records the game never writes (an edited or damaged one), written by the
// game's writer and read back as a start reads it: the read keeps every record the game writes, in its order, and
// says the refused ones of each list in one warning with their count, whatever their number.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/DebugLog.h"
#include "saves/InfoPlayer.h"
#include "support/LogCapture.h"
#include "support/ProfileReadBack.h"

namespace
{

using namespace qorgame;

constexpr int kRecords = 100000;

class ProfileReadManyRecords : public ::testing::Test
{
protected:
    void SetUp() override { qorcore::InitAllDebugSystemForConsole(); }
    void TearDown() override { qorcore::DestroyGlobalDebugLogs(); }
};

TEST_F(ProfileReadManyRecords, TheRefusedRecordsOfAListAreSaidInOneLine)
{
    SInfoPlayer player;
    player.Name = L"player";
    SBaseSaveInfo& list = player.Episodes[0].BackSaves[L"e8back_1.xml"].SceneValues;
    SBaseSaveInfo& region = player.Episodes[0].BackSaves[L"e8back_1.xml"].Regions[L"reg_1"];
    for (int i = 0; i < kRecords; ++i)
    {
        // A written record between every two damaged ones (a state of 2, which the game never writes).
        SSaveValue value;
        value.Name = L"s_kept_" + std::to_wstring(i);
        value.Mask = SAVE_MASK_VISIBLE;
        value.Flags = SAVE_FLAG_VISIBLE;
        list.Values.push_back(value);
        value.Name = L"s_bad_" + std::to_wstring(i);
        value.Mask = SAVE_MASK_STATE;
        value.Flags = static_cast<int32_t>(2u << 28);
        list.Values.push_back(value);
    }
    // One damaged record in a list is said as before, by its name.
    region.Values.push_back(list.Values[1]);

    qortest::LogCapture capture;
    ASSERT_TRUE(qortest::ReadBackThroughItsFile(player));
    const std::string log = capture.Text();
    const SInfoPlayer& read = player;

    // A refused record keeps its name and nothing else, so the scene's start still knows which record it was.
    const auto& kept = read.Episodes[0].BackSaves.at(L"e8back_1.xml").SceneValues.Values;
    ASSERT_EQ(kept.size(), static_cast<size_t>(2 * kRecords));
    for (int i = 0; i < kRecords; ++i)
    {
        const SSaveValue& good = kept[static_cast<size_t>(2 * i)];
        const SSaveValue& bad = kept[static_cast<size_t>(2 * i + 1)];
        ASSERT_EQ(good.Name, L"s_kept_" + std::to_wstring(i)) << "in their order";
        ASSERT_EQ(good.Mask, SAVE_MASK_VISIBLE) << i;
        ASSERT_EQ(bad.Name, L"s_bad_" + std::to_wstring(i)) << "in their order";
        ASSERT_EQ(bad.Mask, 0) << i;
        ASSERT_EQ(bad.Flags, 0) << i;
    }
    const auto& regionRead = read.Episodes[0].BackSaves.at(L"e8back_1.xml").Regions.at(L"reg_1").Values;
    ASSERT_EQ(regionRead.size(), 1u);
    EXPECT_EQ(regionRead[0].Mask, 0);
    EXPECT_EQ(qortest::CountOf(log, "CBasePlayers::ReadPlayer. 100000 saved records of e8back_1.xml hold what the "
                                    "game never writes (first: s_bad_0, mask 32 and flags 536870912); their objects "
                                    "start as in a new game"),
              1u)
        << log.substr(0, 2000);
    EXPECT_EQ(qortest::CountOf(log,
                               "CBasePlayers::ReadPlayer. Saved record s_bad_0 of e8back_1.xml/reg_1 holds mask 32 "
                               "and flags 536870912, which the game never writes; the object starts as in a new "
                               "game"),
              1u)
        << log.substr(0, 2000);
    EXPECT_EQ(qortest::CountOf(log, "WARNING"), 2u) << log.substr(0, 2000);
}

// Positions that are no place (not a number here), any number of records naming one object: each record loses its
// position and one left with nothing goes, in one pass, said in one line for the file.
TEST_F(ProfileReadManyRecords, TheRefusedPositionsLeaveTheirRecordsInOnePass)
{
    SInfoPlayer player;
    player.Name = L"player";
    SBaseSaveInfo& list = player.Episodes[0].BackSaves[L"e3back_2.xml"].SceneValues;
    for (int i = 0; i < kRecords; ++i)
    {
        // Every other record holds its visibility as well, which stays.
        SSaveValue value;
        value.Name = L"s_a";
        value.Mask = SAVE_MASK_POSITION | (i % 2 == 1 ? SAVE_MASK_VISIBLE : 0);
        value.Flags = i % 2 == 1 ? SAVE_FLAG_VISIBLE : 0;
        value.Position = qormath::Vec3<float>(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f);
        list.Values.push_back(value);
    }
    qortest::LogCapture capture;
    ASSERT_TRUE(qortest::ReadBackThroughItsFile(player));
    const std::string log = capture.Text();
    const SInfoPlayer& read = player;

    const auto& kept = read.Episodes[0].BackSaves.at(L"e3back_2.xml").SceneValues.Values;
    EXPECT_EQ(kept.size(), static_cast<size_t>(kRecords / 2));
    for (const SSaveValue& value : kept)
    {
        ASSERT_EQ(value.Name, L"s_a");
        ASSERT_EQ(value.Mask, SAVE_MASK_VISIBLE);
    }
    EXPECT_EQ(qortest::CountOf(log, "CBasePlayers::ReadPlayer. 100000 saved positions not finite or out of reach, "
                                    "the scenes' own kept (first: s_a of e3back_2.xml)"),
              1u)
        << log.substr(0, 2000);
    EXPECT_EQ(qortest::CountOf(log, "WARNING"), 1u) << log.substr(0, 2000);
}

} // namespace
