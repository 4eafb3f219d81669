#pragma once
// The frames a named mouse cursor is drawn with (a textured quad of a horizontal strip, or one mesh of a series),
// their common interface, and the frame sequence both kinds play: one step per shown frame, each with its time,
// optionally ending in a loop marker. The sequence is read from the "Animation" child of a frame element:
//
//     <Texture File="arrow.tga" CountCadr="4">
//       <Animation DefTime="0.1" Reverse="false"> <Reverse/> <Loop/> </Animation>
//     </Texture>
//
// Children "Time" (Num, time), "Cadr", "Reverse" and "Loop" (any case); an element of another name takes the kind
// of the element before it. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/QorMath.h"

class TiXmlElement;

namespace qorgame
{

// One step of a frame sequence: a frame shown for a time, or the marker that sends the sequence back to step 0.
struct SCursorFrameStep
{
    static constexpr int32_t kShowFrame = 0;
    static constexpr int32_t kLoopMarker = 1;
    int32_t m_Kind = kShowFrame;
    int32_t m_Frame = 0;
    float m_Time = 0.0f;
};

// The sequence of a frame element with this many frames; empty for one frame or without an "Animation" child
// (or without a child of a known kind in it).
std::vector<SCursorFrameStep> BuildCursorFrameSequence(const TiXmlElement* animation, int32_t countCadr);

// The playing state every frame kind keeps, and the one step rule of both.
struct SCursorFramePlayer
{
    std::vector<SCursorFrameStep> m_Steps;
    int32_t m_CountCadr = 1;
    int32_t m_Step = 0;
    float m_StepTime = 0.0f;
    bool m_Playing = true;

    void Play()
    {
        m_Step = 0;
        m_StepTime = 0.0f;
        m_Playing = true;
    }
    // Advances at most one step; the frame to show when the step changed to a frame within the count, else -1. A
    // sequence past its last step stops there; a loop marker goes back to step 0.
    int32_t Advance(float dt);
};

// The model name of frame n (1 to count) of a model cursor: the base name followed by n with at least three digits
// while the count is below 100, else with at least two.
std::wstring CursorFrameModelName(const std::wstring& base, int32_t n, int32_t count);

class CBaseObjectCursor
{
public:
    virtual bool Load(TiXmlElement* element) = 0;
    virtual bool Update(float dt) = 0;
    virtual void Play() = 0;
    // The cursor position in display-mode pixels.
    virtual void SetPosition(const qormath::Vec2<float>& position) = 0;
    virtual void SetAlpha(float alpha) = 0;
    virtual bool Render() = 0;
    virtual void Release() = 0;
    virtual ~CBaseObjectCursor() = default;
};

} // namespace qorgame
