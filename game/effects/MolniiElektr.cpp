#include "effects/MolniiElektr.h"

CMolniiElektr::CMolniiElektr() = default;

CMolniiElektr::~CMolniiElektr() = default;

bool CMolniiElektr::Render()
{
    return true;
}

int32_t CMolniiElektr::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
