#include "effects/FirePart.h"

CFirePart::CFirePart() = default;

CFirePart::~CFirePart() = default;

bool CFirePart::Render()
{
    return true;
}

int32_t CFirePart::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
