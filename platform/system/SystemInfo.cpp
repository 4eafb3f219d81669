#include "system/SystemInfo.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/types.h>
#include <sys/utsname.h>

namespace qorplatform
{

namespace
{
constexpr const char* kStatusPath = "/proc/self/status";

// Reads a "Name:   1234 kB" line of the status file.
bool ParseKilobytes(const char* line, const char* key, uint64_t& out)
{
    size_t keyLength = std::strlen(key);
    if (std::strncmp(line, key, keyLength) != 0)
    {
        return false;
    }
    unsigned long long kb = 0;
    if (std::sscanf(line + keyLength, " %llu", &kb) != 1)
    {
        return false;
    }
    out = static_cast<uint64_t>(kb) * 1024u;
    return true;
}
} // namespace

bool IsProcessRunning(long pid)
{
    if (pid <= 0 || static_cast<long>(static_cast<pid_t>(pid)) != pid)
    {
        return false;
    }
    // Signal 0 only asks: it is refused for lack of rights when the process is another user's, which still proves
    // the process is there.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool ProcessMemoryAvailable()
{
    FILE* f = std::fopen(kStatusPath, "r");
    if (f == nullptr)
    {
        return false;
    }
    std::fclose(f);
    return true;
}

bool ReadProcessMemory(ProcessMemory& out)
{
    out = ProcessMemory();
    FILE* f = std::fopen(kStatusPath, "r");
    if (f == nullptr)
    {
        return false;
    }
    bool haveCurrent = false;
    bool havePeak = false;
    char line[256];
    while (std::fgets(line, sizeof(line), f) != nullptr)
    {
        haveCurrent = ParseKilobytes(line, "VmRSS:", out.residentBytes) || haveCurrent;
        havePeak = ParseKilobytes(line, "VmHWM:", out.peakResidentBytes) || havePeak;
    }
    std::fclose(f);
    return haveCurrent && havePeak;
}

const char* BuildArchitectureName()
{
#if defined(__x86_64__)
    return "Win64";
#elif defined(__i386__)
    return "Win32";
#elif defined(__aarch64__)
    return "ARMWin64";
#elif defined(__arm__)
    return "ARMWin32";
#else
    return "Unknown";
#endif
}

const char* MachineArchitectureName()
{
    struct utsname info;
    if (uname(&info) != 0)
    {
        return "Unknown";
    }
    const char* m = info.machine;
    if (std::strcmp(m, "x86_64") == 0 || std::strcmp(m, "ia64") == 0)
    {
        return "Win64";
    }
    if (std::strcmp(m, "i386") == 0 || std::strcmp(m, "i486") == 0 || std::strcmp(m, "i586") == 0 ||
        std::strcmp(m, "i686") == 0)
    {
        return "Win32";
    }
    if (std::strcmp(m, "aarch64") == 0 || std::strcmp(m, "arm64") == 0)
    {
        return "ARMWin64";
    }
    if (std::strncmp(m, "arm", 3) == 0)
    {
        return "ARMWin32";
    }
    return "Unknown";
}

} // namespace qorplatform
