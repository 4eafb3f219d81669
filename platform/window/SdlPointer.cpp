#include "window/SdlPointer.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <cstring>

namespace qorplatform
{

namespace
{
// SDL's mouse is one for the process, so is what is known of it. Set on the thread that queues the event.
std::atomic<bool> g_sdlPointerPlaced{false};
std::atomic<ScreenPointerReader> g_screenPointerReader{nullptr};

bool ReadDriverScreenPointer(int& x, int& y)
{
    // Only x11 reads the pointer outside SDL's own events; elsewhere SDL's global answer is its window state.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0)
    {
        return false;
    }
    SDL_GetGlobalMouseState(&x, &y);
    return true;
}
} // namespace

void NoteSdlPointerEvent(const SDL_Event& event)
{
    if (event.type == SDL_MOUSEMOTION)
    {
        g_sdlPointerPlaced.store(true, std::memory_order_release);
    }
}

void ForgetSdlPointer()
{
    g_sdlPointerPlaced.store(false, std::memory_order_release);
}

bool IsSdlPointerPlaced()
{
    return g_sdlPointerPlaced.load(std::memory_order_acquire);
}

bool SdlPointerBeforeFirstMotion(SDL_Window* window, int& x, int& y)
{
    if (window == nullptr || IsSdlPointerPlaced())
    {
        return false;
    }
    ScreenPointerReader reader = g_screenPointerReader.load(std::memory_order_acquire);
    int sx = 0, sy = 0;
    if (!(reader != nullptr ? reader(sx, sy) : ReadDriverScreenPointer(sx, sy)))
    {
        return false;
    }
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window, &wx, &wy);
    x = sx - wx;
    y = sy - wy;
    return true;
}

void SetScreenPointerReader(ScreenPointerReader reader)
{
    g_screenPointerReader.store(reader, std::memory_order_release);
}

} // namespace qorplatform
