#pragma once
// The engine's random generator: values 0 to 32767, the range every caller divides by.

namespace qorcore
{

constexpr int kRandMax = 32767;

// The next value, 0 to 32767 (state x 214013 + 2531011, bits 16 to 30 of the new state).
int Rand();

// Restarts the sequence; the program seeds it once from the clock.
void SeedRand(unsigned seed);

} // namespace qorcore
