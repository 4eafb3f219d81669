#include "files/TemporaryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "files/OsPath.h"

namespace qorfile
{

namespace
{
const char kTempMark[] = ".tmp-";
constexpr size_t kTempMarkLength = sizeof(kTempMark) - 1;
constexpr size_t kRandomDigits = 16;
// Fresh names tried before a create gives up. Leftovers cannot come near it (each try draws 64 random bits); it only
// ends the loop on a file system that answers every new name as taken.
constexpr int kMaxFreshNames = 1000;
// Folders below the swept one that the sweep enters at most: the caches mirror the data's few levels of folders.
constexpr int kMaxSweepDepth = 32;

std::atomic<uint64_t> g_FallbackCounter{0};

uint64_t Mix(uint64_t value)
{
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

// 64 random bits from the kernel; where it gives none (early in a boot, a kernel without the call), bits mixed from
// the clock, the process and a counter, which still differ between every two names of a run and between runs.
uint64_t RandomBits()
{
    uint64_t bits = 0;
    if (getrandom(&bits, sizeof(bits), GRND_NONBLOCK) == static_cast<ssize_t>(sizeof(bits)))
    {
        return bits;
    }
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto wall = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return Mix(now ^ Mix(wall ^ Mix(static_cast<uint64_t>(getpid()) ^ Mix(g_FallbackCounter.fetch_add(1)))));
}

std::string RandomDigits()
{
    static const char kHex[] = "0123456789abcdef";
    uint64_t bits = RandomBits();
    std::string digits(kRandomDigits, '0');
    for (char& c : digits)
    {
        c = kHex[bits & 0xF];
        bits >>= 4;
    }
    return digits;
}

bool AllOf(const std::string& text, size_t from, size_t to, bool (*accept)(char))
{
    if (from >= to)
    {
        return false;
    }
    for (size_t i = from; i < to; ++i)
    {
        if (!accept(text[i]))
        {
            return false;
        }
    }
    return true;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLowerHex(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f');
}

// "." + a name that does not itself start with "." (no target of the writers does).
bool HasTargetBefore(const std::string& name, size_t end)
{
    return name.size() >= 2 && name[0] == '.' && name[1] != '.' && end > 1;
}

// The form CreateTemporaryFileBeside makes.
bool IsFreshTemporaryName(const std::string& name)
{
    if (name.size() < 2 + kTempMarkLength + kRandomDigits)
    {
        return false;
    }
    const size_t digits = name.size() - kRandomDigits;
    const size_t mark = digits - kTempMarkLength;
    return HasTargetBefore(name, mark) && name.compare(mark, kTempMarkLength, kTempMark) == 0 &&
           AllOf(name, digits, name.size(), &IsLowerHex);
}

// The earlier form: ".tmp" + process id + "-" + counter.
bool IsEarlierTemporaryName(const std::string& name)
{
    const size_t dash = name.rfind('-');
    if (dash == std::string::npos || !AllOf(name, dash + 1, name.size(), &IsDigit))
    {
        return false;
    }
    size_t start = dash;
    while (start > 0 && IsDigit(name[start - 1]))
    {
        --start;
    }
    if (start == dash || start < 4 || name.compare(start - 4, 4, ".tmp") != 0)
    {
        return false;
    }
    return HasTargetBefore(name, start - 4);
}

std::wstring Wide(const std::string& osPath)
{
    return qorcore::Utf8ToWideString(osPath);
}

// Whether the sweep takes a temporary file's name: any, or one made for one of the targets.
bool IsSwept(const std::string& name, const std::vector<std::string>& targets)
{
    if (targets.empty())
    {
        return IsTemporaryFileName(name);
    }
    for (const std::string& target : targets)
    {
        if (IsTemporaryFileNameOf(name, target))
        {
            return true;
        }
    }
    return false;
}

unsigned SweepFolder(int folderFd, const std::string& osPath, bool subfolders, const std::vector<std::string>& targets,
                     int depth)
{
    DIR* listing = fdopendir(folderFd);
    if (listing == nullptr)
    {
        close(folderFd);
        return 0;
    }
    unsigned removed = 0;
    while (struct dirent* entry = readdir(listing))
    {
        const std::string name(entry->d_name);
        if (name == "." || name == "..")
        {
            continue;
        }
        const std::string path = osPath + "/" + name;
        struct stat info
        {
        };
        if (fstatat(dirfd(listing), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        {
            continue;
        }
        if (S_ISDIR(info.st_mode))
        {
            if (!subfolders || depth >= kMaxSweepDepth)
            {
                continue;
            }
            const int child = openat(dirfd(listing), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0)
            {
                removed += SweepFolder(child, path, subfolders, targets, depth + 1);
            }
            continue;
        }
        if (!S_ISREG(info.st_mode) || !IsSwept(name, targets))
        {
            continue;
        }
        if (unlinkat(dirfd(listing), name.c_str(), 0) == 0)
        {
            ++removed;
            QOR_LOG_WARNING("", L"Files. Temporary file of an interrupted write removed - %ls", Wide(path).c_str());
        }
        else
        {
            const int error = errno;
            QOR_LOG_ERROR("", L"Files. Temporary file of an interrupted write not removed (%ls) - %ls",
                          Wide(std::strerror(error)).c_str(), Wide(path).c_str());
        }
    }
    closedir(listing);
    return removed;
}
} // namespace

int CreateTemporaryFileBeside(const std::string& targetOsPath, std::string& tempOsPath)
{
    const size_t slash = targetOsPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : targetOsPath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? targetOsPath : targetOsPath.substr(slash + 1);
    for (int tries = 0; tries < kMaxFreshNames; ++tries)
    {
        tempOsPath = folder + "." + name + kTempMark + RandomDigits();
        int fd = -1;
        do
        {
            // O_EXCL: a name that is there (a file, a folder, a link, dangling or not) is never opened.
            fd = open(tempOsPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0)
        {
            return fd;
        }
        if (errno != EEXIST)
        {
            break;
        }
    }
    const int error = errno;
    tempOsPath.clear();
    errno = error;
    return -1;
}

bool IsTemporaryFileName(const std::string& name)
{
    return IsFreshTemporaryName(name) || IsEarlierTemporaryName(name);
}

bool IsTemporaryFileNameOf(const std::string& name, const std::string& target)
{
    // The name's part after the target's holds no '.': the target is the whole name before the mark, not a start of it.
    const std::string start = "." + target + ".tmp";
    return !target.empty() && name.compare(0, start.size(), start) == 0 &&
           name.find('.', start.size()) == std::string::npos && IsTemporaryFileName(name);
}

bool SyncFolderOf(const std::string& osPath)
{
    const size_t slash = osPath.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : osPath.substr(0, slash));
    int fd = -1;
    do
    {
        fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
    {
        return false;
    }
    bool synced = fsync(fd) == 0;
    const int error = errno;
    close(fd);
    // A file system that keeps no flush of a folder answers EINVAL (or that the operation is not supported): its
    // renames are as durable as it makes them, and nothing more can be done.
    if (!synced && (error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP))
    {
        synced = true;
    }
    errno = error;
    return synced;
}

unsigned RemoveLeftoverTemporaryFiles(const std::wstring& folder, bool subfolders,
                                      const std::vector<std::string>& targets)
{
    std::string osPath = ToOsPath(folder);
    while (osPath.size() > 1 && osPath.back() == '/')
    {
        osPath.pop_back();
    }
    if (osPath.empty())
    {
        return 0;
    }
    const int fd = open(osPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        return 0;
    }
    return SweepFolder(fd, osPath, subfolders, targets, 0);
}

} // namespace qorfile
