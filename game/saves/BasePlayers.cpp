#include "saves/BasePlayers.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <utility>

#include "app/DirectoryHelpers.h"
#include "app/ResourceFileOps.h"
#include "app/StringPathHelpers.h"
#include "core/Date.h"
#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "core/SystemError.h"
#include "core/TextCase.h"
#include "core/TextConvert.h"
#include "files/BaseFile.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "files/FieldStream.h"
#include "files/OsPath.h"
#include "files/ZipArchiveWriter.h"
#include "resources/BaseResourcesManager.h"
#include "resources/ResourceFileUtils.h"
#include "saves/SaveFailureNotice.h"

namespace qorgame
{

namespace
{
const wchar_t kSaveFolder[] = L"save";
const wchar_t kMarkerName[] = L"last_operation.idat";
const wchar_t kArchiveStamp[] = L"2023-03-07";
const wchar_t kOlds[] = L".olds";
const wchar_t kOldr[] = L".oldr";
constexpr unsigned kOpenRead = 1;
constexpr unsigned kOpenWrite = 2;
constexpr unsigned kSaveFileType = 0x40000;
// The copies go straight to the disk stream: the image is whole in memory already, so collecting it in a write
// buffer first would only copy it once more. The stream replaces the old copy the same way (a new file beside it,
// synced and renamed at a good close).
constexpr unsigned kCopyFileType = qorfile::FILE_TYPE_STREAM;
constexpr unsigned long kAllTypes = 0x0FFFFFFF;
constexpr int32_t kReadBackEvery = 10;
// The longest file name base in UTF-8 bytes: with ".dat.olds" and the disk stream's temporary name around it, a
// name still fits the 255 bytes of a file system's name.
constexpr size_t kMaxBaseBytes = 200;

CBasePlayers* g_PlayersManager = nullptr;

qorfile::CBaseGlobalFilesManager* Files()
{
    return qorfile::CGlobalFilesManagerGetInstance();
}

// The system's reason for a failed write, as the logs name it.
std::wstring SaveErrorText(int error)
{
    return error != 0 ? qorcore::SystemErrorTextW(error) : std::wstring(L"no reason given by the system");
}

bool FileExists(const std::wstring& path)
{
    return qorfile::OsIsFile(qorfile::ToOsPath(path));
}

// The part after the last separator.
std::wstring FileNameOf(const std::wstring& path)
{
    const size_t cut = path.find_last_of(L"\\/");
    return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

std::wstring DateText()
{
    qorcore::SQORDate date;
    qorcore::GetDate(date);
    wchar_t text[64];
    std::swprintf(text, 64, L"%04u.%02u.%02u_%02u.%02u.%02u", static_cast<unsigned>(date.year),
                  static_cast<unsigned>(date.month), static_cast<unsigned>(date.day), static_cast<unsigned>(date.hour),
                  static_cast<unsigned>(date.minute), static_cast<unsigned>(date.second));
    return text;
}

// `base` + `extension`, or with "_1", "_2", ... before the extension when that name is taken.
std::wstring FreeName(const std::wstring& folder, const std::wstring& base, const std::wstring& extension)
{
    std::wstring path = JoinPath(folder, base + extension);
    for (unsigned n = 1; FileExists(path); ++n)
    {
        path = JoinPath(folder, base + L"_" + std::to_wstring(n) + extension);
    }
    return path;
}

// Listings ordered by name ignoring letter case, then exactly, so the first profile does not depend on the order in
// which the file system lists its files.
std::vector<std::wstring> SortedFileList(const std::wstring& folder, const std::wstring& mask)
{
    std::vector<std::wstring> files = GetFileList(folder, mask);
    std::sort(files.begin(), files.end(),
              [](const std::wstring& a, const std::wstring& b)
              {
                  const int folded = qorfile::CompareUtf16(qorcore::FoldCase(a), qorcore::FoldCase(b));
                  return folded != 0 ? folded < 0 : qorfile::CompareUtf16(a, b) < 0;
              });
    return files;
}

std::wstring Hex8(uint32_t value)
{
    wchar_t text[16];
    std::swprintf(text, 16, L"%08x", value);
    return text;
}

// FNV-1a over the name's UTF-8 bytes.
uint32_t NameHash(const std::string& utf8)
{
    uint32_t hash = 2166136261u;
    for (unsigned char c : utf8)
    {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

// Copies the nine options of `from` into `to`.
void CopyOptions(SInfoPlayer& to, const SInfoPlayer& from)
{
    to.HintTutorial = from.HintTutorial;
    to.CursorWindows = from.CursorWindows;
    to.SoundVolume = from.SoundVolume;
    to.EffectVolume = from.EffectVolume;
    to.MusikVolume = from.MusikVolume;
    to.VoiceoverVolume = from.VoiceoverVolume;
    to.ScreenWidth = from.ScreenWidth;
    to.ScreenHeight = from.ScreenHeight;
    to.FullScreen = from.FullScreen;
}

bool SameNameNoCase(const SInfoPlayer& player, const std::wstring& name)
{
    return qorcore::FoldCase(player.Name) == qorcore::FoldCase(name);
}
} // namespace

CBasePlayers* GetPlayersManager()
{
    return g_PlayersManager;
}

void SetPlayersManager(CBasePlayers* manager)
{
    g_PlayersManager = manager;
}

std::vector<std::string>& GetPlayersStringList()
{
    static std::vector<std::string> list;
    return list;
}

CBasePlayers::CBasePlayers()
{
    GetPlayersStringList().clear();
    Players.reserve(20);
}

std::wstring CBasePlayers::PlayerFileName(const std::wstring& name)
{
    const std::wstring folded = qorcore::FoldCase(name);
    std::wstring base;
    for (size_t i = 0; i < folded.size(); ++i)
    {
        const wchar_t c = folded[i];
        const bool escaped = c == L'/' || c == L'\\' || c == L'%' || c < 0x20 || c == 0x7F || (i == 0 && c == L'.');
        if (!escaped)
        {
            base += c;
            continue;
        }
        for (unsigned char byte : qorcore::WideToUtf8String(std::wstring(1, c)))
        {
            wchar_t text[4];
            std::swprintf(text, 4, L"%%%02X", byte);
            base += text;
        }
    }
    const std::string utf8 = qorcore::WideToUtf8String(base);
    if (utf8.size() > kMaxBaseBytes)
    {
        // Whole characters up to the room left for '~' and the hash of the whole name.
        const size_t room = kMaxBaseBytes - 9;
        std::wstring cut;
        size_t bytes = 0;
        for (wchar_t c : base)
        {
            const size_t size = qorcore::WideToUtf8String(std::wstring(1, c)).size();
            if (bytes + size > room)
            {
                break;
            }
            cut += c;
            bytes += size;
        }
        base = cut + L"~" + Hex8(NameHash(qorcore::WideToUtf8String(folded)));
    }
    return base + L".dat";
}

std::wstring CBasePlayers::GetSaveFolder() const
{
    return JoinPath(qorfile::GetRootSavePathString(), SaveSubFolder);
}

void CBasePlayers::UpdateSaveFolder()
{
    SaveSubFolder.clear();
    if (qorfile::CreateFolderPath(JoinPath(qorfile::GetRootSavePathString(), kSaveFolder)))
    {
        SaveSubFolder = kSaveFolder;
    }
}

bool CBasePlayers::IsValidPlayerFile(const std::wstring& path)
{
    qorfile::CGlobalCacheFilesOpenWriteToBufferGetInstance()->EraseFileFromCache(path.c_str());
    FilePtr file = Files()->Open(path.c_str(), kOpenRead, kAllTypes);
    if (!file)
    {
        return false;
    }
    const bool valid = IsValidPlayerFile(file);
    Files()->Close(file, false);
    return valid;
}

bool CBasePlayers::LoadPlayerFile(SInfoPlayer& player, const std::wstring& path)
{
    qorfile::CGlobalCacheFilesOpenWriteToBufferGetInstance()->EraseFileFromCache(path.c_str());
    FilePtr file = Files()->Open(path.c_str(), kOpenRead, kAllTypes);
    if (!file)
    {
        return false;
    }
    const bool read = ReadPlayer(player, file);
    Files()->Close(file, false);
    return read;
}

void CBasePlayers::WriteLastOperation(const std::wstring& markerPath, const std::wstring& fileName)
{
    FilePtr file = Files()->Open(markerPath.c_str(), kOpenWrite, kAllTypes);
    if (!file)
    {
        return;
    }
    const bool written = WriteWStringToStream(fileName, file) >= 0;
    Files()->Close(file, written);
}

std::wstring CBasePlayers::GetArchiveFolder()
{
    const std::wstring folder = JoinPath(GetSaveFolder(), std::wstring(L"backup_error_") + kArchiveStamp);
    return CreateDirectoryIfMissing(folder) ? folder : std::wstring();
}

bool CBasePlayers::SetAside(const std::wstring& path)
{
    const std::wstring folder = GetArchiveFolder();
    const std::wstring target =
        folder.empty() ? std::wstring() : FreeName(folder, FileNameOf(path) + L"_" + DateText(), L"");
    if (target.empty() || !qorfile::CopyDiskFile(path.c_str(), target.c_str()))
    {
        QOR_LOG_ERROR("", L"CBasePlayers. Damaged save kept, it could not be set aside - %ls", path.c_str());
        return false;
    }
    QOR_LOG_ERROR("", L"CBasePlayers. Damaged save set aside - %ls as %ls", path.c_str(), target.c_str());
    DeleteUserFile(path);
    return true;
}

void CBasePlayers::ArchiveBadSaves()
{
    const std::wstring folder = GetArchiveFolder();
    const std::wstring base = std::wstring(L"saves_error_") + kArchiveStamp + L"_date" + DateText();
    const std::vector<std::wstring> files = SortedFileList(GetSaveFolder(), L"");
    // A folder whose damaged files were set aside already holds nothing to archive: no empty archive, no failure.
    if (files.empty())
    {
        return;
    }
    qorfile::CBaseZipArchive archive;
    for (const std::wstring& file : files)
    {
        archive.AddFile(file.c_str(), nullptr);
    }
    const std::wstring path = folder.empty() ? std::wstring() : FreeName(folder, base, L".zip");
    if (path.empty() || !archive.CreateZip(path.c_str()))
    {
        QOR_LOG_ERROR("", L"CBasePlayers::ArchiveBadSaves. Failed archive %ls",
                      path.empty() ? base.c_str() : path.c_str());
    }
}

void CBasePlayers::LoadPlayers()
{
    {
        qorcore::LockGuard<qorcore::CMutex> lock(&ListMutex);
        Players.clear();
    }
    PendingDeletes.clear();
    UpdateSaveFolder();
    const std::wstring folder = GetSaveFolder();
    const std::wstring marker = JoinPath(folder, kMarkerName);

    std::wstring lastOperation;
    qorfile::CGlobalCacheFilesOpenWriteToBufferGetInstance()->EraseFileFromCache(marker.c_str());
    if (FilePtr file = Files()->Open(marker.c_str(), kOpenRead, kAllTypes))
    {
        if (ReadNameFromStream(lastOperation, file) < 0)
        {
            lastOperation.clear();
        }
        Files()->Close(file, false);
    }

    bool archived = false;
    const auto archiveOnce = [&]
    {
        if (!archived)
        {
            archived = true;
            ArchiveBadSaves();
        }
    };

    if (qorfile::OsIsDirectory(qorfile::ToOsPath(folder)))
    {
        // A main file lost while it was replaced comes back from its newest copy.
        for (const wchar_t* extension : {kOlds, kOldr})
        {
            for (const std::wstring& copy : SortedFileList(folder, std::wstring(L"*") + extension))
            {
                const std::wstring main = copy.substr(0, copy.size() - std::wcslen(extension));
                if (!main.empty() && !FileExists(main))
                {
                    archiveOnce();
                    qorfile::CopyDiskFile(copy.c_str(), main.c_str());
                }
            }
        }

        for (const std::wstring& path : SortedFileList(folder, L"*.dat"))
        {
            const std::wstring name = FileNameOf(path);
            const std::wstring copies[3] = {path, path + kOlds, path + kOldr};
            const std::wstring names[3] = {name, name + kOlds, name + kOldr};
            for (size_t i = 0; i < 3; ++i)
            {
                if ((i == 0 || FileExists(copies[i])) && !IsValidPlayerFile(copies[i]))
                {
                    QOR_LOG_ERROR("", L"CBasePlayers::LoadPlayers. Damaged save file - %ls", copies[i].c_str());
                    archiveOnce();
                    SetAside(copies[i]);
                }
            }

            // The copy named by the marker was being read when the game stopped: begin after it.
            size_t first = 0;
            if (lastOperation == names[0])
            {
                first = 1;
            }
            else if (lastOperation == names[1])
            {
                first = 2;
            }
            else if (lastOperation == names[2])
            {
                first = 3;
            }

            size_t read = 3;
            SInfoPlayer player;
            for (size_t i = first; i < 3 && read == 3; ++i)
            {
                if (!FileExists(copies[i]))
                {
                    continue;
                }
                WriteLastOperation(marker, names[i]);
                const bool loaded = LoadPlayerFile(player, copies[i]);
                // The read ended: the marker names only a file whose read is under way. Left standing through the
                // copies below, a stop during them would have the next start skip this file although it read.
                DeleteUserFile(marker);
                if (loaded)
                {
                    read = i;
                }
                else
                {
                    QOR_LOG_ERROR("", L"CBasePlayers::LoadPlayers. Save file does not read - %ls", copies[i].c_str());
                }
            }
            if (read == 3)
            {
                HasBadSaves = 1;
                PendingDeletes.push_back(name);
                continue;
            }
            {
                qorcore::LockGuard<qorcore::CMutex> lock(&ListMutex);
                Players.push_back(player);
            }
            if (read == 0)
            {
                qorfile::CopyDiskFile(path.c_str(), copies[2].c_str());
                qorfile::CopyDiskFile(path.c_str(), copies[1].c_str());
            }
            else
            {
                // The main file failed: it is set aside and rewritten from the copy that read; the other copy stays.
                archiveOnce();
                if (!FileExists(path) || SetAside(path))
                {
                    qorfile::CopyDiskFile(copies[read].c_str(), path.c_str());
                }
            }
        }
    }
    DeleteUserFile(marker);
}

int32_t CBasePlayers::GetPlayerCount()
{
    qorcore::LockGuard<qorcore::CMutex> lock(&ListMutex);
    return static_cast<int32_t>(Players.size());
}

bool CBasePlayers::GetFirstPlayer(SInfoPlayer& out)
{
    qorcore::LockGuard<qorcore::CMutex> lock(&ListMutex);
    if (Players.empty())
    {
        return false;
    }
    out = Players.front();
    return true;
}

int32_t CBasePlayers::FindPlayerIndex(const std::wstring& name)
{
    qorcore::LockGuard<qorcore::CMutex> lock(&ListMutex);
    for (size_t i = 0; i < Players.size(); ++i)
    {
        if (SameNameNoCase(Players[i], name))
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t CBasePlayers::GetPlayerByName(const std::wstring& name, SInfoPlayer& out)
{
    qorcore::LockGuard<qorcore::CMutex> lock(&ListMutex);
    for (size_t i = 0; i < Players.size(); ++i)
    {
        if (SameNameNoCase(Players[i], name))
        {
            out = Players[i];
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void CBasePlayers::SaveCurrentPlayer(bool unlockEarly)
{
    SInfoPlayer& current = GetCurrentPlayer();
    if (current.Name.empty())
    {
        return;
    }
    bool added = false;
    {
        qorcore::LockGuard<qorcore::CMutex> lock(&ListMutex);
        const auto it = std::find_if(Players.begin(), Players.end(),
                                     [&](const SInfoPlayer& p) { return SameNameNoCase(p, current.Name); });
        if (it != Players.end())
        {
            *it = current;
        }
        else
        {
            Players.push_back(current);
            added = true;
        }
    }
    if (added)
    {
        DeletePlayerFiles();
    }
    SavePlayer(current, unlockEarly);
}

bool CBasePlayers::WriteImage(const SInfoPlayer& player, const std::wstring& path)
{
    // The whole image first: only a complete one reaches the disk, and the disk stream replaces the old file only
    // when this one transfer and the close succeeded.
    std::vector<uint8_t> bytes;
    errno = 0;
    return MakePlayerImage(player, bytes) && WriteImageBytes(bytes, path, kSaveFileType);
}

bool CBasePlayers::WriteImageBytes(const std::vector<uint8_t>& bytes, const std::wstring& path, unsigned fileType)
{
    qorfile::CFieldReader head(bytes.data(), bytes.size());
    int32_t version = 0;
    int32_t fileSize = 0;
    if (!head.ReadI32(version) || !head.ReadI32(fileSize) ||
        static_cast<int64_t>(fileSize) != static_cast<int64_t>(bytes.size()))
    {
        return false;
    }
    // On failure errno keeps the system's reason for the caller's report (0 when the system gave none).
    errno = 0;
    FilePtr file = Files()->Open(fileType, path.c_str(), kOpenWrite, kAllTypes);
    if (!file)
    {
        return false;
    }
    // One item of the image's size: a buffered file copies each item on its own.
    const bool written = file->Write(bytes.data(), static_cast<unsigned>(bytes.size()), 1) == 1;
    const int writeError = written ? 0 : errno;
    const int closed = Files()->Close(file, written);
    const int closeError = errno;
    if (written && closed == 0)
    {
        return true;
    }
    errno = writeError != 0 ? writeError : closeError;
    return false;
}

void CBasePlayers::SavePlayer(SInfoPlayer& player, bool unlockEarly)
{
    if (player.Name.empty())
    {
        return;
    }
    FileMutex.Lock(qorcore::kInfinite);
    bool locked = true;
    const auto unlock = [&]
    {
        if (locked)
        {
            locked = false;
            FileMutex.Unlock();
        }
    };
    UpdateSaveFolder();
    errno = 0;
    if (!CreateDirectoryIfMissing(GetSaveFolder()))
    {
        const int error = errno;
        QOR_LOG_ERROR("", L"CBasePlayers::SavePlayer. Failed save player %ls, the save folder cannot be made - %ls",
                      player.Name.c_str(), GetSaveFolder().c_str());
        unlock();
        TellSaveFailure(error);
        return;
    }
    const std::wstring path = JoinPath(GetSaveFolder(), PlayerFileName(player.Name));
    // The image's room stays for the thread's next save, which makes an image of about the same size: a fresh
    // buffer grew by doubling, copying and clearing as it went.
    thread_local std::vector<uint8_t> image;
    if (!MakePlayerImage(player, image))
    {
        QOR_LOG_ERROR("", L"CBasePlayers::SavePlayer. Failed save player %ls, its image cannot be made",
                      player.Name.c_str());
        unlock();
        TellSaveFailure(0);
        return;
    }
    if (!WriteImageBytes(image, path, kSaveFileType))
    {
        const int error = errno;
        QOR_LOG_ERROR("", L"CBasePlayers::SavePlayer. Failed save player %ls: the file %ls cannot be written (%ls)",
                      player.Name.c_str(), path.c_str(), SaveErrorText(error).c_str());
        unlock();
        TellSaveFailure(error);
        return;
    }
    NoteSaveSucceeded();
    if (unlockEarly)
    {
        unlock();
    }
    // The copies are the image just written, written again the same way (a failed write leaves the previous copy,
    // with a warning: the save itself stands): reading the file back only to copy it would read what is already in
    // memory.
    const auto writeCopy = [&](const std::wstring& copy)
    {
        if (!WriteImageBytes(image, copy, kCopyFileType))
        {
            const int error = errno;
            QOR_LOG_WARNING("",
                            L"CBasePlayers::SavePlayer. The copy %ls was not written (%ls); the previous one stays.",
                            copy.c_str(), SaveErrorText(error).c_str());
        }
    };
    writeCopy(path + kOlds);

    ++player.SaveCounter;
    if (player.SaveCounter > kReadBackEvery)
    {
        player.SaveCounter = 0;
        SInfoPlayer check;
        if (LoadPlayerFile(check, path))
        {
            writeCopy(path + kOldr);
        }
    }

    if (player.StoreSlot0AsSlot3 || player.StoreSlot1AsSlot4)
    {
        // The records as the file holds them (records 0 and 1 stored in place of 3 and 4), read into a scratch
        // profile so that the memory-only fields of the profile in play stay.
        SInfoPlayer stored;
        if (LoadPlayerFile(stored, path))
        {
            std::list<std::wstring> activePackages = std::move(player.ActivePackages);
            const int32_t saveCounter = player.SaveCounter;
            player = stored;
            player.ActivePackages = std::move(activePackages);
            player.SaveCounter = saveCounter;
        }
        player.StoreSlot0AsSlot3 = false;
        player.StoreSlot1AsSlot4 = false;
    }
    unlock();
}

void CBasePlayers::SetOptionsInfoPlayer()
{
    const SInfoPlayer& current = GetCurrentPlayer();
    if (current.Name.empty() || FindPlayerIndex(current.Name) < 0)
    {
        return;
    }
    qorcore::LockGuard<qorcore::CMutex> lock(&FileMutex);
    UpdateSaveFolder();
    errno = 0;
    if (!CreateDirectoryIfMissing(GetSaveFolder()))
    {
        const int error = errno;
        QOR_LOG_ERROR(
            "", L"CBasePlayers::SetOptionsInfoPlayer. Failed save player %ls, the save folder cannot be made - %ls",
            current.Name.c_str(), GetSaveFolder().c_str());
        TellSaveFailure(error);
        return;
    }
    const std::wstring path = JoinPath(GetSaveFolder(), PlayerFileName(current.Name));
    SInfoPlayer stored;
    // A profile that was not read in full never replaces the stored file.
    if (!LoadPlayerFile(stored, path) || stored.Name.empty())
    {
        QOR_LOG_ERROR("", L"CBasePlayers::SetOptionsInfoPlayer. Failed save player %ls", current.Name.c_str());
        return;
    }
    CopyOptions(stored, current);
    if (!WriteImage(stored, path))
    {
        const int error = errno;
        QOR_LOG_ERROR("",
                      L"CBasePlayers::SetOptionsInfoPlayer. Failed save player %ls: the file %ls cannot be written "
                      L"(%ls)",
                      current.Name.c_str(), path.c_str(), SaveErrorText(error).c_str());
        TellSaveFailure(error);
        return;
    }
    NoteSaveSucceeded();
}

void CBasePlayers::DeletePendingPlayerFiles()
{
    if (HasBadSaves)
    {
        ArchiveBadSaves();
        HasBadSaves = 0;
    }
    if (PendingDeletes.empty())
    {
        return;
    }
    const std::wstring path = JoinPath3(qorfile::GetRootSavePathString(), SaveSubFolder, PendingDeletes.front());
    for (const std::wstring& file : {path, path + kOldr, path + kOlds})
    {
        if (FileExists(file))
        {
            SetAside(file);
        }
    }
    PendingDeletes.erase(PendingDeletes.begin());
}

void CBasePlayers::DeletePlayerFiles()
{
    UpdateSaveFolder();
    const std::wstring path = JoinPath(GetSaveFolder(), PlayerFileName(GetCurrentPlayer().Name));
    for (const std::wstring& file : {path, path + kOldr, path + kOlds})
    {
        if (FileExists(file))
        {
            SetAside(file);
        }
    }
}

} // namespace qorgame
