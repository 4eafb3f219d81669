#pragma once
// Waiting for what another thread makes true. A test that sleeps a fixed time and then counts depends on how fast
// the machine is; one that waits for the condition passes on a busy machine and under the thread sanitizer alike,
// and on a quiet one returns as soon as the condition holds. The deadline only ends a wait for something that
// never comes.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace qortest
{

// Long enough for any condition a test waits for on a loaded machine under the slowest sanitizer.
constexpr std::chrono::seconds kGenerousDeadline{60};

// Whether `condition` became true before the deadline; polled every few milliseconds.
template <typename F> bool WaitFor(F condition, std::chrono::milliseconds deadline = kGenerousDeadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= end)
        {
            return condition();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The bound of a wait made of passes (frames of the program) for a state that something running in real time brings
// about, such as a clip the video worker decodes: wide enough for a machine several times busier than CI's under the
// sanitizer.
constexpr std::chrono::seconds kRealTimeDeadline{120};

// Passes until `done` holds, for a state that something running in real time brings about. How many passes that
// takes depends on the machine's load (a pass that is not drawn goes by in a millisecond or two), so the bound is in
// wall time, and after each pass the thread yields to any other that is ready to run (the clip's worker). A fixed
// pause there instead (1 ms) cost every GL test about half a second of idle time and timer wake-ups, while how many
// passes a wait takes hardly moves: the clips the tests wait for mostly go by with the game's clock. `pass` runs one
// pass and answers false when no more can run (the program's loop ended). When the wait gives up, the failure names
// the state waited for (`state`), how long and how many passes it waited, and what there was instead (`seen()`).
template <typename Pass, typename Done, typename Seen>
::testing::AssertionResult PassesUntil(const std::string& state, Pass pass, Done done, Seen seen,
                                       std::chrono::milliseconds deadline = kRealTimeDeadline)
{
    const auto start = std::chrono::steady_clock::now();
    int passes = 0;
    while (!done())
    {
        const auto waited = std::chrono::steady_clock::now() - start;
        if (waited >= deadline)
        {
            return ::testing::AssertionFailure()
                   << "waited " << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() << " ms ("
                   << passes << " passes) for " << state << "; saw " << seen();
        }
        if (!pass())
        {
            return ::testing::AssertionFailure()
                   << "the passes ended after " << passes << " while waiting for " << state << "; saw " << seen();
        }
        ++passes;
        std::this_thread::yield();
    }
    return ::testing::AssertionSuccess();
}

} // namespace qortest
