// The shared scene fixture's own checks, and the program's registration as several CTest entries.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{

// The sharding variable's value, -1 when it is not set (the program started by hand runs every test).
int GlShardVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::atoi(value) : -1;
}

} // namespace

// CTest starts this program as several entries, each with its share: the variables GoogleTest shards by are set,
// and the index lies inside the count.
TEST(MiniGamesGlProgram, EachCTestEntryRunsItsShareOfTheTests)
{
    if (std::getenv("QOR_DATA_ROOT") == nullptr)
    {
        GTEST_SKIP() << "started outside CTest";
    }
    const int total = GlShardVariable("GTEST_TOTAL_SHARDS");
    const int index = GlShardVariable("GTEST_SHARD_INDEX");
    EXPECT_GE(total, 2);
    EXPECT_GE(index, 0);
    EXPECT_LT(index, total);
}
