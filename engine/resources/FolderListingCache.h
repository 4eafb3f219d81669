#pragma once
// Answers "is there a file (or a folder) at this name below a data folder" from listings of the folders, each read
// once, in place of the file checks the resource search made in every folder it tried (most of them for names the
// folder does not hold). Letter case is matched as the operating-system boundary matches it (files/OsPath.h): the
// exact spelling first, then any spelling.
//
// Every listed folder is watched: a name created, removed or moved in it (by the engine or by anyone else) drops its
// listing and the listings below that name before the next question is answered, and a listed folder's own move or
// removal drops every listing below it. What no watch on a listed folder sees is what the root's path names (it may
// be reached through a link, or moved aside with another folder made in its place) and what each link the listings
// go through names (its target may be made, removed or replaced later, or its parents replaced): each such path is
// guarded by watches on every folder its resolution looks a name up in, so that a notice for that name marks the
// path, and only a marked path is checked on the disk again (once per search); a change there drops the listings
// below it. A path that cannot be guarded (a folder on its way cannot be watched, or it goes through the unlisted
// root) is checked on the disk once per search. A root that does not exist as spelled is not listed (the exact
// spelling may be made beside the one the disk has). A name the listings find is confirmed with one check on the
// disk. The answers themselves are kept until any listing is dropped. Where the folders cannot be watched nothing is
// listed, and every question goes to the disk as before. Folders at or below the unlisted root (the save folder)
// are never listed.

