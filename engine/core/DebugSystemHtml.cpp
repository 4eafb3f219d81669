// The file half of a log channel: the HTML log file, one line of markup per message.
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

#include "core/DebugSystem.h"
#include "core/Format.h"
#include "core/LogFileOutput.h"
#include "core/PathHelpers.h"
#include "core/SystemError.h"
#include "core/TextConvert.h"
#include "system/SystemInfo.h"

namespace qorcore
{

namespace
{
std::atomic<const SLogFileOutput*> g_Output{nullptr};
// How deep the calling thread is inside a log file's output.
thread_local int t_OutputDepth = 0;

class COutputScope
{
public:
    COutputScope() { ++t_OutputDepth; }
    ~COutputScope() { --t_OutputDepth; }
    COutputScope(const COutputScope&) = delete;
    COutputScope& operator=(const COutputScope&) = delete;
};

// The standard error is the one place left to tell that a log cannot be written.
void TellStandardError(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

const char* ColourCode(ELogColour colour)
{
    switch (colour)
    {
        case ELogColour::Red:
            return "#FF0000";
        case ELogColour::Orange:
            return "#E7651A";
        case ELogColour::Green:
            return "#00FF00";
        case ELogColour::Black:
        default:
            return "#000000";
    }
}

// Message text is shown as text: markup characters in it are escaped.
void AppendEscaped(std::string& out, const char* text)
{
    for (const char* p = text; *p != 0; ++p)
    {
        switch (*p)
        {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out.push_back(*p);
                break;
        }
    }
}

std::string TimeText(const std::tm& time)
{
    char buffer[64];
    if (asctime_r(&time, buffer) == nullptr)
    {
        return std::string();
    }
    std::string text(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    {
        text.pop_back();
    }
    return text;
}

void AppendHeaderLine(std::string& header, const std::string& text)
{
    char line[260];
    CopyInto(line, sizeof(line), text.c_str());
    header += "<font face=\"Arial\" size=\"2\" color=\"#000000\"><b>";
    header += line;
    header += "</b></font><br>\n";
}

std::string MakeHeader()
{
    std::string header;
    header += "<html><head>\n";
    header += "<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\">\n";
    header += "<title>Log File</title></head><body>\n";
    header += "<font face=\"Arial\" size=\"4\" color=\"#000000\"><b><u>Log File</u></b></font><br>\n";
    AppendHeaderLine(header, Format("Build Architecture: %s. Temp Processor Architecture: %s",
                                    qorplatform::BuildArchitectureName(), qorplatform::MachineArchitectureName()));
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    std::tm local{};
    gmtime_r(&now, &utc);
    localtime_r(&now, &local);
    AppendHeaderLine(header, "GMT: " + TimeText(utc));
    AppendHeaderLine(header, "Local time: " + TimeText(local));
    return header;
}
} // namespace

void SetLogFileOutput(const SLogFileOutput* output)
{
    g_Output.store(output);
}

const SLogFileOutput* GetLogFileOutput()
{
    return g_Output.load();
}

void CDebugSystem::SetSaveDirectory(const wchar_t* folder)
{
    if (folder != nullptr)
    {
        CopyInto(m_szSaveDirectory, kPathSize, folder);
    }
}

void CDebugSystem::InitLog(const wchar_t* fileName, bool useWriteCache, bool cacheFlag, float cacheTime)
{
    m_bUseWriteCache = useWriteCache;
    m_bCacheFlag = cacheFlag;
    m_fCacheTime = cacheTime;
    InitHtmlLog(fileName);
}

void CDebugSystem::InitHtmlLog(const wchar_t* fileName)
{
    if (fileName == nullptr)
    {
        return;
    }
    std::wstring path = JoinPath(m_szSaveDirectory, fileName);
    if (path.size() >= static_cast<size_t>(kPathSize))
    {
        // A cut path would name another file: the channel keeps to the console instead.
        std::string text = "Log file path too long: " + WideToUtf8String(path) + "\n";
        std::fwrite(text.data(), 1, text.size(), stderr);
        m_bFileActive = false;
        return;
    }
    CopyInto(m_szFilePath, kPathSize, path.c_str());
    if (g_Output.load() == nullptr)
    {
        return;
    }
    // A file that cannot be made now (a full disk, say) is tried again, header first, with the next line.
    m_bHeaderOwed = true;
    m_bFileActive = true;
    WriteFile(nullptr, false);
}

void CDebugSystem::StopLogging()
{
    if (!m_bFileActive)
    {
        return;
    }
    // A file whose header was never written gets no footer either.
    if (!m_bHeaderOwed)
    {
        WriteFile("</body></html>", true);
    }
    m_bFileActive = false;
}

bool CDebugSystem::InsideLogFileOutput()
{
    return t_OutputDepth > 0;
}

bool CDebugSystem::WriteFile(const char* text, bool closeNow)
{
    const SLogFileOutput* output = g_Output.load();
    if (output == nullptr)
    {
        return false;
    }
    const int callersError = errno;
    bool written = true;
    int error = 0;
    {
        COutputScope inside;
        errno = 0;
        // The header never goes through the write cache.
        if (m_bHeaderOwed)
        {
            written = output->create(m_szFilePath, MakeHeader().c_str());
            m_bHeaderOwed = !written;
        }
        if (written && text != nullptr)
        {
            written = output->append(m_szFilePath, text, m_bUseWriteCache, m_bCacheFlag, m_fCacheTime, closeNow);
        }
        error = errno;
    }
    NoteFileResult(written, error);
    errno = callersError;
    return written;
}

void CDebugSystem::NoteFileResult(bool written, int error)
{
    if (written == !m_bFileFailing.load())
    {
        return;
    }
    m_bFileFailing.store(!written);
    const std::string path = WideToUtf8String(m_szFilePath);
    if (written)
    {
        TellStandardError("The log file can be written again - " + path + "\n");
        return;
    }
    const std::string reason = error != 0 ? " (" + SystemErrorText(error) + ")" : std::string();
    TellStandardError("The log file cannot be written" + reason +
                      "; the game goes on and tries again with each line - " + path + "\n");
}

void CDebugSystem::AppendFileLine(const wchar_t* text, ELogColour colour)
{
    char utf8[kTextSize];
    WideToUtf8(text, utf8, sizeof(utf8));
    AppendFileLine(static_cast<const char*>(utf8), colour);
}

void CDebugSystem::AppendFileLine(const char* text, ELogColour colour)
{
    if (g_Output.load() == nullptr)
    {
        return;
    }
    std::string line;
    if (text == nullptr)
    {
        line = "\n";
    }
    else
    {
        line.reserve(96 + std::char_traits<char>::length(text));
        line += "<font face=\"Arial\" size=\"2\" color=\"";
        line += ColourCode(colour);
        line += "\"><b>";
        AppendEscaped(line, text);
        line += "</b></font><br>\n";
    }
    WriteFile(line.c_str(), false);
}

unsigned long CDebugSystem::GetMemoryUsage()
{
    return 0;
}

void CDebugSystem::LogMemoryUsage()
{
    Info(L"<li>Memory Usage: %d Bytes", 0);
}

} // namespace qorcore
