#include "ResourcesTestSupport.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <cwctype>
#include <fstream>
#include <functional>
#include <set>

#include "core/TextConvert.h"
#include "files/BaseStreamFile.h"
#include "files/OsPath.h"
#include "resources/FolderListingCache.h"
#include "resources/ResourceFileUtils.h"
#include "support/ChildRun.h"
#include "support/FileRights.h"
#include "support/LogCapture.h"
#include "support/SystemCallCount.h"

using namespace qorfile;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

class Roots : public qortest::ResourcesFixture
{
protected:
    // The inodes of the folders this process's inotify instances watch.
    static std::set<ino_t> WatchedInodes()
    {
        std::set<ino_t> inodes;
        for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd"))
        {
            std::error_code error;
            if (std::filesystem::read_symlink(fd.path(), error).string() != "anon_inode:inotify")
            {
                continue;
            }
            std::ifstream info("/proc/self/fdinfo/" + fd.path().filename().string());
            std::string line;
            while (std::getline(info, line))
            {
                // "inotify wd:1 ino:3c51a sdev:..."
                const size_t at = line.find(" ino:");
                if (line.rfind("inotify ", 0) == 0 && at != std::string::npos)
                {
                    inodes.insert(static_cast<ino_t>(std::stoull(line.substr(at + 5), nullptr, 16)));
                }
            }
        }
        return inodes;
    }
    // How many watches this process's inotify instances hold.
    static size_t WatchCount()
    {
        size_t count = 0;
        for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd"))
        {
            std::error_code error;
            if (std::filesystem::read_symlink(fd.path(), error).string() != "anon_inode:inotify")
            {
                continue;
            }
            std::ifstream info("/proc/self/fdinfo/" + fd.path().filename().string());
            std::string line;
            while (std::getline(info, line))
            {
                count += line.rfind("inotify wd:", 0) == 0 ? 1 : 0;
            }
        }
        return count;
    }
    static ino_t Inode(const std::string& path)
    {
        struct stat info;
        return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }
};

TEST_F(Roots, PushOrderAndMasksDecideWhichRootWins)
{
    Make("A/x.tga", "a");
    Make("B/x.tga", "b");
    ASSERT_TRUE(manager->PushFolderResources(W("A").c_str(), RESOURCE_ALL));
    ASSERT_TRUE(manager->PushFolderResources(W("B").c_str(), RESOURCE_ALL));
    EXPECT_EQ(Resolve(L"x.tga"), E("B/x.tga"));
    // Pushed again, A moves back to the front.
    ASSERT_TRUE(manager->PushFolderResources(W("A").c_str(), RESOURCE_ALL));
    EXPECT_EQ(Resolve(L"x.tga"), E("A/x.tga"));

    // A (Model), B (all), A (Texture): each type finds its own first root.
    manager->ClearFoldersResources(RESOURCE_ALL);
    manager->PushFolderResources(W("A").c_str(), RESOURCE_TEXTURE);
    manager->PushFolderResources(W("B").c_str(), RESOURCE_ALL);
    manager->PushFolderResources(W("A").c_str(), RESOURCE_MODEL);
    EXPECT_EQ(Resolve(L"x.tga", RESOURCE_MODEL), E("A/x.tga"));
    EXPECT_EQ(Resolve(L"x.tga", RESOURCE_TEXTURE), E("B/x.tga"));
    EXPECT_EQ(Resolve(L"x.tga", RESOURCE_SOUND), E("B/x.tga"));

    struct Case
    {
        std::wstring path;
        uint32_t mask;
        bool result;
    };
    for (const Case& c :
         {Case{W("A"), 0, false}, Case{L"relative\\A", RESOURCE_ALL, false}, Case{W("missing"), RESOURCE_ALL, false}})
    {
        EXPECT_EQ(manager->PushFolderResources(c.path.c_str(), c.mask), c.result);
    }
}

TEST_F(Roots, EraseKeepsOtherTypesAndDropsTheLast)
{
    Make("A/x.tga");
    manager->PushFolderResources(W("A").c_str(), RESOURCE_ALL);
    EXPECT_FALSE(manager->EraseFolderResources(W("A").c_str(), RESOURCE_TEXTURE));
    EXPECT_EQ(Resolve(L"x.tga", RESOURCE_TEXTURE), L"-");
    EXPECT_EQ(Resolve(L"x.tga", RESOURCE_MODEL), E("A/x.tga"));
    EXPECT_TRUE(manager->EraseFolderResources(W("A").c_str(), RESOURCE_ALL & ~RESOURCE_TEXTURE));
    EXPECT_EQ(Resolve(L"x.tga"), L"-");
    EXPECT_FALSE(manager->EraseFolderResources(W("A").c_str(), RESOURCE_ALL));
    EXPECT_FALSE(manager->EraseFolderResources(L"A", RESOURCE_ALL));
}

