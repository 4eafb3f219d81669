// Zip members opened by resource name through the resources manager and the files manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "core/Timer.h"
#include "engine/zip/ZipFixture.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/BaseZipFile.h"
#include "resources/BaseResourcesManager.h"
#include "resources/ZipResourcesManager.h"
#include "support/TempDir.h"

using namespace qorfile;
using qortest::TempDir;
using qortest::ZipEntry;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace
{
std::atomic<int64_t> g_now{0};

int64_t Now()
{
    return g_now.load();
}

class ZipEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::InitAllDebugSystemForConsole();
        g_now = 0;
        qorcore::SetTimeCounter(Now, 1000);
        resources = CGlobalResourcesManagerGetInstance();
        files = CGlobalFilesManagerGetInstance();
    }
    void TearDown() override
    {
        GlobalResourcesManagerDestroy();
        GlobalFilesManagerDestroy();
        qorcore::SetTimeCounter(nullptr, 0);
        qorcore::DestroyGlobalDebugLogs();
    }
    bool Mount(const std::string& zip, const wchar_t* root = L"")
    {
        return resources->InsertResourcesPack(dir.Wide(zip).c_str(), root, RESOURCE_ALL, true);
    }
    // The whole member read through the files manager as the type asks, or "<none>" when it does not open.
    std::string ReadAll(const wchar_t* name, unsigned type = 0, unsigned* typeOut = nullptr, int* closeResult = nullptr)
    {
        auto file = files->Open(type, name, FILE_OPEN_READ, RESOURCE_ALL);
        if (!file)
        {
            return "<none>";
        }
        if (typeOut)
        {
            *typeOut = file->GetType();
        }
        std::string bytes(file->Size(), '\0');
        bytes.resize(file->Read(bytes.data(), 1, static_cast<unsigned>(bytes.size())));
        int result = files->Close(file, false);
        if (closeResult)
        {
            *closeResult = result;
        }
        return bytes;
    }
    // A path below the temporary folder in the engine's form, as the resources manager gives it.
    std::wstring E(const std::string& relative) const
    {
        std::wstring path = dir.Wide(relative);
        std::replace(path.begin(), path.end(), L'/', L'\\');
        return path;
    }
    std::shared_ptr<CZipFS> IndexOf(const wchar_t* member)
    {
        void* handle = resources->GetResource(member, RESOURCE_ALL, true);
        SPackFileInfo info;
        bool ok = handle && resources->GetResourcePackFileInfo(handle, info);
        resources->CloseResource(handle);
        return ok ? info.m_zipFS : nullptr;
    }

    TempDir dir;
    CBaseResourcesManager* resources = nullptr;
    CBaseGlobalFilesManager* files = nullptr;
};
} // namespace

TEST_F(ZipEndToEnd, MembersReadTheirOriginalBytesPlainAndBuffered)
{
    std::vector<ZipEntry> entries = {
        {"data/textures/a.tga", qortest::SampleBytes(3000, 1)},
        {"data/textures/b.tga", qortest::SampleBytes(100, 2), 0},
        {"Data/Big.bin", qortest::SampleBytes(300000, 3)},
        {"readme.txt", "read me"},
    };
    ASSERT_TRUE(qortest::WriteZip(dir / "game.pak", entries));
    ASSERT_TRUE(Mount("game.pak"));
    for (unsigned type : {0u, FILE_TYPE_READ_FROM_BUFFER})
    {
        for (const ZipEntry& entry : entries)
        {
            std::wstring name = qorcore::Utf8ToWideString(entry.name);
            unsigned opened = 0;
            EXPECT_TRUE(ReadAll(name.c_str(), type, &opened) == entry.data) << entry.name;
            EXPECT_EQ(opened, type | FILE_TYPE_ZIP) << entry.name;
        }
        // Letter case and separators as data writes them.
        EXPECT_TRUE(ReadAll(L"DATA\\Textures\\A.TGA", type) == entries[0].data);
    }
    // A member file keeps its pack readable through its own reference after the pack is unmounted.
    auto held = files->Open(L"readme.txt", FILE_OPEN_READ, RESOURCE_ALL);
    ASSERT_TRUE(held);
    resources->ClearResourcesPack(RESOURCE_ALL);
    char text[7];
    EXPECT_EQ(held->Read(text, 1, 7), 7u);
    EXPECT_EQ(std::string(text, 7), "read me");
    EXPECT_EQ(files->Close(held, false), 0);
    EXPECT_EQ(ReadAll(L"readme.txt"), "<none>");
}

