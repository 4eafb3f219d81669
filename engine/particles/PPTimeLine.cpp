#include "particles/PPTimeLine.h"

namespace qorgame
{

void CPPTimeLine::AddStep(const CPPValue<float>& duration, uint32_t mask)
{
    SStep step;
    step.duration = duration;
    step.mask = mask;
    for (size_t i = 0; i < m_Plays.size(); ++i)
    {
        step.duration.AddSlot();
    }
    m_Steps.push_back(std::move(step));
}

void CPPTimeLine::Clear()
{
    m_Steps.clear();
    m_Plays.clear();
    m_RepeatCount = 0;
}

void CPPTimeLine::AddSlot()
{
    SPlay play;
    play.repeatsLeft = m_RepeatCount;
    m_Plays.push_back(play);
    for (SStep& step : m_Steps)
    {
        step.duration.AddSlot();
    }
}

void CPPTimeLine::RemoveLastSlot()
{
    if (m_Plays.empty())
    {
        return;
    }
    m_Plays.pop_back();
    for (SStep& step : m_Steps)
    {
        step.duration.RemoveLastSlot();
    }
}

void CPPTimeLine::Restart(int slot)
{
    if (!IsValidSlot(slot) || m_Steps.empty())
    {
        return;
    }
    for (SStep& step : m_Steps)
    {
        step.duration.Restart(slot);
        step.duration.Calculate(slot);
    }
    SPlay& play = m_Plays[slot];
    play.time = 0.0f;
    play.pending = 0.0f;
    play.target = 0.0f;
    play.repeatsLeft = m_RepeatCount;
    play.stepBegin = 0.0f;
    play.stepEnd = m_Steps[0].duration.Value(slot);
    play.step = 0;
    play.mask = m_Steps[0].mask;
    play.crossings = 0;
    // Step 0's next turn gets its own draw.
    m_Steps[0].duration.Calculate(slot);
}

void CPPTimeLine::RestartAll(int slot)
{
    if (!IsValidSlot(slot))
    {
        return;
    }
    for (SStep& step : m_Steps)
    {
        step.duration.Zero(slot);
    }
    Restart(slot);
}

bool CPPTimeLine::IsRunOut(int slot) const
{
    return IsValidSlot(slot) && m_Plays[slot].step >= static_cast<int32_t>(m_Steps.size());
}

void CPPTimeLine::Push(int slot, float dt)
{
    if (m_Steps.empty() || !IsValidSlot(slot) || IsRunOut(slot))
    {
        return;
    }
    SPlay& play = m_Plays[slot];
    play.pending = dt;
    play.target = play.time + dt;
    play.crossings = 0;
}

void CPPTimeLine::SetTime(int slot, float age)
{
    if (m_Steps.empty() || !IsValidSlot(slot) || IsRunOut(slot))
    {
        return;
    }
    SPlay& play = m_Plays[slot];
    play.target = age;
    const float pending = age - play.time;
    play.pending = pending < 0.0f ? 0.0f : pending;
    play.crossings = 0;
}

int CPPTimeLine::Advance(int slot, uint32_t& mask, float& toBoundary)
{
    if (m_Steps.empty() || !IsValidSlot(slot))
    {
        return -1;
    }
    const int32_t stepCount = static_cast<int32_t>(m_Steps.size());
    SPlay& play = m_Plays[slot];
    if (play.step >= stepCount)
    {
        return -2;
    }
    if (play.pending <= 0.0f)
    {
        return 0;
    }
    if (play.time + play.pending < play.stepEnd)
    {
        play.time += play.pending;
        play.pending = 0.0f;
        toBoundary = 0.0f;
        return 0;
    }

    // The current step ends; its duration is drawn for its next turn.
    const int32_t ended = play.step;
    m_Steps[ended].duration.Restart(slot);
    m_Steps[ended].duration.Calculate(slot);
    ++play.step;
    play.pending = play.stepEnd - play.time;
    toBoundary = play.pending;
    play.time = play.stepEnd;
    if (++play.crossings > kMaxCrossingsPerPush)
    {
        play.pending = 0.0f;
    }
    mask = m_Steps[ended].mask;

    if (play.step >= stepCount)
    {
        if (play.repeatsLeft == 0)
        {
            return 1;
        }
        play.step = 0;
        if (play.repeatsLeft > 0)
        {
            --play.repeatsLeft;
        }
    }
    play.stepBegin = play.stepEnd;
    play.stepEnd += m_Steps[play.step].duration.Value(slot);
    play.mask = m_Steps[play.step].mask;
    return 1;
}

bool CPPTimeLine::NextEnd(int slot, uint32_t bit, float& end) const
{
    if (m_Steps.empty() || !IsValidSlot(slot) || IsRunOut(slot))
    {
        return false;
    }
    const SPlay& play = m_Plays[slot];
    const int32_t stepCount = static_cast<int32_t>(m_Steps.size());
    const int32_t current = play.step;
    float d = play.stepEnd - play.stepBegin;
    if (m_Steps[current].mask & bit)
    {
        end = play.stepBegin + d;
        return true;
    }
    int32_t i = current;
    for (;;)
    {
        ++i;
        if (i >= stepCount)
        {
            if (m_RepeatCount == 0)
            {
                return false;
            }
            i = 0;
        }
        if (i == current)
        {
            end = play.stepBegin + d;
            return true;
        }
        d += m_Steps[i].duration.Value(slot);
        if (m_Steps[i].mask & bit)
        {
            end = play.stepBegin + d;
            return true;
        }
    }
}

float CPPTimeLine::GetTime(int slot) const
{
    if (m_Steps.empty() || !IsValidSlot(slot))
    {
        return 0.0f;
    }
    return m_Plays[slot].time;
}

} // namespace qorgame
