// The resource time the caches compare: a pack member's DOS stamp as local time, a loose file's own time, and no time
// for a name found nowhere.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>
#include <zip.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "core/DebugLog.h"
#include "resources/BaseResourcesManager.h"
#include "scene/BaseLevelFiles.h"
#include "support/TempDir.h"

namespace
{

// Local time is UTC while the test runs.
class CLvlFilesUtcZone
{
public:
    CLvlFilesUtcZone()
    {
        const char* old = std::getenv("TZ");
        m_hadZone = old != nullptr;
        m_oldZone = m_hadZone ? old : "";
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ~CLvlFilesUtcZone()
    {
        if (m_hadZone)
        {
            setenv("TZ", m_oldZone.c_str(), 1);
        }
        else
        {
            unsetenv("TZ");
        }
        tzset();
    }
    CLvlFilesUtcZone(const CLvlFilesUtcZone&) = delete;
    CLvlFilesUtcZone& operator=(const CLvlFilesUtcZone&) = delete;

private:
    bool m_hadZone = false;
    std::string m_oldZone;
};

TEST(LevelFiles, ResourceTimeOfPackMembersAndLooseFiles)
{
    CLvlFilesUtcZone utc;
    qorcore::InitAllDebugSystemForConsole();
    qortest::TempDir dir;
    std::filesystem::create_directories(dir / "data");
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    resources->PushFolderResources(dir.Wide("data").c_str(), qorfile::RESOURCE_ALL);

    // 2023-03-10 14:20:18 in the DOS form: years from 1980, seconds halved.
    const uint32_t dos = (43u << 25) | (3u << 21) | (10u << 16) | (14u << 11) | (20u << 5) | 9u;
    zipFile zip = zipOpen((dir / "pack.zip").c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    zip_fileinfo info{};
    info.dosDate = dos;
    ASSERT_EQ(zipOpenNewFileInZip(zip, "logic\\episode.xml", &info, nullptr, 0, nullptr, 0, nullptr, 0, 0), ZIP_OK);
    zipWriteInFileInZip(zip, "<a/>", 4);
    zipCloseFileInZip(zip);
    zipClose(zip, nullptr);
    ASSERT_TRUE(resources->InsertResourcesPack(dir.Wide("pack.zip").c_str(), L"", qorfile::RESOURCE_ALL, true));

    int64_t time = -1;
    EXPECT_TRUE(GetFileModificationTime(L"logic\\episode.xml", time));
    EXPECT_EQ(time, 1678458018);

    ASSERT_TRUE(qortest::WriteFileBytes(dir / "data/scene.xml", "<Level/>"));
    utimbuf stamp{1600000000, 1600000000};
    ASSERT_EQ(utime((dir / "data/scene.xml").c_str(), &stamp), 0);
    time = -1;
    EXPECT_TRUE(GetFileModificationTime(L"scene.xml", time));
    EXPECT_EQ(time, 1600000000);

    time = -1;
    EXPECT_FALSE(GetFileModificationTime(L"missing.xml", time));
    EXPECT_EQ(time, 0);

    qorfile::GlobalResourcesManagerDestroy();
    qorcore::DestroyGlobalDebugLogs();
}

} // namespace
