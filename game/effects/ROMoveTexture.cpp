#include "effects/ROMoveTexture.h"

CROMoveTexture::CROMoveTexture() = default;

CROMoveTexture::~CROMoveTexture() = default;

bool CROMoveTexture::Render()
{
    return true;
}

int32_t CROMoveTexture::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}

void CROMoveTexture::Start(bool) {}
