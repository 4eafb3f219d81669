#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unzip.h>

#include "SavesFixture.h"
#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/BaseStreamFile.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "files/CreaterFile.h"
#include "files/FieldStream.h"
#include "files/MemoryFile.h"
#include "logic/WideStringStream.h"
#include "resources/BaseResourcesManager.h"
#include "saves/BasePlayers.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace
{

using namespace qorgame;
namespace fs = std::filesystem;

const char kArchiveFolder[] = "backup_error_2023-03-07";

// A save root in a temporary folder, the current profile cleared around each test.
class BasePlayersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::InitAllDebugSystemForConsole();
        UseRoot(dir / "user");
        GetCurrentPlayer().Clear();
    }
    void TearDown() override
    {
        GetCurrentPlayer().Clear();
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }
    void UseRoot(const std::string& path)
    {
        fs::create_directories(path);
        UseRootUnder(path);
    }
    // A save root that is not made first.
    void UseRootUnder(const std::string& path)
    {
        root = path;
        qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(std::wstring(path.begin(), path.end()).c_str());
    }
    std::string Save(const std::string& name) const { return root + "/save/" + name; }
    std::string Bytes(const std::string& name) const { return qortest::ReadFileBytes(Save(name)); }
    void Put(const std::string& name, const std::string& bytes) const
    {
        fs::create_directories(root + "/save");
        ASSERT_TRUE(qortest::WriteFileBytes(Save(name), bytes));
    }
    bool Exists(const std::string& name) const { return fs::exists(Save(name)); }
    // The file of a profile named `name` with ExtrasCounter `mark`, written by a manager.
    std::string ProfileBytes(const std::wstring& name, int32_t mark)
    {
        SInfoPlayer player;
        player.Name = name;
        player.ExtrasCounter = mark;
        auto file = std::make_shared<qorfile::CMemoryFile>();
        EXPECT_TRUE(CBasePlayers::WritePlayer(player, file));
        const std::vector<uint8_t> bytes = file->GetBytes();
        return std::string(bytes.begin(), bytes.end());
    }
    void PutMarker(const std::wstring& fileName)
    {
        qorfile::CFieldWriter writer;
        WriteWString(writer, fileName);
        Put("last_operation.idat", std::string(writer.Bytes().begin(), writer.Bytes().end()));
    }
    // The files set aside, name -> bytes.
    std::map<std::string, std::string> SetAside() const
    {
        std::map<std::string, std::string> files;
        const std::string folder = Save(kArchiveFolder);
        if (fs::is_directory(folder))
        {
            for (const auto& entry : fs::directory_iterator(folder))
            {
                if (entry.path().extension() != ".zip")
                {
                    files[entry.path().filename().string()] = qortest::ReadFileBytes(entry.path().string());
                }
            }
        }
        return files;
    }
    std::vector<std::string> Archives() const
    {
        std::vector<std::string> zips;
        if (fs::is_directory(Save(kArchiveFolder)))
        {
            for (const auto& entry : fs::directory_iterator(Save(kArchiveFolder)))
            {
                if (entry.path().extension() == ".zip")
                {
                    zips.push_back(entry.path().string());
                }
            }
        }
        return zips;
    }

    qortest::TempDir dir;
    std::string root;
};

std::set<std::string> ZipNames(const std::string& path)
{
    std::set<std::string> names;
    unzFile zip = unzOpen64(path.c_str());
    if (zip == nullptr)
    {
        ADD_FAILURE() << "not a zip: " << path;
        return names;
    }
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip))
    {
        char name[512] = {};
        unz_file_info64 info;
        unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0);
        names.insert(name);
    }
    unzClose(zip);
    return names;
}

