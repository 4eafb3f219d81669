#include "effects/MaxAnim.h"

CMaxAnim::CMaxAnim() = default;

CMaxAnim::~CMaxAnim() = default;

bool CMaxAnim::Render()
{
    return true;
}

int32_t CMaxAnim::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}

void CMaxAnim::SetTargetObject(qorgame::CBaseGeometryObject* object)
{
    m_pTargetObject = object;
}

void CMaxAnim::SetPlayMode(int32_t mode)
{
    m_iPlayMode = mode;
}

void CMaxAnim::SetRenderTarget(uint8_t flag)
{
    m_bRenderTarget = flag;
}

void CMaxAnim::RenderTruncateTexture() {}
