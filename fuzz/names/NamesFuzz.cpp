// Names and paths, as data hands them to the engine: the text conversions (whole and into bounded buffers, one
// sequence at a time), case folding, the path helpers (the engine's and the game's: joins of three parts, splits,
// comparison without case, the file operations on resource names), the operating-system boundary (separators and the
// lookup of each component without regard to case, in a small folder tree with names that differ only in case), the
// wildcard matcher of listings, and every lookup of the resources manager with the name (a folder root and a
// mounted pack), with files opened through the files manager when the lookup finds them below the roots.
//
// Input: a flags byte, the listing pattern up to the first '\n', then the name. Flag bit 0 reads the name as
// UTF-16LE code units (lone surrogates included, as a wide text field of a binary file may hold), else as UTF-8;
// bits 4-7 are the capacity of the bounded conversions.
//
// Besides crashes, the target stops on a wrong answer: bounded conversions that are not a prefix of the whole one,
// a valid text that does not survive UTF-8 and back, a wildcard answer that differs from a plain reference, and a
// relative name without a parent component whose operating-system path leaves its root, a join that ends in a
// separator, a split that loses or keeps a delimiter, a comparison without case that disagrees with the folding,
// and a name with a parent component that a deletion does not refuse.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ResourceFileOps.h"
#include "app/StringPathHelpers.h"
#include "core/PathHelpers.h"
#include "core/TextCase.h"
#include "core/TextConvert.h"
#include "engine/zip/ZipFixture.h"
#include "files/BaseFile.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/OsPath.h"
#include "resources/BaseResourcesManager.h"
#include "resources/ZipResourcesManager.h"
#include "support/FuzzSupport.h"

