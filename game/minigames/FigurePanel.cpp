#include "minigames/FigurePanel.h"

#include <utility>

void SFigure::TurnBack()
{
    std::swap(*turn.m_start, *turn.m_end);
    turn.m_progress = 1.0f - turn.m_progress;
}

bool SFigure::Step(float dt, bool selected)
{
    turn.m_forward = selected;
    turn.UpdateOneWay(dt);
    if (!selected || turn.m_forward)
    {
        return false;
    }
    // The turn has ended: the figure is counted where its alpha rests, whether it went over or came back.
    const float rest = *turn.m_current >= 0.5f ? 1.0f : 0.0f;
    *turn.m_current = rest;
    *turn.m_start = rest;
    *turn.m_end = 1.0f - rest;
    isDown = rest == 1.0f;
    return true;
}

void SFigurePanel::Reset()
{
    for (SFigure& figure : figures)
    {
        figure.turn.m_forward = false;
        figure.turn.m_progress = 0.0f;
        *figure.turn.m_start = 0.0f;
        *figure.turn.m_current = 0.0f;
        *figure.turn.m_end = 1.0f;
        figure.isDown = false;
    }
}

bool SFigurePanel::IsSolved() const
{
    for (int32_t i = 0; i < kFigures; ++i)
    {
        if (figures[i].isDown != kPattern[i])
        {
            return false;
        }
    }
    return true;
}

bool SFigurePanel::AnyTurning() const
{
    for (const SFigure& figure : figures)
    {
        if (figure.IsTurning())
        {
            return true;
        }
    }
    return false;
}

bool SFigurePanel::StartReload()
{
    for (SFigure& figure : figures)
    {
        if (figure.isDown && !figure.IsTurning())
        {
            figure.turn.m_forward = true;
        }
        else if (!figure.isDown && figure.IsTurning())
        {
            figure.TurnBack();
        }
    }
    return AnyTurning();
}

void SFigurePanel::StartSkip()
{
    for (int32_t i = 0; i < kFigures; ++i)
    {
        SFigure& figure = figures[i];
        if (figure.IsTurning() && figure.isDown == kPattern[i])
        {
            figure.TurnBack();
        }
        else if (figure.isDown != kPattern[i])
        {
            figure.turn.m_forward = true;
        }
    }
}

void SFigurePanel::StepRunning(float dt)
{
    for (SFigure& figure : figures)
    {
        if (figure.IsTurning())
        {
            figure.Step(dt, true);
        }
    }
}
