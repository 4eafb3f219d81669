#include "files/OsPath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include "core/DebugLog.h"
#include "core/TextCase.h"
#include "core/TextConvert.h"

namespace qorfile
{

namespace
{
struct SFolderListing
{
    // The folder's change time and modes when it was read: any change of its names moves the time, and so does a
    // change of its modes (a folder that can no longer be read must not match another spelling from what it held),
    // which the modes tell even within one tick of a coarse clock.
    struct timespec changed
    {
    };
    mode_t mode = 0;
    // folded name -> the name on disk
    std::unordered_map<std::string, std::string> names;
};

std::mutex g_ListingLock;
std::unordered_map<std::string, SFolderListing> g_Listings;
std::set<std::string> g_ReportedClashes;

bool SameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Reads (or reuses) the listing of `folder` and finds `component` in it without regard to case.
bool FindInFolder(const std::string& folder, const std::string& component, std::string& found)
{
    const std::string dir = folder.empty() ? "." : folder;
    struct stat info;
    if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    {
        return false;
    }
    std::vector<std::string> clashes;
    {
        std::lock_guard<std::mutex> lock(g_ListingLock);
        SFolderListing& listing = g_Listings[dir];
        if (!SameTime(listing.changed, info.st_ctim) || listing.mode != info.st_mode || listing.names.empty())
        {
            listing.names.clear();
            listing.changed = info.st_ctim;
            listing.mode = info.st_mode;
            if (DIR* handle = opendir(dir.c_str()))
            {
                while (struct dirent* entry = readdir(handle))
                {
                    std::string name(entry->d_name);
                    if (name == "." || name == "..")
                    {
                        continue;
                    }
                    auto inserted = listing.names.emplace(qorcore::FoldCaseUtf8(name), name);
                    if (!inserted.second)
                    {
                        std::string clash = dir + "/" + name;
                        if (g_ReportedClashes.insert(clash).second)
                        {
                            clashes.push_back(clash);
                        }
                    }
                }
                closedir(handle);
            }
        }
        auto it = listing.names.find(qorcore::FoldCaseUtf8(component));
        if (it != listing.names.end())
        {
            found = it->second;
        }
        else
        {
            found.clear();
        }
    }
    for (const std::string& clash : clashes)
    {
        std::wstring wide = qorcore::Utf8ToWideString(clash);
        QOR_LOG_WARNING("", L"Files. Names differ only in letter case, one of them is used: %ls", wide.c_str());
    }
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
} // namespace

std::string ToOsPath(const char* enginePathUtf8)
{
    if (enginePathUtf8 == nullptr)
    {
        return std::string();
    }
    std::string path = ToSlashes(enginePathUtf8);
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) == 0)
    {
        return path;
    }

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
         slash != std::string::npos && slash > pos;
         slash = path.find_last_of('/', slash - 1))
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

std::string ToOsPath(const std::wstring& enginePath)
{
    return ToOsPath(qorcore::WideToUtf8String(enginePath).c_str());
}

void NoteOsPathChanged(const std::string& osPath)
{
    size_t slash = osPath.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : osPath.substr(0, slash));
    std::lock_guard<std::mutex> lock(g_ListingLock);
    g_Listings.erase(folder);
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
