#pragma once
// While a guard lives, the draws that follow keep inside a box of the scene's space as the current view and
// projection show it (the render system's SetClipBox): a region's view inside its frame's picture, a puzzle's moving
// pieces inside its picture, a scene that moves its own camera inside the design screen, so that a screen of another
// shape keeps the black bands round the picture. When it ends, a guard whose own set put a clip on (an empty one
// included) puts back the clip it found, so that a guard inside another leaves the outer one's clip on; a guard that
// set nothing (no box, no render system, a mode without a size) leaves whatever clip is there. Main thread only.

#include "core/QorMath.h"
#include "render/BaseRenderSystem.h"

namespace qorgame
{
class CBaseGeometryObject;
}

class CSceneClip
{
public:
    explicit CSceneClip(const qormath::AABBox3<float>& box);
    // The model's drawn box; no clip without the model.
    explicit CSceneClip(qorgame::CBaseGeometryObject* model);
    // The design screen, 1366 x 768 units round the scene's origin: construct it while the flat camera is set.
    static CSceneClip DesignScreen();
    ~CSceneClip();
    CSceneClip(const CSceneClip&) = delete;
    CSceneClip& operator=(const CSceneClip&) = delete;

    // Whether this guard put a clip on.
    bool IsOn() const { return m_pRender != nullptr; }

private:
    void Set(const qormath::AABBox3<float>& box);

    // The render system whose clip this guard put on; null when it put none.
    qorcore::CBaseRenderSystem* m_pRender = nullptr;
    // The clip that was on when this guard put its own on.
    qorcore::SClipPixels m_Found;
};
