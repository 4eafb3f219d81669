#include "effects/ROSimpleDerevo.h"

CROSimpleDerevo::CROSimpleDerevo() = default;

CROSimpleDerevo::~CROSimpleDerevo() = default;

bool CROSimpleDerevo::Render()
{
    return true;
}

int32_t CROSimpleDerevo::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
