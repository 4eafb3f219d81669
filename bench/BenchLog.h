#pragma once
// Counts the report lines of every log channel, so that a benchmark can refuse a timed loop that logged (a log line
// costs more than most of the work measured, and a loop that logs is not the game's steady state). The channels
// still echo to the console; their log files go to the counter instead of the disk. Benchmarks only.

#include <atomic>

#include "core/DebugLog.h"
#include "core/LogFileOutput.h"

namespace qorbench
{

class CLogLineCounter
{
public:
    // Starts the three channels on the console, each with a counted log file.
    static void Start()
    {
        static const qorcore::SLogFileOutput output{&Create, &Append};
        qorcore::SetLogFileOutput(&output);
        qorcore::InitAllDebugSystemForConsole();
        for (const char* tag : {"", "S", "V"})
        {
            qorcore::InitDebugSystem(tag, L"bench", L"log.html", false, false, 0.0f);
        }
    }
    // Lines written since Start.
    static int Lines() { return s_Lines.load(); }

private:
    static bool Create(const wchar_t*, const char*) { return true; }
    static bool Append(const wchar_t*, const char*, bool, bool, float, bool)
    {
        ++s_Lines;
        return true;
    }
    static inline std::atomic<int> s_Lines{0};
};

} // namespace qorbench
