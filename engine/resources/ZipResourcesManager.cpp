#include "resources/ZipResourcesManager.h"

#include <algorithm>

#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "core/TextCase.h"
#include "core/TextConvert.h"

namespace qorfile
{

namespace
{
const wchar_t* const kZipManagerSourceFile = L"Engine\\ResourcesManager\\Source\\ZipResourcesManager";

void Report(int line, const wchar_t* format, const wchar_t* text)
{
    qorcore::LockDebugLog("");
    qorcore::InitError("", format, text);
    qorcore::ErrorAddFileAndLine("", kZipManagerSourceFile, line);
    qorcore::AddDebugError("");
    qorcore::UnlockDebugLog("");
}

void CloseHandle(unzFile zip)
{
    unzCloseCurrentFile(zip);
    unzClose(zip);
}

// The part of an entry name below the root, or false when the entry lies outside it. The root is matched from the
// start of the name with letter case counting; '\' and '/' are alike (the resources manager writes roots with '\',
// zip names use '/'), and the root must end at a separator, so the root "data" keeps "data/x" but not "database/x".
bool StripRoot(const std::string& name, const std::string& rootA, std::string& rest)
{
    if (name.size() < rootA.size())
    {
        return false;
    }
    for (size_t i = 0; i < rootA.size(); ++i)
    {
        const char a = name[i];
        const char b = rootA[i];
        if (a != b && !(qorcore::IsPathSeparator(a) && qorcore::IsPathSeparator(b)))
        {
            return false;
        }
    }
    const bool boundary = rootA.empty() || qorcore::IsPathSeparator(rootA.back()) || name.size() == rootA.size() ||
                          qorcore::IsPathSeparator(name[rootA.size()]);
    if (!boundary)
    {
        return false;
    }
    rest = name.substr(rootA.size());
    return true;
}

// '?' one character, '*' any run, anything else itself. Backtracks only to the last '*', which decides the same
// matches as trying every position for every '*' without its cost on long names.
bool MatchFrom(const std::wstring& pattern, const std::wstring& text)
{
    size_t p = 0;
    size_t t = 0;
    size_t starP = std::wstring::npos;
    size_t starT = 0;
    while (t < text.size())
    {
        if (p < pattern.size() && pattern[p] == L'*')
        {
            while (p < pattern.size() && pattern[p] == L'*')
            {
                ++p;
            }
            if (p == pattern.size())
            {
                return true;
            }
            starP = p;
            starT = t;
        }
        else if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == text[t]))
        {
            ++p;
            ++t;
        }
        else if (starP != std::wstring::npos)
        {
            p = starP;
            t = ++starT;
        }
        else
        {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*')
    {
        ++p;
    }
    return p == pattern.size();
}

template <typename Map> std::list<std::wstring> MatchingKeys(const Map& map, const std::wstring& pattern)
{
    std::list<std::wstring> names;
    for (const auto& entry : map)
    {
        names.push_back(entry.first);
    }
    names.remove_if([&pattern](const std::wstring& name) { return !MatchWildcard(pattern, name); });
    return names;
}
} // namespace

bool details::CZipNameLess::operator()(const std::wstring& a, const std::wstring& b) const
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        if (a[i] == b[i])
        {
            continue;
        }
        const wchar_t ca = qorcore::FoldCase(a[i]);
        const wchar_t cb = qorcore::FoldCase(b[i]);
        if (ca != cb)
        {
            return ca < cb;
        }
    }
    return a.size() < b.size();
}

bool MatchWildcard(const std::wstring& pattern, const std::wstring& text)
{
    if (pattern.empty())
    {
        return text.empty();
    }
    if (pattern == L"*.*")
    {
        return true;
    }
    return MatchFrom(pattern, text);
}

CZipFS::CZipFS()
{
    m_timer.ZeroTimer();
}

CZipFS::~CZipFS()
{
    std::lock_guard<std::mutex> guard(m_poolLock);
    for (const auto& entry : m_openFiles)
    {
        // A handle still lent cannot exist here: the file that holds it keeps this index alive.
        if (entry->m_isFree && entry->m_zip != nullptr)
        {
            CloseHandle(entry->m_zip);
            entry->m_zip = nullptr;
        }
    }
    m_openFiles.clear();
}

