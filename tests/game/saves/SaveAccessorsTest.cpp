#include <gtest/gtest.h>

#include "core/DebugLog.h"
#include "saves/SaveAccessors.h"
#include "support/LogCapture.h"

namespace
{

using namespace qorgame;

// The accessors work on the program's current profile: each test starts and ends with it cleared.
class SaveAccessors : public ::testing::Test
{
protected:
    void SetUp() override { GetCurrentPlayer().Clear(); }
    void TearDown() override { GetCurrentPlayer().Clear(); }
    SInfoPlayer& player = GetCurrentPlayer();
    SEpisodeSaveInfo& Slot(size_t i) { return player.Episodes[i]; }
};

TEST_F(SaveAccessors, GlobalRule)
{
    // Region "global" from any scene reaches GlobalSaves "global".
    EXPECT_TRUE(SetRegionSaveInt(L"b_hall", L"global", L"lamp", nullptr, 4));
    int32_t number = 0;
    EXPECT_TRUE(GetRegionSaveInt(L"b_attic", L"global", L"lamp", nullptr, number));
    EXPECT_EQ(number, 4);
    EXPECT_TRUE(Slot(0).BackSaves.empty());
    ASSERT_EQ(Slot(0).GlobalSaves.count(L"global"), 1u);
    EXPECT_TRUE(HasRegionSaveInfo(L"any", L"global"));

    // Scene "global" with another region is an ordinary BackSaves entry; "Global" is a plain region name.
    EXPECT_TRUE(SetRegionSaveInt(L"global", L"z_box", L"lid", nullptr, 7));
    EXPECT_TRUE(SetRegionSaveInt(L"b_hall", L"Global", L"lid", nullptr, 8));
    EXPECT_EQ(Slot(0).GlobalSaves.size(), 1u);
    EXPECT_EQ(Slot(0).GlobalSaves.at(L"global").Values.size(), 1u);
    ASSERT_EQ(Slot(0).BackSaves.count(L"global"), 1u);
    EXPECT_TRUE(Slot(0).BackSaves.at(L"global").Regions.at(L"z_box").HasValue(L"lid", nullptr));
    EXPECT_TRUE(Slot(0).BackSaves.at(L"b_hall").Regions.at(L"Global").HasValue(L"lid", nullptr));
    EXPECT_FALSE(GetRegionSaveInt(L"b_hall", L"global", L"lid", nullptr, number));

    // The entries the GetOrCreate functions give are the maps' own.
    SRegionSaveEntry* global = GetOrCreateRegionSaveInfo(L"x", L"global");
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(&global->second, &Slot(0).GlobalSaves.at(L"global"));
    SRegionSaveEntry* region = GetOrCreateRegionSaveInfo(L"b_new", L"z_new");
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->first, L"z_new");
    EXPECT_EQ(&region->second, &Slot(0).BackSaves.at(L"b_new").Regions.at(L"z_new"));
    SBackSaveEntry* scene = GetOrCreateBackSaveInfo(L"b_hall");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(&scene->second, &Slot(0).BackSaves.at(L"b_hall"));

    // Deleting "global" erases the GlobalSaves entry whatever the scene.
    DeleteRegionSaveInfo(L"b_hall", L"global");
    EXPECT_TRUE(Slot(0).GlobalSaves.empty());
    EXPECT_FALSE(HasRegionSaveInfo(L"b_hall", L"global"));
}

