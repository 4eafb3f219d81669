#include "resources/FolderListingCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "core/TextCase.h"
#include "core/TextConvert.h"
#include "files/OsPath.h"

namespace qorfile
{
namespace detail
{

namespace
{
// What changes the names a folder holds or what they name.
constexpr uint32_t kWatchedChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
// What changes what an existing name names: nothing can be made at a name that exists, so a guard needs the creations
// in a folder only where its path ends at a missing name (the parents of data folders are busy folders: /tmp).
constexpr uint32_t kGuardedChanges = IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
// The links one resolution follows at most, as the kernel's own limit.
constexpr int kMaxLinksFollowed = 40;

std::string ChildPath(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Hands each notice queued on the inotify instance `fd` (none when it is -1) to `onNotice`, until the queue is empty.
template <class OnNotice> void ReadNotices(int fd, OnNotice&& onNotice)
{
    if (fd < 0)
    {
        return;
    }
    alignas(struct inotify_event) char buffer[64 * (sizeof(struct inotify_event) + NAME_MAX + 1)];
    while (true)
    {
        const ssize_t length = read(fd, buffer, sizeof(buffer));
        if (length <= 0)
        {
            return;
        }
        for (ssize_t at = 0; at < length;)
        {
            const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
            onNotice(*event);
        }
    }
}

// Whether `path` is `folder` or lies below it.
bool IsAtOrBelowFolder(const std::string& path, const std::string& folder)
{
    return path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/');
}
} // namespace

CFolderListingCache::CFolderListingCache() = default;

CFolderListingCache::~CFolderListingCache()
{
    if (m_watchFd >= 0)
    {
        close(m_watchFd);
    }
    if (m_guardFd >= 0)
    {
        close(m_guardFd);
    }
    if (m_mountsFd >= 0)
    {
        close(m_mountsFd);
    }
}

void CFolderListingCache::Clear()
{
    if (m_watchFd >= 0)
    {
        for (const auto& watch : m_watchedFolders)
        {
            inotify_rm_watch(m_watchFd, watch.first);
        }
        // The removals queue their own notices; nothing listed is left for them to drop.
        Refresh();
    }
    if (m_guardFd >= 0)
    {
        for (const auto& watch : m_guardedNames)
        {
            inotify_rm_watch(m_guardFd, watch.first);
        }
        m_guardedNames.clear();
        RefreshGuards();
    }
    m_guardedNames.clear();
    m_watchedFolders.clear();
    m_listings.clear();
    m_roots.clear();
    m_links.clear();
    // The save folder may have been made since it was set, in another spelling than the one given.
    m_unlistedOsPath = m_unlistedRoot.empty() ? std::string() : ToOsPath(m_unlistedRoot);
    while (m_unlistedOsPath.size() > 1 && m_unlistedOsPath.back() == '/')
    {
        m_unlistedOsPath.pop_back();
    }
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

void CFolderListingCache::DropBelow(const std::string& osPath)
{
    for (auto it = m_listings.lower_bound(osPath);
         it != m_listings.end() && it->first.compare(0, osPath.size(), osPath) == 0;)
    {
        if (IsAtOrBelowFolder(it->first, osPath))
        {
            it = m_listings.erase(it);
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
    m_listings.erase(osFolder);
    // The entry may have been a folder (or a link to one) whose listing, and those below it, name what is gone.
    DropBelow(ChildPath(osFolder, name));
}

void CFolderListingCache::ExpireGuards(SGuardedNames& names)
{
    for (auto& name : names)
    {
        for (SGuardedPath* path : name.second)
        {
            path->guarded = false;
        }
    }
}

void CFolderListingCache::ExpireAllGuards()
{
    for (auto& watch : m_guardedNames)
    {
        ExpireGuards(watch.second);
    }
}

void CFolderListingCache::RefreshGuards()
{
    ReadNotices(m_guardFd,
                [this](const struct inotify_event& event)
                {
                    if ((event.mask & IN_Q_OVERFLOW) != 0)
                    {
                        // Notices were lost: every guarded path is checked again (a path that still names what it
                        // named drops nothing).
                        ExpireAllGuards();
                        return;
                    }
                    auto watch = m_guardedNames.find(event.wd);
                    if (watch == m_guardedNames.end())
                    {
                        return;
                    }
                    if (event.len == 0 || (event.mask & (IN_IGNORED | IN_UNMOUNT)) != 0)
                    {
                        // The folder itself went: every path looked up in it is checked again.
                        ExpireGuards(watch->second);
                        if ((event.mask & IN_IGNORED) != 0)
                        {
                            m_guardedNames.erase(watch);
                        }
                        return;
                    }
                    auto name = watch->second.find(event.name);
                    if (name != watch->second.end())
                    {
                        for (SGuardedPath* path : name->second)
                        {
                            path->guarded = false;
                        }
                    }
                });
}

bool CFolderListingCache::WatchMounts()
{
    if (m_mountsFd < 0)
    {
        m_mountsFd = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    }
    return m_mountsFd >= 0;
}

void CFolderListingCache::Unguard(SGuardedPath& path)
{
    for (const auto& guard : path.guards)
    {
        auto watch = m_guardedNames.find(guard.first);
        if (watch == m_guardedNames.end())
        {
            continue;
        }
        auto name = watch->second.find(guard.second);
        if (name == watch->second.end())
        {
            continue;
        }
        std::vector<SGuardedPath*>& paths = name->second;
        paths.erase(std::remove(paths.begin(), paths.end(), &path), paths.end());
        if (paths.empty())
        {
            watch->second.erase(name);
        }
    }
    path.guards.clear();
    path.guarded = false;
}

bool CFolderListingCache::ResolveLookups(const std::string& osPath, SLookups& lookups)
{
    // Resolves the path as the kernel does, a name at a time, following links, and keeps each folder and the name
    // looked up in it. A change to what the path names is a change of one of those names in its folder.
    lookups.names.clear();
    lookups.endsMissing = false;
    std::vector<std::string> pending;
    auto push = [&pending](const std::string& text)
    {
        // Pushed last to first, so that the next name to look up is at the back.
        size_t end = text.size();
        while (end > 0)
        {
            const size_t slash = text.rfind('/', end - 1);
            const size_t start = slash == std::string::npos ? 0 : slash + 1;
            if (end > start)
            {
                pending.push_back(text.substr(start, end - start));
            }
            if (slash == std::string::npos)
            {
                break;
            }
            end = slash;
        }
    };
    push(osPath);
    std::string current = "/";
    int followed = 0;
    while (!pending.empty())
    {
        const std::string name = std::move(pending.back());
        pending.pop_back();
        if (name == ".")
        {
            continue;
        }
        if (name == "..")
        {
            // The folders walked are no links, so their parent is the path's.
            const size_t slash = current.rfind('/');
            current = slash == 0 || slash == std::string::npos ? std::string("/") : current.substr(0, slash);
            continue;
        }
        if (IsUnlisted(current))
        {
            // The save folder is never watched.
            return false;
        }
        lookups.names.emplace_back(current, name);
        const std::string child = ChildPath(current, name);
        struct stat info;
        ++m_diskChecks;
        if (lstat(child.c_str(), &info) != 0)
        {
            lookups.endsMissing = true;
            return true;
        }
        if (S_ISLNK(info.st_mode))
        {
            if (++followed > kMaxLinksFollowed)
            {
                return true;
            }
            std::string target(PATH_MAX, '\0');
            const ssize_t length = readlink(child.c_str(), target.data(), target.size());
            if (length <= 0 || static_cast<size_t>(length) >= target.size())
            {
                return false;
            }
            target.resize(static_cast<size_t>(length));
            if (target[0] == '/')
            {
                current = "/";
            }
            push(target);
            continue;
        }
        if (!S_ISDIR(info.st_mode))
        {
            // A file (or the end of the path): any name after it fails there.
            return true;
        }
        current = child;
    }
    return true;
}

bool CFolderListingCache::Guard(SGuardedPath& path)
{
    Unguard(path);
    if (path.osPath.empty() || path.osPath[0] != '/')
    {
        return false;
    }
    if (m_guardFd < 0 && !m_guardFailed)
    {
        m_guardFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        m_guardFailed = m_guardFd < 0;
    }
    SLookups lookups;
    if (m_guardFd < 0 || !WatchMounts() || !ResolveLookups(path.osPath, lookups))
    {
        return false;
    }
    for (size_t i = 0; i < lookups.names.size(); ++i)
    {
        const auto& lookup = lookups.names[i];
        const bool last = i + 1 == lookups.names.size();
        const uint32_t mask = kGuardedChanges | (last && lookups.endsMissing ? IN_CREATE : 0u) | IN_MASK_ADD;
        const int watch = inotify_add_watch(m_guardFd, lookup.first.c_str(), mask);
        if (watch < 0)
        {
            Unguard(path);
            return false;
        }
        std::vector<SGuardedPath*>& paths = m_guardedNames[watch][lookup.second];
        if (std::find(paths.begin(), paths.end(), &path) == paths.end())
        {
            paths.push_back(&path);
            path.guards.emplace_back(watch, lookup.second);
        }
    }
    // A name changed between the walk and its watch sent no notice: the walk made under the watches must find the
    // same names, or the path stays unguarded (checked once per search) until it is guarded again.
    SLookups again;
    if (!ResolveLookups(path.osPath, again) || again.names != lookups.names || again.endsMissing != lookups.endsMissing)
    {
        Unguard(path);
        return false;
    }
    return true;
}

bool CFolderListingCache::Recheck(SGuardedPath& path)
{
    if (path.guarded || path.checked == m_search)
    {
        return false;
    }
    path.checked = m_search;
    // Watched before it is identified, so that no change can fall between the two.
    path.guarded = Guard(path);
    const SIdentity named = Identify(path.osPath);
    if (named == path.named)
    {
        return false;
    }
    path.named = named;
    return true;
}

void CFolderListingCache::Refresh()
{
    ++m_search;
    if (m_mountsFd >= 0)
    {
        struct pollfd mounts = {m_mountsFd, POLLPRI, 0};
        if (poll(&mounts, 1, 0) > 0)
        {
            // Something was mounted or unmounted (each poll answers a change once): nothing listed or guarded can be
            // trusted.
            m_listings.clear();
            ForgetAnswers();
            ExpireAllGuards();
        }
    }
    RefreshGuards();
    ReadNotices(m_watchFd,
                [this](const struct inotify_event& event)
                {
                    if ((event.mask & IN_Q_OVERFLOW) != 0)
                    {
                        // Notices were lost: nothing listed can be trusted.
                        m_listings.clear();
                        ForgetAnswers();
                        return;
                    }
                    auto watch = m_watchedFolders.find(event.wd);
                    if (watch == m_watchedFolders.end())
                    {
                        return;
                    }
                    const std::string name = event.len > 0 ? std::string(event.name) : std::string();
                    for (const std::string& folder : watch->second)
                    {
                        DropChanged(folder, name);
                    }
                    if ((event.mask & IN_IGNORED) != 0)
                    {
                        // The folder went (or the watch was removed): its watch number may be given to another
                        // folder.
                        m_watchedFolders.erase(watch);
                    }
                });
}

bool CFolderListingCache::IsUnlisted(const std::string& osFolder) const
{
    const std::string& unlisted = m_unlistedOsPath;
    if (unlisted.empty())
    {
        return false;
    }
    if (osFolder.compare(0, unlisted.size(), unlisted) != 0)
    {
        return false;
    }
    return osFolder.size() == unlisted.size() || unlisted.back() == '/' || osFolder[unlisted.size()] == '/';
}

CFolderListingCache::SIdentity CFolderListingCache::Identify(const std::string& osPath)
{
    SIdentity named;
    struct stat info;
    ++m_diskChecks;
    if (stat(osPath.c_str(), &info) == 0)
    {
        named.kind = S_ISDIR(info.st_mode) ? EKind::Folder : (S_ISREG(info.st_mode) ? EKind::File : EKind::Other);
        named.device = info.st_dev;
        named.inode = info.st_ino;
    }
    return named;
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
    // or when the root or a parent of it is moved aside and another folder made in its place.
    if (!known.osPath.empty() && Recheck(known))
    {
        DropBelow(known.osPath);
        ForgetAnswers();
    }
    return known;
}

CFolderListingCache::EKind CFolderListingCache::LinkKind(SLink& link)
{
    // The target of a link can be made, removed or replaced (or its parents) with no notice in any listed folder.
    if (Recheck(link))
    {
        DropBelow(link.osPath);
        ForgetAnswers();
    }
    return link.named.kind;
}

bool CFolderListingCache::LinksHold(const SAnswer& answer)
{
    for (SLink* link : answer.links)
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
        return found->second.readable ? &found->second : nullptr;
    }
    SListing& listing = m_listings[osFolder];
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
    m_watchedFolders[watch].insert(osFolder);
    DIR* handle = opendir(osFolder.c_str());
    if (handle == nullptr)
    {
        return nullptr;
    }
    listing.readable = true;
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
            ++m_diskChecks;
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
            auto made = m_links.try_emplace(path);
            SLink& link = made.first->second;
            link.osPath = path;
            if (made.second)
            {
                link.checked = m_search;
                link.guarded = Guard(link);
                link.named = Identify(path);
            }
            else if (Recheck(link))
            {
                // It named something else while its folder was not listed: what was listed through it is stale.
                DropBelow(path);
                ForgetAnswers();
            }
            listed.link = &link;
            listed.kind = link.named.kind;
        }
        listing.folded.emplace(qorcore::FoldCaseUtf8(name), name);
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
    ++m_diskChecks;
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
        const EAnswer walked = Walk(known.osPath, relative, folder, answer);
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

CFolderListingCache::EAnswer CFolderListingCache::Walk(const std::string& base, const std::wstring& relative,
                                                       bool folder, SAnswer& answer)
{
    const std::string path = qorcore::WideToUtf8String(relative);
    std::string current = base;
    size_t start = 0;
    while (true)
    {
        const size_t end = path.find_first_of("\\/", start);
        const bool last = end == std::string::npos;
        const std::string component = path.substr(start, last ? std::string::npos : end - start);
        if (component.empty() || component == "." || component == ".." || IsUnlisted(current))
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
        start = end + 1;
    }
}

} // namespace detail
} // namespace qorfile
