#include "effects/AnimTexture3D.h"

CAnimTexture3D::CAnimTexture3D() = default;

CAnimTexture3D::~CAnimTexture3D() = default;

bool CAnimTexture3D::Render()
{
    return true;
}

int32_t CAnimTexture3D::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}
