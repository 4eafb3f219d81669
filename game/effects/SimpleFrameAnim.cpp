#include "effects/SimpleFrameAnim.h"

CSimpleFrameAnim::CSimpleFrameAnim() = default;

CSimpleFrameAnim::~CSimpleFrameAnim() = default;

bool CSimpleFrameAnim::Render()
{
    return true;
}

int32_t CSimpleFrameAnim::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}

void CSimpleFrameAnim::PlayOperation(int32_t) {}

void CSimpleFrameAnim::Stop(int32_t, int32_t) {}
