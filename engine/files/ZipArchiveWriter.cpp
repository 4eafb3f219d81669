#include "files/ZipArchiveWriter.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "core/TextConvert.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/BaseStreamFile.h"
#include "files/ZipFileFunctions.h"

namespace qorfile
{

namespace
{
constexpr unsigned kNameBufferSize = 2000;
constexpr unsigned kChunkSize = 65535;
constexpr int kDeflateLevel = 6;

// UTF-8 of a wide argument, at most 1999 bytes; empty when the conversion yields nothing.
std::string ToUtf8(const wchar_t* text)
{
    char buffer[kNameBufferSize];
    unsigned length = qorcore::WideToUtf8(text, buffer, kNameBufferSize);
    return std::string(buffer, length);
}

// The archive's disk stream, held open past the zip library's close: the archive replaces its path only when every
// entry was written whole, and the stream (which writes it to a temporary file beside the path, by the files' one
// rule for those) is then closed to put it in place, or abandoned, leaving an earlier file at the path as it was.
struct SArchiveOutput
{
    zlib_filefunc64_def disk64{};
    zlib_filefunc_def disk32{};
    std::unique_ptr<CBaseStreamFile> stream;

    // Puts the archive in place when `written`, else removes what was written; true when it is in place.
    bool Finish(bool written)
    {
        if (!stream)
        {
            return false;
        }
        if (written)
        {
            written = stream->Close() == 0;
        }
        else
        {
            stream->Abandon();
        }
        stream.reset();
        return written;
    }
};

voidpf ZCALLBACK OpenOutput64(voidpf opaque, const void* name, int mode)
{
    auto* output = static_cast<SArchiveOutput*>(opaque);
    output->stream.reset(static_cast<CBaseStreamFile*>(output->disk64.zopen64_file(output->disk64.opaque, name, mode)));
    return output->stream.get();
}

voidpf ZCALLBACK OpenOutput32(voidpf opaque, const char* name, int mode)
{
    auto* output = static_cast<SArchiveOutput*>(opaque);
    output->stream.reset(static_cast<CBaseStreamFile*>(output->disk32.zopen_file(output->disk32.opaque, name, mode)));
    return output->stream.get();
}

// The library's close: the stream stays open for Finish; what the library wrote must have gone in whole.
int ZCALLBACK CloseOutput(voidpf opaque, voidpf)
{
    const auto* output = static_cast<SArchiveOutput*>(opaque);
    return output->stream && output->stream->Error() == 0 ? 0 : -1;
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
    SArchiveOutput output;
    FillZipDiskFileFunctions(&output.disk64);
    zlib_filefunc64_def functions = output.disk64;
    functions.zopen64_file = &OpenOutput64;
    functions.zclose_file = &CloseOutput;
    functions.opaque = &output;
    zipFile zip = zipOpen2_64(path, APPEND_STATUS_CREATE, nullptr, &functions);
    return output.Finish(CreateZipPr(zip));
}

bool CBaseZipArchive::CreateZip(const char* path)
{
    if (path == nullptr || m_files.empty())
    {
        return false;
    }
    SArchiveOutput output;
    FillZipDiskFileFunctions32(&output.disk32);
    zlib_filefunc_def functions = output.disk32;
    functions.zopen_file = &OpenOutput32;
    functions.zclose_file = &CloseOutput;
    functions.opaque = &output;
    zipFile zip = zipOpen2(path, APPEND_STATUS_CREATE, nullptr, &functions);
    return output.Finish(CreateZipPr(zip));
}

} // namespace qorfile
