#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "shell/ShellPlatformNull.h"
#include "shell/ShellPlatformXdg.h"
#include "support/TempDir.h"

using namespace qorplatform;
using qortest::TempDir;
using qortest::WriteFileBytes;

namespace
{
bool IsFolder(const std::string& path)
{
    return std::filesystem::is_directory(path);
}

// Sets the XDG variables and HOME for one test and puts the caller's values back afterwards.
class XdgShell : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (const auto& [name, value] : m_saved)
        {
            if (value)
            {
                setenv(name.c_str(), value->c_str(), 1);
            }
            else
            {
                unsetenv(name.c_str());
            }
        }
    }
    // Null unsets the variable.
    void SetEnv(const std::string& name, const char* value)
    {
        if (m_saved.count(name) == 0)
        {
            const char* old = std::getenv(name.c_str());
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
        {
            setenv(name.c_str(), value, 1);
        }
        else
        {
            unsetenv(name.c_str());
        }
    }

    CShellPlatformXdg shell;

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};
} // namespace

TEST_F(XdgShell, DocumentsFolderFollowsUserDirs)
{
    struct Case
    {
        const char* what;
        const char* configHome; // relative to the temporary folder; null leaves it unset, "" makes it relative
        const char* userDirs;   // the text of user-dirs.dirs in the configuration folder; null: no file
        const char* expected;   // relative to the temporary folder ("@" stands for it in userDirs)
    };
    const Case cases[] = {
        // Values the file may hold.
        {"home-relative", "config", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "home/Docs"},
        {"absolute", "config", "XDG_DOCUMENTS_DIR=\"@/elsewhere/papers\"\n", "elsewhere/papers"},
        {"relative value ignored", "config", "XDG_DOCUMENTS_DIR=\"Docs\"\n", "home/Documents"},
        {"other lines around", "config",
         "# written by hand\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n  XDG_DOCUMENTS_DIR = \"$HOME/My Papers\"\r\n"
         "XDG_MUSIC_DIR=\"$HOME/Music\"\n",
         "home/My Papers"},
        {"last usable line wins", "config",
         "XDG_DOCUMENTS_DIR=\"$HOME/First\"\nXDG_DOCUMENTS_DIR=\"$HOME/Second\"\nXDG_DOCUMENTS_DIR=\"nowhere\"\n",
         "home/Second"},
        {"commented out", "config", "#XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "home/Documents"},
        // Where the file is looked for.
        {"missing file", "config", nullptr, "home/Documents"},
        {"config home unset", nullptr, nullptr, "home/FromDotConfig"},
        {"config home relative", "", nullptr, "home/FromDotConfig"},
    };
    for (const Case& c : cases)
    {
        TempDir dir;
        std::filesystem::create_directories(dir / "home/.config");
        WriteFileBytes(dir / "home/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/FromDotConfig\"\n");
        SetEnv("HOME", (dir / "home").c_str());
        SetEnv("XDG_CONFIG_HOME", c.configHome == nullptr ? nullptr
                                  : *c.configHome == 0    ? "config"
                                                          : (dir / c.configHome).c_str());
        if (c.userDirs != nullptr)
        {
            std::string text = c.userDirs;
            for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@'))
            {
                text.replace(at, 1, dir.Path());
            }
            std::filesystem::create_directories(dir / "config");
            WriteFileBytes(dir / "config/user-dirs.dirs", text);
        }

        std::string folder;
        EXPECT_TRUE(shell.GetDocumentsFolder(folder)) << c.what;
        EXPECT_EQ(folder, dir / c.expected) << c.what;
        EXPECT_TRUE(IsFolder(dir / c.expected)) << c.what; // made when missing
    }
}

TEST_F(XdgShell, AppDataFolderFollowsDataHome)
{
    struct Case
    {
        const char* what;
        const char* dataHome; // relative to the temporary folder; null leaves it unset, "" makes it relative
        const char* expected;
    };
    const Case cases[] = {
        {"absolute, with missing parents", "data/deep/share", "data/deep/share"},
        {"trailing separators", "data/share//", "data/share"},
        {"unset", nullptr, "home/.local/share"},
        {"relative", "", "home/.local/share"},
    };
    for (const Case& c : cases)
    {
        TempDir dir;
        std::filesystem::create_directories(dir / "home");
        SetEnv("HOME", (dir / "home").c_str());
        SetEnv("XDG_DATA_HOME", c.dataHome == nullptr ? nullptr
                                : *c.dataHome == 0    ? "share"
                                                      : (dir / c.dataHome).c_str());
        std::string folder;
        EXPECT_TRUE(shell.GetAppDataFolder(folder)) << c.what;
        EXPECT_EQ(folder, dir / c.expected) << c.what;
        EXPECT_TRUE(IsFolder(dir / c.expected)) << c.what;
    }
}

TEST_F(XdgShell, FolderThatCannotBeMadeIsNoFolder)
{
    TempDir dir;
    WriteFileBytes(dir / "file", "in the way");
    SetEnv("HOME", (dir / "file").c_str());
    SetEnv("XDG_CONFIG_HOME", nullptr);
    SetEnv("XDG_DATA_HOME", nullptr);
    std::string folder = "stale";
    EXPECT_FALSE(shell.GetDocumentsFolder(folder));
    EXPECT_EQ(folder, "");
    folder = "stale";
    EXPECT_FALSE(shell.GetAppDataFolder(folder));
    EXPECT_EQ(folder, "");
}

TEST(NullShell, AnswersTheGivenFoldersAndRecordsTheRequests)
{
    TempDir dir;
    CShellPlatformNull shell;
    shell.documentsFolder = dir / "docs/inner/";
    shell.appDataFolder = "relative/data";
    SetShellPlatform(&shell);
    EXPECT_EQ(GetShellPlatform(), &shell);

    std::string folder;
    EXPECT_TRUE(GetShellPlatform()->GetDocumentsFolder(folder));
    EXPECT_EQ(folder, dir / "docs/inner");
    EXPECT_TRUE(IsFolder(dir / "docs/inner"));
    EXPECT_FALSE(shell.GetAppDataFolder(folder)); // a relative folder is no folder
    EXPECT_EQ(folder, "");

    shell.failing.insert("LocateDocumentsFolder");
    folder = "stale";
    EXPECT_FALSE(shell.GetDocumentsFolder(folder));
    EXPECT_EQ(folder, "");
    EXPECT_EQ(shell.Count("LocateDocumentsFolder"), 2u);
    EXPECT_EQ(shell.Count("LocateAppDataFolder"), 1u);

    SetShellPlatform(nullptr);
    EXPECT_NE(dynamic_cast<CShellPlatformXdg*>(GetShellPlatform()), nullptr);
    DestroyShellPlatform();
}

TEST(ProgramPath, XdgShellGivesTheRunningProgramAndTheNullShellWhatTheTestSets)
{
    CShellPlatformXdg xdg;
    std::string path;
    ASSERT_TRUE(xdg.GetProgramPath(path));
    EXPECT_EQ(path, std::filesystem::canonical("/proc/self/exe").string());

    CShellPlatformNull shell;
    shell.programFile = "/opt/game/Karvath_Solmarin";
    EXPECT_TRUE(shell.GetProgramPath(path));
    EXPECT_EQ(path, "/opt/game/Karvath_Solmarin");
    shell.failing.insert("LocateProgramFile");
    EXPECT_FALSE(shell.GetProgramPath(path));
    EXPECT_EQ(path, "");
    EXPECT_EQ(shell.Count("LocateProgramFile"), 2u);
}
