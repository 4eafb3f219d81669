#pragma once
// The rules of the ray figure of back 11, apart from the scene that draws them: the figure drawn through the
// centres as a path of centre indices with the growth of its rays and the cut that takes part of it back, the
// selected centre with its cross-fade, and the comparison with the solution figure. Plain values, main thread only.

#include <cstdint>
#include <vector>

#include "objects/GeometryMath.h"

// The figure drawn so far. Indices are places in the centre list the path is given (the scene's "p_centrs").
struct SRayPath
{
    // Rays grow one after another at this speed (units a second); a pending cut fades out in 1 / kCutSpeed s.
    static constexpr float kGrowSpeed = 1500.0f;
    static constexpr float kCutSpeed = 5.0f;
    // A centre this close to a stroke's line (squared, x-z plane) is picked up as a corner.
    static constexpr float kCornerBand2 = 900.0f;
    // The win glow's length in seconds.
    static constexpr float kWinSeconds = 3.0f;

    int32_t m_animIndex = 0;
    int32_t m_count = 0;
    int32_t m_lastPoint = -1;
    int32_t m_cutIndex = -1;
    float m_timeLeft = 0.0f;
    float m_duration = 0.0f;
    float m_cutFade = 1.0f;
    float m_winTime = 0.0f;
    std::vector<int32_t> m_points;
    std::vector<float> m_lengths;
    // The centres the indices name; not owned. Null or empty: nothing can be joined.
    const std::vector<qorgame::Vec3f>* m_centres = nullptr;

    void Reset();
    // A stroke from the last centre to `centre`, picking up the centres it passes over, cutting the figure back
    // when it runs along a drawn ray; the centre at which the stroke ended (-1 while the whole figure is being cut).
    int32_t Extend(int32_t centre);
    // One centre appended (nothing when it is the last one already); its ray waits for the rays before it.
    void Append(int32_t centre);
    // The growing ray, the win timer and a pending cut advanced by `seconds`.
    void Update(float seconds);

    // How much of segment h (from entry h to entry h + 1) is drawn: 1 for a grown ray, the growth of the ray in
    // progress, 1 for a ray of length 0. Segments at or after m_animIndex are not drawn at all.
    float Grown(int32_t h) const;
    // Whether segment h is drawn (grown or growing).
    bool Drawn(int32_t h) const { return h < m_animIndex && h + 1 < m_count; }
    // The x scale of segment h: the cut's fade for the rays a pending cut takes.
    float CutScale(int32_t h) const { return m_cutIndex == -1 || h >= m_cutIndex ? m_cutFade : 1.0f; }
    bool Growing() const { return m_timeLeft != 0.0f; }
    qorgame::Vec3f Centre(int32_t index) const;

private:
    float SegmentLength(int32_t from, int32_t to) const;
};

// The selected centre and the one selected before it, cross-fading.
struct SRayHighlight
{
    static constexpr float kFadeSpeed = 5.0f;

    int32_t m_current = -1;
    int32_t m_previous = -1;
    float m_fade = 0.0f;
    bool m_clearPending = false;

    void Reset() { *this = SRayHighlight(); }
    void Select(int32_t centre);
    // Clears the selection, or once the running cross-fade ends.
    void Clear();
    void Update(float seconds);
};

// Whether the path consists of exactly the solution's segments, each once, in any order and direction.
bool RayFigureMatches(const std::vector<int32_t>& path, const std::vector<int32_t>& solution);
