// The episode's drawing: what each state shows, and the requested state applied at the end of the frame.

#include "play/BaseEpisod.h"
#include "play/BaseEpisodReach.h"
#include "scene/BaseRolik.h"

namespace episoddraw
{

// The panel over a window: its drawing, its overlay and its top layer.
void RenderPanelLayers()
{
    if (const std::shared_ptr<CScenePanelLink> panel = episodreach::ScenePanel())
    {
        panel->Render();
        panel->RenderOverlayLayer();
        panel->RenderTop();
    }
}

void RenderDiary()
{
    if (const std::shared_ptr<CLogicDnevnikLink> diary = episodreach::Diary())
    {
        diary->Render();
    }
}

void RenderMap()
{
    if (const std::shared_ptr<CLogicMapLink> map = episodreach::Map())
    {
        map->RenderMap();
    }
}

} // namespace episoddraw

void CBaseEpisod::Render()
{
    switch (iState)
    {
        case 1:
        case 15:
        case 16:
        case 17:
        case 18:
            RenderLevels();
            break;
        case 2:
            if (CBaseLevel* base = episodreach::BaseOf(vPtrActiveLevels))
            {
                base->RenderWithPanel();
                if (base->GetDrawBlackCover())
                {
                    RenderBlack();
                }
            }
            break;
        case 3:
            RenderLevels();
            RenderBlack();
            break;
        case 4:
            if (pTempRolik)
            {
                pTempRolik->Render();
            }
            RenderBlack();
            break;
        case 7:
        case 9:
            RenderLevelsCovered();
            episoddraw::RenderDiary();
            episoddraw::RenderPanelLayers();
            break;
        case 8:
            episoddraw::RenderDiary();
            episoddraw::RenderPanelLayers();
            break;
        case 12:
        case 14:
            RenderLevelsCovered();
            episoddraw::RenderMap();
            episoddraw::RenderPanelLayers();
            break;
        case 13:
            episoddraw::RenderMap();
            episoddraw::RenderPanelLayers();
            break;
        default:
            break;
    }
    // The one place a requested state is applied when the update did not need it at once.
    NextState();
}

void CBaseEpisod::RenderLevels()
{
    const std::vector<CBaseLevel*> active = vPtrActiveLevels;
    bool onTopDrawn = false;
    for (size_t i = 0; i < active.size(); ++i)
    {
        CBaseLevel* level = active[i];
        if (level == nullptr)
        {
            continue;
        }
        if (i + 1 == active.size())
        {
            level->Render();
            // The scenes' displays stand over every scene, an open region too, but under the top scene's overlay: the
            // panel's notices, hint marks and balloons drawn there stay whole over a display at the screen's edge.
            RenderLevelsOnTop(active);
            onTopDrawn = true;
            level->RenderOverlay();
        }
        else
        {
            level->RenderCovered();
            level->RenderOverlayCovered();
        }
    }
    if (!onTopDrawn)
    {
        RenderLevelsOnTop(active);
    }
    if (const std::shared_ptr<CScenePanelLink> panel = episodreach::ScenePanel())
    {
        panel->RenderTop();
    }
}

void CBaseEpisod::RenderLevelsCovered()
{
    const std::vector<CBaseLevel*> active = vPtrActiveLevels;
    for (CBaseLevel* level : active)
    {
        if (level != nullptr)
        {
            level->RenderCovered();
            level->RenderOverlayCovered();
        }
    }
    RenderLevelsOnTop(active);
}

void CBaseEpisod::RenderLevelsOnTop(const std::vector<CBaseLevel*>& active)
{
    for (CBaseLevel* level : active)
    {
        if (level != nullptr)
        {
            level->RenderOnTop();
        }
    }
}
