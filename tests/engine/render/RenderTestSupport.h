#pragma once
// Shared pieces of the render manager tests: console log channels and a capture of what they print.

#include <gtest/gtest.h>

#include <string>

#include "core/DebugLog.h"
#include "support/LogCapture.h"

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

using LogCapture = qortest::LogCapture;

} // namespace rendertest
