#include "effects/MaxAnim2.h"

CMaxAnim2::CMaxAnim2() = default;

CMaxAnim2::~CMaxAnim2() = default;

bool CMaxAnim2::Render()
{
    return true;
}

int32_t CMaxAnim2::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}

void CMaxAnim2::SetTargetObject(qorgame::CBaseGeometryObject* object, int32_t, bool)
{
    m_pTargetObject = object;
}

void CMaxAnim2::Play(int32_t, int32_t, bool, bool) {}

void CMaxAnim2::SetMode(int32_t mode)
{
    m_iMode = mode;
}

void CMaxAnim2::SetFrame(int32_t frame)
{
    m_iFrame = frame;
}

void CMaxAnim2::RenderTruncateTexture() {}

void CMaxAnim2::SetModelTexture(int32_t, int32_t, const qorcore::CTexture&) {}
