#include "effects/ROAnimTextureLoop.h"

CROAnimTextureLoop::CROAnimTextureLoop() = default;

CROAnimTextureLoop::~CROAnimTextureLoop() = default;

bool CROAnimTextureLoop::Render()
{
    return true;
}

int32_t CROAnimTextureLoop::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