TEST_F(Roots, LookupTable)
{
    Make("R/textures/wall.tga", "sub");
    Make("R/wall.tga", "root");
    Make("R/Data/XML/Levels.xml");
    Make("R/only.dat");
    manager->PushFolderResources(W("R").c_str(), RESOURCE_ALL);
    manager->PushSubFolderResources(L"textures", RESOURCE_TEXTURE);
    struct Case
    {
        std::wstring name;
        uint32_t mask;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"wall.tga", RESOURCE_TEXTURE, E("R/textures/wall.tga")}, // the sub-folder comes before the root
        {L"wall.tga", RESOURCE_MODEL, E("R/wall.tga")},
        {L"data\\xml\\levels.XML", RESOURCE_ALL, E("R") + L"\\data\\xml\\levels.XML"}, // letter case from data
        {L"Data/XML/Levels.xml", RESOURCE_ALL, E("R/Data/XML/Levels.xml")},            // '/' like '\'
        {L"only.dat", 0, L"-"},                                                        // a mask of 0 finds nothing
        {E("R/only.dat"), 0, E("R/only.dat")},                                         // absolute: whatever the mask
        {L"missing.dat", RESOURCE_ALL, L"-"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Resolve(c.name, c.mask), c.expected) << c.name;
    }
    void* handle = manager->GetResource(L"textures\\wall.tga", RESOURCE_TEXTURE, true);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(manager->GetResourceLocalPath(handle), L"textures\\wall.tga");
    EXPECT_EQ(manager->GetResourcePathType(handle), RESOURCE_TEXTURE);
    EXPECT_FALSE(manager->IsResourceFilePack(handle));
    manager->CloseResource(handle);
    void* absolute = manager->GetResource(E("R/only.dat").c_str(), 0, true);
    EXPECT_EQ(manager->GetResourcePathType(absolute), RESOURCE_ALL);
    manager->CloseResource(absolute);

    // A null name is no name, in every lookup and in both text forms.
    const wchar_t* noWide = nullptr;
    const char* noNarrow = nullptr;
    EXPECT_EQ(manager->GetResource(noWide, RESOURCE_ALL, true), nullptr);
    EXPECT_EQ(manager->GetResource(noNarrow, RESOURCE_ALL, true), nullptr);
    EXPECT_EQ(manager->GetFolderResource(noWide, RESOURCE_ALL, true), nullptr);
    EXPECT_EQ(manager->GetFolderResource(noNarrow, RESOURCE_ALL, true), nullptr);
    EXPECT_FALSE(manager->IsExistResource(noWide, RESOURCE_ALL, true));
    EXPECT_FALSE(manager->IsExistResource(noNarrow, RESOURCE_ALL, true));
    EXPECT_FALSE(manager->IsExistFolderResource(noWide, RESOURCE_ALL, true));
    EXPECT_FALSE(manager->IsExistFolderResource(noNarrow, RESOURCE_ALL, true));
    EXPECT_FALSE(manager->IsLocalizedResource(noWide));
    EXPECT_FALSE(manager->IsLocalizedFolder(noNarrow));
    EXPECT_FALSE(manager->PushFolderResources(noWide, RESOURCE_ALL));
    EXPECT_FALSE(manager->EraseFolderResources(noNarrow, RESOURCE_ALL));
    EXPECT_FALSE(manager->InsertResourcesPack(noWide, L"", RESOURCE_ALL, true));
    EXPECT_FALSE(manager->IsExistResourcesPack(noNarrow, noNarrow, RESOURCE_ALL));
    EXPECT_FALSE(manager->DeleteResourcesPack(noWide, noWide, RESOURCE_ALL));

    EXPECT_TRUE(manager->IsExistFolderResource(L"data\\xml", RESOURCE_ALL, true));
    EXPECT_FALSE(manager->IsExistFolderResource(L"only.dat", RESOURCE_ALL, true));
    EXPECT_FALSE(manager->IsExistResource(L"Data", RESOURCE_ALL, true));
}

TEST_F(Roots, RequestCacheHoldsTheLastFourLookups)
{
    std::string gone = Make("R/gone.dat");
    for (const char* name : {"R/a", "R/b", "R/c", "R/d"})
    {
        Make(name);
    }
    manager->PushFolderResources(W("R").c_str(), RESOURCE_ALL);
    EXPECT_EQ(Resolve(L"gone.dat", RESOURCE_TEXTURE), E("R/gone.dat"));
    std::filesystem::remove(gone);
    // Still answered from the cache, also for another mask that shares a bit; the type stays the first one's.
    void* cached = manager->GetResource(L"gone.dat", RESOURCE_ALL, true);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(manager->GetResourcePathType(cached), RESOURCE_TEXTURE);
    manager->CloseResource(cached);
    EXPECT_EQ(Resolve(L"missing"), L"-"); // a failed lookup does not enter the cache
    for (const wchar_t* name : {L"a", L"b", L"c", L"d"})
    {
        EXPECT_NE(Resolve(name), L"-");
    }
    EXPECT_EQ(Resolve(L"gone.dat"), L"-");
}

TEST_F(Roots, HandlesAreValidatedAndGoStale)
{
    Make("R/x.dat");
    manager->PushFolderResources(W("R").c_str(), RESOURCE_ALL);
    void* handle = manager->GetResource(L"x.dat", RESOURCE_ALL, true);
    ASSERT_NE(handle, nullptr);
    manager->EraseFolderResources(W("R").c_str(), RESOURCE_ALL);

    CaptureStdout();
    EXPECT_EQ(manager->GetResourceFullPath(handle), L"");
    EXPECT_EQ(manager->GetResourcePathType(handle), RESOURCE_ALL);
    std::string stale = GetCapturedStdout();
    EXPECT_NE(stale.find("CBaseResourcesManager::GetResourceFullPathPr. Invalid pointer resources!!!"),
              std::string::npos);
    EXPECT_NE(stale.find("CBaseResourcesManager::GetResourcePathTypePr. Invalid pointer resources!!!"),
              std::string::npos);

    CaptureStdout();
    manager->CloseResource(handle); // a stale handle still closes, silently
    EXPECT_EQ(GetCapturedStdout(), "");
    CaptureStdout();
    manager->CloseResource(handle);
    EXPECT_NE(GetCapturedStdout().find("CloseResourcePr. Invalid pointer resources!!!"), std::string::npos);
    CaptureStdout();
    EXPECT_FALSE(manager->IsResourceFilePack(nullptr));
    EXPECT_EQ(manager->GetResourceFullPath(nullptr), L"");
    EXPECT_EQ(GetCapturedStdout(), "");
}

TEST_F(Roots, RootPathsAndBuffers)
{
    manager->SetRootSavePath(L"C:/Users/p/save/");
    wchar_t wide[8];
    EXPECT_EQ(manager->GetRootSavePath(wide, 8), 7u);
    EXPECT_STREQ(wide, L"C:\\User");
    char narrow[64];
    EXPECT_EQ(manager->GetRootSavePath(narrow, sizeof(narrow)), 16u);
    EXPECT_STREQ(narrow, "C:\\Users\\p\\save\\");
    EXPECT_EQ(manager->GetRootAppPath(wide, 1), 0u);
    EXPECT_EQ(manager->GetRootAppPath(wide, 0), 0u);
    manager->Release();
    EXPECT_TRUE(manager->PushFolderResources(W("").c_str(), RESOURCE_ALL));
}