TEST_F(BasePlayersTest, SavedProfileLoadsInANewManager)
{
    SInfoPlayer& current = GetCurrentPlayer();
    current = qortest::SampleProfile(L"Ann");
    current.StoreSlot0AsSlot3 = current.StoreSlot1AsSlot4 = false;
    const SInfoPlayer saved = current;
    {
        CBasePlayers manager;
        manager.SaveCurrentPlayer(true);
        manager.SaveCurrentPlayer(true);
        EXPECT_EQ(manager.GetPlayerCount(), 1);
    }
    EXPECT_TRUE(Exists("ann.dat"));
    EXPECT_EQ(Bytes("ann.dat.olds"), Bytes("ann.dat"));
    EXPECT_FALSE(Exists("ann.dat.oldr"));

    CBasePlayers manager;
    manager.LoadPlayers();
    ASSERT_EQ(manager.GetPlayerCount(), 1);
    SInfoPlayer loaded;
    EXPECT_EQ(manager.GetPlayerByName(L"aNN", loaded), 0);
    EXPECT_EQ(loaded.Episodes, saved.Episodes);
    EXPECT_EQ(loaded.Achievements, saved.Achievements);
    EXPECT_EQ(manager.FindPlayerIndex(L"Bob"), -1);
    EXPECT_FALSE(Exists("last_operation.idat"));
    // A good main file refreshes both copies.
    EXPECT_EQ(Bytes("ann.dat.oldr"), Bytes("ann.dat"));
    EXPECT_TRUE(Archives().empty());
}

TEST_F(BasePlayersTest, EleventhSaveMakesTheReadBackCopy)
{
    SInfoPlayer& current = GetCurrentPlayer();
    current.Name = L"Ann";
    CBasePlayers manager;
    for (int save = 1; save <= 11; ++save)
    {
        manager.SaveCurrentPlayer(true);
        EXPECT_EQ(Exists("ann.dat.oldr"), save == 11) << save;
    }
    EXPECT_EQ(current.SaveCounter, 0);
    EXPECT_EQ(Bytes("ann.dat.oldr"), Bytes("ann.dat"));
}

// Disk streams whose reads find nothing: a profile written through them does not read back.
class CUnreadableFile : public qorfile::CBaseStreamFile
{
protected:
    unsigned ReadPr(void*, unsigned, unsigned) override { return 0; }
};

class CUnreadableCreater : public qorfile::CCreaterStreamFile
{
public:
    std::shared_ptr<qorfile::CBaseFile> Create() override { return std::make_shared<CUnreadableFile>(); }
    bool IsSupported(const wchar_t*, unsigned mode) override { return mode == 1; }
    bool IsSupported(const char*, unsigned mode) override { return mode == 1; }
    bool IsSupported(void*, unsigned mode) override { return mode == 1; }
};

// The read-back copy is made only of a file that reads back: one that does not leaves the last good copy alone.
TEST_F(BasePlayersTest, AReadBackThatFailsMakesNoReadBackCopy)
{
    SInfoPlayer& current = GetCurrentPlayer();
    current.Name = L"Ann";
    CBasePlayers manager;
    for (int save = 1; save <= 10; ++save)
    {
        manager.SaveCurrentPlayer(true);
    }
    qorfile::CGlobalFilesManagerGetInstance()->RegisterCreater(std::make_shared<CUnreadableCreater>(), true);
    manager.SaveCurrentPlayer(true);
    EXPECT_TRUE(Exists("ann.dat"));
    EXPECT_FALSE(Exists("ann.dat.oldr"));
}

TEST_F(BasePlayersTest, SlotCopySaveKeepsTheMemoryOnlyFields)
{
    SInfoPlayer& current = GetCurrentPlayer();
    // Assigning a profile keeps the flags of the one assigned to.
    current = qortest::SampleProfile(L"Ann");
    current.StoreSlot0AsSlot3 = true;
    current.TempEpisodeName = L"rolik_1";
    current.PauseTime = 99;
    const SInfoPlayer before = current;
    CBasePlayers manager;
    manager.SaveCurrentPlayer(true);
    EXPECT_EQ(current.Episodes[3], before.Episodes[0]);
    EXPECT_EQ(current.Episodes[4], before.Episodes[4]);
    EXPECT_FALSE(current.StoreSlot0AsSlot3);
    EXPECT_FALSE(current.StoreSlot1AsSlot4);
    EXPECT_EQ(current.ActivePackages, before.ActivePackages);
    EXPECT_EQ(current.TempEpisodeName, L"rolik_1");
    EXPECT_EQ(current.PauseTime, 99);
    EXPECT_EQ(current.SaveCounter, before.SaveCounter + 1);
}

