#pragma once
// Captures standard output (where the console log channels write) from construction until Text(), called once.
// Pair it with qorcore::InitAllDebugSystemForConsole() so reports reach the console.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>

namespace qortest
{

class LogCapture
{
public:
    LogCapture() { ::testing::internal::CaptureStdout(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture()
    {
        if (!m_bDone)
        {
            ::testing::internal::GetCapturedStdout();
        }
    }
    std::string Text()
    {
        m_bDone = true;
        return ::testing::internal::GetCapturedStdout();
    }

private:
    bool m_bDone = false;
};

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