// The search answers names a data folder does not hold from the folder's listing. Whatever is added to a folder
// afterwards, by the engine or from outside, and whatever lands under the save folder must still be found; names
// match as they did.
TEST_F(Roots, ListedFoldersStillFindWhatTheEngineAndTheSaveFolderGain)
{
    Make("R/tex/wall.tga");
    Make("R/Sounds/Step.ogg");
    Make("R/save/old.sav");
    manager->PushFolderResources(W("R").c_str(), RESOURCE_ALL);
    manager->PushSubFolderResources(L"tex", RESOURCE_TEXTURE);
    manager->SetRootSavePath(E("R/save").c_str());
    struct Case
    {
        std::wstring name;
        uint32_t mask;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"wall.tga", RESOURCE_TEXTURE, E("R/tex/wall.tga")}, // the sub-folder's listing
        {L"WALL.tga", RESOURCE_TEXTURE, E("R/tex/WALL.tga")}, // any spelling; the name keeps the data's
        {L"sounds\\step.OGG", RESOURCE_SOUND, E("R/sounds/step.OGG")},
        {L"sounds\\step.ogg\\x", RESOURCE_SOUND, L"-"},             // a file is no folder
        {L"tex", RESOURCE_ALL, L"-"},                               // a folder is no file
        {L"tex\\.\\wall.tga", RESOURCE_ALL, E("R/tex/./wall.tga")}, // asked of the disk
        {L"save\\old.sav", RESOURCE_ALL, E("R/save/old.sav")},
        {L"later.tga", RESOURCE_TEXTURE, L"-"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Resolve(c.name, c.mask), c.expected) << c.name;
    }
    // A file removed behind the engine's back is not handed out.
    std::filesystem::remove(dir / "R/Sounds/Step.ogg");
    for (const wchar_t* other : {L"a1", L"a2", L"a3", L"a4"})
    {
        Resolve(other); // pushes the earlier answers out of the request cache
    }
    EXPECT_EQ(Resolve(L"sounds\\step.ogg", RESOURCE_SOUND), L"-");

    // Written by the engine into a listed folder: found at once.
    {
        CBaseStreamFile file;
        ASSERT_TRUE(file.Open(E("R/tex/Made.tga").c_str(), FILE_OPEN_WRITE));
        EXPECT_EQ(file.Write("m", 1, 1), 1u);
        EXPECT_EQ(file.Close(), 0);
    }
    EXPECT_EQ(Resolve(L"made.tga", RESOURCE_TEXTURE), E("R/tex/made.tga"));
    EXPECT_TRUE(CreateFolderPath(E("R/Made/Inner")));
    EXPECT_TRUE(manager->IsExistFolderResource(L"made\\inner", RESOURCE_ALL, true));
    // Under the save folder the disk is asked every time, whoever wrote there.
    Make("R/save/new.sav");
    EXPECT_EQ(Resolve(L"save\\new.sav"), E("R/save/new.sav"));
    Make("R/save/deeper/one.sav");
    EXPECT_EQ(Resolve(L"save\\deeper\\one.sav"), E("R/save/deeper/one.sav"));
    // Reached through links, the save folder is no more listed than by its own path.
    std::filesystem::create_directory_symlink(dir / "R/save", dir / "R/keep");
    std::filesystem::create_directory_symlink(dir / "R/save/deeper", dir / "R/deeplink");
    std::filesystem::create_directory_symlink(dir / "R", dir / "R/again");
    EXPECT_EQ(Resolve(L"keep\\new.sav"), E("R/keep/new.sav"));
    EXPECT_EQ(Resolve(L"deeplink\\one.sav"), E("R/deeplink/one.sav"));
    EXPECT_EQ(Resolve(L"again\\save\\old.sav"), E("R/again/save/old.sav"));
    const std::set<ino_t> watched = WatchedInodes();
    EXPECT_EQ(watched.count(Inode(dir / "R")), 1u);
    EXPECT_EQ(watched.count(Inode(dir / "R/save")), 0u);
    EXPECT_EQ(watched.count(Inode(dir / "R/save/deeper")), 0u);
    Make("R/save/deeper/two.sav");
    EXPECT_EQ(Resolve(L"deeplink\\two.sav"), E("R/deeplink/two.sav"));
    // Put in a listed folder from outside, and a folder's link turned to another folder: found at once too.
    Make("R/tex/later.tga");
    EXPECT_EQ(Resolve(L"later.tga", RESOURCE_TEXTURE), E("R/tex/later.tga"));
    Make("Other/deep.tga");
    std::filesystem::create_directory_symlink(dir / "Other", dir / "R/linked");
    EXPECT_EQ(Resolve(L"linked\\deep.tga"), E("R/linked/deep.tga"));
    std::filesystem::remove(dir / "R/linked");
    Make("Third/deep2.tga");
    std::filesystem::create_directory_symlink(dir / "Third", dir / "R/linked");
    EXPECT_EQ(Resolve(L"linked\\deep2.tga"), E("R/linked/deep2.tga"));
    // Missing, then put in the folder the link names: the answer kept for the name goes with the listing.
    EXPECT_EQ(Resolve(L"linked\\deep3.tga"), L"-");
    EXPECT_EQ(Resolve(L"linked\\deep3.tga"), L"-");
    Make("Third/deep3.tga");
    EXPECT_EQ(Resolve(L"linked\\deep3.tga"), E("R/linked/deep3.tga"));
}

// The save folder may be given through a link (to itself or to a folder above it): reached by its own path from a data
// folder, it is still never listed or watched, and what lands there is found at once.
TEST_F(Roots, TheSaveFolderGivenThroughALinkIsNotListed)
{
    namespace fs = std::filesystem;
    Make("R/save/old.sav");
    fs::create_directory_symlink(dir / "R/save", dir / "SaveLink");
    fs::create_directory_symlink(dir / "R", dir / "RLink");
    manager->PushFolderResources(W("R").c_str(), RESOURCE_ALL);
    struct Case
    {
        const char* save;
        const wchar_t* made;
    };
    for (const Case& c : {Case{"SaveLink", L"one.sav"}, Case{"RLink/save", L"two.sav"}})
    {
        SCOPED_TRACE(c.save);
        manager->SetRootSavePath(E(c.save).c_str());
        // Names not asked before, so that the answers come from the folders, not from the manager's request cache.
        const std::string made = qorcore::WideToUtf8String(c.made);
        Make("R/tex/" + made);
        EXPECT_EQ(Resolve(std::wstring(L"tex\\") + c.made), E("R/tex/" + made));
        EXPECT_EQ(Resolve(L"save\\old.sav"), E("R/save/old.sav"));
        Make("R/save/" + made);
        EXPECT_EQ(Resolve(std::wstring(L"save\\") + c.made), E("R/save/" + made));
        const std::set<ino_t> watched = WatchedInodes();
        EXPECT_EQ(watched.count(Inode(dir / "R/tex")), 1u);
        EXPECT_EQ(watched.count(Inode(dir / "R/save")), 0u);
    }
}

