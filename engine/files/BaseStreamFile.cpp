#include "files/BaseStreamFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "core/DebugLog.h"
#include "core/Format.h"
#include "core/PathHelpers.h"
#include "core/TextConvert.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/FileLogScope.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "files/OsPath.h"
#include "files/ResourceAccess.h"
#include "files/TemporaryFiles.h"

namespace qorfile
{

namespace
{
bool IsAbsoluteNarrow(const char* path)
{
    if (path == nullptr)
    {
        return false;
    }
    return qorcore::IsAbsolutePath(qorcore::Utf8ToWideString(path).c_str());
}

void AppendUtf16(std::string& out, char32_t cp)
{
    auto unit = [&out](uint32_t u)
    {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>((u >> 8) & 0xFF));
    };
    if (cp >= 0x10000 && cp <= 0x10FFFF)
    {
        cp -= 0x10000;
        unit(0xD800 + (cp >> 10));
        unit(0xDC00 + (cp & 0x3FF));
    }
    else
    {
        unit(cp > 0x10FFFF ? 0xFFFD : cp);
    }
}
} // namespace

CBaseStreamFile::CBaseStreamFile()
{
    m_type = FILE_TYPE_STREAM;
}

CBaseStreamFile::~CBaseStreamFile()
{
    if (m_file != nullptr)
    {
        std::fclose(m_file);
        m_file = nullptr;
        // An object destroyed without Close never replaces its target.
        if (!m_tempPath.empty())
        {
            std::remove(m_tempPath.c_str());
        }
    }
}

std::string CBaseStreamFile::ModeString(unsigned mode)
{
    std::string result;
    if ((mode & FILE_OPEN_WRITE) && (mode & FILE_OPEN_APPEND))
    {
        result = "a";
    }
    else if (mode & FILE_OPEN_WRITE)
    {
        result = "w";
    }
    else
    {
        result = "r";
    }
    if (!(mode & FILE_OPEN_TEXT))
    {
        result += "b";
    }
    if (mode & FILE_OPEN_UPDATE)
    {
        result += "+";
    }
    return result;
}

bool CBaseStreamFile::OpenStreamPr()
{
    std::string modeString = ModeString(m_openMode);
    m_osPath = ToOsPath(m_fullName);
    m_tempPath.clear();
    m_writeFailed = false;
    if (modeString[0] == 'w')
    {
        // A file made anew by the one rule for temporary files: a name no file holds, created exclusively.
        const int fd = CreateTemporaryFileBeside(m_osPath, m_tempPath);
        if (fd >= 0)
        {
            m_file = fdopen(fd, modeString.c_str());
            if (m_file == nullptr)
            {
                close(fd);
                std::remove(m_tempPath.c_str());
            }
        }
        if (m_file == nullptr)
        {
            m_tempPath.clear();
        }
    }
    else
    {
        m_file = std::fopen(m_osPath.c_str(), modeString.c_str());
    }
    return m_file != nullptr;
}

bool CBaseStreamFile::OpenPr(const char* path, unsigned mode)
{
    auto scope = MakeFileLogScope(mode);
    ClosePr();
    m_openMode = mode;
    if (!IsAbsoluteNarrow(path))
    {
        return false;
    }
    SetFileNamePr(path);
    return OpenStreamPr();
}

bool CBaseStreamFile::OpenPr(const wchar_t* path, unsigned mode)
{
    auto scope = MakeFileLogScope(mode);
    ClosePr();
    m_openMode = mode;
    if (!qorcore::IsAbsolutePath(path))
    {
        return false;
    }
    SetFileNamePr(path);
    return OpenStreamPr();
}

bool CBaseStreamFile::OpenWithResourcePr(void* resource, unsigned mode)
{
    if (resource == nullptr)
    {
        return false;
    }
    auto scope = MakeFileLogScope(mode);
    ClosePr();
    m_openMode = mode;
    std::wstring fullPath = resources::GetResourceFullPath(resource);
    SetFileNamePr(fullPath.c_str());
    return OpenStreamPr();
}

