#include <gtest/gtest.h>

#include <unzip.h>

#include <ctime>
#include <filesystem>

#include "engine/fileutils/FileUtilsFixture.h"
#include "files/ZipArchiveWriter.h"

using namespace qorfile;
using qortest::FileExists;
using qortest::ReadFileBytes;

namespace
{
struct SReadEntry
{
    std::string name;
    std::string data;
    unz_file_info info{};
    bool crcOk = false;
};

// Every entry of a zip, read back with the zip library alone.
std::vector<SReadEntry> ReadZip(const std::string& path)
{
    std::vector<SReadEntry> entries;
    unzFile zip = unzOpen64(path.c_str());
    if (zip == nullptr)
    {
        return entries;
    }
    for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip))
    {
        SReadEntry entry;
        char name[512] = {};
        unzGetCurrentFileInfo(zip, &entry.info, name, sizeof(name), nullptr, 0, nullptr, 0);
        entry.name = name;
        if (unzOpenCurrentFile(zip) == UNZ_OK)
        {
            char chunk[4096];
            int n = 0;
            while ((n = unzReadCurrentFile(zip, chunk, sizeof(chunk))) > 0)
            {
                entry.data.append(chunk, static_cast<size_t>(n));
            }
            entry.crcOk = n == 0 && unzCloseCurrentFile(zip) == UNZ_OK;
        }
        entries.push_back(entry);
    }
    unzClose(zip);
    return entries;
}

std::string SampleBytes(size_t size)
{
    std::string out(size, '\0');
    uint32_t state = 12345;
    for (char& c : out)
    {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>('a' + ((state >> 16) % 11));
    }
    return out;
}

using ZipWriter = qortest::FileUtilsFixture;
} // namespace

TEST_F(ZipWriter, EntryNamesAndTheList)
{
    CBaseZipArchive zip;
    EXPECT_TRUE(zip.AddFile(L"C:\\saves\\a.dat", nullptr));
    EXPECT_FALSE(zip.AddFile(L"C:\\other\\a.dat", nullptr)); // a.dat is taken
    EXPECT_TRUE(zip.AddFile(L"C:\\other\\a.dat", L"b.dat"));
    EXPECT_TRUE(zip.AddFile("/saves/A.dat", nullptr)); // letter case makes another name
    EXPECT_TRUE(zip.AddFile("plain", nullptr));
    EXPECT_FALSE(zip.AddFile(static_cast<const char*>(nullptr), "x"));
    EXPECT_FALSE(zip.AddFile(static_cast<const wchar_t*>(nullptr), nullptr));
    EXPECT_FALSE(zip.AddFile(L"", nullptr));

    EXPECT_FALSE(zip.RemoveFile("never.dat"));
    EXPECT_TRUE(zip.RemoveFile(L"plain"));
    EXPECT_FALSE(zip.RemoveFile(L"plain"));

    CBaseZipArchive copy(zip);
    EXPECT_TRUE(copy.RemoveFile("A.dat")); // the copy has its own list
    EXPECT_TRUE(zip.RemoveFile("A.dat"));

    zip.ClearAllFiles();
    const std::string path = dir / "empty.zip";
    EXPECT_FALSE(zip.CreateZip(path.c_str()));
    EXPECT_FALSE(FileExists(path));
}