// Each row lays out a data root, asks a name (so that the folders on its way are listed), changes the disk where no
// listed folder's own entries change (the last rows: where they do), and asks again: the search must answer what a
// plain check on the disk answers, and the case-blind lookup of the name's path in other spellings (answered from the
// listings, and asked before a search takes the change in) what a walk of the disk answers.
// The rows run without root's power to read and search every folder (tests/support/FileRights.h), which would hide
// what folders' modes change.
TEST_F(Roots, ListingsAnswerWhatTheDiskAnswersAfterChangesTheyCannotSee)
{
    namespace fs = std::filesystem;
    using Step = std::function<void(const fs::path&)>;
    auto modes = [](const fs::path& path, fs::perms perms) { fs::permissions(path, perms); };
    auto file = [](const fs::path& path)
    {
        fs::create_directories(path.parent_path());
        qortest::WriteFileBytes(path.string(), "x");
    };
    // `ln -sfn`: a new link renamed over the old one.
    auto repoint = [](const fs::path& link, const fs::path& target)
    {
        fs::create_directory_symlink(target, link.string() + ".new");
        fs::rename(link.string() + ".new", link);
    };
    struct Case
    {
        const char* what;
        Step before;
        Step change;
        const char* root; // pushed, below the row's folder
        std::wstring name;
        bool folder;
        const wchar_t* first = nullptr; // asked before the change in place of the name
    };
    const Case cases[] = {
        {"a link in the root whose target folder is made later",
         [&](const fs::path& at)
         {
             file(at / "R/a.tga");
             fs::create_directory_symlink(at / "T", at / "R/linked");
         },
         [&](const fs::path& at) { file(at / "T/f.tga"); }, "R", L"linked\\f.tga", false},
        {"a link in the root whose target file is made later",
         [&](const fs::path& at)
         {
             file(at / "R/a.tga");
             fs::create_symlink(at / "T.tga", at / "R/f.tga");
         },
         [&](const fs::path& at) { file(at / "T.tga"); }, "R", L"f.tga", false},
        {"a link at the end whose target file is removed",
         [&](const fs::path& at)
         {
             file(at / "T.tga");
             file(at / "R/r.tga");
             fs::create_symlink(at / "T.tga", at / "R/f.tga");
         },
         [&](const fs::path& at) { fs::remove(at / "T.tga"); }, "R", L"f.tga", false},
        {"the root reached through a link that is repointed",
         [&](const fs::path& at)
         {
             file(at / "A/a.tga");
             file(at / "B/b.tga");
             fs::create_directory_symlink(at / "A", at / "root");
         },
         [&](const fs::path& at) { repoint(at / "root", at / "B"); }, "root", L"b.tga", false},
        {"the root moved aside and a new one made at its path", [&](const fs::path& at) { file(at / "R/sub/a.tga"); },
         [&](const fs::path& at)
         {
             fs::rename(at / "R", at / "R.old");
             file(at / "R/sub/new.tga");
         },
         "R", L"sub\\new.tga", false},
        {"a parent of the root moved aside and a new one made at its path",
         [&](const fs::path& at) { file(at / "P/R/a.tga"); },
         [&](const fs::path& at)
         {
             fs::rename(at / "P", at / "P.old");
             file(at / "P/R/new.tga");
         },
         "P/R", L"new.tga", false},
        {"the root reached through a link to a link, the inner one repointed",
         [&](const fs::path& at)
         {
             file(at / "A/a.tga");
             file(at / "B/b.tga");
             fs::create_directory_symlink(at / "A", at / "inner");
             fs::create_directory_symlink(at / "inner", at / "root");
         },
         [&](const fs::path& at) { repoint(at / "inner", at / "B"); }, "root", L"b.tga", false},
        {"a linked folder reached through a relative link whose target's parent is made later",
         [&](const fs::path& at)
         {
             file(at / "R/r.tga");
             fs::create_directory_symlink("../Q/T", at / "R/linked");
         },
         [&](const fs::path& at) { file(at / "Q/T/new.tga"); }, "R", L"linked\\new.tga", false},
        {"a linked folder whose parent is replaced outside the root",
         [&](const fs::path& at)
         {
             file(at / "P/T/a.tga");
             file(at / "R/r.tga");
             fs::create_directory_symlink(at / "P/T", at / "R/linked");
         },
         [&](const fs::path& at)
         {
             fs::rename(at / "P", at / "P.old");
             file(at / "P/T/new.tga");
         },
         "R", L"linked\\new.tga", false},
        {"a linked folder's parent replaced while the folder that holds the link gains a name",
         [&](const fs::path& at)
         {
             file(at / "P/T/a.tga");
             file(at / "R/keep.tga");
             fs::create_directory_symlink(at / "P/T", at / "R/linked");
         },
         [&](const fs::path& at)
         {
             fs::rename(at / "P", at / "P.old");
             file(at / "P/T/new.tga");
             file(at / "R/r.tga");
         },
         "R", L"linked\\new.tga", false},
        {"a link whose target turns from a folder into a file",
         [&](const fs::path& at)
         {
             file(at / "T/a.tga");
             file(at / "R/r.tga");
             fs::create_directory_symlink(at / "T", at / "R/linked");
         },
         [&](const fs::path& at)
         {
             fs::remove_all(at / "T");
             file(at / "T");
         },
         "R", L"linked", false},
        {"a link whose target turns from a file into a folder",
         [&](const fs::path& at)
         {
             file(at / "T");
             file(at / "R/r.tga");
             fs::create_symlink(at / "T", at / "R/linked");
         },
         [&](const fs::path& at)
         {
             fs::remove(at / "T");
             file(at / "T/a.tga");
         },
         "R", L"linked", true},
        {"the root pushed in another letter case, the exact spelling made later: a new file",
         [&](const fs::path& at) { file(at / "data/old.tga"); }, [&](const fs::path& at) { file(at / "Data/new.tga"); },
         "Data", L"new.tga", false},
        {"the root pushed in another letter case, the exact spelling made later: a file not asked before",
         [&](const fs::path& at)
         {
             file(at / "data/old.tga");
             file(at / "data/asked.tga");
         },
         [&](const fs::path& at) { file(at / "Data/new.tga"); }, "Data", L"old.tga", false, L"asked.tga"},
        {"a link through a folder that could be read but not searched, made searchable",
         [&](const fs::path& at)
         {
             file(at / "q/tgt/t.tga");
             file(at / "a/r.tga");
             fs::create_directory_symlink(at / "q/tgt", at / "a/M");
             modes(at / "q", fs::perms::owner_read | fs::perms::owner_write);
         },
         [&](const fs::path& at) { modes(at / "q", fs::perms::owner_all); }, "a", L"M\\t.tga", false},
        {"a data folder whose parent could not be searched, made searchable",
         [&](const fs::path& at)
         {
             file(at / "P/R/a.tga");
             modes(at / "P", fs::perms::owner_read | fs::perms::owner_write);
         },
         [&](const fs::path& at) { modes(at / "P", fs::perms::owner_all); }, "P/R", L"a.tga", false},
        {"a listed folder made searchable but not readable: another spelling",
         [&](const fs::path& at) { file(at / "R/sub/Foo.tga"); },
         [&](const fs::path& at) { modes(at / "R/sub", fs::perms::owner_exec); }, "R", L"sub\\foo.tga", false},
        {"a listed folder made searchable but not readable: the spelling on disk",
         [&](const fs::path& at) { file(at / "R/sub/Foo.tga"); },
         [&](const fs::path& at) { modes(at / "R/sub", fs::perms::owner_exec); }, "R", L"sub\\Foo.tga", false,
         L"sub\\foo.tga"},
        {"a listed folder's sub-folder that could not be read, made readable",
         [&](const fs::path& at)
         {
             file(at / "R/sub/Foo.tga");
             modes(at / "R/sub", fs::perms::owner_exec);
         },
         [&](const fs::path& at) { modes(at / "R/sub", fs::perms::owner_all); }, "R", L"sub\\foo.tga", false},
        {"a listed folder made unsearchable", [&](const fs::path& at) { file(at / "R/sub/a.tga"); },
         [&](const fs::path& at) { modes(at / "R/sub", fs::perms::owner_read); }, "R", L"sub\\a.tga", false},
        // Changes the listed folders hear of: the case-blind lookup, asked before any search takes them in, answers
        // them as the disk does.
        {"a name renamed in letter case only", [&](const fs::path& at) { file(at / "R/sub/foo.tga"); },
         [&](const fs::path& at) { fs::rename(at / "R/sub/foo.tga", at / "R/sub/Foo.tga"); }, "R", L"sub\\Foo.tga",
         false, L"sub\\foo.tga"},
        {"a name made in a listed folder", [&](const fs::path& at) { file(at / "R/sub/old.tga"); },
         [&](const fs::path& at) { file(at / "R/sub/New.tga"); }, "R", L"sub\\New.tga", false, L"sub\\old.tga"},
        {"a name removed from a listed folder",
         [&](const fs::path& at)
         {
             file(at / "R/sub/old.tga");
             file(at / "R/sub/Gone.tga");
         },
         [&](const fs::path& at) { fs::remove(at / "R/sub/Gone.tga"); }, "R", L"sub\\Gone.tga", false},
        {"the exact spelling made beside another", [&](const fs::path& at) { file(at / "R/sub/foo.tga"); },
         [&](const fs::path& at) { file(at / "R/sub/FOO.tga"); }, "R", L"sub\\FOO.tga", false, L"sub\\foo.tga"},
        {"a folder renamed in letter case only", [&](const fs::path& at) { file(at / "R/sub/a.tga"); },
         [&](const fs::path& at) { fs::rename(at / "R/sub", at / "R/Sub"); }, "R", L"Sub\\a.tga", false},
        {"a folder replaced by a file of its name", [&](const fs::path& at) { file(at / "R/sub/a.tga"); },
         [&](const fs::path& at)
         {
             fs::remove_all(at / "R/sub");
             file(at / "R/Sub");
         },
         "R", L"Sub", false, L"sub\\a.tga"},
        {"a folder with two spellings of a name made readable but not searchable",
         [&](const fs::path& at)
         {
             file(at / "R/sub/foo.tga");
             file(at / "R/sub/FOO.tga");
         },
         [&](const fs::path& at) { modes(at / "R/sub", fs::perms::owner_read); }, "R", L"sub\\FOO.tga", false},
    };
    const qortest::CWithoutRootFileRights rights(dir.Path());
    if (!rights.Usable())
    {
        GTEST_SKIP() << "root's power over folders' modes can't be dropped here";
    }
    int row = 0;
    for (const Case& c : cases)
    {
        const std::string rowFolder = "row" + std::to_string(row++);
        const fs::path at = dir / rowFolder;
        c.before(at);
        const std::wstring engineRoot = E(rowFolder + "/" + c.root);
        // What a plain check on the disk finds for the name below the root, in the search's answer form.
        auto disk = [&](const std::wstring& name)
        {
            const std::wstring candidate = engineRoot + L"\\" + name;
            const std::string osPath = ToOsPathFromDisk(qorcore::WideToUtf8String(candidate).c_str());
            return (c.folder ? OsIsDirectory(osPath) : OsIsFile(osPath)) ? candidate : std::wstring(L"-");
        };
        auto search = [&](const std::wstring& name)
        {
            // Pushing the root again empties the request cache; the listings stay. (A root that cannot be
            // reached is not pushed.)
            manager->PushFolderResources(engineRoot.c_str(), RESOURCE_ALL);
            if (!c.folder)
            {
                return Resolve(name);
            }
            void* handle = manager->GetFolderResource(name.c_str(), RESOURCE_ALL, true);
            std::wstring path = handle != nullptr ? manager->GetResourceFullPath(handle) : L"-";
            manager->CloseResource(handle);
            return path;
        };
        // The case-blind lookup of the name below the root, spelled as asked, in capitals and in small letters, and
        // with its folders in capitals before its last part as asked and in small letters (the exact spelling of a
        // last part is taken first only where a folder before it is in another spelling), against a walk of the disk:
        // once the root has been searched, the listings answer it.
        auto spellings = [&](const std::wstring& name, const char* when)
        {
            std::wstring capitals = name;
            std::wstring small = name;
            for (size_t at = 0; at < name.size(); ++at)
            {
                capitals[at] = static_cast<wchar_t>(std::towupper(name[at]));
                small[at] = static_cast<wchar_t>(std::towlower(name[at]));
            }
            const size_t last = name.rfind(L'\\') + 1;
            for (const std::wstring& spelled : {name, capitals, small, capitals.substr(0, last) + name.substr(last),
                                                capitals.substr(0, last) + small.substr(last)})
            {
                const std::string path = qorcore::WideToUtf8String(engineRoot + L"\\" + spelled);
                const std::string listed = ToOsPath(path.c_str());
                const std::string expected = ToOsPathFromDisk(path.c_str());
                if (listed != expected)
                {
                    ADD_FAILURE() << c.what << when << ": " << path << " is spelled " << listed << ", the disk spells "
                                  << expected;
                }
            }
        };
        // A row whose name the disk finds neither before nor after its change compares two misses, which any
        // root, even one that is not there, would give.
        bool diskFound = false;
        auto compare = [&](const std::wstring& name, const char* when)
        {
            const std::wstring searched = search(name);
            const std::wstring expected = disk(name);
            diskFound = diskFound || expected != L"-";
            if (searched != expected)
            {
                ADD_FAILURE() << c.what << when << ": the search found " << qorcore::WideToUtf8String(searched)
                              << ", the disk " << qorcore::WideToUtf8String(expected);
            }
        };
        const std::wstring first = c.first != nullptr ? c.first : c.name;
        compare(first, " (before)");
        search(first); // asked again: answered from what the first left
        spellings(first, " (before)");
        c.change(at);
        // Before a search has taken in the change.
        spellings(c.name, "");
        compare(c.name, "");
        EXPECT_TRUE(diskFound) << c.what << ": the disk found the name neither before nor after the change";
        manager->ClearFoldersResources(RESOURCE_ALL);
    }
    // Every folder opened again, so that the temporary folder can be removed by a user who is not root.
    std::function<void(const fs::path&)> openUp = [&](const fs::path& folder)
    {
        std::error_code error;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
        for (const auto& entry : fs::directory_iterator(folder, error))
        {
            if (entry.is_directory(error) && !entry.is_symlink(error))
            {
                openUp(entry.path());
            }
        }
    };
    for (int opened = 0; opened < row; ++opened)
    {
        openUp(dir / ("row" + std::to_string(opened)));
    }
}

