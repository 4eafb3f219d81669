#include "effects/MoveMask.h"

CMoveMask::CMoveMask() = default;

CMoveMask::~CMoveMask() = default;

bool CMoveMask::Render()
{
    return true;
}

int32_t CMoveMask::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
