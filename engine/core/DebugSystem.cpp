#include "core/DebugSystem.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/Format.h"
#include "core/TextConvert.h"

namespace qorcore
{

namespace
{
// The texts each writer adds, in the two character widths.
template <typename Ch> struct SLogTexts;

template <> struct SLogTexts<wchar_t>
{
    static constexpr const wchar_t* kInfo = L"INFO: ";
    static constexpr const wchar_t* kError = L"ERROR: ";
    static constexpr const wchar_t* kWarning = L"WARNING: ";
    static constexpr const wchar_t* kFileLine = L"File: %ls Line: %i";
};

template <> struct SLogTexts<char>
{
    static constexpr const char* kInfo = "INFO: ";
    static constexpr const char* kError = "ERROR: ";
    static constexpr const char* kWarning = "WARNING: ";
    static constexpr const char* kFileLine = "File: %s Line: %i";
};

// Prefix followed by text, cut to the buffer.
template <typename Ch> void JoinInto(Ch* buffer, size_t capacity, const Ch* prefix, const Ch* text)
{
    size_t used = CopyInto(buffer, capacity, prefix);
    CopyInto(buffer + used, capacity - used, text);
}

} // namespace

CDebugSystem::CDebugSystem()
{
    m_szFilePath[0] = 0;
    m_szSaveDirectory[0] = 0;
}

CDebugSystem::CDebugSystem(const wchar_t* fileName) : CDebugSystem()
{
    InitHtmlLog(fileName);
}

CDebugSystem::CDebugSystem(const CDebugSystem& other) : CDebugSystem()
{
    *this = other;
}

CDebugSystem& CDebugSystem::operator=(const CDebugSystem& other)
{
    if (this != &other)
    {
        std::memcpy(m_szFilePath, other.m_szFilePath, sizeof(m_szFilePath));
        std::memcpy(m_szSaveDirectory, other.m_szSaveDirectory, sizeof(m_szSaveDirectory));
        m_bFileActive = other.m_bFileActive;
        m_bHeaderOwed = other.m_bHeaderOwed;
        m_bFileFailing.store(other.m_bFileFailing.load());
        m_iDisableLog.store(other.m_iDisableLog.load());
        m_iDisableSystemLog.store(other.m_iDisableSystemLog.load());
        m_iDisableFileLog.store(other.m_iDisableFileLog.load());
        m_bUseWriteCache = other.m_bUseWriteCache;
        m_bCacheFlag = other.m_bCacheFlag;
        m_fCacheTime = other.m_fCacheTime;
        m_bOutputToConsole = other.m_bOutputToConsole;
    }
    return *this;
}

CDebugSystem::~CDebugSystem()
{
    StopLogging();
}

void CDebugSystem::WriteConsole(const wchar_t* text)
{
    std::string line = WideToUtf8String(text);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

void CDebugSystem::WriteConsole(const char* text)
{
    std::string line(text);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

template <typename Ch>
void CDebugSystem::Write(const Ch* text, const Ch* prefix, bool prefixInFile, ELogColour colour, const Ch* file,
                         int line)
{
    if (m_iDisableLog.load() > 0 || InsideLogFileOutput())
    {
        return;
    }
    Ch consoleText[kTextSize];
    if (prefix != nullptr)
    {
        JoinInto(consoleText, kTextSize, prefix, text);
    }
    else
    {
        CopyInto(consoleText, kTextSize, text);
    }
    const Ch* fileText = (prefix == nullptr || prefixInFile) ? consoleText : text;

    Ch fileLine[kTextSize];
    fileLine[0] = 0;
    if (file != nullptr)
    {
        FormatTo(fileLine, kTextSize, SLogTexts<Ch>::kFileLine, file, line);
    }

    if (m_iDisableSystemLog.load() <= 0 && m_bOutputToConsole)
    {
        WriteConsole(consoleText);
        if (file != nullptr)
        {
            WriteConsole(fileLine);
        }
    }
    if (m_iDisableFileLog.load() <= 0 && m_bFileActive)
    {
        AppendFileLine(fileText, colour);
        if (file != nullptr)
        {
            AppendFileLine(fileLine, ELogColour::Green);
        }
    }
}

void CDebugSystem::Message(const wchar_t* text)
{
    Write<wchar_t>(text ? text : L"", nullptr, false, ELogColour::Black, nullptr, 0);
}

void CDebugSystem::MessageW(const wchar_t* text)
{
    Message(text);
}

void CDebugSystem::MessageA(const char* text)
{
    Write<char>(text ? text : "", nullptr, false, ELogColour::Black, nullptr, 0);
}

void CDebugSystem::Message(CError& error)
{
    Write<wchar_t>(error.m_szText, nullptr, false, ELogColour::Black, nullptr, 0);
}

void CDebugSystem::MessageA(CError& error)
{
    Write<char>(error.m_szTextA, nullptr, false, ELogColour::Black, nullptr, 0);
}

void CDebugSystem::MessageW(CError& error)
{
    Write<wchar_t>(error.m_szTextW, nullptr, false, ELogColour::Black, nullptr, 0);
}

// The formatting writers share one body per width and kind.
#define QOR_FORMAT_WRITER(Name, Ch, Prefix, InFile, Colour)                                                            \
    void CDebugSystem::Name(const Ch* format, ...)                                                                     \
    {                                                                                                                  \
        if (m_iDisableLog.load() > 0)                                                                                  \
        {                                                                                                              \
            return;                                                                                                    \
        }                                                                                                              \
        Ch text[kTextSize];                                                                                            \
        va_list args;                                                                                                  \
        va_start(args, format);                                                                                        \
        FormatInto(text, kTextSize, format, args);                                                                     \
        va_end(args);                                                                                                  \
        Write<Ch>(text, SLogTexts<Ch>::Prefix, InFile, Colour, nullptr, 0);                                            \
    }

QOR_FORMAT_WRITER(Info, wchar_t, kInfo, false, ELogColour::Black)
QOR_FORMAT_WRITER(InfoW, wchar_t, kInfo, false, ELogColour::Black)
QOR_FORMAT_WRITER(InfoA, char, kInfo, false, ELogColour::Black)
QOR_FORMAT_WRITER(Error, wchar_t, kError, true, ELogColour::Red)
QOR_FORMAT_WRITER(ErrorW, wchar_t, kError, true, ELogColour::Red)
QOR_FORMAT_WRITER(ErrorA, char, kError, true, ELogColour::Red)
QOR_FORMAT_WRITER(Warning, wchar_t, kWarning, true, ELogColour::Orange)
QOR_FORMAT_WRITER(WarningW, wchar_t, kWarning, true, ELogColour::Orange)
QOR_FORMAT_WRITER(WarningA, char, kWarning, true, ELogColour::Orange)
#undef QOR_FORMAT_WRITER

void CDebugSystem::Info(CError& error)
{
    Write<wchar_t>(error.m_szText, SLogTexts<wchar_t>::kInfo, false, ELogColour::Black, nullptr, 0);
}

void CDebugSystem::InfoA(CError& error)
{
    Write<char>(error.m_szTextA, SLogTexts<char>::kInfo, false, ELogColour::Black, nullptr, 0);
}

void CDebugSystem::InfoW(CError& error)
{
    Write<wchar_t>(error.m_szTextW, SLogTexts<wchar_t>::kInfo, false, ELogColour::Black, nullptr, 0);
}

void CDebugSystem::Error(CError& error)
{
    Write<wchar_t>(error.m_szText, SLogTexts<wchar_t>::kError, true, ELogColour::Red, error.m_szFile, error.m_iLine);
}

void CDebugSystem::ErrorA(CError& error)
{
    Write<char>(error.m_szTextA, SLogTexts<char>::kError, true, ELogColour::Red, error.m_szFileA, error.m_iLineA);
}

void CDebugSystem::ErrorW(CError& error)
{
    Write<wchar_t>(error.m_szTextW, SLogTexts<wchar_t>::kError, true, ELogColour::Red, error.m_szFileW, error.m_iLineW);
}

void CDebugSystem::Warning(CError& error)
{
    Write<wchar_t>(error.m_szText, SLogTexts<wchar_t>::kWarning, true, ELogColour::Orange, error.m_szFile,
                   error.m_iLine);
}

void CDebugSystem::WarningA(CError& error)
{
    Write<char>(error.m_szTextA, SLogTexts<char>::kWarning, true, ELogColour::Orange, error.m_szFileA, error.m_iLineA);
}

void CDebugSystem::WarningW(CError& error)
{
    Write<wchar_t>(error.m_szTextW, SLogTexts<wchar_t>::kWarning, true, ELogColour::Orange, error.m_szFileW,
                   error.m_iLineW);
}

void CDebugSystem::LineBreak()
{
    if (m_iDisableLog.load() > 0 || InsideLogFileOutput())
    {
        return;
    }
    if (m_iDisableSystemLog.load() <= 0 && m_bOutputToConsole)
    {
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    if (m_iDisableFileLog.load() <= 0 && m_bFileActive)
    {
        AppendFileLine(static_cast<const char*>(nullptr), ELogColour::Black);
    }
}

} // namespace qorcore
