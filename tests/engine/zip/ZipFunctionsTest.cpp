#include <gtest/gtest.h>

#include <zip.h>

#include "core/DebugLog.h"
#include "engine/zip/ZipFixture.h"
#include "engine/zip/ZipRead.h"
#include "files/ZipFileFunctions.h"
#include "resources/ZipResourcesManager.h"
#include "support/TempDir.h"

using namespace qorfile;
using qortest::TempDir;
using qortest::ZipEntry;

namespace
{
class ZipFunctions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::InitAllDebugSystemForConsole();
        inner = {
            {"x/one.txt", qortest::SampleBytes(5000, 11)},
            {"two.bin", qortest::SampleBytes(70000, 12)},
            {"x/three.txt", qortest::SampleBytes(800, 13), 0},
        };
        innerBytes = qortest::ZipBytes(inner);
        ASSERT_FALSE(innerBytes.empty());
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "inner.zip", innerBytes));
        ASSERT_TRUE(qortest::WriteZip(dir / "outer.zip", {
                                                             {"readme.txt", "outer"},
                                                             {"packs/inner_stored.zip", innerBytes, 0},
                                                             {"packs/inner_deflated.zip", innerBytes, 8},
                                                         }));
    }
    void TearDown() override { qorcore::DestroyGlobalDebugLogs(); }

    // What the same pack reads when it is a file on disk.
    std::string Extracted()
    {
        unzFile zip = OpenZipOnDisk(dir.Wide("inner.zip"));
        std::string all = zip ? qortest::ReadAllZipMembers(zip) : "<no zip>";
        if (zip)
        {
            unzClose(zip);
        }
        return all;
    }

    TempDir dir;
    std::vector<ZipEntry> inner;
    std::string innerBytes;
};
} // namespace

TEST_F(ZipFunctions, InnerPackReadsLikeTheSamePackOnDisk)
{
    const std::string expected = Extracted();
    ASSERT_NE(expected.find("two.bin=" + inner[1].data), std::string::npos);
    struct Case
    {
        const wchar_t* name;
        bool stored;
    };
    // The second spelling differs from the entry in case and separators, as names from data do.
    const Case cases[] = {
        {L"packs\\inner_stored.zip", true},
        {L"packs/inner_deflated.zip", false},
        {L"PACKS\\Inner_Stored.ZIP", true},
        {L"Packs/INNER_deflated.zip", false},
    };
    for (const Case& c : cases)
    {
        SInfoZipFileSubZip state;
        state.m_outerPath = dir.Wide("outer.zip");
        unzFile zip = OpenZipInnerPack(&state, c.name);
        ASSERT_TRUE(zip) << c.name;
        EXPECT_EQ(static_cast<bool>(state.m_dataOffset), c.stored) << c.name;
        ASSERT_TRUE(state.m_innerInfo && state.m_innerPos);
        EXPECT_EQ(state.m_innerInfo->uncompressed_size, innerBytes.size());
        EXPECT_EQ(qortest::ReadAllZipMembers(zip), expected) << c.name;
        // Read again after the end: backward seeks restart the enclosing member.
        EXPECT_EQ(qortest::ReadAllZipMembers(zip), expected) << c.name;
        EXPECT_EQ(unzClose(zip), UNZ_OK);

        // A second handle on the same state skips the search and reads the same.
        zip = OpenZipInnerPack(&state, c.name);
        ASSERT_TRUE(zip);
        EXPECT_EQ(qortest::ReadAllZipMembers(zip), expected);
        unzClose(zip);
    }

    SInfoZipFileSubZip state;
    state.m_outerPath = dir.Wide("outer.zip");
    EXPECT_EQ(OpenZipInnerPack(&state, L"packs/none.zip"), nullptr);
    EXPECT_EQ(OpenZipInnerPack(&state, L"readme.txt"), nullptr); // not a zip
    SInfoZipFileSubZip noOuter;
    EXPECT_EQ(OpenZipInnerPack(&noOuter, L"packs/inner_stored.zip"), nullptr);
}

TEST_F(ZipFunctions, IndexOfAPackInsideAPackLendsHandlesThatReadItsMembers)
{
    for (const wchar_t* name : {L"packs\\inner_stored.zip", L"packs\\inner_deflated.zip"})
    {
        CZipFS zip;
        ASSERT_TRUE(zip.LoadZip(dir.Wide("outer.zip"), name, L"x")) << name;
        EXPECT_EQ(zip.m_packPath, dir.Wide("outer.zip") + L"\\" + name);
        EXPECT_EQ(zip.m_mountPoint, zip.m_packPath + L"\\x");
        ASSERT_TRUE(zip.m_subZip);
        EXPECT_TRUE(zip.m_subZip->m_innerPos && zip.m_subZip->m_innerInfo);
        EXPECT_FALSE(zip.GetFileInfo(L"two.bin")); // outside the root
        auto one = zip.GetFileInfo(L"ONE.txt");
        auto three = zip.GetFileInfo(L"three.txt");
        ASSERT_TRUE(one && three);
        EXPECT_EQ(three->m_method, 0);
        unzFile a = zip.GetOpenZipFile();
        unzFile b = zip.GetOpenZipFile();
        ASSERT_TRUE(a && b);
        EXPECT_EQ(qortest::ReadZipMember(a, three->m_pos), inner[2].data);
        EXPECT_EQ(qortest::ReadZipMember(b, one->m_pos), inner[0].data);
        EXPECT_EQ(qortest::ReadZipMember(a, one->m_pos), inner[0].data);
        zip.FreeOpenZipFile(a);
        zip.FreeOpenZipFile(b);
    }
}

TEST_F(ZipFunctions, DiskSetsOpenAbsolutePathsAndTheNarrowTwinWrites)
{
    EXPECT_EQ(OpenZipOnDisk(L"outer.zip"), nullptr);
    EXPECT_EQ(OpenZipOnDisk(dir.Wide("missing.zip")), nullptr);

    zlib_filefunc_def functions{};
    FillZipDiskFileFunctions32(&functions);
    std::string path = dir / "written.zip";
    zipFile out = zipOpen2(path.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
    ASSERT_TRUE(out);
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip(out, "w/data.bin", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6), ZIP_OK);
    std::string data = qortest::SampleBytes(20000, 5);
    ASSERT_EQ(zipWriteInFileInZip(out, data.data(), static_cast<unsigned>(data.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(out), ZIP_OK);
    ASSERT_EQ(zipClose(out, nullptr), ZIP_OK);

    unzFile in = OpenZipOnDisk(dir.Wide("written.zip"));
    ASSERT_TRUE(in);
    EXPECT_EQ(qortest::ReadAllZipMembers(in), "w/data.bin=" + data + "\n");
    unzClose(in);
}
