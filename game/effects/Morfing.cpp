#include "effects/Morfing.h"

CMorfing::CMorfing() = default;

CMorfing::~CMorfing() = default;

bool CMorfing::Render()
{
    return true;
}

int32_t CMorfing::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}

void CMorfing::StartCatchAnimation() {}

void CMorfing::SetMorphTarget(qorgame::CBaseGeometryObject* target, int32_t value)
{
    m_pMorphTarget = target;
    m_iMorphValue = value;
}
