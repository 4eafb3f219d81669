#pragma once
// The animated scene behind the main menu: static models, keyframe animations, effects, the idle and click videos
// and the floating motion of the menu buttons. The main menu creates one when it loads, owns it and drives it every
// frame.
//
// Not built yet: reading "main_menu_anim.xml" and the scene's run-time behaviour. Every operation below is already
// in place with a neutral answer (nothing happens, 0, true, or the fallback position), so the menu runs with an
// empty scene until then. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/QorMath.h"

namespace qorgame
{
class CMouseCursor;

class CMainMenuAnim
{
public:
    CMainMenuAnim() = default;
    CMainMenuAnim(const CMainMenuAnim&) = delete;
    CMainMenuAnim& operator=(const CMainMenuAnim&) = delete;
    virtual ~CMainMenuAnim() = default;

    virtual void Load(uint32_t) {}
    virtual void LoadObjects(uint32_t) {}
    virtual void UnLoadObjects(uint32_t) {}
    virtual int32_t Update(float, CMouseCursor*) { return 0; }
    virtual void PostUpdate(float) {}
    virtual void StartAnimations() {}
    virtual void SetClickState(int32_t) {}
    virtual void PlayVideos() {}
    virtual void PauseVideos() {}
    virtual void ResumeVideos() {}
    virtual void DeleteMarkedObjects() {}
    virtual qormath::Vec3<float> GetFloatingPosition(const std::wstring&, float, qormath::Vec3<float> fallback)
    {
        return fallback;
    }
    virtual void OnClickVideo(int32_t) {}
    virtual bool Render() { return true; }
    virtual bool Release() { return true; }
    virtual bool ExecuteCommand(const std::vector<std::wstring>&) { return true; }
};

} // namespace qorgame