TEST_F(ZipEndToEnd, ReadAndSeekFollowTheMemberRules)
{
    const std::string ten = "0123456789";
    const std::string big = qortest::SampleBytes(5000, 9);
    ASSERT_TRUE(qortest::WriteZip(dir / "p.zip", {{"ten.bin", ten}, {"ten0.bin", ten, 0}, {"big.bin", big}}));
    ASSERT_TRUE(Mount("p.zip"));

    for (const wchar_t* name : {L"ten.bin", L"ten0.bin"})
    {
        auto file = files->Open(name, FILE_OPEN_READ, RESOURCE_ALL);
        ASSERT_TRUE(file) << name;
        char buffer[16] = {};
        EXPECT_EQ(file->Read(buffer, 4, 3), 2u); // 10 bytes delivered, two whole items
        EXPECT_EQ(std::string(buffer, 10), ten);
        EXPECT_EQ(file->Tell(), 10);
        EXPECT_EQ(file->Eof(), 1);
        EXPECT_EQ(file->Error(), -1);

        struct Step
        {
            int64_t offset;
            unsigned origin;
            int result;
            int64_t position;
        };
        const Step steps[] = {
            {0, 0, 0, 0},   {-4, 1, -1, 0}, // before the start: at 0
            {7, 0, 0, 7},   {-4, 1, 0, 3},  {2, 1, 0, 5}, {0, 1, 0, 5},    {0, 2, 0, 10},
            {-4, 1, 0, 6},  {-1, 2, -1, 6}, {3, 2, 0, 7}, {110, 0, 0, 10}, // past the end: at the end
            {4, 0, 0, 4},   {110, 2, 0, 0},                                // back past the start: at 0
            {-1, 0, -1, 0}, {5, 9, 0, 0},   {9, 0, 0, 9}, {2, 0, 0, 2},
        };
        for (const Step& s : steps)
        {
            EXPECT_EQ(file->Seek(s.offset, s.origin), s.result) << s.offset << "/" << s.origin;
            EXPECT_EQ(file->Tell(), s.position) << s.offset << "/" << s.origin;
        }
        char c = 0;
        EXPECT_EQ(file->Read(&c, 1, 1), 1u);
        EXPECT_EQ(c, '2');
        EXPECT_EQ(files->Close(file, false), 0);
    }

    // Forward seeks skip in pieces of the scratch buffer; backward ones start over.
    auto file = files->Open(L"big.bin", FILE_OPEN_READ, RESOURCE_ALL);
    ASSERT_TRUE(file);
    for (int64_t at : {3500, 100, 4990, 0, 2999})
    {
        char chunk[10];
        ASSERT_EQ(file->Seek(at, 0), 0);
        EXPECT_EQ(file->Read(chunk, 1, 10), 10u);
        EXPECT_EQ(std::string(chunk, 10), big.substr(static_cast<size_t>(at), 10)) << at;
    }
    EXPECT_EQ(file->Size(), 5000u);
    files->Close(file, false);

    // A closed member.
    CBaseZipFile closed;
    EXPECT_EQ(closed.Tell(), 0);
    EXPECT_EQ(closed.Size(), 0u);
    EXPECT_EQ(closed.Eof(), 0);
    EXPECT_EQ(closed.Error(), -1);
}

