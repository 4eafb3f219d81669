#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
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
