#pragma once
// The test build runs every benchmark program once as a smoke test (QOR_BENCH_SMOKE set in its environment), each
// benchmark for the shortest time. A benchmark's own fixed minimum time overrides the command line's, so benchmarks
// that need one ask for it through MinTime here, which gives the shortest time in the smoke run.

#include <cstdlib>

namespace qorbench
{

// True in the test build's smoke run.
inline bool IsSmokeRun()
{
    const char* smoke = std::getenv("QOR_BENCH_SMOKE");
    return smoke != nullptr && *smoke != '\0' && *smoke != '0';
}

// `seconds`, or the shortest time in the smoke run.
inline double MinTime(double seconds)
{
    return IsSmokeRun() ? 1e-6 : seconds;
}

} // namespace qorbench
