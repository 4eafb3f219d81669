#include "effects/Lampa.h"

CLampa::CLampa() = default;

CLampa::~CLampa() = default;

bool CLampa::Render()
{
    return true;
}

int32_t CLampa::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
