#include "effects/ROListopad.h"

CROListopad::CROListopad() = default;

CROListopad::~CROListopad() = default;

bool CROListopad::Render()
{
    return true;
}

int32_t CROListopad::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
