#include "effects/Fire.h"

CFire::CFire() = default;

CFire::~CFire() = default;

bool CFire::Render()
{
    return true;
}

int32_t CFire::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