TEST_F(BasePlayersTest, Recovery)
{
    const std::string ann1 = ProfileBytes(L"Ann", 1);
    const std::string ann2 = ProfileBytes(L"Ann", 2);
    const std::string damaged = ann1.substr(0, ann1.size() / 2);
    struct Case
    {
        const char* name;
        std::map<std::string, std::string> files;
        std::wstring marker;
        int32_t loadedMark; // -1: no profile
        std::map<std::string, std::string> after;
        std::vector<std::string> setAside;
        bool archived;
    };
    const Case cases[] = {
        {"empty folder", {}, L"", -1, {}, {}, false},
        {".olds alone", {{"ann.dat.olds", ann2}}, L"", 2, {{"ann.dat", ann2}, {"ann.dat.olds", ann2}}, {}, true},
        {".oldr alone", {{"ann.dat.oldr", ann2}}, L"", 2, {{"ann.dat", ann2}, {"ann.dat.oldr", ann2}}, {}, true},
        {"marker naming the main file",
         {{"ann.dat", ann1}, {"ann.dat.olds", ann2}},
         L"ann.dat",
         2,
         {{"ann.dat", ann2}, {"ann.dat.olds", ann2}},
         {"ann.dat"},
         true},
        {"damaged main file",
         {{"ann.dat", damaged}, {"ann.dat.olds", ann2}, {"ann.dat.oldr", ann1}},
         L"",
         2,
         {{"ann.dat", ann2}, {"ann.dat.olds", ann2}, {"ann.dat.oldr", ann1}},
         {"ann.dat"},
         true},
        {"damaged copy",
         {{"ann.dat", ann1}, {"ann.dat.olds", damaged}},
         L"",
         1,
         {{"ann.dat", ann1}, {"ann.dat.olds", ann1}, {"ann.dat.oldr", ann1}},
         {"ann.dat.olds"},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(root + "/save");
        for (const auto& [name, bytes] : c.files)
        {
            Put(name, bytes);
        }
        if (!c.marker.empty())
        {
            PutMarker(c.marker);
        }
        CBasePlayers manager;
        manager.LoadPlayers();
        SInfoPlayer loaded;
        if (c.loadedMark < 0)
        {
            EXPECT_EQ(manager.GetPlayerCount(), 0);
        }
        else
        {
            ASSERT_EQ(manager.GetPlayerCount(), 1);
            ASSERT_TRUE(manager.GetFirstPlayer(loaded));
            EXPECT_EQ(loaded.ExtrasCounter, c.loadedMark);
        }
        EXPECT_FALSE(Exists("last_operation.idat"));
        for (const auto& [name, bytes] : c.after)
        {
            EXPECT_EQ(Bytes(name) == bytes, true) << name;
        }
        // Each damaged file lies set aside byte for byte.
        const auto aside = SetAside();
        EXPECT_EQ(aside.size(), c.setAside.size());
        for (const std::string& name : c.setAside)
        {
            const auto it = std::find_if(aside.begin(), aside.end(),
                                         [&](const auto& f) { return f.first.rfind(name + "_", 0) == 0; });
            ASSERT_NE(it, aside.end()) << name;
            EXPECT_TRUE(it->second == c.files.at(name)) << name;
        }
        EXPECT_EQ(Archives().size(), c.archived ? 1u : 0u);
    }
}

TEST_F(BasePlayersTest, MarkerNamingTheMainFileArchivesTheFolderOnce)
{
    const std::string ann1 = ProfileBytes(L"Ann", 1);
    Put("ann.dat", ann1);
    Put("ann.dat.olds", ProfileBytes(L"Ann", 2));
    Put("bob.dat", ProfileBytes(L"Bob", 3));
    PutMarker(L"ann.dat");
    // An earlier archive in the archive folder stays out of the new one and is not replaced.
    fs::create_directories(Save(kArchiveFolder));
    ASSERT_TRUE(qortest::WriteFileBytes(Save(kArchiveFolder) + "/saves_error_old.zip", "old"));
    CBasePlayers manager;
    manager.LoadPlayers();
    EXPECT_EQ(manager.GetPlayerCount(), 2);
    const std::vector<std::string> zips = Archives();
    ASSERT_EQ(zips.size(), 2u);
    const std::string made = zips[0].find("saves_error_old") == std::string::npos ? zips[0] : zips[1];
    EXPECT_NE(made.find("saves_error_2023-03-07_date"), std::string::npos);
    // The marker went when the read of the copy ended, before the archive.
    EXPECT_EQ(ZipNames(made), (std::set<std::string>{"ann.dat", "ann.dat.olds", "bob.dat"}));
    EXPECT_EQ(qortest::ReadFileBytes(Save(kArchiveFolder) + "/saves_error_old.zip"), "old");
}

TEST_F(BasePlayersTest, MarkerNamingTheReadBackCopyQueuesTheProfile)
{
    const std::map<std::string, std::string> files = {{"ann.dat", ProfileBytes(L"Ann", 1)},
                                                      {"ann.dat.olds", ProfileBytes(L"Ann", 2)},
                                                      {"ann.dat.oldr", ProfileBytes(L"Ann", 3)}};
    for (const auto& [name, bytes] : files)
    {
        Put(name, bytes);
    }
    PutMarker(L"ann.dat.oldr");
    CBasePlayers manager;
    manager.LoadPlayers();
    EXPECT_EQ(manager.GetPlayerCount(), 0);
    EXPECT_EQ(manager.GetPendingDeletes(), std::vector<std::wstring>{L"ann.dat"});
    manager.DeletePendingPlayerFiles();
    EXPECT_TRUE(manager.GetPendingDeletes().empty());
    const auto aside = SetAside();
    ASSERT_EQ(aside.size(), 3u);
    for (const auto& [name, bytes] : files)
    {
        EXPECT_FALSE(Exists(name)) << name;
        const std::string prefix = name + "_2";
        const auto it =
            std::find_if(aside.begin(), aside.end(), [&](const auto& f) { return f.first.rfind(prefix, 0) == 0; });
        ASSERT_NE(it, aside.end()) << name;
        EXPECT_TRUE(it->second == bytes) << name;
    }
    EXPECT_EQ(Archives().size(), 1u);
}

TEST_F(BasePlayersTest, NewNameIsAddedOnceAndItsLeftoversSetAside)
{
    Put("ann.dat", "leftover");
    GetCurrentPlayer().Name = L"ANN";
    CBasePlayers manager;
    manager.SaveCurrentPlayer(true);
    manager.SaveCurrentPlayer(true);
    EXPECT_EQ(manager.GetPlayerCount(), 1);
    const auto aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside.begin()->second, "leftover");
    SInfoPlayer read;
    ASSERT_TRUE(manager.LoadPlayerFile(read, dir.Wide("user/save/ann.dat")));
    EXPECT_EQ(read.Name, L"ANN");
}

