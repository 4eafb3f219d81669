#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/DebugLog.h"

using namespace qorcore;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace
{
class LogChannels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DestroyGlobalDebugLogs();
        InitAllDebugSystemForConsole();
    }
    void TearDown() override { DestroyGlobalDebugLogs(); }
};

void Report(const char* tag, void (*add)(const char*), const wchar_t* text, int line = 7)
{
    LockDebugLog(tag);
    InitError(tag, L"%ls", text);
    ErrorAddFileAndLine(tag, L"src\\File.cpp", line);
    add(tag);
    UnlockDebugLog(tag);
}
} // namespace

TEST_F(LogChannels, PrefixesAndFileLines)
{
    struct Case
    {
        void (*add)(const char*);
        const char* expected;
    };
    const Case cases[] = {
        {&AddDebugInfo, "INFO: caf\xC3\xA9\n"},
        {&AddDebugMessage, "caf\xC3\xA9\n"},
        {&AddDebugError, "ERROR: caf\xC3\xA9\nFile: src\\File.cpp Line: 7\n"},
        {&AddDebugWarning, "WARNING: caf\xC3\xA9\nFile: src\\File.cpp Line: 7\n"},
    };
    for (const Case& c : cases)
    {
        CaptureStdout();
        Report("", c.add, L"caf\xE9");
        EXPECT_EQ(GetCapturedStdout(), c.expected);
    }

    // The narrow and second wide entries are separate from the wide one.
    CaptureStdout();
    LockDebugLog("");
    InitErrorA("", "narrow %d", 5);
    ErrorAddFileAndLineA("", "n.cpp", 3);
    InitErrorW("", L"second %ls", L"wide");
    ErrorAddFileAndLineW("", L"w.cpp", 4);
    AddDebugErrorA("");
    AddDebugWarningW("");
    AddDebugInfo(""); // the wide entry still holds the last plain report
    UnlockDebugLog("");
    EXPECT_EQ(GetCapturedStdout(), "ERROR: narrow 5\nFile: n.cpp Line: 3\n"
                                   "WARNING: second wide\nFile: w.cpp Line: 4\n"
                                   "INFO: caf\xC3\xA9\n");
}

TEST_F(LogChannels, TagsRouteToTheirChannels)
{
    struct Case
    {
        const char* tag;
        const char* channelTag;
    };
    const Case cases[] = {{"S", "S"}, {"Sound", "S"}, {"V", "V"}, {"Vid", "V"}, {"", ""}, {nullptr, ""}, {"X", ""}};
    for (const Case& c : cases)
    {
        std::wstring text = L"routed";
        InitError(c.tag, L"%ls", text.c_str());
        EXPECT_STREQ(GetDebugError(c.channelTag)->m_szText, L"routed") << (c.tag ? c.tag : "(null)");
        InitError(c.channelTag, L"%ls", L"");
    }
    EXPECT_NE(GetDebugSystem("S").get(), GetDebugSystem("").get());
    EXPECT_NE(GetDebugSystem("V").get(), GetDebugSystem("S").get());
    EXPECT_EQ(GetDebugSystem("X").get(), GetDebugSystem("").get());
}

TEST_F(LogChannels, TextsAreKeptAsTheyAreAndCut)
{
    CaptureStdout();
    Report("", &AddDebugInfo, L"100% done %s");
    std::wstring longText(999, L'a');
    longText[992] = L'b';
    Report("", &AddDebugError, longText.c_str());
    std::string out = GetCapturedStdout();
    std::string expected = "INFO: 100% done %s\nERROR: " + std::string(992, 'a') + "\nFile: src\\File.cpp Line: 7\n";
    EXPECT_EQ(out, expected);

    // A message longer than the record is cut to 999 characters.
    std::wstring tooLong(3000, L'z');
    InitError("", L"%ls", tooLong.c_str());
    EXPECT_EQ(std::wstring(GetDebugError("")->m_szText).size(), 999u);
}

