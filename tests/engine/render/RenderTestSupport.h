#pragma once
// Shared pieces of the render manager tests: console log channels and a capture of what they print.

#include <gtest/gtest.h>

#include <string>

#include "core/DebugLog.h"

namespace rendertest
{

// Every test starts with fresh console channels, so reports can be read from standard output.
class LoggedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
    }
    void TearDown() override { qorcore::DestroyGlobalDebugLogs(); }
};

// Captures standard output from construction until Text() (called once).
class LogCapture
{
public:
    LogCapture() { ::testing::internal::CaptureStdout(); }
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

} // namespace rendertest