unzFile CZipFS::OpenZip(const std::wstring& outerPath, const std::wstring& innerName, SInfoZipFileSubZip* state)
{
    if (!innerName.empty())
    {
        if (state == nullptr)
        {
            m_subZip = std::make_shared<SInfoZipFileSubZip>();
            state = m_subZip.get();
        }
        state->m_outerPath = outerPath;
        return OpenZipInnerPack(state, innerName);
    }
    return OpenZipOnDisk(outerPath);
}

bool CZipFS::LoadZip(const std::wstring& outerPath, const std::wstring& innerName, const std::wstring& root)
{
    if (outerPath.empty())
    {
        return false;
    }
    const std::wstring packPath = JoinPath(outerPath, innerName);
    const std::wstring mountPoint = JoinPath(packPath, root);

    unzFile zip = OpenZip(outerPath, innerName, nullptr);
    if (zip == nullptr)
    {
        Report(__LINE__, L"CZipFS::LoadZip Open zip file : %ls", packPath.c_str());
        return false;
    }
    if (unzGoToFirstFile(zip) != UNZ_OK)
    {
        Report(__LINE__, L"CZipFS::LoadZip unzGoToFirstFile zip file : %ls", packPath.c_str());
        unzClose(zip);
        return false;
    }
    const std::string rootA = qorcore::WideToUtf8String(root);
    std::shared_ptr<details::CNode> tree = LoadZipStructure(zip, rootA);
    unzClose(zip);

    m_outerPath = outerPath;
    m_innerName = innerName;
    m_root = root;
    m_packPath = packPath;
    m_mountPoint = mountPoint;
    m_outerPathA = qorcore::WideToUtf8String(m_outerPath);
    m_innerNameA = qorcore::WideToUtf8String(m_innerName);
    m_rootA = rootA;
    m_packPathA = qorcore::WideToUtf8String(m_packPath);
    m_mountPointA = qorcore::WideToUtf8String(m_mountPoint);
    m_rootNode = tree;
    return true;
}

std::shared_ptr<details::CNode> CZipFS::LoadZipStructure(unzFile zip, const std::string& rootA)
{
    auto top = std::make_shared<details::CNode>();
    int walk = UNZ_OK;
    for (; walk == UNZ_OK; walk = unzGoToNextFile(zip))
    {
        unz_file_info info{};
        std::string name;
        if (!GetCurrentZipEntry(zip, info, name))
        {
            continue;
        }
        if (IsBareZipDirectoryEntry(info, name))
        {
            info.external_fa = 0x10;
        }
        unz_file_pos pos{};
        unzGetFilePos(zip, &pos);

        // The central directory record holds the method; opening each member to learn it would read every
        // local header. A member whose local header is damaged is reported when it is first opened.
        const int method = static_cast<int>(info.compression_method);

        std::string rest;
        if (!StripRoot(name, rootA, rest))
        {
            continue;
        }
        // Folders exist only through the paths of the files below them.
        if (info.external_fa & 0x10)
        {
            continue;
        }
        std::vector<std::string> components = SplitPathA(rest);
        if (components.empty())
        {
            continue;
        }
        details::CNode* node = top.get();
        for (size_t i = 0; i + 1 < components.size(); ++i)
        {
            std::wstring folder = qorcore::Utf8ToWideString(components[i]);
            auto found = node->m_folders.find(folder);
            if (found == node->m_folders.end())
            {
                found = node->m_folders.emplace(folder, std::make_shared<details::CNode>()).first;
            }
            node = found->second.get();
        }
        auto member = std::make_shared<CZipFileInfo>();
        member->m_info = info;
        member->m_pos = pos;
        member->m_method = method;
        // Of names that differ only in letter case, the first in the central directory stays.
        node->m_files.emplace(qorcore::Utf8ToWideString(components.back()), member);
    }
    return top;
}

