// A profile that holds a great many scene records the game never writes (an edited or damaged one), written by the
// game's writer and read back as a start reads it: the read keeps every record the game writes, in its order, and
// says the refused ones of each list in one warning with their count, whatever their number.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/DebugLog.h"
#include "files/MemoryFile.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "support/LogCapture.h"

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

    auto file = std::make_shared<qorfile::CMemoryFile>();
    ASSERT_TRUE(CBasePlayers::WritePlayer(player, file));
    SInfoPlayer read;
    qortest::LogCapture capture;
    ASSERT_TRUE(CBasePlayers::ReadPlayer(read, std::make_shared<qorfile::CMemoryFile>(file->GetBytes())));
    const std::string log = capture.Text();

    const auto& kept = read.Episodes[0].BackSaves.at(L"e8back_1.xml").SceneValues.Values;
    ASSERT_EQ(kept.size(), static_cast<size_t>(kRecords));
    for (int i = 0; i < kRecords; ++i)
    {
        ASSERT_EQ(kept[static_cast<size_t>(i)].Name, L"s_kept_" + std::to_wstring(i)) << "in their order";
    }
    EXPECT_TRUE(read.Episodes[0].BackSaves.at(L"e8back_1.xml").Regions.at(L"reg_1").Values.empty());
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

} // namespace
