#include "ResourcesTestSupport.h"

#include <zip.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "files/BaseGlobalFilesManager.h"

using namespace qorfile;

namespace
{
// Writes a zip with the given members (name -> content), deflated.
bool MakeZip(const std::string& path, const std::map<std::string, std::string>& members)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr)
    {
        return false;
    }
    for (const auto& member : members)
    {
        zip_fileinfo info{};
        if (zipOpenNewFileInZip64(zip, member.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6,
                                  0) != ZIP_OK ||
            zipWriteInFileInZip(zip, member.second.data(), static_cast<unsigned>(member.second.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK)
        {
            zipClose(zip, nullptr);
            return false;
        }
    }
    return zipClose(zip, nullptr) == ZIP_OK;
}

std::string ReadAll(const std::wstring& name)
{
    auto file = CGlobalFilesManagerGetInstance()->Open(name.c_str(), FILE_OPEN_READ, RESOURCE_ALL);
    if (!file)
    {
        return "<none>";
    }
    std::string bytes(file->Size(), '\0');
    file->Read(bytes.data(), 1, static_cast<unsigned>(bytes.size()));
    CGlobalFilesManagerGetInstance()->Close(file, false);
    return bytes;
}
} // namespace

class Packs : public qortest::ResourcesFixture
{
protected:
    void SetUp() override
    {
        ResourcesFixture::SetUp();
        std::filesystem::create_directories(dir / "R");
        ASSERT_TRUE(MakeZip(dir / "R/game.pak",
                            {{"data/textures/a.tga", "pack a"}, {"data/Levels.xml", "<levels/>"}, {"readme", "r"}}));
        manager->PushFolderResources(W("R").c_str(), RESOURCE_ALL);
    }
};

TEST_F(Packs, MountedPacksAnswerLookupsAndOpenThroughTheFilesManager)
{
    ASSERT_TRUE(manager->InsertResourcesPack(L"game.pak", L"", RESOURCE_ALL, true));
    ASSERT_TRUE(manager->InsertResourcesPack(L"game.pak", L"data", RESOURCE_ALL, true));
    const std::wstring pak = E("R/game.pak");
    // The member is found through both mounts, with the same absolute path.
    EXPECT_EQ(Resolve(L"textures\\a.tga"), pak + L"\\data\\textures\\a.tga");
    EXPECT_EQ(Resolve(L"DATA/Textures/A.TGA"), pak + L"\\DATA/Textures/A.TGA"); // the pack folds letter case
    EXPECT_EQ(Resolve(L"readme"), pak + L"\\readme");
    EXPECT_EQ(Resolve(L"readme", RESOURCE_ALL, false), L"-");
    EXPECT_EQ(Resolve(pak + L"\\data\\levels.xml"), pak + L"\\data\\levels.xml");

    void* handle = manager->GetResource(L"textures\\a.tga", RESOURCE_TEXTURE, true);
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(manager->IsResourceFilePack(handle));
    EXPECT_EQ(manager->GetResourceLocalPath(handle), L"textures\\a.tga");
    EXPECT_EQ(manager->GetResourcePackFileZipName(handle), pak);
    SPackFileInfo info;
    EXPECT_TRUE(manager->GetResourcePackFileInfo(handle, info));
    EXPECT_EQ(info.m_outerPackPath, pak);
    EXPECT_EQ(info.m_fileInfo.uncompressed_size, 6u);
    manager->CloseResource(handle);

    EXPECT_EQ(ReadAll(L"textures\\a.tga"), "pack a");
    EXPECT_EQ(ReadAll(L"Data\\Levels.XML"), "<levels/>");
}

TEST_F(Packs, ReplaceDeleteAndQuery)
{
    ASSERT_TRUE(manager->InsertResourcesPack(L"game.pak", L"Data", RESOURCE_TEXTURE, false));
    // The same pack under the same root (letter case ignored) is refused without replace.
    EXPECT_FALSE(manager->InsertResourcesPack(L"game.pak", L"data", RESOURCE_MODEL, false));
    EXPECT_FALSE(manager->IsExistResourcesPack(L"game.pak", L"data", RESOURCE_TEXTURE | RESOURCE_MODEL));
    ASSERT_TRUE(manager->InsertResourcesPack(L"game.pak", L"data", RESOURCE_MODEL, true));
    EXPECT_TRUE(manager->IsExistResourcesPack(L"game.pak", L"DATA", RESOURCE_TEXTURE | RESOURCE_MODEL));
    EXPECT_FALSE(manager->InsertResourcesPack(L"missing.pak", L"", RESOURCE_ALL, true));

    void* handle = manager->GetResource(L"textures\\a.tga", RESOURCE_TEXTURE, true);
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(manager->DeleteResourcesPack(L"game.pak", L"data", RESOURCE_TEXTURE));
    EXPECT_EQ(Resolve(L"textures\\a.tga", RESOURCE_TEXTURE), L"-");
    EXPECT_TRUE(manager->IsExistResourcesPack(L"game.pak", L"data", RESOURCE_MODEL));
    EXPECT_TRUE(manager->DeleteResourcesPack(L"game.pak", L"data", RESOURCE_MODEL));
    EXPECT_FALSE(manager->IsExistResourcesPack(L"game.pak", L"data", RESOURCE_MODEL));
    EXPECT_FALSE(manager->IsResourceFilePack(handle)); // stale since the pack went
    manager->CloseResource(handle);
    EXPECT_FALSE(manager->DeleteResourcesPack(L"missing.pak", L"", RESOURCE_ALL));
}

