#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ResourceFileOps.h"
#include "core/DebugLog.h"
#include "engine/zip/ZipFixture.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "resources/BaseResourcesManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using qortest::FileExists;
using qortest::ReadFileBytes;

namespace
{
// A data root and a per-user folder in a temporary folder, and a pack mounted as a second root.
class ResourceFileOps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::InitAllDebugSystemForConsole();
        Make("root/data/scene.xml", "<scene/>");
        Make("root/keep.txt", "keep");
        Make("user/profile.dat", "profile");
        ASSERT_TRUE(qortest::WriteZip(dir / "data.pak", {{"packed.txt", "in pack"}}));
        resources = qorfile::CGlobalResourcesManagerGetInstance();
        ASSERT_TRUE(resources->PushFolderResources(E("root").c_str(), qorfile::RESOURCE_ALL));
        ASSERT_TRUE(resources->InsertResourcesPack(E("data.pak").c_str(), L"", qorfile::RESOURCE_ALL, true));
        resources->SetRootSavePath(E("user").c_str());
    }
    void TearDown() override
    {
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }
    void Make(const std::string& relative, const std::string& content)
    {
        std::filesystem::create_directories(std::filesystem::path(dir / relative).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(dir / relative, content));
    }
    // An engine-form path ('\' separators) below the temporary folder.
    std::wstring E(const std::string& relative) const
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

    qortest::TempDir dir;
    qorfile::CBaseResourcesManager* resources = nullptr;
};
} // namespace

TEST_F(ResourceFileOps, DeleteUserFileDeletesOnlyLooseFilesFoundByName)
{
    struct Case
    {
        const char* what;
        std::wstring name;
        bool result;
        std::string file; // the file the call is about, below the temporary folder
        bool fileRemains;
        const char* logged; // a text the log must hold, or null
    };
    const std::string packBytes = ReadFileBytes(dir / "data.pak");
    const Case cases[] = {
        {"per-user file", E("user/profile.dat"), true, "user/profile.dat", false, nullptr},
        {"loose file of the data root", L"Data\\Scene.xml", true, "root/data/scene.xml", false, nullptr},
        {"pack member", L"packed.txt", false, "data.pak", true, nullptr},
        {"unknown name", L"data\\missing.xml", false, "root/keep.txt", true, nullptr},
        {"parent part", L"data\\..\\keep.txt", false, "root/keep.txt", true,
         "DeleteUserFile. Name with a \"..\" part refused - data\\..\\keep.txt"},
        {"parent part, per-user", E("user/../root/keep.txt"), false, "root/keep.txt", true, "refused"},
    };
    for (const Case& c : cases)
    {
        qortest::LogCapture log;
        EXPECT_EQ(DeleteUserFile(c.name), c.result) << c.what;
        const std::string text = log.Text();
        EXPECT_EQ(FileExists(dir / c.file), c.fileRemains) << c.what;
        if (c.logged != nullptr)
        {
            EXPECT_NE(text.find(c.logged), std::string::npos) << c.what << "\n" << text;
        }
    }
    EXPECT_EQ(ReadFileBytes(dir / "data.pak"), packBytes);
    EXPECT_TRUE(GetFullResourcePath(L"packed.txt").size() > 0);
    // The lookup cache was cleared: the deleted file is not found again.
    EXPECT_EQ(GetFullResourcePath(L"data\\scene.xml"), L"");
}

TEST_F(ResourceFileOps, DeleteUserFileDropsABufferedCopyFirst)
{
    qorfile::CCacheFilesOpenWriteToBuffer* cache = qorfile::CGlobalCacheFilesOpenWriteToBufferGetInstance();
    auto file = cache->OpenFile(qorfile::FILE_TYPE_WRITE_TO_BUFFER, L"data\\scene.xml", qorfile::FILE_OPEN_WRITE,
                                qorfile::RESOURCE_TYPE_ALL);
    ASSERT_TRUE(file);
    file->Puts("<changed/>");
    cache->CloseFile(file, false, 1000.0f);

    EXPECT_TRUE(DeleteUserFile(L"data\\scene.xml"));
    cache->ClearCache(true);
    EXPECT_FALSE(FileExists(dir / "root/data/scene.xml"));
}

TEST_F(ResourceFileOps, LongPathsComeBackWhole)
{
    // Past 260 characters: a path cut there would name another file, and deleting it another file's loss.
    const std::string deep = "root/" + std::string(120, 'a') + "/" + std::string(120, 'b') + "/file.txt";
    Make(deep, "deep");
    // The file that the path cut at 260 characters names: a neighbour in the first long folder.
    const std::string cut = (dir / deep).substr(0, 260);
    ASSERT_GT(cut.size(), (dir / "root/").size() + 121);
    ASSERT_TRUE(qortest::WriteFileBytes(cut, "neighbour"));

    const std::wstring name = std::wstring(120, L'a') + L"\\" + std::wstring(120, L'b') + L"\\file.txt";
    const std::wstring full = GetFullResourcePath(name);
    EXPECT_EQ(full, E(deep));
    EXPECT_TRUE(DeleteUserFile(name));
    EXPECT_FALSE(FileExists(dir / deep));
    EXPECT_EQ(ReadFileBytes(cut), "neighbour");

    const std::wstring saveRoot = L"\\" + std::wstring(299, L's');
    resources->SetRootSavePath(saveRoot.c_str());
    EXPECT_EQ(qorfile::GetRootSavePathString(), saveRoot);
    EXPECT_EQ(qorfile::GetRootSavePathString().size(), 300u);
}

TEST_F(ResourceFileOps, GetFileListJoinsEntriesToTheFolderInListingOrder)
{
    for (const char* name : {"c.sav", "a.sav", "b.sav", "note.txt"})
    {
        Make(std::string("root/saves/") + name, name);
    }
    std::vector<std::wstring> listed;
    void* list = resources->GetFileListDirectory(L"saves\\", L"*.sav", 1, true);
    ASSERT_NE(list, nullptr);
    qor::CFileListObj<wchar_t> entry;
    while (resources->FileListNext(list, entry))
    {
        listed.push_back(L"saves\\" + entry.m_name);
    }
    resources->FileListClose(list);
    ASSERT_EQ(listed.size(), 3u);

    EXPECT_EQ(GetFileList(L"saves\\", L"*.sav"), listed);
    EXPECT_EQ(GetFileList(L"missing", L"*.*"), std::vector<std::wstring>());
}

TEST_F(ResourceFileOps, SeekInFileAnswersTheFileOrMinusOne)
{
    std::shared_ptr<qorfile::CBaseFile> file = qorfile::CGlobalFilesManagerGetInstance()->Open(
        L"data\\scene.xml", qorfile::FILE_OPEN_READ, qorfile::RESOURCE_TYPE_ALL);
    ASSERT_TRUE(file);
    EXPECT_EQ(SeekInFile(file, 0, 3), 0);
    EXPECT_EQ(file->Tell(), 3);
    EXPECT_EQ(SeekInFile(file, 2, -1), 0);
    EXPECT_EQ(file->Tell(), 7);
    qorfile::CGlobalFilesManagerGetInstance()->Close(file, false);
    EXPECT_EQ(SeekInFile(nullptr, 0, 0), -1);
}
