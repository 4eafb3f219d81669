#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/BaseStreamFile.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "files/CreaterFile.h"
#include "files/ResourceAccess.h"
#include "resources/BaseResourcesManager.h"
#include "saves/BasePlayers.h"
#include "saves/SaveFailureNotice.h"
#include "support/ChildRun.h"
#include "support/FileRights.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace
{

using namespace qorgame;

std::vector<ESaveFailure>& Told()
{
    static std::vector<ESaveFailure> told;
    return told;
}

void RecordNotice(ESaveFailure reason)
{
    Told().push_back(reason);
}

// A path as the engine names it in its logs.
std::string EnginePath(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Fills the file system of the folder to its last byte.
void FillUp(const std::string& file)
{
    FILE* filler = std::fopen(file.c_str(), "wb");
    if (filler == nullptr)
    {
        return;
    }
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0)
    {
    }
    // The last bytes, one at a time.
    std::clearerr(filler);
    while (std::fputc('f', filler) != EOF && std::fflush(filler) == 0)
    {
    }
    std::fclose(filler);
}

// A disk stream that the system refuses to open for a ".olds" copy, as it does when no file handle is left.
class CRefusedCopyFile : public qorfile::CBaseStreamFile
{
protected:
    bool OpenPr(const wchar_t* path, unsigned mode) override
    {
        return !Refused(path) && CBaseStreamFile::OpenPr(path, mode);
    }
    bool OpenWithResourcePr(void* resource, unsigned mode) override
    {
        return !Refused(qorfile::resources::GetResourceFullPath(resource)) &&
               CBaseStreamFile::OpenWithResourcePr(resource, mode);
    }

private:
    static bool Refused(const std::wstring& path)
    {
        if (path.size() < 5 || path.compare(path.size() - 5, 5, L".olds") != 0)
        {
            return false;
        }
        errno = EMFILE;
        return true;
    }
};

class CRefusedCopyCreater : public qorfile::CCreaterStreamFile
{
public:
    CRefusedCopyCreater() : CCreaterStreamFile(qorfile::FILE_TYPE_STREAM) {}
    std::shared_ptr<qorfile::CBaseFile> Create() override { return std::make_shared<CRefusedCopyFile>(); }
};

} // namespace

// A copy of the profile that cannot be opened (no file handle left) is a warning that names it and the reason; the
// save itself stands, so nothing is told to the player, and the previous copy stays. (Nothing was said at all.)
TEST(SaveFailure, ACopyThatCannotBeOpenedIsAWarning)
{
    qortest::TempDir dir;
    const std::string user = dir / "user";
    std::filesystem::create_directories(user);
    qorcore::InitAllDebugSystemForConsole();
    qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(std::wstring(user.begin(), user.end()).c_str());
    GetCurrentPlayer().Clear();
    GetCurrentPlayer().Name = L"Ann";
    SetSaveFailureNotice(&RecordNotice);
    Told().clear();
    {
        CBasePlayers manager;
        manager.SaveCurrentPlayer(false);
        const std::string copy = qortest::ReadFileBytes(user + "/save/ann.dat.olds");
        EXPECT_FALSE(copy.empty());
        qorfile::CGlobalFilesManagerGetInstance()->RegisterCreater(std::make_shared<CRefusedCopyCreater>(), false);
        GetCurrentPlayer().ExtrasCounter = 5;
        qortest::LogCapture capture;
        manager.SaveCurrentPlayer(false);
        const std::string log = capture.Text();
        EXPECT_EQ(qortest::CountOf(log, "WARNING: CBasePlayers::SavePlayer. The copy " + EnginePath(user) +
                                            "\\save\\ann.dat.olds was not written (Too many open files); the "
                                            "previous one stays."),
                  1u)
            << log;
        EXPECT_EQ(qortest::CountOf(log, "ERROR"), 0u) << log;
        EXPECT_TRUE(Told().empty());
        EXPECT_EQ(qortest::ReadFileBytes(user + "/save/ann.dat.olds"), copy);
        EXPECT_NE(qortest::ReadFileBytes(user + "/save/ann.dat"), copy);
    }
    SetSaveFailureNotice(nullptr);
    GetCurrentPlayer().Clear();
    qorfile::GlobalResourcesManagerDestroy();
    qorfile::GlobalFilesManagerDestroy();
    qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
    qorcore::DestroyGlobalDebugLogs();
}

