#pragma once
// One log channel: console echo and the channel's log file, with counts that suspend parts of the output.

#include <atomic>

#include "core/Error.h"

namespace qorcore
{

class CLockWriteLog;
class CLockWriteSystemLog;
class CLockWriteFileLog;

// The colour a line is written in, chosen by the writer.
enum class ELogColour
{
    Black,
    Red,
    Orange,
    Green,
};

class CDebugSystem
{
public:
    static constexpr int kPathSize = 260;
    static constexpr int kTextSize = 1000;

    CDebugSystem();
    explicit CDebugSystem(const wchar_t* fileName);
    CDebugSystem(const CDebugSystem& other);
    CDebugSystem& operator=(const CDebugSystem& other);
    ~CDebugSystem();

    // The log file.
    void SetSaveDirectory(const wchar_t* folder);
    void InitLog(const wchar_t* fileName, bool useWriteCache, bool cacheFlag, float cacheTime);
    void InitHtmlLog(const wchar_t* fileName);
    void StopLogging();
    unsigned long GetMemoryUsage();
    void LogMemoryUsage();

    void SetOutputToConsole(bool on) { m_bOutputToConsole = on; }
    bool GetOutputToConsole() const { return m_bOutputToConsole; }

    // Writers. Plain and W forms work on wide text, A forms on narrow (UTF-8) text.
    void Message(const wchar_t* text);
    void MessageW(const wchar_t* text);
    void MessageA(const char* text);
    void Message(CError& error);
    void MessageA(CError& error);
    void MessageW(CError& error);
    void Info(const wchar_t* format, ...);
    void InfoW(const wchar_t* format, ...);
    void InfoA(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Info(CError& error);
    void InfoA(CError& error);
    void InfoW(CError& error);
    void Error(const wchar_t* format, ...);
    void ErrorW(const wchar_t* format, ...);
    void ErrorA(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Error(CError& error);
    void ErrorA(CError& error);
    void ErrorW(CError& error);
    void Warning(const wchar_t* format, ...);
    void WarningW(const wchar_t* format, ...);
    void WarningA(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Warning(CError& error);
    void WarningA(CError& error);
    void WarningW(CError& error);
    void LineBreak();

    const wchar_t* GetFilePath() const { return m_szFilePath; }
    const wchar_t* GetSaveDirectory() const { return m_szSaveDirectory; }
    bool IsFileActive() const { return m_bFileActive; }
    int GetDisableLogCount() const { return m_iDisableLog.load(); }
    int GetDisableSystemLogCount() const { return m_iDisableSystemLog.load(); }
    int GetDisableFileLogCount() const { return m_iDisableFileLog.load(); }

protected:
    void AddRefDisableLog() { ++m_iDisableLog; }
    void AddRefDisableSystemLog() { ++m_iDisableSystemLog; }
    void AddRefDisableFileLog() { ++m_iDisableFileLog; }
    void DelRefDisableLog() { --m_iDisableLog; }
    void DelRefDisableSystemLog() { --m_iDisableSystemLog; }
    void DelRefDisableFileLog() { --m_iDisableFileLog; }

private:
    friend class CLockWriteLog;
    friend class CLockWriteSystemLog;
    friend class CLockWriteFileLog;

    template <typename Ch>
    void Write(const Ch* text, const Ch* prefix, bool prefixInFile, ELogColour colour, const Ch* file, int line);
    void WriteConsole(const wchar_t* text);
    void WriteConsole(const char* text);
    // Appends one line of the log file in the given colour; a null text appends a bare line feed.
    void AppendFileLine(const wchar_t* text, ELogColour colour);
    void AppendFileLine(const char* text, ELogColour colour);
    // Writes the header first when it is still owed, then `text` (null: nothing more), through the installed output;
    // false when a step failed. The calling thread counts as inside a log file's output meanwhile, and the caller's
    // errno is kept.
    bool WriteFile(const char* text, bool closeNow);
    // Tells the standard error once when the file stops taking lines, and once when it takes them again.
    void NoteFileResult(bool written, int error);
    // While a thread writes a log file through the files layer, every report it makes (the files layer's own, about
    // that very file) is dropped: written into a log that cannot be written, it would fail and report again without
    // end.
    static bool InsideLogFileOutput();

    wchar_t m_szFilePath[kPathSize];
    wchar_t m_szSaveDirectory[kPathSize];
    bool m_bFileActive = false;
    // The file's header has not been written yet (its creation failed): the next line tries it first.
    bool m_bHeaderOwed = false;
    // The last write of the file failed; the standard error has been told.
    std::atomic<bool> m_bFileFailing{false};
    std::atomic<int> m_iDisableLog{0};
    std::atomic<int> m_iDisableSystemLog{0};
    std::atomic<int> m_iDisableFileLog{0};
    bool m_bUseWriteCache = false;
    bool m_bCacheFlag = false;
    float m_fCacheTime = 0.0f;
    bool m_bOutputToConsole = false;
};

} // namespace qorcore