TEST_F(BasePlayersTest, SetOptionsInfoPlayer)
{
    SInfoPlayer& current = GetCurrentPlayer();
    current = qortest::SampleProfile(L"Ann");
    current.StoreSlot0AsSlot3 = current.StoreSlot1AsSlot4 = false;
    CBasePlayers manager;
    manager.SaveCurrentPlayer(true);
    SInfoPlayer stored;
    ASSERT_TRUE(manager.LoadPlayerFile(stored, dir.Wide("user/save/ann.dat")));

    // Every option changes, and so does the progress; only the options reach the file.
    current.HintTutorial = 5;
    current.CursorWindows = 6;
    current.SoundVolume = 0.5f;
    current.EffectVolume = 0.6f;
    current.MusikVolume = 0.7f;
    current.VoiceoverVolume = 0.8f;
    current.ScreenWidth = 640;
    current.ScreenHeight = 480;
    current.FullScreen = false;
    current.ExtrasCounter = 1234;
    current.Episodes[0].StepName = L"changed";
    manager.SetOptionsInfoPlayer();
    SInfoPlayer read;
    ASSERT_TRUE(manager.LoadPlayerFile(read, dir.Wide("user/save/ann.dat")));
    SInfoPlayer expected = stored;
    expected.HintTutorial = 5;
    expected.CursorWindows = 6;
    expected.SoundVolume = 0.5f;
    expected.EffectVolume = 0.6f;
    expected.MusikVolume = 0.7f;
    expected.VoiceoverVolume = 0.8f;
    expected.ScreenWidth = 640;
    expected.ScreenHeight = 480;
    expected.FullScreen = false;
    expected.ReservedFlag2 = read.ReservedFlag2;
    expected.ReservedFlag3 = read.ReservedFlag3;
    EXPECT_TRUE(static_cast<const SInfoPlayerFields&>(read) == static_cast<const SInfoPlayerFields&>(expected));

    // A stored file that does not read stays as it is.
    const std::string garbage = "not a save file";
    Put("ann.dat", garbage);
    {
        qortest::LogCapture capture;
        manager.SetOptionsInfoPlayer();
        EXPECT_NE(capture.Text().find("CBasePlayers::SetOptionsInfoPlayer. Failed save player Ann"), std::string::npos);
    }
    EXPECT_EQ(Bytes("ann.dat"), garbage);
}

