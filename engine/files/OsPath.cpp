#include "files/OsPath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <mutex>
#include <set>
#include <vector>

#include "core/DebugLog.h"
#include "core/TextCase.h"
#include "core/TextConvert.h"
#include "files/ResourceAccess.h"

namespace qorfile
{

namespace
{
// Names in one folder that differ only in letter case, each said once in the log.
std::mutex g_ClashLock;
std::set<std::string> g_ReportedClashes;

// Says each name once in the log: names in one folder that differ only in letter case, of which one is used.
void ReportClashes(const std::vector<std::string>& clashes)
{
    for (const std::string& clash : clashes)
    {
        {
            std::lock_guard<std::mutex> lock(g_ClashLock);
            if (!g_ReportedClashes.insert(clash).second)
            {
                continue;
            }
        }
        const std::wstring wide = qorcore::Utf8ToWideString(clash);
        QOR_LOG_WARNING("", L"Files. Names differ only in letter case, one of them is used: %ls", wide.c_str());
    }
}

// Finds `component` in `folder` without regard to case, from a reading of the folder made now. It is asked only where
// the exact spelling is missing and the data folders' listings cannot tell. No reading is kept here: a kept one,
// renewed when the folder's change time moves, would miss a rename made within one tick of a coarse clock; the one
// cache of readings is the listings', kept true by notices.
bool FindInFolder(const std::string& folder, const std::string& component, std::string& found)
{
    found.clear();
    DIR* handle = opendir(folder.empty() ? "." : folder.c_str());
    if (handle == nullptr)
    {
        return false;
    }
    const std::string wanted = qorcore::FoldCaseUtf8(component);
    std::vector<std::string> clashes;
    while (struct dirent* entry = readdir(handle))
    {
        const std::string name(entry->d_name);
        if (name == "." || name == ".." || qorcore::FoldCaseUtf8(name) != wanted)
        {
            continue;
        }
        if (found.empty())
        {
            // The first in the folder's own order, as every reading of it finds it.
            found = name;
            continue;
        }
        clashes.push_back((folder.empty() ? std::string(".") : folder) + "/" + name);
    }
    closedir(handle);
    ReportClashes(clashes);
    return !found.empty();
}

std::string ToSlashes(std::string path)
{
    for (char& c : path)
    {
        if (c == '\\')
        {
            c = '/';
        }
    }
    return path;
}

// The walk of the disk for a path whose exact spelling is missing.
std::string FindOnDisk(const std::string& path)
{
    struct stat info;
    // Walk the components: each one that exists in another letter case takes the spelling on disk. The longest
    // leading folder that exists as written is kept as it stands: a file looked for in several folders is missing from
    // most of them, and walking each miss from the root costs a file check a component.
    std::string result;
    size_t pos = 0;
    if (path[0] == '/')
    {
        result = "/";
        while (pos < path.size() && path[pos] == '/')
        {
            ++pos;
        }
    }
    for (size_t slash = path.size() < 2 ? std::string::npos : path.find_last_of('/', path.size() - 2);
         slash != std::string::npos && slash > pos; slash = path.find_last_of('/', slash - 1))
    {
        const std::string folder = path.substr(0, slash);
        if (stat(folder.c_str(), &info) == 0)
        {
            result = folder;
            pos = slash + 1;
            break;
        }
    }
    while (pos < path.size())
    {
        size_t end = path.find('/', pos);
        std::string component = path.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        std::string candidate = result.empty() ? component : (result.back() == '/' ? result : result + "/") + component;
        if (component.empty() || component == "." || component == ".." || stat(candidate.c_str(), &info) == 0)
        {
            result = candidate;
        }
        else
        {
            std::string onDisk;
            std::string folder = result.empty() ? std::string() : result;
            if (FindInFolder(folder, component, onDisk))
            {
                result = result.empty() ? onDisk : (result.back() == '/' ? result : result + "/") + onDisk;
            }
            else
            {
                // Not there in any spelling: the rest stays as given.
                result = candidate + (end == std::string::npos ? std::string() : path.substr(end));
                return result;
            }
        }
        if (end == std::string::npos)
        {
            break;
        }
        pos = end + 1;
        if (pos >= path.size())
        {
            result += "/";
        }
    }
    return result;
}

// Whether the path needs no case-blind lookup: empty, or there on the disk as spelled (one stat).
bool IsThereAsSpelled(const std::string& path)
{
    struct stat info;
    return path.empty() || stat(path.c_str(), &info) == 0;
}
} // namespace

std::string ToOsPath(const char* enginePathUtf8)
{
    if (enginePathUtf8 == nullptr)
    {
        return std::string();
    }
    std::string path = ToSlashes(enginePathUtf8);
    if (IsThereAsSpelled(path))
    {
        return path;
    }
    // Below a data folder the resource search has listed, its listings answer without reading the folders again.
    std::string onDisk;
    std::vector<std::string> clashes;
    if (resources::FindListedSpelling(path, onDisk, clashes))
    {
        ReportClashes(clashes);
        return onDisk;
    }
    return FindOnDisk(path);
}

std::string ToOsPathFromDisk(const char* enginePathUtf8)
{
    if (enginePathUtf8 == nullptr)
    {
        return std::string();
    }
    std::string path = ToSlashes(enginePathUtf8);
    return IsThereAsSpelled(path) ? path : FindOnDisk(path);
}

std::string ToOsPath(const std::wstring& enginePath)
{
    return ToOsPath(qorcore::WideToUtf8String(enginePath).c_str());
}

bool HasParentComponent(const std::wstring& name)
{
    size_t start = 0;
    while (start <= name.size())
    {
        size_t end = name.find_first_of(L"\\/", start);
        size_t length = (end == std::wstring::npos ? name.size() : end) - start;
        if (length == 2 && name.compare(start, 2, L"..") == 0)
        {
            return true;
        }
        if (end == std::wstring::npos)
        {
            break;
        }
        start = end + 1;
    }
    return false;
}

bool OsIsDirectory(const std::string& osPath)
{
    struct stat info;
    return stat(osPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool OsIsFile(const std::string& osPath)
{
    struct stat info;
    return stat(osPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace qorfile
