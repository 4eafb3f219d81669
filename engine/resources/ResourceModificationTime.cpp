#include <sys/stat.h>

#include <ctime>

#include "core/PathHelpers.h"
#include "files/FileShortcuts.h"
#include "files/OsPath.h"
#include "files/PackFileInfo.h"
#include "resources/BaseResourcesManager.h"
#include "resources/ResourceFileUtils.h"

namespace qorfile
{

namespace
{
int64_t DiskModificationTime(const std::wstring& path)
{
    struct stat info;
    if (path.empty() || stat(ToOsPath(path).c_str(), &info) != 0)
    {
        return 0;
    }
    return static_cast<int64_t>(info.st_mtime);
}

// A DOS date (high 16 bits) and time (low 16 bits) as local time; whether daylight saving applies is the
// system's decision.
int64_t DosDateTimeToSeconds(uint32_t dosDateTime)
{
    std::tm local{};
    local.tm_sec = static_cast<int>((dosDateTime & 0x1F) * 2);
    local.tm_min = static_cast<int>((dosDateTime >> 5) & 0x3F);
    local.tm_hour = static_cast<int>((dosDateTime >> 11) & 0x1F);
    local.tm_mday = static_cast<int>((dosDateTime >> 16) & 0x1F);
    local.tm_mon = static_cast<int>((dosDateTime >> 21) & 0x0F) - 1;
    local.tm_year = static_cast<int>(1980 + ((dosDateTime >> 25) & 0x7F)) - 1900;
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    return seconds == static_cast<std::time_t>(-1) ? 0 : static_cast<int64_t>(seconds);
}
} // namespace

int64_t GetResourceModificationTime(const std::wstring& name)
{
    CBaseResourcesManager* manager = CGlobalResourcesManagerGetInstance();
    void* resource = manager->GetResource(name.c_str(), RESOURCE_ALL, true);
    if (resource == nullptr)
    {
        // A full path that no root holds is still a disk file; a relative name found nowhere has no time.
        return qorcore::IsAbsolutePath(name.c_str()) ? DiskModificationTime(name) : 0;
    }
    int64_t seconds = 0;
    if (manager->IsResourceFilePack(resource))
    {
        SPackFileInfo info;
        if (manager->GetResourcePackFileInfo(resource, info))
        {
            seconds = DosDateTimeToSeconds(static_cast<uint32_t>(info.m_fileInfo.dosDate));
        }
    }
    else
    {
        seconds = DiskModificationTime(GetResourceFullPathString(resource));
    }
    manager->CloseResource(resource);
    return seconds;
}

} // namespace qorfile
