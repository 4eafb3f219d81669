#pragma once
// The window events a plain SDL program takes every frame, for the benchmarks' baselines: SDL's queue pumped and
// polled until it is empty, as SDL's usual frame loop does. Nothing in the engine uses it. Main thread only.

namespace qorplatform
{

// Polls SDL's event queue empty, dropping what it takes; returns how many events it took.
int PollEventsBaseline();

} // namespace qorplatform
