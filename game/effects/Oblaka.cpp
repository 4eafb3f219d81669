#include "effects/Oblaka.h"

COblaka::COblaka() = default;

COblaka::~COblaka() = default;

bool COblaka::Render()
{
    return true;
}

int32_t COblaka::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}

void COblaka::SetAlpha(float alpha)
{
    m_fAlphaMul = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
}

float COblaka::GetAlpha()
{
    return m_fAlphaMul;
}
