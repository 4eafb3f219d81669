// Achievements and their progress counters, and the settings written through the settings store and the profile
// manager into a temporary per-user folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "ShellFixture.h"
#include "app/AppGlobals.h"
#include "app/UserSettingsXml.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "resources/BaseResourcesManager.h"
#include "support/TempDir.h"

using shelltest::ShellTest;

namespace
{

// The game object with a per-user folder for the settings file and the profiles.
class ShellSettingsTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        savedSettingsPath = g_sUserSettingsPath;
        g_sUserSettingsPath = dir.Wide("gameini.xml");
        std::filesystem::create_directories(dir / "user");
        qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(dir.Wide("user").c_str());
    }
    void TearDown() override
    {
        g_sUserSettingsPath = savedSettingsPath;
        g_fSoundVolume = g_fMusikVolume = g_fEffectVolume = g_fVoiceoverVolume = 0.8f;
        ShellTest::TearDown();
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
    }

    qortest::TempDir dir;
    std::wstring savedSettingsPath;
};

} // namespace

TEST_F(ShellTest, AnAchievementIsRecordedAndQueuedOnce)
{
    Register(L"AchievementMoveWindow");
    ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(L"AchievementMoveWindow")));
    TakeLines();
    game->AddAchievement(5);
    game->AddAchievement(5);
    game->AddAchievement(12);
    EXPECT_EQ(qorgame::GetCurrentPlayer().Achievements, (std::vector<int32_t>{5, 12}));
    EXPECT_EQ(TakeLines(),
              (std::vector<std::wstring>{L"AchievementMoveWindow Queue 5", L"AchievementMoveWindow Queue 12"}));

    // Without the notice the number is still recorded.
    game = std::make_unique<CGame>();
    game->AddAchievement(7);
    EXPECT_EQ(qorgame::GetCurrentPlayer().Achievements, (std::vector<int32_t>{5, 12, 7}));
}

TEST_F(ShellTest, ProgressCountersAwardTheirAchievements)
{
    struct Case
    {
        const char* name;
        int32_t counter;
        int32_t target;
        int calls;
        size_t bookPages;
        std::vector<int32_t> awards;
        // The call after which the award was there (0: never).
        int awardedAt;
    };
    const Case cases[] = {
        {"collection kind 1: the eighth call, and the ninth adds nothing", 1, 8, 9, 0, {6}, 8},
        {"morphing objects", 0, 30, 30, 0, {4}, 30},
        {"collection kind 8 with a real target", 8, 2, 2, 0, {25}, 2},
        // Book pages compare the game part's page list, whatever the count.
        {"book pages: ten in the list on the first call", 10, 10, 1, 10, {22}, 1},
        {"book pages: the count reaching ten is not enough", 10, 10, 12, 9, {}, 0},
        {"the magic machine awards nothing", 9, 1, 3, 0, {}, 0},
        {"a target of 0 never awards", 6, 0, 5, 0, {}, 0},
        {"counter -1 is ignored", -1, 1, 2, 0, {}, 0},
        {"counter 11 is ignored", 11, 1, 2, 0, {}, 0},
    };
    for (const Case& row : cases)
    {
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.Clear();
        player.GetCurrentEpisode().BookPages.assign(row.bookPages, L"page");
        int awardedAt = 0;
        for (int call = 1; call <= row.calls; ++call)
        {
            CGame::AddAchievementProgress(row.counter, row.target);
            if (awardedAt == 0 && !player.Achievements.empty())
            {
                awardedAt = call;
            }
        }
        EXPECT_EQ(player.Achievements, row.awards) << row.name;
        EXPECT_EQ(awardedAt, row.awardedAt) << row.name;
        if (row.counter >= 0 && row.counter <= 10)
        {
            const qorgame::SAchievementCounter& counter = player.AchievementCounters[row.counter];
            EXPECT_EQ(counter.Value, row.calls) << row.name;
            EXPECT_EQ(counter.Reached, !row.awards.empty()) << row.name;
        }
        else
        {
            for (const qorgame::SAchievementCounter& counter : player.AchievementCounters)
            {
                EXPECT_EQ(counter.Value, 0) << row.name;
            }
        }
    }
    // Without the game object nothing is counted.
    qorgame::GetCurrentPlayer().Clear();
    game.reset();
    CGame::AddAchievementProgress(1, 1);
    EXPECT_EQ(qorgame::GetCurrentPlayer().AchievementCounters[1].Value, 0);
}

TEST_F(ShellSettingsTest, SaveConfigWritesTheVolumesTheNameAndTheCursorOption)
{
    g_fSoundVolume = 0.25f;
    g_fMusikVolume = 0.5f;
    g_fEffectVolume = 0.75f;
    g_fVoiceoverVolume = 1.0f;
    qorgame::GetCurrentPlayer().Name = L"Anna";
    qorgame::GetCurrentPlayer().CursorWindows = 1;
    game->SaveConfig();
    ASSERT_TRUE(std::filesystem::exists(dir / "gameini.xml"));

    CUserSettingsXml settings;
    EXPECT_FLOAT_EQ(settings.GetGameFloat(L"SoundVolume", -1.0f), 0.25f);
    EXPECT_FLOAT_EQ(settings.GetGameFloat(L"MusikVolume", -1.0f), 0.5f);
    EXPECT_FLOAT_EQ(settings.GetGameFloat(L"EffectVolume", -1.0f), 0.75f);
    EXPECT_FLOAT_EQ(settings.GetGameFloat(L"VoiceoverVolume", -1.0f), 1.0f);
    EXPECT_EQ(settings.GetValue(L"Game", L"PlayerName").value_or(L"(none)"), L"Anna");
    EXPECT_EQ(settings.GetInt(L"Game", L"CursorWindows", -1), 1);
}

TEST_F(ShellSettingsTest, SettingsAreWrittenOnlyWhenChangedAndThenStoredInTheProfile)
{
    auto* players = new qorgame::CBasePlayers();
    qorgame::SetPlayersManager(players);
    players->LoadPlayers();
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    player.Name = L"Anna";
    player.SoundVolume = 0.5f;
    players->SaveCurrentPlayer(false);

    player.SoundVolume = 0.125f;
    g_fSoundVolume = 0.125f;
    game->SaveSettingsIfChanged();
    EXPECT_FALSE(std::filesystem::exists(dir / "gameini.xml")) << "nothing changed, nothing written";

    game->SetSettingsChanged(true);
    game->SaveSettingsIfChanged();
    EXPECT_FALSE(game->IsSettingsChanged());
    CUserSettingsXml settings;
    EXPECT_FLOAT_EQ(settings.GetGameFloat(L"SoundVolume", -1.0f), 0.125f);
    qorgame::CBasePlayers reader;
    reader.LoadPlayers();
    qorgame::SInfoPlayer stored;
    ASSERT_GE(reader.GetPlayerByName(L"Anna", stored), 0);
    EXPECT_FLOAT_EQ(stored.SoundVolume, 0.125f) << "the options went into the profile's file";
}