TEST_F(ZipEndToEnd, OpensOnlyPackResourcesForReading)
{
    ASSERT_TRUE(qortest::WriteZip(dir / "p.zip", {{"m.txt", "member"}}));
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "disk.txt", "disk"));
    ASSERT_TRUE(Mount("p.zip"));
    EXPECT_TRUE(resources->PushFolderResources(dir.Wide("").c_str(), RESOURCE_ALL));

    CBaseZipFile zip;
    EXPECT_FALSE(zip.Open(L"m.txt", FILE_OPEN_READ)); // no lookup: never by path
    EXPECT_TRUE(zip.Open(L"m.txt", FILE_OPEN_READ, RESOURCE_ALL));
    EXPECT_EQ(zip.Size(), 6u);
    EXPECT_EQ(zip.GetFullName(), E("p.zip") + L"\\m.txt");
    EXPECT_EQ(zip.Close(), 0);

    const std::pair<const wchar_t*, unsigned> refused[] = {{L"m.txt", FILE_OPEN_WRITE}, {L"disk.txt", FILE_OPEN_READ}};
    for (const auto& [name, mode] : refused)
    {
        void* handle = resources->GetResource(name, RESOURCE_ALL, true);
        ASSERT_NE(handle, nullptr) << name;
        CaptureStdout();
        EXPECT_FALSE(zip.OpenWithResource(handle, mode)) << name;
        EXPECT_NE(GetCapturedStdout().find("CBaseZipFile::Open. Unsupported open mode!!!"), std::string::npos);
        resources->CloseResource(handle);
    }
    // The files manager never picks a zip member for a disk file or for writing.
    EXPECT_EQ(files->GetTypeFileOpen(FILE_TYPE_READ_FROM_BUFFER, L"m.txt", FILE_OPEN_READ, RESOURCE_ALL), 0x00020002u);
    EXPECT_EQ(files->GetTypeFileOpen(FILE_TYPE_READ_FROM_BUFFER, L"m.txt", FILE_OPEN_WRITE, RESOURCE_ALL), 0u);
    EXPECT_EQ(files->GetTypeFileOpen(0, L"disk.txt", FILE_OPEN_READ, RESOURCE_ALL), FILE_TYPE_STREAM);
}

TEST_F(ZipEndToEnd, PackInsideAPackStoredOrDeflated)
{
    std::vector<ZipEntry> inner = {
        {"in/one.txt", qortest::SampleBytes(7000, 21)},
        {"in/two.bin", qortest::SampleBytes(40000, 22), 0},
        {"In/Three.txt", "three"},
    };
    std::string innerBytes = qortest::ZipBytes(inner);
    ASSERT_TRUE(qortest::WriteZip(
        dir / "outer.pak",
        {{"top.txt", "top"}, {"packs/stored.zip", innerBytes, 0}, {"packs/deflated.zip", innerBytes, 8}}));
    for (const wchar_t* pack : {L"packs\\stored.zip", L"Packs/DEFLATED.zip"})
    {
        ASSERT_TRUE(Mount("outer.pak")) << pack;
        ASSERT_TRUE(resources->InsertResourcesPack(pack, L"", RESOURCE_ALL, true)) << pack;
        for (unsigned type : {0u, FILE_TYPE_READ_FROM_BUFFER})
        {
            for (const ZipEntry& entry : inner)
            {
                std::wstring name = qorcore::Utf8ToWideString(entry.name);
                EXPECT_TRUE(ReadAll(name.c_str(), type) == entry.data) << pack << " " << entry.name;
            }
        }
        // Two members open at once: one on the pooled handle, one on a second handle of the pool.
        auto a = files->Open(L"in/one.txt", FILE_OPEN_READ, RESOURCE_ALL);
        auto b = files->Open(L"in/two.bin", FILE_OPEN_READ, RESOURCE_ALL);
        ASSERT_TRUE(a && b);
        std::string one(7000, '\0');
        std::string two(40000, '\0');
        EXPECT_EQ(b->Read(two.data(), 1, 40000), 40000u);
        EXPECT_EQ(a->Read(one.data(), 1, 7000), 7000u);
        EXPECT_TRUE(one == inner[0].data);
        EXPECT_TRUE(two == inner[1].data);
        EXPECT_EQ(files->Close(a, false), 0);
        EXPECT_EQ(files->Close(b, false), 0);
        EXPECT_EQ(ReadAll(L"top.txt"), "top");
        GlobalResourcesManagerDestroy();
        resources = CGlobalResourcesManagerGetInstance();
    }
}

