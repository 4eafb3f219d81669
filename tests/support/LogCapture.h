#pragma once
// Captures standard output (where the console log channels write) from construction until Text(), called once.
// Pair it with qorcore::InitAllDebugSystemForConsole() so reports reach the console.

#include <gtest/gtest.h>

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

} // namespace qortest
