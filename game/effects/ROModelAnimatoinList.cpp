#include "effects/ROModelAnimatoinList.h"

CROModelAnimatoinList::CROModelAnimatoinList() = default;

CROModelAnimatoinList::~CROModelAnimatoinList() = default;

bool CROModelAnimatoinList::Render()
{
    return true;
}

int32_t CROModelAnimatoinList::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}

void CROModelAnimatoinList::RestartCurrent() {}