int CBaseStreamFile::ClosePr()
{
    int result = 0;
    if (m_file != nullptr)
    {
        bool ok = !m_writeFailed && std::fflush(m_file) == 0 && !std::ferror(m_file);
        if (!m_tempPath.empty() && ok)
        {
            ok = fsync(fileno(m_file)) == 0;
        }
        result = std::fclose(m_file);
        m_file = nullptr;
        ok = ok && result == 0;
        if (!m_tempPath.empty())
        {
            if (!ok || std::rename(m_tempPath.c_str(), m_osPath.c_str()) != 0)
            {
                ok = false;
                std::remove(m_tempPath.c_str());
            }
            else if (!SyncFolderOf(m_osPath))
            {
                // The new content is in place, but until its folder reaches the disk a power loss can undo the
                // rename: the write is not safe, and says so.
                const std::wstring reason = qorcore::Utf8ToWideString(std::strerror(errno));
                std::wstring name = m_fullName;
                QOR_LOG_ERROR("",
                              L"CBaseStreamFile::Close. The folder was not flushed after the file was replaced (%ls), "
                              L"a power loss can undo the write. File - %ls",
                              reason.c_str(), name.c_str());
                result = -1;
            }
        }
        if (!ok)
        {
            std::wstring name = m_fullName;
            QOR_LOG_ERROR("", L"CBaseStreamFile::Close. Write failed, the file keeps its previous content. File - %ls",
                          name.c_str());
            if (result == 0)
            {
                result = -1;
            }
        }
    }
    m_tempPath.clear();
    m_osPath.clear();
    m_writeFailed = false;
    m_size = 0;
    m_isSizeValid = false;
    m_isCommit = false;
    CBaseFile::ClosePr();
    return result;
}

void CBaseStreamFile::Abandon()
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    if (m_file != nullptr && !m_tempPath.empty())
    {
        std::fclose(m_file);
        m_file = nullptr;
        std::remove(m_tempPath.c_str());
    }
    ClosePr();
}

bool CBaseStreamFile::IsOpenPr()
{
    return m_file != nullptr || m_isCommit;
}

void CBaseStreamFile::ReportWritten(unsigned long bytes)
{
    CGlobalCacheFilesOpenWriteToBufferGetInstance()->AddWriteInfo(static_cast<unsigned>(bytes), 1);
}

void CBaseStreamFile::NoteWrite(bool ok)
{
    if (!ok)
    {
        m_writeFailed = true;
    }
}

unsigned CBaseStreamFile::ReadPr(void* buffer, unsigned itemSize, unsigned count)
{
    if (m_file == nullptr || buffer == nullptr)
    {
        return 0;
    }
    return static_cast<unsigned>(std::fread(buffer, itemSize, count, m_file));
}

unsigned CBaseStreamFile::WritePr(const void* buffer, unsigned itemSize, unsigned count)
{
    if (m_file == nullptr)
    {
        return 0;
    }
    m_isSizeValid = false;
    size_t written = std::fwrite(buffer, itemSize, count, m_file);
    NoteWrite(written == count);
    if (written > 0)
    {
        ReportWritten(static_cast<unsigned long>(itemSize) * written);
    }
    return static_cast<unsigned>(written);
}

int CBaseStreamFile::SeekPr(int64_t offset, unsigned origin)
{
    if (m_file == nullptr)
    {
        return -1;
    }
    return fseeko(m_file, static_cast<off_t>(offset), static_cast<int>(origin));
}

int64_t CBaseStreamFile::TellPr()
{
    if (m_file == nullptr)
    {
        return 0;
    }
    return static_cast<int64_t>(ftello(m_file));
}

uint32_t CBaseStreamFile::SizePr()
{
    if (m_file == nullptr)
    {
        return 0;
    }
    if (m_isSizeValid)
    {
        return m_size;
    }
    off_t position = ftello(m_file);
    m_size = 0;
    if (fseeko(m_file, 0, SEEK_END) != 0)
    {
        return 0;
    }
    off_t end = ftello(m_file);
    if (fseeko(m_file, position, SEEK_SET) != 0)
    {
        return 0;
    }
    m_size = end < 0 ? 0 : (end > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<uint32_t>(end));
    m_isSizeValid = true;
    return m_size;
}

int CBaseStreamFile::EofPr()
{
    if (m_file == nullptr)
    {
        return 1;
    }
    return std::feof(m_file);
}

long CBaseStreamFile::WriteWideText(const std::wstring& text)
{
    std::string bytes;
    if (m_openMode & FILE_OPEN_TEXT)
    {
        bytes = qorcore::WideToUtf8String(text);
    }
    else
    {
        bytes.reserve(text.size() * 2);
        for (wchar_t c : text)
        {
            AppendUtf16(bytes, static_cast<char32_t>(c));
        }
    }
    if (bytes.empty())
    {
        return 0;
    }
    size_t written = std::fwrite(bytes.data(), 1, bytes.size(), m_file);
    NoteWrite(written == bytes.size());
    return written == bytes.size() ? static_cast<long>(written) : -1;
}

int CBaseStreamFile::PrintVPr(const wchar_t* format, va_list args)
{
    if (m_file == nullptr)
    {
        return -1;
    }
    m_isSizeValid = false;
    std::wstring text = qorcore::FormatV(format, args);
    if (WriteWideText(text) < 0)
    {
        return -1;
    }
    int count = static_cast<int>(text.size());
    if (count > 0)
    {
        ReportWritten(static_cast<unsigned long>(count));
    }
    return count;
}