TEST_F(SaveAccessors, WhichFunctionsCreate)
{
    bool flag = false;
    int32_t number = 0;
    // Getters on a missing scene create nothing.
    EXPECT_FALSE(GetRegionSaveVisible(L"b_hall", L"z_box", L"lid", nullptr, flag));
    EXPECT_FALSE(GetBackSaveInt(L"b_hall", L"lid", nullptr, number));
    EXPECT_FALSE(GetBackSaveActivateFlag(L"b_hall", L"lid", nullptr, flag));
    EXPECT_FALSE(HasRegionSaveValue(L"b_hall", L"z_box", L"lid", nullptr));
    float real = 0.0f;
    EXPECT_FALSE(GetRegionSaveFloat(L"b_hall", L"global", L"lid", nullptr, real));
    ClearRegionSaveInt(L"b_hall", L"z_box", L"lid", nullptr);
    ClearRegionSaveInt(L"b_hall", L"global", L"lid", nullptr);
    DeleteBackSaveInfo(L"b_hall");
    DeleteRegionSaveInfo(L"b_hall", L"z_box");
    EXPECT_TRUE(Slot(0).BackSaves.empty());
    EXPECT_TRUE(Slot(0).GlobalSaves.empty());

    // A delete of a value creates the scene record and answers false.
    EXPECT_FALSE(DeleteBackSaveValue(L"b_hall", L"lid", nullptr));
    ASSERT_EQ(Slot(0).BackSaves.count(L"b_hall"), 1u);
    EXPECT_TRUE(Slot(0).BackSaves.at(L"b_hall").Regions.empty());

    // A getter on an existing scene leaves an empty region behind.
    EXPECT_FALSE(GetRegionSaveVisible(L"b_hall", L"z_box", L"lid", nullptr, flag));
    EXPECT_EQ(Slot(0).BackSaves.at(L"b_hall").Regions.count(L"z_box"), 1u);
    EXPECT_TRUE(HasRegionSaveInfo(L"b_hall", L"z_box"));

    // Deleting the region keeps the scene record.
    EXPECT_TRUE(SetRegionSaveVisible(L"b_hall", L"z_box", L"lid", nullptr, true));
    DeleteRegionSaveInfo(L"b_hall", L"z_box");
    EXPECT_FALSE(HasRegionSaveInfo(L"b_hall", L"z_box"));
    EXPECT_EQ(Slot(0).BackSaves.count(L"b_hall"), 1u);
    DeleteBackSaveInfo(L"b_hall");
    EXPECT_TRUE(Slot(0).BackSaves.empty());
}

