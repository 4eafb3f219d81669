#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/DebugLog.h"
#include "engine/zip/ZipFixture.h"
#include "resources/ZipResourcesManager.h"
#include "support/TempDir.h"

using namespace qorfile;
using qortest::TempDir;
using qortest::ZipEntry;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace
{
class ZipIndex : public ::testing::Test
{
protected:
    void SetUp() override { qorcore::InitAllDebugSystemForConsole(); }
    void TearDown() override { qorcore::DestroyGlobalDebugLogs(); }
    TempDir dir;
};

std::list<std::wstring> L(std::initializer_list<const wchar_t*> names)
{
    std::list<std::wstring> out;
    for (const wchar_t* n : names)
    {
        out.emplace_back(n);
    }
    return out;
}
} // namespace

TEST_F(ZipIndex, LooksUpMembersAndFoldersIgnoringCaseAndSeparators)
{
    ASSERT_TRUE(qortest::WriteZip(dir / "p.zip", {
                                                     {"Data/Tex/a.TGA", "tga", 0},
                                                     {"Data/Tex/b.png", "png-bytes"},
                                                     {"data/readme.txt", "read me"},
                                                     {"a.txt", "first"},
                                                     {"A.TXT", "second one"},
                                                     {"empty/", "", 0},
                                                     {"Data/Sub/", "", 0},
                                                 }));
    CZipFS zip;
    ASSERT_TRUE(zip.LoadZip(dir.Wide("p.zip"), L"", L""));
    EXPECT_EQ(zip.m_packPath, dir.Wide("p.zip"));
    EXPECT_EQ(zip.m_mountPoint, dir.Wide("p.zip"));
    EXPECT_EQ(zip.m_packPathA, dir / "p.zip");

    struct Case
    {
        const wchar_t* path;
        long size; // -1: not found
    };
    const Case files[] = {
        {L"data\\tex\\A.tga", 3},
        {L"DATA/TEX/a.tga", 3},
        {L"/data//tex/a.TGA/", 3},
        {L"Data/Tex/B.PNG", 9},
        {L"data\\README.txt", 7},
        {L"a.txt", 5}, // of two names that differ only in case, the first entry wins
        {L"A.txt", 5},
        {L"data\\tex", -1},
        {L"", -1},
        {L"empty", -1},
        {L"data/tex/c.tga", -1},
        {L"nope/a.tga", -1},
    };
    for (const Case& c : files)
    {
        auto info = zip.GetFileInfo(c.path);
        EXPECT_EQ(info ? static_cast<long>(info->m_info.uncompressed_size) : -1, c.size) << c.path;
    }
    EXPECT_EQ(zip.GetFileInfo(L"data/tex/a.tga")->m_method, 0);
    EXPECT_EQ(zip.GetFileInfo(L"data/tex/b.png")->m_method, 8);

    const std::pair<const wchar_t*, bool> folders[] = {
        {L"DATA/TEX", true},
        {L"data", true},
        {L"", true},
        {L"\\", true},
        {L"empty", false},
        {L"data\\sub", false},
        {L"data/tex/a.TGA", false},
    };
    for (const auto& [path, exists] : folders)
    {
        EXPECT_EQ(zip.IsExistFolder(path), exists) << path;
    }

    // Listings keep the letter case of the entry that made each key, in folded order.
    EXPECT_EQ(zip.GetFileNames(L"data\\tex", L"*.TGA"), L({L"a.TGA"}));
    EXPECT_EQ(zip.GetFileNames(L"data\\tex", L"*.*"), L({L"a.TGA", L"b.png"}));
    EXPECT_EQ(zip.GetFileNames(L"data\\tex", L""), L({}));
    EXPECT_EQ(zip.GetFileNames(L"", L"*"), L({L"a.txt"}));
    EXPECT_EQ(zip.GetFolderNames(L"", L"*.*"), L({L"Data"}));
    EXPECT_EQ(zip.GetFolderNames(L"data", L"T?x"), L({L"Tex"}));
    EXPECT_EQ(zip.GetFolderNames(L"missing", L"*.*"), L({}));
}

TEST_F(ZipIndex, RootKeepsOnlyMembersBelowIt)
{
    ASSERT_TRUE(qortest::WriteZip(dir / "p.zip", {
                                                     {"data/x.txt", "x"},
                                                     {"data/tex/a.tga", "aa"},
                                                     {"Data/y.txt", "y"},
                                                     {"database/z.txt", "z"},
                                                     {"other/w.txt", "w"},
                                                 }));
    CZipFS data;
    ASSERT_TRUE(data.LoadZip(dir.Wide("p.zip"), L"", L"data"));
    EXPECT_EQ(data.m_mountPoint, dir.Wide("p.zip") + L"\\data");
    EXPECT_EQ(data.m_rootA, "data");
    EXPECT_TRUE(data.GetFileInfo(L"x.txt"));
    EXPECT_TRUE(data.GetFileInfo(L"TEX/A.TGA"));
    EXPECT_FALSE(data.GetFileInfo(L"y.txt")); // the root's letter case counts
    EXPECT_FALSE(data.GetFileInfo(L"base/z.txt"));
    EXPECT_FALSE(data.GetFileInfo(L"z.txt"));
    EXPECT_FALSE(data.IsExistFolder(L"other"));

    // Roots come from the resources manager with '\' separators; zip names have '/'.
    CZipFS tex;
    ASSERT_TRUE(tex.LoadZip(dir.Wide("p.zip"), L"", L"data\\tex"));
    EXPECT_TRUE(tex.GetFileInfo(L"a.tga"));
    EXPECT_EQ(tex.GetFileNames(L"", L"*.*"), L({L"a.tga"}));
}