TEST_F(Packs, FlagsAndClearing)
{
    ASSERT_TRUE(manager->InsertResourcesPack(L"game.pak", L"", RESOURCE_SOUND | RESOURCE_TEXTURE, true));
    EXPECT_TRUE(manager->GetFindLocalizedResourcesPack(L"game.pak", L""));
    EXPECT_TRUE(manager->SetFindLocalizedResourcesPack(false, L"game.pak", L""));
    EXPECT_FALSE(manager->GetFindLocalizedResourcesPack(L"game.pak", L""));
    EXPECT_FALSE(manager->SetFindFoldersLocalizedResourcesPack(false, L"game.pak", L"other"));
    // Clearing Sound takes it from folder roots too.
    Make("S/snd.ogg");
    manager->PushFolderResources(W("S").c_str(), RESOURCE_SOUND);
    manager->ClearResourcesPack(RESOURCE_SOUND);
    EXPECT_EQ(Resolve(L"snd.ogg"), L"-");
    EXPECT_TRUE(manager->IsExistResourcesPack(L"game.pak", L"", RESOURCE_TEXTURE));
    manager->ClearFoldersResources(RESOURCE_TEXTURE);
    EXPECT_EQ(Resolve(L"readme"), L"-");
}

TEST_F(Packs, AFailedLoadIsReportedAndMountsNothing)
{
    qortest::WriteFileBytes(dir / "R/broken.pak", "PK\x03\x04 not really a zip");
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(manager->InsertResourcesPack(L"broken.pak", L"", RESOURCE_ALL, true));
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("CBaseResourcesManager::InsertResourcesPack loading pack file : "), std::string::npos);
    EXPECT_EQ(Resolve(L"anything"), L"-");
    EXPECT_FALSE(manager->IsExistResourcesPack(L"broken.pak", L"", RESOURCE_TEXTURE));

    // A mounted pack whose reload fails keeps its previous index and its place.
    ASSERT_TRUE(manager->InsertResourcesPack(L"game.pak", L"", RESOURCE_ALL, false));
    qortest::WriteFileBytes(dir / "R/game.pak", "damaged");
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(manager->InsertResourcesPack(L"game.pak", L"", RESOURCE_ALL, true));
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(Resolve(L"readme"), E("R/game.pak") + L"\\readme");
    EXPECT_TRUE(manager->IsExistResourcesPack(L"game.pak", L"", RESOURCE_ALL));
}

// The pool counters of the cache log change whenever a member opens a new pooled handle, on any thread; the log
// reads and resets them under the pool's lock, so every handle made is counted exactly once (the thread sanitizer
// watches this test too).
TEST_F(Packs, CacheLogCountsHandlesMadeOnOtherThreads)
{
    ASSERT_TRUE(manager->InsertResourcesPack(L"game.pak", L"", RESOURCE_ALL, true));
    constexpr int kHandles = 32;
    std::atomic<bool> reading{true};
    std::thread reader(
        [&]
        {
            // Round n holds n members open at once, so the pool makes one handle more each round.
            for (int n = 1; n <= kHandles; ++n)
            {
                std::vector<std::shared_ptr<CBaseFile>> open;
                for (int i = 0; i < n; ++i)
                {
                    open.push_back(CGlobalFilesManagerGetInstance()->Open(L"readme", FILE_OPEN_READ, RESOURCE_ALL));
                }
                for (auto& file : open)
                {
                    CGlobalFilesManagerGetInstance()->Close(file, false);
                }
            }
            reading = false;
        });
    // Each captured report is scanned once, as it comes: the reports pile up while the reader runs, and a slow
    // reader (the thread sanitizer) makes many.
    int counted = 0;
    auto report = [&]
    {
        ::testing::internal::CaptureStdout();
        manager->AddLogInfoCacheFiles();
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string key = "count_open = ";
        for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + key.size()))
        {
            counted += std::atoi(out.c_str() + at + key.size());
        }
    };
    do
    {
        report();
        std::this_thread::yield();
    } while (reading.load());
    reader.join();
    report();
    EXPECT_EQ(counted, kHandles);
}