// A save folder that cannot be made (its root lies under a file: permissions alone do not stop a root user) fails
// each write of a profile with an error naming the folder, and writes nothing elsewhere.
TEST_F(BasePlayersTest, AWriteWithoutASaveFolderSaysSo)
{
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "file", "in the way"));
    UseRootUnder(dir / "file/user");
    SInfoPlayer& current = GetCurrentPlayer();
    current.Name = L"Ann";
    CBasePlayers manager;
    const struct Case
    {
        const char* message;
        std::function<void()> write;
    } cases[] = {
        {"CBasePlayers::SavePlayer. Failed save player Ann, the save folder cannot be made - ",
         [&] { manager.SaveCurrentPlayer(true); }},
        // The profile is in the manager's list since the save above.
        {"CBasePlayers::SetOptionsInfoPlayer. Failed save player Ann, the save folder cannot be made - ",
         [&] { manager.SetOptionsInfoPlayer(); }},
    };
    std::string folder = dir / "file/user";
    std::replace(folder.begin(), folder.end(), '/', '\\');
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        qortest::LogCapture capture;
        c.write();
        const std::string log = capture.Text();
        EXPECT_NE(log.find(std::string("ERROR: ") + c.message + folder), std::string::npos) << log;
    }
    EXPECT_EQ(manager.FindPlayerIndex(L"Ann"), 0);
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path()))
    {
        if (!entry.is_directory())
        {
            files.push_back(entry.path().filename().string());
        }
    }
    EXPECT_EQ(files, std::vector<std::string>{"file"});
}

TEST_F(BasePlayersTest, NamesStayInsideTheSaveFolder)
{
    // A root longer than 260 characters.
    UseRoot(dir / (std::string(100, 'r') + "/" + std::string(100, 's') + "/" + std::string(100, 't')));
    const std::wstring names[] = {L"Ann",
                                  L"..\\evil",
                                  L"a/b",
                                  L"%",
                                  L".hidden",
                                  std::wstring(300, L'x'),
                                  std::wstring(299, L'x') + L"y",
                                  L"\x0416\x0423\x041A",
                                  L"a\\b",
                                  L"%2f"};
    CBasePlayers manager;
    std::set<std::wstring> files;
    for (const std::wstring& name : names)
    {
        GetCurrentPlayer().Clear();
        GetCurrentPlayer().Name = name;
        manager.SaveCurrentPlayer(true);
        const std::wstring file = CBasePlayers::PlayerFileName(name);
        EXPECT_TRUE(files.insert(file).second) << "shared file for a distinct name";
        EXPECT_EQ(file.find_first_of(L"/\\"), std::wstring::npos);
        EXPECT_NE(file[0], L'.');
        EXPECT_LE(qorcore::WideToUtf8String(file).size(), 204u);
    }
    EXPECT_EQ(CBasePlayers::PlayerFileName(L"Ann"), L"ann.dat");
    EXPECT_EQ(CBasePlayers::PlayerFileName(L"\x0416\x0423\x041A"), CBasePlayers::PlayerFileName(L"\x0436\x0443\x043A"));
    EXPECT_EQ(CBasePlayers::PlayerFileName(std::wstring(300, L'X')),
              CBasePlayers::PlayerFileName(std::wstring(300, L'x')));
    // Every file lies directly in the save folder, one per name with its copy.
    size_t count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root))
    {
        if (entry.is_regular_file())
        {
            EXPECT_EQ(entry.path().parent_path().string(), root + "/save") << entry.path();
            ++count;
        }
    }
    EXPECT_EQ(count, 2 * std::size(names));
    CBasePlayers reloaded;
    reloaded.LoadPlayers();
    EXPECT_EQ(reloaded.GetPlayerCount(), static_cast<int32_t>(std::size(names)));
    SInfoPlayer found;
    EXPECT_GE(reloaded.GetPlayerByName(L"..\\EVIL", found), 0);
    EXPECT_EQ(found.Name, L"..\\evil");
}

