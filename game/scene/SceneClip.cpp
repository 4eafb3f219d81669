#include "scene/SceneClip.h"

#include "app/AppGlobals.h"
#include "objects/BaseGeometryObject.h"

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
        m_pRender->SetClip(m_Found);
    }
}

void CSceneClip::Set(const qormath::AABBox3<float>& box)
{
    qorcore::CBaseRenderSystem* rs = qorcore::GetRenderSystem();
    if (rs == nullptr)
    {
        return;
    }
    const qorcore::SClipPixels found = rs->GetClip();
    if (rs->SetClipBox(&box))
    {
        m_pRender = rs;
        m_Found = found;
    }
}