// Once the folders on a search's way are listed, a whole lookup through the manager makes, as the kernel counts its
// calls: one poll (the mount table and the notice queue together), one check of each data folder's path it tries and
// of each link its listings go through, and one check of the name it finds. The allocator's memory calls are left
// out (they come and go with the heap, not with the lookup).
TEST_F(Roots, ALookupChecksEachRootAndLinkOnceAndTheNameItFinds)
{
    namespace fs = std::filesystem;
    for (const char* file : {"A/tex/a.tga", "A/tex/a2.tga", "B/tex/b.tga", "B/tex/b2.tga", "C/c.tga", "T/deep/c.tga"})
    {
        Make(file);
    }
    fs::create_directory_symlink(dir / "T", dir / "C/linked");
    // A data folder reached through a link too.
    fs::create_directory_symlink(dir / "A", dir / "Alink");
    for (const char* root : {"Alink", "B", "C"})
    {
        ASSERT_TRUE(manager->PushFolderResources(W(root).c_str(), RESOURCE_ALL));
    }
    // The roots are tried last pushed first: C, B, then Alink.
    struct Case
    {
        const wchar_t* name;
        bool found;
        int calls;
    };
    const Case cases[] = {
        {L"c.tga", true, 1 + 1 + 1},                   // C holds it
        {L"linked\\deep\\c.tga", true, 1 + 1 + 1 + 1}, // C, its link
        {L"tex\\b.tga", true, 1 + 2 + 1},              // C, B
        {L"tex\\a.tga", true, 1 + 3 + 1},              // C, B, Alink
        {L"tex\\none.tga", false, 1 + 3},              // in none
        {L"tex\\b2.tga", true, 1 + 2 + 1},
        {L"linked\\deep\\none.tga", false, 1 + 3 + 1}, // C's link, B, Alink
        {L"tex\\a2.tga", true, 1 + 3 + 1},
        {L"linked\\none\\none.tga", false, 1 + 3 + 1}, // the same
    };
    // More names found than the manager's request cache holds, so that every lookup searches the listings.
    auto lookup = [&](const Case& c)
    {
        void* handle = manager->GetResource(c.name, RESOURCE_ALL, true);
        manager->CloseResource(handle);
        return (handle != nullptr) == c.found;
    };
    int expected = 0;
    for (const Case& c : cases)
    {
        EXPECT_TRUE(lookup(c)) << qorcore::WideToUtf8String(c.name);
        expected += c.calls;
    }
    constexpr int kRounds = 10;
    const qortest::SystemCallCount count = qortest::CountSystemCalls(
        [&]
        {
            for (const Case& c : cases)
            {
                lookup(c);
            }
        },
        [&]
        {
            int wrong = 0;
            for (int round = 0; round < kRounds; ++round)
            {
                for (const Case& c : cases)
                {
                    wrong += lookup(c) ? 0 : 1;
                }
            }
            return wrong;
        });
    if (!count.traced)
    {
        GTEST_SKIP() << "this process cannot trace a child's system calls";
    }
    EXPECT_EQ(count.status, 0);
    EXPECT_EQ(count.calls, static_cast<long long>(kRounds) * expected);

    // A change where no listed folder sees it is still seen: the link repointed, and the data folder's link too.
    // (Pushing a root again empties the request cache; the listings stay.)
    ASSERT_TRUE(manager->PushFolderResources(W("C").c_str(), RESOURCE_ALL));
    Make("U/deep/u.tga");
    fs::create_directory_symlink(dir / "U", dir / "C/linked.new");
    fs::rename(dir / "C/linked.new", dir / "C/linked");
    EXPECT_EQ(Resolve(L"linked\\deep\\c.tga"), L"-");
    EXPECT_EQ(Resolve(L"linked\\deep\\u.tga"), E("C/linked/deep/u.tga"));
    fs::create_directory_symlink(dir / "B", dir / "Alink.new");
    fs::rename(dir / "Alink.new", dir / "Alink");
    EXPECT_EQ(Resolve(L"tex\\a.tga"), L"-");
}