TEST_F(SaveAccessors, ValuesReachTheirRecords)
{
    // Per-scene setters and their record: each value as the scene record reads it back.
    EXPECT_TRUE(SetBackSaveVisible(L"b", L"o", nullptr, true));
    EXPECT_TRUE(SetBackSaveActive(L"b", L"o", nullptr, true));
    EXPECT_TRUE(SetBackSaveUpdate(L"b", L"o", nullptr, true));
    EXPECT_TRUE(SetBackSaveRender2D(L"b", L"o", nullptr, true));
    EXPECT_TRUE(SetBackSaveTopRender(L"b", L"o", nullptr, 2));
    EXPECT_TRUE(SetBackSaveActivateFlag(L"b", L"o", nullptr, true));
    EXPECT_TRUE(SetBackSaveState(L"b", L"o", nullptr, 6));
    EXPECT_TRUE(SetBackSaveInt(L"b", L"o", nullptr, -3));
    EXPECT_TRUE(SetBackSaveFloat(L"b", L"o", nullptr, 2.5f));
    EXPECT_TRUE(SetBackSavePosition(L"b", L"o", nullptr, qormath::Vec3<float>(1, 2, 3)));
    // List items are stored as given.
    EXPECT_TRUE(AddBackSaveListItem(L"b", L"o", nullptr, 5));
    EXPECT_TRUE(AddBackSaveListItem(L"b", L"o", nullptr, 7));
    SSaveValue stored;
    stored.Name = L"o";
    ASSERT_TRUE(Slot(0).BackSaves.at(L"b").GetValue(stored));
    EXPECT_EQ(stored.Mask, 0x3FF);
    EXPECT_EQ(stored.Items, (std::vector<int32_t>{5, 7}));
    EXPECT_EQ(stored.IntValue, -3);
    bool flag = false;
    int32_t number = 0;
    EXPECT_TRUE(GetBackSaveActivateFlag(L"b", nullptr, L"o", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(GetBackSaveInt(L"b", L"o", nullptr, number));
    EXPECT_EQ(number, -3);

    // A whole record through the scene and a region, and region getters and clears.
    SSaveValue record = stored;
    record.Name = L"r";
    EXPECT_FALSE(SetBackSaveValue(L"b", record));
    EXPECT_TRUE(Slot(0).BackSaves.at(L"b").HasValue(L"r", nullptr));
    EXPECT_FALSE(SetRegionSaveValue(L"b", L"z", record));
    SSaveValue back;
    back.Name = L"r";
    EXPECT_TRUE(GetRegionSaveValue(L"b", L"z", back));
    EXPECT_EQ(back, record);
    EXPECT_TRUE(GetRegionSaveState(L"b", L"z", L"r", nullptr, number));
    EXPECT_EQ(number, 6);
    ClearRegionSaveState(L"b", L"z", L"r", nullptr);
    number = 99;
    EXPECT_TRUE(GetRegionSaveState(L"b", L"z", L"r", nullptr, number));
    EXPECT_EQ(number, 99);
    EXPECT_TRUE(DeleteRegionSaveValue(L"b", L"z", L"r", nullptr));
    EXPECT_FALSE(HasRegionSaveValue(L"b", L"z", L"r", nullptr));
}

TEST_F(SaveAccessors, CurrentEpisodeRedirectsEveryFunction)
{
    player.CurrentEpisode = 3;
    EXPECT_TRUE(SetBackSaveInt(L"b", L"o", nullptr, 3));
    EXPECT_TRUE(SetRegionSaveInt(L"b", L"global", L"o", nullptr, 30));
    player.CurrentEpisode = 1;
    int32_t number = 0;
    EXPECT_FALSE(GetBackSaveInt(L"b", L"o", nullptr, number));
    EXPECT_FALSE(HasRegionSaveInfo(L"b", L"global"));
    EXPECT_TRUE(SetBackSaveInt(L"b", L"o", nullptr, 1));
    player.CurrentEpisode = 3;
    EXPECT_TRUE(GetBackSaveInt(L"b", L"o", nullptr, number));
    EXPECT_EQ(number, 3);
    EXPECT_TRUE(GetRegionSaveInt(L"x", L"global", L"o", nullptr, number));
    EXPECT_EQ(number, 30);
    EXPECT_EQ(Slot(1).BackSaves.at(L"b").SceneValues.Values.at(0).IntValue, 1);
    EXPECT_TRUE(Slot(0).BackSaves.empty());
}

TEST_F(SaveAccessors, IndexOutsideTheRecordsWorksOnRecordZero)
{
    qorcore::InitAllDebugSystemForConsole();
    {
        qortest::LogCapture capture;
        player.CurrentEpisode = 7;
        EXPECT_TRUE(SetBackSaveInt(L"b", L"o", nullptr, 5));
        player.CurrentEpisode = -1;
        EXPECT_EQ(&player.GetCurrentEpisode(), &Slot(0));
        const std::string log = capture.Text();
        EXPECT_NE(log.find("SInfoPlayer::GetCurrentEpisode. Wrong current episode 7"), std::string::npos) << log;
        EXPECT_NE(log.find("Wrong current episode -1"), std::string::npos) << log;
    }
    qorcore::DestroyGlobalDebugLogs();
    EXPECT_EQ(Slot(0).BackSaves.count(L"b"), 1u);
}

TEST_F(SaveAccessors, NullNamesAreRefused)
{
    bool flag = true;
    EXPECT_FALSE(SetBackSaveVisible(nullptr, L"o", nullptr, true));
    EXPECT_FALSE(SetRegionSaveVisible(nullptr, L"z", L"o", nullptr, true));
    EXPECT_FALSE(SetRegionSaveVisible(L"b", nullptr, L"o", nullptr, true));
    EXPECT_FALSE(GetRegionSaveVisible(L"b", nullptr, L"o", nullptr, flag));
    EXPECT_FALSE(HasRegionSaveInfo(nullptr, L"global"));
    EXPECT_EQ(GetOrCreateBackSaveInfo(nullptr), nullptr);
    EXPECT_EQ(GetOrCreateRegionSaveInfo(L"b", nullptr), nullptr);
    ClearRegionSaveVisible(nullptr, nullptr, L"o", nullptr);
    DeleteRegionSaveInfo(nullptr, L"global");
    DeleteBackSaveInfo(nullptr);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(Slot(0).BackSaves.empty());
    EXPECT_TRUE(Slot(0).GlobalSaves.empty());
}

} // namespace
