#include "effects/ROOtragenie.h"

CROOtragenie::CROOtragenie() = default;

CROOtragenie::~CROOtragenie() = default;

bool CROOtragenie::Render()
{
    return true;
}

int32_t CROOtragenie::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