// A path in another letter case below a searched data folder is spelled from the folders' listings, as the kernel
// counts its calls: the check of the path as given, one poll (the mount table and the notice queue together), one check
// of the data folder's path and one of each link on the way; no folder is read again. Two names in one folder that
// differ only in letter case are said once in the log, as the walk of the disk says them.
TEST_F(Roots, AnotherSpellingBelowASearchedFolderIsSpelledFromTheListings)
{
    namespace fs = std::filesystem;
    for (const char* file : {"R/Tex/Sub/a.tga", "T/Deep/c.tga", "R/Twice/foo.tga", "R/Twice/Foo.tga"})
    {
        Make(file);
    }
    fs::create_directory_symlink(dir / "T", dir / "R/Linked");
    ASSERT_TRUE(manager->PushFolderResources(W("R").c_str(), RESOURCE_ALL));
    EXPECT_EQ(Resolve(L"tex\\sub\\a.tga"), E("R/tex/sub/a.tga"));
    struct Case
    {
        const char* asked;
        const char* expected;
        int calls;
    };
    const Case cases[] = {
        {"R/TEX/SUB/A.TGA", "R/Tex/Sub/a.tga", 1 + 1 + 1},
        {"R/tex/sub/missing.tga", "R/Tex/Sub/missing.tga", 1 + 1 + 1},
        {"R/LINKED/DEEP/C.TGA", "R/Linked/Deep/c.tga", 1 + 1 + 1 + 1}, // and the link
        {"R/TEX/SUB/A.TGA/x", "R/Tex/Sub/a.tga/x", 1 + 1 + 1},         // a file is no folder
        {"R/NONE/SUB/A.TGA", "R/NONE/SUB/A.TGA", 1 + 1 + 1},
    };
    auto answer = [&](const Case& c) { return ToOsPath(E(c.asked)) == dir / c.expected; };
    int expected = 0;
    for (const Case& c : cases)
    {
        EXPECT_EQ(ToOsPath(E(c.asked)), dir / c.expected);
        EXPECT_EQ(ToOsPathFromDisk(qorcore::WideToUtf8String(E(c.asked)).c_str()), dir / c.expected);
        expected += c.calls;
    }
    {
        qortest::LogCapture log;
        const std::string once = ToOsPath(E("R/TWICE/FOO.TGA"));
        EXPECT_EQ(ToOsPath(E("R/TWICE/FOO.TGA")), once);
        const std::string said = log.Text();
        EXPECT_EQ(qortest::CountOf(said, "Names differ only in letter case"), 1u) << said;
        const std::string other = once == dir / "R/Twice/foo.tga" ? "R/Twice/Foo.tga" : "R/Twice/foo.tga";
        EXPECT_EQ(qortest::CountOf(said, dir / other), 1u) << said;
        EXPECT_EQ(once, ToOsPathFromDisk(qorcore::WideToUtf8String(E("R/TWICE/FOO.TGA")).c_str()));
    }
    constexpr int kRounds = 10;
    const qortest::SystemCallCount count = qortest::CountSystemCalls(
        [&]
        {
            for (const Case& c : cases)
            {
                answer(c);
            }
        },
        [&]
        {
            int wrong = 0;
            for (int round = 0; round < kRounds; ++round)
            {
                for (const Case& c : cases)
                {
                    wrong += answer(c) ? 0 : 1;
                }
            }
            return wrong;
        });
    if (!count.traced)
    {
        GTEST_SKIP() << "this process cannot trace a child's system calls";
    }
    EXPECT_EQ(count.status, 0);
    EXPECT_EQ(count.calls, static_cast<long long>(kRounds) * expected);
}

