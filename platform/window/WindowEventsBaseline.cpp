#include "window/WindowEventsBaseline.h"

#include <SDL2/SDL.h>

namespace qorplatform
{

int PollEventsBaseline()
{
    int taken = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        ++taken;
    }
    return taken;
}

} // namespace qorplatform
