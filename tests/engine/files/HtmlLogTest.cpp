#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "files/BaseGlobalFilesManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using qortest::TempDir;

namespace
{
const char* kHeaderStart = "<html><head>\n"
                           "<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\">\n"
                           "<title>Log File</title></head><body>\n"
                           "<font face=\"Arial\" size=\"4\" color=\"#000000\"><b><u>Log File</u></b></font><br>\n";

std::string Line(const char* colour, const std::string& text)
{
    return std::string("<font face=\"Arial\" size=\"2\" color=\"") + colour + "\"><b>" + text + "</b></font><br>\n";
}

// The header's architecture and time lines vary by machine and moment.
std::string MaskHeader(const std::string& log)
{
    static const std::regex varying("<b>(Build Architecture|GMT|Local time): [^<]*</b>");
    return std::regex_replace(log, varying, "<b>$1: *</b>");
}

void Report(const char* tag, void (*add)(const char*), const wchar_t* text)
{
    qorcore::LockDebugLog(tag);
    qorcore::InitError(tag, L"%ls", text);
    qorcore::ErrorAddFileAndLine(tag, L"game\\Scene.cpp", 12);
    add(tag);
    qorcore::UnlockDebugLog(tag);
}
} // namespace

TEST(HtmlLog, LinesColoursAndFooter)
{
    TempDir dir;
    std::wstring folder = dir.Wide("");
    folder += L"/";
    qorcore::DestroyGlobalDebugLogs();
    qorcore::InitDebugSystem("", folder.c_str(), L"log.html", false, false, 0.0f);
    qorcore::InitDebugSystem("S", folder.c_str(), L"soundlog.html", false, false, 0.0f);

    Report("", &qorcore::AddDebugInfo, L"App path - <c:\\game> & \"more\"");
    Report("", &qorcore::AddDebugError, L"CBaseMeshManager::LoadMeshEx. No find file x.qorm");
    Report("", &qorcore::AddDebugWarning, L"caf\xE9");
    Report("S", &qorcore::AddDebugInfo, L"sound line");
    qorcore::AddDebugLineBreak("");
    qorcore::DestroyGlobalDebugLogs();

    std::string expected = std::string(kHeaderStart) + Line("#000000", "Build Architecture: *") +
                           Line("#000000", "GMT: *") + Line("#000000", "Local time: *") +
                           Line("#000000", "App path - &lt;c:\\game&gt; &amp; &quot;more&quot;") +
                           Line("#FF0000", "ERROR: CBaseMeshManager::LoadMeshEx. No find file x.qorm") +
                           Line("#00FF00", "File: game\\Scene.cpp Line: 12") + Line("#E7651A", "WARNING: caf\xC3\xA9") +
                           Line("#00FF00", "File: game\\Scene.cpp Line: 12") + "\n</body></html>";
    EXPECT_EQ(MaskHeader(qortest::ReadFileBytes(dir / "log.html")), expected);
    std::string sound = qortest::ReadFileBytes(dir / "soundlog.html");
    EXPECT_NE(sound.find(Line("#000000", "sound line")), std::string::npos);
    EXPECT_EQ(sound.substr(sound.size() - 14), "</body></html>");
    qorfile::GlobalFilesManagerDestroy();
}

TEST(HtmlLog, ReinitialisingEmptiesTheFileAndStoppedChannelsWriteNoMore)
{
    TempDir dir;
    std::wstring folder = dir.Wide("");
    qorcore::DestroyGlobalDebugLogs();
    qorcore::InitDebugSystem("", folder.c_str(), L"log.html", false, false, 0.0f);
    Report("", &qorcore::AddDebugInfo, L"first run");
    qorcore::InitDebugSystem("", folder.c_str(), L"log.html", false, false, 0.0f);
    Report("", &qorcore::AddDebugInfo, L"second run");
    auto channel = qorcore::GetDebugSystem("");
    channel->StopLogging();
    channel->StopLogging();
    Report("", &qorcore::AddDebugInfo, L"after stop");
    std::string log = qortest::ReadFileBytes(dir / "log.html");
    EXPECT_EQ(log.find("first run"), std::string::npos);
    EXPECT_NE(log.find("second run"), std::string::npos);
    EXPECT_EQ(log.find("after stop"), std::string::npos);
    EXPECT_EQ(log.find("</body></html>"), log.size() - 14);
    EXPECT_EQ(log.find("<html>"), log.rfind("<html>"));
    qorcore::DestroyGlobalDebugLogs();
    qorfile::GlobalFilesManagerDestroy();
}

