#include <gtest/gtest.h>

#include <tuple>

#include "SavesFixture.h"
#include "saves/InfoPlayer.h"

namespace
{

using namespace qorgame;

const SInfoPlayerFields& Fields(const SInfoPlayer& player)
{
    return player;
}

TEST(InfoPlayer, NewProfileHoldsTheDefaults)
{
    const SInfoPlayer player;
    EXPECT_TRUE(player.Name.empty());
    const SDifficultyInfo& d = player.Difficulty;
    EXPECT_EQ(d.Level, -1);
    for (bool flag : {d.Tutor, d.Map, d.Morph, d.MorphHover, d.Sparkle, d.Hog, d.Hint, d.Skip, d.ItemGlow})
    {
        EXPECT_TRUE(flag);
    }
    EXPECT_EQ(d.HintTime, 15);
    EXPECT_EQ(d.SkipTime, 30);
    for (float volume : {player.SoundVolume, player.EffectVolume, player.MusikVolume, player.VoiceoverVolume})
    {
        EXPECT_EQ(volume, 1.0f);
    }
    ASSERT_EQ(player.AchievementCounters.size(), 11u);
    for (const SAchievementCounter& counter : player.AchievementCounters)
    {
        EXPECT_EQ(counter, SAchievementCounter());
    }
    EXPECT_EQ(player.SceneMode, 1);
    EXPECT_TRUE(player.QuickPlay);
    EXPECT_TRUE(player.PanelFlag);
    EXPECT_EQ(player.HintTutorial, 1);
    EXPECT_EQ(player.ExtrasIndex, -1);
    EXPECT_EQ(player.CurrentEpisode, 0);
    EXPECT_GT(player.CreatedTime, 1600000000);
    EXPECT_EQ(player.LastTime, player.CreatedTime);
    for (const SEpisodeSaveInfo& record : player.Episodes)
    {
        EXPECT_EQ(record.MusicIndex, -1);
        EXPECT_EQ(record.MusicVolume, 1.0f);
        EXPECT_EQ(record.MusicTime, -1.0f);
        EXPECT_EQ(record.ProgressCount, -1);
        EXPECT_EQ(record.CompletionCount, 0);
    }
    // A constructed record (not a cleared profile's) holds plain zeros.
    EXPECT_EQ(SEpisodeSaveInfo().MusicIndex, 0);
    EXPECT_EQ(SEpisodeSaveInfo().ProgressCount, 0);
}

TEST(InfoPlayer, ClearLeavesNothingOfAnotherGame)
{
    SInfoPlayer player = qortest::SampleProfile();
    player.Clear();
    SInfoPlayer fresh;
    fresh.CreatedTime = player.CreatedTime;
    fresh.LastTime = player.LastTime;
    for (size_t i = 0; i < player.Episodes.size(); ++i)
    {
        EXPECT_EQ(player.Episodes[i], fresh.Episodes[i]) << "record " << i;
        EXPECT_TRUE(player.Episodes[i].LogicInfo.episode.empty()) << "record " << i;
    }
    EXPECT_EQ(Fields(player), Fields(fresh));
}

TEST(InfoPlayer, ResetCurrentEpisodeEmptiesTheCurrentRecordOnly)
{
    const SInfoPlayer sample = qortest::SampleProfile();
    SInfoPlayer player = sample;
    player.StoreSlot0AsSlot3 = true;
    player.ResetCurrentEpisode();

    ASSERT_EQ(player.CurrentEpisode, 2);
    const SEpisodeSaveInfo& before = sample.Episodes[2];
    const SEpisodeSaveInfo& after = player.Episodes[2];
    // Each field it empties, with the value it leaves.
    const struct
    {
        const char* field;
        bool reset;
    } fields[] = {
        {"EpisodeName", after.EpisodeName.empty()},
        {"StepName", after.StepName.empty()},
        {"LogicInfo", after.LogicInfo.values.empty() && after.LogicInfo.regionCounters.empty() &&
                          after.LogicInfo.currentBack.empty()},
        {"BackSaves", after.BackSaves.empty()},
        {"GlobalSaves", after.GlobalSaves.empty()},
        {"Predmets", after.Predmets.empty()},
        {"TaskList", after.TaskList.empty()},
        {"TaskGroups", after.TaskGroups.empty()},
        {"PendingPredmets", after.PendingPredmets.empty()},
        {"WaitingActions",
         after.WaitingAction1.empty() && after.WaitingAction2.empty() && after.WaitingAction3.empty()},
        {"DnevnikPages", after.DnevnikPages.empty() && after.DnevnikPage == 0},
        {"BookPages", after.BookPages.empty() && after.BookPage == 0},
        {"MapLevels", after.MapLevels.empty()},
        {"MapLocation", after.MapLocation.empty()},
        {"TempRolikName", after.TempRolikName.empty()},
        {"ProgressCount", after.ProgressCount == -1},
        {"MapEnabled", !after.MapEnabled && !after.DnevnikEnabled},
        {"HelpMessages", after.HelpMessages.empty()},
        {"NamedCounts", after.NamedCounts.empty()},
        {"SlotReserved", after.SlotReserved == 0},
        {"LoadedPackages", after.LoadedPackages.empty()},
        {"Music", after.MusicIndex == -1 && after.MusicVolume == 1.0f && after.MusicTime == -1.0f},
        {"SosedList", after.SosedList.empty()},
        {"HintTimes", player.HintTimeA == 0.0f && player.HintTimeB == 0.0f},
        {"HintRecharge", player.HintRecharge == std::array<float, 3>{}},
        {"ReservedFlag1", player.ReservedFlag1 == 0},
        {"ParrentList", player.ParrentList.empty()},
        {"SaveCounter", player.SaveCounter == 0},
        {"ActivePackages", player.ActivePackages.empty()},
    };
    for (const auto& field : fields)
    {
        EXPECT_TRUE(field.reset) << field.field;
    }
    // The completion count stays, and so does the logic's game part name (the logic record's own clear keeps it).
    EXPECT_EQ(after.CompletionCount, before.CompletionCount);
    EXPECT_EQ(after.LogicInfo.episode, before.LogicInfo.episode);

    // Nothing else changes: the other records and every other profile-wide field.
    SInfoPlayer expected = sample;
    expected.StoreSlot0AsSlot3 = true;
    expected.Episodes[2] = after;
    expected.HintTimeA = expected.HintTimeB = 0.0f;
    expected.HintRecharge.fill(0.0f);
    expected.ReservedFlag1 = 0;
    expected.ParrentList.clear();
    expected.SaveCounter = 0;
    expected.ActivePackages.clear();
    for (size_t i : {0u, 1u, 3u, 4u})
    {
        EXPECT_EQ(player.Episodes[i], sample.Episodes[i]) << "record " << i;
    }
    EXPECT_EQ(Fields(player), Fields(expected));
}

TEST(InfoPlayer, ListOperations)
{
    SInfoPlayer player;
    player.CurrentEpisode = 3;
    SEpisodeSaveInfo& record = player.Episodes[3];
    UnsavedChanges = 0;

    // Inventory.
    EXPECT_TRUE(player.AddPredmet(L"key", 0, 0));
    EXPECT_EQ(record.Predmets, (std::vector<SPredmetSave>{{L"key", 1, 1}}));
    EXPECT_EQ(record.ProgressCount, 0);
    EXPECT_EQ(UnsavedChanges, 1);
    EXPECT_TRUE(player.AddPredmet(L"coin", 3, 5));
    EXPECT_EQ(record.Predmets[1], (SPredmetSave{L"coin", 3, 5}));
    EXPECT_FALSE(player.AddPredmet(L"coin", 0, 9));
    EXPECT_EQ(record.Predmets[1], (SPredmetSave{L"coin", 3, 9}));
    EXPECT_EQ(record.ProgressCount, 1);
    EXPECT_EQ(UnsavedChanges, 2);
    EXPECT_TRUE(player.AddPredmet(L"coin", 2, 0));
    EXPECT_EQ(record.Predmets[1], (SPredmetSave{L"coin", 5, 9}));
    EXPECT_EQ(UnsavedChanges, 3);
    record.Predmets[0].Count = 0;
    EXPECT_EQ(player.GetPredmetCount(L"key"), 1);
    EXPECT_EQ(record.Predmets[0].Count, 1);
    EXPECT_EQ(player.GetPredmetCount(L"none"), 0);
    record.Predmets[0].Total = -2;
    EXPECT_EQ(player.GetPredmetTotal(L"key"), 0);
    EXPECT_EQ(player.GetPredmetTotal(L"coin"), 9);
    EXPECT_TRUE(player.HasPredmet(L"coin"));
    EXPECT_FALSE(player.HasPredmet(L"Coin"));
    EXPECT_TRUE(player.Episodes[0].Predmets.empty());
    UnsavedChanges = 0;

    player.AddPendingPredmet(L"b_hall", L"key", 1, 2);
    player.AddPendingPredmet(L"b_hall", L"key", 1, 2);
    EXPECT_EQ(record.PendingPredmets, (std::vector<SPendingPredmet>(2, {L"key", 1, 2, L"b_hall"})));

    player.AddCollectionItem(L"c");
    player.AddCollectionItem(L"c");
    EXPECT_EQ(player.CollectionItems, std::vector<std::wstring>{L"c"});

    // Parrent pairs: empty key or value changes nothing; keys match ignoring letter case, Cyrillic included.
    player.SetParrent(L"", L"v");
    player.SetParrent(L"k", L"");
    EXPECT_TRUE(player.ParrentList.empty());
    player.SetParrent(L"\x0416uk", L"one");
    player.SetParrent(L"\x0436UK", L"two");
    player.SetParrent(L"other", L"three");
    std::vector<SParrentPair> pairs;
    player.GetParrentList(pairs);
    EXPECT_EQ(pairs, (std::vector<SParrentPair>{{L"\x0416uk", L"two"}, {L"other", L"three"}}));

    // Duplicates: the map refuses them, its state setter changes all of them, the neighbour list keeps them.
    EXPECT_TRUE(player.AddMapLevel(L"m", 1));
    EXPECT_FALSE(player.AddMapLevelOpened(L"m"));
    EXPECT_TRUE(player.AddMapLevelOpened(L"n"));
    EXPECT_EQ(record.MapLevels, (std::vector<SMapLevel>{{L"m", 1}, {L"n", 2}}));
    record.MapLevels.push_back({L"m", 4});
    EXPECT_TRUE(player.SetMapLevelState(L"m", 5));
    EXPECT_FALSE(player.SetMapLevelState(L"x", 5));
    EXPECT_EQ(record.MapLevels, (std::vector<SMapLevel>{{L"m", 5}, {L"n", 2}, {L"m", 5}}));
    player.DeleteMapLevel(L"m");
    EXPECT_EQ(record.MapLevels, (std::vector<SMapLevel>{{L"n", 2}}));
    record.AddSosed(L"s", L"a", L"b", 1);
    record.AddSosed(L"s", L"a", L"b", 1);
    std::vector<SSosedInfo> sosed;
    record.GetSosedList(sosed);
    EXPECT_EQ(sosed, (std::vector<SSosedInfo>(2, {L"s", L"a", L"b", 1})));
    EXPECT_EQ(SSosedInfo().Value, -1);

    EXPECT_TRUE(record.AddLoadedPackage(L"p"));
    EXPECT_FALSE(record.AddLoadedPackage(L"p"));
    EXPECT_TRUE(player.AddActivePackage(L"p"));
    EXPECT_FALSE(player.AddActivePackage(L"p"));

    player.Markers = {L"a", L"b", L"a"};
    EXPECT_TRUE(player.DelPlayerMarker(L"a"));
    EXPECT_FALSE(player.DelPlayerMarker(L"A"));
    EXPECT_EQ(player.Markers, std::list<std::wstring>{L"b"});
}

TEST(InfoPlayer, IsExpertEquivalent)
{
    SDifficultyInfo hard;
    hard.Level = 3;
    hard.Tutor = hard.Map = hard.Morph = hard.MorphHover = hard.Sparkle = false;
    hard.Hint = hard.Skip = false;
    const struct
    {
        const char* name;
        void (*change)(SDifficultyInfo&);
        bool expected;
    } cases[] = {
        {"level 3, helps off", [](SDifficultyInfo&) {}, true},
        {"level 2", [](SDifficultyInfo& d) { d.Level = 2; }, false},
        {"hidden-object help on", [](SDifficultyInfo& d) { d.Hog = true; }, true},
        {"tutorial on", [](SDifficultyInfo& d) { d.Tutor = true; }, false},
        {"morph hover on", [](SDifficultyInfo& d) { d.MorphHover = true; }, false},
        {"hints every 59 s", [](SDifficultyInfo& d) { d.Hint = true, d.HintTime = 59; }, false},
        {"hints every 60 s", [](SDifficultyInfo& d) { d.Hint = true, d.HintTime = 60; }, true},
        {"skip every 119 s", [](SDifficultyInfo& d) { d.Skip = true, d.SkipTime = 119; }, false},
        {"skip every 120 s", [](SDifficultyInfo& d) { d.Skip = true, d.SkipTime = 120; }, true},
    };
    for (const auto& c : cases)
    {
        SDifficultyInfo d = hard;
        c.change(d);
        EXPECT_EQ(d.IsExpertEquivalent(), c.expected) << c.name;
    }
}

TEST(InfoPlayer, CopyLeavesOutSevenFields)
{
    const SInfoPlayer sample = qortest::SampleProfile();
    const auto sevenOf = [](const SInfoPlayer& p)
    {
        return std::make_tuple(p.StoreSlot0AsSlot3, p.StoreSlot1AsSlot4, p.TempEpisodeName, p.PauseTime,
                               p.ReservedFlag2, p.ReservedFlag3, p.Reserved);
    };
    const auto setSeven = [](SInfoPlayer& p, const SInfoPlayer& from)
    {
        p.StoreSlot0AsSlot3 = from.StoreSlot0AsSlot3;
        p.StoreSlot1AsSlot4 = from.StoreSlot1AsSlot4;
        p.TempEpisodeName = from.TempEpisodeName;
        p.PauseTime = from.PauseTime;
        p.ReservedFlag2 = from.ReservedFlag2;
        p.ReservedFlag3 = from.ReservedFlag3;
        p.Reserved = from.Reserved;
    };

    // A copy made takes the cleared values of the seven and everything else.
    SInfoPlayer made(sample);
    EXPECT_EQ(sevenOf(made), sevenOf(SInfoPlayer()));
    setSeven(made, sample);
    EXPECT_EQ(Fields(made), Fields(sample));

    // An assigned profile keeps its own seven.
    SInfoPlayer own;
    own.StoreSlot1AsSlot4 = true;
    own.TempEpisodeName = L"mine";
    own.PauseTime = 5;
    own.Reserved = 8;
    const auto ownSeven = sevenOf(own);
    own = sample;
    EXPECT_EQ(sevenOf(own), ownSeven);
    setSeven(own, sample);
    EXPECT_EQ(Fields(own), Fields(sample));
}

// Assignment copies only the records that differ from the assigned profile's: each changed one arrives.
TEST(InfoPlayer, AssignmentTakesEveryChangedRecord)
{
    SInfoPlayer stored = qortest::SampleProfile();
    SInfoPlayer current = stored;
    for (SEpisodeSaveInfo& record : stored.Episodes)
    {
        record.BackSaves[L"b_hall"].SetInt(L"door", nullptr, 1);
    }
    for (SEpisodeSaveInfo& record : current.Episodes)
    {
        record.BackSaves[L"b_hall"].SetInt(L"door", nullptr, 1);
    }
    // A checkpoint changed record 2 only (a value) and record 4 (a scene added).
    current.Episodes[2].BackSaves[L"b_hall"].SetInt(L"door", nullptr, 2);
    current.Episodes[4].BackSaves[L"b_cellar"].SetVisible(L"lamp", nullptr, true);
    stored = current;
    EXPECT_TRUE(stored.Episodes == current.Episodes);
    int32_t door = 0;
    ASSERT_TRUE(stored.Episodes[2].BackSaves.at(L"b_hall").GetInt(L"door", nullptr, door));
    EXPECT_EQ(door, 2);
    EXPECT_EQ(stored.Episodes[4].BackSaves.count(L"b_cellar"), 1u);
}

} // namespace
