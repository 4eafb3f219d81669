#pragma once
// The log API: three channels chosen by a tag ('S' sound, 'V' video, anything else the default channel).
// A report is one sequence on one tag: LockDebugLog, InitError, ErrorAddFileAndLine, AddDebugError (or Warning,
// Info, Message), UnlockDebugLog. The QOR_LOG_* macros below write that sequence, and leave errno as they found it,
// so that a caller may report a failure before it names the system's reason for it.

#include <cerrno>
#include <cstdarg>
#include <memory>
#include <string>

#include "core/DebugSystem.h"
#include "core/Error.h"
#include "core/Mutex.h"
#include "core/Timer.h"

namespace qorcore
{

void InitDebugSystem(const char* tag, const wchar_t* saveFolder, const wchar_t* fileName, bool useWriteCache,
                     bool cacheFlag, float cacheTime);
void InitAllDebugSystemForConsole();
void DestroyGlobalDebugLogs();

void LockDebugLog(const char* tag);
void UnlockDebugLog(const char* tag);

void InitError(const char* tag, const wchar_t* format, ...);
void InitErrorA(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void InitErrorW(const char* tag, const wchar_t* format, ...);
void InitErrorL(const char* tag, const wchar_t* format, va_list args);
void InitErrorLA(const char* tag, const char* format, va_list args);
void InitErrorLW(const char* tag, const wchar_t* format, va_list args);

void ErrorAddFileAndLine(const char* tag, const wchar_t* file, int line);
void ErrorAddFileAndLineA(const char* tag, const char* file, int line);
void ErrorAddFileAndLineW(const char* tag, const wchar_t* file, int line);

void AddDebugError(const char* tag);
void AddDebugWarning(const char* tag);
void AddDebugInfo(const char* tag);
void AddDebugMessage(const char* tag);
void AddDebugErrorA(const char* tag);
void AddDebugWarningA(const char* tag);
void AddDebugInfoA(const char* tag);
void AddDebugMessageA(const char* tag);
void AddDebugErrorW(const char* tag);
void AddDebugWarningW(const char* tag);
void AddDebugInfoW(const char* tag);
void AddDebugMessageW(const char* tag);
void AddDebugLineBreak(const char* tag);

// The channel's lap timer.
void ZeroDebugTimer(const char* tag);
float GetDebugTimer(const char* tag);

// The objects of the channel that a tag selects; empty when absent.
std::shared_ptr<CDebugSystem> GetDebugSystem(const char* tag);
std::shared_ptr<CError> GetDebugError(const char* tag);

// While one lives, its channel writes nothing at all.
class CLockWriteLog
{
public:
    CLockWriteLog();
    explicit CLockWriteLog(const char* tag);
    CLockWriteLog(const CLockWriteLog&) = delete;
    CLockWriteLog& operator=(const CLockWriteLog&) = delete;
    virtual ~CLockWriteLog();

private:
    std::string m_Tag;
};

// While one lives, its channel does not echo to the console.
class CLockWriteSystemLog
{
public:
    CLockWriteSystemLog();
    explicit CLockWriteSystemLog(const char* tag);
    CLockWriteSystemLog(const CLockWriteSystemLog&) = delete;
    CLockWriteSystemLog& operator=(const CLockWriteSystemLog&) = delete;
    virtual ~CLockWriteSystemLog();

private:
    std::string m_Tag;
};

// While one lives, its channel writes nothing to its log file.
class CLockWriteFileLog
{
public:
    CLockWriteFileLog();
    explicit CLockWriteFileLog(const char* tag);
    CLockWriteFileLog(const CLockWriteFileLog&) = delete;
    CLockWriteFileLog& operator=(const CLockWriteFileLog&) = delete;
    virtual ~CLockWriteFileLog();

private:
    std::string m_Tag;
};

// Writes an info line on the default channel; its end text is written when it goes out of scope.
class CDebugLogger
{
public:
    explicit CDebugLogger(const char* endText);
    explicit CDebugLogger(const wchar_t* endText);
    ~CDebugLogger();

    void SetEndLog(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void SetEndLog(const wchar_t* format, ...);
    void AddLog(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AddLog(const wchar_t* format, ...);

private:
    std::string m_EndText;
    std::wstring m_EndTextW;
};

} // namespace qorcore

#define QOR_WIDEN2(x) L##x
#define QOR_WIDEN(x) QOR_WIDEN2(x)

// The report sequence with the caller's source file and line, on the wide entry of the tag's channel.
#define QOR_LOG_REPORT(kind, tag, ...)                                                                                 \
    do                                                                                                                 \
    {                                                                                                                  \
        const int qorLogCallersErrno = errno;                                                                          \
        qorcore::LockDebugLog(tag);                                                                                    \
        qorcore::InitError(tag, __VA_ARGS__);                                                                          \
        qorcore::ErrorAddFileAndLine(tag, QOR_WIDEN(__FILE__), __LINE__);                                              \
        qorcore::AddDebug##kind(tag);                                                                                  \
        qorcore::UnlockDebugLog(tag);                                                                                  \
        errno = qorLogCallersErrno;                                                                                    \
    } while (0)

#define QOR_LOG_ERROR(tag, ...) QOR_LOG_REPORT(Error, tag, __VA_ARGS__)
#define QOR_LOG_WARNING(tag, ...) QOR_LOG_REPORT(Warning, tag, __VA_ARGS__)
#define QOR_LOG_INFO(tag, ...) QOR_LOG_REPORT(Info, tag, __VA_ARGS__)
#define QOR_LOG_MESSAGE(tag, ...) QOR_LOG_REPORT(Message, tag, __VA_ARGS__)

// The same sequence with a fixed source name (a wide string) in place of the compiling file, for reports whose
// source the logs name by a file other than the one the code sits in (a header's templates, say); the line is the
// caller's.
#define QOR_LOG_REPORT_FROM(kind, tag, source, ...)                                                                    \
    do                                                                                                                 \
    {                                                                                                                  \
        const int qorLogCallersErrno = errno;                                                                          \
        qorcore::LockDebugLog(tag);                                                                                    \
        qorcore::InitError(tag, __VA_ARGS__);                                                                          \
        qorcore::ErrorAddFileAndLine(tag, source, __LINE__);                                                           \
        qorcore::AddDebug##kind(tag);                                                                                  \
        qorcore::UnlockDebugLog(tag);                                                                                  \
        errno = qorLogCallersErrno;                                                                                    \
    } while (0)

#define QOR_LOG_ERROR_FROM(tag, source, ...) QOR_LOG_REPORT_FROM(Error, tag, source, __VA_ARGS__)
#define QOR_LOG_WARNING_FROM(tag, source, ...) QOR_LOG_REPORT_FROM(Warning, tag, source, __VA_ARGS__)
#define QOR_LOG_INFO_FROM(tag, source, ...) QOR_LOG_REPORT_FROM(Info, tag, source, __VA_ARGS__)
#define QOR_LOG_MESSAGE_FROM(tag, source, ...) QOR_LOG_REPORT_FROM(Message, tag, source, __VA_ARGS__)
