#include "effects/LuchiPil.h"

CLuchiPil::CLuchiPil() = default;

CLuchiPil::~CLuchiPil() = default;

bool CLuchiPil::Render()
{
    return true;
}

int32_t CLuchiPil::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
