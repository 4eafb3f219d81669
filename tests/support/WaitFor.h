#pragma once
// Waiting for what another thread makes true. A test that sleeps a fixed time and then counts depends on how fast
// the machine is; one that waits for the condition passes on a busy machine and under the thread sanitizer alike,
// and on a quiet one returns as soon as the condition holds. The deadline only ends a wait for something that
// never comes.

#include <chrono>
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

} // namespace qortest
