#include "particles/PPMoveSystemTimeOld.h"

#include <algorithm>

#include "particles/PPCommon.h"

namespace qorgame
{

namespace
{

// Restarts the slot where the generator restarts, then draws its next value.
template <class TGenerator> void Fresh(TGenerator& generator, int slot)
{
    generator.Restart(slot);
    generator.Calculate(slot);
}

} // namespace

void CPPTimeIndexCurve::AddKey(const CPPValue<float>& duration, const CPPPosArray& index)
{
    SKey key;
    key.duration = duration;
    key.index = index;
    for (size_t i = 0; i < m_Plays.size(); ++i)
    {
        key.duration.AddSlot();
        key.index.AddSlot();
    }
    m_Keys.push_back(std::move(key));
}

void CPPTimeIndexCurve::Clear()
{
    m_Keys.clear();
    m_Plays.clear();
    m_RepeatCount = 0;
}

void CPPTimeIndexCurve::AddSlot()
{
    SPlay play;
    play.repeatsLeft = m_RepeatCount;
    m_Plays.push_back(play);
    for (SKey& key : m_Keys)
    {
        key.duration.AddSlot();
        key.index.AddSlot();
    }
}

void CPPTimeIndexCurve::RemoveLastSlot()
{
    if (m_Plays.empty())
    {
        return;
    }
    m_Plays.pop_back();
    for (SKey& key : m_Keys)
    {
        key.duration.RemoveLastSlot();
        key.index.RemoveLastSlot();
    }
}

void CPPTimeIndexCurve::Zero(int slot)
{
    if (!IsValidSlot(slot))
    {
        return;
    }
    for (SKey& key : m_Keys)
    {
        key.duration.Zero(slot);
        key.index.Zero(slot);
    }
}

void CPPTimeIndexCurve::Start(int slot)
{
    if (m_Keys.empty() || !IsValidSlot(slot))
    {
        return;
    }
    SPlay& play = m_Plays[slot];
    play.time = 0.0f;
    play.pending = 0.0f;
    play.target = 0.0f;
    play.stepBegin = 0.0f;
    play.repeatsLeft = m_RepeatCount;

    SKey& first = m_Keys[0];
    Fresh(first.duration, slot);
    play.stepEnd = first.startPoint == 0 ? first.duration.Value(slot) : 0.0f;
    if (play.stepEnd != 0.0f)
    {
        Fresh(first.index, slot);
        play.previous = play.current = IndexOf(first.index, slot);
        play.key = 0;
    }
    else if (m_Keys.size() == 1)
    {
        play.current = IndexOf(first.index, slot);
        play.previous = 0;
        play.key = 0;
        play.stepEnd = first.duration.Value(slot);
    }
    else
    {
        play.previous = IndexOf(first.index, slot);
        SKey& second = m_Keys[1];
        Fresh(second.duration, slot);
        play.stepEnd = second.duration.Value(slot);
        Fresh(second.index, slot);
        play.current = IndexOf(second.index, slot);
        play.key = 1;
    }
}

void CPPTimeIndexCurve::SetCount(int slot, int32_t count)
{
    for (SKey& key : m_Keys)
    {
        key.index.SetCount(slot, count);
    }
}

bool CPPTimeIndexCurve::IsRunOut(int slot) const
{
    return IsValidSlot(slot) && m_Plays[slot].key >= static_cast<int32_t>(m_Keys.size());
}

void CPPTimeIndexCurve::Push(int slot, float dt)
{
    if (m_Keys.empty() || !IsValidSlot(slot) || IsRunOut(slot))
    {
        return;
    }
    SPlay& play = m_Plays[slot];
    play.pending = dt;
    play.target = play.time + dt;
}

void CPPTimeIndexCurve::SetTime(int slot, float age)
{
    if (m_Keys.empty() || !IsValidSlot(slot) || IsRunOut(slot))
    {
        return;
    }
    SPlay& play = m_Plays[slot];
    play.target = age;
    const float pending = age - play.time;
    play.pending = pending < 0.0f ? 0.0f : pending;
}

int CPPTimeIndexCurve::Update(int slot)
{
    if (m_Keys.empty() || !IsValidSlot(slot))
    {
        return -1;
    }
    const int32_t keyCount = static_cast<int32_t>(m_Keys.size());
    SPlay& play = m_Plays[slot];
    if (play.key >= keyCount)
    {
        return -2;
    }
    if (play.pending <= 0.0f)
    {
        return 0;
    }
    bool changed = false;
    int wraps = 0;
    int changes = 0;
    while (play.pending > 0.0f)
    {
        if (play.time + play.pending < play.stepEnd)
        {
            play.time += play.pending;
            play.pending = 0.0f;
            break;
        }
        ++play.key;
        play.pending = play.stepEnd - play.time;
        play.time = play.stepEnd;
        if (play.key >= 3)
        {
            wraps = 0;
        }
        if (play.key >= keyCount)
        {
            if (play.repeatsLeft == 0)
            {
                return -1;
            }
            play.key = 0;
            if (++wraps > 10)
            {
                play.pending = 0.0f;
            }
            if (play.repeatsLeft > 0)
            {
                --play.repeatsLeft;
            }
        }
        if (++changes > kMaxKeyChangesPerUpdate)
        {
            play.pending = 0.0f;
        }
        SKey& key = m_Keys[play.key];
        Fresh(key.duration, slot);
        play.stepBegin = play.stepEnd;
        play.stepEnd += key.duration.Value(slot);
        play.previous = play.current;
        Fresh(key.index, slot);
        play.current = IndexOf(key.index, slot);
        changed = true;
    }
    return changed ? 1 : 0;
}

int32_t CPPTimeIndexCurve::GetValue(int slot) const
{
    if (m_Keys.empty() || !IsValidSlot(slot))
    {
        return 0;
    }
    const SPlay& play = m_Plays[slot];
    if (play.key >= static_cast<int32_t>(m_Keys.size()) || play.key < 0)
    {
        return play.current;
    }
    if (m_Keys[play.key].inter == 0)
    {
        return play.previous;
    }
    const float window = play.stepEnd - play.stepBegin;
    float c = 1.0f;
    if (window != 0.0f)
    {
        c = std::clamp((play.time - play.stepBegin) / window, 0.0f, 1.0f);
    }
    return PPTruncToInt(static_cast<double>(play.previous) * (1.0f - c) + static_cast<double>(play.current) * c);
}

} // namespace qorgame
