#pragma once
// The rules of the sand-clock hub of back 30, without a scene: four clocks of one colour each (blue for region 6,
// yellow 7, green 8, red 9), each counting 240 s once started; the sphere's pulse and glow; the flask's fade and its
// sand running down over the count; and the finale of about 3.5 s once all four count at the same moment, in which
// the spheres pulse faster, then swell and fade. The clocks' models, the actions and the logic values stay the
// scene's; plain values, any thread.

#include <array>
#include <cstdint>

struct SSandClockBoard
{
    static constexpr int32_t kClocks = 4;
    // A started clock counts this long.
    static constexpr float kDuration = 240.0f;
    // The clock's state: counting, or idle.
    static constexpr int32_t kCounting = 0;
    static constexpr int32_t kIdle = 1;
    // The flask display's fade: in, out, or hidden.
    static constexpr int32_t kFadingIn = 0;
    static constexpr int32_t kFadingOut = 1;
    static constexpr int32_t kHidden = 2;

    // One clock's fixed values, in clock order.
    struct SClockRow
    {
        const wchar_t* colour;
        int32_t number;      // of its sand animations
        float sphereAlpha;   // the sphere's glow at the start
        int32_t sphereAlphaMode;
        int32_t region;      // the region it belongs to
        int32_t nextRegion;  // the region opened after it the first time; -1 none
        float depth;         // of its flask display
    };
    static const std::array<SClockRow, kClocks> kClockRows;

    // The sphere's pulse (its scale) and its glow (its alpha). The glow rises (mode 0) and falls (mode 1) in turn,
    // or only falls out (any other mode).
    struct SSphereMotion
    {
        float pulse = 0.0f;
        float pulseAmp = 1.0f;
        int32_t pulseDir = 0;
        float sphereAlpha = 0.0f;
        float sphereAlphaSpeed = 1.0f;
        int32_t sphereAlphaMode = 0;

        // `d` more of the pulse and the glow.
        void StepSphere(float d);
        // The sphere's scale across at the pulse.
        float SphereScale() const { return 1.0f + pulse * 0.083f * pulseAmp; }
    };

    // The flask display's fade and the sand's level (1 full to 0 run down) over the count.
    struct SFlaskRun
    {
        int32_t fadeMode = kHidden;
        float fadeAlpha = 0.0f;
        float level = 0.0f;
        float levelRate = 0.0f;
        float duration = 0.0f;

        // `d` more of the fade.
        void StepFade(float d);
        // The sand full again, to run down over the duration.
        void StartLevel()
        {
            level = 1.0f;
            levelRate = duration != 0.0f ? 1.0f / duration : 0.0f;
        }
        // `d` more of the sand running down; held at 0 at the end.
        void StepLevel(float d);
    };

    // `d` more of a counting clock's time; true when it had run out (it is then held at 0).
    static bool StepTimer(float& timeLeft, float d);

    // How the spheres start the finale, by clock.
    struct SFinaleStart
    {
        float pulseAmp;
        float sphereAlphaSpeed;
        int32_t pulseDir;
        int32_t sphereAlphaMode;
    };
    static const std::array<SFinaleStart, kClocks> kFinaleStarts;
    // The swell at the finale's middle, by clock: the glow's speed and the pulse's amplitude.
    static const std::array<std::array<float, 2>, kClocks> kFinaleSwell;

    // What one step of the finale asks of the clocks.
    struct SFinaleStep
    {
        float sphere = 0.0f;  // the step given to every sphere
        bool flask = false;   // the flasks step too, by flaskStep
        float flaskStep = 0.0f;
        bool swell = false;   // the middle was reached: the swell starts
        bool done = false;    // the finale is over
    };
    // `seconds` more of the finale at `time` (0 at its start, back to 0 when it ends).
    static SFinaleStep StepFinale(float& time, float seconds);
};
