#pragma once
// Facts about the process and the machine that the engine reports.

#include <cstdint>
#include <string>

namespace qorplatform
{

struct ProcessMemory
{
    uint64_t residentBytes = 0;     // current resident set (working set)
    uint64_t peakResidentBytes = 0; // peak resident set
};

// True when the process's memory counters can be read on this system.
bool ProcessMemoryAvailable();
// Reads the process's current and peak resident set; false when the counters cannot be read.
bool ReadProcessMemory(ProcessMemory& out);

// Whether a process of this id exists on the machine (one of another user counts). A process that has ended but was
// not yet waited for counts as well; ids of 0 or less are never a process.
bool IsProcessRunning(long pid);

// The architecture this program was built for, and the one the machine runs, in the names the log header uses
// ("Win32" for 32-bit x86, "Win64" for 64-bit x86, "ARMWin32", "ARMWin64", "Unknown").
const char* BuildArchitectureName();
const char* MachineArchitectureName();

} // namespace qorplatform
