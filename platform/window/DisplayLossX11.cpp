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

// Xlib calls this once the connection is gone; when it returned, Xlib would end the process with exit() itself (its
// default does, and a program that went on would find every later call failing). So the program's own end runs here
// and the process ends without returning: the handler saves without the window system, and nothing that needs the
// display (the release of the window, its context, its textures) runs at all. A loss during the handler (a call
// that reached Xlib again) ends at once.
int OnDisplayLost(Display*)
{
    static std::atomic<bool> ending{false};
    if (!ending.exchange(true))
    {
        static const char kLine[] = "The connection to the display is lost: the program ends.\n";
        (void)!write(STDERR_FILENO, kLine, sizeof(kLine) - 1);
        if (DisplayLostHandler handler = g_displayLostHandler.load())
        {
            handler();
        }
    }
    _exit(kDisplayLostExitCode);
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
        g_bWatchingDisplay = true;
    }
}

void UnwatchDisplayLoss()
{
    if (g_bWatchingDisplay)
    {
        XSetIOErrorHandler(g_previousIoErrorHandler);
        g_bWatchingDisplay = false;
    }
}

} // namespace qorplatform