TEST_F(ZipEndToEnd, DamagedMembersAreErrorsNeverSuccess)
{
    const std::string data = qortest::SampleBytes(4000, 31);
    std::vector<ZipEntry> entries = {{"good.bin", data}};
    ZipEntry badCrc{"bad_crc.bin", data};
    badCrc.claimedCrc = 0x12345678;
    ZipEntry badCrcStored{"bad_crc_stored.bin", data, 0};
    badCrcStored.claimedCrc = 0x12345678;
    ZipEntry shortData{"short.bin", data};
    shortData.claimedSize = 5000;
    ZipEntry garbled{"garbled.bin", data};
    garbled.rawBytes = std::string(600, '\xFF');
    entries.insert(entries.end(), {badCrc, badCrcStored, shortData, garbled});
    ASSERT_TRUE(qortest::WriteZip(dir / "p.zip", entries));
    ASSERT_TRUE(Mount("p.zip"));

    // A member whose data do not match its CRC-32 reads whole but fails at close, also on a pooled handle.
    for (const wchar_t* name : {L"bad_crc.bin", L"bad_crc_stored.bin"})
    {
        for (unsigned type : {0u, FILE_TYPE_READ_FROM_BUFFER})
        {
            int closeResult = 0;
            CaptureStdout();
            EXPECT_TRUE(ReadAll(name, type, nullptr, &closeResult) == data) << name;
            EXPECT_EQ(closeResult, -1) << name;
            EXPECT_NE(GetCapturedStdout().find("CBaseZipFile::Close. unzCloseCurrentFile."), std::string::npos);
        }
    }
    // A member whose data end early delivers what there is and says so; buffered, it does not open.
    auto file = files->Open(L"short.bin", FILE_OPEN_READ, RESOURCE_ALL);
    ASSERT_TRUE(file);
    std::string buffer(5000, '\0');
    CaptureStdout();
    EXPECT_EQ(file->Read(buffer.data(), 1, 5000), 4000u);
    EXPECT_NE(GetCapturedStdout().find("short read 4000 of 5000 bytes"), std::string::npos);
    EXPECT_TRUE(buffer.substr(0, 4000) == data);
    EXPECT_EQ(file->Tell(), 4000);
    EXPECT_EQ(file->Eof(), 0);
    CaptureStdout();
    EXPECT_EQ(file->Seek(4500, 0), -1);
    EXPECT_NE(GetCapturedStdout().find("CBaseZipFile::Seek. unzReadCurrentFile short read"), std::string::npos);
    files->Close(file, false);
    CaptureStdout();
    EXPECT_EQ(ReadAll(L"short.bin", FILE_TYPE_READ_FROM_BUFFER), "<none>");
    GetCapturedStdout();

    // Data that cannot be inflated: a read error, nothing counted.
    file = files->Open(L"garbled.bin", FILE_OPEN_READ, RESOURCE_ALL);
    ASSERT_TRUE(file);
    CaptureStdout();
    EXPECT_EQ(file->Read(buffer.data(), 1, 4000), 0u);
    EXPECT_NE(GetCapturedStdout().find(" CBaseZipFile::Read. unzReadCurrentFile error -3. "), std::string::npos);
    files->Close(file, false);

    // After all that the pool lends the same handle again, and good members still read.
    EXPECT_TRUE(ReadAll(L"good.bin") == data);
    auto zip = IndexOf(L"good.bin");
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->m_countOpen, 1);
}

