#include "effects/Meduza.h"

CMeduza::CMeduza() = default;

CMeduza::~CMeduza() = default;

bool CMeduza::Render()
{
    return true;
}

int32_t CMeduza::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
