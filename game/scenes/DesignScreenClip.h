#pragma once
// A scene that moves its own camera (a zoom, a pan, a perspective walk) draws past the edges of its picture, which
// is the design screen (1366 x 768 units round the scene's origin). While this guard lives, drawing is clipped to
// that rectangle as the flat camera shows it, so a window of another shape keeps the black bands beyond the picture
// that every other scene leaves; the panel and the windows, drawn after the scene, are not clipped. Main thread only.

#include "app/AppGlobals.h"
#include "render/BaseRenderSystem.h"

class CDesignScreenClip
{
public:
    // Takes the clip under the current view and projection: construct it while the flat camera is set.
    CDesignScreenClip()
    {
        m_pRender = qorcore::GetRenderSystem();
        if (m_pRender == nullptr)
        {
            return;
        }
        const float halfWidth = MinViewWidth / 2.0f;
        const float halfHeight = MinViewHeight / 2.0f;
        qormath::AABBox3<float> screen;
        screen.vMin = qormath::Vec3<float>(-halfWidth, -1.0f, -halfHeight);
        screen.vMax = qormath::Vec3<float>(halfWidth, 1.0f, halfHeight);
        m_pRender->SetClipBox(&screen);
    }
    ~CDesignScreenClip()
    {
        if (m_pRender != nullptr)
        {
            m_pRender->SetClipBox(nullptr);
        }
    }
    CDesignScreenClip(const CDesignScreenClip&) = delete;
    CDesignScreenClip& operator=(const CDesignScreenClip&) = delete;

private:
    qorcore::CBaseRenderSystem* m_pRender = nullptr;
};
