#include "app/EmptyCursor.h"

#include "objects/BaseObjectCursor.h"
#include "objects/ObjectRenderSystem.h"

namespace
{
void RenderFrames(const std::vector<std::shared_ptr<qorgame::CBaseObjectCursor>>& frames)
{
    for (const auto& frame : frames)
    {
        frame->Render();
    }
}
} // namespace

bool CEmptyCursor::Render()
{
    if (!m_Visible || m_RenderCursors.empty())
    {
        return true;
    }
    qorcore::CBaseRenderSystem* rs = qorgame::GetObjectRenderSystem();
    rs->SetGlobalZEnable(false, false);
    for (auto it = m_RenderCursors.rbegin(); it != m_RenderCursors.rend(); ++it)
    {
        const SCursor& cursor = **it;
        if (m_WindowsCursor)
        {
            RenderFrames(!cursor.m_SysFrames.empty() ? cursor.m_SysFrames : cursor.m_Frames);
        }
        else
        {
            RenderFrames(!cursor.m_Frames.empty() ? cursor.m_Frames : cursor.m_SysFrames);
        }
    }
    rs->SetGlobalZEnable(true, false);
    return true;
}

void CEmptyCursor::UpdatePosition()
{
    m_InWindow = true;
    UpdateRenderPositionPr();
}

void CEmptyCursor::SetPosition2D(const qormath::Vec2<float>& position, bool)
{
    if (qorgame::GetObjectRenderSystem() != nullptr)
    {
        m_RenderPosition = position;
        UpdatePosition();
    }
}

CEmptyCursor::~CEmptyCursor()
{
    Release(0);
}
