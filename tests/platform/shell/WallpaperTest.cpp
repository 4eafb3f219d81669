// The desktop wallpaper: the checks every backend shares (on the recording backend), the settings tool's calls as
// data, the desktop choice, and the outcome mapping of the XDG backend with the tool replaced by `true`, `false` or
// a missing program, so no real desktop is ever touched.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/ShellPlatformNull.h"
#include "shell/ShellPlatformXdg.h"
#include "support/TempDir.h"

using namespace qorplatform;
using EWallpaper = CShellPlatform::EWallpaper;

namespace
{

// Environment variables set for one test and put back afterwards.
class CEnvironment
{
public:
    ~CEnvironment()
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
    void Set(const std::string& name, const char* value)
    {
        if (m_saved.count(name) == 0)
        {
            const char* old = std::getenv(name.c_str());
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value != nullptr)
        {
            setenv(name.c_str(), value, 1);
        }
        else
        {
            unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

} // namespace

TEST(WallpaperCalls, UriEncodingAndArgumentVectors)
{
    const std::pair<std::string, std::string> uris[] = {
        {"/home/u/Documents/P_wallpaper_07_1280x800.jpg", "file:///home/u/Documents/P_wallpaper_07_1280x800.jpg"},
        {"/home/u/My Pictures/a b.jpg", "file:///home/u/My%20Pictures/a%20b.jpg"},
        {"/d/100%;#?&'$\"x.jpg", "file:///d/100%25%3B%23%3F%26%27%24%22x.jpg"},
        {"/d/\xc3\xa9t\xc3\xa9~-_.jpg", "file:///d/%C3%A9t%C3%A9~-_.jpg"},
    };
    for (const auto& [path, uri] : uris)
    {
        EXPECT_EQ(CShellPlatformXdg::FileUri(path), uri) << path;
    }

    const std::string schema = "org.gnome.desktop.background";
    const std::vector<std::vector<std::string>> expected = {
        {"tool", "set", schema, "picture-uri", "file:///d/a%20b.jpg"},
        {"tool", "set", schema, "picture-uri-dark", "file:///d/a%20b.jpg"},
        {"tool", "set", schema, "picture-options", "stretched"},
    };
    EXPECT_EQ(CShellPlatformXdg::WallpaperCalls("tool", "/d/a b.jpg"), expected);
}

TEST(WallpaperCalls, DesktopChoice)
{
    const std::pair<const char*, bool> cases[] = {
        {"GNOME", true},          {"ubuntu:GNOME", true}, {"Unity", true},  {"unity:Unity7:ubuntu", true},
        {"gnome-classic:GNOME", true}, {"KDE", false},    {"XFCE", false},  {"GNOME-Flashback", false},
        {"", false},              {nullptr, false},
    };
    for (const auto& [value, settings] : cases)
    {
        EXPECT_EQ(CShellPlatformXdg::IsSettingsDesktop(value), settings) << (value ? value : "(unset)");
    }
}

TEST(WallpaperCalls, RunWaitedReportsExitCodesAndKillsOverruns)
{
    EXPECT_EQ(CShellPlatformXdg::RunWaited({"true"}, 2000), 0);
    EXPECT_EQ(CShellPlatformXdg::RunWaited({"false"}, 2000), 1);
    EXPECT_EQ(CShellPlatformXdg::RunWaited({"/nonexistent/qor-no-such-tool"}, 2000),
              CShellPlatformXdg::kRunNotStarted);
    EXPECT_EQ(CShellPlatformXdg::RunWaited({}, 2000), CShellPlatformXdg::kRunNotStarted);
    EXPECT_EQ(CShellPlatformXdg::RunWaited({"sleep", "5"}, 50), CShellPlatformXdg::kRunKilled);
}

// The documents folder of a temporary home, a picture inside it, and the desktop variables of the test's choice.
class WallpaperXdg : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env.Set("HOME", (dir / "home").c_str());
        env.Set("XDG_CONFIG_HOME", (dir / "config").c_str());
        std::filesystem::create_directories(documents + "/Game");
        ASSERT_TRUE(qortest::WriteFileBytes(picture, "jpg"));
    }

    qortest::TempDir dir;
    CEnvironment env;
    const std::string documents = dir / "home/Documents";
    const std::string picture = documents + "/Game/P_wallpaper_01_1280x800.jpg";
    CShellPlatformXdg shell;
};

TEST_F(WallpaperXdg, OutcomeByDesktopAndTool)
{
    struct SCase
    {
        const char* desktop;
        const char* program;
        EWallpaper result;
    };
    const SCase cases[] = {
        {"ubuntu:GNOME", "true", EWallpaper::Set},
        {"Unity", "true", EWallpaper::Set},
        {"GNOME", "false", EWallpaper::Failed},
        {"GNOME", "/nonexistent/qor-no-such-tool", EWallpaper::NotAvailable},
        {"KDE", "true", EWallpaper::NotAvailable},
        {nullptr, "true", EWallpaper::NotAvailable},
    };
    for (const SCase& c : cases)
    {
        env.Set("XDG_CURRENT_DESKTOP", c.desktop);
        shell.SetSettingsProgram(c.program);
        EXPECT_EQ(shell.SetDesktopWallpaper(picture), c.result)
            << (c.desktop ? c.desktop : "(unset)") << " " << c.program;
    }
}

TEST(WallpaperChecks, OnlyFilesOfTheDocumentsReachTheBackend)
{
    qortest::TempDir dir;
    const std::string documents = dir / "docs";
    std::filesystem::create_directories(documents + "/Game/Folder.jpg");
    std::filesystem::create_directories(dir / "outside");
    ASSERT_TRUE(qortest::WriteFileBytes(documents + "/Game/a.jpg", "jpg"));
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "outside/b.jpg", "jpg"));
    ASSERT_EQ(symlink((dir / "outside/b.jpg").c_str(), (documents + "/Game/link.jpg").c_str()), 0);

    CShellPlatformNull shell;
    shell.documentsFolder = documents;
    shell.wallpaperAnswer = EWallpaper::Set;
    const std::string refused[] = {
        "",
        "docs/Game/a.jpg",
        dir / "outside/b.jpg",
        documents + "/Game/link.jpg",
        documents + "/Game/Folder.jpg",
        documents + "/Game/missing.jpg",
        documents + "/Game/../Game/a.jpg",
    };
    for (const std::string& path : refused)
    {
        EXPECT_EQ(shell.SetDesktopWallpaper(path), EWallpaper::Failed) << path;
    }
    EXPECT_EQ(shell.Count("ApplyWallpaper"), 0u);

    for (EWallpaper answer : {EWallpaper::Set, EWallpaper::NotAvailable, EWallpaper::Failed})
    {
        shell.wallpaperAnswer = answer;
        EXPECT_EQ(shell.SetDesktopWallpaper(documents + "/Game/a.jpg"), answer);
    }
    ASSERT_EQ(shell.Count("ApplyWallpaper"), 3u);
    EXPECT_EQ(shell.calls.back(), "ApplyWallpaper " + std::filesystem::canonical(documents + "/Game/a.jpg").string());

    shell.documentsFolder.clear();
    EXPECT_EQ(shell.SetDesktopWallpaper(documents + "/Game/a.jpg"), EWallpaper::Failed);
}