// A save file that writes half of what it is given and then dies as a crash would.
class CHalfThenKillFile : public qorfile::CBaseStreamFile
{
protected:
    unsigned WritePr(const void* buffer, unsigned itemSize, unsigned count) override
    {
        CBaseStreamFile::WritePr(buffer, 1, itemSize * count / 2);
        std::fflush(nullptr);
        raise(SIGKILL);
        return 0;
    }
};

class CHalfThenKillCreater : public qorfile::CCreaterStreamFile
{
public:
    CHalfThenKillCreater() : CCreaterStreamFile(qorfile::FILE_TYPE_STREAM | qorfile::FILE_TYPE_WRITE_TO_BUFFER) {}
    std::shared_ptr<qorfile::CBaseFile> Create() override { return std::make_shared<CHalfThenKillFile>(); }
};

// Runs `child` in a forked process; its wait status.
template <class Child> int RunForked(Child&& child)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        _exit(child() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST_F(BasePlayersTest, InterruptedSavesKeepThePreviousOne)
{
    SInfoPlayer& current = GetCurrentPlayer();
    current.Name = L"Ann";
    current.ExtrasCounter = 1;
    {
        CBasePlayers manager;
        manager.SaveCurrentPlayer(true);
    }
    const std::string dat = Bytes("ann.dat");
    const std::string olds = Bytes("ann.dat.olds");
    // The new image is much larger than the old one.
    current = qortest::SampleProfile(L"Ann");
    current.ExtrasCounter = 2;

    // Each child loads the folder as the game does, then saves the larger profile.
    const int limited = RunForked(
        [&]
        {
            CBasePlayers manager;
            manager.LoadPlayers();
            rlimit limit{static_cast<rlim_t>(dat.size() + 64), static_cast<rlim_t>(dat.size() + 64)};
            signal(SIGXFSZ, SIG_IGN);
            setrlimit(RLIMIT_FSIZE, &limit);
            qortest::LogCapture capture;
            manager.SaveCurrentPlayer(true);
            return manager.GetPlayerCount() == 1 &&
                   capture.Text().find("CBasePlayers::SavePlayer. Failed save player Ann") != std::string::npos;
        });
    EXPECT_TRUE(WIFEXITED(limited) && WEXITSTATUS(limited) == 0) << limited;

    const int killed = RunForked(
        [&]
        {
            CBasePlayers manager;
            manager.LoadPlayers();
            qorfile::CGlobalFilesManagerGetInstance()->RegisterCreater(std::make_shared<CHalfThenKillCreater>(), false);
            manager.SaveCurrentPlayer(true);
            return true;
        });
    EXPECT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL) << killed;

    EXPECT_TRUE(Bytes("ann.dat") == dat);
    EXPECT_TRUE(Bytes("ann.dat.olds") == olds);
    CBasePlayers manager;
    manager.LoadPlayers();
    SInfoPlayer loaded;
    ASSERT_TRUE(manager.GetFirstPlayer(loaded));
    EXPECT_EQ(loaded.ExtrasCounter, 1);
}

