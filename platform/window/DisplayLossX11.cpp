// The end of the program when the X display connection is lost. Apart from the other sources of the folder: Xlib's
// header defines names (None, Status, Bool) that the window layer's own types use.

#include <unistd.h>

#include <atomic>

#include "window/SessionWatch.h"
#include "window/WindowPlatform.h"

// Last, so that its macros meet none of the layer's names.
#include <X11/Xlib.h>

namespace qorplatform
{

namespace
{
std::atomic<DisplayLostHandler> g_displayLostHandler{nullptr};
bool g_bWatchingDisplay = false;
XIOErrorHandler g_previousIoErrorHandler = nullptr;
XErrorHandler g_previousErrorHandler = nullptr;

// Xlib calls this once the connection is gone; when it returned, Xlib would end the process with exit() itself (its
// default does, and a program that went on would find every later call failing). So the program's own end runs here
// and the process ends without returning: the handler saves without the window system, and nothing that needs the
// display (the release of the window, its context, its textures) runs at all. A loss during the handler (a call
// that reached Xlib again) ends at once.
[[noreturn]] void EndForDisplay(const char* line, size_t length)
{
    static std::atomic<bool> ending{false};
    if (!ending.exchange(true))
    {
        (void)!write(STDERR_FILENO, line, length);
        if (DisplayLostHandler handler = g_displayLostHandler.load())
        {
            handler();
        }
    }
    _exit(kDisplayLostExitCode);
}

int OnDisplayLost(Display*)
{
    static const char kLine[] = "The connection to the display is lost: the program ends.\n";
    EndForDisplay(kLine, sizeof(kLine) - 1);
}

// A request the server refused that no one waited for (SDL and the GL driver catch the ones they expect with handlers
// of their own around their calls, and put this one back after): Xlib's default prints it and calls exit(), and the
// usual cause is the program's window destroyed under it. The same end as a lost connection, without a request to
// the server (none may be made from here).
int OnRequestRefused(Display*, XErrorEvent*)
{
    static const char kLine[] = "The display refused a request of the program: the program ends.\n";
    EndForDisplay(kLine, sizeof(kLine) - 1);
}
} // namespace

void SetDisplayLostHandler(DisplayLostHandler handler)
{
    g_displayLostHandler.store(handler);
}

void WatchDisplayLoss()
{
    if (!g_bWatchingDisplay)
    {
        g_previousIoErrorHandler = XSetIOErrorHandler(&OnDisplayLost);
        g_previousErrorHandler = XSetErrorHandler(&OnRequestRefused);
        g_bWatchingDisplay = true;
    }
}

void UnwatchDisplayLoss()
{
    if (g_bWatchingDisplay)
    {
        XSetIOErrorHandler(g_previousIoErrorHandler);
        XSetErrorHandler(g_previousErrorHandler);
        g_bWatchingDisplay = false;
    }
}

} // namespace qorplatform