// A save of the profile that fails is logged with the file and the system's reason, and the player is told once, with
// the reason named plainly: the disk full, no rights to the save folder, a file system mounted read-only, anything
// else (here no file handle left). The previous profile stays whole, the failures after the first are not told again,
// and after a save that succeeds the next failure is told again. (A failed save was only logged as "Failed save player
// Ann", and the game played on as if saved.) The disk is a small file system of the test's own, mounted in a child
// process with its own mount namespace.
TEST(SaveFailure, AFailedSaveNamesItsReasonAndIsToldOnce)
{
    qortest::TempDir dir;
    const std::string user = dir / "user";
    std::filesystem::create_directories(user);
    // The user without root's rights reaches the file system through the temporary folder.
    chmod(dir.Path().c_str(), 0755);
    struct Case
    {
        const char* name;
        const char* reason; // the system's text in the log
        ESaveFailure told;
        std::function<void()> fail;
        std::function<void()> mend;
    };
    const std::string save = user + "/save";
    const std::string filler = user + "/filler";
    rlimit files{};
    const Case cases[] = {
        {"the disk full", "No space left on device", ESaveFailure::DiskFull, [&] { FillUp(filler); },
         [&] { std::filesystem::remove(filler); }},
        {"the file system read-only", "Read-only file system", ESaveFailure::ReadOnly,
         [&] { mount(nullptr, user.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr); },
         [&] { mount(nullptr, user.c_str(), nullptr, MS_REMOUNT, nullptr); }},
        {"no rights to the save folder", "Permission denied", ESaveFailure::NoRights,
         [&] { chmod(save.c_str(), 0555); }, [&] { chmod(save.c_str(), 0777); }},
        // No file handle left: the open of the save's new file fails.
        {"too many open files", "Too many open files", ESaveFailure::Other,
         [&]
         {
             getrlimit(RLIMIT_NOFILE, &files);
             const int free = dup(0);
             close(free);
             const rlimit limit{static_cast<rlim_t>(free), files.rlim_max};
             setrlimit(RLIMIT_NOFILE, &limit);
         },
         [&] { setrlimit(RLIMIT_NOFILE, &files); }},
    };
    const qortest::ChildReport report = qortest::RunInChild(
        [&](qortest::ChildReport& faults)
        {
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_PRIVATE | MS_REC, nullptr) != 0 ||
                mount("tmpfs", user.c_str(), "tmpfs", 0, "size=256k,mode=0777") != 0)
            {
                faults.skipped = "no file system of its own in a mount namespace of its own";
                return;
            }
            const qortest::CWithoutRootFileRights rights(user);
            if (!rights.Usable())
            {
                faults.skipped = "root's rights over folders can't be dropped here";
                return;
            }
            qorcore::InitAllDebugSystemForConsole();
            qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(
                std::wstring(user.begin(), user.end()).c_str());
            GetCurrentPlayer().Clear();
            GetCurrentPlayer().Name = L"Ann";
            SetSaveFailureNotice(&RecordNotice);
            CBasePlayers manager;
            for (const Case& c : cases)
            {
                const std::string row = std::string(c.name) + ": ";
                Told().clear();
                GetCurrentPlayer().ExtrasCounter += 1;
                manager.SaveCurrentPlayer(false);
                const std::string saved = qortest::ReadFileBytes(save + "/ann.dat");
                if (saved.empty() || !Told().empty())
                {
                    faults.Fault(row + "the save before the failure did not succeed");
                }
                GetCurrentPlayer().ExtrasCounter += 1;
                std::string log;
                {
                    // The capture's file is open before the failure, and read after the mend.
                    qortest::LogCapture capture;
                    c.fail();
                    manager.SaveCurrentPlayer(false);
                    manager.SaveCurrentPlayer(false);
                    c.mend();
                    log = capture.Text();
                }
                const std::string line = "ERROR: CBasePlayers::SavePlayer. Failed save player Ann: the file " +
                                         EnginePath(user) + "\\save\\ann.dat cannot be written (" + c.reason + ")";
                if (qortest::CountOf(log, line) != 2)
                {
                    faults.Fault(row + "the log lacks \"" + line + "\" twice: " + log);
                }
                if (Told() != std::vector<ESaveFailure>{c.told})
                {
                    faults.Fault(row + "the player was told " + std::to_string(Told().size()) +
                                 " times, not once with " + "the reason " + std::to_string(static_cast<int>(c.told)));
                }
                if (qortest::ReadFileBytes(save + "/ann.dat") != saved)
                {
                    faults.Fault(row + "the previous profile changed");
                }
                Told().clear();
                manager.SaveCurrentPlayer(false);
                if (!Told().empty() || qortest::ReadFileBytes(save + "/ann.dat") == saved)
                {
                    faults.Fault(row + "the save after the mend did not succeed");
                }
                // A failure after a save that succeeded is told again.
                {
                    qortest::LogCapture capture;
                    c.fail();
                    manager.SaveCurrentPlayer(false);
                    c.mend();
                }
                if (Told() != std::vector<ESaveFailure>{c.told})
                {
                    faults.Fault(row + "a failure after a good save was not told again");
                }
            }
            SetSaveFailureNotice(nullptr);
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