// A listed folder moved aside (or one on its way) leaves the listings, and its watch goes with its listing: over many
// versions of a folder the watches stay as many as the folders listed.
TEST_F(Roots, ListingsGiveBackTheirWatchesOverManyVersionsOfAFolder)
{
    namespace fs = std::filesystem;
    struct Case
    {
        const char* what;
        const char* root;
        const char* movedAside; // renamed to this with the version's number, then made anew
    };
    const Case cases[] = {
        {"the root", "R", "R"},
        {"a sub-folder", "R", "R/sub"},
        {"the root's parent", "P/R", "P"},
    };
    constexpr int kVersions = 300;
    for (const Case& c : cases)
    {
        Make(std::string(c.root) + "/sub/a.tga");
        auto search = [&](int version)
        {
            // Pushing the root again empties the request cache; the listings stay.
            EXPECT_TRUE(manager->PushFolderResources(W(c.root).c_str(), RESOURCE_ALL)) << c.what;
            const std::string name = "v" + std::to_string(version) + ".tga";
            EXPECT_EQ(Resolve(L"sub\\a.tga"), E(std::string(c.root) + "/sub/a.tga")) << c.what << " " << version;
            EXPECT_EQ(Resolve(qorcore::Utf8ToWideString("sub\\" + name)), L"-") << c.what << " " << version;
        };
        search(0);
        const size_t watches = WatchCount();
        EXPECT_GT(watches, 0u) << c.what;
        for (int version = 1; version <= kVersions; ++version)
        {
            fs::rename(dir / c.movedAside, dir / (std::string(c.movedAside) + ".old" + std::to_string(version)));
            Make(std::string(c.root) + "/sub/a.tga");
            search(version);
        }
        EXPECT_LE(WatchCount(), watches) << c.what;
        manager->ClearFoldersResources(RESOURCE_ALL);
        fs::remove_all(dir / c.root);
        fs::remove_all(dir / "P");
    }
}

// A data folder (or a folder below it) that cannot be reached or read when first asked is asked of the disk, and is
// listed once it can be: later lookups do not keep going to the disk. Run without root's power over folders' modes.
TEST_F(Roots, AFolderThatCouldNotBeReadIsListedOnceItCan)
{
    namespace fs = std::filesystem;
    using qorfile::detail::CFolderListingCache;
    struct Case
    {
        const char* what;
        const char* root;
        const char* closed; // the folder whose modes shut the way
        fs::perms modes;
        const wchar_t* name;
    };
    const Case cases[] = {
        {"the root's parent could not be searched", "P/R", "P", fs::perms::owner_read | fs::perms::owner_write,
         L"sub\\a.tga"},
        {"the root could not be read", "R", "R", fs::perms::owner_exec, L"sub\\a.tga"},
        {"a folder below the root could not be read", "R", "R/sub", fs::perms::owner_exec, L"sub\\a.tga"},
    };
    const qortest::CWithoutRootFileRights rights(dir.Path());
    if (!rights.Usable())
    {
        GTEST_SKIP() << "root's power over folders' modes can't be dropped here";
    }
    int row = 0;
    for (const Case& c : cases)
    {
        const std::string rowFolder = "row" + std::to_string(row++);
        const fs::path at = dir / rowFolder;
        fs::create_directories(at / c.root / "sub");
        qortest::WriteFileBytes((at / c.root / "sub/a.tga").string(), "x");
        fs::permissions(at / c.closed, c.modes);
        const std::wstring root = E(rowFolder + "/" + c.root);
        CFolderListingCache listings;
        auto answer = [&](const wchar_t* name)
        {
            listings.Refresh();
            return listings.Find(root, name, false);
        };
        if (answer(c.name) != CFolderListingCache::EAnswer::AskDisk)
        {
            ADD_FAILURE() << c.what << ": answered without the disk while it could not be read";
        }
        fs::permissions(at / c.closed, fs::perms::owner_all);
        for (int search = 0; search < 3; ++search)
        {
            if (answer(c.name) != CFolderListingCache::EAnswer::Found ||
                answer(L"sub\\none.tga") != CFolderListingCache::EAnswer::Missing)
            {
                ADD_FAILURE() << c.what << ": not answered from the listings once it can be read";
            }
        }
    }
}