TEST_F(ZipEndToEnd, FailedMemberOpenGivesTheLentHandleBack)
{
    ASSERT_TRUE(qortest::WriteZip(dir / "p.zip", {{"good.txt", "good"}, {"broken.txt", "broken member"}}));
    // Damage the local header of one member. Mounting reads only the central directory, so it neither notices nor
    // reports it (the method comes from the directory record); opening the member fails and says so.
    std::string bytes = qortest::ReadFileBytes(dir / "p.zip");
    size_t name = bytes.find("broken.txt");
    ASSERT_NE(name, std::string::npos);
    ASSERT_EQ(bytes.substr(name - 30, 4), std::string("PK\x03\x04", 4));
    bytes[name - 30] = 'X';
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "p.zip", bytes));
    CaptureStdout();
    ASSERT_TRUE(Mount("p.zip"));
    EXPECT_EQ(GetCapturedStdout().find("unzOpenCurrentFile"), std::string::npos);
    auto zip = IndexOf(L"good.txt");
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->GetFileInfo(L"broken.txt")->m_method, 8);
    EXPECT_EQ(zip->GetFileInfo(L"good.txt")->m_method, 8);

    for (unsigned type : {0u, FILE_TYPE_READ_FROM_BUFFER})
    {
        CaptureStdout();
        EXPECT_EQ(ReadAll(L"broken.txt", type), "<none>");
        EXPECT_NE(GetCapturedStdout().find("CBaseZipFile::Open. unzOpenCurrentFile zipFile : " +
                                           qorcore::WideToUtf8String(E("p.zip"))),
                  std::string::npos);
    }
    EXPECT_EQ(ReadAll(L"good.txt"), "good");
    EXPECT_EQ(zip->m_countOpen, 1); // one handle, lent three times
}

TEST_F(ZipEndToEnd, DeclaredSizesTheDataCannotHoldAreRefused)
{
    const std::string data = qortest::SampleBytes(4000, 5);
    struct Case
    {
        const char* name;
        int method;
        uint32_t claimed;
        bool opens;
    };
    const Case cases[] = {
        // Stored: the data are the member, so the sizes must be equal.
        {"stored_longer.bin", 0, 4001, false},
        {"stored_shorter.bin", 0, 3999, false},
        // Deflated: more than 1032 bytes out of each byte in is impossible (a 120-byte pack claiming gigabytes).
        {"deflated_huge.bin", 8, 0xF0000000u, false},
        {"deflated_placeholder.bin", 8, 0xFFFFFFFFu, false},
        // Within the ratio the claim may still be false: it opens, and the read that comes up short is an error.
        {"deflated_long.bin", 8, 5000, true},
    };
    std::vector<ZipEntry> entries;
    for (const Case& c : cases)
    {
        entries.push_back({c.name, data, c.method});
        entries.back().claimedSize = c.claimed;
    }
    // The most compressible data come close to the ratio and are accepted.
    entries.push_back({"zeros.bin", std::string(1 << 20, '\0')});
    ASSERT_TRUE(qortest::WriteZip(dir / "p.zip", entries));
    ASSERT_TRUE(Mount("p.zip"));

    for (const Case& c : cases)
    {
        const std::wstring name = qorcore::Utf8ToWideString(c.name);
        for (unsigned type : {0u, FILE_TYPE_READ_FROM_BUFFER})
        {
            CaptureStdout();
            auto file = files->Open(type, name.c_str(), FILE_OPEN_READ, RESOURCE_ALL);
            const std::string log = GetCapturedStdout();
            if (!c.opens)
            {
                EXPECT_FALSE(file) << c.name << " type " << type;
                EXPECT_NE(log.find("CBaseZipFile::Open. Size " + std::to_string(c.claimed) + " cannot come from "),
                          std::string::npos)
                    << c.name << "\n"
                    << log;
            }
            else if (type == 0)
            {
                ASSERT_TRUE(file) << c.name;
                std::string bytes(c.claimed, '\0');
                CaptureStdout();
                EXPECT_EQ(file->Read(bytes.data(), 1, c.claimed), data.size()) << c.name;
                EXPECT_NE(GetCapturedStdout().find("short read"), std::string::npos) << c.name;
            }
            else
            {
                EXPECT_FALSE(file) << c.name; // a buffered open reads it whole at open
            }
            if (file)
            {
                files->Close(file, false);
            }
        }
    }
    EXPECT_EQ(ReadAll(L"zeros.bin", FILE_TYPE_READ_FROM_BUFFER), std::string(1 << 20, '\0'));
}