TEST_F(LogChannels, SwitchesSuspendTheirPartOfTheOutput)
{
    CaptureStdout();
    {
        CLockWriteSystemLog quiet;
        Report("", &AddDebugInfo, L"hidden");
        EXPECT_EQ(GetDebugSystem("")->GetDisableSystemLogCount(), 1);
    }
    {
        CLockWriteFileLog noFile("Sound");
        EXPECT_EQ(GetDebugSystem("S")->GetDisableFileLogCount(), 1);
        Report("S", &AddDebugInfo, L"console still");
    }
    EXPECT_EQ(GetDebugSystem("S")->GetDisableFileLogCount(), 0);
    {
        CLockWriteLog off("X"); // "X" selects the default channel, and so does its destructor
        EXPECT_EQ(GetDebugSystem("")->GetDisableLogCount(), 1);
        Report("", &AddDebugError, L"nothing");
        AddDebugLineBreak("");
    }
    EXPECT_EQ(GetDebugSystem("")->GetDisableLogCount(), 0);
    AddDebugLineBreak("V");
    EXPECT_EQ(GetCapturedStdout(), "INFO: console still\n\n");
}

TEST_F(LogChannels, DestroyedOrUnknownChannelsWriteNothing)
{
    DestroyGlobalDebugLogs();
    CaptureStdout();
    Report("", &AddDebugError, L"after destroy");
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(GetDebugSystem(""), nullptr);
    EXPECT_NE(GetDebugError(""), nullptr); // the record alone is made by InitError

    InitDebugSystem("X", nullptr, L"log.html", false, false, 0.0f);
    EXPECT_EQ(GetDebugSystem(""), nullptr);
    InitDebugSystem("S", L"folder\\", L"soundlog.html", false, false, 0.0f);
    ASSERT_NE(GetDebugSystem("S"), nullptr);
    EXPECT_FALSE(GetDebugSystem("S")->GetOutputToConsole());
    EXPECT_STREQ(GetDebugSystem("S")->GetFilePath(), L"folder\\soundlog.html");
    EXPECT_EQ(GetDebugTimer("X"), 0.0f);
}

TEST_F(LogChannels, LoggerWritesItsEndTextVerbatim)
{
    CaptureStdout();
    {
        CDebugLogger logger("end %d %s");
        logger.AddLog("start %d", 1);
        logger.AddLog(L"wide %ls", L"\x20AC");
    }
    {
        CDebugLogger logger(L"");
        logger.SetEndLog(L"finished %d", 2);
    }
    EXPECT_EQ(GetCapturedStdout(), "INFO: start 1\nINFO: wide \xE2\x82\xAC\nINFO: end %d %s\nINFO: finished 2\n");
}

TEST_F(LogChannels, ConcurrentReportsOnAllChannelsStayWhole)
{
    const char* tags[] = {"", "S", "V"};
    constexpr int kThreads = 6;
    constexpr int kReports = 150;
    CaptureStdout();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [t, &tags]
            {
                const char* tag = tags[t % 3];
                for (int i = 0; i < kReports; ++i)
                {
                    LockDebugLog(tag);
                    InitError(tag, L"t%d n%d", t, i);
                    ErrorAddFileAndLine(tag, L"f", t);
                    AddDebugInfo(tag);
                    UnlockDebugLog(tag);
                    CLockWriteFileLog noFile(tag);
                }
            });
    }
    for (auto& th : threads)
    {
        th.join();
    }
    std::istringstream lines(GetCapturedStdout());
    std::set<std::string> seen;
    std::string line;
    while (std::getline(lines, line))
    {
        seen.insert(line);
    }
    EXPECT_EQ(seen.size(), size_t(kThreads * kReports));
    EXPECT_TRUE(seen.count("INFO: t5 n149"));
    for (const char* tag : tags)
    {
        EXPECT_EQ(GetDebugSystem(tag)->GetDisableFileLogCount(), 0);
    }
}
