#include "support/TempDir.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace qortest
{

namespace
{

namespace fs = std::filesystem;

constexpr char kTempPrefix[] = "qortest-";

// Removes a folder with everything in it. A test that shut folders to their owner (a user who is not root cannot list
// or empty them then) has them opened again first. False, with the reason, when something stays.
bool RemoveTempFolder(const fs::path& path, std::error_code& error)
{
    error.clear();
    if (fs::remove_all(path, error) != static_cast<std::uintmax_t>(-1) && !error)
    {
        return true;
    }
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto at = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, ignored);
         at != fs::recursive_directory_iterator(); at.increment(ignored))
    {
        if (at->is_directory(ignored) && !at->is_symlink(ignored))
        {
            fs::permissions(at->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    error.clear();
    fs::remove_all(path, error);
    return !error;
}

// The process a temporary folder's name gives ("qortest-<process>-XXXXXX"); 0 for a name of another form.
pid_t OwnerOfTempFolder(const std::string& name)
{
    const size_t prefix = sizeof(kTempPrefix) - 1;
    if (name.compare(0, prefix, kTempPrefix) != 0)
    {
        return 0;
    }
    const size_t dash = name.find('-', prefix);
    if (dash == std::string::npos || dash == prefix || dash - prefix > 9)
    {
        return 0;
    }
    pid_t pid = 0;
    for (size_t i = prefix; i < dash; ++i)
    {
        if (name[i] < '0' || name[i] > '9')
        {
            return 0;
        }
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

// The folder opened for its lock (a descriptor of the folder itself, kept from programs the test starts); -1 when it is
// not there or cannot be opened.
int OpenFolderForLock(const std::string& path)
{
    return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Whether the name still leads to the folder the descriptor holds (not removed, not removed and made again).
bool NameLeadsTo(const std::string& path, int folder)
{
    struct stat held = {};
    struct stat named = {};
    return fstat(folder, &held) == 0 && lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

} // namespace

// A process that ends without its destructors (killed, crashed, a forked child that leaves by _exit, a death test)
// leaves its folders behind: the first folder a later run makes removes the folders of runs that ended. Whether a run
// ended is told by the folder's lock, which its TempDir holds for its whole life and the kernel lets go with the
// process: a process number says nothing to a run in another process-number space that shares the temporary folder
// (a container, a sandbox), which sees every other run's process as gone. The lock is taken here without waiting and
// held until the folder is gone: a TempDir still being made in it waits for the lock, then finds its folder gone and
// makes another. A folder whose process still runs as seen from here stays as well: a run built before the lock holds
// none. So does a folder of another user, which this process cannot open or ask about.
void RemoveTempFoldersOfEndedRuns()
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::temp_directory_path(), error))
    {
        const pid_t owner = OwnerOfTempFolder(entry.path().filename().string());
        if (owner <= 0 || owner == getpid() || kill(owner, 0) == 0 || errno != ESRCH)
        {
            continue;
        }
        const std::string path = entry.path().string();
        const int lock = OpenFolderForLock(path);
        if (lock < 0)
        {
            continue;
        }
        if (flock(lock, LOCK_EX | LOCK_NB) == 0 && NameLeadsTo(path, lock))
        {
            std::error_code removal;
            RemoveTempFolder(entry.path(), removal);
        }
        close(lock);
    }
}

// The folder's name is seen by others from mkdtemp on, before its lock is held: a sweep in another process-number
// space may take that lock first and remove the empty folder. The lock is therefore taken (waiting for such a sweep to
// end) before the folder is used, and the name checked to lead to the folder held; a folder that went is made again
// under a new name. From then on no sweep can take it.
TempDir::TempDir()
{
    static const bool swept = (RemoveTempFoldersOfEndedRuns(), true);
    (void)swept;
    const std::string pattern =
        (fs::temp_directory_path() / (kTempPrefix + std::to_string(getpid()) + "-XXXXXX")).string();
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        std::string path = pattern;
        if (mkdtemp(path.data()) == nullptr)
        {
            throw std::runtime_error("cannot make a temporary folder");
        }
        const int lock = OpenFolderForLock(path);
        if (lock < 0 && errno == ENOENT)
        {
            continue;
        }
        if (lock < 0)
        {
            rmdir(path.c_str());
            throw std::runtime_error("cannot open a temporary folder: " + path);
        }
        int locked = -1;
        while ((locked = flock(lock, LOCK_EX)) != 0 && errno == EINTR)
        {
        }
        if (locked == 0 && NameLeadsTo(path, lock))
        {
            m_path = path;
            m_lock = lock;
            return;
        }
        close(lock);
        if (locked != 0)
        {
            // No lock can be had on this file system: the folder would be anyone's to sweep.
            rmdir(path.c_str());
            throw std::runtime_error("cannot lock a temporary folder: " + path);
        }
    }
    throw std::runtime_error("every temporary folder made was removed at once");
}

TempDir::~TempDir()
{
    std::error_code error;
    if (!RemoveTempFolder(m_path, error))
    {
        // Named, so that a test that leaves folders behind is found.
        std::cerr << "[ temp     ] " << m_path << " stays: " << error.message() << std::endl;
    }
    // The lock goes only with the folder, so that no sweep removes it at the same time.
    close(m_lock);
}

std::wstring TempDir::Wide(const std::string& name) const
{
    std::string path = *this / name;
    return std::wstring(path.begin(), path.end());
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool FileExists(const std::string& path)
{
    return std::filesystem::exists(path);
}

} // namespace qortest
