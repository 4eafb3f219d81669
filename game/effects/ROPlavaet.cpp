#include "effects/ROPlavaet.h"

CROPlavaet::CROPlavaet() = default;

CROPlavaet::~CROPlavaet() = default;

bool CROPlavaet::Render()
{
    return true;
}

int32_t CROPlavaet::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