TEST_F(ZipWriter, ArchiveReadsBackByteForByte)
{
    const std::string big = SampleBytes(200000); // several chunks of the copy
    Make("saves/b.dat", big);
    Make("saves/a.dat", "small save");
    Make("saves/A.dat", "other case");
    Make("saves/empty.dat", "");
    Make("root/by-name.dat", "found through the roots");

    CBaseZipArchive zip;
    for (const char* name : {"b.dat", "a.dat", "A.dat", "empty.dat"})
    {
        ASSERT_TRUE(zip.AddFile(dir.Wide(std::string("saves/") + name).c_str(), nullptr));
    }
    ASSERT_TRUE(zip.AddFile(L"by-name.dat", L"sub/resource.dat"));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"A.dat", "other case"},
        {"a.dat", "small save"},
        {"b.dat", big},
        {"empty.dat", ""},
        {"sub/resource.dat", "found through the roots"},
    };

    // The same writer twice: the list stays, the sources are read anew.
    for (bool wide : {true, false})
    {
        const std::string path = dir / (wide ? "wide.zip" : "narrow.zip");
        std::time_t before = std::time(nullptr);
        ASSERT_TRUE(wide ? zip.CreateZip(dir.Wide(wide ? "wide.zip" : "narrow.zip").c_str())
                         : zip.CreateZip(path.c_str()));
        std::time_t after = std::time(nullptr);

        std::vector<SReadEntry> entries = ReadZip(path);
        ASSERT_EQ(entries.size(), expected.size()) << path;
        for (size_t i = 0; i < expected.size(); ++i)
        {
            const SReadEntry& e = entries[i];
            EXPECT_EQ(e.name, expected[i].first);
            EXPECT_TRUE(e.data == expected[i].second) << e.name;
            EXPECT_TRUE(e.crcOk) << e.name;
            EXPECT_EQ(e.info.compression_method, 8u) << e.name;
            EXPECT_EQ(e.info.version_needed, 20u) << e.name;
            EXPECT_EQ(e.info.flag, 0u) << e.name;

            std::tm stamp{};
            stamp.tm_year = static_cast<int>(e.info.tmu_date.tm_year) - 1900;
            stamp.tm_mon = static_cast<int>(e.info.tmu_date.tm_mon);
            stamp.tm_mday = static_cast<int>(e.info.tmu_date.tm_mday);
            stamp.tm_hour = static_cast<int>(e.info.tmu_date.tm_hour);
            stamp.tm_min = static_cast<int>(e.info.tmu_date.tm_min);
            stamp.tm_sec = static_cast<int>(e.info.tmu_date.tm_sec);
            std::time_t written = timegm(&stamp); // the stamp is the writing time in UTC (2-second steps)
            EXPECT_GE(written, before - 2) << e.name;
            EXPECT_LE(written, after) << e.name;
        }
    }
    EXPECT_EQ(List(""), (std::vector<std::string>{"narrow.zip", "root", "saves", "wide.zip"}));
}

TEST_F(ZipWriter, FailureLeavesNoArchive)
{
    Make("saves/a.dat", "a");
    Make("saves/z.dat", "z");
    Make("out/old.zip", "an earlier archive");
    ASSERT_TRUE(qortest::WritePlainZip(dir / "data.pak", {{"damaged.dat", "cut short", 5000}}));
    ASSERT_TRUE(manager->InsertResourcesPack(E("data.pak").c_str(), L"", RESOURCE_ALL, true));
    struct Case
    {
        const char* what;
        std::wstring badSource; // added beside the two good ones
        std::string target;
    };
    const Case cases[] = {
        {"missing last source", dir.Wide("saves/zz-missing.dat"), "out/new.zip"},
        {"missing middle source", dir.Wide("saves/m-missing.dat"), "out/new.zip"},
        {"damaged pack member", L"damaged.dat", "out/new.zip"},
        {"earlier archive kept", dir.Wide("saves/m-missing.dat"), "out/old.zip"},
        {"folder missing", L"", "nowhere/new.zip"},
    };
    for (const Case& c : cases)
    {
        CBaseZipArchive zip;
        zip.AddFile(dir.Wide("saves/a.dat").c_str(), nullptr);
        zip.AddFile(dir.Wide("saves/z.dat").c_str(), nullptr);
        if (!c.badSource.empty())
        {
            zip.AddFile(c.badSource.c_str(), nullptr);
        }
        EXPECT_FALSE(zip.CreateZip(dir.Wide(c.target).c_str())) << c.what;
        EXPECT_EQ(List("out"), (std::vector<std::string>{"old.zip"})) << c.what;
        EXPECT_EQ(ReadFileBytes(dir / "out/old.zip"), "an earlier archive") << c.what;
    }
    CBaseZipArchive relative;
    relative.AddFile(dir.Wide("saves/a.dat").c_str(), nullptr);
    EXPECT_FALSE(relative.CreateZip(L"relative.zip"));
    EXPECT_FALSE(FileExists("relative.zip"));
}
