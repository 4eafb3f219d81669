#include "effects/Blesk.h"

CBlesk::CBlesk() = default;

CBlesk::~CBlesk() = default;

bool CBlesk::Render()
{
    return true;
}

int32_t CBlesk::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
