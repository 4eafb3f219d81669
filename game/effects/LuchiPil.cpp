#include "effects/LuchiPil.h"

CLuchiPil::CLuchiPil()
{
    // Light rays are decoration: the first to stop on a slow device.
    m_ePriority = qorgame::EOP_VERY_LOW;
}

CLuchiPil::~CLuchiPil() = default;

bool CLuchiPil::Render()
{
    return true;
}

int32_t CLuchiPil::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