// Without the mount table to poll, a folder mounted over would keep answering with the listing of what it hides: the
// listings turn off, the log says so once, and every search asks the disk. The table is hidden in a child process of
// its own mount namespace (as root).
TEST_F(Roots, WithoutTheMountTableTheListingsTurnOffAndSaySoOnce)
{
    Make("R/sub/a.tga");
    const qortest::ChildReport report = qortest::RunInChild(
        [&](qortest::ChildReport& faults)
        {
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_PRIVATE | MS_REC, nullptr) != 0 ||
                mount("tmpfs", "/proc", "tmpfs", 0, nullptr) != 0)
            {
                faults.skipped = "no mount namespace of its own";
                return;
            }
            qorfile::GlobalResourcesManagerDestroy();
            manager = qorfile::CGlobalResourcesManagerGetInstance();
            std::string log;
            {
                qortest::LogCapture capture;
                for (int search = 0; search < 3; ++search)
                {
                    manager->PushFolderResources(W("R").c_str(), RESOURCE_ALL);
                    if (Resolve(L"sub\\a.tga") != E("R/sub/a.tga") || Resolve(L"sub\\b.tga") != L"-")
                    {
                        faults.Fault("a search answered other than the disk, search " + std::to_string(search));
                    }
                }
                Make("R/sub/b.tga");
                manager->PushFolderResources(W("R").c_str(), RESOURCE_ALL);
                if (Resolve(L"sub\\b.tga") != E("R/sub/b.tga"))
                {
                    faults.Fault("a file made later was not found");
                }
                log = capture.Text();
            }
            const size_t said = qortest::CountOf(log, "mount table");
            if (said != 1)
            {
                faults.Fault("the log said " + std::to_string(said) + " times that the mount table cannot be read:\n" +
                             log);
            }
        });
    if (!report.skipped.empty())
    {
        GTEST_SKIP() << report.skipped;
    }
    for (const std::string& fault : report.faults)
    {
        ADD_FAILURE() << fault;
    }
}

// A folder mounted over, or unmounted, sends no notice to the watches of the folders it hides or shows. Where this
// process may make a mount namespace of its own (as root), a folder of a data folder and a parent of another are
// mounted over and unmounted between searches.
TEST_F(Roots, ListingsAnswerWhatTheDiskAnswersAcrossMounts)
{
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_PRIVATE | MS_REC, nullptr) != 0)
    {
        GTEST_SKIP() << "no mount namespace of its own";
    }
    // The manager's listings are made after the namespace, so that they poll its mount table.
    qorfile::GlobalResourcesManagerDestroy();
    manager = qorfile::CGlobalResourcesManagerGetInstance();
    Make("R/sub/a.tga");
    Make("P/Q/b.tga");
    ASSERT_TRUE(manager->PushFolderResources(W("P/Q").c_str(), RESOURCE_ALL));
    // Pushing a root again empties the request cache; the listings stay. (P/Q cannot be pushed while P is hidden.)
    auto push = [&] { ASSERT_TRUE(manager->PushFolderResources(W("R").c_str(), RESOURCE_ALL)); };
    push();
    EXPECT_EQ(Resolve(L"sub\\a.tga"), E("R/sub/a.tga"));
    EXPECT_EQ(Resolve(L"b.tga"), E("P/Q/b.tga"));
    ASSERT_EQ(mount("tmpfs", (dir / "R/sub").c_str(), "tmpfs", 0, nullptr), 0);
    ASSERT_EQ(mount("tmpfs", (dir / "P").c_str(), "tmpfs", 0, nullptr), 0);
    Make("R/sub/c.tga");
    push();
    // A name the hidden folder's listing lacks first: a listing kept would answer it missing.
    EXPECT_EQ(Resolve(L"sub\\c.tga"), E("R/sub/c.tga"));
    EXPECT_EQ(Resolve(L"sub\\a.tga"), L"-");
    EXPECT_EQ(Resolve(L"b.tga"), L"-");
    ASSERT_EQ(umount((dir / "R/sub").c_str()), 0);
    ASSERT_EQ(umount((dir / "P").c_str()), 0);
    push();
    EXPECT_EQ(Resolve(L"sub\\a.tga"), E("R/sub/a.tga"));
    EXPECT_EQ(Resolve(L"b.tga"), E("P/Q/b.tga"));
    EXPECT_EQ(Resolve(L"sub\\c.tga"), L"-");
}

// More changes than the notice queue holds: the notices after them are lost, so every listing is read again.
TEST_F(Roots, ListingsAreReadAgainWhenNoticesAreLost)
{
    std::ifstream limitFile("/proc/sys/fs/inotify/max_queued_events");
    long limit = 0;
    if (!(limitFile >> limit) || limit <= 0 || limit > (1L << 20))
    {
        GTEST_SKIP() << "no usable notice queue limit";
    }
    Make("R/tex/wall.tga");
    Make("R/churn/a");
    manager->PushFolderResources(W("R").c_str(), RESOURCE_ALL);
    EXPECT_EQ(Resolve(L"tex\\late.tga"), L"-");
    EXPECT_EQ(Resolve(L"churn\\b"), L"-");
    // Each move is two notices in the listed folder "churn".
    for (long i = 0; i <= limit / 2; ++i)
    {
        std::filesystem::rename(dir / (i % 2 == 0 ? "R/churn/a" : "R/churn/b"),
                                dir / (i % 2 == 0 ? "R/churn/b" : "R/churn/a"));
    }
    Make("R/tex/late.tga");
    manager->PushFolderResources(W("R").c_str(), RESOURCE_ALL);
    EXPECT_EQ(Resolve(L"tex\\late.tga"), E("R/tex/late.tga"));
}
