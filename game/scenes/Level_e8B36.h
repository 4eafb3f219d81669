#pragma once
// Back 36's location ("e8back_36.xml"): a weathervane whose rooster and pig swing about their vertical axis through a
// list of angles, slowly in the calm and fast in the wind, while a whirl follows the leaf the wind carries along its
// way. Three actions change the wind: "high" (7.5 swings a second, the figures' frame animations running), "low"
// (1.5 a second, the frames held) and "stop" (each figure finishes its current swing, then the calm list and the
// frames back on their first frame); each change of speed takes a second. A figure catches a glint that grows with
// its turn. The swings run with or without a cursor. Nothing saved: every start is calm. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "scenes/ScenePuzzleLevel.h"

class CROMoveSpline;
class CSimpleFrameAnim;

namespace ParticleEngine
{
class CParticleEffect;
}

namespace qorgame
{
class CStaticObject3D;
}

class CLevel_e8B36 : public CScenePuzzleLevel
{
public:
    static constexpr float kDegree = 0.0174532924f;
    static constexpr float kCalmSwings = 1.5f;
    static constexpr float kWindSwings = 7.5f;
    static constexpr float kWindFrameSpeed = 1.5f;
    static constexpr const wchar_t* kHighWind = L"a_high_anim_fluger_e8b36";
    static constexpr const wchar_t* kLowWind = L"a_low_anim_fluger_e8b36";
    static constexpr const wchar_t* kStopWind = L"a_stop_anim_fluger_e8b36";

    struct SSwingFigure
    {
        CSimpleFrameAnim* frames = nullptr;
        qorgame::CStaticObject3D* model = nullptr;
        // The current swing, 0 to 1.
        float swingProgress = 0.0f;
        // The current change of speeds, 0 to 1.
        float speedProgress = 0.0f;
        // Swings a second, and the ends of its change.
        float swingSpeed = kCalmSwings;
        float swingSpeedFrom = kCalmSwings;
        float swingSpeedTo = kCalmSwings;
        // The factor of the frame animation's time, and the ends of its change.
        float frameSpeed = 0.0f;
        float frameSpeedFrom = 0.0f;
        float frameSpeedTo = 0.0f;
        // The glint's strength, glintMax at the reference angle.
        float glint = 0.0f;
        float glintMax = 0.5f;
        // The turn about the vertical axis (radians), the reference angle, and the ends of the current swing.
        float angle = 0.0f;
        float referenceAngle = 310.0f * kDegree;
        float startAngle = 0.0f;
        float targetAngle = 0.0f;
        // The frame animation runs.
        bool playing = false;
        // The current target's place in the list.
        int32_t index = 0;
        std::vector<float> angles;
    };

    CLevel_e8B36() = default;
    ~CLevel_e8B36() override = default;

    // The swing targets, in radians.
    static const std::vector<float>& CalmAngles();
    static const std::vector<float>& WindAngles();
    // An angle brought into [0, 2 pi) by one turn added or taken away.
    static float NormaliseAngle(float angle);
    // A difference brought into (-pi, pi] by one turn added or taken away when it is wider than half a turn.
    static float ShortestAngle(float difference);
    // The glint of a figure turned by `angle`: glintMax x |shortest (angle)| / |shortest (reference)|.
    static float GlintAt(float angle, float glintMax, float referenceAngle);

    const std::vector<SSwingFigure>& GetFigures() const { return m_figures; }
    bool IsStopRequested() const { return m_stopRequested; }
    CROMoveSpline* GetSpline() const { return m_spline; }
    ParticleEngine::CParticleEffect* GetWhirl() const { return m_whirl; }

    // At "s_petyx" and "s_svinka": the figure's frame animation, the entry, then the figure's glint over it.
    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void InitWeathervane();
    // A new swing from where the figure stands to the target its list gives at its index.
    static void RestartSwing(SSwingFigure& figure);
    // The wind changes towards the swing and frame speeds over a second.
    static void ChangeSpeeds(SSwingFigure& figure, float swingSpeedTo, float frameSpeedTo);
    void StartWind(float swingSpeedTo, float frameSpeedTo);
    void StopWind();
    void FollowWhirl();
    static void StepSpeeds(SSwingFigure& figure, float seconds);
    void SwingFigures(float seconds);
    // The frame animation back on its first frame, stopped.
    static void RewindFrames(SSwingFigure& figure);

    std::vector<SSwingFigure> m_figures;
    bool m_stopRequested = true;
    CROMoveSpline* m_spline = nullptr;
    ParticleEngine::CParticleEffect* m_whirl = nullptr;
};
