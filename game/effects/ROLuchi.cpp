#include "effects/ROLuchi.h"

CROLuchi::CROLuchi() = default;

CROLuchi::~CROLuchi() = default;

bool CROLuchi::Render()
{
    return true;
}

int32_t CROLuchi::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
