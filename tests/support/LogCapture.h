#pragma once
// Captures standard output (where the console log channels write) from construction until Text(), called once.
// Pair it with qorcore::InitAllDebugSystemForConsole() so reports reach the console.
//
// GoogleTest prints a failed assertion to standard output too, so while a capture is open its report would land in
// the capture and vanish with it; the test programs' main installs a listener that writes failures to standard
// error while `OpenLogCaptures()` is above zero.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <sstream>
#include <string>

namespace qortest
{

// How many captures of standard output are open in this process.
inline int& OpenLogCaptures()
{
    static int open = 0;
    return open;
}

class LogCapture
{
public:
    LogCapture()
    {
        ::testing::internal::CaptureStdout();
        ++OpenLogCaptures();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture()
    {
        if (!m_bDone)
        {
            Text();
        }
    }
    std::string Text()
    {
        m_bDone = true;
        --OpenLogCaptures();
        return ::testing::internal::GetCapturedStdout();
    }

private:
    bool m_bDone = false;
};

// How often a log (or any text) holds a phrase, each occurrence counted once and none overlapping the one before; an
// empty phrase is held nowhere.
inline size_t CountOf(const std::string& log, const std::string& phrase)
{
    if (phrase.empty())
    {
        return 0;
    }
    size_t count = 0;
    for (size_t at = log.find(phrase); at != std::string::npos; at = log.find(phrase, at + phrase.size()))
    {
        ++count;
    }
    return count;
}

// The lines of a log that report a fault: an error, or a sound, model or picture that did not load or was not found.
inline std::string ErrorLines(const std::string& log)
{
    std::istringstream lines(log);
    std::string line, errors;
    while (std::getline(lines, line))
    {
        std::string lower = line;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower.find("error") != std::string::npos || lower.find("no load") != std::string::npos ||
            lower.find("not find") != std::string::npos || lower.find("not exist") != std::string::npos)
        {
            errors += line + "\n";
        }
    }
    return errors;
}

} // namespace qortest
