#include "scene/SceneClip.h"

#include "app/AppGlobals.h"
#include "objects/BaseGeometryObject.h"
#include "render/BaseRenderSystem.h"

CSceneClip::CSceneClip(const qormath::AABBox3<float>& box)
{
    Set(box);
}

CSceneClip::CSceneClip(qorgame::CBaseGeometryObject* model)
{
    if (model != nullptr)
    {
        Set(model->GetAABBox(qorgame::kBoxDrawn));
    }
}

CSceneClip CSceneClip::DesignScreen()
{
    const float halfWidth = MinViewWidth / 2.0f;
    const float halfHeight = MinViewHeight / 2.0f;
    qormath::AABBox3<float> screen;
    screen.vMin = qormath::Vec3<float>(-halfWidth, -1.0f, -halfHeight);
    screen.vMax = qormath::Vec3<float>(halfWidth, 1.0f, halfHeight);
    return CSceneClip(screen);
}

CSceneClip::~CSceneClip()
{
    if (m_pRender != nullptr)
    {
        m_pRender->SetClipBox(nullptr);
    }
}

void CSceneClip::Set(const qormath::AABBox3<float>& box)
{
    qorcore::CBaseRenderSystem* rs = qorcore::GetRenderSystem();
    if (rs != nullptr && rs->SetClipBox(&box))
    {
        m_pRender = rs;
    }
}
