#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "files/BaseGlobalFilesManager.h"
#include "resources/BaseResourcesManager.h"
#include "support/TempDir.h"

namespace
{
// An engine-form path ('\' separators) below the temporary folder.
std::wstring EnginePath(const qortest::TempDir& dir, const std::string& relative)
{
    std::wstring path = dir.Wide(relative);
    for (wchar_t& c : path)
    {
        if (c == L'/')
        {
            c = L'\\';
        }
    }
    return path;
}
} // namespace

TEST(PathJoin, TwoAndThreeParts)
{
    struct Case
    {
        std::wstring first, second, third;
        std::wstring expected;
    };
    const Case twoParts[] = {
        {L"data\\", L"fonts", L"", L"data\\fonts"},
        {L"data", L"", L"", L"data"},
        {L"", L"fonts\\", L"", L"fonts"},
        // The second part's own leading separator stays.
        {L"data//", L"\\fonts", L"", L"data\\\\fonts"},
        // Mixed separators are all trimmed from the end.
        {L"data/\\", L"fonts\\/", L"", L"data\\fonts"},
        {L"data", L"xml/Foo.xml", L"", L"data\\xml/Foo.xml"},
        // Texts made only of separators.
        {L"\\/", L"fonts", L"", L"\\fonts"},
        {L"data", L"\\/", L"", L"data"},
        {L"//", L"", L"", L""},
        {L"", L"", L"", L""},
    };
    for (const Case& c : twoParts)
    {
        EXPECT_EQ(JoinPath(c.first, c.second), c.expected) << "[" << c.first << "] [" << c.second << "]";
        // Two parts and an empty third join alike.
        EXPECT_EQ(JoinPath3(c.first, c.second, L""), c.expected) << "[" << c.first << "] [" << c.second << "]";
    }
    const Case threeParts[] = {
        {L"", L"en", L"", L"en"},
        {L"data\\", L"fonts/", L"a.xml", L"data\\fonts\\a.xml"},
        {L"data", L"", L"a.xml", L"data\\a.xml"},
        {L"", L"", L"a.xml\\", L"a.xml"},
        {L"data", L"fonts", L"\\/", L"data\\fonts"},
        // A part of separators only counts as something already there, as the first part of a pair does.
        {L"", L"\\", L"en", L"\\en"},
        {L"/", L"/", L"/", L""},
    };
    for (const Case& c : threeParts)
    {
        EXPECT_EQ(JoinPath3(c.first, c.second, c.third), c.expected)
            << "[" << c.first << "] [" << c.second << "] [" << c.third << "]";
    }
}

TEST(SplitString, RunsBetweenDelimiters)
{
    struct Case
    {
        std::wstring text, delimiters;
        std::vector<std::wstring> expected;
    };
    const Case cases[] = {
        {L",a,,b,", L",", {L"a", L"b"}},
        {L"a b\tc", L" \t", {L"a", L"b", L"c"}},
        {L" \tcheat  on\t", L" \t", {L"cheat", L"on"}},
        {L"one", L",", {L"one"}},
        {L"one,two", L"", {L"one,two"}},
        // Nothing but delimiters, or nothing at all.
        {L",,,", L",", {}},
        {L" \t ", L"\t ", {}},
        {L"", L",", {}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SplitString(c.text, c.delimiters), c.expected) << "[" << c.text << "] by [" << c.delimiters << "]";
    }
}

TEST(CompareNoCase, FoldsAsTheEngineFolds)
{
    struct Case
    {
        std::wstring first, second;
        int sign;
    };
    const Case cases[] = {
        {L"Cheat", L"cHEAT", 0},
        {L"", L"", 0},
        // Latin-1 and Cyrillic capitals, the latter with the letters above the basic alphabet.
        {L"\xC9t\xC9", L"\xE9t\xE9", 0},
        {L"\x41F\x420\x418\x412\x415\x422", L"\x43F\x440\x438\x432\x435\x442", 0},
        {L"\x401\x404", L"\x451\x454", 0},
        // Letters the folding leaves alone stay different.
        {L"\xDF", L"ss", 1},
        {L"\x1E9E", L"\xDF", 1},
        // Order after folding, and a prefix first.
        {L"apple", L"BANANA", -1},
        {L"b", L"A", 1},
        {L"Ab", L"aBc", -1},
        {L"abc", L"AB", 1},
    };
    for (const Case& c : cases)
    {
        const int result = CompareNoCase(c.first, c.second);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << "[" << c.first << "] [" << c.second << "]";
        const int reverse = CompareNoCase(c.second, c.first);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign) << "[" << c.second << "] [" << c.first << "]";
    }
}

