#include "window/SessionWatch.h"

#include <signal.h>

namespace qorplatform
{

namespace
{
volatile sig_atomic_t g_hangup = 0;
bool g_bWatchingHangup = false;

void OnHangup(int)
{
    // Only a flag, as SDL's handlers of the other two signals: the pump turns it into the session's quit request.
    g_hangup = 1;
}
} // namespace

void WatchHangup()
{
    if (g_bWatchingHangup)
    {
        return;
    }
    struct sigaction current = {};
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
    {
        return;
    }
    struct sigaction action = {};
    action.sa_handler = &OnHangup;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    g_bWatchingHangup = sigaction(SIGHUP, &action, nullptr) == 0;
}

void UnwatchHangup()
{
    if (!g_bWatchingHangup)
    {
        return;
    }
    struct sigaction current = {};
    if (sigaction(SIGHUP, nullptr, &current) == 0 && current.sa_handler == &OnHangup)
    {
        struct sigaction action = {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        sigaction(SIGHUP, &action, nullptr);
    }
    g_bWatchingHangup = false;
}

bool TakeHangup()
{
    if (g_hangup == 0)
    {
        return false;
    }
    g_hangup = 0;
    return true;
}

} // namespace qorplatform
