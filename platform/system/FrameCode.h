#pragma once
// Marks a function that the game runs on every frame, even an idle one: the message pump, the input and device
// updates, the frame's bookkeeping and the render system's frame. The compiler optimises it as hot code and places
// it beside the other frame code, so one frame's code shares cache lines and pages instead of being spread over
// the whole library (an idle frame touches a hundred small functions; scattered, they cost more in instruction
// cache misses than in instructions).
#define QOR_FRAME_CODE __attribute__((hot))
