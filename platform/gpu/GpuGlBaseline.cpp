#include "gpu/GpuGlBaseline.h"

#include <SDL2/SDL.h>

#include "window/WindowPlatformSdl.h"

namespace qorplatform
{

CGlBaselineContext::CGlBaselineContext(WindowHandle window) : m_Window(window)
{
    SDL_Window* sdlWindow = SdlWindowFromHandle(window);
    if (sdlWindow == nullptr)
    {
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    m_pContext = SDL_GL_CreateContext(sdlWindow);
    if (m_pContext != nullptr)
    {
        SDL_GL_SetSwapInterval(0);
    }
}

CGlBaselineContext::~CGlBaselineContext()
{
    if (m_pContext != nullptr)
    {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_pContext));
    }
}

bool CGlBaselineContext::MakeCurrent()
{
    SDL_Window* sdlWindow = SdlWindowFromHandle(m_Window);
    return sdlWindow != nullptr && m_pContext != nullptr &&
           SDL_GL_MakeCurrent(sdlWindow, static_cast<SDL_GLContext>(m_pContext)) == 0;
}

void CGlBaselineContext::Swap()
{
    if (SDL_Window* sdlWindow = SdlWindowFromHandle(m_Window))
    {
        SDL_GL_SwapWindow(sdlWindow);
    }
}

void* CGlBaselineContext::GetProcAddress(const char* name)
{
    return SDL_GL_GetProcAddress(name);
}

} // namespace qorplatform
