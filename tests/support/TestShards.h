#pragma once
// The check a test program registered as several CTest entries (qor_add_test's SHARDS) makes of itself: the
// variables GoogleTest shards by are set, and the entry's index lies inside the count.

#include <gtest/gtest.h>

#include <cstdlib>

namespace qortest
{

// The sharding variable's value, -1 when it is not set.
inline int ShardVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::atoi(value) : -1;
}

// Skipped when the program was started by hand (it then runs every test).
inline void ExpectRunAsCTestShard()
{
    if (std::getenv("QOR_DATA_ROOT") == nullptr)
    {
        GTEST_SKIP() << "started outside CTest";
    }
    const int total = ShardVariable("GTEST_TOTAL_SHARDS");
    const int index = ShardVariable("GTEST_SHARD_INDEX");
    EXPECT_GE(total, 2);
    EXPECT_GE(index, 0);
    EXPECT_LT(index, total);
}

} // namespace qortest
