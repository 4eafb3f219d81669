#pragma once
// The loading run's progress points. Every point's time from the tracker's start is recorded; at the end of a run
// the list goes into "progressInfo" in the per-user folder, and the next run shows point i at the share of the
// total time at which point i was reached the last time. Without a usable file the share follows a curve of the
// elapsed time. The file has no header: one little-endian 32-bit float a point, in order; an empty file is valid.
// Main thread only.

#include <string>
#include <vector>

#include "core/Timer.h"

namespace qorfile
{
class CBaseFile;
}

// True at program start; cleared when the progress file is found in the per-user folder (the game reports a first
// launch from it).
extern bool g_bFirstLaunch;

class CProgressTracker
{
public:
    // The file's name in either folder.
    static constexpr const wchar_t* kFileName = L"progressInfo";
    // From this many points on, a save warns (and still writes them all).
    static constexpr size_t kManyPoints = 201;

    // Reads the previous run from the per-user folder, else from the program folder, and starts the clock.
    void Begin();
    // Appends the file's values to the previous times up to its end or to the first value that is cut short.
    void ReadTimes(qorfile::CBaseFile& file);
    // One progress point: records its time and answers the fraction of the bar it stands for (0 to 1), or -1 when
    // it came within 0.01 s of the last point that gave one.
    float TakePoint();
    // Writes this run's times into the per-user file; nothing when no point was taken. Failures are warnings.
    void Save();

    const std::vector<float>& GetPrevTimes() const { return m_arPrevTimes; }
    const std::vector<float>& GetTimes() const { return m_arTimes; }
    bool HasPrevious() const { return m_bHasPrevious; }
    float GetPrevTotal() const { return m_fPrevTotal; }

private:
    // Opens the file in `folder` for reading and reads it; false when it is not there.
    bool ReadFrom(const std::wstring& folder);

    qorcore::CTimerWinClassic m_timer;
    std::vector<float> m_arPrevTimes;
    std::vector<float> m_arTimes;
    bool m_bHasPrevious = false;
    bool m_bRecorded = false;
    int m_iIndex = 0;
    float m_fPrevTotal = 5.0f;
    float m_fStartTime = 0.0f;
    float m_fLastTime = 0.0f;
};
