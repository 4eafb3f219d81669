#pragma once
// Region 8 of back 9 ("e8back_9_reg_8.xml"): a head whose eyes blink now and then and an aphid that twitches at the
// same moments. Two timers start pulses at random intervals; while either pulse is on, the eyes and the aphid show
// their alternate models. The eyes fade with the scene's light layer, the aphid with its dark layer; the class draws
// them at the entries "a_golova" and "a_tlya_csvetok19". No puzzle, no win, nothing saved. The timers run only when
// the frame has a cursor. Main thread only.

#include <cstdint>

#include "scenes/RegionPuzzleLevel.h"

namespace qorgame
{
class CStaticObject3D;
} // namespace qorgame

class CLevel_e8B9_reg_8 : public CRegionPuzzleLevel
{
public:
    CLevel_e8B9_reg_8() = default;
    ~CLevel_e8B9_reg_8() override = default;

    // A random value between the two bounds: (end - start) × (Rand ÷ 32767) + start.
    static float RandomBetween(float start, float end);

    float GetBase() const { return m_Base; }
    float GetPulse() const { return m_Pulse; }
    float GetPeriodA() const { return m_PeriodA; }
    float GetPeriodB() const { return m_PeriodB; }
    float GetTimerA() const { return m_TimerA; }
    bool IsBlinkA() const { return m_bBlinkA; }
    bool IsBlinkB() const { return m_bBlinkB; }
    // The alternate models are shown while either pulse is on.
    bool IsAlternate() const { return m_bBlinkA || m_bBlinkB; }

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // One timer's step: counts towards base + period, starts a pulse there and restarts from the base with a new
    // period drawn between the bounds; a running pulse ends after the pulse length.
    void StepTimer(float seconds, float& timer, float& period, float& pulseTimer, bool& blink, float periodStart,
                   float periodEnd);
    void DrawPair(qorgame::CStaticObject3D* layer, qorgame::CStaticObject3D* normal, qorgame::CStaticObject3D* alternate);

    float m_BaseEnd = 2.0f;
    float m_BaseStart = 1.0f;
    float m_Base = 0.0f;
    float m_PulseEnd = 0.11f;
    float m_PulseStart = 0.07f;
    float m_Pulse = 0.0f;
    float m_PeriodAEnd = 2.0f;
    float m_PeriodAStart = 5.0f;
    float m_PeriodA = 0.0f;
    float m_TimerA = 0.0f;
    float m_PulseTimerA = 0.0f;
    bool m_bBlinkA = false;
    float m_PeriodBEnd = 6.0f;
    float m_PeriodBStart = 4.0f;
    float m_PeriodB = 0.0f;
    float m_PulseTimerB = 0.0f;
    float m_TimerB = 0.0f;
    bool m_bBlinkB = false;
    qorgame::CStaticObject3D* m_AphidAlt = nullptr;
    qorgame::CStaticObject3D* m_DarkLayer = nullptr;
    qorgame::CStaticObject3D* m_LightLayer = nullptr;
    qorgame::CStaticObject3D* m_EyesAlt = nullptr;
    qorgame::CStaticObject3D* m_Aphid = nullptr;
    qorgame::CStaticObject3D* m_Eyes = nullptr;
};
