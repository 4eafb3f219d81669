#include "effects/ROBliki.h"

CROBliki::CROBliki() = default;

CROBliki::~CROBliki() = default;

bool CROBliki::Render()
{
    return true;
}

int32_t CROBliki::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
