// Showing a folder of the documents: the refusals, which every backend shares, on the XDG backend; the stand-in
// opener started by that backend (found first on PATH, in this test's environment only) and the arguments it
// received; and the recording backend's journal.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "shell/ShellPlatformNull.h"
#include "shell/ShellPlatformXdg.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

using namespace qorplatform;
using EOpen = CShellPlatform::EOpenFolder;

namespace
{

// HOME and the XDG settings pointing into a temporary folder (documents: <temp>/home/Documents), and the variables
// put back afterwards.
class OpenFolderXdg : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetOpenerEnv("HOME", (dir / "home").c_str());
        SetOpenerEnv("XDG_CONFIG_HOME", (dir / "config").c_str());
        std::filesystem::create_directories(documents + "/Art/Wallpapers");
        ASSERT_TRUE(qortest::WriteFileBytes(documents + "/note.txt", "x"));
        std::filesystem::create_directories(dir / "outside");
        ASSERT_EQ(symlink((dir / "outside").c_str(), (documents + "/away").c_str()), 0);
    }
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
    void SetOpenerEnv(const std::string& name, const char* value)
    {
        if (m_saved.count(name) == 0)
        {
            const char* old = std::getenv(name.c_str());
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        setenv(name.c_str(), value, 1);
    }

    qortest::TempDir dir;
    const std::string documents = dir / "home/Documents";
    CShellPlatformXdg shell;

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

} // namespace

TEST_F(OpenFolderXdg, OnlyFoldersOfTheDocumentsAreOpened)
{
    // An empty PATH: a request that passes the checks would fail to start rather than open anything.
    SetOpenerEnv("PATH", (dir / "nothing").c_str());
    struct Case
    {
        const char* what;
        std::string path;
        EOpen expected;
    };
    const Case cases[] = {
        {"empty", "", EOpen::NotAbsolute},
        {"relative", "home/Documents", EOpen::NotAbsolute},
        {"relative with dot", "./Art", EOpen::NotAbsolute},
        {"dot-dot out", documents + "/../..", EOpen::DotDot},
        {"dot-dot back in", documents + "/Art/../Art", EOpen::DotDot},
        {"dot-dot at the end", documents + "/Art/..", EOpen::DotDot},
        {"a file", documents + "/note.txt", EOpen::NotFolder},
        {"missing", documents + "/Nothing", EOpen::NotFolder},
        {"outside", dir / "outside", EOpen::OutsideDocuments},
        {"a neighbour sharing the prefix", dir / "home/DocumentsOld", EOpen::OutsideDocuments},
        {"root", "/", EOpen::OutsideDocuments},
        {"a link inside leading out", documents + "/away", EOpen::OutsideDocuments},
        // Accepted by the checks; no opener on PATH.
        {"the documents", documents, EOpen::StartFailed},
        {"inside, trailing separator", documents + "/Art/", EOpen::StartFailed},
    };
    std::filesystem::create_directories(dir / "home/DocumentsOld");
    for (const Case& c : cases)
    {
        EXPECT_EQ(shell.OpenFolder(c.path), c.expected) << c.what;
    }
    EXPECT_STREQ(CShellPlatform::OpenFolderText(EOpen::OutsideDocuments), "outside the documents folder");
}

TEST_F(OpenFolderXdg, TheOpenerGetsTheFolderAsItsOneArgument)
{
    const char* openerDir = std::getenv("QOR_TEST_OPENER_DIR");
    ASSERT_NE(openerDir, nullptr) << "QOR_TEST_OPENER_DIR is not set";
    const char* path = std::getenv("PATH");
    SetOpenerEnv("PATH", (std::string(openerDir) + ":" + (path != nullptr ? path : "")).c_str());
    const std::string out = dir / "opened.txt";
    SetOpenerEnv("QOR_TEST_OPENER_OUT", out.c_str());

    // The resolved path is handed on: the temporary folder may itself lie behind a link.
    const std::string real = std::filesystem::canonical(documents).string();
    struct Case
    {
        std::string path;
        std::string argument;
    };
    const Case cases[] = {
        {documents, real},
        {documents + "/Art/Wallpapers", real + "/Art/Wallpapers"},
        {documents + "/./Art", real + "/Art"},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove(out);
        ASSERT_EQ(shell.OpenFolder(c.path), EOpen::Opened) << c.path;
        ASSERT_TRUE(qortest::WaitFor([&] { return qortest::FileExists(out); })) << c.path;
        EXPECT_EQ(qortest::ReadFileBytes(out), c.argument + "\n") << c.path;
    }
    // Ended openers are reaped, without waiting for them, when the next one starts: once the earlier ones have
    // ended, only the newest remains. Each pass waits longer than the one before, so that on a busy machine an
    // opener slower than one pause still ends before the next start.
    EXPECT_GE(shell.GetRunningOpeners(), 1u);
    bool reaped = false;
    const auto end = std::chrono::steady_clock::now() + qortest::kGenerousDeadline;
    for (int pause = 300; !reaped && std::chrono::steady_clock::now() < end; pause += 300)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        ASSERT_EQ(shell.OpenFolder(documents), EOpen::Opened);
        reaped = shell.GetRunningOpeners() == 1;
    }
    EXPECT_TRUE(reaped);
}

TEST(OpenFolderNull, JournalOfRequestsThatPassTheChecks)
{
    qortest::TempDir dir;
    std::filesystem::create_directories(dir / "docs/sub");
    CShellPlatformNull shell;
    shell.documentsFolder = dir / "docs";
    EXPECT_EQ(shell.OpenFolder(dir / "docs/sub"), EOpen::Opened);
    EXPECT_EQ(shell.OpenFolder("docs"), EOpen::NotAbsolute);
    EXPECT_EQ(shell.OpenFolder(dir.Path()), EOpen::OutsideDocuments);
    const std::string real = std::filesystem::canonical(dir / "docs").string();
    EXPECT_EQ(shell.Count("StartFolderOpener"), 1u);
    EXPECT_EQ(shell.Count("StartFolderOpener " + real + "/sub"), 1u);

    shell.failing.insert("StartFolderOpener");
    EXPECT_EQ(shell.OpenFolder(dir / "docs"), EOpen::StartFailed);
    shell.failing = {"LocateDocumentsFolder"};
    EXPECT_EQ(shell.OpenFolder(dir / "docs"), EOpen::NoDocuments);
    EXPECT_EQ(shell.Count("StartFolderOpener"), 2u);
}

TEST_F(OpenFolderXdg, AWebAddressGoesToTheOpenerAsItsOneArgument)
{
    const char* openerDir = std::getenv("QOR_TEST_OPENER_DIR");
    ASSERT_NE(openerDir, nullptr) << "QOR_TEST_OPENER_DIR is not set";
    const char* path = std::getenv("PATH");
    SetOpenerEnv("PATH", (std::string(openerDir) + ":" + (path != nullptr ? path : "")).c_str());
    const std::string out = dir / "opened.txt";
    SetOpenerEnv("QOR_TEST_OPENER_OUT", out.c_str());

    // A refused address starts nothing.
    EXPECT_FALSE(shell.OpenWebLink("file:///etc/passwd"));
    EXPECT_EQ(shell.GetRunningOpeners(), 0u);

    const std::string address = "https://example.org/page?a=1&b=$(x)";
    ASSERT_TRUE(shell.OpenWebLink(address));
    ASSERT_TRUE(qortest::WaitFor([&] { return qortest::FileExists(out); }));
    EXPECT_EQ(qortest::ReadFileBytes(out), address + "\n");
}
