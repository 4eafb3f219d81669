#include "effects/RORain.h"

CRORain::CRORain() = default;

CRORain::~CRORain() = default;

bool CRORain::Render()
{
    return true;
}

int32_t CRORain::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
