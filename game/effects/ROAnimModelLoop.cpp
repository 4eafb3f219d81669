#include "effects/ROAnimModelLoop.h"

CROAnimModelLoop::CROAnimModelLoop() = default;

CROAnimModelLoop::~CROAnimModelLoop() = default;

bool CROAnimModelLoop::Render()
{
    return true;
}

int32_t CROAnimModelLoop::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}

void CROAnimModelLoop::Start(bool) {}
