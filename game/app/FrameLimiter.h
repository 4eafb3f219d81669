#pragma once
// The frame limiter: a ticker thread that sets LimiterEvent once every LimiterInterval milliseconds, on which the
// main loop waits before a frame that is not already late. The ticker shares only the interval (atomic) and the
// event with the main thread; the main thread makes the event before the ticker and lets it go only after the
// ticker has ended. The values themselves are in AppGlobals.h.

#include <cstdint>

// Restarts LimiterTimer and sets the interval to 1000 / fps milliseconds (0 for 0 frames a second). A running
// limiter keeps its thread; 0 stops the ticker (waiting for it to end) and then lets the event go. When the
// ticker cannot be started the event goes too, so the loop never waits for a tick that will not come.
void SetFpsLimit(uint32_t fps);

// The ticker's body: sleeps the interval, sets the event, until the interval is 0.
void FpsTickerThread();
