#include "effects/ROMoveSpline.h"

CROMoveSpline::CROMoveSpline() = default;

CROMoveSpline::~CROMoveSpline() = default;

bool CROMoveSpline::Render()
{
    return true;
}

int32_t CROMoveSpline::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}

void CROMoveSpline::SetTargetObject(qorgame::CBaseGeometryObject* object)
{
    m_pTargetObject = object;
}

void CROMoveSpline::Play(int32_t) {}
