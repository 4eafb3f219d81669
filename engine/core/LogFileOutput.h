#pragma once
// How a log channel reaches its file. The files layer installs the real output when the library loads; without
// it (a program that links only the core), channels echo to the console and write no file.

namespace qorcore
{

struct SLogFileOutput
{
    // Creates (or empties) the file and writes `text` into it; false when the file could not be created or written.
    // Both are called with the calling thread marked as inside a log's output: the reports the files layer makes
    // meanwhile (about this very file) are dropped, never written into it.
    bool (*create)(const wchar_t* path, const char* text);
    // Appends `text`. With the write cache the file is closed into the cache with the flag and delay, unless
    // `closeNow`, which writes it out at once; false when the file could not be opened, or its close (which writes
    // the line) failed.
    bool (*append)(const wchar_t* path, const char* text, bool useWriteCache, bool cacheFlag, float cacheTime,
                   bool closeNow);
};

void SetLogFileOutput(const SLogFileOutput* output);
const SLogFileOutput* GetLogFileOutput();

} // namespace qorcore
