#include "files/ZipArchiveWriter.h"

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "core/TextConvert.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/OsPath.h"
#include "files/ZipFileFunctions.h"

namespace qorfile
{

namespace
{
constexpr unsigned kNameBufferSize = 2000;
constexpr unsigned kChunkSize = 65535;
constexpr int kDeflateLevel = 6;

std::atomic<unsigned> g_ZipWriterTempCounter{0};

// UTF-8 of a wide argument, at most 1999 bytes; empty when the conversion yields nothing.
std::string ToUtf8(const wchar_t* text)
{
    char buffer[kNameBufferSize];
    unsigned length = qorcore::WideToUtf8(text, buffer, kNameBufferSize);
    return std::string(buffer, length);
}

// A name for the archive's temporary file beside `target` that no file holds yet: a leftover of an archive cut short
// (the same process id comes round again in a sandbox) is passed over, never written over; empty after 100 taken
// names.
std::string TempPathBeside(const std::string& target)
{
    for (int tries = 0; tries < 100; ++tries)
    {
        std::string path = target + ".tmp" + std::to_string(static_cast<long>(getpid())) + "-" +
                           std::to_string(g_ZipWriterTempCounter.fetch_add(1));
        if (access(ToOsPath(path.c_str()).c_str(), F_OK) != 0 && errno == ENOENT)
        {
            return path;
        }
    }
    return std::string();
}

// Puts the finished archive in place, or removes what a failed one left.
bool Finish(bool written, const std::string& tempOsPath, const std::string& targetOsPath)
{
    if (written && std::rename(tempOsPath.c_str(), targetOsPath.c_str()) == 0)
    {
        return true;
    }
    std::remove(tempOsPath.c_str());
    return false;
}

zip_fileinfo EntryInfoNow()
{
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    zip_fileinfo info{};
    info.tmz_date.tm_sec = static_cast<uInt>(utc.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(utc.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(utc.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(utc.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(utc.tm_mon);
    info.tmz_date.tm_year = static_cast<uInt>(utc.tm_year + 1900);
    info.dosDate = 0;
    info.internal_fa = 0;
    info.external_fa = 0;
    return info;
}
} // namespace

bool CBaseZipArchive::AddFile(const char* source, const char* name)
{
    if (source == nullptr)
    {
        return false;
    }
    std::string entry;
    if (name != nullptr)
    {
        entry = name;
    }
    else
    {
        std::string path(source);
        size_t separator = path.find_last_of("\\/");
        entry = separator == std::string::npos ? path : path.substr(separator + 1);
    }
    return m_files.emplace(entry, source).second;
}

bool CBaseZipArchive::AddFile(const wchar_t* source, const wchar_t* name)
{
    if (source == nullptr)
    {
        return false;
    }
    std::string narrowSource = ToUtf8(source);
    if (narrowSource.empty())
    {
        return false;
    }
    if (name == nullptr)
    {
        return AddFile(narrowSource.c_str(), nullptr);
    }
    std::string narrowName = ToUtf8(name);
    if (narrowName.empty())
    {
        return false;
    }
    return AddFile(narrowSource.c_str(), narrowName.c_str());
}

bool CBaseZipArchive::RemoveFile(const char* name)
{
    return name != nullptr && m_files.erase(name) > 0;
}

bool CBaseZipArchive::RemoveFile(const wchar_t* name)
{
    if (name == nullptr)
    {
        return false;
    }
    std::string narrow = ToUtf8(name);
    return !narrow.empty() && RemoveFile(narrow.c_str());
}

void CBaseZipArchive::ClearAllFiles()
{
    m_files.clear();
}

bool CBaseZipArchive::CreateZipPr(void* zip)
{
    if (zip == nullptr)
    {
        return false;
    }
    CBaseGlobalFilesManager* manager = CGlobalFilesManagerGetInstance();
    std::vector<unsigned char> chunk(kChunkSize + 1);
    bool result = true;
    for (const auto& [name, source] : m_files)
    {
        std::shared_ptr<CBaseFile> file = manager->Open(source.c_str(), FILE_OPEN_READ, RESOURCE_TYPE_ALL);
        if (!file)
        {
            result = false;
            break;
        }
        // A source that cannot reach its end (a pack member whose data ends early) is not read whole.
        bool measured = file->Seek(0, 2) == 0;
        int64_t left = file->Tell();
        measured = measured && left >= 0 && file->Seek(0, 0) == 0;

        zip_fileinfo info = EntryInfoNow();
        bool entryOk = measured && zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                                       Z_DEFLATED, kDeflateLevel) == ZIP_OK;
        if (entryOk)
        {
            while (left > 0)
            {
                unsigned want = static_cast<unsigned>(std::min<int64_t>(kChunkSize, left));
                unsigned got = file->Read(chunk.data(), 1, want);
                // A read that brings nothing before the measured end is a damaged or vanished source.
                if (got == 0 || zipWriteInFileInZip(zip, chunk.data(), got) != ZIP_OK)
                {
                    entryOk = false;
                    break;
                }
                left -= got;
            }
            if (zipCloseFileInZip(zip) != ZIP_OK)
            {
                entryOk = false;
            }
        }
        manager->Close(file, false);
        if (!entryOk)
        {
            result = false;
            break;
        }
    }
    if (zipClose(static_cast<zipFile>(zip), nullptr) != ZIP_OK)
    {
        result = false;
    }
    return result;
}

bool CBaseZipArchive::CreateZip(const wchar_t* path)
{
    if (path == nullptr || m_files.empty())
    {
        return false;
    }
    const std::wstring target(path);
    const std::wstring temp = qorcore::Utf8ToWideString(TempPathBeside(qorcore::WideToUtf8String(target)));
    if (temp.empty())
    {
        return false;
    }
    zlib_filefunc64_def functions{};
    FillZipDiskFileFunctions(&functions);
    zipFile zip = zipOpen2_64(temp.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
    bool written = CreateZipPr(zip);
    return Finish(written, ToOsPath(temp), ToOsPath(target));
}

bool CBaseZipArchive::CreateZip(const char* path)
{
    if (path == nullptr || m_files.empty())
    {
        return false;
    }
    const std::string target(path);
    const std::string temp = TempPathBeside(target);
    if (temp.empty())
    {
        return false;
    }
    zlib_filefunc_def functions{};
    FillZipDiskFileFunctions32(&functions);
    zipFile zip = zipOpen2(temp.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
    bool written = CreateZipPr(zip);
    return Finish(written, ToOsPath(temp.c_str()), ToOsPath(target.c_str()));
}

} // namespace qorfile
