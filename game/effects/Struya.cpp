#include "effects/Struya.h"

CStruya::CStruya() = default;

CStruya::~CStruya() = default;

bool CStruya::Render()
{
    return true;
}

int32_t CStruya::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
