#include "effects/ROMolnia.h"

CROMolnia::CROMolnia() = default;

CROMolnia::~CROMolnia() = default;

bool CROMolnia::Render()
{
    return true;
}

int32_t CROMolnia::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
