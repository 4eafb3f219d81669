#pragma once
// Answers "is there a file (or a folder) at this name below a data folder" from listings of the folders, each read
// once, in place of the file checks the resource search made in every folder it tried (most of them for names the
// folder does not hold). Letter case is matched as the operating-system boundary matches it (files/OsPath.h): the
// exact spelling first, then any spelling.
//
// Every listed folder is watched: a name created, removed or moved in it (by the engine or by anyone else) drops its
// listing and the listings below that name before the next question is answered, and a listed folder's own move,
// removal or change of modes (it may no longer be read or searched) drops every listing below it. A listing's watch is
// given back when the listing is dropped. What no watch on a listed folder sees is checked on the disk once per search:
// what the root's path names (it may be reached through a link, or moved aside with another folder made in its place,
// or its parents' modes changed) and what each link the listings go through names (its target may be made, removed or
// replaced later, or its parents replaced); a change there drops the listings below it. A folder mounted over or
// unmounted sends no notice either: the process's mount table is polled once per search, and a change drops every
// listing. A root that does not exist as spelled is not listed (the exact spelling may be made beside the one the disk
// has). A name the listings find is confirmed with one check on the disk. The answers themselves are kept until any
// listing is dropped. Where the folders cannot be watched (or the mount table cannot be polled) nothing is listed, and
// every question goes to the disk as before; a folder that cannot be read or watched is tried again in the next search.
// Folders at or below the unlisted root (the save folder) are never listed, whether they are reached by their own path
// or through a link.
//
// The same listings answer the case-blind lookup at the operating-system boundary (files/OsPath.h) for a path below a
// data folder already searched: each part of the path in the spelling its folder holds, as a reading of the folders
// on its way would give it, after taking in the notices queued and checking the root's path and the links on the way
// as a search does.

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
    // The spelling on disk of `osPath` (an operating-system path, '/' separators, that lies below a data folder
    // searched before): each part in the spelling its folder holds (the exact one first, else the first in the
    // folder's own order with that folding), and from the first part that is in no spelling (or below a part that is
    // no folder) the rest as given. `clashes` receives the other names, in a folder on the way, that differ from the
    // one taken only in letter case. False where the listings cannot tell (a path below no data folder searched, a
    // part "", "." or "..", a folder that cannot be read, searched or watched, or under the unlisted root): ask the
    // disk. Takes in what changed on the disk first (Refresh).
    bool Spelling(const std::string& osPath, std::string& onDisk, std::vector<std::string>& clashes);
    // The folder (an absolute engine path; empty for none) whose contents are never listed.
    void SetUnlistedRoot(const std::wstring& enginePath);
    void Clear();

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
    // A path whose meaning no listing's watch sees (a root's path, a link held by a listed folder): what it named
    // when it was last checked. Links are kept until Clear, so that answers can point at them.
    struct SCheckedPath
    {
        std::string osPath;
        SIdentity named;
        // The search in which it was last checked on the disk.
        unsigned checked = 0;
        // Where it leads with every link resolved.
        std::string realPath;
    };
    struct SEntry
    {
        EKind kind = EKind::Other;
        // Set for a link: its kind is the link's, checked once per search.
        SCheckedPath* link = nullptr;
    };
    struct SListing
    {
        bool readable = false;
        // Whether its names can be reached (checked when it is read; a change of its modes drops the listing).
        bool searchable = false;
        // The watch that holds it, -1 for none; for a folder that could not be read or watched, the search that
        // tried it (it is tried again in the next).
        int watch = -1;
        unsigned tried = 0;
        // The names on disk, as spelled there.
        std::unordered_map<std::string, SEntry> exact;
        // Folded name -> the first name on disk with that folding.
        std::unordered_map<std::string, std::string> folded;
        // Folded name -> the later names on disk with that folding, where there are any.
        std::unordered_map<std::string, std::vector<std::string>> clashes;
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
        std::vector<SCheckedPath*> links;
    };
    struct SRoot : SCheckedPath
    {
        // Answers by relative name, files and folders apart.
        std::unordered_map<std::wstring, SAnswer> files;
        std::unordered_map<std::wstring, SAnswer> folders;
    };
    using Listings = std::map<std::string, SListing>;

    // The folder's listing, read and watched on first use; null when it cannot be read or watched.
    const SListing* Listing(const std::string& osFolder);
    // The root, its path checked once per search.
    SRoot& Root(const std::wstring& root);
    EAnswer Walk(const SRoot& root, const std::wstring& relative, bool folder, SAnswer& answer);
    // Whether the found entry is still there, as a file or a folder.
    static bool Confirmed(const SAnswer& answer, bool folder);
    static SIdentity Identify(const std::string& osPath);
    // Checks the path on the disk once per search; true when it names something else than it did.
    bool Recheck(SCheckedPath& path);
    // The link's kind now; a change drops the listings below it and every kept answer.
    EKind LinkKind(SCheckedPath& link);
    // Whether the links a kept answer went through still name what they named (a change forgets the answer).
    bool LinksHold(const SAnswer& answer);
    void ForgetAnswers();
    bool IsUnlisted(const std::string& osFolder) const;
    // Opens the mount table to poll; without it nothing is listed (said once in the log).
    bool WatchMounts();
    // Drops one listing, giving back its watch when no other listing holds it.
    Listings::iterator DropListing(Listings::iterator listing);
    void DropAllListings();
    // Drops the listings at and below `osPath`.
    void DropBelow(const std::string& osPath);
    // Drops the listing of `osFolder` and, when `name` is given, the listings at and below that entry of it; without
    // a name (the folder itself moved or went) every listing below it.
    void DropChanged(const std::string& osFolder, const std::string& name);
    // Takes in the notices queued on the listings' watches.
    void ReadNotices();

    int m_watchFd = -1;
    // Counts searches (Refresh calls): the disk checks above are made once in each.
    unsigned m_search = 1;
    bool m_watchFailed = false;
    // The process's mount table, polled once per search: a folder mounted over (or unmounted) sends no notice to the
    // watches of the folders it hides.
    int m_mountsFd = -1;
    bool m_mountsFailed = false;
    // Watch -> the folders listed through it (one folder reached by two paths shares its watch).
    std::map<int, std::set<std::string>> m_watchedFolders;
    Listings m_listings;
    std::unordered_map<std::wstring, SRoot> m_roots;
    std::unordered_map<std::string, SCheckedPath> m_links;
    std::wstring m_unlistedRoot;
    // The unlisted root as spelled on disk, and with every link on its way resolved.
    std::string m_unlistedOsPath;
    std::string m_unlistedRealPath;
};

} // namespace detail
} // namespace qorfile