// A start stopped for good while it copies a profile that read (a kill, a power cut: here the file size limit's
// signal, at the first byte past a marker's size) costs nothing: the next start reads the same main file, logs no
// error and sets nothing aside. The marker named the file through the copies once, and the next start then took
// the main file for one whose read had crashed.
TEST_F(BasePlayersTest, AStopWhileTheLoadCopiesAProfileKeepsIt)
{
    const std::string garden = ProfileBytes(L"Ann", 1);
    const std::string hall = ProfileBytes(L"Ann", 2);
    const struct Case
    {
        const char* name;
        std::string olds;
        std::string oldr;
    } cases[] = {
        // A save cut between the main file and its copy.
        {"main file newer than its copies", garden, garden},
        {"equal copies", hall, hall},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(root + "/save");
        Put("ann.dat", hall);
        Put("ann.dat.olds", c.olds);
        Put("ann.dat.oldr", c.oldr);
        ASSERT_GT(hall.size(), 64u);
        const int status = RunForked(
            [&]
            {
                rlimit noCore{0, 0};
                setrlimit(RLIMIT_CORE, &noCore);
                rlimit limit{64, 64};
                setrlimit(RLIMIT_FSIZE, &limit);
                CBasePlayers manager;
                manager.LoadPlayers();
                return true;
            });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;

        qortest::LogCapture capture;
        CBasePlayers manager;
        manager.LoadPlayers();
        const std::string log = capture.Text();
        SInfoPlayer loaded;
        ASSERT_TRUE(manager.GetFirstPlayer(loaded)) << log;
        EXPECT_EQ(loaded.ExtrasCounter, 2) << log;
        EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
        EXPECT_TRUE(Bytes("ann.dat") == hall);
        EXPECT_TRUE(Bytes("ann.dat.olds") == hall);
        EXPECT_TRUE(Bytes("ann.dat.oldr") == hall);
        EXPECT_TRUE(SetAside().empty());
        EXPECT_TRUE(Archives().empty());
        EXPECT_FALSE(Exists("last_operation.idat"));
    }
}

// The load of the players removes no temporary file, whatever its name: the start's sweep removes leftovers, and only
// under the user folder's lock, since without it such a file may be another copy's save in progress (that copy's
// save would then fail). Here the files stand for such saves, in the names the disk stream gives and in the names it
// gave before; they stay as they are, and stay out of the load.
TEST_F(BasePlayersTest, TheLoadTouchesNoTemporaryFile)
{
    const std::vector<std::string> writing = {
        ".ann.dat.tmp-0123456789abcdef",
        ".ann.dat.olds.tmp-fedcba9876543210",
        ".last_operation.idat.tmp-00000000000000ff",
        ".bob.dat.tmp" + std::to_string(static_cast<long>(getpid())) + "-3",
    };
    Put("ann.dat", ProfileBytes(L"Ann", 4));
    for (const std::string& name : writing)
    {
        Put(name, "in progress " + name);
    }
    qortest::LogCapture log;
    CBasePlayers manager;
    manager.LoadPlayers();
    const std::string text = log.Text();
    for (const std::string& name : writing)
    {
        EXPECT_EQ(Bytes(name), "in progress " + name) << name;
        EXPECT_EQ(text.find(name), std::string::npos) << text;
    }
    EXPECT_EQ(manager.GetPlayerCount(), 1);
    SInfoPlayer loaded;
    ASSERT_TRUE(manager.GetFirstPlayer(loaded));
    EXPECT_EQ(loaded.ExtrasCounter, 4);
    EXPECT_TRUE(Archives().empty());
}