TEST_F(ZipIndex, DamagedOrMissingPacksFailWithoutCrashing)
{
    std::string good = qortest::ZipBytes({{"a/one.txt", qortest::SampleBytes(3000, 1)},
                                          {"a/two.txt", qortest::SampleBytes(500, 2), 0},
                                          {"three.txt", "3"}});
    ASSERT_FALSE(good.empty());
    std::string garbage = good;
    for (size_t i = good.size() - 60; i < good.size() - 10; ++i)
    {
        garbage[i] = static_cast<char>(garbage[i] ^ 0x5A); // central directory and end record
    }
    std::string badOffset = good;
    badOffset[good.size() - 3] = '\x7F'; // the central directory's offset points past the file
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"short", good.substr(0, 10)},
        {"half", good.substr(0, good.size() / 2)},
        {"no-end-record", good.substr(0, good.size() - 22)},
        {"garbage", garbage},
        {"bad-offset", badOffset},
        {"text", std::string(4096, 'x')},
    };
    for (const auto& [name, bytes] : cases)
    {
        std::string path = dir / (std::string(name) + ".zip");
        ASSERT_TRUE(qortest::WriteFileBytes(path, bytes));
        CZipFS zip;
        CaptureStdout();
        EXPECT_FALSE(zip.LoadZip(dir.Wide(std::string(name) + ".zip"), L"", L"")) << name;
        std::string out = GetCapturedStdout();
        EXPECT_NE(out.find("CZipFS::LoadZip Open zip file : " + path), std::string::npos) << name << out;
        EXPECT_FALSE(zip.IsExistFolder(L"")) << name;
        EXPECT_FALSE(zip.GetFileInfo(L"three.txt")) << name;
        EXPECT_EQ(zip.GetOpenZipFile(), nullptr) << name;
    }

    CZipFS missing;
    CaptureStdout();
    EXPECT_FALSE(missing.LoadZip(dir.Wide("missing.zip"), L"", L""));
    EXPECT_NE(GetCapturedStdout().find("CZipFS::LoadZip Open zip file : " + (dir / "missing.zip")), std::string::npos);
    CaptureStdout();
    EXPECT_FALSE(missing.LoadZip(L"", L"", L""));
    EXPECT_EQ(GetCapturedStdout(), "");
}

TEST_F(ZipIndex, NamesEndAtTheirFirstNul)
{
    // '#' stands for a NUL in the stored names (the zip writer takes C strings).
    std::string bytes = qortest::ZipBytes({{"##pac/stored.txt", "x"}, {"dir/a#b.txt", "ab"}, {"top.txt", "t"}});
    std::replace(bytes.begin(), bytes.end(), '#', '\0');
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "p.zip", bytes));
    CZipFS zip;
    ASSERT_TRUE(zip.LoadZip(dir.Wide("p.zip"), L"", L""));
    // An empty name is no member, and never a folder with an empty name that a walk would enter forever.
    EXPECT_EQ(zip.GetFolderNames(L"", L"*.*"), L({L"dir"}));
    EXPECT_EQ(zip.GetFileNames(L"", L"*.*"), L({L"top.txt"}));
    EXPECT_EQ(zip.GetFileNames(L"dir", L"*.*"), L({L"a"}));
    EXPECT_EQ(zip.GetFileInfo(L"dir/a")->m_info.uncompressed_size, 2u);
}

TEST(ZipWildcard, MatchesStarsAndMarksWithCaseCounting)
{
    struct Case
    {
        const wchar_t* pattern;
        const wchar_t* text;
        bool match;
    };
    const Case cases[] = {
        {L"*.*", L"noext", true},
        {L"*.*", L"", true},
        {L"*", L"", true},
        {L"", L"", true},
        {L"", L"a", false},
        {L"a?", L"a", false},
        {L"a?", L"ab", true},
        {L"?", L"", false},
        {L"*.TGA", L"a.TGA", true},
        {L"*.TGA", L"a.tga", false},
        {L"a**b", L"axxb", true},
        {L"*a*b", L"zzazzbzb", true},
        {L"*a*b", L"zzazzbz", false},
        {L"a*", L"a", true},
        {L"a*c?e", L"abcdcxe", true},
        {L"abc", L"abcd", false},
        {L"abc", L"ab", false},
        {L"?*?", L"ab", true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(MatchWildcard(c.pattern, c.text), c.match) << "'" << c.pattern << "' '" << c.text << "'";
    }
    // Long names with many stars stay cheap.
    std::wstring text(5000, L'a');
    EXPECT_FALSE(MatchWildcard(L"*a*a*a*a*a*a*a*a*b", text));
}
