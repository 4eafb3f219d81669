#include "app/AppGameLink.h"

namespace
{
AppGameMaker g_maker = nullptr;
}

void SetAppGameMaker(AppGameMaker maker)
{
    g_maker = maker;
}

AppGameMaker GetAppGameMaker()
{
    return g_maker;
}