TEST_F(ZipEndToEnd, Zip64RecordsReadWithTheirRealSizes)
{
    std::vector<ZipEntry> entries = {{"deflated.bin", qortest::SampleBytes(7000, 8)},
                                     {"stored.bin", qortest::SampleBytes(3000, 9), 0},
                                     {"plain.txt", "plain"}};
    entries[0].zip64 = true;
    entries[1].zip64 = true;
    ASSERT_TRUE(qortest::WriteZip(dir / "p.zip", entries));
    ASSERT_TRUE(Mount("p.zip"));
    auto zip = IndexOf(L"plain.txt");
    ASSERT_TRUE(zip);
    for (const ZipEntry& entry : entries)
    {
        const std::wstring name = qorcore::Utf8ToWideString(entry.name);
        auto member = zip->GetFileInfo(name);
        ASSERT_TRUE(member) << entry.name;
        EXPECT_EQ(member->m_info.uncompressed_size, entry.data.size()) << entry.name;
        for (unsigned type : {0u, FILE_TYPE_READ_FROM_BUFFER})
        {
            CaptureStdout();
            auto file = files->Open(type, name.c_str(), FILE_OPEN_READ, RESOURCE_ALL);
            std::string bytes(entry.data.size(), '\0');
            const uint32_t size = file ? file->Size() : 0;
            if (file && size == bytes.size())
            {
                bytes.resize(file->Read(bytes.data(), 1, static_cast<unsigned>(bytes.size())));
            }
            const int closed = file ? files->Close(file, false) : -2;
            EXPECT_EQ(GetCapturedStdout(), "") << entry.name << " type " << type;
            EXPECT_EQ(size, entry.data.size()) << entry.name << " type " << type;
            EXPECT_TRUE(bytes == entry.data) << entry.name << " type " << type;
            EXPECT_EQ(closed, 0) << entry.name << " type " << type;
        }
    }
}

TEST_F(ZipEndToEnd, IdleHandlesCloseAfterThirtySecondsOfSweeps)
{
    ASSERT_TRUE(qortest::WriteZip(dir / "p.zip", {{"a.txt", "aaa"}, {"b.txt", "bbb"}}));
    resources->UpdateCacheFiles(); // a sweep before any pack: the pack mounted next is still swept
    ASSERT_TRUE(Mount("p.zip"));
    auto zip = IndexOf(L"a.txt");
    ASSERT_TRUE(zip);

    auto a = files->Open(L"a.txt", FILE_OPEN_READ, RESOURCE_ALL);
    auto b = files->Open(L"b.txt", FILE_OPEN_READ, RESOURCE_ALL);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(zip->m_countOpen, 2);
    EXPECT_EQ(zip->m_maxSizeCache, 2);
    files->Close(a, false);
    files->Close(b, false);

    g_now += 29000;
    resources->UpdateCacheFiles();
    EXPECT_EQ(ReadAll(L"a.txt"), "aaa"); // reuses a pooled handle
    EXPECT_EQ(zip->m_countOpen, 2);
    g_now += 30000;
    resources->UpdateCacheFiles();
    EXPECT_EQ(ReadAll(L"b.txt"), "bbb"); // both closed: a new handle
    EXPECT_EQ(zip->m_countOpen, 3);
    EXPECT_EQ(zip->m_maxSizeCache, 2);
}
