#pragma once
// Answers "is there a file (or a folder) at this name below a data folder" from listings of the folders, each read
// once, in place of the file checks the resource search made in every folder it tried (most of them for names the
// folder does not hold). Letter case is matched as the operating-system boundary matches it (files/OsPath.h): the
// exact spelling first, then any spelling.
//
// Every listed folder is watched: a name created, removed or moved in it (by the engine or by anyone else) drops its
// listing and the listings below that name before the next question is answered. A name the listings find is
// confirmed with one check on the disk. The answers themselves are kept until any listing is dropped. Where the
// folders cannot be watched nothing is listed, and every question goes to the disk as before. Folders at or below the
// unlisted root (the save folder) are never listed.

#include <map>
#include <set>
#include <string>
#include <unordered_map>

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

private:
    enum class EKind : unsigned char
    {
        Other,
        File,
        Folder,
    };
    struct SListing
    {
        bool readable = false;
        // The names on disk, as spelled there.
        std::unordered_map<std::string, EKind> exact;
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
    };
    struct SRoot
    {
        // The root's path on disk; empty when it is no folder.
        std::string osPath;
        // Answers by relative name, files and folders apart.
        std::unordered_map<std::wstring, SAnswer> files;
        std::unordered_map<std::wstring, SAnswer> folders;
    };

    // The folder's listing, read and watched on first use; null when it cannot be read or watched.
    const SListing* Listing(const std::string& osFolder);
    SRoot& Root(const std::wstring& root);
    EAnswer Walk(const std::string& base, const std::wstring& relative, bool folder, SAnswer& answer);
    // Whether the found entry is still there, as a file or a folder.
    static bool Confirmed(const SAnswer& answer, bool folder);
    void ForgetAnswers();
    bool IsUnlisted(const std::string& osFolder) const;
    // Drops the listing of `osFolder` and, when `name` is given, the listings at and below that entry of it.
    void DropChanged(const std::string& osFolder, const std::string& name);

    int m_watchFd = -1;
    bool m_watchFailed = false;
    // Watch -> the folders listed through it (one folder reached by two paths shares its watch).
    std::map<int, std::set<std::string>> m_watchedFolders;
    std::map<std::string, SListing> m_listings;
    std::unordered_map<std::wstring, SRoot> m_roots;
    std::wstring m_unlistedRoot;
    std::string m_unlistedOsPath;
};

} // namespace detail
} // namespace qorfile
