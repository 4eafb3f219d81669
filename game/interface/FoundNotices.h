#pragma once
// What the notices of found collectibles share: the glow that keeps a found scene object drawn for a few seconds
// under two overlays turning against each other, and the small steps every find takes (the bonus-game window's
// counters, the episode's hint actions, the information pop-ups). Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/StaticObject3D.h"
#include "scene/SceneLinks.h"

namespace qorgame
{

class CBaseObject;

// The glow around a found object. The object belongs to the scene: the scene tells the panel before it deletes one
// (Forget), so the glow never draws an object that is gone.
class CNoticeGlow
{
public:
    static constexpr const wchar_t* kModelFile = L"morfing_effect.QORM";
    static constexpr const wchar_t* kModelName = L"A_morfEffectOverlay";
    static constexpr float kSeconds = 3.0f;
    static constexpr float kFadeIn = 0.3f;
    static constexpr float kFadeOutFrom = 2.5f;

    // Which comes first when drawing: the found object or the overlays.
    enum class EOrder
    {
        ObjectFirst,
        OverlaysFirst,
    };

    explicit CNoticeGlow(EOrder order) : m_order(order) {}

    // The two overlays, each loaded from the glow's model with the notice's load flags. One that fails is logged
    // and kept: it is placed and drawn like the other (and draws nothing).
    void LoadOverlays(uint32_t flags);
    // Starts (or restarts) the glow at the position around the object; the object may be null.
    void Start(const Vec3f& position, CBaseObject* object);
    void Update(float dt);
    void Stop();
    // The object and the overlays at the current strength; whether the glow still runs.
    bool Render(const Mat4f& world);
    // The scene is about to delete the object: it is no longer drawn, the glow runs on at its place.
    void Forget(CBaseObject* object);
    // Deletes the overlays and lets go of the object.
    void Release();
    void UnLoad(uint32_t flags);

    // The strength at a glow time: up over the first 0.3 s, down over the last half second.
    static float Strength(float time);

    bool IsRunning() const { return m_bEffect; }
    float GetTime() const { return m_fEffectTime; }
    CBaseObject* GetObject() const { return m_pEffectObject; }
    const std::vector<std::unique_ptr<CStaticObject3D>>& GetOverlays() const { return m_vecOverlays; }

private:
    EOrder m_order;
    std::vector<std::unique_ptr<CStaticObject3D>> m_vecOverlays;
    bool m_bEffect = false;
    CBaseObject* m_pEffectObject = nullptr; // the scene's
    float m_fEffectTime = 0.0f;
};

// In the replays (the profile's slots 3 and 4) the panel's bonus-game window rewrites its counters after every find.
void RefreshBonusGameCounters();
// The episode, when there is one, runs a hint action.
void RunFoundAction(CSceneEpisodeLink* episode, const wchar_t* action);
// The count label's text: "found/total".
std::wstring FoundCountText(int32_t found, int32_t total);
// With the game object, the congratulations pop-up opens with these texts when its window exists.
void OpenCongratulationsPopup(const wchar_t* title, const wchar_t* text);
// The count of an achievement progress counter of the current profile; 0 for a counter it does not have.
int32_t FoundCounter(int32_t counter);

} // namespace qorgame
