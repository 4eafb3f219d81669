#include "core/DebugLog.h"

#include <mutex>

#include "core/Format.h"

namespace qorcore
{

namespace
{
// The four objects of one channel, each of which may be absent.
struct SChannel
{
    std::shared_ptr<CDebugSystem> system;
    std::shared_ptr<CError> error;
    std::shared_ptr<CTimerWinClassic> timer;
    std::shared_ptr<CMutex> mutex;
};

enum
{
    kDefaultChannel = 0,
    kSoundChannel = 1,
    kVideoChannel = 2,
    kChannelCount = 3
};

SChannel g_Channels[kChannelCount];
// Guards the channel pointers themselves (creation, release and the copies callers take); never held while a
// channel writes, so a report from inside a write cannot wait on it.
std::mutex g_ChannelsLock;

int ChannelIndex(const char* tag)
{
    if (tag == nullptr || tag[0] == 0)
    {
        return kDefaultChannel;
    }
    if (tag[0] == 'S')
    {
        return kSoundChannel;
    }
    if (tag[0] == 'V')
    {
        return kVideoChannel;
    }
    return kDefaultChannel;
}

// InitDebugSystem and ZeroDebugTimer only serve the three channel tags themselves.
bool IsChannelTag(const char* tag)
{
    return tag == nullptr || tag[0] == 0 || tag[0] == 'S' || tag[0] == 'V';
}

void CreateChannel(int index, bool outputToConsole)
{
    std::lock_guard<std::mutex> lock(g_ChannelsLock);
    SChannel& channel = g_Channels[index];
    if (!channel.system)
    {
        channel.system = std::make_shared<CDebugSystem>();
        channel.system->SetOutputToConsole(outputToConsole);
    }
    if (!channel.error)
    {
        channel.error = std::make_shared<CError>();
    }
    if (!channel.timer)
    {
        channel.timer = std::make_shared<CTimerWinClassic>();
    }
    if (!channel.mutex)
    {
        channel.mutex = std::make_shared<CMutex>();
    }
}

std::shared_ptr<CError> GetOrCreateError(const char* tag)
{
    std::lock_guard<std::mutex> lock(g_ChannelsLock);
    SChannel& channel = g_Channels[ChannelIndex(tag)];
    if (!channel.error)
    {
        channel.error = std::make_shared<CError>();
    }
    return channel.error;
}

std::shared_ptr<CMutex> GetMutex(const char* tag)
{
    std::lock_guard<std::mutex> lock(g_ChannelsLock);
    return g_Channels[ChannelIndex(tag)].mutex;
}

std::shared_ptr<CTimerWinClassic> GetTimer(const char* tag)
{
    std::lock_guard<std::mutex> lock(g_ChannelsLock);
    return g_Channels[ChannelIndex(tag)].timer;
}

// Calls `write` with the channel object and its record when both exist.
template <typename F> void WithChannel(const char* tag, F write)
{
    std::shared_ptr<CDebugSystem> system;
    std::shared_ptr<CError> error;
    {
        std::lock_guard<std::mutex> lock(g_ChannelsLock);
        const SChannel& channel = g_Channels[ChannelIndex(tag)];
        system = channel.system;
        error = channel.error;
    }
    if (system && error)
    {
        write(*system, *error);
    }
}
} // namespace

std::shared_ptr<CDebugSystem> GetDebugSystem(const char* tag)
{
    std::lock_guard<std::mutex> lock(g_ChannelsLock);
    return g_Channels[ChannelIndex(tag)].system;
}

std::shared_ptr<CError> GetDebugError(const char* tag)
{
    std::lock_guard<std::mutex> lock(g_ChannelsLock);
    return g_Channels[ChannelIndex(tag)].error;
}

void InitDebugSystem(const char* tag, const wchar_t* saveFolder, const wchar_t* fileName, bool useWriteCache,
                     bool cacheFlag, float cacheTime)
{
    if (!IsChannelTag(tag))
    {
        return;
    }
    CreateChannel(ChannelIndex(tag), false);
    std::shared_ptr<CDebugSystem> system = GetDebugSystem(tag);
    if (!system)
    {
        return;
    }
    system->SetSaveDirectory(saveFolder);
    system->InitLog(fileName, useWriteCache, cacheFlag, cacheTime);
}

void InitAllDebugSystemForConsole()
{
    CreateChannel(kDefaultChannel, true);
    CreateChannel(kSoundChannel, true);
    CreateChannel(kVideoChannel, true);
}

void DestroyGlobalDebugLogs()
{
    for (int index = 0; index < kChannelCount; ++index)
    {
        std::shared_ptr<CMutex> mutex;
        std::shared_ptr<CTimerWinClassic> timer;
        std::shared_ptr<CError> error;
        std::shared_ptr<CDebugSystem> system;
        {
            std::lock_guard<std::mutex> lock(g_ChannelsLock);
            mutex = g_Channels[index].mutex;
        }
        if (mutex)
        {
            mutex->Lock(kInfinite);
        }
        {
            std::lock_guard<std::mutex> lock(g_ChannelsLock);
            SChannel& channel = g_Channels[index];
            timer = std::move(channel.timer);
            error = std::move(channel.error);
            system = std::move(channel.system);
        }
        // Released outside the pointer lock: the channel's destructor writes the log file's footer.
        timer.reset();
        error.reset();
        system.reset();
        if (mutex)
        {
            mutex->Unlock();
        }
        {
            std::lock_guard<std::mutex> lock(g_ChannelsLock);
            g_Channels[index].mutex.reset();
        }
    }
}

void LockDebugLog(const char* tag)
{
    if (std::shared_ptr<CMutex> mutex = GetMutex(tag))
    {
        mutex->Lock(kInfinite);
    }
}

void UnlockDebugLog(const char* tag)
{
    if (std::shared_ptr<CMutex> mutex = GetMutex(tag))
    {
        mutex->Unlock();
    }
}

void InitErrorL(const char* tag, const wchar_t* format, va_list args)
{
    std::shared_ptr<CError> error = GetOrCreateError(tag);
    FormatInto(error->m_szText, CError::kTextSize, format, args);
}

void InitErrorLA(const char* tag, const char* format, va_list args)
{
    std::shared_ptr<CError> error = GetOrCreateError(tag);
    FormatInto(error->m_szTextA, CError::kTextSize, format, args);
}

void InitErrorLW(const char* tag, const wchar_t* format, va_list args)
{
    std::shared_ptr<CError> error = GetOrCreateError(tag);
    FormatInto(error->m_szTextW, CError::kTextSize, format, args);
}

void InitError(const char* tag, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    InitErrorL(tag, format, args);
    va_end(args);
}

void InitErrorA(const char* tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    InitErrorLA(tag, format, args);
    va_end(args);
}

void InitErrorW(const char* tag, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    InitErrorLW(tag, format, args);
    va_end(args);
}

void ErrorAddFileAndLine(const char* tag, const wchar_t* file, int line)
{
    GetOrCreateError(tag)->AddFileAndLine(file, line);
}

void ErrorAddFileAndLineA(const char* tag, const char* file, int line)
{
    GetOrCreateError(tag)->AddFileAndLineA(file, line);
}

void ErrorAddFileAndLineW(const char* tag, const wchar_t* file, int line)
{
    GetOrCreateError(tag)->AddFileAndLineW(file, line);
}

#define QOR_ADD_DEBUG(Name, Writer)                                                                                    \
    void Name(const char* tag)                                                                                         \
    {                                                                                                                  \
        WithChannel(tag, [](CDebugSystem& system, CError& error) { system.Writer(error); });                           \
    }

QOR_ADD_DEBUG(AddDebugError, Error)
QOR_ADD_DEBUG(AddDebugWarning, Warning)
QOR_ADD_DEBUG(AddDebugInfo, Info)
QOR_ADD_DEBUG(AddDebugMessage, Message)
QOR_ADD_DEBUG(AddDebugErrorA, ErrorA)
QOR_ADD_DEBUG(AddDebugWarningA, WarningA)
QOR_ADD_DEBUG(AddDebugInfoA, InfoA)
QOR_ADD_DEBUG(AddDebugMessageA, MessageA)
QOR_ADD_DEBUG(AddDebugErrorW, ErrorW)
QOR_ADD_DEBUG(AddDebugWarningW, WarningW)
QOR_ADD_DEBUG(AddDebugInfoW, InfoW)
QOR_ADD_DEBUG(AddDebugMessageW, MessageW)
#undef QOR_ADD_DEBUG

void AddDebugLineBreak(const char* tag)
{
    WithChannel(tag, [](CDebugSystem& system, CError&) { system.LineBreak(); });
}

void ZeroDebugTimer(const char* tag)
{
    if (!IsChannelTag(tag))
    {
        return;
    }
    if (std::shared_ptr<CTimerWinClassic> timer = GetTimer(tag))
    {
        timer->ZeroTimer();
    }
}

float GetDebugTimer(const char* tag)
{
    std::shared_ptr<CTimerWinClassic> timer = GetTimer(tag);
    return timer ? static_cast<float>(timer->GetElapsedTime()) : 0.0f;
}

// The switches keep the tag only when it names the sound or video channel.
namespace
{
std::string SwitchTag(const char* tag)
{
    if (tag != nullptr && (tag[0] == 'S' || tag[0] == 'V'))
    {
        return std::string(tag);
    }
    return std::string();
}
} // namespace

#define QOR_LOG_SWITCH(Class, Add, Del)                                                                                \
    Class::Class() : Class("") {}                                                                                      \
    Class::Class(const char* tag) : m_Tag(SwitchTag(tag))                                                              \
    {                                                                                                                  \
        if (std::shared_ptr<CDebugSystem> system = GetDebugSystem(tag))                                                \
        {                                                                                                              \
            system->Add();                                                                                             \
        }                                                                                                              \
    }                                                                                                                  \
    Class::~Class()                                                                                                    \
    {                                                                                                                  \
        if (std::shared_ptr<CDebugSystem> system = GetDebugSystem(m_Tag.c_str()))                                      \
        {                                                                                                              \
            system->Del();                                                                                             \
        }                                                                                                              \
    }

QOR_LOG_SWITCH(CLockWriteLog, AddRefDisableLog, DelRefDisableLog)
QOR_LOG_SWITCH(CLockWriteSystemLog, AddRefDisableSystemLog, DelRefDisableSystemLog)
QOR_LOG_SWITCH(CLockWriteFileLog, AddRefDisableFileLog, DelRefDisableFileLog)
#undef QOR_LOG_SWITCH

CDebugLogger::CDebugLogger(const char* endText) : m_EndText(endText ? endText : "") {}

CDebugLogger::CDebugLogger(const wchar_t* endText) : m_EndTextW(endText ? endText : L"") {}

CDebugLogger::~CDebugLogger()
{
    // The end text is finished text, never a format.
    if (!m_EndText.empty())
    {
        AddLog("%s", m_EndText.c_str());
    }
    else if (!m_EndTextW.empty())
    {
        AddLog(L"%ls", m_EndTextW.c_str());
    }
}

void CDebugLogger::SetEndLog(const char* format, ...)
{
    char text[500];
    va_list args;
    va_start(args, format);
    FormatInto(text, sizeof(text), format, args);
    va_end(args);
    m_EndText = text;
}

void CDebugLogger::SetEndLog(const wchar_t* format, ...)
{
    wchar_t text[500];
    va_list args;
    va_start(args, format);
    FormatInto(text, 500, format, args);
    va_end(args);
    m_EndTextW = text;
}

void CDebugLogger::AddLog(const char* format, ...)
{
    LockDebugLog("");
    va_list args;
    va_start(args, format);
    InitErrorLA("", format, args);
    va_end(args);
    AddDebugInfoA("");
    UnlockDebugLog("");
}

void CDebugLogger::AddLog(const wchar_t* format, ...)
{
    LockDebugLog("");
    va_list args;
    va_start(args, format);
    InitErrorLW("", format, args);
    va_end(args);
    AddDebugInfoW("");
    UnlockDebugLog("");
}

} // namespace qorcore