TEST(ReadFromFile, ReadsItemsOrNothingWithoutAFile)
{
    qortest::TempDir dir;
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "values.bin", std::string("\x01\x00\x00\x00\x02\x00", 6)));
    std::shared_ptr<qorfile::CBaseFile> file = qorfile::CGlobalFilesManagerGetInstance()->Open(
        dir.Wide("values.bin").c_str(), qorfile::FILE_OPEN_READ, qorfile::RESOURCE_TYPE_ALL);
    ASSERT_TRUE(file);
    int32_t values[2] = {-1, -1};
    EXPECT_EQ(ReadFromFile(values, 4, 2, file), 1u); // only one whole item is there
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(ReadFromFile(values, 4, 1, nullptr), 0u);
    qorfile::CGlobalFilesManagerGetInstance()->Close(file, false);
    qorfile::GlobalFilesManagerDestroy();
}

class AssetsTree : public ::testing::Test
{
protected:
    void TearDown() override
    {
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
    }
    void MakeFolder(const std::string& relative) { std::filesystem::create_directories(dir / relative); }

    qortest::TempDir dir;
};

TEST_F(AssetsTree, BothFoldersSevenLevelsAboveTheProgram)
{
    const std::string seven = "tree/1/2/3/4/5/6/7";
    MakeFolder(seven);
    struct Case
    {
        const char* what;
        std::vector<std::string> folders;
        std::string program;
        bool expected;
    };
    const Case cases[] = {
        {"both", {"tree/Assets", "tree/Platforms/Windows/classic"}, seven, true},
        {"both, program folder with trailing separators",
         {"tree/Assets", "tree/Platforms/Windows/classic"},
         seven + "//",
         true},
        {"both in other letter case", {"tree/assets", "tree/platforms/windows/Classic"}, seven, true},
        {"assets only", {"tree/Assets"}, seven, false},
        {"platform folder only", {"tree/Platforms/Windows/classic"}, seven, false},
        {"platform folder cut short", {"tree/Assets", "tree/Platforms/Windows"}, seven, false},
        {"both, six levels above", {"tree/1/Assets", "tree/1/Platforms/Windows/classic"}, seven, false},
        {"both, seven levels above a deeper program",
         {"tree/1/Assets", "tree/1/Platforms/Windows/classic"},
         seven + "/8",
         true},
        {"none", {}, seven, false},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove_all(dir / "tree");
        MakeFolder(seven + "/8");
        for (const std::string& folder : c.folders)
        {
            MakeFolder(folder);
        }
        EXPECT_EQ(ComputeAssetsTreeLayout(EnginePath(dir, c.program)), c.expected) << c.what;
        qorfile::GlobalResourcesManagerDestroy();
    }
    // Too few levels to climb: nothing remains to look in.
    EXPECT_FALSE(ComputeAssetsTreeLayout(L"a\\b\\c"));
    EXPECT_FALSE(ComputeAssetsTreeLayout(L""));
}

TEST_F(AssetsTree, TheFirstAnswerHoldsForTheRun)
{
    const std::string seven = "tree/1/2/3/4/5/6/7";
    MakeFolder(seven);
    qorfile::CGlobalResourcesManagerGetInstance()->SetRootAppPath(EnginePath(dir, seven).c_str());
    EXPECT_FALSE(IsAssetsTreeLayout());

    MakeFolder("tree/Assets");
    MakeFolder("tree/Platforms/Windows/classic");
    ASSERT_TRUE(ComputeAssetsTreeLayout(EnginePath(dir, seven)));
    EXPECT_FALSE(IsAssetsTreeLayout());
}