int CBaseStreamFile::PrintVPr(const char* format, va_list args)
{
    if (m_file == nullptr)
    {
        return -1;
    }
    m_isSizeValid = false;
    int result = std::vfprintf(m_file, format, args);
    NoteWrite(result >= 0);
    if (result > 0)
    {
        ReportWritten(static_cast<unsigned long>(result));
    }
    return result;
}

int CBaseStreamFile::PutsPr(const wchar_t* text)
{
    if (m_file == nullptr)
    {
        return -1;
    }
    m_isSizeValid = false;
    std::wstring wide = text ? text : L"";
    if (WriteWideText(wide) < 0)
    {
        return -1;
    }
    ReportWritten(wide.size());
    return 0;
}

int CBaseStreamFile::PutsPr(const char* text)
{
    if (m_file == nullptr)
    {
        return -1;
    }
    m_isSizeValid = false;
    int result = std::fputs(text ? text : "", m_file);
    NoteWrite(result >= 0);
    if (result < 0)
    {
        return result;
    }
    ReportWritten(text ? std::strlen(text) : 0);
    return result;
}

int CBaseStreamFile::PutcPr(int c)
{
    if (m_file == nullptr)
    {
        return -1;
    }
    m_isSizeValid = false;
    int result = std::fputc(c, m_file);
    NoteWrite(result >= 0);
    if (result < 0)
    {
        return result;
    }
    ReportWritten(1);
    return result;
}

int CBaseStreamFile::PutcPr(wchar_t c)
{
    if (m_file == nullptr)
    {
        return -1;
    }
    m_isSizeValid = false;
    long written = WriteWideText(std::wstring(1, c));
    ReportWritten(2);
    return written < 0 ? 0xFFFF : static_cast<int>(static_cast<uint16_t>(c));
}

char* CBaseStreamFile::GetsPr(char* buffer, int size)
{
    if (m_file == nullptr || buffer == nullptr || size <= 0)
    {
        return nullptr;
    }
    char* result = std::fgets(buffer, size, m_file);
    if (result != nullptr && (m_openMode & FILE_OPEN_TEXT))
    {
        // Text mode reads a CR LF line end as LF, as files written on other systems have them.
        size_t length = std::strlen(buffer);
        if (length >= 2 && buffer[length - 2] == '\r' && buffer[length - 1] == '\n')
        {
            buffer[length - 2] = '\n';
            buffer[length - 1] = 0;
        }
    }
    return result;
}

wchar_t* CBaseStreamFile::GetsPr(wchar_t* buffer, int size)
{
    if (m_file == nullptr || buffer == nullptr || size <= 0)
    {
        return nullptr;
    }
    int count = 0;
    bool text = (m_openMode & FILE_OPEN_TEXT) != 0;
    while (count < size - 1)
    {
        char32_t cp = 0;
        if (text)
        {
            int b0 = std::fgetc(m_file);
            if (b0 == EOF)
            {
                break;
            }
            char sequence[5] = {static_cast<char>(b0), 0, 0, 0, 0};
            int need = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 1;
            for (int i = 1; i < need; ++i)
            {
                int b = std::fgetc(m_file);
                if (b == EOF)
                {
                    break;
                }
                if ((b & 0xC0) != 0x80)
                {
                    std::ungetc(b, m_file);
                    break;
                }
                sequence[i] = static_cast<char>(b);
            }
            if (qorcore::DecodeUtf8(sequence, cp) == 0)
            {
                cp = 0xFFFD;
            }
            if (cp == U'\r')
            {
                int next = std::fgetc(m_file);
                if (next == '\n')
                {
                    cp = U'\n';
                }
                else if (next != EOF)
                {
                    std::ungetc(next, m_file);
                }
            }
        }
        else
        {
            unsigned char unit[2];
            if (std::fread(unit, 1, 2, m_file) != 2)
            {
                break;
            }
            cp = static_cast<char32_t>(unit[0] | (unit[1] << 8));
            if (cp >= 0xD800 && cp <= 0xDBFF)
            {
                unsigned char low[2];
                if (std::fread(low, 1, 2, m_file) == 2)
                {
                    char32_t second = static_cast<char32_t>(low[0] | (low[1] << 8));
                    if (second >= 0xDC00 && second <= 0xDFFF)
                    {
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (second - 0xDC00);
                    }
                    else
                    {
                        cp = 0xFFFD;
                        fseeko(m_file, -2, SEEK_CUR);
                    }
                }
            }
        }
        buffer[count++] = static_cast<wchar_t>(cp);
        if (cp == U'\n')
        {
            break;
        }
    }
    buffer[count] = 0;
    return count == 0 ? nullptr : buffer;
}

int CBaseStreamFile::ErrorPr()
{
    if (m_file == nullptr)
    {
        return -1;
    }
    return std::ferror(m_file);
}

} // namespace qorfile
