#pragma once
// Region 1 of back 24 ("e8back_24_reg_1.xml"): a grinding machine of six frame animations (disk saw, wheel,
// whetstone, belt and two belt buckles) whose speeds ramp up or down when the scene runs one of three actions. The
// ramps are a plain model (SGrindingRamps) so that their timelines can be checked without a scene; the class looks the
// animations up at the start, hands the model's speeds to them, and steps one ramp a frame while the frame has a
// cursor. Nothing is saved: a new start puts the machine back on its idle speeds. Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "scenes/ScenePuzzleLevel.h"

class CSimpleFrameAnim;

// The machine's speed ramps. At most one ramp steps a frame, in the order first slow-down, second slow-down,
// speed-up; both slow-downs drop a pending speed-up when they end.
struct SGrindingRamps
{
    enum EAnim : int32_t
    {
        kDiskSaw,
        kWheel,
        kWhetstone,
        kBelt,
        kBuckle1,
        kBuckle7,
        kAnims
    };
    using Speeds = std::array<float, kAnims>;
    static constexpr Speeds kIdleSpeeds = {1.5f, 0.66f, 1.5f, 0.5f, 1.0f, 1.0f};

    float m_rampTime = 0.0f;
    float m_rampSpeed = 0.0f;
    bool m_speedingUp = false;
    bool m_slowingDown = false;
    bool m_slowingDown2 = false;

    // The start: no ramp, the time at 0 (the speed value is left as it is).
    void Reset();
    // Each request restarts the time and raises its flag.
    void RequestSpeedUp();
    void RequestSlowDown();
    void RequestSlowDown2();
    bool IsRunning() const { return m_speedingUp || m_slowingDown || m_slowingDown2; }
    // One frame of `seconds`: the running ramp with the highest priority steps and writes the six speeds; false, and
    // nothing written, when no ramp runs.
    bool Step(float seconds, Speeds& speeds);

private:
    // A slow-down below its end: the disk saw turns slower than the rest, the belt a fifth of them.
    void SlowDownSpeeds(Speeds& speeds);
    void EndSlowDown(Speeds& speeds);
};

class CLevel_e8B24_reg_1 : public CScenePuzzleLevel
{
public:
    static constexpr const wchar_t* kSpeedUpAction = L"speed_up_b24r1";
    static constexpr const wchar_t* kSlowDownAction = L"speed_down_b24r1";
    static constexpr const wchar_t* kSlowDown2Action = L"speed_down2_b24r1";
    // The animations' object names, in SGrindingRamps::EAnim order.
    static const std::array<const wchar_t*, SGrindingRamps::kAnims> kAnimNames;

    CLevel_e8B24_reg_1() = default;
    ~CLevel_e8B24_reg_1() override = default;

    const SGrindingRamps& GetRamps() const { return m_Ramps; }
    CSimpleFrameAnim* GetAnim(SGrindingRamps::EAnim anim) const { return m_Anims[anim]; }

protected:
    void OnBackStart() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void ApplySpeeds(const SGrindingRamps::Speeds& speeds);

    std::array<CSimpleFrameAnim*, SGrindingRamps::kAnims> m_Anims{};
    SGrindingRamps m_Ramps;
};