std::vector<std::wstring> CZipFS::SplitPath(const std::wstring& path)
{
    std::vector<std::wstring> components;
    size_t start = 0;
    while (start <= path.size())
    {
        size_t end = start;
        while (end < path.size() && !qorcore::IsPathSeparator(path[end]))
        {
            ++end;
        }
        if (end > start)
        {
            components.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return components;
}

std::vector<std::string> CZipFS::SplitPathA(const std::string& path)
{
    std::vector<std::string> components;
    size_t start = 0;
    while (start <= path.size())
    {
        size_t end = start;
        while (end < path.size() && !qorcore::IsPathSeparator(path[end]))
        {
            ++end;
        }
        if (end > start)
        {
            components.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return components;
}

std::shared_ptr<details::CNode> CZipFS::FindNode(const std::vector<std::wstring>& components)
{
    std::shared_ptr<details::CNode> node = m_rootNode;
    for (const std::wstring& component : components)
    {
        if (!node)
        {
            break;
        }
        auto found = node->m_folders.find(component);
        node = found == node->m_folders.end() ? nullptr : found->second;
    }
    return node;
}

std::shared_ptr<CZipFileInfo> CZipFS::GetFileInfo(const std::wstring& path)
{
    std::vector<std::wstring> components = SplitPath(path);
    if (components.empty())
    {
        return nullptr;
    }
    std::wstring last = components.back();
    components.pop_back();
    std::shared_ptr<details::CNode> node = FindNode(components);
    if (!node)
    {
        return nullptr;
    }
    auto found = node->m_files.find(last);
    return found == node->m_files.end() ? nullptr : found->second;
}

bool CZipFS::IsExistFolder(const std::wstring& path)
{
    return FindNode(SplitPath(path)) != nullptr;
}

std::list<std::wstring> CZipFS::GetFolderNames(const std::wstring& path, const std::wstring& pattern)
{
    std::shared_ptr<details::CNode> node = FindNode(SplitPath(path));
    return node ? MatchingKeys(node->m_folders, pattern) : std::list<std::wstring>();
}

std::list<std::wstring> CZipFS::GetFileNames(const std::wstring& path, const std::wstring& pattern)
{
    std::shared_ptr<details::CNode> node = FindNode(SplitPath(path));
    return node ? MatchingKeys(node->m_files, pattern) : std::list<std::wstring>();
}

unzFile CZipFS::GetOpenZipFile()
{
    std::lock_guard<std::mutex> guard(m_poolLock);
    for (const auto& entry : m_openFiles)
    {
        if (entry->m_isFree && entry->m_zip != nullptr)
        {
            // The borrower moves the handle to its member: a rewind to the first entry first would read the
            // central directory twice for every open.
            unzCloseCurrentFile(entry->m_zip);
            entry->m_isFree = false;
            return entry->m_zip;
        }
    }

    auto entry = std::make_shared<SZipOenFileInfo>();
    if (m_subZip)
    {
        entry->m_subZip.CopyFoundValues(*m_subZip);
    }
    entry->m_zip = OpenZip(m_outerPath, m_innerName, &entry->m_subZip);
    if (entry->m_zip == nullptr)
    {
        return nullptr;
    }
    m_openFiles.push_back(entry);
    ++m_countOpen;
    m_maxSizeCache = std::max<int32_t>(m_maxSizeCache, static_cast<int32_t>(m_openFiles.size()));
    return entry->m_zip;
}

void CZipFS::FreeOpenZipFile(unzFile zip)
{
    std::lock_guard<std::mutex> guard(m_poolLock);
    for (const auto& entry : m_openFiles)
    {
        if (entry->m_zip == zip && !entry->m_isFree)
        {
            entry->m_isFree = true;
            entry->m_idleTime = 0.0f;
        }
    }
}

void CZipFS::TakePoolCounters(int32_t& countOpen, int32_t& maxSizeCache)
{
    std::lock_guard<std::mutex> guard(m_poolLock);
    countOpen = m_countOpen;
    maxSizeCache = m_maxSizeCache;
    m_countOpen = 0;
    m_maxSizeCache = 0;
}

void CZipFS::UpdateCacheFiles()
{
    std::lock_guard<std::mutex> guard(m_poolLock);
    const float dt = static_cast<float>(m_timer.GetElapsedTime());
    for (const auto& entry : m_openFiles)
    {
        if (!entry->m_isFree)
        {
            continue;
        }
        entry->m_idleTime += dt;
        if (entry->m_idleTime >= m_closeTime && entry->m_zip != nullptr)
        {
            CloseHandle(entry->m_zip);
            entry->m_zip = nullptr;
        }
    }
    m_openFiles.remove_if([](const std::shared_ptr<SZipOenFileInfo>& entry) { return entry->m_zip == nullptr; });
}

} // namespace qorfile
