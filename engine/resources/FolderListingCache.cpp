#include "resources/FolderListingCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/DebugLog.h"
#include "core/TextCase.h"
#include "core/TextConvert.h"
#include "files/OsPath.h"

namespace qorfile
{
namespace detail
{

namespace
{
// What changes the names a folder holds, what they name, or whether the folder (or a folder in it) can be read and
// searched.
constexpr uint32_t kWatchedChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ATTRIB;

const char kMountTable[] = "/proc/self/mountinfo";

std::string ChildPath(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Whether `path` is `folder` or lies below it.
bool IsAtOrBelowFolder(const std::string& path, const std::string& folder)
{
    return !folder.empty() && path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/');
}

// The path with every link on its way resolved; where its end does not exist, the resolved part that does with the
// rest as written.
std::string RealPath(const std::string& osPath)
{
    std::string rest;
    std::string head = osPath;
    while (!head.empty())
    {
        if (char* real = realpath(head.c_str(), nullptr))
        {
            std::string resolved(real);
            free(real);
            return rest.empty() ? resolved : ChildPath(resolved, rest);
        }
        const size_t slash = head.rfind('/');
        if (slash == std::string::npos || slash == 0)
        {
            break;
        }
        const std::string name = head.substr(slash + 1);
        rest = rest.empty() ? name : name + "/" + rest;
        head.resize(slash);
    }
    return osPath;
}
} // namespace

CFolderListingCache::CFolderListingCache() = default;

CFolderListingCache::~CFolderListingCache()
{
    if (m_watchFd >= 0)
    {
        close(m_watchFd);
    }
    if (m_mountsFd >= 0)
    {
        close(m_mountsFd);
    }
}

void CFolderListingCache::Clear()
{
    DropAllListings();
    m_roots.clear();
    m_links.clear();
    // The save folder may have been made since it was set, in another spelling than the one given.
    m_unlistedOsPath = m_unlistedRoot.empty() ? std::string() : ToOsPath(m_unlistedRoot);
    while (m_unlistedOsPath.size() > 1 && m_unlistedOsPath.back() == '/')
    {
        m_unlistedOsPath.pop_back();
    }
    // A data folder's link may lead into it.
    m_unlistedRealPath = m_unlistedOsPath.empty() ? std::string() : RealPath(m_unlistedOsPath);
}

void CFolderListingCache::SetUnlistedRoot(const std::wstring& enginePath)
{
    m_unlistedRoot = enginePath;
    Clear();
}

void CFolderListingCache::ForgetAnswers()
{
    for (auto& root : m_roots)
    {
        root.second.files.clear();
        root.second.folders.clear();
    }
}

CFolderListingCache::Listings::iterator CFolderListingCache::DropListing(Listings::iterator listing)
{
    auto watch = m_watchedFolders.find(listing->second.watch);
    if (watch != m_watchedFolders.end())
    {
        watch->second.erase(listing->first);
        if (watch->second.empty())
        {
            // Its notices still queued are for a watch no longer known, and pass unread.
            inotify_rm_watch(m_watchFd, watch->first);
            m_watchedFolders.erase(watch);
        }
    }
    return m_listings.erase(listing);
}

void CFolderListingCache::DropAllListings()
{
    for (auto it = m_listings.begin(); it != m_listings.end();)
    {
        it = DropListing(it);
    }
}

void CFolderListingCache::DropBelow(const std::string& osPath)
{
    for (auto it = m_listings.lower_bound(osPath);
         it != m_listings.end() && it->first.compare(0, osPath.size(), osPath) == 0;)
    {
        if (IsAtOrBelowFolder(it->first, osPath))
        {
            it = DropListing(it);
        }
        else
        {
            ++it;
        }
    }
}

void CFolderListingCache::DropChanged(const std::string& osFolder, const std::string& name)
{
    ForgetAnswers();
    if (name.empty())
    {
        // The folder itself moved or went: whatever is listed below its path was reached through it.
        DropBelow(osFolder);
        return;
    }
    auto listing = m_listings.find(osFolder);
    if (listing != m_listings.end())
    {
        DropListing(listing);
    }
    // The entry may have been a folder (or a link to one) whose listing, and those below it, name what is gone.
    DropBelow(ChildPath(osFolder, name));
}

void CFolderListingCache::ReadNotices()
{
    alignas(struct inotify_event) char buffer[64 * (sizeof(struct inotify_event) + NAME_MAX + 1)];
    while (true)
    {
        const ssize_t length = read(m_watchFd, buffer, sizeof(buffer));
        if (length <= 0)
        {
            return;
        }
        for (ssize_t at = 0; at < length;)
        {
            const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
            if ((event->mask & IN_Q_OVERFLOW) != 0)
            {
                // Notices were lost: nothing listed can be trusted.
                DropAllListings();
                ForgetAnswers();
                continue;
            }
            auto watch = m_watchedFolders.find(event->wd);
            if (watch == m_watchedFolders.end())
            {
                continue;
            }
            // Copied: dropping the listings gives back their watches.
            const std::vector<std::string> folders(watch->second.begin(), watch->second.end());
            if ((event->mask & IN_IGNORED) != 0)
            {
                // The folder went (or was unmounted) and the kernel gave its watch back; the number may be given to
                // another folder.
                m_watchedFolders.erase(watch);
            }
            const std::string name = event->len > 0 ? std::string(event->name) : std::string();
            if ((event->mask & IN_ATTRIB) != 0 && !name.empty())
            {
                // A name's modes changed: the folder's names did not. (A listed folder at the name hears its own
                // change; one that could not be read is tried again in the next search.)
                continue;
            }
            for (const std::string& folder : folders)
            {
                // A name added or gone, or the folder's own move, removal or change of modes.
                DropChanged(folder, name);
            }
        }
    }
}

void CFolderListingCache::Refresh()
{
    ++m_search;
    if (m_watchFd < 0 || m_mountsFd < 0)
    {
        return;
    }
    // One poll asks both whether the mount table changed and whether notices wait.
    struct pollfd ready[2] = {{m_mountsFd, POLLPRI, 0}, {m_watchFd, POLLIN, 0}};
    if (poll(ready, 2, 0) <= 0)
    {
        return;
    }
    if ((ready[0].revents & (POLLPRI | POLLERR)) != 0)
    {
        // Something was mounted or unmounted (each poll answers a change once): nothing listed can be trusted.
        DropAllListings();
        ForgetAnswers();
    }
    if ((ready[1].revents & POLLIN) != 0)
    {
        ReadNotices();
    }
}

bool CFolderListingCache::WatchMounts()
{
    if (m_mountsFd < 0 && !m_mountsFailed)
    {
        m_mountsFd = open(kMountTable, O_RDONLY | O_CLOEXEC);
        m_mountsFailed = m_mountsFd < 0;
        if (m_mountsFailed)
        {
            // Without it a folder mounted over would keep answering with the listing of what it hides.
            const std::wstring error = qorcore::Utf8ToWideString(std::strerror(errno));
            QOR_LOG_WARNING("",
                            L"Resources. The mount table /proc/self/mountinfo cannot be read (%ls): data folders are "
                            L"not listed, every search asks the disk",
                            error.c_str());
        }
    }
    return m_mountsFd >= 0;
}

bool CFolderListingCache::IsUnlisted(const std::string& osFolder) const
{
    return IsAtOrBelowFolder(osFolder, m_unlistedOsPath) || IsAtOrBelowFolder(osFolder, m_unlistedRealPath);
}

CFolderListingCache::SIdentity CFolderListingCache::Identify(const std::string& osPath)
{
    SIdentity named;
    struct stat info;
    if (stat(osPath.c_str(), &info) == 0)
    {
        named.kind = S_ISDIR(info.st_mode) ? EKind::Folder : (S_ISREG(info.st_mode) ? EKind::File : EKind::Other);
        named.device = info.st_dev;
        named.inode = info.st_ino;
    }
    return named;
}

bool CFolderListingCache::Recheck(SCheckedPath& path)
{
    if (path.checked == m_search)
    {
        return false;
    }
    const bool first = path.checked == 0;
    path.checked = m_search;
    const SIdentity named = Identify(path.osPath);
    if (!first && named == path.named)
    {
        return false;
    }
    path.named = named;
    // Resolved only when what it names changed: a link may lead into the save folder (the walk compares the resolved
    // path with the save folder's at every step).
    path.realPath = named.kind == EKind::None ? path.osPath : RealPath(path.osPath);
    return !first;
}

CFolderListingCache::SRoot& CFolderListingCache::Root(const std::wstring& root)
{
    auto found = m_roots.find(root);
    if (found == m_roots.end())
    {
        // The path as spelled: where it exists only in another letter case, the disk's answers depend on the
        // spellings its parent folders hold, which no listing sees.
        std::string osPath = qorcore::WideToUtf8String(root);
        for (char& c : osPath)
        {
            if (c == '\\')
            {
                c = '/';
            }
        }
        while (osPath.size() > 1 && osPath.back() == '/')
        {
            osPath.pop_back();
        }
        SRoot made;
        made.osPath = std::move(osPath);
        found = m_roots.emplace(root, std::move(made)).first;
    }
    SRoot& known = found->second;
    // What the path names changes with no notice in the root when it is reached through a link that is repointed,
    // when the root or a parent of it is moved aside and another folder made in its place, or when a parent's modes
    // let it be searched.
    if (!known.osPath.empty() && Recheck(known))
    {
        DropBelow(known.osPath);
        ForgetAnswers();
    }
    return known;
}

CFolderListingCache::EKind CFolderListingCache::LinkKind(SCheckedPath& link)
{
    // The target of a link can be made, removed or replaced (or its parents, or their modes) with no notice in any
    // listed folder.
    if (Recheck(link))
    {
        DropBelow(link.osPath);
        ForgetAnswers();
    }
    return link.named.kind;
}

bool CFolderListingCache::LinksHold(const SAnswer& answer)
{
    for (SCheckedPath* link : answer.links)
    {
        const SIdentity before = link->named;
        LinkKind(*link);
        if (!(link->named == before))
        {
            // Every kept answer, this one too, is gone.
            return false;
        }
    }
    return true;
}

const CFolderListingCache::SListing* CFolderListingCache::Listing(const std::string& osFolder)
{
    auto found = m_listings.find(osFolder);
    if (found != m_listings.end())
    {
        if (found->second.readable || found->second.tried == m_search)
        {
            return found->second.readable ? &found->second : nullptr;
        }
        // It could not be read or watched in an earlier search: its modes may have changed with no notice.
        DropListing(found);
    }
    SListing& listing = m_listings[osFolder];
    listing.tried = m_search;
    if (m_watchFd < 0 && !m_watchFailed)
    {
        // Made on first use: a manager that never searches a folder holds no watch instance.
        m_watchFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        m_watchFailed = m_watchFd < 0;
    }
    if (m_watchFd < 0 || !WatchMounts())
    {
        return nullptr;
    }
    // Watched before it is read, so that no change can fall between the two.
    const int watch = inotify_add_watch(m_watchFd, osFolder.c_str(), kWatchedChanges);
    if (watch < 0)
    {
        return nullptr;
    }
    listing.watch = watch;
    m_watchedFolders[watch].insert(osFolder);
    DIR* handle = opendir(osFolder.c_str());
    if (handle == nullptr)
    {
        return nullptr;
    }
    listing.readable = true;
    listing.searchable = faccessat(AT_FDCWD, osFolder.c_str(), X_OK, AT_EACCESS) == 0;
    while (struct dirent* entry = readdir(handle))
    {
        std::string name(entry->d_name);
        if (name == "." || name == "..")
        {
            continue;
        }
        SEntry listed;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN)
        {
            struct stat info;
            const bool known = lstat(ChildPath(osFolder, name).c_str(), &info) == 0;
            type = !known ? DT_UNKNOWN
                          : (S_ISLNK(info.st_mode)
                                 ? DT_LNK
                                 : (S_ISDIR(info.st_mode) ? DT_DIR : (S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN)));
        }
        if (type == DT_DIR)
        {
            listed.kind = EKind::Folder;
        }
        else if (type == DT_REG)
        {
            listed.kind = EKind::File;
        }
        else if (type == DT_LNK)
        {
            // What a link names, as opening the name would find it; checked again in every later search.
            const std::string path = ChildPath(osFolder, name);
            SCheckedPath& link = m_links[path];
            link.osPath = path;
            if (Recheck(link))
            {
                // It named something else while its folder was not listed: what was listed through it is stale.
                DropBelow(path);
                ForgetAnswers();
            }
            listed.link = &link;
            listed.kind = link.named.kind;
        }
        std::string folded = qorcore::FoldCaseUtf8(name);
        if (!listing.folded.emplace(folded, name).second)
        {
            listing.clashes[folded].push_back(name);
        }
        listing.exact.emplace(std::move(name), listed);
    }
    closedir(handle);
    return &listing;
}

bool CFolderListingCache::Confirmed(const SAnswer& answer, bool folder)
{
    // One check on the disk, where the search made several: a link's target can go without a notice in the folder
    // that holds the link.
    struct stat info;
    return stat(answer.osPath.c_str(), &info) == 0 && (folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode));
}

CFolderListingCache::EAnswer CFolderListingCache::Find(const std::wstring& root, const std::wstring& relative,
                                                       bool folder)
{
    SRoot& known = Root(root);
    if (known.named.kind != EKind::Folder || relative.empty())
    {
        return EAnswer::AskDisk;
    }
    std::unordered_map<std::wstring, SAnswer>& answers = folder ? known.folders : known.files;
    auto kept = answers.find(relative);
    if (kept != answers.end() && !LinksHold(kept->second))
    {
        kept = answers.end();
    }
    if (kept == answers.end())
    {
        SAnswer answer;
        const EAnswer walked = Walk(known, relative, folder, answer);
        if (walked == EAnswer::AskDisk)
        {
            return walked;
        }
        kept = answers.emplace(relative, std::move(answer)).first;
    }
    if (!kept->second.found)
    {
        return EAnswer::Missing;
    }
    if (Confirmed(kept->second, folder))
    {
        return EAnswer::Found;
    }
    // The listing that holds the name goes (and every kept answer with it).
    const SAnswer gone = kept->second;
    DropChanged(gone.osFolder, gone.entry);
    return EAnswer::AskDisk;
}

CFolderListingCache::EAnswer CFolderListingCache::Walk(const SRoot& root, const std::wstring& relative, bool folder,
                                                       SAnswer& answer)
{
    const std::string path = qorcore::WideToUtf8String(relative);
    std::string current = root.osPath;
    // The same folder with every link on its way resolved: the save folder may be reached through a link.
    std::string real = root.realPath;
    size_t start = 0;
    while (true)
    {
        const size_t end = path.find_first_of("\\/", start);
        const bool last = end == std::string::npos;
        const std::string component = path.substr(start, last ? std::string::npos : end - start);
        if (component.empty() || component == "." || component == ".." || IsUnlisted(current) || IsUnlisted(real))
        {
            return EAnswer::AskDisk;
        }
        const SListing* listing = Listing(current);
        if (listing == nullptr)
        {
            return EAnswer::AskDisk;
        }
        auto exact = listing->exact.find(component);
        if (exact != listing->exact.end() && exact->second.link != nullptr)
        {
            answer.links.push_back(exact->second.link);
            if (LinkKind(*exact->second.link) == EKind::None)
            {
                // A link to nothing is not there in its exact spelling: another spelling may be.
                exact = listing->exact.end();
            }
        }
        if (exact == listing->exact.end())
        {
            auto folded = listing->folded.find(qorcore::FoldCaseUtf8(component));
            if (folded == listing->folded.end())
            {
                return EAnswer::Missing;
            }
            exact = listing->exact.find(folded->second);
            if (exact->second.link != nullptr && (answer.links.empty() || answer.links.back() != exact->second.link))
            {
                answer.links.push_back(exact->second.link);
            }
        }
        const SEntry& entry = exact->second;
        const EKind kind = entry.link != nullptr ? LinkKind(*entry.link) : entry.kind;
        if (last)
        {
            if (kind != (folder ? EKind::Folder : EKind::File))
            {
                return EAnswer::Missing;
            }
            if (entry.link != nullptr && !answer.links.empty() && answer.links.back() == entry.link)
            {
                // A name found is checked on the disk every time it is asked, the link it ends on with it.
                answer.links.pop_back();
            }
            answer.found = true;
            answer.osPath = ChildPath(current, exact->first);
            answer.osFolder = current;
            answer.entry = exact->first;
            return EAnswer::Found;
        }
        if (kind != EKind::Folder)
        {
            return EAnswer::Missing;
        }
        current = ChildPath(current, exact->first);
        real = entry.link != nullptr ? entry.link->realPath : ChildPath(real, exact->first);
        start = end + 1;
    }
}

bool CFolderListingCache::Spelling(const std::string& osPath, std::string& onDisk, std::vector<std::string>& clashes)
{
    // The data folder the path lies below: the longest whose path, as spelled, begins it.
    const std::wstring* rootKey = nullptr;
    size_t rootLength = 0;
    for (const auto& known : m_roots)
    {
        const std::string& folder = known.second.osPath;
        if (folder.size() > rootLength && osPath.size() > folder.size() &&
            osPath.compare(0, folder.size(), folder) == 0 && (folder.back() == '/' || osPath[folder.size()] == '/'))
        {
            rootKey = &known.first;
            rootLength = folder.size();
        }
    }
    if (rootKey == nullptr)
    {
        return false;
    }
    const size_t first = osPath[rootLength] == '/' ? rootLength + 1 : rootLength;
    // A part that the walk of the disk keeps as given whatever the folders hold.
    for (size_t start = first;;)
    {
        const size_t end = osPath.find('/', start);
        const size_t length = (end == std::string::npos ? osPath.size() : end) - start;
        if (length == 0 || (length == 1 && osPath[start] == '.') ||
            (length == 2 && osPath[start] == '.' && osPath[start + 1] == '.'))
        {
            return false;
        }
        if (end == std::string::npos)
        {
            break;
        }
        start = end + 1;
    }
    Refresh();
    SRoot& root = Root(*rootKey);
    if (root.named.kind != EKind::Folder)
    {
        return false;
    }
    std::string current = root.osPath;
    std::string real = root.realPath;
    size_t start = first;
    while (true)
    {
        const size_t end = osPath.find('/', start);
        const bool last = end == std::string::npos;
        const std::string component = osPath.substr(start, last ? std::string::npos : end - start);
        if (IsUnlisted(current) || IsUnlisted(real))
        {
            return false;
        }
        const SListing* listing = Listing(current);
        if (listing == nullptr || !listing->searchable)
        {
            return false;
        }
        auto entry = listing->exact.find(component);
        if (entry != listing->exact.end() && entry->second.link != nullptr &&
            LinkKind(*entry->second.link) == EKind::None)
        {
            // A link to nothing: a check of the exact spelling finds nothing.
            entry = listing->exact.end();
        }
        if (entry == listing->exact.end())
        {
            auto folded = listing->folded.find(qorcore::FoldCaseUtf8(component));
            if (folded == listing->folded.end())
            {
                // Not there in any spelling: the rest stays as given.
                onDisk = ChildPath(current, osPath.substr(start));
                return true;
            }
            entry = listing->exact.find(folded->second);
            auto clash = listing->clashes.find(folded->first);
            if (clash != listing->clashes.end())
            {
                for (const std::string& name : clash->second)
                {
                    clashes.push_back(ChildPath(current, name));
                }
            }
        }
        std::string found = ChildPath(current, entry->first);
        if (last)
        {
            onDisk = std::move(found);
            return true;
        }
        const SEntry& named = entry->second;
        if ((named.link != nullptr ? LinkKind(*named.link) : named.kind) != EKind::Folder)
        {
            // Nothing is found inside what is no folder: the rest stays as given.
            onDisk = ChildPath(found, osPath.substr(end + 1));
            return true;
        }
        real = named.link != nullptr ? named.link->realPath : ChildPath(real, entry->first);
        current = std::move(found);
        start = end + 1;
    }
}

} // namespace detail
} // namespace qorfile
