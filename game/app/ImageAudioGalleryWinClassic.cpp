#include "app/ImageAudioGalleryWinClassic.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/DirectoryHelpers.h"
#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "core/TextConvert.h"
#include "files/BaseFile.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/OsPath.h"
#include "resources/ResourceFileUtils.h"
#include "shell/ShellPlatform.h"

namespace qorgame
{

namespace
{
constexpr size_t kMaxFolderChars = kGalleryPathSize - 1;
constexpr unsigned kCompareBlock = 65000;
// How far the free-name search goes before it gives up.
constexpr int kLastFreeNameNumber = 9999;

// The documents folder, joined with the subfolder when one is given and it can be made; `normaliseSubfolder`
// turns the subfolder's own separators into '\' as well. Empty when there is no documents folder.
std::wstring DocumentsFolderText(const std::wstring& subfolder, bool normaliseSubfolder)
{
    std::string documentsUtf8;
    if (!qorplatform::GetShellPlatform()->GetDocumentsFolder(documentsUtf8))
    {
        QOR_LOG_ERROR("", L"GetDocumentsFolder. No documents folder.");
        return std::wstring();
    }
    std::wstring documents = qorcore::Utf8ToWideString(documentsUtf8);
    NormalizeSlashes(documents);
    // A folder cut to fit would name another folder.
    if (documents.size() > kMaxFolderChars)
    {
        QOR_LOG_ERROR("", L"GetDocumentsFolder. Documents folder too long - %ls", documents.c_str());
        return std::wstring();
    }
    if (subfolder.empty())
    {
        return documents;
    }
    // The subfolder comes from the caller's data; it may only name a folder inside the documents folder.
    if (qorcore::IsAbsolutePath(subfolder.c_str()) || qorfile::HasParentComponent(subfolder))
    {
        QOR_LOG_WARNING("", L"GetDocumentsFolder. Subfolder refused - %ls", subfolder.c_str());
        return documents;
    }
    std::wstring joined = JoinPath(documents, subfolder);
    if (joined.size() > kMaxFolderChars || !CreateDirectoryIfMissing(joined))
    {
        return documents;
    }
    if (normaliseSubfolder)
    {
        NormalizeSlashes(joined);
    }
    return joined;
}

// A name that names a file: not empty and not one of the folder names "." and "..".
bool IsFileName(const std::wstring& name)
{
    return !name.empty() && name != L"." && name != L"..";
}

// The destination of a source: the folder, one '\', the name.
std::wstring DestinationFor(const std::wstring& folder, const std::wstring& name)
{
    std::wstring destination = folder;
    if (!name.empty())
    {
        if (!destination.empty())
        {
            TrimPathSeparators(destination);
            destination.push_back(L'\\');
        }
        destination += name;
    }
    return destination;
}

// Whether anything (a file, a folder, a link) carries the name, looked up as the files layer will write it.
bool IsNameTaken(const std::wstring& path)
{
    struct stat info;
    return lstat(qorfile::ToOsPath(path).c_str(), &info) == 0;
}

// The size of an open file; -1 when it cannot reach its end.
int64_t FileSize(const std::shared_ptr<qorfile::CBaseFile>& file)
{
    if (file->Seek(0, 2) != 0)
    {
        return -1;
    }
    const int64_t size = file->Tell();
    return file->Seek(0, 0) == 0 ? size : -1;
}

// Whether the destination holds exactly the source's bytes. Anything that cannot be read counts as different.
bool HasSameContent(const std::wstring& source, const std::wstring& destination)
{
    qorfile::CBaseGlobalFilesManager* manager = qorfile::CGlobalFilesManagerGetInstance();
    std::shared_ptr<qorfile::CBaseFile> in =
        manager->Open(source.c_str(), qorfile::FILE_OPEN_READ, qorfile::RESOURCE_TYPE_ALL);
    if (!in)
    {
        return false;
    }
    std::shared_ptr<qorfile::CBaseFile> kept =
        manager->Open(destination.c_str(), qorfile::FILE_OPEN_READ, qorfile::RESOURCE_TYPE_ALL);
    bool same = false;
    if (kept)
    {
        const int64_t size = FileSize(in);
        same = size >= 0 && size == FileSize(kept);
        std::vector<unsigned char> a(kCompareBlock);
        std::vector<unsigned char> b(kCompareBlock);
        for (int64_t left = size; same && left > 0;)
        {
            const unsigned want = static_cast<unsigned>(std::min<int64_t>(kCompareBlock, left));
            same = in->Read(a.data(), 1, want) == want && kept->Read(b.data(), 1, want) == want &&
                   std::memcmp(a.data(), b.data(), want) == 0;
            left -= want;
        }
        same = manager->Close(kept, false) == 0 && same;
    }
    same = manager->Close(in, false) == 0 && same;
    return same;
}

// "name (n).ext" for "name.ext" ("name (n)" for a name without an extension).
std::wstring NumberedName(const std::wstring& destination, int number)
{
    size_t nameStart = destination.find_last_of(L"\\/");
    nameStart = nameStart == std::wstring::npos ? 0 : nameStart + 1;
    size_t dot = destination.rfind(L'.');
    if (dot == std::wstring::npos || dot <= nameStart)
    {
        dot = destination.size();
    }
    return destination.substr(0, dot) + L" (" + std::to_wstring(number) + L")" + destination.substr(dot);
}

// Picks where the source goes: the destination itself when it is free, else the first free numbered name. A
// name that already holds the source's content is taken as it is (`alreadyThere`). False when every name is taken.
bool ChooseDestination(const std::wstring& source, std::wstring& destination, bool& alreadyThere)
{
    alreadyThere = false;
    for (int number = 1; number <= kLastFreeNameNumber; ++number)
    {
        const std::wstring candidate = number == 1 ? destination : NumberedName(destination, number);
        const bool taken = IsNameTaken(candidate);
        if (!taken || HasSameContent(source, candidate))
        {
            alreadyThere = taken;
            destination = candidate;
            return true;
        }
    }
    return false;
}

// How a form of the export treats one file: the single-file forms put the destination in the engine's form and
// log after the copy; the list forms keep the folder as they made it and log before the copy.
enum class EExportForm
{
    Single,
    List
};

bool ExportFile(const wchar_t* caller, const std::wstring& folder, const std::wstring& sourceAsPassed, EExportForm form,
                std::wstring* landedAt)
{
    const std::wstring name = GetFileNameFromPath(sourceAsPassed);
    std::wstring source = sourceAsPassed;
    std::wstring destination = DestinationFor(folder, name);
    NormalizeSlashes(source);
    if (form == EExportForm::Single)
    {
        NormalizeSlashes(destination);
    }

    bool alreadyThere = false;
    const bool placed = !folder.empty() && IsFileName(name) && ChooseDestination(source, destination, alreadyThere);
    if (form == EExportForm::List)
    {
        QOR_LOG_INFO("", L"%ls. From = %ls To = %ls", caller, source.c_str(), destination.c_str());
    }
    const bool copied = placed && (alreadyThere || CopyUserFile(source, destination));
    if (form == EExportForm::Single)
    {
        QOR_LOG_INFO("", L"%ls. From = %ls To = %ls", caller, source.c_str(), destination.c_str());
    }
    if (!copied)
    {
        QOR_LOG_ERROR("", L"%ls. Copy failed. From = %ls To = %ls", caller, source.c_str(), destination.c_str());
    }
    if (landedAt != nullptr)
    {
        *landedAt = copied ? destination : std::wstring();
    }
    return copied;
}

bool ExportList(const wchar_t* caller, const std::wstring& subfolder, const std::vector<std::wstring>& sources,
                bool normaliseSubfolder)
{
    const std::wstring folder = DocumentsFolderText(subfolder, normaliseSubfolder);
    bool all = true;
    for (const std::wstring& source : sources)
    {
        all = ExportFile(caller, folder, source, EExportForm::List, nullptr) && all;
    }
    return all;
}
} // namespace

int GetDocumentsFolder(const std::wstring& subfolder, wchar_t (&folder)[kGalleryPathSize])
{
    const std::wstring text = DocumentsFolderText(subfolder, true);
    const size_t length = std::min(text.size(), kMaxFolderChars);
    std::copy_n(text.begin(), length, folder);
    folder[length] = 0;
    return static_cast<int>(length);
}

bool SaveFileToImageGallery(const std::wstring& subfolder, const std::wstring& source, std::wstring* landedAt)
{
    return ExportFile(L"SaveFileToImageGallery", DocumentsFolderText(subfolder, true), source, EExportForm::Single,
                      landedAt);
}

bool SaveFileToImageGallery(const std::wstring& subfolder, const std::vector<std::wstring>& sources)
{
    return ExportList(L"SaveFileToImageGallery", subfolder, sources, true);
}

bool SaveFileToAudioGallery(const std::wstring& subfolder, const std::wstring& source)
{
    return ExportFile(L"SaveFileToAudioGallery", DocumentsFolderText(subfolder, true), source, EExportForm::Single,
                      nullptr);
}

bool SaveFileToAudioGallery(const std::wstring& subfolder, const std::vector<std::wstring>& sources)
{
    return ExportList(L"SaveFileToAudioGallery", subfolder, sources, false);
}

std::wstring GetFileNameFromPath(const std::wstring& path)
{
    const size_t last = path.find_last_of(L"\\/");
    return last == std::wstring::npos ? path : path.substr(last + 1);
}

void NormalizeSlashes(std::wstring& text)
{
    std::replace(text.begin(), text.end(), L'/', L'\\');
}

bool CopyUserFile(const std::wstring& source, const std::wstring& destination)
{
    return qorfile::CopyDiskFile(source.c_str(), destination.c_str());
}

} // namespace qorgame
