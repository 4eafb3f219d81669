#include <gtest/gtest.h>

#include <memory>

#include "SavesFixture.h"
#include "files/MemoryFile.h"
#include "saves/BasePlayers.h"
#include "support/SaveFileFixture.h"

namespace
{

using namespace qorgame;
using Bytes = std::vector<uint8_t>;

const SInfoPlayerFields& SavedFields(const SInfoPlayer& player)
{
    return player;
}

// The writer's bytes (empty when it fails).
Bytes Written(const SInfoPlayer& player)
{
    auto file = std::make_shared<qorfile::CMemoryFile>();
    if (!CBasePlayers::WritePlayer(player, file))
    {
        ADD_FAILURE() << "WritePlayer failed";
        return {};
    }
    EXPECT_EQ(file->Tell(), static_cast<int64_t>(file->GetBytes().size()));
    return file->GetBytes();
}

bool Read(const Bytes& bytes, SInfoPlayer& player)
{
    return CBasePlayers::ReadPlayer(player, std::make_shared<qorfile::CMemoryFile>(bytes));
}

bool IsValid(const Bytes& bytes)
{
    return CBasePlayers::IsValidPlayerFile(std::make_shared<qorfile::CMemoryFile>(bytes));
}

// Two files equal but for the save time (their last four bytes).
void ExpectSameButSaveTime(const Bytes& a, const Bytes& b)
{
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GE(a.size(), 4u);
    EXPECT_TRUE(std::equal(a.begin(), a.end() - 4, b.begin()));
}

int32_t I32At(const Bytes& bytes, size_t offset)
{
    return static_cast<int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                                static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

void PutI32(Bytes& bytes, size_t offset, int32_t value)
{
    for (size_t i = 0; i < 4; ++i)
    {
        bytes[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    }
}

// The sample profile as a save file can hold it: no slot-copy flags.
SInfoPlayer SaveableSample()
{
    SInfoPlayer player = qortest::SampleProfile();
    player.StoreSlot0AsSlot3 = false;
    player.StoreSlot1AsSlot4 = false;
    // The writer stores Reserved as 0.
    player.Reserved = 0;
    return player;
}

// What reading a file of `player` gives: its memory-only fields at their defaults and Reserved written as 0.
SInfoPlayer AsRead(const SInfoPlayer& player)
{
    // A copy leaves out the two saved reserved flags: they are taken over by hand.
    SInfoPlayer expected = player;
    expected.ReservedFlag2 = player.ReservedFlag2;
    expected.ReservedFlag3 = player.ReservedFlag3;
    expected.StoreSlot0AsSlot3 = expected.StoreSlot1AsSlot4 = false;
    expected.SaveCounter = 0;
    expected.ActivePackages.clear();
    expected.TempEpisodeName.clear();
    expected.PauseTime = 0;
    expected.Reserved = 0;
    return expected;
}

// Field by field, each record whole, so a failure names its field.
void ExpectProfilesEqual(const SInfoPlayer& read, const SInfoPlayer& expected)
{
    for (size_t i = 0; i < expected.Episodes.size(); ++i)
    {
        EXPECT_EQ(read.Episodes[i], expected.Episodes[i]) << "record " << i;
    }
    EXPECT_TRUE(read.Name == expected.Name) << "Name";
    EXPECT_TRUE(read.StoreSlot0AsSlot3 == expected.StoreSlot0AsSlot3) << "StoreSlot0AsSlot3";
    EXPECT_TRUE(read.StoreSlot1AsSlot4 == expected.StoreSlot1AsSlot4) << "StoreSlot1AsSlot4";
    EXPECT_TRUE(read.SoundVolume == expected.SoundVolume) << "SoundVolume";
    EXPECT_TRUE(read.EffectVolume == expected.EffectVolume) << "EffectVolume";
    EXPECT_TRUE(read.MusikVolume == expected.MusikVolume) << "MusikVolume";
    EXPECT_TRUE(read.VoiceoverVolume == expected.VoiceoverVolume) << "VoiceoverVolume";
    EXPECT_TRUE(read.HintTutorial == expected.HintTutorial) << "HintTutorial";
    EXPECT_TRUE(read.CursorWindows == expected.CursorWindows) << "CursorWindows";
    EXPECT_TRUE(read.ScreenWidth == expected.ScreenWidth) << "ScreenWidth";
    EXPECT_TRUE(read.ScreenHeight == expected.ScreenHeight) << "ScreenHeight";
    EXPECT_TRUE(read.ScreenReserved == expected.ScreenReserved) << "ScreenReserved";
    EXPECT_TRUE(read.FullScreen == expected.FullScreen) << "FullScreen";
    EXPECT_TRUE(read.GameCompleted == expected.GameCompleted) << "GameCompleted";
    EXPECT_TRUE(read.Achievements == expected.Achievements) << "Achievements";
    EXPECT_TRUE(read.Difficulty == expected.Difficulty) << "Difficulty";
    EXPECT_TRUE(read.AchievementCounters == expected.AchievementCounters) << "AchievementCounters";
    EXPECT_TRUE(read.ParrentList == expected.ParrentList) << "ParrentList";
    EXPECT_TRUE(read.ReservedFlag1 == expected.ReservedFlag1) << "ReservedFlag1";
    EXPECT_TRUE(read.ExtrasCounter == expected.ExtrasCounter) << "ExtrasCounter";
    EXPECT_TRUE(read.BonusMiniGames == expected.BonusMiniGames) << "BonusMiniGames";
    EXPECT_TRUE(read.BonusPuzzles == expected.BonusPuzzles) << "BonusPuzzles";
    EXPECT_TRUE(read.MagicMachineShown == expected.MagicMachineShown) << "MagicMachineShown";
    EXPECT_TRUE(read.ReservedFlag2 == expected.ReservedFlag2) << "ReservedFlag2";
    EXPECT_TRUE(read.ReservedFlag3 == expected.ReservedFlag3) << "ReservedFlag3";
    EXPECT_TRUE(read.TipFlags == expected.TipFlags) << "TipFlags";
    EXPECT_TRUE(read.CollectionItems == expected.CollectionItems) << "CollectionItems";
    EXPECT_TRUE(read.MorphItems == expected.MorphItems) << "MorphItems";
    EXPECT_TRUE(read.HintTimeA == expected.HintTimeA) << "HintTimeA";
    EXPECT_TRUE(read.HintTimeB == expected.HintTimeB) << "HintTimeB";
    EXPECT_TRUE(read.ActionCounter == expected.ActionCounter) << "ActionCounter";
    EXPECT_TRUE(read.StepFlags == expected.StepFlags) << "StepFlags";
    EXPECT_TRUE(read.StepCount == expected.StepCount) << "StepCount";
    EXPECT_TRUE(read.QuickPlay == expected.QuickPlay) << "QuickPlay";
    EXPECT_TRUE(read.HintRecharge == expected.HintRecharge) << "HintRecharge";
    EXPECT_TRUE(read.PartFinished == expected.PartFinished) << "PartFinished";
    EXPECT_TRUE(read.CurrentEpisode == expected.CurrentEpisode) << "CurrentEpisode";
    EXPECT_TRUE(read.FinishState1 == expected.FinishState1) << "FinishState1";
    EXPECT_TRUE(read.FinishState2 == expected.FinishState2) << "FinishState2";
    EXPECT_TRUE(read.ExtrasIndex == expected.ExtrasIndex) << "ExtrasIndex";
    EXPECT_TRUE(read.PanelFlag == expected.PanelFlag) << "PanelFlag";
    EXPECT_TRUE(read.Time == expected.Time) << "Time";
    EXPECT_TRUE(read.PartTime == expected.PartTime) << "PartTime";
    EXPECT_TRUE(read.GlobalTime == expected.GlobalTime) << "GlobalTime";
    EXPECT_TRUE(read.CreatedTime == expected.CreatedTime) << "CreatedTime";
    EXPECT_TRUE(read.LastTime == expected.LastTime) << "LastTime";
    EXPECT_TRUE(read.PredmetMenuName == expected.PredmetMenuName) << "PredmetMenuName";
    EXPECT_TRUE(read.MenuFlag == expected.MenuFlag) << "MenuFlag";
    EXPECT_TRUE(read.SaveCounter == expected.SaveCounter) << "SaveCounter";
    EXPECT_TRUE(read.Reserved == expected.Reserved) << "Reserved";
    EXPECT_TRUE(read.Markers == expected.Markers) << "Markers";
    EXPECT_TRUE(read.ActivePackages == expected.ActivePackages) << "ActivePackages";
    EXPECT_TRUE(read.TempEpisodeName == expected.TempEpisodeName) << "TempEpisodeName";
    EXPECT_TRUE(read.PlayedMiniGames == expected.PlayedMiniGames) << "PlayedMiniGames";
    EXPECT_TRUE(read.PlayedRoliki == expected.PlayedRoliki) << "PlayedRoliki";
    EXPECT_TRUE(read.PauseTime == expected.PauseTime) << "PauseTime";
    EXPECT_TRUE(read.SceneMode == expected.SceneMode) << "SceneMode";
    EXPECT_EQ(SavedFields(read), SavedFields(expected));
}

TEST(SaveFile, HeadIsGolden)
{
    SInfoPlayer player;
    player.Name = L"Ab";
    for (int i = 0; i < kEpisodeSaveCount; ++i)
    {
        player.Episodes[static_cast<size_t>(i)].ProgressCount = 10 + i;
        player.Episodes[static_cast<size_t>(i)].CompletionCount = 20 + i;
    }
    const Bytes bytes = Written(player);
    ASSERT_GT(bytes.size(), 80u);
    EXPECT_EQ(I32At(bytes, 0), 3);
    EXPECT_EQ(I32At(bytes, 4), static_cast<int32_t>(bytes.size()));
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(I32At(bytes, 8 + 8 * i), static_cast<int32_t>(10 + i)) << i;
        EXPECT_EQ(I32At(bytes, 12 + 8 * i), static_cast<int32_t>(20 + i)) << i;
    }
    const Bytes name = {0x02, 0, 0, 0, 0x41, 0, 0x62, 0};
    EXPECT_TRUE(std::equal(name.begin(), name.end(), bytes.begin() + 48));
    // Record 0 starts with two empty texts, an empty list and three empty texts: six counts of 0 and nothing else.
    EXPECT_TRUE(std::all_of(bytes.begin() + 56, bytes.begin() + 80, [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(IsValid(bytes));

    // The same file made by hand, field by field.
    ExpectSameButSaveTime(bytes, qortest::SaveFileBytes(player, 3));

    // An empty name writes nothing and succeeds.
    auto file = std::make_shared<qorfile::CMemoryFile>();
    EXPECT_TRUE(CBasePlayers::WritePlayer(SInfoPlayer(), file));
    EXPECT_TRUE(file->GetBytes().empty());
}

TEST(SaveFile, EverySavedFieldReadsBack)
{
    const SInfoPlayer sample = SaveableSample();
    const Bytes bytes = Written(sample);
    ExpectSameButSaveTime(bytes, qortest::SaveFileBytes(sample, 3));

    SInfoPlayer read;
    read.TempEpisodeName = L"stale";
    read.Episodes[4].BackSaves[L"stale"];
    ASSERT_TRUE(Read(bytes, read));
    ExpectProfilesEqual(read, AsRead(sample));
    // The scene maps hold several keys in the UTF-16 order, and a text outside the Basic Multilingual Plane.
    EXPECT_EQ(read.Episodes[0].BackSaves.size(), 2u);
    EXPECT_EQ(read.Name, L"Ann\U0001F600");
}

TEST(SaveFile, SlotCopyFlagsStoreRecordsZeroAndOneAtThreeAndFour)
{
    SInfoPlayer flagged = SaveableSample();
    flagged.StoreSlot0AsSlot3 = true;
    flagged.StoreSlot1AsSlot4 = true;
    SInfoPlayer copied = SaveableSample();
    copied.Episodes[3] = copied.Episodes[0];
    copied.Episodes[4] = copied.Episodes[1];
    const Bytes bytes = Written(flagged);
    ExpectSameButSaveTime(bytes, Written(copied));
    EXPECT_TRUE(std::equal(bytes.begin() + 8, bytes.begin() + 24, bytes.begin() + 32));

    SInfoPlayer read;
    ASSERT_TRUE(Read(bytes, read));
    EXPECT_FALSE(read.StoreSlot0AsSlot3);
    EXPECT_FALSE(read.StoreSlot1AsSlot4);
    EXPECT_EQ(read.Episodes[3], flagged.Episodes[0]);
    EXPECT_EQ(read.Episodes[4], flagged.Episodes[1]);
    EXPECT_EQ(read.Episodes[2], flagged.Episodes[2]);

    // One flag alone moves one record.
    flagged.StoreSlot0AsSlot3 = false;
    ASSERT_TRUE(Read(Written(flagged), read));
    EXPECT_EQ(read.Episodes[3], flagged.Episodes[3]);
    EXPECT_EQ(read.Episodes[4], flagged.Episodes[1]);
}

TEST(SaveFile, OlderVersionsRead)
{
    const SInfoPlayer sample = SaveableSample();
    for (int version : {1, 2, 3})
    {
        const Bytes bytes = qortest::SaveFileBytes(sample, version);
        EXPECT_TRUE(IsValid(bytes)) << version;
        SInfoPlayer read;
        ASSERT_TRUE(Read(bytes, read)) << version;
        SInfoPlayer expected = AsRead(sample);
        if (version < 3)
        {
            for (SEpisodeSaveInfo& record : expected.Episodes)
            {
                record.LoadedPackages.clear();
            }
        }
        if (version < 2)
        {
            expected.Markers.clear();
        }
        ExpectProfilesEqual(read, expected);
    }
}

using Damage = qortest::SSaveFileDamage;

template <class Set> Damage Damaged(Set&& set)
{
    Damage damage;
    set(damage);
    return damage;
}

// A small profile, so that every prefix of its file is quick to try.
SInfoPlayer SmallProfile()
{
    SInfoPlayer player;
    player.Name = L"Ab";
    qortest::FillEpisodeSaveInfo(player.Episodes[1], 3);
    player.Achievements = {4};
    player.Markers = {L"m"};
    return player;
}

TEST(SaveFile, DamagedFilesAreRefused)
{
    const SInfoPlayer small = SmallProfile();
    const Bytes good = qortest::SaveFileBytes(small, 3);
    const auto size = static_cast<int32_t>(good.size());
    Bytes negativeName = good;
    PutI32(negativeName, 48, -1);
    // In a profile with empty texts, record 0's logic stream starts after the head, the name and six counts.
    SInfoPlayer plain;
    plain.Name = L"Ab";
    Bytes badLogic = qortest::SaveFileBytes(plain, 3);
    ASSERT_EQ(I32At(badLogic, 80), 0);
    PutI32(badLogic, 80, -5);

    const struct
    {
        const char* name;
        Bytes bytes;
        bool validHead;
    } cases[] = {
        {"empty", {}, false},
        {"version 0", qortest::SaveFileBytes(small, 3, Damaged([&](Damage& d) { d.version = 0; })), false},
        {"version 4", qortest::SaveFileBytes(small, 3, Damaged([&](Damage& d) { d.version = 4; })), false},
        {"FileSize one more", qortest::SaveFileBytes(small, 3, Damaged([&](Damage& d) { d.fileSize = size + 1; })),
         false},
        {"FileSize one less", qortest::SaveFileBytes(small, 3, Damaged([&](Damage& d) { d.fileSize = size - 1; })),
         false},
        {"negative name count", negativeName, true},
        {"list count 0x7fffffff",
         qortest::SaveFileBytes(small, 3, Damaged([&](Damage& d) { d.predmetCount = 0x7fffffff; })), true},
        {"CurrentEpisode 5", qortest::SaveFileBytes(small, 3, Damaged([&](Damage& d) { d.currentEpisode = 5; })), true},
        {"CurrentEpisode -1", qortest::SaveFileBytes(small, 3, Damaged([&](Damage& d) { d.currentEpisode = -1; })),
         true},
        {"damaged logic stream", badLogic, true},
        {"cut inside the tail, FileSize claiming the cut",
         qortest::SaveFileBytes(small, 3, Damaged([&](Damage& d) { d.fileSize = size - 6, d.cutLength = size - 6; })),
         true},
        {"version 2 layout claiming 3", qortest::SaveFileBytes(small, 2, Damaged([&](Damage& d) { d.version = 3; })),
         true},
    };
    for (const auto& c : cases)
    {
        SInfoPlayer read;
        EXPECT_FALSE(Read(c.bytes, read)) << c.name;
        EXPECT_EQ(IsValid(c.bytes), c.validHead) << c.name;
    }

    // Every strict prefix: as it is (its FileSize no longer matches), and with a FileSize that claims the cut length
    // (so the fields themselves run short).
    for (size_t length = 0; length < good.size(); ++length)
    {
        SInfoPlayer read;
        const Bytes cut(good.begin(), good.begin() + static_cast<long>(length));
        EXPECT_FALSE(Read(cut, read)) << length;
        Bytes claimed = cut;
        if (length >= 8)
        {
            PutI32(claimed, 4, static_cast<int32_t>(length));
        }
        EXPECT_FALSE(Read(claimed, read)) << length;
    }
    SInfoPlayer read;
    EXPECT_TRUE(Read(good, read));
}

// The offset of the one byte in which two files differ.
size_t DifferingByte(const Bytes& a, const Bytes& b)
{
    EXPECT_EQ(a.size(), b.size());
    size_t found = a.size();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        if (a[i] != b[i])
        {
            EXPECT_EQ(found, a.size()) << "more than one byte differs";
            found = i;
        }
    }
    return found;
}

TEST(SaveFile, StoredValuesAreTakenAsTheReaderKnowsThem)
{
    SInfoPlayer player = SmallProfile();
    SInfoPlayer read;

    // Level beyond its range is clamped.
    for (const auto& [stored, expected] : {std::pair{7, 3}, {4, 3}, {3, 3}, {-1, -1}, {-5, -1}})
    {
        player.Difficulty.Level = stored;
        ASSERT_TRUE(Read(qortest::SaveFileBytes(player, 3), read)) << stored;
        EXPECT_EQ(read.Difficulty.Level, expected) << stored;
    }

    // Any non-zero bool32 or byte flag is true.
    SInfoPlayer off = player;
    off.QuickPlay = false;
    off.FullScreen = false;
    SInfoPlayer quick = off;
    quick.QuickPlay = true;
    SInfoPlayer full = off;
    full.FullScreen = true;
    Bytes bytes = qortest::SaveFileBytes(off, 3);
    const size_t quickPlay = DifferingByte(bytes, qortest::SaveFileBytes(quick, 3));
    const size_t fullScreen = DifferingByte(bytes, qortest::SaveFileBytes(full, 3));
    ASSERT_LT(quickPlay, bytes.size());
    ASSERT_LT(fullScreen, bytes.size());
    bytes[quickPlay] = 5;
    bytes[fullScreen] = 7;
    ASSERT_TRUE(Read(bytes, read));
    EXPECT_TRUE(read.QuickPlay);
    EXPECT_TRUE(read.FullScreen);

    // A list count of 0 or less reads no entries.
    ASSERT_TRUE(Read(qortest::SaveFileBytes(player, 3, Damaged([&](Damage& d) { d.predmetCount = -3; })), read));
    EXPECT_TRUE(read.Episodes[0].Predmets.empty());
}

} // namespace
