#include "effects/AnimObject3D.h"

CAnimObject3D::CAnimObject3D() = default;

CAnimObject3D::~CAnimObject3D() = default;

bool CAnimObject3D::Render()
{
    return true;
}

int32_t CAnimObject3D::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}

void CAnimObject3D::Play() {}

void CAnimObject3D::PlayOnce() {}

void CAnimObject3D::PlayLoop() {}

void CAnimObject3D::PlayBlend() {}

void CAnimObject3D::PlayBlendLoop() {}