namespace
{

void FailNames(const char* what)
{
    std::fprintf(stderr, "names: %s\n", what);
    std::abort();
}

// The folder tree and pack the lookups search, made once.
const std::wstring& NamesRoot()
{
    static const std::wstring root = []
    {
        for (const char* file :
             {"names/Data/XML/Foo.xml", "names/data/xml/bar.XML", "names/Data/Tex/a.tga", "names/Two/x.txt",
              "names/two/y.txt", "names/ru/Data/XML/Foo.xml", "names/caf\xc3\xa9/\xe2\x82\xac.txt"})
        {
            qorfuzz::WriteScratch(file, "x");
        }
        qorfuzz::WriteScratch("names.zip", qortest::ZipBytes({{"Data/XML/Foo.xml", "<a/>"},
                                                              {"packed/Only.txt", "only"},
                                                              {"ru/packed/Only.txt", "ru"}}));
        return qorfuzz::ScratchPath("names");
    }();
    return root;
}

bool IsValidText(const std::wstring& text)
{
    for (wchar_t c : text)
    {
        if (c == 0 || (c >= 0xD800 && c <= 0xDFFF) || static_cast<uint32_t>(c) > 0x10FFFF)
        {
            return false;
        }
    }
    return true;
}

void CheckConversions(const std::string& utf8, const std::wstring& wide, unsigned capacity)
{
    const std::wstring fromUtf8 = qorcore::Utf8ToWideString(utf8);
    const std::string toUtf8 = qorcore::WideToUtf8String(wide);
    if (IsValidText(wide) && qorcore::Utf8ToWideString(toUtf8) != wide)
    {
        FailNames("valid wide text changed through UTF-8");
    }
    std::vector<wchar_t> wideBuffer(capacity + 1, L'#');
    const unsigned wideCount = qorcore::Utf8ToWide(utf8.c_str(), wideBuffer.data(), capacity);
    if (capacity > 0 && (wideCount >= capacity || std::wstring(wideBuffer.data()) != fromUtf8.substr(0, wideCount)))
    {
        FailNames("bounded UTF-8 to wide is not a prefix of the whole conversion");
    }
    std::vector<char> narrowBuffer(capacity + 1, '#');
    const unsigned narrowCount = qorcore::WideToUtf8(wide.c_str(), narrowBuffer.data(), capacity);
    if (capacity > 0 && (narrowCount >= capacity || std::string(narrowBuffer.data()) != toUtf8.substr(0, narrowCount)))
    {
        FailNames("bounded wide to UTF-8 is not a prefix of the whole conversion");
    }
    char sequence[5];
    for (const char* p = utf8.c_str(); p != nullptr && *p != 0;)
    {
        p = qorcore::Utf8NextChar(p, sequence);
    }
    for (const char* p = utf8.c_str(); *p != 0;)
    {
        char32_t codePoint = 0;
        const unsigned length = qorcore::DecodeUtf8(p, codePoint);
        if (length == 0)
        {
            break;
        }
        p += length;
    }
    for (size_t i = 0; i < wide.size(); ++i)
    {
        char out[4];
        unsigned consumed = 0;
        qorcore::EncodeUtf8(wide[i], i + 1 < wide.size() ? wide[i + 1] : 0, out, consumed);
    }
    qorcore::FoldCase(wide);
    qorcore::FoldCaseUtf8(utf8);
}

// Every position of every '*' tried: slow but plainly right.
bool ReferenceMatch(const std::wstring& pattern, const std::wstring& text)
{
    std::vector<std::vector<char>> match(pattern.size() + 1, std::vector<char>(text.size() + 1, 0));
    match[pattern.size()][text.size()] = 1;
    for (size_t p = pattern.size(); p-- > 0;)
    {
        for (size_t t = text.size() + 1; t-- > 0;)
        {
            if (pattern[p] == L'*')
            {
                match[p][t] = match[p + 1][t] || (t < text.size() && match[p][t + 1]);
            }
            else
            {
                match[p][t] = t < text.size() && (pattern[p] == L'?' || pattern[p] == text[t]) && match[p + 1][t + 1];
            }
        }
    }
    return match[0][0] != 0;
}

void CheckWildcard(const std::wstring& pattern, const std::wstring& text)
{
    const bool expected = pattern == L"*.*" || (pattern.empty() ? text.empty() : ReferenceMatch(pattern, text));
    if (qorfile::MatchWildcard(pattern, text) != expected)
    {
        FailNames("wildcard answer differs from the reference");
    }
}

void CheckPaths(const std::wstring& name)
{
    std::wstring copy = name;
    qorcore::IsAbsolutePath(name.c_str());
    qorcore::GetFileExtension(copy);
    copy = name;
    TrimPathSeparators(copy);
    const std::wstring joined = JoinPath(NamesRoot(), name);
    const std::string osPath = qorfile::ToOsPath(joined);
    // A relative name without a parent component stays below the root it is looked up in.
    static const std::string rootOs = qorfile::ToOsPath(NamesRoot()) + "/";
    if (!qorfile::HasParentComponent(name) && !qorcore::IsAbsolutePath(name.c_str()) && !name.empty() &&
        osPath.compare(0, rootOs.size(), rootOs) != 0)
    {
        FailNames("a relative name without a parent component left its root");
    }
    qorfile::OsIsDirectory(osPath);
    qorfile::OsIsFile(osPath);
}

void CheckGameHelpers(const std::wstring& name, const std::wstring& pattern)
{
    const std::wstring joined = JoinPath3(name, pattern, name);
    if (!joined.empty() && qorcore::IsPathSeparator(joined.back()))
    {
        FailNames("a join of three parts ends in a separator");
    }
    if (JoinPath3(name, pattern, L"") != JoinPath(name, pattern))
    {
        FailNames("a join of two parts and an empty third differs from the join of two");
    }

    // The pieces, put together, are the text without its delimiters.
    std::wstring pieces;
    for (const std::wstring& piece : SplitString(name, pattern))
    {
        if (piece.empty() || piece.find_first_of(pattern) != std::wstring::npos)
        {
            FailNames("a split gave an empty piece or one holding a delimiter");
        }
        pieces += piece;
    }
    std::wstring kept;
    for (wchar_t c : name)
    {
        if (pattern.find(c) == std::wstring::npos)
        {
            kept.push_back(c);
        }
    }
    if (pieces != kept)
    {
        FailNames("a split lost or added characters");
    }

    const int forward = CompareNoCase(name, pattern);
    const int backward = CompareNoCase(pattern, name);
    const int folded = qorcore::FoldCase(name).compare(qorcore::FoldCase(pattern));
    if ((forward > 0) - (forward < 0) != (folded > 0) - (folded < 0) ||
        (forward > 0) - (forward < 0) != (backward < 0) - (backward > 0))
    {
        FailNames("a comparison without case disagrees with the folding");
    }
    if (CompareNoCase(name, qorcore::FoldCase(name)) != 0)
    {
        FailNames("a name differs without case from its folded form");
    }
}

// The game's file operations on the name, over the roots of the lookups; deletion only where it must refuse, as
// the scratch tree is made once.
void GameFileOperations(const std::wstring& name, const std::wstring& pattern)
{
    GetFullResourcePath(name);
    GetFileList(name, pattern);
    ComputeAssetsTreeLayout(name);
    if (qorfile::HasParentComponent(name) && DeleteUserFile(name))
    {
        FailNames("a name with a parent component was deleted");
    }
}

void ReadBelowRoot(qorfile::CBaseGlobalFilesManager* files, const std::shared_ptr<qorfile::CBaseFile>& file)
{
    if (!file)
    {
        return;
    }
    char chunk[256];
    while (file->Read(chunk, 1, sizeof(chunk)) != 0)
    {
    }
    std::shared_ptr<qorfile::CBaseFile> closing = file;
    files->Close(closing, false);
}

void LookUp(const std::wstring& name, const std::wstring& pattern)
{
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    qorfile::CBaseGlobalFilesManager* files = qorfile::CGlobalFilesManagerGetInstance();
    resources->PushFolderResources(NamesRoot().c_str(), qorfile::RESOURCE_ALL);
    resources->InsertResourcesPack(qorfuzz::ScratchPath("names.zip").c_str(), L"", qorfile::RESOURCE_ALL, true);
    resources->SetTempLanguage(L"ru");
    resources->InsertLocalizedFile(L"Data", L"XML", L"Foo.xml", qorfile::RESOURCE_ALL);

    // Only what resolves below the scratch folder is read: an absolute name may reach a device that never ends.
    const std::wstring scratch = qorfuzz::ScratchPath("");
    for (bool packs : {false, true})
    {
        resources->IsExistResource(name.c_str(), qorfile::RESOURCE_ALL, packs);
        resources->IsLocalizedResource(name.c_str());
        resources->IsLocalizedFolder(name.c_str());
        if (void* resource = resources->GetResource(name.c_str(), qorfile::RESOURCE_ALL, packs))
        {
            const std::wstring full = resources->GetResourceFullPath(resource);
            resources->GetResourceLocalPath(resource);
            resources->GetResourcePackFileZipName(resource);
            resources->GetResourcePathType(resource);
            if (resources->IsResourceFilePack(resource) || full.rfind(scratch, 0) == 0)
            {
                ReadBelowRoot(files, files->OpenWithResource(resource, qorfile::FILE_OPEN_READ));
            }
            resources->CloseResource(resource);
        }
        resources->IsExistFolderResource(name.c_str(), qorfile::RESOURCE_ALL, packs);
        if (void* folder = resources->GetFolderResource(name.c_str(), qorfile::RESOURCE_ALL, packs))
        {
            resources->GetResourceFullPath(folder);
            resources->CloseResource(folder);
        }
        if (void* list = resources->GetFileListDirectory(name.c_str(), pattern.c_str(), 3, packs))
        {
            qor::CFileListObj<wchar_t> entry;
            for (int i = 0; i < 64 && resources->FileListNext(list, entry); ++i)
            {
            }
            resources->FileListClose(list);
        }
    }
    resources->PushSubFolderResources(name.c_str(), qorfile::RESOURCE_ALL);
    resources->IsExistResource(L"Foo.xml", qorfile::RESOURCE_ALL, true);
    resources->EraseSubFolderResources(name.c_str(), qorfile::RESOURCE_ALL);
    files->GetTypeFileOpen(name.c_str(), qorfile::FILE_OPEN_READ, qorfile::RESOURCE_ALL);
    GameFileOperations(name, pattern);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t flags = input.Byte();
    const std::string patternBytes = input.Until('\n');
    const std::string nameBytes = input.Rest();
    std::wstring name;
    if (flags & 1)
    {
        for (size_t i = 0; i + 1 < nameBytes.size(); i += 2)
        {
            const auto unit = static_cast<wchar_t>(static_cast<uint8_t>(nameBytes[i]) |
                                                   (static_cast<uint8_t>(nameBytes[i + 1]) << 8));
            if (unit == 0)
            {
                break;
            }
            name.push_back(unit);
        }
    }
    else
    {
        name = qorcore::Utf8ToWideString(nameBytes);
    }
    const std::wstring pattern = qorcore::Utf8ToWideString(patternBytes);

    CheckConversions(nameBytes, name, flags >> 4);
    CheckWildcard(pattern, name);
    CheckPaths(name);
    CheckGameHelpers(name, pattern);
    LookUp(name, pattern);
    qorfuzz::EndInput();
    return 0;
}
