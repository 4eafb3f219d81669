#include "app/LoadProgressHost.h"

namespace
{
CLoadProgressHost* g_pHost = nullptr;
}

void SetLoadProgressHost(CLoadProgressHost* host)
{
    g_pHost = host;
}

CLoadProgressHost* GetLoadProgressHost()
{
    return g_pHost;
}
