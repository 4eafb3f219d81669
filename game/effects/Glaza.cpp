#include "effects/Glaza.h"

CGlaza::CGlaza() = default;

CGlaza::~CGlaza() = default;

bool CGlaza::Render()
{
    return true;
}

int32_t CGlaza::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
