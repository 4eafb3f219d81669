#pragma once
// The rules of the twenty-one turning figures of back 8, without a scene: each figure is up or pressed down, and a
// turn runs its down picture's alpha from its rest value to the other in half a second (the shared one-way tween).
// A turn may be sent back midway (start and end exchanged, progress replaced by 1 - progress). When a turn ends,
// the figure counts as down exactly when its alpha rests at 1, and the tween's start is that rest alpha, so a figure
// sent back is counted where it is shown. Solved when exactly the pattern's figures are down. Reload turns the down
// figures up; skip turns each to its pattern position. Figures count from 0. The scene drives it; timelines test it.
// Main thread only.

#include <array>
#include <cstdint>

#include "scenes/PropertyTween.h"

struct SFigure
{
    static constexpr float kTurnSpeed = 2.0f;
    PropertyInterpolator<float> turn{0.0f, 1.0f, kTurnSpeed};
    bool isDown = false;

    bool IsTurning() const { return turn.m_forward; }
    float Alpha() const { return *turn.m_current; }
    // Sends a running turn back toward where it began.
    void TurnBack();
    // One frame: the forward flag follows `selected`; true when a selected turn ended in this frame (the figure
    // then rests, counted down when its alpha is 1).
    bool Step(float dt, bool selected);
};

struct SFigurePanel
{
    static constexpr int32_t kFigures = 21;
    static constexpr std::array<bool, kFigures> kPattern = {true,  true,  false, true,  false, true,  true,
                                                             false, true,  false, true,  true,  true,  false,
                                                             false, false, false, true,  false, false, false};

    std::array<SFigure, kFigures> figures;

    SFigurePanel() = default;
    SFigurePanel(const SFigurePanel&) = delete;
    SFigurePanel& operator=(const SFigurePanel&) = delete;

    // Every figure up and at rest.
    void Reset();
    bool IsSolved() const;
    bool AnyTurning() const;
    // Down figures at rest start up, figures turning down are sent back, figures turning up go on. True when a
    // turn runs afterwards.
    bool StartReload();
    // A figure turning while already counted at its pattern position is sent back; one counted elsewhere turns.
    void StartSkip();
    // A reload or skip frame: every running turn advances as selected.
    void StepRunning(float dt);
};