// A log file that stops taking lines (here its name leads to a device that is always full, as a full disk is) never
// reports its own failure into itself: the files layer's "Write failed" about the log went back into the same log,
// which failed again, until the stack overflowed. The standard error hears of it once, the lines meanwhile are lost
// and nothing else is, and the first line that can be written again says so once and lands in the file.
TEST(HtmlLog, ALogThatCannotBeWrittenIsToldOnceAndNeverRecurses)
{
    TempDir dir;
    const std::filesystem::path log = dir / "log.html";
    qorcore::DestroyGlobalDebugLogs();
    qorcore::InitDebugSystem("", dir.Wide("").c_str(), L"log.html", false, false, 0.0f);
    Report("", &qorcore::AddDebugInfo, L"before");
    const std::string path = qorcore::WideToUtf8String(qorcore::GetDebugSystem("")->GetFilePath());
    const std::string before = qortest::ReadFileBytes(log);
    ASSERT_NE(before.find("before"), std::string::npos);

    std::filesystem::remove(log);
    std::filesystem::create_symlink("/dev/full", log);
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 5; ++i)
    {
        Report("", &qorcore::AddDebugError, L"lost error");
        Report("", &qorcore::AddDebugInfo, L"lost info");
        qorcore::AddDebugLineBreak("");
    }
    const std::string failing = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(qortest::CountOf(failing, "The log file cannot be written (No space left on device); the game goes on "
                                        "and tries again with each line - " +
                                            path + "\n"),
              1u)
        << failing;
    EXPECT_EQ(qortest::CountOf(failing, "\n"), 1u) << failing;

    std::filesystem::remove(log);
    ASSERT_TRUE(qortest::WriteFileBytes(log, before));
    ::testing::internal::CaptureStderr();
    Report("", &qorcore::AddDebugInfo, L"after");
    Report("", &qorcore::AddDebugInfo, L"after again");
    const std::string again = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(again, "The log file can be written again - " + path + "\n");
    qorcore::DestroyGlobalDebugLogs();
    const std::string text = qortest::ReadFileBytes(log);
    EXPECT_EQ(text.rfind(before, 0), 0u);
    EXPECT_EQ(text.substr(before.size()), Line("#000000", "after") + Line("#000000", "after again") + "</body></html>");
    qorfile::GlobalFilesManagerDestroy();
}

// A log file that cannot be made at the start (its folder is not there yet) is told once and made, header first, by
// the first line after it can be; the lines before are lost, and a channel stopped before that writes no footer.
TEST(HtmlLog, ALogThatCannotBeMadeIsMadeByTheFirstLineThatCan)
{
    TempDir dir;
    const std::string folder = dir / "later";
    qorcore::DestroyGlobalDebugLogs();
    ::testing::internal::CaptureStderr();
    qorcore::InitDebugSystem("", dir.Wide("later/").c_str(), L"log.html", false, false, 0.0f);
    Report("", &qorcore::AddDebugInfo, L"lost");
    const std::string failing = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(qortest::CountOf(failing, "The log file cannot be written"), 1u) << failing;
    EXPECT_EQ(qortest::CountOf(failing, "\n"), 1u) << failing;

    ASSERT_TRUE(std::filesystem::create_directory(folder));
    ::testing::internal::CaptureStderr();
    Report("", &qorcore::AddDebugInfo, L"kept");
    const std::string again = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(qortest::CountOf(again, "The log file can be written again"), 1u) << again;
    qorcore::DestroyGlobalDebugLogs();
    const std::string text = qortest::ReadFileBytes(folder + "/log.html");
    EXPECT_EQ(text.rfind(kHeaderStart, 0), 0u) << text;
    EXPECT_EQ(text.find("lost"), std::string::npos);
    EXPECT_NE(text.find(Line("#000000", "kept")), std::string::npos) << text;
    EXPECT_EQ(text.find("</body></html>"), text.size() - 14);

    // Never made at all: stopped without a footer (which would make the file without its header).
    const std::string never = dir / "never";
    ::testing::internal::CaptureStderr();
    qorcore::InitDebugSystem("", dir.Wide("never/").c_str(), L"log.html", false, false, 0.0f);
    ASSERT_TRUE(std::filesystem::create_directory(never));
    qorcore::DestroyGlobalDebugLogs();
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists(never + "/log.html"));
    qorfile::GlobalFilesManagerDestroy();
}