// The counters of the temporary names that the disk stream made in the folder while `write` ran, for names that
// hold `infix` and end in the counter (watched through the kernel's file events).
std::vector<unsigned> TempCountersMadeWhile(const std::string& folder, const std::string& infix,
                                            const std::function<void()>& write)
{
    std::vector<unsigned> counters;
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_CREATE) < 0)
    {
        ADD_FAILURE() << "no file events for " << folder;
        write();
        return counters;
    }
    write();
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t length; (length = read(watch, buffer, sizeof(buffer))) > 0;)
    {
        for (char* at = buffer; at < buffer + length;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            const std::string name = event->len > 0 ? event->name : "";
            const size_t found = name.find(infix);
            if (found != std::string::npos)
            {
                counters.push_back(static_cast<unsigned>(std::stoul(name.substr(found + infix.size()))));
            }
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    return counters;
}

// Files under the names the disk stream once chose for a save's temporary files (this process's id and its next
// counters: in a sandbox every start has the same id, so an earlier run cut short left exactly these names) cost the
// save nothing, however many: the temporary names are fresh random ones, made exclusively, and the leftovers stay
// untouched. The stream once took the next counter, and past 100 taken names in a row the save failed.
TEST_F(BasePlayersTest, NoNumberOfLeftoversCostsASave)
{
    SInfoPlayer& current = GetCurrentPlayer();
    current.Name = L"Ann";
    CBasePlayers manager;
    manager.SaveCurrentPlayer(true);
    const std::string infix = ".tmp" + std::to_string(static_cast<long>(getpid())) + "-";
    const struct Case
    {
        const char* name;
        unsigned taken; // names taken after the last one used
    } cases[] = {
        {"the next name taken", 1},
        {"the next 40 names taken", 40},
        {"the next 150 names taken", 150},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        current.ExtrasCounter += 1;
        // Where a counter of this process's names would stand: after the names the last save made, if any.
        const std::vector<unsigned> before =
            TempCountersMadeWhile(root + "/save", infix, [&] { manager.SaveCurrentPlayer(true); });
        const unsigned last = before.empty() ? 0 : *std::max_element(before.begin(), before.end());
        std::vector<std::string> leftovers;
        for (unsigned n = last + 1; n <= last + c.taken; ++n)
        {
            for (const char* file : {".ann.dat", ".ann.dat.olds", ".ann.dat.oldr", ".last_operation.idat"})
            {
                leftovers.push_back(file + infix + std::to_string(n));
                Put(leftovers.back(), std::string(300, 'x'));
            }
        }
        current.ExtrasCounter += 1;
        qortest::LogCapture log;
        manager.SaveCurrentPlayer(true);
        const std::string text = log.Text();
        EXPECT_EQ(text.find("CBasePlayers::SavePlayer. Failed save player Ann"), std::string::npos) << text;
        CBasePlayers reader;
        reader.LoadPlayers();
        SInfoPlayer loaded;
        ASSERT_TRUE(reader.GetFirstPlayer(loaded));
        EXPECT_EQ(loaded.ExtrasCounter, current.ExtrasCounter);
        for (const std::string& leftover : leftovers)
        {
            EXPECT_EQ(Bytes(leftover), std::string(300, 'x')) << leftover;
            fs::remove(Save(leftover));
        }
    }
}

TEST_F(BasePlayersTest, ArchiveFolderThatCannotBeMadeDeletesNothing)
{
    const std::string damaged = "damaged";
    Put("ann.dat", damaged);
    Put(kArchiveFolder, "a file in the archive folder's place");
    CBasePlayers manager;
    std::string log;
    {
        qortest::LogCapture capture;
        manager.LoadPlayers();
        log = capture.Text();
    }
    EXPECT_EQ(Bytes("ann.dat"), damaged);
    EXPECT_NE(log.find("CBasePlayers::ArchiveBadSaves. Failed archive"), std::string::npos) << log;
    EXPECT_NE(log.find("Damaged save kept, it could not be set aside"), std::string::npos) << log;
    EXPECT_EQ(manager.GetPendingDeletes(), std::vector<std::wstring>{L"ann.dat"});
    manager.DeletePendingPlayerFiles();
    EXPECT_EQ(Bytes("ann.dat"), damaged);
}

// The damaged file was set aside while loading, so the removal's archive finds the folder empty: it writes nothing
// and reports no failure, and the profile's name leaves the queue.
TEST_F(BasePlayersTest, RemovingASetAsideProfileArchivesNothingMore)
{
    Put("ann.dat", "damaged");
    CBasePlayers manager;
    manager.LoadPlayers();
    ASSERT_EQ(manager.GetPendingDeletes(), std::vector<std::wstring>{L"ann.dat"});
    ASSERT_EQ(Archives().size(), 1u);
    std::string log;
    {
        qortest::LogCapture capture;
        manager.DeletePendingPlayerFiles();
        log = capture.Text();
    }
    EXPECT_EQ(log.find("Failed archive"), std::string::npos) << log;
    EXPECT_EQ(Archives().size(), 1u);
    EXPECT_TRUE(manager.GetPendingDeletes().empty());
}

} // namespace
