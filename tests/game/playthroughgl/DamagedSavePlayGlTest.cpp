// A damaged save of the profile "player" lies in the per-user folder before the program starts: the main menu shows
// the removal notice with the profile's name, OK sets its files aside, and a new "player" profile plays and is saved.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameWiring.h"
#include "gui/GUILabel.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "support/DemoGame.h"
#include "support/PlayThrough.h"

#include "DemoSteps.h"

namespace
{
// The files below `folder` whose names start with `prefix`.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix)
{
    std::vector<std::filesystem::path> found;
    if (!std::filesystem::exists(folder))
    {
        return found;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        if (entry.is_regular_file() && entry.path().filename().string().rfind(prefix, 0) == 0)
        {
            found.push_back(entry.path());
        }
    }
    return found;
}
} // namespace

TEST(PlayThroughGl, ADamagedProfileIsSetAsideAndANewOnePlays)
{
    const std::filesystem::path root = qortest::DataRootDir();
    ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
    InstallGameWiring();
    {
        demoplay::CRunLog log;
        qortest::CPlayThrough play(root);
        const std::filesystem::path save = play.harness.UserFolder() / "save";
        const std::filesystem::path archive = save / "backup_error_2023-03-07";
        std::filesystem::create_directories(save);
        // A head that claims version 3 and a size the file does not have.
        const std::string damaged("\x03\x00\x00\x00\x40\x00\x00\x00"
                                  "damaged",
                                  15);
        {
            std::ofstream file(save / "player.dat", std::ios::binary);
            file << damaged;
        }
        ASSERT_TRUE(play.Start());
        ASSERT_TRUE(play.SkipToMainMenu());

        // The notice names the profile; the damaged file is kept aside already, out of the save folder.
        ASSERT_TRUE(play.RunUntil(200, [] { return CGame::IsWindowOpen(L"UserDestroyWindow"); }));
        ASSERT_TRUE(play.Wait(20));
        play.Screen("playthrough-damaged-notice.png");
        auto* name = dynamic_cast<qorgame::CGUILabel*>(qortest::CPlayThrough::Widget(L"UserDestroyWindow", L"Name"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->GetText(), L"player");
        EXPECT_FALSE(std::filesystem::exists(save / "player.dat"));
        const std::vector<std::filesystem::path> aside = FilesStartingWith(archive, "player.dat_");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(qortest::ReadWholeFile(aside[0]), damaged);
        EXPECT_EQ(FilesStartingWith(archive, "saves_error_").size(), 1u) << "the folder archived once";

        // OK: the notice goes and the profile's name leaves the queue, so it does not come back.
        ASSERT_TRUE(play.ClickWidget(L"UserDestroyWindow", L"BOk"));
        ASSERT_TRUE(play.RunUntil(100, [] { return !CGame::IsWindowOpen(L"UserDestroyWindow"); }));
        ASSERT_TRUE(play.Wait(40));
        EXPECT_FALSE(CGame::IsWindowOpen(L"UserDestroyWindow"));
        ASSERT_NE(qorgame::GetPlayersManager(), nullptr);
        EXPECT_TRUE(qorgame::GetPlayersManager()->GetPendingDeletes().empty());
        play.Screen("playthrough-damaged-menu.png");

        // A new "player" profile: Play asks for its difficulty, and the game starts and is saved.
        demoplay::PlayIntoHall(play, "playthrough-damaged");
        ASSERT_FALSE(HasFatalFailure());
        play.Screen("playthrough-damaged-hall.png");
        // The save folder read again from disk while the program runs: the new profile was saved at the game's
        // start.
        {
            qorgame::CBasePlayers reader;
            reader.LoadPlayers();
            qorgame::SInfoPlayer stored;
            EXPECT_EQ(reader.GetPlayerByName(L"player", stored), 0);
            EXPECT_EQ(stored.Difficulty.Level, 0) << "casual";
            EXPECT_TRUE(reader.GetPendingDeletes().empty());
        }
        play.harness.Stop();
        EXPECT_TRUE(std::filesystem::exists(save / "player.dat"));
        // The load's own reports of the damaged file are the only faults of the run.
        log.Check({"Damaged save file - ", "Damaged save set aside - "});
    }
    RemoveGameWiring();
}