#include <sys/types.h>

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace qorfile
{
namespace detail
{

class CFolderListingCache
{
public:
    enum class EAnswer
    {
        Found,
        Missing,
        // The listings cannot tell (a name with "." or ".." or an empty part, a folder under the unlisted root, a
        // root that does not exist, a folder that cannot be read or watched): ask the disk as before.
        AskDisk,
    };

    CFolderListingCache();
    ~CFolderListingCache();
    CFolderListingCache(const CFolderListingCache&) = delete;
    CFolderListingCache& operator=(const CFolderListingCache&) = delete;

    // Takes in what changed on the disk since the last call; once before each search.
    void Refresh();
    // `root` is an absolute engine path of a data folder, `relative` an engine path below it ('\' or '/').
    EAnswer Find(const std::wstring& root, const std::wstring& relative, bool folder);
    // The folder (an absolute engine path; empty for none) whose contents are never listed.
    void SetUnlistedRoot(const std::wstring& enginePath);
    void Clear();
    // The file-status checks made on the disk so far (what the listings save is counted in these).
    unsigned long long DiskChecks() const { return m_diskChecks; }

private:
    enum class EKind : unsigned char
    {
        // Nothing there (a link whose target is missing).
        None,
        Other,
        File,
        Folder,
    };
    // What a path names on the disk, following links.
    struct SIdentity
    {
        EKind kind = EKind::None;
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const SIdentity& other) const
        {
            return kind == other.kind && device == other.device && inode == other.inode;
        }
    };
    // A path whose meaning no listing's watch sees: what it named when it was last checked.
    struct SGuardedPath
    {
        std::string osPath;
        SIdentity named;
        // The search in which it was last checked on the disk.
        unsigned checked = 0;
        // Every folder its resolution looks a name up in is watched, and no notice has come for those names since
        // it was checked: what it names is known without a check.
        bool guarded = false;
        // Where its guard's watches are registered (watch, name looked up).
        std::vector<std::pair<int, std::string>> guards;
    };
    // A link held by a listed folder. Kept until Clear, so that answers can point at it.
    struct SLink : SGuardedPath
    {
    };
    struct SEntry
    {
        EKind kind = EKind::Other;
        // Set for a link: its kind is the link's, checked once per search.
        SLink* link = nullptr;
    };
    struct SListing
    {
        bool readable = false;
        // The names on disk, as spelled there.
        std::unordered_map<std::string, SEntry> exact;
        // Folded name -> the first name on disk with that folding.
        std::unordered_map<std::string, std::string> folded;
    };

    // An answer the listings gave, kept until any listing is dropped: the same names are asked of every data folder
    // at every load, and walking the listings again cost a string per part of the name.
    struct SAnswer
    {
        bool found = false;
        // Where a found name is on disk: its path, the folder that lists it and its entry there.
        std::string osPath;
        std::string osFolder;
        std::string entry;
        // The links the answer went through (and, for a missing name, the link it ended on): checked again before
        // the answer is given in a later search.
        std::vector<SLink*> links;
    };
    // The root's path on disk, as spelled.
    struct SRoot : SGuardedPath
    {
        // Answers by relative name, files and folders apart.
        std::unordered_map<std::wstring, SAnswer> files;
        std::unordered_map<std::wstring, SAnswer> folders;
    };

    // The folder's listing, read and watched on first use; null when it cannot be read or watched.
    const SListing* Listing(const std::string& osFolder);
    // The root, its path checked once per search.
    SRoot& Root(const std::wstring& root);
    EAnswer Walk(const std::string& base, const std::wstring& relative, bool folder, SAnswer& answer);
    // Whether the found entry is still there, as a file or a folder.
    bool Confirmed(const SAnswer& answer, bool folder);
    SIdentity Identify(const std::string& osPath);
    // Whether what the path names changed since it was last checked; checked on the disk only where its guard has
    // had a notice (or it has none), and then at most once per search.
    bool Recheck(SGuardedPath& path);
    // The folders that resolving a path looks a name up in, with the names, in order.
    struct SLookups
    {
        std::vector<std::pair<std::string, std::string>> names;
        // The last name is missing: its creation changes what the path names.
        bool endsMissing = false;
    };
    // False where the path goes through the unlisted root or a link cannot be read.
    bool ResolveLookups(const std::string& osPath, SLookups& lookups);
    // Watches every folder that resolving the path looks a name up in; false where that cannot be done.
    bool Guard(SGuardedPath& path);
    void Unguard(SGuardedPath& path);
    // Opens the mount table to poll; without it nothing is listed or guarded.
    bool WatchMounts();
    // Takes in the notices of the guards' watches.
    void RefreshGuards();
    // Name looked up in a guard's folder -> the paths whose resolution looked it up.
    using SGuardedNames = std::unordered_map<std::string, std::vector<SGuardedPath*>>;
    // The paths are checked on the disk again at their next use.
    static void ExpireGuards(SGuardedNames& names);
    void ExpireAllGuards();
    // The link's kind now; once per search it is checked on the disk, and a change drops the listings below it and
    // every kept answer.
    EKind LinkKind(SLink& link);
    // Whether the links a kept answer went through still name what they named (a change forgets the answer).
    bool LinksHold(const SAnswer& answer);
    void ForgetAnswers();
    bool IsUnlisted(const std::string& osFolder) const;
    // Drops the listings at and below `osPath`.
    void DropBelow(const std::string& osPath);
    // Drops the listing of `osFolder` and, when `name` is given, the listings at and below that entry of it; without
    // a name (the folder itself moved or went) every listing below it.
    void DropChanged(const std::string& osFolder, const std::string& name);

    int m_watchFd = -1;
    // Counts searches (Refresh calls): the disk checks above are made once in each.
    unsigned m_search = 1;
    bool m_watchFailed = false;
    // Watch -> the folders listed through it (one folder reached by two paths shares its watch).
    std::map<int, std::set<std::string>> m_watchedFolders;
    std::map<std::string, SListing> m_listings;
    std::unordered_map<std::wstring, SRoot> m_roots;
    std::unordered_map<std::string, SLink> m_links;
    std::wstring m_unlistedRoot;
    std::string m_unlistedOsPath;
    // The guards' watches have an instance of their own: they watch busy folders (the parents of the data folders,
    // the targets of links), whose lost notices must not drop every listing.
    int m_guardFd = -1;
    bool m_guardFailed = false;
    // The process's mount table, polled once per search: a folder mounted over (or unmounted) sends no notice to the
    // watches of the folders it hides.
    int m_mountsFd = -1;
    // Guard watch -> name looked up in that folder -> the paths whose resolution looked it up.
    std::unordered_map<int, SGuardedNames> m_guardedNames;
    unsigned long long m_diskChecks = 0;
};

} // namespace detail
} // namespace qorfile
