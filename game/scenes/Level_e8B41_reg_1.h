#pragma once
// Region 1 of back 41 ("e8back_41_reg_1.xml"): when "a_cons_world_matrix_enable_e8b41r1" runs, the whole region
// shakes (a sine sway on x and z computed by a floating bob that is never attached to a model) and zooms in from
// 1.0 to 2.0 over 5.3 s, then snaps back to rest. The region writes its own transform (the x and z scale and the
// translation) every frame, with or without a cursor, and the world matrix follows in the same frame. Nothing is
// saved; a new start rebuilds the bob and the stages. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scenes/ScenePuzzleLevel.h"

class CROPlavaet;

class CLevel_e8B41_reg_1 : public CScenePuzzleLevel
{
public:
    static constexpr const wchar_t* kShakeAction = L"a_cons_world_matrix_enable_e8b41r1";

    // One key of the shake: the values at this stage and the time to the next one.
    struct SShakeStage
    {
        float ampX = 0.0f;
        float ampZ = 0.0f;
        float freqX = 0.0f;
        float freqZ = 0.0f;
        float zoom = 0.0f;
        float duration = 0.0f;
    };

    // The stage list and its player: straight lines between consecutive stages, the last stage's values for the
    // one frame after the list has run out, stage 0's values at rest.
    struct SShakeSequence
    {
        std::vector<SShakeStage> stages;
        float ampX = 0.0f;
        float ampZ = 0.0f;
        float freqX = 0.0f;
        float freqZ = 0.0f;
        float zoom = 0.0f;
        // Interpolated like the rest; nothing reads it.
        float duration = 0.0f;
        bool playing = false;
        float time = 0.0f;

        // Advances the sequence by dt and sets the current values.
        void Step(float dt);

    private:
        void Take(const SShakeStage& stage);
    };

    CLevel_e8B41_reg_1();
    ~CLevel_e8B41_reg_1() override;

    const SShakeSequence& GetShake() const { return m_Shake; }
    const CROPlavaet* GetBob() const { return m_Bob.get(); }

    // At full shake, and the ramp's end: read by InitShake.
    float m_AmpX = 1.0f;
    float m_AmpZ = 4.0f;
    float m_FreqX = 3.0f;
    float m_FreqZ = 5.0f;
    float m_ZoomAfterRamp = 1.2f;
    float m_RampTime = 0.3f;
    float m_ZoomTime = 5.0f;

protected:
    void OnBackStart() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;

private:
    void InitShake();

    std::shared_ptr<CROPlavaet> m_Bob;
    SShakeSequence m_Shake;
};
